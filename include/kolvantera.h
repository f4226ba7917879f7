/*
 * kolvantera.h: the C interface of libkolvantera.so for hosts.
 *
 * Conventions: REAL is double, BYTE is unsigned char, LONG is int32_t, texts are UTF-8 and
 * zero-terminated. The library keeps no pointer a host passes, except the two managers of
 * KOLVANTERA_INIT. Every entry runs on the calling thread; GLOBALRESPONSE is the calling thread's.
 * No entry ends the host process: errors are shown to the user (or, in a scripted run, recorded)
 * and reported through the results.
 *
 * A host's session, in order:
 *
 *   KOLVANTERA_OPENDATABASE("/srv/orvane/orvane.db");     the embedded database (or none: the host's)
 *   KOLVANTERA_SETGLOBAL("GLO:ID_UZYTKOWNIKA", "1");      globals and groups, by name
 *   KOLVANTERA_INIT(NULL, NULL);                          the library starts its siblings
 *   EXECVNRAP(111, 42, 1);                                a report by number
 *   if (KOLVANTERA_GLOBALRESPONSE() == 1) ...             1 completed, 2 not
 *   KOLVANTERA_KILL();
 */
#ifndef KOLVANTERA_H
#define KOLVANTERA_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The host's error manager and INI manager: objects of the library's classes ErrorClass and
 * INIClass (or of classes the host derived from them), opaque to C. */
typedef struct KolvanteraErrorClass KolvanteraErrorClass;
typedef struct KolvanteraIniClass KolvanteraIniClass;

/* --- Life cycle. */

/* Starts the library with the host's managers; either may be NULL (the library's own one stays in
 * use). A second call does nothing. */
void KOLVANTERA_INIT(KolvanteraErrorClass* errors, KolvanteraIniClass* ini);
/* Shuts the sibling libraries down. A second call does nothing. */
void KOLVANTERA_KILL(void);

/* --- Reports by number: the family dispatchers. Each takes the report number, the document id
 * (0 for a report over a period) and the preview flag (1 preview, 0 print). */
void EXECKTRAP(double report, double document, unsigned char preview);
void EXECVNRAP(double report, double document, unsigned char preview);
void EXECZDRAP(double report, double document, unsigned char preview);
void EXECSLRAP(double report, double document, unsigned char preview);
/* The stock level report of the warehouse of the session (GLO:ID_MAGAZYNU), or in the launch
 * context KT_AnalArtykulu of the warehouse of article `id`: StanMagazynu_Rap as report 131 runs it.
 * The outcome in GLOBALRESPONSE. */
void STANMAGAZYNU_RAP(double id, unsigned char preview);
/* The analysis of the open assembly production orders of the session's warehouse: of order `id`
 * when it is above 0, else of the production orders the user marked (object type 49), else of all;
 * AnalizaProdukcji_Rap as report 27 runs it. The outcome in GLOBALRESPONSE. */
void ANALIZAPRODUKCJI_RAP(double id, unsigned char preview);
/* The receipts (issues) history launcher as reports 6 and 18 (7 and 19) run it: the summary, or
 * with the loaded variant's `Szczegoly` 0, absent or empty the detailed history. The outcome in
 * GLOBALRESPONSE. */
void PRZYCHODYSUMARYCZNE_PRE(unsigned char preview);
void ROZCHODYSUMARYCZNE_PRE(unsigned char preview);
/* The dispatcher of the report number's family (KT 1-100, VN 101-200 and 490-500, ZD 201-300,
 * SL 301-400); a number of no family runs nothing. */
void KOLVANTERA_EXECREPORT(double report, double document, unsigned char preview);
/* The purchase VAT register (report 9), called by the host directly: checks the session's period
 * (GLO:DATA_OD, GLO:DATA_DO) and calls the register that prints it; `preview` 1 shows the preview.
 * The outcome is in KOLVANTERA_GLOBALRESPONSE. */
void REJESTRZAKUPU_RAP(unsigned char preview);

