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
// baseline, the ratio of the largest size's cost per document to the smallest's, and the memory a
// run holds per page when all its pages are made (the heap in use above the heap before the run).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <malloc.h>
#include <map>
#include <string>
#include <system_error>

#include "platform/db/connection.h"
#include "platform/kelda/globals.h"
#include "platform/kelda/kelda.h"
#include "platform/runtime/automation.h"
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

struct Wynik {
  double dokumentow = 0, stron = 0, przyrost = 0;
  std::string zapytanie;         // the main statement as the register sent it
  kv::report::PageQueue strony;  // its pages, for the baseline
};
std::map<std::pair<int, int>, Wynik> gWyniki;  // by report and scale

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
  auto polaczenie = kv::db::DefaultConnection();
  kv::automation::Script script;
  Wynik& w = gWyniki[{rodzaj.raport, skala}];
  const std::string pdf = (Folder() / ("rejestr" + std::to_string(rodzaj.raport) + "_" + std::to_string(skala) + ".pdf")).string();
  const auto drukuj = [&] { return kvbench::DrukujRejestrDoPdf(state, rodzaj.raport, pdf, w.stron); };
  if (!kvbench::PierwszyPrzebiegRejestru(state, *polaczenie, rodzaj.raport, pdf, rodzaj.poczatek, w.stron, w.strony,
                                         w.zapytanie))
    return;
  // What a run holds at its end, when every page is made: the pages themselves, the rows are
  // read one by one.
  const double przed = static_cast<double>(mallinfo2().uordblks);
  double przyStronach = przed;
  if (!kvbench::DrukujRejestrDoPdf(state, rodzaj.raport, pdf, w.stron, nullptr, &przyStronach)) return;
  w.przyrost = przyStronach - przed;
  {
    auto rs = polaczenie->query(rodzaj.dokumenty);
    if (rs->next()) w.dokumentow = std::stod(rs->text(0));
  }
  for (auto _ : state)
    if (!drukuj()) break;
  state.counters["dokumenty"] = w.dokumentow;
  state.counters["strony"] = w.stron;
  state.counters["na dokument"] = benchmark::Counter(static_cast<double>(state.iterations()) * w.dokumentow,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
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
    for (const RodzajRejestru* rodzaj : {&kMagazynowy, &kHandlowy}) {
      std::printf("\n%s\n", rodzaj->nazwa);
      double pierwszy = 0, ostatni = 0;
      for (const auto& [klucz, w] : gWyniki) {
        if (klucz.first != rodzaj->raport) continue;
        const int skala = klucz.second;
        const double ms = medians(std::string(rodzaj->benchmark) + "/" + std::to_string(skala));
        const double podstawa = medians(std::string(rodzaj->benchmark) + "Baseline/" + std::to_string(skala));
        if (ms <= 0 || w.dokumentow <= 0) continue;
        const double us = ms * 1000 / w.dokumentow;
        if (pierwszy == 0) pierwszy = us;
        ostatni = us;
        std::printf("  skala %6d: %7.0f dokumentów, %6.0f stron, %8.1f ms (podstawa %8.1f ms, %.2f raza), %6.2f µs na "
                    "dokument, pamięć przebiegu %+.1f MB (%.1f KB na stronę)\n",
                    skala, w.dokumentow, w.stron, ms, podstawa, podstawa > 0 ? ms / podstawa : 0.0, us,
                    w.przyrost / (1024 * 1024), w.stron > 0 ? w.przyrost / w.stron / 1024 : 0.0);
      }
      if (pierwszy > 0) std::printf("  koszt dokumentu największej skali do najmniejszej: %.2f\n", ostatni / pierwszy);
    }
  });
  kv::db::SetDefaultConnection(nullptr);
  std::error_code e;
  fs::remove_all(Folder(), e);
  return wynik;
}
