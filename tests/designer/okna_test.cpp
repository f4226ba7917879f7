// The designer's windows as a person uses them (through the runtime's automation): the field choice,
// the field editor with its canonical conditions and its refusals, the header and closing texts and
// the statement's name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "designer/edycja_pola.h"
#include "designer/katalog_pol.h"
#include "designer/naglowek_stopka_raportu.h"
#include "designer/nazwa_raportu.h"
#include "designer/wybor_pol.h"
#include "definicja_testowa.h"
#include "frame/lifecycle.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/utf8.h"
#include "platform/runtime/window.h"
#include "support/demo_database.h"
#include "support/temp_dir.h"

namespace kv {
namespace {

using automation::Script;
using runtime::Window;

class OknaKreatora : public kvtest::DemoDatabase {
 protected:
  static void SetUpTestSuite() {
    DemoDatabase::SetUpTestSuite();
    // The windows keep their places in the test's own INI file.
    ini_ = std::make_unique<kvtest::TempDir>();
    ZakonczModul();
    kelda::GLO.PATH_INI = ini_->file("okna.ini").string();
    InicjujModul();
  }
  static void TearDownTestSuite() {
    ZakonczModul();
    kelda::GLO.PATH_INI = "";
    ini_.reset();
    DemoDatabase::TearDownTestSuite();
  }
  void SetUp() override {
    DemoDatabase::SetUp();
    NowaDefinicja(QU1, Q1);
    kelda::RAP = kelda::RAPORT{};
    kelda::GLOBALREQUEST = 0;
  }
  void TearDown() override {
    WyczyscDefinicje(QU1, Q1);
    DemoDatabase::TearDown();
  }
  static void Dodaj(const char* grupa, const char* kod) {
    auto p = PoleKatalogu(Db(), grupa, kod);
    ASSERT_TRUE(p) << kod;
    Q1.Buffer() = *p;
    Q1.Add();
  }
  static std::vector<std::string> Komunikaty(const Script& s) {
    std::vector<std::string> out;
    for (const auto& l : s.Log())
      if (l.kind == automation::Shown::Kind::Message) out.push_back(l.text);
    return out;
  }
  static std::unique_ptr<kvtest::TempDir> ini_;
};
std::unique_ptr<kvtest::TempDir> OknaKreatora::ini_;

// "Edycja pól": a group chosen, a field added and one moved up, then confirmed; the definition
// gets them in that order. "Anuluj" and Esc leave it as it was.
TEST_F(OknaKreatora, FieldChoiceRebuildsTheFieldsOnlyWhenConfirmed) {
  Dodaj("Artykuł", "art.Nazwa1");
  Dodaj("Artykuł", "art.Stan");
  Script script;
  std::vector<std::string> grupy;
  std::size_t wybrane = 0;
  script.OnWindow("WybierzPola")
      .Inspect([&](Window& w) {
        grupy = w["?KARTOTEKA"].Entries();
        wybrane = w["?WYBRANE"].Rows().size();
      })
      .Choose("?KARTOTEKA", "Kontrahent")
      .Choose("?DOSTEPNE", "Region")
      .Press("?DODAJ")
      .Press("?GORA")
      .Press("?ZATWIERDZ");
  WYBIERZPOLA(1, "Artykuł");
  EXPECT_TRUE(script.Failures().empty()) << script.Failures().front();
  EXPECT_EQ(kelda::GLOBALRESPONSE, 1);
  EXPECT_EQ(grupy.size(), std::size(kGrupyKatalogu));
  EXPECT_EQ(wybrane, 2u);
  ASSERT_EQ(Q1.Records(), 3u);
  EXPECT_EQ(Q1.At(2).NAZWAPOLA.clip(), "Region");
  EXPECT_EQ(Q1.At(2).NAZWAPOLA_VIEW.clip(), "kon.Pole2");
  EXPECT_EQ(Q1.At(2).KOLEJNOSC, 2);
  EXPECT_EQ(Q1.At(3).KOD.clip(), "art.Stan");

  for (const char* wyjscie : {"?ANULUJ", "Esc"}) {
    SCOPED_TRACE(wyjscie);
    Script anuluj;
    auto& kroki = anuluj.OnWindow("WybierzPola").Press("?USUNWSZYSTKIE");
    if (std::string(wyjscie) == "Esc") kroki.Key("Esc");
    else kroki.Press(wyjscie);
    WYBIERZPOLA(0, "Artykuł");
    EXPECT_TRUE(anuluj.Failures().empty());
    EXPECT_EQ(kelda::GLOBALRESPONSE, 2);
    EXPECT_EQ(Q1.Records(), 3u);
  }
}

// A double click adds an available field and removes a chosen one; adding past the 50th field
// says why and adds nothing.
TEST_F(OknaKreatora, FieldChoiceByDoubleClickAndItsLimit) {
  for (int i = 1; i <= 50; ++i) {
    Q1.Buffer() = testy::P("x.Pole" + std::to_string(i));
    Q1.Add();
  }
  Script script;
  script.OnWindow("WybierzPola")
      .Pick("?DOSTEPNE", "Nazwa artykułu")
      .Pick("?WYBRANE", 1)
      .Pick("?DOSTEPNE", "Nazwa artykułu")
      .Press("?ZATWIERDZ");
  WYBIERZPOLA(0, "Artykuł");
  EXPECT_TRUE(script.Failures().empty()) << script.Failures().front();
  EXPECT_EQ(Komunikaty(script), (std::vector<std::string>{"Zestawienie może mieć najwyżej 50 pól."}));
  ASSERT_EQ(Q1.Records(), 50u);
  EXPECT_EQ(Q1.At(1).KOD.clip(), "x.Pole2");
  EXPECT_EQ(Q1.At(50).KOD.clip(), "art.Nazwa1");
}

// Another source: "Kartoteka" offers nothing, the window works and confirms what it shows.
TEST_F(OknaKreatora, FieldChoiceOfAnotherSource) {
  Dodaj("Artykuł", "art.Nazwa1");
  Script script;
  std::size_t grupy = 99;
  script.OnWindow("WybierzPola").Inspect([&](Window& w) { grupy = w["?KARTOTEKA"].Entries().size(); }).Press("?ZATWIERDZ");
  WYBIERZPOLA(0, "Kontrahent");
  EXPECT_TRUE(script.Failures().empty());
  EXPECT_EQ(grupy, 0u);
  EXPECT_EQ(kelda::GLOBALRESPONSE, 1);
  ASSERT_EQ(Q1.Records(), 1u);
  EXPECT_EQ(Q1.At(1).KOD.clip(), "art.Nazwa1");
}

TEST(PostacKanonicznaWarunku, OperatorsAtTheStart) {
  struct Case {
    const char* wpisany;
    const char* kanoniczny;
  } cases[] = {
      {"", ""},
      {"    ", ""},
      {">=5", ">= 5"},
      {"  >=   5  ", ">= 5"},
      {"=5", "= 5"},
      {"5", "= 5"},
      {"'Kabel'", "= 'Kabel'"},
      {"<> 'a=b'", "<> 'a=b'"},
      {"<='x'", "<= 'x'"},
      {"<3", "< 3"},
      {"> 3", "> 3"},
      {"!=3", "!= 3"},
      {"like 'A%'", " like  'A%'"},
      {"LIKE 'Ż%'", " like  'Ż%'"},
      {"Like'Ż%'", " like  'Ż%'"},
      {"in (1,2)", " in  (1,2)"},
      {"In(1,2)", " in  (1,2)"},
      {"IN ('a')", " in  ('a')"},
      {"is null", " is null"},
      {"IS   NULL", " is null"},
      {"is not null", " is not null"},
      {"Is Not Null", " is not null"},
      {"not like 'A%'", " not like  'A%'"},
      {"NOT IN (1)", " not in  (1)"},
      {"between 1 and 5", " between  1 and 5"},
      {"Not Between 1 and 5", " not between  1 and 5"},
      {"index", "= index"},       // a word that begins like an operator is none
      {"likely", "= likely"},
      {"isnull(a,0)", "= isnull(a,0)"},
      {" like  'A%'", " like  'A%'"},  // already canonical: as it is
  };
  for (const auto& c : cases) EXPECT_EQ(PostacKanonicznaWarunku(c.wpisany), c.kanoniczny) << "„" << c.wpisany << "”";
}

TEST(MaskaPola, TextMasksOfAtMost255Characters) {
  struct Case {
    const char* maska;
    bool zaSzeroka;
  } cases[] = {{"S300", true}, {"s256", true}, {"  s999  ", false}, {"s255", false}, {"s40", false},
               {"S", false},   {"n-14_`2", false}, {"", false}, {"s99999999999999999999", true}, {"d17", false}};
  for (const auto& c : cases) EXPECT_EQ(MaskaZaSzeroka(c.maska), c.zaSzeroka) << c.maska;
}

// "Edycja pola" on the first field: a condition typed in any letter case is confirmed in its
// canonical form; conditions the editor refuses keep the window open with their message and
// change nothing.
TEST_F(OknaKreatora, FieldEditorTakesConditionsAndRefusesWhatIsNone) {
  struct Case {
    const char* co;
    const char* kontrolka;
    std::string tekst;
    const char* komunikat;  // "" taken
    const char* zapisany;
  };
  const std::vector<Case> cases = {
      {"a pattern", "?Q1:FILTR", "LIKE 'Ż%'", "", " like  'Ż%'"},
      {"an alternative", "?Q1:OR1", "is null", "", " is null"},
      {"a comment", "?Q1:FILTR", "= 'x' --", "Warunek pola „Nazwa artykułu” nie jest poprawnym warunkiem SQL: komentarz (--) jest niedozwolony.", ""},
      {"a literal left open", "?Q1:OR2", "= 'x", "Warunek pola „Nazwa artykułu” nie jest poprawnym warunkiem SQL: niezamknięty apostrof.", ""},
      {"a statement of its own", "?Q1:FILTR", "= 1; delete from ARTYKUL", "Warunek pola „Nazwa artykułu” nie jest poprawnym warunkiem SQL: średnik kończy polecenie.", ""},
      {"too long for the field", "?Q1:FILTR", "in ('" + std::string(100, 'a') + "')", "Warunek może mieć najwyżej 99 znaków.", ""},
      {"the longest", "?Q1:FILTR", "= '" + std::string(95, 'a') + "'", "", ""},
      {"backquotes of the main window", "?Q1:FILTR", "= `a;b`", "", "= `a;b`"},
      {"a purchase price without the right", "?Q1:FILTR", "> art.CenaNettoZakupu",
       "Warunek pola „Nazwa artykułu” odwołuje się do cen zakupu, do których nie masz uprawnień.", ""},
  };
  // The warehouse clerk (user 3) has no right to purchase prices in warehouse 2.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.co);
    NowaDefinicja(QU1, Q1);
    Dodaj("Artykuł", "art.Nazwa1");
    const bool bezPrawa = std::string(c.co).find("right") != std::string::npos;
    kelda::GLO.ID_UZYTKOWNIKA = bezPrawa ? 3 : 1;
    kelda::GLO.ID_MAGAZYNU = bezPrawa ? 2 : 1;
    Script script;
    bool otwarte = false;
    auto& kroki = script.OnWindow("EdycjaPola").Type(c.kontrolka, c.tekst).Press("?ZATWIERDZ");
    if (*c.komunikat) {
      kroki.Inspect([&](Window& w) { otwarte = w.IsOpen() && w.Focus() == w.Number(c.kontrolka); }).Press("?REZYGNUJ");
    }
    EdycjaPolaWpisu(1);
    EXPECT_TRUE(script.Failures().empty()) << script.Failures().front();
    const auto komunikaty = Komunikaty(script);
    if (*c.komunikat) {
      EXPECT_EQ(komunikaty, (std::vector<std::string>{c.komunikat}));
      EXPECT_TRUE(otwarte);
      EXPECT_EQ(kelda::GLOBALRESPONSE, 2);
      EXPECT_TRUE(Q1.At(1).FILTR.empty() && Q1.At(1).OR1.empty() && Q1.At(1).OR2.empty());
      continue;
    }
    EXPECT_TRUE(komunikaty.empty()) << komunikaty.front();
    EXPECT_EQ(kelda::GLOBALRESPONSE, 1);
    const PoleZestawienia& p = Q1.At(1);
    const std::string zapisany = std::string(c.kontrolka) == "?Q1:OR1" ? p.OR1.str() : p.FILTR.str();
    EXPECT_EQ(zapisany, *c.zapisany ? std::string(c.zapisany) : PostacKanonicznaWarunku(c.tekst));
  }
  kelda::GLO.ID_UZYTKOWNIKA = 1;
  kelda::GLO.ID_MAGAZYNU = 1;
}

// The rules of opening: a grouping key is not sorted; the sum's caption and value for the fields
// whose total is recomputed; the sum only for numbers; no conditions and no sorting for a field
// that takes none.
TEST_F(OknaKreatora, FieldEditorOpeningRules) {
  struct Case {
    const char *grupa, *kod;
    std::uint8_t grupuj1, grupuj2, podlega;
    bool sortowanie, warunek, suma;
    const char* napis;
    std::uint8_t total;  // after ticking "Sumuj pole" and confirming (0: it cannot be ticked)
  };
  const std::vector<Case> cases = {
      {"Magazyn", "mag.Nazwa", 1, 0, 1, false, true, false, "Sumuj pole", 0},
      {"Magazyn", "mag.Nazwa", 0, 0, 1, true, true, false, "Sumuj pole", 0},
      {"Kategoria asortymentowa", "kat.Nazwa", 0, 1, 1, false, true, false, "Sumuj pole", 0},
      {"Pozycja dokumentu", "poz.MarzaNaPozycji", 0, 0, 1, true, true, true, "Oblicz marżę, narzut średni", 10},
      {"Pozycja dokumentu", "poz.NarzutNaPozycji", 0, 0, 1, true, true, true, "Oblicz marżę, narzut średni", 10},
      {"Pozycja dokumentu", "poz.CenaBrutto", 0, 0, 1, true, true, true, "Oblicz cenę średnią", 10},
      {"Pozycja dokumentu", "poz.Ilosc", 0, 0, 1, true, true, true, "Sumuj pole", 1},
      {"Artykuł", "art.PLU", 0, 0, 0, false, false, true, "Sumuj pole", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.kod) + " " + std::to_string(c.grupuj1) + std::to_string(c.grupuj2));
    NowaDefinicja(QU1, Q1);
    QU1.GRUPUJ1 = c.grupuj1;
    QU1.GRUPUJ2 = c.grupuj2;
    Dodaj(c.grupa, c.kod);
    Q1.Get(1);
    Q1.SORTOWANIE = 1;
    Q1.PODLEGA_WARUNKOM = c.podlega;
    Q1.Put();
    Script script;
    bool sortowanie = false, warunek = false, suma = false;
    std::string napis;
    auto& kroki = script.OnWindow("EdycjaPola").Inspect([&](Window& w) {
      sortowanie = w["?Q1:SORTOWANIE"].Enabled();
      warunek = w["?Q1:FILTR"].Enabled();
      suma = w["?Q1:TOTAL"].Enabled();
      napis = w["?Q1:TOTAL"].Text();
    });
    if (c.suma) kroki.Check("?Q1:TOTAL");
    kroki.Press("?ZATWIERDZ");
    EdycjaPolaWpisu(1);
    EXPECT_TRUE(script.Failures().empty()) << script.Failures().front();
    EXPECT_EQ(sortowanie, c.sortowanie);
    EXPECT_EQ(warunek, c.warunek);
    EXPECT_EQ(suma, c.suma);
    EXPECT_EQ(napis, c.napis);
    EXPECT_EQ(Q1.At(1).SORTOWANIE, c.sortowanie ? 1 : 0);
    EXPECT_EQ(Q1.At(1).TOTAL, c.total);
  }
}

