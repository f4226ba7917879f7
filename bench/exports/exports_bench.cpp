// Benchmarks of the tax-book exchange file on demo databases of 10,000 and 100,000 trade documents,
// over the whole history, every warehouse:
//
//   Read/N      the export's query alone, every column of every row read: the floor of the export
//   Export25/N  report 25's file written (ZapiszRejestrDoWimera): the query, the rows collected into
//               documents, one TaxBookLine per document streamed to the file
//   ReadWindow/N    the window's query alone (INTER_DOKH_VAT_2014_V), every column of every row read
//   Lookups/N       the window's look-ups alone: per document its contractor valid on the issue date
//                   and the signature of the start of its correction chain
//   ExportWindow/N  the window's file in mode 3 (ZapiszEksportDoWimera), nothing marked
//   ReadRaks/N      report 34's trade, cash and bank queries alone, every column of every row read
//   Export34/N      report 34's table (ZapiszRejestrDoRAKSA) over the whole history, every class,
//                   cash desk 1 and account 1, nothing booked (on demo databases of scale 2,000 and
//                   20,000)
//
// After the runs the program prints, per size, the time per document of each, the export's ratio to
// its read, the ratio of the time per document of the largest size to the smallest, and the peak
// resident size (the file is streamed: the memory does not grow with the documents).
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <vector>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/db/connection.h"
#include "platform/kelda/globals.h"
#include "registers/exports/eksportdowimera.h"
#include "registers/exports/rejestrdoraksa.h"
#include "registers/exports/rejestrdowimera.h"

#include "../support/benchmark_main.h"
#include "../support/demo_database.h"
#include "../support/memory.h"

