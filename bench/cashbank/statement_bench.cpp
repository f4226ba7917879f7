// Benchmarks of the statement of bank statements (report 118) and the register of financial
// operations (report 114) on demo databases of 10,000 and 100,000 trade documents (about 6,900 and
// 67,000 financial documents).
//
//   Zestawienie/S/R the dispatcher (VN R) to the written PDF at scale S: 118 over the six bank
//                  statements of the account, 114 over the whole half year (the period register).
//                  Counters: documents, documents a second.
//   OdczytZestawienia/S/R a plain read of the rows of the same statement, in the same run.
//
// The summary (PodsumowanieZestawien, printed by the program's main after the cash reports') gives,
// per report, the time and the time per document of both
// scales, their ratio (at most 1.25 is the target), the ratio to the plain read, and the peak
// resident size (flat but for the pages).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "cashbank/rej_oper_fin_rap.h"
#include "cashbank/zestawienie_kas_bank_rap.h"
#include "frame/dispatchers.h"
#include "platform/db/connection.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/datetime.h"

#include "../support/run_times.h"
#include "../support/demo_database.h"
#include "../support/memory.h"
#include "../support/printout_runs.h"

namespace {

namespace fs = std::filesystem;
using kv::kelda::GLO;
using kv::kelda::PRL;

fs::path Folder() { return fs::temp_directory_path() / "kolvantera-bench-cashbank"; }

// The launch of report `raport` (118 or 114) as the host list or the statements menu gives it.
void Parametry(int raport) {
  PRL.FILTRSQL = "";
  PRL.ORDER = "";
  if (raport == 118) {
    PRL.ID_STRING = "b";
    PRL.ID_LONG = 1;
    PRL.FILTR = "RAPKB:ID_RACHUNKU = 1";
    PRL.KONTEKST = "";
  } else {
    PRL.KONTEKST = "REJ_DOK";
    PRL.FILTR = "";
    GLO.ZAKRESPOS = 2;
    GLO.DATA_OD = kv::DateToDay(2024, 1, 1);
    GLO.DATA_DO = kv::DateToDay(2024, 6, 30);
  }
}

// The statement of the report's rows, as the report sends it.
std::string Zapytanie(int raport) {
  if (raport == 118) {
    kv::finanse::WejscieZestawienia we;
    we.kasowy = false;
    we.id = 1;
    we.filtr = "RAPKB:ID_RACHUNKU = 1";
    we.firma = 1;
    return kv::finanse::ZapytanieZestawieniaKasBank(we).sql;
  }
  kv::finanse::WejscieRejestru we;
  we.okresowy = true;
  we.firma = 1;
  we.zakresPos = 2;
  we.od = kv::DateToDay(2024, 1, 1);
  we.do_ = kv::DateToDay(2024, 6, 30);
  return kv::finanse::ZapytanieRejestruOperacji(kv::finanse::WarunekRejestruOperacji(we));
}

struct Wynik {
  double dokumentow = 0, szczyt = 0;
};
std::map<std::pair<int, int>, Wynik> gWyniki;

// The documents of the report's statement; 0 when the database could not be made.
double Przygotuj(benchmark::State& state, int skala, int raport) {
  static std::map<std::pair<int, int>, double> liczby;
  if (!kvbench::DemoDatabase(state, Folder() / ("demo" + std::to_string(skala) + ".db"), skala, true)) return 0;
  GLO.EXECRAPTRYBCICHY = 1;
  Parametry(raport);
  double& n = liczby[{skala, raport}];
  if (n == 0) {
    auto rs = kv::db::DefaultConnection()->query(Zapytanie(raport));
    while (rs->next()) ++n;
  }
  if (n == 0) state.SkipWithError("brak dokumentów");
  return n;
}

void Zestawienie(benchmark::State& state) {
  const int skala = static_cast<int>(state.range(0)), raport = static_cast<int>(state.range(1));
  const double dokumentow = Przygotuj(state, skala, raport);
  if (dokumentow == 0) return;
  kvbench::PrintRuns(state, (Folder() / "zestawienie.pdf").string(), [&] {
    Parametry(raport);
    kv::EXECVNRAP(raport, 0, 0);
    if (kv::kelda::GLOBALRESPONSE == 1) return true;
    state.SkipWithError("raport nie został wydrukowany");
    return false;
  }, "raporty/s");
  state.counters["dokumenty"] = dokumentow;
  state.counters["dokumenty/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * dokumentow, benchmark::Counter::kIsRate);
  Wynik& w = gWyniki[{skala, raport}];
  w.dokumentow = dokumentow;
  w.szczyt = kvbench::Resident()["VmHWM:"];
}

void OdczytZestawienia(benchmark::State& state) {
  const int skala = static_cast<int>(state.range(0)), raport = static_cast<int>(state.range(1));
  const double dokumentow = Przygotuj(state, skala, raport);
  if (dokumentow == 0) return;
  auto c = kv::db::DefaultConnection();
  const std::string sql = Zapytanie(raport);
  for (auto _ : state) {
    std::size_t znakow = 0;
    auto rs = c->query(sql);
    while (rs->next())
      for (int i = 0; i < 9; ++i) znakow += rs->text(i).size();
    benchmark::DoNotOptimize(znakow);
  }
  state.counters["dokumenty/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * dokumentow, benchmark::Counter::kIsRate);
}

BENCHMARK(Zestawienie)->ArgsProduct({{10000, 100000}, {118, 114}})->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(OdczytZestawienia)->ArgsProduct({{10000, 100000}, {118, 114}})->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

// The summary of the statement of reports and the register (called by the program's main).
void PodsumowanieZestawien(const kvbench::RunTimes& medians) {
  std::printf("\nZestawienie raportów (118) i rejestr operacji finansowych (114)\n");
  for (int raport : {118, 114}) {
    double pierwszy = 0, ostatni = 0;
    for (auto& [klucz, w] : gWyniki) {
      if (klucz.second != raport || w.dokumentow <= 0) continue;
      const std::string nazwa = std::to_string(klucz.first) + "/" + std::to_string(raport);
      const double ms = medians("Zestawienie/" + nazwa), podstawa = medians("OdczytZestawienia/" + nazwa);
      if (ms <= 0) continue;
      const double us = ms * 1000 / w.dokumentow;
      if (pierwszy == 0) pierwszy = us;
      ostatni = us;
      std::printf("  raport %d skala %6d: %6.0f dokumentów, %8.1f ms (odczyt %8.1f ms), %6.2f µs na dokument, "
                  "szczyt %.1f MB\n",
                  raport, klucz.first, w.dokumentow, ms, podstawa, us, w.szczyt / (1024 * 1024));
    }
    if (pierwszy > 0) std::printf("  koszt dokumentu największej skali do najmniejszej: %.2f\n", ostatni / pierwszy);
  }
}
