/*
 * Runs printed reports through each output path: the text trace, PDF files, PNG images, the print
 * spooler and a Qt printer. A report prints bands into a PageQueue, the queue is stamped with page
 * totals or captions, and a writer then turns the finished queue into output. What comes out is
 * checked from outside, with pdfinfo, pdftotext and pdffonts on the PDF files and with pixel
 * samples on the images. Spooler, last error texts and current printer are process-wide state, so
 * tests that change the spooler or the draft mode put them back. A page count can be relied on
 * only after endPage.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QPrinter>

#include <regex>
#include <thread>

#include "platform/cpcs/cpcs.h"
#include "platform/pdf/pdf_writer.h"
#include "platform/runtime/report/barcode.h"
#include "platform/runtime/report/page_painter.h"
#include "platform/runtime/report/printer.h"
#include "platform/runtime/report/report.h"
#include "support/temp_dir.h"

namespace kv::report {
namespace {

// The sample report of layouts/sample_report.kvl, filled with `rows` goods.
struct SampleRun {
  explicit SampleRun(int rows, const std::string& footer = "Wydrukowano z programu Orvane") {
    // The report reads bound variables when a band prints, so the loop below only assigns new
    // values and calls print. Values given with set are fixed texts instead.
    rep.bind("LP", lp);
    rep.bind("ART:NAZWA", name);
    rep.bind("ILOSC", quantity);
    rep.bind("WARTOSC", value);
    rep.bind("SUMA", sum);
    rep.bind("UWAGI:TEKST", note);
    rep.set("GLO:WYDRUKOWANOZPROGRAMU", footer);
    rep.set("KODKRESKOWY", "590123412345");
    EXPECT_TRUE(rep.ok()) << rep.error();
    rep.open();
    rep.setPreview(pages);
    // The bound variable is itself the loop counter, so every WIERSZ band shows its own number.
    // After the loop it stands at rows + 1.
    for (lp = 1; lp <= rows; ++lp) {
      name = "Zażółć gęślą jaźń, towar nr " + std::to_string(lp);
      quantity = std::to_string(lp % 7 + 1) + " szt.";
      value = Decimal(lp) * Decimal::Parse("12.5").value();
      // The running total grows by 12.5 * lp before the row prints. For 200 rows it ends at 12.5 *
      // 20100 = 251250, which is what PODSUMOWANIE has to show.
      sum += value;
      rep.print("WIERSZ");
    }
    note = "Uwagi: ŻÓŁTA ŁÓDŹ, źdźbło, ćma.";
    rep.print("UWAGI");
    rep.print("PODSUMOWANIE");
    rep.endPage();
    // Must follow endPage: the number of pages is known only when the last one is finished, and
    // this call writes it into the pages already stored.
    cpcs::ASSGNPGOFPG(pages, "", "", 1, 0, 1, 1, 0, 1);
  }
  PageQueue pages;
  Report rep{"sample_report", "SAMPLE$REPORT"};
  long lp = 0;
  std::string name, quantity, note;
  Decimal value, sum;
};

// Runs an outside program and returns its standard output. A non-zero exit code marks the test as
// failed but does not stop it, so the caller still gets whatever was printed. The Poppler tools
// must be installed for the tests that call this.
std::string RunTool(const std::string& program, const std::vector<std::string>& args) {
  kvtest::ProgramResult r = kvtest::RunProgram(program, args);
  EXPECT_EQ(r.exitCode, 0) << program << ": " << r.err;
  return r.out;
}

// Counts occurrences that do not overlap, since the search goes on behind each match. The searched
// text must not be empty: the position would then never advance and the loop would not end.
int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

TEST(SampleReport, TwoHundredRowsToPdfPngAndTrace) {
  SampleRun run(200);
  // 50 rows of 190 fill the report area of 9500; the notes and the total open a fifth page.
  ASSERT_EQ(run.pages.size(), 5u);
  EXPECT_TRUE(run.rep.problems().empty()) << run.rep.problems().front();

  const std::string trace = TextTrace(run.pages);
  EXPECT_EQ(Count(trace, "  pasmo NAGLOWEK "), 5);
  EXPECT_EQ(Count(trace, "  pasmo WIERSZ "), 200);
  EXPECT_EQ(Count(trace, "  pasmo STOPKA "), 5);
  EXPECT_NE(trace.find("tekst CPCSPGOFPGSTR 7330,10720 420x150 \"5\""), std::string::npos) << trace.substr(0, 2000);
  EXPECT_EQ(trace.find("?PP?"), std::string::npos);
  EXPECT_NE(trace.find("\"Zażółć gęślą jaźń, towar nr 200\""), std::string::npos);
  // The bound text has 12 digits and the thirteenth is computed. Digits in odd places add up to
  // 17, those in even places to 22, and 17 + 3 * 22 = 83 needs 7 to reach 90.
  EXPECT_NE(trace.find("kod EAN13 KODKRESKOWY 6600,400 1150x330 \"5901234123457\""), std::string::npos);

  kvtest::TempDir dir;
  const std::string pdf = dir.file("zestawienie.pdf").string();
  ASSERT_TRUE(pdf::WritePdf(run.pages, pdf)) << pdf::LastPdfError();
  const std::string info = RunTool("pdfinfo", {pdf});
  EXPECT_NE(info.find("Pages:           5"), std::string::npos) << info;
  EXPECT_NE(info.find("Page size:       595 x 841 pts"), std::string::npos) << info;
  EXPECT_NE(info.find("Przykładowe zestawienie"), std::string::npos) << info;
  const std::string text = RunTool("pdftotext", {"-layout", pdf, "-"});
  EXPECT_NE(text.find("Zestawienie towarów – przykład"), std::string::npos);
  EXPECT_NE(text.find("Zażółć gęślą jaźń, towar nr 137"), std::string::npos);
  EXPECT_NE(text.find("ŻÓŁTA ŁÓDŹ, źdźbło, ćma."), std::string::npos);
  // The spacing between words depends on how pdftotext lays out the line, hence a pattern with
  // free white space instead of a plain search.
  EXPECT_TRUE(std::regex_search(text, std::regex("Strona\\s+5\\s+z\\s+5"))) << text.substr(text.size() - 600);
  const std::string fonts = RunTool("pdffonts", {pdf});
  EXPECT_NE(fonts.find("LiberationSans"), std::string::npos) << fonts;
  int fontLines = 0;
  // Matches a pdffonts row by name, type and encoding; the yes or no captured second is the "emb"
  // column.
  std::regex row("\\n(\\S+) +CID TrueType +Identity-H +(yes|no) ");
  for (auto it = std::sregex_iterator(fonts.begin(), fonts.end(), row); it != std::sregex_iterator(); ++it) {
    ++fontLines;
    EXPECT_EQ((*it)[2].str(), "yes") << (*it)[1].str() << " is not embedded";
  }
  // Without this the loop above would pass on no matching row at all, and the embedding check
  // would prove nothing.
  EXPECT_GE(fontLines, 2) << fonts;

  const std::vector<std::string> png = SavePagesPng(run.pages, dir.file("strona").string(), 100);
  ASSERT_EQ(png.size(), 5u);
  QImage first(QString::fromStdString(png[0]));
  ASSERT_FALSE(first.isNull());
  // At 100 dots per inch the page width of 8268 thousandths gives 826.8, rounded to 827, and the
  // height of 11693 gives 1169.3, rounded to 1169.
  EXPECT_EQ(first.width(), 827);
  EXPECT_EQ(first.height(), 1169);
  // Ink where the title stands, white paper in the margin.
  int dark = 0;
  for (int x = 50; x < 777; ++x)
    for (int y = 40; y < 70; ++y) dark += qGray(first.pixel(x, y)) < 128;
  EXPECT_GT(dark, 100);
  EXPECT_EQ(qGray(first.pixel(10, 10)), 255);
}

// The first page is landscape and the second portrait, yet pdfinfo must report the landscape size
// for both. A queue without pages returns false before a file appears.
TEST(PdfWriter, EveryPageTakesTheFirstPageSizeAndEmptyQueuesMakeNoFile) {
  kvtest::TempDir dir;
  PageQueue empty;
  EXPECT_FALSE(pdf::WritePdf(empty, dir.file("pusty.pdf").string()));
  EXPECT_FALSE(std::filesystem::exists(dir.file("pusty.pdf")));

  PageQueue q;
  Page a;
  a.width = 11693, a.height = 8268;  // landscape A4
  a.addText(ItemKind::Text, "poziomo").font = q.fontId(FontSpec{});
  Page b;
  b.width = 8268, b.height = 11693;
  q.add(a);
  q.add(b);
  const std::string file = dir.file("poziomo.pdf").string();
  ASSERT_TRUE(pdf::WritePdf(q, file));
  const std::string info = RunTool("pdfinfo", {"-f", "1", "-l", "2", file});
  EXPECT_EQ(Count(info, "size:  841 x 595 pts"), 2) << info;
  // Thousandths of an inch become points with the fraction cut off, not rounded: 8268 * 72 / 1000
  // = 595.296 gives 595, and 11693 gives 841.896, so 841.
  EXPECT_EQ(pdf::PointsOf(8268), 595);
  EXPECT_EQ(pdf::PointsOf(11693), 841);

  // The directory "brak" does not exist, so the file cannot be created and the failure has to
  // leave a message in LastPdfError.
  EXPECT_FALSE(pdf::WritePdf(q, (dir.path() / "brak" / "x.pdf").string()));
  EXPECT_NE(pdf::LastPdfError().find("Nie można zapisać pliku PDF"), std::string::npos) << pdf::LastPdfError();
}

// A file takes a new document only when it is complete: one begun and not finished, or failed,
// leaves the file as it was.
TEST(PdfWriter, AnUnfinishedDocumentLeavesTheFileAsItWas) {
  kvtest::TempDir dir;
  PageQueue q;
  Page a;
  a.width = 8268, a.height = 11693;
  a.addText(ItemKind::Text, "pierwsza").font = q.fontId(FontSpec{});
  q.add(a);
  const std::string file = dir.file("faktura.pdf").string();
  ASSERT_TRUE(pdf::WritePdf(q, file)) << pdf::LastPdfError();
  const std::string before = kvtest::ReadFile(file);
  ASSERT_FALSE(before.empty());
  {
    // The inner block ends the writer's life without EndDoc, so the comparison after the block
    // covers what its destructor leaves behind.
    pdf::WPDFCONTROL unfinished;
    ASSERT_TRUE(unfinished.BeginDoc(file));
    ASSERT_TRUE(unfinished.StartPage(595, 842));
    unfinished.DrawPage(q, 0);
    EXPECT_EQ(kvtest::ReadFile(file), before) << "nothing reaches the file before the end";
  }
  EXPECT_EQ(kvtest::ReadFile(file), before);
  {
    pdf::WPDFCONTROL empty;  // a document without pages fails
    ASSERT_TRUE(empty.BeginDoc(file));
    EXPECT_FALSE(empty.EndDoc());
  }
  EXPECT_EQ(kvtest::ReadFile(file), before);
  std::size_t files = 0;
  // The directory was made for this test alone, so any leftover of the two abandoned documents
  // would raise the count above the one invoice file.
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++files;
  EXPECT_EQ(files, 1u) << "no temporary file is left";
}

// Replaces the process-wide print spooler with one that records jobs, so no printer is needed. The
// installed function captures this fixture, so the destructor must remove it; otherwise a later
// print would call into a destroyed object.
class RecordingSpooler : public ::testing::Test {
 protected:
  struct Job {
    PrintJob job;
    std::size_t pages;
    // Receives the text trace of the whole queue as it stood when the job was printed.
    std::string firstCaption;
  };
  RecordingSpooler() {
    SetPrintSpooler([this](const PageQueue& pages, const PrintJob& job, std::string& error) {
      // With fail set the job is refused before it is recorded: jobs does not grow, and the error
      // text travels back to the caller of the print.
      if (fail) {
        error = "brak papieru";
        return false;
      }
      jobs.push_back({job, pages.size(), TextTrace(pages)});
      return true;
    });
  }
  ~RecordingSpooler() override { SetPrintSpooler(nullptr); }
  std::vector<Job> jobs;
  bool fail = false;
};

const char* kInvoice = R"(report F$REPORT "Faktura VAT" paper=(4000,3000) at=(200,200,3600,2400)
  detail NAGLOWEK height=300
    string D0 at=(0,0,3600,200) align=center
  detail POZYCJE height=400
    string TOWAR at=(0,0,2000,200)
)";

// The area is 2400 high, a heading takes 300 and an item 400. Page one holds a heading and items 0
// to 4 (2300), page two item 5, the second heading and items 6 to 9 (2300), page three items 10
// and 11. So there are three pages, but only two of them carry the caption, which is why the
// replacement below returns 2.
TEST_F(RecordingSpooler, CopiesCollationAndCaptionsRestampedIntoStoredPages) {
  Report rep(ReportLayout::Parse(kInvoice, "f.kvl"));
  PageQueue pages;
  std::string caption = "ORYGINAŁ", towar;
  rep.bind("D0", caption);
  rep.bind("TOWAR", towar);
  rep.open();
  rep.setPreview(pages);
  rep.setCopies(2);
  for (int i = 0; i < 12; ++i) {
    if (i % 6 == 0) rep.print("NAGLOWEK");
    towar = "ORYGINAŁ nr " + std::to_string(i);  // the caption's word inside another text
    rep.print("POZYCJE");
  }
  rep.endPage();
  ASSERT_EQ(pages.size(), 3u);

  // The first copy: the printer makes the report's copies.
  rep.markForPrint();
  ASSERT_TRUE(rep.close());
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].job.copies, 2);
  EXPECT_EQ(jobs[0].job.title, "Faktura VAT");
  // The two copies stay a number in the job; the queue handed over still has its three pages and
  // is not multiplied.
  EXPECT_EQ(jobs[0].pages, 3u);

  // A further copy from the stored pages: the caption replaced on every page where it stands.
  PageQueue copy = pages;
  EXPECT_EQ(cpcs::ASSGNPGOFPG(copy, "ORYGINAŁ", "KOPIA", 0, 8, 0, 0, 0, 0), 2);
  const std::string trace = TextTrace(copy);
  EXPECT_EQ(Count(trace, "\"KOPIA\""), 2);
  EXPECT_EQ(Count(trace, "\"ORYGINAŁ nr "), 12) << "other texts keep the word";
  EXPECT_EQ(Count(TextTrace(pages), "\"ORYGINAŁ\""), 2) << "the saved pages keep theirs";
  // One given page only.
  EXPECT_EQ(cpcs::ASSGNPGOFPG(copy, "KOPIA", "DUPLIKAT KOPII - wystawiono dnia 27.12.2024", 0, 5, 0, 0, 2, 0), 1);
  EXPECT_EQ(Count(TextTrace(copy), "\"DUPLIKAT KOPII - wystawiono dnia 27.12.2024\""), 1);
  EXPECT_EQ(Count(TextTrace(copy), "\"KOPIA\""), 1);
  // Item 11 does stand on page three, so the 0 shows that a replacement needs the whole text to
  // match, not that the page was wrong.
  EXPECT_EQ(copy.replaceText(3, "nr 11", "nr jedenaście"), 0) << "a text that only contains it";
  EXPECT_EQ(copy.replaceText(9, "KOPIA", "x"), 0) << "no such page";

  // HANDLECOPIES on a collating report: the queue carries the copies.
  Report again(ReportLayout::Parse(kInvoice, "f.kvl"));
  again.setCollate(true);
  again.open();
  again.setPreview(copy);
  cpcs::HANDLECOPIES(copy, 3);
  again.markForPrint();
  ASSERT_TRUE(again.close());
  ASSERT_EQ(jobs.size(), 2u);
  EXPECT_EQ(jobs[1].job.copies, 3);
  EXPECT_TRUE(jobs[1].job.collate);

  fail = true;
  EXPECT_FALSE(again.printPages(copy));
  // The message joins the report's title from the layout with the reason given by the spooler.
  EXPECT_EQ(LastPrintError(), "Nie wydrukowano „Faktura VAT”: brak papieru");
  fail = false;
  EXPECT_TRUE(again.printPages(copy));
  EXPECT_EQ(LastPrintError(), "") << "cleared by a print that succeeded";
}

// Collated copies repeat the whole sequence of pages, uncollated ones repeat each page in place. A
// copy count of 0 acts like 1 and leaves the pages as they are.
TEST(PageQueue, ExpandCopiesLaysPagesOutCollatedOrNot) {
  struct Case {
    int copies;
    bool collate;
    std::vector<int> order;
  } cases[] = {{3, true, {1, 2, 1, 2, 1, 2}}, {3, false, {1, 1, 1, 2, 2, 2}}, {1, true, {1, 2}}, {0, false, {1, 2}}};
  for (const auto& c : cases) {
    PageQueue q;
    for (int n = 1; n <= 2; ++n) {
      Page p;
      p.number = n;
      q.add(p);
    }
    q.setCopies(c.copies);
    q.setCollate(c.collate);
    q.expandCopies();
    std::vector<int> got;
    for (const auto& p : q.pages()) got.push_back(p.number);
    EXPECT_EQ(got, c.order) << c.copies << " " << c.collate;
    // Once the copies are real pages the count must drop to one at most, or a printer would
    // multiply them a second time.
    EXPECT_LE(q.copies(), 1);
  }
}

// Sixty rows make two pages, 50 rows on the first and the rest on the second. The PDF device gets
// 2 * copies pages: 2, 6 and 4 for the three cases.
TEST(PrinterRenderer, CopiesTheDeviceCannotMakeBecomePages) {
  SampleRun run(60);
  ASSERT_EQ(run.pages.size(), 2u);
  kvtest::TempDir dir;
  struct Case {
    int copies;
    bool collate;
    const char* firstPages;  // the page numbers printed on the first sheets
  } cases[] = {{1, false, "1 2"}, {3, true, "1 2 1"}, {2, false, "1 1 2"}};
  for (const auto& c : cases) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const std::string file = dir.file("druk" + std::to_string(c.copies) + ".pdf").string();
    printer.setOutputFileName(QString::fromStdString(file));
    PrintJob job;
    job.title = "Zestawienie";
    job.copies = c.copies;
    job.collate = c.collate;
    job.draft = true;
    std::string error;
    ASSERT_TRUE(PrintOnPrinter(printer, run.pages, job, error)) << error;
    const std::string info = RunTool("pdfinfo", {file});
    EXPECT_NE(info.find("Pages:           " + std::to_string(2 * c.copies)), std::string::npos) << info;
    std::string text = RunTool("pdftotext", {file, "-"});
    std::regex pageNo("Strona\\s+(\\d+)");
    std::string seen;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pageNo); it != std::sregex_iterator(); ++it)
      seen += (seen.empty() ? "" : " ") + (*it)[1].str();
    // Only the beginning is compared, which is enough to tell the orders apart: three collated
    // copies start "1 2 1", two uncollated ones "1 1 2".
    EXPECT_EQ(seen.substr(0, std::string(c.firstPages).size()), c.firstPages) << seen;
  }
  PageQueue empty;
  QPrinter printer;
  std::string error;
  EXPECT_FALSE(PrintOnPrinter(printer, empty, PrintJob{}, error));
  EXPECT_EQ(error, "Brak stron do wydruku.");
}

TEST(PrinterRenderer, UnknownPrinterIsAClearError) {
  PageQueue q;
  q.add(Page{});
  PrintJob job;
  job.device = "Drukarka_ktorej_nie_ma";
  job.title = "Próba";
  EXPECT_FALSE(SpoolPages(q, job));
  // An unknown printer still gets a usable resolution, 600, instead of an error.
  EXPECT_EQ(PrinterResolution("Drukarka_ktorej_nie_ma"), 600);
  EXPECT_NE(LastPrintError().find("Nie znaleziono drukarki „Drukarka_ktorej_nie_ma”"), std::string::npos)
      << LastPrintError();
  // Compares the two answers with each other and not with a fixed value, because the default
  // printer differs between machines.
  EXPECT_EQ(cpcs::SUPPORTED(cpcs::kPropCopies) == 1, PrinterSupports("", PrinterProperty::Copies));
  EXPECT_EQ(cpcs::SUPPORTED(999), 0);
  CurrentPrinter().draft = false;
  EXPECT_EQ(cpcs::SetPrinterDraftMode(), 1);
  EXPECT_TRUE(CurrentPrinter().draft);
  // The current printer's settings outlive the test, so draft is switched off again for whatever
  // runs next.
  CurrentPrinter().draft = false;
}

// Twelve digits are completed with a check digit and thirteen are verified, so a wrong last digit
// gives none. Hyphens are skipped, while letters or a wrong number of digits give none.
TEST(Barcodes, Ean13DigitsAndDrawing) {
  struct Case {
    const char* text;
    const char* digits;  // "" for none
  } cases[] = {{"590123412345", "5901234123457"}, {"5901234123457", "5901234123457"},
               {"5901234123458", ""},             {"590-1234-12345-7", "5901234123457"},
               {"59012341234", ""},               {"EAN 5901234123457", ""}};
  for (const auto& c : cases) EXPECT_EQ(Ean13Digits(c.text).value_or(""), c.digits) << c.text;
  auto shape = EncodeEan13("5901234123457");
  ASSERT_TRUE(shape);
  EXPECT_GT(shape->bars.size(), 20u);

  Report rep(ReportLayout::Parse(R"(report K paper=(3000,2000) at=(0,0,3000,2000)
  detail D height=1000
    string KODKRESKOWY at=(200,200,2000,700) font=("EFN KK EAN13",20)
)",
                                 "k.kvl"));
  PageQueue q;
  std::string code = "5901234123457";
  rep.bind("KODKRESKOWY", code);
  rep.open();
  rep.setPreview(q);
  rep.print("D");
  // The same control now holds a value that is no code: it prints as plain text and adds one
  // problem. The second band starts at 1000, so the text lands at 1000 + 200 = 1200.
  code = "nie kod";
  rep.print("D");
  rep.endPage();
  const std::string trace = TextTrace(q);
  EXPECT_NE(trace.find("kod EAN13 KODKRESKOWY 200,200 2000x700 \"5901234123457\""), std::string::npos) << trace;
  EXPECT_NE(trace.find("tekst KODKRESKOWY 200,1200 2000x700 \"nie kod\""), std::string::npos) << trace;
  ASSERT_EQ(rep.problems().size(), 1u);
  QImage image = RenderPage(q, 0, 200);
  int dark = 0;
  // At 200 dots per inch, columns 40 to 440 cover 200 to 2200 thousandths, the full width of the
  // code, and row 100 lies at 500, between its top at 200 and its bottom at 900.
  for (int x = 40; x < 440; ++x) dark += qGray(image.pixel(x, 100)) < 100;
  EXPECT_GT(dark, 100) << "bars across the middle of the code";
}

TEST(Images, FromFileAndBytesWithTheirNaturalSize) {
  kvtest::TempDir dir;
  QImage logo(192, 96, QImage::Format_RGB32);
  logo.fill(QColor(200, 0, 0));
  // Sets 96 dots per inch, rounded to 3780 per metre, so that 192 by 96 pixels measure 2 by 1
  // inches, or 2000 by 1000 in the report's units.
  logo.setDotsPerMeterX(static_cast<int>(96 / 0.0254 + 0.5));
  logo.setDotsPerMeterY(static_cast<int>(96 / 0.0254 + 0.5));
  const std::string file = dir.file("logo.png").string();
  ASSERT_TRUE(logo.save(QString::fromStdString(file)));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  logo.save(&buffer, "PNG");

  Report rep(ReportLayout::Parse(R"(report L paper=(4000,2000) at=(0,0,4000,2000)
  detail D height=1000
    image IMAGE1 at=(100,100,0,0)
)",
                                 "l.kvl"));
  ControlRef image = rep.control("IMAGE1");
  EXPECT_EQ(image.naturalWidth(), 0);
  ASSERT_TRUE(image.loadImage(file));
  EXPECT_EQ(image.naturalWidth(), 2000);
  EXPECT_EQ(image.naturalHeight(), 1000);
  rep.setUnits(Units::Millimetres);
  // The natural size follows the report's current units: 2 inches are 50.8 mm, given as 51. The
  // units are set back before printing because the layout's positions are in thousandths.
  EXPECT_EQ(image.naturalWidth(), 51);
  rep.setUnits(Units::Thousandths);
  PageQueue q;
  rep.open();
  rep.setPreview(q);
  rep.print("D");  // no size in the layout: the natural size
  ASSERT_TRUE(image.loadImage(bytes));
  // Multiplying first keeps the precision: 2000 * 5208 / 6667 gives 1562 and 1000 gives 781. The
  // page printed before keeps its 2000x1000, as the trace shows.
  image.setWidth(image.naturalWidth() * 5208 / 6667);
  image.setHeight(image.naturalHeight() * 5208 / 6667);
  rep.print("D");
  rep.endPage();
  const std::string trace = TextTrace(q);
  EXPECT_NE(trace.find("obraz IMAGE1 100,100 2000x1000"), std::string::npos) << trace;
  EXPECT_NE(trace.find("obraz IMAGE1 100,1100 1562x781"), std::string::npos) << trace;
  EXPECT_FALSE(image.loadImage(QByteArray("nie obraz")));
  EXPECT_FALSE(image.loadImage(dir.file("brak.png").string()));
  // Each of the two failed loads, bytes that are no image and a file that does not exist, returns
  // false and adds one problem.
  EXPECT_EQ(rep.problems().size(), 2u);
  QImage page = RenderPage(q, 0, 100);
  // At 100 dots per inch this pixel lies at 500,300 in thousandths, inside the first image, which
  // spans 100 to 2100 across and 100 to 1100 down.
  EXPECT_EQ(page.pixelColor(50, 30), QColor(200, 0, 0));
}

}  // namespace
}  // namespace kv::report

namespace kv::report {
namespace {

TEST(Threads, ReportsOnTwoThreadsAtOnce) {
  // Group printing runs reports on its own thread while the host prints on its own; the host's
  // application object is made on the main thread first, as the runtime does.
  ASSERT_TRUE(EnsureGuiApplication());
  kvtest::TempDir dir;
  std::vector<std::string> errors(2);
  std::vector<std::size_t> counts(2);
  // Each thread writes only its own slot and its own file. The vectors have their full size
  // beforehand, so no lock is needed, and the results are read only after both joins.
  auto run = [&](int i) {
    SampleRun sample(120 + i * 60);
    counts[static_cast<std::size_t>(i)] = sample.pages.size();
    if (!pdf::WritePdf(sample.pages, dir.file("w" + std::to_string(i) + ".pdf").string()))
      errors[static_cast<std::size_t>(i)] = pdf::LastPdfError();
  };
  std::thread a(run, 0), b(run, 1);
  a.join();
  b.join();
  EXPECT_EQ(errors, (std::vector<std::string>{"", ""}));
  // 120 rows need 50 + 50 + 20, three pages, and 180 rows need 50 + 50 + 50 + 30, four. The notes
  // and the total still fit on the last page.
  EXPECT_EQ(counts, (std::vector<std::size_t>{3, 4}));
  for (int i = 0; i < 2; ++i) {
    const std::string info = RunTool("pdfinfo", {dir.file("w" + std::to_string(i) + ".pdf").string()});
    EXPECT_NE(info.find("Pages:           " + std::to_string(counts[static_cast<std::size_t>(i)])), std::string::npos) << info;
  }
}

}  // namespace
}  // namespace kv::report