/* The transfer order window "Polecenie przelewu": turns settlement `settlement` (with `selection` 1
 * or more: the first settlement the user marked for transfer orders) into a bank document BP or PW
 * and prints it as a transfer form when asked. The outcome in KOLVANTERA_GLOBALRESPONSE: 1 saved,
 * 2 cancelled or not opened. */
void POLECENIEPRZELEWU(double settlement, int selection);

/* --- The launch window "Drukuj" of a report: configuration mode 1 edits the user's print settings
 * only; keep context 1 keeps PRL:KONTEKST as the host set it. */
void EXECRAP(double report, double document, unsigned char config_mode, unsigned char keep_context);

/* Texts given back by the entries below: copied into `buffer` (cut to `size` - 1 bytes, on a
 * character boundary, always terminated); the result is the length of the whole text in bytes. */

/* The variant editor of a report's variant `*variant` (0: a new variant); the id of the variant
 * saved comes back in `*variant`. The name saved, or "" when the editor was cancelled. */
int EDYCJAWARIANTU(double report, double* variant, char* buffer, size_t size);
/* The family dispatchers of the variant editors, with the variant's name as it is now. */
int KT_WARIANTY(double report, double* variant, const char* name, char* buffer, size_t size);
int VN_WARIANTY(double report, double* variant, const char* name, char* buffer, size_t size);
int ZD_WARIANTY(double report, double* variant, const char* name, char* buffer, size_t size);
/* The variant editor of report 2 (the warehouse correction printed as a receipt), called by the
 * host directly: as KT_WARIANTY for report 2. */
int WZK_WAR(double report, double* variant, const char* name, char* buffer, size_t size);
/* The device name of the current printer. */
int DRUKARKADOMYSLNA(char* buffer, size_t size);

/* --- Delivery settings windows: 1 when the user confirmed. CRMKONFIG mode 0 edits the e-mail and
 * print boxes, 1 the SMS box. */
unsigned char PDFKONFIG(void);
unsigned char CRMKONFIG(unsigned char mode);

/* --- Printout helpers. Dates are day numbers. */
/* The e-mail recipients of a contractor's printouts (several separated by ";"). */
int POBIERZEMAILKONTRAHENTA(double contractor, double unused, char* buffer, size_t size);
/* The company's street line on a date (full_form 1: postal code, town and street). */
int PODAJADRESFIRMY(int32_t date, unsigned char full_form, char* buffer, size_t size);
/* The postal code and post office of the address PODAJADRESFIRMY found. */
int PODAJADRESFIRMY2(char* buffer, size_t size);
/* "Tel.: ... / Fax: ..." of the company's address on a date. */
int PODAJTELFAKSFIRMY(int32_t date, char* buffer, size_t size);
/* The header text of a warehouse (0: of the company), at most `capacity` characters. */
int PODAJNAGLOWEKMAGAZYNU(double warehouse, int32_t capacity, char* buffer, size_t size);

/* --- The contractor filter of the contractor browse, kept by the host between its runs as XML:
 * USTAWFK sets it from the text POBIERZFK gave (a blank text resets it; a text that is not such XML
 * leaves it as it was and answers -1), POBIERZFK gives it. */
int USTAWFK(const char* xml);
int POBIERZFK(char* buffer, size_t size);

/* --- The mail merge to the records the user marked under `usage` (501: contact persons, any other
 * code: contractors): the window "Wysyłanie poczty do wybranych kontrahentów". */
void EMAIL(int32_t usage);

/* The calling thread's GLOBALRESPONSE after a run: 1 completed, 2 not. */
unsigned char KOLVANTERA_GLOBALRESPONSE(void);
/* 1 when the calling thread's last run printed its document but could not lock it after the print
 * (the person was told why), else 0. */
int KOLVANTERA_LOCKFAILED(void);

/* --- Globals and groups, set as a host sets them before a launch: "GLO:ID_FIRMY",
 * "GLO:DRUKUJTEKSTOWO", "PRL:KONTEKST", "PRL:ID_STRING", "GENCRM:TYTUL", the calling thread's
 * "QU1:FILTR_RECZNY" ..., and fields of the calling thread's record buffers by the table's prefix
 * ("RAP:NAZWA"). Numbers are given as text ('.' or ',' as the decimal mark), day numbers as whole
 * numbers. */

