// Running a saved statement (WYKONAJRAPORTKREATORA): the check before the run as a table of
// definitions, silent flags and selectors; the window "Wprowadź dane" under automation; the marking
// of the contractor chosen in the browse; every output kind with its save dialog answered and
// cancelled, the file opened by the desktop opener; what ends a run without output.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "designer/katalog_pol.h"
#include "designer/lista_zestawienia.h"
#include "designer/wykonanie_zestawienia.h"
#include "designer/zapis_zestawienia.h"
#include "kolvantera.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/report/page_painter.h"
#include "platform/runtime/report/printer.h"
#include "platform/runtime/window.h"
#include "platform/shell/shell.h"
#include "slad_zestawienia.h"
#include "druk_zestawien.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace kv {
namespace {

using kelda::GLO;
using kelda::GLOBALRESPONSE;

// Runs saved statements by name through WYKONAJRAPORTKREATORA and judges each run by its global
// result, its trace and its print count. The tests share the marks table zaznaczone, so rows of
// use 120 are removed before and after each test. A mark left over would count as a ticked
// contractor and change what the next run does.
class WykonanieZestawienia : public kvtest::DrukZestawien {
 protected:
  void SetUp() override {
    DrukZestawien::SetUp();
    NagrywajUruchomienia();
    // Removes the marks of every session, not just session 1, because one test also inserts a mark
    // for session 99.
    Db().execute("delete from zaznaczone where uzycie = 120");
  }
  void TearDown() override {
    Db().execute("delete from zaznaczone where uzycie = 120");
    DrukZestawien::TearDown();
  }
  // Clears the trace and the print count first, so a test that runs several statements sees only
  // the latest one. In these tests 1 means the run completed and 2 means it ended without output.
  // The list uruchomione is not cleared here, so tests that start programs empty it themselves.
  int Wykonaj(std::string_view nazwa, std::uint8_t podglad = 0) {
    slad.clear();
    wydrukow = 0;
    WYKONAJRAPORTKREATORA(Id(nazwa), podglad, nullptr);
    // The outcome comes back through a global, so it is read straight after the run, before
    // another procedure can set it.
    return GLOBALRESPONSE;
  }
};

// --- The check before the run.

const char* const kNumeryczne =
    "W przypadku wybrania grupowania artykulów i pomiajania pozycji dokumentów na raporcie mogą znajdować się jedynie "
    "pola numeryczne (dające się podsumować).";
// These texts are compared whole with the message shown, so a change of a single letter on either
// side fails the test.
const char* const kMarza =
    "W przypadku wybrania i obliczania marży/narzutu średniego konieczne jest wybranie i sumowanie wartości netto i "
    "wartości zakupu netto pozycji.";
// Covers the net and the gross average alike: the quantity is the missing sum, even when the value
// is summed.
const char* const kIlosc =
    "W przypadku wybrania i obliczania średniej ceny netto lub brutto konieczne jest wybranie i sumowanie ilości pozycji.";
// Expected when the quantity is summed but the net value is not, so the two average-price messages
// tell which sum is missing.
const char* const kNetto =
    "W przypadku wybrania i obliczania średniej ceny netto konieczne jest wybranie i sumowanie wartości netto pozycji.";
const char* const kBrutto =
    "W przypadku wybrania i obliczania średniej ceny brutto konieczne jest wybranie i sumowanie wartości brutto pozycji.";
// Goes with result 1. The window "Wprowadź dane" shows the same text when "Zatwierdź" is pressed
// without a contractor.
const char* const kKontrahent =
    "W przypadku wybrania nazw, indeksów lub cen indywidualnych kontrahenta, proszę wybrać kontrahenta.";
const char* const kCena = "W przypadku wybrania cen sprzedaży, proszę wybrać odpowiednią rubrykę cenową.";
// Expected for a definition that has only a category field and also for one with no fields at all.
const char* const kArtykul =
    "Ponieważ narzędzie służy do generacji zestawień bazujących na pozycjach asortymentowych, konieczne jest wybranie "
    "przynajmniej jednego pola z kartoteki asortymentowej.";

// One field of a test definition. The group and code find it in the catalogue, and total then
// replaces the TOTAL that the catalogue gives it.
struct PoleTestu {
  const char* grupa;
  const char* kod;
  std::uint8_t total = kBezSumy;
};

TEST_F(WykonanieZestawienia, TheCheckByDefinitionSilentFlagAndSelector) {
  struct Przypadek {
    const char* co;
    std::vector<PoleTestu> pola;
    std::uint8_t pomin;
    // Selector 0 looks for a missing contractor and then a missing price column, 1 only for the
    // contractor, 2 only for the price, 3 for neither. With both missing this gives {1, 1, 2, 0}.
    // A broken rule gives 3 whatever the selector.
    std::array<std::uint8_t, 4> wynik;  // by selector 0, 1, 2, 3
    // Null where no message is due, or where the text depends on the selector, as in "both
    // missing". There the result itself decides which text is expected.
    const char* komunikat;              // of a broken rule (3), or the message of 1 and 2
  };
  const char* art = "Artykuł";
  const char* poz = "Pozycja dokumentu";
  // The mark-up and average-price rows leave out a single required sum, so the expected text shows
  // which rule answered. For example, the mark-up row sums the net value and lacks only the
  // purchase value.
  const std::vector<Przypadek> przypadki = {
      {"article field only", {{art, "art.Nazwa1"}}, 0, {0, 0, 0, 0}, nullptr},
      {"own name without a contractor", {{art, "art.Nazwa1"}, {art, "ind.NazwaIndywidualna"}}, 0, {1, 1, 0, 0}, kKontrahent},
      {"chosen price without a column", {{art, "art.Nazwa1"}, {art, "art.CenaNettoSprzedazyWybrana"}}, 0, {2, 0, 2, 0}, kCena},
      {"both missing",
       {{art, "art.Nazwa1"}, {art, "ind.CenaNettoSprzedazyIndywidualna"}, {art, "art.WalutaWybranejCenySprzedazy"}},
       0,
       {1, 1, 2, 0},
       nullptr},
      {"margin without sums", {{art, "art.Nazwa1"}, {poz, "poz.MarzaNaPozycji", kSumaWskaznika}}, 0, {3, 3, 3, 3}, kMarza},
      {"mark-up without the purchase sum",
       {{art, "art.Nazwa1"}, {poz, "poz.WartoscNetto", kSuma}, {poz, "poz.NarzutNaPozycji", kSumaWskaznika}},
       0,
       {3, 3, 3, 3},
       kMarza},
      {"margin with its sums",
       {{art, "art.Nazwa1"}, {poz, "poz.WartoscNetto", kSuma}, {poz, "poz.WartoscZakupuNetto", kSuma},
        {poz, "poz.MarzaNaPozycji", kSumaWskaznika}},
       0,
       {0, 0, 0, 0},
       nullptr},
      {"average net price without the quantity",
       {{art, "art.Nazwa1"}, {poz, "poz.WartoscNetto", kSuma}, {poz, "poz.CenaNetto", kSumaWskaznika}},
       0,
       {3, 3, 3, 3},
       kIlosc},
      {"average net price without the net value",
       {{art, "art.Nazwa1"}, {poz, "poz.Ilosc", kSuma}, {poz, "poz.CenaNetto", kSumaWskaznika}},
       0,
       {3, 3, 3, 3},
       kNetto},
      {"average gross price without the gross value",
       {{art, "art.Nazwa1"}, {poz, "poz.Ilosc", kSuma}, {poz, "poz.CenaBrutto", kSumaWskaznika}},
       0,
       {3, 3, 3, 3},
       kBrutto},
      {"text of a document under summed articles", {{art, "art.Nazwa1"}, {"Dokument handlowy", "dh.Numer"}}, 1, {3, 3, 3, 3},
       kNumeryczne},
      {"no article field", {{"Kategoria asortymentowa", "kat.Nazwa"}}, 0, {3, 3, 3, 3}, kArtykul},
      {"no field at all", {}, 0, {3, 3, 3, 3}, kArtykul},
  };
  for (const Przypadek& c : przypadki) {
    // Starts a fresh definition for each case. Fields are appended to Q1, so those of the case
    // before would otherwise satisfy or break rules here.
    NowaDefinicja(QU1, Q1);
    QU1.POMINPOZYCJE3 = c.pomin;
    for (const PoleTestu& p : c.pola) {
      std::optional<PoleZestawienia> pole = PoleKatalogu(Db(), p.grupa, p.kod);
      // Stops the test on a code the catalogue does not know, before the empty optional is
      // dereferenced.
      ASSERT_TRUE(pole) << p.kod;
      pole->TOTAL = p.total;
      Q1.Buffer() = *pole;
      Q1.Add();
    }
    // The definition is built once and checked eight times, two silent flags by four selectors, so
    // the check must leave the definition as it found it.
    for (std::uint8_t cichy : {0, 1}) {
      for (std::uint8_t selektor = 0; selektor <= 3; ++selektor) {
        SCOPED_TRACE(::testing::Message() << c.co << ", silent " << int(cichy) << ", selector " << int(selektor));
        // A new script for each call, so the messages counted below belong to this call alone.
        automation::Script script;
        const std::uint8_t wynik = KONTROLAPRZEDGENERACJA(cichy, selektor);
        EXPECT_EQ(wynik, c.wynik[selektor]);
        const auto k = Komunikaty(script);
        // The silent flag holds back only results 1 and 2; a broken rule is shown even then. "own
        // name without a contractor" with selector 0 returns 1 both times, with one message when
        // not silent and none when silent.
        const bool pokazany = wynik == 3 || ((wynik == 1 || wynik == 2) && cichy == 0);
        ASSERT_EQ(k.size(), pokazany ? 1u : 0u);
        if (pokazany && c.komunikat) EXPECT_EQ(k[0], c.komunikat);
        if (pokazany && wynik == 1) EXPECT_EQ(k[0], kKontrahent);
        if (pokazany && wynik == 2) EXPECT_EQ(k[0], kCena);
      }
    }
  }
  // The C interface answers the same.
  automation::Script script;
  // The definition is still that of the last row, which has no fields, so even the silent call
  // answers 3.
  EXPECT_EQ(::KONTROLAPRZEDGENERACJA(1, 0), 3);
}

// --- "Wprowadź dane".

// "Oferta dla kontrahenta" asks for its contractor: only the contractor's choice is enabled,
// "Zatwierdź" without one says so and stays, the contractor chosen in the browse is shown and goes
// into the run's description line.
TEST_F(WykonanieZestawienia, TheDataWindowAsksForTheContractor) {
  automation::Script script;
  // Both flags start at the opposite of what is expected, so the test fails if the inspection
  // never runs.
  bool kontrahentWlaczony = false, cenaWlaczona = true;
  std::string pokazany;
  // The steps are queued now and carried out when the window opens during the run. Their order
  // matters: the first "Zatwierdź" is refused, "?KONTRAHENT" opens the browse, the name is read
  // once the browse has closed, and the second "Zatwierdź" lets the run go on.
  script.OnWindow("DanePrzedRaportem")
      .Inspect([&](runtime::Window& w) {
        kontrahentWlaczony = w["?KONTRAHENT"].Enabled() && w["?PROMPTKONTRAHENT"].Enabled();
        // Joined with "or", so either of the two price controls being enabled fails the test.
        cenaWlaczona = w["?CENA"].Enabled() || w["?PROMPTCENA"].Enabled();
        EXPECT_EQ(kvtest::PasmoSladu::Bez(w["?RAP:NAZWA"].GetValue().toText()), "Oferta dla kontrahenta");
        EXPECT_EQ(kvtest::PasmoSladu::Bez(w["?NAZWAKONTRAHENTA"].GetValue().toText()), "");
      })
      .Press("?ZATWIERDZ")
      .Press("?KONTRAHENT")
      .Inspect([&](runtime::Window& w) { pokazany = kvtest::PasmoSladu::Bez(w["?NAZWAKONTRAHENTA"].GetValue().toText()); })
      .Press("?ZATWIERDZ");
  // The browse opens from inside the first window, so its answer has to be queued before the run
  // starts.
  script.OnWindow("Kontrahent2_Brw").Pick("?LIST", 2);
  ASSERT_EQ(Wykonaj("Oferta dla kontrahenta"), 1) << ::testing::PrintToString(script.Failures());
  EXPECT_TRUE(kontrahentWlaczony);
  EXPECT_FALSE(cenaWlaczona);
  // Exactly one message: the first "Zatwierdź" brought it, and the second passed without another.
  EXPECT_EQ(Komunikaty(script), (std::vector<std::string>{kKontrahent}));
  // An empty name would turn the search below into one for a pair of quotes, which any empty text
  // in the trace could match.
  ASSERT_FALSE(pokazany.empty());
  EXPECT_EQ(wydrukow, 1);
  EXPECT_NE(slad.find("\"Dane dla kontrahenta:\""), std::string::npos);
  // The quotes around the name make the search match a whole text item, not part of a longer one.
  EXPECT_NE(slad.find("\"" + pokazany + "\""), std::string::npos);
  EXPECT_TRUE(script.Failures().empty()) << ::testing::PrintToString(script.Failures());
  EXPECT_EQ(Q1.Records(), 0u) << "the definition is freed after the run";
}

// Giving up: the window, or the browse inside it, then the window: nothing printed, nothing said.
TEST_F(WykonanieZestawienia, CancelledWindowOrBrowseEndsWithoutOutput) {
  {
    automation::Script script;
    script.OnWindow("DanePrzedRaportem").Press("?REZYGNUJ");
    EXPECT_EQ(Wykonaj("Ceny w wybranej rubryce"), 2);
    EXPECT_EQ(wydrukow, 0);
    EXPECT_TRUE(Komunikaty(script).empty());
    EXPECT_TRUE(script.Failures().empty()) << ::testing::PrintToString(script.Failures());
  }
  {
    automation::Script script;
    bool cenaWlaczona = false;
    // Starts as "?" so that the empty text expected later proves the field was read after the
    // browse closed.
    std::string pokazana = "?";
    script.OnWindow("DanePrzedRaportem")
        .Inspect([&](runtime::Window& w) { cenaWlaczona = w["?CENA"].Enabled() && !w["?KONTRAHENT"].Enabled(); })
        .Press("?CENA")
        .Inspect([&](runtime::Window& w) { pokazana = kvtest::PasmoSladu::Bez(w["?NAZWACENY"].GetValue().toText()); })
        .Key("Esc");
    // Closing the browse only returns to the window, with no price name filled in. It is the Esc
    // queued there that ends the run.
    script.OnWindow("CENA_BRW").Press("?CLOSE");
    EXPECT_EQ(Wykonaj("Ceny w wybranej rubryce"), 2);
    EXPECT_TRUE(cenaWlaczona);
    EXPECT_EQ(pokazana, "");
    EXPECT_EQ(wydrukow, 0);
    EXPECT_TRUE(Komunikaty(script).empty());
  }
  {
    // The price column chosen: the run prints with its description line.
    automation::Script script;
    script.OnWindow("DanePrzedRaportem").Press("?CENA").Press("?ZATWIERDZ");
    script.OnWindow("CENA_BRW").Pick("?LIST", 1);
    EXPECT_EQ(Wykonaj("Ceny w wybranej rubryce"), 1) << ::testing::PrintToString(script.Failures());
    EXPECT_NE(slad.find("\"Cena sprzedaży:\""), std::string::npos);
  }
}

// A rule broken ends the run after its message: no "Wprowadź dane", nothing printed.
TEST_F(WykonanieZestawienia, ABrokenRuleEndsTheRun) {
  automation::Script script;
  EXPECT_EQ(Wykonaj("Marża bez sum (błędna definicja)"), 2);
  EXPECT_EQ(Komunikaty(script), (std::vector<std::string>{kMarza}));
  EXPECT_EQ(wydrukow, 0);
  // The print count alone would not show when the run stopped. The log proves that the rules are
  // checked before the data window could open.
  for (const auto& s : script.Log()) EXPECT_NE(s.kind, automation::Shown::Kind::WindowOpened) << s.title;
}

// --- The contractors chosen before the run.

TEST_F(WykonanieZestawienia, TheChosenContractorIsMarkedOnlyWhenNoneIs) {
  // Counts the marks of session 1 only, the session the runs here mark under.
  const std::string liczba = "select count(*) from zaznaczone where uzycie = 120 and id_sesji = 1";
  {
    // One contractor chosen, none ticked: exactly that one is marked and printed; a mark another
    // session left counts for nothing.
    Db().execute("insert into zaznaczone (uzycie, id_sesji, id) values (120, 99, 1)");
    automation::Script script;
    script.OnWindow("Kontrahent2_Brw").Pick("?LIST", 1);
    ASSERT_EQ(Wykonaj("Kontrahenci wybierani przed wydrukiem"), 1) << ::testing::PrintToString(Komunikaty(script));
    ASSERT_EQ(Value(liczba), "1");
    // The run leaves another session's mark in place; it neither uses it nor cleans it up.
    EXPECT_EQ(Value("select count(*) from zaznaczone where uzycie = 120 and id_sesji = 99"), "1");
    const std::string id = Value("select id from zaznaczone where uzycie = 120 and id_sesji = 1");
    const std::string nazwa = Value("select NAZWA from KONTRAHENT where ID_KONTRAHENTA = " + id);
    const kvtest::SladZestawienia s = kvtest::CzytajSladZestawienia(slad);
    for (const auto* p : s.Pasma("POZYCJA")) EXPECT_EQ(p->Teksty().at(1), nazwa.substr(0, nazwa.size()));
  }
  // Without this the mark from the block above would still count as ticked, and the total of 2
  // below would no longer describe this run.
  Db().execute("delete from zaznaczone where uzycie = 120");
  {
    // Two ticked: they stay the marks, nothing is added.
    automation::Script script;
    // Each Space ticks a row before "?SELECT" closes the browse. The count must stay at 2, since
    // the chosen row is marked only when nothing is ticked.
    script.OnWindow("Kontrahent2_Brw").Choose("?SORTOWANIE", 6).Key("Space").Key("Space").Press("?SELECT");
    ASSERT_EQ(Wykonaj("Kontrahenci wybierani przed wydrukiem"), 1) << ::testing::PrintToString(script.Failures());
    EXPECT_EQ(Value(liczba), "2");
  }
  Db().execute("delete from zaznaczone where uzycie = 120");
  {
    // The browse closed: nothing marked, nothing printed, nothing said.
    automation::Script script;
    script.OnWindow("Kontrahent2_Brw").Press("?CLOSE");
    EXPECT_EQ(Wykonaj("Kontrahenci wybierani przed wydrukiem"), 2);
    EXPECT_EQ(Value(liczba), "0");
    EXPECT_EQ(wydrukow, 0);
    EXPECT_TRUE(Komunikaty(script).empty());
  }
  {
    // A marking the database refuses: its error, the run ends, the program goes on.
    Db().executeNative("create trigger odmowa_zaznaczenia before insert on zaznaczone begin select raise(abort, "
                       "'odmowa zapisu'); end");
    // The trigger aborts every insert into zaznaczone, so choosing a row works and only the
    // storing of its mark fails.
    automation::Script script;
    script.OnWindow("Kontrahent2_Brw").Pick("?LIST", 1);
    const int wynik = Wykonaj("Kontrahenci wybierani przed wydrukiem");
    // Dropped before the first check, because a failing ASSERT leaves the test at once and would
    // keep the trigger in the database.
    Db().executeNative("drop trigger odmowa_zaznaczenia");
    EXPECT_EQ(wynik, 2);
    EXPECT_EQ(wydrukow, 0);
    const auto k = Komunikaty(script);
    ASSERT_EQ(k.size(), 1u);
    // Searching from position 0 makes this a test of the beginning. The database's own text
    // follows on the next line and is looked for separately.
    EXPECT_EQ(k[0].rfind("Nie można zaznaczyć wybranego kontrahenta.\n", 0), 0u) << k[0];
    EXPECT_NE(k[0].find("odmowa zapisu"), std::string::npos) << k[0];
  }
}

// --- The output kinds.

TEST_F(WykonanieZestawienia, EveryFileKindWithItsSaveDialog) {
  kvtest::TempDir dir;
  struct Przypadek {
    const char* nazwa;
    const char* rozszerzenie;
  };
  for (const Przypadek c : {Przypadek{"Sprzedaż do arkusza XLS", ".xls"}, Przypadek{"Sprzedaż do pliku CSV", ".csv"},
                            Przypadek{"Sprzedaż do pliku tekstowego", ".txt"}}) {
    SCOPED_TRACE(c.nazwa);
    // The name differs by extension, so a file of one kind cannot pass for the output of another.
    const std::string plik = (dir.path() / (std::string("sprzedaz") + c.rozszerzenie)).string();
    {
      // Answered, without the preview: written, and said so.
      automation::Script script;
      script.AnswerSaveDialog(plik);
      EXPECT_EQ(Wykonaj(c.nazwa, 0), 1) << ::testing::PrintToString(Komunikaty(script));
      // This overload of file_size throws when the file does not exist, so a run that wrote
      // nothing fails here too.
      EXPECT_TRUE(std::filesystem::file_size(plik) > 100);
      EXPECT_EQ(Komunikaty(script), (std::vector<std::string>{"Zakończono eksportowanie danych."}));
      EXPECT_TRUE(uruchomione.empty());
      bool dialog = false;
      // One side of each comparison is a std::string, so the characters are compared; two plain
      // pointers would compare addresses.
      const std::string filtr = c.rozszerzenie == std::string(".xls")   ? "Pliki XLS|*.xls"
                                : c.rozszerzenie == std::string(".csv") ? "Pliki CSV|*.csv"
                                                                        : "Pliki tekstowe|*.txt";
      for (const auto& s : script.Log())
        dialog = dialog || (s.kind == automation::Shown::Kind::FileDialog && s.title == "Zapisz plik jako" && s.text == filtr);
      EXPECT_TRUE(dialog);
      // Removed so that the next block finds only what its own run writes.
      std::filesystem::remove(plik);
    }
    {
      // With the preview: the file opened by the desktop opener of the settings ([system]
      // otwieracz), with the file as an argument of its own.
      kvtest::ScopedEnv env;
      // The setting holds a command with an option. It is split at the space into two arguments
      // and the path is added whole as the third.
      env.set("KOLVANTERA_SYSTEM_OTWIERACZ", "rejestrator --nowe-okno");
      automation::Script script;
      script.AnswerSaveDialog(plik);
      uruchomione.clear();
      EXPECT_EQ(Wykonaj(c.nazwa, 1), 1);
      EXPECT_EQ(uruchomione, (std::vector<std::string>{"rejestrator", "--nowe-okno", plik}));
      // With the preview the opened file takes the place of the closing message; only the run
      // without it reports the end of the export.
      EXPECT_TRUE(Komunikaty(script).empty());
      std::filesystem::remove(plik);
      uruchomione.clear();
    }
    {
      // Cancelled: nothing made, nothing said.
      automation::Script script;
      // The preview is asked for here as well, so an opener started after a cancelled dialog would
      // show up in uruchomione.
      script.CancelFileDialog("Zapisz plik jako");
      EXPECT_EQ(Wykonaj(c.nazwa, 1), 2);
      EXPECT_FALSE(std::filesystem::exists(plik));
      EXPECT_TRUE(Komunikaty(script).empty());
      EXPECT_TRUE(uruchomione.empty());
    }
    {
      // A folder that is not there: the reason, not completed.
      automation::Script script;
      // The folder "brak" is never created in the temporary directory, so the dialog is answered
      // but the file cannot be made.
      script.AnswerSaveDialog((dir.path() / "brak" / "plik").string() + c.rozszerzenie);
      EXPECT_EQ(Wykonaj(c.nazwa, 0), 2);
      const auto k = Komunikaty(script);
      ASSERT_EQ(k.size(), 1u);
      EXPECT_EQ(k[0].rfind("Błąd tworzenia pliku!", 0), 0u) << k[0];
    }
  }
}

// A printed statement prints; a catalogue row without its definition and an unknown kind say so.
TEST_F(WykonanieZestawienia, PrintedStatementAndRowsThatCannotRun) {
  {
    automation::Script script;
    EXPECT_EQ(Wykonaj("Zestawienie magazynowe z licznikami"), 1);
    EXPECT_EQ(wydrukow, 1);
    EXPECT_NE(slad.find("\"Podsumowanie całości:\""), std::string::npos);
  }
  const int id = Id("Artykuły bieżącego magazynu");
  struct Przypadek {
    const char* zmiana;
    std::string komunikat;
  };
  // Each change ends where the number of the statement is appended, and the expected message is
  // completed with the same number and a full stop.
  for (const Przypadek& c :
       {Przypadek{"delete from PARAMETRY_RAPORTU where ID_RAPORTU = ", "Nie znaleziono definicji zestawienia nr "},
        Przypadek{"update PARAMETRY_RAPORTU set RODZAJRAPORTU = 7 where ID_RAPORTU = ",
                  "Nieznany rodzaj raportu zestawienia nr "}}) {
    SCOPED_TRACE(c.zmiana);
    // The definition is damaged inside a transaction, so the rollback restores it for the next
    // case and for the run at the end.
    Db().begin();
    Db().execute(c.zmiana + std::to_string(id));
    automation::Script script;
    // The procedure is called directly by number, without Wykonaj, so the print count is reset by
    // hand.
    wydrukow = 0;
    WYKONAJRAPORTKREATORA(id, 0, nullptr);
    const int wynik = GLOBALRESPONSE;
    // Rolled back before the checks, with the result already saved, so a failing check cannot
    // leave the definition damaged.
    Db().rollback();
    EXPECT_EQ(wynik, 2);
    EXPECT_EQ(wydrukow, 0);
    EXPECT_EQ(Komunikaty(script), (std::vector<std::string>{c.komunikat + std::to_string(id) + "."}));
  }
  // Through the C interface, the same run.
  automation::Script script;
  ::WYKONAJRAPORTKREATORA(id, 0, nullptr);
  EXPECT_EQ(::KOLVANTERA_GLOBALRESPONSE(), 1);
  // The count was last reset in the loop, whose runs printed nothing, so 1 is this run alone. It
  // also shows that the rolled back definition works again.
  EXPECT_EQ(wydrukow, 1);
}

}  // namespace
}  // namespace kv
