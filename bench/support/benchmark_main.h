#pragma once
// The main() of a benchmark program: Qt offscreen with its application object (fonts and painting
// need it), Google Benchmark's own arguments, the runs, then the program's summary of their times.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/runtime/report/fonts.h"
#include "run_times.h"

namespace kvbench {

// 1 for arguments Google Benchmark does not know, else 0 after `summary(times)`.
template <class Summary>
int RunBenchmarks(int argc, char** argv, Summary summary) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  kv::report::EnsureGuiApplication();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RunTimes times;
  benchmark::RunSpecifiedBenchmarks(&times);
  summary(times);
  benchmark::Shutdown();
  return 0;
}

}  // namespace kvbench
