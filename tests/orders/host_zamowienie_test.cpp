// The customer order as the host program prints it: `kolvantera demo` lists the demo orders with
// their commands, each prints through `kolvantera run` as listed, a plain-text run writes its text
// where --save-as says, and the currency question unanswered ends the run naming it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "db/demo/zamowienia_demo.h"
#include "support/temp_dir.h"

namespace {

using kvtest::HostProgram;
using kvtest::RunProgram;

std::string Plik(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

TEST(HostZamowienie, EveryListedOrderPrintsThroughRun) {
  kvtest::TempDir dir;
  const std::string db = dir.file("demo.db").string();
  ASSERT_EQ(RunProgram(HostProgram(), {"db", "init", db, "--demo", "--scale", "20"}).exitCode, 0);
  const auto demo = RunProgram(HostProgram(), {"demo", "--db", db});
  ASSERT_EQ(demo.exitCode, 0) << demo.err;
  const auto tytul = demo.out.find("Zamówienia pokazowe");
  ASSERT_NE(tytul, std::string::npos) << demo.out;
  // The number a listed line names.
  auto numer = [](const std::string& linia) {
    const auto od = linia.find("PRL:ID_STRING=") + 14;
    return linia.substr(od, linia.find('"', od) - od);
  };
  std::string pierwszy, wEur;
  // Each listed command as it stands (PLIK a file of the test's folder).
  int n = 0;
  std::size_t at = demo.out.find("kolvantera run ", tytul);
  while (at != std::string::npos) {
    const std::string linia = demo.out.substr(at, demo.out.find('\n', at) - at);
    const std::string raport = linia.substr(15, 3);
    if (raport < "201" || raport > "207" || raport == "206") break;
    SCOPED_TRACE(linia);
    std::vector<std::string> args = {"run", raport, "--db", db, "--set", "PRL:ID_STRING=" + numer(linia)};
    if (pierwszy.empty()) pierwszy = numer(linia);
    if (linia.find("w EUR") != std::string::npos) wEur = numer(linia);
    for (const std::string opcja : {"--warehouse", "--variant", "--answer"}) {
      const auto o = linia.find(" " + opcja + " ");
      if (o == std::string::npos) continue;
      const auto w = o + opcja.size() + 2;
      args.insert(args.end(), {opcja, linia.substr(w, linia.find(' ', w) - w)});
    }
    const std::string pdf = dir.file("zamowienie" + std::to_string(++n) + ".pdf").string();
    args.insert(args.end(), {"--pdf", pdf});
    const auto run = RunProgram(HostProgram(), args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(pdf));
    at = demo.out.find("kolvantera run ", at + 1);
  }
  // Every order, the further prints (205, 204, 207), every variant.
  EXPECT_EQ(n, static_cast<int>(kv::productdb::DemoOrders().size() + kv::productdb::DemoOrderPrints().size() +
                                kv::productdb::DemoOrderVariants().size()));

  // The order in EUR without an answer: exit 1 naming the question, and no file printed on a
  // decision nobody made; a file already of that name stays as it was.
  const auto eur = dir.file("eur.pdf");
  const auto bez = RunProgram(HostProgram(), {"run", "201", "--db", db, "--set", "PRL:ID_STRING=" + wEur, "--pdf", eur.string()});
  EXPECT_EQ(bez.exitCode, 1);
  EXPECT_NE(bez.err.find("W jakiej walucie drukować dokument?"), std::string::npos) << bez.err;
  EXPECT_FALSE(std::filesystem::exists(eur));
  { std::ofstream(eur) << "poprzedni"; }
  EXPECT_EQ(RunProgram(HostProgram(), {"run", "201", "--db", db, "--set", "PRL:ID_STRING=" + wEur, "--pdf", eur.string()}).exitCode, 1);
  EXPECT_EQ(Plik(eur), "poprzedni");

  // A plain-text run: --save-as takes the line printer's place (CR LF, code page 852).
  const auto txt = dir.file("zamowienie.txt");
  const auto tekst = RunProgram(HostProgram(), {"run", "201", "--db", db, "--set", "PRL:ID_STRING=" + pierwszy, "--set",
                                                "GLO:DRUKUJTEKSTOWO=2", "--save-as", txt.string()});
  ASSERT_EQ(tekst.exitCode, 0) << tekst.err;
  const std::string bajty = Plik(txt);
  EXPECT_NE(bajty.find("Zam\xA2wienie nr " + pierwszy), std::string::npos);  // "ó" in CP852
  EXPECT_NE(bajty.find("\r\n"), std::string::npos);
  EXPECT_EQ(bajty.find("\x1b"), std::string::npos);  // no printer codes
  // No order of that number: exit 1, nothing written.
  const auto brak = RunProgram(HostProgram(), {"run", "201", "--db", db, "--set", "PRL:ID_STRING=ZO 99/02/2024", "--set",
                                               "GLO:DRUKUJTEKSTOWO=2", "--save-as", dir.file("brak.txt").string()});
  EXPECT_EQ(brak.exitCode, 1);
  EXPECT_NE(brak.err.find("Brak danych do"), std::string::npos) << brak.err;
  EXPECT_FALSE(std::filesystem::exists(dir.file("brak.txt")));
}

}  // namespace
