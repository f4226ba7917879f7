#pragma once
// The demo production orders, added by the demo step "produkcja: zlecenia pokazowe": assembly and
// dismantling orders of warehouse 1, open and closed, one of warehouse 2, with the products, their
// variants and bills of materials and the components' stocks that the production order printout
// (report 26) and the production order analysis (report 27) show, the orders' additional fields and
// a variant of report 26 that prints everything.
//
// Fixed ids from 6,900,000: articles and their units 6900001-6900099, variants 6900101-6900199,
// definitions 6900201-6900299, orders 6900001-6900099, positions 6900001-6900099 in their tables,
// report variants 6900300-6900399.
#include <string_view>
#include <vector>

namespace kv::productdb {

struct DemoProductionOrder {
  double id;              // ZLECENIE_PRODUKCYJNE
  double warehouse;       // the warehouse it is analysed in (--warehouse)
  std::string_view what;  // what it shows, in Polish
};
// In the order `kolvantera demo` lists them.
const std::vector<DemoProductionOrder>& DemoProductionOrders();

// The orders the tests name.
inline constexpr double kZlecenieMontazu = 6900001;      // assembly, customer order, every kind of position
inline constexpr double kZlecenieKlienta = 6900002;      // assembly, a customer only; factor 0, batch 0
inline constexpr double kZlecenieDemontazu = 6900003;    // dismantling; digits that make no EAN-13
inline constexpr double kZlecenieZamkniete = 6900004;    // assembly, closed
inline constexpr double kZlecenieKrakow = 6900005;       // assembly in warehouse 2
// Report 26's variants: every user's "Standardowy" (nothing chosen) and "Pełny" (the additional
// fields 1 and 2, the variant lines, the separator lines).
inline constexpr double kWariantZleceniaStandard = 6900300, kWariantZleceniaPelny = 6900301;

}  // namespace kv::productdb
