// The variant editor of the stock level report (StanMagazynu_War) under automation: its rules as a
// table of cases (starting keys, one action, the value and enabled state of the controls it
// touches), the two checks of "Zatwierdź", a new variant's keys in their order, the contractor read
// from its id (also one that was removed), the contractor browse, the calendar beside its button,
// stored texts the choices do not hold, "Anuluj", and the statement the report builds from a
// variant saved as an offer.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "frame/variant_dispatch.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/picture.h"
#include "platform/runtime/window.h"
#include "platform/sulrun/variants.h"
#include "stock/stanmagazynu_rap.h"
#include "support/variant_editor_test.h"

namespace kv {
namespace {

using automation::Script;
using automation::WindowSteps;
using runtime::Window;

// Number of the stock level report. Variants are stored, edited and read under it, so the calls
// that prepare a variant, open the editor and read the result must agree on it. A test stores
// starting keys, queues steps on a Script, then calls Edytuj, which opens the window and plays
// them; afterwards it looks at what was shown, at the editor's writes in zapisy and at the stored
// keys.
constexpr double kRaport = 21;
constexpr const char* kOkno = "StanMagazynu_War";

// A control as the table states it: its value ('' none; a check box 1 or 0; a drop list the
// entry shown; "#" after the label: the caption) and "+" enabled or "-" disabled.
std::string Stan(Window& w, const std::string& etykieta) {
  // A caption is returned bare, without + or -: ?PROMPTDATA# gives Data. The label must not be
  // empty, since back() on an empty string is undefined.
  if (etykieta.back() == '#') return w[etykieta.substr(0, etykieta.size() - 1)].Text();
  runtime::Control& c = w[etykieta];
  std::string v;
  // Choice counts from 1 and is 0 when nothing is selected, hence the test before the entry at
  // Choice() - 1 is taken. A button has no value, so an enabled ?KALENDARZ reads just +.
  if (c.Kind() == runtime::ControlKind::Button) v = "";
  else if (c.Kind() == runtime::ControlKind::Check) v = c.Checked() ? "1" : "0";
  else if (c.Kind() == runtime::ControlKind::DropList) v = c.Choice() > 0 ? c.Entries()[c.Choice() - 1] : "";
  else v = c.Text();
  // For example, 1+ is a ticked and enabled box, 0- an unticked and disabled one, and + alone an
  // enabled control with no value.
  return v + (c.Enabled() ? "+" : "-");
}

std::string Dzien(DayNumber d) { return FormatPicture(Value(static_cast<long long>(d)), "@d17"); }

// Fixture for the editor tests. Pokaz is for looking: it ends with Cancel, so nothing is to be
// saved. Tests that save drive the window themselves and read the result back through Klucz.
// Kontrahent asks the database for a contractor's name, to compare with the one the window shows.
class StanMagazynuWar : public kvtest::VariantEditorTest {
 protected:
  // Opens variant `id`, takes `kroki`, looks at `kontrolki` and cancels; what they showed.
  std::map<std::string, std::string> Pokaz(double id, const std::function<void(WindowSteps&)>& kroki,
                                            const std::vector<std::string>& kontrolki, Script* s = nullptr) {
    Script wlasny;
    Script& script = s ? *s : wlasny;
    std::map<std::string, std::string> stan;
    // The steps are only queued here. They run inside Edytuj below, and so does the Inspect
    // lambda, which fills stan by reference while the window is open; before that call stan is
    // still empty.
    auto& okno = script.OnWindow(kOkno);
    if (kroki) kroki(okno);
    okno.Inspect([&](Window& w) {
          for (const auto& k : kontrolki) stan[k] = Stan(w, k);
        })
        .Press("?CANCEL");
    Edytuj(kRaport, id, "Sprawdzany");
    // The streamed message is evaluated only when the check fails, so Failures()[0] is not taken
    // from an empty list.
    EXPECT_TRUE(script.Failures().empty()) << script.Failures()[0];
    return stan;
  }
  // A saved variant's key.
  static std::string Klucz(double id, const std::string& k) { return Parametr(kRaport, id, k); }
  // The id is made a whole number first: std::to_string of the double 2 would give 2.000000.
  std::string Kontrahent(double id) {
    return Value("select NAZWA from KONTRAHENT where ID_KONTRAHENTA = " + std::to_string(static_cast<long long>(id)));
  }
};

// The day is stored as its day number in text, so one string serves both as a starting key and as
// an expected value.
const std::string kDzien = std::to_string(DateToDay(2024, 3, 31));

TEST_F(StanMagazynuWar, TheRulesOfTheWindow) {
  using Kroki = std::function<void(WindowSteps&)>;
  // The keys of oczekiwane also name the controls to read, so adding an expectation to a case is
  // enough to have that control looked at.
  struct Przypadek {
    const char* nazwa;
    Zapisy klucze;
    Kroki kroki;
    std::map<std::string, std::string> oczekiwane;
  };
  // With the stock, purchase, margin and delivery options on, a change of mode shows what the
  // window clears: going to an offer drops these options but keeps the date and the price kind.
  const Zapisy pelnyStan = {{"Co_drukowac", "Stan magazynu"}, {"Stan_na_dzien", "Na wybrany dzień"},
                            {"Data_stanu", kDzien}, {"Drukuj_stan_magazynu", "1"}, {"Pomijaj_stany_zerowe", "1"},
                            {"Drukuj_ceny_zakupu", "1"}, {"Drukuj_marze", "1"}, {"Drukuj_cene_sprzedazy", "1"},
                            {"Id_ceny", "2"}, {"Drukuj_wartosc_zakupu_R", "1"}, {"Rozbijaj_na_dostawy", "1"},
                            {"Drukuj_wartosc_zakupu_E", "1"}, {"Drukuj_wartosc_sprzedazy", "1"}};
  // Here the date is the end of the offer's validity, not a stock day. Switching to the stock list
  // therefore empties it, while DrukujDateObowiazywania stays ticked and is merely disabled.
  const Zapisy oferta = {{"Co_drukowac", "Oferta handlowa"}, {"Data_stanu", kDzien},
                         {"DrukujDateObowiazywania", "1"}};
  const std::string dzis = Dzien(TODAY());
  // The cases cover three couplings. The mode decides the date's caption and which stock and
  // purchase options are open. Deliveries need the real purchase value, and ticking them changes
  // the purchase price caption to the real prices. The price list and the contractor button open
  // with their own option. A question closes them when ticked in the window, but one already
  // stored does not close them on opening: Zapytaj_O_Cene gives Detaliczna+ after opening and
  // Detaliczna- after a tick.
  const Przypadek przypadki[] = {
      {"stan magazynu na dzień, otwarty",
       pelnyStan,
       nullptr,
       {{"?PAR:STAN_NA_DZIEN", "Na wybrany dzień+"}, {"?PAR:DATA_STANU", Dzien(DateToDay(2024, 3, 31)) + "+"},
        {"?KALENDARZ", "+"}, {"?PROMPTDATA#", "Data"}, {"?PAR:DRUKUJDATEOBOWIAZYWANIA", "0-"},
        {"?PAR:ROZBIJAJ_NA_DOSTAWY", "1+"}, {"?PAR:DRUKUJ_CENY_ZAKUPU#", "Drukuj rzeczywiste ceny zakupu"},
        {"?PAR:DRUKUJ_MARZE", "1+"}, {"?CENA", "Hurtowa+"}}},
      {"stan magazynu zmieniony na ofertę",
       pelnyStan,
       [](WindowSteps& s) { s.Choose("?PAR:CO_DRUKOWAC", "Oferta handlowa"); },
       {{"?PAR:STAN_NA_DZIEN", "Aktualny-"}, {"?PAR:DATA_STANU", Dzien(DateToDay(2024, 3, 31)) + "+"},
        {"?KALENDARZ", "+"}, {"?PROMPTDATA#", "Obowiązuje do"}, {"?PAR:DRUKUJDATEOBOWIAZYWANIA", "0+"},
        {"?PAR:DRUKUJ_STAN_MAGAZYNU", "0-"}, {"?PAR:POMIJAJ_STANY_ZEROWE", "0-"}, {"?PAR:DRUKUJ_CENY_ZAKUPU", "0-"},
        {"?PAR:DRUKUJ_MARZE", "0-"}, {"?PAR:DRUKUJ_WARTOSC_ZAKUPU_R", "0-"}, {"?PAR:DRUKUJ_WARTOSC_ZAKUPU_E", "0-"},
        {"?PAR:DRUKUJ_WARTOSC_SPRZEDAZY", "0+"}, {"?PAR:ROZBIJAJ_NA_DOSTAWY", "0-"},
        {"?PAR:DRUKUJ_CENY_ZAKUPU#", "Drukuj kartotekowe ceny zakupu"}, {"?CENA", "Hurtowa+"}}},
      {"oferta zmieniona na stan magazynu",
       oferta,
       [](WindowSteps& s) { s.Choose("?PAR:CO_DRUKOWAC", "Stan magazynu"); },
       {{"?PAR:STAN_NA_DZIEN", "Aktualny+"}, {"?PAR:DATA_STANU", "-"}, {"?KALENDARZ", "-"}, {"?PROMPTDATA#", "Data"},
        {"?PAR:DRUKUJDATEOBOWIAZYWANIA", "1-"}, {"?PAR:DRUKUJ_STAN_MAGAZYNU", "0+"},
        {"?PAR:POMIJAJ_STANY_ZEROWE", "0+"}, {"?PAR:DRUKUJ_CENY_ZAKUPU", "0+"},
        {"?PAR:DRUKUJ_WARTOSC_ZAKUPU_R", "0+"}, {"?PAR:DRUKUJ_WARTOSC_ZAKUPU_E", "0+"},
        {"?PAR:DRUKUJ_WARTOSC_SPRZEDAZY", "0+"}, {"?PAR:ROZBIJAJ_NA_DOSTAWY", "0-"}}},
      {"wybrany dzień bez daty to dziś",
       {{"Co_drukowac", "Stan magazynu"}},
       [](WindowSteps& s) { s.Choose("?PAR:STAN_NA_DZIEN", "Na wybrany dzień"); },
       {{"?PAR:DATA_STANU", dzis + "+"}, {"?KALENDARZ", "+"}}},
      {"aktualny stan nie ma dnia",
       pelnyStan,
       [](WindowSteps& s) { s.Choose("?PAR:STAN_NA_DZIEN", "Aktualny"); },
       {{"?PAR:DATA_STANU", "-"}, {"?KALENDARZ", "-"}}},
      {"pusty dzień to stan aktualny, bez daty",
       {{"Co_drukowac", "Stan magazynu"}, {"Stan_na_dzien", " "}, {"Data_stanu", kDzien}},
       nullptr,
       {{"?PAR:STAN_NA_DZIEN", "Aktualny+"}, {"?PAR:DATA_STANU", "-"}}},
      {"cena sprzedaży zaznaczona bez rodzaju: pierwszy",
       {{"Co_drukowac", "Stan magazynu"}},
       [](WindowSteps& s) { s.Choose("?SHEET1", 2).Check("?PAR:DRUKUJ_CENE_SPRZEDAZY"); },
       {{"?CENA", "Detaliczna+"}, {"?PAR:ZAPYTAJ_O_CENE", "0+"}, {"?PAR:DRUKUJ_MARZE", "0+"},
        {"?PAR:DRUKUJ_CENE_PROMOCYJNA", "0+"}, {"?PAR:DRUKUJ_WARTOSC_SPRZEDAZY", "0+"}}},
      {"cena sprzedaży w ofercie: bez marży",
       oferta,
       [](WindowSteps& s) { s.Choose("?SHEET1", 2).Check("?PAR:DRUKUJ_CENE_SPRZEDAZY"); },
       {{"?CENA", "Detaliczna+"}, {"?PAR:DRUKUJ_MARZE", "0-"}, {"?PAR:DRUKUJ_CENE_PROMOCYJNA", "0+"}}},
      {"cena sprzedaży odznaczona czyści rodzaj, pytanie, marżę i promocję",
       {{"Co_drukowac", "Stan magazynu"}, {"Drukuj_cene_sprzedazy", "1"}, {"Id_ceny", "3"},
        {"Zapytaj_O_Cene", "1"}, {"Drukuj_marze", "1"}, {"Drukuj_cene_promocyjna", "1"}},
       [](WindowSteps& s) { s.Choose("?SHEET1", 2).Check("?PAR:DRUKUJ_CENE_SPRZEDAZY", false); },
       {{"?CENA", "-"}, {"?PAR:ZAPYTAJ_O_CENE", "0-"}, {"?PAR:DRUKUJ_MARZE", "0-"},
        {"?PAR:DRUKUJ_CENE_PROMOCYJNA", "0-"}}},
      {"rodzaj ceny wybrany zostaje przy zmianie trybu",
       {{"Co_drukowac", "Stan magazynu"}, {"Drukuj_cene_sprzedazy", "1"}, {"Id_ceny", "3"}},
       [](WindowSteps& s) {
         // There and back in one visit: price kind 3 must survive both changes, unlike the options
         // that an offer clears.
         s.Choose("?PAR:CO_DRUKOWAC", "Oferta handlowa").Choose("?PAR:CO_DRUKOWAC", "Stan magazynu");
       },
       {{"?CENA", "Dla instalatorów+"}}},
      {"ceny kontrahenta zaznaczone",
       {},
       [](WindowSteps& s) { s.Choose("?SHEET1", 2).Check("?PAR:DRUJUJ_CENY_KONTRAHENTA"); },
       {{"?NAZWAKONTRAHENTA", "+"}, {"?PAR:ZAPYTAJ_O_KONTRAHENTA", "0+"}, {"?WYBIERZKONTRAHENTA", "+"}}},
      {"ceny kontrahenta z pytaniem",
       {},
       [](WindowSteps& s) { s.Choose("?SHEET1", 2).Check("?PAR:DRUJUJ_CENY_KONTRAHENTA").Check("?PAR:ZAPYTAJ_O_KONTRAHENTA"); },
       {{"?PAR:ZAPYTAJ_O_KONTRAHENTA", "1+"}, {"?WYBIERZKONTRAHENTA", "-"}}},
      {"ceny kontrahenta odznaczone",
       {{"Drujuj_ceny_kontrahenta", "1"}, {"Id_Kontrahenta", "2"}, {"Zapytaj_O_Kontrahenta", "1"}},
       [](WindowSteps& s) { s.Choose("?SHEET1", 2).Check("?PAR:DRUJUJ_CENY_KONTRAHENTA", false); },
       {{"?NAZWAKONTRAHENTA", "-"}, {"?PAR:ZAPYTAJ_O_KONTRAHENTA", "0-"}, {"?WYBIERZKONTRAHENTA", "-"}}},
      {"pytania ustępują polom przy otwarciu",
       {{"Drukuj_cene_sprzedazy", "1"}, {"Id_ceny", "1"}, {"Zapytaj_O_Cene", "1"}, {"Drujuj_ceny_kontrahenta", "1"},
        {"Zapytaj_O_Kontrahenta", "1"}},
       nullptr,
       {{"?CENA", "Detaliczna+"}, {"?WYBIERZKONTRAHENTA", "+"}}},
      {"pytanie o cenę wyłącza listę po zaznaczeniu",
       {{"Drukuj_cene_sprzedazy", "1"}, {"Id_ceny", "1"}},
       [](WindowSteps& s) { s.Choose("?SHEET1", 2).Check("?PAR:ZAPYTAJ_O_CENE"); },
       {{"?CENA", "Detaliczna-"}}},
      {"bez ceny sprzedaży lista wyłączona",
       {{"Zapytaj_O_Cene", "0"}},
       nullptr,
       {{"?CENA", "-"}, {"?WYBIERZKONTRAHENTA", "-"}}},
      {"wartość rzeczywista odznaczona czyści dostawy",
       pelnyStan,
       [](WindowSteps& s) { s.Choose("?SHEET1", 3).Check("?PAR:DRUKUJ_WARTOSC_ZAKUPU_R", false); },
       {{"?PAR:ROZBIJAJ_NA_DOSTAWY", "0-"}, {"?PAR:DRUKUJ_CENY_ZAKUPU#", "Drukuj kartotekowe ceny zakupu"}}},
      {"dostawy bez wartości rzeczywistej nie otwierają się",
       {{"Co_drukowac", "Stan magazynu"}, {"Rozbijaj_na_dostawy", "1"}},
       nullptr,
       {{"?PAR:ROZBIJAJ_NA_DOSTAWY", "0-"}, {"?PAR:DRUKUJ_CENY_ZAKUPU#", "Drukuj kartotekowe ceny zakupu"}}},
      {"dostawy zaznaczone: rzeczywiste ceny zakupu",
       {{"Co_drukowac", "Stan magazynu"}, {"Drukuj_wartosc_zakupu_R", "1"}},
       [](WindowSteps& s) { s.Choose("?SHEET1", 3).Check("?PAR:ROZBIJAJ_NA_DOSTAWY"); },
       {{"?PAR:ROZBIJAJ_NA_DOSTAWY", "1+"}, {"?PAR:DRUKUJ_CENY_ZAKUPU#", "Drukuj rzeczywiste ceny zakupu"}}},
      {"wartość rzeczywista zaznaczona otwiera dostawy",
       {{"Co_drukowac", "Stan magazynu"}},
       [](WindowSteps& s) { s.Choose("?SHEET1", 3).Check("?PAR:DRUKUJ_WARTOSC_ZAKUPU_R"); },
       {{"?PAR:ROZBIJAJ_NA_DOSTAWY", "0+"}}},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    // Each case is stored as a variant of its own under its name, so none starts from what another
    // left.
    const double id = Zapisz(kRaport, p.nazwa, p.klucze);
    std::vector<std::string> kontrolki;
    for (const auto& [k, v] : p.oczekiwane) kontrolki.push_back(k);
    EXPECT_EQ(Pokaz(id, p.kroki, kontrolki), p.oczekiwane);
    // Zapisz has just stored the starting keys, yet zapisy is expected to be empty: it holds the
    // editor's writes, not those of the preparation.
    EXPECT_TRUE(zapisy.empty()) << "cancelled: nothing written";
  }
}

// A new variant: everything off, the current stock, no price variant; the 33 keys in their order.
TEST_F(StanMagazynuWar, ANewVariantWritesTheThirtyThreeKeysInOrder) {
  Script script;
  script.OnWindow(kOkno).Type("?NAZWAWARIANTU", "Nowy stan").Press("?BUTTON2");
  // Id 0 asks for a new variant. Edytuj writes the id of the saved variant back into this
  // variable, hence the check that it is above 0 afterwards.
  double id = 0;
  EXPECT_EQ(Edytuj(kRaport, id, "").clip(), "Nowy stan");
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  EXPECT_EQ(kelda::GLOBALRESPONSE, 1);
  EXPECT_GT(id, 0);
  const Klucze kolejnosc = {
      "Co_drukowac", "Drukuj_stan_magazynu", "Pomijaj_stany_zerowe", "Pomijaj_art_zablokowane", "Stan_na_dzien",
      "Data_stanu", "Wariant_cen", "Drukuj_cene_sprzedazy", "Drukuj_symbol_waluty", "Id_ceny", "Zapytaj_O_Cene",
      "Drujuj_ceny_kontrahenta", "Id_Kontrahenta", "Zapytaj_O_Kontrahenta", "Drukuj_cene_promocyjna",
      "Drukuj_ceny_zakupu", "Drukuj_marze", "Drukuj_stawki_vat", "Drukuj_nr_kat", "Drukuj_nr_handl", "Drukuj_pkwiu",
      "Drukuj_swwku", "Grupuj_kategorie", "Drukuj_wartosc_zakupu_R", "Rozbijaj_na_dostawy", "Drukuj_wartosc_zakupu_E",
      "Drukuj_wartosc_sprzedazy", "Drukuj_kod_kreskowy", "Jednostki", "Drukuj_plu", "Waga", "DrukujNazweCD",
      "DrukujDateObowiazywania"};
  // Vectors are compared, so a missing, extra or repeated key fails, and so does a changed order.
  EXPECT_EQ(Nazwy(), kolejnosc);
  for (const auto& [k, v] : zapisy) {
    // Nothing is chosen for the mode and the price variant, so these two are stored empty. The
    // stock kind has its text from the start, and the flags, the ids and the date are stored as 0,
    // not as an empty text.
    if (k == "Co_drukowac" || k == "Wariant_cen") EXPECT_EQ(v, "") << k;
    else if (k == "Stan_na_dzien") EXPECT_EQ(v, "Aktualny");
    else EXPECT_EQ(v, "0") << k;
  }
  // The report reads it as no stock column, no purchase price and "Netto".
  sulrun::INICJUJWARIANT(kRaport, id);
  // CzytajOpcjeStanu takes no argument: it reads the variant that INICJUJWARIANT has made current,
  // so that call has to come first.
  const OpcjeStanu o = CzytajOpcjeStanu();
  // A default OpcjeStanu prints these two columns, so the stored 0 must win over the default; a
  // reader that took 0 for not set would print them.
  EXPECT_EQ(o.DRUKUJ_STAN_MAGAZYNU, 0);
  EXPECT_EQ(o.DRUKUJ_CENY_ZAKUPU, 0);
  EXPECT_TRUE(o.Netto());
}

// Texts as they stand, flags and dates as whole numbers, ids as plain numbers.
TEST_F(StanMagazynuWar, TheKeysKeepTheirTextForms) {
  const double id = Zapisz(kRaport, "Formy",
                           {{"Co_drukowac", "Stan magazynu"}, {"Stan_na_dzien", "Na wybrany dzień"},
                            {"Data_stanu", kDzien}, {"Wariant_cen", "Brutto"}, {"Drukuj_cene_sprzedazy", "1"},
                            {"Id_ceny", "3"}, {"Drujuj_ceny_kontrahenta", "1"}, {"Id_Kontrahenta", "2"},
                            {"Jednostki", "2"}, {"Grupuj_kategorie", "1"}, {"Waga", "1"}});
  Script script;
  // Two fields are changed, the price variant on page 2 and the units on page 1. The other keys
  // pass through the window untouched and must come out in the form they went in.
  script.OnWindow(kOkno).Choose("?SHEET1", 2).Choose("?PAR:WARIANT_CEN", "Netto")
      .Choose("?SHEET1", 1)
      .Choose("?PAR:JEDNOSTKI", "Domyśl. sprzedaży")
      .Press("?BUTTON2");
  // A copy, because Edytuj can change the id it is given. That it is the same afterwards shows
  // that the variant was overwritten and not saved as a new one.
  double wariant = id;
  Edytuj(kRaport, wariant, "Formy");
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  EXPECT_EQ(wariant, id);
  std::map<std::string, std::string> w(zapisy.begin(), zapisy.end());
  EXPECT_EQ(w["Co_drukowac"], "Stan magazynu");
  EXPECT_EQ(w["Stan_na_dzien"], "Na wybrany dzień");
  EXPECT_EQ(w["Data_stanu"], kDzien);
  EXPECT_EQ(w["Wariant_cen"], "Netto");
  EXPECT_EQ(w["Id_ceny"], "3");
  EXPECT_EQ(w["Id_Kontrahenta"], "2");
  // The list shows words but the key holds a number: the variant started at 2, and Domyśl.
  // sprzedaży is stored as 1.
  EXPECT_EQ(w["Jednostki"], "1");
  EXPECT_EQ(w["Grupuj_kategorie"], "1");
  EXPECT_EQ(w["Waga"], "1");
}

TEST_F(StanMagazynuWar, TheTwoChecksInOrderWithTheirFocus) {
  struct Przypadek {
    const char* nazwa;
    Zapisy klucze;
    std::function<void(WindowSteps&)> kroki;
    const char* tekst;
    const char* kontrolka;
  };
  // The first case breaks both rules at once, with no contractor and an empty date, so its message
  // shows that the contractor is checked first. The second breaks the date rule alone and shows
  // that the date is checked as well.
  const Przypadek przypadki[] = {
      {"ceny kontrahenta bez kontrahenta i pytania",
       {{"Co_drukowac", "Stan magazynu"}, {"Stan_na_dzien", "Na wybrany dzień"}},
       [](WindowSteps& s) { s.Choose("?SHEET1", 2).Check("?PAR:DRUJUJ_CENY_KONTRAHENTA").Choose("?SHEET1", 1).Type("?PAR:DATA_STANU", ""); },
       "Proszę wybrać kontrahenta.", "?WYBIERZKONTRAHENTA"},
      {"wybrany dzień bez daty",
       {{"Co_drukowac", "Stan magazynu"}, {"Stan_na_dzien", "Na wybrany dzień"}, {"Data_stanu", kDzien}},
       [](WindowSteps& s) { s.Type("?PAR:DATA_STANU", ""); }, "Proszę wprowadzić datę.", "?PAR:DATA_STANU"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    const double id = Zapisz(kRaport, p.nazwa, p.klucze);
    Script script;
    bool naKontrolce = false;
    auto& okno = script.OnWindow(kOkno);
    p.kroki(okno);
    // A refused save leaves the window open, so the focus can be read before Cancel closes it.
    okno.Press("?BUTTON2")
        .Inspect([&](Window& w) { naKontrolce = w.Focus() == w.Number(p.kontrolka); })
        .Press("?CANCEL");
    script.AnswerMessage("", "OK");
    double wariant = id;
    Edytuj(kRaport, wariant, p.nazwa);
    ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
    const auto k = Okienka(script);
    // Exactly one box: once the first check has failed, the second is not made.
    ASSERT_EQ(k.size(), 1u);
    EXPECT_EQ(k[0].text, p.tekst);
    EXPECT_EQ(k[0].title, "ORVANE:Ostrzeżenie");
    EXPECT_TRUE(naKontrolce);
    EXPECT_TRUE(zapisy.empty()) << "nothing written";
    EXPECT_EQ(kelda::GLOBALRESPONSE, 2);
    // Empty means that the key was not stored, though the first case had ticked the box before the
    // refused save.
    EXPECT_EQ(Klucz(id, "Drujuj_ceny_kontrahenta"), "");
  }
  // With the question, contractor prices need no contractor.
  Script script;
  script.OnWindow(kOkno)
      .Choose("?SHEET1", 2)
      .Check("?PAR:DRUJUJ_CENY_KONTRAHENTA")
      .Check("?PAR:ZAPYTAJ_O_KONTRAHENTA")
      .Type("?NAZWAWARIANTU", "Pytaj o kontrahenta")
      .Press("?BUTTON2");
  double id = 0;
  Edytuj(kRaport, id, "");
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  EXPECT_EQ(Klucz(id, "Zapytaj_O_Kontrahenta"), "1");
  // No contractor was picked, so the id is saved as 0; the ticked question is what makes the
  // variant acceptable.
  EXPECT_EQ(Klucz(id, "Id_Kontrahenta"), "0");
}

// A stored contractor shows its name; one that was removed shows none (never what the record
// buffer held) and its id is saved back unchanged.
TEST_F(StanMagazynuWar, TheStoredContractorIsReadByItsId) {
  struct Przypadek {
    const char* nazwa;
    double kontrahent;
    std::string pokazany;
  };
  const Przypadek przypadki[] = {{"istniejący", 2, Kontrahent(2)}, {"usunięty", 987654, ""}};
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    const std::string idTekst = std::to_string(static_cast<long long>(p.kontrahent));
    const double id = Zapisz(kRaport, p.nazwa, {{"Drujuj_ceny_kontrahenta", "1"}, {"Id_Kontrahenta", idTekst}});
    // Planted in the record buffer before the window opens: if a failed read left the name alone,
    // the window would show this text for the removed contractor.
    kelda::KON.NAZWA = "Z poprzedniego odczytu";
    Script script;
    std::string pokazany;
    script.OnWindow(kOkno)
        .Inspect([&](Window& w) { pokazany = w["?NAZWAKONTRAHENTA"].Text(); })
        .Check("?PAR:WAGA")
        .Press("?BUTTON2");
    double wariant = id;
    Edytuj(kRaport, wariant, p.nazwa);
    ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
    EXPECT_EQ(pokazany, p.pokazany);
    EXPECT_EQ(Klucz(id, "Id_Kontrahenta"), idTekst);
    // Waga was ticked during the visit, so its 1 proves that the save took place and that the
    // unchanged contractor id is not just the sign of a save that never ran.
    EXPECT_EQ(Klucz(id, "Waga"), "1");
  }
}

TEST_F(StanMagazynuWar, TheContractorBrowseChoosesOrChangesNothing) {
  Script script;
  std::string poWyborze, poZamknieciu;
  bool fokusDalej = false;
  script.OnWindow(kOkno)
      .Choose("?SHEET1", 2)
      .Check("?PAR:DRUJUJ_CENY_KONTRAHENTA")
      .Press("?WYBIERZKONTRAHENTA")
      .Inspect([&](Window& w) {
        poWyborze = w["?NAZWAKONTRAHENTA"].Text();
        // After a choice the focus moves on to the control numbered right after the button.
        fokusDalej = w.Focus() == w.Number("?WYBIERZKONTRAHENTA") + 1;
      })
      .Press("?WYBIERZKONTRAHENTA")
      .Inspect([&](Window& w) { poZamknieciu = w["?NAZWAKONTRAHENTA"].Text(); })
      .Type("?NAZWAWARIANTU", "Kontrahent z listy")
      .Press("?BUTTON2");
  // Two entries for the same browse are used up in order: the first opening picks row 1, the
  // second closes without a choice.
  script.OnWindow("Kontrahent2_Brw").Pick("?LIST", 1);
  script.OnWindow("Kontrahent2_Brw").Press("?CLOSE");
  double id = 0;
  Edytuj(kRaport, id, "");
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  const std::string wybrany = Klucz(id, "Id_Kontrahenta");
  ASSERT_NE(wybrany, "0");
  EXPECT_EQ(poWyborze, Kontrahent(std::stod(wybrany)));
  // Closing the browse without a choice keeps the contractor picked before instead of clearing it.
  EXPECT_EQ(poZamknieciu, poWyborze);
  EXPECT_TRUE(fokusDalej);
}

TEST_F(StanMagazynuWar, TheCalendarOpensBesideItsButtonAndGivesTheDay) {
  const double id = Zapisz(kRaport, "Kalendarz",
                           {{"Co_drukowac", "Stan magazynu"}, {"Stan_na_dzien", "Na wybrany dzień"},
                            {"Data_stanu", std::to_string(DateToDay(2024, 6, 1))}});
  Script script;
  kvtest::Kalendarz k;
  // The helper adds the calendar's steps and returns the editor's steps, so the save is chained
  // onto them and runs after the day is picked.
  kvtest::ZKalendarza(script, script.OnWindow(kOkno), "?KALENDARZ", "15", k).Press("?BUTTON2");
  double wariant = id;
  Edytuj(kRaport, wariant, "Kalendarz");
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  EXPECT_EQ(k.x, k.oczekiwaneX);
  EXPECT_EQ(k.y, k.oczekiwaneY);
  // Only the day 15 is picked; month and year come from the stored 1 June 2024, so the calendar
  // has to open on that month.
  EXPECT_EQ(Klucz(id, "Data_stanu"), std::to_string(DateToDay(2024, 6, 15)));
}

// Stored values the window cannot show: a key that is no number reads 0, a mode or price variant
// the choices do not hold stays as stored, a price kind of no row shows no entry and is kept.
TEST_F(StanMagazynuWar, StoredValuesTheChoicesDoNotHoldAreKept) {
  // The sale price flag is set to keep ?CENA enabled, so that the case is about the unknown kind
  // 99 and not about a disabled list. Na dzień is neither Aktualny nor blank, so the date stays
  // open and keeps its value.
  const double id = Zapisz(kRaport, "Obce wartości",
                           {{"Co_drukowac", "Inwentura"}, {"Wariant_cen", "Netto+VAT"},
                            {"Stan_na_dzien", "Na dzień"}, {"Data_stanu", kDzien},
                            {"Drukuj_stan_magazynu", "tak"}, {"Drukuj_cene_sprzedazy", "1"}, {"Id_ceny", "99"}});
  Script script;
  std::map<std::string, std::string> stan;
  script.OnWindow(kOkno)
      .Inspect([&](Window& w) {
        for (const char* c : {"?PAR:CO_DRUKOWAC", "?PAR:DRUKUJ_STAN_MAGAZYNU", "?CENA", "?PAR:DATA_STANU"})
          stan[c] = Stan(w, c);
        stan["?PROMPTDATA#"] = Stan(w, "?PROMPTDATA#");
      })
      .Check("?PAR:WAGA")
      .Press("?BUTTON2");
  double wariant = id;
  Edytuj(kRaport, wariant, "Obce wartości");
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  // A bare + for the mode and the price kind means that the list is enabled but shows no entry.
  // The text tak is no number, so its box is unticked.
  EXPECT_EQ(stan, (std::map<std::string, std::string>{{"?PAR:CO_DRUKOWAC", "+"},
                                                      {"?PAR:DRUKUJ_STAN_MAGAZYNU", "0+"},
                                                      {"?CENA", "+"},
                                                      {"?PAR:DATA_STANU", Dzien(DateToDay(2024, 3, 31)) + "+"},
                                                      {"?PROMPTDATA#", "Data"}}));
  // Saving after the unrelated tick of Waga must not replace the unknown texts and the id 99 with
  // the empty choice the lists show. The flag is the exception: tak was read as 0 and goes back as
  // 0.
  EXPECT_EQ(Zapisane(kRaport, id, {"Co_drukowac", "Wariant_cen", "Stan_na_dzien", "Drukuj_stan_magazynu", "Id_ceny"}),
            (std::map<std::string, std::string>{{"Co_drukowac", "Inwentura"},
                                                {"Wariant_cen", "Netto+VAT"},
                                                {"Stan_na_dzien", "Na dzień"},
                                                {"Drukuj_stan_magazynu", "0"},
                                                {"Id_ceny", "99"}}));
}

// A typed date that is no date is refused by the entry: the focus stays on it and nothing is saved.
TEST_F(StanMagazynuWar, ATypedDateThatIsNoDateIsRefused) {
  const double id = Zapisz(kRaport, "Zła data",
                           {{"Co_drukowac", "Stan magazynu"}, {"Stan_na_dzien", "Na wybrany dzień"},
                            {"Data_stanu", kDzien}});
  Script script;
  bool naDacie = false;
  // 32.13.2024 has neither a valid day nor a valid month. Save is pressed while the entry still
  // refuses it, and as that does not close the window, Cancel is needed to end the visit.
  script.OnWindow(kOkno)
      .Type("?PAR:DATA_STANU", "32.13.2024")
      .Inspect([&](Window& w) { naDacie = w.Focus() == w.Number("?PAR:DATA_STANU"); })
      .Press("?BUTTON2")
      .Press("?CANCEL");
  double wariant = id;
  Edytuj(kRaport, wariant, "Zła data");
  EXPECT_TRUE(naDacie);
  EXPECT_TRUE(zapisy.empty());
  EXPECT_EQ(Klucz(id, "Data_stanu"), kDzien);
}

TEST_F(StanMagazynuWar, ThePriceKindsAreTheCompanysWithTheDefaultFlagged) {
  Script script;
  std::vector<std::string> rodzaje;
  std::vector<int> ikony;
  std::vector<std::string> obrazki;
  script.OnWindow(kOkno)
      .Inspect([&](Window& w) {
        rodzaje = w["?CENA"].Entries();
        ikony = w["?CENA"].EntryIcons();
        obrazki = w["?CENA"].ListIcons();
      })
      .Press("?CANCEL");
  double id = 0;
  Edytuj(kRaport, id, "");
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  std::vector<std::string> oczekiwane;
  std::vector<int> flagi;
  // The list is expected to hold the price kinds of company 1 in the order of ID_CENY, so this one
  // query gives both the entries and the places of their flags.
  auto rs = Db().query("select NAZWA, DOMYSLNA from CENA where ID_FIRMY = 1 order by ID_CENY");
  while (rs->next()) {
    oczekiwane.push_back(rs->text(0));
    // An entry's icon is 1 for the list's first icon and 0 for none, so the default kind points to
    // the single icon checked below.
    flagi.push_back(rs->text(1) == "1" ? 1 : 0);
  }
  EXPECT_EQ(rodzaje, oczekiwane);
  EXPECT_EQ(ikony, flagi);
  EXPECT_EQ(obrazki, std::vector<std::string>{"~32redchk.ico"});
}

TEST_F(StanMagazynuWar, CancelWritesNothing) {
  const double id = Zapisz(kRaport, "Bez zmian", {{"Co_drukowac", "Stan magazynu"}, {"Waga", "1"}});
  Script script;
  // The change of mode resets other controls besides the box unticked here, and Cancel must drop
  // all of it.
  script.OnWindow(kOkno).Check("?PAR:WAGA", false).Choose("?PAR:CO_DRUKOWAC", "Oferta handlowa").Press("?CANCEL");
  double wariant = id;
  EXPECT_EQ(Edytuj(kRaport, wariant, "Bez zmian").clip(), "Bez zmian");
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  EXPECT_EQ(kelda::GLOBALRESPONSE, 2);
  EXPECT_TRUE(zapisy.empty());
  // Zapisane reads the stored keys, so the result does not rest on the empty zapisy alone.
  EXPECT_EQ(Zapisane(kRaport, id, {"Co_drukowac", "Waga"}),
            (std::map<std::string, std::string>{{"Co_drukowac", "Stan magazynu"}, {"Waga", "1"}}));
}

// A stock variant with prices, purchase values and deliveries saved as an offer: the report's
// statement has no stock or purchase columns and keeps the services.
TEST_F(StanMagazynuWar, AnOfferSavedInTheEditorIsWhatTheReportBuilds) {
  const double id = Zapisz(kRaport, "Na ofertę",
                           {{"Co_drukowac", "Stan magazynu"}, {"Drukuj_stan_magazynu", "1"},
                            {"Pomijaj_stany_zerowe", "1"}, {"Drukuj_cene_sprzedazy", "1"}, {"Id_ceny", "2"},
                            {"Drukuj_ceny_zakupu", "1"}, {"Drukuj_marze", "1"}, {"Drukuj_wartosc_zakupu_R", "1"},
                            {"Rozbijaj_na_dostawy", "1"}, {"Drukuj_wartosc_zakupu_E", "1"},
                            {"Drukuj_wartosc_sprzedazy", "1"}});
  Script script;
  // The mode is the only thing changed by hand; what the flags below lose, they lose through the
  // window's own rules.
  script.OnWindow(kOkno).Choose("?PAR:CO_DRUKOWAC", "Oferta handlowa").Press("?BUTTON2");
  double wariant = id;
  Edytuj(kRaport, wariant, "Na ofertę");
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  // A save writes the full set of keys, not just the changed ones.
  EXPECT_EQ(zapisy.size(), 33u);
  sulrun::INICJUJWARIANT(kRaport, id);
  const OpcjeStanu o = CzytajOpcjeStanu();
  EXPECT_TRUE(o.Oferta());
  EXPECT_TRUE(o.StanAktualny());
  EXPECT_EQ(o.ID_CENY, 2);
  // The flags are cleared in the stored variant itself. The sale value is among them although its
  // box stays enabled for an offer, so it can be ticked again there.
  for (std::uint8_t f : {o.DRUKUJ_STAN_MAGAZYNU, o.POMIJAJ_STANY_ZEROWE, o.DRUKUJ_CENY_ZAKUPU, o.DRUKUJ_MARZE,
                         o.DRUKUJ_WARTOSC_ZAKUPU_R, o.DRUKUJ_WARTOSC_ZAKUPU_E, o.DRUKUJ_WARTOSC_SPRZEDAZY,
                         o.ROZBIJAJ_NA_DOSTAWY})
    EXPECT_EQ(f, 0);
  KontekstZapytaniaStanu k;
  k.magazyn = 1;
  // With the right granted, a missing purchase column comes from the variant and not from the
  // user's rights.
  k.prawoCenZakupu = true;
  const std::string sql = ZapytanieStanu(o, k);
  // A stock list carries the condition a.rodzaj <>'Usługa'; without that word in the statement the
  // condition is gone and the services stay in.
  EXPECT_EQ(sql.find("Usługa"), std::string::npos) << "an offer keeps the services";
  EXPECT_EQ(sql.find("a.stan<>0"), std::string::npos) << "and the zero stocks";
}

}  // namespace
}  // namespace kv
