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
#include "stock/host_stock.h"

namespace {

using kvtest::HostProgram;
using kvtest::RunProgram;

using HostStan = kvtest::HostRaportuMagazynowego;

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
