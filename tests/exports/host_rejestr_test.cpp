// `kolvantera run 25` on the demo database: the file of the first quarter of 2024 byte for byte on
// the demo documents' key fields, every record whole and numbered, an empty period as CR LF 0xFF,
// and the failures: a folder that does not exist, an end before the start, no period at all, a file
// that exists and is not to be replaced. `kolvantera demo` lists the commands and documents.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "db/demo/tax_book_demo.h"
#include "support/temp_dir.h"

namespace {

using kvtest::HostProgram;
using kvtest::ReadFile;
using kvtest::RunProgram;

std::string At(const std::string& line, std::size_t pos, std::size_t width) { return line.substr(pos - 1, width); }
std::string Pad(const std::string& s, std::size_t width) { return s + std::string(width - s.size(), ' '); }
std::string Amount(const std::string& s) { return std::string(12 - s.size(), ' ') + s; }

class HostRejestr : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new kvtest::TempDir;
    db_ = dir_->file("demo.db").string();
    const auto demo = RunProgram(HostProgram(), {"demo", "--db", db_});
    ASSERT_EQ(demo.exitCode, 0) << demo.err;
    demoOut_ = demo.out;
  }
  static void TearDownTestSuite() { delete dir_; }

  kvtest::ProgramResult Run(std::vector<std::string> args) {
    args.insert(args.begin(), {"run", "25", "--db", db_});
    return RunProgram(HostProgram(), args);
  }
  // The demo document's number.
  std::string Numer(double id) {
    const auto r = RunProgram(HostProgram(), {"sql", "--db", db_, "select NUMER from DOKUMENT_HANDLOWY where "
                                                                    "ID_DOKUMENTU_HANDLOWEGO=" +
                                                                        std::to_string(static_cast<long long>(id))});
    std::string n = r.out.substr(0, r.out.find('\n'));
    return n;
  }

  static kvtest::TempDir* dir_;
  static std::string db_, demoOut_;
};
kvtest::TempDir* HostRejestr::dir_ = nullptr;
std::string HostRejestr::db_, HostRejestr::demoOut_;

