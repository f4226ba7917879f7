// Group printing against the dispatcher, on the demo database of scale 2000 (the data of
// `kolvantera db init --demo --scale 2000`):
//
//   GroupPdf/N        a group PDF run (WYDRUKGRUPOWY_SRC on a thread of its own) over N marked
//                     invoices: documents per second
//   DispatcherPdf/N   the same invoices one after another through the dispatcher (KT 1) as PDF
//                     file runs in the same process: documents per second
//   GroupMemory       resident memory after a group run of 1,000 invoices less that after one of 100
//
// The summary gives the ratio of the two rates (the launch window, the report choice and the
// group's window cost no more than a tenth) and the memory kept by the longer run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "db/productdb.h"
#include "frame/dispatchers.h"
#include "frame/group_printing.h"
#include "frame/host_session.h"
#include "platform/db/connection.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/threads.h"
#include "platform/shell/shell.h"
#include "platform/sulrun/config.h"
#include "shared/run_data.h"

#include "../support/demo_database.h"
#include "../support/memory.h"
#include "../support/run_times.h"

namespace {

namespace fs = std::filesystem;

fs::path Folder() { return fs::temp_directory_path() / "kolvantera-bench-group"; }
fs::path PdfFolder() { return Folder() / "pdf"; }

std::vector<double> gInvoices;

// The demo database of scale 2000, made once, as the library's connection; its sales invoices.
bool Database(benchmark::State& state) {
  if (!kvbench::DemoDatabase(state, Folder() / "demo.db", 2000)) return false;
  if (gInvoices.empty()) {
    fs::create_directories(PdfFolder());
    kv::sulrun::USTAWPARAMKONF("u", "PdfKatalog", PdfFolder().string());
    kv::sulrun::USTAWPARAMKONF("u", "pdfkonfplik", "0");
    kv::sulrun::USTAWPARAMKONF("u", "pdfkonfprzegl", "0");
    auto rs = kv::db::DefaultConnection()->query(
        "select d.ID_DOKUMENTU_HANDLOWEGO from DOKUMENT_HANDLOWY d join TYP_DOKUMENTU_HANDLOWEGO t on t.ID_TYPU = "
        "d.ID_TYPU where t.SYGNATURA = 'FV' and d.DOK_WAL = 0 order by d.ID_DOKUMENTU_HANDLOWEGO");
    while (rs->next()) gInvoices.push_back(std::stod(rs->text(0)));
    // Opening the PDF folder at the end starts nothing.
    kv::shell::SetStarterForTests([](const std::string&, const std::vector<std::string>&) {
      return kv::shell::StartResult{true, 0, {}};
    });
  }
  return true;
}

void EmptyPdfFolder() {
  std::error_code ec;
  fs::remove_all(PdfFolder(), ec);
  fs::create_directories(PdfFolder(), ec);
}

std::vector<double> FirstInvoices(benchmark::State& state, std::size_t n) {
  if (gInvoices.size() < n) {
    state.SkipWithError("za mało faktur w bazie demonstracyjnej");
    return {};
  }
  return std::vector<double>(gInvoices.begin(), gInvoices.begin() + static_cast<std::ptrdiff_t>(n));
}

// A group PDF run over the invoices marked, as WYDRUKGRUPOWY starts it after "Zapisz PDF".
long GroupRun() {
  kv::PDFG.Wyczysc();
  kv::TRYBGRUPOWY = 1;
  kv::kelda::GLO.GRUPOWYAUTODRUK = 1;
  const int thread = kv::START([] { kv::WYDRUKGRUPOWY_SRC("4", "3"); });
  kv::runtime::WaitForThread(thread);
  return kv::OstatniWydrukGrupowy().wykonane;
}

void GroupPdf(benchmark::State& state) {
  if (!Database(state)) return;
  const std::vector<double> invoices = FirstInvoices(state, static_cast<std::size_t>(state.range(0)));
  if (invoices.empty()) return;
  kv::UstawZaznaczone(4, invoices);
  for (auto _ : state) {
    const long done = GroupRun();
    state.PauseTiming();
    if (done != static_cast<long>(invoices.size())) state.SkipWithError(kv::OstatniWydrukGrupowy().komunikat.c_str());
    EmptyPdfFolder();
    state.ResumeTiming();
  }
  state.counters["dok/s"] =
      benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)), benchmark::Counter::kIsRate);
}

void DispatcherPdf(benchmark::State& state) {
  if (!Database(state)) return;
  const std::vector<double> invoices = FirstInvoices(state, static_cast<std::size_t>(state.range(0)));
  if (invoices.empty()) return;
  kv::kelda::GLO.GRUPOWYAUTODRUK = 0;
  for (auto _ : state) {
    for (double id : invoices) {
      kv::PDFG.Wyczysc();
      kv::PDFG.REPORT_PDF = 1;
      kv::PDFG.GENERATE = 1;
      kv::PDFG.SAVEAS = 1;
      kv::EXECKTRAP(1, id, 0);
    }
    state.PauseTiming();
    kv::PDFG.Wyczysc();
    EmptyPdfFolder();
    state.ResumeTiming();
  }
  state.counters["dok/s"] =
      benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)), benchmark::Counter::kIsRate);
}

double Resident() { return kvbench::Resident()["VmRSS:"]; }

struct Memory {
  double after100 = 0, after1000 = 0;
} gMemory;

void GroupMemory(benchmark::State& state) {
  if (!Database(state)) return;
  const std::vector<double> hundred = FirstInvoices(state, 100), thousand = FirstInvoices(state, 1000);
  if (thousand.empty()) return;
  for (auto _ : state) {
    kv::UstawZaznaczone(4, hundred);
    GroupRun();
    EmptyPdfFolder();
    gMemory.after100 = Resident();
    kv::UstawZaznaczone(4, thousand);
    GroupRun();
    EmptyPdfFolder();
    gMemory.after1000 = Resident();
  }
  state.counters["MB ponad 100"] = (gMemory.after1000 - gMemory.after100) / (1024 * 1024);
}

BENCHMARK(GroupPdf)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(DispatcherPdf)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(GroupMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

// The summary of the group benchmarks, printed by the program after the runs.
void PodsumowanieWydrukuGrupowego(const kvbench::RunTimes& times) {
  const double group = times("GroupPdf/1000/iterations:1"), one = times("DispatcherPdf/1000/iterations:1");
  if (group > 0 && one > 0)
    std::printf("  wydruk grupowy PDF: %.1f dok/s, kolejno przez dyspozytora: %.1f dok/s, stosunek %.2f (cel: co "
                "najmniej 0,90)\n",
                1000 * 1000 / group, 1000 * 1000 / one, one / group);
  if (gMemory.after1000 > 0)
    std::printf("  pamięć rezydentna po 1000 dokumentach: %.1f MB ponad tę po 100 (cel: co najwyżej 20 MB)\n",
                (gMemory.after1000 - gMemory.after100) / (1024 * 1024));
  kv::shell::SetStarterForTests({});
  std::error_code ec;
  fs::remove_all(Folder(), ec);
}