// "Rezygnuj" after every change leaves the entry and the buffer as they were; confirmed, the
// caption, width, mask, sorting, alignment and the font of the font dialog are the entry's.
TEST_F(OknaKreatora, FieldEditorCancelAndConfirm) {
  Dodaj("Artykuł", "art.Nazwa1");
  const PoleZestawienia przed = Q1.At(1);
  {
    Script script;
    script.OnWindow("EdycjaPola")
        .Type("?Q1:NAZWAPOLA", "Towar")
        .Type("?Q1:FILTR", "= 'x'")
        .Choose("?Q1:SORTOWANIE", "Malejąco")
        .Press("?REZYGNUJ");
    Q1.Get(1);
    EdycjaPola();
    EXPECT_TRUE(script.Failures().empty());
    EXPECT_EQ(kelda::GLOBALRESPONSE, 2);
    EXPECT_EQ(Q1.Buffer().NAZWAPOLA, przed.NAZWAPOLA);
    EXPECT_EQ(Q1.Buffer().SORTOWANIE, 0);
    EXPECT_TRUE(Q1.Buffer().FILTR.empty());
  }
  Script script;
  script.AnswerFontDialog("Tahoma", 9);
  script.OnWindow("EdycjaPola")
      .Type("?Q1:NAZWAPOLA", "Towar")
      .Type("?Q1:SZEROKOSCKOLUMNY", "120")
      .Type("?Q1:MASKA", "s30")
      .Choose("?Q1:SORTOWANIE", "Malejąco")
      .Choose("?Q1:WYROWNANIE", "Wycentrowane")
      .Press("?CZCIONKA")
      .Press("?ZATWIERDZ");
  EdycjaPolaWpisu(1);
  EXPECT_TRUE(script.Failures().empty()) << script.Failures().front();
  EXPECT_EQ(kelda::GLOBALRESPONSE, 1);
  const PoleZestawienia& p = Q1.At(1);
  EXPECT_EQ(p.NAZWAPOLA.clip(), "Towar");
  EXPECT_EQ(p.SZEROKOSCKOLUMNY, 120);
  EXPECT_EQ(p.MASKA.clip(), "s30");
  EXPECT_EQ(p.SORTOWANIE, 2);
  EXPECT_EQ(p.WYROWNANIE, 1);
  EXPECT_EQ(p.FONT_NAZWA.clip(), "Tahoma");
  EXPECT_EQ(p.FONT_ROZMIAR, 9);
  EXPECT_EQ(p.IKONA, 2);
  EXPECT_EQ(p.NAZWAPOLA_VIEW, przed.NAZWAPOLA_VIEW);

  // A mask too wide is refused; an entry the statement does not have is not edited.
  Script maska;
  maska.OnWindow("EdycjaPola").Type("?Q1:MASKA", "S300").Press("?ZATWIERDZ").Key("Esc");
  EdycjaPolaWpisu(1);
  EXPECT_EQ(Komunikaty(maska), (std::vector<std::string>{"Maska nie może być większa niż 255 znaków!"}));
  EXPECT_EQ(kelda::GLOBALRESPONSE, 2);
  EXPECT_EQ(Q1.At(1).MASKA.clip(), "s30");
  Script brak;
  EdycjaPolaWpisu(5);
  EXPECT_EQ(Komunikaty(brak), (std::vector<std::string>{"Zestawienie nie ma pola nr 5."}));
  EXPECT_EQ(kelda::GLOBALRESPONSE, 2);
}

