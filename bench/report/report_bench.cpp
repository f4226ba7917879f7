// Benchmarks of the report engine, its page queue and its PDF writer.
//
//   WriterOwn/ID       the library's PDF writer on the pages of a demo invoice: the one-page
//                      invoice (1000001) and the sixty-position one (1000007)
//   WriterQt/ID        Qt's PDF writer on the same pages
//   WriterCairo/ID     cairo's PDF surface on the same pages, fed with the same glyphs: the route
//                      the writer was chosen against (docs/decisions.md)
//   EngineToQueue/N    an invoice-like layout printed band by band into the queue, 100 to 10,000
//                      pages: the cost must grow linearly
//   LongPrintout/N     a real invoice page (the fullest page of the sixty-position invoice, its
//                      table grid in the pieces the engine prints: about 1,000 items) 1,000 and
//                      10,000 times into one queue, its page count stamped, written as PDF
//
// After the runs the program prints how many times faster than Qt's writer the library's is (at
// least 4), cairo's against it, the files' sizes, and for the long printout the time per page, the
// peak resident size, the queue's bytes a page in memory and the PDF's bytes a page.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "platform/cpcs/cpcs.h"
#include "platform/pdf/pdf_writer.h"
#include "platform/pdf/qt_pdf_writer.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/report/report.h"

#include "../support/benchmark_main.h"
#include "../support/demo_printouts.h"
#include "../support/memory.h"
#include "cairo_route.h"

