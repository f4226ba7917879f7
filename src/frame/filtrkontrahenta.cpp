// The contractor filter: the group FK, its condition, its XML and its window "Filtr kontrahentów"
// (layout kolva062). See filtrkontrahenta.h.
#include "frame/filtrkontrahenta.h"

#include <mutex>
#include <vector>

#include "frame/printout_helpers.h"
#include "frame/window_procedures.h"
#include "frame/window_shell.h"
#include "platform/bormesta/bormesta.h"
#include "platform/dirvak/dirvak.h"
#include "platform/kelda/catalog.h"
#include "platform/kelda/file_manager.h"
#include "platform/kelda/globals.h"
#include "platform/kelda/result_file.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/message.h"
#include "platform/runtime/utf8.h"
#include "platform/sulrun/group_xml.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/session.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/text.h"

namespace kv {

using kelda::FILTRKONTRAHENTA1;

namespace {

// One mutex guards the live group FK. It is not recursive, so code that already holds it must use
// Kopia and Przepisz, which take no lock, and must not call FiltrKontrahentaTeraz or
// UstawFiltrKontrahenta.
std::mutex& FkLock() {
  static std::mutex m;
  return m;
}

// The catalogue is searched once, on the first call; the static pointer serves later calls.
const kelda::GroupDef& GrupaFK() {
  static const kelda::GroupDef* g = kelda::FindGroup("FK");
  return *g;
}
const kelda::GroupDef& GrupaFK1() {
  static const kelda::GroupDef* g = kelda::FindGroup("FK1");
  return *g;
}

// FK's fields into a copy and back, field by field (the two groups have the same fields in order).
FILTRKONTRAHENTA1 Kopia() {
  FILTRKONTRAHENTA1 out;
  const kelda::GroupDef& fk = GrupaFK();
  const kelda::GroupDef& fk1 = GrupaFK1();
  // Fields are paired by index alone, not by name. A field added to or moved in one group must be
  // added or moved the same way in the other, or values land in the wrong fields.
  for (int i = 0; i < fk.fieldCount; ++i) fk1.fields[i].set(&out, fk.fields[i].get(fk.instance()));
  return out;
}
// The reverse of Kopia. The caller must hold FkLock, since the fields are written one at a time
// and a reader could otherwise meet a half-changed filter.
void Przepisz(const FILTRKONTRAHENTA1& in) {
  const kelda::GroupDef& fk = GrupaFK();
  const kelda::GroupDef& fk1 = GrupaFK1();
  for (int i = 0; i < fk.fieldCount; ++i) fk.fields[i].set(fk.instance(), fk1.fields[i].get(&in));
}

// PLATNIKVAT 2 adds no term to the condition, because just 1 and 3 do. It still differs from 0,
// which POBIERZFK takes as a filter not yet set up.
FILTRKONTRAHENTA1 Domyslny() {
  FILTRKONTRAHENTA1 f;
  f.PLATNIKVAT = 2;
  return f;
}

// A text setting's value for a LIKE pattern: the text as typed (trailing blanks dropped, the
// field's), every apostrophe doubled.
template <class T>
std::string Tekst(const T& field) {
  return PodwojApostrofy(field.clip(), false);
}

std::string Liczba(const Decimal& d) { return d.toString(); }

}  // namespace

// The caller gets its own copy, so it can read or edit it without the lock. Changes reach FK
// through UstawFiltrKontrahenta.
FILTRKONTRAHENTA1 FiltrKontrahentaTeraz() {
  std::lock_guard lock(FkLock());
  return Kopia();
}

void UstawFiltrKontrahenta(const FILTRKONTRAHENTA1& filtr) {
  std::lock_guard lock(FkLock());
  Przepisz(filtr);
}

void WyczyscFiltrKontrahenta() { UstawFiltrKontrahenta(FILTRKONTRAHENTA1{}); }

void DomyslnyFiltrKontrahenta() { UstawFiltrKontrahenta(Domyslny()); }

// Cuts the text into slots of 100 characters, one for each additional value: entry 0 starts at
// offset 0, entry 2 at offset 200. TabUse writes the same layout, so the slot width must stay
// equal in both.
sulrun::AdditionalValues WartosciTabUse(std::string_view tabUse) {
  sulrun::AdditionalValues v{};
  for (std::size_t i = 0; i < v.size(); ++i) v[i] = std::string(utf8::Clip(utf8::Sub(tabUse, i * 100, 100)));
  return v;
}

std::string TabUse(const sulrun::AdditionalValues& values) {
  std::string out;
  for (std::size_t i = 0; i < values.size(); ++i) {
    std::string v = values[i].clip();
    // The padding counts characters, not bytes, so Polish letters do not shift the next slot: a
    // value of 12 characters gets 88 blanks. The min keeps the unsigned subtraction from wrapping
    // when a value is longer than 100. The last value needs no padding, as the final Clip would
    // drop it.
    if (i + 1 < values.size()) v += std::string(100 - std::min<std::size_t>(100, utf8::Length(v)), ' ');
    out += v;
  }
  return std::string(utf8::Clip(out));
}

// Builds a bare condition without WHERE; it is empty when no setting restricts anything. The terms
// use the alias A, so the query that takes the condition must give its contractor table that
// alias. DOST_ODB 1 with PLATNIKVAT 1 gives "A.dostawca=1 and A.PLATNIK_VAT=1".
std::string WarunekFiltruKontrahentow(const FILTRKONTRAHENTA1& f) {
  std::string w;
  // The joining word goes in front of each term but the first, so a term can be skipped without
  // leaving a stray "and".
  auto dodaj = [&w](const std::string& term) { w += (w.empty() ? "" : " and ") + term; };
  switch (f.DOST_ODB) {
    case 1: dodaj("A.dostawca=1"); break;
    case 2: dodaj("A.odbiorca=1"); break;
    case 3: dodaj("A.odbiorca=1 and A.dostawca=1"); break;
    default: break;
  }
  // This id is held as text, unlike the ids further down, so it is trimmed and converted first.
  // Text that gives no positive number adds no term.
  if (const double numer = sulrun::IdValue(std::string(sulrun::Trimmed(f.ID_KONTRAHENTA.str()))); numer > 0)
    dodaj("A.ID_KONTRAHENTA = " + sulrun::IdText(numer));
  // Most text settings match from the start of the column. Street, account number and remarks have
  // a leading % as well and match anywhere in it.
  if (!f.NAZWA.empty()) dodaj("A.NAZWA LIKE '" + Tekst(f.NAZWA) + "%'");
  if (!f.WYROZNIK.empty()) dodaj("A.WYROZNIK LIKE '" + Tekst(f.WYROZNIK) + "%'");
  if (f.PLATNIKVAT == 1) dodaj("A.PLATNIK_VAT=1");
  // In SQL a comparison with NULL is not true, so a plain <>1 would lose contractors whose flag
  // was never filled in. The isnull counts them as not paying VAT.
  if (f.PLATNIKVAT == 3) dodaj("isnull(A.PLATNIK_VAT,0)<>1");
  if (f.KONTRAHENTUE == 1) dodaj("A.kontrahentue=1");
  if (f.ZABLOKOWANY == 1) dodaj("A.BLOKOWANIE=1");
  if (f.ZABLOKOWANY == 2) dodaj("A.BLOKOWANIE=0");
  if (f.ID_KLAS > 0) dodaj("A.ID_KLASYFIKACJI=" + sulrun::IdText(f.ID_KLAS));
  if (f.ID_GRUP > 0) dodaj("A.ID_GRUPY=" + sulrun::IdText(f.ID_GRUP));
  if (f.ID_PLATNIKA > 0) dodaj("A.ID_PLATNIKA=" + sulrun::IdText(f.ID_PLATNIKA));
  if (f.ID_HANDLOWCA > 0) dodaj("A.ID_HANDLOWCA=" + sulrun::IdText(f.ID_HANDLOWCA));
  if (!f.KOD.empty()) dodaj("A.KOD_POCZTOWY LIKE '" + Tekst(f.KOD) + "%'");
  if (!f.WOJEWODZTWO.empty()) dodaj("A.WOJEWODZTWO LIKE '" + Tekst(f.WOJEWODZTWO) + "%'");
  if (!f.MIASTO.empty()) dodaj("A.MIEJSCOWOSC LIKE '" + Tekst(f.MIASTO) + "%'");
  if (!f.ULICA.empty()) dodaj("A.ULICA_LOKAL LIKE '%" + Tekst(f.ULICA) + "%'");
  if (!f.KRAJ.empty()) dodaj("A.SYM_KRAJU LIKE '" + Tekst(f.KRAJ) + "%'");
  // The check box decides, not the bounds, and BETWEEN includes both ends. With the box on and
  // both bounds 0, just contractors with a limit of exactly 0 match.
  if (f.CZY_LIMIT > 0) dodaj("A.LIMIT_KUPIECKI BETWEEN " + Liczba(f.LIMIT.value()) + " and " + Liczba(f.LIMIT_DO.value()));
  if (f.CZY_TERMINNAL > 0)
    dodaj("A.TERMIN_NALEZNOSCI BETWEEN " + std::to_string(f.TERMINNAL) + " and " + std::to_string(f.TERMINNAL_DO));
  if (f.CZY_TERMINZOB > 0)
    dodaj("A.TERMIN_ZOBOWIAZAN BETWEEN " + std::to_string(f.TERMINZOB) + " and " + std::to_string(f.TERMINZOB_DO));
  // Account numbers are in a table of their own. A subquery with IN keeps one row for a contractor
  // with several matching accounts, where a join would repeat it.
  if (!f.NUMER_KONTA.empty())
    dodaj("A.ID_KONTRAHENTA in (select r.id_kontrahenta from rachunek_kontrahenta r where r.numer_rachunku LIKE '%" +
          Tekst(f.NUMER_KONTA) + "%')");
  if (!f.NAZWA_PELNA.empty()) dodaj("A.NAZWA_PELNA LIKE '" + Tekst(f.NAZWA_PELNA) + "%'");
  if (!f.UWAGI.empty()) dodaj("A.UWAGI LIKE '%" + Tekst(f.UWAGI) + "%'");
  // The additional values are unpacked from TAB_USE and turned into SQL elsewhere; an empty result
  // must be skipped, or the condition would end in a dangling "and".
  const std::string pola = sulrun::KLASYFIKATORY_UTWORZSQL("Kontrahent", WartosciTabUse(f.TAB_USE.str()));
  if (!pola.empty()) dodaj(pola);
  return w;
}

// The lock is held just while the copy is made, not while the SQL text is built.
std::string FiltrKontrahentaSQL() { return WarunekFiltruKontrahentow(FiltrKontrahentaTeraz()); }

void USTAWFK(std::string_view xml) {
  // Blank XML means the default filter. This branch must come before the lock below, because
  // DomyslnyFiltrKontrahenta takes the same mutex.
  if (sulrun::Trimmed(xml).empty()) {
    DomyslnyFiltrKontrahenta();
    ClearError();
    return;
  }
  std::lock_guard lock(FkLock());
  // XMLDOGRUPY writes straight into the live group and may fail halfway, so the old values are
  // saved first. The lock is held throughout, so no other thread using it sees the partly read
  // filter.
  const FILTRKONTRAHENTA1 przed = Kopia();
  if (sulrun::XMLDOGRUPY(xml, GrupaFK()) != 1) {
    // The error is taken before the fields are put back, so that nothing done there can replace
    // the reason.
    const ErrorStatus why = CurrentError();
    Przepisz(przed);  // all or nothing: the filter stays as it was
    // When the XML reader left no code or no text of its own, a general one stands in, so the
    // caller always finds an error set after a refusal.
    SetError(why.code ? why.code : kErrBadRecordDeclaration,
             "Nie ustawiono filtru kontrahentów: " + (why.message.empty() ? std::string("niepoprawny zapis XML.") : why.message));
    return;
  }
  ClearError();
}

std::string POBIERZFK() {
  {
    std::lock_guard lock(FkLock());
    // A PLATNIKVAT of 0 marks the filter as not set up. The whole group is then replaced with the
    // default, not just this field, so other settings stored along with a 0 are not kept.
    if (kelda::FK.PLATNIKVAT.get() == 0) Przepisz(Domyslny());
  }
  std::lock_guard lock(FkLock());
  return sulrun::GRUPADOXML(GrupaFK());
}

// -- the window -----------------------------------------------------------------------------------

namespace {

using kelda::FK1;

// The Polish picture takes codes such as 00-950; the other accepts free text of up to 20
// characters.
constexpr const char* kKodPolski = "@k##-###k";
constexpr const char* kKodInny = "@s20";

// Id 0 belongs to the entry "wszystkie" and adds no term to the condition.
struct PozycjaListy {
  std::string nazwa;
  double id = 0;
};

// The query must end in "id_firmy=", because the current company's id is appended to it, and must
// return the id first and the name second. "wszystkie" is put in beforehand, so the list has an
// entry even when the query fails.
std::vector<PozycjaListy> CzytajListe(const std::string& sql) {
  std::vector<PozycjaListy> out{{"wszystkie", 0}};
  sulrun::EXECSQL(sql + sulrun::IdText(kelda::GLO.ID_FIRMY.get()));
  if (ERRORCODE() != 0) return out;
  kelda::ResultFile& vax = kelda::ResultFileOf(kelda::ResultFileId::VAX);
  while (vax.Next() == 0)
    out.push_back({std::string(utf8::Left(sulrun::Trimmed(kelda::VAX.P2.str()), 30)), sulrun::IdValue(kelda::VAX.P1.str())});
  sulrun::CLOSESQL();
  return out;
}

// Edits the global copy FK1 and writes FK only on "?ZATWIERDZ", so leaving the window in another
// way keeps the old filter. Two things live outside FK1 meanwhile: the additional values, packed
// into TAB_USE on confirming, and the payer and salesperson check boxes, which are derived from
// the ids.
class FiltrKontrahentaWindow : public ShellWindow {
 public:
  FiltrKontrahentaWindow()
      : ShellWindow({.procedure = "FiltrKontrahenta", .module = "kolva062", .layout = "FiltrKontrahenta",
                     .helpTopic = "kar_kon.htm"}) {}

