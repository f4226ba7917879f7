// Saved statements: what a save writes and a load gives back, the names it refuses, and a save that
// fails leaving nothing behind. Every test runs in a transaction rolled back at its end.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "designer/zapis_zestawienia.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/errors.h"
#include "support/demo_database.h"

namespace kv {
namespace {

class Zapis : public kvtest::DemoDatabase {
 protected:
  void SetUp() override {
    DemoDatabase::SetUp();
    Db().begin();
    kelda::RAP = kelda::RAPORT{};
    WyczyscDefinicje(QU1, Q1);
  }
  void TearDown() override {
    Db().rollback();
    WyczyscDefinicje(QU1, Q1);
    DemoDatabase::TearDown();
  }

  static PoleZestawienia Pole(const std::string& kod, std::uint8_t sort, std::uint8_t total) {
    PoleZestawienia p;
    p.NAZWAPOLA = "Pole " + kod;
    p.TABELA = "Pozycja dokumentu";
    p.NAZWAPOLA_VIEW = kod;
    p.KOD = kod;
    p.TYPDANYCH = "dec";
    p.MASKA = "n-14_`2";
    p.SZEROKOSCKOLUMNY = 61;
    p.SORTOWANIE = sort;
    p.TOTAL = total;
    p.FILTR = "> 'a'";
    p.OR1 = "< 0";
    p.OR2 = "= 7";
    p.PODLEGA_WARUNKOM = 1;
    p.WYROWNANIE = 2;
    p.FONT_ROZMIAR = 9;
    p.FONT_NAZWA = "Tahoma";
    return p;
  }

