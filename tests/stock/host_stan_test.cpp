// The stock level report as the host program prints it: `kolvantera demo` lists the demo variants
// of reports 21 and 131 and each prints through `kolvantera run`; the stock list holds one line per
// goods article of warehouse 1 and a total equal to their stocks; the widest variant prints in
// landscape; the restricted user sees no purchase column; the article analysis lists the article's
// warehouse; bad input is refused with its message.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "db/demo/stock_demo.h"
#include "platform/runtime/decimal.h"
#include "support/slad.h"
#include "support/temp_dir.h"

namespace {

using kvtest::HostProgram;
using kvtest::RunProgram;

class HostStan : public ::testing::Test {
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
  static std::string Sql(const std::string& polecenie) {
    const auto r = RunProgram(HostProgram(), {"sql", "--db", db_, polecenie});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return r.out.substr(0, r.out.find('\n'));
  }
  // Runs a report; its trace, or '' when it failed (the texts shown in `bledy`).
  static std::string Uruchom(std::vector<std::string> args, std::string* bledy = nullptr, int* kod = nullptr) {
    static int n = 0;
    const auto slad = dir_->file("slad" + std::to_string(++n) + ".txt");
    const auto pdf = dir_->file("stan" + std::to_string(n) + ".pdf");
    args.insert(args.begin(), "run");
    args.insert(args.end(), {"--db", db_, "--today", "2024-06-30", "--trace", slad.string(), "--pdf", pdf.string()});
    const auto r = RunProgram(HostProgram(), args);
    if (bledy) *bledy = r.out + r.err;
    if (kod) *kod = r.exitCode;
    if (r.exitCode != 0) return {};
    std::ifstream in(slad);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The texts of the lines of a band (the created controls have no label).
  static std::vector<std::string> Teksty(const std::string& slad, const std::string& etykieta) {
    return kvtest::TekstyEtykiety(slad, etykieta);
  }
  static int Pasma(const std::string& slad, const std::string& pasmo) { return kvtest::LiczbaPasm(slad, pasmo); }
  static kvtest::TempDir* dir_;
  static std::string db_;
};
kvtest::TempDir* HostStan::dir_ = nullptr;
std::string HostStan::db_;

TEST_F(HostStan, EveryListedVariantPrints) {
  const auto demo = RunProgram(HostProgram(), {"demo", "--db", db_});
  ASSERT_EQ(demo.exitCode, 0) << demo.err;
  for (const auto& w : kv::productdb::DemoStockVariants()) {
    const std::string raport = std::to_string(static_cast<long long>(w.raport));
    const std::string wariant = std::to_string(static_cast<long long>(w.wariant));
    SCOPED_TRACE(std::string(w.nazwa));
    EXPECT_NE(demo.out.find("kolvantera run " + raport + " --variant " + wariant), std::string::npos);
    std::string bledy;
    const std::string slad = Uruchom({raport, "--variant", wariant}, &bledy);
    ASSERT_FALSE(slad.empty()) << bledy;
    const std::string tytul = w.wariant == kv::productdb::kWariantOfertaHandlowa ? "Oferta handlowa" : "Stan magazynu:";
    EXPECT_EQ(Teksty(slad, "STRING5"), std::vector<std::string>{tytul});
    EXPECT_EQ(Teksty(slad, "MAG:NAZWA"), std::vector<std::string>{"Magazyn główny"});
    // Landscape only for the widest variant.
    const bool poziomo = slad.rfind("strona 1/", 0) == 0 && slad.find("11693x8268") < slad.find('\n');
    EXPECT_EQ(poziomo, w.wariant == kv::productdb::kWariantWszystkieKolumny) << slad.substr(0, 40);
  }
}

TEST_F(HostStan, TheStockListHasEveryGoodsArticleAndItsTotalIsTheirStock) {
  std::string bledy;
  const std::string slad = Uruchom({"21", "--variant", std::to_string(static_cast<long long>(
                                                             kv::productdb::kWariantStanBiezacy))},
                                   &bledy);
  ASSERT_FALSE(slad.empty()) << bledy;
  EXPECT_EQ(std::to_string(Pasma(slad, "POZYCJA")),
            Sql("select count(*) from artykul where id_magazynu=1 and rodzaj<>'Usługa'"));
  auto suma = Teksty(slad, "S_ILOSCTXT");
  ASSERT_EQ(suma.size(), 1u);
  std::replace(suma[0].begin(), suma[0].end(), ',', '.');
  EXPECT_EQ(kv::Decimal::Parse(suma[0]),
            kv::Decimal::Parse(Sql("select sum(stan) from artykul where id_magazynu=1 and rodzaj<>'Usługa'")));
  // A variant without keys names no mode: the offer's date line, which needs a day, is left out.
  EXPECT_EQ(slad.find("\"Stan na dzień:\""), std::string::npos);
  EXPECT_NE(slad.find("\"Kart.c.zak.\""), std::string::npos);
}

TEST_F(HostStan, TheRestrictedUserInWarehouse2SeesNoPurchaseColumn) {
  std::string bledy;
  const std::string slad =
      Uruchom({"21", "--user", "3", "--warehouse", "2", "--variant",
               std::to_string(static_cast<long long>(kv::productdb::kWariantNaDzienZDostawami))},
              &bledy);
  ASSERT_FALSE(slad.empty()) << bledy;
  for (const char* kolumna : {"\"Rzecz.c.zak.\"", "\"Kart.c.zak.\"", "\"Rzecz.war.zak.\"", "\"Kart.wart.zak.\"",
                              "\"Marża\""})
    EXPECT_EQ(slad.find(kolumna), std::string::npos) << kolumna;
  EXPECT_NE(slad.find("\"Stan\""), std::string::npos);
}

TEST_F(HostStan, TheArticleAnalysisListsTheArticlesWarehouseAndBadInputIsRefused) {
  const std::string artykul = Sql("select min(id_artykulu) from artykul where id_magazynu=2");
  const std::string magazyn = Sql("select nazwa from magazyn where id_magazynu=2");
  std::string bledy;
  const std::string slad = Uruchom({"21", "--set", "PRL:KONTEKST=KT_AnalArtykulu", "--document", artykul}, &bledy);
  ASSERT_FALSE(slad.empty()) << bledy;
  EXPECT_EQ(Teksty(slad, "MAG:NAZWA"), std::vector<std::string>{magazyn});
  EXPECT_EQ(std::to_string(Pasma(slad, "POZYCJA")),
            Sql("select count(*) from artykul where id_magazynu=2 and rodzaj<>'Usługa'"));

  int kod = 0;
  EXPECT_TRUE(Uruchom({"21", "--set", "PRL:KONTEKST=KT_AnalArtykulu", "--document", "99999999"}, &bledy, &kod).empty());
  EXPECT_EQ(kod, 1);
  EXPECT_NE(bledy.find("Nie znaleziono artykułu o identyfikatorze 99999999."), std::string::npos) << bledy;
  // Report 131 passes its id the same way.
  EXPECT_FALSE(Uruchom({"131", "--set", "PRL:KONTEKST=KT_AnalArtykulu", "--document", artykul}, &bledy).empty())
      << bledy;
}

}  // namespace
