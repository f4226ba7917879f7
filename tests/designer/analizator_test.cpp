// The designer's main window "Generator zestawień asortymentowych" (ANALIZATOR): the rules of its
// options as tables over small definitions; the window under automation opened in each mode and
// refused without the right; its actions (moves, sorts, sums, the field editor's quote exchange,
// the SQL preview, refresh with the header, the exports with a clock name and with the preview) and
// its save with the access rows, refused and rolled back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "designer/analizator.h"
#include "designer/katalog_pol.h"
#include "designer/lista_zestawienia.h"
#include "designer/zapis_zestawienia.h"
#include "designer/zapytanie_zestawienia.h"
#include "druk_zestawien.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/window.h"
#include "platform/shell/shell.h"
#include "support/temp_dir.h"

namespace kv {
namespace {

using automation::Script;
using kelda::GLO;
using kelda::GLOBALRESPONSE;
using runtime::Window;

// Builds one field as a definition holds it; the code doubles as the field's name, which the rules
// tested here leave to one side. The default warunki of 1 marks a field that may be sorted and
// summed, while 0 stands for one computed dynamically, which SortujPole and SumujPole refuse.
PoleZestawienia Pole(const char* tabela, const char* kod, const char* typ = "str", std::uint8_t warunki = 1) {
  PoleZestawienia p;
  p.TABELA = tabela;
  p.KOD = kod;
  p.NAZWAPOLA = kod;
  p.TYPDANYCH = typ;
  p.PODLEGA_WARUNKOM = warunki;
  return p;
}

// Each field is copied into the queue's buffer and then appended with Add, so the list order
// becomes the queue order. Positions count from 1: the first field given here is q.At(1).
PolaZestawienia Pola(std::initializer_list<PoleZestawienia> pola) {
  PolaZestawienia q;
  for (const auto& p : pola) {
    q.Buffer() = p;
    q.Add();
  }
  return q;
}

// --- The rules, without the window.

TEST(AnalizatorZasady, FieldDependentOptionsFollowTheChosenFields) {
  // The six flags are what OpcjeZalezneOdPol should report as available; the numbers after them
  // are the option values that should be left once it has cleared what the fields do not support.
  // One grupuj value stands for its page break too, and grupuj1 for LP1 as well.
  struct Przypadek {
    const char* opis;
    PolaZestawienia pola;
    bool magazyn, kategoria, artykul, pozycje, kontrahent, cena;
    std::uint8_t grupuj1, grupuj2, grupuj3, lp4, wyborKontr1;
    double id1, id3;
  };
  const Przypadek przypadki[] = {
      {"article name only", Pola({Pole("Artykuł", "art.Nazwa1")}), false, false, true, false, false, false, 0, 0, 1, 0,
       0, 0, 0},
      {"every key, positions of warehouse documents, own names and chosen prices",
       Pola({Pole("Magazyn", "mag.Nazwa"), Pole("Kategoria asortymentowa", "kat.Nazwa"), Pole("Artykuł", "art.Nazwa1"),
             Pole("Pozycja dokumentu", "poz.Ilosc", "dec"), Pole("Dokument magazynowy", "dm.Numer"),
             Pole("Artykuł", "ind.NazwaIndywidualna"), Pole("Artykuł", "art.CenaNettoSprzedazyWybrana", "dec")}),
       true, true, true, true, true, true, 1, 1, 1, 1, 1, 5, 7},
      {"grouping by catalogue number stays with its own key",
       Pola({Pole("Artykuł", "art.NrKatalogowy"), Pole("Kategoria wielopoziomowa", "kattree.Nazwa")}), false, true,
       true, false, false, false, 0, 2, 2, 0, 0, 0, 0},
  };
  // Every option starts switched on, so a zero afterwards can only come from OpcjeZalezneOdPol.
  // With the article name alone, GRUPUJ1 falls from 1 to 0, FILTR1 from 2 to 0 and ID1 from 5 to
  // 0, while GRUPUJ3 stays 1 because the article key is present.
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.opis);
    OpcjeZestawienia o{};
    o.GRUPUJ1 = o.PAGEGR1 = o.LP1 = 1;
    // Groupings 2 and 3 have two variants, each tied to its own field. A case that expects variant
    // 2 must start from 2, since the rule keeps or clears a grouping and is not expected to switch
    // between variants; the other cases start from 1, even those expecting 0.
    o.GRUPUJ2 = c.grupuj2 == 2 ? 2 : 1;
    o.PAGEGR2 = o.LP2 = 1;
    o.GRUPUJ3 = c.grupuj3 == 2 ? 2 : 1;
    o.PAGEGR3 = 1;
    o.USUWAJPUSTENAGLOWKI = o.LP4 = o.WYBORKONTR1 = 1;
    o.FILTR1 = 2;
    o.ID1 = 5;
    o.ID3 = 7;
    const DostepneOpcje d = OpcjeZalezneOdPol(o, c.pola);
    EXPECT_EQ(d.magazyn, c.magazyn);
    EXPECT_EQ(d.kategoria, c.kategoria);
    EXPECT_EQ(d.artykul, c.artykul);
    EXPECT_EQ(d.pozycje, c.pozycje);
    EXPECT_EQ(d.kontrahent, c.kontrahent);
    EXPECT_EQ(d.cena, c.cena);
    EXPECT_EQ(o.GRUPUJ1, c.grupuj1);
    EXPECT_EQ(o.PAGEGR1, c.grupuj1);
    EXPECT_EQ(o.LP1, c.grupuj1);
    EXPECT_EQ(o.GRUPUJ2, c.grupuj2);
    // The page break began as 1 while the grouping may be 2, so the two are compared only as on or
    // off.
    EXPECT_EQ(o.PAGEGR2 != 0, c.grupuj2 != 0);
    EXPECT_EQ(o.GRUPUJ3, c.grupuj3);
    EXPECT_EQ(o.PAGEGR3 != 0, c.grupuj3 != 0);
    EXPECT_EQ(o.LP4, c.lp4);
    // Removing empty headers shares its expectation with LP4: both survive only in the case that
    // has document positions.
    EXPECT_EQ(o.USUWAJPUSTENAGLOWKI, c.lp4);
    EXPECT_EQ(o.FILTR1 != 0, c.pozycje);
    EXPECT_EQ(o.WYBORKONTR1, c.wyborKontr1);
    EXPECT_EQ(o.ID1, c.id1);
    EXPECT_EQ(o.ID3, c.id3);
    EXPECT_EQ(d.strona1, c.grupuj1 != 0);
    EXPECT_EQ(d.strona3, c.grupuj3 != 0);
  }
}

