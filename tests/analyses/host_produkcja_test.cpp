// The production printouts as the host program prints them: `kolvantera demo` lists the demo
// production orders and analyses with their commands, each prints through `kolvantera run` as
// listed, the plain-text order goes where --save-as says, and an id of no order prints nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "db/demo/produkcja_demo.h"
#include "support/temp_dir.h"

namespace {

using kvtest::HostProgram;
using kvtest::RunProgram;

TEST(HostProdukcja, EveryListedCommandPrints) {
  kvtest::TempDir dir;
  const std::string db = dir.file("demo.db").string();
  ASSERT_EQ(RunProgram(HostProgram(), {"db", "init", db, "--demo", "--scale", "20"}).exitCode, 0);
  const auto demo = RunProgram(HostProgram(), {"demo", "--db", db});
  ASSERT_EQ(demo.exitCode, 0) << demo.err;
  const auto tytul = demo.out.find("Zlecenia produkcyjne (raport nr 26");
  ASSERT_NE(tytul, std::string::npos) << demo.out;
  int n = 0;
  std::size_t at = demo.out.find("kolvantera run ", tytul);
  while (at != std::string::npos) {
    std::istringstream linia(demo.out.substr(at, demo.out.find('\n', at) - at));
    std::vector<std::string> args;
    // The command up to its file; what it shows follows on the line.
    for (std::string slowo; linia >> slowo;) {
      args.push_back(slowo);
      if (slowo == "PLIK") break;
    }
    if (args.size() < 3 || (args[2] != "26" && args[2] != "27")) break;
    SCOPED_TRACE(demo.out.substr(at, demo.out.find('\n', at) - at));
    args.erase(args.begin());  // "kolvantera"
    const std::string pdf = dir.file("wydruk" + std::to_string(++n) + ".pdf").string();
    args.back() = pdf;          // PLIK
    args.insert(args.end(), {"--db", db});
    const auto run = RunProgram(HostProgram(), args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(pdf));
    at = demo.out.find("kolvantera run ", at + 1);
  }
  // Every order, the full variant, three analyses.
  EXPECT_EQ(n, static_cast<int>(kv::productdb::DemoProductionOrders().size()) + 4);

  // Plain text into the file --save-as names.
  const auto txt = dir.file("zlecenie.txt");
  const auto tekst = RunProgram(HostProgram(), {"run", "26", "--db", db, "--document", "6900001", "--set",
                                                "GLO:DRUKUJTEKSTOWO=2", "--save-as", txt.string()});
  EXPECT_EQ(tekst.exitCode, 0) << tekst.err;
  EXPECT_TRUE(std::filesystem::exists(txt));

  // No order of that id: exit 1, nothing written.
  const auto brak = RunProgram(HostProgram(), {"run", "26", "--db", db, "--document", "6900999", "--pdf",
                                               dir.file("brak.pdf").string()});
  EXPECT_EQ(brak.exitCode, 1);
  EXPECT_NE(brak.err.find("Brak danych do wydruku."), std::string::npos) << brak.err;
  EXPECT_FALSE(std::filesystem::exists(dir.file("brak.pdf")));
}

}  // namespace
