#pragma once
// The demo documents of group printing, the report choice and the statement menus (the demo step
// "wydruki: grupowe, wybór raportu, zestawienia"): their fixed ids, and the commands that show
// what each is for, as `kolvantera demo` lists them.
#include <string_view>
#include <vector>

namespace kv::productdb {

// Trade documents (ID_DOKUMENTU_HANDLOWEGO).
struct GroupDemoDocuments {
  static constexpr double kFW = 1800001;                  // foreign-currency invoice
  static constexpr double kFR = 1800002;                  // RR invoice: no default printout
  static constexpr double kFZUE = 1800003;                // intra-EU purchase
  static constexpr double kFN = 1800004;                  // invoice to receipts: no issue document, no receipt
  static constexpr double kFiscalised = 1800005;          // an invoice fiscalised already
  static constexpr double kHeld = 1800006;                // held by user 2 (SEMAFOR 2)
  static constexpr double kReceiptNotApproved = 1800007;  // ZATWIERDZENIE 1, WARTOSC_ZATWIERDZENIA 1
  static constexpr double kRefusingBuyer = 1800008;       // its buyer's mailbox refuses mail
  static constexpr double kReceipt = 1800009;             // a receipt for the fiscal printer
  static constexpr double kFiscalInvoice = 1800010;       // an invoice for the fiscal printer
};

struct DemoCall {
  std::string_view command;  // without the leading "kolvantera "
  std::string_view what;     // in Polish
};
const std::vector<DemoCall>& GroupDemoCalls();

}  // namespace kv::productdb
