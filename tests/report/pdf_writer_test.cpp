// The library's PDF writer against Qt's, page for page: every demo printout and a page of every kind
// of item are written by both; the pages rendered at 100 dots per inch look the same but for
// anti-aliasing, pdftotext reads the same text back, the fonts are embedded as subsets with their
// subset tags and ToUnicode maps, qpdf finds the file sound, and the document carries its title.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>

#include <filesystem>
#include <regex>

#include "db/demo/compensation_demo.h"
#include "db/demo/invoice_demo.h"
#include "db/demo/rr_invoice_demo.h"
#include "db/demo/wnt_invoice_demo.h"
#include "frame/dispatchers.h"
#include "frame/host_session.h"
#include "frame/lifecycle.h"
#include "platform/pdf/pdf_writer.h"
#include "platform/pdf/qt_pdf_writer.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/report/fonts.h"
#include "platform/runtime/report/page_painter.h"
#include "platform/runtime/report/printer.h"
#include "platform/kelda/kelda.h"
#include "shared/run_data.h"
#include "support/demo_database.h"
#include "support/temp_dir.h"

namespace kv::report {
namespace {

namespace fs = std::filesystem;

std::string Tool(const std::string& program, const std::vector<std::string>& args) {
  const kvtest::ProgramResult r = kvtest::RunProgram(program, args);
  EXPECT_EQ(r.exitCode, 0) << program << ": " << r.err << r.out;
  return r.out;
}

// Pages of a PDF rendered by pdftoppm at 100 dots per inch.
std::vector<QImage> Render(const fs::path& pdf) {
  const fs::path base = pdf.parent_path() / (pdf.stem().string() + "-strona");
  Tool("pdftoppm", {"-r", "100", "-png", pdf.string(), base.string()});
  std::vector<QImage> pages;
  for (int n = 1;; ++n) {
    QImage page;
    for (const char* digits : {"%d", "%02d", "%03d"}) {
      char number[16];
      std::snprintf(number, sizeof number, digits, n);
      const fs::path png = base.string() + "-" + number + ".png";
      if (fs::exists(png)) {
        page = QImage(QString::fromStdString(png.string())).convertToFormat(QImage::Format_RGB32);
        break;
      }
    }
    if (page.isNull()) break;
    pages.push_back(page);
  }
  return pages;
}

// Pixels where the two pages differ by more than anti-aliasing explains: each page blurred over
// three by three pixels, then compared. An edge drawn a fraction of a dot aside shades the pixels
// along it differently, but the ink around them stays the same; a text, line or box missing or out
// of place changes it.
int DifferentPixels(const QImage& a, const QImage& b, const std::vector<QRect>& skip = {}) {
  if (a.size() != b.size()) return a.width() * a.height() + 1;
  constexpr int kTolerance = 40;
  const int w = a.width(), h = a.height();
  // Sums over three by three pixels, channel by channel (nine times the mean).
  auto blurred = [&](const QImage& im) {
    std::vector<int> rows(static_cast<std::size_t>(w) * h * 3), out(rows.size());
    for (int y = 0; y < h; ++y) {
      const auto* line = reinterpret_cast<const QRgb*>(im.constScanLine(y));
      for (int x = 0; x < w; ++x)
        for (int c = 0; c < 3; ++c) {
          int sum = 0;
          for (int u = std::max(0, x - 1); u <= std::min(w - 1, x + 1); ++u) sum += (line[u] >> (16 - 8 * c)) & 0xFF;
          if (x == 0 || x == w - 1) sum = sum * 3 / 2;
          rows[(static_cast<std::size_t>(y) * w + x) * 3 + c] = sum;
        }
    }
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        for (int c = 0; c < 3; ++c) {
          int sum = 0;
          for (int v = std::max(0, y - 1); v <= std::min(h - 1, y + 1); ++v) sum += rows[(static_cast<std::size_t>(v) * w + x) * 3 + c];
          if (y == 0 || y == h - 1) sum = sum * 3 / 2;
          out[(static_cast<std::size_t>(y) * w + x) * 3 + c] = sum;
        }
    return out;
  };
  const std::vector<int> p = blurred(a), q = blurred(b);
  int differ = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 3;
      bool different = false;
      for (int c = 0; c < 3; ++c) different = different || std::abs(p[i + c] - q[i + c]) > 9 * kTolerance;
      if (different && std::none_of(skip.begin(), skip.end(), [&](const QRect& r) { return r.contains(x, y); }))
        ++differ;
    }
  return differ;
}

// What may differ on a page: a few pixels, far fewer than one character of 8 points darkens.
constexpr int kMostDifferentPixels = 4;

std::string Squeezed(const std::string& text) { return std::regex_replace(text, std::regex(" +"), " "); }

// The places of a page's images at 100 dots per inch. Qt stores pictures as JPEG, which shades
// sharp edges drawn for the test; those are compared with their own pixels instead.
std::vector<QRect> ImagesOf(const Page& page) {
  std::vector<QRect> out;
  for (const Item& it : page.items)
    if (it.kind == ItemKind::Image) out.emplace_back(it.x / 10 - 2, it.y / 10 - 2, it.w / 10 + 4, it.h / 10 + 4);
  return out;
}

// The queue written by both writers and compared on every point; the text read back is Qt's, unless
// Qt reads its own text wrongly (ligatures, characters of fallback faces): then it is checked apart.
void ExpectLikeQt(const PageQueue& pages, const fs::path& folder, const std::string& name, bool sameTextAsQt = true,
                  bool comparePictures = true) {
  SCOPED_TRACE(name);
  const fs::path ours = folder / (name + ".pdf"), qt = folder / (name + "-qt.pdf");
  ASSERT_TRUE(pdf::WritePdf(pages, ours.string())) << pdf::LastPdfError();
  ASSERT_TRUE(pdf::WritePdfWithQt(pages, qt.string())) << pdf::LastPdfError();

  const kvtest::ProgramResult check = kvtest::RunProgram("qpdf", {"--check", ours.string()});
  EXPECT_EQ(check.exitCode, 0) << check.out << check.err;

  const std::string info = Tool("pdfinfo", {ours.string()}), qtInfo = Tool("pdfinfo", {qt.string()});
  EXPECT_NE(info.find("Title:           " + pages.title() + "\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Creator:         Kolvantera\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Pages:           " + std::to_string(pages.size()) + "\n"), std::string::npos) << info;
  for (const char* line : {"Page size:", "Page rot:"}) {
    const auto at = info.find(line), qtAt = qtInfo.find(line);
    ASSERT_NE(at, std::string::npos) << info;
    EXPECT_EQ(info.substr(at, info.find('\n', at) - at), qtInfo.substr(qtAt, qtInfo.find('\n', qtAt) - qtAt));
  }

  // Every font a subset (six capitals and "+" before its name), embedded, with its Unicode map.
  const std::string fonts = Tool("pdffonts", {ours.string()});
  const std::regex row("\\n(\\S+) +CID TrueType +Identity-H +(yes|no) +(yes|no) +(yes|no) ");
  int count = 0;
  for (auto it = std::sregex_iterator(fonts.begin(), fonts.end(), row); it != std::sregex_iterator(); ++it, ++count) {
    const std::string font = (*it)[1];
    EXPECT_TRUE(std::regex_match(font, std::regex("[A-Z]{6}\\+.+"))) << font;
    EXPECT_EQ((*it)[2].str() + (*it)[3].str() + (*it)[4].str(), "yesyesyes") << font;
  }
  EXPECT_GT(count, 0) << fonts;

  if (sameTextAsQt) {
    EXPECT_EQ(Tool("pdftotext", {ours.string(), "-"}), Tool("pdftotext", {qt.string(), "-"}));
    EXPECT_EQ(Squeezed(Tool("pdftotext", {"-layout", ours.string(), "-"})),
              Squeezed(Tool("pdftotext", {"-layout", qt.string(), "-"})));
  }

  const std::vector<QImage> a = Render(ours), b = Render(qt);
  ASSERT_EQ(a.size(), pages.size());
  ASSERT_EQ(b.size(), pages.size());
  for (std::size_t i = 0; i < a.size(); ++i)
    EXPECT_LE(DifferentPixels(a[i], b[i], comparePictures ? std::vector<QRect>{} : ImagesOf(pages.page(i))),
              kMostDifferentPixels)
        << "strona " << i + 1;
}

// The demo printouts, as `kolvantera demo` lists them: the first cash voucher, every demo invoice
// and the reverse-charge statement of the first half of 2024.
struct Printout {
  double report = 0, document = 0;
  std::string name;
  std::string from, to;  // the period of a report over one
};

class DemoPrintoutsPdf : public kvtest::DemoDatabase {
 protected:
  void SetUp() override {
    DemoDatabase::SetUp();
    SetPrintSpooler([this](const PageQueue& p, const PrintJob&, std::string&) {
      printed = p;
      return true;
    });
  }
  void TearDown() override {
    SetPrintSpooler(nullptr);
    DemoDatabase::TearDown();
  }
  // The RR invoices of the demo: a farmer with a PESEL and one with NIP, PESEL and no date of issue.
  static constexpr double kFakturyRR[] = {productdb::kRRPesel, productdb::kRRNipPesel};
  // The WNT invoices of the demo: an acquisition in euro of 2014 and a supplier of a five-line name.
  static constexpr double kFakturyWNT[] = {productdb::kWnt2014Ebc, productdb::kWntDlugaNazwa};
  std::vector<Printout> Printouts() {
    std::vector<Printout> out;
    const std::string kp = Value(
        "select d.ID_DOKUMENTU_FINANSOWEGO from DOKUMENT_FINANSOWY d join TYP_DOKUMENTU_FINANSOWEGO t on "
        "t.ID_TYPU = d.ID_TYPU where t.SYGNATURA = 'KP' and d.SYM_WAL = '' order by d.DATA, d.ID_DOKUMENTU_FINANSOWEGO");
    if (!kp.empty()) out.push_back({111, std::stod(kp), "dowod-" + kp});
    for (const auto& f : productdb::DemoInvoices())
      out.push_back({static_cast<double>(f.report), f.id, "faktura-" + std::to_string(static_cast<long long>(f.id))});
    out.push_back({217, 0, "obrot-odwrotny", "2024-01-01", "2024-06-30"});
    const double nota = productdb::DemoCompensationNotes().front().id;
    out.push_back({113, nota, "kompensata-" + std::to_string(static_cast<long long>(nota))});
    for (double id : kFakturyRR) out.push_back({45, id, "faktura-rr-" + std::to_string(static_cast<long long>(id))});
    for (double id : kFakturyWNT) out.push_back({48, id, "faktura-wnt-" + std::to_string(static_cast<long long>(id))});
    return out;
  }
  // Prints as `kolvantera run` does: the host's session, then the report through its dispatcher.
  bool Print(const Printout& p) {
    printed.clear();
    SesjaHosta session;
    session.report = p.report;
    session.from = p.from;
    session.to = p.to;
    if (!UstawSesjeHosta(session).empty()) return false;
    KOLVANTERA_INIT(nullptr, nullptr);
    automation::Script script;
    ExecRaport(p.report, p.document, 0);
    return kelda::GLOBALRESPONSE == 1 && !printed.empty();
  }
  PageQueue printed;
};

class EveryDemoPrintout : public DemoPrintoutsPdf, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(EveryDemoPrintout, LooksAndReadsAsQtWroteIt) {
  kvtest::TempDir dir;
  const std::vector<Printout> printouts = Printouts();
  ASSERT_EQ(printouts.size(), productdb::DemoInvoices().size() + 7);
  ASSERT_LT(GetParam(), printouts.size());
  const Printout& p = printouts[GetParam()];
  ASSERT_TRUE(Print(p)) << p.name;
  ExpectLikeQt(printed, dir.path(), p.name);
}

// The first cash voucher, the demo invoices in their order, the reverse-charge statement, the first
// compensation note, two RR invoices, two WNT invoices.
INSTANTIATE_TEST_SUITE_P(DemoPrintouts, EveryDemoPrintout,
                         ::testing::Range<std::size_t>(0, productdb::DemoInvoices().size() + 7));

// The comparison sees a fault: a page without a short word ("NIP:") is told apart.
TEST_F(DemoPrintoutsPdf, APageMissingAWordIsToldApart) {
  kvtest::TempDir dir;
  ASSERT_TRUE(Print({1, productdb::DemoInvoices().front().id, "faktura"}));
  ASSERT_EQ(printed.size(), 1u);
  PageQueue broken = printed;
  ASSERT_GT(broken.replaceText(1, "NIP:", ""), 0);
  const fs::path a = dir.file("bez.pdf"), b = dir.file("z.pdf");
  ASSERT_TRUE(pdf::WritePdf(broken, a.string()));
  ASSERT_TRUE(pdf::WritePdfWithQt(printed, b.string()));
  const auto x = Render(a), y = Render(b);
  ASSERT_EQ(x.size(), 1u);
  ASSERT_EQ(y.size(), 1u);
  EXPECT_GT(DifferentPixels(x[0], y[0]), kMostDifferentPixels);
}

// A page of every kind of item the engine draws: texts in every alignment and style (underlined,
// struck out, bold, italic, coloured, other faces, other scripts and characters of fallback faces),
// lines of every width and direction, boxes with and without border and fill, a text's background,
// images with and without transparency, bar codes; upright and landscape.
PageQueue EveryKind(int width, int height) {
  PageQueue q;
  q.setTitle("Wszystkie rodzaje – zażółć gęślą jaźń");
  Page p;
  p.width = width, p.height = height;
  auto add = [&](ItemKind kind, int x, int y, int w, int h) -> Item& {
    Item& it = p.items.emplace_back();
    it.kind = kind;
    it.x = x, it.y = y, it.w = w, it.h = h;
    return it;
  };
  auto text = [&](std::string_view s, int x, int y, int w, const FontSpec& f, Align a = Align::Left,
                  Color c = kBlack) {
    Item& it = p.addText(ItemKind::Text, s);
    it.x = x, it.y = y, it.w = w, it.h = 200;
    it.font = q.fontId(f);
    it.flags = static_cast<std::uint8_t>(a);
    it.color = c;
  };
  auto font = [](const char* family, double size, int style = kFontNormal) {
    FontSpec f;
    f.family = family;
    f.size = size;
    f.setStyle(style);
    return f;
  };
  int y = 400;
  for (Align a : {Align::Left, Align::Center, Align::Right}) {
    text("Zażółć gęślą jaźń – „cudzysłów” 1 234,56 zł", 500, y, 5000, font("Arial", 9), a);
    y += 220;
  }
  text("Podkreślony i przekreślony", 500, y, 4000, font("Arial", 10, kFontUnderline + kFontStrikeout));
  text("Pogrubiony kursywą", 4500, y, 3000, font("Arial", 10, kFontBold + kFontItalic), Align::Left, Rgb(200, 0, 0));
  y += 260;
  text("Times New Roman, Courier New i Verdana: office ffi", 500, y, 7000, font("Times New Roman", 11));
  y += 260;
  text("Courier New 0123456789", 500, y, 7000, font("Courier New", 8));
  text("Verdana: office, afflict", 4000, y, 3000, font("Verdana", 8));
  y += 260;
  text("Ελληνικά, русский, 中文 i tab\tpo tabulatorze", 500, y, 7000, font("Arial", 9));
  y += 300;
  for (int w : {0, 3, 7, 20}) {
    Item& l = add(ItemKind::Line, 500, y, 7000, 0);
    l.font = static_cast<std::uint16_t>(w);
    y += 60;
  }
  Item& up = add(ItemKind::Line, 7500, y + 600, -2000, -500);
  up.font = 5;
  up.color = Rgb(0, 0, 255);
  Item& boxed = add(ItemKind::Box, 500, y, 2000, 600);
  boxed.font = 7;
  boxed.fill = Rgb(227, 227, 227);
  Item& border = add(ItemKind::Box, 2700, y, 2000, 600);
  border.font = 10;
  border.color = Rgb(0, 128, 0);
  Item& background = add(ItemKind::Box, 4900, y, 2000, 300);
  background.color = kNoColor;
  background.fill = Rgb(255, 255, 180);
  background.flags = kBackground;
  text("Tekst na tle", 4900, y + 50, 2000, font("Arial", 8), Align::Center);
  y += 800;
  QImage photo(120, 60, QImage::Format_RGB32);
  for (int i = 0; i < 120; ++i)
    for (int j = 0; j < 60; ++j) photo.setPixel(i, j, qRgb(i * 2, j * 4, 255 - i));
  Item& a = add(ItemKind::Image, 500, y, 1500, 750);
  a.text = q.imageId(photo);
  QImage shade(40, 40, QImage::Format_ARGB32);
  shade.fill(QColor(200, 30, 30, 128));
  {
    QPainter painter(&shade);
    painter.fillRect(0, 0, 20, 20, Qt::blue);
  }
  Item& b = add(ItemKind::Image, 2200, y, 750, 750);
  b.text = q.imageId(shade);
  Item& code = p.addText(ItemKind::Barcode, "5901234123457");
  code.x = 3300, code.y = y, code.w = 1500, code.h = 700;
  code.font = q.fontId(FontSpec{});
  q.add(p);
  return q;
}

TEST(PdfWriter, EveryKindOfItemLooksAsQtDrawsIt) {
  ASSERT_TRUE(EnsureGuiApplication());
  kvtest::TempDir dir;
  const PageQueue upright = EveryKind(8268, 11693);
  ExpectLikeQt(upright, dir.path(), "pionowo", false, false);
  ExpectLikeQt(EveryKind(11693, 8268), dir.path(), "poziomo", false, false);
  // Text copies and searches as it was printed: Polish letters, ligatures as their letters, other
  // scripts and characters of fallback faces.
  const std::string text = Tool("pdftotext", {dir.file("pionowo.pdf").string(), "-"});
  for (const char* s : {"Zażółć gęślą jaźń – „cudzysłów” 1 234,56 zł", "Podkreślony i przekreślony",
                        "Pogrubiony kursywą", "office ffi", "Verdana: office, afflict", "Ελληνικά, русский, 中文",
                        "Tekst na tle", "901234"})
    EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
  // The images show their own pixels: the middle of each, and of the picture's blue corner.
  const std::vector<QImage> pages = Render(dir.file("pionowo.pdf"));
  ASSERT_EQ(pages.size(), 1u);
  const Page page = upright.page(0);
  std::vector<Item> images;
  for (const Item& it : page.items)
    if (it.kind == ItemKind::Image) images.push_back(it);
  ASSERT_EQ(images.size(), 2u);
  auto at = [&](const Item& it, double fx, double fy) {
    return pages[0].pixel(static_cast<int>((it.x + it.w * fx) / 10), static_cast<int>((it.y + it.h * fy) / 10));
  };
  auto close = [](QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) < 12 && std::abs(qGreen(a) - qGreen(b)) < 12 && std::abs(qBlue(a) - qBlue(b)) < 12;
  };
  const QImage& photo = upright.image(images[0].text);
  EXPECT_TRUE(close(at(images[0], 0.5, 0.5), photo.pixel(60, 30)));
  EXPECT_TRUE(close(at(images[1], 0.25, 0.25), qRgb(0, 0, 255)));
  EXPECT_TRUE(close(at(images[1], 0.75, 0.75), qRgb(227, 142, 142)));  // half red over white paper
}

