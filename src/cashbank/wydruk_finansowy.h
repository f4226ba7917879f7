#pragma once
// What the printouts of one financial document share (the cash voucher, the compensation note and
// the cash and bank printouts built on them): the document's payer read by its kind, the payer as
// the recipient's block of a letter, and the own company as the issuer's block.
//
//   CzytajPlatnika(kind, id, day, name)   the payer: a contractor ("k") with its address valid on
//                                         the day, an employee ("p"), an office ("u")
//   CzytajAdresPracownika(id, day, payer) an employee's address valid on the day into the lines
//   NazwaPlatnika(kind, id, full)         the payer's name alone, as a list of documents prints it
//   NazwyPlatnikow                        the same names of every payer of a cash or bank report,
//                                         read at once for a printout of its documents
//   BlokOdbiorcy(payer)                   name, postal line and street, joined by CR LF
//   BlokWystawcy(day)                     the company of the FIR buffer: name, street, postal line, NIP
//   WydrukDokumentu                       a report frame over the one financial document of its id
//
// What the printouts of cash reports and bank statements share (the report of one row of
// RAPORT_KAS_BANK, the statement of several, the register of financial operations):
//
//   RodzajKasowy(litera)                  the kind letter of a report: "k" a cash desk, else a bank
//   KierunekDokumentu(litera)             a document's direction: receipt, payment, neither
//   TekstKasy(id), TekstRachunku(id)      the text after "Kasa: " and "Konto: "
//   WalutaBazowa(), WalutaObca(symbol)    the base currency, and whether a symbol names another
//   KwotaWWalucie(dokument, raport)       whether a line shows the document's currency amount
//   WarunekDostepuDokumentow()            the user's data-access condition over the documents
//   OgraniczenieDostepu(kolumna, warunek) that condition as SQL over a column of document ids
//   kUwagaDostepu                         the note a printout limited by it carries
//   WarunekDodatkowy(filtrSql)            the host's extra condition without its leading "+"
//   KawalkiTekstu(tekst, szerokosc)       a text wrapped into the pieces of its lines
//   ZachowajRazem(raport, tekstowy, ...) bands kept together on one page
//   StopkaWydruku()                       the footer line "Wydrukowano z programu ..."
//
// The routines read into the calling thread's record buffers (KON, PRA, URZ, ADRFIR) and keep no
// state. The e-mail recipients by the payer's kind are the output step's (AdresaciPlatnika in
// frame/output_step.h).
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "frame/report_frame.h"
#include "platform/kelda/view.h"

namespace kv::finanse {

// A payer of a financial document as the printouts print it.
struct PlatnikDokumentu {
  bool znaleziony = false;  // the payer's row was read
  std::string nazwa;        // the contractor's full name (its short name when empty), the employee's
                            // first name and surname, the office's name
  std::string linia1;       // postal code and town
  std::string linia2;       // street and number
  std::string nip;          // "NIP: ..." of a contractor that is a company with a NIP, else empty
};

// Which name of a contractor a printout prints.
enum class NazwaKontrahenta {
  NaDzien,   // the full name valid on the document's day (the address function's)
  Zapisana,  // the full name kept with the contractor
};

// The payer of kind `typ` ("k", "p", "u") and `id`. A contractor's address (and, with
// NazwaKontrahenta::NaDzien, its name) is the one valid on `dzien` (PobierzDaneKontrahenta). A payer
// whose row is missing, or of another kind, gives an unfound payer with empty texts. nullopt when a
// contractor's data valid on the day could not be loaded: PobierzDaneKontrahenta has said why.
// Line breaks of a name become blanks: a name is one line of its block.
std::optional<PlatnikDokumentu> CzytajPlatnika(std::string_view typ, double id, std::int32_t dzien,
                                               NazwaKontrahenta nazwa);

// The name alone of the payer of kind `typ` ("k", "p", "u") and `id`, as a list of documents
// prints it, without the address: a contractor's short name `NAZWA`, or with `pelna` its
// `NAZWA_PELNA` when that is not empty; an employee's first name and surname; an office's name.
// A payer of another kind, or whose row is missing, gives an empty name (never the name of the
// previous document read into the buffer).
std::string NazwaPlatnika(std::string_view typ, double id, bool pelna);

// The payers' names of the documents of one cash or bank report, read in one statement (the
// contractor, employee and office of each document's payer id) rather than one record a
// document: a printout of a report of thousands of documents would otherwise read a whole
// contractor row of some 60 columns for each line.
// Nazwa gives what NazwaPlatnika gives for the same payer; a payer that was not read with the
// report (a document added since, the statements failed, or no report was read at all: a
// printout over many reports) is read by NazwaPlatnika then, once: its name is kept for the
// next document of the same payer.
class NazwyPlatnikow {
 public:
  // Reads the payers of the financial documents of report `idRaportu` (RAPORT_KAS_BANK.ID_RAP),
  // through the result file VAX.
  void WczytajRaport(double idRaportu);
  std::string Nazwa(std::string_view typ, double id, bool pelna);

