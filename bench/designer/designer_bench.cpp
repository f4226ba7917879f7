// Benchmarks of the statement designer's SQL on demo data at scale (1,000, 10,000 and 100,000
// trade documents): a saved statement loaded, its statement generated and all its rows read on the
// read-only path, as the result list and the printed statement read them.
//
//   Statement/S/N   demo statement S (its place in DemoStatements()) on the database of scale N:
//                   the time per trade document of the database is the counter "na_dokument"
//
// After the runs the program prints, for each statement, the time per document at each scale and
// the ratio of the largest scale's to the smallest's: it stays near 1 when the cost is flat.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "db/demo/kreator_demo.h"
#include "db/productdb.h"
#include "designer/zapis_zestawienia.h"
#include "designer/zapytanie_zestawienia.h"
#include "platform/db/connection.h"
#include "platform/kelda/globals.h"
#include "platform/kelda/result_file.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/utf8.h"
#include "platform/sulrun/sql.h"

#include "../support/run_times.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSkale[] = {1000, 10000, 100000};
// The statements over document positions (the others read articles only).
constexpr int kZestawienia[] = {1, 2, 3, 4, 5};

// The demo database of a scale, made once, as the library's connection.
std::shared_ptr<kv::db::Connection> Baza(int skala, benchmark::State& state) {
  static std::map<int, std::shared_ptr<kv::db::Connection>> bazy;
  auto& c = bazy[skala];
  if (!c) {
    const fs::path folder = fs::temp_directory_path() / "kolvantera-bench-designer";
    fs::create_directories(folder);
    const std::string plik = (folder / ("demo" + std::to_string(skala) + ".db")).string();
    if (!fs::exists(plik)) {
      kv::productdb::CreateOptions o;
      o.demo = true;
      o.scale = skala;
      o.overwrite = true;
      if (auto made = kv::productdb::CreateDatabase(plik, o); !made.ok) {
        state.SkipWithError(made.error.c_str());
        return nullptr;
      }
    }
    std::string blad;
    c = kv::productdb::OpenDatabase(plik, blad);
    if (!c) state.SkipWithError(blad.c_str());
  }
  return c;
}

void BM_Statement(benchmark::State& state) {
  const auto& zestawienie = kv::productdb::DemoStatements()[static_cast<std::size_t>(state.range(0))];
  const int skala = static_cast<int>(state.range(1));
  auto c = Baza(skala, state);
  if (!c) return;
  kv::db::SetDefaultConnection(c);
  kv::kelda::GLO.ID_FIRMY = 1;
  kv::kelda::GLO.ID_UZYTKOWNIKA = 1;
  kv::kelda::GLO.ID_MAGAZYNU = 1;
  kv::kelda::GLO.DATA_OD = kv::DateToDay(2024, 1, 1);
  kv::kelda::GLO.DATA_DO = kv::DateToDay(2024, 6, 30);
  auto rs = c->query("select ID_RAPORTU from RAPORT where NAZWA = ?", {std::string(zestawienie.name)});
  const int id = rs->next() ? std::stoi(rs->text(0)) : 0;
  rs.reset();
  long long wiersze = 0;
  for (auto _ : state) {
    kv::ODCZYTRAPORTU(id);
    kv::sulrun::ESQL2ODCZYT(kv::GENERATEQUERY());
    if (kv::ERRORCODE() != 0) {
      state.SkipWithError(kv::FILEERROR().c_str());
      break;
    }
    auto& vax2 = kv::kelda::ResultFileOf(kv::kelda::ResultFileId::VAX2);
    wiersze = 0;
    while (vax2.Next() == 0) ++wiersze;
    kv::sulrun::CLOSESQL2();
  }
  state.counters["wiersze"] = static_cast<double>(wiersze);
  state.counters["na_dokument"] =
      benchmark::Counter(static_cast<double>(skala), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.SetLabel(std::string(zestawienie.name));
}

void Argumenty(benchmark::internal::Benchmark* b) {
  for (int z : kZestawienia)
    for (int s : kSkale) b->Args({z, s});
  b->Unit(benchmark::kMillisecond)->Iterations(1);
}
BENCHMARK(BM_Statement)->Apply(Argumenty);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  kvbench::RunTimes czasy;
  benchmark::RunSpecifiedBenchmarks(&czasy);
  std::printf("\nCzas na dokument (ms), skale %d / %d / %d:\n", kSkale[0], kSkale[1], kSkale[2]);
  for (int z : kZestawienia) {
    double na[3] = {};
    for (int i = 0; i < 3; ++i)
      na[i] = czasy("BM_Statement/" + std::to_string(z) + "/" + std::to_string(kSkale[i]) + "/iterations:1") / kSkale[i];
    std::string nazwa(kv::productdb::DemoStatements()[static_cast<std::size_t>(z)].name);
    nazwa.append(42 - std::min<std::size_t>(42, kv::utf8::Length(nazwa)), ' ');  // columns by characters
    std::printf("  %s %.4f / %.4f / %.4f  (x%.2f)\n", nazwa.c_str(), na[0], na[1], na[2],
                na[0] > 0 ? na[2] / na[0] : 0.0);
  }
  benchmark::Shutdown();
  return 0;
}
