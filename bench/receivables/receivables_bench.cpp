// Benchmarks of the balances of settlements (report 104) and of the balances with the transactions
// (report 107: the work table filled, then read back contractor by contractor) on demo databases of 10,000 and 100,000
// trade documents (about 1,250 and 12,500 contractors, 8,500 and 85,000 settlements), from the
// statements menu over the whole history. The detailed settlement listing (report 105) has its runs
// in rozrachunki_bench.cpp, on the same databases.
//
//   Salda/<member>/N     the dispatcher (VN 104) to the finished pages (a print run whose pages go to
//                        a spooler that keeps nothing): the statements, one printed row per payer.
//                        Counters: payers printed, pages, the time per payer.
//   SaldaPdf/<member>/N  the same with the pages written as a PDF file by the PDF writer.
//   Odczyt/<member>/N    a plain read of the same summary statement's rows (the database's share);
//                        for 107 of the same transactions (the select of the work table's insert).
//
// After the runs the program prints for each member and size the times, their ratios to the plain
// read (at most 3), the time per payer to the PDF and its ratio of the largest size to the smallest
// (at most 1.25), and the peak resident size of the PDF runs with its growth per page between the
// sizes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "frame/dispatchers.h"
#include "platform/db/connection.h"
#include "platform/kelda/globals.h"
#include "platform/pdf/pdf_writer.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/report/printer.h"
#include "platform/sulrun/variants.h"
#include "receivables/saldo_rozliczen.h"

#include "../support/benchmark_main.h"
#include "../support/demo_database.h"
#include "../support/memory.h"
#include "rozrachunki_bench.h"

namespace fs = std::filesystem;

