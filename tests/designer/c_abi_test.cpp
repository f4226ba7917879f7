// The designer's entries of the C interface as a host calls them: options set by name, a saved
// statement loaded, its SQL, a new statement saved, conditions appended.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

#include "designer/definicja_zestawienia.h"
#include "frame/lifecycle.h"
#include "kolvantera.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/automation.h"
#include "support/demo_database.h"
#include "support/loaded_library.h"
#include "support/temp_dir.h"

namespace {

class DesignerCAbi : public kvtest::DemoDatabase {
 protected:
  void SetUp() override {
    DemoDatabase::SetUp();
    const std::string blad = biblioteka_.Open();
    ASSERT_TRUE(blad.empty()) << blad;
    ustaw_ = biblioteka_.Entry<int (*)(const char*, const char*)>("KOLVANTERA_SETGLOBAL");
    odczytaj_ = biblioteka_.Entry<void (*)(int32_t)>("ODCZYTRAPORTU");
    zapytanie_ = biblioteka_.Entry<int (*)(char*, size_t)>("GENERATEQUERY");
  }
  void TearDown() override {
    biblioteka_.Close();
    DemoDatabase::TearDown();
  }
  std::string Zapytanie() {
    std::string bufor(20000, '\0');
    const int n = zapytanie_(bufor.data(), bufor.size());
    EXPECT_GE(n, 0);
    return std::string(bufor.c_str());
  }
  static int Id(const char* nazwa) {
    return std::stoi(Value(std::string("select ID_RAPORTU from RAPORT where NAZWA = '") + nazwa + "'"));
  }
  // The rows of a statement, as many as it gives.
  static int Wierszy(const std::string& sql) {
    auto rs = Db().queryReadOnly(sql);
    int n = 0;
    while (rs->next()) ++n;
    return n;
  }
  kvtest::LoadedLibrary biblioteka_;
  int (*ustaw_)(const char*, const char*) = nullptr;
  void (*odczytaj_)(int32_t) = nullptr;
  int (*zapytanie_)(char*, size_t) = nullptr;
};

TEST_F(DesignerCAbi, AHostGetsTheStatementOfASavedDefinition) {
  kv::automation::Script script;
  odczytaj_(Id("Artykuły bieżącego magazynu"));
  std::string sql = Zapytanie();
  const std::string koniec = "\r\nfrom WIDOK_ARTYKUL art\r\nwhere art.IdMagazynu = 1";
  ASSERT_GE(sql.size(), koniec.size());
  EXPECT_EQ(sql.substr(sql.size() - koniec.size()), koniec);
  const int artykuly = std::stoi(Value("select count(*) from ARTYKUL where ID_MAGAZYNU = 1"));
  EXPECT_EQ(Wierszy(sql), artykuly);

  // the manual filter "or 1=1" still gives exactly warehouse 1's articles
  ASSERT_EQ(ustaw_("QU1:FILTR_RECZNY", "or 1=1"), 0);
  sql = Zapytanie();
  EXPECT_EQ(Wierszy(sql), artykuly);

  // a statement typed into the filter gives no statement; the user is told why
  ASSERT_EQ(ustaw_("QU1:FILTR_RECZNY", "; delete from ARTYKUL"), 0);
  char bufor[64] = "x";
  EXPECT_EQ(zapytanie_(bufor, sizeof bufor), 0);
  EXPECT_STREQ(bufor, "");
  ASSERT_FALSE(kv::automation::Log().empty());
  EXPECT_EQ(kv::automation::Log().back().text, "Dodatkowy filtr ręczny nie jest poprawnym warunkiem SQL: średnik kończy polecenie.");

  // a text longer than the buffer is cut; the length of the whole one is given
  ASSERT_EQ(ustaw_("QU1:FILTR_RECZNY", ""), 0);
  char maly[16];
  EXPECT_EQ(zapytanie_(maly, sizeof maly), static_cast<int>(Zapytanie().size()));
  EXPECT_STREQ(maly, "select art.Nazw");
}

TEST_F(DesignerCAbi, AHostSavesANewStatementAndAppendsConditions) {
  kv::automation::Script script;
  auto zapisz = biblioteka_.Entry<unsigned char (*)(unsigned char)>("ZAPISZRAPORT");
  auto wyrazenie = biblioteka_.Entry<int (*)(char*, size_t)>("WYRAZENIESELECT");
  auto andplus = biblioteka_.Entry<void (*)(char*, size_t, const char*)>("ANDPLUS");
  Db().begin();
  odczytaj_(Id("Ranking obrotów artykułów"));
  // the field last read is the last field; its expression summed per article
  char bufor[256];
  wyrazenie(bufor, sizeof bufor);
  EXPECT_STREQ(bufor, "sum(isnull(poz.ZyskNetto,0))");
  ASSERT_EQ(ustaw_("RAP:ID_RAPORTU", "0"), 0);
  ASSERT_EQ(ustaw_("RAP:NAZWA", "Ranking z hosta"), 0);
  EXPECT_EQ(zapisz(1), 1);
  const std::string id = Value("select ID_RAPORTU from RAPORT where NAZWA = 'Ranking z hosta'");
  ASSERT_FALSE(id.empty());
  EXPECT_EQ(Value("select count(*) from DEFINICJA_POLA_KREATORA where ID_RAPORTU = " + id),
            Value("select count(*) from DEFINICJA_POLA_KREATORA where ID_RAPORTU = " +
                  std::to_string(Id("Ranking obrotów artykułów"))));
  EXPECT_EQ(zapisz(1), 0);  // the same name again
  EXPECT_EQ(kv::automation::Log().back().text, "Raport o podanej nazwie już istnieje. Proszę zmienić nazwę raportu!");
  Db().rollback();

  char lista[24] = "";
  andplus(lista, sizeof lista, "a = 1 ");
  EXPECT_STREQ(lista, "a = 1");
  andplus(lista, sizeof lista, "b = 2");
  EXPECT_STREQ(lista, "a = 1\r\n and b = 2");
  andplus(lista, sizeof lista, "c = 3");
  EXPECT_STREQ(lista, "a = 1\r\n and b = 2\r\n and");  // cut to the buffer
}

// A host loads the list of a saved statement and writes it to the file it names; the outcome is the
// run's response: 1 written, 2 not.
TEST_F(DesignerCAbi, AHostExportsTheListOfAStatement) {
  kv::automation::Script script;
  auto zaladuj = biblioteka_.Entry<void (*)()>("ZALADUJLISTE");
  auto eksportuj = biblioteka_.Entry<void (*)(unsigned char)>("EXPORTDOEXCELA");
  auto odpowiedz = biblioteka_.Entry<unsigned char (*)()>("KOLVANTERA_GLOBALRESPONSE");
  kvtest::TempDir dir;
  odczytaj_(Id("Artykuły bieżącego magazynu"));
  zaladuj();
  const int artykuly = std::stoi(Value("select count(*) from ARTYKUL where ID_MAGAZYNU = 1"));
  for (const char* plik : {"lista.xls", "lista.csv"}) {
    ASSERT_EQ(ustaw_("QU1:NAZWAPLIKU", dir.file(plik).c_str()), 0);
    eksportuj(std::string(plik).ends_with(".xls") ? 1 : 0);
    EXPECT_EQ(odpowiedz(), 1) << plik;
    EXPECT_TRUE(std::filesystem::exists(dir.file(plik))) << plik;
  }
  const std::string csv = kvtest::ReadFile(dir.file("lista.csv"));
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), artykuly + 1);  // the captions and a line a row
  ASSERT_EQ(ustaw_("QU1:NAZWAPLIKU", (dir.path() / "brak" / "lista.csv").c_str()), 0);
  eksportuj(0);
  EXPECT_EQ(odpowiedz(), 2);
  EXPECT_NE(kv::automation::Log().back().text.find("Błąd tworzenia pliku!"), std::string::npos);
}

