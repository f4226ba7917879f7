// Benchmarks of the price-change protocol (report 190) and the liquidity analysis (report 50) on
// the demo of scale 15,000 (about 1,000 goods articles in warehouse 1) and of scale 150,000 (about
// 10,000), `kolvantera db init --demo --scale N`, from the dispatcher to a PDF file:
//
//   Analysis/N        the analysis of 30 June 2024 with each article's deliveries (variant "Z
//                     dostawami"): one statement of the articles, one of each article's deliveries.
//   AnalysisReads/N   the same statements read alone through the run-time library (EXECSQL on VAX,
//                     ESQL2 on VAX2 per article) and the same pages written to a PDF file.
//   Protocol/N        the price change of every goods article of warehouse 1 in three price kinds
//                     (variant "Netto, wszystkie ceny").
//   ProtocolReads/N   its statement read alone and the same pages written.
//
// After the runs the program prints the time per article of each run and size, the ratio of the
// larger size's to the smaller's, each report against its reads, and the resident size after the
// first run with the peak in the measured runs after it. The databases are kept in the temporary
// folder between runs of the program (made again when the program is newer).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "db/demo/plynnosc_demo.h"
#include "frame/dispatchers.h"
#include "platform/db/connection.h"
#include "platform/kelda/kelda.h"
#include "platform/pdf/pdf_writer.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/report/printer.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/variants.h"
#include "stock/analiza_plynnosci.h"
#include "stock/przecena.h"

#include "../support/benchmark_main.h"
#include "../support/demo_database.h"
#include "../support/memory.h"
#include "../support/printout_runs.h"
#include "../support/sizes_summary.h"