namespace {

namespace fs = std::filesystem;

// The demo databases and the written export files all go under this one folder, which main deletes
// as a whole, so it must hold nothing that has to outlive the run.
fs::path Folder() { return fs::temp_directory_path() / "kolvantera-bench-exports"; }

struct Baza {
  std::shared_ptr<kv::db::Connection> polaczenie;
  // Divisor of the times per document; it stays 0 when the count query returns no row.
  double dokumentow = 0;
};

// Read and Export25 both take their options from here, so the export's ratio to its read compares
// the same selection.
kv::OpcjeRejestruDoWimera Wszystko() {
  kv::OpcjeRejestruDoWimera o;
  o.MAGAZYNY = 1;
  return o;
}

// Makes the demo database of this size ready and returns its cached connection and document count.
// The result is null when DemoDatabase fails, and a benchmark must then return before its loop.
// DemoDatabase is called on every entry, even for a size whose connection is already cached.
const Baza* Przygotuj(benchmark::State& state, int skala) {
  static std::map<int, Baza> bazy;
  // The address of this entry is handed out. A std::map does not move its elements when others are
  // added, so pointers returned for an earlier size stay valid.
  auto& b = bazy[skala];
  const fs::path plik = Folder() / ("demo" + std::to_string(skala) + ".db");
  if (!kvbench::DemoDatabase(state, plik, skala)) return nullptr;
  // Connecting and counting happen once per size, outside the timed loops. The default connection
  // is taken only after DemoDatabase has succeeded.
  if (!b.polaczenie) {
    b.polaczenie = kv::db::DefaultConnection();
    auto rs = b.polaczenie->query("select count(*) from DOKUMENT_HANDLOWY where DOK_HANDLOWY = 1 and TRYBREJESTRACJI = 0");
    b.dokumentow = rs->next() ? std::stod(rs->text(0)) : 0;
  }
  return &b;
}

// One size's figures from Export25; szczyt is in bytes, since the summary divides it by 1024 *
// 1024 to print MB.
struct Wynik {
  double dokumentow = 0, szczyt = 0;
};
// Keyed by size, so iteration goes from the smallest to the largest, which the summary's cost
// ratio relies on. Export25 alone fills it, so the window's summary lines also need Export25 to
// have run. A repetition overwrites the entry of the one before.
std::map<int, Wynik> gWyniki;

void Read(benchmark::State& state) {
  const int skala = static_cast<int>(state.range(0));
  const Baza* baza = Przygotuj(state, skala);
  if (!baza) return;
  const std::string sql = kv::ZapytanieRejestruDoWimera(Wszystko(), 0, 0, 1, 1);
  std::size_t wierszy = 0, bajtow = 0;
  for (auto _ : state) {
    // Reset in each iteration so that the counter shows the rows of one pass, while bajtow keeps
    // adding up over all of them.
    wierszy = 0;
    auto rs = baza->polaczenie->query(sql);
    while (rs->next()) {
      ++wierszy;
      // Taking the text of every column makes the read fetch the values, not merely step over the
      // rows.
      for (int i = 0; i < rs->columnCount(); ++i) bajtow += rs->text(i).size();
    }
  }
  // Gives the sum an observable use, so the compiler cannot drop the work that produced it.
  benchmark::DoNotOptimize(bajtow);
  state.counters["wiersze"] = static_cast<double>(wierszy);
  // A rate divides the value by the measured time and the inversion turns that into time per
  // document. With 10 iterations over 10,000 documents in 2 s, 100,000 / 2 s is 50,000 per second,
  // inverted to 20 µs.
  state.counters["na dokument"] = benchmark::Counter(static_cast<double>(state.iterations()) * baza->dokumentow,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void Export25(benchmark::State& state) {
  const int skala = static_cast<int>(state.range(0));
  const Baza* baza = Przygotuj(state, skala);
  if (!baza) return;
  const std::string plik = (Folder() / "r.wpm").string();
  // Declared outside the loop because the counter after it reads the last iteration's result.
  kv::WynikRejestruDoWimera w;
  for (auto _ : state) {
    std::string blad;
    w = kv::ZapiszRejestrDoWimera(plik, Wszystko(), 0, 0, blad);
    if (!w.zapisano) {
      // Leaving the loop early is allowed by the benchmark library only after the run has been
      // marked as skipped. The return also comes before gWyniki is written, so a failed run stores
      // no figures.
      state.SkipWithError(blad.c_str());
      return;
    }
  }
  // VmHWM is the peak of the whole process since its start, so it also covers the benchmarks that
  // ran earlier, not this export alone.
  gWyniki[skala] = {baza->dokumentow, kvbench::Resident()["VmHWM:"]};
  state.counters["dokumenty"] = static_cast<double>(w.dokumenty);
  state.counters["na dokument"] = benchmark::Counter(static_cast<double>(state.iterations()) * baza->dokumentow,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// ReadWindow and ExportWindow share this one filter, so their times refer to the same documents.
// It is built on the first call, and the returned reference stays valid until the program ends.
const std::string& FiltrOkna() {
  static const std::string f = kv::FiltrEksportuDoWimera("", "", "", 1, 0, 0, false);
  return f;
}

void ReadWindow(benchmark::State& state) {
  const Baza* baza = Przygotuj(state, static_cast<int>(state.range(0)));
  if (!baza) return;
  const std::string sql = kv::ZapytanieEksportuDoWimera(FiltrOkna(), true);
  std::size_t bajtow = 0;
  for (auto _ : state) {
    auto rs = baza->polaczenie->query(sql);
    while (rs->next())
      for (int i = 0; i < rs->columnCount(); ++i) bajtow += rs->text(i).size();
  }
  benchmark::DoNotOptimize(bajtow);
  state.counters["na dokument"] = benchmark::Counter(static_cast<double>(state.iterations()) * baza->dokumentow,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Measures the cost of asking the database separately for every document: two small queries each,
// so 10,000 documents mean 20,000 queries per iteration. The summary adds this time to
// ReadWindow's to get the floor of the window's export.
void Lookups(benchmark::State& state) {
  const Baza* baza = Przygotuj(state, static_cast<int>(state.range(0)));
  if (!baza) return;
  // Loaded before the timed loop, so reading the list of documents does not count towards the
  // look-ups.
  std::vector<std::array<std::string, 3>> dokumenty;
  for (auto rs = baza->polaczenie->query("select ID_PLATNIKA, DATA_WYSTAWIENIA, ID_DOK_ORYGINALNEGO from "
                                         "DOKUMENT_HANDLOWY where DOK_HANDLOWY = 1");
       rs->next();)
    dokumenty.push_back({rs->text(0), rs->text(1), rs->text(2)});
  std::size_t bajtow = 0;
  for (auto _ : state)
    for (const auto& d : dokumenty) {
      // The payer's id and the issue date are pasted into the SQL unquoted, so both columns must
      // read back as plain numbers, as in (5,80000).
      for (auto rs = baza->polaczenie->query("select nazwa_pelna,nip,KOD_POCZTOWY,ULICA_LOKAL,MIEJSCOWOSC from "
                                             "dbo.VN_Func_AdresKontrahenta(" + d[0] + "," + d[1] + ")");
           rs->next();)
        bajtow += rs->text(0).size();
      // An id that matches no document gives no rows, and the loop then adds nothing.
      for (auto rs = baza->polaczenie->query("select t.sygnatura from dokument_handlowy h inner join "
                                             "typ_dokumentu_handlowego t on (h.id_typu=t.id_typu) where "
                                             "h.id_dokumentu_handlowego=" + d[2]);
           rs->next();)
        bajtow += rs->text(0).size();
    }
  benchmark::DoNotOptimize(bajtow);
  state.counters["na dokument"] = benchmark::Counter(static_cast<double>(state.iterations()) * baza->dokumentow,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Stores nothing for the summary itself: its median is looked up by name, and the document count
// comes from Export25's entry for the same size.
void ExportWindow(benchmark::State& state) {
  const Baza* baza = Przygotuj(state, static_cast<int>(state.range(0)));
  if (!baza) return;
  const std::string plik = (Folder() / "w.wpm").string();
  for (auto _ : state) {
    std::string blad;
    const auto w = kv::ZapiszEksportDoWimera(plik, FiltrOkna(), 3, kv::OpisyZdarzen{}, true, blad);
    if (!w.zapisano) {
      state.SkipWithError(blad.c_str());
      return;
    }
  }
  state.counters["na dokument"] = benchmark::Counter(static_cast<double>(state.iterations()) * baza->dokumentow,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Shared by ReadRaks and Export34 so that both work on the same classes of documents. In ReadRaks
// these options reach the trade query alone; the two financial queries take none.
kv::OpcjeRejestruDoRAKSA WszystkoRAKS() {
  kv::OpcjeRejestruDoRAKSA o;
  o.kontrahenci.MAGAZYNY = 1;
  o.PARAGONY = o.FAKTURYZAKUPU = o.KOREKTYZAKUPU = o.FAKTURYSPRZEDAZY = o.KOREKTYSPRZEDAZY = 1;
  o.OPERACJEKASOWE = o.OPERACJEBANKOWE = 1;
  o.ROZLICZENIEZODBIORCAMI = "201-X";
  o.ROZLICZENIEZDOSTAWCAMI = "202-X";
  o.KASA = "100-X";
  o.PRACOWNICY = "X";
  return o;
}

// Here the unit of cost is the record written to the table, not the document, so zapisow is the
// divisor.
struct WynikRAKS {
  double zapisow = 0, szczyt = 0, przed = 0;
};
std::map<int, WynikRAKS> gWynikiRAKS;

void ReadRaks(benchmark::State& state) {
  const int skala = static_cast<int>(state.range(0));
  const Baza* baza = Przygotuj(state, skala);
  if (!baza) return;
  const auto o = WszystkoRAKS();
  // The three run one after another within an iteration, so the reported time is their sum. There
  // is no counter per record, as the number of records is known only from Export34's result.
  const std::vector<std::string> zapytania = {kv::ZapytanieHandloweRAKSA(o, 0, 0, 1, 1, 3, false),
                                              kv::ZapytanieFinansoweRAKSA(false, 0, 0, 1, false),
                                              kv::ZapytanieFinansoweRAKSA(true, 0, 0, 1, false)};
  std::size_t bajtow = 0;
  for (auto _ : state)
    for (const auto& sql : zapytania)
      for (auto rs = baza->polaczenie->query(sql); rs->next();)
        for (int i = 0; i < rs->columnCount(); ++i) bajtow += rs->text(i).size();
  benchmark::DoNotOptimize(bajtow);
}

void Export34(benchmark::State& state) {
  const int skala = static_cast<int>(state.range(0));
  const Baza* baza = Przygotuj(state, skala);
  if (!baza) return;
  const double przed = kvbench::Resident()["VmRSS:"];
  const std::string plik = (Folder() / "r.dbf").string();
  kv::KasaIRachunek kr;
  kr.idKasy = 1;
  kr.kodKasy = "KG";
  kr.idRachunku = 1;
  kv::WynikRejestruDoRAKSA w;
  for (auto _ : state) {
    std::string blad;
    // The result outlives the loop because its record count is the divisor of the counter and of
    // the summary.
    w = kv::ZapiszRejestrDoRAKSA(plik, WszystkoRAKS(), 0, 0, kr, nullptr, blad);
    if (!w.zapisano) {
      state.SkipWithError(blad.c_str());
      return;
    }
  }
  gWynikiRAKS[skala] = {static_cast<double>(w.zapisy), kvbench::Resident()["VmHWM:"], przed};
  state.counters["zapisy"] = static_cast<double>(w.zapisy);
  state.counters["na zapis"] = benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(w.zapisy),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Benchmarks run in the order registered here, and the smaller size must stay first: the process
// peak never falls, so after 100,000 documents the 10,000 run would report the larger one's
// memory. The summary finds medians by names such as "Read/10000", so renaming a function means
// changing its string in main too.
BENCHMARK(Read)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(Export25)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(ReadWindow)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(Lookups)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(ExportWindow)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
// Sizes of report 34 are demo databases of their own, separate from those of the other benchmarks,
// because the size is part of the file name.
BENCHMARK(ReadRaks)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(Export34)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  // The summary is passed in as a callback that receives a look-up of median times, in
  // milliseconds, by benchmark name.
  const int wynik = kvbench::RunBenchmarks(argc, argv, [](const kvbench::RunTimes& medians) {
    std::printf("\nPodsumowanie\n");
    double pierwszy = 0, ostatni = 0;
    for (const auto& [skala, w] : gWyniki) {
      const double odczyt = medians("Read/" + std::to_string(skala));
      const double eksport = medians("Export25/" + std::to_string(skala));
      // Skips a size without a usable export time, and keeps the division below from meeting a
      // zero count.
      if (eksport <= 0 || w.dokumentow <= 0) continue;
      // Milliseconds to microseconds per document: 500 ms over 10,000 documents is 50 µs.
      const double us = eksport * 1000 / w.dokumentow;
      // Zero means no size has been taken yet, so the first usable one sets the base, while
      // ostatni moves on to the largest. Costs of 50 µs and then 55 µs give a ratio of 1.10; a
      // single size gives 1.00.
      if (pierwszy == 0) pierwszy = us;
      ostatni = us;
      std::printf("  skala %6d: %7.0f dokumentów, odczyt %8.1f ms, eksport %8.1f ms (%.2f odczytu), %6.2f µs na "
                  "dokument, szczyt %.1f MB\n",
                  skala, w.dokumentow, odczyt, eksport, odczyt > 0 ? eksport / odczyt : 0, us,
                  w.szczyt / (1024 * 1024));
    }
    if (pierwszy > 0) std::printf("  koszt dokumentu największej skali do najmniejszej: %.2f\n", ostatni / pierwszy);
    for (const auto& [skala, w] : gWyniki) {
      const double odczyt = medians("ReadWindow/" + std::to_string(skala));
      const double wyszukania = medians("Lookups/" + std::to_string(skala));
      const double okno = medians("ExportWindow/" + std::to_string(skala));
      if (okno <= 0) continue;
      // The export is set against the read and the look-ups together: 300 ms and 500 ms against an
      // export of 1,000 ms print 1.25. Without either floor time the ratio prints as 0.
      std::printf("  okno, skala %6d: odczyt %8.1f ms, wyszukania %8.1f ms, eksport %8.1f ms (%.2f odczytu z "
                  "wyszukaniami), %6.2f µs na dokument\n",
                  skala, odczyt, wyszukania, okno, odczyt + wyszukania > 0 ? okno / (odczyt + wyszukania) : 0,
                  okno * 1000 / w.dokumentow);
    }
    double pierwszyRaks = 0, ostatniRaks = 0;
    for (const auto& [skala, w] : gWynikiRAKS) {
      const double odczyt = medians("ReadRaks/" + std::to_string(skala));
      const double eksport = medians("Export34/" + std::to_string(skala));
      // A table with no records is left out, since it has no cost per record.
      if (eksport <= 0 || w.zapisow <= 0) continue;
      const double us = eksport * 1000 / w.zapisow;
      if (pierwszyRaks == 0) pierwszyRaks = us;
      ostatniRaks = us;
      std::printf("  raport 34, skala %6d: %7.0f zapisów, odczyt %8.1f ms, tabela %8.1f ms (%.2f odczytu), %6.2f µs "
                  "na zapis, szczyt %.1f MB\n",
                  skala, w.zapisow, odczyt, eksport, odczyt > 0 ? eksport / odczyt : 0, us, w.szczyt / (1024 * 1024));
    }
    if (pierwszyRaks > 0)
      std::printf("  raport 34: koszt zapisu największej skali do najmniejszej: %.2f\n", ostatniRaks / pierwszyRaks);
  });
  kv::db::SetDefaultConnection(nullptr);
  // Removes the databases together with the exports. A folder that was never created is no error,
  // but this overload throws if a deletion fails.
  fs::remove_all(Folder());
  return wynik;
}