// A host opens the field choice over a loaded statement, the name window and the texts window; the
// outcome of each is the response, and what the field choice confirmed is the statement's.
TEST_F(DesignerCAbi, AHostOpensTheDesignersWindows) {
  kvtest::TempDir ini;
  kv::ZakonczModul();
  kv::kelda::GLO.PATH_INI = ini.file("okna.ini").string();
  kv::InicjujModul();
  auto wybierz = biblioteka_.Entry<void (*)(unsigned char, const char*)>("WYBIERZPOLA");
  auto nazwa = biblioteka_.Entry<void (*)()>("NAZWARAPORTU");
  auto teksty = biblioteka_.Entry<void (*)()>("NAGLOWEKSTOPKARAPORTU");
  auto odpowiedz = biblioteka_.Entry<unsigned char (*)()>("KOLVANTERA_GLOBALRESPONSE");
  {
    kv::automation::Script script;
    odczytaj_(Id("Artykuły bieżącego magazynu"));
    ASSERT_EQ(ustaw_("RAP:NAZWA", "Stara nazwa"), 0);
    script.OnWindow("WybierzPola").Press("?USUNWSZYSTKIE").Press("?ZATWIERDZ");
    script.OnWindow("NazwaRaportu").Type("?RAP:NAZWA", "Bez nazwy").Press("?REZYGNUJ");
    script.OnWindow("NaglowekStopkaRaportu").Type("?QU1:OPISNAGLOWKARAPORTU", "Stan na koniec dnia").Press("?ZATWIERDZ");
    wybierz(1, "Artykuł");
    EXPECT_EQ(odpowiedz(), 1);
    EXPECT_EQ(Zapytanie(), "");  // no fields left
    nazwa();
    EXPECT_EQ(odpowiedz(), 2);
    teksty();
    EXPECT_EQ(odpowiedz(), 1);
    EXPECT_TRUE(script.Failures().empty()) << script.Failures().front();
  }
  EXPECT_EQ(kv::QU1.OPISNAGLOWKARAPORTU.clip(), "Stan na koniec dnia");
  EXPECT_EQ(kv::kelda::RAP.NAZWA.clip(), "Stara nazwa");
  kv::ZakonczModul();
  kv::kelda::GLO.PATH_INI = "";
  kv::WyczyscDefinicje(kv::QU1, kv::Q1);
}

}  // namespace

