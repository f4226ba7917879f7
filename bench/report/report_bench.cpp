// Benchmarks of the report engine.
//
//   EngineToPdf          an invoice-like page (60 texts, 20 lines) printed band by band into the
//                        page queue and written as PDF: pages per second
//   StraightToPdf        the same display list drawn straight with QPainter into a PDF (no engine)
//   EngineToQueue        printing alone, 100 to 10,000 pages: the cost must grow linearly
//   QueueMemory          bytes per page of a 10,000-page queue
//   QtPdfOnePage         Qt's PDF writer alone: one document of one page
//
// After the runs the program prints the engine's overhead (EngineToPdf / StraightToPdf, which must
// stay within 1.3), the memory per page and Qt's cost per one-page document.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "platform/pdf/pdf_writer.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/report/report.h"

#include "../support/run_times.h"

namespace {

using namespace kv::report;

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

struct Invoice {
  Invoice() : rep(ReportLayout::Parse(kInvoice, "bench.kvl")) {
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

std::string TempPdf(const char* name) { return (std::filesystem::temp_directory_path() / name).string(); }

void EngineToPdf(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    Invoice inv;
    inv.printPages(n);
    if (!kv::pdf::WritePdf(inv.pages, TempPdf("kv-bench-engine.pdf"))) state.SkipWithError("PDF not written");
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["strony/s"] = benchmark::Counter(static_cast<double>(state.iterations() * n), benchmark::Counter::kIsRate);
}

// The same display list, drawn without the engine: fonts made once, every item painted directly.
void StraightToPdf(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Invoice inv;
  inv.printPages(n);
  const PageQueue& q = inv.pages;
  for (auto _ : state) {
    QFile out(QString::fromStdString(TempPdf("kv-bench-straight.pdf")));
    out.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QPdfWriter writer(&out);
    writer.setResolution(1200);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    QPainter p(&writer);
    const double k = 1.2;
    std::vector<QFont> fonts;
    std::vector<QFontMetricsF> metrics;
    for (std::size_t f = 0; f < q.fontCount(); ++f) {
      fonts.push_back(MakeQFont(q.font(static_cast<std::uint16_t>(f))));
      metrics.emplace_back(fonts.back(), &writer);
    }
    for (std::size_t i = 0; i < q.size(); ++i) {
      if (i) writer.newPage();
      const Page& page = q.page(i);
      for (const Item& it : page.items) {
        if (it.kind == ItemKind::Text) {
          const auto t = page.textOf(it);
          const QString s = QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
          qreal x = it.x * k;
          if (it.align() == Align::Right) x += it.w * k - metrics[it.font].horizontalAdvance(s);
          else if (it.align() == Align::Center) x += (it.w * k - metrics[it.font].horizontalAdvance(s)) / 2;
          p.setFont(fonts[it.font]);
          p.setPen(Qt::black);
          p.drawText(QPointF(x, it.y * k + metrics[it.font].ascent()), s);
        } else if (it.kind == ItemKind::Line) {
          p.setPen(QPen(Qt::black, it.font * k));
          p.drawLine(QPointF(it.x * k, it.y * k), QPointF((it.x + it.w) * k, (it.y + it.h) * k));
        } else if (it.kind == ItemKind::Box) {
          p.setPen(QPen(Qt::black, it.font * k));
          p.drawRect(QRectF(it.x * k, it.y * k, it.w * k, it.h * k));
        }
      }
    }
    p.end();
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["strony/s"] = benchmark::Counter(static_cast<double>(state.iterations() * n), benchmark::Counter::kIsRate);
}

void EngineToQueue(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    Invoice inv;
    inv.printPages(n);
    benchmark::DoNotOptimize(inv.pages.size());
  }
  state.SetComplexityN(n);
  state.counters["strony/s"] = benchmark::Counter(static_cast<double>(state.iterations() * n), benchmark::Counter::kIsRate);
}

double gBytesPerPage = 0;

void QueueMemory(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    Invoice inv;
    inv.printPages(n);
    gBytesPerPage = static_cast<double>(inv.pages.memoryBytes()) / static_cast<double>(inv.pages.size());
  }
  state.counters["bajty/strona"] = gBytesPerPage;
}

void QtPdfOnePage(benchmark::State& state) {
  kv::report::EnsureGuiApplication();
  const QString file = QString::fromStdString(TempPdf("kv-bench-one.pdf"));
  const QFont font = MakeQFont(FontSpec{});
  for (auto _ : state) {
    QPdfWriter writer(file);
    writer.setResolution(1200);
    QPainter p(&writer);
    p.setFont(font);
    p.drawText(QPointF(1000, 1000), QStringLiteral("Faktura VAT nr FV/2024/12/0042"));
    p.end();
  }
}

// Alternating repetitions, compared by their medians: the machine is shared and its load varies.
BENCHMARK(EngineToPdf)->Arg(50)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(StraightToPdf)->Arg(50)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(EngineToQueue)->RangeMultiplier(10)->Range(100, 10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(QueueMemory)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(QtPdfOnePage)->Unit(benchmark::kMillisecond);

// The summary printed after the runs.
void PrintSummary(const kvbench::RunTimes& get) {
  const double engine = get("EngineToPdf/50"), straight = get("StraightToPdf/50");
  std::printf("\nPodsumowanie\n");
  if (engine > 0 && straight > 0)
    std::printf("  narzut silnika (silnik / QPainter wprost): %.2f (dopuszczalne 1,30)%s\n", engine / straight,
                engine / straight > 1.3 ? "  PRZEKROCZONE" : "");
  const double small = get("EngineToQueue/100"), large = get("EngineToQueue/10000");
  if (small > 0 && large > 0)
    std::printf("  koszt 10 000 stron / 100 stron: %.1f (liniowo: 100)\n", large / small);
  if (gBytesPerPage > 0) std::printf("  pamięć kolejki 10 000 stron: %.0f bajtów na stronę\n", gBytesPerPage);
  if (double one = get("QtPdfOnePage"); one > 0) std::printf("  zapis PDF Qt, dokument jednej strony: %.2f ms\n", one);
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  kv::report::EnsureGuiApplication();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  kvbench::RunTimes times;
  benchmark::RunSpecifiedBenchmarks(&times);
  PrintSummary(times);
  benchmark::Shutdown();
  return 0;
}
