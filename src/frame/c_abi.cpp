// The C interface of the library (include/kolvantera.h): thin entries over the C++ procedures.
// Nothing thrown inside reaches the host: every entry catches what could escape.
#include "kolvantera.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "cashbank/polecenie_przelewu.h"
#include "db/productdb.h"
#include "designer/analizator.h"
#include "designer/eksport_zestawienia.h"
#include "designer/kreator_zestawien.h"
#include "designer/lista_zestawienia.h"
#include "designer/naglowek_stopka_raportu.h"
#include "designer/nazwa_raportu.h"
#include "designer/wybor_pol.h"
#include "designer/wykonanie_zestawienia.h"
#include "designer/zapis_zestawienia.h"
#include "designer/zapytanie_zestawienia.h"
#include "registers/exports/eksportdowimera.h"
#include "registers/exports/plik_faktoringu.h"
#include "registers/exports/rejestrdoraksa.h"
#include "frame/delivery_settings.h"
#include "frame/dispatchers.h"
#include "frame/email.h"
#include "frame/execrap.h"
#include "frame/filtrkontrahenta.h"
#include "frame/group_printing.h"
#include "frame/host_session.h"
#include "frame/lifecycle.h"
#include "registers/wybor_rejestru.h"
#include "frame/outside_launchers.h"
#include "frame/output_step.h"
#include "frame/printout_helpers.h"
#include "frame/report_choice.h"
#include "frame/statement_menus.h"
#include "frame/variant_dispatch.h"
#include "frame/warnings.h"
#include "platform/db/connection.h"
#include "kelda/tables.h"
#include "platform/kelda/file_manager.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/utf8.h"
#include "platform/sulrun/host_windows.h"
#include "platform/sulrun/messages.h"
#include "shared/run_data.h"

namespace {

// Exceptions must not cross into a C host, so they end here as a message to the user. The message
// is sent under a second try because it may throw itself, and an exception leaving a noexcept
// function ends the process.
template <class F>
void Chroniony(F&& f) noexcept {
  try {
    f();
  } catch (...) {
    try {
      kv::sulrun::MSG_OSTRZEZENIE("Błąd biblioteki wydruków:|" + kv::TekstBiezacegoWyjatku());
    } catch (...) {
      // Nothing more can be said; the host goes on.
    }
  }
}

// A run entry: a run that let something out did not complete, whatever GLOBALRESPONSE held before.
template <class F>
void ChronionyPrzebieg(F&& f) noexcept {
  // Set only after f has returned, so it stays false when Chroniony has swallowed an exception. A
  // run that returns normally keeps the GLOBALRESPONSE it set itself.
  bool ukonczony = false;
  Chroniony([&] {
    f();
    ukonczony = true;
  });
  if (!ukonczony) kv::kelda::GLOBALRESPONSE = 2;
}

// A null pointer from the host becomes an empty text; building a std::string from null is
// undefined.
std::string Tekst(const char* s) { return s ? std::string(s) : std::string(); }

// Copies `value` into the host's buffer, cut on a character boundary and terminated; gives the
// length of the whole value in bytes.
int DoBufora(const std::string& value, char* buffer, size_t size) {
  // Without a buffer or room nothing is written and only the length is given, so a host can ask
  // for the size first and then call with length + 1. A result equal to or above `size` means the
  // text was cut.
  if (buffer && size > 0) {
    // One pass over the characters: the last character boundary within the room.
    std::size_t n = 0;
    while (n < value.size()) {
      const std::size_t dalej = n + kv::utf8::OffsetOf(std::string_view(value).substr(n), 1);
      // One byte is kept for the terminator. "Zażółć" takes 10 bytes in UTF-8; with size 5 the
      // room is 4, so "Zaż" (1 + 1 + 2 bytes) is copied, the next letter would reach 6, and 10 is
      // returned.
      if (dalej > size - 1) break;
      n = dalej;
    }
    std::memcpy(buffer, value.data(), n);
    buffer[n] = '\0';
  }
  return static_cast<int>(value.size());
}

// Gives -1 when f throws, and the buffer then stays as it was because f runs before the copy. A
// call made only to learn the length runs f as well, with all its effects, such as opening an
// editor.
template <class F>
int TekstDoBufora(F&& f, char* buffer, size_t size) noexcept {
  int wynik = -1;
  Chroniony([&] { wynik = DoBufora(f(), buffer, size); });
  return wynik;
}

// A family dispatcher of the variant editors with the host's variable for the variant's id.
template <class Dispatcher>
int Warianty(Dispatcher dispatcher, double report, double* variant, const char* name, char* buffer, size_t size) {
  return TekstDoBufora([&] {
    // The dispatcher works on a local copy. It is written back only after a normal return, so an
    // exception leaves the host's variable unchanged; without a variable the id starts at 0 and
    // its new value is lost.
    double id = variant ? *variant : 0;
    std::string result(dispatcher(report, id, Tekst(name)));
    if (variant) *variant = id;
    return result;
  }, buffer, size);
}

}  // namespace