// The steps of the kit put pages of several queues into one document, each at its own size.
TEST(PdfWriter, PagesOfSeveralQueuesInOneDocument) {
  ASSERT_TRUE(EnsureGuiApplication());
  kvtest::TempDir dir;
  const PageQueue upright = EveryKind(8268, 11693), wide = EveryKind(11693, 8268);
  const std::string file = dir.file("razem.pdf").string();
  pdf::WPDFCONTROL pdf;
  pdf.SetTitle("Razem");
  ASSERT_TRUE(pdf.BeginDoc(file));
  for (const PageQueue* q : {&upright, &wide, &upright}) {
    ASSERT_TRUE(pdf.StartPage(pdf::PointsOf(q->page(0).width), pdf::PointsOf(q->page(0).height)));
    pdf.DrawPage(*q, 0);
    pdf.EndPage();
  }
  ASSERT_TRUE(pdf.EndDoc()) << pdf::LastPdfError();
  EXPECT_EQ(kvtest::RunProgram("qpdf", {"--check", file}).exitCode, 0);
  const std::string info = Tool("pdfinfo", {"-f", "1", "-l", "3", file});
  EXPECT_NE(info.find("Page    1 size:  595 x 841 pts"), std::string::npos) << info;
  EXPECT_NE(info.find("Page    2 size:  841 x 595 pts"), std::string::npos) << info;
  const std::string text = Tool("pdftotext", {file, "-"});
  std::size_t n = 0;
  for (auto at = text.find("Zażółć gęślą jaźń"); at != std::string::npos; at = text.find("Zażółć gęślą jaźń", at + 1)) ++n;
  EXPECT_EQ(n, 9u);
}

}  // namespace
}  // namespace kv::report
