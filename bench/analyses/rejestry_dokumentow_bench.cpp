// Benchmarks of the registers of warehouse and trade documents (reports 12 and 13) on demo
// databases of 1,000, 10,000 and 100,000 trade documents (each with its warehouse document in
// warehouse 1), from the statement menu over the whole period (from 1 January 2024, no end).
//
//   Register/N          report 12 from the dispatcher to a PDF file. Counters: documents, pages,
//                       time per document.
//   RegisterBaseline/N  what it cannot do without: the same main statement's rows read through the
//                       run-time library (ESQL, VAX) and the same pages written to a PDF file alone.
//   TradeRegister/N, TradeRegisterBaseline/N   the same for report 13.
//
// After the runs the program prints, per register and size, the time per document, the ratio to the
// baseline, the ratio of the largest size's cost per document to the smallest's, the heap a run
// leaves behind (per page) and the peak resident size (bench/registers/podstawa_rejestru.h).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>

#include "platform/db/connection.h"
#include "platform/kelda/globals.h"
#include "platform/kelda/kelda.h"
#include "platform/runtime/datetime.h"
#include "platform/sulrun/variants.h"

#include "../registers/podstawa_rejestru.h"
#include "../support/benchmark_main.h"
#include "../support/demo_database.h"

namespace {

namespace fs = std::filesystem;

fs::path Folder() { return fs::temp_directory_path() / "kolvantera-bench-analyses"; }

struct RodzajRejestru {
  int raport;
  const char* nazwa;       // in the summary
  const char* benchmark;   // the benchmark's name
  const char* poczatek;    // how its main statement begins
  const char* dokumenty;   // the documents it prints
};
const RodzajRejestru kMagazynowy{12, "Rejestr dokumentów magazynowych", "Register", "select a.numer, a.data",
                                 "select count(*) from DOKUMENT_MAGAZYNOWY where ID_MAGAZYNU = 1 and "
                                 "TRYBREJESTRACJI = 0 and DATA >= 81453"};
const RodzajRejestru kHandlowy{13, "Rejestr dokumentów handlowych", "TradeRegister", "select  case when",
                               "select count(*) from DOKUMENT_HANDLOWY where ID_FIRMY = 1 and DOK_HANDLOWY = 1 and "
                               "TRYBREJESTRACJI not in (1, 4, 10) and DATA_WYSTAWIENIA >= 81453"};

std::map<std::pair<int, int>, kvbench::WynikRejestru> gWyniki;  // by report and scale

bool Sesja(benchmark::State& state, int skala, int raport) {
  if (!kvbench::DemoDatabase(state, Folder() / ("demo" + std::to_string(skala) + ".db"), skala)) return false;
  auto& GLO = kv::kelda::GLO;
  GLO.EXECRAPTRYBCICHY = 1;
  GLO.DATA_OD = kv::DateToDay(2024, 1, 1);
  GLO.DATA_DO = 0;
  kv::kelda::SetGlobal("PRL:KONTEKST", "REJ_DOK");
  kv::sulrun::INICJUJWARIANT(raport, 0);
  return true;
}

void Rejestr(benchmark::State& state, const RodzajRejestru& rodzaj) {
  const int skala = static_cast<int>(state.range(0));
  if (!Sesja(state, skala, rodzaj.raport)) return;
  const std::string pdf =
      (Folder() / ("rejestr" + std::to_string(rodzaj.raport) + "_" + std::to_string(skala) + ".pdf")).string();
  kvbench::PrzebiegRejestru(state, *kv::db::DefaultConnection(), rodzaj.raport, rodzaj.poczatek, rodzaj.dokumenty, pdf,
                            gWyniki[{rodzaj.raport, skala}]);
}

void Podstawa(benchmark::State& state, const RodzajRejestru& rodzaj) {
  const int skala = static_cast<int>(state.range(0));
  if (!Sesja(state, skala, rodzaj.raport)) return;
  const auto it = gWyniki.find({rodzaj.raport, skala});
  if (it == gWyniki.end() || it->second.zapytanie.empty()) {
    state.SkipWithError("najpierw sam rejestr");
    return;
  }
  kvbench::PodstawaRejestru(state, it->second.zapytanie, it->second.strony,
                            (Folder() / ("podstawa" + std::to_string(skala) + ".pdf")).string());
}

void Register(benchmark::State& state) { Rejestr(state, kMagazynowy); }
void RegisterBaseline(benchmark::State& state) { Podstawa(state, kMagazynowy); }
void TradeRegister(benchmark::State& state) { Rejestr(state, kHandlowy); }
void TradeRegisterBaseline(benchmark::State& state) { Podstawa(state, kHandlowy); }

BENCHMARK(Register)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(RegisterBaseline)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(TradeRegister)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(TradeRegisterBaseline)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  const int wynik = kvbench::RunBenchmarks(argc, argv, [](const kvbench::RunTimes& medians) {
    kvbench::PodsumujRejestry(medians, gWyniki,
                              {{kMagazynowy.raport, kMagazynowy.nazwa, kMagazynowy.benchmark},
                               {kHandlowy.raport, kHandlowy.nazwa, kHandlowy.benchmark}});
  });
  kv::db::SetDefaultConnection(nullptr);
  std::error_code e;
  fs::remove_all(Folder(), e);
  return wynik;
}