// SprawdzOpcje gets one option just changed by the person and returns the warning to show, or an
// empty text when the option may stand. The options are changed in place, so each case checks both
// the text and the state left behind.
TEST(AnalizatorZasady, EachOptionCheckWarnsAndUndoesTheOption) {
  using O = OpcjaAnalizatora;
  const PolaZestawienia artykul = Pola({Pole("Artykuł", "art.Nazwa1")});
  const PolaZestawienia dostawy = Pola({Pole("Artykuł", "art.Nazwa1"), Pole("Pozycja dostawy", "pd.Ilosc", "dec")});
  const PolaZestawienia klucze = Pola({Pole("Magazyn", "mag.Nazwa"), Pole("Kategoria asortymentowa", "kat.Nazwa"),
                                       Pole("Artykuł", "art.Nazwa1"), Pole("Artykuł", "art.NrKatalogowy")});
  // ustaw puts the options into the state the person has just made, and pozniej tells whether the
  // state after the check is right. The lambdas capture nothing, which is what lets them convert
  // to these plain function pointers. The field lists are held by address and must outlive the
  // table.
  struct Przypadek {
    O opcja;
    const PolaZestawienia* pola;
    void (*ustaw)(OpcjeZestawienia&);
    const char* ostrzezenie;
    bool (*pozniej)(const OpcjeZestawienia&);
  };
  // Having a similar field is not enough: GRUPUJ2 = 2 is refused with kat.Nazwa among the fields,
  // because variant 2 needs the multi-level category's name. GRUPUJ3 and POMINPOZYCJE3 exclude
  // each other without a warning, and the option being checked wins: checking Grupuj3 clears
  // POMINPOZYCJE3, and checking PominPozycje3 clears GRUPUJ3. A refusal also takes dependants with
  // it, as when Lp4 clears WYBORKONTR2 and KONTRWYBRANY2.
  const Przypadek przypadki[] = {
      {O::Grupuj1, &artykul, [](OpcjeZestawienia& o) { o.GRUPUJ1 = o.PAGEGR1 = o.LP1 = 1; },
       "Grupowanie po magazynie jest możliwe tylko gdy pole Nazwa (magazynu) jest wybrane do wyświetlania!",
       [](const OpcjeZestawienia& o) { return o.GRUPUJ1 == 0 && o.PAGEGR1 == 0 && o.LP1 == 0; }},
      {O::Grupuj1, &klucze, [](OpcjeZestawienia& o) { o.GRUPUJ1 = o.LP1 = 1; }, "",
       [](const OpcjeZestawienia& o) { return o.GRUPUJ1 == 1 && o.LP1 == 1; }},
      {O::Grupuj2, &klucze, [](OpcjeZestawienia& o) { o.GRUPUJ2 = 2; },
       "Grupowanie po kategorii/kategorii wielopoziomowej jest możliwe tylko|gdy pole Nazwa (kategorii/kategorii "
       "wielopoziomowej)|jest wybrane do wyświetlania!",
       [](const OpcjeZestawienia& o) { return o.GRUPUJ2 == 0; }},
      {O::Grupuj3, &klucze, [](OpcjeZestawienia& o) { o.GRUPUJ3 = 2, o.POMINPOZYCJE3 = 1; }, "",
       [](const OpcjeZestawienia& o) { return o.GRUPUJ3 == 2 && o.POMINPOZYCJE3 == 0; }},
      {O::Grupuj3, &dostawy, [](OpcjeZestawienia& o) { o.GRUPUJ3 = 2; },
       "Grupowanie po indeksie jest możliwe tylko gdy pole Nr Katalogowy (artykułu) jest wybrane do wyświetlania!",
       [](const OpcjeZestawienia& o) { return o.GRUPUJ3 == 0; }},
      {O::Lp4, &artykul, [](OpcjeZestawienia& o) { o.LP4 = o.WYBORKONTR2 = o.KONTRWYBRANY2 = 1; },
       "Włączenie tej opcji ma sens w przypadku wyświetlania danych pozycji dokumentów!",
       [](const OpcjeZestawienia& o) { return o.LP4 == 0 && o.WYBORKONTR2 == 0 && o.KONTRWYBRANY2 == 0; }},
      {O::WyborKontr3, &dostawy, [](OpcjeZestawienia& o) { o.WYBORKONTR3 = 1; }, "",
       [](const OpcjeZestawienia& o) { return o.WYBORKONTR3 == 1; }},
      {O::PominPozycje3, &dostawy, [](OpcjeZestawienia& o) { o.POMINPOZYCJE3 = 1; },
       "Włączenie tej opcji nie jest możliwe przy wybranych polach z kartoteki pozycji dostawy!|Identyczne wyniki "
       "można uzyskać sumując pozycje dokumentów.",
       [](const OpcjeZestawienia& o) { return o.POMINPOZYCJE3 == 0; }},
      {O::PominPozycje3, &artykul, [](OpcjeZestawienia& o) { o.POMINPOZYCJE3 = o.GRUPUJ3 = 1; }, "",
       [](const OpcjeZestawienia& o) { return o.POMINPOZYCJE3 == 1 && o.GRUPUJ3 == 0; }},
      {O::Filtr3, &artykul, [](OpcjeZestawienia& o) { o.FILTR1 = 0, o.FILTR3 = 2, o.FILTR4 = 0; },
       "Filtrowanie pozycji ma sens w przypadku wyświetlania danych pozycji dokumentów lub samych dokumentów!",
       [](const OpcjeZestawienia& o) { return o.FILTR3 == 0; }},
      {O::Filtr1, &dostawy, [](OpcjeZestawienia& o) { o.FILTR1 = 1; }, "",
       [](const OpcjeZestawienia& o) { return o.FILTR1 == 1; }},
  };
  int n = 0;
  for (const auto& c : przypadki) {
    // The cases have no description, so a failure is traced by its place in the table, counted
    // from 1.
    SCOPED_TRACE(++n);
    // Starting from all zeros means that only what ustaw sets can be on, so a leftover value
    // points at the check itself.
    OpcjeZestawienia o{};
    c.ustaw(o);
    DostepneOpcje d;
    EXPECT_EQ(SprawdzOpcje(c.opcja, o, *c.pola, d), c.ostrzezenie);
    EXPECT_TRUE(c.pozniej(o));
  }
}

