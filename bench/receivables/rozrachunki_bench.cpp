// Benchmarks of the detailed settlement listing (report 105) on demo databases of 1,000, 10,000 and
// 100,000 trade documents (about 850, 8,500 and 85,000 settlements), from the statements menu: every
// settlement of the company with its payment statement.
//
//   Szczegolowe/N       the dispatcher (VN 105) to the finished pages (a spooler that keeps nothing).
//                       Counters: settlements and payments printed, pages, the time per settlement.
//   SzczegolowePdf/N    the same with the pages written as a PDF file by the PDF writer.
//   OdczytSzczegolowy/N a plain read of the same rows: the three sections' statements and, for each
//                       settlement, its payment statement (the database's share).
//
// The summary prints for each size the times, their ratios to the plain read, the time per
// settlement to the PDF and its ratio of the largest size to 10,000 (at most 1.25), and the peak
// resident size of the PDF runs with its growth per page.
#include "rozrachunki_bench.h"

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
#include "receivables/rama_rozrachunkow.h"

#include "../support/memory.h"

namespace {

struct Wynik {
  double rozrachunkow = 0, zaplat = 0, stron = 0, ms = 0, pdfMs = 0, odczytMs = 0, szczyt = 0;
};
std::map<int, Wynik> gWyniki;

void Szczegolowe(benchmark::State& state, bool doPdf) {
  const int skala = static_cast<int>(state.range(0));
  if (!PrzygotujBaze(state, skala)) return;
  kv::automation::Script script;
  const std::string pdf = (FolderBazy() / "szczegolowe.pdf").string();
  std::size_t stron = 0, rozrachunkow = 0, zaplat = 0;
  kv::report::SetPrintSpooler([&](const kv::report::PageQueue& p, const kv::report::PrintJob&, std::string& blad) {
    stron = p.size();
    rozrachunkow = zaplat = 0;
    for (std::size_t i = 0; i < p.size(); ++i)
      for (const auto& b : p.page(i).bands) {
        if (p.label(b.label) == "RPT:D2") ++rozrachunkow;
        if (p.label(b.label) == "RPT:D4") ++zaplat;
      }
    if (!doPdf || kv::pdf::WritePdf(p, pdf)) return true;
    blad = "PDF";
    return false;
  });
  const auto drukuj = [&] {
    kv::EXECVNRAP(105, 0, 0);
    if (kv::kelda::GLOBALRESPONSE == 1) return true;
    state.SkipWithError("lista nie została wydrukowana");
    return false;
  };
  if (!drukuj()) return;  // the first run loads fonts and layouts
  std::ofstream("/proc/self/clear_refs") << "5";  // the peak of the runs alone
  for (auto _ : state)
    if (!drukuj()) break;
  Wynik& w = gWyniki[skala];
  w.rozrachunkow = static_cast<double>(rozrachunkow);
  w.zaplat = static_cast<double>(zaplat);
  w.stron = static_cast<double>(stron);
  if (doPdf) w.szczyt = kvbench::Resident()["VmHWM:"];
  state.counters["rozrachunki"] = w.rozrachunkow;
  state.counters["zapłaty"] = w.zaplat;
  state.counters["strony"] = w.stron;
  state.counters["na rozrachunek"] = benchmark::Counter(static_cast<double>(state.iterations()) * w.rozrachunkow,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  kv::report::SetPrintSpooler(nullptr);
}

// The sections' rows and each settlement's payments, read as the database gives them.
void Odczyt(benchmark::State& state) {
  const int skala = static_cast<int>(state.range(0));
  auto db = PrzygotujBaze(state, skala);
  if (!db) return;
  const std::string warunek = kv::rozrachunki::WarunekZestawien(1);
  const kv::rozrachunki::KolumnyKwot kwoty = kv::rozrachunki::KolumnyKwotListy(false);
  std::size_t wierszy = 0, zaplat = 0;
  for (auto _ : state) {
    wierszy = zaplat = 0;
    for (auto p : {kv::salda::Platnik::Kontrahent, kv::salda::Platnik::Pracownik, kv::salda::Platnik::Urzad}) {
      auto rs = db->query(kv::rozrachunki::ZapytanieRozrachunkowPlatnika(p, kwoty, warunek));
      while (rs->next()) {
        for (int i = 0; i < rs->columnCount(); ++i) benchmark::DoNotOptimize(rs->text(i));
        ++wierszy;
        auto z = db->query(kv::rozrachunki::ZapytanieZaplatRozrachunku(rs->text(8), false));
        while (z->next()) {
          for (int i = 0; i < z->columnCount(); ++i) benchmark::DoNotOptimize(z->text(i));
          ++zaplat;
        }
      }
    }
  }
  state.counters["wiersze"] = static_cast<double>(wierszy);
  state.counters["zapłaty"] = static_cast<double>(zaplat);
}

constexpr int kSkale[] = {1000, 10000, 100000};

}  // namespace

void RejestrujRozrachunki() {
  for (bool doPdf : {false, true}) {
    auto* b = benchmark::RegisterBenchmark(doPdf ? "SzczegolowePdf" : "Szczegolowe", Szczegolowe, doPdf);
    for (int s : kSkale) b->Arg(s);
    b->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
  }
  auto* b = benchmark::RegisterBenchmark("OdczytSzczegolowy", Odczyt);
  for (int s : kSkale) b->Arg(s);
  b->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
}

void PodsumujRozrachunki(const kvbench::RunTimes& medians) {
  if (gWyniki.empty()) return;
  std::printf("\nLista szczegółowa rozrachunków (105)\n");
  double przy10000 = 0, szczytPierwszy = 0, stronPierwsza = 0;
  for (auto& [skala, w] : gWyniki) {
    const std::string n = "/" + std::to_string(skala);
    w.ms = medians("Szczegolowe" + n);
    w.pdfMs = medians("SzczegolowePdf" + n);
    w.odczytMs = medians("OdczytSzczegolowy" + n);
    if (w.pdfMs <= 0 || w.rozrachunkow <= 0) continue;
    const double us = w.pdfMs * 1000 / w.rozrachunkow;
    std::printf("  skala %6d: %6.0f rozrachunków, %6.0f zapłat, %5.0f stron, strony %8.1f ms, PDF %8.1f ms, "
                "odczyt %8.1f ms (stosunek stron %.2f, PDF %.2f), %6.1f µs na rozrachunek do PDF, %7.0f rozrachunków/s, "
                "szczyt %.1f MB",
                skala, w.rozrachunkow, w.zaplat, w.stron, w.ms, w.pdfMs, w.odczytMs,
                w.odczytMs > 0 ? w.ms / w.odczytMs : 0, w.odczytMs > 0 ? w.pdfMs / w.odczytMs : 0, us,
                w.rozrachunkow * 1000 / w.pdfMs, w.szczyt / (1024 * 1024));
    if (stronPierwsza == 0) {
      stronPierwsza = w.stron;
      szczytPierwszy = w.szczyt;
    } else if (w.stron > stronPierwsza) {
      std::printf(", przyrost szczytu %.1f KB na stronę", (w.szczyt - szczytPierwszy) / (w.stron - stronPierwsza) / 1024);
    }
    std::printf("\n");
    if (skala == 10000) przy10000 = us;
    if (skala == 100000 && przy10000 > 0)
      std::printf("  koszt rozrachunku przy 100000 do 10000: %.2f (cel: najwyżej 1,25)\n", us / przy10000);
  }
}
