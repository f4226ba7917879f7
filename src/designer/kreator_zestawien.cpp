/*
 * Builds a new statement definition from a table of built-in templates and saves it as a report,
 * led by a four-page wizard window. KREATORZESTAWIEN checks the right, clears QU1 and Q1 and runs
 * the window; on acceptance the window checks the name, picks the template, has WypelnijSzablon
 * fill QU1 and Q1 from the field catalogue and saves with ZapiszRaport. The outcome travels back
 * in GLOBALRESPONSE, and a returned flag decides whether the designer opens afterwards. Templates
 * are addressed by their position in the table, so that order, the ids of the list and
 * SzablonKreatora must agree.
 */
#include "designer/kreator_zestawien.h"

#include <algorithm>
#include <optional>
#include <string>

#include "designer/analizator.h"
#include "designer/katalog_pol.h"
#include "designer/zapis_zestawienia.h"
#include "frame/printout_helpers.h"
#include "frame/window_procedures.h"
#include "frame/window_shell.h"
#include "kelda/tables.h"
#include "platform/kelda/file_manager.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/utf8.h"
#include "platform/runtime/value.h"
#include "platform/runtime/window.h"
#include "platform/sulrun/config.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/rights.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/text.h"

namespace kv {

// Positions 0 to 4 are at the same time template numbers; position 5 stands for the list
// kSzablonyListy.
const std::string_view kStrukturyKreatora[6] = {
    "Listę towarów i usług",   "Ofertę handlową ogólną", "Ofertę handlową dla konkretnego kontrahenta",
    "Zestawienie przychodowe", "Zestawienie rozchodowe", "Inne szablony"};

// The number beside each name is the position in Szablony(), not the row: the second row leads to
// template 14. Rows may be reordered freely as long as each keeps its number.
const SzablonListy kSzablonyListy[10] = {
    {"Analiza sprzedaży (na podstawie dokumentów handlowych)", 5},
    {"Analiza sprzedaży z rozbiciem na dostawy (na podstawie dokumentów handlowych)", 14},
    {"Analiza zwrotów do sprzedaży (na podstawie korekt do dokumentów handlowych)", 6},
    {"Analiza zwrotów do zakupów (na podstawie korekt do dokumentów)", 7},
    {"Zestawienie ilościowo-wartościowe", 8},
    {"Aktualny stan magazynu", 9},
    {"Analiza obrotów pozycji asortymentowych", 10},
    {"Ranking pozycji asortymentowych ze względu na wysokość obrotów", 11},
    {"Ranking pozycji asortymentowych ze względu na wysokość zysku", 12},
    {"Ranking pozycji asortymentowych ze względu na wysokość obrotów (w kategoriach)", 13},
};

// The position is the value stored in FILTR0; position 2, all warehouses, also makes
// WypelnijSzablon add the warehouse field and its grouping.
const std::string_view kZakresyKreatora[3] = {"Drukuj artykuły aktualnie wyświetlane lub zaznaczone",
                                              "Drukuj wszystkie artykuły z bieżącego magazynu",
                                              "Drukuj artykuły ze wszystkich magazynów"};

namespace {

// -- the templates ---------------------------------------------------------------------------------

// A field of a template: its catalogue code (the group follows from the code's alias), the caption
// ("" the catalogue's), the sort, the total and the width (-1 the catalogue's).
struct PoleSzablonu {
  std::string_view kod;
  std::string_view nazwa = {};
  std::uint8_t sortowanie = 0;
  std::uint8_t total = kBezSumy;
  // -1 rather than 0 means "not set", because 0 is a width a template really asks for: template 2
  // gives it to art.Nazwa1.
  std::int32_t szerokosc = -1;
};

// A BYTE option of QU1 a template sets.
struct OpcjaSzablonu {
  // A pointer to member lets the template table name the option itself; WypelnijSzablon writes it
  // with opcje.*o.pole.
  std::uint8_t OpcjeZestawienia::*pole;
  std::uint8_t wartosc;
};

// One template: the header texts, the options laid over the defaults and the fields in the order
// they are added to Q1. The title and the codes are views, so they must point at literals or other
// storage that outlives the table.
struct Szablon {
  std::string_view tytul;
  std::string opis;  // QU1:OPISNAGLOWKARAPORTU, lines joined by CR LF
  std::vector<OpcjaSzablonu> opcje;
  std::vector<PoleSzablonu> pola;
};

using O = OpcjeZestawienia;
using Pola = std::vector<PoleSzablonu>;

constexpr std::uint8_t kRosnaco = 1, kMalejaco = 2;

// Joins two lists into a new one; the left side is a copy, so the shared lists in Szablony() stay
// as they were. A bare braced list cannot be an operand, which is why the right sides there spell
// out their type.
template <class T>
std::vector<T> operator+(std::vector<T> a, const std::vector<T>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The list with one field sorted descending.
Pola Malejaco(Pola pola, std::string_view kod) {
  // Works on its own copy, so D stays unsorted for template 10. A code that is not in the list
  // changes nothing.
  for (auto& p : pola)
    if (p.kod == kod) p.sortowanie = kMalejaco;
  return pola;
}

// The break goes in front of a line and only when there is text already, so the result has none at
// its end. Results can be nested: D5 joins the two lines of D1 with two more and gives four.
std::string Linie(std::initializer_list<std::string_view> linie) {
  std::string tekst;
  for (std::string_view l : linie) {
    if (!tekst.empty()) tekst += "\r\n";
    tekst += l;
  }
  return tekst;
}

// The table is built once, on the first call, and lives to the end of the program, so references
// and title views taken from it stay valid. The position of an entry is its template number; new
// templates belong at the end, or the numbers used elsewhere shift.
const std::vector<Szablon>& Szablony() {
  static const std::vector<Szablon> szablony = [] {
    const PoleSzablonu kategoria{.kod = "kat.Nazwa"};
    const PoleSzablonu indeks{.kod = "art.NrKatalogowy"};
    const PoleSzablonu cenaDomyslna{.kod = "art.CenaNettoSprzedazyDomyslna", .nazwa = "Cena sprzedaży domyślna netto",
                                    .szerokosc = 60};
    const PoleSzablonu numerDh{.kod = "dh.Numer", .nazwa = "Numer dokumentu handlowego"};
    const PoleSzablonu ilosc{.kod = "poz.Ilosc", .total = kSuma};
    const PoleSzablonu jm{.kod = "poz.Jednostka", .nazwa = "J.m."};
    const PoleSzablonu cena{.kod = "poz.CenaNetto"};
    const PoleSzablonu wartosc{.kod = "poz.WartoscNetto", .total = kSuma};
    const PoleSzablonu zakup{.kod = "poz.WartoscZakupuNetto", .total = kSuma};
    const PoleSzablonu marza{.kod = "poz.MarzaNaPozycji", .total = kSumaWskaznika};
    const PoleSzablonu narzut{.kod = "poz.NarzutNaPozycji", .total = kSumaWskaznika};
    const PoleSzablonu zysk{.kod = "poz.ZyskNetto", .total = kSuma};
    const PoleSzablonu nazwa180{.kod = "art.Nazwa1", .szerokosc = 180};
    const PoleSzablonu nazwa147{.kod = "art.Nazwa1", .szerokosc = 147};
    const PoleSzablonu indeks64{.kod = "art.NrKatalogowy", .szerokosc = 64};

    // The lists several templates share.
    const Pola pierwszeA = {kategoria,
                            nazwa180,
                            indeks,
                            {.kod = "dm.Numer", .nazwa = "Numer dokumentu magazynowego"},
                            {.kod = "dm.DatawystawieniaSys"},
                            numerDh,
                            ilosc,
                            jm,
                            cena,
                            wartosc};
    // The receipt and issue lists share their first ten fields: A adds the remaining quantity, B
    // the purchase value, margin, markup and profit.
    const Pola A = pierwszeA + Pola{{.kod = "poz.Pozostalo", .total = kSuma}};
    const Pola B = pierwszeA + Pola{zakup, marza, narzut, zysk};
    const Pola C = {kategoria, nazwa180, indeks, numerDh, {.kod = "dh.DataWystawieniaSys"},
                    {.kod = "kon.Nazwa", .nazwa = "Kontrahent"}, ilosc, jm, cena, wartosc, zakup, marza, narzut, zysk};
    // The price is written out here instead of reusing cena, because the turnover and ranking
    // templates need a kSumaWskaznika total on it and cena carries none.
    const Pola D = {ilosc, {.kod = "poz.CenaNetto", .total = kSumaWskaznika}, wartosc, zakup, marza, narzut, zysk};

    const std::string_view dokumenty = "Raport bazuje na pozycjach dokumentów handlowych: faktury, paragony, korekty.";
    const std::string_view towaryUslugi = "Zawiera towary oraz usługi.";
    const std::string_view obrot = "Ranking opiera sie na wysokości obrotu.";
    const std::string D1 = Linie({dokumenty, towaryUslugi});
    const std::string D2 =
        Linie({"Raport bazuje na pozycjach korekt dokumentów handlowych: faktury, paragony, korekty.", towaryUslugi});
    const std::string D3 = Linie({"Raport bazuje na pozycjach korekt do dokumentów zakupu.", "Nie zawiera usług."});
    const std::string D4 =
        Linie({"Raport przedstawia wartości magazynu w rzeczywistych cenach zakupu.",
               "Stan i wartość początkowa oznaczają stan i wartość magazynu na początek wprowadzonego zakresu dat.",
               "Zestawienie nie zawiera usług."});
    const std::string D5 = Linie({D1, obrot, "Ranking nie odbywa sie w ramach kategorii asortymentowych."});
    const std::string D6 = Linie({D1, "Ranking opiera sie na wysokości zysku netto."});
    const std::string D7 = Linie({D1, obrot, "Ranking odbywa sie w ramach kategorii asortymentowych."});
    const std::string D8 = Linie({D1, "Pokazuje dostawy, z których nastąpiła sprzedaż."});

    const std::vector<OpcjaSzablonu> lista = {{&O::LP3, 1}, {&O::GRUPUJ2, 1}};
    const std::vector<OpcjaSzablonu> sprzedaz = {{&O::GRUPUJ3, 1}, {&O::FILTR1, 2}, {&O::FILTR4, 1}, {&O::GRUPUJ2, 1}};
    // GRUPUJ2 is left out on purpose: template 11 ranks across categories and has no category
    // field, while 10, 12 and 13 add the option themselves.
    const std::vector<OpcjaSzablonu> obroty = {{&O::POMINPOZYCJE3, 1}, {&O::FILTR1, 2}, {&O::FILTR4, 1}};

    // Callers test a number against kLiczbaSzablonow and then index without a further check, so
    // that constant must not exceed the number of entries here.
    return std::vector<Szablon>{
        // 0
        {"Lista towarów i usług", {}, lista,
         {kategoria, {.kod = "art.Nazwa1", .sortowanie = kRosnaco}, indeks, {.kod = "art.NrHandlowy"}, {.kod = "art.PLU"},
          {.kod = "art.SWWKU"}, {.kod = "art.PKWIU"}, {.kod = "art.CenaNettoZakupu"}, cenaDomyslna}},
        // 1
        {"Oferta handlowa", {}, lista,
         {kategoria, {.kod = "art.Nazwa1", .sortowanie = kRosnaco}, indeks, cenaDomyslna,
          {.kod = "art.CenaBruttoSprzedazyDomyslna", .nazwa = "Cena sprzedaży domyślna brutto", .szerokosc = 60}}},
        // 2
        {"Oferta handlowa", {}, {{&O::LP3, 1}, {&O::ZAPYTAJID1, 1}, {&O::GRUPUJ2, 1}},
         {kategoria, {.kod = "art.Nazwa1", .szerokosc = 0},
          {.kod = "ind.NazwaIndywidualna", .nazwa = "Nazwa artykułu", .sortowanie = kRosnaco},
          {.kod = "ind.NrKatalogowyIndywidualny", .nazwa = "Indeks katalogowy"},
          {.kod = "ind.CenaNettoSprzedazyIndywidualna", .nazwa = "Cena sprzedaży indywidualna netto", .szerokosc = 60},
          {.kod = "ind.CenaBruttoSprzedazyIndywidualna", .nazwa = "Cena sprzedaży indywidualna brutto", .szerokosc = 60}}},
        // 3
        {"Zestawienie przychodowe", {}, {{&O::GRUPUJ3, 1}, {&O::FILTR1, 1}, {&O::FILTR6, 0}, {&O::GRUPUJ2, 1}}, A},
        // 4
        {"Zestawienie rozchodowe", {}, {{&O::GRUPUJ3, 1}, {&O::FILTR1, 2}, {&O::FILTR6, 0}, {&O::GRUPUJ2, 1}}, B},
        // 5
        {"Analiza sprzedaży", D1, sprzedaz, C},
        // 6
        {"Analiza korekt", D2, {{&O::GRUPUJ3, 1}, {&O::FILTR1, 2}, {&O::FILTR4, 1}, {&O::FILTR3, 2}, {&O::GRUPUJ2, 1}}, C},
        // 7
        {"Analiza zwrotów do zakupów", D3,
         {{&O::GRUPUJ3, 1}, {&O::FILTR1, 1}, {&O::FILTR3, 2}, {&O::FILTR6, 0}, {&O::GRUPUJ2, 1}}, A},
        // 8
        {"Zestawienie ilościowo-wartościowe", D4, {{&O::LP3, 1}, {&O::FILTR6, 0}, {&O::GRUPUJ2, 1}},
         {kategoria,
          {.kod = "art.Nazwa1", .sortowanie = kRosnaco},
          indeks,
          {.kod = "art.Stan", .nazwa = "Stan aktualny", .total = kSuma},
          {.kod = "hz1.StanArtykulu", .nazwa = "Stan początkowy", .total = kSuma},
          {.kod = "hz1.WartoscArtykulu", .nazwa = "Wartość początkowa", .total = kSuma},
          {.kod = "hz2.StanArtykulu", .nazwa = "Stan końcowy", .total = kSuma},
          {.kod = "hz2.WartoscArtykulu", .nazwa = "Wartość końcowa", .total = kSuma},
          {.kod = "hz3.StanArtykulu", .nazwa = "Zmiana stanu", .total = kSuma},
          {.kod = "hz3.WartoscArtykulu", .nazwa = "Zmiana wartości", .total = kSuma}}},
        // 9
        {"Stan magazynu", {}, {{&O::LP3, 1}, {&O::FILTR6, 0}, {&O::GRUPUJ2, 1}},
         {kategoria, {.kod = "art.Nazwa1", .sortowanie = kRosnaco}, indeks, {.kod = "art.CenaNettoZakupu"}, cenaDomyslna,
          {.kod = "art.Stan", .total = kSuma}}},
        // 10
        {"Analiza obrotów pozycji asortymentowych", D1, obroty + std::vector<OpcjaSzablonu>{{&O::GRUPUJ2, 1}},
         Pola{kategoria, {.kod = "art.Nazwa1", .sortowanie = kRosnaco, .szerokosc = 164},
              {.kod = "art.NrKatalogowy", .szerokosc = 69}} +
             D},
        // 11
        {"Ranking pozycji asortymentowych", D5, obroty + std::vector<OpcjaSzablonu>{{&O::LP3, 1}},
         Pola{nazwa147, indeks64} + Malejaco(D, "poz.WartoscNetto")},
        // 12
        {"Ranking pozycji asortymentowych", D6,
         obroty + std::vector<OpcjaSzablonu>{{&O::GRUPUJ2, 1}, {&O::LP3, 1}},
         Pola{kategoria, nazwa147, indeks64} + Malejaco(D, "poz.ZyskNetto")},
        // 13
        {"Ranking pozycji asortymentowych", D7,
         obroty + std::vector<OpcjaSzablonu>{{&O::GRUPUJ2, 1}, {&O::LP3, 1}},
         Pola{kategoria, nazwa147, indeks64} + Malejaco(D, "poz.WartoscNetto")},
        // 14
        {"Analiza sprzedaży z wyszczególnieniem pozycji dostaw", D8, sprzedaz,
         {kategoria, nazwa180, indeks, numerDh, {.kod = "dh.DataWystawieniaSys"},
          {.kod = "kon.Nazwa", .nazwa = "Kontrahent"}, ilosc, jm, cena, wartosc,
          {.kod = "pd.CenaNetto", .nazwa = "Cena netto z dostawy"},
          {.kod = "poz.WartoscZakupuNetto", .nazwa = "Wartość netto z dostawy", .total = kSuma}, marza, zysk}},
    };
  }();
  return szablony;
}

// The catalogue group of a template's code, by its alias.
std::string_view GrupaKodu(std::string_view kod) {
  // "hz" stands without a dot so that one entry covers hz1., hz2. and hz3. The first matching
  // alias wins, so a new alias that begins like an existing one must come before it if it belongs
  // to another group.
  static const std::pair<std::string_view, std::string_view> kAliasy[] = {
      {"kat.", "Kategoria asortymentowa"}, {"art.", "Artykuł"}, {"ind.", "Artykuł"},
      {"hz", "Artykuł"},                   {"dm.", "Dokument magazynowy"}, {"dh.", "Dokument handlowy"},
      {"kon.", "Kontrahent"},              {"poz.", "Pozycja dokumentu"}, {"pd.", "Pozycja dostawy"},
      {"mag.", "Magazyn"}};
  for (const auto& [alias, grupa] : kAliasy)
    if (kod.substr(0, alias.size()) == alias) return grupa;
  return {};
}

}  // namespace

// A number outside the table gives an empty title.
std::string_view TytulSzablonu(int szablon) {
  if (szablon < 0 || szablon >= kLiczbaSzablonow) return {};
  return Szablony()[static_cast<std::size_t>(szablon)].tytul;
}

// A structure from 0 to 4 is its own template and the list choice is ignored: styl 3 gives 3.
// Otherwise the list decides, and a choice outside its range falls back to the default, so styl 5
// with nothing picked (0) gives kSzablonDomyslnyListy.
int SzablonKreatora(std::uint8_t styl, int wybranySzablon) {
  if (styl <= 4) return styl;
  return wybranySzablon >= kSzablonDomyslnyListy && wybranySzablon < kLiczbaSzablonow ? wybranySzablon
                                                                                        : kSzablonDomyslnyListy;
}

// Tells whether a field reveals purchase prices. Profit, margin and markup count too, since
// together with the sales value they let the purchase value be worked out. Group and code must
// both match exactly; a new catalogue field of this kind has to be added here to be held back.
bool PoleCenZakupu(std::string_view grupa, std::string_view kod) {
  static const std::pair<std::string_view, std::string_view> kPola[] = {
      {"Artykuł", "art.CenaNettoZakupu"},
      {"Artykuł", "art.CenaBruttoZakupu"},
      {"Pozycja dokumentu", "poz.WartoscZakupuNetto"},
      {"Pozycja dokumentu", "poz.WartoscZakupuBrutto"},
      {"Pozycja dokumentu", "poz.ZyskNetto"},
      {"Pozycja dokumentu", "poz.MarzaNaPozycji"},
      {"Pozycja dokumentu", "poz.NarzutNaPozycji"},
      {"Pozycja dostawy", "pd.CenaNetto"},
      {"Pozycja dostawy", "pd.CenaBrutto"},
      {"Pozycja dostawy", "pd.WartoscNetto"},
      {"Pozycja dostawy", "pd.WartoscBrutto"},
  };
  return std::any_of(std::begin(kPola), std::end(kPola), [&](const auto& p) { return p.first == grupa && p.second == kod; });
}

// Starts from NowaDefinicja, sets the common defaults, then lays the template's options and fields
// on top. A number outside the table returns after the defaults, with no template fields added. A
// db::DbError from the catalogue passes to the caller and leaves opcje and pola partly filled.
WynikSzablonu WypelnijSzablon(db::Connection& c, int szablon, std::uint8_t zakres, bool cenyZakupu,
                              OpcjeZestawienia& opcje, PolaZestawienia& pola) {
  WynikSzablonu wynik;
  NowaDefinicja(opcje, pola);
  opcje.RODZAJRAPORTU = 0;
  opcje.ROZMIARNAGLOWKA = 1;
  opcje.SZEROKOSCLP = 21;
  opcje.FILTR0 = zakres;
  if (szablon < 0 || szablon >= kLiczbaSzablonow) return wynik;
  const Szablon& s = Szablony()[static_cast<std::size_t>(szablon)];

  auto dodaj = [&](const PoleSzablonu& p) {
    const std::string_view grupa = GrupaKodu(p.kod);
    std::optional<PoleZestawienia> pole = PoleKatalogu(c, grupa, p.kod);
    // A field the catalogue does not know is left out silently; it does not appear in pominiete,
    // which holds only fields refused for the missing right.
    if (!pole) return;
    // The template's caption is set before the right is tested, so the message names the column as
    // the person would have seen it: "Cena netto z dostawy" for pd.CenaNetto in template 14.
    if (!p.nazwa.empty()) pole->NAZWAPOLA = std::string(p.nazwa);
    if (PoleCenZakupu(grupa, p.kod) && !cenyZakupu) {
      const std::string nazwa = pole->NAZWAPOLA.clip();
      // Fields with the same caption are named once in the message.
      if (std::find(wynik.pominiete.begin(), wynik.pominiete.end(), nazwa) == wynik.pominiete.end())
        wynik.pominiete.push_back(nazwa);
      return;
    }
    // Zero passes this test and is written; only a negative width keeps the catalogue's.
    if (p.szerokosc >= 0) pole->SZEROKOSCKOLUMNY = p.szerokosc;
    pole->SORTOWANIE = p.sortowanie;
    pole->TOTAL = p.total;
    // The whole entry is assigned to the buffer before Add, so nothing of the previous field
    // carries over into this one.
    pola.Buffer() = *pole;
    pola.Add();
  };

  // The warehouse has to be added before the template's own fields to stand first in Q1. No
  // template sets GRUPUJ1, so the grouping chosen here survives the options applied below.
  if (zakres == 2) {
    dodaj({.kod = "mag.Nazwa"});
    opcje.GRUPUJ1 = 1;
  }
  opcje.NAGLOWEKRAPORTU = std::string(s.tytul);
  opcje.OPISNAGLOWKARAPORTU = s.opis;
  // Applied after the defaults, so a template's value wins, including an explicit 0 such as the
  // one for FILTR6.
  for (const OpcjaSzablonu& o : s.opcje) opcje.*o.pole = o.wartosc;
  for (const PoleSzablonu& p : s.pola) dodaj(p);
  return wynik;
}

// Without the right WypelnijSzablon would drop poz.ZyskNetto, the very field this ranking sorts
// by, so the template is refused as a whole; the others merely lose columns. An empty text means
// no objection.
std::string OdmowaSzablonu(int szablon, bool cenyZakupu) {
  if (szablon == kSzablonRankingZysku && !cenyZakupu) return "Ranking według zysku wymaga uprawnienia do cen zakupu.";
  return {};
}

// An empty list gives an empty text, which the caller takes as nothing to show. Two captions "X"
// and "Y" end the sentence with "X, Y."
std::string KomunikatPominietych(const std::vector<std::string>& pominiete) {
  if (pominiete.empty()) return {};
  std::string tekst = "Pominięto pola wymagające uprawnienia do cen zakupu: ";
  for (std::size_t i = 0; i < pominiete.size(); ++i) tekst += (i ? ", " : "") + pominiete[i];
  return tekst + ".";
}

// The name becomes part of the SQL text, so its apostrophes are doubled; otherwise a name
// containing one would end the literal early. Trailing spaces are cut first and do not make a name
// different.
bool NazwaZajeta(std::string_view nazwa) {
  const std::string ile = sulrun::FUNCSQL("select count(*) from raport where nazwa = '" +
                                          PodwojApostrofy(utf8::Clip(nazwa), false) + "'");
  // The query's error state is dropped here, so it cannot be mistaken for the error of a later
  // step.
  ClearError();
  return Value(ile).toInt() >= 1;
}

}  // namespace kv

// -- the window -----------------------------------------------------------------------------------

namespace kv {
namespace {

using kelda::GLO;
using kelda::GLOBALRESPONSE;
using kelda::RAP;

// Must agree with the controls ?STRONA1 to ?STRONA4 and with the number of entries in kPierwsze,
// which PokazStrone indexes by page.
constexpr int kStrony = 4;
// The position of "Inne szablony" in kStrukturyKreatora, the one structure that enables the
// template list.
constexpr std::uint8_t kStrukturaInne = 5;

// The wizard window. LoadData binds the controls to the members below, and handlers call
// window->Update() before they read those members. Moving between pages only hides and shows
// controls, so what was entered on one page is kept on the others.
class KreatorZestawienWindow : public ShellWindow {
 public:
  KreatorZestawienWindow()
      : ShellWindow({.procedure = "KreatorZestawienOkno", .module = "kolva017", .layout = "KreatorZestawienOkno",
                     .helpTopic = "rap_obrstanmag_kreator.htm"}) {}

