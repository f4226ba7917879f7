// Benchmarks of the stock-taking printouts on the demo REM of warehouse 1 (document 4545001, every
// goods article of the warehouse): about 1,000 positions in the demo of scale 15,000 and about
// 10,000 in the demo of scale 150,000 (`kolvantera db init --demo --scale N`), from the dispatcher
// to a PDF file:
//
//   Result/N      the count result (report 122, "Netto zakupu"): both stocks, the difference, the
//                 prices, four totals; the right "ArtykCenOZ" asked for every position.
//   List/N        the count list (report 123, "Kody kreskowe, zmienione stany").
//   Sheet/N       the sheet without prices of the same document (report 123, "Bez cen – stany
//                 przed"): its positions summed by name, second name and unit in one grouped
//                 statement; its time per position against the count list's.
//   Baseline/N    what the count result cannot do without: the positions with their articles and
//                 default prices read through the run-time library (EXECSQL, VAX), and the same
//                 pages written to a PDF file.
//
// After the runs the program prints the time per position of each run and size, the ratio of the
// larger size to the smaller, the count result against its baseline, the resident size after the
// first run and its peak in the measured runs after it (started afresh: the pages of one run are
// kept until its output, so the peak grows with the document, not with the runs).
// The databases are kept between runs of the program (made again when the program is newer).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "db/demo/stocktaking_demo.h"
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
#include "../support/sizes_summary.h"

namespace {

namespace fs = std::filesystem;
using namespace kv::productdb;

fs::path Folder() { return fs::temp_directory_path() / "kolvantera-bench-spis"; }

struct Baza {
  std::shared_ptr<kv::db::Connection> polaczenie;
  double pozycji = 0;
};

// The demo database of `skala`.
const Baza* Przygotuj(benchmark::State& state, int skala) {
  static std::map<int, Baza> bazy;
  auto& b = bazy[skala];
  if (!b.polaczenie) {
    b.polaczenie = kvbench::OpenDemoDatabase(state, Folder() / ("spis" + std::to_string(skala) + ".db"), skala, true);
    if (!b.polaczenie) return nullptr;
    auto rs = b.polaczenie->queryNative("select count(*) from REM_ARTYKUL where ID_DOK_MAGAZYNOWEGO = 4545001");
    b.pozycji = rs->next() ? std::stod(rs->text(0)) : 0;
  }
  kv::db::SetDefaultConnection(b.polaczenie);
  auto& GLO = kv::kelda::GLO;
  GLO.ID_FIRMY = 1;
  GLO.ID_UZYTKOWNIKA = 1;
  GLO.ID_MAGAZYNU = 1;
  GLO.EXECRAPTRYBCICHY = 1;
  return &b;
}

kvbench::SizeResults gWyniki;
std::map<int, kv::report::PageQueue> gStrony;

void Druk(benchmark::State& state, const char* nazwa, double raport, double wariant) {
  const int n = static_cast<int>(state.range(0));
  const Baza* baza = Przygotuj(state, n);
  if (!baza) return;
  kv::automation::Script script;
  const std::string pdf = (Folder() / (std::string(nazwa) + std::to_string(n) + ".pdf")).string();
  const bool wynik = raport == 122;
  const auto drukuj = [&] {
    kv::sulrun::INICJUJWARIANT(raport, wariant);
    kvbench::PdfSpooler(pdf, wynik ? &gStrony[n] : nullptr);
    kv::EXECVNRAP(raport, kSpisRemanent, 0);
    kv::report::SetPrintSpooler(nullptr);
    if (kv::kelda::GLOBALRESPONSE == 1) return true;
    state.SkipWithError("spis z natury nie został wydrukowany");
    return false;
  };
  if (!drukuj()) return;
  const double przed = kvbench::RestartPeak();
  for (auto _ : state)
    if (!drukuj()) break;
  auto& w = gWyniki[nazwa][n];
  w.units = baza->pozycji;
  w.before = przed;
  w.peak = kvbench::Resident()["VmHWM:"];
  state.counters["pozycje"] = baza->pozycji;
  state.counters["na pozycję"] = benchmark::Counter(static_cast<double>(state.iterations()) * baza->pozycji,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void Result(benchmark::State& s) { Druk(s, "Result", 122, 4545124); }
void List(benchmark::State& s) { Druk(s, "List", 123, 4545129); }
void Sheet(benchmark::State& s) { Druk(s, "Sheet", 123, 4545132); }

void Baseline(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const Baza* baza = Przygotuj(state, n);
  if (!baza) return;
  if (gStrony[n].empty()) {
    state.SkipWithError("najpierw Result/N");
    return;
  }
  const std::string pdf = (Folder() / ("podstawa" + std::to_string(n) + ".pdf")).string();
  const std::string zapytanie =
      "select a.NAZWA, a.NAZWA2, a.JEDNOSTKA, a.PRZELICZNIK, a.STAN, a.STAN_PO, a.CENA_ZAKUPU_NETTO, "
      "a.CENA_ZAKUPU_BRUTTO, b.INDEKS_KATALOGOWY, b.KOD_KRESKOWY, c.CENA_NETTO, c.SYM_WAL, c.PRZELICZNIK "
      "from REM_ARTYKUL_V a join ARTYKUL b on b.ID_ARTYKULU = a.ID_ARTYKULU left join CENA_ARTYKULU_V c on "
      "c.ID_ARTYKULU = b.ID_ARTYKULU and c.ID_CENY = b.ID_CENY_DOM where a.ID_DOK_MAGAZYNOWEGO = 4545001 "
      "order by b.ID_MAGAZYNU, b.NAZWA";
  for (auto _ : state) {
    kv::sulrun::EXECSQL(zapytanie);
    auto& vax = kv::kelda::ResultFileOf(kv::kelda::ResultFileId::VAX);
    while (vax.Next() == 0) benchmark::DoNotOptimize(vax.record().P1.str());
    kv::sulrun::CLOSESQL();
    if (!kv::pdf::WritePdf(gStrony[n], pdf)) {
      state.SkipWithError(kv::pdf::LastPdfError().c_str());
      break;
    }
  }
  gWyniki["Baseline"][n].units = baza->pozycji;
}

#define KV_SPIS_BENCH(f) \
  BENCHMARK(f)->Arg(15000)->Arg(150000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true)
KV_SPIS_BENCH(Result);
KV_SPIS_BENCH(Baseline);
KV_SPIS_BENCH(List);
KV_SPIS_BENCH(Sheet);

}  // namespace

int main(int argc, char** argv) {
  return kvbench::RunBenchmarks(argc, argv, [](const kvbench::RunTimes& medians) {
    kvbench::PrintSizesSummary(medians, gWyniki, "pozycji", "na pozycję");
    kvbench::PrintRatios(medians, gWyniki, "Result", "Baseline", "raport do podstawy", "pozycjach");
    kvbench::PrintRatios(medians, gWyniki, "Sheet", "List", "arkusz do spisu", "pozycjach");
  });
}
