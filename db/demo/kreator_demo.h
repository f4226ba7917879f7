#pragma once
// The demo data of the statement designer, added by the demo step "zestawienia kreatora": the
// field catalogue, a multi-level category tree, articles of warehouse 2 (goods, products,
// materials, a service), receipts, issues and corrections in both warehouses with the deliveries
// each issue took its goods from, a contractor's and a contractor group's own names, indexes and
// prices, a price kind in euro, and the demo statements saved as the designer saves them.
//
// The step's rows of shared tables have fixed ids from 31000001 up (kFirstId).
#include <string_view>
#include <vector>

namespace kv::productdb {

inline constexpr long long kFirstId = 31000001;
// The catalogue row of a designer statement that the main demo data already lists; the step saves
// its definition.
inline constexpr double kDemoStatementOfTheCatalogue = 1001;

struct DemoStatement {
  std::string_view name;  // the statement's name (RAPORT.NAZWA)
  std::string_view what;  // what it shows, in Polish
  bool period;            // its rows depend on the period (--from, --to)
};

// In the order they are saved.
const std::vector<DemoStatement>& DemoStatements();
// The statements of the wizard's fifteen templates (step "zestawienia kreatora: szablony"), in the
// templates' order.
const std::vector<DemoStatement>& WizardDemoStatements();

}  // namespace kv::productdb
