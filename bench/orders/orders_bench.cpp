// Benchmarks of the customer order printout (report 201), on the demo orders.
//
//   OrderToPdf/ID/SCALE  the ZD dispatcher to the written PDF file: orders per second, for the
//                        three-position (5700001) and the 200-position order (5700003), in demo
//                        databases of 1,000 and 100,000 trade documents
//   OrderPagesToPdf/ID   the report engine alone: the same order's pages written as PDF
//   ProFormaToPdf        the pro forma (report 203) of the 200-position order to PDF, and
//   ProFormaPagesToPdf   its pages alone
//   FamilyToPdf/N        the named offer (204) and the realisation specification (207) of the
//   FamilyPagesToPdf/N   200-position order to PDF, and their pages alone
//   OrderMemory          a run of 1,000 three-position orders: heap and resident memory kept per
//                        order afterwards, and the peak resident size
//
// After the runs the program prints the frame and data overhead per order (ToPdf / PagesToPdf, at most
// 1.6), the cost at 100,000 documents against 1,000 (flat: about 1) and the memory figures (at most 2
// KB an order). The databases are made once in the temporary folder and kept for later runs.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "db/demo/zamowienia_demo.h"
#include "frame/dispatchers.h"
#include "platform/db/connection.h"
#include "platform/kelda/globals.h"
#include "platform/sulrun/config.h"
#include "platform/sulrun/variants.h"

#include "../support/benchmark_main.h"
#include "../support/demo_database.h"
#include "../support/memory.h"
#include "../support/printout_runs.h"

