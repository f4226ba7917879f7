// The export of the result list: text files compared byte for byte (pictures, separators, captions,
// quotes, Polish letters, code pages), the separator from the settings, targets that cannot be
// written in both routes, a line that fails answered both ways, the spreadsheet read back with
// python3-xlrd, and the row limit of a sheet.
#include <gtest/gtest.h>

#include <QLocale>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "designer/eksport_zestawienia.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/codepage.h"
#include "platform/sulrun/config.h"
#include "support/demo_database.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "support/xls_read.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

// These tests export a list of rows to a text file or an XLS sheet and check what comes out. Each
// test of the export itself builds a definition and a list in a Zestaw, calls Eksport on a path,
// then compares the file, the returned WynikEksportu and the messages shown. Tests that read
// messages create an automation::Script before the export and collect the texts with Pokazane
// afterwards. The failure tests put an older file in place first, so that they can tell a refused
// export from one that has touched its target. The last two tests cover the Polish row count and
// the choice of separator.
struct Kolumna {
  const char *naglowek, *maska;
};

// A definition of the columns and a list of the rows given.
struct Zestaw {
  OpcjeZestawienia opcje;
  PolaZestawienia pola;
  ListaZestawienia lista;
  // A row may hold fewer texts than there are columns: {"pierwszy"} under four columns is expected
  // as "pierwszy" and three empty quoted values.
  Zestaw(const std::vector<Kolumna>& kolumny, const std::vector<std::vector<std::string>>& wiersze, bool naglowki = true) {
    NowaDefinicja(opcje, pola);
    opcje.EKSPORTUJNAGLOWKI = naglowki ? 1 : 0;
    for (const Kolumna& k : kolumny) {
      // The record is reset for each column, so that a field the loop does not set cannot carry
      // over from the column before.
      pola.Buffer() = PoleZestawienia{};
      pola.NAZWAPOLA = k.naglowek;
      pola.MASKA = k.maska;
      pola.Add();
    }
    // Rows are numbered from 1 in the order given, since lp is raised before it is passed.
    std::int32_t lp = 0;
    for (const auto& w : wiersze) lista.Dopisz(++lp, w);
  }
  // `arkusz` chooses the route: true writes the spreadsheet, false the text file.
  WynikEksportu Eksport(const fs::path& plik, bool arkusz, const std::string& separator = ";") {
    return EksportujListe(lista, opcje, pola, plik.string(), arkusz, separator);
  }
};

// The pictures decide the text written: under n-14_`3 the value 1234.5 becomes 1234,500, and under
// d17 the day number 81551 becomes 08.04.2024.
const std::vector<Kolumna> kKolumny = {
    {"Nazwa", "s40"}, {"Ilość", "n-14_`3"}, {"Wartość", "n-14_`2"}, {"Data", "d17"}, {"Uwagi", "x12"}};
// Each row brings edge cases: quotes and a line break inside a value, a separator inside a value,
// day 0, empty values, and a letter that Windows-1250 lacks.
const std::vector<std::vector<std::string>> kWiersze = {
    {"Żarówka „LED” 5W", "1234.5", "1234.56", "81551", "a;b"},
    {"Kabel \"YDY\" 3x2,5", "-2", "-1234567.891", "0", "linia 1\r\nlinia 2"},
    {"RAZEM:", "", "12.5", "", "ā"},
};

// Expected texts are written in UTF-8 and converted here, so the "ā" in them becomes "?". The raw
// bytes at the end of the first test check the code page without this helper.
std::string Cp1250(const std::string& utf8) { return runtime::ToCodePage(utf8, runtime::CodePage::Windows1250); }

// Messages alone, in the order shown; other entries of the log, such as opened windows, are passed
// over.
std::vector<std::string> Pokazane() {
  std::vector<std::string> out;
  for (const auto& s : automation::Log())
    if (s.kind == automation::Shown::Kind::Message) out.push_back(s.text);
  return out;
}