// The steps run on one queue and build on each other, so their order matters: the moves end in the
// starting order, and the sum left on the third field is needed by the last check.
TEST(AnalizatorZasady, MovesSortsAndSums) {
  PolaZestawienia q = Pola({Pole("Artykuł", "art.Nazwa1"), Pole("Pozycja dokumentu", "poz.CenaNetto", "dec"),
                            Pole("Pozycja dokumentu", "poz.Ilosc", "int"), Pole("Artykuł", "art.Stan", "dec", 0)});
  // PrzesunPole returns the place where the field now stands, so the caller can keep it selected.
  // A move past either end changes nothing and returns the same place.
  EXPECT_EQ(PrzesunPole(q, 1, true), 1u);   // up from the first place
  EXPECT_EQ(PrzesunPole(q, 4, false), 4u);  // down from the last
  EXPECT_EQ(PrzesunPole(q, 2, true), 1u);
  EXPECT_EQ(q.At(1).KOD.clip(), "poz.CenaNetto");
  // Moves the price back to second place; the sums and sorts below address the fields by their
  // original positions.
  EXPECT_EQ(PrzesunPole(q, 1, false), 2u);
  EXPECT_EQ(q.At(2).KOD.clip(), "poz.CenaNetto");

  // A ratio code sums to 10, any other number to 1; again clears it; texts and dynamic fields refused.
  EXPECT_EQ(SumujPole(q, 2), "");
  EXPECT_EQ(q.At(2).TOTAL, kSumaWskaznika);
  EXPECT_EQ(q.At(2).IKONA, 3);
  EXPECT_EQ(SumujPole(q, 2), "");
  EXPECT_EQ(q.At(2).TOTAL, kBezSumy);
  // This sum is not cleared again: the final sort check relies on the third field still being
  // summed.
  EXPECT_EQ(SumujPole(q, 3), "");
  EXPECT_EQ(q.At(3).TOTAL, kSuma);
  EXPECT_EQ(SumujPole(q, 1), "Sumować można jedynie pola numeryczne!");
  // The field is numeric, so the refusal comes from its warunki of 0 and not from its type.
  EXPECT_EQ(SumujPole(q, 4), "Pole to jest obliczane dynamicznie|i nie może być użyte w warunku sumującym !");
  EXPECT_EQ(q.At(4).TOTAL, kBezSumy);

  // Ascending, then descending turns it, descending again clears it; dynamic fields refused.
  EXPECT_EQ(SortujPole(q, 1, 1), "");
  EXPECT_EQ(q.At(1).SORTOWANIE, 1);
  EXPECT_EQ(SortujPole(q, 1, 2), "");
  EXPECT_EQ(q.At(1).SORTOWANIE, 2);
  EXPECT_EQ(q.At(1).IKONA, 2);
  EXPECT_EQ(SortujPole(q, 1, 2), "");
  EXPECT_EQ(q.At(1).SORTOWANIE, 0);
  EXPECT_EQ(SortujPole(q, 4, 1), "Pole to jest obliczane dynamicznie|i nie może być użyte jako warunek sortujący!");
  EXPECT_EQ(q.At(4).SORTOWANIE, 0);
  // IKONA combines both marks into one number: 3 is summed only, 2 is descending only, and 4 is
  // summed with ascending.
  EXPECT_EQ(SortujPole(q, 3, 1), "");
  EXPECT_EQ(q.At(3).IKONA, 4);  // summed and ascending
}

