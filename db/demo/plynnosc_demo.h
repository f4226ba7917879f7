#pragma once
// The demo liquidity analyses and price changes (db/demo/plynnosc_demo.cpp, demo step "zgodność
// stanów magazynowych: zmiany cen i analizy płynności", after the stocks of the stock reports add
// up and the stock-taking step's articles are in).
//
// Two stored analyses of every goods article of warehouse 1 (at any --scale), each article's
// figures made from its deliveries (DOSTAWA_V): on the demo's "today" and on 31 March 2024 (the
// deliveries up to that day). An article without deliveries has a line of zeros.
//
// Three price changes of warehouse 1 (PRZECENA, PRZECENA_POZ): 40 articles in three price kinds
// (retail, wholesale and the export kind in EUR; an article at zero stock, two articles of one name
// with different catalogue indexes), one kind only, and every goods article of the warehouse in the
// three kinds (at any --scale). The new prices are the old ones less 10 % (the second: plus 5 %).
//
// Fixed ids from 5,600,000: analyses 5600001-5600009, variants 5600011-5600029, price changes
// 5600101-5600109.
#include <string_view>
#include <vector>

namespace kv::productdb {

inline constexpr double kAnalizaPlynnosci = 5600001;        // on 30 June 2024
inline constexpr double kAnalizaPlynnosciMarzec = 5600002;  // on 31 March 2024
// Report 50's variants: the deliveries under each article, and the article lines alone.
inline constexpr double kWariantAnalizyZDostawami = 5600011, kWariantAnalizyBezDostaw = 5600012;

inline constexpr double kPrzecena = 5600101;            // 40 articles, three price kinds
inline constexpr double kPrzecenaJednejCeny = 5600102;  // the wholesale kind only
inline constexpr double kPrzecenaMagazynu = 5600103;    // every goods article of warehouse 1
// Report 190's variants: net with every kind, gross of the wholesale kind, the default price only,
// by catalogue index with bar codes.
inline constexpr double kWariantPrzecenyNetto = 5600021, kWariantPrzecenyBrutto = 5600022,
                        kWariantPrzecenyDomyslna = 5600023, kWariantPrzecenyIndeks = 5600024;
inline constexpr double kCenaHurtowa = 2;  // the demo's price kinds: 1 retail (default), 2 wholesale
inline constexpr double kCenaEksportowa = 31000001;  // in EUR

struct DemoPriceChange {
  double id;
  std::string_view what;
};
const std::vector<DemoPriceChange>& DemoPriceChanges();

struct DemoLiquidityAnalysis {
  double id;
  std::string_view what;  // what it shows, in Polish
};
// In the order `kolvantera demo` lists them.
const std::vector<DemoLiquidityAnalysis>& DemoLiquidityAnalyses();

}  // namespace kv::productdb
