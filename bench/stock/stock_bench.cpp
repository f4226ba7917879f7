// Benchmarks of the stock level report (report 21) on warehouses of 1,000 and about 66,000 articles
// (the demo database of scale 200 whose warehouse 1 is filled up with copies of its articles, as a
// demo of scale 15,000 and 1,000,000 would hold them), from the dispatcher to a PDF file:
//
//   Plain/N       the current stock with card prices ("Stan bieżący").
//   Tree/N        grouped by the category tree ("Kategorie wielopoziomowe"): one tree-name query per
//                 article.
//   Deliveries/N  on 31 March 2024 with the deliveries under each article ("Na dzień z dostawami"):
//                 one delivery query per article.
//   Baseline/N    what the plain run cannot do without: the same statement's rows read through the
//                 run-time library (EXECSQL, VAX), and the same pages written to a PDF file.
//   PerArticle/N  the per-article queries alone (tree name and deliveries) for every article.
//
// After the runs the program prints the time per article of each run and size, the ratio of the
// larger size to the smaller, the plain run against its baseline, and the peak resident size.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "db/demo/stock_demo.h"
#include "frame/dispatchers.h"
#include "platform/db/connection.h"
#include "platform/kelda/kelda.h"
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

fs::path Folder() { return fs::temp_directory_path() / "kolvantera-bench-stock"; }

struct Baza {
  std::shared_ptr<kv::db::Connection> polaczenie;
  double artykulow = 0;
};

// The demo database with warehouse 1 filled up to about `artykuly` articles.
const Baza* Przygotuj(benchmark::State& state, int artykuly) {
  static std::map<int, Baza> bazy;
  auto& b = bazy[artykuly];
  if (!b.polaczenie) {
    b.polaczenie = kvbench::OpenDemoDatabase(state, Folder() / ("stan" + std::to_string(artykuly) + ".db"), 200);
    if (!b.polaczenie) return nullptr;
    auto ile = [&] {
      auto rs = b.polaczenie->queryNative("select count(*) from ARTYKUL where ID_MAGAZYNU = 1");
      return rs->next() ? std::stod(rs->text(0)) : 0;
    };
    const double wlasne = ile();
    b.polaczenie->executeNative("create temp table WZOR as select * from ARTYKUL where ID_MAGAZYNU = 1");
    while (ile() + wlasne <= artykuly)
      b.polaczenie->executeNative("update WZOR set ID_ARTYKULU = ID_ARTYKULU + 100000000; "
                                  "insert into ARTYKUL select * from WZOR");
    b.artykulow = ile();
  }
  kv::db::SetDefaultConnection(b.polaczenie);
  auto& GLO = kv::kelda::GLO;
  GLO.ID_FIRMY = 1;
  GLO.ID_UZYTKOWNIKA = 1;
  GLO.ID_MAGAZYNU = 1;
  GLO.EXECRAPTRYBCICHY = 1;
  return &b;
}

struct Wynik {
  double artykulow = 0, szczyt = 0;
};
std::map<std::string, std::map<int, Wynik>> gWyniki;
std::map<int, kv::report::PageQueue> gStrony;
std::map<int, std::string> gZapytania;