TEST(AnalizatorZasady, FileNamesByKindClockAndHeader) {
  // rodzaj picks the extension: 1 gives .xls, 2 gives .csv, 3 gives .txt, and 0 leaves the name as
  // it is.
  struct Przypadek {
    const char* plik;
    std::uint8_t rodzaj;
    const char* wynik;
  };
  // An empty name becomes eksport in the documents folder. A given name only has an extension it
  // already carries replaced, so /dane.csv.2020/zest stays without one, and the .csv inside the
  // folder name is never touched.
  const Przypadek przypadki[] = {
      {"", 1, "/dok/eksport.xls"},
      {"", 3, "/dok/eksport.txt"},
      {"/dane/zest.csv", 1, "/dane/zest.xls"},
      {"/dane/zest.xls", 2, "/dane/zest.csv"},
      {"/dane/zest.csv", 3, "/dane/zest.txt"},
      {"/dane.csv.2020/zest.csv", 1, "/dane.csv.2020/zest.xls"},  // only the final extension
      {"/dane.csv.2020/zest", 2, "/dane.csv.2020/zest"},
      {"/dane/zest.csv", 0, "/dane/zest.csv"},
  };
  for (const auto& c : przypadki) EXPECT_EQ(NazwaPlikuRodzaju(c.plik, c.rodzaj, "/dok"), c.wynik) << c.plik;
  // The clock value goes into the name unchanged. Kinds 1 and 2 share the prefix exc and differ by
  // extension, while kind 3 uses txt for both.
  EXPECT_EQ(NazwaPlikuZegara("/dok", 1, 3600123), "/dok/exc3600123.xls");
  EXPECT_EQ(NazwaPlikuZegara("/dok", 2, 5), "/dok/exc5.csv");
  EXPECT_EQ(NazwaPlikuZegara("/dok", 3, 5), "/dok/txt5.txt");
  // The time is in hundredths of a second: 366100 is 3661 seconds, which is 3600 + 60 + 1 and so
  // reads 01:01:01.
  EXPECT_EQ(NaglowekWyniku(1234, 366100),
            "Wynik zapytania [Ilość rekordów: 1234], [Czas wykonania: 01:01:01], [F5 - Odśwież listę]");
}

// --- The window.

class Analizator : public kvtest::DrukZestawien {
 protected:
  // The base class must be set up first, because the steps below use what it provides.
  void SetUp() override {
    DrukZestawien::SetUp();
    NagrywajUruchomienia();
    NowaDefinicja(QU1, Q1);
    kelda::RAP = kelda::RAPORT{};
    GLO.ID_UZYTKOWNIKA = 1;
    // Exports without a name are written to the documents folder, so pointing it at the temporary
    // one keeps them out of the real folder.
    GLO.CUDOCUMENTS = dir.path().string();
  }
  void TearDown() override {
    // One test switches to user 2, so the user is put back here even when that test stops early.
    GLO.ID_UZYTKOWNIKA = 1;
    // The path belongs to dir, which goes away with the fixture, so it must not stay behind in the
    // global.
    GLO.CUDOCUMENTS = "";
    LIS.Free();
    DrukZestawien::TearDown();
  }
  // Loads a stored definition by name into QU1 and Q1. ASSERT_EQ needs a function returning void,
  // and on failure it leaves only this helper, so the calling test goes on.
  static void Otworz(std::string_view nazwa) { ASSERT_EQ(OtworzZestawienie(Id(nazwa)), ""); }
  static bool Wylaczony(Window& w, const char* e) { return w[e].Disabled(); }

  kvtest::TempDir dir;
};

TEST_F(Analizator, RefusedWithoutTheRightAndNothingTouched) {
  GLO.ID_UZYTKOWNIKA = 2;  // the accounting group has no statement designer
  Otworz("Zestawienie magazynowe z licznikami");
  // The count is taken before the call to show that a refusal leaves the loaded definition alone;
  // mode 1 would otherwise start a new, empty one.
  const std::size_t pola = Q1.Records();
  Script script;
  EXPECT_EQ(ANALIZATOR(1), 0);
  EXPECT_EQ(GLOBALRESPONSE, 2);
  EXPECT_EQ(Komunikaty(script), std::vector<std::string>{"Brak uprawnień do kreatora zestawień!"});
  EXPECT_EQ(Q1.Records(), pola);
  // The right has to be checked before the window opens, so the log may hold the message but no
  // opened window.
  for (const auto& s : script.Log()) EXPECT_NE(s.kind, automation::Shown::Kind::WindowOpened);
}

