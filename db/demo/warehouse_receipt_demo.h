#pragma once
// The demo receipt documents: receipts (PZ, MP), receipt corrections, issue corrections and the
// receipts of purchase and RR invoices with fixed ids that show what the receipt document printout
// prints, added to the demo database by the demo step "magazyn: dokumenty przyjęcia pokazowe", with
// the variants of reports 2, 4, 16, 53 and 57 that print them in their other forms.
//
// Fixed ids of the step (all from 3,900,000, apart from the issue documents' 3,800,000): warehouse
// documents 3900001-3900099, trade documents 3900101-3900199, variants 3900301-3900399; articles,
// positions, orders, deliveries, copy codes and the other rows of the step from 3900001 in their own
// tables.
#include <string_view>
#include <vector>

namespace kv::productdb {

struct DemoWarehouseReceipt {
  double report;              // the KT report that prints it (4, 2, 16, 53, 57)
  double id;                  // a warehouse document, or the trade document of the context
  std::string_view context;   // PRL:KONTEKST ('' a receipt document)
  double variant;             // the variant of the report (0: the user's, "Standardowy")
  std::string_view what;      // what it shows, in Polish
  bool refused = false;       // the printout refuses it: the command ends with its reason
};

// In the order `kolvantera demo` lists them.
const std::vector<DemoWarehouseReceipt>& DemoWarehouseReceipts();

// The variants the step adds: of report 4, and the one variant each of reports 2, 16, 53 and 57
// (with a second of report 2 at the purchase values of the deliveries given back).
inline constexpr double kWariantPZWszystkieSekcje = 3900301, kWariantPZBezCen = 3900302,
                        kWariantPZCenyKartoteki = 3900303, kWariantPZCenySprzedazy = 3900304,
                        kWariantPZIdentyfikatorPodNazwa = 3900305, kWariantPZkStandardowy = 3900306,
                        kWariantPoKorektachStandardowy = 3900307, kWariantWZkStandardowy = 3900308,
                        kWariantWZkDostawy = 3900309, kWariantMPStandardowy = 3900310;

}  // namespace kv::productdb
