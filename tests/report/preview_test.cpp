/*
 * Checks the preview in two halves: page, zoom and drawing arithmetic on a bare PreviewPages, then
 * the whole window driven by an automation script. Both are fed queues of A4 pages that differ
 * only in their number. In the window tests the script's steps are set up before Display is
 * called, because the steps are what close the window and let Display return. Inspect steps copy
 * what the window shows into locals, which are compared afterwards, and the returned bool says
 * whether printing was chosen.
 */
#include <gtest/gtest.h>

#include <QColor>

#include "platform/runtime/report/preview_pages.h"

namespace kv::report {
namespace {

PageQueue Pages(int n) {
  PageQueue q;
  for (int i = 1; i <= n; ++i) {
    Page p;
    // Sizes are in thousandths of an inch: the page is 8.268 x 11.693 inches, and the box below is
    // a 2 inch square one inch from the left and top edges.
    p.width = 8268, p.height = 11693;
    p.number = i;
    Item& box = p.items.emplace_back();
    box.kind = ItemKind::Box;
    box.x = 1000, box.y = 1000, box.w = 2000, box.h = 2000;
    box.fill = kBlack;
    q.add(p);
  }
  return q;
}

TEST(PreviewPages, MovesBetweenPagesWithinTheQueue) {
  PageQueue q = Pages(5);
  PreviewPages v(q);
  EXPECT_EQ(v.page(), 1);
  // Each step starts from the page the step before it left, so the order of the table matters.
  // Moves past either end stop there: next on page 5 stays at 5, setPage(99) gives 5 and
  // setPage(-3) gives 1.
  struct Step {
    void (*move)(PreviewPages&);
    int page;
  } steps[] = {{[](PreviewPages& p) { p.next(); }, 2},      {[](PreviewPages& p) { p.last(); }, 5},
               {[](PreviewPages& p) { p.next(); }, 5},      {[](PreviewPages& p) { p.previous(); }, 4},
               {[](PreviewPages& p) { p.first(); }, 1},     {[](PreviewPages& p) { p.previous(); }, 1},
               {[](PreviewPages& p) { p.setPage(99); }, 5}, {[](PreviewPages& p) { p.setPage(-3); }, 1}};
  for (const auto& s : steps) {
    s.move(v);
    EXPECT_EQ(v.page(), s.page);
  }
  // Two pages side by side move by two; the last sheet starts at page 5.
  v.setLayout(2, 1);
  v.next();
  EXPECT_EQ(v.page(), 3);
  v.last();
  EXPECT_EQ(v.page(), 5);
  PageQueue none;
  PreviewPages empty(none);
  empty.next();
  EXPECT_EQ(empty.page(), 0);
  EXPECT_TRUE(empty.render(100, 100).isNull() || qGray(empty.render(100, 100).pixel(50, 50)) == 128);
}

TEST(PreviewPages, ZoomStepsAndFits) {
  PageQueue q = Pages(1);
  PreviewPages v(q);
  v.setZoom(120);
  // The zoom scales 96 dots per inch: 8.268 x 115.2 is 952 and 11.693 x 115.2 is 1347. The 24 is
  // 12 pixels of desk on both sides of the page.
  EXPECT_EQ(v.sheetSize(), QSize(952 + 24, 1347 + 24));  // A4 at 115.2 dots per inch
  // From a zoom between two steps the move goes to the neighbouring step: 110 goes up to 120 and
  // 130 goes down to 120.
  struct Case {
    bool in;
    int from, to;
  } cases[] = {{true, 120, 150}, {true, 400, 800}, {true, 110, 120}, {false, 120, 100},
               {false, 25, 10},  {false, 130, 120}};
  for (const auto& c : cases) {
    v.setZoom(c.from);
    c.in ? v.zoomIn() : v.zoomOut();
    EXPECT_EQ(v.zoom(), c.to) << c.from << (c.in ? " +" : " -");
  }
  v.setZoom(5000);
  EXPECT_EQ(v.zoom(), PreviewPages::kMaxZoom);
  v.fitWidth(1000);
  // The two bounds together ask for a tight fit: a much smaller sheet would also stay within 1000
  // pixels.
  EXPECT_LE(v.sheetSize().width(), 1000);
  EXPECT_GE(v.sheetSize().width(), 990);
  v.fitPage(1000, 700);
  EXPECT_LE(v.sheetSize().height(), 700);
}

TEST(PreviewPages, RendersThePagesOnTheDesk) {
  PageQueue q = Pages(3);
  PreviewPages v(q);
  v.setZoom(50);  // 48 dots per inch: a page 397 x 561
  v.setLayout(2, 1);
  QImage image = v.render(900, 600);
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(qGray(image.pixel(5, 5)), 128) << "the desk";
  EXPECT_EQ(qGray(image.pixel(20, 20)), 255) << "the first page's paper";
  // At 48 dots per inch the box covers 48 to 144 within the page, which is 60 to 156 in the image
  // after the 12 pixel margin, so 84 lies inside it.
  EXPECT_EQ(qGray(image.pixel(12 + 72, 12 + 72)), 0) << "its black box";
  EXPECT_EQ(qGray(image.pixel(12 + 397 + 12 + 20, 20)), 255) << "the second page beside it";
  // Scrolled: the sheet moves left.
  QImage scrolled = v.render(900, 600, 100, 0);
  EXPECT_EQ(qGray(scrolled.pixel(30, 84)), 0) << "the box now from -40 to 56";
  EXPECT_EQ(qGray(scrolled.pixel(80, 84)), 255);
}

}  // namespace
}  // namespace kv::report

