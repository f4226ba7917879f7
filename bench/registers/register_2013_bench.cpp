// Benchmarks of the sales and purchase VAT registers until 2013 (reports 10 and 9 through the
// register choice for the year 2013) on demo databases of 10,000 and 100,000 trade documents, whose
// 2013 step adds scale / 10 sales and scale / 20 purchases of April to December 2013 to its named
// documents: the whole year 2013 of the current warehouse, from the dispatcher to a PDF file, with
// the variant's defaults (the rates of the documents, no payment-form lines).
//
//   Register2013/N, PurchaseRegister2013/N   the register. Counters: documents, pages, time per
//                 document.
//   Register2013Baseline/N, PurchaseRegister2013Baseline/N   what a register cannot do without: the
//                 same main query's rows read through the run-time library (EXECSQL, VAX) and the
//                 same pages written to a PDF file alone (podstawa_rejestru.h).
//
// The summary (Podsumowanie2013, printed by the program's main after the other registers') gives
// the time per document of each size and its ratio from the smaller to the larger, the ratio to the
// baseline, the heap kept after a run per page and the peak resident size.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "platform/runtime/datetime.h"
#include "platform/sulrun/variants.h"
#include "podstawa_rejestru.h"

#include "../support/demo_database.h"
#include "../support/run_times.h"

namespace {

namespace fs = std::filesystem;

fs::path Folder() { return fs::temp_directory_path() / "kolvantera-bench-registers-2013"; }

// The database of a scale as the library's connection, the session of 2013 from the menu.
kv::db::Connection* Baza(benchmark::State& state, int skala) {
  if (!kvbench::DemoDatabase(state, Folder() / ("demo" + std::to_string(skala) + ".db"), skala)) return nullptr;
  auto& GLO = kv::kelda::GLO;
  GLO.EXECRAPTRYBCICHY = 1;
  GLO.MP = 0;
  GLO.DATA_OD = kv::DateToDay(2013, 1, 1);
  GLO.DATA_DO = kv::DateToDay(2013, 12, 31);
  kv::kelda::SetGlobal("PRL:KONTEKST", "REJ_DOK");
  return kv::db::DefaultConnection().get();
}

// The documents each register prints: the sales register the sales (and reverse-charge purchases)
// issued in 2013, the purchase register the purchases received in it or after.
const char* Dokumenty(int raport) {
  return raport == 10 ? "select count(*) from DOKUMENT_HANDLOWY where ID_MAGAZYNU = 1 and DATA_WYSTAWIENIA between 77436 "
                        "and 77800 and (TYP_DOKUMENTU in ('s', 'ks') or ODWROTNY = 1)"
                      : "select count(*) from DOKUMENT_HANDLOWY where ID_MAGAZYNU = 1 and TYP_DOKUMENTU = 'z' and "
                        "TRYBREJESTRACJI = 0 and DATA_WPLYWU between 77345 and 77800";
}

std::map<std::pair<int, int>, kvbench::WynikRejestru> gWyniki;  // by report and scale

void Rejestr(benchmark::State& state, int raport) {
  const int skala = static_cast<int>(state.range(0));
  kv::db::Connection* baza = Baza(state, skala);
  if (!baza) return;
  kv::sulrun::INICJUJWARIANT(raport, 0);
  const std::string pdf = (Folder() / ("rejestr" + std::to_string(raport) + "_" + std::to_string(skala) + ".pdf")).string();
  kvbench::PrzebiegRejestru(state, *baza, raport, "select a.ID_DOKUMENTU_HANDLOWEGO, a.NUMER", Dokumenty(raport), pdf,
                            gWyniki[{raport, skala}]);
}

void Podstawa(benchmark::State& state, int raport) {
  const int skala = static_cast<int>(state.range(0));
  if (!Baza(state, skala)) return;
  const auto it = gWyniki.find({raport, skala});
  if (it == gWyniki.end() || it->second.zapytanie.empty()) {
    state.SkipWithError("najpierw sam rejestr");
    return;
  }
  const std::string pdf = (Folder() / ("podstawa" + std::to_string(skala) + ".pdf")).string();
  kvbench::PodstawaRejestru(state, it->second.zapytanie, it->second.strony, pdf);
}

void Register2013(benchmark::State& state) { Rejestr(state, 10); }
void Register2013Baseline(benchmark::State& state) { Podstawa(state, 10); }
void PurchaseRegister2013(benchmark::State& state) { Rejestr(state, 9); }
void PurchaseRegister2013Baseline(benchmark::State& state) { Podstawa(state, 9); }

BENCHMARK(Register2013)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(Register2013Baseline)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(PurchaseRegister2013)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(PurchaseRegister2013Baseline)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

// The summary of the registers until 2013 (called by the program's main).
void Podsumowanie2013(const kvbench::RunTimes& medians) {
  kvbench::PodsumujRejestry(medians, gWyniki,
                            {{10, "Rejestr sprzedaży VAT do 2013", "Register2013"},
                             {9, "Rejestr zakupu VAT do 2013", "PurchaseRegister2013"}});
  std::error_code e;
  fs::remove_all(Folder(), e);
}
