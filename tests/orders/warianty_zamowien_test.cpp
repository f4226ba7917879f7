// The variant editors of the order printouts under automation, through the ZD variant dispatcher:
// which controls a report number shows, enables and ticks, and which keys a save writes, in their
// order and with their values, for a never-saved and a saved variant of every number; prices and
// the summary, the index and its bold check, the extra-field list, the name refused, and the round
// trip editor, loader, option record.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "db/demo/zamowienia_demo.h"
#include "frame/variant_dispatch.h"
#include "orders/opcje_zamowien.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/window.h"
#include "platform/sulrun/variants.h"
#include "shared/opcje_zamowien.h"
#include "support/variant_editor_test.h"

namespace kv {
namespace {

using automation::Script;
using runtime::Window;
using Klucze = std::vector<std::string>;
using Zapisy = std::vector<std::pair<std::string, std::string>>;

// The keys each number saves, in their order.
const Klucze k201 = {"Ceny", "Indeks", "Podsumowanie", "KolumnaBold", "IndeksBold", "RodzajeCen", "KodKreskowy",
                     "Uwagi", "Opis_pozycji", "DrukujIdKlienta", "DrukujKodyEgz", "Sortowanie", "SklejajNazInd",
                     "DrukujPracownika", "NieDrukujNazwyCD", "UkryjKolumneRabatu", "OdGory", "OdLewej",
                     "PolaDodatkowe", "PrzedPoPozycjach", "PozycjeRozdzielajLinia", "DrukujMiejsceDostawy",
                     "Lokalizacja", "DrukujSpecIlosci", "DrukujKodKreskowy", "DrukujSposobZaplaty",
                     "DrukujTerminPlatnosci", "DrukujWage"};
// The lists are compared whole, so both a key out of place and a missing key fail. Against 201
// this one has "DrukujZamaw" where 201 has "UkryjKolumneRabatu", "DrukujNazwyOryg" and
// "UkryjTermin" where it has "Lokalizacja" and "DrukujSpecIlosci", and it ends without
// "DrukujWage".
const Klucze k202 = {"Ceny", "Indeks", "Podsumowanie", "KolumnaBold", "IndeksBold", "RodzajeCen", "KodKreskowy",
                     "Uwagi", "Opis_pozycji", "DrukujIdKlienta", "DrukujKodyEgz", "Sortowanie", "SklejajNazInd",
                     "DrukujPracownika", "NieDrukujNazwyCD", "DrukujZamaw", "OdGory", "OdLewej", "PolaDodatkowe",
                     "PrzedPoPozycjach", "PozycjeRozdzielajLinia", "DrukujMiejsceDostawy", "DrukujNazwyOryg",
                     "UkryjTermin", "DrukujKodKreskowy", "DrukujSposobZaplaty", "DrukujTerminPlatnosci"};
// The offer adds "DrukujNumerOferty" to the keys of 201 and drops "Lokalizacja",
// "DrukujSpecIlosci", "DrukujSposobZaplaty", "DrukujTerminPlatnosci" and "DrukujWage", the options
// its window hides.
const Klucze k204 = {"Ceny", "Indeks", "Podsumowanie", "KolumnaBold", "IndeksBold", "RodzajeCen", "KodKreskowy",
                     "Uwagi", "Opis_pozycji", "DrukujIdKlienta", "DrukujKodyEgz", "Sortowanie", "SklejajNazInd",
                     "DrukujPracownika", "NieDrukujNazwyCD", "DrukujNumerOferty", "UkryjKolumneRabatu", "OdGory",
                     "OdLewej", "PolaDodatkowe", "PrzedPoPozycjach", "PozycjeRozdzielajLinia",
                     "DrukujMiejsceDostawy", "DrukujKodKreskowy"};
// "Ceny" is not among the register's keys although its check is shown ticked: the check is fixed,
// and only the summary is written.
const Klucze k206 = {"Podsumowanie", "KolumnaBold", "OdGory", "OdLewej"};
// No "PolaDodatkowe", "PrzedPoPozycjach" or "NieDrukujNazwyCD", in step with the hidden
// extra-field tab and the hidden check for the continued name.
const Klucze k207 = {"Ceny", "Indeks", "Podsumowanie", "KolumnaBold", "IndeksBold", "RodzajeCen", "KodKreskowy",
                     "Uwagi", "Opis_pozycji", "DrukujIdKlienta", "DrukujKodyEgz", "Sortowanie", "SklejajNazInd",
                     "DrukujPracownika", "OdGory", "OdLewej", "PozycjeRozdzielajLinia", "DrukujMiejsceDostawy"};
// The other window has its own order: it begins with "Indeks" and has no prices, summary or
// margins, so this list cannot be derived from that of 201.
const Klucze k203 = {"Indeks", "KolumnaBold", "IndeksBold", "DrukujPKW_SWW", "KodKreskowy", "Uwagi",
                     "DrukujIdKlienta", "Opis_pozycji", "DrukujKodyEgz", "Sortowanie", "DrukujPracownika",
                     "NieDrukujNazwyCD", "KontoSwift", "UkryjKolumneRabatu", "DrukujNrZamKlienta",
                     "DrukujMiejsceDostawy", "DrukujDokZamiastFakt", "UkryjPodsumVat", "DrukujKodKreskowy",
                     "DrukujSposobZaplaty", "DrukujTerminPlatnosci", "PolaDodatkowe", "PrzedPoPozycjach"};
// The 23 keys of 203 without "KontoSwift", "DrukujNrZamKlienta" and "DrukujDokZamiastFakt", in the
// same order.
const Klucze k205 = {"Indeks", "KolumnaBold", "IndeksBold", "DrukujPKW_SWW", "KodKreskowy", "Uwagi",
                     "DrukujIdKlienta", "Opis_pozycji", "DrukujKodyEgz", "Sortowanie", "DrukujPracownika",
                     "NieDrukujNazwyCD", "UkryjKolumneRabatu", "DrukujMiejsceDostawy", "UkryjPodsumVat",
                     "DrukujKodKreskowy", "DrukujSposobZaplaty", "DrukujTerminPlatnosci", "PolaDodatkowe",
                     "PrzedPoPozycjach"};
// For 208 and 209 a save still creates the variant and returns its name and id, but no key is
// written.
const Klucze kBrak = {};

// One row of the table that drives the tests over all numbers. A key missing from `domyslne` is
// expected as "0", so a new option with another default must be entered there as well as in the
// key list.
struct Numer {
  double raport;
  const char* okno;
  const Klucze* klucze;
  std::map<std::string, std::string> domyslne;  // the keys a never-saved variant saves other than "0"
  double zapisany;                               // a saved variant of the demo (0: none)
};

// Ten marks, one for each extra-field position from 1 to 10: the third field alone chosen would be
// "0010000000".
const std::string kBezPol = "0000000000";
// The rows differ where the editors do: 202 has no "RodzajeCen" default, so a new supplier order
// variant is net only, and 203 and 205 save "Uwagi" as "0". `klucze` points at the lists above,
// which live as long as the program.
const std::vector<Numer>& Numery() {
  static const std::vector<Numer> numery = {
      {201, "ZD_WariantyOkno", &k201,
       {{"Ceny", "1"}, {"Podsumowanie", "1"}, {"RodzajeCen", "1"}, {"Uwagi", "1"}, {"Sortowanie", "1"},
        {"PolaDodatkowe", kBezPol}},
       productdb::kWariantZamPelny},
      {202, "ZD_WariantyOkno", &k202,
       {{"Ceny", "1"}, {"Podsumowanie", "1"}, {"Uwagi", "1"}, {"Sortowanie", "1"}, {"PolaDodatkowe", kBezPol}},
       productdb::kWariantDostawcyOryginalne},
      {204, "ZD_WariantyOkno", &k204,
       {{"Ceny", "1"}, {"Podsumowanie", "1"}, {"RodzajeCen", "1"}, {"Uwagi", "1"}, {"Sortowanie", "1"},
        {"PolaDodatkowe", kBezPol}},
       productdb::kWariantOfertyZNumerem},
      {206, "ZD_WariantyOkno", &k206, {{"Podsumowanie", "1"}}, productdb::kWariantRejestruZamowien},
      {207, "ZD_WariantyOkno", &k207,
       {{"Ceny", "1"}, {"Podsumowanie", "1"}, {"RodzajeCen", "1"}, {"Uwagi", "1"}, {"Sortowanie", "1"}},
       productdb::kWariantRealizacjiEgzemplarze},
      {208, "ZD_WariantyOkno", &kBrak, {}, productdb::kWariantStanowZamowien},
      {209, "ZD_WariantyOkno", &kBrak, {}, 0},
      {203, "ProFormaWariantOkno", &k203, {{"Sortowanie", "1"}, {"PolaDodatkowe", kBezPol}},
       productdb::kWariantProFormaDokument},
      {205, "ProFormaWariantOkno", &k205, {{"Sortowanie", "1"}, {"PolaDodatkowe", kBezPol}},
       productdb::kWariantPotwierdzenieSWW},
  };
  return numery;
}

// Each test first queues the steps on a Script and then calls EdytujZD, which plays them against
// the real window and returns once it has closed. What the steps need to show later must be copied
// out in an Inspect, since the window is gone by then.
class WariantyZamowien : public kvtest::VariantEditorTest {
 protected:
  void SetUp() override {
    VariantEditorTest::SetUp();
    // The collection is global and outlives a test, so it is emptied on both sides: no test sees
    // the definitions another one left behind.
    kelda::KOL_KLASYFIKATOROW().clear();  // the demo's definitions, read by the first editor
  }
  void TearDown() override {
    kelda::KOL_KLASYFIKATOROW().clear();
    VariantEditorTest::TearDown();
  }
  // The number's editor through ZD_WARIANTY; `zapisy` the keys written, in order.
  String<50> EdytujZD(double raport, double& id, const std::string& nazwa) {
    // Several tests open the editor in a loop; without this the keys of the previous number would
    // be counted with those of the next.
    zapisy.clear();
    // The observer is global and holds `this`. It is set just around the call and taken away
    // before the return, so that variants prepared by a test are not recorded and no write reaches
    // a fixture that has been destroyed.
    sulrun::SetParameterWriteObserver([this](std::string_view k, std::string_view v) {
      zapisy.emplace_back(std::string(k), std::string(v));
    });
    // `id` goes in as 0 for a variant never saved and comes back with the new one; for a saved
    // variant it must come back unchanged. The result is the name of the variant.
    String<50> wynik(ZD_WARIANTY(raport, id, nazwa));
    sulrun::SetParameterWriteObserver(nullptr);
    return wynik;
  }
  // The text of the chosen entry. Choice() counts from 1 and gives 0 for no choice, the entries
  // count from 0: choice 2 reads Entries()[1], choice 0 gives an empty text.
  static std::string Wybrany(const runtime::Control& c) {
    return c.Choice() > 0 ? c.Entries()[static_cast<std::size_t>(c.Choice() - 1)] : std::string();
  }
};

// Only the name is typed before the save, so every value written is a default. The names are
// compared first as a whole list, then each value: for 207 "Ceny" is in `domyslne` and must be
// "1", "KodKreskowy" is not and must be "0".
TEST_F(WariantyZamowien, ANeverSavedVariantSavesTheKeysOfItsNumberWithTheirDefaults) {
  for (const Numer& n : Numery()) {
    SCOPED_TRACE(std::to_string(static_cast<int>(n.raport)));
    Script script;
    std::string sortowanie;
    script.OnWindow(n.okno)
        .Inspect([&](Window& w) { sortowanie = Wybrany(w["?LISTASORTOWANIA"]); })
        .Type("?NAZWAWARIANTU", "Nowy")
        .Press("?BUTTON2");
    double id = 0;
    EXPECT_EQ(EdytujZD(n.raport, id, "").clip(), "Nowy");
    ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
    EXPECT_EQ(kelda::GLOBALRESPONSE, 1);
    EXPECT_GT(id, 0);
    EXPECT_EQ(Nazwy(), *n.klucze);
    for (const auto& [k, v] : zapisy) {
      const auto d = n.domyslne.find(k);
      EXPECT_EQ(v, d == n.domyslne.end() ? "0" : d->second) << k;
    }
    // The condition leaves 201 to 205 and 207, the numbers that save "Sortowanie"; their default
    // "1" is the entry "wg porządku dodawania".
    if (n.raport != 206 && n.raport < 208) EXPECT_EQ(sortowanie, "wg porządku dodawania");
  }
}

// The window is opened and saved with nothing touched, so a value can change only in the loading
// or in the writing. The name is not typed either: the save must fall on the same id and not make
// a second variant.
TEST_F(WariantyZamowien, ASavedVariantIsSavedBackAsLoaded) {
  for (const Numer& n : Numery()) {
    // 209 has no saved variant in the demo.
    if (n.zapisany == 0) continue;
    SCOPED_TRACE(std::to_string(static_cast<int>(n.raport)));
    auto oczekiwane = Zapisane(n.raport, n.zapisany, *n.klucze);
    // Guards the test itself: if the demo variant held just the defaults, an editor that ignored
    // the saved values would pass too. At least one key has to differ.
    bool rozni = false;
    for (auto& [k, v] : oczekiwane) {
      // A key the stored variant lacks is written by the save, as "0", so the expectation is
      // filled in before the two maps are compared.
      if (v.empty()) v = "0";
      const auto d = n.domyslne.find(k);
      rozni = rozni || v != (d == n.domyslne.end() ? "0" : d->second);
    }
    if (!n.klucze->empty()) EXPECT_TRUE(rozni) << "the demo variant differs from the defaults";
    Script script;
    script.OnWindow(n.okno).Press("?BUTTON2");
    double id = n.zapisany;
    EdytujZD(n.raport, id, "Zapisany");
    ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
    EXPECT_EQ(id, n.zapisany);
    EXPECT_EQ(Nazwy(), *n.klucze);
    EXPECT_EQ(Zapisane(n.raport, n.zapisany, *n.klucze), oczekiwane);
  }
  // The register's: exactly its four keys, the summary always printed.
  EXPECT_EQ(Zapisane(206, productdb::kWariantRejestruZamowien, k206),
            (std::map<std::string, std::string>{
                {"Podsumowanie", "1"}, {"KolumnaBold", "4"}, {"OdGory", "10"}, {"OdLewej", "5"}}));
}

// What the window shows of a number: visible and enabled, ticked.
struct Stan {
  // All false by default, which matters below: the lookups by [] give such a state for a control
  // the window does not have. A check for "not visible" therefore also holds for a missing
  // control, while a check for "visible" fails.
  bool widoczna = false, wlaczona = false, zaznaczona = false;
};
using Stany = std::map<std::string, Stan>;

// A control the window lacks is left out of the result, as the two editors do not share all their
// controls. A hidden control counts as not enabled whatever its own flag says; the tick is read
// even when it is hidden or disabled.
Stany Odczytaj(Window& w, const std::vector<std::string>& kontrolki) {
  Stany s;
  for (const auto& c : kontrolki) {
    if (!w.Find(c)) continue;
    s[c] = {w[c].Visible(), w[c].Visible() && w[c].Enabled(), w[c].Checked()};
  }
  return s;
}

TEST_F(WariantyZamowien, EachNumberShowsAndEnablesTheOptionsThatBelongToIt) {
  const std::vector<std::string> kontrolki = {
      "?PAR:CENY", "?PAR:SUMA", "?PAR:UWAGI", "?GROUPPOZYCJE", "?PAR:INDEKS", "?PAR:OPIS_POZYCJI",
      "?PAR:NIEDRUKUJNAZWYCD", "?PAR:DRUKUJNUMEROFERTY", "?PAR:DRUKUJSPOSOBZAPLATY", "?PAR:DRUKUJTERMINPLATNOSCI",
      "?PAR:LOKALIZACJA", "?PAR:UKRYJTERMIN", "?PAR:DRUKUJNAZWYORYG", "?PAR:DRUKUJSPECILOSCI", "?PAR:DRUKUJWAGE",
      "?PAR:DRUKUJZAMAWIAJACEGO", "?PAR:KONTOSWIFT", "?PAR:DRUKUJNRZAMKLIENTA", "?PAR:DRUKUJDOKZAMIASTFAKT",
      "?PAR:BRUTTO:1", "?TAB2", "?TAB3", "?PAR:ODGORY", "?PAR:KODKRESKOWY", "?GROUPBOLD"};
  // The states of all nine numbers are collected first and compared afterwards, since the checks
  // set one number against another. The report number is turned into an int to serve as the key.
  std::map<int, Stany> stany;
  std::map<int, std::vector<std::string>> kolumny;
  for (const Numer& n : Numery()) {
    Script script;
    const int nr = static_cast<int>(n.raport);
    script.OnWindow(n.okno)
        .Inspect([&](Window& w) {
          stany[nr] = Odczytaj(w, kontrolki);
          kolumny[nr] = w["?KOLUMNY"].Entries();
        })
        .Press("?CANCEL");
    double id = 0;
    EdytujZD(n.raport, id, "");
    ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
    // Leaving by "?CANCEL" answers 2 where a save answers 1, and must write no key at all.
    EXPECT_EQ(kelda::GLOBALRESPONSE, 2);
    EXPECT_TRUE(zapisy.empty());
  }
  // A never-saved customer order: prices, summary and remarks ticked, net and gross.
  for (const char* c : {"?PAR:CENY", "?PAR:SUMA", "?PAR:UWAGI", "?PAR:BRUTTO:1"}) {
    EXPECT_TRUE(stany[201][c].wlaczona) << c;
    EXPECT_TRUE(stany[201][c].zaznaczona) << c;
  }
  EXPECT_EQ(kolumny[201], (std::vector<std::string>{"(nie wyróżniaj żadnej)", "LP liczba porządkowa",
                                                      "Nazwa towaru lub usługi"}));
  // The offer: its number, without the customer order's own options.
  EXPECT_TRUE(stany[204]["?PAR:DRUKUJNUMEROFERTY"].wlaczona);
  EXPECT_FALSE(stany[201]["?PAR:DRUKUJNUMEROFERTY"].widoczna);
  for (const char* c : {"?PAR:DRUKUJSPOSOBZAPLATY", "?PAR:DRUKUJTERMINPLATNOSCI", "?PAR:LOKALIZACJA",
                        "?PAR:UKRYJTERMIN", "?PAR:DRUKUJNAZWYORYG", "?PAR:DRUKUJSPECILOSCI", "?PAR:DRUKUJWAGE",
                        "?PAR:DRUKUJZAMAWIAJACEGO"})
    EXPECT_FALSE(stany[204][c].widoczna) << c;
  EXPECT_TRUE(stany[202]["?PAR:DRUKUJZAMAWIAJACEGO"].widoczna);
  EXPECT_TRUE(stany[201]["?PAR:DRUKUJWAGE"].widoczna);
  // The register: prices and summary ticked and fixed, no positions, index or extra fields.
  for (const char* c : {"?PAR:CENY", "?PAR:SUMA"}) {
    // Not enabled but ticked: the user cannot switch the summary off, and that is why the register
    // saves "Podsumowanie" as "1" every time.
    EXPECT_FALSE(stany[206][c].wlaczona) << c;
    EXPECT_TRUE(stany[206][c].zaznaczona) << c;
  }
  for (const char* c : {"?GROUPPOZYCJE", "?PAR:INDEKS", "?PAR:UWAGI"}) EXPECT_FALSE(stany[206][c].wlaczona) << c;
  EXPECT_FALSE(stany[206]["?TAB2"].widoczna);
  EXPECT_TRUE(stany[206]["?TAB3"].widoczna);
  EXPECT_EQ(kolumny[206], (std::vector<std::string>{"(nie wyróżniaj żadnej)", "Numer zamówienia", "Data wystawienia",
                                                      "Termin realizacji", "Kontrahent"}));
  // The specification: no extra fields, no continued name, two more columns.
  EXPECT_FALSE(stany[207]["?TAB2"].widoczna);
  EXPECT_FALSE(stany[207]["?PAR:NIEDRUKUJNAZWYCD"].widoczna);
  // The place in this list less one is the saved "KolumnaBold": "Zamówiono" is the fourth entry
  // and saves 3, "Zrealizowano" the fifth and saves 4. The first entry stands for 0, no bold
  // column.
  EXPECT_EQ(kolumny[207], (std::vector<std::string>{"(nie wyróżniaj żadnej)", "LP liczba porządkowa",
                                                      "Nazwa towaru lub usługi", "Zamówiono", "Zrealizowano"}));
  // Numbers without options: nothing to change, the print settings tab hidden with the rest.
  for (int nr : {208, 209}) {
    SCOPED_TRACE(nr);
    for (const auto& [c, s] : stany[nr])
      if (c != "?PAR:ODGORY") EXPECT_FALSE(s.wlaczona) << c;
    EXPECT_FALSE(stany[nr]["?TAB3"].widoczna);
    EXPECT_FALSE(stany[nr]["?PAR:ODGORY"].widoczna);
  }
  EXPECT_TRUE(stany[207]["?TAB3"].widoczna);
  // The pro forma and the confirmation: the confirmation has no SWIFT code, client's order number
  // or "dokument"; neither prints weights.
  for (const char* c : {"?PAR:KONTOSWIFT", "?PAR:DRUKUJNRZAMKLIENTA", "?PAR:DRUKUJDOKZAMIASTFAKT"}) {
    EXPECT_TRUE(stany[203][c].wlaczona) << c;
    EXPECT_FALSE(stany[205][c].widoczna) << c;
  }
  for (int nr : {203, 205}) {
    EXPECT_FALSE(stany[nr]["?PAR:DRUKUJWAGE"].widoczna);
    EXPECT_TRUE(stany[nr]["?PAR:DRUKUJSPOSOBZAPLATY"].widoczna);
    EXPECT_TRUE(stany[nr]["?TAB2"].widoczna);
    // Counted and not looked up by []: a lookup would insert the name and make a missing tab look
    // like a hidden one. For the same reason no check above may touch "?TAB3" of 203 or 205.
    EXPECT_EQ(stany[nr].count("?TAB3"), 0u) << "no margins";
    EXPECT_EQ(kolumny[nr], (std::vector<std::string>{"(nie wyróżniaj żadnej)", "LP liczba porządkowa",
                                                       "Nazwa towaru lub usługi", "Symbol"}));
  }
}

TEST_F(WariantyZamowien, PricesAndTheSummary) {
  // A case with no stored keys opens as a new variant with id 0; the others are stored first and
  // opened by their id.
  struct Przypadek {
    const char* nazwa;
    Zapisy zapisane;           // the variant's keys before ('' none: never saved)
    std::vector<std::string> kroki;  // checks pressed
    std::map<std::string, std::string> wynik;
    bool sumaWlaczona;         // "&podsumowanie" enabled on opening
  };
  // The last case traced: saved with "Ceny" 0, it opens with the summary disabled; the press ticks
  // the prices, which enables and ticks the summary, but the gross prices stay off, so
  // "RodzajeCen" is still "0".
  const std::vector<Przypadek> przypadki = {
      // Unticking the prices takes the gross prices and the summary with them.
      {"netto bez cen", {}, {"?PAR:CENY"}, {{"Ceny", "0"}, {"Podsumowanie", "0"}, {"RodzajeCen", "0"}}, true},
      // A variant saved without its summary keeps it unticked and enabled, and saves it so.
      {"bez podsumowania", {{"Ceny", "1"}, {"Podsumowanie", "0"}, {"RodzajeCen", "1"}}, {},
       {{"Ceny", "1"}, {"Podsumowanie", "0"}, {"RodzajeCen", "1"}}, true},
      // Ticking the prices again ticks the summary.
      {"ceny z powrotem", {{"Ceny", "0"}, {"Podsumowanie", "0"}, {"RodzajeCen", "0"}}, {"?PAR:CENY"},
       {{"Ceny", "1"}, {"Podsumowanie", "1"}, {"RodzajeCen", "0"}}, false},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    double id = p.zapisane.empty() ? 0 : Zapisz(201, p.nazwa, p.zapisane);
    Script script;
    // Starts as ticked, the opposite of what the second case expects, so that an Inspect that
    // never ran cannot pass.
    bool sumaWlaczona = false, sumaZaznaczona = true;
    // Queued before the presses, so it sees the window as it opened. `kroki` is a reference to the
    // same step list, to which the presses and the save are added below.
    auto& kroki = script.OnWindow("ZD_WariantyOkno").Inspect([&](Window& w) {
      sumaWlaczona = w["?PAR:SUMA"].Enabled();
      sumaZaznaczona = w["?PAR:SUMA"].Checked();
    });
    for (const auto& k : p.kroki) kroki.Press(k);
    // The saved variants type their own name again, which is accepted: a name is refused when it
    // belongs to another variant.
    kroki.Type("?NAZWAWARIANTU", p.nazwa).Press("?BUTTON2");
    EdytujZD(201, id, p.zapisane.empty() ? "" : p.nazwa);
    ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
    EXPECT_EQ(sumaWlaczona, p.sumaWlaczona);
    // The pointer is compared as a std::string, by its text.
    if (p.nazwa == std::string("bez podsumowania")) EXPECT_FALSE(sumaZaznaczona);
    for (const auto& [k, v] : p.wynik) EXPECT_EQ(Parametr(201, id, k), v) << k;
  }
}

TEST_F(WariantyZamowien, TheIndexAndItsBoldCheck) {
  struct Stan2 {
    bool pogrubionyWlaczony, pogrubionyZaznaczony, razemWlaczony, razemZaznaczony;
  };
  auto stan = [](Window& w) {
    return Stan2{w["?PAR:BOLD_INDEKS"].Enabled(), w["?PAR:BOLD_INDEKS"].Checked(), w["?PAR:SKLEJAJNAZIND"].Enabled(),
                 w["?PAR:SKLEJAJNAZIND"].Checked()};
  };
  // Saved with a bold index and the name apart: ticked and enabled.
  double id = Zapisz(201, "Indeks pogrubiony", {{"Indeks", "1"}, {"IndeksBold", "1"}, {"SklejajNazInd", "0"}});
  Script script;
  // Four snapshots between the steps: as opened, after the name is joined with its index, after
  // "no index" and after the trade index.
  Stan2 otwarty{}, razem{}, brak{}, handlowy{};
  script.OnWindow("ZD_WariantyOkno")
      .Inspect([&](Window& w) { otwarty = stan(w); })
      .Press("?PAR:SKLEJAJNAZIND")
      .Inspect([&](Window& w) { razem = stan(w); })
      .PressAny("?PAR:INDEKS:0")
      .Inspect([&](Window& w) { brak = stan(w); })
      .PressAny("?PAR:INDEKS:2")
      .Inspect([&](Window& w) { handlowy = stan(w); })
      .Press("?BUTTON2");
  EdytujZD(201, id, "Indeks pogrubiony");
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  EXPECT_TRUE(otwarty.pogrubionyWlaczony && otwarty.pogrubionyZaznaczony && otwarty.razemWlaczony);
  // The name with its index: no bold index.
  EXPECT_FALSE(razem.pogrubionyWlaczony || razem.pogrubionyZaznaczony);
  EXPECT_TRUE(razem.razemZaznaczony);
  // No index: both cleared and disabled; an index again: both enabled, unticked.
  EXPECT_FALSE(brak.pogrubionyWlaczony || brak.pogrubionyZaznaczony || brak.razemWlaczony || brak.razemZaznaczony);
  // Only "enabled" is checked here; that the ticks did not come back is shown by the two zeros
  // saved below. The bold index stored as "1" is lost on the way and not restored with the index.
  EXPECT_TRUE(handlowy.pogrubionyWlaczony && handlowy.razemWlaczony);
  EXPECT_EQ(Parametr(201, id, "Indeks"), "2");
  EXPECT_EQ(Parametr(201, id, "IndeksBold"), "0");
  EXPECT_EQ(Parametr(201, id, "SklejajNazInd"), "0");

  // The pro forma: "brak indeksu" disables the bold check, the trade index enables it; the
  // catalogue bar code has no control and is saved as it was; "Symbol" is the third column.
  id = Zapisz(203, "Kod kreskowy", {{"Indeks", "0"}, {"KodKreskowy", "1"}, {"Sortowanie", "2"}});
  Script pf;
  // Both start opposite to the expected result, so they must really be set by the Inspect steps.
  bool bezIndeksu = true, zIndeksem = false;
  std::string sortowanie;
  pf.OnWindow("ProFormaWariantOkno")
      .Inspect([&](Window& w) {
        bezIndeksu = w["?PAR:BOLD_INDEKS"].Enabled();
        sortowanie = Wybrany(w["?LISTASORTOWANIA"]);
      })
      .PressAny("?PAR:INDEKS:2")
      .Inspect([&](Window& w) { zIndeksem = w["?PAR:BOLD_INDEKS"].Enabled(); })
      .Choose("?KOLUMNY", "Symbol")
      .Press("?BUTTON2");
  EdytujZD(203, id, "Kod kreskowy");
  ASSERT_TRUE(pf.Failures().empty()) << pf.Failures()[0];
  EXPECT_FALSE(bezIndeksu);
  EXPECT_TRUE(zIndeksem);
  EXPECT_EQ(sortowanie, "wg nazwy");
  EXPECT_EQ(Parametr(203, id, "KodKreskowy"), "1");
  // "Symbol" is the fourth entry of the list, after the one for no column, hence 3.
  EXPECT_EQ(Parametr(203, id, "KolumnaBold"), "3");
  EXPECT_EQ(Parametr(203, id, "Indeks"), "2");
}

TEST_F(WariantyZamowien, TheExtraFieldsOfTheOrders) {
  // The demo's: 1-3, 5 after the free position 4, 6 not in use, 11 beyond the ten marks.
  struct Przypadek {
    const char* nazwa;
    std::string wybor;           // the stored marks ('' never saved)
    std::vector<int> przelacz;   // rows toggled
    std::string zapisane;
    std::vector<int> ikony;
    std::vector<std::string> komunikaty;
  };
  // The rows are not the positions: row 4 is the field at position 5 and row 5 the one at 11. So
  // toggling row 4 over "1000000000" sets the fifth mark, "1000100000", while row 5 has no mark to
  // set and only brings the message. Icon 1 is an unchosen field, 2 a chosen one.
  const std::vector<Przypadek> przypadki = {
      {"trzecie", "", {3}, "0010000000", {1, 1, 2, 1, 1}, {}},
      {"trzecie z powrotem", "", {3, 3}, "0000000000", {1, 1, 1, 1, 1}, {}},
      {"po luce", "1000000000", {4}, "1000100000", {2, 1, 1, 2, 1}, {}},
      {"powyzej dziesieciu", "", {5}, "0000000000", {1, 1, 1, 1, 1},
       {"Pola dodatkowego na pozycji powyżej 10 nie można drukować."}},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    double id = p.wybor.empty() ? 0 : Zapisz(201, p.nazwa, {{"PolaDodatkowe", p.wybor}, {"Ceny", "1"}});
    Script script;
    script.AnswerMessage("", "OK").Always();
    std::vector<std::string> nazwy;
    std::vector<int> ikony;
    auto& kroki = script.OnWindow("ZD_WariantyOkno");
    // The list is on the second tab, which has to be chosen before its rows.
    kroki.Choose("?SHEET1", 2);
    // Choosing a row only moves to it; the space bar toggles it. The same row twice brings back
    // the first state.
    for (int wiersz : p.przelacz) kroki.Choose("?LIST3", wiersz).Key("Space");
    kroki.Inspect([&](Window& w) {
      for (const auto& r : w["?LIST3"].Rows()) {
        nazwy.push_back(r.cells[0].text);
        ikony.push_back(r.cells[0].icon);
      }
    });
    kroki.Type("?NAZWAWARIANTU", p.nazwa).Press("?BUTTON2");
    EdytujZD(201, id, p.wybor.empty() ? "" : p.nazwa);
    ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
    // Five rows: the field at position 6, not in use, is left out, but the one at 11 is listed
    // although it cannot be printed.
    EXPECT_EQ(nazwy, (std::vector<std::string>{"Numer projektu", "Osoba odbierająca", "Rampa", "Nr umowy ramowej",
                                                "Uwagi dla magazynu"}));
    EXPECT_EQ(ikony, p.ikony);
    EXPECT_EQ(Parametr(201, id, "PolaDodatkowe"), p.zapisane);
    EXPECT_EQ(Komunikaty(script), p.komunikaty);
  }
}

TEST_F(WariantyZamowien, ARefusedNameKeepsTheWindowOpenAndSavesNothing) {
  const double istniejacy = productdb::kWariantZamBezCen;
  const std::string nazwaIstniejacego = "Bez cen";
  // An empty name, and the name of another saved variant while a new one is being entered.
  for (const std::string zla : {std::string(), nazwaIstniejacego}) {
    SCOPED_TRACE("„" + zla + "”");
    Script script;
    script.AnswerMessage("", "OK").Always();
    // Shows that the window stayed open after the refusal and put the focus back on the name; the
    // later cancel could not be played on a closed window.
    bool naNazwie = false;
    script.OnWindow("ZD_WariantyOkno")
        .Type("?NAZWAWARIANTU", zla)
        .Press("?BUTTON2")
        .Inspect([&](Window& w) { naNazwie = w.Focus() == w.Number("?NAZWAWARIANTU"); })
        .Press("?CANCEL");
    double id = 0;
    EdytujZD(201, id, "");
    ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
    EXPECT_TRUE(naNazwie);
    EXPECT_EQ(kelda::GLOBALRESPONSE, 2);
    EXPECT_EQ(id, 0);
    EXPECT_FALSE(Komunikaty(script).empty());
  }
  // The new variant would have saved "Ceny" as "1", its default, so the "0" shows that the
  // existing variant of that name was not overwritten.
  EXPECT_EQ(Parametr(201, istniejacy, "Ceny"), "0");
}

TEST_F(WariantyZamowien, MarginsKeepTheirRangeAndTextReadsZero) {
  // "abc" is never touched in the window: it is read as 0 on loading and so saved as "0". The left
  // margin goes from 12 to the refused 1500 and then to 15, and just the last is stored.
  double id = Zapisz(207, "Marginesy", {{"OdGory", "abc"}, {"OdLewej", "12"}, {"Ceny", "1"}});
  Script script;
  bool naMarginesie = false;
  script.OnWindow("ZD_WariantyOkno")
      .Choose("?SHEET1", 3)
      .Type("?PAR:ODLEWEJ", "1500")  // refused: the spin keeps the focus until the margin fits
      .Inspect([&](Window& w) { naMarginesie = w.Focus() == w.Number("?PAR:ODLEWEJ"); })
      .Type("?PAR:ODLEWEJ", "15")
      .Press("?BUTTON2");
  EdytujZD(207, id, "Marginesy");
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  EXPECT_EQ(Parametr(207, id, "OdGory"), "0");
  EXPECT_TRUE(naMarginesie);
  EXPECT_EQ(Parametr(207, id, "OdLewej"), "15");
}

TEST_F(WariantyZamowien, WhatTheEditorSavesTheLoaderReads) {
  Script script;
  script.OnWindow("ZD_WariantyOkno")
      .Press("?PAR:CENY")
      .PressAny("?PAR:INDEKS:2")
      .Choose("?LISTASORTOWANIA", "wg lokalizacji")
      .Choose("?KOLUMNY", "Nazwa towaru lub usługi")
      .Press("?PAR:DRUKUJSPECILOSCI")
      .PressAny("?PAR:DRUKUJWAGE:2")
      .Type("?NAZWAWARIANTU", "Obieg")
      .Press("?BUTTON2");
  double id = 0;
  EdytujZD(201, id, "");
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  // The loader is given only the report number, so the variant must be made the current one first.
  // It then fills the global record read below.
  sulrun::INICJUJWARIANT(201, id);
  zamowienia::WczytajOpcjeZamowien(201);
  const OpcjeZamowien& o = OpcjeWydrukuZamowien;
  // One press on the prices accounts for three zeros: the summary and the gross prices go with
  // them.
  EXPECT_EQ(o.CENY, 0);
  EXPECT_EQ(o.SUMA, 0);
  EXPECT_EQ(o.BRUTTO, 0);
  EXPECT_EQ(o.INDEKS, 2);
  // The saved sort is a code of its own entry, "wg lokalizacji" being 5; the bold column 2 is the
  // third entry of its list.
  EXPECT_EQ(o.SORTOWANIE, 5);
  EXPECT_EQ(o.BOLD_NAZWA, 2);
  EXPECT_EQ(o.DRUKUJSPECILOSCI, 1);
  EXPECT_EQ(o.DRUKUJWAGE, 2);
  // Remarks and extra fields were not touched and arrive with the defaults of a new variant.
  EXPECT_EQ(o.UWAGI, 1);
  EXPECT_EQ(o.POLADODATKOWE.str(), "0000000000");
}

TEST_F(WariantyZamowien, AValueTheDropListDoesNotOfferIsSavedAsItWas) {
  // The column list of 201 goes up to 2, so 7 has no entry in it.
  double id = Zapisz(201, "Kolumna spoza listy", {{"Ceny", "1"}, {"KolumnaBold", "7"}, {"Sortowanie", "9"}});
  Script script;
  // -1 tells an Inspect that never ran from the expected 0, no entry chosen.
  int wybrana = -1;
  script.OnWindow("ZD_WariantyOkno").Inspect([&](Window& w) { wybrana = w["?KOLUMNY"].Choice(); }).Press("?BUTTON2");
  EdytujZD(201, id, "Kolumna spoza listy");
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  EXPECT_EQ(wybrana, 0);
  // With nothing chosen in the list the stored value is written back and not replaced by "0" or
  // the first entry.
  EXPECT_EQ(Parametr(201, id, "KolumnaBold"), "7");
  EXPECT_EQ(Parametr(201, id, "Sortowanie"), "9");
}

}  // namespace
}  // namespace kv