/* 0 when done; -1 for an unknown name or a value that is no value of the field. */
int KOLVANTERA_SETGLOBAL(const char* name, const char* value);
/* Copies the value as text into `buffer` (cut to `size` - 1 bytes, on a character boundary) and
 * gives the length of the whole value in bytes; -1 for an unknown name. */
int KOLVANTERA_GETGLOBAL(const char* name, char* buffer, size_t size);
/* Sets the output-mode group by name: "REPORT_PDF", "GENERATE", "SAVEAS", "SENDMAIL",
 * "OBRAZEDOK", or "" to clear all five. 0 when done, -1 for an unknown name. */
int KOLVANTERA_SETPDFG(const char* field, unsigned char value);

/* --- The rows the user marked in the host (table `zaznaczone`) for the current user
 * (GLO:ID_UZYTKOWNIKA): object-type code `usage` (1 warehouse documents, 3 financial documents, 4
 * trade documents, 120 contractors, ...). Replaces the user's marks of that code by `count` ids.
 * 0 when done, -1 when they could not be written (no database, a failed statement). */
int KOLVANTERA_MARK(int32_t usage, const double* ids, int32_t count);

/* --- Group printing of the rows the user marked (table `zaznaczone`) of one object-type code:
 * asks which operation (print, e-mail, PDF, e-document archive), sets the group mode and starts the
 * run on a thread of its own. 1 when the run was started, 0 when the user cancelled (or a group run
 * is under way already). Returns at once. */
unsigned char WYDRUKGRUPOWY(int32_t code);
/* The run itself on the calling thread: the code as text ("4") and the operation "1" to "4"
 * (print, e-mail, PDF, archive), the group mode set by the caller. */
void WYDRUKGRUPOWY_SRC(const char* code, const char* operation);
/* The window "Treść wiadomości" of the group's e-mails: 1 when the user confirmed a text. */
unsigned char POBIERZMAILTEXT(void);
/* Waits until the group run started by WYDRUKGRUPOWY has ended (on the host's application thread
 * its events go on meanwhile). */
void KOLVANTERA_WAITGROUPRUN(void);
/* Asks the group run to stop, as the user closing its window does (the stop question follows).
 * 1 when a run was asked, 0 when none runs. */
unsigned char KOLVANTERA_STOPGROUPRUN(void);

/* --- The report choice by the place of call: the reports attached to `place` and `context`
 * (INTER_RAPORTMENU) are offered (no window for a single one) and the chosen one runs for the
 * document. An empty place or document 0 may be given. */
void WYBIERZ_RAPORT(const char* context, const char* place, double document);
/* The choice window alone: GLOBALRESPONSE 1 with the chosen report in the calling thread's RAPORT
 * buffer, 2 when nothing was chosen. Set GLOBALREQUEST to 4 first. */
void WYBORRAPORTU(const char* context, const char* place);
/* The menu path of a place of call ("Magazyn/Zamówienia"); "" for an empty code,
 * "*** Wywołanie systemowe ***" for an unknown one. */
int MIEJSCEWYWOLANIA(const char* code, char* buffer, size_t size);
/* The object-type code of the objects listed at a place (4 for "KT_ZEST_DH"); 0 for none. */
int32_t KODKONTEKSTURAPORTU(const char* place);

/* --- The statement menus "Zestawienia i analizy": the current window and the older one. */
void ZESTAWIENIA2(void);
void ZESTAWIENIA2_OLD(void);

/* --- Outside report programs. The launchers and FILTRRAPORTU take the report in the calling
 * thread's RAPORT buffer: KOLVANTERA_SETREPORT reads a report of the catalogue into it (0 done, -1
 * no such report). The launchers take the document id (0 none) and the place of call. */
int KOLVANTERA_SETREPORT(double report);
void WYKONAJRAPORTCRYSTALA(double document, const char* place);
void WYKONAJRAPORTRS(double document, const char* place);
void WYKONAJRAPORTNELVIX(double document, const char* place);
/* The window "Parametry raportu" of the report; KOLVANTERA_CRYSTALCN_MODE gives the output mode
 * chosen in it: 'C' preview, 'P' print, 0 none. */
