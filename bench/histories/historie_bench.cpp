// Benchmarks of the receipts and issues summaries (reports 6 and 7) on the demo databases of
// scales 20 and 21,000 (about 2,000 and 100,000 warehouse positions), from the dispatcher to a PDF
// file:
//
//   Receipts/N   report 6, "Pozycje asortymentowe" (one line per article under its category,
//                purchase valuation): the one statement over A1_POZYCJA and the article lines.
//   Issues/N     report 7 with the same variant of its own.
//   Baseline/N   what a run cannot do without: the same two statements alone, read through the
//                run-time library (EXECSQL, VAX), and the same pages written to a PDF file.
//
// After the runs the program prints the time per position of each run and size, the ratio of the
// larger size's cost per position to the smaller's, each run against its baseline, and the peak
// resident size after each.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "db/demo/historie_demo.h"
#include "frame/dispatchers.h"
#include "platform/db/connection.h"
#include "platform/kelda/kelda.h"
#include "platform/pdf/pdf_writer.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/report/printer.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/variants.h"

#include "../support/benchmark_main.h"
#include "../support/demo_database.h"
#include "../support/memory.h"
#include "../support/printout_runs.h"

namespace {

namespace fs = std::filesystem;
using namespace kv::productdb;

fs::path Folder() { return fs::temp_directory_path() / "kolvantera-bench-histories"; }

struct Baza {
  std::shared_ptr<kv::db::Connection> polaczenie;
  double pozycji = 0;
};

const Baza* Przygotuj(benchmark::State& state, int skala) {
  static std::map<int, Baza> bazy;
  auto& b = bazy[skala];
  if (!b.polaczenie) {
    b.polaczenie = kvbench::OpenDemoDatabase(state, Folder() / ("historie" + std::to_string(skala) + ".db"), skala, true);
    if (!b.polaczenie) return nullptr;
    auto rs = b.polaczenie->queryNative("select count(*) from POZYCJA_DOKUMENTU_MAGAZYNOWEGO");
    b.pozycji = rs->next() ? std::stod(rs->text(0)) : 0;
  }
  kv::db::SetDefaultConnection(b.polaczenie);
  auto& GLO = kv::kelda::GLO;
  GLO.ID_FIRMY = 1;
  GLO.ID_UZYTKOWNIKA = 1;
  GLO.ID_MAGAZYNU = 1;
  GLO.DATA_OD = kv::DateToDay(2024, 1, 1);
  GLO.DATA_DO = kv::DateToDay(2024, 6, 30);
  GLO.ZAKRESOPIS = "01.01.2024 - 30.06.2024";
  GLO.EXECRAPTRYBCICHY = 1;
  return &b;
}

struct Wynik {
  double pozycji = 0, szczyt = 0;
};
std::map<std::string, std::map<int, Wynik>> gWyniki;
std::map<std::string, kv::report::PageQueue> gStrony;  // "6/20" ...
std::map<std::string, std::string> gZapytania;

void Druk(benchmark::State& state, const char* nazwa, int raport) {
  const int n = static_cast<int>(state.range(0));
  const Baza* baza = Przygotuj(state, n);
  if (!baza) return;
  kv::automation::Script script;
  const std::string klucz = std::to_string(raport) + "/" + std::to_string(n);
  const std::string pdf = (Folder() / (std::string(nazwa) + std::to_string(n) + ".pdf")).string();
  const auto drukuj = [&](bool zachowaj) {
    kv::sulrun::INICJUJWARIANT(raport, HistoryVariantId(raport, 1));
    kvbench::PdfSpooler(pdf, zachowaj ? &gStrony[klucz] : nullptr);
    kv::EXECKTRAP(raport, 0, 0);
    kv::report::SetPrintSpooler(nullptr);
    if (kv::kelda::GLOBALRESPONSE == 1) return true;
    state.SkipWithError("historia nie została wydrukowana");
    return false;
  };
  baza->polaczenie->clearRecorded();
  baza->polaczenie->setRecording(true);
  const bool pierwszy = drukuj(true);
  baza->polaczenie->setRecording(false);
  for (const auto& r : baza->polaczenie->recorded())
    if (r.sent.rfind("select art.INDEKS_KATALOGOWY", 0) == 0) gZapytania[klucz] = r.sent;
  baza->polaczenie->clearRecorded();
  if (!pierwszy) return;
  for (auto _ : state)
    if (!drukuj(false)) break;
  auto& w = gWyniki[nazwa][n];
  w.pozycji = baza->pozycji;
  w.szczyt = kvbench::Resident()["VmHWM:"];
  state.counters["pozycje"] = baza->pozycji;
  state.counters["na pozycję"] = benchmark::Counter(static_cast<double>(state.iterations()) * baza->pozycji,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void Receipts(benchmark::State& s) { Druk(s, "Receipts", 6); }
void Issues(benchmark::State& s) { Druk(s, "Issues", 7); }

void Baseline(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const Baza* baza = Przygotuj(state, n);
  if (!baza) return;
  for (int raport : {6, 7}) {
    if (gZapytania[std::to_string(raport) + "/" + std::to_string(n)].empty()) {
      state.SkipWithError("najpierw Receipts/N i Issues/N");
      return;
    }
  }
  const std::string pdf = (Folder() / ("podstawa" + std::to_string(n) + ".pdf")).string();
  for (auto _ : state) {
    for (int raport : {6, 7}) {
      const std::string klucz = std::to_string(raport) + "/" + std::to_string(n);
      kv::sulrun::EXECSQL(gZapytania[klucz]);
      auto& vax = kv::kelda::ResultFileOf(kv::kelda::ResultFileId::VAX);
      while (vax.Next() == 0) benchmark::DoNotOptimize(vax.record().P1.str());
      kv::sulrun::CLOSESQL();
      if (!kv::pdf::WritePdf(gStrony[klucz], pdf)) {
        state.SkipWithError(kv::pdf::LastPdfError().c_str());
        return;
      }
    }
  }
  gWyniki["Baseline"][n].pozycji = baza->pozycji;
}

#define KV_HISTORY_BENCH(f) \
  BENCHMARK(f)->Arg(20)->Arg(21000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true)
KV_HISTORY_BENCH(Receipts);
KV_HISTORY_BENCH(Issues);
KV_HISTORY_BENCH(Baseline);

}  // namespace

int main(int argc, char** argv) {
  return kvbench::RunBenchmarks(argc, argv, [](const kvbench::RunTimes& medians) {
    std::printf("\nPodsumowanie (µs na pozycję magazynową)\n");
    for (const auto& [nazwa, rozmiary] : gWyniki) {
      double pierwszy = 0, ostatni = 0;
      for (const auto& [n, w] : rozmiary) {
        const double ms = medians(nazwa + "/" + std::to_string(n));
        if (ms <= 0 || w.pozycji <= 0) continue;
        const double us = ms * 1000 / w.pozycji;
        if (pierwszy == 0) pierwszy = us;
        ostatni = us;
        std::printf("  %-9s %7.0f pozycji: %9.1f ms, %7.2f µs na pozycję, szczyt %.1f MB\n", nazwa.c_str(), w.pozycji,
                    ms, us, w.szczyt / (1024 * 1024));
      }
      if (pierwszy > 0)
        std::printf("  %-9s koszt pozycji większego rozmiaru do mniejszego: %.2f\n", nazwa.c_str(), ostatni / pierwszy);
    }
    for (const auto& [n, w] : gWyniki["Receipts"]) {
      const double r = medians("Receipts/" + std::to_string(n)), i = medians("Issues/" + std::to_string(n)),
                   b = medians("Baseline/" + std::to_string(n));
      if (r > 0 && i > 0 && b > 0)
        std::printf("  oba wydruki do podstawy przy %.0f pozycjach: %.2f\n", w.pozycji, (r + i) / b);
    }
  });
}
