#pragma once
// The demo marked sets of the collective issue summary (report 47) and of the collective receipt
// (report 58): trade documents and warehouse documents of the demo step "magazyn: rozchód
// zbiorczy" (the collective receipt's purchase invoices 4700106 and 4700107 with their receipts
// 4700007 and 4700008, beside the receipt demo's invoice 3900101), each with the launch context and
// the `--mark` of its command. Fixed ids from 4700001: warehouse documents 4700001-4700099, trade
// documents 4700101-4700199, positions and links from 4700001 in their own tables.
#include <string_view>
#include <vector>

namespace kv::productdb {

struct DemoMarkedSet {
  std::string_view mark;     // "4:ID,ID" or "1:ID,..." of --mark
  std::string_view context;  // PRL:KONTEKST
  double variant;            // the variant of the report (0: the user's)
  std::string_view what;     // what it shows, in Polish
  bool refused = false;      // the printout refuses it
};

const std::vector<DemoMarkedSet>& DemoCollectiveIssues();
const std::vector<DemoMarkedSet>& DemoCollectiveReceipts();

inline constexpr double kWariantZbiorczyWszystko = 4700301, kWariantZbiorczyDostawy = 4700302,
                        kWariantZbiorczyBezCen = 4700303;
// The variant of report 58 with every section, sorted by name.
inline constexpr double kWariantPrzychoduZbiorczego = 4700304;

}  // namespace kv::productdb
