// Benchmarks of the receipts and issues summaries and detailed histories (reports 6 and 7) on the demo databases of
// scales 20 and 21,000 (about 2,000 and 100,000 warehouse positions), from the dispatcher to a PDF
// file:
//
//   Receipts/N   report 6, "Pozycje asortymentowe" (one line per article under its category,
//                purchase valuation): the one statement over A1_POZYCJA and the article lines.
//   Issues/N     report 7 with the same variant of its own.
//   Baseline/N   what a run cannot do without: the same two statements alone, read through the
//                run-time library (EXECSQL, VAX), and the same pages written to a PDF file.
//   DetailedReceipts/N, DetailedIssues/N  the detailed histories (variant "Szczegółowa", one line
//                per position under its article and category: HISTORIA_PRZYCHODOW with what is left
//                of each delivery, HISTORIA_ROZCHODOW with HIST_MAG_POM), and DetailedBaseline/N
//                their statements and pages alone.
//
// After the runs the program prints the time per position of each run and size (and per row of
// its statement: the detailed histories print one line a row, and the period's share of the
// positions grows with the scale), the ratio of the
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
  double linii = 0;  // the rows of the run's statement: the lines a detailed history prints
};
std::map<std::string, std::map<int, Wynik>> gWyniki;
std::map<std::string, kv::report::PageQueue> gStrony;  // "Receipts/20" ...
std::map<std::string, std::string> gZapytania;

// `wariant` the demo variant's number, `zapytanie` how the run's statement begins.
void Druk(benchmark::State& state, const char* nazwa, int raport, int wariant, const char* zapytanie) {
  const int n = static_cast<int>(state.range(0));
  const Baza* baza = Przygotuj(state, n);
  if (!baza) return;
  kv::automation::Script script;
  const std::string klucz = std::string(nazwa) + "/" + std::to_string(n);
  const std::string pdf = (Folder() / (std::string(nazwa) + std::to_string(n) + ".pdf")).string();
  const auto drukuj = [&](bool zachowaj) {
    kv::sulrun::INICJUJWARIANT(raport, HistoryVariantId(raport, wariant));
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
    if (r.sent.rfind(zapytanie, 0) == 0) gZapytania[klucz] = r.sent;
  baza->polaczenie->clearRecorded();
  if (!pierwszy) return;
  for (auto _ : state)
    if (!drukuj(false)) break;
  auto& w = gWyniki[nazwa][n];
  w.pozycji = baza->pozycji;
  if (w.linii == 0 && !gZapytania[klucz].empty()) {
    auto rs = baza->polaczenie->query(gZapytania[klucz]);
    while (rs->next()) ++w.linii;
  }
  w.szczyt = kvbench::Resident()["VmHWM:"];
  state.counters["pozycje"] = baza->pozycji;
  state.counters["na pozycję"] = benchmark::Counter(static_cast<double>(state.iterations()) * baza->pozycji,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

constexpr const char* kZestawienie = "select art.INDEKS_KATALOGOWY";
constexpr const char* kSzczegolowa = "select   k.nazwa";
void Receipts(benchmark::State& s) { Druk(s, "Receipts", 6, 1, kZestawienie); }
void Issues(benchmark::State& s) { Druk(s, "Issues", 7, 1, kZestawienie); }
void DetailedReceipts(benchmark::State& s) { Druk(s, "DetailedReceipts", 6, 8, kSzczegolowa); }
void DetailedIssues(benchmark::State& s) { Druk(s, "DetailedIssues", 7, 8, kSzczegolowa); }

// The statements of the two runs `przychody` and `rozchody` alone, and their pages written.
void Podstawa(benchmark::State& state, const char* nazwa, const std::string& przychody, const std::string& rozchody) {
  const int n = static_cast<int>(state.range(0));
  const Baza* baza = Przygotuj(state, n);
  if (!baza) return;
  for (const auto& r : {przychody, rozchody}) {
    if (gZapytania[r + "/" + std::to_string(n)].empty()) {
      state.SkipWithError(("najpierw " + przychody + "/N i " + rozchody + "/N").c_str());
      return;
    }
  }
  const std::string pdf = (Folder() / (std::string(nazwa) + std::to_string(n) + ".pdf")).string();
  for (auto _ : state) {
    for (const auto& r : {przychody, rozchody}) {
      const std::string klucz = r + "/" + std::to_string(n);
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
  gWyniki[nazwa][n].pozycji = baza->pozycji;
}
void Baseline(benchmark::State& s) { Podstawa(s, "Baseline", "Receipts", "Issues"); }
void DetailedBaseline(benchmark::State& s) { Podstawa(s, "DetailedBaseline", "DetailedReceipts", "DetailedIssues"); }

#define KV_HISTORY_BENCH(f) \
  BENCHMARK(f)->Arg(20)->Arg(21000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true)
KV_HISTORY_BENCH(Receipts);
KV_HISTORY_BENCH(Issues);
KV_HISTORY_BENCH(Baseline);
KV_HISTORY_BENCH(DetailedReceipts);
KV_HISTORY_BENCH(DetailedIssues);
KV_HISTORY_BENCH(DetailedBaseline);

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
        std::printf("  %-9s %7.0f pozycji: %9.1f ms, %7.2f µs na pozycję, szczyt %.1f MB", nazwa.c_str(), w.pozycji,
                    ms, us, w.szczyt / (1024 * 1024));
        if (w.linii > 0) std::printf(", %.0f wierszy zapytania: %.2f µs na wiersz", w.linii, ms * 1000 / w.linii);
        std::printf("\n");
      }
      if (pierwszy > 0)
        std::printf("  %-9s koszt pozycji większego rozmiaru do mniejszego: %.2f\n", nazwa.c_str(), ostatni / pierwszy);
    }
    for (const char* postac : {"", "Detailed"}) {
      const std::string p(postac);
      for (const auto& [n, w] : gWyniki[p + "Receipts"]) {
        const std::string k = "/" + std::to_string(n);
        const double r = medians(p + "Receipts" + k), i = medians(p + "Issues" + k), b = medians(p + "Baseline" + k);
        if (r > 0 && i > 0 && b > 0)
          std::printf("  %s oba wydruki do podstawy przy %.0f pozycjach: %.2f\n", p.empty() ? "zestawienia" : "szczegółowe",
                      w.pozycji, (r + i) / b);
      }
    }
  });
}
