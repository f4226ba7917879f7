#pragma once
// The demo of the cash-method VAT registers: company 2 on the cash method ("Iskra"), with its own
// warehouse, cash desk, bank account and document types, its contractors, sales and purchases
// flagged MP with their settlements and payments in parts, from the demo step "rejestry VAT metody
// kasowej: firma 2". The named documents have fixed ids (2700001 ... sales, 2700031 ... purchases);
// the generated ones (2710001 ...) make the company hold max(40, scale / 10) sales and as many
// purchases.
//
//   kolvantera run 10 --company 2 --warehouse 27 --set GLO:MP=1 --set PRL:KONTEKST=REJ_DOK
//     --from 2024-03-01 --to 2024-03-31 --pdf r.pdf
#include <string_view>
#include <vector>

namespace kv::productdb {

inline constexpr double kDemoCashCompany = 2;
inline constexpr double kDemoCashWarehouse = 27;
inline constexpr double kDemoCashDesk = 27;
inline constexpr double kDemoCashAccount = 27;
// The buyer who is no active VAT payer (PESEL), and the one whose name takes three lines.
inline constexpr double kDemoCashPrivateBuyer = 2700003;
inline constexpr double kDemoCashLongNameBuyer = 2700001;

struct DemoCashDocument {
  double id;              // ID_DOKUMENTU_HANDLOWEGO
  std::string_view what;  // what it shows, in Polish
};

// The named sales and purchases, in the order of their ids.
const std::vector<DemoCashDocument>& DemoCashSales();
const std::vector<DemoCashDocument>& DemoCashPurchases();
// The variants of report 10 the demo adds: the sales under reverse charge (TrybWewnetrzne 3), the
// payment forms (FormyPlatnosci 1 with the line's form), the summary alone (FormyPlatnosci 2).
const std::vector<DemoCashDocument>& DemoCashVariants();

// The generated documents: the first id of each side.
inline constexpr double kDemoCashFirstGeneratedSale = 2710001;
inline constexpr double kDemoCashFirstGeneratedPurchase = 2760001;

}  // namespace kv::productdb