TEST_F(HostRejestr, QuarterFileOfTheDemo) {
  const std::string plik = dir_->file("r.wpm").string();
  const auto r = Run({"--from", "2024-01-01", "--to", "2024-03-31", "--save-as", plik});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string b = ReadFile(plik);
  ASSERT_GE(b.size(), 3u);
  EXPECT_EQ(b.substr(0, 2), "\r\n");
  EXPECT_EQ(b.back(), '\xFF');
  ASSERT_EQ((b.size() - 3) % 519, 0u) << "every record 517 characters and its CR LF";
  // The lines by document number, each numbered in turn.
  std::map<std::string, std::string> linie;
  for (std::size_t p = 2, n = 1; p + 519 <= b.size(); p += 519, ++n) {
    const std::string l = b.substr(p, 517);
    EXPECT_EQ(b.substr(p + 517, 2), "\r\n");
    EXPECT_EQ(At(l, 1, 8), std::string(8 - std::to_string(n).size(), ' ') + std::to_string(n));
    std::string numer = At(l, 34, 20);
    numer.erase(numer.find_last_not_of(' ') + 1);
    linie[numer] = l;
  }
  auto linia = [&](double id) {
    const std::string numer = Numer(id);
    EXPECT_TRUE(linie.count(numer)) << numer;
    return linie[numer];
  };
  // 2500001: a sale of five codes; 23, 8 and 5 have no place in the line, 0 in slot 4, zw in 7 and 15.
  std::string l = linia(2500001);
  EXPECT_EQ(At(l, 10, 24), "202401082024010820240108");
  EXPECT_EQ(At(l, 54, 70), Pad("Hurtownia Spo\xBFywcza \x84Wis\xB3" "a\x94 Sp. z o.o.", 70));
  EXPECT_EQ(At(l, 124, 50), Pad("ul. Wi\x9Clana 4, 30-001 Krak\xF3w", 50));
  EXPECT_EQ(At(l, 174, 42), Pad("Sprzeda\xBF towar\xF3w", 40) + " 7");
  EXPECT_EQ(At(l, 225, 12), Amount("1750.00"));
  EXPECT_EQ(At(l, 257, 1), "1");
  EXPECT_EQ(At(l, 271, 1), "0");
  EXPECT_EQ(At(l, 273 + 12 * 3, 12), Amount("300.00"));
  EXPECT_EQ(At(l, 273 + 12 * 6, 12), Amount("80.00"));
  EXPECT_EQ(At(l, 273 + 12 * 14, 12), Amount("80.00"));
  EXPECT_EQ(At(l, 273, 12), Amount("0.00"));
  EXPECT_EQ(At(l, 489, 12), "202401080PL ");
  // 2500002: a correction of a sale.
  l = linia(2500002);
  EXPECT_EQ(At(l, 174, 40), Pad("Zwrot od odbiorcy", 40));
  EXPECT_EQ(At(l, 225, 12), Amount("-200.00"));
  EXPECT_EQ(At(l, 257, 1), "2");
  // 2500006: a contractor without a street and a country.
  l = linia(2500006);
  EXPECT_EQ(At(l, 124, 50), Pad("05-800 Pruszk\xF3w", 50));
  EXPECT_EQ(At(l, 498, 3), "   ");
  EXPECT_EQ(At(l, 273 + 12 * 6, 12), Amount("500.00"));
  // 2500010: a purchase, settled by the split payment.
  l = linia(2500010);
  EXPECT_EQ(At(l, 174, 42), Pad("Zakup towar\xF3w", 40) + "10");
  EXPECT_EQ(At(l, 271, 1), "1");
  EXPECT_EQ(At(l, 497, 1), "1");
  EXPECT_EQ(At(l, 10, 16), "2024011020240110");
  EXPECT_EQ(At(l, 26, 8), "20240112");
  // 2500014: a name of 75 characters with a line break: a blank, cut at 70.
  l = linia(2500014);
  EXPECT_EQ(At(l, 54, 70), "Przedsi\xEA" "biorstwo Produkcyjno-Handlowe \x84Kaszuby\x94 Bogdan Wi\x9Cniewski, Syn");
  // 2500018: np in slot 18.
  l = linia(2500018);
  EXPECT_EQ(At(l, 273 + 12 * 17, 12), Amount("100.00"));
  // The advance invoice is not a register document.
  EXPECT_FALSE(linie.count(Numer(2500015)));
  EXPECT_TRUE(linie.count(Numer(2500016)));
}

TEST_F(HostRejestr, EmptyPeriodAndFailures) {
  const std::string pusty = dir_->file("pusty.wpm").string();
  auto r = Run({"--from", "2023-01-01", "--to", "2023-01-31", "--save-as", pusty});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(ReadFile(pusty), std::string("\r\n\xFF", 3));

  // A folder that does not exist: the file and the reason, nothing written.
  const std::string brak = dir_->file("brak/r.wpm").string();
  r = Run({"--from", "2024-01-01", "--to", "2024-03-31", "--save-as", brak});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("Nie zapisano pliku wymiany"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("brak"), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(brak));

  // An end before the start is refused, no period at all is a question nobody answered.
  const std::string zly = dir_->file("zly.wpm").string();
  r = Run({"--from", "2024-03-31", "--to", "2024-01-01", "--save-as", zly});
  EXPECT_EQ(r.exitCode, 1);
  // (the window stays after its warning and waits: the run ends unanswered)
  EXPECT_NE(r.err.find("Zakres dat"), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(zly));
  r = Run({"--save-as", zly});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_FALSE(std::filesystem::exists(zly));

  // A file that exists is replaced only when the person says so.
  kvtest::WriteFile(zly, "poprzedni");
  r = Run({"--from", "2024-01-01", "--to", "2024-03-31", "--save-as", zly, "--answer", "już istnieje=Nie"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(ReadFile(zly), "poprzedni");
  r = Run({"--from", "2024-01-01", "--to", "2024-03-31", "--save-as", zly, "--answer", "już istnieje=Tak"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(ReadFile(zly).substr(0, 2), "\r\n");
}

TEST_F(HostRejestr, DemoListsTheExport) {
  EXPECT_NE(demoOut_.find("kolvantera run 25 --from 2024-01-01 --to 2024-03-31 --save-as r.wpm"), std::string::npos);
  for (const auto& d : kv::productdb::DemoTaxBookDocuments())
    EXPECT_NE(demoOut_.find(std::to_string(static_cast<long long>(d.id))), std::string::npos);
}

}  // namespace
