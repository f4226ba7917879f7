// Benchmarks of the issue document printout, on the demo warehouse documents.
//
//   IssueToPdf/ID/SCALE  the dispatcher (KT 3) to the written PDF file: documents per second, for the
//                        three-rate WZ (3800001), the sixty-position WZ (3800016) and the invoice with
//                        three WZ (3800103, launched from the invoice), in demo databases of 1,000 and
//                        100,000 trade documents
//   PagesToPdf/ID        the report engine alone: the same document's pages written as PDF
//   IssueMemory          a run of 1,000 three-rate WZ: heap and resident memory kept per document
//                        afterwards, and the peak resident size
//
// After the runs the program prints the frame and data overhead per document (IssueToPdf /
// PagesToPdf, at most 1.6), the cost at 100,000 documents against 1,000 (flat: about 1), and the
// memory figures (at most 2 KB a document). The databases are made once in the temporary folder
// (the larger in about 20 s) and kept for later runs of the same program.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "db/productdb.h"
#include "frame/dispatchers.h"
#include "platform/db/connection.h"
#include "platform/kelda/globals.h"
#include "platform/sulrun/config.h"
#include "platform/sulrun/variants.h"

#include "../support/benchmark_main.h"
#include "../support/demo_database.h"
#include "../support/printout_runs.h"

namespace {

namespace fs = std::filesystem;

constexpr double kTrzyStawki = 3800001, kSzescdziesiat = 3800016, kFakturaTrzechWZ = 3800103;
constexpr int kMala = 1000, kDuza = 100000;

fs::path Folder() { return fs::temp_directory_path() / "kolvantera-bench-warehouse"; }
std::string PdfFile() { return (Folder() / "wz.pdf").string(); }

// The demo database of `scale` trade documents as the library's connection, and the session a host
// sets; the variant of every run is the demo's "Standardowy".
bool Database(benchmark::State& state, int scale) {
  if (!kvbench::DemoDatabase(state, Folder() / ("demo" + std::to_string(scale) + ".db"), scale, /*keep*/ true))
    return false;
  kv::kelda::GLO.EXECRAPTRYBCICHY = 1;
  // Printed documents stay unlocked, so that every run prints the same pages.
  kv::sulrun::USTAWPARAMKONF("s", "BlokDokMagPoDruk", "Nie");
  kv::sulrun::ForgetVariant();
  for (const auto& [k, v] : std::map<std::string, std::string>{{"Wycena", "0"}, {"DrukujWydano", "1"},
                                                               {"DrukujUwagi", "1"}, {"PozycjeRozdzielajLinia", "1"},
                                                               {"DrukujPracownika", "1"}, {"PolaDodatkowe", "1100000000"}})
    kv::sulrun::ZAPISZWARTOSCPARAMETRU(k, v);
  return true;
}

// One document through the dispatcher (the invoice from its trade-document context); false (the
// run skipped) when it did not complete.
bool Print(benchmark::State& state, double id) {
  kv::kelda::PRL.KONTEKST = id == kFakturaTrzechWZ ? "KT_FV_S" : "";
  kv::EXECKTRAP(3, id, 0);
  kv::kelda::PRL.KONTEKST = "";
  if (kv::kelda::GLOBALRESPONSE == 1) return true;
  state.SkipWithError("dokument WZ nie został wydrukowany");
  return false;
}

void IssueToPdf(benchmark::State& state) {
  if (!Database(state, static_cast<int>(state.range(1)))) return;
  kvbench::PrintRuns(state, PdfFile(), [&] { return Print(state, static_cast<double>(state.range(0))); }, "dokumenty/s");
}

void PagesToPdf(benchmark::State& state) {
  if (!Database(state, kMala)) return;
  kvbench::PageRuns(state, PdfFile(), [&] { return Print(state, static_cast<double>(state.range(0))); }, "dokumenty/s");
}

kvbench::MemoryPerRun gMemory;

void IssueMemory(benchmark::State& state) {
  if (!Database(state, kMala)) return;
  kvbench::MemoryRuns(state, PdfFile(), static_cast<int>(state.range(0)), [&] { return Print(state, kTrzyStawki); },
                      gMemory, "sterta/dokument");
}

BENCHMARK(IssueToPdf)
    ->ArgsProduct({{static_cast<long>(kTrzyStawki), static_cast<long>(kSzescdziesiat), static_cast<long>(kFakturaTrzechWZ)},
                   {kMala, kDuza}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(PagesToPdf)
    ->Arg(static_cast<long>(kTrzyStawki))
    ->Arg(static_cast<long>(kSzescdziesiat))
    ->Arg(static_cast<long>(kFakturaTrzechWZ))
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(IssueMemory)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  const int result = kvbench::RunBenchmarks(argc, argv, [](const kvbench::RunTimes& medians) {
    std::printf("\nPodsumowanie\n");
    for (const char* id : {"3800001", "3800016", "3800103"}) {
      const std::string n(id);
      const double mala = medians("IssueToPdf/" + n + "/" + std::to_string(kMala));
      const double duza = medians("IssueToPdf/" + n + "/" + std::to_string(kDuza));
      const double pages = medians("PagesToPdf/" + n);
      if (mala > 0 && pages > 0)
        std::printf("  dokument %s: %.1f dokumentów/s do PDF, sam zapis stron %.1f/s, narzut ramy i danych %.2f "
                    "(limit 1.6)\n",
                    id, 1000 / mala, 1000 / pages, mala / pages);
      if (mala > 0 && duza > 0)
        std::printf("  dokument %s: koszt przy %d dokumentach wobec %d: %.2f\n", id, kDuza, kMala, duza / mala);
    }
    if (gMemory.heap >= 0)
      std::printf("  1000 dokumentów WZ: sterta %.0f B na dokument (limit 2048), pamięć rezydentna %.0f B na dokument, "
                  "szczyt %.1f MB\n",
                  gMemory.heap, gMemory.resident, gMemory.peak / (1024 * 1024));
  });
  kv::db::SetDefaultConnection(nullptr);
  fs::remove(PdfFile());
  return result;
}
