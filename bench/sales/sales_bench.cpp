// Benchmarks of the VAT invoice printout, on the demo database's invoices.
//
//   InvoiceToPdf/ID   the dispatcher (KT 1) to the written PDF file: invoices per second, for the
//                     three-position euro invoice (1000002) and the sixty-position one (1000007)
//   PagesToPdf/ID     the report engine alone: the same invoice's pages written as PDF
//   InvoiceMemory     a run of 1,000 three-position invoices: heap and resident memory kept per
//                     invoice afterwards, and the peak resident size
//
// After the runs the program prints the frame and data overhead per invoice (InvoiceToPdf /
// PagesToPdf) and the memory figures.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "db/productdb.h"
#include "frame/dispatchers.h"
#include "platform/db/connection.h"
#include "platform/kelda/globals.h"
#include "platform/sulrun/config.h"

#include "../support/benchmark_main.h"
#include "../support/demo_database.h"
#include "../support/printout_runs.h"

namespace {

namespace fs = std::filesystem;

constexpr double kTrzyPozycje = 1000002, kSzescdziesiatPozycji = 1000007;

fs::path Folder() { return fs::temp_directory_path() / "kolvantera-bench-sales"; }
std::string PdfFile() { return (Folder() / "faktura.pdf").string(); }

// The demo database, made once, as the library's connection; the session a host sets.
bool Database(benchmark::State& state) {
  if (!kvbench::DemoDatabase(state, Folder() / "demo.db", 20)) return false;
  kv::kelda::GLO.EXECRAPTRYBCICHY = 1;
  kv::kelda::GLO.DRUKUJORYGINAL = 1;
  // Printed invoices stay unlocked, so that every run prints the same pages.
  kv::sulrun::USTAWPARAMKONF("s", "BlokDokHanPoDruk", "Nie");
  return true;
}

// One invoice through the dispatcher; false (the run skipped) when it did not complete.
bool Print(benchmark::State& state, double id) {
  kv::EXECKTRAP(1, id, 0);
  if (kv::kelda::GLOBALRESPONSE == 1) return true;
  state.SkipWithError("faktura nie została wydrukowana");
  return false;
}

void InvoiceToPdf(benchmark::State& state) {
  if (!Database(state)) return;
  kvbench::PrintRuns(state, PdfFile(), [&] { return Print(state, static_cast<double>(state.range(0))); }, "faktury/s");
}

void PagesToPdf(benchmark::State& state) {
  if (!Database(state)) return;
  kvbench::PageRuns(state, PdfFile(), [&] { return Print(state, static_cast<double>(state.range(0))); }, "faktury/s");
}

kvbench::MemoryPerRun gMemory;

void InvoiceMemory(benchmark::State& state) {
  if (!Database(state)) return;
  kvbench::MemoryRuns(state, PdfFile(), static_cast<int>(state.range(0)), [&] { return Print(state, kTrzyPozycje); },
                      gMemory, "sterta/fakturę");
}

BENCHMARK(InvoiceToPdf)->Arg(kTrzyPozycje)->Arg(kSzescdziesiatPozycji)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(PagesToPdf)->Arg(kTrzyPozycje)->Arg(kSzescdziesiatPozycji)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(InvoiceMemory)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  const int result = kvbench::RunBenchmarks(argc, argv, [](const kvbench::RunTimes& medians) {
    std::printf("\nPodsumowanie\n");
    for (const char* id : {"1000002", "1000007"}) {
      const double all = medians(std::string("InvoiceToPdf/") + id), pages = medians(std::string("PagesToPdf/") + id);
      if (all > 0 && pages > 0)
        std::printf("  faktura %s: %.1f faktur/s do PDF, sam zapis stron %.1f/s, narzut ramy i danych %.2f\n", id,
                    1000 / all, 1000 / pages, all / pages);
    }
    if (gMemory.heap >= 0)
      std::printf("  1000 faktur: sterta %.0f B na fakturę, pamięć rezydentna %.0f B na fakturę, szczyt %.1f MB\n",
                  gMemory.heap, gMemory.resident, gMemory.peak / (1024 * 1024));
  });
  kv::db::SetDefaultConnection(nullptr);
  fs::remove_all(Folder());
  return result;
}
