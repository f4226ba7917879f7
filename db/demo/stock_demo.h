#pragma once
// The demo warehouse of the stock reports (db/demo/stock_demo.cpp): opening balances, every issue
// taken from deliveries, stocks that add up, and the variants of the stock level report.
#include <vector>

namespace kv::productdb {

// The variants of the stock level report (21) and of report 131, with fixed ids.
inline constexpr double kWariantStanBiezacy = 4400021;
inline constexpr double kWariantOfertaHandlowa = 4400022;
inline constexpr double kWariantNaDzienZDostawami = 4400023;
inline constexpr double kWariantWszystkieKolumny = 4400024;
inline constexpr double kWariantKategorieWielopoziomowe = 4400025;
inline constexpr double kWariantCenyIDostawy = 4400026;
inline constexpr double kWariantStanMagazynu131 = 4400131;

struct DemoStockVariant {
  double raport = 0;
  double wariant = 0;
  const char* nazwa = "";
  const char* opis = "";
};
const std::vector<DemoStockVariant>& DemoStockVariants();

}  // namespace kv::productdb
