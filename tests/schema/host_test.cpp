// `kolvantera db init` and `kolvantera demo`: refusals, exit codes, messages.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/db/connection.h"
#include "support/temp_dir.h"

namespace {

using kvtest::RunProgram;

// Runs the host program as a child process, mainly its `db init` and `demo` commands, and checks
// exit codes, messages and what is left on disk. In these tests 0 means done, 1 a refusal because
// of the file or its use, and 2 wrong arguments. Each test works in its own temporary folder. Two
// of them also keep a connection open in the test process, so that the command meets a database
// that is open, being written or locked.
TEST(DbInit, CreatesRefusesToOverwriteAndReplacesWithForce) {
  kvtest::TempDir dir;
  std::string file = dir.file("baza.db").string();
  auto made = RunProgram(kvtest::HostProgram(), {"db", "init", file});
  ASSERT_EQ(made.exitCode, 0) << made.err;
  // The whole content is kept, so the refused run below must leave the file the same byte for
  // byte.
  std::string before = kvtest::ReadFile(file);

  auto refused = RunProgram(kvtest::HostProgram(), {"db", "init", file, "--demo"});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_NE(refused.err.find("już istnieje"), std::string::npos) << refused.err;
  EXPECT_EQ(kvtest::ReadFile(file), before);

  auto forced = RunProgram(kvtest::HostProgram(), {"db", "init", file, "--demo", "--scale", "20", "--force"});
  ASSERT_EQ(forced.exitCode, 0) << forced.err;
  EXPECT_NE(forced.out.find("skala 20"), std::string::npos);
  // The file now exists, so `demo` reports on the database that the forced run made.
  auto demo = RunProgram(kvtest::HostProgram(), {"demo", "--db", file});
  ASSERT_EQ(demo.exitCode, 0) << demo.err;
  EXPECT_NE(demo.out.find("DOKUMENT_HANDLOWY"), std::string::npos);
  EXPECT_NE(demo.out.find("Faktura VAT"), std::string::npos);

  // the file named as every other command names it
  const std::string named = dir.file("nazwana.db").string();
  auto byOption = RunProgram(kvtest::HostProgram(), {"db", "init", "--db", named});
  ASSERT_EQ(byOption.exitCode, 0) << byOption.err;
  EXPECT_TRUE(std::filesystem::is_regular_file(named));
}

TEST(DbInit, WrongUseIsAUsageError) {
  kvtest::TempDir dir;
  std::string file = dir.file("b.db").string();
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  // A scale is accepted only from 1 up and only together with --demo, an option that takes a value
  // must have one, and the file may be given by position or by --db, but not both.
  const Case cases[] = {
      {{"db", "init"}, "podaj jeden plik"},
      {{"db", "init", file, "--scale", "0", "--demo"}, "--scale oczekuje liczby od 1"},
      {{"db", "init", file, "--scale", "dużo", "--demo"}, "--scale oczekuje"},
      {{"db", "init", file, "--scale", "10"}, "dotyczą danych demonstracyjnych"},
      {{"db", "init", file, "--seed"}, "wymaga wartości"},
      {{"db", "init", file, "--kolor"}, "nieznana opcja"},
      {{"db", "init", "--db", file, file}, "podaj plik bazy danych raz"},
  };
  for (const auto& c : cases) {
    auto r = RunProgram(kvtest::HostProgram(), c.args);
    EXPECT_EQ(r.exitCode, 2) << c.says;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
  // All cases name this one path, so nothing may have been written to it by any of them.
  EXPECT_TRUE(kvtest::ReadFile(file).empty());
}

TEST(DbInit, AFolderOrAFileThatIsNoDatabaseIsRefused) {
  kvtest::TempDir dir;
  // --force replaces a file but does not lift the refusal of a folder.
  auto folder = RunProgram(kvtest::HostProgram(), {"db", "init", dir.path().string(), "--force"});
  EXPECT_EQ(folder.exitCode, 1);
  EXPECT_NE(folder.err.find("jest folderem"), std::string::npos) << folder.err;
  kvtest::WriteFile(dir.file("tekst.db"), "to nie jest baza");
  auto notDb = RunProgram(kvtest::HostProgram(), {"demo", "--db", dir.file("tekst.db").string()});
  EXPECT_EQ(notDb.exitCode, 1);
  EXPECT_NE(notDb.err.find("nie jest bazą danych"), std::string::npos) << notDb.err;
  // The refused command must leave a file it cannot read as a database as it was.
  EXPECT_EQ(kvtest::ReadFile(dir.file("tekst.db")), "to nie jest baza");
}

// Gives the count as text, so callers compare with "0" or with an earlier result. The table name
// is joined into the SQL as it stands, so pass only fixed names.
std::string Count(kv::db::Connection& c, const std::string& table) {
  auto rs = c.query("select count(*) from " + table);
  return rs->next() ? rs->text(0) : "";
}

// A replacement writes over the database in place: the file keeps its mode and its links, and a
// program that has it open sees the new database; one that is writing to it makes it refused.
TEST(DbInit, AReplacementKeepsTheFileAndRefusesADatabaseInUse) {
  kvtest::TempDir dir;
  const std::string file = dir.file("baza.db").string(), link = dir.file("dowiazanie.db").string();
  ASSERT_EQ(RunProgram(kvtest::HostProgram(), {"db", "init", file}).exitCode, 0);
  // An unusual mode makes the later check meaningful: a newly created file would commonly get 0644
  // instead.
  ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
  // The target is relative and is resolved from the link's own folder, so it leads to the database
  // beside it.
  std::filesystem::create_symlink("baza.db", link);
  // Opened before the replacement and kept open to the end of the test; it stands for the other
  // program, first as a reader and later as a writer.
  auto open = kv::db::OpenSqlite(file, false);
  EXPECT_EQ(Count(*open, "DOKUMENT_HANDLOWY"), "0");

  // The path given is the link, while the mode and the rows are checked on the file behind it.
  auto forced = RunProgram(kvtest::HostProgram(), {"db", "init", link, "--demo", "--scale", "20", "--force"});
  ASSERT_EQ(forced.exitCode, 0) << forced.err;
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // A fresh connection gives the reference count, which the older connection must then match.
  const std::string demo = Count(*kv::db::OpenSqlite(file, false), "DOKUMENT_HANDLOWY");
  EXPECT_NE(demo, "0");
  EXPECT_EQ(Count(*open, "DOKUMENT_HANDLOWY"), demo);  // the same file, seen through the open connection

  // Another program is writing: refused, and its write lands where it belongs.
  const std::string before = Count(*open, "ZAZNACZONE");
  open->begin();
  // The uncommitted insert holds SQLite's write lock, so the command started next finds the
  // database being written.
  open->execute("insert into ZAZNACZONE (ID, UZYCIE, ID_SESJI) values (987654, 3, 987654)");
  auto refused = RunProgram(kvtest::HostProgram(), {"db", "init", file, "--force"});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_NE(refused.err.find("Baza „" + file + "” jest używana przez inny program ("), std::string::npos) << refused.err;
  EXPECT_NE(refused.err.find("Nic nie zmieniono."), std::string::npos) << refused.err;
  // The commit must come after the refused run, otherwise the lock would be gone before the
  // command met it.
  open->commit();
  // Exactly one row more, with the demo documents still there, shows that the refused run neither
  // emptied the database nor lost the other program's write.
  EXPECT_EQ(Count(*open, "ZAZNACZONE"), std::to_string(std::stoi(before) + 1));
  EXPECT_EQ(Count(*open, "DOKUMENT_HANDLOWY"), demo);
  // A refusal must not leave this working file beside the database.
  EXPECT_FALSE(std::filesystem::exists(file + ".tworzenie"));

  // A file that is no database is replaced by renaming, its mode kept.
  const std::string text = dir.file("tekst.db").string();
  kvtest::WriteFile(text, "to nie jest baza");
  ASSERT_EQ(::chmod(text.c_str(), 0640), 0);
  ASSERT_EQ(RunProgram(kvtest::HostProgram(), {"db", "init", text, "--force"}).exitCode, 0);
  ASSERT_EQ(::stat(text.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(Count(*kv::db::OpenSqlite(text, false), "DOKUMENT_HANDLOWY"), "0");
}

// A database another program keeps locked is reported as in use, by what.
TEST(DbInit, ADatabaseInUseIsReportedAsSuch) {
  kvtest::TempDir dir;
  const std::string file = dir.file("baza.db").string();
  ASSERT_EQ(RunProgram(kvtest::HostProgram(), {"db", "init", file}).exitCode, 0);
  auto holder = kv::db::OpenSqlite(file, false);
  // Outside WAL mode an exclusive transaction keeps other connections from reading too, so even a
  // command that only prints a document is stopped.
  holder->executeNative("BEGIN EXCLUSIVE");
  auto r = RunProgram(kvtest::HostProgram(), {"run", "111", "--document", "3", "--pdf", dir.file("x.pdf").string(),
                                              "--db", file});
  // The lock is released before the checks, so it does not depend on their outcome.
  holder->executeNative("ROLLBACK");
  EXPECT_EQ(r.exitCode, 1);
  // The holder is this test process, hence the program name test_schema; the PID differs from run
  // to run, so only its label is matched.
  EXPECT_NE(r.err.find("Baza „" + file + "” jest używana przez inny program (test_schema, PID "), std::string::npos)
      << r.err;
  // A locked database must not be mistaken for a file of another format.
  EXPECT_EQ(r.err.find("nie jest bazą danych"), std::string::npos) << r.err;
}

TEST(Demo, CreatesTheDemoDatabaseInTheDefaultPlaceWhenMissing) {
  kvtest::TempDir dir;
  // The folder "dane" is not created here, so the command has to make it along with the database.
  std::string file = (dir.path() / "dane" / "demo.db").string();
  auto r = RunProgram(kvtest::HostProgram(), {"demo", "--db", file});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("Utworzono bazę demonstracyjną"), std::string::npos);
  EXPECT_NE(r.out.find("Hurtownia Elektryczna"), std::string::npos);
  // The second run finds the file, so it must succeed without announcing a new database.
  auto again = RunProgram(kvtest::HostProgram(), {"demo", "--db", file});
  EXPECT_EQ(again.exitCode, 0);
  EXPECT_EQ(again.out.find("Utworzono"), std::string::npos);
}

}  // namespace