TEST(EksportZestawienia, TextFilesByteForByte) {
  // "@" stands for the separator, so one text serves each case. Every value is quoted, even an
  // empty one, a quote inside is doubled, and day 0 gives an empty value.
  const std::string dane =
      "\"Żarówka „LED” 5W\"@\"1234,500\"@\"1234,56\"@\"08.04.2024\"@\"a;b\"\r\n"
      "\"Kabel \"\"YDY\"\" 3x2,5\"@\"-2,000\"@\"-1234567,89\"@\"\"@\"linia 1\r\nlinia 2\"\r\n"
      "\"RAZEM:\"@\"\"@\"12,50\"@\"\"@\"ā\"\r\n";
  const std::string naglowki = "\"Nazwa\"@\"Ilość\"@\"Wartość\"@\"Data\"@\"Uwagi\"\r\n";
  // The search goes on behind the separator just inserted, so inserted text is never searched
  // again. The data itself must not contain "@".
  auto z = [](std::string t, const std::string& sep) {
    for (std::size_t at = t.find('@'); at != std::string::npos; at = t.find('@', at + sep.size())) t.replace(at, 1, sep);
    return t;
  };
  const struct {
    const char* nazwa;
    std::string separator;
    bool naglowki;
    const char* strona;  // [eksport] strona_kodowa
    // The UTF-8 case skips Cp1250, so its "ā" must survive, behind the three bytes of the mark.
    std::string bajty;
  } przypadki[] = {
      {"semicolon and captions", ";", true, nullptr, Cp1250(z(naglowki + dane, ";"))},
      {"tab, no captions", "\t", false, nullptr, Cp1250(z(dane, "\t"))},
      {"UTF-8 with its mark", ",", true, "UTF-8", "\xEF\xBB\xBF" + z(naglowki + dane, ",")},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    // The variable is set or removed in each case, because a value inherited from the environment
    // of the test run would change the expected bytes.
    kvtest::ScopedEnv env;
    if (p.strona) env.set("KOLVANTERA_EKSPORT_STRONA_KODOWA", p.strona);
    else env.unset("KOLVANTERA_EKSPORT_STRONA_KODOWA");
    kvtest::TempDir dir;
    Zestaw zestaw(kKolumny, kWiersze, p.naglowki);
    const WynikEksportu w = zestaw.Eksport(dir.file("lista.csv"), false, p.separator);
    EXPECT_TRUE(w.zapisano);
    // The count covers rows of the list and not the caption line: 3 with captions and 3 without.
    EXPECT_EQ(w.wiersze, 3u);
    EXPECT_EQ(kvtest::ReadFile(dir.file("lista.csv")), p.bajty);
  }
  // The Windows-1250 bytes themselves: "ł" is 0xB3, a letter outside it "?", no byte-order mark.
  kvtest::TempDir dir;
  Zestaw zestaw({{"Kol", "s5"}}, {{"ł"}, {"ā"}}, false);
  ASSERT_TRUE(zestaw.Eksport(dir.file("b.txt"), false).zapisano);
  EXPECT_EQ(kvtest::ReadFile(dir.file("b.txt")), "\"\xB3\"\r\n\"?\"\r\n");
}

// An empty list gives an empty file; the caption line comes before the first row.
TEST(EksportZestawienia, AnEmptyListGivesAnEmptyFile) {
  kvtest::TempDir dir;
  // Captions are on by default here, so the empty file also shows that no caption line is written
  // without a row.
  Zestaw zestaw(kKolumny, {});
  EXPECT_TRUE(zestaw.Eksport(dir.file("pusty.csv"), false).zapisano);
  // Existence is checked by itself, so that the empty text below means a file that was made, not
  // one that is missing.
  EXPECT_TRUE(fs::exists(dir.file("pusty.csv")));
  EXPECT_EQ(kvtest::ReadFile(dir.file("pusty.csv")), "");
}

