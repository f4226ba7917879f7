// Benchmarks of the reverse-charge turnover statement (report 217) on demo databases of 1,000,
// 10,000 and 100,000 trade documents whose sales invoices and corrections are all under reverse
// charge (a company that sells mostly under it), over the whole history.
//
//   Statement/N   the dispatcher (ZD 217) to the finished pages (a print run whose pages go to a
//                 spooler that keeps nothing): the procedure's rows, one printed row per buyer and
//                 section. Counters: documents under reverse charge, rows printed, pages, the time
//                 per document.
//
//   Register/N    the sales VAT register (KT 10 through the register choice) of the whole history
//                 (from 1 January 2024, no end), from the dispatcher to a PDF file, with the
//                 variant's defaults (the current warehouse). Counters: sales documents, pages, time
//                 per document.
//   RegisterBaseline/N  what the register cannot do without: the same main query's rows read
//                 through the run-time library (EXECSQL, VAX) and the same pages written to a PDF
//                 file alone.
//   PurchaseRegister/N, PurchaseRegisterBaseline/N  the same for the purchase VAT register (KT 9),
//                 its purchases of the current warehouse from 1 January 2024.
//
// After the runs the program prints the time per document of each size, the ratio of the largest
// to the smallest, the heap kept after a run and the peak resident size.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "db/productdb.h"
#include "frame/dispatchers.h"
#include "platform/db/connection.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/report/printer.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/variants.h"
#include "platform/kelda/kelda.h"
#include "print_file.h"
#include "podstawa_rejestru.h"

#include "../support/benchmark_main.h"
#include "../support/memory.h"

// The summary of the cash-method registers' benchmarks (cash_method_bench.cpp).
void PodsumowanieMetodyKasowej(const kvbench::RunTimes& medians);
// The summary of the registers until 2013 (register_2013_bench.cpp).
void Podsumowanie2013(const kvbench::RunTimes& medians);