  // The finished SQL condition; it stays empty unless the filter was confirmed.
  std::string wynik;

 protected:
  void LoadData() override {
    // FK1 has to be filled first: the lists, range fields, check boxes and postal code picture
    // below are all set from it.
    FK1 = FiltrKontrahentaTeraz();
    // Both 0 and 2 add no term, so showing 2 does not change what the filter selects.
    if (FK1.PLATNIKVAT == 0) FK1.PLATNIKVAT = 2;
    wartosci_ = WartosciTabUse(FK1.TAB_USE.str());
    polaDodatkowe_ = sulrun::KLASYFIKATORY_INITUSE("Kontrahent", "ID_KONTRAHENTA", 0, wartosci_);
    runtime::Window& w = *window;
    w.Use("?FK1:DOST_ODB", FK1.DOST_ODB);
    w.Use("?FK1:PLATNIKVAT", FK1.PLATNIKVAT);
    w.Use("?FK1:ID_KONTRAHENTA", FK1.ID_KONTRAHENTA);
    w.Use("?FK1:NAZWA", FK1.NAZWA);
    w.Use("?FK1:NAZWA_PELNA", FK1.NAZWA_PELNA);
    w.Use("?FK1:WYROZNIK", FK1.WYROZNIK);
    w.Use("?FK1:KRAJ", FK1.KRAJ);
    w.Use("?FK1:KOD", FK1.KOD);
    w.Use("?FK1:WOJEWODZTWO", FK1.WOJEWODZTWO);
    w.Use("?FK1:MIASTO", FK1.MIASTO);
    w.Use("?FK1:ULICA", FK1.ULICA);
    w.Use("?FK1:NUMER_KONTA", FK1.NUMER_KONTA);
    w.Use("?FK1:UWAGI", FK1.UWAGI);
    w.Use("?FK1:KONTRAHENTUE", FK1.KONTRAHENTUE);
    w.Use("?FK1:ZABLOKOWANY", FK1.ZABLOKOWANY);
    w.Use("?FK1:CZY_LIMIT", FK1.CZY_LIMIT);
    w.Use("?FK1:LIMIT", FK1.LIMIT);
    w.Use("?FK1:LIMIT_DO", FK1.LIMIT_DO);
    w.Use("?FK1:CZY_TERMINNAL", FK1.CZY_TERMINNAL);
    w.Use("?FK1:TERMINNAL", FK1.TERMINNAL);
    w.Use("?FK1:TERMINNAL_DO", FK1.TERMINNAL_DO);
    w.Use("?FK1:CZY_TERMINZOB", FK1.CZY_TERMINZOB);
    w.Use("?FK1:TERMINZOB", FK1.TERMINZOB);
    w.Use("?FK1:TERMINZOB_DO", FK1.TERMINZOB_DO);
    w.Use("?PLATNIK", platnik_);
    w.Use("?HANDLOWIEC", handlowiec_);
    w.Use("?POLADODATKOWE", polaDodatkowe_);
    OkControl = 0;  // "Zatwierdź" checks the ranges first
    CancelControl = w.Number("?ZAMKNIJ");
    WypelnijListy(true, true);
    ZakresyWlaczone();
    // The filter stores no flag for these boxes; a positive id means ticked. They are set before
    // the closing Display, which brings them to the screen.
    platnik_ = FK1.ID_PLATNIKA > 0 ? 1 : 0;
    handlowiec_ = FK1.ID_HANDLOWCA > 0 ? 1 : 0;
    // The filter keeps just the id, so the name to show is read from the database.
    if (platnik_)
      w["?PLATNIKNAZWA"].SetText(sulrun::FUNCSQL("select nazwa from kontrahent where id_kontrahenta=" + sulrun::IdText(FK1.ID_PLATNIKA)));
    if (handlowiec_)
      w["?HANDLOWIECNAZWA"].SetText(sulrun::FUNCSQL("select nazwisko+' '+imie_1 from pracownik where id_pracownika=" +
                                                    sulrun::IdText(FK1.ID_HANDLOWCA)));
    w["?WYBIERZPLATNIKA"].SetDisabled(!platnik_);
    w["?WYBIERZHANDLOWCA"].SetDisabled(!handlowiec_);
    ObrazKodu();
    w.Display();
  }