TEST_F(Analizator, NewStatementOpensWithDefaultsAndOnlyTheFieldChoice) {
  Script script;
  // The expectations below run inside a callback, which would be skipped without a sound if the
  // window never opened. This flag proves that they ran.
  bool sprawdzono = false;
  // The steps are queued before ANALIZATOR is called, because that call returns only when the
  // window has closed. The last step therefore has to close it.
  script.OnWindow("Analizator")
      .Inspect([&](Window& w) {
        sprawdzono = true;
        EXPECT_EQ(w.Title(), "Generator zestawień asortymentowych");
        EXPECT_EQ(w["?RAP:NAZWA"].Text(), "Nowy raport");
        EXPECT_EQ(QU1.NAGLOWEKRAPORTU.clip(), "Nowy raport");
        EXPECT_EQ(QU1.SZEROKOSCLP, 21);
        EXPECT_EQ(QU1.ROZMIARNAGLOWKA, 1);
        for (auto f : {QU1.FILTR5, QU1.FILTR6, QU1.FILTR7, QU1.FILTR8, QU1.FILTR9}) EXPECT_EQ(f, 1);
        // All of these work on chosen fields, so they stay disabled until there is at least one;
        // choosing the fields is the only way forward.
        for (const char* e : {"?GENERUJ", "?PODGLADSQL", "?ODSWIEZ", "?KONFIGURACJA", "?GORA", "?DOL", "?ZAKLADKI",
                              "?ROSNACO", "?MALEJACO", "?SUMA", "?WYBIERZKONTRAHENTOW", "?WYBIERZDH", "?WYBIERZDM"})
          EXPECT_TRUE(Wylaczony(w, e)) << e;
        EXPECT_FALSE(Wylaczony(w, "?WYBORPOL"));
        EXPECT_EQ(w["?NAGLOWEKLISTY"].Text(),
                  "Wynik zapytania [Proszę wybrać pola do wyświetlania], [F5 - Odśwież listę]");
        // Output kind 0: the print's options shown, the file's hidden.
        EXPECT_FALSE(w["?QU1:NAGLOWEKRAPORTU"].Hidden());
        EXPECT_TRUE(w["?QU1:NAZWAPLIKU"].Hidden());
        // A new statement has no row limit, so the field for its number is disabled until the
        // limit is switched on.
        EXPECT_TRUE(w["?QU1:TOP"].Disabled());
      })
      .Press("?REZYGNUJ");
  EXPECT_EQ(ANALIZATOR(1), 0);
  EXPECT_TRUE(sprawdzono);
  EXPECT_TRUE(script.Failures().empty()) << script.Failures().front();

  // Any other mode is 0; its empty buffer gives an empty definition.
  Otworz("Szeroka lista artykułów");
  // Otworz has just filled Q1, so the empty result below shows that mode 7 read the definition of
  // the blank report instead of keeping the fields in memory.
  kelda::RAP = kelda::RAPORT{};
  Script drugi;
  std::string naglowek;
  drugi.OnWindow("Analizator").Inspect([&](Window& w) { naglowek = w["?NAGLOWEKLISTY"].Text(); }).Press("?REZYGNUJ");
  EXPECT_EQ(ANALIZATOR(7), 0);
  EXPECT_EQ(Q1.Records(), 0u);
  EXPECT_EQ(naglowek, "Wynik zapytania [Proszę wybrać pola do wyświetlania], [F5 - Odśwież listę]");
}

// A TOP of 0 means no limit, and the ?LIMIT switch is derived from it. Switching off writes 0 and
// disables the number; switching on again starts from 10, not from the earlier 50.
TEST_F(Analizator, SavedLimitSwitchesOnAndTheSwitchGivesTen) {
  Otworz("Szeroka lista artykułów");
  QU1.TOP = 50;
  // Mode 0 reads the stored definition, so a limit set only in memory would be lost when the
  // window opens.
  ASSERT_EQ(ZAPISZRAPORT(0), 1);
  Script script;
  script.OnWindow("Analizator")
      .Inspect([&](Window& w) {
        EXPECT_TRUE(w["?LIMIT"].Checked());
        EXPECT_FALSE(w["?QU1:TOP"].Disabled());
        EXPECT_EQ(QU1.TOP, 50);
        EXPECT_EQ(w["?WYNIK"].Rows().size(), 0u);  // mode 0 loads nothing by itself
      })
      .Choose("?ZAKLADKI", 6)
      .Check("?LIMIT", false)
      .Inspect([&](Window& w) {
        EXPECT_EQ(QU1.TOP, 0);
        EXPECT_TRUE(w["?QU1:TOP"].Disabled());
      })
      .Check("?LIMIT")
      .Inspect([&](Window&) { EXPECT_EQ(QU1.TOP, 10); })
      .Press("?REZYGNUJ");
  ANALIZATOR(0);
  EXPECT_TRUE(script.Failures().empty()) << script.Failures().front();
  // Puts the stored definition back to no limit. It is opened again first, because the window has
  // changed QU1 in the meantime.
  Otworz("Szeroka lista artykułów");
  QU1.TOP = 0;
  ASSERT_EQ(ZAPISZRAPORT(0), 1);
}

