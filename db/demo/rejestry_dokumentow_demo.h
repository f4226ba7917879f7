#pragma once
// The demo of the registers of warehouse and trade documents (reports 12 and 13), added by the demo
// step "analizy: rejestry dokumentów": in January to June 2024, receipts and issues of warehouses 1
// and 2 of company 1 and of company 2's warehouse (27), issues with purchase values (HIST_MAG_POM),
// an issue of services only, an MW without a contractor to warehouse 2, documents of registration
// modes other than 0; trade documents of modes 0, 1, 3, 4 and 10, a purchase, a receipt without a
// contractor, and contractors with a line break in the full name, a full name of 70 characters and
// no full name. The documents the main demo generates (one warehouse document of warehouse 1 per
// trade document, `--scale N`) print in the same registers.
//
// Fixed ids from 5,900,000: contractors 5900001-5900009, articles and their units 5900001-5900009,
// warehouse documents 5900001-5900099, their positions 5900001-5900199, trade documents
// 5900101-5900199, variants of report 12 5900300-5900302.
#include <string_view>
#include <vector>

namespace kv::productdb {

struct DemoRegisterCommand {
  std::string_view arguments;  // after "kolvantera run"
  std::string_view what;       // what it shows, in Polish
};
// The commands `kolvantera demo` lists for the two registers, in order.
const std::vector<DemoRegisterCommand>& DemoDocumentRegisterCommands();

// The documents and contractors the tests name.
inline constexpr double kRejKontrahentZLinia = 5900001;   // a line break in the full name
inline constexpr double kRejKontrahentDlugi = 5900002;    // a full name of 70 characters
inline constexpr double kRejKontrahentBezPelnej = 5900003; // no full name
inline constexpr double kRejKontrahentFirmy2 = 5900004;   // a contractor of company 2
inline constexpr double kRejPZ = 5900001;          // receipt, warehouse 1
inline constexpr double kRejWZ = 5900002;          // issue of goods and a service, warehouse 1, with its invoice
inline constexpr double kRejWZUslugi = 5900003;    // issue of services only, warehouse 1
inline constexpr double kRejMW = 5900004;          // MW from warehouse 1 to warehouse 2, no contractor
inline constexpr double kRejPZKrakow = 5900005;    // receipt, warehouse 2
inline constexpr double kRejWZKrakow = 5900006;    // issue, warehouse 2
inline constexpr double kRejWZTryb1 = 5900007;     // issue of mode 1, warehouse 1: never listed
inline constexpr double kRejPZTryb3 = 5900008;     // receipt of mode 3, warehouse 1: never listed
inline constexpr double kRejPZFirmy2 = 5900009;    // receipt, company 2's warehouse 27
inline constexpr double kRejWZFirmy2 = 5900010;    // issue, company 2's warehouse 27
inline constexpr double kRejFVZLinia = 5900101;    // invoice of kRejWZ, contractor with a line break
inline constexpr double kRejFVDlugi = 5900102;     // invoice, contractor of 70 characters
inline constexpr double kRejFZ = 5900103;          // purchase ('z'), contractor without a full name
inline constexpr double kRejPRBezKontrahenta = 5900104;  // receipt without a contractor
inline constexpr double kRejFVTryb1 = 5900105;     // mode 1: left out
inline constexpr double kRejFVTryb3 = 5900106;     // mode 3: listed
inline constexpr double kRejFVTryb4 = 5900107;     // mode 4: left out
inline constexpr double kRejFVTryb10 = 5900108;    // mode 10: left out
// The variants of report 12: the current warehouse, every warehouse, warehouse KR.
inline constexpr double kWariantRejestruAktualny = 5900300, kWariantRejestruWszystkie = 5900301,
                        kWariantRejestruKrakow = 5900302;

}  // namespace kv::productdb
