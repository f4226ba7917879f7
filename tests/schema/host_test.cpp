// `kolvantera db init` and `kolvantera demo`: refusals, exit codes, messages.
#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace {

using kvtest::RunProgram;

TEST(DbInit, CreatesRefusesToOverwriteAndReplacesWithForce) {
  kvtest::TempDir dir;
  std::string file = dir.file("baza.db").string();
  auto made = RunProgram(kvtest::HostProgram(), {"db", "init", file});
  ASSERT_EQ(made.exitCode, 0) << made.err;
  std::string before = kvtest::ReadFile(file);

  auto refused = RunProgram(kvtest::HostProgram(), {"db", "init", file, "--demo"});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_NE(refused.err.find("już istnieje"), std::string::npos) << refused.err;
  EXPECT_EQ(kvtest::ReadFile(file), before);

  auto forced = RunProgram(kvtest::HostProgram(), {"db", "init", file, "--demo", "--scale", "20", "--force"});
  ASSERT_EQ(forced.exitCode, 0) << forced.err;
  EXPECT_NE(forced.out.find("skala 20"), std::string::npos);
  auto demo = RunProgram(kvtest::HostProgram(), {"demo", "--db", file});
  ASSERT_EQ(demo.exitCode, 0) << demo.err;
  EXPECT_NE(demo.out.find("DOKUMENT_HANDLOWY"), std::string::npos);
  EXPECT_NE(demo.out.find("Faktura VAT"), std::string::npos);
}

TEST(DbInit, WrongUseIsAUsageError) {
  kvtest::TempDir dir;
  std::string file = dir.file("b.db").string();
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  const Case cases[] = {
      {{"db", "init"}, "podaj jeden plik"},
      {{"db", "init", file, "--scale", "0", "--demo"}, "--scale oczekuje liczby od 1"},
      {{"db", "init", file, "--scale", "dużo", "--demo"}, "--scale oczekuje"},
      {{"db", "init", file, "--scale", "10"}, "dotyczą danych demonstracyjnych"},
      {{"db", "init", file, "--seed"}, "wymaga wartości"},
      {{"db", "init", file, "--kolor"}, "nieznana opcja"},
  };
  for (const auto& c : cases) {
    auto r = RunProgram(kvtest::HostProgram(), c.args);
    EXPECT_EQ(r.exitCode, 2) << c.says;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
  EXPECT_TRUE(kvtest::ReadFile(file).empty());
}

TEST(DbInit, AFolderOrAFileThatIsNoDatabaseIsRefused) {
  kvtest::TempDir dir;
  auto folder = RunProgram(kvtest::HostProgram(), {"db", "init", dir.path().string(), "--force"});
  EXPECT_EQ(folder.exitCode, 1);
  EXPECT_NE(folder.err.find("jest folderem"), std::string::npos) << folder.err;
  kvtest::WriteFile(dir.file("tekst.db"), "to nie jest baza");
  auto notDb = RunProgram(kvtest::HostProgram(), {"demo", "--db", dir.file("tekst.db").string()});
  EXPECT_EQ(notDb.exitCode, 1);
  EXPECT_NE(notDb.err.find("nie jest bazą danych"), std::string::npos) << notDb.err;
  EXPECT_EQ(kvtest::ReadFile(dir.file("tekst.db")), "to nie jest baza");
}

TEST(Demo, CreatesTheDemoDatabaseInTheDefaultPlaceWhenMissing) {
  kvtest::TempDir dir;
  std::string file = (dir.path() / "dane" / "demo.db").string();
  auto r = RunProgram(kvtest::HostProgram(), {"demo", "--db", file});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("Utworzono bazę demonstracyjną"), std::string::npos);
  EXPECT_NE(r.out.find("Hurtownia Elektryczna"), std::string::npos);
  auto again = RunProgram(kvtest::HostProgram(), {"demo", "--db", file});
  EXPECT_EQ(again.exitCode, 0);
  EXPECT_EQ(again.out.find("Utworzono"), std::string::npos);
}

}  // namespace