extern "C" {

void KOLVANTERA_INIT(KolvanteraErrorClass* errors, KolvanteraIniClass* ini) {
  // The host's pointers are passed on without a test, only under other types, so they have to
  // point to objects of the library's own classes.
  Chroniony([&] {
    kv::KOLVANTERA_INIT(reinterpret_cast<kv::classes::ErrorClass*>(errors), reinterpret_cast<kv::classes::INIClass*>(ini));
  });
}

void KOLVANTERA_KILL(void) {
  Chroniony([] { kv::KOLVANTERA_KILL(); });
}

void EXECKTRAP(double report, double document, unsigned char preview) {
  // As in the other run entries, this gives no result of its own: the host learns the outcome from
  // KOLVANTERA_GLOBALRESPONSE, which is 2 after an exception.
  ChronionyPrzebieg([&] { kv::EXECKTRAP(report, document, preview); });
}
void EXECVNRAP(double report, double document, unsigned char preview) {
  ChronionyPrzebieg([&] { kv::EXECVNRAP(report, document, preview); });
}
void STANMAGAZYNU_RAP(double id, unsigned char preview) {
  // A fixed report number in front of the general entry: STANMAGAZYNU_RAP(5, 1) does the same as
  // EXECVNRAP(131, 5, 1).
  ChronionyPrzebieg([&] { kv::EXECVNRAP(131, id, preview); });
}
void ANALIZAPRODUKCJI_RAP(double id, unsigned char preview) {
  ChronionyPrzebieg([&] { kv::EXECKTRAP(27, id, preview); });
}
void PRZYCHODYSUMARYCZNE_PRE(unsigned char preview) {
  // This report and the next take no document, so 0 stands in its place.
  ChronionyPrzebieg([&] { kv::EXECKTRAP(6, 0, preview); });
}
void ROZCHODYSUMARYCZNE_PRE(unsigned char preview) {
  ChronionyPrzebieg([&] { kv::EXECKTRAP(7, 0, preview); });
}
void EXECZDRAP(double report, double document, unsigned char preview) {
  ChronionyPrzebieg([&] { kv::EXECZDRAP(report, document, preview); });
}
void EXECSLRAP(double report, double document, unsigned char preview) {
  ChronionyPrzebieg([&] { kv::EXECSLRAP(report, document, preview); });
}
void KOLVANTERA_EXECREPORT(double report, double document, unsigned char preview) {
  ChronionyPrzebieg([&] { kv::ExecRaport(report, document, preview); });
}
void POLECENIEPRZELEWU(double settlement, int selection) {
  ChronionyPrzebieg([&] { kv::POLECENIEPRZELEWU(settlement, selection); });
}
void REJESTRZAKUPU_RAP(unsigned char preview) {
  ChronionyPrzebieg([&] { kv::REJESTRZAKUPU_RAP(preview); });
}

unsigned char KOLVANTERA_GLOBALRESPONSE(void) { return kv::kelda::GLOBALRESPONSE; }

// Gives 1 when the current run data holds the text of a lock error; the text itself does not reach
// the host this way.
int KOLVANTERA_LOCKFAILED(void) { return kv::BiezacyPrzebiegRaportu().bladBlokady.empty() ? 0 : 1; }

int KOLVANTERA_SETGLOBAL(const char* name, const char* value) {
  int wynik = -1;
  Chroniony([&] {
    // The module is set up before the value is stored, so this set-up cannot overwrite what the
    // host sets.
    kv::InicjujModul();
    // SetGlobal answers with an empty text on success. A text means failure and becomes -1,
    // without being shown.
    wynik = kv::kelda::SetGlobal(Tekst(name), Tekst(value)).empty() ? 0 : -1;
  });
  return wynik;
}

int KOLVANTERA_GETGLOBAL(const char* name, char* buffer, size_t size) {
  int wynik = -1;
  Chroniony([&] {
    auto v = kv::kelda::GetGlobal(Tekst(name));
    // An unknown name keeps -1 and leaves the buffer alone, while a known global with an empty
    // value gives 0 and an empty text.
    if (!v) return;
    DoBufora(*v, buffer, size);
    wynik = static_cast<int>(v->size());
  });
  return wynik;
}

int KOLVANTERA_SETPDFG(const char* field, unsigned char value) {
  // A null or empty field name clears the whole structure and ignores `value`. Names are matched
  // exactly; an unknown one gives -1 and changes nothing.
  const std::string_view f = field ? std::string_view(field) : std::string_view();
  auto& p = kv::PDFG;
  if (f.empty()) p.Wyczysc();
  else if (f == "REPORT_PDF") p.REPORT_PDF = value;
  else if (f == "GENERATE") p.GENERATE = value;
  else if (f == "SAVEAS") p.SAVEAS = value;
  else if (f == "SENDMAIL") p.SENDMAIL = value;
  else if (f == "OBRAZEDOK") p.OBRAZEDOK = value;
  else return -1;
  return 0;
}

int KOLVANTERA_MARK(int32_t usage, const double* ids, int32_t count) {
  int wynik = -1;
  Chroniony([&] {
    std::vector<double> lista;
    // A null pointer or a count of 0 or less gives an empty list, which is still passed on under
    // `usage` rather than refused here.
    for (int32_t i = 0; ids && i < count; ++i) lista.push_back(ids[i]);
    wynik = kv::UstawZaznaczone(usage, lista).empty() ? 0 : -1;
  });
  return wynik;
}

int KOLVANTERA_OPENDATABASE(const char* path) {
  int wynik = -1;
  Chroniony([&] {
    std::string blad;
    auto c = kv::productdb::OpenDatabase(Tekst(path), blad);
    // On failure the user sees the reason and -1 is returned. The default connection is replaced
    // only further down, so the previous one stays in use.
    if (!c) {
      kv::sulrun::MSG_OSTRZEZENIE("Nie można otworzyć bazy danych " + Tekst(path) + ".|" + blad);
      return;
    }
    kv::db::SetDefaultConnection(std::shared_ptr<kv::db::Connection>(std::move(c)));
    wynik = 0;
  });
  return wynik;
}

void KOLVANTERA_CLOSEDATABASE(void) {
  // The connection was handed over as a shared_ptr, so it is released once its last holder lets go
  // of it.
  Chroniony([] { kv::db::SetDefaultConnection(nullptr); });
}

void EXECRAP(double report, double document, unsigned char config_mode, unsigned char keep_context) {
  ChronionyPrzebieg([&] { kv::EXECRAP(report, document, config_mode, keep_context); });
}

int EDYCJAWARIANTU(double report, double* variant, char* buffer, size_t size) {
  return TekstDoBufora([&] {
    // The variant's id goes in and comes back through the same variable, as in Warianty: null
    // counts as 0, and the new id is stored only after the editor has returned.
    double id = variant ? *variant : 0;
    std::string name = kv::EDYCJAWARIANTU(report, id);
    if (variant) *variant = id;
    return name;
  }, buffer, size);
}


int KT_WARIANTY(double report, double* variant, const char* name, char* buffer, size_t size) {
  // The lambda turns the dispatcher's result into the std::string that Warianty builds on, and
  // takes the id by reference so that a changed id gets back to the host.
  return Warianty([](double r, double& id, std::string_view n) { return kv::KT_WARIANTY(r, id, n).str(); }, report,
                  variant, name, buffer, size);
}

int VN_WARIANTY(double report, double* variant, const char* name, char* buffer, size_t size) {
  return Warianty([](double r, double& id, std::string_view n) { return kv::VN_WARIANTY(r, id, n).str(); }, report,
                  variant, name, buffer, size);
}

int ZD_WARIANTY(double report, double* variant, const char* name, char* buffer, size_t size) {
  return Warianty(kv::ZD_WARIANTY, report, variant, name, buffer, size);
}

int WZK_WAR(double report, double* variant, const char* name, char* buffer, size_t size) {
  // There is no family dispatcher here: the one editor "WZk_War" is run directly, with the id
  // passed by address so that it can change it.
  return Warianty([](double r, double& id, std::string_view n) {
    return kv::RunVariantEditor("WZk_War", kv::VariantIdPassing::ByAddress, r, id, n);
  }, report, variant, name, buffer, size);
}

int DRUKARKADOMYSLNA(char* buffer, size_t size) {
  return TekstDoBufora([] { return kv::DRUKARKADOMYSLNA(); }, buffer, size);
}

unsigned char PDFKONFIG(void) {
  // The result is 0 after an exception too, so a host cannot tell that case from a 0 the procedure
  // returned.
  unsigned char wynik = 0;
  Chroniony([&] { wynik = kv::PDFKONFIG(); });
  return wynik;
}

unsigned char CRMKONFIG(unsigned char mode) {
  unsigned char wynik = 0;
  Chroniony([&] { wynik = kv::CRMKONFIG(mode); });
  return wynik;
}

int USTAWFK(const char* xml) {
  int wynik = -1;
  Chroniony([&] {
    kv::USTAWFK(Tekst(xml));
    // The procedure gives no result of its own, so the error code is read straight after it,
    // before another call can change it.
    wynik = kv::ERRORCODE() == 0 ? 0 : -1;
  });
  return wynik;
}

int POBIERZFK(char* buffer, size_t size) {
  return TekstDoBufora([] { return kv::POBIERZFK(); }, buffer, size);
}

void EMAIL(int32_t usage) {
  Chroniony([&] { kv::EMAIL(usage); });
}

int POBIERZEMAILKONTRAHENTA(double contractor, double unused, char* buffer, size_t size) {
  return TekstDoBufora([&] { return kv::POBIERZEMAILKONTRAHENTA(contractor, unused); }, buffer, size);
}

int PODAJADRESFIRMY(int32_t date, unsigned char full_form, char* buffer, size_t size) {
  return TekstDoBufora([&] { return kv::PODAJADRESFIRMY(date, full_form); }, buffer, size);
}

int PODAJADRESFIRMY2(char* buffer, size_t size) {
  return TekstDoBufora([] { return kv::PODAJADRESFIRMY2(); }, buffer, size);
}

int PODAJTELFAKSFIRMY(int32_t date, char* buffer, size_t size) {
  return TekstDoBufora([&] { return kv::PODAJTELFAKSFIRMY(date); }, buffer, size);
}

int PODAJNAGLOWEKMAGAZYNU(double warehouse, int32_t capacity, char* buffer, size_t size) {
  return TekstDoBufora([&] {
    std::string header;
    // The capacity limits the header itself and `size` what fits the host's buffer. A capacity of
    // 300 is used as given; 0 or a negative number, which would turn into a huge size_t, becomes
    // 5000.
    kv::PODAJNAGLOWEKMAGAZYNU(warehouse, header, capacity > 0 ? static_cast<std::size_t>(capacity) : 5000);
    return header;
  }, buffer, size);
}

/* --- Group printing, the report choice, the statement menus, the outside report programs. */

unsigned char WYDRUKGRUPOWY(int32_t code) {
  // Guarded by Chroniony and not as a run: an exception gives 0 and a message, and GLOBALRESPONSE
  // is not set to 2 here.
  unsigned char wynik = 0;
  Chroniony([&] { wynik = kv::WYDRUKGRUPOWY(code); });
  return wynik;
}

void WYDRUKGRUPOWY_SRC(const char* code, const char* operation) {
  Chroniony([&] { kv::WYDRUKGRUPOWY_SRC(Tekst(code), Tekst(operation)); });
}

unsigned char POBIERZMAILTEXT(void) {
  unsigned char wynik = 0;
  Chroniony([&] { wynik = kv::POBIERZMAILTEXT(); });
  return wynik;
}

void KOLVANTERA_WAITGROUPRUN(void) {
  Chroniony([] { kv::CzekajNaWydrukGrupowy(); });
}

unsigned char KOLVANTERA_STOPGROUPRUN(void) {
  unsigned char wynik = 0;
  // Gives 1 when PrzerwijWydrukGrupowy answers true, else 0, also after an exception.
  Chroniony([&] { wynik = kv::PrzerwijWydrukGrupowy() ? 1 : 0; });
  return wynik;
}

void WYBIERZ_RAPORT(const char* context, const char* place, double document) {
  ChronionyPrzebieg([&] { kv::WYBIERZ_RAPORT(Tekst(context), Tekst(place), document); });
}

void WYBORRAPORTU(const char* context, const char* place) {
  ChronionyPrzebieg([&] { kv::WYBORRAPORTU(Tekst(context), Tekst(place)); });
}

int MIEJSCEWYWOLANIA(const char* code, char* buffer, size_t size) {
  return TekstDoBufora([&] { return kv::MIEJSCEWYWOLANIA(Tekst(code)); }, buffer, size);
}

int32_t KODKONTEKSTURAPORTU(const char* place) {
  int32_t wynik = 0;
  Chroniony([&] { wynik = kv::KodKontekstuRaportu(Tekst(place)); });
  return wynik;
}

void ZESTAWIENIA2(void) {
  ChronionyPrzebieg([] { kv::ZESTAWIENIA2(); });
}

void ZESTAWIENIA2_OLD(void) {
  ChronionyPrzebieg([] { kv::ZESTAWIENIA2_OLD(); });
}

int KOLVANTERA_SETREPORT(double report) {
  int wynik = -1;
  Chroniony([&] {
    kv::kelda::FileManager& f = kv::kelda::Access<kv::kelda::RAPORT>();
    f.Open();
    // Clear comes before the key is set, otherwise it would wipe the key. TryFetch then looks the
    // record up by PK_RAPORT, and 0 is returned only when it was found.
    f.Clear();
    kv::kelda::RAP.ID_RAPORTU = report;
    wynik = f.TryFetch(kv::kelda::PK_RAPORT) == 0 ? 0 : -1;
    f.Close();
  });
  return wynik;
}

void WYKONAJRAPORTCRYSTALA(double document, const char* place) {
  // An exception in this entry and the next two is shown to the user but leaves GLOBALRESPONSE
  // alone, unlike in WYKONAJRAPORTCRYSTALACN.
  Chroniony([&] { kv::WYKONAJRAPORTCRYSTALA(document, Tekst(place)); });
}

void WYKONAJRAPORTRS(double document, const char* place) {
  Chroniony([&] { kv::WYKONAJRAPORTRS(document, Tekst(place)); });
}

void WYKONAJRAPORTNELVIX(double document, const char* place) {
  Chroniony([&] { kv::WYKONAJRAPORTNELVIX(document, Tekst(place)); });
}

void WYKONAJRAPORTCRYSTALACN(double unused1, const char* unused2) {
  ChronionyPrzebieg([&] { kv::WYKONAJRAPORTCRYSTALACN(unused1, Tekst(unused2)); });
}

unsigned char KOLVANTERA_CRYSTALCN_MODE(void) {
  // The mode comes from the last stored Crystal parameters, cut down to one byte.
  return static_cast<unsigned char>(kv::OstatnieParametryRaportuCrystala().tryb);
}

int FILTRBROWSERA(const char* place, char* buffer, size_t size) {
  return TekstDoBufora([&] { return kv::FILTRBROWSERA(Tekst(place)); }, buffer, size);
}

int ORDERBROWSERA(const char* alias, const char* place, char* buffer, size_t size) {
  return TekstDoBufora([&] { return kv::ORDERBROWSERA(Tekst(alias), Tekst(place)); }, buffer, size);
}

int FILTRRAPORTU(const char* unused, const char* sql, char* buffer, size_t size) {
  return TekstDoBufora([&] { return kv::FILTRRAPORTU(Tekst(unused), Tekst(sql)); }, buffer, size);
}

void KOLVANTERA_SETSKASUJOKNO(void (*callback)(const char* window, void* data), void* data) {
  Chroniony([&] {
    // A null callback removes the one set before by storing an empty function.
    if (!callback) {
      kv::sulrun::UstawSkasujOkno({});
      return;
    }
    // The function pointer and `data` are kept by value, so what `data` points to has to live as
    // long as the callback is set. The window's text belongs to the caller of the callback; a host
    // that needs it later has to copy it.
    kv::sulrun::UstawSkasujOkno([callback, data](const std::string& window) { callback(window.c_str(), data); });
  });
}

unsigned char ZAPISZRAPORT(unsigned char new_report) {
  unsigned char wynik = 0;
  Chroniony([&] { wynik = kv::ZAPISZRAPORT(new_report); });
  return wynik;
}

void ODCZYTRAPORTU(int32_t id) {
  Chroniony([&] { kv::ODCZYTRAPORTU(id); });
}

int GENERATEQUERY(char* buffer, size_t size) {
  return TekstDoBufora([] {
    // The reason is read after the query is made and on the same thread, since each call replaces
    // it. A refused definition and one with no fields both return length 0; only the refusal
    // brings a message. Asking for the length first makes the query, and shows the message, twice.
    std::string sql = kv::GENERATEQUERY();
    // A host has no other way to hear why: the user is told.
    if (!kv::PowodBrakuZapytania().empty()) kv::sulrun::MSG_OSTRZEZENIE(kv::PowodBrakuZapytania());
    return sql;
  }, buffer, size);
}

int WYRAZENIESELECT(char* buffer, size_t size) {
  return TekstDoBufora([] { return kv::WYRAZENIESELECT(); }, buffer, size);
}

void ANDPLUS(char* list, size_t size, const char* condition) {
  Chroniony([&] {
    if (!list || size == 0) return;
    // The host's buffer is both input and output. strnlen keeps the reading within `size` even
    // without a terminator, and the work is done on a copy. Appending "b=2" to "a=1" gives 3 + 7 +
    // 3 = 13 bytes, so 14 are needed; a longer result is cut, and no result value tells the host.
    std::string lista(list, strnlen(list, size));
    kv::ANDPLUS(lista, Tekst(condition));
    DoBufora(lista, list, size);
  });
}

void ZALADUJLISTE(void) {
  Chroniony([] { kv::ZALADUJLISTE(); });
}

void EXPORTDOEXCELA(unsigned char spreadsheet) {
  ChronionyPrzebieg([&] { kv::EXPORTDOEXCELA(spreadsheet); });
}

void WYBIERZPOLA(unsigned char unused, const char* source) {
  ChronionyPrzebieg([&] { kv::WYBIERZPOLA(unused, Tekst(source)); });
}

void NAGLOWEKSTOPKARAPORTU(void) {
  ChronionyPrzebieg([] { kv::NAGLOWEKSTOPKARAPORTU(); });
}

void NAZWARAPORTU(void) {
  ChronionyPrzebieg([] { kv::NAZWARAPORTU(); });
}

void WYKONAJRAPORTKREATORA(int32_t report, unsigned char preview, void* /*owner*/) {
  // A host's window is no window of the library: the run has no owner of its own.
  ChronionyPrzebieg([&] { kv::WYKONAJRAPORTKREATORA(report, preview, nullptr); });
}

unsigned char KONTROLAPRZEDGENERACJA(unsigned char silent, unsigned char selector) {
  // Starts as the error answer, so a check broken off by an exception is not taken for one that
  // passed.
  unsigned char wynik = kv::kKontrolaBlad;
  Chroniony([&] { wynik = kv::KONTROLAPRZEDGENERACJA(silent, selector); });
  return wynik;
}

void DANEPRZEDRAPORTEM(void) {
  ChronionyPrzebieg([] { kv::DANEPRZEDRAPORTEM(); });
}

unsigned char ANALIZATOR(unsigned char mode) {
  // An exception gives 0 here and also sets GLOBALRESPONSE to 2, which lets the host tell it from
  // a 0 the procedure returned.
  unsigned char wynik = 0;
  ChronionyPrzebieg([&] { wynik = kv::ANALIZATOR(mode); });
  return wynik;
}

unsigned char KREATORZESTAWIENOKNO(void) {
  unsigned char wynik = 0;
  ChronionyPrzebieg([&] { wynik = kv::KREATORZESTAWIENOKNO(); });
  return wynik;
}

void KREATORZESTAWIEN(void) {
  ChronionyPrzebieg([] { kv::KREATORZESTAWIEN(); });
}

void EKSPORTDOWIMERA(void) {
  ChronionyPrzebieg([] { kv::EKSPORTDOWIMERA(); });
}

void EKSPORTDOHELLERA(void) {
  ChronionyPrzebieg([] { kv::EKSPORTDOHELLERA(); });
}

int ELIMINACJAPOLSKICHLITER(const char* text, char* buffer, size_t size) {
  // Starts at 0, unlike the other text entries with their -1: an exception looks the same as an
  // empty result.
  int wynik = 0;
  Chroniony([&] {
    const std::string r = kv::ELIMINACJAPOLSKICHLITER(Tekst(text));
    DoBufora(r, buffer, size);
    wynik = static_cast<int>(r.size());
  });
  return wynik;
}

void REJESTRDORAKSA_PRE(char* name, size_t size) {
  ChronionyPrzebieg([&] {
    // The name goes in and comes out through the same buffer, read only up to `size`. With a null
    // pointer the run still takes place, starting from an empty name.
    std::string plik = name ? std::string(name, strnlen(name, size)) : std::string();
    if (plik.size() > 100) plik.resize(100);
    // The host's buffer is changed only when the procedure answers true and there is room. At most
    // size - 1 bytes are copied, to leave one for the terminator.
    if (kv::RejestrDoRAKSA_Pre(plik) && name && size > 0) {
      const size_t n = std::min(plik.size(), size - 1);
      plik.copy(name, n);
      name[n] = '\0';
    }
  });
}

int REJESTRDORAKSA_WAR(double report, double variant, const char* name, char* buffer, size_t size) {
  return TekstDoBufora([&] {
    double id = variant;  // by value: the caller's id stays as it was
    return kv::RejestrDoRAKSA_War(report, id, name ? name : "");
  }, buffer, size);
}

}  // extern "C"