  std::uint8_t PokazEdytor() const { return pokazEdytor_; }

 protected:
  // Remembers whether this window's own Open succeeded, so that CloseFiles closes the table only
  // in that case.
  void OpenFiles() override { otwarty_ = kelda::Access<kelda::RAPORT>().Open() == 0; }
  void CloseFiles() override {
    if (otwarty_) kelda::Access<kelda::RAPORT>().Close();
    otwarty_ = false;
  }

  void LoadData() override {
    window->Use("?NAZWARAPORTU", nazwa_);
    window->Use("?OPIS", opis_);
    window->Use("?STYL", styl_);
    window->Use("?ZAKRES", zakres_);
    window->Use("?POKAZEDYTOR", pokazEdytor_);
    CancelControl = window->Number("?REZYGNUJ");
    FirstField = window->Number("?NAZWARAPORTU");
    window->SetFirstField(FirstField);

    std::vector<runtime::ListRow> wiersze;
    for (const SzablonListy& s : kSzablonyListy) wiersze.push_back(runtime::MakeRow({std::string(s.nazwa)}));
    runtime::Control& lista = (*window)["?SZQ"];
    lista.SetRows(std::move(wiersze));
    lista.SetChoice(0);
    // The structure starts at 0, which needs no list; WybranaStruktura enables it when "Inne
    // szablony" is chosen.
    lista.SetDisabled(true);

    // On a terminal the decorative picture costs more than it gives.
    if (utf8::Clip(sulrun::POBIERZPARAMKONF("u", "TerminalGrafika")) == "Tak") (*window)["?OBRAZ"].SetHidden(true);
    ClearError();
    PokazStrone(1);
    window->Display();
  }

