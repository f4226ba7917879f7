/*
 * Passes calls from report code to the page queue and the current printer, bringing numbers and
 * property codes into the form the runtime takes.
 */
#include "platform/cpcs/cpcs.h"

#include "platform/runtime/report/printer.h"

namespace kv::cpcs {

long ASSGNPGOFPG(report::PageQueue& pages, std::string_view previous, std::string_view next, long, long, long,
                 long, long page, long) {
  // An empty previous text selects page numbering, and then next and page are ignored.
  if (previous.empty()) return pages.stampPageCount(kPageOfPagesPlaceholder);
  return pages.replaceText(page < 0 ? 0 : static_cast<std::size_t>(page), previous, next);
}

void HANDLECOPIES(report::PageQueue& pages, long copies) {
  // Copies are held between 1 and 999: 0 gives 1 and 5000 gives 999.
  pages.setCopies(copies < 1 ? 1 : static_cast<int>(std::min(copies, 999L)));
}

short SUPPORTED(long property) {
  report::PrinterProperty p;
  switch (property) {
    case kPropCopies: p = report::PrinterProperty::Copies; break;
    case kPropCollate: p = report::PrinterProperty::Collate; break;
    case kPropDuplex: p = report::PrinterProperty::Duplex; break;
    case kPropColor: p = report::PrinterProperty::Color; break;
    // An unknown code answers 0 without asking the printer.
    default: return 0;
  }
  return report::PrinterSupports(report::CurrentPrinter().device, p) ? 1 : 0;
}

long SetPrinterDraftMode() {
  report::CurrentPrinter().draft = true;
  return 1;
}

}  // namespace kv::cpcs
