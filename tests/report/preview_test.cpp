#include <gtest/gtest.h>

#include <QColor>

#include "platform/runtime/report/preview_pages.h"

namespace kv::report {
namespace {

PageQueue Pages(int n) {
  PageQueue q;
  for (int i = 1; i <= n; ++i) {
    Page p;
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
  EXPECT_EQ(v.sheetSize(), QSize(952 + 24, 1347 + 24));  // A4 at 115.2 dots per inch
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
  EXPECT_EQ(qGray(image.pixel(12 + 72, 12 + 72)), 0) << "its black box";
  EXPECT_EQ(qGray(image.pixel(12 + 397 + 12 + 20, 20)), 255) << "the second page beside it";
  // Scrolled: the sheet moves left.
  QImage scrolled = v.render(900, 600, 100, 0);
  EXPECT_EQ(qGray(scrolled.pixel(30, 84)), 0) << "the box now from -40 to 56";
  EXPECT_EQ(qGray(scrolled.pixel(80, 84)), 255);
}

}  // namespace
}  // namespace kv::report