namespace {

using namespace kv::report;
using kvbench::DemoPrintouts;

// ---- The demo invoices' pages

const PageQueue* InvoicePages(benchmark::State& state, double id, std::string& why) {
  static std::map<double, PageQueue> kept;
  auto it = kept.find(id);
  if (it != kept.end()) return &it->second;
  PageQueue pages;
  DemoPrintouts& demo = DemoPrintouts::Get(state);
  if (!demo.ok()) {
    why = demo.error();
    return nullptr;
  }
  if (!demo.print(1, id, {}, &pages, why)) return nullptr;
  return &kept.emplace(id, std::move(pages)).first->second;
}

std::map<std::string, double> gBytes;  // file sizes by benchmark

template <class Write>
void Writer(benchmark::State& state, const char* name, Write write) {
  std::string why;
  const PageQueue* pages = InvoicePages(state, static_cast<double>(state.range(0)), why);
  if (!pages) {
    state.SkipWithError(why.c_str());
    return;
  }
  for (auto _ : state) {
    const std::string file = DemoPrintouts::Get(state).newFile(name);
    if (!write(*pages, file, why)) {
      state.SkipWithError(why.c_str());
      break;
    }
    state.PauseTiming();
    std::error_code ec;
    gBytes[std::string(name) + "/" + std::to_string(state.range(0))] = static_cast<double>(std::filesystem::file_size(file, ec));
    std::filesystem::remove(file, ec);
    state.ResumeTiming();
  }
  state.counters["strony"] = static_cast<double>(pages->size());
}

void WriterOwn(benchmark::State& state) {
  Writer(state, "WriterOwn", [](const PageQueue& p, const std::string& f, std::string& why) {
    if (kv::pdf::WritePdf(p, f)) return true;
    why = kv::pdf::LastPdfError();
    return false;
  });
}

void WriterQt(benchmark::State& state) {
  Writer(state, "WriterQt", [](const PageQueue& p, const std::string& f, std::string& why) {
    if (kv::pdf::WritePdfWithQt(p, f)) return true;
    why = kv::pdf::LastPdfError();
    return false;
  });
}

void WriterCairo(benchmark::State& state) { Writer(state, "WriterCairo", kvbench::WritePdfWithCairo); }

// ---- Printing into the queue

// 13 rows of 4 texts and a line, a header of 6 texts and 4 lines, a footer of 2 texts and 3 lines.
const char* kInvoice = R"(report BENCH$REPORT "Faktura VAT" paper=A4 at=(500,2100,7250,2600) font=("Arial",8)
  header NAGLOWEK at=(500,400,7250,1600)
    text TYTUL "Faktura VAT nr FV/2024/12/0042" at=(0,0,7250,300) font=("Arial",14,bold) align=center
    string FIR:NAZWA_PELNA at=(0,400,3500,170)
    string KON:NAZWA_PELNA at=(3750,400,3500,170)
    string ADRESSPRZEDAWCY at=(0,600,3500,170)
    string ADRESNABYWCY at=(3750,600,3500,170)
    string DOKHRAP:DATA_WYSTAWIENIA at=(0,800,2000,170)
    box BOX1 at=(0,350,3500,700)
    box BOX1:2 at=(3750,350,3500,700)
    line LINE1 at=(0,1100,7250,0)
    line LINE2 at=(0,1590,7250,0)
  detail POZYCJE height=200
    string LP at=(0,10,300,170) picture=@n3 align=right
    string TOWAR at=(400,10,3600,170) picture=@s60
    string ILOSC at=(4100,10,1000,170) align=right
    string NETTO at=(5200,10,2000,170) picture=@n-14_`2 align=right
    line LINEPOZYCJI at=(0,195,7250,0)
  footer STOPKA at=(500,10700,7250,300)
    line LINE16 at=(0,0,7250,0)
    line LINE17 at=(0,290,7250,0)
    line LINE18 at=(7250,0,0,290)
    string GLO:WYDRUKOWANOZPROGRAMU at=(0,20,4500,150)
    string DOKHRAP:NUMER at=(5000,20,2000,150) align=right
)";

struct InvoiceLike {
  InvoiceLike() : rep(ReportLayout::Parse(kInvoice, "bench.kvl")) {
    rep.set("FIR:NAZWA_PELNA", "Przedsiębiorstwo Handlowe „Zbożex” Sp. z o.o.");
    rep.set("KON:NAZWA_PELNA", "Spółdzielnia Mleczarska w Łowiczu");
    rep.set("ADRESSPRZEDAWCY", "ul. Żelazna 12/4, 00-950 Warszawa");
    rep.set("ADRESNABYWCY", "ul. Ogrodowa 3, 99-400 Łowicz");
    rep.set("DOKHRAP:DATA_WYSTAWIENIA", "27.12.2024");
    rep.set("GLO:WYDRUKOWANOZPROGRAMU", "Wydrukowano z programu Orvane");
    rep.set("DOKHRAP:NUMER", "FV/2024/12/0042");
    rep.bind("LP", lp);
    rep.bind("TOWAR", towar);
    rep.bind("ILOSC", ilosc);
    rep.bind("NETTO", netto);
    rep.open();
    rep.setPreview(pages);
  }
  void printPages(int n) {
    for (int p = 0; p < n; ++p) {
      for (int r = 0; r < 13; ++r) {
        ++lp;
        towar = "Mąka pszenna typ 650, worek 25 kg, partia " + std::to_string(lp);
        ilosc = std::to_string(lp % 40 + 1) + ",000 kg";
        netto = kv::Decimal(lp % 997) * kv::Decimal::FromUnits(1234, 2);
        rep.print("POZYCJE");
      }
    }
    rep.endPage();
  }
  PageQueue pages;
  Report rep;
  long lp = 0;
  std::string towar, ilosc;
  kv::Decimal netto;
};

void EngineToQueue(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    InvoiceLike inv;
    inv.printPages(n);
    benchmark::DoNotOptimize(inv.pages.size());
  }
  state.SetComplexityN(n);
  state.counters["strony/s"] = benchmark::Counter(static_cast<double>(state.iterations() * n), benchmark::Counter::kIsRate);
}

// ---- A long printout of real invoice pages

// A page of another queue with its fonts, labels and images numbered in `to`.
Page Moved(const Page& page, const PageQueue& from, PageQueue& to) {
  Page p = page;
  for (Item& it : p.items) {
    if (it.kind == ItemKind::Text || it.kind == ItemKind::Barcode) it.font = to.fontId(from.font(it.font));
    if (it.kind == ItemKind::Image) it.text = to.imageId(from.image(it.text));
    it.label = to.labelId(from.label(it.label));
  }
  for (BandMark& b : p.bands) b.label = to.labelId(from.label(b.label));
  return p;
}

// The page as the engine printed it, before the queue joined its grid: every vertical line cut at
// the bands it runs through.
Page InPieces(const Page& page) {
  Page out = page;
  out.items.clear();
  std::vector<std::uint32_t> at(page.items.size() + 1, 0);
  for (std::size_t i = 0; i < page.items.size(); ++i) {
    at[i] = static_cast<std::uint32_t>(out.items.size());
    const Item& it = page.items[i];
    if (it.kind != ItemKind::Line || it.w != 0 || it.h <= 0) {
      out.items.push_back(it);
      continue;
    }
    int top = it.y;
    for (const BandMark& b : page.bands) {
      if (b.y <= top || b.y >= it.y + it.h) continue;
      Item piece = it;
      piece.y = top, piece.h = b.y - top;
      out.items.push_back(piece);
      top = b.y;
    }
    Item last = it;
    last.y = top, last.h = it.y + it.h - top;
    out.items.push_back(last);
  }
  at[page.items.size()] = static_cast<std::uint32_t>(out.items.size());
  for (BandMark& b : out.bands) b.firstItem = at[std::min<std::size_t>(b.firstItem, page.items.size())];
  return out;
}

struct Long {
  double peak = 0, pdfBytes = 0, residentQueue = 0, itemsPerPage = 0;
};
std::map<int, Long> gLong;

// The fullest page of the sixty-position invoice in its pieces, and the queue it came from; null
// with the run skipped when the invoice did not print.
const PageQueue* RealPage(benchmark::State& state, Page& page) {
  std::string why;
  const PageQueue* invoice = InvoicePages(state, kvbench::kSixtyPositions, why);
  if (!invoice) {
    state.SkipWithError(why.c_str());
    return nullptr;
  }
  std::size_t fullest = 0;
  for (std::size_t i = 0; i < invoice->size(); ++i)
    if (invoice->page(i).items.size() > invoice->page(fullest).items.size()) fullest = i;
  page = InPieces(invoice->page(fullest));
  return invoice;
}

void LongPrintout(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Page source;
  const PageQueue* invoice = RealPage(state, source);
  if (!invoice) return;
  Long& r = gLong[n];
  r.itemsPerPage = static_cast<double>(source.items.size());
  for (auto _ : state) {
    malloc_trim(0);                                 // what earlier runs freed goes back
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak resident size from here
    PageQueue q;
    q.setTitle(invoice->title());
    const Page page = Moved(source, *invoice, q);
    for (int i = 0; i < n; ++i) {
      Page p = page;
      p.number = i + 1;
      q.add(std::move(p));
    }
    kv::cpcs::ASSGNPGOFPG(q, "", "", 1, 0, 1, 1, 0, 1);
    r.residentQueue = static_cast<double>(q.memoryBytes());
    const std::string file = DemoPrintouts::Get(state).newFile("dlugi");
    if (!kv::pdf::WritePdf(q, file)) {
      state.SkipWithError(kv::pdf::LastPdfError().c_str());
      break;
    }
    state.PauseTiming();
    r.peak = kvbench::Resident()["VmHWM:"];
    std::error_code ec;
    r.pdfBytes = static_cast<double>(std::filesystem::file_size(file, ec)) / n;
    std::filesystem::remove(file, ec);
    state.ResumeTiming();
  }
  state.counters["strony/s"] = benchmark::Counter(static_cast<double>(state.iterations() * n), benchmark::Counter::kIsRate);
}

// Alternating repetitions, compared by their medians: the machine is shared and its load varies.
BENCHMARK(WriterOwn)->Arg(kvbench::kOnePageInvoice)->Arg(kvbench::kSixtyPositions)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(WriterQt)->Arg(kvbench::kOnePageInvoice)->Arg(kvbench::kSixtyPositions)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(WriterCairo)->Arg(kvbench::kOnePageInvoice)->Arg(kvbench::kSixtyPositions)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(EngineToQueue)->RangeMultiplier(10)->Range(100, 10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
// The same page a thousand times in a queue that keeps every page in memory: what a page takes there.
double gBytesPerPage = 0;
void QueueBytes(benchmark::State& state) {
  Page source;
  const PageQueue* invoice = RealPage(state, source);
  if (!invoice) return;
  for (auto _ : state) {
    PageQueue all;
    all.setMemoryBudget(0);
    const Page page = Moved(source, *invoice, all);
    const std::size_t empty = all.memoryBytes();
    for (int i = 0; i < 1000; ++i) all.add(page);
    gBytesPerPage = static_cast<double>(all.memoryBytes() - empty) / 1000;
  }
}

BENCHMARK(LongPrintout)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(QueueBytes)->Iterations(1)->Unit(benchmark::kMillisecond);

// The summary printed after the runs.
void PrintSummary(const kvbench::RunTimes& get) {
  std::printf("\nPodsumowanie\n");
  for (const char* id : {"1000001", "1000007"}) {
    const double own = get(std::string("WriterOwn/") + id), qt = get(std::string("WriterQt/") + id),
                 cairo = get(std::string("WriterCairo/") + id);
    if (own > 0 && qt > 0)
      std::printf("  faktura %s: zapis PDF %.2f ms, Qt %.2f ms: %.1f razy szybciej (cel: co najmniej 4)%s\n", id, own, qt,
                  qt / own, qt / own >= 4 ? "" : "  NIEOSIĄGNIĘTY");
    if (own > 0 && cairo > 0) std::printf("    cairo %.2f ms: %.1f razy wolniej niż własny\n", cairo, cairo / own);
    const double a = gBytes[std::string("WriterOwn/") + id], b = gBytes[std::string("WriterQt/") + id],
                 c = gBytes[std::string("WriterCairo/") + id];
    if (a > 0 && b > 0) std::printf("    plik: własny %.1f KB, Qt %.1f KB, cairo %.1f KB\n", a / 1024, b / 1024, c / 1024);
  }
  const double small = get("EngineToQueue/100"), large = get("EngineToQueue/10000");
  if (small > 0 && large > 0) std::printf("  druk do kolejki, 10 000 stron / 100 stron: %.1f (liniowo: 100)\n", large / small);
  for (const auto& [n, r] : gLong) {
    const double t = get("LongPrintout/" + std::to_string(n) + "/iterations:1");
    std::printf("  długi wydruk %d stron (%.0f pozycji na stronie): %.3f ms na stronę, szczyt pamięci %.1f MB,\n"
                "    kolejka w pamięci razem (strony w pliku) %.1f MB, PDF %.1f KB na stronę (cel: poniżej 11)\n",
                n, r.itemsPerPage, t / n, r.peak / (1024 * 1024), r.residentQueue / (1024 * 1024), r.pdfBytes / 1024);
  }
  if (gBytesPerPage > 0)
    std::printf("  strona faktury w pamięci kolejki: %.1f KB (cel: najwyżej 12)\n", gBytesPerPage / 1024);
  if (gLong.count(1000) && gLong.count(10000)) {
    const double t1 = get("LongPrintout/1000/iterations:1") / 1000, t10 = get("LongPrintout/10000/iterations:1") / 10000;
    std::printf("  czas na stronę 10 000 / 1 000: %.2f (płasko: 1), szczyt pamięci 10 000 stron %.1f MB (cel: poniżej 150), "
                "przyrost od 1 000 stron %.1f MB\n",
                t10 / t1, gLong[10000].peak / (1024 * 1024), (gLong[10000].peak - gLong[1000].peak) / (1024 * 1024));
  }
}

}  // namespace

int main(int argc, char** argv) { return kvbench::RunBenchmarks(argc, argv, PrintSummary); }
