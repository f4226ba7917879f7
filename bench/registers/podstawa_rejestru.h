#pragma once
// What the register benchmarks share: the run of a register from the dispatcher to a PDF file with
// what it keeps for its baseline and summary (PrzebiegRejestru), and the baseline itself: the
// register's main statement read through VAX (the first column of every row touched) and the
// register's pages written as the PDF file the host writes, once per iteration, with the rows and
// pages as counters (PodstawaRejestru).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>

#include "frame/dispatchers.h"
#include "platform/db/connection.h"
#include "platform/kelda/globals.h"
#include "platform/kelda/kelda.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/report/page_queue.h"
#include "platform/runtime/report/printer.h"
#include "platform/sulrun/sql.h"
#include "print_file.h"

#include "../support/memory.h"
#include "../support/run_times.h"

namespace kvbench {

// What a register's run keeps: the documents it prints, its pages, the heap a run leaves behind,
// the peak resident size, its main statement as sent and its pages (for the baseline).
struct WynikRejestru {
  double dokumentow = 0, stron = 0, stertaPoPrzebiegu = -1, szczyt = 0;
  std::string zapytanie;
  kv::report::PageQueue strony;
};

// Report `raport` through EXECKTRAP (the session and variant set by the caller) printed to `pdf` in
// every iteration. The first run (fonts and layouts loaded) keeps the pages and the statement sent
// that begins with `poczatek`; the second measures the heap a run keeps; `dokumenty` (a count
// statement) gives the documents of the counters.
inline void PrzebiegRejestru(benchmark::State& state, kv::db::Connection& baza, int raport, const std::string& poczatek,
                             const std::string& dokumenty, const std::string& pdf, WynikRejestru& w) {
  kv::automation::Script script;
  bool zachowaj = true;
  const auto drukuj = [&] {
    kvhost::PrintFile plik(pdf);
    kv::report::SetPrintSpooler([&](const kv::report::PageQueue& p, const kv::report::PrintJob& j, std::string& why) {
      w.stron = static_cast<double>(p.size());
      if (zachowaj) w.strony = p;
      return plik.Add(p, j, why);
    });
    kv::EXECKTRAP(raport, 0, 0);
    std::string why;
    const bool ok = plik.Finish(why) && kv::kelda::GLOBALRESPONSE == 1;
    kv::report::SetPrintSpooler(nullptr);
    if (!ok) state.SkipWithError(("rejestr nie został wydrukowany " + why).c_str());
    return ok;
  };
  baza.clearRecorded();
  baza.setRecording(true);
  if (!drukuj()) return;
  baza.setRecording(false);
  for (const auto& r : baza.recorded())
    if (r.sent.rfind(poczatek, 0) == 0) w.zapytanie = r.sent;
  baza.clearRecorded();
  zachowaj = false;
  const double sterta = static_cast<double>(mallinfo2().uordblks);
  if (!drukuj()) return;
  w.stertaPoPrzebiegu = static_cast<double>(mallinfo2().uordblks) - sterta;
  {
    auto rs = baza.query(dokumenty);
    if (rs->next()) w.dokumentow = std::stod(rs->text(0));
  }
  for (auto _ : state)
    if (!drukuj()) break;
  w.szczyt = Resident()["VmHWM:"];
  state.counters["dokumenty"] = w.dokumentow;
  state.counters["strony"] = w.stron;
  state.counters["na dokument"] = benchmark::Counter(static_cast<double>(state.iterations()) * w.dokumentow,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

inline void PodstawaRejestru(benchmark::State& state, const std::string& zapytanie, const kv::report::PageQueue& strony,
                             const std::string& pdf) {
  double wierszy = 0;
  for (auto _ : state) {
    kv::sulrun::EXECSQL(zapytanie);
    auto& vax = kv::kelda::ResultFileOf(kv::kelda::ResultFileId::VAX);
    wierszy = 0;
    while (vax.Next() == 0) {
      benchmark::DoNotOptimize(vax.record().P1.str());
      ++wierszy;
    }
    kv::sulrun::CLOSESQL();
    kvhost::PrintFile plik(pdf);
    std::string why;
    if (!plik.Add(strony, kv::report::PrintJob{}, why) || !plik.Finish(why)) {
      state.SkipWithError(why.c_str());
      break;
    }
  }
  state.counters["wiersze"] = wierszy;
  state.counters["strony"] = static_cast<double>(strony.size());
}

// A register of a summary: its report, its name and the name of its benchmark (the baseline's is
// the name and "Baseline").
struct RejestrPodsumowania {
  int raport;
  const char* nazwa;
  const char* klucz;
};

// The summary of the registers' runs (`wyniki` by report and scale): per size the documents, pages,
// time and its ratio to the baseline, the time per document, the heap kept after a run (per page)
// and the peak; then the time per document of the largest size to the smallest.
inline void PodsumujRejestry(const RunTimes& medians, const std::map<std::pair<int, int>, WynikRejestru>& wyniki,
                             std::initializer_list<RejestrPodsumowania> rejestry) {
  for (const auto& r : rejestry) {
    std::printf("\n%s\n", r.nazwa);
    double pierwszy = 0, ostatni = 0;
    for (const auto& [k, w] : wyniki) {
      if (k.first != r.raport) continue;
      const int skala = k.second;
      const double ms = medians(std::string(r.klucz) + "/" + std::to_string(skala));
      const double podstawa = medians(std::string(r.klucz) + "Baseline/" + std::to_string(skala));
      if (ms <= 0 || w.dokumentow <= 0) continue;
      const double us = ms * 1000 / w.dokumentow;
      if (pierwszy == 0) pierwszy = us;
      ostatni = us;
      std::printf("  skala %6d: %7.0f dokumentów, %6.0f stron, %8.1f ms (podstawa %8.1f ms, %.2f raza), %6.2f µs na "
                  "dokument, sterta po przebiegu %+.0f B (%.0f B na stronę), szczyt %.1f MB\n",
                  skala, w.dokumentow, w.stron, ms, podstawa, podstawa > 0 ? ms / podstawa : 0.0, us,
                  w.stertaPoPrzebiegu, w.stron > 0 ? w.stertaPoPrzebiegu / w.stron : 0.0, w.szczyt / (1024 * 1024));
    }
    if (pierwszy > 0) std::printf("  koszt dokumentu największej skali do najmniejszej: %.2f\n", ostatni / pierwszy);
  }
}

}  // namespace kvbench