namespace {

namespace fs = std::filesystem;

constexpr int kMala = 1000, kDuza = 100000;
constexpr double kTrzy = kv::productdb::kZamowienieTrzyPozycje, kDwiescie = kv::productdb::kZamowienieDwiescie;

fs::path Folder() { return fs::temp_directory_path() / "kolvantera-bench-orders"; }
std::string PdfFile() { return (Folder() / "zamowienie.pdf").string(); }

// The demo database of `scale` trade documents, the session a host sets and the demo's "Pełny"
// keys but the copy codes.
bool Database(benchmark::State& state, int scale) {
  if (!kvbench::DemoDatabase(state, Folder() / ("demo" + std::to_string(scale) + ".db"), scale, /*keep*/ true))
    return false;
  kv::kelda::GLO.EXECRAPTRYBCICHY = 1;
  kv::kelda::GLO.ID_MAGAZYNU = 1;
  kv::sulrun::USTAWPARAMKONF("s", "BlokDokZamPoDruk", "Nie");
  kv::sulrun::ForgetVariant();
  for (const auto& [k, v] : {std::pair{"Ceny", "1"}, {"Indeks", "1"}, {"Podsumowanie", "1"}, {"RodzajeCen", "1"},
                              {"Sortowanie", "1"}, {"Uwagi", "1"}, {"KodKreskowy", "1"}, {"Lokalizacja", "1"},
                              {"Opis_pozycji", "1"}, {"DrukujSpecIlosci", "1"}, {"DrukujWage", "1"}})
    kv::sulrun::ZAPISZWARTOSCPARAMETRU(k, v);
  return true;
}

bool Print(benchmark::State& state, double id) {
  static std::string numer;
  static double dla = 0;
  if (dla != id) {
    numer = kv::productdb::DemoOrderNumber(*kv::db::DefaultConnection(), id);
    dla = id;
  }
  kv::kelda::PRL.ID_STRING = numer;
  kv::EXECZDRAP(201, 0, 0);
  if (kv::kelda::GLOBALRESPONSE == 1) return true;
  state.SkipWithError("zamówienie nie zostało wydrukowane");
  return false;
}

void OrderToPdf(benchmark::State& state) {
  if (!Database(state, static_cast<int>(state.range(1)))) return;
  kvbench::PrintRuns(state, PdfFile(), [&] { return Print(state, static_cast<double>(state.range(0))); },
                     "zamówienia/s");
}
void OrderPagesToPdf(benchmark::State& state) {
  if (!Database(state, kMala)) return;
  kvbench::PageRuns(state, PdfFile(), [&] { return Print(state, static_cast<double>(state.range(0))); },
                    "zamówienia/s");
}
kvbench::MemoryPerRun gMemory;
void OrderMemory(benchmark::State& state) {
  if (!Database(state, kMala)) return;
  kvbench::MemoryRuns(state, PdfFile(), static_cast<int>(state.range(0)), [&] { return Print(state, kTrzy); }, gMemory,
                      "sterta/zamówienie");
}

BENCHMARK(OrderToPdf)
    ->ArgsProduct({{static_cast<long>(kTrzy), static_cast<long>(kDwiescie)}, {kMala, kDuza}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(OrderPagesToPdf)
    ->Arg(static_cast<long>(kTrzy))
    ->Arg(static_cast<long>(kDwiescie))
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(OrderMemory)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

// The pro forma (report 203) of the 200-position order beside the customer order: to PDF, and its
// pages alone.
bool PrintReport(benchmark::State& state, long raport) {
  kv::kelda::PRL.ID_STRING = kv::productdb::DemoOrderNumber(*kv::db::DefaultConnection(), kDwiescie);
  kv::EXECZDRAP(raport, 0, 0);
  if (kv::kelda::GLOBALRESPONSE == 1) return true;
  state.SkipWithError(("raport " + std::to_string(raport) + " nie został wydrukowany").c_str());
  return false;
}
bool PrintProForma(benchmark::State& state) { return PrintReport(state, 203); }
void ProFormaToPdf(benchmark::State& state) {
  if (!Database(state, kMala)) return;
  kvbench::PrintRuns(state, PdfFile(), [&] { return PrintProForma(state); }, "pro formy/s");
}
void ProFormaPagesToPdf(benchmark::State& state) {
  if (!Database(state, kMala)) return;
  kvbench::PageRuns(state, PdfFile(), [&] { return PrintProForma(state); }, "pro formy/s");
}
BENCHMARK(ProFormaToPdf)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(ProFormaPagesToPdf)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

// The offer (204) and the specification (207) of the 200-position order, with their page accounting.
void FamilyToPdf(benchmark::State& state) {
  if (!Database(state, kMala)) return;
  kvbench::PrintRuns(state, PdfFile(), [&] { return PrintReport(state, static_cast<long>(state.range(0))); },
                     "dokumentów/s");
}
void FamilyPagesToPdf(benchmark::State& state) {
  if (!Database(state, kMala)) return;
  kvbench::PageRuns(state, PdfFile(), [&] { return PrintReport(state, static_cast<long>(state.range(0))); },
                    "dokumentów/s");
}
BENCHMARK(FamilyToPdf)->Arg(204)->Arg(207)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(FamilyPagesToPdf)->Arg(204)->Arg(207)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  const int result = kvbench::RunBenchmarks(argc, argv, [](const kvbench::RunTimes& medians) {
    std::printf("\nPodsumowanie\n");
    for (const char* id : {"5700001", "5700003"}) {
      const std::string n(id);
      const double mala = medians("OrderToPdf/" + n + "/" + std::to_string(kMala));
      const double duza = medians("OrderToPdf/" + n + "/" + std::to_string(kDuza));
      const double pages = medians("OrderPagesToPdf/" + n);
      if (mala > 0 && pages > 0)
        std::printf("  zamówienie %s: %.1f zamówień/s do PDF, sam zapis stron %.1f/s, narzut ramy i danych %.2f "
                    "(limit 1.6)\n",
                    id, 1000 / mala, 1000 / pages, mala / pages);
      if (mala > 0 && duza > 0)
        std::printf("  zamówienie %s: koszt przy %d dokumentach wobec %d: %.2f\n", id, kDuza, kMala, duza / mala);
    }
    const double proForma = medians("ProFormaToPdf/"), stronyProFormy = medians("ProFormaPagesToPdf/");
    if (proForma > 0 && stronyProFormy > 0)
      std::printf("  pro forma 5700003: %.1f dokumentów/s do PDF, sam zapis stron %.1f/s, narzut %.2f (limit 1.6)\n",
                  1000 / proForma, 1000 / stronyProFormy, proForma / stronyProFormy);
    for (const char* raport : {"204", "207"}) {
      const double doPdf = medians(std::string("FamilyToPdf/") + raport),
                   strony = medians(std::string("FamilyPagesToPdf/") + raport);
      if (doPdf > 0 && strony > 0)
        std::printf("  raport %s zamówienia 5700003: %.1f dokumentów/s do PDF, sam zapis stron %.1f/s, narzut %.2f "
                    "(limit 1.6)\n",
                    raport, 1000 / doPdf, 1000 / strony, doPdf / strony);
    }
    if (gMemory.heap >= 0)
      std::printf("  1000 zamówień: sterta %.0f B na zamówienie (limit 2048), pamięć rezydentna %.0f B na zamówienie, "
                  "szczyt %.1f MB\n",
                  gMemory.heap, gMemory.resident, gMemory.peak / (1024 * 1024));
  });
  kv::db::SetDefaultConnection(nullptr);
  fs::remove(PdfFile());
  return result;
}
