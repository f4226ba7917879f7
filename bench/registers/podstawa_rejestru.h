#pragma once
// The baseline of a register benchmark: the register's main statement read through VAX (the first
// column of every row touched) and the register's pages written as the PDF file the host writes,
// once per iteration, with the rows and pages as counters.
#include <benchmark/benchmark.h>

#include <string>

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

}  // namespace kvbench
