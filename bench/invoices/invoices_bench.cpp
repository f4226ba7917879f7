// Benchmarks of the RR and WNT invoice printouts, on their demo invoices.
//
//   RRToPdf/ID/SCALE  the dispatcher (KT 45) to the written PDF file: invoices per second, for the
//                     invoice of a farmer with a PESEL (4500001) and the one printed from its warehouse
//                     receipt (4500109, launch context KT_WZ), in demo databases of 1,000 and 100,000
//                     trade documents
//                     and, for the cost of a page, the 60-position RR invoice (4500018, four pages) and
//                     a 3-position one (4500014)
//   WNTToPdf/ID/SCALE the same for the WNT invoice (KT 48): an acquisition in euro of 2014 (4800003),
//                     the cash invoice printed from its receipt (4800112, KT_WZ) and, for the cost of
//                     a page, the 60-position one (4800017)
//   VATToPdf/ID/SCALE the VAT invoices (KT 1) in the same run, the measure of a page: the 60-position
//                     one (1000007) for the 60-position RR invoice, the one-page 1000001 for the
//                     3-position one (a one-page invoice carries the fixed cost of a run on its page)
//   PagesToPdf/ID     the report engine alone: the same invoice's pages written as PDF (the count of
//                     pages in the counter "strony")
//   RRMemory, WNTMemory  a run of 1,000 invoices (4500001, 4800017): heap and resident memory kept
//                     per invoice afterwards, and the peak resident size
//
// After the runs the program prints the frame and data overhead per invoice (RRToPdf / PagesToPdf),
// the cost at 100,000 documents against 1,000 (flat: about 1), the cost of a page of the 60- and
// 3-position RR invoices and of the 60-position WNT invoice against the VAT invoice's of as many
// pages (at most 1.25), and the memory
// figures (at most 2 KB an invoice). The databases are made once in the temporary folder and kept for later runs.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "db/demo/rr_invoice_demo.h"
#include "db/demo/wnt_invoice_demo.h"
#include "db/productdb.h"
#include "frame/dispatchers.h"
#include "platform/db/connection.h"
#include "platform/kelda/globals.h"
#include "platform/sulrun/config.h"
#include "platform/sulrun/variants.h"

#include "../support/benchmark_main.h"
#include "../support/demo_database.h"
#include "../support/printout_runs.h"

