// Benchmarks of the statement designer's SQL on demo data at scale (1,000, 10,000 and 100,000
// trade documents): a saved statement loaded, its statement generated and all its rows read on the
// read-only path, as the result list and the printed statement read them.
//
//   Statement/S/N   demo statement S (its place in DemoStatements()) on the database of scale N:
//                   the time per trade document of the database is the counter "na_dokument"
//
//   Wydruk/K/N      "Zestawienie magazynowe z licznikami" for the first half of 2024 on the
//                   database of scale N (3,300 and 33,000 trade documents: about 10,000 and 100,000
//                   position rows): K 0 the plain read of its rows, 1 the printed statement into a
//                   PDF file; the counter "wiersze/s" is rows per second
//
//   Lista/K/N       "Sprzedaż według kontrahentów (kreator)" for the first half of 2024 on the
//                   database of scale N (3,300,
//                   25,000 and 33,000 trade documents: about 10,000, 77,000 and 100,000 rows):
//                   K 0 the plain read of its rows (ESQL2 on the read-only path), 1 the load into the
//                   result list with its subtotals (ZALADUJLISTE), 2 the list to a CSV file, 3 to an
//                   .xls file (at most the 65,535 rows a sheet takes: its first ones); the counter
//                   "na_wiersz" is the time per row
//
//   Okno/K/N        the main window "Generator zestawień asortymentowych" (ANALIZATOR) on
//                   "Sprzedaż według kontrahentów (kreator)" for the first half of 2024, databases of
//                   scale 3,300 and 33,000 (about 10,000 and 100,000 rows): K 0 the plain load of the
//                   rows into LIS (ZALADUJLISTE), 1 "Odśwież" in the window, the load with the first
//                   page of the list painted (offscreen); the median of three
//
// After the runs the program prints, for each statement, the time per document at each scale and
// the ratio of the largest scale's to the smallest's: it stays near 1 when the cost is flat; then
// for the result list the time per row of the read, the load, the CSV and the XLS at each scale,
// the load's and each file's ratio to the read, and the memory the list holds per row beside the
// bytes of its texts; then the window's refresh against the load at both scales (the target: at
// most 1.2 times) and the time per row of each.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "db/demo/kreator_demo.h"
#include "db/productdb.h"
#include "designer/analizator.h"
#include "designer/eksport_zestawienia.h"
#include "designer/generacja_raportu.h"
#include "frame/report_frame.h"
#include "designer/lista_zestawienia.h"
#include "platform/xlswrite/excelwrite.h"
#include "designer/zapis_zestawienia.h"
#include "designer/zapytanie_zestawienia.h"
#include "platform/db/connection.h"
#include "platform/kelda/globals.h"
#include "platform/kelda/result_file.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/report/fonts.h"
#include "platform/runtime/window.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/utf8.h"
#include "platform/sulrun/sql.h"

#include "../support/demo_database.h"
#include "../support/memory.h"
#include "../support/printout_runs.h"
#include "../support/run_times.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSkale[] = {1000, 10000, 100000};
// The statements over document positions (the others read articles only).
constexpr int kZestawienia[] = {1, 2, 3, 4, 5};

// The demo database of a scale, made once, as the library's connection (kept from an earlier run
// when it is newer than this program).
std::shared_ptr<kv::db::Connection> Baza(int skala, benchmark::State& state) {
  static std::map<int, std::shared_ptr<kv::db::Connection>> bazy;
  auto& c = bazy[skala];
  if (!c)
    c = kvbench::OpenDemoDatabase(state, fs::temp_directory_path() / "kolvantera-bench-designer" /
                                             ("demo" + std::to_string(skala) + ".db"),
                                  skala, /*keep*/ true);
  return c;
}