 private:
  struct Kontrahent {
    std::string nazwa, pelna;
  };
  std::unordered_map<double, Kontrahent> kontrahenci_;
  std::unordered_map<double, std::string> pracownicy_, urzedy_;
  std::unordered_map<std::string, std::string> odczytane_;  // read by NazwaPlatnika: kind, id, full
};

// Whether the kind letter of a cash or bank report (RAPORT_KAS_BANK.RODZAJ, the first character of
// a list's launch text) names a cash desk: "k" in either case ("K" as the database stores it). Any
// other letter names a bank account.
bool RodzajKasowy(std::string_view litera);

// The direction of a financial document (its type's KIERUNEK, in either case): "w" a receipt, "y" a
// payment, "k" neither (a compensation), any other letter none of these.
enum class Kierunek { Wplata, Wyplata, Zaden, Inny };
Kierunek KierunekDokumentu(std::string_view litera);

// The text printed after "Kasa: ": the name of the cash desk `id` (KASY_FIRMY). The text after
// "Konto: ": the company account `id` (RACHUNEK_FIRMY) as PodajRachunekBankowy formats its number.
// A desk or account that cannot be read is warned of with the data layer's text and gives a blank
// text; the printout goes on.
std::string TekstKasy(double id);
std::string TekstRachunku(double id);

// The base currency: GLO:WAL_BAZOWA, "PLN" when it is blank.
std::string WalutaBazowa();
// Whether `symbol` names a currency other than the base one (a blank symbol is the base currency).
bool WalutaObca(std::string_view symbol, std::string_view bazowa);
// Whether a line of a cash or bank report shows the document's amount in its currency (KWOTA_WAL)
// rather than KWOTA: only when the document and the report are both in a foreign currency (a PLN
// report shows its EUR documents in PLN; a document stored with "PLN" shows KWOTA).
bool KwotaWWalucie(std::string_view walutaDokumentu, std::string_view walutaRaportu, std::string_view bazowa);

// The user's data-access condition over financial documents (the slot DOKUMENTY_FINANSOWE of
// FILTRYDOSTEPU), blanks trimmed; empty when the user sees every document.
std::string WarunekDostepuDokumentow();
// The documents the condition lets through, as an SQL condition over `kolumna` (a column of
// financial document ids): kolumna + " in (select a.id_dokumentu_finansowego from
// dokument_finansowy a where " + warunek + ")".
std::string OgraniczenieDostepu(std::string_view kolumna, std::string_view warunek);
// The extra SQL condition a host list passes (PRL:FILTRSQL) without its leading "+" and its
// outer blanks; empty when nothing is left.
std::string WarunekDodatkowy(std::string_view filtrSql);

// The pieces of a text wrapped at `szerokosc` characters as PODZIELLINIE gives them one after the
// other (at least one, blank for an empty text): the first on a document's line, the others on its
// continuation lines.
std::vector<std::string> KawalkiTekstu(const std::string& tekst, std::int32_t szerokosc);

// Bands printed together start a page rather than split: a new page when the heights of `pasma`
// together do not fit in what is left of the current one. Nothing in plain text (`tekstowy`).
void ZachowajRazem(report::Report& raport, bool tekstowy, std::initializer_list<const char*> pasma);

// The footer line of a printout: GLO:WYDRUKOWANOZPROGRAMU, the program's default when it is blank.
std::string StopkaWydruku();

// The note of a printout limited by the user's data-access condition.
inline constexpr const char* kUwagaDostepu =
    "UWAGA: Raport bazuje jedynie na dokumentach, dostępnych dla obecnie zalogowanego użytkownika.";

enum class AdresPracownika { Znaleziony, Brak, BladZapytania };
// The address of employee `id` valid on `dzien` (the one of the latest start on or before the day)
// into the payer's lines: postal code and town; street and house number, "/" and the flat number.
// Without one the lines stay as they were. BladZapytania: the statement failed and the runtime's
// error status says why (the report's SprawdzBlad shows it).
AdresPracownika CzytajAdresPracownika(double id, std::int32_t dzien, PlatnikDokumentu& platnik);

// The recipient's block of a letter: the name without trailing blanks, the postal line and the
// street, joined by CR LF (empty lines kept, so that the block always has three lines).
std::string BlokOdbiorcy(const PlatnikDokumentu& platnik);

// The issuer's block of a letter: the company of the FIR buffer (its full name, its short name
// when that is empty), the street line of its address valid on `dzien` (PODAJADRESFIRMY, which
// leaves that address in ADRFIR), the postal code with the post office (the town when there is
// none) cut to 40 characters, and "NIP:" with the company's NIP, joined by CR LF.
std::string BlokWystawcy(std::int32_t dzien);

// The report frame of a printout of one financial document: the view over DOKUMENT_FINANSOWY
// (prefix DOKF) filtered by the document's id, bound as IDFIN, read in one quick scan.
class WydrukDokumentu : public RamaRaportu {
 protected:
  WydrukDokumentu(const OpisRaportu& opis, std::uint8_t podglad, double id);

  void PowiazZmienne() override;
  bool UstawWidok() override;
  bool OtworzWidok() override;
  std::int32_t LiczbaRekordow() override;
  int CzytajWidok() override;
  void ZamknijWidok() override;

  double IDFIN = 0;

 private:
  kelda::View widok_{"DOKUMENT_FINANSOWY"};
};

}  // namespace kv::finanse