TEST_F(Analizator, RefreshListsAPageWithTheHeaderAndTheSqlPreviewShowsTheStatement) {
  Otworz("Zestawienie magazynowe z licznikami");
  Script script;
  std::string tekst, tytul;
  // The preview opens from inside the designer's own steps, so it has a script of its own that
  // reads its text and closes it; the designer's steps then carry on.
  script.OnWindow("Podgląd zapytanie").Inspect([&](Window& w) {
    tekst = w["?TEKST"].Text();
    tytul = w.Title();
  }).Press("?ZAMKNIJ");
  script.OnWindow("Analizator")
      .Press("?ODSWIEZ")
      .Inspect([&](Window& w) {
        // The records are counted inside the step, after the refresh has filled LIS; before the
        // window runs there is nothing to count.
        const std::string n = std::to_string(LIS.Records());
        EXPECT_GT(LIS.Records(), 20u);
        EXPECT_EQ(w["?NAGLOWEKLISTY"].Text(),
                  "Wynik zapytania [Ilość rekordów: " + n + "], [Czas wykonania: 00:00:00], [F5 - Odśwież listę]");
        const auto& wynik = w["?WYNIK"];
        // The list holds one page of LIS at a time. After PageDown its first row is record 21,
        // which is why more than 20 records are needed.
        ASSERT_EQ(wynik.Rows().size(), 20u);  // one page
        // The columns are the counter, one for each field, and one more at the end. Column 0 is
        // therefore Lp, and field n sits at index n.
        ASSERT_EQ(wynik.Columns().size(), Q1.Records() + 2);
        EXPECT_EQ(wynik.Columns()[0].header, "Lp");
        EXPECT_EQ(wynik.Columns()[1].header, Q1.At(1).NAZWAPOLA.clip());
        EXPECT_EQ(wynik.Rows()[0].cells[1].text, std::string(LIS.Tekst(1, 1)));
      })
      .Post(EVENT::PageDown, "?WYNIK")
      .Inspect([&](Window& w) { EXPECT_EQ(w["?WYNIK"].Rows()[0].cells[1].text, std::string(LIS.Tekst(21, 1))); })
      .Press("?PODGLADSQL")
      .Press("?REZYGNUJ");
  ANALIZATOR(0);
  EXPECT_TRUE(script.Failures().empty()) << script.Failures().front();
  EXPECT_EQ(tytul, "Podgląd zapytanie");
  // The statement is generated again from the same globals after the window has closed, so the
  // preview must show exactly the text that GENERATEQUERY gives.
  EXPECT_EQ(tekst, GENERATEQUERY());
  EXPECT_NE(tekst.find("select"), std::string::npos);
}

// A column the person resizes gives its width back to the definition; a field's font goes to its
// column.
TEST_F(Analizator, ResizedColumnsWriteTheirWidthsAndFontsReachTheList) {
  Otworz("Szeroka lista artykułów");
  // Get loads the second field into the buffer and Put writes the changed buffer back; without Put
  // the font would never reach the queue.
  Q1.Get(2);
  Q1.FONT_NAZWA = "Arial";
  Q1.FONT_ROZMIAR = 12;
  Q1.Put();
  Script script;
  runtime::ListColumn druga;
  script.OnWindow("Analizator")
      .Inspect([&](Window& w) {
        // Columns() counts from 0 and UserColumnWidth from 1, and the counter comes first in both.
        // Index 2 here and number 3 below are the same column, that of the second field, while
        // number 1 is the counter.
        druga = w["?WYNIK"].Columns()[2];
        w.UserColumnWidth(w.Number("?WYNIK"), 1, 33);
        w.UserColumnWidth(w.Number("?WYNIK"), 3, 77);
      })
      .Press("?REZYGNUJ");
  // Mode 2 takes the definition from memory, so the font set above survives; mode 0 would read the
  // stored one over it.
  ANALIZATOR(2);
  EXPECT_TRUE(script.Failures().empty()) << script.Failures().front();
  EXPECT_EQ(druga.fontName, "Arial");
  EXPECT_EQ(druga.fontSize, 12);
  // The widths are there although the window was left with ?REZYGNUJ, so cancelling does not undo
  // them in memory.
  EXPECT_EQ(QU1.SZEROKOSCLP, 33);
  EXPECT_EQ(Q1.At(2).SZEROKOSCKOLUMNY, 77);
}

// Mode 2 fills the list as the window opens, with no press of ?ODSWIEZ, whereas mode 0 waits for
// the person to ask.
TEST_F(Analizator, TheWizardsStatementLoadsItsListOnceOpen) {
  Otworz("Szeroka lista artykułów");
  Script script;
  std::size_t wiersze = 0;
  script.OnWindow("Analizator").Inspect([&](Window& w) { wiersze = w["?WYNIK"].Rows().size(); }).Press("?REZYGNUJ");
  ANALIZATOR(2);
  EXPECT_GT(wiersze, 0u);
  // No column was resized, so the counter keeps its width of 21 instead of taking another value
  // from the list.
  EXPECT_EQ(QU1.SZEROKOSCLP, 21);
}

TEST_F(Analizator, FieldEditorExchangesQuotesOnlyFromTheButton) {
  Otworz("Szeroka lista artykułów");
  Q1.Get(1);
  // A text condition needs apostrophes in the definition, but the editor shows backticks in their
  // place: like 'A%' is seen as like `A%` and turned back on confirming.
  Q1.FILTR = "like 'A%'";
  Q1.Put();
  Script script;
  std::string widziany;
  // The editor opens on the field selected in the designer, here the first, which is the one given
  // the filter above.
  script.OnWindow("EdycjaPola").Inspect([&](Window& w) { widziany = w["?Q1:FILTR"].Text(); }).Press("?ZATWIERDZ");
  script.OnWindow("Analizator").Press("?KONFIGURACJA").Press("?REZYGNUJ");
  ANALIZATOR(2);  // the definition as it is in memory
  EXPECT_TRUE(script.Failures().empty()) << script.Failures().front();
  EXPECT_EQ(widziany, "like `A%`");
  EXPECT_EQ(Q1.At(1).FILTR.clip(), "like 'A%'");  // apostrophes again (the text was not changed)
}

