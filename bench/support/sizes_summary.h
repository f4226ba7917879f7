#pragma once
// What the benchmarks of one report at several demo sizes print after their runs: per run and size
// the time per unit (position, article), the resident size after the first run and its peak in the
// measured runs after it, and the cost per unit of the largest size against the smallest.
#include <cstdio>
#include <fstream>
#include <map>
#include <string>

#include "memory.h"
#include "run_times.h"

namespace kvbench {

// What a run of one size leaves for the summary.
struct SizeResult {
  double units = 0;                // positions, articles … of the run
  double before = 0, peak = 0;     // resident size after the first run, its peak in the runs after
};
// By run name ("List"), then by size (its argument).
using SizeResults = std::map<std::string, std::map<int, SizeResult>>;

// Starts the peak resident size afresh (Linux: clear_refs 5) and gives the resident size now.
inline double RestartPeak() {
  std::ofstream("/proc/self/clear_refs") << "5";
  return Resident()["VmRSS:"];
}

// `units` names the unit in the genitive plural ("pozycji"), `perUnit` the time's ("na pozycję").
inline void PrintSizesSummary(const RunTimes& medians, const SizeResults& results, const char* units,
                              const char* perUnit) {
  std::printf("\nPodsumowanie (µs %s)\n", perUnit);
  for (const auto& [name, sizes] : results) {
    double first = 0, last = 0;
    for (const auto& [n, r] : sizes) {
      const double ms = medians(name + "/" + std::to_string(n));
      if (ms <= 0 || r.units <= 0) continue;
      const double us = ms * 1000 / r.units;
      if (first == 0) first = us;
      last = us;
      std::printf("  %-14s %6.0f %s: %9.1f ms, %8.2f µs %s, pamięć %.1f MB, szczyt %.1f MB\n", name.c_str(), r.units,
                  units, ms, us, perUnit, r.before / (1024 * 1024), r.peak / (1024 * 1024));
    }
    if (first > 0) std::printf("  %-14s koszt większego rozmiaru do mniejszego: %.2f\n", name.c_str(), last / first);
  }
}

// "<label> przy N <units>: ratio" for each size of `run` measured beside `against`.
inline void PrintRatios(const RunTimes& medians, const SizeResults& results, const std::string& run,
                        const std::string& against, const char* label, const char* units) {
  const auto it = results.find(run);
  if (it == results.end()) return;
  for (const auto& [n, r] : it->second) {
    const double a = medians(run + "/" + std::to_string(n)), b = medians(against + "/" + std::to_string(n));
    if (a > 0 && b > 0) std::printf("  %s przy %.0f %s: %.2f\n", label, r.units, units, a / b);
  }
}

}  // namespace kvbench
