#pragma once
// The demo invoices: trade documents with fixed ids that show the sections of the VAT invoice and
// bill printout, added to the demo database by the demo step "sprzedaż: faktury pokazowe".
#include <string_view>
#include <vector>

namespace kv::productdb {

struct DemoInvoice {
  double id;                 // ID_DOKUMENTU_HANDLOWEGO
  int report;                // the report that prints it: 1 invoice, 23 bill
  std::string_view what;     // what it shows, in Polish
};

// In the order of their ids; the first is the one `kolvantera demo` prints.
const std::vector<DemoInvoice>& DemoInvoices();

}  // namespace kv::productdb