  // Confirming is handled completely here and returns early. Other controls do their own work
  // first and then go on to the shell's handling at the end.
  int TakeAccepted() override {
    runtime::Window& w = *window;
    const int f = w.Field();
    if (f == w.Number("?ZATWIERDZ")) {
      w.Update();
      // The checks stop at the first bad range, so the user gets one message at a time. FK has not
      // been touched yet, and the window stays open.
      if (!ZakresPoprawny("?FK1:LIMIT_DO") || !ZakresPoprawny("?FK1:TERMINNAL_DO") || !ZakresPoprawny("?FK1:TERMINZOB_DO"))
        return classes::Notify;
      FK1.TAB_USE = TabUse(wartosci_);
      // FiltrKontrahentaSQL reads FK, not FK1, so the filter must be stored before the condition
      // is built.
      UstawFiltrKontrahenta(FK1);
      wynik = FiltrKontrahentaSQL();
      SetResponse(classes::RequestCompleted);
      return classes::Benign;
    }
    if (f == CancelControl) wynik.clear();
    // The two lists are not bound to filter fields, so the id of the chosen entry is copied by
    // hand.
    if (f == w.Number("?KLASYFIKACJA")) FK1.ID_KLAS = IdListy(klasyfikacje_, "?KLASYFIKACJA");
    else if (f == w.Number("?GRUPACENOWA")) FK1.ID_GRUP = IdListy(grupy_, "?GRUPACENOWA");
    else if (f == w.Number("?ODSWIEZKLASYFIKACJE")) WypelnijListy(true, false);
    else if (f == w.Number("?ODSWIEZGRUPY")) WypelnijListy(false, true);
    else if (f == w.Number("?FK1:KRAJ")) SprawdzKraj();
    else if (f == w.Number("?WYBIERZKRAJ")) WybierzKraj();
    else if (f == w.Number("?WYBIERZWOJEWODZTWO")) WybierzWojewodztwo();
    else if (f == w.Number("?FK1:CZY_LIMIT") || f == w.Number("?FK1:CZY_TERMINNAL") || f == w.Number("?FK1:CZY_TERMINZOB"))
      ZakresyWlaczone(true);
    else if (f == w.Number("?FK1:LIMIT_DO") || f == w.Number("?FK1:TERMINNAL_DO") || f == w.Number("?FK1:TERMINZOB_DO"))
      ZakresPoprawny(w.At(f)->Label());
    else if (f == w.Number("?PLATNIK")) Zaznaczenie(platnik_, FK1.ID_PLATNIKA, "?PLATNIKNAZWA", "?WYBIERZPLATNIKA");
    else if (f == w.Number("?HANDLOWIEC")) Zaznaczenie(handlowiec_, FK1.ID_HANDLOWCA, "?HANDLOWIECNAZWA", "?WYBIERZHANDLOWCA");
    else if (f == w.Number("?WYBIERZPLATNIKA")) WybierzPlatnika();
    else if (f == w.Number("?WYBIERZHANDLOWCA")) WybierzHandlowca();
    else if (f == w.Number("?POLADODATKOWE")) PolaDodatkowe();
    else if (f == w.Number("?CZYSC")) Czysc();
    return ShellWindow::TakeAccepted();
  }

