#pragma once
// The detailed settlement listing's benchmarks (rozrachunki_bench.cpp), run by the program of the
// receivables' benchmarks beside the balances'.
#include "../support/run_times.h"

// Registers the runs of report 105 and its plain read.
void RejestrujRozrachunki();
// Prints their summary from the median times.
void PodsumujRozrachunki(const kvbench::RunTimes& medians);