void WYKONAJRAPORTCRYSTALACN(double unused1, const char* unused2);
unsigned char KOLVANTERA_CRYSTALCN_MODE(void);
/* The host's list filter (PRL:FILTR, PRL:FILTRSQL) of a place as one SQL condition on the report's
 * filter column; "" when there is no condition. */
int FILTRBROWSERA(const char* place, char* buffer, size_t size);
/* The host's list sort order (PRL:ORDER) of a place as SQL over the alias. */
int ORDERBROWSERA(const char* alias, const char* place, char* buffer, size_t size);
/* The SQL with the stored Crystal filter and the report's extra condition added. */
int FILTRRAPORTU(const char* unused, const char* sql, char* buffer, size_t size);

/* --- The host's windows: the library tells the host that its window of that name is gone
 * ("RAPWYDRZEST" when the statement menu closes). NULL: no callback. */
void KOLVANTERA_SETSKASUJOKNO(void (*callback)(const char* window, void* data), void* data);

/* --- The statement designer (docs/designer.md). The definition is the calling thread's: its
 * options are the group QU1 ("QU1:FILTR_RECZNY", "QU1:FILTR0" ... set by name), its fields the
 * thread's queue Q1. */

/* Saves the definition under the report of the thread's RAPORT record buffer: new_report 1 first
 * creates the catalogue row of the name in "RAP:NAZWA" (set by name), any other value rewrites the
 * definition of the report "RAP:ID_RAPORTU". 1 when saved; 0 when refused or failed (the user is
 * told why). */
unsigned char ZAPISZRAPORT(unsigned char new_report);
/* Loads the saved definition of report `id` (an empty one when none is saved). */
void ODCZYTRAPORTU(int32_t id);
/* The SQL statement of the definition; "" without fields, and "" when a condition the user typed
 * is no condition (the user is told why). */
int GENERATEQUERY(char* buffer, size_t size);
/* The select expression of the field last read from Q1. */
int WYRAZENIESELECT(char* buffer, size_t size);
/* Appends `condition` to the condition list in `list` (a buffer of `size` bytes): alone when the
 * list is empty, else after CR LF and " and "; cut to the buffer. */
void ANDPLUS(char* list, size_t size, const char* condition);
/* Runs the statement of the definition (read only) into the thread's result list LIS, with the
 * subtotal rows of its groups and the grand total. A statement that fails or is refused leaves the
 * list empty (the user is told why). */
void ZALADUJLISTE(void);
/* Writes the result list to the file "QU1:NAZWAPLIKU": spreadsheet 1 an .xls workbook, anything
 * else a text file of quoted values (CSV, TXT). KOLVANTERA_GLOBALRESPONSE() is then 1 when the
 * file was written, 2 when not (the user is told why). */
void EXPORTDOEXCELA(unsigned char spreadsheet);
/* The field choice "Edycja pól" over the definition's fields: `source` is the definition's source
 * (for "Artykuł" the catalogue's groups are offered), `unused` changes nothing. "Zatwierdź" rebuilds
 * the fields, KOLVANTERA_GLOBALRESPONSE() 1; "Anuluj" leaves them, 2. */
void WYBIERZPOLA(unsigned char unused, const char* source);
/* The texts the printed statement shows above its column captions and below its totals
 * ("QU1:OPISNAGLOWKARAPORTU", "QU1:OPISZAKONCZENIARAPORT"), edited in place; 1 when confirmed. */
void NAGLOWEKSTOPKARAPORTU(void);
/* The name of a new statement into "RAP:NAZWA" (the thread's RAPORT buffer, at most 50
 * characters): KOLVANTERA_GLOBALRESPONSE() 1 when a name was confirmed, 2 when the user gave up. */
void NAZWARAPORTU(void);
/* Runs the saved statement `report` (a catalogue row of kind 3) as the launch window runs it: the
 * run-time data it needs asked first, then by its output kind printed (`preview` 1 the preview, 0
 * the print) or written to the file chosen in "Zapisz plik jako" (`preview` 1 opens it). `owner` is
 * the calling window, or NULL. KOLVANTERA_GLOBALRESPONSE() is 1 when the pages were printed or the
 * file written, 2 otherwise. */