// A target that cannot be written: the reason shown, the previous file as it was, nothing else left.
TEST(EksportZestawienia, TargetsThatCannotBeWritten) {
  // The folder is shared by all the cases and both routes, so each pass has to remove what it adds
  // before the listing at its end.
  kvtest::TempDir dir;
  const fs::path stary = dir.file("stary.csv");
  kvtest::WriteFile(stary, "poprzedni");
  fs::create_directory(dir.file("folder.csv"));
  const std::string brak = (dir.path() / "brak" / "x.csv").string();
  const std::string folder = dir.file("folder.csv").string();
  const struct {
    const char* nazwa;
    std::string plik;
    // Two ways for a file to be in use: `trzymany` holds a flock on it, `blokada` puts an office
    // program's lock file beside it.
    bool trzymany, blokada;
    // The routes differ in the first line for a file in use, "otwarcia" for text and "tworzenia"
    // for the sheet; for a missing folder or a folder as target the texts are the same.
    std::string tekst, arkusz;  // the message of the text route and of the spreadsheet route
  } przypadki[] = {
      {"no such folder", brak, false, false, "Błąd tworzenia pliku!\nFolder „" + (dir.path() / "brak").string() + "” nie istnieje.",
       "Błąd tworzenia pliku!\nFolder „" + (dir.path() / "brak").string() + "” nie istnieje."},
      {"a folder", folder, false, false, "Błąd tworzenia pliku!\n„" + folder + "” jest folderem, nie plikiem.",
       "Błąd tworzenia pliku!\n„" + folder + "” jest folderem, nie plikiem."},
      {"held by another program", stary.string(), true, false,
       "Błąd otwarcia pliku!\nPlik „" + stary.string() + "” jest używany przez inny program.",
       "Błąd tworzenia pliku!\nPlik „" + stary.string() + "” jest używany przez inny program."},
      {"open in an office program", stary.string(), false, true,
       "Błąd otwarcia pliku!\nPlik „" + stary.string() + "” jest otwarty w innym programie (plik blokady „.~lock.stary.csv#”). "
       "Zamknij go tam albo usuń plik blokady.",
       "Błąd tworzenia pliku!\nPlik „" + stary.string() + "” jest otwarty w innym programie (plik blokady „.~lock.stary.csv#”). "
       "Zamknij go tam albo usuń plik blokady."},
  };
  for (const auto& p : przypadki) {
    for (bool arkusz : {false, true}) {
      SCOPED_TRACE(std::string(p.nazwa) + (arkusz ? " (xls)" : " (csv)"));
      int trzymany = -1;
      if (p.trzymany) {
        // A flock belongs to the open file description, not to the process, so this separate
        // descriptor conflicts with a lock taken through another open, just as another program's
        // would.
        trzymany = ::open(p.plik.c_str(), O_RDONLY);
        ASSERT_EQ(::flock(trzymany, LOCK_EX), 0);
      }
      if (p.blokada) kvtest::WriteFile(dir.file(".~lock.stary.csv#"), "ktoś,komputer");
      // A new Script for each pass: the exact comparison below allows the one message of this
      // export and none from the pass before.
      automation::Script script;
      Zestaw zestaw(kKolumny, kWiersze);
      const WynikEksportu w = zestaw.Eksport(p.plik, arkusz);
      EXPECT_FALSE(w.zapisano);
      EXPECT_EQ(Pokazane(), std::vector<std::string>{arkusz ? p.arkusz : p.tekst});
      // Closing the only descriptor releases the lock, so the next pass starts with a free file.
      if (trzymany >= 0) ::close(trzymany);
      // Removing a file that is not there is no error, so the line needs no condition.
      fs::remove(dir.file(".~lock.stary.csv#"));
      // Checked in each case, also where the target was another path.
      EXPECT_EQ(kvtest::ReadFile(stary), "poprzedni");
      std::vector<std::string> pliki;
      for (const auto& e : fs::directory_iterator(dir.path())) pliki.push_back(e.path().filename().string());
      // A directory is listed in no fixed order, so the names are sorted before they are compared.
      std::sort(pliki.begin(), pliki.end());
      // A temporary file left behind by the refused export would appear here as a third name.
      EXPECT_EQ(pliki, (std::vector<std::string>{"folder.csv", "stary.csv"}));
    }
  }
}

// A folder no one may write in (the kernel's /sys, read-only even for the administrator).
TEST(EksportZestawienia, AFolderNoOneMayWriteIn) {
  if (!fs::is_directory("/sys")) GTEST_SKIP() << "no /sys";
  for (bool arkusz : {false, true}) {
    automation::Script script;
    Zestaw zestaw(kKolumny, kWiersze);
    EXPECT_FALSE(zestaw.Eksport("/sys/zestawienie.csv", arkusz).zapisano);
    const auto pokazane = Pokazane();
    // An assertion that stops the test, since the lines below index the first message.
    ASSERT_EQ(pokazane.size(), 1u);
    // The opening line and the folder's name are checked, while the wording of the reason between
    // them is left open.
    EXPECT_EQ(pokazane[0].rfind("Błąd tworzenia pliku!\n", 0), 0u) << pokazane[0];
    EXPECT_NE(pokazane[0].find("„/sys”"), std::string::npos) << pokazane[0];
  }
}

