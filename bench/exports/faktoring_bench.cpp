// Benchmarks of the factoring files: on a small demo database, 1,000 and 10,000 marked sales
// documents of their own (ids 90000001 ...) in PLN, EUR and CHF, a tenth of them corrections:
//
//   FactoringRead/N    the positive and the negative query of each currency alone, every column of
//                      every row read: the floor of the export
//   FactoringFiles/N   the whole run (GenerujPlikiFaktoringu): currencies, both passes, one record per
//                      document streamed beside its file, the files into place, the series stored
//
// The counter "na rekord" is the time per marked document; the time per record at 10,000 against
// that at 1,000, the run against its read and the peak resident size are printed at the end.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "platform/db/connection.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/datetime.h"
#include "registers/exports/plik_faktoringu.h"

#include "../support/demo_database.h"
#include "../support/memory.h"

namespace {

namespace fs = std::filesystem;

fs::path Folder() { return fs::temp_directory_path() / "kolvantera-bench-factoring"; }

constexpr long long kPierwszy = 90000001;

// The demo database with `n` marked documents of the bench: every third in EUR, every third in CHF,
// every tenth a correction.
bool Przygotuj(benchmark::State& state, int n) {
  if (!kvbench::DemoDatabase(state, Folder() / ("demo" + std::to_string(n) + ".db"), 100)) return false;
  auto c = kv::db::DefaultConnection();
  auto rs = c->query("select count(*) from ZAZNACZONE where UZYCIE = 4 and ID_SESJI = 1");
  if (rs->next() && rs->text(0) == std::to_string(n)) return true;
  kv::db::Transaction t(*c);
  c->execute("delete from ZAZNACZONE where UZYCIE = 4");
  const long long platnik = std::stoll([&] {
    auto k = c->query("select min(ID_KONTRAHENTA) from KONTRAHENT where NAZWA_PELNA <> ''");
    return k->next() ? k->text(0) : std::string("1");
  }());
  const kv::DayNumber dzien = kv::DateToDay(2025, 10, 1);
  for (long long i = 0; i < n; ++i) {
    const long long id = kPierwszy + i;
    const char* waluta = i % 3 == 0 ? "" : (i % 3 == 1 ? "EUR" : "CHF");
    const bool korekta = i % 10 == 9;
    const std::string brutto = std::string(korekta ? "-" : "") + std::to_string(100 + i % 900) + ".25";
    c->execute("insert into DOKUMENT_HANDLOWY (ID_DOKUMENTU_HANDLOWEGO, ID_FIRMY, ID_MAGAZYNU, ID_KONTRAHENTA, "
               "ID_PLATNIKA, NUMER, TYP_DOKUMENTU, DATA_WYSTAWIENIA, TERMIN_PLAT, RODZAJ_PLAT, DOK_HANDLOWY, DOK_KOREKTY, "
               "DOK_WAL, SYM_WAL, WARTOSC_BRUTTO, WARTOSC_BRUTTO_WAL) values (?, 1, 1, ?, ?, ?, ?, ?, ?, 1, 1, ?, ?, ?, ?, ?)",
               {id, platnik, platnik, std::string(korekta ? "FVk " : "FV ") + std::to_string(i + 1) + "/10/2025",
                std::string(korekta ? "ks" : "s"), static_cast<long long>(dzien + i % 28),
                static_cast<long long>(dzien + i % 28 + 14), korekta ? 1 : 0, *waluta ? 1 : 0, std::string(waluta),
                brutto, *waluta ? brutto : std::string("0")});
    c->execute("insert into ZAZNACZONE (UZYCIE, ID_SESJI, ID) values (4, 1, ?)", {id});
  }
  t.commit();
  return true;
}

kv::ZlecenieFaktoringu Zlecenie() {
  kv::ZlecenieFaktoringu z;
  z.katalog = (Folder() / "pliki").string();
  z.dataOperacji = kv::DateToDay(2025, 11, 3);
  z.uzytkownik = 1;
  z.firma = 1;
  z.zastapic = [](const std::string&) { return true; };
  return z;
}

struct Pomiar {
  double odczyt = 0, przebieg = 0, szczyt = 0;
};
std::map<int, Pomiar> gPomiary;

// After the runs (at the program's exit): the summary, and the bench's files removed.
void Wypisz() {
  std::error_code e;
  fs::remove_all(Folder(), e);
  for (const auto& [n, p] : gPomiary)
    if (p.przebieg > 0)
      std::printf("  faktoring, %6d dokumentów: odczyt %.2f µs, przebieg %.2f µs na rekord (%.2f odczytu), szczyt "
                  "%.1f MB\n",
                  n, p.odczyt, p.przebieg, p.odczyt > 0 ? p.przebieg / p.odczyt : 0, p.szczyt / (1024 * 1024));
  if (gPomiary.size() >= 2 && gPomiary.begin()->second.przebieg > 0)
    std::printf("  faktoring: koszt rekordu przy %d do %d: %.2f\n", gPomiary.rbegin()->first, gPomiary.begin()->first,
                gPomiary.rbegin()->second.przebieg / gPomiary.begin()->second.przebieg);
}

void FactoringRead(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  if (!Przygotuj(state, n)) return;
  auto c = kv::db::DefaultConnection();
  const std::string z = " from DOKUMENT_HANDLOWY dh inner join KONTRAHENT k on (dh.id_platnika = k.id_kontrahenta) "
                        "inner join ZAZNACZONE z on (z.id = dh.id_dokumentu_handlowego and z.uzycie = 4 and z.id_sesji = 1) ";
  const std::string kolumny = "select dh.id_platnika, dh.numer, dh.data_wystawienia, dh.wartosc_brutto, dh.termin_plat, "
                              "k.nazwa_pelna, k.ulica_lokal, k.kod_pocztowy, k.miejscowosc, dh.id_dokumentu_handlowego";
  std::size_t bajtow = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state)
    for (const char* waluta : {"", "EUR", "CHF"})
      for (const char* znak : {"> 0", "< 0"}) {
        const bool pln = *waluta == '\0';
        auto rs = c->query(kolumny + z + "where (dh.wartosc_brutto*dh.rodzaj_plat) " + znak +
                           (pln ? " and dh.dok_wal = 0" : std::string(" and dh.dok_wal = 1 and dh.sym_wal = '") + waluta + "'") +
                           " order by dh.id_dokumentu_handlowego");
        while (rs->next())
          for (int i = 0; i < rs->columnCount(); ++i) bajtow += rs->text(i).size();
      }
  const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
  benchmark::DoNotOptimize(bajtow);
  gPomiary[n].odczyt = us / static_cast<double>(state.iterations()) / n;
  state.counters["na rekord"] = benchmark::Counter(static_cast<double>(state.iterations()) * n,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void FactoringFiles(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  if (!Przygotuj(state, n)) return;
  fs::create_directories(Folder() / "pliki");
  std::size_t plikow = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    const kv::WynikFaktoringu w = kv::GenerujPlikiFaktoringu(Zlecenie());
    if (!w.zakonczono) {
      state.SkipWithError(w.komunikat.c_str());
      return;
    }
    plikow = w.pliki.size();
  }
  const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
  gPomiary[n].przebieg = us / static_cast<double>(state.iterations()) / n;
  gPomiary[n].szczyt = kvbench::Resident()["VmHWM:"];
  state.counters["pliki"] = static_cast<double>(plikow);
  state.counters["na rekord"] = benchmark::Counter(static_cast<double>(state.iterations()) * n,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  static const bool podsumowanie = std::atexit(Wypisz) == 0;
  benchmark::DoNotOptimize(podsumowanie);
}

BENCHMARK(FactoringRead)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(FactoringFiles)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
