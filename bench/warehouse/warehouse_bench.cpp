// Benchmarks of the issue, packaging settlement and receipt document printouts, on the demo
// warehouse documents.
//
//   IssueToPdf/ID/SCALE  the dispatcher (KT 3) to the written PDF file: documents per second, for the
//                        three-rate WZ (3800001), the sixty-position WZ (3800016) and the invoice with
//                        three WZ (3800103, launched from the invoice), in demo databases of 1,000 and
//                        100,000 trade documents
//   PackagingToPdf/ID/SCALE  the same for the packaging settlement (KT 54) of an issue document
//                        (5400001) and the invoice with two settlements (5400101)
//   PagesToPdf/ID        the report engine alone: the same document's pages written as PDF
//   IssueMemory, PackagingMemory  a run of 1,000 three-rate WZ, of 1,000 settlements 5400001: heap
//                        and resident memory kept per document afterwards, and the peak resident size
//   ReceiptToPdf/ID/SCALE  the same for the receipt (KT 4): the three-rate PZ (3900001), the purchase
//                        invoice with two receipts (3900101, launched from the invoice) and the
//                        1,200-position PZ (3900016)
//   ReceiptPagesToPdf/ID the report engine alone, for the receipts
//   ReceiptMemoryPerPage runs of the 1,200-position PZ: the resident memory they add to the process per
//                        page printed, and what the pages take while they wait for the output
//   CollectiveIssueToPdf/SCALE  the collective issue summary (KT 47, KT_FV_S) over every sales
//                        invoice the printout does not refuse marked, in demo databases of 500 and
//                        5,000 trade documents, to the written PDF
//   CollectivePlainRead/SCALE  the same positions query read row by row, nothing printed
//   CollectiveReceiptToPdf/SCALE  the collective receipt (KT 58, KT_FV_Z) over every purchase
//                        invoice marked, in the same databases, to the written PDF
//   CorrectionLookUp/0|1 an issue correction of 1,200 positions (made in the database from the
//                        1,200-position PZ) in KT_WZk against its corrected positions (1, a look-up a
//                        position), and the same positions printed without the look-up (0, in KT_PZ)
//
// After the runs the program prints the frame and data overhead per document (ToPdf / PagesToPdf, at
// most 1.6), the cost at 100,000 documents against 1,000 (flat: about 1), the memory figures (at
// most 2 KB a document; at most 8 KB added a page of the receipt) and the cost of the look-up (at most
// twice the positions without it), and the collective issue's cost per marked document at 5,000
// against 500 (at most 1.3) beside the plain read, and the collective receipt's the same way. The databases are made once in the temporary folder (the larger
// in about 20 s) and kept for later runs of the same program.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "db/productdb.h"
#include "frame/dispatchers.h"
#include "platform/db/connection.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/report/printer.h"
#include "platform/kelda/globals.h"
#include "platform/sulrun/config.h"
#include "platform/sulrun/sql.h"
#include "platform/kelda/result_file.h"
#include "warehouse/zapytanie_wz_zbiorcze.h"
#include "platform/sulrun/variants.h"

#include "../support/benchmark_main.h"
#include "../support/demo_database.h"
#include "../support/memory.h"
#include "../support/printout_runs.h"

