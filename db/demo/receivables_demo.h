#pragma once
// The demo data of the balances of settlements (reports 104 and 107), added to the demo database by the demo
// step "rozrachunki: salda rozliczeń": settlements of November and December 2023 paid in 2024 (some
// in part, some not), in PLN, EUR and USD, of contractors, employees and tax offices, with fixed
// ids, and a variant of the report for each of its members.
#include <string_view>
#include <vector>

namespace kv::productdb {

struct DemoBalanceVariant {
  double id;              // ID_WARIANTU of report 104
  std::string_view name;  // NAZWA
  std::string_view what;  // what it prints, in Polish
};

// The variants of report 104, in the order of their ids.
const std::vector<DemoBalanceVariant>& DemoBalanceVariants();
// The variants of report 107 (the balances with the transactions), in the order of their ids: each
// member with both sides, the customers and the suppliers.
const std::vector<DemoBalanceVariant>& DemoTransactionVariants();

// Contractors of the demo that show an edge of the printout.
inline constexpr double kDemoBalanceLongName = 1040001;        // a full name of 200 characters
inline constexpr double kDemoBalanceCrLfName = 1040002;        // a name with CR LF
inline constexpr double kDemoBalanceLfName = 1040003;          // a name with LF
inline constexpr double kDemoBalanceVatPayerNoNip = 1040004;   // a VAT payer without a NIP
inline constexpr double kDemoBalancePersonNoPesel = 1040005;   // a private person without a PESEL
inline constexpr double kDemoBalanceNoPostcode = 1040006;      // no postal code
inline constexpr double kDemoBalanceEuroCustomer = 1040007;    // EUR and PLN settlements
inline constexpr double kDemoBalanceDollarCustomer = 1040008;  // USD, a receivable and a payable
inline constexpr double kDemoBalanceBaseSymbols = 1040009;     // symbols 'PLN', '' and none
inline constexpr double kDemoBalanceSupplier = 1040010;        // payables only
inline constexpr double kDemoBalanceBaseAndDollar = 1070001;   // PLN and USD; its full name twice
inline constexpr double kDemoBalanceSameName = 1070002;        // the same full name as 1070001
// The first settlement of the demo (of the contractor with the long name), for marking.
inline constexpr double kDemoBalanceFirstSettlement = 1040001;

}  // namespace kv::productdb
