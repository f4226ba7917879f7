// The printed statement (GeneracjaRaportu) as its trace shows it: the demo statements of the demo
// database (groups, counters with their resets, summaries with sums and ratios, the page break of a
// warehouse, landscape pages, the table style, the header modes, the user's texts), definitions of
// the tests' own where a case needs one (416 against 417 width units, description lines, a statement
// that fails, an empty result), and the plain-text route.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "designer/generacja_raportu.h"
#include "designer/katalog_pol.h"
#include "designer/zapis_zestawienia.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/report/page_painter.h"
#include "platform/runtime/report/printer.h"
#include "platform/sulrun/config.h"
#include "platform/tarvix/tarvix.h"
#include "slad_zestawienia.h"
#include "druk_zestawien.h"

namespace kv {
namespace {

using kelda::GLO;
using kvtest::CzytajSladZestawienia;
using kvtest::LiczbaSladu;
using kvtest::PasmoSladu;
using kvtest::SladZestawienia;

class WydrukZestawienia : public kvtest::DrukZestawien {
 protected:
  void SetUp() override {
    DrukZestawien::SetUp();
    GLO.ZAKRESOPIS = "01.01.2024 - 30.06.2024";
    GLO.WYDRUKOWANOZPROGRAMU = "Wydrukowano z programu Orvane";
  }
  void TearDown() override {
    GLO.WYDRUKOWANOZPROGRAMU = "";
    DrukZestawien::TearDown();
  }
  // A new definition of the current warehouse's articles.
  static void Nowa() {
    NowaDefinicja(QU1, Q1);
    QU1.FILTR0 = 1;
    QU1.NAGLOWEKRAPORTU = "Zestawienie testowe";
  }
  static void Dodaj(const char* grupa, const char* kod, std::uint8_t total = kBezSumy, std::int32_t szerokosc = 0) {
    std::optional<PoleZestawienia> p = PoleKatalogu(Db(), grupa, kod);
    ASSERT_TRUE(p) << kod;
    p->TOTAL = total;
    if (szerokosc > 0) p->SZEROKOSCKOLUMNY = szerokosc;
    Q1.Buffer() = *p;
    Q1.Add();
  }
  // Changes field n of the thread's definition.
  template <class F>
  static void Zmien(std::size_t n, F zmiana) {
    Q1.Get(n);
    zmiana(Q1.Buffer());
    Q1.Put();
  }
  // Prints the thread's definition; GLOBALRESPONSE after the run.
  int Drukuj() {
    slad.clear();
    wydrukow = 0;
    GeneracjaRaportu(0);
    return kelda::GLOBALRESPONSE;
  }
};

// The counter of a group header (its first text) or of a position.
int Licznik(const PasmoSladu& p) { return std::atoi(p.Teksty().at(0).c_str()); }

// "Zestawienie magazynowe z licznikami": both warehouses by warehouse, category and article, every
// counter restarting under its group, the second warehouse on a page of its own, the summaries of
// every level adding up, the margin recomputed from the sums.
TEST_F(WydrukZestawienia, TheCountersStatementOfTheDemo) {
  ODCZYTRAPORTU(Id("Zestawienie magazynowe z licznikami"));
  automation::Script script;
  ASSERT_EQ(Drukuj(), 1) << ::testing::PrintToString(Komunikaty(script));
  ASSERT_EQ(wydrukow, 1);
  EXPECT_EQ(tytul, "GeneracjaRaportu");
  const SladZestawienia s = CzytajSladZestawienia(slad);
  ASSERT_GT(s.strony.size(), 2u);
  EXPECT_EQ(s.strony[0], (std::pair<int, int>{8268, 11693}));  // portrait: 7,048 of 7,500

  // Header and captions once, at the top.
  ASSERT_EQ(s.Pasma("NAGLOWEKRAPORTU").size(), 1u);
  EXPECT_EQ(s.pasma[0].nazwa, "NAGLOWEKLOGO");  // the header text (mode 1)
  EXPECT_EQ(s.Pasma("NAGLOWEKRAPORTU")[0]->Tekst("QU1:NAGLOWEKRAPORTU"), "Zestawienie magazynowe z licznikami");
  EXPECT_EQ(s.Pasma("NAGLOWEKRAPORTU")[0]->Tekst("REPORTRUNDATE"), "15.07.2024");
  EXPECT_EQ(s.Pasma("NAGLOWEKRAPORTU")[0]->Tekst("OPISPROMPT"), "Zakres dat:");
  EXPECT_EQ(s.Pasma("NAGLOWEKRAPORTU")[0]->Tekst("OPISWARTOSC"), "01.01.2024 - 30.06.2024");
  ASSERT_EQ(s.Pasma("NAGLOWEKTABELI").size(), 1u);
  EXPECT_FALSE(s.Ma("NAGLOWEKTABELI1"));
  EXPECT_EQ(s.Pasma("NAGLOWEKTABELI")[0]->Teksty(),
            (std::vector<std::string>{"Lp", "Nr katalogowy", "Dokument", "Ilość", "Wartość netto", "Wartość zakupu netto",
                                      "Marża %"}));

  // Walk the bands: counters and resets, summaries per level.
  const auto magazyny = s.Pasma("NAGLOWEK1");
  ASSERT_EQ(magazyny.size(), 2u);
  EXPECT_EQ(magazyny[0]->Teksty(), (std::vector<std::string>{"1", "Magazyn główny"}));
  EXPECT_EQ(magazyny[1]->Teksty()[0], "2");
  // The second warehouse starts a page, after the first's summary.
  int poprzednia = 0;
  std::string przed;
  int kat = 0, art = 0, poz = 0, nowychStron = 0;
  Decimal iloscPozycji, iloscArtykulu;
  std::map<std::string, int> bledy;
  for (std::size_t i = 0; i + 1 < s.pasma.size(); ++i) {
    const PasmoSladu& p = s.pasma[i];
    if (p.nazwa == "PODS1") {
      EXPECT_EQ(przed, "PODSUMOWANIE1");
      EXPECT_GT(p.strona, poprzednia) << "a warehouse on a page of its own";
      EXPECT_EQ(s.pasma.at(i + 1).nazwa, "NAGLOWEK1");
      ++nowychStron;
    } else if (p.nazwa == "NAGLOWEK1") {
      kat = 0;
    } else if (p.nazwa == "NAGLOWEK2") {
      EXPECT_EQ(Licznik(p), ++kat) << "category counter on page " << p.strona;
      art = 0;
    } else if (p.nazwa == "NAGLOWEK3") {
      EXPECT_EQ(Licznik(p), ++art) << "article counter on page " << p.strona;
      poz = 0;
      iloscArtykulu = Decimal();
    } else if (p.nazwa == "POZYCJA") {
      EXPECT_EQ(Licznik(p), ++poz) << "position counter on page " << p.strona;
      // The quantity is fourth from the end: a blank catalogue number is not in the trace.
      const std::vector<std::string> teksty = p.Teksty();
      const Decimal ilosc = LiczbaSladu(teksty.at(teksty.size() - 4));
      iloscPozycji += ilosc;
      iloscArtykulu += ilosc;
    } else if (p.nazwa == "PODSUMOWANIE3") {
      EXPECT_EQ(przed, "POZYCJA");
      EXPECT_EQ(LiczbaSladu(p.Teksty().at(1)), iloscArtykulu) << "article summary on page " << p.strona;
    }
    if (p.nazwa != "STOPKA") {
      przed = p.nazwa;
      poprzednia = p.strona;
    }
  }
  EXPECT_EQ(nowychStron, 1);
  // The whole: the positions' quantities, the two warehouses' sums, the margin of the sums.
  const auto calosc = s.Pasma("PODSUMOWANIE");
  ASSERT_EQ(calosc.size(), 1u);
  const std::vector<std::string> t = calosc[0]->Teksty();
  ASSERT_EQ(t.size(), 5u);
  EXPECT_EQ(t[0], "Podsumowanie całości:");
  EXPECT_EQ(LiczbaSladu(t[1]), iloscPozycji);
  const auto mag = s.Pasma("PODSUMOWANIE1");
  ASSERT_EQ(mag.size(), 2u);
  EXPECT_EQ(mag[0]->Teksty()[0], "Podsumowanie magazynu:");
  for (std::size_t k = 1; k <= 3; ++k)
    EXPECT_EQ(LiczbaSladu(mag[0]->Teksty()[k]) + LiczbaSladu(mag[1]->Teksty()[k]), LiczbaSladu(t[k])) << k;
  const Decimal netto = LiczbaSladu(t[2]), zakup = LiczbaSladu(t[3]);
  EXPECT_EQ(LiczbaSladu(t[4]), ((netto - zakup) / netto * Decimal(100)).rounded(2));
  // Categories close before their warehouse's summary, articles before their category's.
  EXPECT_EQ(s.pasma[s.pasma.size() - 2].nazwa, "PODSUMOWANIE");
  // The footer: page of pages and the program's text.
  const auto stopka = s.Pasma("STOPKA");
  ASSERT_EQ(stopka.size(), s.strony.size());
  EXPECT_EQ(stopka[0]->Tekst("STRONA"), "Strona");
  EXPECT_EQ(stopka[0]->Tekst("REPORTPAGENUMBER"), "1");
  EXPECT_EQ(stopka[0]->Tekst("CPCSPGOFPGSTR"), std::to_string(s.strony.size()));
  EXPECT_EQ(stopka[0]->Tekst("GLO:WYDRUKOWANOZPROGRAMU"), "Wydrukowano z programu Orvane");
  EXPECT_TRUE(script.Failures().empty()) << ::testing::PrintToString(script.Failures());
}

// 10 + 417 x 18 = 7,516: past the portrait body, the page turns; 416 units stay portrait.
TEST_F(WydrukZestawienia, FourHundredSeventeenUnitsTurnThePage) {
  for (const int szerokosc : {416, 417}) {
    SCOPED_TRACE(szerokosc);
    Nowa();
    Dodaj("Artykuł", "art.Nazwa1", kBezSumy, szerokosc);
    automation::Script script;
    ASSERT_EQ(Drukuj(), 1);
    const SladZestawienia s = CzytajSladZestawienia(slad);
    ASSERT_FALSE(s.strony.empty());
    const bool pozioma = szerokosc == 417;
    EXPECT_EQ(s.strony[0], pozioma ? (std::pair<int, int>{11693, 8268}) : (std::pair<int, int>{8268, 11693}));
    const PasmoSladu& naglowek = *s.Pasma("NAGLOWEKRAPORTU").at(0);
    int linia = 0, data = 0;
    for (const auto& e : naglowek.elementy) {
      if (e.etykieta == "LINE2") linia = e.w;
      if (e.etykieta == "REPORTRUNDATE") data = e.x;
    }
    EXPECT_EQ(linia, pozioma ? 10900 : 7500);
    EXPECT_EQ(data, pozioma ? 346 + 6820 + 3400 : 384 + 6820);
    // The footer at the foot of the page it is on.
    const PasmoSladu& stopka = *s.Pasma("STOPKA").at(0);
    EXPECT_LT(stopka.y + 300, s.strony[0].second);
    EXPECT_GT(stopka.y, s.strony[0].second - 1500);
  }
}

// Style 1: the caption box and the group lines as wide as the columns, grey, a vertical line after
// every column; the header modes: 0 no header band, 1 the text, 2 the logo, 3 both.
TEST_F(WydrukZestawienia, TableStyleAndHeaderModes) {
  struct Przypadek {
    std::uint8_t styl, naglowek, dwieLinie;
  };
  for (const Przypadek c : {Przypadek{0, 0, 0}, Przypadek{1, 1, 1}, Przypadek{1, 2, 0}, Przypadek{0, 3, 1}}) {
    SCOPED_TRACE(::testing::Message() << int(c.styl) << "/" << int(c.naglowek) << "/" << int(c.dwieLinie));
    Nowa();
    QU1.GRUPUJ2 = 1;
    QU1.LP4 = 1;
    QU1.STYLRAPORTU = c.styl;
    QU1.DRUKUJNAGLOWEK = c.naglowek;
    QU1.ROZMIARNAGLOWKA = c.dwieLinie;
    Dodaj("Kategoria asortymentowa", "kat.Nazwa");
    Dodaj("Artykuł", "art.Nazwa1", kBezSumy, 150);
    Dodaj("Artykuł", "art.Stan", kSuma, 60);
    automation::Script script;
    ASSERT_EQ(Drukuj(), 1);
    const SladZestawienia s = CzytajSladZestawienia(slad);
    const int koniec = 10 + 21 * 18 + 150 * 18 + 60 * 18;  // the positions' x after the last column
    const PasmoSladu& podpisy = *s.Pasma(c.dwieLinie ? "NAGLOWEKTABELI1" : "NAGLOWEKTABELI").at(0);
    EXPECT_EQ(podpisy.Teksty().front(), "Lp");
    const std::string ramka = c.dwieLinie ? "BOX1:2" : "BOX1";
    std::vector<int> linie;
    for (const auto& e : podpisy.elementy) {
      if (e.etykieta == ramka) {
        EXPECT_EQ(e.w, c.styl == 1 ? koniec : 7500);
        EXPECT_EQ(e.wypelnienie, "#E3E3E3");
      }
      if (e.rodzaj == "linia" && e.etykieta.empty()) linie.push_back(e.x - 384);
    }
    if (c.styl == 1) {
      EXPECT_EQ(linie, (std::vector<int>{10 + 378 + 2700, koniec}));
    } else {
      EXPECT_TRUE(linie.empty());
    }
    for (const auto& e : s.Pasma("NAGLOWEK2").at(0)->elementy)
      if (e.etykieta == "LINE4") EXPECT_EQ(e.w, c.styl == 1 ? koniec : 7500);
    // The header band by its mode.
    const auto logo = s.Pasma("NAGLOWEKLOGO");
    ASSERT_EQ(logo.size(), c.naglowek == 0 ? 0u : 1u);
    if (c.naglowek != 0) {
      bool obraz = false;
      for (const auto& e : logo[0]->elementy) obraz = obraz || e.rodzaj == "obraz";
      EXPECT_EQ(obraz, c.naglowek >= 2);
      EXPECT_EQ(logo[0]->Tekst("NAGLOWEKFIRMOWY").empty(), c.naglowek == 2);
    }
  }
}

// The user's texts above the captions and below the totals; the description lines of a
// contractor, a price column and the period, a contractor no longer there as an empty line.
TEST_F(WydrukZestawienia, UserTextsAndDescriptionLines) {
  const std::string kontrahent = Value("select min(ID_KONTRAHENTA) from KONTRAHENT where ID_FIRMY = 1");
  const std::string cena = Value("select min(ID_CENY) from CENA where ID_FIRMY = 1");
  struct Przypadek {
    std::string id1, id3;
    std::string prompt;
    std::vector<std::string> wartosci;
  };
  const std::string nazwaK = Value("select NAZWA from KONTRAHENT where ID_KONTRAHENTA = " + kontrahent);
  const std::string nazwaC = Value("select NAZWA from CENA where ID_CENY = " + cena);
  for (const Przypadek& c :
       {Przypadek{kontrahent, cena, "Dane dla kontrahenta:\nCena sprzedaży:\nZakres dat:",
                  {nazwaK, nazwaC, "01.01.2024 - 30.06.2024"}},
        // an empty first line: the trace leaves it out, the period stays on the second line
        Przypadek{"987654", "0", "Dane dla kontrahenta:\nZakres dat:", {"01.01.2024 - 30.06.2024"}}}) {
    SCOPED_TRACE(c.id1);
    Nowa();
    QU1.ID1 = std::stod(c.id1);
    QU1.ID3 = std::stod(c.id3);
    QU1.OPISNAGLOWKARAPORTU = "Tekst nad kolumnami.";
    QU1.OPISZAKONCZENIARAPORT = "Tekst pod sumami.";
    Dodaj("Artykuł", "art.Nazwa1");
    Dodaj("Artykuł", "hz3.StanArtykulu", kSuma);
    automation::Script script;
    ASSERT_EQ(Drukuj(), 1) << ::testing::PrintToString(Komunikaty(script));
    const std::string surowy = slad;
    // The multi-line texts come as one item a line.
    const SladZestawienia s = CzytajSladZestawienia(surowy);
    const PasmoSladu& naglowek = *s.Pasma("NAGLOWEKRAPORTU").at(0);
    std::string prompt;
    std::vector<std::string> wartosci;
    for (const auto& e : naglowek.elementy) {
      if (e.etykieta == "OPISPROMPT") prompt += (prompt.empty() ? "" : "\n") + e.tekst;
      if (e.etykieta == "OPISWARTOSC") wartosci.push_back(e.tekst);
    }
    EXPECT_EQ(prompt, c.prompt);
    EXPECT_EQ(wartosci, c.wartosci);
    const std::vector<std::string> kolejnosc = {"NAGLOWEKRAPORTU", "NAGLOWEKRAPORTUUZYTKOWNIKA", "NAGLOWEKTABELI1"};
    for (std::size_t i = 0; i < kolejnosc.size(); ++i) EXPECT_EQ(s.pasma[i].nazwa, kolejnosc[i]);
    EXPECT_EQ(s.Pasma("NAGLOWEKRAPORTUUZYTKOWNIKA")[0]->Tekst("QU1:OPISNAGLOWKARAPORTU"), "Tekst nad kolumnami.");
    const PasmoSladu& ostatnie = s.pasma[s.pasma.size() - 2];
    EXPECT_EQ(ostatnie.nazwa, "STOPKARAPORTUUZYTKOWNIKA");
    EXPECT_EQ(ostatnie.Tekst("QU1:OPISZAKONCZENIARAPORT"), "Tekst pod sumami.");
  }
}

// Without sums the statement closes with its line; an empty result with sums shows them as 0; only
// group fields chosen: headers and summaries, no positions.
TEST_F(WydrukZestawienia, ClosingLineEmptyResultAndOnlyGroupFields) {
  Nowa();
  Dodaj("Artykuł", "art.Nazwa1");
  {
    automation::Script script;
    ASSERT_EQ(Drukuj(), 1);
    const SladZestawienia s = CzytajSladZestawienia(slad);
    EXPECT_TRUE(s.Ma("PODSUMOWANIECALOSCI1"));
    EXPECT_FALSE(s.Ma("PODSUMOWANIE"));
  }
  Dodaj("Artykuł", "art.Stan", kSuma);
  Zmien(1, [](PoleZestawienia& p) { p.FILTR = "= 'Nie ma takiego artykułu'"; });
  {
    automation::Script script;
    ASSERT_EQ(Drukuj(), 1);
    const SladZestawienia s = CzytajSladZestawienia(slad);
    EXPECT_FALSE(s.Ma("POZYCJA"));
    ASSERT_EQ(s.Pasma("PODSUMOWANIE").size(), 1u);
    EXPECT_EQ(s.Pasma("PODSUMOWANIE")[0]->Teksty(), (std::vector<std::string>{"Podsumowanie całości:", "0,000"}));
  }
  Nowa();
  QU1.GRUPUJ3 = 1;
  Dodaj("Artykuł", "art.Nazwa1");
  {
    automation::Script script;
    ASSERT_EQ(Drukuj(), 1);
    const SladZestawienia s = CzytajSladZestawienia(slad);
    EXPECT_FALSE(s.Ma("POZYCJA"));
    EXPECT_EQ(s.Pasma("NAGLOWEK3").size(), std::stoul(Value("select count(distinct NAZWA) from ARTYKUL where ID_MAGAZYNU = 1")));
  }
}

// A statement that fails: "Błąd wykonania zestawienia." with the database's text, nothing printed,
// not completed; a condition the checker refuses the same with its reason.
TEST_F(WydrukZestawienia, AFailingStatementPrintsNothing) {
  for (const bool odrzucony : {false, true}) {
    SCOPED_TRACE(odrzucony);
    Nowa();
    Dodaj("Artykuł", "art.Nazwa1");
    Dodaj("Artykuł", "art.Stan", kSuma);
    if (odrzucony) {
      Zmien(1, [](PoleZestawienia& p) { p.FILTR = "= 'a'; delete from ARTYKUL"; });
    } else {
      Zmien(2, [](PoleZestawienia& p) { p.NAZWAPOLA_VIEW = "art.NieMaTakiejKolumny"; });
    }
    automation::Script script;
    EXPECT_EQ(Drukuj(), 2);
    EXPECT_EQ(wydrukow, 0);
    const auto k = Komunikaty(script);
    ASSERT_EQ(k.size(), 1u);
    EXPECT_EQ(k[0].rfind("Błąd wykonania zestawienia.\n", 0), 0u) << k[0];
    EXPECT_NE(k[0].find(odrzucony ? "średnik kończy polecenie" : "NieMaTakiejKolumny"), std::string::npos) << k[0];
  }
  EXPECT_NE(Value("select count(*) from ARTYKUL"), "0");
}

// In plain-text mode the bands are announced to the plain-text library: the printed text holds the
// title, the captions, the rows and the summaries; the logo band is left out.
TEST_F(WydrukZestawienia, PlainTextRoute) {
  ODCZYTRAPORTU(Id("Cennik tablicowy z logo"));
  std::string tekst;
  tarvix::SetRawPrinter([&](const std::string&, const std::string&, const std::string& bytes, std::string&) {
    tekst = bytes;
    return true;
  });
  GLO.DRUKUJTEKSTOWO = 2;
  automation::Script script;
  const int wynik = Drukuj();
  GLO.DRUKUJTEKSTOWO = 0;
  tarvix::SetRawPrinter(nullptr);
  EXPECT_EQ(wynik, 1);
  // (the printer's text is in its code page: the parts looked for are plain ASCII)
  for (const char* czesc : {"Cennik tablicowy z logo", "Nazwa artyku", "Aparatura", "Grzejnik olejowy z termostatem",
                            "Ceny obowi", "Cennik nie stanowi oferty"})
    EXPECT_NE(tekst.find(czesc), std::string::npos) << czesc;
  EXPECT_EQ(tekst.find("Poznan-Nowe Miasto"), std::string::npos) << "the company header of the logo band";
  EXPECT_EQ(tekst.find("Pozna\xf1-Nowe Miasto"), std::string::npos) << "the company header of the logo band";
}

}  // namespace
}  // namespace kv