  // Events of the wizard's own controls are handled here and answered with Benign; the rest,
  // including an event without a field, goes to ShellWindow.
  int TakeAccepted() override {
    const int pole = window->Field();
    const std::string e = pole ? window->At(pole)->Label() : std::string();
    // A click on "Zatwierdź" right after typing a refused name: the entry's check has just said why.
    const bool poOdmowie = odmowaNazwy_;
    // The refusal counts only for the event directly after it. Both this handler and
    // TakeNewSelection clear it, so a later click on "Zatwierdź" gets the warning again.
    odmowaNazwy_ = false;
    if (e == "?DALEJ" || e == "?WSTECZ") {
      window->Update();
      // The clamp keeps the page within 1 to 4: forward from page 4 stays on 4, back from page 1
      // stays on 1.
      PokazStrone(std::clamp(strona_ + (e == "?DALEJ" ? 1 : -1), 1, kStrony));
      return classes::Benign;
    }
    if (e == "?STYL") {
      window->Update();
      WybranaStruktura();
      return classes::Benign;
    }
    if (e == "?NAZWARAPORTU") {
      window->Update();
      // A name is checked once per change, so passing through the field again does not repeat the
      // warning. sprawdzona_ starts empty, so a name never typed is not refused here but in
      // Zatwierdz.
      if (nazwa_ != sprawdzona_) {
        sprawdzona_ = nazwa_;
        odmowaNazwy_ = !SprawdzNazwe();
      }
      return classes::Benign;
    }
    if (e == "?ZATWIERDZ") {
      Zatwierdz(poOdmowie);
      return classes::Benign;
    }
    return ShellWindow::TakeAccepted();
  }