TEST_F(Analizator, ExportWithoutANameIsNamedAfterTheClock) {
  Otworz("Sprzedaż do pliku CSV");
  // The test means something only while the stored definition has no file name, so that is made
  // certain first.
  ASSERT_EQ(QU1.NAZWAPLIKU.clip(), "");
  Script script;
  script.OnWindow("Analizator").Press("?GENERUJ").Press("?REZYGNUJ");
  ANALIZATOR(0);
  EXPECT_TRUE(script.Failures().empty()) << script.Failures().front();
  EXPECT_EQ(Komunikaty(script), std::vector<std::string>{"Zakończono eksportowanie danych!"});
  // The expected name is built from CLOCK() read after the export, so it holds only while the
  // clock gives the same value as it did during the export.
  const std::string plik = (dir.path() / ("exc" + std::to_string(CLOCK()) + ".csv")).string();
  EXPECT_TRUE(std::filesystem::exists(plik)) << plik;
  // The generated name is also written back to the definition, so it is known where the data went.
  EXPECT_EQ(QU1.NAZWAPLIKU.clip(), plik);
  EXPECT_TRUE(uruchomione.empty());
}

TEST_F(Analizator, PreviewExportsToAFileOfItsOwnAndLeavesThePersonsFile) {
  Otworz("Sprzedaż do arkusza XLS");
  const std::string wlasny = (dir.path() / "moj.xls").string();
  { std::ofstream(wlasny) << "stary"; }
  // With a program set to open, the export is a preview. The person's file is named and already
  // has content, so writing to the wrong file would show as changed text.
  QU1.NAZWAPLIKU = wlasny;
  QU1.OTWORZPROGRAM = 1;
  Script script;
  script.OnWindow("Analizator").Press("?GENERUJ").Press("?REZYGNUJ");
  ANALIZATOR(2);
  EXPECT_TRUE(script.Failures().empty()) << script.Failures().front();
  EXPECT_TRUE(Komunikaty(script).empty());
  std::ifstream in(wlasny);
  // The extra parentheses around the first iterator keep this from being read as a function
  // declaration.
  std::string tresc((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(tresc, "stary");
  // back() on an empty vector is undefined, so the test must stop here if nothing was launched.
  ASSERT_FALSE(uruchomione.empty());
  const std::string podglad = uruchomione.back();
  EXPECT_NE(podglad, wlasny);
  EXPECT_TRUE(std::filesystem::exists(podglad)) << podglad;  // the viewer still has to read it
  EXPECT_EQ(std::filesystem::path(podglad).extension(), ".xls");
  // The designer leaves the preview file behind for the viewer, so the test has to delete it
  // itself.
  std::filesystem::remove(podglad);
}

TEST_F(Analizator, ExportIntoAMissingFolderSaysNoSuccess) {
  Otworz("Sprzedaż do pliku CSV");
  // The folder brak is never created, so opening the file for writing fails.
  QU1.NAZWAPLIKU = (dir.path() / "brak" / "x.csv").string();
  Script script;
  script.OnWindow("Analizator").Press("?GENERUJ").Press("?REZYGNUJ");
  ANALIZATOR(2);
  const auto k = Komunikaty(script);
  // Exactly one message is allowed: the error, with no report of a finished export after it.
  ASSERT_EQ(k.size(), 1u);
  EXPECT_NE(k[0].find("Błąd tworzenia pliku!"), std::string::npos) << k[0];
}

TEST_F(Analizator, NewStatementSavedWithAccessRowsForEveryGroup) {
  Script script;
  // Choosing fields and giving a name are windows opened from the designer, so their steps are
  // queued under their own titles and run when its buttons open them.
  script.OnWindow("WybierzPola").Choose("?DOSTEPNE", "Nazwa artykułu").Press("?DODAJ").Press("?ZATWIERDZ");
  script.OnWindow("NazwaRaportu").Type("?RAP:NAZWA", "Zestawienie z okna").Press("?ZATWIERDZ");
  // There is no ?REZYGNUJ at the end, because a successful save closes the designer and makes
  // ANALIZATOR return 1.
  script.OnWindow("Analizator").Press("?WYBORPOL").Press("?ZATWIERDZ");
  EXPECT_EQ(ANALIZATOR(1), 1);
  EXPECT_TRUE(script.Failures().empty()) << script.Failures().front();
  EXPECT_EQ(Komunikaty(script), std::vector<std::string>{"Raport został zapisany i jest dostępny pod klawiszem [Wydruki]"});
  const std::string id = Value("select ID_RAPORTU from RAPORT where NAZWA = 'Zestawienie z okna'");
  // An empty id would break the SQL put together below, so the test stops here if the report was
  // not stored.
  ASSERT_FALSE(id.empty());
  EXPECT_EQ(Value("select count(*) from DOSTEPDORAPORTOW where ID_RAPORTU = " + id),
            Value("select count(*) from GRUPAUZYTKOWNIKOW where ID_FIRMY = 1"));
  EXPECT_EQ(Value("select count(*) from DEFINICJA_POLA_KREATORA where ID_RAPORTU = " + id), "1");

  // The same name again: the warning, the designer stays open with its field.
  Script drugi;
  std::size_t pola = 0;
  drugi.OnWindow("WybierzPola").Choose("?DOSTEPNE", "Nazwa artykułu").Press("?DODAJ").Press("?ZATWIERDZ");
  drugi.OnWindow("NazwaRaportu").Type("?RAP:NAZWA", "Zestawienie z okna").Press("?ZATWIERDZ");
  // A refused name keeps the designer open, so the chosen field can still be counted and the
  // window has to be cancelled by hand.
  drugi.OnWindow("Analizator")
      .Press("?WYBORPOL")
      .Press("?ZATWIERDZ")
      .Inspect([&](Window&) { pola = Q1.Records(); })
      .Press("?REZYGNUJ");
  EXPECT_EQ(ANALIZATOR(1), 0);
  EXPECT_EQ(pola, 1u);
  EXPECT_EQ(Komunikaty(drugi),
            std::vector<std::string>{"Raport o podanej nazwie już istnieje. Proszę zmienić nazwę raportu!"});
  // The rows that refer to the report go first and the report itself last. Left in place, it would
  // make the next save under this name fail as a duplicate.
  Db().execute("delete from DOSTEPDORAPORTOW where ID_RAPORTU = " + id);
  Db().execute("delete from DEFINICJA_POLA_KREATORA where ID_RAPORTU = " + id);
  Db().execute("delete from PARAMETRY_RAPORTU where ID_RAPORTU = " + id);
  Db().execute("delete from INTER_RAPORTMENU where ID_RAPORTU = " + id);
  Db().execute("delete from RAPORT where ID_RAPORTU = " + id);
}

TEST_F(Analizator, AFailedAccessRowRollsTheSaveBack) {
  // The trigger makes the access rows fail after the report has been stored. In SQLite
  // raise(abort) undoes only the failing statement, so the missing RAPORT row checked at the end
  // proves that the designer rolled back the whole save.
  Db().executeNative("create trigger odmowa_dostepu before insert on DOSTEPDORAPORTOW begin select raise(abort, "
                     "'odmowa dostępu'); end");
  Script script;
  script.OnWindow("WybierzPola").Choose("?DOSTEPNE", "Nazwa artykułu").Press("?DODAJ").Press("?ZATWIERDZ");
  script.OnWindow("NazwaRaportu").Type("?RAP:NAZWA", "Zestawienie bez dostępu").Press("?ZATWIERDZ");
  script.OnWindow("Analizator").Press("?WYBORPOL").Press("?ZATWIERDZ").Press("?REZYGNUJ");
  EXPECT_EQ(ANALIZATOR(1), 0);
  // Dropped before the checks, since a failed ASSERT would leave the test and keep the trigger in
  // the database for others.
  Db().executeNative("drop trigger odmowa_dostepu");
  const auto k = Komunikaty(script);
  ASSERT_EQ(k.size(), 1u);
  // The message must carry both the general sentence and the reason given by the database.
  EXPECT_NE(k[0].find("Nie udało się zapisać zestawienia."), std::string::npos) << k[0];
  EXPECT_NE(k[0].find("odmowa dostępu"), std::string::npos) << k[0];
  EXPECT_EQ(Value("select count(*) from RAPORT where NAZWA = 'Zestawienie bez dostępu'"), "0");
}

TEST_F(Analizator, TradeDocumentsAreConfirmedOnlyWhenMarked) {
  Otworz("Sprzedaż do pliku CSV");
  QU1.WYBORKONTR2 = 1;
  // Marks with uzycie = 4 are the chosen trade documents; any left over would make the first press
  // succeed.
  Db().execute("delete from zaznaczone where uzycie = 4");
  Script script;
  // The value 9 is neither of the expected results, so a step that never ran fails the checks
  // below instead of passing by chance.
  std::uint8_t przed = 9, po = 9;
  // The same button is pressed twice, with one mark inserted in between: the first press finds
  // nothing, warns and leaves KONTRWYBRANY2 at 0, and the second finds the mark and sets it to 1.
  script.OnWindow("Analizator")
      .Choose("?ZAKLADKI", 2)
      .Press("?WYBIERZDH")
      .Inspect([&](Window&) { przed = QU1.KONTRWYBRANY2; })
      .Inspect([&](Window&) { Db().execute("insert into zaznaczone (uzycie, id_sesji, id) values (4, 1, 1)"); })
      .Press("?WYBIERZDH")
      .Inspect([&](Window&) { po = QU1.KONTRWYBRANY2; })
      .Press("?REZYGNUJ");
  ANALIZATOR(2);
  Db().execute("delete from zaznaczone where uzycie = 4");
  EXPECT_EQ(przed, 0);
  EXPECT_EQ(po, 1);
  const auto k = Komunikaty(script);
  ASSERT_FALSE(k.empty());
  EXPECT_EQ(k[0], "Nie zaznaczono żadnych dokumentów handlowych.");
}

TEST_F(Analizator, GroupingTabChecksTheGroupingsAndFieldChoiceClearsThem) {
  Otworz("Szeroka lista artykułów");
  Script script;
  // The grouping is set directly in QU1, past the window's own controls, so the warning can come
  // only from the check made on entering the third tab.
  script.OnWindow("Analizator")
      .Inspect([](Window&) { QU1.GRUPUJ1 = 1; })  // no warehouse name among the fields
      .Choose("?ZAKLADKI", 3)
      .Press("?REZYGNUJ");
  ANALIZATOR(2);
  const auto k = Komunikaty(script);
  ASSERT_FALSE(k.empty());
  EXPECT_EQ(k[0], "Grupowanie po magazynie jest możliwe tylko gdy pole Nazwa (magazynu) jest wybrane do wyświetlania!");
  // The warning is not enough by itself: the option must be switched off too, or the statement
  // would group by a field it does not show.
  EXPECT_EQ(QU1.GRUPUJ1, 0);
}

}  // namespace
}  // namespace kv