#include <QImage>

#include "platform/classes/ini_class.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/report/print_preview.h"
#include "platform/runtime/window.h"
#include "support/temp_dir.h"

namespace kv::report {
namespace {

class Preview : public ::testing::Test {
 protected:
  Preview() : pages(Pages(3)) { ini.Init(dir.file("kolvantera.ini").string()); }
  // A zoom of -1 keeps the 120 set here, while 0 asks for the whole page. A new preview is made
  // for each call, so a window's placement reaches it through ini.
  bool show(int zoom = -1) {
    PrintPreviewClass preview;
    preview.Init(pages);
    preview.SetZoomPercentile(120);
    preview.SetIniManager(&ini);
    return preview.Display(zoom, 1, 1, 1);
  }
  // Declared before ini, so the directory is still there when ini is destroyed.
  kvtest::TempDir dir;
  classes::INIClass ini;
  PageQueue pages;
};

TEST_F(Preview, OpensUnderAutomationMovesZoomsAndAnswersPrint) {
  automation::Script script;
  auto page = [](runtime::Window& w) { return w["?STRONA"].GetValue().toInt(); };
  std::vector<long long> seen;
  std::vector<std::string> states;
  const char* keep = std::getenv("KV_PREVIEW_PNG");  // to look at the window
  const std::string png = keep ? std::string(keep) : dir.file("podglad.png").string();
  script.OnWindow("PodgladWydruku")
      .Inspect([&](runtime::Window& w) {
        seen.push_back(page(w));
        // Choice counts from 1 and Entries from 0, hence the subtraction. A Choice of 0, which the
        // whole page zoom gives, has no entry and must not be looked up this way.
        states.push_back(w["?LICZBASTRON"].Text() + (w["?POPRZEDNIA"].Disabled() ? " początek" : "") +
                         " " + w["?POWIEKSZENIE"].Entries()[static_cast<std::size_t>(w["?POWIEKSZENIE"].Choice() - 1)]);
      })
      .Press("?NASTEPNA")
      .Inspect([&](runtime::Window& w) { seen.push_back(page(w)); })
      .Press("?OSTATNIA")
      .Inspect([&](runtime::Window& w) {
        seen.push_back(page(w));
        states.push_back(w["?NASTEPNA"].Disabled() ? "koniec" : "");
      })
      .Type("?STRONA", "2")
      .Inspect([&](runtime::Window& w) { seen.push_back(page(w)); })
      .Press("?POWIEKSZ")
      .Inspect([&](runtime::Window& w) {
        states.push_back(w["?POWIEKSZENIE"].Entries()[static_cast<std::size_t>(w["?POWIEKSZENIE"].Choice() - 1)]);
      })
      .SavePng(png)
      .Press("?DRUKUJ");
  EXPECT_TRUE(show()) << "Drukuj answers print";
  // The message is evaluated only when the check fails, so front() is not reached with an empty
  // list.
  EXPECT_TRUE(script.Failures().empty()) << script.Failures().front();
  EXPECT_EQ(seen, (std::vector<long long>{1, 2, 3, 2}));
  ASSERT_EQ(states.size(), 3u);
  EXPECT_EQ(states[0], "z 3 początek 120 %");
  EXPECT_EQ(states[1], "koniec");
  EXPECT_EQ(states[2], "150 %");
  // The window shows a page: white paper on the grey desk.
  QImage shot(QString::fromStdString(png));
  ASSERT_FALSE(shot.isNull());
  int white = 0, grey = 0;
  // Samples the lower half every 7 pixels each way and counts exact matches only: 255 for paper
  // and 128 for desk, the same values the render test reads.
  for (int y = shot.height() / 2; y < shot.height(); y += 7)
    for (int x = 0; x < shot.width(); x += 7) {
      const int g = qGray(shot.pixel(x, y));
      white += g == 255;
      grey += g == 128;
    }
  EXPECT_GT(white, 50);
  EXPECT_GT(grey, 5);
  // Its place is kept for the next time.
  EXPECT_TRUE(ini.FetchPlacement(PrintPreviewClass::kProcedure).has_value());
}

TEST_F(Preview, ClosingOrEscapeAnswersNoPrint) {
  struct Case {
    const char* how;
  } cases[] = {{"Zamknij"}, {"Esc"}, {"close box"}};
  for (const auto& c : cases) {
    automation::Script script;
    auto& steps = script.OnWindow("Podgląd wydruku");  // by its title
    if (std::string(c.how) == "Zamknij") steps.Press("?ZAMKNIJ");
    else if (std::string(c.how) == "Esc") steps.Key("Esc");
    else steps.Close();
    EXPECT_FALSE(show()) << c.how;
    EXPECT_TRUE(script.Failures().empty()) << c.how;
  }
}

TEST_F(Preview, KeepsItsPlaceAndStartsAtTheGivenZoom) {
  ASSERT_TRUE(ini.UpdatePlacement(PrintPreviewClass::kProcedure, classes::WindowPlacement{30, 40, 400, 300, false}));
  automation::Script script;
  // All three start at 0, so x and width are what prove that the Inspect step ran; zoom is
  // expected to be 0 either way.
  int x = 0, width = 0, zoom = 0;
  script.OnWindow("PodgladWydruku")
      .Inspect([&](runtime::Window& w) {
        x = w.X();
        width = w.Width();
        zoom = w["?POWIEKSZENIE"].Choice();
      })
      .Press("?ZAMKNIJ");
  EXPECT_FALSE(show(0));
  EXPECT_EQ(x, 30);
  EXPECT_EQ(width, 400);
  EXPECT_EQ(zoom, 0) << "the whole page: a zoom of its own, no step of the list";
}

TEST_F(Preview, EmptyQueueOffersNoPrint) {
  PageQueue none;
  automation::Script script;
  bool disabled = false;
  std::string count;
  script.OnWindow("PodgladWydruku")
      .Inspect([&](runtime::Window& w) {
        disabled = w["?DRUKUJ"].Disabled();
        count = w["?LICZBASTRON"].Text();
      })
      .Close();
  PrintPreviewClass preview;
  preview.Init(none);
  EXPECT_FALSE(preview.Display());
  EXPECT_TRUE(disabled);
  EXPECT_EQ(count, "z 0");
  EXPECT_FALSE(PrintPreviewClass().Display()) << "no pages given: nothing shown";
}

// With nullptr as the second argument the window still opens, maximized and at 120 %, and Ctrl+P
// answers print just as ?DRUKUJ does.
TEST(PokazPodglad, TheFramesPreview) {
  PageQueue q = Pages(2);
  automation::Script script;
  int zoom = 0;
  bool maximized = false;
  script.OnWindow("PodgladWydruku")
      .Inspect([&](runtime::Window& w) {
        zoom = w["?POWIEKSZENIE"].Choice();
        maximized = w.Maximized();
      })
      .Key("Ctrl+P");
  EXPECT_TRUE(PokazPodglad(q, nullptr));
  EXPECT_EQ(zoom, 5) << "120 %";
  EXPECT_TRUE(maximized);
  EXPECT_TRUE(script.Failures().empty());
}

}  // namespace
}  // namespace kv::report