  int TakeNewSelection() override {
    odmowaNazwy_ = false;
    if (window->Field() != 0 && window->Field() == window->Number("?SZQ")) {
      const int wiersz = (*window)["?SZQ"].Choice();
      // Rows count from 1 and 0 means no choice, hence the shift by one: row 2 reads entry 1 and
      // picks template 14. The test of the structure keeps a selection event from counting while
      // the list is closed.
      if (styl_ == kStrukturaInne && wiersz >= 1 && wiersz <= static_cast<int>(std::size(kSzablonyListy))) {
        wybrany_ = kSzablonyListy[wiersz - 1].id;
        nazwaSzablonu_ = std::string(kSzablonyListy[wiersz - 1].nazwa);
      }
      return classes::Benign;
    }
    return ShellWindow::TakeNewSelection();
  }

 private:
  // Shows one page and hides the others; strona must be 1 to 4, since it indexes kPierwsze. The
  // focus is set after the page has been revealed, so it goes to a control that is visible.
  void PokazStrone(int strona) {
    strona_ = strona;
    for (int i = 1; i <= kStrony; ++i) (*window)["?STRONA" + std::to_string(i)].SetHidden(i != strona);
    (*window)["?WSTECZ"].SetDisabled(strona == 1);
    (*window)["?DALEJ"].SetDisabled(strona == kStrony);
    static const char* const kPierwsze[] = {"?NAZWARAPORTU", "?STYL", "?ZAKRES", "?POKAZEDYTOR"};
    window->Select(kPierwsze[strona - 1]);
    window->Display();
  }