 private:
  // The two flags let each refresh button read its own list again; PokazListe then finds the
  // selection again by the id in FK1.
  void WypelnijListy(bool klasyfikacje, bool grupy) {
    if (klasyfikacje) {
      klasyfikacje_ = CzytajListe("select id_klasyfikacji,nazwa from KLASYFIKACJA_KONTRAHENTA where id_firmy=");
      PokazListe(klasyfikacje_, "?KLASYFIKACJA", FK1.ID_KLAS);
    }
    if (grupy) {
      grupy_ = CzytajListe("select id_grupy,nazwa from GRUPA_KONTRAHENTA where id_firmy=");
      PokazListe(grupy_, "?GRUPACENOWA", FK1.ID_GRUP);
    }
  }

  void PokazListe(const std::vector<PozycjaListy>& lista, const char* etykieta, double id) {
    std::vector<std::pair<std::string, std::string>> wpisy;
    // Choices count from 1, so the entry at index 2 is choice 3. An id that is not in the list
    // shows the first entry, "wszystkie".
    int wybrany = 1;
    for (std::size_t i = 0; i < lista.size(); ++i) {
      wpisy.emplace_back(lista[i].nazwa, sulrun::IdText(lista[i].id));
      if (lista[i].id == id) wybrany = static_cast<int>(i) + 1;
    }
    (*window)[etykieta].SetEntries(std::move(wpisy));
    (*window)[etykieta].SetChoice(wybrany);
  }