namespace {

namespace fs = std::filesystem;
using namespace kv::productdb;

fs::path Folder() { return fs::temp_directory_path() / "kolvantera-bench-pricing"; }

struct Baza {
  std::shared_ptr<kv::db::Connection> polaczenie;
  double artykulow = 0;
  std::vector<std::string> idArtykulow;  // of the analysis, in its order
};

std::string Id(double v) { return std::to_string(static_cast<long long>(v)); }

const Baza* Przygotuj(benchmark::State& state, int skala) {
  static std::map<int, Baza> bazy;
  auto& b = bazy[skala];
  if (!b.polaczenie) {
    b.polaczenie = kvbench::OpenDemoDatabase(state, Folder() / ("pricing" + std::to_string(skala) + ".db"), skala, true);
    if (!b.polaczenie) return nullptr;
    auto rs = b.polaczenie->queryNative("select ID_ARTYKULU from ANALIZA_PLYNNOSCI_POZ_V where ID_ANALIZY = " +
                                        Id(kAnalizaPlynnosci) + " order by NAZWA");
    while (rs->next()) b.idArtykulow.push_back(rs->text(0));
    b.artykulow = static_cast<double>(b.idArtykulow.size());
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
std::map<std::string, kv::report::PageQueue> gStrony;  // the pages of a report's run, by name and size

// One report from its dispatcher to a PDF file.
void Druk(benchmark::State& state, const char* nazwa, bool kt, double raport, double id, double wariant) {
  const int n = static_cast<int>(state.range(0));
  const Baza* baza = Przygotuj(state, n);
  if (!baza) return;
  kv::automation::Script script;
  const std::string klucz = std::string(nazwa) + std::to_string(n);
  const std::string pdf = (Folder() / (klucz + ".pdf")).string();
  const auto drukuj = [&] {
    kv::sulrun::INICJUJWARIANT(raport, wariant);
    kvbench::PdfSpooler(pdf, &gStrony[klucz]);
    if (kt) kv::EXECKTRAP(raport, id, 0);
    else kv::EXECVNRAP(raport, id, 0);
    kv::report::SetPrintSpooler(nullptr);
    if (kv::kelda::GLOBALRESPONSE == 1) return true;
    state.SkipWithError("raport nie został wydrukowany");
    return false;
  };
  if (!drukuj()) return;
  const double przed = kvbench::RestartPeak();
  for (auto _ : state)
    if (!drukuj()) break;
  auto& w = gWyniki[nazwa][n];
  w.units = baza->artykulow;
  w.before = przed;
  w.peak = kvbench::Resident()["VmHWM:"];
  state.counters["artykuły"] = baza->artykulow;
}

// The pages of `raport` written again, after `czytaj` read its statements.
template <class Czytaj>
void Odczyt(benchmark::State& state, const char* nazwa, const char* raport, Czytaj czytaj) {
  const int n = static_cast<int>(state.range(0));
  const Baza* baza = Przygotuj(state, n);
  if (!baza) return;
  auto& strony = gStrony[raport + std::to_string(n)];
  if (strony.empty()) {
    state.SkipWithError("najpierw raport tego rozmiaru");
    return;
  }
  const std::string pdf = (Folder() / (std::string(nazwa) + std::to_string(n) + ".pdf")).string();
  for (auto _ : state) {
    czytaj(*baza);
    if (!kv::pdf::WritePdf(strony, pdf)) {
      state.SkipWithError(kv::pdf::LastPdfError().c_str());
      break;
    }
  }
  gWyniki[nazwa][n].units = baza->artykulow;
}

void Przeczytaj(kv::kelda::ResultFileId plik) {
  auto& vax = kv::kelda::ResultFileOf(plik);
  while (vax.Next() == 0) benchmark::DoNotOptimize(vax.record().P1.str());
}

void Analysis(benchmark::State& s) {
  Druk(s, "Analysis", true, 50, kAnalizaPlynnosci, kWariantAnalizyZDostawami);
}
void AnalysisReads(benchmark::State& s) {
  Odczyt(s, "AnalysisReads", "Analysis", [](const Baza& b) {
    const std::string warunek = kv::WarunekAnalizyPlynnosci(kAnalizaPlynnosci, "", "");
    kv::sulrun::EXECSQL(kv::ZapytanieAnalizyPlynnosci(warunek, kv::PorzadekAnalizyPlynnosci("")));
    Przeczytaj(kv::kelda::ResultFileId::VAX);
    for (const auto& id : b.idArtykulow) {
      kv::sulrun::ESQL2(kv::ZapytanieDostawAnalizy(kAnalizaPlynnosci, id));
      Przeczytaj(kv::kelda::ResultFileId::VAX2);
      kv::sulrun::CLOSESQL2();
    }
    kv::sulrun::CLOSESQL();
  });
}
void Protocol(benchmark::State& s) { Druk(s, "Protocol", false, 190, kPrzecenaMagazynu, kWariantPrzecenyNetto); }
void ProtocolReads(benchmark::State& s) {
  Odczyt(s, "ProtocolReads", "Protocol", [](const Baza&) {
    kv::OpcjePrzeceny o;
    kv::sulrun::EXECSQL(kv::ZapytaniePrzeceny(o, kPrzecenaMagazynu));
    Przeczytaj(kv::kelda::ResultFileId::VAX);
    kv::sulrun::CLOSESQL();
  });
}

#define KV_PRICING_BENCH(f) \
  BENCHMARK(f)->Arg(15000)->Arg(150000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true)
KV_PRICING_BENCH(Analysis);
KV_PRICING_BENCH(AnalysisReads);
KV_PRICING_BENCH(Protocol);
KV_PRICING_BENCH(ProtocolReads);

}  // namespace

int main(int argc, char** argv) {
  return kvbench::RunBenchmarks(argc, argv, [](const kvbench::RunTimes& medians) {
    kvbench::PrintSizesSummary(medians, gWyniki, "artykułów", "na artykuł");
    kvbench::PrintRatios(medians, gWyniki, "Analysis", "AnalysisReads", "analiza do odczytów", "artykułach");
    kvbench::PrintRatios(medians, gWyniki, "Protocol", "ProtocolReads", "protokół do odczytów", "artykułach");
  });
}
