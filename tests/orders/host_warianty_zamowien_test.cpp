// The order printout editors through the host program: `kolvantera window ZD_WariantyOkno 201
// --variant V --press ...` saves the variant and `kolvantera run 201 --variant V` prints what was
// chosen; the register and the states save what belongs to them; the pro forma's keys; an empty
// name keeps the window open; a picture of each window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <tuple>
#include <string>
#include <vector>

#include "db/demo/zamowienia_demo.h"
#include "db/productdb.h"
#include "support/temp_dir.h"

namespace {

using kvtest::HostProgram;
using kvtest::RunProgram;

// The suite builds one demo database and its tests share it, so a variant saved by one test stays
// saved for the tests after it. Okno runs an editor window against that file, then Klucze and
// Zapytaj open it afresh and read back what was stored.
class HostWariantyZamowien : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new kvtest::TempDir;
    db_ = dir_->file("demo.db").string();
    ASSERT_EQ(RunProgram(HostProgram(), {"db", "init", db_, "--demo", "--scale", "20"}).exitCode, 0);
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  // Returns the first column of the first row. No row and an empty value both give an empty
  // string, which is why the lookup of the standard variant is followed by an assertion.
  static std::string Zapytaj(const std::string& sql) {
    std::string error;
    auto c = kv::productdb::OpenDatabase(db_, error);
    EXPECT_TRUE(c) << error;
    if (!c) return {};
    auto rs = c->queryNative(sql, {});
    return rs->next() ? rs->text(0) : std::string();
  }
  // The stored keys of a variant.
  static std::map<std::string, std::string> Klucze(const std::string& wariant) {
    std::string error;
    auto c = kv::productdb::OpenDatabase(db_, error);
    std::map<std::string, std::string> k;
    if (!c) return k;
    // The id goes into the statement unquoted, so the caller must pass plain digits, as Id() or a
    // selected ID_WARIANTU gives them.
    auto rs = c->queryNative("select KLUCZ, WARTOSC from WARIANT_PARAMETR where ID_WARIANTU = " + wariant, {});
    while (rs->next()) k[rs->text(0)] = rs->text(1);
    return k;
  }
  static kvtest::ProgramResult Okno(std::vector<std::string> args) {
    args.insert(args.begin(), "window");
    args.insert(args.end(), {"--db", db_});
    return RunProgram(HostProgram(), args);
  }
  // Prints report 201 for one order and returns the whole trace as text. The date is fixed, so two
  // calls that differ only in nazwa can be compared; nazwa names both output files, and repeating
  // it would reuse them.
  static std::string Slad(const std::string& wariant, const std::string& numer, const std::string& nazwa) {
    const auto slad = dir_->file(nazwa + ".txt");
    const auto r = RunProgram(HostProgram(), {"run", "201", "--variant", wariant, "--set", "PRL:ID_STRING=" + numer,
                                              "--trace", slad.string(), "--pdf", dir_->file(nazwa + ".pdf").string(),
                                              "--db", db_, "--today", "2024-06-30"});
    // The function returns a value, so a fatal ASSERT_ cannot be used here; a failed run is
    // recorded and the test goes on.
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    std::ifstream in(slad);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The cast drops the fraction: std::to_string on a double 12 would give "12.000000", which fits
  // neither the command line nor the names and values compared here.
  static std::string Id(double id) { return std::to_string(static_cast<long long>(id)); }
  static kvtest::TempDir* dir_;
  static std::string db_;
};

kvtest::TempDir* HostWariantyZamowien::dir_ = nullptr;
std::string HostWariantyZamowien::db_;

TEST_F(HostWariantyZamowien, TheCustomerOrderSavedWithoutPricesPrintsNone) {
  const std::string standard =
      Zapytaj("select ID_WARIANTU from WARIANT where ID_RAPORTU = 201 and NAZWA = 'Standardowy'");
  ASSERT_FALSE(standard.empty());
  ASSERT_TRUE(Klucze(standard).empty()) << "never saved";
  const std::string numer =
      Zapytaj("select NUMER from ZAMOWIENIE where ID_ZAMOWIENIA = " + Id(kv::productdb::kZamowienieTrzyPozycje));
  // This first trace must contain the price heading. Without it, its absence after the save would
  // prove nothing.
  const std::string przed = Slad(standard, numer, "przed");
  EXPECT_NE(przed.find("Cena jednostk."), std::string::npos);

  // The variant has no keys yet, so the window starts with prices on; one press turns them off and
  // ?BUTTON2 saves. The summary was not pressed, yet it is expected to be stored as 0 as well.
  const auto r = Okno({"ZD_WariantyOkno", "201", "--variant", standard, "--press", "?PAR:CENY", "--press", "?BUTTON2"});
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("GLOBALRESPONSE=1"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("argument 2=" + standard), std::string::npos) << r.out;
  const auto k = Klucze(standard);
  // The save writes the report's full set of keys, not just the changed one.
  EXPECT_EQ(k.size(), 28u);
  EXPECT_EQ(k.at("Ceny"), "0");
  EXPECT_EQ(k.at("Podsumowanie"), "0");
  EXPECT_EQ(k.at("Uwagi"), "1");
  EXPECT_EQ(k.at("PolaDodatkowe"), "0000000000");
  EXPECT_EQ(k.count("KontoSwift"), 0u);

  const std::string po = Slad(standard, numer, "po");
  EXPECT_EQ(po.find("Cena jednostk."), std::string::npos);
}

TEST_F(HostWariantyZamowien, TheRegisterAndTheStatesSaveWhatBelongsToThem) {
  const std::string rejestr = Id(kv::productdb::kWariantRejestruZamowien);
  // Comparing the whole map means that a fifth key, such as one belonging to 201, would fail the
  // test. Only OdGory was typed.
  auto r = Okno({"ZD_WariantyOkno", "206", "--variant", rejestr, "--press", "?TAB3", "--type", "?PAR:ODGORY=12", "--press", "?BUTTON2"});
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_EQ(Klucze(rejestr), (std::map<std::string, std::string>{
                                 {"Podsumowanie", "1"}, {"KolumnaBold", "4"}, {"OdGory", "12"}, {"OdLewej", "5"}}));

  const std::string stany = Id(kv::productdb::kWariantStanowZamowien);
  // For 208 the save changes the name alone and stores no keys.
  r = Okno({"ZD_WariantyOkno", "208", "--variant", stany, "--type", "?NAZWAWARIANTU=Stany na dziś", "--press",
            "?BUTTON2"});
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_TRUE(Klucze(stany).empty());
  EXPECT_EQ(Zapytaj("select NAZWA from WARIANT where ID_WARIANTU = " + stany), "Stany na dziś");
}

TEST_F(HostWariantyZamowien, TheProFormaAndTheConfirmationSaveTheirKeys) {
  for (const char* raport : {"203", "205"}) {
    SCOPED_TRACE(raport);
    // No --variant is given, so the window adds a new one and its id has to be taken from the
    // output.
    const auto r = Okno({"ProFormaWariantOkno", raport, "--type", std::string("?NAZWAWARIANTU=Nowy ") + raport,
                         "--press", "?PAR:SYMBOL:1", "--press", "?BUTTON2"});
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    const auto od = r.out.find("argument 2=");
    ASSERT_NE(od, std::string::npos) << r.out;
    // The label "argument 2=" is 11 characters long. For "argument 2=57" with od at 0 the line
    // break is at 13, so the length is 13 - 0 - 11 = 2 and the id is "57".
    const std::string id = r.out.substr(od + 11, r.out.find('\n', od) - od - 11);
    const auto k = Klucze(id);
    EXPECT_EQ(k.size(), std::string(raport) == "203" ? 23u : 20u);
    EXPECT_EQ(k.at("DrukujPKW_SWW"), "1");
    EXPECT_EQ(k.count("KontoSwift"), std::string(raport) == "203" ? 1u : 0u);
    EXPECT_EQ(k.count("OdGory"), 0u);
  }
}

TEST_F(HostWariantyZamowien, AnEmptyNameKeepsTheWindowOpen) {
  const std::string pelny = Id(kv::productdb::kWariantZamPelny);
  const auto przed = Klucze(pelny);
  // ?BUTTON2 is refused because of the empty name, so ?CANCEL is needed to end the window.
  // Response 2, against 1 after a save, shows which press closed it.
  const auto r = Okno({"ZD_WariantyOkno", "201", "--variant", pelny, "--type", "?NAZWAWARIANTU=", "--press",
                       "?BUTTON2", "--press", "?CANCEL"});
  EXPECT_NE(r.out.find("GLOBALRESPONSE=2"), std::string::npos) << r.out << r.err;
  EXPECT_EQ(Klucze(pelny), przed);
}

TEST_F(HostWariantyZamowien, APictureOfEachWindow) {
  // The braced list needs all its tuples to deduce to one type, so the variant constants in it
  // must share a type.
  for (const auto& [okno, raport, wariant] :
       {std::tuple{"ZD_WariantyOkno", "201", kv::productdb::kWariantZamPelny},
        std::tuple{"ProFormaWariantOkno", "203", kv::productdb::kWariantProFormaDokument}}) {
    const auto png = dir_->file(std::string(okno) + ".png");
    const auto r = Okno({okno, raport, "--variant", Id(wariant), "--screenshot", png.string()});
    EXPECT_NE(r.out.find("Zapisano obraz okna"), std::string::npos) << r.out << r.err;
    // The size limit rules out an empty or nearly empty picture. For a missing file file_size
    // throws, which also fails the test.
    EXPECT_GT(std::filesystem::file_size(png), 1000u);
  }
}

}  // namespace