  double IdListy(const std::vector<PozycjaListy>& lista, const char* etykieta) const {
    const int c = (*window)[etykieta].Choice();
    // With no valid choice the id is 0, which means no restriction.
    return c >= 1 && c <= static_cast<int>(lista.size()) ? lista[static_cast<std::size_t>(c - 1)].id : 0;
  }

  // The "od"/"do" fields of each range follow its check box; a range switched off goes to 0.
  void ZakresyWlaczone(bool zmiana = false) {
    runtime::Window& w = *window;
    // After a click the new check box state must be fetched before the array below copies it.
    if (zmiana) w.Update();
    struct Zakres {
      std::uint8_t wlaczony;
      const char *od, *doo;
    };
    const Zakres zakresy[] = {{FK1.CZY_LIMIT, "?FK1:LIMIT", "?FK1:LIMIT_DO"},
                              {FK1.CZY_TERMINNAL, "?FK1:TERMINNAL", "?FK1:TERMINNAL_DO"},
                              {FK1.CZY_TERMINZOB, "?FK1:TERMINZOB", "?FK1:TERMINZOB_DO"}};
    for (const Zakres& z : zakresy) {
      w[z.od].SetDisabled(!z.wlaczony);
      w[z.doo].SetDisabled(!z.wlaczony);
    }
    // Clearing the bounds keeps old numbers from coming back when the range is switched on again.
    if (!FK1.CZY_LIMIT) FK1.LIMIT = Decimal(0), FK1.LIMIT_DO = Decimal(0);
    if (!FK1.CZY_TERMINNAL) FK1.TERMINNAL = 0, FK1.TERMINNAL_DO = 0;
    if (!FK1.CZY_TERMINZOB) FK1.TERMINZOB = 0, FK1.TERMINZOB_DO = 0;
    w.Display();
  }

