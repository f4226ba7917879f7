#pragma once
// The demo warehouse documents: issue documents (WZ, MW, WZk, service sales) with fixed ids that
// show what the issue document printout prints, added to the demo database by the demo step
// "magazyn: dokumenty pokazowe", with the variants of report 3 that print them in their other forms.
//
// Fixed ids of the step (all from 3,800,000, so that generated rows never meet them): warehouse
// documents 3800001-3800099, trade documents 3800101-3800199, service orders 3800201-3800299,
// variants 3800301-3800399; articles, units, positions, orders, deliveries and the other rows of
// the step from 3800001 in their own tables.
#include <string_view>
#include <vector>

namespace kv::productdb {

struct DemoWarehouseDocument {
  double id;                  // the id the run is given: a warehouse document, or the trade document or
                              // service order of the context
  std::string_view context;   // PRL:KONTEKST ('' a warehouse document)
  double variant;             // the variant of report 3 (0: the user's, "Standardowy")
  std::string_view what;      // what it shows, in Polish
  std::string_view answer = {};  // the answer to the printout's question ("TEXT=BUTTON" of --answer)
  bool refused = false;       // the printout refuses it: the command ends with its reason
};

// In the order `kolvantera demo` lists them.
const std::vector<DemoWarehouseDocument>& DemoWarehouseDocuments();

// The variants of report 3 the step adds.
inline constexpr double kWariantBezCen = 3800301, kWariantCenyZakupu = 3800302, kWariantCenyKartoteki = 3800303,
                        kWariantWszystkieSekcje = 3800304;

}  // namespace kv::productdb