void Druk(benchmark::State& state, const char* nazwa, double wariant) {
  const int n = static_cast<int>(state.range(0));
  const Baza* baza = Przygotuj(state, n);
  if (!baza) return;
  kv::automation::Script script;
  const std::string pdf = (Folder() / (std::string(nazwa) + std::to_string(n) + ".pdf")).string();
  const bool plain = wariant == kWariantStanBiezacy;
  const auto drukuj = [&] {
    kv::sulrun::INICJUJWARIANT(21, wariant);
    kvbench::PdfSpooler(pdf, plain ? &gStrony[n] : nullptr);
    kv::EXECKTRAP(21, 0, 0);
    kv::report::SetPrintSpooler(nullptr);
    if (kv::kelda::GLOBALRESPONSE == 1) return true;
    state.SkipWithError("stan magazynu nie został wydrukowany");
    return false;
  };
  if (plain) {
    baza->polaczenie->clearRecorded();
    baza->polaczenie->setRecording(true);
  }
  if (!drukuj()) return;
  if (plain) {
    baza->polaczenie->setRecording(false);
    for (const auto& r : baza->polaczenie->recorded())
      if (r.sent.rfind("select  a.nazwa", 0) == 0) gZapytania[n] = r.sent;
    baza->polaczenie->clearRecorded();
  }
  for (auto _ : state)
    if (!drukuj()) break;
  auto& w = gWyniki[nazwa][n];
  w.artykulow = baza->artykulow;
  w.szczyt = kvbench::Resident()["VmHWM:"];
  state.counters["artykuły"] = baza->artykulow;
  state.counters["na artykuł"] = benchmark::Counter(static_cast<double>(state.iterations()) * baza->artykulow,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void Plain(benchmark::State& s) { Druk(s, "Plain", kWariantStanBiezacy); }
void Tree(benchmark::State& s) { Druk(s, "Tree", kWariantKategorieWielopoziomowe); }
void Deliveries(benchmark::State& s) { Druk(s, "Deliveries", kWariantNaDzienZDostawami); }

void Baseline(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const Baza* baza = Przygotuj(state, n);
  if (!baza) return;
  if (gZapytania[n].empty()) {
    state.SkipWithError("najpierw Plain/N");
    return;
  }
  const std::string pdf = (Folder() / ("podstawa" + std::to_string(n) + ".pdf")).string();
  for (auto _ : state) {
    kv::sulrun::EXECSQL(gZapytania[n]);
    auto& vax = kv::kelda::ResultFileOf(kv::kelda::ResultFileId::VAX);
    while (vax.Next() == 0) benchmark::DoNotOptimize(vax.record().P1.str());
    kv::sulrun::CLOSESQL();
    if (!kv::pdf::WritePdf(gStrony[n], pdf)) {
      state.SkipWithError(kv::pdf::LastPdfError().c_str());
      break;
    }
  }
  gWyniki["Baseline"][n].artykulow = baza->artykulow;
}

void PerArticle(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const Baza* baza = Przygotuj(state, n);
  if (!baza) return;
  std::vector<std::string> ids;
  auto rs = baza->polaczenie->queryNative("select ID_ARTYKULU from ARTYKUL where ID_MAGAZYNU = 1");
  while (rs->next()) ids.push_back(rs->text(0));
  for (auto _ : state) {
    for (const auto& id : ids) {
      kv::sulrun::ESQL2("select dbo.VN_Func_PodajNazweDrzewiastaArt(" + id + ",0)");
      kv::sulrun::CLOSESQL2();
      kv::sulrun::ESQL2("select * from dbo.VN_Func_RozchodyDostaw(" + id + ",81502)");
      auto& vax2 = kv::kelda::ResultFileOf(kv::kelda::ResultFileId::VAX2);
      while (vax2.Next() == 0) benchmark::DoNotOptimize(vax2.record().P1.str());
      kv::sulrun::CLOSESQL2();
    }
  }
  gWyniki["PerArticle"][n].artykulow = baza->artykulow;
}

#define KV_STOCK_BENCH(f) \
  BENCHMARK(f)->Arg(1000)->Arg(66000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true)
KV_STOCK_BENCH(Plain);
KV_STOCK_BENCH(Baseline);
KV_STOCK_BENCH(Tree);
KV_STOCK_BENCH(Deliveries);
KV_STOCK_BENCH(PerArticle);

}  // namespace

int main(int argc, char** argv) {
  return kvbench::RunBenchmarks(argc, argv, [](const kvbench::RunTimes& medians) {
    std::printf("\nPodsumowanie (µs na artykuł)\n");
    for (const auto& [nazwa, rozmiary] : gWyniki) {
      double pierwszy = 0, ostatni = 0;
      for (const auto& [n, w] : rozmiary) {
        const double ms = medians(nazwa + "/" + std::to_string(n));
        if (ms <= 0 || w.artykulow <= 0) continue;
        const double us = ms * 1000 / w.artykulow;
        if (pierwszy == 0) pierwszy = us;
        ostatni = us;
        std::printf("  %-11s %6.0f artykułów: %9.1f ms, %7.2f µs na artykuł, szczyt %.1f MB\n", nazwa.c_str(),
                    w.artykulow, ms, us, w.szczyt / (1024 * 1024));
      }
      if (pierwszy > 0) std::printf("  %-11s koszt artykułu większego rozmiaru do mniejszego: %.2f\n", nazwa.c_str(),
                                    ostatni / pierwszy);
    }
    for (const auto& [n, w] : gWyniki["Plain"]) {
      const double p = medians("Plain/" + std::to_string(n)), b = medians("Baseline/" + std::to_string(n));
      if (p > 0 && b > 0) std::printf("  zwykły do podstawy przy %.0f artykułach: %.2f\n", w.artykulow, p / b);
    }
  });
}
