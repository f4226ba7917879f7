#pragma once
// The report-template kit: services of the report frame over the page queue and the printer.
//
//   ASSGNPGOFPG(KolejkaStron, "", "", 1, 0, 1, 1, 0, 1)   page-of-pages numbering: the placeholder
//                         "?PP?" of the `CPCSPGOFPGSTR` controls becomes the number of pages
//   ASSGNPGOFPG(Strony, poprzedni, nowy, 0, n, 0, 0, k, 0)   in stored page k (0: every page) the
//                         caption `poprzedni` is replaced by `nowy` (n, the caption's length, is not
//                         needed: the whole text of the caption is replaced)
//   HANDLECOPIES(KolejkaStron, n)   the queue is to be printed in n copies (the printer makes them
//                         when it can, else the pages are laid out n times)
//   SUPPORTED(kPropCopies)          1 when the thread's printer makes copies itself
//   SetPrinterDraftMode()           the thread's printer prints in draft quality where it can
#include <string_view>

#include "platform/runtime/report/page_queue.h"

namespace kv::cpcs {

// The page-of-pages placeholder of the `CPCSPGOFPGSTR` controls.
inline constexpr std::string_view kPageOfPagesPlaceholder = "?PP?";

// Printer properties for SUPPORTED.
constexpr long kPropCopies = 1;
constexpr long kPropCollate = 2;
constexpr long kPropDuplex = 3;
constexpr long kPropColor = 4;

// Gives the number of texts changed.
long ASSGNPGOFPG(report::PageQueue& pages, std::string_view previous, std::string_view next, long a = 1,
                 long length = 0, long c = 1, long d = 1, long page = 0, long f = 1);
void HANDLECOPIES(report::PageQueue& pages, long copies);
short SUPPORTED(long property);
// Asks the thread's printer for draft quality in its next jobs (printers without such a mode print
// as usual); gives 1.
long SetPrinterDraftMode();

}  // namespace kv::cpcs
