#pragma once
// The baseline of a register benchmark: the register's main statement read through VAX (the first
// column of every row touched) and the register's pages written as the PDF file the host writes,
// once per iteration, with the rows and pages as counters.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <string>

#include "frame/dispatchers.h"
#include "platform/db/connection.h"
#include "platform/kelda/globals.h"
#include "platform/kelda/kelda.h"
#include "platform/runtime/report/printer.h"
#include "platform/sulrun/sql.h"
#include "print_file.h"

namespace kvbench {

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

// One run of the KT register `raport` from the dispatcher into the PDF file `pdf`, as `kolvantera run
// --pdf` prints it: its page count into `stron`, its pages into `strony` when that is given, and the
// heap in use when the pages are done (all of them held, before the file is written) into `sterta`
// when that is given. False, with the benchmark skipped and the reason, when it did not print.
inline bool DrukujRejestrDoPdf(benchmark::State& state, int raport, const std::string& pdf, double& stron,
                               kv::report::PageQueue* strony = nullptr, double* sterta = nullptr) {
  kvhost::PrintFile plik(pdf);
  kv::report::SetPrintSpooler([&](const kv::report::PageQueue& p, const kv::report::PrintJob& j, std::string& why) {
    if (sterta) *sterta = static_cast<double>(mallinfo2().uordblks);
    stron = static_cast<double>(p.size());
    if (strony) *strony = p;
    return plik.Add(p, j, why);
  });
  kv::EXECKTRAP(raport, 0, 0);
  std::string why;
  const bool ok = plik.Finish(why) && kv::kelda::GLOBALRESPONSE == 1;
  kv::report::SetPrintSpooler(nullptr);
  if (!ok) state.SkipWithError(("rejestr nie został wydrukowany " + why).c_str());
  return ok;
}

// The first run of a register (it loads fonts and layouts): its pages, and its main statement, the
// last one sent on `polaczenie` that begins with `poczatek`, for the baseline.
inline bool PierwszyPrzebiegRejestru(benchmark::State& state, kv::db::Connection& polaczenie, int raport,
                                     const std::string& pdf, const std::string& poczatek, double& stron,
                                     kv::report::PageQueue& strony, std::string& zapytanie) {
  polaczenie.clearRecorded();
  polaczenie.setRecording(true);
  const bool ok = DrukujRejestrDoPdf(state, raport, pdf, stron, &strony);
  polaczenie.setRecording(false);
  for (const auto& r : polaczenie.recorded())
    if (r.sent.rfind(poczatek, 0) == 0) zapytanie = r.sent;
  polaczenie.clearRecorded();
  return ok;
}

}  // namespace kvbench