  // Saves the thread's definition as a new statement of `nazwa`; its id, or 0 when refused.
  static double NowyRaport(const std::string& nazwa) {
    kelda::RAP = kelda::RAPORT{};
    kelda::RAP.NAZWA = nazwa;
    return ZAPISZRAPORT(1) == 1 ? kelda::RAP.ID_RAPORTU : 0;
  }
};

// Every option but the confirmations and every field of every entry come back; BYTE options
// keep their values, the entries their order.
TEST_F(Zapis, ADefinitionComesBackAsItWasSaved) {
  PolaZestawienia puste;
  NowaDefinicja(QU1, puste);
  QU1.USUWAJPUSTENAGLOWKI = 1;
  QU1.WYBORKONTR1 = 1;
  QU1.WYBORKONTR2 = 1;
  QU1.WYBORKONTR3 = 1;
  QU1.KONTRWYBRANY1 = QU1.KONTRWYBRANY2 = QU1.KONTRWYBRANY3 = 1;
  QU1.FILTR0 = 3;
  QU1.FILTR1 = 2;
  QU1.FILTR3 = 1;
  QU1.FILTR4 = 2;
  QU1.FILTR7 = 0;
  QU1.GRUPUJ1 = 1;
  QU1.GRUPUJ2 = 2;
  QU1.POMINPOZYCJE3 = 1;
  QU1.LP1 = QU1.LP2 = QU1.LP3 = QU1.LP4 = 1;
  QU1.ZERUJLP2 = QU1.ZERUJLP3 = QU1.ZERUJLP4 = 1;
  QU1.SZEROKOSCLP = 33;
  QU1.TOP = 250;
  QU1.RODZAJRAPORTU = 2;
  QU1.NAGLOWEKRAPORTU = "Tytuł zestawienia";
  QU1.ROZMIARNAGLOWKA = 0;
  QU1.OPISNAGLOWKARAPORTU = "Nad\r\nzestawieniem";
  QU1.OPISZAKONCZENIARAPORT = "Pod zestawieniem";
  QU1.NAZWAPLIKU = "/home/ksiegowa/eksport.csv";
  QU1.EKSPORTUJNAGLOWKI = 1;
  QU1.STYLRAPORTU = 1;
  QU1.PAGEGR1 = QU1.PAGEGR2 = QU1.PAGEGR3 = 1;
  QU1.FLAGA1 = 1;
  QU1.ID1 = 12;
  QU1.ID2 = 4;
  QU1.ID3 = 2;
  QU1.DRUKUJNAGLOWEK = 3;
  QU1.OTWORZPROGRAM = 1;
  Q1.Buffer() = Pole("poz.Ilosc", 1, kSuma);
  Q1.Add();
  Q1.Buffer() = Pole("poz.MarzaNaPozycji", 2, kSumaWskaznika);
  Q1.Add();
  const OpcjeZestawienia zapisane = QU1;
  const PolaZestawienia pola = Q1;
  const double id = NowyRaport("Zestawienie próbne");
  ASSERT_GT(id, 0);

  WyczyscDefinicje(QU1, Q1);
  ODCZYTRAPORTU(static_cast<std::int32_t>(id));
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  // Every field of the group, by its name: the confirmations are not stored.
  const kelda::GroupDef* grupa = nullptr;
  for (int g = 0; g < kelda::kGroupCount; ++g)
    if (std::string(kelda::Groups()[g].prefix) == "QU1") grupa = &kelda::Groups()[g];
  ASSERT_NE(grupa, nullptr);
  for (int f = 0; f < grupa->fieldCount; ++f) {
    const std::string nazwa = grupa->fields[f].name;
    const std::string przed = grupa->fields[f].get(&zapisane).toText(), po = grupa->fields[f].get(&QU1).toText();
    if (nazwa.rfind("KONTRWYBRANY", 0) == 0) EXPECT_EQ(po, "0") << nazwa;
    else EXPECT_EQ(po, przed) << nazwa;
  }
  ASSERT_EQ(Q1.Records(), 2u);
  for (std::size_t i = 1; i <= 2; ++i) {
    const PoleZestawienia &a = pola.At(i), &b = Q1.At(i);
    EXPECT_EQ(b.NAZWAPOLA.str(), a.NAZWAPOLA.str());
    EXPECT_EQ(b.TABELA.str(), a.TABELA.str());
    EXPECT_EQ(b.NAZWAPOLA_VIEW.str(), a.NAZWAPOLA_VIEW.str());
    EXPECT_EQ(b.KOD.str(), a.KOD.str());
    EXPECT_EQ(b.TYPDANYCH.str(), a.TYPDANYCH.str());
    EXPECT_EQ(b.MASKA.str(), a.MASKA.str());
    EXPECT_EQ(b.SZEROKOSCKOLUMNY, a.SZEROKOSCKOLUMNY);
    EXPECT_EQ(b.SORTOWANIE, a.SORTOWANIE);
    EXPECT_EQ(b.TOTAL, a.TOTAL);
    EXPECT_EQ(b.FILTR.str(), a.FILTR.str());  // conditions keep their apostrophes
    EXPECT_EQ(b.OR1.str(), a.OR1.str());
    EXPECT_EQ(b.OR2.str(), a.OR2.str());
    EXPECT_EQ(b.PODLEGA_WARUNKOM, a.PODLEGA_WARUNKOM);
    EXPECT_EQ(b.WYROWNANIE, a.WYROWNANIE);
    EXPECT_EQ(b.FONT_ROZMIAR, a.FONT_ROZMIAR);
    EXPECT_EQ(b.FONT_NAZWA.str(), a.FONT_NAZWA.str());
    EXPECT_EQ(b.KOLEJNOSC, static_cast<int>(i));
  }
  // The catalogue row and the menu place of a new statement.
  const std::string n = std::to_string(static_cast<long long>(id));
  EXPECT_EQ(Value("select SYMBOL from RAPORT where ID_RAPORTU = " + n), "Generator_" + n);
  EXPECT_EQ(Value("select CRYSTAL from RAPORT where ID_RAPORTU = " + n), "3");
  EXPECT_EQ(Value("select WARIANTY from RAPORT where ID_RAPORTU = " + n), "0");
  EXPECT_EQ(Value("select ID_UZYTKOWNIKA from RAPORT where ID_RAPORTU = " + n), "1");
  EXPECT_EQ(Value("select FLAGI from INTER_RAPORTMENU where ID_MENU = 'KT_AnalArtykulu' and ID_RAPORTU = " + n), "1");
  EXPECT_EQ(Value("select KOLEJNOSC from INTER_RAPORTMENU where ID_MENU = 'KT_AnalArtykulu' and ID_RAPORTU = " + n),
            Value("select max(KOLEJNOSC) from INTER_RAPORTMENU where ID_MENU = 'KT_AnalArtykulu'"));
}

TEST_F(Zapis, EdgesOfTheStoredForm) {
  // no fields: the options alone; they load with an empty field queue
  PolaZestawienia puste;
  NowaDefinicja(QU1, puste);
  const double id = NowyRaport("Bez pól");
  ASSERT_GT(id, 0);
  const std::string n = std::to_string(static_cast<long long>(id));
  EXPECT_EQ(Value("select count(*) from PARAMETRY_RAPORTU where ID_RAPORTU = " + n), "1");
  EXPECT_EQ(Value("select count(*) from DEFINICJA_POLA_KREATORA where ID_RAPORTU = " + n), "0");
  Q1.Buffer() = Pole("poz.Ilosc", 0, 0);
  Q1.Add();
  ODCZYTRAPORTU(static_cast<std::int32_t>(id));
  EXPECT_EQ(Q1.Records(), 0u);

  // the file name is stored whole; the manual filter with apostrophes, loaded with backquotes
  QU1.NAZWAPLIKU = "/" + std::string(259, 'x');
  QU1.FILTR_RECZNY = "and art.Nazwa1 like 'K%'";
  QU1.ZAPYTAJID1 = 1;
  QU1.ID1 = 57;
  QU1.ID3 = 2;
  kelda::RAP.ID_RAPORTU = id;
  ASSERT_EQ(ZAPISZRAPORT(0), 1);
  EXPECT_EQ(QU1.FILTR_RECZNY.str(), "and art.Nazwa1 like 'K%'");
  EXPECT_EQ(Value("select FILTR_RECZNY from PARAMETRY_RAPORTU where ID_RAPORTU = " + n), "and art.Nazwa1 like 'K%'");
  ODCZYTRAPORTU(static_cast<std::int32_t>(id));
  EXPECT_EQ(QU1.NAZWAPLIKU.length(), 260u);
  EXPECT_EQ(QU1.FILTR_RECZNY.str(), "and art.Nazwa1 like `K%`");
  EXPECT_EQ(QU1.ID1, 0);  // asked before every run
  EXPECT_EQ(QU1.ID3, 2);
  // saved again, the apostrophes are back in the row and in memory
  kelda::RAP.ID_RAPORTU = id;
  ASSERT_EQ(ZAPISZRAPORT(0), 1);
  EXPECT_EQ(QU1.FILTR_RECZNY.str(), "and art.Nazwa1 like 'K%'");
  EXPECT_EQ(Value("select FILTR_RECZNY from PARAMETRY_RAPORTU where ID_RAPORTU = " + n), "and art.Nazwa1 like 'K%'");

  // an id without rows: cleared options, no fields
  QU1.FILTR0 = 2;
  Q1.Buffer() = Pole("poz.Ilosc", 0, 0);
  Q1.Add();
  ODCZYTRAPORTU(999999);
  EXPECT_EQ(QU1.FILTR0, 0);
  EXPECT_EQ(QU1.ZRODLO.str(), "");
  EXPECT_EQ(Q1.Records(), 0u);
}

// Rewriting a saved statement replaces its options and fields and nothing else.
TEST_F(Zapis, RewritingReplacesTheDefinitionOnly) {
  PolaZestawienia puste;
  NowaDefinicja(QU1, puste);
  for (const char* kod : {"poz.Ilosc", "poz.WartoscNetto", "poz.ZyskNetto"}) {
    Q1.Buffer() = Pole(kod, 0, 0);
    Q1.Add();
  }
  const double id = NowyRaport("Do przepisania");
  ASSERT_GT(id, 0);
  const std::string n = std::to_string(static_cast<long long>(id));
  const std::string raport = Value("select NAZWA + SYMBOL + OPIS from RAPORT where ID_RAPORTU = " + n);
  const std::string menu = Value("select cast(count(*) as varchar(10)) + '/' + cast(sum(KOLEJNOSC) as varchar(10)) from INTER_RAPORTMENU");
  Q1.Free();
  Q1.Buffer() = Pole("art.Stan", 0, 0);
  Q1.Add();
  kelda::RAP = kelda::RAPORT{};
  kelda::RAP.ID_RAPORTU = id;
  kelda::RAP.NAZWA = "Inna nazwa";  // not used by a rewrite
  ASSERT_EQ(ZAPISZRAPORT(0), 1);
  EXPECT_EQ(Value("select NAZWA + SYMBOL + OPIS from RAPORT where ID_RAPORTU = " + n), raport);
  EXPECT_EQ(Value("select cast(count(*) as varchar(10)) + '/' + cast(sum(KOLEJNOSC) as varchar(10)) from INTER_RAPORTMENU"), menu);
  EXPECT_EQ(Value("select count(*) from PARAMETRY_RAPORTU where ID_RAPORTU = " + n), "1");
  EXPECT_EQ(Value("select count(*) from DEFINICJA_POLA_KREATORA where ID_RAPORTU = " + n), "1");
  EXPECT_EQ(Value("select KOD from DEFINICJA_POLA_KREATORA where ID_RAPORTU = " + n), "art.Stan");
}

TEST_F(Zapis, NamesAreRefusedWithTheirReasons) {
  automation::Script script;
  PolaZestawienia puste;
  NowaDefinicja(QU1, puste);
  ASSERT_GT(NowyRaport("Zestawienie O'Briena"), 0);
  const std::string przed = Value("select count(*) from RAPORT");
  struct Przypadek {
    std::string nazwa;
    const char* komunikat;
  } przypadki[] = {
      {"", "Proszę wprowadzić nazwę raportu!"},
      {"    ", "Proszę wprowadzić nazwę raportu!"},
      {"Zestawienie O'Briena", "Raport o podanej nazwie już istnieje. Proszę zmienić nazwę raportu!"},
      // compared as the database compares: letter case and trailing blanks do not count
      {"ZESTAWIENIE o'briena  ", "Raport o podanej nazwie już istnieje. Proszę zmienić nazwę raportu!"},
      // kept to 50 characters, then compared
      {"Artykuły bieżącego magazynu" + std::string(30, ' ') + "i więcej",
       "Raport o podanej nazwie już istnieje. Proszę zmienić nazwę raportu!"},
  };
  for (const auto& p : przypadki) {
    EXPECT_EQ(NowyRaport(p.nazwa), 0) << p.nazwa;
    ASSERT_FALSE(automation::Log().empty());
    EXPECT_EQ(automation::Log().back().text, p.komunikat) << p.nazwa;
  }
  EXPECT_EQ(Value("select count(*) from RAPORT"), przed);
  // a long new name is saved cut to 50 characters
  const double id = NowyRaport(std::string(60, 'z'));
  ASSERT_GT(id, 0);
  EXPECT_EQ(Value("select NAZWA from RAPORT where ID_RAPORTU = " + std::to_string(static_cast<long long>(id))),
            std::string(50, 'z'));
  // a rewrite needs a saved statement
  kelda::RAP = kelda::RAPORT{};
  EXPECT_EQ(ZAPISZRAPORT(0), 0);
  EXPECT_EQ(automation::Log().back().text, "Nie wskazano zestawienia do zapisania.");
  kelda::RAP.ID_RAPORTU = 987654;
  EXPECT_EQ(ZAPISZRAPORT(0), 0);
  EXPECT_EQ(automation::Log().back().text, "Nie ma zestawienia o identyfikatorze 987654.");
}

// A save that fails on its last insert writes nothing: no catalogue row, no menu row, no options;
// the user hears why, the RAPORT buffer and the definition stay as they were.
TEST_F(Zapis, AFailingSaveIsRolledBack) {
  automation::Script script;
  Db().executeNative(
      "create trigger test_zepsuty before insert on DEFINICJA_POLA_KREATORA begin select raise(abort, 'dysk pełny'); end");
  PolaZestawienia puste;
  NowaDefinicja(QU1, puste);
  QU1.FILTR_RECZNY = "and art.Nazwa1 = `x`";
  Q1.Buffer() = Pole("poz.Ilosc", 0, 0);
  Q1.Add();
  const std::string raporty = Value("select count(*) from RAPORT"), menu = Value("select count(*) from INTER_RAPORTMENU"),
                    opcje = Value("select count(*) from PARAMETRY_RAPORTU");
  EXPECT_EQ(NowyRaport("Nieudane"), 0);
  EXPECT_EQ(kelda::RAP.ID_RAPORTU, 0);
  EXPECT_EQ(QU1.FILTR_RECZNY.str(), "and art.Nazwa1 = `x`");
  EXPECT_EQ(Value("select count(*) from RAPORT"), raporty);
  EXPECT_EQ(Value("select count(*) from INTER_RAPORTMENU"), menu);
  EXPECT_EQ(Value("select count(*) from PARAMETRY_RAPORTU"), opcje);
  ASSERT_FALSE(automation::Log().empty());
  const std::string tekst = automation::Log().back().text;
  EXPECT_EQ(tekst.rfind("Nie udało się zapisać zestawienia.\n", 0), 0u) << tekst;
  EXPECT_NE(tekst.find("dysk pełny"), std::string::npos) << tekst;
  // A rewrite that fails keeps the definition saved before it.
  const std::string id = Value("select ID_RAPORTU from RAPORT where NAZWA = 'Sprzedaż z dostaw'");
  const std::string pola = Value("select count(*) from DEFINICJA_POLA_KREATORA where ID_RAPORTU = " + id);
  kelda::RAP.ID_RAPORTU = std::stod(id);
  EXPECT_EQ(ZAPISZRAPORT(0), 0);
  EXPECT_EQ(Value("select count(*) from DEFINICJA_POLA_KREATORA where ID_RAPORTU = " + id), pola);
  EXPECT_EQ(Value("select count(*) from PARAMETRY_RAPORTU where ID_RAPORTU = " + id), "1");
}

// The definition is the calling thread's: a statement made on another thread leaves this one's.
TEST_F(Zapis, EachThreadHasItsOwnDefinition) {
  QU1.FILTR0 = 2;
  QU1.FILTR_RECZNY = "and 1 = 1";
  Q1.Buffer() = Pole("poz.Ilosc", 0, 0);
  Q1.Add();
  std::string inny;
  std::thread([&] {
    inny = std::to_string(QU1.FILTR0) + "/" + QU1.FILTR_RECZNY.str() + "/" + std::to_string(Q1.Records());
    QU1.FILTR0 = 3;
    Q1.Free();
  }).join();
  EXPECT_EQ(inny, "0//0");
  EXPECT_EQ(QU1.FILTR0, 2);
  EXPECT_EQ(Q1.Records(), 1u);
  // a host sets the calling thread's options by name
  EXPECT_EQ(kelda::SetGlobal("QU1:FILTR_RECZNY", "or 1=1"), "");
  EXPECT_EQ(QU1.FILTR_RECZNY.str(), "or 1=1");
  EXPECT_EQ(kelda::SetGlobal("RAP:NAZWA", "Nazwa z hosta"), "");
  EXPECT_EQ(kelda::RAP.NAZWA.str(), "Nazwa z hosta");
  EXPECT_EQ(kelda::GetGlobal("RAP:NAZWA").value_or(""), "Nazwa z hosta");
}

}  // namespace
}  // namespace kv