// "Dane raportu": an empty name or one of blanks is refused and the window stays; a longer name
// than the entry takes is cut to 50; "Rezygnuj" after typing, and Esc, leave the name as it was.
TEST_F(OknaKreatora, StatementName) {
  const std::string dluga = "Zestawienie sprzedaży towarów według kontrahentów i magazynów";
  struct Case {
    std::vector<std::string> nazwy;  // typed one after another, each confirmed
    std::string dopisana;            // then typed and not confirmed
    const char* wyjscie;             // then pressed ("" none)
    std::size_t odmowy;
    std::uint8_t odpowiedz;
    std::string nazwa;
  };
  const std::vector<Case> cases = {
      {{"Nowe zestawienie"}, "", "", 0, 1, "Nowe zestawienie"},
      {{""}, "", "?REZYGNUJ", 1, 2, "Stara nazwa"},
      {{"     ", "Obroty"}, "", "", 1, 1, "Obroty"},
      {{dluga}, "", "", 0, 1, std::string(utf8::Clip(utf8::Left(dluga, 50)))},
      {{}, "Nie zapisuj", "?REZYGNUJ", 0, 2, "Stara nazwa"},
      {{}, "Nie zapisuj", "Esc", 0, 2, "Stara nazwa"},
      {{"Z żądaniem wyboru"}, "", "", 0, 1, "Z żądaniem wyboru"},
  };
  ASSERT_GT(utf8::Length(dluga), 50u);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nazwa + " " + c.dopisana + c.wyjscie);
    kelda::RAP.NAZWA = "Stara nazwa";
    kelda::GLOBALREQUEST = c.nazwa == "Z żądaniem wyboru" ? 4 : 0;
    Script script;
    auto& kroki = script.OnWindow("NazwaRaportu");
    for (const auto& n : c.nazwy) kroki.Type("?RAP:NAZWA", n).Press("?ZATWIERDZ");
    if (!c.dopisana.empty()) kroki.Type("?RAP:NAZWA", c.dopisana);
    if (std::string(c.wyjscie) == "Esc") kroki.Key("Esc");
    else if (*c.wyjscie) kroki.Press(c.wyjscie);
    NAZWARAPORTU();
    EXPECT_TRUE(script.Failures().empty()) << script.Failures().front();
    EXPECT_EQ(Komunikaty(script).size(), c.odmowy);
    for (const auto& k : Komunikaty(script)) EXPECT_EQ(k, "Proszę wprowadzić nazwę raportu!");
    EXPECT_EQ(kelda::GLOBALRESPONSE, c.odpowiedz);
    EXPECT_EQ(kelda::RAP.NAZWA.clip(), c.nazwa);
  }
}

