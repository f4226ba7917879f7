#pragma once
// The detailed settlement listing's benchmarks (rozrachunki_bench.cpp), run by the program of the
// receivables' benchmarks beside the balances'.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "../support/run_times.h"
#include "platform/db/connection.h"

// The demo database of `skala` documents (made once per program run, shared by all the runs) as
// the library's connection, with the session of the statements menu on 30.06.2024; null with the
// run skipped when it cannot be made.
std::shared_ptr<kv::db::Connection> PrzygotujBaze(benchmark::State& state, int skala);
// The program's folder: the databases and the PDF files, removed at the end.
std::filesystem::path FolderBazy();
// Registers the runs of report 105 and its plain read.
void RejestrujRozrachunki();
// Prints their summary from the median times.
void PodsumujRozrachunki(const kvbench::RunTimes& medians);