void WYKONAJRAPORTKREATORA(int32_t report, unsigned char preview, void* owner);
/* The check of the definition before it runs: 0 it may run, 1 a contractor must be chosen, 2 a price
 * column must be chosen, 3 a rule is broken (its message was shown). `silent` 1 leaves out the
 * messages of 1 and 2; `selector` 0 both questions, 1 only the contractor, 2 only the price column,
 * another neither. */
unsigned char KONTROLAPRZEDGENERACJA(unsigned char silent, unsigned char selector);
/* The window "Wprowadź dane": the definition's contractor ("QU1:ID1") and price column ("QU1:ID3");
 * KOLVANTERA_GLOBALRESPONSE() 1 when confirmed, 2 when the user gave up. */
void DANEPRZEDRAPORTEM(void);
/* The designer's main window "Generator zestawień asortymentowych": `mode` 0 the saved statement
 * whose "RAP:ID_RAPORTU" is set, 1 a new statement, 2 the definition the wizard has just saved (any
 * other mode is 0). 1 when the definition was saved while the window was open, else 0; without the
 * right "RapObrStanMagKreator" the window does not open. */
unsigned char ANALIZATOR(unsigned char mode);
/* The statement wizard "Kreator zestawień" alone: a new statement from one of its templates,
 * saved with the access rows of every group of "GLO:ID_FIRMY"; KOLVANTERA_GLOBALRESPONSE() 1 when
 * saved ("RAP:ID_RAPORTU" is then its id), 2 when the user gave up. The answer is 1 when the user
 * asked for the designer on the new statement. */
unsigned char KREATORZESTAWIENOKNO(void);
/* The wizard's entry: without the right "RapObrStanMagKreator" only the warning; else the wizard
 * on an empty definition, then the designer (ANALIZATOR mode 2) when asked for, then the message
 * that the statement is under [Wydruki]. KOLVANTERA_GLOBALRESPONSE() 1 when a statement was saved. */
void KREATORZESTAWIEN(void);

/* --- The tax-book exchange file: opens the window "Eksport dokumentów do programu Wimerio" and runs
 * it until it closes; KOLVANTERA_GLOBALRESPONSE() is 1 after a completed export, 2 otherwise. */
void EKSPORTDOWIMERA(void);

/* --- The factoring export: opens the window "Eksport do Handlowego-Hellera SA" and runs it until it
 * closes; KOLVANTERA_GLOBALRESPONSE() is 1 after a completed run, 2 otherwise. */
void EKSPORTDOHELLERA(void);
/* The text (UTF-8) with the 18 Polish letters replaced by plain ones, every other character kept:
 * copied into `buffer` (cut to `size` - 1 bytes, on a character boundary); gives the length of the
 * whole result in bytes. */
int ELIMINACJAPOLSKICHLITER(const char* text, char* buffer, size_t size);

/* --- The accounting-entry export (report 34): the file-name window "Eksport dokumentów do programu
 * RAKS" on the zero-terminated name in `name` (a buffer of `size` bytes, edited in 100 characters);
 * the confirmed name (without trailing blanks) is written back. KOLVANTERA_GLOBALRESPONSE() 1
 * confirmed, 2 cancelled. */
void REJESTRDORAKSA_PRE(char* name, size_t size);
/* Its variant editor on variant `variant` (by value: 0 a new one), the name as it is now; the name
 * as saved (or as left) goes into `buffer`. KOLVANTERA_GLOBALRESPONSE() 1 saved, 2 cancelled. */
int REJESTRDORAKSA_WAR(double report, double variant, const char* name, char* buffer, size_t size);

/* --- The embedded database: opens the file as the library's connection. 0 when done, -1 when it
 * cannot be opened (the reason is shown). */
int KOLVANTERA_OPENDATABASE(const char* path);
/* Closes the library's connection. */
void KOLVANTERA_CLOSEDATABASE(void);

#ifdef __cplusplus
}
#endif

#endif /* KOLVANTERA_H */
