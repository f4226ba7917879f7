// `kolvantera sql --designer`: the rows of every demo statement, its translation, and the Polish
// reasons with exit code 1.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "db/demo/kreator_demo.h"
#include "support/demo_database.h"
#include "support/temp_dir.h"
#include "support/xls_read.h"

namespace {

// Starts the host program as a child process on the demo database file and checks its exit code,
// its two output streams and the files it leaves. Each fixture puts its subcommand and --db in
// front of a test's arguments, and statements are found by name because their identifiers come
// from the database. Expected row counts are asked of the same database with plain SQL. The tests
// tell three exit codes apart: 0 for work done, 1 for a run refused or a window not confirmed, 2
// for wrong usage. The windows' messages are looked for on standard output, the other reasons on
// standard error.
class DesignerCommand : public kvtest::DemoDatabase {
 protected:
  // Takes the arguments by value so the common ones can go in front: {"--designer", "5"} becomes
  // sql --db FILE --designer 5.
  static kvtest::ProgramResult Run(std::vector<std::string> args) {
    args.insert(args.begin(), {"sql", "--db", File()});
    return kvtest::RunProgram(kvtest::HostProgram(), args);
  }
  // Gives the identifier as text, since it goes straight into command lines and file names.
  static std::string Id(std::string_view nazwa) {
    return Value("select ID_RAPORTU from RAPORT where NAZWA = '" + std::string(nazwa) + "'");
  }
};

// The checks in the loop are EXPECTs, so one failing statement does not keep the later ones from
// being run; its name and error text are printed with the failure.
TEST_F(DesignerCommand, PrintsTheRowsOfEveryDemoStatement) {
  for (const auto& z : kv::productdb::DemoStatements()) {
    std::vector<std::string> args = {"--designer", Id(z.name)};
    // Only the statements marked as having a period get the two dates.
    if (z.period) args.insert(args.end(), {"--from", "2024-01-01", "--to", "2024-06-30"});
    auto r = Run(args);
    EXPECT_EQ(r.exitCode, 0) << z.name << "\n" << r.err;
    EXPECT_FALSE(r.out.empty()) << z.name;
  }
  // the rows of the current warehouse's articles, one line each
  auto r = Run({"--designer", Id("Artykuły bieżącego magazynu"), "--warehouse", "2"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  std::size_t linie = 0;
  // The comparison adds 1 for a line end and 0 for another character. No caption line is printed
  // here, so the count must equal the number of articles exactly, unlike the saved files below,
  // which have one line more.
  for (char c : r.out) linie += c == '\n';
  EXPECT_EQ(std::to_string(linie), Value("select count(*) from ARTYKUL where ID_MAGAZYNU = 2"));
}

TEST_F(DesignerCommand, TranslationAndReasons) {
  const std::string id = Id("Obroty magazynów i kategorii");
  auto r = Run({"--designer", id, "--translate"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // The brackets matter: the two inner views are joined first and the result is then left-joined
  // to the articles, so an article with no matching position still keeps its row.
  EXPECT_NE(r.out.find("LEFT JOIN (WIDOK_POZYCJASTANU AS poz JOIN WIDOK_DOKUMENTMAGAZYNOWY AS dm ON "
                       "poz.IdDokumentuMagazynowego = dm.IdDokumentu) ON art.IdArtykulu = poz.IdArtykulu"),
            std::string::npos)
      << r.out;

  // A well-formed number that no statement has gives 1; "abc" further down cannot be an identifier
  // at all and gives 2.
  r = Run({"--designer", "987654"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("nie ma zestawienia kreatora o identyfikatorze 987654."), std::string::npos) << r.err;
  r = Run({"--designer", "1"});  // a report, not a designer statement
  EXPECT_EQ(r.exitCode, 1);
  // The value holds an "=" of its own, so the name ends at the first one and the filter is "or 1=1
  // --". In SQL the two dashes would turn whatever follows the filter on that line into a comment.
  r = Run({"--designer", id, "--set", "QU1:FILTR_RECZNY=or 1=1 --"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("Dodatkowy filtr ręczny nie jest poprawnym warunkiem SQL: komentarz (--) jest niedozwolony."),
            std::string::npos)
      << r.err;
  r = Run({"--designer", "abc"});
  EXPECT_EQ(r.exitCode, 2);
  // An SQL text beside --designer makes two statements for one run, which counts as wrong usage.
  r = Run({"--designer", id, "select 1"});
  EXPECT_EQ(r.exitCode, 2);
}

// The rows of a CSV file as Python's csv module reads it after decoding Windows-1250: the number
// of rows, and the fields of the first one joined by "|".
std::pair<int, std::string> CsvRows(const std::string& file, const std::string& separator) {
  // With -c the script's own arguments begin at sys.argv[1]. The empty newline setting leaves line
  // ends to the csv module, so a break inside a quoted field is not taken for a new row.
  const auto r = kvtest::RunProgram(
      kvtest::PythonProgram(),
      {"-c",
       "import csv,sys\n"
       "rows=list(csv.reader(open(sys.argv[1],encoding='cp1250',newline=''),delimiter=sys.argv[2]))\n"
       "print(len(rows)); print('|'.join(rows[0]) if rows else '')",
       file, separator});
  const auto nl = r.out.find('\n');
  // A count of -1 can never equal a row count plus one, so a failed Python run fails the caller's
  // check; the error text takes the place of the captions.
  if (r.exitCode != 0 || nl == std::string::npos) return {-1, r.err};
  // For the output "3\nA|B\n" the first line end is at 1 and the second at 5, so the count is 3
  // and the captions are the 5 - 1 - 1 = 3 characters from position 2, "A|B".
  return {std::stoi(r.out.substr(0, nl)), r.out.substr(nl + 1, r.out.find('\n', nl + 1) - nl - 1)};
}

// --save-as writes the result list of every demo statement as .xls, .csv and .txt and tells how many
// rows; the CSV reads back one row per list row after its caption line, the workbook with its
// captions in bold, numbers as numbers and dates as dates.
TEST_F(DesignerCommand, SaveAsWritesTheListOfEveryDemoStatement) {
  kvtest::TempDir dir;
  for (const auto& z : kv::productdb::DemoStatements()) {
    SCOPED_TRACE(z.name);
    std::vector<std::string> period;
    if (z.period) period = {"--from", "2024-01-01", "--to", "2024-06-30"};
    std::string rows;
    for (const char* ext : {".xls", ".csv", ".txt"}) {
      const std::string file = (dir.path() / (Id(z.name) + ext)).string();
      std::vector<std::string> args = {"--designer", Id(z.name), "--save-as", file};
      args.insert(args.end(), period.begin(), period.end());
      const auto r = Run(args);
      ASSERT_EQ(r.exitCode, 0) << r.err;
      // Searching backwards from position 0 can match only at the very start, so this tests that
      // the output begins with the text.
      ASSERT_EQ(r.out.rfind("Zapisano " + file + " (", 0), 0u) << r.out;
      // "(1 698 wierszy)": the count, its thousands parted by blanks.
      std::string n = r.out.substr(r.out.find('(') + 1, r.out.find(" wiersz") - r.out.find('(') - 1);
      // Without this std::stoi would stop at the blank and read "1 698" as 1.
      n.erase(std::remove(n.begin(), n.end(), ' '), n.end());
      // The first file written, the .xls, sets the count that the other two must repeat.
      if (rows.empty()) rows = n;
      EXPECT_EQ(n, rows) << ext;  // the same list in every file
    }
    // The separator is the system list separator of the program's locale.
    const std::string bytes = kvtest::ReadFile(dir.path() / (Id(z.name) + ".csv"));
    ASSERT_GT(bytes.size(), bytes.find('"', 1) + 1);
    // The file begins with a quoted caption, so the search from 1 finds its closing quote and the
    // separator is the next character: in "Nazwa";"Kod" the quote is at 6 and the semicolon at 7.
    const std::string separator(1, bytes[bytes.find('"', 1) + 1]);
    const auto [csv, captions] = CsvRows((dir.path() / (Id(z.name) + ".csv")).string(), separator);
    EXPECT_EQ(csv, std::stoi(rows) + 1);
    const kvtest::XlsWorkbook x = kvtest::ReadXls(dir.path() / (Id(z.name) + ".xls"));
    ASSERT_TRUE(x.ok()) << x.error;
    EXPECT_EQ(x.json["nrows"].toInt(), std::stoi(rows) + 1);
    // Cells are counted from 1 and row 1 holds the captions. With a single column there is no "|",
    // and the whole text is compared.
    EXPECT_EQ(captions.substr(0, captions.find('|')), x.Text(1, 1));
    EXPECT_TRUE(x.Cell(1, 1)["bold"].toBool());
    // The .txt must equal the .csv byte for byte, so reading back the .csv alone covers both.
    EXPECT_EQ(kvtest::ReadFile(dir.path() / (Id(z.name) + ".csv")), kvtest::ReadFile(dir.path() / (Id(z.name) + ".txt")));
  }
  // The sales statement: Polish letters, dates as dates, amounts as numbers of two places.
  const kvtest::XlsWorkbook x = kvtest::ReadXls(dir.path() / (Id("Sprzedaż według kontrahentów (kreator)") + ".xls"));
  EXPECT_EQ(x.Text(1, 4), "Kontrahent");
  EXPECT_EQ(x.Text(1, 8), "Wartość netto");
  // Row 2 is the first row of data; the format is checked beside the type because a date or an
  // amount is shown through it.
  EXPECT_EQ(x.Cell(2, 6)["t"].toString().toStdString(), "date");
  EXPECT_EQ(x.Cell(2, 6)["format"].toString().toStdString(), "dd.mm.yyyy");
  EXPECT_EQ(x.Cell(2, 8)["t"].toString().toStdString(), "number");
  EXPECT_EQ(x.Cell(2, 8)["format"].toString().toStdString(), "0.00");
  bool polskie = false;
  // Starts below the captions and stops after the first row with a Polish letter. The letters are
  // strings, not characters, because each takes more than one byte in UTF-8.
  for (int r = 2; r <= x.json["nrows"].toInt() && !polskie; ++r)
    for (const char* litera : {"ą", "ę", "ł", "ó", "ś", "ż", "ź", "ć", "ń"}) polskie |= x.Text(r, 4).find(litera) != std::string::npos;
  EXPECT_TRUE(polskie);
}

TEST_F(DesignerCommand, SaveAsReasons) {
  kvtest::TempDir dir;
  const std::string id = Id("Artykuły bieżącego magazynu");
  // An extension outside the three is a fault of the command line, hence 2 and not 1.
  auto r = Run({"--designer", id, "--save-as", dir.file("wynik.pdf").string()});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("rozszerzenie .xls, .csv albo .txt"), std::string::npos) << r.err;
  // Here --answer comes without --save-as, and that too ends as wrong usage.
  r = Run({"--designer", id, "--answer", "eksport=Tak"});
  EXPECT_EQ(r.exitCode, 2);
  // A statement that is refused writes nothing.
  r = Run({"--designer", id, "--set", "QU1:FILTR_RECZNY=; delete from ARTYKUL", "--save-as", dir.file("w.csv").string()});
  // The command line itself is well formed; it is the statement that is refused, so the code is 1.
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("średnik kończy polecenie"), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(dir.file("w.csv")));
  // A folder that does not exist: the message of the export.
  const std::string brak = (dir.path() / "brak" / "w.xls").string();
  r = Run({"--designer", id, "--save-as", brak});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("Błąd tworzenia pliku!\nFolder „" + (dir.path() / "brak").string() + "” nie istnieje."),
            std::string::npos)
      << r.err;
}

// The designer's windows through `kolvantera window`, a saved statement loaded first with
// --document: what a host scripting them sees.
class DesignerWindowCommand : public DesignerCommand {
 protected:
  static kvtest::ProgramResult Window(std::vector<std::string> args) {
    args.insert(args.begin(), {"window", "--db", File()});
    return kvtest::RunProgram(kvtest::HostProgram(), args);
  }
  // Gives what follows "name=" up to the line end, or "(brak)" when there is no such line, so a
  // missing value differs from an empty one. Give the full name: the first match anywhere counts,
  // and "NAZWA" would also find "RAP:NAZWA=".
  static std::string Line(const std::string& out, const std::string& name) {
    const auto at = out.find(name + "=");
    if (at == std::string::npos) return "(brak)";
    const auto end = out.find('\n', at);
    return out.substr(at + name.size() + 1, end - at - name.size() - 1);
  }
};

TEST_F(DesignerWindowCommand, TheNameWindowRefusesNoName) {
  // Each call is a new process, so the name typed in the second run owes nothing to the first.
  // Confirming without a name leaves response 2, which the command turns into exit code 1.
  auto r = Window({"NAZWARAPORTU", "--press", "?ZATWIERDZ"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.out.find("Komunikat: Proszę wprowadzić nazwę raportu!"), std::string::npos) << r.out;
  EXPECT_EQ(Line(r.out, "GLOBALRESPONSE"), "2");
  r = Window({"NAZWARAPORTU", "--type", "?RAP:NAZWA=Nowe zestawienie", "--press", "?ZATWIERDZ", "--show", "RAP:NAZWA"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(Line(r.out, "GLOBALRESPONSE"), "1");
  EXPECT_EQ(Line(r.out, "RAP:NAZWA"), "Nowe zestawienie");
}

TEST_F(DesignerWindowCommand, TheFieldEditorOnASavedStatement) {
  const std::string id = Id("Artykuły bieżącego magazynu");
  // The 1 is the number of the field within the loaded statement, as the message for the run
  // without --document shows.
  auto r = Window({"EdycjaPola", "1", "--document", id, "--type", "?Q1:FILTR=LIKE 'Ż%'", "--press", "?ZATWIERDZ"});
  EXPECT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_EQ(Line(r.out, "GLOBALRESPONSE"), "1");
  // The operator comes back in small letters with blanks around it, while the quoted pattern keeps
  // its capital letter.
  EXPECT_EQ(Line(r.out, "wynik"), " like  'Ż%'");
  // The first "=" ends the control's name and the second belongs to the condition, which is "= 'x'
  // --".
  r = Window({"EdycjaPola", "1", "--document", id, "--type", "?Q1:FILTR== 'x' --", "--press", "?ZATWIERDZ"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.out.find("Komunikat: Warunek pola „Nazwa artykułu” nie jest poprawnym warunkiem SQL: komentarz (--) "
                       "jest niedozwolony."),
            std::string::npos)
      << r.out;
  EXPECT_EQ(Line(r.out, "GLOBALRESPONSE"), "2");
  // Without --document the statement has no fields.
  r = Window({"EdycjaPola", "1", "--press", "?ZATWIERDZ"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.out.find("Komunikat: Zestawienie nie ma pola nr 1."), std::string::npos) << r.out;
}

TEST_F(DesignerWindowCommand, TheLoadedStatementsTextsAndFields) {
  auto r = Window({"NAGLOWEKSTOPKARAPORTU", "--document", Id("Stany i ruch w okresie"), "--press", "?ZATWIERDZ",
                   "--show", "QU1:OPISNAGLOWKARAPORTU", "--show", "RAP:NAZWA"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(Line(r.out, "QU1:OPISNAGLOWKARAPORTU").rfind("Raport przedstawia wartości magazynu", 0), 0u) << r.out;
  EXPECT_EQ(Line(r.out, "RAP:NAZWA"), "Stany i ruch w okresie");

  kvtest::TempDir dir;
  const std::string png = dir.file("pola.png").string();
  r = Window({"WYBIERZPOLA", "1", "Artykuł", "--document", Id("Artykuły bieżącego magazynu"), "--screenshot", png});
  EXPECT_EQ(r.exitCode, 1) << r.err;  // closed by its close box: not confirmed
  EXPECT_NE(r.out.find("Zapisano obraz okna " + png + "."), std::string::npos) << r.out;
  EXPECT_GT(std::filesystem::file_size(png), 1000u);
  // The same window as above, but ended with ?ZATWIERDZ; that press makes the difference between
  // exit code 0 and 1.
  r = Window({"WYBIERZPOLA", "1", "Artykuł", "--document", Id("Artykuły bieżącego magazynu"), "--type",
              "?KARTOTEKA=Pozycja dokumentu", "--type", "?DOSTEPNE=Partia", "--press", "?DODAJ", "--press", "?ZATWIERDZ"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST_F(DesignerWindowCommand, DocumentsThatAreNoStatements) {
  // Numbers that name no designer statement are refused with 1, and texts that cannot be an
  // identifier with 2. "-3" falls in the second group although it is an integer.
  struct Case {
    const char* id;
    int exitCode;
    const char* message;
  } cases[] = {
      {"987654", 1, "nie ma zestawienia kreatora o identyfikatorze 987654."},
      {"1", 1, "nie ma zestawienia kreatora o identyfikatorze 1."},  // a report of the catalogue
      {"abc", 2, "--document: „abc” nie jest identyfikatorem zestawienia"},
      {"-3", 2, "--document: „-3” nie jest identyfikatorem zestawienia"},
  };
  for (const auto& c : cases) {
    auto r = Window({"NAGLOWEKSTOPKARAPORTU", "--document", c.id, "--press", "?ZATWIERDZ"});
    EXPECT_EQ(r.exitCode, c.exitCode) << c.id;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

// `kolvantera run ID` and `kolvantera launch ID` for saved statements, as the launch window runs
// them: printed to --pdf, written to --save-as, and the runs that cannot go on without a person.
class DesignerRunCommand : public kvtest::DemoDatabase {
 protected:
  // The period is given to every run, so no statement here has to ask for its dates.
  static kvtest::ProgramResult Run(const std::string& command, std::vector<std::string> args) {
    args.insert(args.begin(), {command, "--db", File(), "--from", "2024-01-01", "--to", "2024-06-30"});
    return kvtest::RunProgram(kvtest::HostProgram(), args);
  }
  static std::string Id(std::string_view nazwa) {
    return Value("select ID_RAPORTU from RAPORT where NAZWA = '" + std::string(nazwa) + "'");
  }
};

TEST_F(DesignerRunCommand, PrintedStatementsToPdf) {
  kvtest::TempDir dir;
  struct Case {
    const char* name;
    std::vector<std::string> texts;
    bool landscape;
  };
  for (const Case& c : {Case{"Zestawienie magazynowe z licznikami",
                             {"Podsumowanie magazynu:", "Podsumowanie całości:", "Strona", "Magazyn główny"},
                             false},
                        Case{"Szeroka lista artykułów", {"Nazwa artykułu", "Kod kreskowy"}, true},
                        Case{"Cennik tablicowy z logo", {"Ceny obowiązują od 1 lipca 2024 r.", "Cennik nie stanowi oferty"},
                             false}}) {
    SCOPED_TRACE(c.name);
    const std::string pdf = (dir.path() / (Id(c.name) + ".pdf")).string();
    const auto r = Run("run", {Id(c.name), "--pdf", pdf});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("Zapisano " + pdf + "."), std::string::npos) << r.out;
    const std::string text = kvtest::PdfText(pdf);
    for (const auto& t : c.texts) EXPECT_NE(text.find(t), std::string::npos) << t;
    // Needs the pdfinfo tool on the path. An A4 page of 210 x 297 mm is about 595.3 x 841.9
    // points; the landscape case expects the long side first.
    const auto info = kvtest::RunProgram("pdfinfo", {pdf});
    EXPECT_NE(info.out.find(c.landscape ? "841 x 595" : "595 x 841"), std::string::npos) << info.out;
  }
}

TEST_F(DesignerRunCommand, FileStatementsToSaveAs) {
  kvtest::TempDir dir;
  for (const auto& [name, ext] : std::vector<std::pair<std::string, std::string>>{
           {"Sprzedaż do arkusza XLS", ".xls"}, {"Sprzedaż do pliku CSV", ".csv"}, {"Sprzedaż do pliku tekstowego", ".txt"}}) {
    SCOPED_TRACE(name);
    const std::string file = (dir.path() / ("sprzedaz" + ext)).string();
    const auto r = Run("run", {Id(name), "--save-as", file});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("Zapisano " + file + "."), std::string::npos) << r.out;
    EXPECT_GT(std::filesystem::file_size(file), 100u);
    // --pdf for a file statement is wrong usage; without --save-as the dialog is named.
    EXPECT_EQ(Run("run", {Id(name), "--pdf", (dir.path() / "x.pdf").string()}).exitCode, 2);
    // Leaving out --save-as is not wrong usage: the run starts, meets the file dialog that nobody
    // can answer, and ends with 1, naming both the dialog and the option that replaces it.
    const auto bez = Run("run", {Id(name)});
    EXPECT_EQ(bez.exitCode, 1);
    EXPECT_NE(bez.err.find("Zapisz plik jako"), std::string::npos) << bez.err;
    EXPECT_NE(bez.err.find("--save-as"), std::string::npos) << bez.err;
  }
  // A missing folder: the reason, exit 1, the file that is there kept.
  const auto brak = Run("run", {Id("Sprzedaż do pliku CSV"), "--save-as", (dir.path() / "brak" / "a.csv").string()});
  EXPECT_EQ(brak.exitCode, 1);
  EXPECT_NE(brak.err.find("Błąd tworzenia pliku!"), std::string::npos) << brak.err;
  const std::string stary = (dir.path() / "stary.csv").string();
  kvtest::WriteFile(stary, "stary");
  // Takes away the right to write in the folder, not in the file. Entries can then be neither
  // created, renamed nor removed, while the old file itself stays writable, so the expected
  // failure rests on the export not writing straight into it. The --answer settles the question
  // about the existing file beforehand.
  std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const auto tylkoDoOdczytu = Run("run", {Id("Sprzedaż do pliku CSV"), "--save-as", stary, "--answer", "już istnieje=Tak"});
  // Given back before the checks, as the temporary folder cannot be emptied without the right to
  // write in it.
  std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
  if (geteuid() != 0) {  // root writes anywhere
    EXPECT_EQ(tylkoDoOdczytu.exitCode, 1) << tylkoDoOdczytu.out;
    EXPECT_EQ(kvtest::ReadFile(stary), "stary");
  }
}

TEST_F(DesignerRunCommand, RunsThatNeedAPersonOrBreakARule) {
  kvtest::TempDir dir;
  struct Case {
    const char* name;
    const char* named;
  };
  // The first three cases stop at a window that wants a person, and the text looked for is that
  // window's; the last breaks a rule of the definition and gives the rule's message.
  for (const Case& c : {Case{"Oferta dla kontrahenta", "Wprowadź dane"}, Case{"Ceny w wybranej rubryce", "Wprowadź dane"},
                        Case{"Kontrahenci wybierani przed wydrukiem", "Kontrahenci"},
                        Case{"Marża bez sum (błędna definicja)", "konieczne jest wybranie i sumowanie wartości netto"}}) {
    SCOPED_TRACE(c.name);
    const std::string pdf = (dir.path() / "nie.pdf").string();
    const auto r = Run("run", {Id(c.name), "--pdf", pdf});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
    // All cases share one file name, which works because none of them may create it.
    EXPECT_FALSE(std::filesystem::exists(pdf));
  }
  // No report number and no statement: wrong usage.
  const auto nie = Run("run", {"999", "--pdf", (dir.path() / "x.pdf").string()});
  // 999 is neither a report nor a statement, so the argument itself is wrong: 2, where the refused
  // statements above give 1.
  EXPECT_EQ(nie.exitCode, 2);
  EXPECT_NE(nie.err.find("ani identyfikatorem zestawienia kreatora"), std::string::npos) << nie.err;
}

TEST_F(DesignerRunCommand, TheLaunchWindowWritesThePdf) {
  kvtest::TempDir dir;
  // A subfolder of its own, made before the run, so that whatever is found in it afterwards was
  // written by the launch window.
  std::filesystem::create_directories(dir.path() / "pdf");
  const auto r = Run("launch", {Id("Zestawienie magazynowe z licznikami"), "--press", "?BUTTON7:2", "--set",
                                "GLO:LASTUSERPATH=" + (dir.path() / "pdf").string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(dir.path() / "pdf")) files.push_back(e.path().string());
  // The test does not know the file's name, so it lists the folder. An ASSERT is needed because
  // files[0] is read next.
  ASSERT_EQ(files.size(), 1u);
  EXPECT_NE(kvtest::PdfText(files[0]).find("Podsumowanie całości:"), std::string::npos);
}

}  // namespace
