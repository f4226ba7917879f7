#pragma once
// What the benchmarks of printouts share: a print spooler that writes the pages to a PDF file, as
// `kolvantera run --pdf` does, keeping the last pages when asked.
#include <string>

#include "platform/pdf/pdf_writer.h"
#include "platform/runtime/report/printer.h"

namespace kvbench {

inline void PdfSpooler(const std::string& file, kv::report::PageQueue* kept = nullptr) {
  kv::report::SetPrintSpooler([file, kept](const kv::report::PageQueue& pages, const kv::report::PrintJob&, std::string& why) {
    if (kept) *kept = pages;
    if (kv::pdf::WritePdf(pages, file)) return true;
    why = kv::pdf::LastPdfError();
    return false;
  });
}


}  // namespace kvbench
