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
#include <malloc.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "db/productdb.h"
#include "frame/dispatchers.h"
#include "platform/db/connection.h"
#include "platform/kelda/globals.h"
#include "platform/pdf/pdf_writer.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/report/printer.h"
#include "platform/sulrun/config.h"

#include "../support/benchmark_main.h"
#include "../support/memory.h"

namespace {

namespace fs = std::filesystem;

constexpr double kTrzyPozycje = 1000002, kSzescdziesiatPozycji = 1000007;

fs::path Folder() { return fs::temp_directory_path() / "kolvantera-bench-sales"; }
std::string PdfFile() { return (Folder() / "faktura.pdf").string(); }

// The demo database, made once, as the library's connection; the session a host sets.
bool Database(benchmark::State& state) {
  static std::shared_ptr<kv::db::Connection> c;
  if (!c) {
    fs::create_directories(Folder());
    const std::string file = (Folder() / "demo.db").string();
    kv::productdb::CreateOptions o;
    o.demo = true;
    o.scale = 20;
    o.overwrite = true;
    if (auto made = kv::productdb::CreateDatabase(file, o); !made.ok) {
      state.SkipWithError(made.error.c_str());
      return false;
    }
    std::string error;
    c = kv::productdb::OpenDatabase(file, error);
    if (!c) {
      state.SkipWithError(error.c_str());
      return false;
    }
  }
  kv::db::SetDefaultConnection(c);
  kv::kelda::GLO.ID_FIRMY = 1;
  kv::kelda::GLO.ID_UZYTKOWNIKA = 1;
  kv::kelda::GLO.ID_MAGAZYNU = 1;
  kv::kelda::GLO.EXECRAPTRYBCICHY = 1;
  kv::kelda::GLO.DRUKUJORYGINAL = 1;
  // Printed invoices stay unlocked, so that every run prints the same pages.
  kv::sulrun::USTAWPARAMKONF("s", "BlokDokHanPoDruk", "Nie");
  return true;
}

// Pages to the PDF file, as `kolvantera run --pdf` writes them; the last pages kept when asked.
void PdfSpooler(kv::report::PageQueue* kept = nullptr) {
  kv::report::SetPrintSpooler([kept](const kv::report::PageQueue& pages, const kv::report::PrintJob&, std::string& why) {
    if (kept) *kept = pages;
    if (kv::pdf::WritePdf(pages, PdfFile())) return true;
    why = kv::pdf::LastPdfError();
    return false;
  });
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
  kv::automation::Script script;
  PdfSpooler();
  if (!Print(state, static_cast<double>(state.range(0)))) return;  // the first run loads fonts and layouts
  for (auto _ : state)
    if (!Print(state, static_cast<double>(state.range(0)))) break;
  state.counters["faktury/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  kv::report::SetPrintSpooler(nullptr);
}

void PagesToPdf(benchmark::State& state) {
  if (!Database(state)) return;
  kv::report::PageQueue pages;
  {
    kv::automation::Script script;
    PdfSpooler(&pages);
    const bool printed = Print(state, static_cast<double>(state.range(0)));
    kv::report::SetPrintSpooler(nullptr);
    if (!printed) return;
  }
  for (auto _ : state)
    if (!kv::pdf::WritePdf(pages, PdfFile())) {
      state.SkipWithError(kv::pdf::LastPdfError().c_str());
      break;
    }
  state.counters["faktury/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["strony"] = static_cast<double>(pages.size());
}

using kvbench::Resident;

struct Memory {
  double heapPerInvoice = -1, residentPerInvoice = 0, peak = 0;
} gMemory;

void InvoiceMemory(benchmark::State& state) {
  if (!Database(state)) return;
  PdfSpooler();
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    if (!Print(state, kTrzyPozycje)) return;  // the first run fills the caches
    const double heap = static_cast<double>(mallinfo2().uordblks);
    const double resident = Resident()["VmRSS:"];
    for (int i = 1; i < n; ++i)
      if (!Print(state, kTrzyPozycje)) return;
    gMemory.heapPerInvoice = (static_cast<double>(mallinfo2().uordblks) - heap) / (n - 1);
    gMemory.residentPerInvoice = (Resident()["VmRSS:"] - resident) / (n - 1);
  }
  gMemory.peak = Resident()["VmHWM:"];
  state.counters["sterta/fakturę"] = gMemory.heapPerInvoice;
  kv::report::SetPrintSpooler(nullptr);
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
    if (gMemory.heapPerInvoice >= 0)
      std::printf("  1000 faktur: sterta %.0f B na fakturę, pamięć rezydentna %.0f B na fakturę, szczyt %.1f MB\n",
                  gMemory.heapPerInvoice, gMemory.residentPerInvoice, gMemory.peak / (1024 * 1024));
  });
  kv::db::SetDefaultConnection(nullptr);
  fs::remove_all(Folder());
  return result;
}