namespace {

namespace fs = std::filesystem;

constexpr double kPesel = kv::productdb::kRRPesel, kZPz = kv::productdb::kRRPzFaktury;
constexpr double kWnt = kv::productdb::kWnt2014Ebc, kWntZPz = kv::productdb::kWntPzGotowki,
                 kWnt60 = kv::productdb::kWnt60Pozycji;
constexpr double kRR60 = kv::productdb::kRR60Pozycji, kRR3 = kv::productdb::kRRRabaty, kVat60 = 1000007,
                 kVat1 = 1000001;
constexpr int kMala = 1000, kDuza = 100000;

fs::path Folder() { return fs::temp_directory_path() / "kolvantera-bench-invoices"; }
std::string PdfFile() { return (Folder() / "rr.pdf").string(); }

// The demo database of `scale` trade documents and the session a host sets; every run prints with
// the demo's variant "Standardowy" (the warehouse documents listed).
bool Database(benchmark::State& state, int scale) {
  if (!kvbench::DemoDatabase(state, Folder() / ("demo" + std::to_string(scale) + ".db"), scale, /*keep*/ true))
    return false;
  kv::kelda::GLO.EXECRAPTRYBCICHY = 1;
  kv::kelda::GLO.DRUKUJORYGINAL = 1;
  // Printed invoices stay unlocked, so that every run prints the same pages.
  kv::sulrun::USTAWPARAMKONF("s", "BlokDokHanPoDruk", "Nie");
  kv::sulrun::ForgetVariant();
  kv::sulrun::ZAPISZWARTOSCPARAMETRU("DrukujDM", "1");
  kv::sulrun::ZAPISZWARTOSCPARAMETRU("DrukujIKat", "1");
  return true;
}

// The RR invoices print as report 45, the WNT invoices (ids from 4,800,000) as report 48, the VAT
// invoices of the sales demo (ids below 4,000,000) as report 1; a warehouse receipt's id in the
// launch context KT_WZ.
bool Print(benchmark::State& state, double id) {
  const bool wnt = id >= 4800000, vat = id < 4000000;
  kv::kelda::PRL.KONTEKST = id == kZPz || id == kWntZPz ? "KT_WZ" : "";
  kv::EXECKTRAP(wnt ? 48 : vat ? 1 : 45, id, 0);
  kv::kelda::PRL.KONTEKST = "";
  if (kv::kelda::GLOBALRESPONSE == 1) return true;
  state.SkipWithError(wnt ? "faktura WNT nie została wydrukowana"
                      : vat ? "faktura VAT nie została wydrukowana"
                            : "faktura VAT RR nie została wydrukowana");
  return false;
}

// The pages of each invoice, as PagesToPdf counted them.
std::map<long long, double> gPages;

void RRToPdf(benchmark::State& state) {
  if (!Database(state, static_cast<int>(state.range(1)))) return;
  kvbench::PrintRuns(state, PdfFile(), [&] { return Print(state, static_cast<double>(state.range(0))); }, "faktury/s");
}

void WNTToPdf(benchmark::State& state) { RRToPdf(state); }
void VATToPdf(benchmark::State& state) { RRToPdf(state); }

void PagesToPdf(benchmark::State& state) {
  if (!Database(state, kMala)) return;
  kvbench::PageRuns(state, PdfFile(), [&] { return Print(state, static_cast<double>(state.range(0))); }, "faktury/s");
  gPages[state.range(0)] = state.counters["strony"];
}

kvbench::MemoryPerRun gMemory, gMemoryWnt;

void RRMemory(benchmark::State& state) {
  if (!Database(state, kMala)) return;
  kvbench::MemoryRuns(state, PdfFile(), static_cast<int>(state.range(0)), [&] { return Print(state, kPesel); }, gMemory,
                      "sterta/faktura");
}

void WNTMemory(benchmark::State& state) {
  if (!Database(state, kMala)) return;
  kvbench::MemoryRuns(state, PdfFile(), static_cast<int>(state.range(0)), [&] { return Print(state, kWnt60); },
                      gMemoryWnt, "sterta/faktura");
}

BENCHMARK(RRToPdf)
    ->ArgsProduct({{static_cast<long>(kPesel), static_cast<long>(kZPz), static_cast<long>(kRR60), static_cast<long>(kRR3)},
                   {kMala, kDuza}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(WNTToPdf)
    ->ArgsProduct({{static_cast<long>(kWnt), static_cast<long>(kWntZPz), static_cast<long>(kWnt60)}, {kMala, kDuza}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(VATToPdf)
    ->ArgsProduct({{static_cast<long>(kVat60), static_cast<long>(kVat1)}, {kMala, kDuza}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(PagesToPdf)
    ->Arg(static_cast<long>(kPesel))
    ->Arg(static_cast<long>(kZPz))
    ->Arg(static_cast<long>(kRR60))
    ->Arg(static_cast<long>(kRR3))
    ->Arg(static_cast<long>(kVat60))
    ->Arg(static_cast<long>(kVat1))
    ->Arg(static_cast<long>(kWnt))
    ->Arg(static_cast<long>(kWnt60))
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(RRMemory)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(WNTMemory)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  const int result = kvbench::RunBenchmarks(argc, argv, [](const kvbench::RunTimes& medians) {
    std::printf("\nPodsumowanie\n");
    for (const char* id : {"4500001", "4500109", "4500018", "4500014", "1000007", "1000001", "4800003", "4800112",
                           "4800017"}) {
      const std::string n(id);
      const std::string bench = n[1] == '8' ? "WNTToPdf/" : n[0] == '1' ? "VATToPdf/" : "RRToPdf/";
      const double mala = medians(bench + n + "/" + std::to_string(kMala));
      const double duza = medians(bench + n + "/" + std::to_string(kDuza));
      const double pages = medians("PagesToPdf/" + n);
      if (mala > 0 && pages > 0)
        std::printf("  faktura %s: %.1f faktur/s do PDF, sam zapis stron %.1f/s, narzut ramy i danych %.2f\n", id,
                    1000 / mala, 1000 / pages, mala / pages);
      if (mala > 0 && duza > 0)
        std::printf("  faktura %s: koszt przy %d dokumentach wobec %d: %.2f\n", id, kDuza, kMala, duza / mala);
    }
    // The cost of a page: an RR or WNT invoice's against the VAT invoice's of as many pages.
    for (const auto& [id, vatId] :
         {std::pair{4500018LL, 1000007LL}, std::pair{4500014LL, 1000001LL}, std::pair{4800017LL, 1000007LL}}) {
      const std::string bench = id >= 4800000 ? "WNTToPdf/" : "RRToPdf/";
      const double rr = medians(bench + std::to_string(id) + "/" + std::to_string(kMala)), pages = gPages[id];
      const double vat = medians("VATToPdf/" + std::to_string(vatId) + "/" + std::to_string(kMala)),
                   vatPages = gPages[vatId];
      if (rr > 0 && vat > 0 && pages > 0 && vatPages > 0)
        std::printf("  faktura %lld: %.2f ms na stronę (stron: %.0f), faktura VAT %lld: %.2f ms na stronę (stron: "
                    "%.0f): %.2f (limit 1,25)\n",
                    id, rr / pages, pages, vatId, vat / vatPages, vatPages, (rr / pages) / (vat / vatPages));
    }
    if (gMemory.heap >= 0)
      std::printf("  1000 faktur VAT RR: sterta %.0f B na fakturę (limit 2048), pamięć rezydentna %.0f B na fakturę, "
                  "szczyt %.1f MB\n",
                  gMemory.heap, gMemory.resident, gMemory.peak / (1024 * 1024));
    if (gMemoryWnt.heap >= 0)
      std::printf("  1000 faktur WNT (60 pozycji): sterta %.0f B na fakturę (limit 2048), pamięć rezydentna %.0f B na "
                  "fakturę, szczyt %.1f MB\n",
                  gMemoryWnt.heap, gMemoryWnt.resident, gMemoryWnt.peak / (1024 * 1024));
  });
  kv::db::SetDefaultConnection(nullptr);
  fs::remove(PdfFile());
  return result;
}
