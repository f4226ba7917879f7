#pragma once
// What the benchmarks of printouts share: a print spooler that writes the pages to a PDF file, as
// `kolvantera run --pdf` does (keeping the last pages when asked), and the process's resident
// memory.
#include <fstream>
#include <map>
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

// Resident size now ("VmRSS:") and at its peak ("VmHWM:"), in bytes, from /proc/self/status.
inline std::map<std::string, double> Resident() {
  std::map<std::string, double> out;
  std::ifstream status("/proc/self/status");
  for (std::string key; status >> key;) {
    double kb = 0;
    if ((key == "VmRSS:" || key == "VmHWM:") && status >> kb) out[key] = kb * 1024;
    status.ignore(1 << 20, '\n');
  }
  return out;
}

}  // namespace kvbench