  // "Inne szablony" opens the list of templates; any other structure closes it and forgets its choice.
  void WybranaStruktura() {
    runtime::Control& lista = (*window)["?SZQ"];
    const bool inne = styl_ == kStrukturaInne;
    // Because the choice is forgotten, coming back to "Inne szablony" without picking a row gives
    // the default template, not the earlier one.
    if (!inne) {
      wybrany_ = 0;
      nazwaSzablonu_.clear();
      lista.SetChoice(0);
    }
    lista.SetDisabled(!inne);
    window->Display();
  }

  // The name must be given and free; false after the warning (left out when `powiedziano`: the
  // person has just read it), with the focus on the name.
  bool SprawdzNazwe(bool powiedziano = false) {
    std::string powod;
    // The blank name is caught first, so the database is asked only about a name that has been
    // given.
    if (sulrun::Trimmed(nazwa_).empty()) powod = "Proszę wprowadzić nazwę raportu!";
    else if (NazwaZajeta(nazwa_)) powod = "Raport o podanej nazwie już istnieje!|Proszę zmienić nazwę raportu.";
    if (powod.empty()) return true;
    if (!powiedziano) sulrun::MSG_OSTRZEZENIE(powod);
    // The name sits on page 1, so that page must be showing before the field can take the focus.
    if (strona_ != 1) PokazStrone(1);
    window->Select("?NAZWARAPORTU");
    return false;
  }