  // "do" below "od": the message, the focus back on "do".
  bool ZakresPoprawny(const std::string& etykietaDo) {
    // The typed values must be in FK1 before they are compared. A range that is switched off
    // passes, and so do equal bounds: 100 to 100 is accepted, 100 to 50 is refused.
    window->Update();
    bool zly = false;
    const char* tekst = "";
    if (etykietaDo == "?FK1:LIMIT_DO") {
      zly = FK1.CZY_LIMIT && FK1.LIMIT_DO.value() < FK1.LIMIT.value();
      tekst = "Niepoprawny zakres limitów kupieckich!";
    } else if (etykietaDo == "?FK1:TERMINNAL_DO") {
      zly = FK1.CZY_TERMINNAL && FK1.TERMINNAL_DO < FK1.TERMINNAL;
      tekst = "Niepoprawny zakres terminów należności!";
    } else if (etykietaDo == "?FK1:TERMINZOB_DO") {
      zly = FK1.CZY_TERMINZOB && FK1.TERMINZOB_DO < FK1.TERMINZOB;
      tekst = "Niepoprawny zakres terminów zobowiązań!";
    }
    if (!zly) return true;
    MESSAGE(tekst, sulrun::kWarningTitle, MessageIcon::Information, BUTTON::OK);
    window->Select(etykietaDo);
    return false;
  }

