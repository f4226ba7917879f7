#pragma once
// The demo invoices: trade documents with fixed ids that show the sections of the VAT invoice and
// bill printout, added to the demo database by the demo step "sprzedaż: faktury pokazowe".
#include <string_view>
#include <vector>

#include "db/demo/sales_demo.h"

namespace kv::productdb {

// The report that prints one: 1 invoice, 23 bill.
using DemoInvoice = DemoDocumentInfo;

// In the order of their ids; the first is the one `kolvantera demo` prints.
const std::vector<DemoInvoice>& DemoInvoices();

}  // namespace kv::productdb
