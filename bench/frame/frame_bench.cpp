// The report frame's cost: records per second through the record loop, and cash vouchers per
// second from the demo database (pages to a spooler that keeps nothing); group printing against
// the dispatcher (group_bench.cpp) and the contractor browse (kontrahenci_bench.cpp), with a
// summary after the runs.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "db/productdb.h"
#include "frame/dispatchers.h"
#include "frame/report_frame.h"
#include "platform/db/connection.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/report/fonts.h"
#include "platform/runtime/report/printer.h"

#include "../support/benchmark_main.h"

namespace {

// The field names NAZWA and KWOTA must match the binds in the constructor of Lista, and WIERSZ the
// name PrzetworzRekord prints.
const char* kUklad = R"(report B$REPORT "Lista" paper=A4 at=(500,500,7250,10000)
  detail WIERSZ height=190
    string NAZWA at=(0,0,4000,170)
    string KWOTA at=(4100,0,1500,170) picture=@n-14_`2 align=right
  footer STOPKA at=(500,10700,7250,177)
    text CPCSPGOFPGSTR "?PP?" at=(6950,20,300,150)
)";

class Lista : public kv::RamaRaportu {
 public:
  Lista(int wierszy)
      : RamaRaportu(kv::OpisRaportu{"Lista_Rap", "", "B$REPORT", "", "LISTA", 25, false, true, false}, 0, 0,
                    kv::report::ReportLayout::Parse(kUklad, "bench.kvl")),
        wierszy_(wierszy) {
    // Bound once, before a record is read; CzytajWidok then assigns new values to the same members
    // and binds nothing again.
    Raport.bind("NAZWA", nazwa_);
    Raport.bind("KWOTA", kwota_);
  }

 protected:
  std::int32_t LiczbaRekordow() override { return wierszy_; }
  // Returns 0 with the next record in the bound members, or 33 once wierszy_ records are given.
  // With 100 rows, calls 1 to 100 give amounts 12.5 to 1250 and the next call gives 33. i_ is not
  // set back, so an object serves one pass.
  int CzytajWidok() override {
    if (i_ >= wierszy_) return 33;
    ++i_;
    nazwa_ = "Pozycja " + std::to_string(i_);
    kwota_ = static_cast<double>(i_) * 12.5;
    return 0;
  }
  void PrzetworzRekord() override { Drukuj("WIERSZ"); }

 private:
  int wierszy_, i_ = 0;
  std::string nazwa_;
  double kwota_ = 0;
};

void Cisza() {
  // True reports the job as done, and the error text stays untouched.
  kv::report::SetPrintSpooler([](const kv::report::PageQueue&, const kv::report::PrintJob&, std::string&) { return true; });
  kv::kelda::GLO.EXECRAPTRYBCICHY = 1;
}

void BM_RecordLoop(benchmark::State& state) {
  kv::automation::Script script;
  Cisza();
  for (auto _ : state) {
    // A new report per iteration, because the row counter is used up by a run; parsing the layout
    // is therefore part of the measured time.
    Lista r(static_cast<int>(state.range(0)));
    r.Uruchom();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RecordLoop)->Arg(100)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_CashVoucher(benchmark::State& state) {
  // The benchmark library may call this function several times while it settles the iteration
  // count; the static path lets only the first call build the database.
  static std::string plik;
  if (plik.empty()) {
    plik = (std::filesystem::temp_directory_path() / "kolvantera-bench-frame.db").string();
    kv::productdb::CreateOptions o;
    o.demo = true;
    o.scale = 200;
    o.overwrite = true;
    kv::productdb::CreateDatabase(plik, o);
  }
  std::string blad;
  std::shared_ptr<kv::db::Connection> c = kv::productdb::OpenDatabase(plik, blad);
  if (!c) {
    // Leaves before the timing loop, since there is no connection to print from.
    state.SkipWithError(blad.c_str());
    return;
  }
  kv::db::SetDefaultConnection(c);
  kv::kelda::GLO.ID_FIRMY = 1;
  kv::kelda::GLO.ID_UZYTKOWNIKA = 1;
  kv::automation::Script script;
  // Always, because the loop prints many vouchers under one script.
  script.AnswerMessage("W jakiej walucie", "PLN").Always();
  Cisza();
  for (auto _ : state) kv::EXECVNRAP(111, 3, 0);
  state.SetItemsProcessed(state.iterations());
  kv::db::SetDefaultConnection(nullptr);
}
BENCHMARK(BM_CashVoucher)->Unit(benchmark::kMillisecond);

}  // namespace

void PodsumowanieWydrukuGrupowego(const kvbench::RunTimes& times);
void PodsumowanieKontrahentow(const kvbench::RunTimes& times);

int main(int argc, char** argv) {
  const int code = kvbench::RunBenchmarks(argc, argv, [](const kvbench::RunTimes& times) {
    // Both summaries delete their temporary folders, so they may run only after the benchmarks.
    std::printf("\nPodsumowanie\n");
    PodsumowanieWydrukuGrupowego(times);
    PodsumowanieKontrahentow(times);
  });
  // The contractor benchmarks leave their connection as the default one; it is let go before the
  // program ends.
  kv::db::SetDefaultConnection(nullptr);
  return code;
}