namespace {

namespace fs = std::filesystem;

constexpr double kTrzyStawki = 3800001, kSzescdziesiat = 3800016, kFakturaTrzechWZ = 3800103;
constexpr double kRozliczenie = 5400001, kFakturaDwochRO = 5400101;
constexpr double kPZ = 3900001, kFakturaZakupu = 3900101, kPZ1200 = 3900016;
// The issue of the 1,200-position receipt's articles and its correction giving one of each back.
constexpr double kWZ1200 = 3999901, kWZk1200 = 3999902;
constexpr int kMala = 1000, kDuza = 100000;

using Klucze = std::map<std::string, std::string>;
const Klucze kWariantWZ = {{"Wycena", "0"},           {"DrukujWydano", "1"},     {"DrukujUwagi", "1"},
                           {"PozycjeRozdzielajLinia", "1"}, {"DrukujPracownika", "1"}, {"PolaDodatkowe", "1100000000"}};
const Klucze kWariantPZ = {{"Wycena", "0"}, {"DrukujUwagi", "1"}, {"PozycjeRozdzielajLinia", "1"}, {"DrukujPracownika", "1"},
                           {"PolaDodatkowe", "1100000000"}, {"DrukujOpisWyceny", "1"}, {"WJakichCenach", "s"}};

fs::path Folder() { return fs::temp_directory_path() / "kolvantera-bench-warehouse"; }
std::string PdfFile() { return (Folder() / "wz.pdf").string(); }

// The issue correction of 1,200 positions, once in a database: a WZ of the positions of the
// 1,200-position receipt and its correction restating each with one piece less.
void KorektaTysiacaPozycji() {
  auto& c = *kv::db::DefaultConnection();
  auto jest = c.queryNative("select count(*) from DOKUMENT_MAGAZYNOWY where ID_DOK_MAGAZYNOWEGO = 3999902");
  if (jest->next() && jest->text(0) != "0") return;
  jest.reset();
  for (const auto& [id, sygnatura, korekta] : std::vector<std::tuple<long long, std::string, int>>{
           {static_cast<long long>(kWZ1200), "WZ", 0}, {static_cast<long long>(kWZk1200), "WZk", 1}})
    c.executeNative("insert into DOKUMENT_MAGAZYNOWY (ID_DOK_MAGAZYNOWEGO, ID_FIRMY, ID_MAGAZYNU, ID_TYPU, ID_KONTRAHENTA, "
                    "ID_PRACOWNIKA, NUMER, DATA, DATA_VAT, ROZCHOD, BRUTTO_NETTO, ID_DOK_KORYGOWANEGO, "
                    "ID_DOK_ORYGINALNEGO, DOK_KOREKTY) select " +
                    std::to_string(id) + ", 1, 1, (select ID_TYPU from TYP_DOKUMENTU_MAGAZYNOWEGO where SYGNATURA = '" +
                    sygnatura + "'), ID_KONTRAHENTA, 2, '" + sygnatura + " 1200/06/2024', DATA, DATA, 1, 'Netto', " +
                    (korekta ? "3999901" : "0") + ", 3999901, " + std::to_string(korekta) +
                    " from DOKUMENT_MAGAZYNOWY where ID_DOK_MAGAZYNOWEGO = 3900016");
  const std::string kolumny = "ID_POZ_DOK_MAG, ID_DOK_MAGAZYNOWEGO, ID_ARTYKULU, LP, RODZAJ_POZYCJI, RODZAJ_ARTYKULU, "
                              "JEDNOSTKA, PRZELICZNIK, ILOSC, KOD_VAT, CENA_NETTO, CENA_BRUTTO, WARTOSC_NETTO, "
                              "WARTOSC_BRUTTO, ID_POZ_ORYGINALNEJ, ID_POZ_KORYGOWANEJ, POZ_KOREKTY";
  c.executeNative("insert into POZYCJA_DOKUMENTU_MAGAZYNOWEGO (" + kolumny +
                  ") select ID_POZ_DOK_MAG + 40000000, 3999901, ID_ARTYKULU, LP, 'R', RODZAJ_ARTYKULU, JEDNOSTKA, "
                  "PRZELICZNIK, ILOSC, KOD_VAT, CENA_NETTO, CENA_BRUTTO, WARTOSC_NETTO, WARTOSC_BRUTTO, ID_POZ_DOK_MAG + "
                  "40000000, 0, 0 from POZYCJA_DOKUMENTU_MAGAZYNOWEGO where ID_DOK_MAGAZYNOWEGO = 3900016");
  c.executeNative("insert into POZYCJA_DOKUMENTU_MAGAZYNOWEGO (" + kolumny +
                  ") select ID_POZ_DOK_MAG + 41000000, 3999902, ID_ARTYKULU, LP, 'R', RODZAJ_ARTYKULU, JEDNOSTKA, "
                  "PRZELICZNIK, ILOSC - 1, KOD_VAT, CENA_NETTO, CENA_BRUTTO, -CENA_NETTO, -CENA_BRUTTO, ID_POZ_DOK_MAG + "
                  "40000000, ID_POZ_DOK_MAG + 40000000, 1 from POZYCJA_DOKUMENTU_MAGAZYNOWEGO where ID_DOK_MAGAZYNOWEGO = "
                  "3900016");
}

// The demo database of `scale` trade documents as the library's connection, and the session a host
// sets, with the variant keys `klucze`.
bool Database(benchmark::State& state, int scale, const Klucze& klucze) {
  if (!kvbench::DemoDatabase(state, Folder() / ("demo" + std::to_string(scale) + ".db"), scale, /*keep*/ true))
    return false;
  kv::kelda::GLO.EXECRAPTRYBCICHY = 1;
  // Printed documents stay unlocked, so that every run prints the same pages.
  kv::sulrun::USTAWPARAMKONF("s", "BlokDokMagPoDruk", "Nie");
  kv::sulrun::ForgetVariant();
  for (const auto& [k, v] : klucze) kv::sulrun::ZAPISZWARTOSCPARAMETRU(k, v);
  return true;
}

// One document through the dispatcher: report `numer` for `id` in the launch context `kontekst`;
// false (the run skipped) when it did not complete.
bool Print(benchmark::State& state, double numer, double id, const char* kontekst = "") {
  kv::kelda::PRL.KONTEKST = kontekst;
  kv::EXECKTRAP(numer, id, 0);
  kv::kelda::PRL.KONTEKST = "";
  if (kv::kelda::GLOBALRESPONSE == 1) return true;
  state.SkipWithError("dokument magazynowy nie został wydrukowany");
  return false;
}

// The issue documents (report 3) and the packaging settlements (report 54), the invoices from their
// trade-document context.
bool PrintIssue(benchmark::State& state, double id) {
  const bool rozliczenie = id == kRozliczenie || id == kFakturaDwochRO;
  return Print(state, rozliczenie ? 54 : 3, id, id == kFakturaTrzechWZ || id == kFakturaDwochRO ? "KT_FV_S" : "");
}

bool PrintReceipt(benchmark::State& state, double id) {
  return Print(state, 4, id, id == kFakturaZakupu ? "KT_FV_Z" : "");
}

void IssueToPdf(benchmark::State& state) {
  if (!Database(state, static_cast<int>(state.range(1)), kWariantWZ)) return;
  kvbench::PrintRuns(state, PdfFile(), [&] { return PrintIssue(state, static_cast<double>(state.range(0))); },
                     "dokumenty/s");
}

void PackagingToPdf(benchmark::State& state) { IssueToPdf(state); }

void PagesToPdf(benchmark::State& state) {
  if (!Database(state, kMala, kWariantWZ)) return;
  kvbench::PageRuns(state, PdfFile(), [&] { return PrintIssue(state, static_cast<double>(state.range(0))); },
                    "dokumenty/s");
}

kvbench::MemoryPerRun gMemory, gMemoryRO;

void Memory(benchmark::State& state, double id, kvbench::MemoryPerRun& memory) {
  if (!Database(state, kMala, kWariantWZ)) return;
  kvbench::MemoryRuns(state, PdfFile(), static_cast<int>(state.range(0)), [&] { return PrintIssue(state, id); }, memory,
                      "sterta/dokument");
}
void IssueMemory(benchmark::State& state) { Memory(state, kTrzyStawki, gMemory); }
void PackagingMemory(benchmark::State& state) { Memory(state, kRozliczenie, gMemoryRO); }

void ReceiptToPdf(benchmark::State& state) {
  if (!Database(state, static_cast<int>(state.range(1)), kWariantPZ)) return;
  kvbench::PrintRuns(state, PdfFile(), [&] { return PrintReceipt(state, static_cast<double>(state.range(0))); },
                     "dokumenty/s");
}

void ReceiptPagesToPdf(benchmark::State& state) {
  if (!Database(state, kMala, kWariantPZ)) return;
  kvbench::PageRuns(state, PdfFile(), [&] { return PrintReceipt(state, static_cast<double>(state.range(0))); },
                    "dokumenty/s");
}

// The resident memory runs of the 1,200-position receipt add to the process, per page printed
// (-1 unmeasured), and what its pages take while they wait for the output, per page.
double gPamiecStrony = -1, gStronyWDrodze = 0;

void ReceiptMemoryPerPage(benchmark::State& state) {
  if (!Database(state, kMala, kWariantPZ)) return;
  kv::automation::Script script;
  double przedRunem = 0, strony = 0, wDrodze = 0;
  kv::report::SetPrintSpooler([&](const kv::report::PageQueue& p, const kv::report::PrintJob&, std::string&) {
    wDrodze = kvbench::Resident()["VmRSS:"] - przedRunem;
    strony = static_cast<double>(p.size());
    return true;
  });
  auto run = [&] {
    przedRunem = kvbench::Resident()["VmRSS:"];
    return PrintReceipt(state, kPZ1200);
  };
  if (!run()) return;  // fonts, layouts and caches
  constexpr int kRuny = 5;
  for (auto _ : state) {
    malloc_trim(0);
    const double przed = kvbench::Resident()["VmRSS:"];
    bool wydrukowane = true;
    for (int i = 0; i < kRuny && wydrukowane; ++i) wydrukowane = run();
    if (!wydrukowane) break;
    malloc_trim(0);
    if (strony > 0) gPamiecStrony = std::max(0.0, kvbench::Resident()["VmRSS:"] - przed) / (kRuny * strony);
  }
  kv::report::SetPrintSpooler(nullptr);
  if (strony > 0) gStronyWDrodze = std::max(0.0, wDrodze) / strony;
  state.counters["strony"] = strony;
  state.counters["B/strona"] = gPamiecStrony;
}

// The collective issue: every sales invoice marked that the printout does not refuse; the
// collective receipt: every purchase invoice; how many.
constexpr int kZbiorczaMala = 500, kZbiorczaDuza = 5000;
std::map<int, double> gZaznaczone, gZaznaczoneZakupu;

double ZaznaczFaktury(bool zakupu = false) {
  auto& c = *kv::db::DefaultConnection();
  c.executeNative("delete from ZAZNACZONE where UZYCIE = 4 and ID_SESJI = 1");
  c.executeNative(
      zakupu ? "insert into ZAZNACZONE (ID, UZYCIE, ID_SESJI) select ID_DOKUMENTU_HANDLOWEGO, 4, 1 from DOKUMENT_HANDLOWY "
               "where TYP_DOKUMENTU = 'z'"
             : "insert into ZAZNACZONE (ID, UZYCIE, ID_SESJI) select ID_DOKUMENTU_HANDLOWEGO, 4, 1 from DOKUMENT_HANDLOWY dh "
               "where TYP_DOKUMENTU = 's' and not exists (select 1 from POZYCJA_DOKUMENTU_MAGAZYNOWEGO A join "
               "DOKUMENT_MAGAZYNOWY d on A.ID_DOK_MAGAZYNOWEGO = d.ID_DOK_MAGAZYNOWEGO where A.ID_DOK_HANDLOWEGO = "
               "dh.ID_DOKUMENTU_HANDLOWEGO and (A.RODZAJ_POZYCJI = 'P' and A.RODZAJ_ARTYKULU <> 'O' or A.POZ_KOREKTY <> 0 "
               "or d.DOK_KOREKTY = 1))");
  auto rs = c.queryNative("select count(*) from ZAZNACZONE where UZYCIE = 4 and ID_SESJI = 1");
  return rs->next() ? std::stod(rs->text(0)) : 0;
}

void CollectiveIssueToPdf(benchmark::State& state) {
  const int skala = static_cast<int>(state.range(0));
  if (!Database(state, skala, {{"Wycena", "0"}, {"DrukujSpecIlosci", "1"}, {"DrukujWage", "1"}})) return;
  gZaznaczone[skala] = ZaznaczFaktury();
  kvbench::PrintRuns(state, PdfFile(), [&] { return Print(state, 47, 0, "KT_FV_S"); }, "wydruki/s");
  state.counters["zaznaczone"] = gZaznaczone[skala];
}

void CollectivePlainRead(benchmark::State& state) {
  const int skala = static_cast<int>(state.range(0));
  if (!Database(state, skala, {})) return;
  ZaznaczFaktury();
  const auto z = kv::ZaznaczoneKontekstu("KT_FV_S", 1);
  const std::string sql = kv::ZapytaniePozycjiWZZbiorczego({.warunekPozycji = z->warunekPozycji});
  for (auto _ : state) {
    kv::sulrun::ESQL2(sql);
    auto& vax2 = kv::kelda::ResultFileOf(kv::kelda::ResultFileId::VAX2);
    long wierszy = 0;
    while (vax2.Next() == 0) ++wierszy;
    kv::sulrun::CLOSESQL2();
    benchmark::DoNotOptimize(wierszy);
  }
}

void CollectiveReceiptToPdf(benchmark::State& state) {
  const int skala = static_cast<int>(state.range(0));
  if (!Database(state, skala, {{"Wycena", "0"}, {"DrukujVat", "1"}, {"DrukujSpecIlosci", "1"}})) return;
  gZaznaczoneZakupu[skala] = ZaznaczFaktury(/*zakupu*/ true);
  kvbench::PrintRuns(state, PdfFile(), [&] { return Print(state, 58, 0, "KT_FV_Z"); }, "wydruki/s");
  state.counters["zaznaczone"] = gZaznaczoneZakupu[skala];
}

void CorrectionLookUp(benchmark::State& state) {
  if (!Database(state, kMala, kWariantPZ)) return;
  KorektaTysiacaPozycji();
  const bool zKorygowanymi = state.range(0) == 1;
  kvbench::PrintRuns(state, PdfFile(),
                     [&] { return Print(state, 2, kWZk1200, zKorygowanymi ? "KT_WZk" : "KT_PZ"); }, "dokumenty/s");
}

BENCHMARK(IssueToPdf)
    ->ArgsProduct({{static_cast<long>(kTrzyStawki), static_cast<long>(kSzescdziesiat), static_cast<long>(kFakturaTrzechWZ)},
                   {kMala, kDuza}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(PackagingToPdf)
    ->ArgsProduct({{static_cast<long>(kRozliczenie), static_cast<long>(kFakturaDwochRO)}, {kMala, kDuza}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(PagesToPdf)
    ->Arg(static_cast<long>(kTrzyStawki))
    ->Arg(static_cast<long>(kSzescdziesiat))
    ->Arg(static_cast<long>(kFakturaTrzechWZ))
    ->Arg(static_cast<long>(kRozliczenie))
    ->Arg(static_cast<long>(kFakturaDwochRO))
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(IssueMemory)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PackagingMemory)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ReceiptToPdf)
    ->ArgsProduct({{static_cast<long>(kPZ), static_cast<long>(kFakturaZakupu), static_cast<long>(kPZ1200)}, {kMala, kDuza}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(ReceiptPagesToPdf)
    ->Arg(static_cast<long>(kPZ))
    ->Arg(static_cast<long>(kFakturaZakupu))
    ->Arg(static_cast<long>(kPZ1200))
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(ReceiptMemoryPerPage)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(CollectiveIssueToPdf)
    ->Arg(kZbiorczaMala)
    ->Arg(kZbiorczaDuza)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(CollectivePlainRead)
    ->Arg(kZbiorczaMala)
    ->Arg(kZbiorczaDuza)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(CollectiveReceiptToPdf)
    ->Arg(kZbiorczaMala)
    ->Arg(kZbiorczaDuza)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(CorrectionLookUp)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  const int result = kvbench::RunBenchmarks(argc, argv, [](const kvbench::RunTimes& medians) {
    std::printf("\nPodsumowanie\n");
    for (const auto& [pomiar, id] : std::vector<std::pair<std::string, const char*>>{
             {"IssueToPdf", "3800001"}, {"IssueToPdf", "3800016"}, {"IssueToPdf", "3800103"},
             {"PackagingToPdf", "5400001"}, {"PackagingToPdf", "5400101"}}) {
      const std::string n(id);
      const double mala = medians(pomiar + "/" + n + "/" + std::to_string(kMala));
      const double duza = medians(pomiar + "/" + n + "/" + std::to_string(kDuza));
      const double pages = medians("PagesToPdf/" + n);
      if (mala > 0 && pages > 0)
        std::printf("  dokument %s: %.1f dokumentów/s do PDF, sam zapis stron %.1f/s, narzut ramy i danych %.2f "
                    "(limit 1.6)\n",
                    id, 1000 / mala, 1000 / pages, mala / pages);
      if (mala > 0 && duza > 0)
        std::printf("  dokument %s: koszt przy %d dokumentach wobec %d: %.2f\n", id, kDuza, kMala, duza / mala);
    }
    if (gMemory.heap >= 0)
      std::printf("  1000 dokumentów WZ: sterta %.0f B na dokument (limit 2048), pamięć rezydentna %.0f B na dokument, "
                  "szczyt %.1f MB\n",
                  gMemory.heap, gMemory.resident, gMemory.peak / (1024 * 1024));
    if (gMemoryRO.heap >= 0)
      std::printf("  1000 dokumentów RO: sterta %.0f B na dokument (limit 2048), pamięć rezydentna %.0f B na dokument, "
                  "szczyt %.1f MB\n",
                  gMemoryRO.heap, gMemoryRO.resident, gMemoryRO.peak / (1024 * 1024));
    for (const char* id : {"3900001", "3900101", "3900016"}) {
      const std::string n(id);
      const double mala = medians("ReceiptToPdf/" + n + "/" + std::to_string(kMala));
      const double duza = medians("ReceiptToPdf/" + n + "/" + std::to_string(kDuza));
      const double pages = medians("ReceiptPagesToPdf/" + n);
      if (mala > 0 && pages > 0)
        std::printf("  przyjęcie %s: %.1f dokumentów/s do PDF, sam zapis stron %.1f/s, narzut ramy i danych %.2f "
                    "(limit 1.6)\n",
                    id, 1000 / mala, 1000 / pages, mala / pages);
      if (mala > 0 && duza > 0)
        std::printf("  przyjęcie %s: koszt przy %d dokumentach wobec %d: %.2f\n", id, kDuza, kMala, duza / mala);
    }
    if (gPamiecStrony >= 0)
      std::printf("  przyjęcie 3900016: %.0f B pamięci rezydentnej przybywa na wydrukowaną stronę (limit 8192); strony "
                  "czekające na wydruk zajmują po %.0f B\n",
                  gPamiecStrony, gStronyWDrodze);
    // The collective printouts' cost per marked invoice at 5,000 against 500.
    auto zbiorczy = [&medians](const char* pomiar, std::map<int, double>& zaznaczone, const char* co, double odczyt) {
      const double mala = medians(std::string(pomiar) + "/" + std::to_string(kZbiorczaMala));
      const double duza = medians(std::string(pomiar) + "/" + std::to_string(kZbiorczaDuza));
      const double nMala = zaznaczone[kZbiorczaMala], nDuza = zaznaczone[kZbiorczaDuza];
      if (mala <= 0 || duza <= 0 || nMala <= 0 || nDuza <= 0) return;
      std::printf("  %s: %.0f zaznaczonych faktur %.0f ms (limit 5000), %.0f faktur %.0f ms; koszt na fakturę %.3f "
                  "wobec %.3f ms, stosunek %.2f (limit 1.3)",
                  co, nDuza, duza, nMala, mala, duza / nDuza, mala / nMala, (duza / nDuza) / (mala / nMala));
      if (odczyt > 0) std::printf("; sam odczyt pozycji %.0f ms", odczyt);
      std::printf("\n");
    };
    zbiorczy("CollectiveIssueToPdf", gZaznaczone, "rozchód zbiorczy",
             medians("CollectivePlainRead/" + std::to_string(kZbiorczaDuza)));
    zbiorczy("CollectiveReceiptToPdf", gZaznaczoneZakupu, "przychód zbiorczy (faktury zakupu)", 0);
    const double bez = medians("CorrectionLookUp/0"), z = medians("CorrectionLookUp/1");
    if (bez > 0 && z > 0)
      std::printf("  korekta WZ 1200 pozycji: z odczytem pozycji korygowanych %.1f ms, bez %.1f ms, stosunek %.2f "
                  "(limit 2)\n",
                  z, bez, z / bez);
  });
  kv::db::SetDefaultConnection(nullptr);
  fs::remove(PdfFile());
  return result;
}