// A line that cannot be written (the file reaches the size it may have, as on a full disk) asks
// whether to end: Yes keeps the lines before it, No goes on with the next one, and a run nobody
// answers writes nothing.
TEST(EksportZestawienia, ALineThatFailsIsAnsweredBothWays) {
  // The middle row takes 4 × 501 bytes for its quoted values, 3 for separators and 2 for the line
  // end, 2009 in all, far over the limit of 200. The short rows take 21 and 19 bytes and fit
  // together.
  const std::string dluga(499, 'x');
  const std::vector<std::vector<std::string>> wiersze = {
      {"pierwszy"}, {dluga, dluga, dluga, dluga}, {"trzeci"}};
  const std::vector<Kolumna> kolumny = {{"a", "s499"}, {"b", "s499"}, {"c", "s499"}, {"d", "s499"}};
  const struct {
    const char* odpowiedz;
    bool zapisano, przerwano;
    // Rows that reached the file: 1 when the export ends at the failing row, 2 when it is skipped,
    // 0 when nobody answers and the old file stays.
    std::size_t wiersze;
    std::string plik;
  } przypadki[] = {
      {"Tak", true, true, 1, "\"pierwszy\";\"\";\"\";\"\"\r\n"},
      {"Nie", true, false, 2, "\"pierwszy\";\"\";\"\";\"\"\r\n\"trzeci\";\"\";\"\";\"\"\r\n"},
      {nullptr, false, false, 0, "poprzedni"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.odpowiedz ? p.odpowiedz : "bez odpowiedzi");
    kvtest::TempDir dir;
    const fs::path plik = dir.file("lista.txt");
    kvtest::WriteFile(plik, "poprzedni");
    automation::Script script;
    // Without this answer the question stays open, which is the third case.
    if (p.odpowiedz) script.AnswerMessage("Czy zakończyć eksport?", p.odpowiedz);
    Zestaw zestaw(kolumny, wiersze, false);
    struct rlimit stary {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &stary), 0);
    // Going over RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default. With the signal
    // ignored the write fails with an error instead, and the export can report it.
    auto* sygnal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit maly = stary;
    // Only the soft limit is lowered; the hard one stays, so that the process may raise the limit
    // again without special rights.
    maly.rlim_cur = 200;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &maly), 0);
    // The limit holds for the whole process, the test's own output files included, so no check
    // stands between lowering it and restoring it.
    const WynikEksportu w = zestaw.Eksport(plik, false);
    ::setrlimit(RLIMIT_FSIZE, &stary);
    std::signal(SIGXFSZ, sygnal);
    EXPECT_EQ(w.zapisano, p.zapisano);
    EXPECT_EQ(w.przerwano, p.przerwano);
    EXPECT_EQ(w.wiersze, p.wiersze);
    EXPECT_EQ(kvtest::ReadFile(plik), p.plik);
    const auto pokazane = Pokazane();
    // Guards the index below; further messages may follow the first one.
    ASSERT_FALSE(pokazane.empty());
    EXPECT_NE(pokazane[0].find("Nie można zapisać pliku „" + plik.string() + "”"), std::string::npos) << pokazane[0];
    EXPECT_NE(pokazane[0].find("\nCzy zakończyć eksport?"), std::string::npos) << pokazane[0];
    // One entry, the target itself: a working file left beside it would make two.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
  }
}