  // The name, the right, the connection, the catalogue and the save can each stop the process.
  // Every such exit returns before SetResponse, so the window stays open with its entries kept and
  // the person can try again.
  void Zatwierdz(bool poOdmowie) {
    window->Update();
    // Suppresses only the repeated message, not the check: the name must be the one refused a
    // moment ago, and SprawdzNazwe still returns false for it. A name changed since then gets its
    // warning.
    const bool juzPowiedziano = poOdmowie && nazwa_ == sprawdzona_;
    sprawdzona_ = nazwa_;
    if (!SprawdzNazwe(juzPowiedziano)) return;
    const int szablon = SzablonKreatora(styl_, wybrany_);
    // The right is asked for the current warehouse, and only the answer 1 grants it; the same
    // value then decides both the refusal of the template and which fields are dropped.
    const bool cenyZakupu = sulrun::POBIERZUPRAWNIENIE("ArtykCenOZ", static_cast<std::int32_t>(GLO.ID_MAGAZYNU.get())) == 1;
    ClearError();
    if (const std::string odmowa = OdmowaSzablonu(szablon, cenyZakupu); !odmowa.empty()) {
      sulrun::MSG_OSTRZEZENIE(odmowa);
      return;
    }
    auto c = db::DefaultConnection();
    if (!c) {
      sulrun::MSG_OSTRZEZENIE("Nie udało się zapisać zestawienia.|Brak połączenia z bazą danych.");
      return;
    }
    WynikSzablonu wynik;
    try {
      // Each attempt builds the definition again from NowaDefinicja, so a retry after a refused
      // save does not depend on what the previous attempt left in QU1 and Q1.
      wynik = WypelnijSzablon(*c, szablon, zakres_, cenyZakupu, QU1, Q1);
    } catch (const db::DbError& e) {
      sulrun::MSG_OSTRZEZENIE("Nie można odczytać katalogu pól kreatora.|" + std::string(e.what()));
      return;
    }
    // A new catalogue row: nothing of a report the host left in the buffer goes into it.
    RAP = kelda::RAPORT{};
    RAP.NAZWA = std::string(utf8::Clip(nazwa_));
    RAP.OPIS = opis_;
    // The access rows of every group of the company in the save's transaction: the statement is
    // under [Wydruki] whether or not the person goes on into the designer.
    if (ZapiszRaport(1, true) != 1) {
      // Refused (the save has said why: mostly a name taken in its first 50 characters): back to the
      // name, everything entered kept.
      if (strona_ != 1) PokazStrone(1);
      window->Select("?NAZWARAPORTU");
      return;
    }
    // Must follow the save, which has just written the access rows of the new report.
    sulrun::LADUJUPRAWNIENIARAPORTU();
    // Shown only once the report is saved: left-out fields are information about the result, not a
    // failure.
    if (const std::string k = KomunikatPominietych(wynik.pominiete); !k.empty()) sulrun::MSG_INFORMACJA(k);
    SetResponse(classes::RequestCompleted);
  }

