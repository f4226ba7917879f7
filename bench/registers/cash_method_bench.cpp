// Benchmarks of the cash-method VAT registers (reports 10 and 9 through the register choice with
// GLO:MP 1) on the demo company 2, whose sales and purchases are max(40, scale / 10) each: demo
// databases of 20,000 and 100,000 trade documents (2,000 and 10,000 cash-method sales), the first
// half of 2024 of the company's warehouse, from the dispatcher to a PDF file.
//
//   CashRegister/N, CashPurchaseRegister/N   the register. Counters: documents, pages, time per
//                 document.
//   CashRegisterBaseline/N, CashPurchaseRegisterBaseline/N   what a register cannot do without: the
//                 same main query's rows read through the run-time library (EXECSQL, VAX) and the
//                 same pages written to a PDF file alone.
//
// The summary (PodsumowanieMetodyKasowej, printed by the program's main after the other registers')
// gives the time per document of each size, its ratio from the smaller to the larger, the heap kept
// after a run per page and the peak resident size.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "db/demo/cash_method_demo.h"
#include "db/productdb.h"
#include "frame/dispatchers.h"
#include "platform/db/connection.h"
#include "platform/kelda/globals.h"
#include "platform/kelda/kelda.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/report/printer.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/variants.h"
#include "print_file.h"
#include "podstawa_rejestru.h"

#include "../support/memory.h"
#include "../support/run_times.h"

namespace {

namespace fs = std::filesystem;

fs::path Folder() { return fs::temp_directory_path() / "kolvantera-bench-registers-mp"; }

std::shared_ptr<kv::db::Connection> Baza(benchmark::State& state, int skala) {
  static std::map<int, std::shared_ptr<kv::db::Connection>> bazy;
  auto& b = bazy[skala];
  if (!b) {
    fs::create_directories(Folder());
    const std::string plik = (Folder() / ("demo" + std::to_string(skala) + ".db")).string();
    kv::productdb::CreateOptions o;
    o.demo = true;
    o.scale = skala;
    o.overwrite = true;
    if (auto made = kv::productdb::CreateDatabase(plik, o); !made.ok) {
      state.SkipWithError(made.error.c_str());
      return nullptr;
    }
    std::string blad;
    b = kv::productdb::OpenDatabase(plik, blad);
    if (!b) {
      state.SkipWithError(blad.c_str());
      return nullptr;
    }
  }
  kv::db::SetDefaultConnection(b);
  auto& GLO = kv::kelda::GLO;
  GLO.ID_FIRMY = kv::productdb::kDemoCashCompany;
  GLO.ID_MAGAZYNU = kv::productdb::kDemoCashWarehouse;
  GLO.ID_UZYTKOWNIKA = 1;
  GLO.EXECRAPTRYBCICHY = 1;
  GLO.MP = 1;
  GLO.DATA_OD = kv::DateToDay(2024, 1, 1);
  GLO.DATA_DO = kv::DateToDay(2024, 6, 30);
  kv::kelda::SetGlobal("PRL:KONTEKST", "REJ_DOK");
  return b;
}

std::map<std::pair<int, int>, kvbench::WynikRejestru> gWyniki;  // by report and scale

// The main query of each register, by how it begins.
const char* Poczatek(int raport) {
  return raport == 10 ? "select distinct a.ID_DOKUMENTU_HANDLOWEGO, a.NUMER" : "select a.ID_DOKUMENTU_HANDLOWEGO, a.NUMER";
}

void Rejestr(benchmark::State& state, int raport) {
  const int skala = static_cast<int>(state.range(0));
  const auto baza = Baza(state, skala);
  if (!baza) return;
  kv::sulrun::INICJUJWARIANT(raport, 0);
  const std::string pdf = (Folder() / ("rejestr" + std::to_string(raport) + "_" + std::to_string(skala) + ".pdf")).string();
  kvbench::PrzebiegRejestru(state, *baza, raport, Poczatek(raport),
                            raport == 10 ? "select count(*) from DOKUMENT_HANDLOWY where ID_FIRMY = 2 and MP = 1 and "
                                           "TYP_DOKUMENTU in ('s', 'ks')"
                                         : "select count(*) from DOKUMENT_HANDLOWY where ID_FIRMY = 2 and TYP_DOKUMENTU = 'z'",
                            pdf, gWyniki[{raport, skala}]);
}

void Podstawa(benchmark::State& state, int raport) {
  const int skala = static_cast<int>(state.range(0));
  const auto baza = Baza(state, skala);
  if (!baza) return;
  const auto it = gWyniki.find({raport, skala});
  if (it == gWyniki.end() || it->second.zapytanie.empty()) {
    state.SkipWithError("najpierw sam rejestr");
    return;
  }
  const kvbench::WynikRejestru& w = it->second;
  const std::string pdf = (Folder() / ("podstawa" + std::to_string(skala) + ".pdf")).string();
  kvbench::PodstawaRejestru(state, w.zapytanie, w.strony, pdf);
}

void CashRegister(benchmark::State& state) { Rejestr(state, 10); }
void CashRegisterBaseline(benchmark::State& state) { Podstawa(state, 10); }
void CashPurchaseRegister(benchmark::State& state) { Rejestr(state, 9); }
void CashPurchaseRegisterBaseline(benchmark::State& state) { Podstawa(state, 9); }

BENCHMARK(CashRegister)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(CashRegisterBaseline)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(CashPurchaseRegister)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(CashPurchaseRegisterBaseline)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

// The summary of the cash-method registers (called by the program's main).
void PodsumowanieMetodyKasowej(const kvbench::RunTimes& medians) {
  kvbench::PodsumujRejestry(medians, gWyniki,
                            {{10, "Rejestr sprzedaży VAT metodą kasową", "CashRegister"},
                             {9, "Rejestr zakupu VAT metodą kasową", "CashPurchaseRegister"}});
  kv::db::SetDefaultConnection(nullptr);
  fs::remove_all(Folder());
}
