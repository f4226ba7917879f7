// The contractor browse on 1,000, 10,000 and 100,000 contractors (the demo database's contractor
// rows alone at that count): the list reads one page of the view at a time, so each action should
// cost about the same whatever the number of contractors.
//
//   Otwarcie/N      the browse opened until its first page is shown
//   Lokator/N       a locator jump to a name in the middle of the list
//   Porzadek/N      an order switch (nip, then miejscowość) with the highlight kept
//   Kierunek/N      a direction toggle
//   ZaznaczWszystko/N  ticking every row of the list (keypad +): one statement on the database
//
// After the runs the program prints the time of each action at each size, the ratio of the
// largest size to the smallest (the target: at most 2) and the resident memory after each size.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "frame/kontrahent2_brw.h"
#include "platform/db/connection.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/window.h"

#include "../support/demo_database.h"
#include "../support/memory.h"
#include "../support/run_times.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

fs::path Folder() { return fs::temp_directory_path() / "kolvantera-bench-kontrahenci"; }

// The demo database with `n` contractors of the company (the demo's own few, the rest generated
// in one statement), made once per size, as the library's connection.
bool Przygotuj(benchmark::State& state, int n) {
  static std::map<int, std::shared_ptr<kv::db::Connection>> bazy;
  auto& c = bazy[n];
  if (!c) {
    // the rest of the demo small: the contractors are what is measured
    c = kvbench::OpenDemoDatabase(state, Folder() / ("kontrahenci" + std::to_string(n) + ".db"), 8);
    if (!c) return false;
    auto rs = c->query("select count(*) from KONTRAHENT");
    const long long demo = rs->next() ? std::stoll(rs->text(0)) : 0;
    rs.reset();
    const std::string ile = std::to_string(std::max<long long>(0, n - demo));
    c->executeNative(
        "with recursive k(i) as (select 1 union all select i + 1 from k where i < " + ile + ") "
        "insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, NAZWA_PELNA, NIP, SYM_KRAJU, KOD_POCZTOWY, "
        "MIEJSCOWOSC, ULICA_LOKAL, KOD_KONTRAHENTA, KOD_KRESKOWY, RAKS_KOD_KONTRAHENTA, WYROZNIK, DOSTAWCA, ODBIORCA, "
        "PLATNIK_VAT, ZABLOKOWANY, SEMAFOR, ID_KLASYFIKACJI, ID_GRUPY) "
        "select 5000000 + i, 1, 'Kontrahent ' || printf('%07d', (i * 7919) % " + ile + "), 'Kontrahent nr ' || i, "
        "printf('%010d', (i * 104729) % 9999999967), 'PL', printf('%02d-%03d', i % 97, i % 1000), "
        "'Miasto ' || (i % 211), 'ul. Długa ' || (i % 150), 6000000 + i, printf('59%011d', i), 'R-' || i, "
        "printf('%010d', i), i % 3 = 0, 1, 1, i % 53 = 0, 0, 1 + i % 5, 1 + i % 4 from k");
  }
  kv::db::SetDefaultConnection(c);
  auto& GLO = kv::kelda::GLO;
  GLO.ID_FIRMY = 1;
  GLO.ID_UZYTKOWNIKA = 1;
  GLO.KONTEKST = "";
  return true;
}

struct Wynik {
  double pamiec = 0;  // resident after the runs of a size
};
std::map<int, Wynik> gWyniki;

// Runs the browse once per iteration; `kroki` adds the steps between the two marks of the time.
void Przebieg(benchmark::State& state, const std::function<void(kv::automation::WindowSteps&)>& przed,
              const std::function<void(kv::automation::WindowSteps&, int iteracja)>& kroki, bool odOtwarcia = false) {
  const int n = static_cast<int>(state.range(0));
  if (!Przygotuj(state, n)) return;
  int iteracja = 0;
  for (auto _ : state) {
    kv::automation::Script script;
    Clock::time_point start = Clock::now(), koniec;
    auto& steps = script.OnWindow("Kontrahent2_Brw");
    if (przed) przed(steps);
    steps.Inspect([&](kv::runtime::Window&) { if (!odOtwarcia) start = Clock::now(); });
    if (kroki) kroki(steps, iteracja++);
    steps.Inspect([&](kv::runtime::Window&) { koniec = Clock::now(); }).Press("?CLOSE");
    if (odOtwarcia) start = Clock::now();
    kv::kelda::GLOBALREQUEST = 4;
    kv::Kontrahent2_Brw();
    if (!script.Failures().empty()) {
      state.SkipWithError(script.Failures().front().c_str());
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(koniec - start).count());
  }
  gWyniki[n].pamiec = kvbench::Resident()["VmRSS:"];
}

void Otwarcie(benchmark::State& state) { Przebieg(state, {}, {}, true); }
void Lokator(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Przebieg(state, {}, [n](auto& s, int i) {
    s.Type("?LOKATOR", "Kontrahent " + std::to_string(1000000 + (n / 2 + i * 37) % n).substr(1, 4));
  });
}
void Porzadek(benchmark::State& state) {
  Przebieg(state, {}, [](auto& s, int i) { s.Choose("?SORTOWANIE", i % 2 ? 4 : 3); });
}
void Kierunek(benchmark::State& state) {
  Przebieg(state, {}, [](auto& s, int) { s.Press("?UPDOWN"); });
}
void ZaznaczWszystko(benchmark::State& state) {
  Przebieg(state, [](auto& s) { s.Inspect([](kv::runtime::Window& w) { w.Select("?LIST"); }); },
           [](auto& s, int) { s.Key("KP+"); });
}

#define KV_KONTRAHENCI(f) \
  BENCHMARK(f)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true)
KV_KONTRAHENCI(Otwarcie);
KV_KONTRAHENCI(Lokator);
KV_KONTRAHENCI(Porzadek);
KV_KONTRAHENCI(Kierunek);
KV_KONTRAHENCI(ZaznaczWszystko);

}  // namespace

// The summary of the browse's benchmarks (called by the program's main after the runs).
void PodsumowanieKontrahentow(const kvbench::RunTimes& medians) {
  bool any = false;
  for (const char* akcja : {"Otwarcie", "Lokator", "Porzadek", "Kierunek", "ZaznaczWszystko"}) {
    const double maly = medians(std::string(akcja) + "/1000");
    const double duzy = medians(std::string(akcja) + "/100000");
    if (maly <= 0) continue;
    if (!any) std::printf("\nPrzeglądarka kontrahentów (czas działania, mediana)\n");
    any = true;
    std::printf("  %-16s", akcja);
    for (int n : {1000, 10000, 100000}) {
      const double ms = medians(std::string(akcja) + "/" + std::to_string(n));
      if (ms > 0)
        std::printf("  %6d: %8.2f ms", n, ms);
      else
        std::printf("  %6d: %8s   ", n, "-");  // not run
    }
    if (duzy > 0) std::printf("   100 000 / 1 000: %.2f", duzy / maly);
    std::printf("\n");
  }
  for (const auto& [n, w] : gWyniki)
    std::printf("  pamięć po przebiegach dla %6d kontrahentów: %.1f MB\n", n, w.pamiec / (1024 * 1024));
  std::error_code ec;
  fs::remove_all(Folder(), ec);
}
