// The payment demand (report 102) over many settlements, on the demo database of scale 100,000 (the
// data of `kolvantera db init --demo --scale 100000`):
//
//   WezwaniaGrupowo/N    a group PDF run (WYDRUKGRUPOWY_SRC on a thread of its own) over N marked open
//                        settlements in the base currency: a demand per settlement; documents per second
//   WezwaniaKolejno/N    the same demands one after another through the dispatcher (VN 102) as PDF
//                        file runs in the same process: documents per second
//   WezwaniaPamiec       resident memory after a group run of 1,000 demands less that after one of 100
//
// The runs one by one take a variant with interest on the statutory table (1) to the print date, so
// that each demand also calls the interest function; the group run takes the variant its launch
// window chooses for the user.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frame/dispatchers.h"
#include "frame/group_printing.h"
#include "frame/host_session.h"
#include "platform/db/connection.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/threads.h"
#include "platform/shell/shell.h"
#include "platform/sulrun/config.h"
#include "platform/sulrun/variants.h"
#include "shared/run_data.h"

#include "../support/demo_database.h"
#include "../support/memory.h"

namespace {

namespace fs = std::filesystem;

fs::path Folder() { return fs::temp_directory_path() / "kolvantera-bench-demands"; }
fs::path PdfFolder() { return Folder() / "pdf"; }

std::vector<double> gRozrachunki;
double gWariant = 0;

bool Baza(benchmark::State& state) {
  if (!kvbench::DemoDatabase(state, Folder() / "demo.db", 100000, /*keep*/ true)) return false;
  if (gRozrachunki.empty()) {
    fs::create_directories(PdfFolder());
    kv::sulrun::USTAWPARAMKONF("u", "PdfKatalog", PdfFolder().string());
    kv::sulrun::USTAWPARAMKONF("u", "pdfkonfplik", "0");
    kv::sulrun::USTAWPARAMKONF("u", "pdfkonfprzegl", "0");
    // Open settlements in the base currency of contractors without an interest table of their own
    // or with the variant's (no question, no currency choice).
    auto rs = kv::db::DefaultConnection()->query(
        "select top 1000 h.ID_ROZRACHUNKU from ROZRACHUNEK_V h join KONTRAHENT k on k.ID_KONTRAHENTA = h.ID_PLATNIKA "
        "where h.TYP_PLATNIKA = 'k' and isnull(h.TYP_DOK, '') <> 'n' and h.POZOSTALO > 0 and isnull(h.SYM_WAL, '') in ('', 'PLN') "
        "and isnull(k.ID_TAB_ODS, 0) in (0, 1) order by h.ID_ROZRACHUNKU");
    while (rs->next()) gRozrachunki.push_back(std::stod(rs->text(0)));
    // The variant of the runs one by one.
    kv::sulrun::INICJUJWARIANT(102, 0);
    kv::sulrun::ZAPISZWARTOSCPARAMETRU("DrukujOdsetki", "1");
    kv::sulrun::ZAPISZWARTOSCPARAMETRU("IdTabeliOdsetek", "1");
    gWariant = kv::sulrun::ZAPISZWARIANT(102, 0, "Benchmark wezwań", "");
    kv::shell::SetStarterForTests([](const std::string&, const std::vector<std::string>&) {
      return kv::shell::StartResult{true, 0, {}};
    });
  }
  if (gRozrachunki.size() < 1000) {
    state.SkipWithError("za mało otwartych rozrachunków w bazie demonstracyjnej");
    return false;
  }
  return true;
}

void OproznijKatalog() {
  std::error_code ec;
  fs::remove_all(PdfFolder(), ec);
  fs::create_directories(PdfFolder(), ec);
}

std::vector<double> Pierwsze(std::size_t n) {
  return std::vector<double>(gRozrachunki.begin(), gRozrachunki.begin() + static_cast<std::ptrdiff_t>(n));
}

long Grupowo() {
  kv::PDFG.Wyczysc();
  kv::TRYBGRUPOWY = 1;
  kv::kelda::GLO.GRUPOWYAUTODRUK = 1;
  const int thread = kv::START([] { kv::WYDRUKGRUPOWY_SRC("5", "3"); });
  kv::runtime::WaitForThread(thread);
  return kv::OstatniWydrukGrupowy().wykonane;
}

void WezwaniaGrupowo(benchmark::State& state) {
  if (!Baza(state)) return;
  const auto ids = Pierwsze(static_cast<std::size_t>(state.range(0)));
  kv::UstawZaznaczone(5, ids);
  for (auto _ : state) {
    const long zrobione = Grupowo();
    state.PauseTiming();
    if (zrobione != static_cast<long>(ids.size())) state.SkipWithError(kv::OstatniWydrukGrupowy().komunikat.c_str());
    OproznijKatalog();
    state.ResumeTiming();
  }
  kv::UstawZaznaczone(5, {});
  state.counters["dok/s"] =
      benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)), benchmark::Counter::kIsRate);
}

void WezwaniaKolejno(benchmark::State& state) {
  if (!Baza(state)) return;
  const auto ids = Pierwsze(static_cast<std::size_t>(state.range(0)));
  kv::UstawZaznaczone(5, {});
  kv::kelda::GLO.GRUPOWYAUTODRUK = 0;
  for (auto _ : state) {
    for (double id : ids) {
      kv::PDFG.Wyczysc();
      kv::PDFG.REPORT_PDF = 1;
      kv::PDFG.GENERATE = 1;
      kv::PDFG.SAVEAS = 1;
      kv::sulrun::INICJUJWARIANT(102, gWariant);
      kv::EXECVNRAP(102, id, 0);
    }
    state.PauseTiming();
    kv::PDFG.Wyczysc();
    OproznijKatalog();
    state.ResumeTiming();
  }
  state.counters["dok/s"] =
      benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)), benchmark::Counter::kIsRate);
}

void WezwaniaPamiec(benchmark::State& state) {
  if (!Baza(state)) return;
  double po100 = 0, po1000 = 0;
  for (auto _ : state) {
    kv::UstawZaznaczone(5, Pierwsze(100));
    Grupowo();
    OproznijKatalog();
    po100 = kvbench::Resident()["VmRSS:"];
    kv::UstawZaznaczone(5, Pierwsze(1000));
    Grupowo();
    OproznijKatalog();
    po1000 = kvbench::Resident()["VmRSS:"];
  }
  kv::UstawZaznaczone(5, {});
  state.counters["MB ponad 100"] = (po1000 - po100) / (1024 * 1024);
}

BENCHMARK(WezwaniaGrupowo)->Arg(1000)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(WezwaniaKolejno)->Arg(1000)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(WezwaniaPamiec)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