  void ObrazKodu() {
    // An empty country counts as Poland, and the case of the letters does not matter.
    const bool polski = FK1.KRAJ.empty() || sulrun::AsciiUpper(FK1.KRAJ.clip()) == "PL";
    runtime::Control& kod = (*window)["?FK1:KOD"];
    // Nothing is redrawn when the right picture is already set.
    if (kod.Picture() == (polski ? kKodPolski : kKodInny)) return;
    kod.SetPicture(polski ? kKodPolski : kKodInny);
    window->Display(kod.Number());  // the code shown again through the new picture
  }

  void SprawdzKraj() {
    window->Update();
    const std::string symbol(sulrun::Trimmed(FK1.KRAJ.str()));
    // An empty symbol is allowed. Otherwise the list of countries opens just when the count comes
    // back as the text "0"; another answer leaves the typed symbol as it is.
    if (!symbol.empty() &&
        sulrun::FUNCSQL("select count(*) from KRAJE where SYM_KRAJU='" + PodwojApostrofy(symbol) + "'") == "0")
      WybierzKraj();
    ObrazKodu();
  }

  void WybierzKraj() {
    kelda::GLOBALREQUEST = 4;
    dirvak::KRAJ_BRW();
    if (kelda::GLOBALRESPONSE == 1) {
      // The browse leaves the chosen record in KRAJ. After a choice the focus moves past the
      // button; without one it returns to the country field and FK1 is unchanged.
      FK1.KRAJ = kelda::KRAJ.SYM_KRAJU.clip();
      window->Display();
      window->Select(window->NextTabStop(window->Number("?WYBIERZKRAJ")));
    } else {
      window->Select("?FK1:KRAJ");
    }
    ObrazKodu();
  }

  void WybierzWojewodztwo() {
    window->Update();
    // the list opens on the first province at or after the typed name
    kelda::FileManager& woj = kelda::Access<kelda::WOJEWODZTWO>();
    if (woj.Open() == 0) {
      kelda::WOJ.NAZWA = FK1.WOJEWODZTWO.clip();
      // When no province is at or after the typed name, the record is cleared, so the unfinished
      // name does not stay in it.
      if (woj.SetAt(kelda::WOJEWODZTWO_NAZWA) != 0 || woj.Next() != 0) woj.Clear();
      woj.Close();
    }
    kelda::GLOBALREQUEST = 4;
    dirvak::WOJEWODZTWO_BRW();
    if (kelda::GLOBALRESPONSE == 1) {
      FK1.WOJEWODZTWO = kelda::WOJ.NAZWA.clip();
      window->Display();
    }
    window->Select(window->NextTabStop(window->Number("?WYBIERZWOJEWODZTWO")));
  }