// "Nagłówek i zakończenie raportu": the texts are the definition's; both cleared, nothing is left
// to print; confirmed even when the caller asked for a choice; Esc does nothing (no cancel) and
// the close box leaves the texts as typed.
TEST_F(OknaKreatora, HeaderAndClosingTexts) {
  QU1.OPISNAGLOWKARAPORTU = "Raport przedstawia\r\nwartości magazynu.";
  QU1.OPISZAKONCZENIARAPORT = "Sporządził: ";
  std::string naglowek;
  {
    Script script;
    script.OnWindow("NaglowekStopkaRaportu")
        .Inspect([&](Window& w) { naglowek = w["?QU1:OPISNAGLOWKARAPORTU"].Text(); })
        .Type("?QU1:OPISNAGLOWKARAPORTU", "")
        .Type("?QU1:OPISZAKONCZENIARAPORT", "")
        .Press("?ZATWIERDZ");
    kelda::GLOBALREQUEST = 4;
    NAGLOWEKSTOPKARAPORTU();
    EXPECT_TRUE(script.Failures().empty()) << script.Failures().front();
  }
  EXPECT_EQ(naglowek, "Raport przedstawia\r\nwartości magazynu.");
  EXPECT_EQ(kelda::GLOBALRESPONSE, 1);
  EXPECT_TRUE(QU1.OPISNAGLOWKARAPORTU.empty());
  EXPECT_TRUE(QU1.OPISZAKONCZENIARAPORT.empty());

  Script script;
  bool otwarte = false;
  script.OnWindow("NaglowekStopkaRaportu")
      .Type("?QU1:OPISZAKONCZENIARAPORT", "Zatwierdził: Anna Nowak")
      .Key("Esc")
      .Inspect([&](Window& w) { otwarte = w.IsOpen(); })
      .Close();
  NAGLOWEKSTOPKARAPORTU();
  EXPECT_TRUE(script.Failures().empty()) << script.Failures().front();
  EXPECT_TRUE(otwarte);
  EXPECT_EQ(kelda::GLOBALRESPONSE, 2);
  EXPECT_EQ(QU1.OPISZAKONCZENIARAPORT.clip(), "Zatwierdził: Anna Nowak");

  // A text longer than the definition holds is not cut off unseen.
  Script dlugi;
  dlugi.OnWindow("NaglowekStopkaRaportu")
      .Type("?QU1:OPISNAGLOWKARAPORTU", std::string(1200, 'a'))
      .Press("?ZATWIERDZ")
      .Close();
  NAGLOWEKSTOPKARAPORTU();
  EXPECT_EQ(Komunikaty(dlugi), (std::vector<std::string>{"Nagłówek raportu może mieć najwyżej 999 znaków."}));
}

}  // namespace
}  // namespace kv