  std::string nazwa_, opis_, sprawdzona_;
  bool odmowaNazwy_ = false;  // the entry's check refused the name at the last event
  std::uint8_t styl_ = 0;
  std::uint8_t zakres_ = 0;
  // A template number, not a row; 0 means that nothing has been picked from the list.
  int wybrany_ = 0;
  std::string nazwaSzablonu_;
  int strona_ = 1;
  // Starts at 1, so the designer opens after the wizard unless the person turns it off.
  std::uint8_t pokazEdytor_ = 1;
  bool otwarty_ = false;
};

}  // namespace

// Gives two results: how the window ended in GLOBALRESPONSE and the editor flag as the return
// value. The flag has a value after a cancelled window too, so the caller must look at
// GLOBALRESPONSE first.
std::uint8_t KREATORZESTAWIENOKNO() {
  KreatorZestawienWindow okno;
  GLOBALRESPONSE = static_cast<std::uint8_t>(okno.Run());
  return okno.PokazEdytor();
}

// Ends with GLOBALRESPONSE 2 when the right is missing, with the window's own answer when the
// wizard was not completed, and with 1 once the report is saved.
void KREATORZESTAWIEN() {
  // The right first: without it the caller's definition stays as it was.
  if (sulrun::POBIERZUPRAWNIENIE("RapObrStanMagKreator") != 1) {
    ClearError();
    sulrun::MSG_OSTRZEZENIE("Brak uprawnień do kreatora zestawień!");
    GLOBALRESPONSE = 2;
    return;
  }
  // From here on the caller's earlier definition is gone, even if the person then cancels the
  // wizard.
  WyczyscDefinicje(QU1, Q1);
  const std::uint8_t edytor = KREATORZESTAWIENOKNO();
  if (GLOBALRESPONSE != 1) return;
  if (edytor == 1) ANALIZATOR(2);
  sulrun::MSG_INFORMACJA("Raport został pomyślnie utworzony i jest dostępny pod klawiszem [Wydruki]");
  // The statement is saved, whatever the designer was left with.
  GLOBALRESPONSE = 1;
}

KV_PROCEDURA_OKNA(KREATORZESTAWIENOKNO);
KV_PROCEDURA_OKNA(KREATORZESTAWIEN);

}  // namespace kv
