// Benchmarks of the VAT invoice printout, on the demo database's invoices, printed as
// `kolvantera run 1 --document ID --pdf FILE` prints them (demo_printouts.h): the host's session,
// the dispatcher, the report frame, the invoice procedure, the PDF file (a new one each time).
//
//   InvoiceToPdf/ID          the one-page invoice (1000001) and the sixty-position one (1000007)
//   InvoiceToPdfBaseline/ID  the same through the engine's earlier paths (baseline.h): Qt measures
//                            every text, the layout is read at every run, Qt writes the PDF
//   InvoiceMemory            a run of 1,000 one-page invoices: heap and resident memory kept per
//                            invoice afterwards, and the peak resident size
//
// After the runs the program prints invoices per second and how many times faster than the earlier
// paths the printout is (at least 3 for the one-page invoice), and the memory figures.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "platform/runtime/report/baseline.h"
#include "platform/runtime/report/fonts.h"

#include "../support/benchmark_main.h"
#include "../support/demo_printouts.h"
#include "../support/printout_runs.h"

namespace {

using kvbench::DemoPrintouts;

bool Print(benchmark::State& state, double id) {
  std::string why;
  DemoPrintouts& demo = DemoPrintouts::Get(state);
  if (!demo.ok()) return false;
  if (demo.print(1, id, demo.newFile("faktura"), nullptr, why)) return true;
  state.SkipWithError(why.c_str());
  return false;
}

void Run(benchmark::State& state, bool baseline) {
  const auto id = static_cast<double>(state.range(0));
  kv::report::UseBaselinePaths(baseline);
  // Each print writes its own file through the host's spooler.
  kvbench::PrintRuns(state, {}, [&] { return Print(state, id); }, "faktury/s");
  kv::report::UseBaselinePaths(false);
}

void InvoiceToPdf(benchmark::State& state) { Run(state, false); }
void InvoiceToPdfBaseline(benchmark::State& state) { Run(state, true); }

kvbench::MemoryPerRun gMemory;

void InvoiceMemory(benchmark::State& state) {
  kvbench::MemoryRuns(state, {}, static_cast<int>(state.range(0)), [&] { return Print(state, kvbench::kOnePageInvoice); },
                      gMemory, "sterta/fakturę");
}

// Alternating repetitions, compared by their medians: the machine is shared and its load varies.
BENCHMARK(InvoiceToPdf)->Arg(kvbench::kOnePageInvoice)->Arg(kvbench::kSixtyPositions)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(InvoiceToPdfBaseline)->Arg(kvbench::kOnePageInvoice)->Arg(kvbench::kSixtyPositions)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(InvoiceMemory)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

void PrintSummary(const kvbench::RunTimes& medians) {
  std::printf("\nPodsumowanie\n");
  for (const char* id : {"1000001", "1000007"}) {
    const double now = medians(std::string("InvoiceToPdf/") + id), before = medians(std::string("InvoiceToPdfBaseline/") + id);
    if (now > 0 && before > 0)
      std::printf("  faktura %s: %.1f faktur/s do PDF, wcześniejszą drogą %.1f/s: %.2f razy szybciej%s\n", id,
                  1000 / now, 1000 / before, before / now,
                  std::string(id) == "1000001" ? (before / now >= 3 ? " (cel: co najmniej 3)" : " (cel: co najmniej 3, NIEOSIĄGNIĘTY)") : "");
  }
  if (gMemory.heap >= 0)
    std::printf("  1000 faktur: sterta %.0f B na fakturę, pamięć rezydentna %.0f B na fakturę, szczyt %.1f MB\n",
                gMemory.heap, gMemory.resident, gMemory.peak / (1024 * 1024));
}

}  // namespace

int main(int argc, char** argv) { return kvbench::RunBenchmarks(argc, argv, PrintSummary); }