namespace {

using namespace kv::salda;

// The peak resident size starts again from the present one (Linux: "5" into clear_refs), so that
// the peak of a run is its own and not the making of the database's.
void ZerujSzczyt() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The members by their variant keys: one side, per currency.
struct Czlonek {
  const char* nazwa;
  int strona, walutowe;
  int raport = 104;
};
const Czlonek kCzlonkowie[] = {{"kontrahenci", 0, 0},          {"odbiorcy", 1, 0},
                               {"kontrahenciWal", 0, 1},       {"odbiorcyWal", 1, 1},
                               {"transakcje", 0, 0, 107},      {"transakcjeWal", 0, 1, 107}};


void Wariant(const Czlonek& c) {
  kv::sulrun::INICJUJWARIANT(c.raport, 0);
  kv::sulrun::ZAPISZWARTOSCPARAMETRU("CzyZakresDat", "1");
  kv::sulrun::ZAPISZWARTOSCPARAMETRU("ZakresDat", "pełny zakres");
  kv::sulrun::ZAPISZWARTOSCPARAMETRU("OdbiorcaDostawca", std::to_string(c.strona));
  kv::sulrun::ZAPISZWARTOSCPARAMETRU("SaldoWalutowe", std::to_string(c.walutowe));
}

struct Wynik {
  double platnikow = 0, stron = 0, ms = 0, pdfMs = 0, odczytMs = 0, szczyt = 0;
};
std::map<std::string, std::map<int, Wynik>> gWyniki;

void Salda(benchmark::State& state, const Czlonek& c, bool doPdf) {
  const int skala = static_cast<int>(state.range(0));
  if (!PrzygotujBaze(state, skala)) return;
  kv::automation::Script script;
  const std::string pdf = (FolderBazy() / (std::string(c.nazwa) + ".pdf")).string();
  std::size_t stron = 0, platnikow = 0;
  kv::report::SetPrintSpooler([&](const kv::report::PageQueue& p, const kv::report::PrintJob&, std::string& blad) {
    stron = p.size();
    platnikow = 0;
    for (std::size_t i = 0; i < p.size(); ++i)
      for (const auto& b : p.page(i).bands)
        if (p.label(b.label) == "RPT:D2A") ++platnikow;
    if (!doPdf || kv::pdf::WritePdf(p, pdf)) return true;
    blad = "PDF";
    return false;
  });
  const auto drukuj = [&] {
    Wariant(c);
    kv::EXECVNRAP(c.raport, 0, 0);
    if (kv::kelda::GLOBALRESPONSE == 1) return true;
    state.SkipWithError("saldo nie zostało wydrukowane");
    return false;
  };
  if (!drukuj()) return;  // the first run loads fonts and layouts
  ZerujSzczyt();
  for (auto _ : state)
    if (!drukuj()) break;
  Wynik& w = gWyniki[c.nazwa][skala];
  w.platnikow = static_cast<double>(platnikow);
  w.stron = static_cast<double>(stron);
  if (doPdf) w.szczyt = kvbench::Resident()["VmHWM:"];
  state.counters["płatnicy"] = w.platnikow;
  state.counters["strony"] = w.stron;
  state.counters["na płatnika"] = benchmark::Counter(static_cast<double>(state.iterations()) * w.platnikow,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  kv::report::SetPrintSpooler(nullptr);
}

// The member's summary statement read row by row, as the database gives it.
void Odczyt(benchmark::State& state, const Czlonek& c) {
  const int skala = static_cast<int>(state.range(0));
  auto db = PrzygotujBaze(state, skala);
  if (!db) return;
  const kv::DayNumber dzis = kv::DateToDay(2024, 6, 30);
  OkresSalda okres{"pełny zakres", 0, 0};
  OpcjeZapytaniaSalda o;
  o.identyfikatorWNazwie = c.strona == 0 && c.raport == 104;
  o.warunekStrony = c.strona ? WarunekStrony(static_cast<std::uint8_t>(c.strona)) : "";
  o.walutowe = c.walutowe != 0;
  const std::string F = FiltrZestawien(1, okres);
  std::string sql = ZapytanieSalda(o, WarunkiZFiltru(F, true, dzis));
  if (c.raport == 107) {
    const std::string wstaw = ZapytanieWstawieniaTransakcji(o, F, 1);
    sql = wstaw.substr(wstaw.find(") select ") + 2);
  }
  std::size_t wierszy = 0;
  for (auto _ : state) {
    auto rs = db->query(sql);
    wierszy = 0;
    while (rs->next()) {
      for (int i = 0; i < rs->columnCount(); ++i) benchmark::DoNotOptimize(rs->text(i));
      ++wierszy;
    }
  }
  state.counters["wiersze"] = static_cast<double>(wierszy);
}

void Rejestruj() {
  for (const Czlonek& c : kCzlonkowie) {
    benchmark::RegisterBenchmark((std::string("Salda/") + c.nazwa).c_str(), Salda, c, false)
        ->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark((std::string("SaldaPdf/") + c.nazwa).c_str(), Salda, c, true)
        ->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark((std::string("Odczyt/") + c.nazwa).c_str(), Odczyt, c)
        ->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
  }
}

}  // namespace

fs::path FolderBazy() { return fs::temp_directory_path() / "kolvantera-bench-receivables"; }

std::shared_ptr<kv::db::Connection> PrzygotujBaze(benchmark::State& state, int skala) {
  static std::map<int, std::shared_ptr<kv::db::Connection>> bazy;
  auto& b = bazy[skala];
  if (!b) {
    b = kvbench::OpenDemoDatabase(state, FolderBazy() / ("demo" + std::to_string(skala) + ".db"), skala);
    if (!b) return nullptr;
  }
  kv::db::SetDefaultConnection(b);
  auto& GLO = kv::kelda::GLO;
  GLO.ID_FIRMY = 1;
  GLO.ID_UZYTKOWNIKA = 1;
  GLO.EXECRAPTRYBCICHY = 1;
  GLO.WAL_BAZOWA = "PLN";
  kv::kelda::PRL.KONTEKST = "ZEST_FIN";
  kv::SetClock(kv::ClockOnDay(kv::DateToDay(2024, 6, 30)));
  return b;
}

int main(int argc, char** argv) {
  Rejestruj();
  RejestrujRozrachunki();
  const int wynik = kvbench::RunBenchmarks(argc, argv, [](const kvbench::RunTimes& medians) {
    std::printf("\nPodsumowanie\n");
    for (const Czlonek& c : kCzlonkowie) {
      auto& skale = gWyniki[c.nazwa];
      double pierwszy = 0, ostatni = 0, stronPierwsza = 0, szczytPierwszy = 0;
      for (auto& [skala, w] : skale) {
        w.ms = medians(std::string("Salda/") + c.nazwa + "/" + std::to_string(skala));
        w.pdfMs = medians(std::string("SaldaPdf/") + c.nazwa + "/" + std::to_string(skala));
        w.odczytMs = medians(std::string("Odczyt/") + c.nazwa + "/" + std::to_string(skala));
        if (w.pdfMs <= 0 || w.platnikow <= 0) continue;
        const double us = w.pdfMs * 1000 / w.platnikow;
        std::printf("  %-15s skala %6d: %6.0f płatników, %5.0f stron, strony %8.1f ms, PDF %8.1f ms, odczyt "
                    "zapytania %7.1f ms (stosunek stron %.2f, PDF %.2f), %6.1f µs na płatnika do PDF, szczyt %.1f MB",
                    c.nazwa, skala, w.platnikow, w.stron, w.ms, w.pdfMs, w.odczytMs,
                    w.odczytMs > 0 ? w.ms / w.odczytMs : 0, w.odczytMs > 0 ? w.pdfMs / w.odczytMs : 0, us,
                    w.szczyt / (1024 * 1024));
        if (pierwszy == 0) {
          pierwszy = us;
          stronPierwsza = w.stron;
          szczytPierwszy = w.szczyt;
        } else if (w.stron > stronPierwsza) {
          std::printf(", przyrost szczytu %.1f KB na stronę", (w.szczyt - szczytPierwszy) / (w.stron - stronPierwsza) / 1024);
        }
        std::printf("\n");
        ostatni = us;
      }
      if (pierwszy > 0) std::printf("  %-15s koszt płatnika największej skali do najmniejszej: %.2f\n", c.nazwa, ostatni / pierwszy);
    }
    PodsumujRozrachunki(medians);
  });
  kv::SetClock({});
  kv::db::SetDefaultConnection(nullptr);
  fs::remove_all(FolderBazy());
  return wynik;
}
