#pragma once
// What the benchmarks of printouts share: a print spooler that writes the pages to a PDF file, as
// `kolvantera run --pdf` does, and the three measurements of a printout, each given `print`, a
// callable that prints one document and returns false after skipping the run with its reason:
//
//   PrintRuns   the whole run to the written PDF, after a first run that loads fonts and layouts
//   PageRuns    the report engine alone: the pages of one run written as PDF again and again
//   MemoryRuns  `n` runs: heap and resident memory kept per run afterwards, and the peak
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <string>

#include "memory.h"
#include "platform/pdf/pdf_writer.h"
#include "platform/runtime/automation.h"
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

// Runs per second go to the counter `perSecond` ("faktury/s").
template <class Print>
void PrintRuns(benchmark::State& state, const std::string& file, Print print, const char* perSecond) {
  kv::automation::Script script;
  PdfSpooler(file);
  if (print()) {
    for (auto _ : state)
      if (!print()) break;
    state.counters[perSecond] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  }
  kv::report::SetPrintSpooler(nullptr);
}

template <class Print>
void PageRuns(benchmark::State& state, const std::string& file, Print print, const char* perSecond) {
  kv::report::PageQueue pages;
  {
    kv::automation::Script script;
    PdfSpooler(file, &pages);
    const bool printed = print();
    kv::report::SetPrintSpooler(nullptr);
    if (!printed) return;
  }
  for (auto _ : state)
    if (!kv::pdf::WritePdf(pages, file)) {
      state.SkipWithError(kv::pdf::LastPdfError().c_str());
      break;
    }
  state.counters[perSecond] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["strony"] = static_cast<double>(pages.size());
}

// Bytes kept per run after the first (which fills the caches); heap -1 until measured.
struct MemoryPerRun {
  double heap = -1, resident = 0, peak = 0;
};

// The heap per run goes to the counter `heapCounter` ("sterta/fakturę").
template <class Print>
void MemoryRuns(benchmark::State& state, const std::string& file, int n, Print print, MemoryPerRun& out,
                const char* heapCounter) {
  PdfSpooler(file);
  for (auto _ : state) {
    if (!print()) break;
    const double heap = static_cast<double>(mallinfo2().uordblks);
    const double resident = Resident()["VmRSS:"];
    bool completed = true;
    for (int i = 1; i < n && completed; ++i) completed = print();
    if (!completed) break;
    out.heap = (static_cast<double>(mallinfo2().uordblks) - heap) / (n - 1);
    out.resident = (Resident()["VmRSS:"] - resident) / (n - 1);
  }
  out.peak = Resident()["VmHWM:"];
  state.counters[heapCounter] = out.heap;
  kv::report::SetPrintSpooler(nullptr);
}

}  // namespace kvbench