TEST(EksportZestawienia, TheSpreadsheetReadsBack) {
  kvtest::TempDir dir;
  // Length counts characters, not bytes: 499 letters "ź" take 998 bytes in UTF-8, so a limit
  // applied to bytes would show as a shortened text.
  std::string dluga;
  while (utf8::Length(dluga) < 499) dluga += "ź";
  const std::vector<Kolumna> kolumny = {
      {"Nazwa", "s40"}, {"", "s20"}, {"Wartość", "n-14_`2"}, {"Ilość", "n-14_`3"}, {"Data", "d17"}, {"Opis", "s200"}};
  const std::vector<std::vector<std::string>> wiersze = {
      {"Żarówka „LED”", "pominięty nagłówek", "1234.5678", "3", "81551", dluga},
      {"Kabel", "", "", "abc", "0", ""},
      {"RAZEM:", "", "-12.5", "", "", ""},
  };
  for (bool naglowki : {true, false}) {
    SCOPED_TRACE(naglowki ? "captions" : "no captions");
    Zestaw zestaw(kolumny, wiersze, naglowki);
    const fs::path plik = dir.file(naglowki ? "z.xls" : "bez.xls");
    ASSERT_TRUE(zestaw.Eksport(plik, true).zapisano);
    const kvtest::XlsWorkbook x = kvtest::ReadXls(plik);
    ASSERT_TRUE(x.ok()) << x.error;
    // The first row is reserved for captions even when they are switched off: 1 + 3 rows give 4 in
    // both passes, and the first row of the list is row 2 of the sheet.
    EXPECT_EQ(x.json["nrows"].toInt(), 4);
    if (naglowki) {
      // Column 2 is left out because its caption is empty; it is checked separately below.
      for (int n : {1, 3, 4, 5, 6}) {
        EXPECT_EQ(x.Cell(1, n)["t"].toString().toStdString(), "text") << n;
        EXPECT_TRUE(x.Cell(1, n)["bold"].toBool()) << n;
      }
      EXPECT_EQ(x.Text(1, 3), "Wartość");
      EXPECT_EQ(x.Cell(1, 2)["t"].toString().toStdString(), "empty");  // an empty caption, its neighbours in place
    } else {
      for (int n = 1; n <= 6; ++n) EXPECT_EQ(x.Cell(1, n)["t"].toString().toStdString(), "empty") << n;
    }
    // Rows and columns count from 1. A number cell keeps its whole value, 1234.5678, and leaves
    // the two decimals to the format 0.00, whereas the text file holds the decimals of the
    // picture. Alignment follows the column: "abc" in a number column is a text but still stands
    // on the right.
    const struct {
      int wiersz, kolumna;
      const char *rodzaj, *tekst, *format, *wyrownanie;
    } komorki[] = {
        {2, 1, "text", "Żarówka „LED”", "General", "left"},
        {2, 3, "number", "1234.5678", "0.00", "right"},
        {2, 4, "number", "3", "General", "right"},
        {2, 5, "date", "2024-04-08", "dd.mm.yyyy", "right"},
        {3, 3, "text", "", "General", "right"},     // an empty value stays empty
        {3, 4, "text", "abc", "General", "right"},  // a value that is no number stays a text
        {3, 5, "text", "", "General", "right"},     // day 0: an empty text
        {4, 1, "text", "RAZEM:", "General", "left"},
        {4, 3, "number", "-12.5", "0.00", "right"},
    };
    for (const auto& k : komorki) {
      SCOPED_TRACE(std::to_string(k.wiersz) + "," + std::to_string(k.kolumna));
      EXPECT_EQ(x.Cell(k.wiersz, k.kolumna)["t"].toString().toStdString(), k.rodzaj);
      EXPECT_EQ(x.Text(k.wiersz, k.kolumna), k.tekst);
      EXPECT_EQ(x.Cell(k.wiersz, k.kolumna)["format"].toString().toStdString(), k.format);
      EXPECT_EQ(x.Cell(k.wiersz, k.kolumna)["align"].toString().toStdString(), k.wyrownanie);
      EXPECT_FALSE(x.Cell(k.wiersz, k.kolumna)["bold"].toBool());
    }
    EXPECT_EQ(x.Text(2, 6), dluga);  // the whole value, not its first 199 characters
    // Columns wide enough for their values (a date's ten characters), at most 40 characters.
    const QJsonObject szerokosci = x.json["widths"].toObject();
    EXPECT_GE(szerokosci["5"].toDouble(), 10);
    // The text has 499 characters, so the width stops at the upper bound.
    EXPECT_EQ(szerokosci["6"].toDouble(), 40);
    EXPECT_GE(szerokosci["1"].toDouble(), 14);
    EXPECT_EQ(x.Records()["header"].toString().toStdString(), "Arkusz eksportu");
    EXPECT_EQ(x.json["page_breaks"].toArray(), (QJsonArray{10, 20}));
  }
}