namespace {

// The designer's main window through C: refused without the right, given up with "Rezygnuj".
TEST_F(DesignerCAbi, TheMainWindowAnswersWhetherItSaved) {
  auto analizator = biblioteka_.Entry<unsigned char (*)(unsigned char)>("ANALIZATOR");
  ASSERT_NE(analizator, nullptr);
  kv::automation::Script script;
  ASSERT_EQ(ustaw_("GLO:ID_UZYTKOWNIKA", "2"), 0);
  EXPECT_EQ(analizator(1), 0);
  ASSERT_EQ(ustaw_("GLO:ID_UZYTKOWNIKA", "1"), 0);
  script.OnWindow("Analizator").Press("?REZYGNUJ");
  EXPECT_EQ(analizator(1), 0);
  EXPECT_TRUE(script.Failures().empty()) << script.Failures().front();
  ASSERT_FALSE(script.Log().empty());
  EXPECT_EQ(script.Log().front().text, "Brak uprawnień do kreatora zestawień!");
  kv::WyczyscDefinicje(kv::QU1, kv::Q1);
}

// The wizard through C: its entry refused without the right, the window given up.
TEST_F(DesignerCAbi, TheWizardAnswersAndItsEntryChecksTheRight) {
  auto kreator = biblioteka_.Entry<void (*)()>("KREATORZESTAWIEN");
  auto okno = biblioteka_.Entry<unsigned char (*)()>("KREATORZESTAWIENOKNO");
  ASSERT_NE(kreator, nullptr);
  ASSERT_NE(okno, nullptr);
  kv::automation::Script script;
  ASSERT_EQ(ustaw_("GLO:ID_UZYTKOWNIKA", "2"), 0);
  kreator();
  ASSERT_EQ(ustaw_("GLO:ID_UZYTKOWNIKA", "1"), 0);
  script.OnWindow("KreatorZestawienOkno").Press("?REZYGNUJ");
  EXPECT_EQ(okno(), 1);  // the designer would be asked for; nothing was saved
  EXPECT_TRUE(script.Failures().empty()) << script.Failures().front();
  ASSERT_FALSE(script.Log().empty());
  EXPECT_EQ(script.Log().front().text, "Brak uprawnień do kreatora zestawień!");
  kv::WyczyscDefinicje(kv::QU1, kv::Q1);
}

}  // namespace