  // Shared by the payer and the salesperson. Ticking the box just enables the button; the id stays
  // 0, and adds no term, until someone is chosen. Clearing the box drops both id and name.
  void Zaznaczenie(std::uint8_t& zaznaczony, double& id, const char* nazwa, const char* przycisk) {
    window->Update();
    (*window)[przycisk].SetDisabled(!zaznaczony);
    if (!zaznaczony) {
      id = 0;
      (*window)[nazwa].SetText("");
    }
  }

  void WybierzPlatnika() {
    // KON1 carries the present payer into the browse and the chosen one out. Without a choice FK1
    // keeps its old payer.
    kelda::KON1.ID_KONTRAHENTA = FK1.ID_PLATNIKA;
    kelda::GLOBALREQUEST = 4;
    bormesta::KONTRAHENT1_BRW();
    if (kelda::GLOBALRESPONSE == 1) {
      FK1.ID_PLATNIKA = kelda::KON1.ID_KONTRAHENTA;
      (*window)["?PLATNIKNAZWA"].SetText(kelda::KON1.NAZWA.clip());
    }
  }

  void WybierzHandlowca() {
    kelda::PRA.ID_PRACOWNIKA = FK1.ID_HANDLOWCA;
    kelda::GLOBALREQUEST = 4;
    dirvak::PRACOWNIK_BRW();
    if (kelda::GLOBALRESPONSE == 1) {
      FK1.ID_HANDLOWCA = kelda::PRA.ID_PRACOWNIKA;
      (*window)["?HANDLOWIECNAZWA"].SetText(kelda::PRA.NAZWISKO.clip() + " " + kelda::PRA.IMIE_1.clip());
    }
  }

  void PolaDodatkowe() {
    polaDodatkowe_ = sulrun::KLASYFIKATORY_OKNO("Kontrahent", wartosci_);
    window->Display();
  }

  // Resets the window's copy only; FK keeps the old filter until the user confirms.
  void Czysc() {
    FK1 = Domyslny();
    wartosci_ = {};
    platnik_ = handlowiec_ = polaDodatkowe_ = 0;
    (*window)["?PLATNIKNAZWA"].SetText("");
    (*window)["?HANDLOWIECNAZWA"].SetText("");
    (*window)["?WYBIERZPLATNIKA"].Disable();
    (*window)["?WYBIERZHANDLOWCA"].Disable();
    (*window)["?KLASYFIKACJA"].SetChoice(1);
    (*window)["?GRUPACENOWA"].SetChoice(1);
    // Called without the argument on purpose: an Update here would copy the old screen contents
    // back over the values just reset.
    ZakresyWlaczone();
    // The country is now empty, so the postal code goes back to the Polish picture.
    ObrazKodu();
    wynik.clear();
    window->Display();
  }

  sulrun::AdditionalValues wartosci_{};
  std::uint8_t polaDodatkowe_ = 0, platnik_ = 0, handlowiec_ = 0;
  std::vector<PozycjaListy> klasyfikacje_, grupy_;
};

}  // namespace

// An empty result can mean a cancelled window or a confirmed filter without restrictions;
// GLOBALRESPONSE tells the two apart, being 1 after confirming.
std::string FiltrKontrahenta() {
  FiltrKontrahentaWindow w;
  kelda::GLOBALRESPONSE = static_cast<std::uint8_t>(w.Run());
  return kelda::GLOBALRESPONSE == 1 ? w.wynik : std::string();
}

KV_PROCEDURA_OKNA(FiltrKontrahenta);
KV_PROCEDURA_OKNA(FiltrKontrahentaSQL);
KV_PROCEDURA_OKNA(USTAWFK);
KV_PROCEDURA_OKNA(POBIERZFK);

}  // namespace kv