// A sheet holds 65,536 rows: the first row and 65,535 of the list; a longer list is refused before
// anything is written.
TEST(EksportZestawienia, TheRowLimitOfASheet) {
  kvtest::TempDir dir;
  const fs::path plik = dir.file("duzy.xls");
  kvtest::WriteFile(plik, "poprzedni");
  Zestaw zestaw({{"Nr", "n7"}}, {}, false);
  // 65,535 rows and the reserved first row fill the sheet exactly, so this is the longest list
  // that must pass.
  for (std::int32_t i = 1; i <= 65535; ++i) zestaw.lista.Dopisz(i, {std::to_string(i)});
  ASSERT_TRUE(zestaw.Eksport(plik, true).zapisano);
  const kvtest::XlsWorkbook x = kvtest::ReadXls(plik);
  ASSERT_TRUE(x.ok()) << x.error;
  EXPECT_EQ(x.json["nrows"].toInt(), 65536);
  EXPECT_EQ(x.Text(65536, 1), "65535");

  // The good sheet is overwritten with a marker, so that the refused export can be seen to leave
  // the file alone.
  kvtest::WriteFile(plik, "poprzedni");
  // One row more: 65,536 rows and the reserved one make the 65,537 named in the message, though
  // captions are off.
  zestaw.lista.Dopisz(0, {"65536"});
  automation::Script script;
  EXPECT_FALSE(zestaw.Eksport(plik, true).zapisano);
  EXPECT_EQ(Pokazane(), std::vector<std::string>{"Plik XLS mieści najwyżej 65 536 wierszy, a wynik ma 65 537 wierszy.\n"
                                                 "Zapisz zestawienie do pliku CSV."});
  EXPECT_EQ(kvtest::ReadFile(plik), "poprzedni");
  // The text route takes it.
  EXPECT_TRUE(zestaw.Eksport(dir.file("duzy.csv"), false).zapisano);
}

// The noun follows the number: 1 takes "wiersz"; a last digit of 2 to 4 takes "wiersze" unless the
// number ends in 12 to 14; the rest take "wierszy". So 22 and 1234 give "wiersze", but 12 and 112
// "wierszy". Thousands are set apart by a space.
TEST(EksportZestawienia, RowsInPolish) {
  const struct {
    std::size_t n;
    const char* tekst;
  } przypadki[] = {{0, "0 wierszy"},     {1, "1 wiersz"},         {2, "2 wiersze"},         {4, "4 wiersze"},
                   {5, "5 wierszy"},     {12, "12 wierszy"},      {22, "22 wiersze"},       {112, "112 wierszy"},
                   {1234, "1 234 wiersze"}, {65537, "65 537 wierszy"}};
  for (const auto& p : przypadki) EXPECT_EQ(LiczbaWierszy(p.n), p.tekst);
}

// The separator: the user's setting "ZnakDoExcela", its first character; empty, a blank or "S"
// give the system list separator (";" where the decimal mark is a comma); a quote cannot be one.
class SeparatorEksportu : public kvtest::DemoDatabase {
 protected:
  // The setting and Qt's default locale outlive a test, so both are put back, before the base
  // class takes the database down.
  void TearDown() override {
    sulrun::USTAWPARAMKONF("u", "ZnakDoExcela", "");
    QLocale::setDefault(QLocale::c());
    DemoDatabase::TearDown();
  }
};

TEST_F(SeparatorEksportu, FromTheUsersSetting) {
  // "|;" gives "|", the first character alone, and "ż" comes back whole although it takes two
  // bytes in UTF-8. The refused quote falls back to the system separator and is the one case with
  // a message.
  const struct {
    const char* ustawiony;
    QLocale::Language jezyk;
    const char* znak;
    bool komunikat;
  } przypadki[] = {
      {"", QLocale::Polish, ";", false},   {"S", QLocale::Polish, ";", false}, {"s", QLocale::Polish, ";", false},
      {" ", QLocale::Polish, ";", false},  {"|;", QLocale::Polish, "|", false}, {"\t", QLocale::Polish, "\t", false},
      {"", QLocale::English, ",", false},  {"ż", QLocale::English, "ż", false}, {"\"", QLocale::Polish, ";", true},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(std::string("„") + p.ustawiony + "”");
    // The locale comes first, because an empty setting takes its separator from it: ";" for
    // Polish, "," for English.
    QLocale::setDefault(QLocale(p.jezyk));
    sulrun::USTAWPARAMKONF("u", "ZnakDoExcela", p.ustawiony);
    automation::Script script;
    EXPECT_EQ(ZnakSeparatoraEksportu(), p.znak);
    EXPECT_EQ(Pokazane().size(), p.komunikat ? 1u : 0u);
  }
}

}  // namespace
}  // namespace kv
