// The factoring export window EKSPORTDOHELLERA through `kolvantera window` on copies of the demo
// database: the four files of the marked demo documents equal byte for byte to the golden files of
// tests/exports/factoring_golden.py, both series stored and the folder kept in the settings file; a
// second run on the next numbers; "Nie" to the overwrite question replacing nothing; a date of
// another year reading that year's series; an empty folder refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "db/demo/factoring_demo.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using kvtest::HostProgram;
using kvtest::ReadFile;
using kvtest::RunProgram;

class HostFaktoring : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    wzor_ = new kvtest::TempDir;
    const auto demo = RunProgram(HostProgram(), {"demo", "--db", wzor_->file("demo.db").string()});
    ASSERT_EQ(demo.exitCode, 0) << demo.err;
  }
  static void TearDownTestSuite() { delete wzor_; }
  void SetUp() override {
    fs::copy_file(wzor_->file("demo.db"), dir_.file("demo.db"));
    env_.set("KOLVANTERA_INI", dir_.file("kolvantera.ini").string());
    katalog_ = dir_.file("heller").string();
    fs::create_directories(katalog_);
  }

  kvtest::ProgramResult Window(std::vector<std::string> args) {
    args.insert(args.begin(), {"window", "EKSPORTDOHELLERA", "--db", dir_.file("demo.db").string(), "--today",
                               "2025-11-03", "--mark", "4:" + std::string(kv::productdb::DemoFactoringMarks())});
    return RunProgram(HostProgram(), args);
  }
  std::string Sql(const std::string& sql) {
    auto r = RunProgram(HostProgram(), {"sql", "--db", dir_.file("demo.db").string(), sql});
    return r.out.substr(0, r.out.find('\n'));
  }
  // The last numbers of the positive and the negative series of a year ("2,2"; "," without rows).
  std::string Series(int year) {
    std::string s;
    for (int kind : {101, 102})
      s += (kind == 102 ? "," : "") + Sql("select NUMER from NUMERACJA where RODZAJ = " + std::to_string(kind) +
                                          " and ROK = " + std::to_string(year));
    return s;
  }
  std::set<std::string> Files() const {
    std::set<std::string> p;
    for (const auto& e : fs::directory_iterator(katalog_)) p.insert(e.path().filename().string());
    return p;
  }
  std::string Golden(int plus, int minus) {
    const std::string folder = dir_.file("wzory" + std::to_string(plus)).string();
    fs::create_directories(folder);
    const auto r = RunProgram(kvtest::PythonProgram(), {std::string(KV_SOURCE_DIR) + "/tests/exports/factoring_golden.py",
                                                        "build", folder, "49", std::to_string(plus), std::to_string(minus)});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return folder;
  }

  static kvtest::TempDir* wzor_;
  kvtest::TempDir dir_;
  kvtest::ScopedEnv env_;
  std::string katalog_;
};
kvtest::TempDir* HostFaktoring::wzor_ = nullptr;

TEST_F(HostFaktoring, FourGoldenFilesThenTheNextNumbers) {
  const auto r = Window({"--type", "?KATALOG=" + katalog_, "--press", "?GENERUJ"});
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("Zakończono generację plików."), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("049k002.txt - Dokumenty ujemne dla waluty EUR"), std::string::npos) << r.out;
  const std::string wzory = Golden(1, 1);
  for (const std::string p : {"049f001.txt", "049f002.txt", "049k001.txt", "049k002.txt"})
    EXPECT_EQ(ReadFile(katalog_ + "/" + p), ReadFile(wzory + "/" + p)) << p;
  EXPECT_EQ(Series(2025), "2,2");
  // The folder stays in the settings file: the second run needs no --type.
  EXPECT_NE(ReadFile(dir_.file("kolvantera.ini")).find("KatalogGeneracjiPolecen=" + katalog_), std::string::npos);

  const auto second = Window({"--press", "?GENERUJ"});
  ASSERT_EQ(second.exitCode, 0) << second.out << second.err;
  const std::string dalej = Golden(3, 3);
  for (const std::string p : {"049f003.txt", "049f004.txt", "049k003.txt", "049k004.txt"})
    EXPECT_EQ(ReadFile(katalog_ + "/" + p), ReadFile(dalej + "/" + p)) << p;
  EXPECT_EQ(Series(2025), "4,4");

  // Delivery 1 again, answered "Nie": nothing replaced, nothing new, the series as they were.
  const std::string przed = ReadFile(katalog_ + "/049f001.txt");
  const auto refused = Window({"--type", "?NRDORECZENIAPLUS=1", "--answer", "zastąpić=Nie", "--press", "?GENERUJ"});
  EXPECT_EQ(refused.exitCode, 1) << refused.out;
  EXPECT_EQ(Files().size(), 8u);
  EXPECT_EQ(ReadFile(katalog_ + "/049f001.txt"), przed);
  EXPECT_EQ(Series(2025), "4,4");
}

TEST_F(HostFaktoring, DateOfAnotherYearReadsItsSeries) {
  ASSERT_EQ(Window({"--type", "?KATALOG=" + katalog_, "--press", "?GENERUJ"}).exitCode, 0);
  // A date typed into 2026 reads that year's series (none: 1) over the numbers shown for 2025.
  const auto r = Window({"--type", "?DATAOPERACJI=02.01.2026", "--answer", "zastąpić=Tak", "--press", "?GENERUJ"});
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_EQ(Series(2026), "2,2");
  EXPECT_EQ(Series(2025), "2,2");
  EXPECT_EQ(Files().size(), 4u);
}

TEST_F(HostFaktoring, EmptyFolderIsRefused) {
  const auto r = Window({"--type", "?KATALOG=", "--press", "?GENERUJ"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.out.find("Proszę wprowadzić katalog generacji plików!"), std::string::npos) << r.out;
  EXPECT_EQ(Sql("select count(*) from NUMERACJA where RODZAJ in (101, 102)"), "0");
}

}  // namespace