namespace {

namespace fs = std::filesystem;

fs::path Folder() { return fs::temp_directory_path() / "kolvantera-bench-registers"; }

struct Baza {
  std::shared_ptr<kv::db::Connection> polaczenie;
  double dokumentow = 0;  // trade documents under reverse charge
};

// The demo database of a size, made once, with its sales invoices and their corrections under
// reverse charge, as the library's connection.
const Baza* Przygotuj(benchmark::State& state, int skala) {
  static std::map<int, Baza> bazy;
  auto& b = bazy[skala];
  if (!b.polaczenie) {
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
    b.polaczenie = kv::productdb::OpenDatabase(plik, blad);
    if (!b.polaczenie) {
      state.SkipWithError(blad.c_str());
      return nullptr;
    }
    b.polaczenie->execute(
        "update DOKUMENT_HANDLOWY set ODWROTNY = 1 where ID_TYPU in (select ID_TYPU from TYP_DOKUMENTU_HANDLOWEGO "
        "where SYGNATURA in ('FV', 'FVk'))");
    auto rs = b.polaczenie->query("select count(*) from DOKUMENT_HANDLOWY where ODWROTNY = 1");
    b.dokumentow = rs->next() ? std::stod(rs->text(0)) : 0;
  }
  kv::db::SetDefaultConnection(b.polaczenie);
  auto& GLO = kv::kelda::GLO;
  GLO.ID_FIRMY = 1;
  GLO.ID_UZYTKOWNIKA = 1;
  GLO.ID_MAGAZYNU = 1;
  GLO.EXECRAPTRYBCICHY = 1;
  GLO.DATA_OD = 0;
  GLO.DATA_DO = 0;  // the whole history
  return &b;
}

struct Wynik {
  double dokumentow = 0, sekundNaDokument = 0, stertaPoPrzebiegu = -1, szczyt = 0;
};
std::map<int, Wynik> gWyniki;

void Statement(benchmark::State& state) {
  const int skala = static_cast<int>(state.range(0));
  const Baza* baza = Przygotuj(state, skala);
  if (!baza) return;
  kv::automation::Script script;
  std::size_t stron = 0, wierszy = 0;
  kv::report::SetPrintSpooler([&](const kv::report::PageQueue& p, const kv::report::PrintJob&, std::string&) {
    stron = p.size();
    return true;
  });
  const auto drukuj = [&] {
    kv::EXECZDRAP(217, 0, 0);
    if (kv::kelda::GLOBALRESPONSE == 1) return true;
    state.SkipWithError("wykaz nie został wydrukowany");
    return false;
  };
  if (!drukuj()) return;  // the first run loads fonts and layouts
  const double sterta = static_cast<double>(mallinfo2().uordblks);
  if (!drukuj()) return;
  Wynik& w = gWyniki[skala];
  w.stertaPoPrzebiegu = static_cast<double>(mallinfo2().uordblks) - sterta;
  {
    auto rs = baza->polaczenie->query("call VN_GenerujObrotOdwrotny(1, 0, 99999)");
    while (rs->next()) ++wierszy;
  }
  for (auto _ : state)
    if (!drukuj()) break;
  w.dokumentow = baza->dokumentow;
  w.szczyt = kvbench::Resident()["VmHWM:"];
  state.counters["dokumenty"] = baza->dokumentow;
  state.counters["wiersze"] = static_cast<double>(wierszy);
  state.counters["strony"] = static_cast<double>(stron);
  state.counters["na dokument"] = benchmark::Counter(static_cast<double>(state.iterations()) * baza->dokumentow,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  kv::report::SetPrintSpooler(nullptr);
}

BENCHMARK(Statement)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

// --- The sales and the purchase VAT registers.

// A register as benchmarked: its report number, its name in the summary and the documents it prints
// (the current warehouse's, from 1 January 2024).
struct RodzajRejestru {
  int raport;
  const char* nazwa;
  const char* dokumenty;
};
const RodzajRejestru kSprzedaz{10, "Rejestr sprzedaży VAT",
                               "select count(distinct iv.ID_DOKUMENTU_HANDLOWEGO) from INTER_DOK_VAT_V iv join "
                               "DOKUMENT_HANDLOWY a on a.ID_DOKUMENTU_HANDLOWEGO = iv.ID_DOKUMENTU_HANDLOWEGO where "
                               "iv.SPRZEDAZ = 1 and a.ID_MAGAZYNU = 1"};
const RodzajRejestru kZakup{9, "Rejestr zakupu VAT",
                            "select count(distinct iv.ID_DOKUMENTU_HANDLOWEGO) from INTER_DOK_VAT_V iv join "
                            "DOKUMENT_HANDLOWY a on a.ID_DOKUMENTU_HANDLOWEGO = iv.ID_DOKUMENTU_HANDLOWEGO where "
                            "iv.ZAKUP = 1 and a.ID_MAGAZYNU = 1 and a.TRYBREJESTRACJI = 0 and iv.DATA_VAT >= 81453"};  // 1 January 2024

std::map<std::pair<int, int>, kvbench::WynikRejestru> gRejestry;  // by report and scale

// The register's session: the period from 1 January 2024 without an end, the menu's context.
void SesjaRejestru(int raport) {
  auto& GLO = kv::kelda::GLO;
  GLO.DATA_OD = kv::DateToDay(2024, 1, 1);
  GLO.DATA_DO = 0;
  GLO.MP = 0;
  kv::kelda::SetGlobal("PRL:KONTEKST", "REJ_DOK");
  kv::sulrun::INICJUJWARIANT(raport, 0);
}

void Rejestr(benchmark::State& state, const RodzajRejestru& rodzaj) {
  const int skala = static_cast<int>(state.range(0));
  const Baza* baza = Przygotuj(state, skala);
  if (!baza) return;
  SesjaRejestru(rodzaj.raport);
  const std::string pdf =
      (Folder() / ("rejestr" + std::to_string(rodzaj.raport) + "_" + std::to_string(skala) + ".pdf")).string();
  kvbench::PrzebiegRejestru(state, *baza->polaczenie, rodzaj.raport, "select a.ID_DOKUMENTU_HANDLOWEGO, a.NUMER",
                            rodzaj.dokumenty, pdf, gRejestry[{rodzaj.raport, skala}]);
}

void PodstawaRejestru(benchmark::State& state, const RodzajRejestru& rodzaj) {
  const int skala = static_cast<int>(state.range(0));
  const Baza* baza = Przygotuj(state, skala);
  if (!baza) return;
  const auto it = gRejestry.find({rodzaj.raport, skala});
  if (it == gRejestry.end() || it->second.zapytanie.empty()) {
    state.SkipWithError("najpierw sam rejestr");
    return;
  }
  const kvbench::WynikRejestru& w = it->second;
  const std::string pdf = (Folder() / ("podstawa" + std::to_string(skala) + ".pdf")).string();
  kvbench::PodstawaRejestru(state, w.zapytanie, w.strony, pdf);
}

void Register(benchmark::State& state) { Rejestr(state, kSprzedaz); }
void RegisterBaseline(benchmark::State& state) { PodstawaRejestru(state, kSprzedaz); }
void PurchaseRegister(benchmark::State& state) { Rejestr(state, kZakup); }
void PurchaseRegisterBaseline(benchmark::State& state) { PodstawaRejestru(state, kZakup); }

BENCHMARK(Register)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(RegisterBaseline)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(PurchaseRegister)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(PurchaseRegisterBaseline)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  const int wynik = kvbench::RunBenchmarks(argc, argv, [](const kvbench::RunTimes& medians) {
    std::printf("\nPodsumowanie\n");
    double pierwszy = 0, ostatni = 0;
    for (const auto& [skala, w] : gWyniki) {
      const double ms = medians("Statement/" + std::to_string(skala));
      if (ms <= 0 || w.dokumentow <= 0) continue;
      const double us = ms * 1000 / w.dokumentow;
      if (pierwszy == 0) pierwszy = us;
      ostatni = us;
      std::printf("  skala %6d: %7.0f dokumentów, %8.1f ms, %6.2f µs na dokument, sterta po przebiegu %+.0f B, "
                  "szczyt %.1f MB\n",
                  skala, w.dokumentow, ms, us, w.stertaPoPrzebiegu, w.szczyt / (1024 * 1024));
    }
    if (pierwszy > 0) std::printf("  koszt dokumentu największej skali do najmniejszej: %.2f\n", ostatni / pierwszy);
    kvbench::PodsumujRejestry(medians, gRejestry,
                              {{kSprzedaz.raport, kSprzedaz.nazwa, "Register"}, {kZakup.raport, kZakup.nazwa, "PurchaseRegister"}});
    Podsumowanie2013(medians);
    PodsumowanieMetodyKasowej(medians);
  });
  kv::db::SetDefaultConnection(nullptr);
  fs::remove_all(Folder());
  return wynik;
}
