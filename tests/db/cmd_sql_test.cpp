// `kolvantera sql`: rows as tab-separated lines, the translation, exit codes and Polish errors.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/db/connection.h"
#include "support/temp_dir.h"

namespace {

// Runs the real program as a child process on a small database file, so exit codes and both output
// streams are checked as a user would get them.
class CmdSql : public ::testing::Test {
 protected:
  void SetUp() override {
    file = dir.file("baza.db").string();
    auto c = kv::db::OpenSqlite(file, true);
    // The names differ in case and Polish letters to exercise the PL collation. The null, the tab
    // and the backslash in uwagi exercise the escaping of output. The connection closes when SetUp
    // returns, before a child process opens the file.
    c->executeNative(
        "create table towar(id integer primary key, nazwa varchar(40) collate PL, cena decimal(15,2), uwagi text);"
        "insert into towar values (1, 'Łopata', 49.9, null), (2, 'młotek', 25, 'a\tb'), (3, 'Zębatka', 3, 'c\\d');");
  }
  kvtest::ProgramResult Run(std::vector<std::string> args) {
    args.insert(args.begin(), "sql");
    return kvtest::RunProgram(kvtest::HostProgram(), args);
  }
  kvtest::TempDir dir;
  std::string file;
};

TEST_F(CmdSql, PrintsRowsAsTabSeparatedLines) {
  auto r = Run({"--db", file, "select id, nazwa, cena, uwagi from towar with (nolock) order by nazwa"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // Null prints as an empty field, a tab inside a value as \t and a backslash doubled, so a real
  // tab only ever parts columns. Prices get two digits from their declared type, 49.9 becoming
  // 49.90.
  EXPECT_EQ(r.out, "1\tŁopata\t49.90\t\n2\tmłotek\t25.00\ta\\tb\n3\tZębatka\t3.00\tc\\\\d\n");
  // Several result sets are parted by an empty line; options may come after the statement.
  r = Run({"select count(*) from towar where nazwa = 'ŁOPATA'; select top 1 nazwa from towar order by id desc", "--db=" + file});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // The count is 1 because PL ignores letter case, so 'ŁOPATA' finds 'Łopata'.
  EXPECT_EQ(r.out, "1\n\nZębatka\n");
}

TEST_F(CmdSql, ChangesAndTranslation) {
  auto r = Run({"--db", file, "update towar with (rowlock) set cena = cena + 1 where id <= 2"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "");
  // The number of changed rows goes to the error stream, which keeps standard output for rows
  // alone.
  EXPECT_NE(r.err.find("Zmienione wiersze: 2"), std::string::npos) << r.err;
  r = Run({"--db", file, "--translate", "select top 1 nazwa+' '+uwagi from towar with (nolock) where id=1"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "SELECT nazwa || ' ' || uwagi FROM towar WHERE id = 1 LIMIT 1\n");
  // A select after comments, blanks or another statement prints its rows.
  for (std::string statement : {"-- towary\nselect count(*) from towar", "/* ile */ select count(*) from towar",
                                " ;(select count(*) from towar)",
                                "update towar set cena = cena where id = 0; select count(*) from towar"}) {
    r = Run({"--db", file, statement});
    EXPECT_EQ(r.exitCode, 0) << statement << "\n" << r.err;
    EXPECT_EQ(r.out, "3\n") << statement;
  }
  // Read through a separate connection, so the update has to be in the file. Row 1 went from 49.9
  // to 50.90 by the single update; the later one matches no row.
  auto check = kv::db::OpenSqlite(file);
  auto rs = check->query("select cena from towar where id = 1");
  ASSERT_TRUE(rs->next());
  EXPECT_EQ(rs->text(0), "50.90");  // --translate ran nothing
}

TEST_F(CmdSql, ThroughOdbc) {
  const std::string driver = "/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so";
  if (!std::filesystem::exists(driver)) GTEST_SKIP() << "no SQLite ODBC driver";
  auto r = Run({"--odbc", "Driver=" + driver + ";Database=" + file, "select nazwa from towar where nazwa like 'ł%'"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "Łopata\n");
  // The fixture creates no such procedure, so exit code 0 also shows that the call was only
  // translated and not run.
  r = Run({"--odbc", "Driver=" + driver + ";Database=" + file, "--dialect", "sqlserver", "--translate", "call P(1, 'a')"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "{call P(1, 'a')}\n");
}

// Exit code 2 stands for a wrong command line and 1 for a statement or database that failed. In
// the TOP … PERCENT case the position counts from 1: "select top 5 " takes 13 characters, so
// percent starts at 14.
TEST_F(CmdSql, ErrorsAndUsage) {
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string fragment;
  } cases[] = {
      {{"--db", file}, 2, "podaj polecenie SQL"},
      {{"--db", file, "--odbc", "DSN=x", "select 1"}, 2, "podaj --db albo --odbc, nie oba"},
      {{"--db", file, "--wynik", "select 1"}, 2, "nieznana opcja „--wynik”"},
      {{"--db"}, 2, "opcja --db wymaga wartości"},
      {{"--db", file, "--dialect", "sqlite", "select 1"}, 2, "--dialect dotyczy połączenia --odbc"},
      {{"--db", (dir.path() / "brak.db").string(), "select 1"}, 1, "Nie ma pliku bazy danych"},
      {{"--db", file, "select top 5 percent nazwa from towar"}, 1, "TOP … PERCENT (znak 14)"},
      {{"--db", file, "select x from brak"}, 1, "błąd bazy danych (1): no such table: brak"},
  };
  for (const auto& k : cases) {
    auto r = Run(k.args);
    EXPECT_EQ(r.exitCode, k.code) << r.err;
    EXPECT_NE(r.err.find(k.fragment), std::string::npos) << r.err;
    // A failed run prints nothing on standard output, so its reader never takes an error for rows.
    EXPECT_EQ(r.out, "");
  }
  // SQLite can create a missing file when it opens one; a mistyped path must not leave an empty
  // database behind.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "brak.db"));
}

}  // namespace
