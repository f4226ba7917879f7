// Benchmarks of the cash report and bank statement (reports 115 and 116) on demo databases of
// 15,000 and 150,000 trade documents, whose largest monthly reports hold about 1,000 and 10,000
// financial documents.
//
//   Report/S/K     the dispatcher (VN 115) to the written PDF for the largest cash report (K 0) or
//                  bank statement (K 1) of scale S. Counters: documents, pages, documents a second.
//   Baseline/S/K   what the run cannot do without: a plain read of the same documents with their
//                  payers' names, plus writing the same pages as PDF.
//
// After the runs the program prints, per report, the documents a second of both, their ratio (at
// most 1.5 is the target), the cost per document of the largest scale to the smallest (at most
// 1.25) and the peak resident size.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "frame/dispatchers.h"
#include "platform/db/connection.h"
#include "platform/kelda/globals.h"
#include "platform/pdf/pdf_writer.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/report/printer.h"

#include "../support/benchmark_main.h"
#include "../support/demo_database.h"
#include "../support/memory.h"
#include "../support/printout_runs.h"

namespace {

namespace fs = std::filesystem;

fs::path Folder() { return fs::temp_directory_path() / "kolvantera-bench-cashbank"; }

struct Raport {
  double id = 0, dokumentow = 0;
};

// The largest report of a kind ("K" cash, "B" bank) of the open database.
Raport Najwiekszy(const char* rodzaj) {
  auto c = kv::db::DefaultConnection();
  auto rs = c->query(std::string("select r.ID_RAP, count(*) from RAPORT_KAS_BANK r join DOKUMENT_FINANSOWY d on "
                                 "d.ID_RAP = r.ID_RAP where r.RODZAJ = '") + rodzaj +
                     "' group by r.ID_RAP order by count(*) desc, r.ID_RAP");
  Raport r;
  if (rs->next()) {
    r.id = std::stod(rs->text(0));
    r.dokumentow = std::stod(rs->text(1));
  }
  return r;
}

struct Wynik {
  double dokumentow = 0, raport = 0, podstawa = 0, szczyt = 0;
};
std::map<std::pair<int, int>, Wynik> gWyniki;

const Raport* Przygotuj(benchmark::State& state, int skala, int bank) {
  static std::map<std::pair<int, int>, Raport> raporty;
  if (!kvbench::DemoDatabase(state, Folder() / ("demo" + std::to_string(skala) + ".db"), skala, true)) return nullptr;
  kv::kelda::GLO.EXECRAPTRYBCICHY = 1;
  auto& r = raporty[{skala, bank}];
  if (r.id == 0) r = Najwiekszy(bank ? "B" : "K");
  if (r.id == 0) {
    state.SkipWithError("brak raportu z dokumentami");
    return nullptr;
  }
  return &r;
}

void Report(benchmark::State& state) {
  const int skala = static_cast<int>(state.range(0)), bank = static_cast<int>(state.range(1));
  const Raport* r = Przygotuj(state, skala, bank);
  if (!r) return;
  const std::string pdf = (Folder() / "raport.pdf").string();
  kvbench::PrintRuns(state, pdf, [&] {
    kv::EXECVNRAP(bank ? 116 : 115, r->id, 0);
    if (kv::kelda::GLOBALRESPONSE == 1) return true;
    state.SkipWithError("raport nie został wydrukowany");
    return false;
  }, "raporty/s");
  state.counters["dokumenty"] = r->dokumentow;
  state.counters["dokumenty/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * r->dokumentow,
                                                     benchmark::Counter::kIsRate);
  Wynik& w = gWyniki[{skala, bank}];
  w.dokumentow = r->dokumentow;
  w.szczyt = kvbench::Resident()["VmHWM:"];
}

void Baseline(benchmark::State& state) {
  const int skala = static_cast<int>(state.range(0)), bank = static_cast<int>(state.range(1));
  const Raport* r = Przygotuj(state, skala, bank);
  if (!r) return;
  const std::string pdf = (Folder() / "podstawa.pdf").string();
  kv::report::PageQueue strony;
  {
    kv::automation::Script script;
    kvbench::PdfSpooler(pdf, &strony);
    kv::EXECVNRAP(bank ? 116 : 115, r->id, 0);
    kv::report::SetPrintSpooler(nullptr);
  }
  auto c = kv::db::DefaultConnection();
  const std::string sql =
      "select d.NUMER, d.DATA, d.KWOTA, d.KWOTA_WAL, d.SYM_WAL, d.KURS_WAL, d.KIERUNEK, d.TYTULEM, "
      "coalesce(k.NAZWA, u.NAZWA, p.IMIE_1 || ' ' || p.NAZWISKO) from DOKUMENT_FINANSOWY d "
      "left join KONTRAHENT k on d.TYP_PLATNIKA = 'k' and k.ID_KONTRAHENTA = d.ID_PLATNIKA "
      "left join URZEDY u on d.TYP_PLATNIKA = 'u' and u.ID_URZEDU = d.ID_PLATNIKA "
      "left join PRACOWNIK p on d.TYP_PLATNIKA = 'p' and p.ID_PRACOWNIKA = d.ID_PLATNIKA "
      "where d.ID_RAP = ? order by d.DATA, d.ID_DOKUMENTU_FINANSOWEGO";
  for (auto _ : state) {
    std::size_t znakow = 0;
    auto rs = c->queryNative(sql, {r->id});
    while (rs->next())
      for (int i = 0; i < 9; ++i) znakow += rs->text(i).size();
    benchmark::DoNotOptimize(znakow);
    if (!kv::pdf::WritePdf(strony, pdf)) {
      state.SkipWithError(kv::pdf::LastPdfError().c_str());
      break;
    }
  }
  state.counters["strony"] = static_cast<double>(strony.size());
  state.counters["dokumenty/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * r->dokumentow,
                                                     benchmark::Counter::kIsRate);
}

BENCHMARK(Report)->ArgsProduct({{15000, 150000}, {0, 1}})->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(Baseline)->ArgsProduct({{15000, 150000}, {0, 1}})->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

void PodsumowanieZestawien(const kvbench::RunTimes& medians);

int main(int argc, char** argv) {
  const int wynik = kvbench::RunBenchmarks(argc, argv, [](const kvbench::RunTimes& medians) {
    std::printf("\nPodsumowanie\n");
    for (int bank : {0, 1}) {
      double pierwszy = 0, ostatni = 0;
      for (auto& [klucz, w] : gWyniki) {
        if (klucz.second != bank || w.dokumentow <= 0) continue;
        const std::string nazwa = std::to_string(klucz.first) + "/" + std::to_string(bank);
        const double ms = medians("Report/" + nazwa), podstawa = medians("Baseline/" + nazwa);
        if (ms <= 0) continue;
        const double us = ms * 1000 / w.dokumentow;
        if (pierwszy == 0) pierwszy = us;
        ostatni = us;
        std::printf("  %s skala %6d: %6.0f dokumentów, %8.1f ms (podstawa %8.1f ms, stosunek %.2f), %6.2f µs na "
                    "dokument, szczyt %.1f MB\n",
                    bank ? "wyciąg" : "raport", klucz.first, w.dokumentow, ms, podstawa,
                    podstawa > 0 ? ms / podstawa : 0, us, w.szczyt / (1024 * 1024));
      }
      if (pierwszy > 0) std::printf("  koszt dokumentu największej skali do najmniejszej: %.2f\n", ostatni / pierwszy);
    }
    PodsumowanieZestawien(medians);
  });
  kv::db::SetDefaultConnection(nullptr);
  return wynik;
}