// The database of a scale as the library's connection, and the session of the runs: user, company
// and warehouse 1, the first half of 2024.
std::shared_ptr<kv::db::Connection> Sesja(int skala, benchmark::State& state) {
  auto c = Baza(skala, state);
  if (!c) return nullptr;
  kv::db::SetDefaultConnection(c);
  kv::kelda::GLO.ID_FIRMY = 1;
  kv::kelda::GLO.ID_UZYTKOWNIKA = 1;
  kv::kelda::GLO.ID_MAGAZYNU = 1;
  kv::kelda::GLO.DATA_OD = kv::DateToDay(2024, 1, 1);
  kv::kelda::GLO.DATA_DO = kv::DateToDay(2024, 6, 30);
  return c;
}

void BM_Statement(benchmark::State& state) {
  const auto& zestawienie = kv::productdb::DemoStatements()[static_cast<std::size_t>(state.range(0))];
  const int skala = static_cast<int>(state.range(1));
  auto c = Sesja(skala, state);
  if (!c) return;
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

constexpr int kSkaleListy[] = {3300, 25000, 33000};
enum Krok { kOdczyt, kLista, kCsv, kXls };

struct PamiecListy {
  double wiersze = 0, bajty = 0, teksty = 0;
};
std::map<int, PamiecListy>& Pamiec() {
  static std::map<int, PamiecListy> p;
  return p;
}

void BM_Lista(benchmark::State& state) {
  const auto krok = static_cast<Krok>(state.range(0));
  const int skala = static_cast<int>(state.range(1));
  if (!Sesja(skala, state)) return;
  kv::ODCZYTRAPORTU(1001);
  const fs::path folder = fs::temp_directory_path() / "kolvantera-bench-designer";
  // The list the files are written from, loaded before the timing.
  kv::ListaZestawienia arkusz;
  if (krok == kCsv || krok == kXls) {
    kv::ZALADUJLISTE();
    if (krok == kXls) {
      std::vector<std::string> kolumny(kv::Q1.Records());
      for (std::size_t i = 1; i <= kv::LIS.Records() && i < kv::xlswrite::kMaxRows; ++i) {
        for (std::size_t n = 0; n < kolumny.size(); ++n) kolumny[n] = kv::LIS.Tekst(i, static_cast<int>(n + 1));
        arkusz.Dopisz(kv::LIS.Lp(i), kolumny);
      }
    }
  }
  double wiersze = 0;
  for (auto _ : state) {
    switch (krok) {
      case kOdczyt: {
        kv::sulrun::ESQL2ODCZYT(kv::GENERATEQUERY());
        auto& vax2 = kv::kelda::ResultFileOf(kv::kelda::ResultFileId::VAX2);
        wiersze = 0;
        while (vax2.Next() == 0) ++wiersze;
        kv::sulrun::CLOSESQL2();
        break;
      }
      case kLista: {
        kv::LIS.Free();
        kv::ZALADUJLISTE();
        wiersze = static_cast<double>(kv::LIS.Records());
        Pamiec()[skala] = {wiersze, static_cast<double>(kv::LIS.BajtyPamieci()), static_cast<double>(kv::LIS.BajtyTekstow())};
        break;
      }
      case kCsv:
      case kXls: {
        const kv::ListaZestawienia& lista = krok == kCsv ? kv::LIS : arkusz;
        const fs::path plik = folder / (krok == kCsv ? "lista.csv" : "lista.xls");
        const kv::WynikEksportu w = kv::EksportujListe(lista, kv::QU1, kv::Q1, plik.string(), krok == kXls, ";");
        if (!w.zapisano) state.SkipWithError("nie zapisano pliku");
        wiersze = static_cast<double>(lista.Records());
        break;
      }
    }
  }
  if (krok == kOdczyt || krok == kLista) kv::LIS.Free();
  state.counters["wiersze"] = wiersze;
  state.counters["na_wiersz"] =
      benchmark::Counter(wiersze, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  static const char* const kNazwy[] = {"odczyt", "lista", "CSV", "XLS"};
  state.SetLabel(kNazwy[krok]);
}

void ArgumentyListy(benchmark::internal::Benchmark* b) {
  for (int s : kSkaleListy)
    for (int k : {kOdczyt, kLista, kCsv, kXls}) b->Args({k, s});
  b->Unit(benchmark::kMillisecond)->Iterations(1);
}
BENCHMARK(BM_Lista)->Apply(ArgumentyListy);

// --- The printed statement "Zestawienie magazynowe z licznikami".

constexpr int kSkaleWydruku[] = {3300, 33000};
constexpr const char* kZestawienieWydruku = "Zestawienie magazynowe z licznikami";

struct PomiarWydruku {
  double wiersze = 0, strony = 0, szczytPrzed = 0, szczytPo = 0;
};
std::map<int, PomiarWydruku>& Wydruki() {
  static std::map<int, PomiarWydruku> w;
  return w;
}

// K 0: the plain read of the statement's rows; 1: the statement printed into a PDF file.
void BM_Wydruk(benchmark::State& state) {
  const int krok = static_cast<int>(state.range(0));
  const int skala = static_cast<int>(state.range(1));
  auto c = Sesja(skala, state);
  if (!c) return;
  auto rs = c->query("select ID_RAPORTU from RAPORT where NAZWA = ?", {std::string(kZestawienieWydruku)});
  const int id = rs->next() ? std::stoi(rs->text(0)) : 0;
  rs.reset();
  PomiarWydruku& w = Wydruki()[skala];
  const fs::path pdf = fs::temp_directory_path() / "kolvantera-bench-designer" / "zestawienie.pdf";
  kv::kelda::GLO.EXECRAPTRYBCICHY = 1;
  kv::automation::Script script;
  if (krok == 1) {
    kvbench::PdfSpooler(pdf.string());
    kv::UstawObserwatoraStron([&](const kv::report::PageQueue& strony) { w.strony = static_cast<double>(strony.size()); });
  }
  for (auto _ : state) {
    if (krok == 0) {
      kv::ODCZYTRAPORTU(id);
      kv::sulrun::ESQL2ODCZYT(kv::GENERATEQUERY());
      auto& vax2 = kv::kelda::ResultFileOf(kv::kelda::ResultFileId::VAX2);
      w.wiersze = 0;
      while (vax2.Next() == 0) ++w.wiersze;
      kv::sulrun::CLOSESQL2();
    } else {
      kv::ODCZYTRAPORTU(id);
      w.szczytPrzed = kvbench::Resident()["VmHWM:"];
      kv::GeneracjaRaportu(0);
      w.szczytPo = kvbench::Resident()["VmHWM:"];
      if (kv::kelda::GLOBALRESPONSE != 1) state.SkipWithError("zestawienie nie zostało wydrukowane");
    }
  }
  kv::UstawObserwatoraStron(nullptr);
  kv::report::SetPrintSpooler(nullptr);
  kv::kelda::GLO.EXECRAPTRYBCICHY = 0;
  state.counters["wiersze"] = w.wiersze;
  state.counters["wiersze/s"] = benchmark::Counter(w.wiersze, benchmark::Counter::kIsIterationInvariantRate);
  if (krok == 1) state.counters["strony"] = w.strony;
  state.SetLabel(krok == 0 ? "odczyt" : "PDF");
}

void ArgumentyWydruku(benchmark::internal::Benchmark* b) {
  // The PDF first at each scale, so that its peak is its own and not the read's.
  for (int s : kSkaleWydruku)
    for (int k : {1, 0}) b->Args({k, s});
  b->Unit(benchmark::kMillisecond)->Iterations(1);
}
BENCHMARK(BM_Wydruk)->Apply(ArgumentyWydruku);

// --- The main window's result list.

constexpr int kSkaleOkna[] = {3300, 33000};
constexpr double kCelOkna = 1.2;  // the window's refresh at most so many times the plain load
std::map<int, double>& WierszeOkna() {
  static std::map<int, double> w;
  return w;
}

// The window's top-level widget painted into a pixmap, as the screen would paint it.
bool Namaluj(const kv::runtime::Window& w) {
  const QString tytul = QString::fromStdString(w.Title());
  for (QWidget* t : QApplication::topLevelWidgets())
    if (t->isVisible() && t->windowTitle() == tytul) return !t->grab().isNull();
  return false;
}

// K 0: the plain load of the statement's rows into LIS; 1: "Odśwież" in the main window, the load
// and the first page of the list painted.
void BM_Okno(benchmark::State& state) {
  using Zegar = std::chrono::steady_clock;
  const int krok = static_cast<int>(state.range(0));
  const int skala = static_cast<int>(state.range(1));
  if (!Sesja(skala, state)) return;
  const std::string otwarte = kv::OtworzZestawienie(1001);
  if (!otwarte.empty()) {
    state.SkipWithError(otwarte.c_str());
    return;
  }
  // A load before the timing, so that both read from the same warm database.
  kv::LIS.Free();
  kv::ZALADUJLISTE();
  kv::LIS.Free();
  for (auto _ : state) {
    Zegar::time_point start, koniec;
    if (krok == 0) {
      kv::ODCZYTRAPORTU(1001);
      start = Zegar::now();
      kv::ZALADUJLISTE();
      koniec = Zegar::now();
    } else {
      kv::automation::Script script;
      bool namalowane = false;
      std::size_t strona = 0;
      script.OnWindow("Analizator")
          .Inspect([&](kv::runtime::Window&) { start = Zegar::now(); })
          .Press("?ODSWIEZ")
          .Inspect([&](kv::runtime::Window& w) {
            namalowane = Namaluj(w);
            koniec = Zegar::now();
            strona = w["?WYNIK"].Rows().size();
          })
          .Press("?REZYGNUJ");
      kv::OtworzZestawienie(1001);  // the RAPORT buffer the window opens in mode 0
      kv::ANALIZATOR(0);
      if (!script.Failures().empty()) {
        state.SkipWithError(script.Failures().front().c_str());
        break;
      }
      if (!namalowane || strona == 0) {
        state.SkipWithError("lista wyniku nie została namalowana");
        break;
      }
    }
    if (!kv::LIS.Blad().empty()) {
      state.SkipWithError(kv::LIS.Blad().c_str());
      break;
    }
    WierszeOkna()[skala] = static_cast<double>(kv::LIS.Records());
    kv::LIS.Free();
    state.SetIterationTime(std::chrono::duration<double>(koniec - start).count());
  }
  state.counters["wiersze"] = WierszeOkna()[skala];
  state.SetLabel(krok == 0 ? "LIS" : "Odśwież");
}

void ArgumentyOkna(benchmark::internal::Benchmark* b) {
  for (int s : kSkaleOkna)
    for (int k : {0, 1}) b->Args({k, s});
  b->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true)->UseManualTime();
}
BENCHMARK(BM_Okno)->Apply(ArgumentyOkna);

void Argumenty(benchmark::internal::Benchmark* b) {
  for (int z : kZestawienia)
    for (int s : kSkale) b->Args({z, s});
  b->Unit(benchmark::kMillisecond)->Iterations(1);
}
BENCHMARK(BM_Statement)->Apply(Argumenty);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);  // the main window's runs paint its list
  kv::report::EnsureGuiApplication();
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
  std::printf("\nLista wyników \"Sprzedaż według kontrahentów (kreator)\": czas na wiersz (µs), pamięć na wiersz\n");
  for (int s : kSkaleListy) {
    double na[4] = {};
    for (int k = 0; k < 4; ++k)
      na[k] = czasy("BM_Lista/" + std::to_string(k) + "/" + std::to_string(s) + "/iterations:1");
    const PamiecListy& p = Pamiec()[s];
    if (p.wiersze <= 0) continue;
    const double arkusz = std::min(p.wiersze, static_cast<double>(kv::xlswrite::kMaxRows - 1));
    const double odczyt = na[0] * 1000 / p.wiersze, lista = na[1] * 1000 / p.wiersze, csv = na[2] * 1000 / p.wiersze,
                 xls = na[3] * 1000 / arkusz;
    std::printf("  skala %6d, %6.0f wierszy: odczyt %.2f, lista %.2f (x%.2f), CSV %.2f (x%.2f), XLS %.2f (x%.2f); "
                "lista %.0f B na wiersz przy %.0f B tekstów (x%.2f)\n",
                s, p.wiersze, odczyt, lista, odczyt > 0 ? lista / odczyt : 0.0, csv, odczyt > 0 ? csv / odczyt : 0.0, xls,
                odczyt > 0 ? xls / odczyt : 0.0, p.bajty / p.wiersze, p.teksty / p.wiersze,
                p.teksty > 0 ? p.bajty / p.teksty : 0.0);
  }
  std::printf("\nWydruk \"%s\" do PDF: wiersze na sekundę, czas na wiersz (µs), pamięć\n", kZestawienieWydruku);
  double naWiersz[2] = {};
  for (std::size_t i = 0; i < std::size(kSkaleWydruku); ++i) {
    const int s = kSkaleWydruku[i];
    const PomiarWydruku& w = Wydruki()[s];
    if (w.wiersze <= 0) continue;
    const double odczyt = czasy("BM_Wydruk/0/" + std::to_string(s) + "/iterations:1");
    const double wydruk = czasy("BM_Wydruk/1/" + std::to_string(s) + "/iterations:1");
    naWiersz[i] = wydruk * 1000 / w.wiersze;
    std::printf("  skala %6d, %6.0f wierszy, %5.0f stron: odczyt %.0f wierszy/s (%.2f), PDF %.0f wierszy/s (%.2f, x%.2f "
                "odczytu), %.0f ms; szczyt pamięci %.1f MB (w czasie wydruku +%.1f KB na stronę)\n",
                s, w.wiersze, w.strony, w.wiersze / odczyt * 1000, odczyt * 1000 / w.wiersze, w.wiersze / wydruk * 1000,
                naWiersz[i], odczyt > 0 ? wydruk / odczyt : 0.0, wydruk, w.szczytPo / 1e6,
                w.strony > 0 ? (w.szczytPo - w.szczytPrzed) / 1024 / w.strony : 0.0);
  }
  const PomiarWydruku &maly = Wydruki()[kSkaleWydruku[0]], &duzy = Wydruki()[kSkaleWydruku[1]];
  if (naWiersz[0] > 0) std::printf("  koszt wiersza przy największej skali: x%.2f najmniejszej\n", naWiersz[1] / naWiersz[0]);
  if (duzy.strony > maly.strony)
    std::printf("  szczyt pamięci po wydruku: %.1f MB / %.1f MB, przyrost %.1f KB na stronę (%.3f KB na wiersz)\n",
                maly.szczytPo / 1e6, duzy.szczytPo / 1e6,
                (duzy.szczytPo - maly.szczytPo) / 1024 / (duzy.strony - maly.strony),
                (duzy.szczytPo - maly.szczytPo) / 1024 / (duzy.wiersze - maly.wiersze));
  std::printf("\nOkno \"Generator zestawień asortymentowych\": \"Odśwież\" (wczytanie i pierwsza strona listy) "
              "wobec wczytania do LIS, cel najwyżej x%.1f\n", kCelOkna);
  for (int s : kSkaleOkna) {
    const double wiersze = WierszeOkna()[s];
    const double lis = czasy("BM_Okno/0/" + std::to_string(s)), okno = czasy("BM_Okno/1/" + std::to_string(s));
    if (wiersze <= 0 || lis <= 0 || okno <= 0) continue;
    const double stosunek = okno / lis;
    std::printf("  skala %6d, %6.0f wierszy: LIS %.0f ms (%.2f µs na wiersz), okno %.0f ms (%.2f µs na wiersz): "
                "x%.2f, %s\n",
                s, wiersze, lis, lis * 1000 / wiersze, okno, okno * 1000 / wiersze, stosunek,
                stosunek <= kCelOkna ? "w celu" : "POWYŻEJ CELU");
  }
  benchmark::Shutdown();
  return 0;
}
