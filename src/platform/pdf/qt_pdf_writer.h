#pragma once
// Page queues into PDF through Qt's PDF writer: the pages painted by the same painter as the
// preview, PNG files and printers. The library writes its PDF files with its own writer
// (pdf_writer.h); this one is kept as the reference the own writer is compared with, in the tests
// (the pages rendered from both look the same) and in the benchmarks (how much faster it is).
#include <string>

#include "platform/runtime/report/page_queue.h"

namespace kv::pdf {

// As WritePdf, through Qt; LastPdfError says why it failed.
bool WritePdfWithQt(const report::PageQueue& pages, const std::string& file);

}  // namespace kv::pdf
