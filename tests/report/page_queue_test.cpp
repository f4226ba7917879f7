// The compact page queue: pages come back as they were added, the pieces of a table's grid are
// joined into whole lines only where that changes nothing painted, and a long run's pages go to a
// private temporary file that every edit and reader still reaches.
#include <gtest/gtest.h>

#include <QImage>

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <tuple>

#include "platform/cpcs/cpcs.h"
#include "platform/runtime/report/page_painter.h"
#include "platform/runtime/report/page_queue.h"
#include "support/temp_dir.h"

namespace kv::report {
namespace {

// Callers finish with the returned item before adding the next one, so no reference has to survive
// the growth of the page's items.
Item& Add(Page& p, ItemKind kind, int x, int y, int w, int h) {
  Item& it = p.items.emplace_back();
  it.kind = kind;
  it.x = x, it.y = y, it.w = w, it.h = h;
  return it;
}

// A line's width travels in the item's font field. The extents w and h are signed: a zero w makes
// a vertical line, and a negative h makes it run upwards from y.
Item& Line(Page& p, int x, int y, int w, int h, int width = 7, Color c = kBlack) {
  Item& it = Add(p, ItemKind::Line, x, y, w, h);
  it.font = static_cast<std::uint16_t>(width);
  it.color = c;
  return it;
}

// Items compared field by field, texts by their characters.
void ExpectSame(const Page& a, const Page& b) {
  EXPECT_EQ(a.width, b.width);
  EXPECT_EQ(a.height, b.height);
  EXPECT_EQ(a.number, b.number);
  // A mismatch has to stop the comparison here, because the loop below indexes both pages by the
  // size of the first.
  ASSERT_EQ(a.items.size(), b.items.size());
  for (std::size_t i = 0; i < a.items.size(); ++i) {
    SCOPED_TRACE("pozycja " + std::to_string(i));
    const Item &x = a.items[i], &y = b.items[i];
    EXPECT_EQ(x.kind, y.kind);
    EXPECT_EQ(std::tie(x.x, x.y, x.w, x.h), std::tie(y.x, y.y, y.w, y.h));
    EXPECT_EQ(x.color, y.color);
    EXPECT_EQ(x.fill, y.fill);
    EXPECT_EQ(x.font, y.font);
    EXPECT_EQ(x.label, y.label);
    EXPECT_EQ(x.flags, y.flags);
    // The raw text field is compared for images alone, where it holds the queue's image id. For
    // texts and bar codes only the characters count, since an edited page may keep them elsewhere
    // in its buffer than a stored one.
    if (x.kind == ItemKind::Text || x.kind == ItemKind::Barcode) EXPECT_EQ(a.textOf(x), b.textOf(y));
    else if (x.kind == ItemKind::Image) EXPECT_EQ(x.text, y.text);
  }
  ASSERT_EQ(a.bands.size(), b.bands.size());
  for (std::size_t i = 0; i < a.bands.size(); ++i) {
    EXPECT_EQ(a.bands[i].label, b.bands[i].label);
    EXPECT_EQ(a.bands[i].number, b.bands[i].number);
    EXPECT_EQ(a.bands[i].y, b.bands[i].y);
    EXPECT_EQ(a.bands[i].firstItem, b.bands[i].firstItem);
  }
}

// A page of every kind of item, with values at the ends of their ranges.
Page EveryKind(PageQueue& q, int number) {
  // Label, font and image ids come from q, so the page belongs in that queue; tests with two
  // queues build it once for each.
  Page p;
  p.width = 8268, p.height = 11693, p.number = number;
  p.bands.push_back({q.labelId("NAGLOWEK"), 1, 300, 0});
  // The ?PP? mark is what stamping later replaces with the page count, and the number at the end
  // makes every page's text different.
  Item& t = p.addText(ItemKind::Text, "Zażółć gęślą jaźń ?PP? – strona " + std::to_string(number));
  t.x = 500, t.y = 300, t.w = 7000, t.h = 200;
  t.font = q.fontId(FontSpec{});
  t.label = q.labelId("TYTUL");
  t.flags = static_cast<std::uint8_t>(Align::Center);
  t.color = Rgb(10, 20, 30);
  Item& edited = p.addText(ItemKind::Text, "krótki");
  p.setText(edited, "tekst dłuższy niż był, zapisany na końcu");  // the buffer holds the old text too
  edited.x = -1000000, edited.y = 1000000;
  // Two texts have been added by now, items 0 and 1, so this band starts at item 2.
  p.bands.push_back({q.labelId("POZYCJE"), -3, 600, 2});
  // Both extents are negative and the width is zero: the line runs left and up, from 7500,1000 to
  // 500,700.
  Line(p, 7500, 1000, -7000, -300, 0, Rgb(0, 0, 255));
  Item& box = Add(p, ItemKind::Box, 500, 600, 3000, 400);
  box.fill = Rgb(227, 227, 227);
  // The largest value sixteen bits hold, so a narrower stored form would show up as a difference.
  box.font = 65535;
  Item& background = Add(p, ItemKind::Box, 500, 1100, 3000, 200);
  background.color = kNoColor;
  background.fill = Rgb(255, 255, 200);
  background.flags = kBackground;
  Item& image = Add(p, ItemKind::Image, 300, 650, 1000, 500);
  QImage picture(4, 4, QImage::Format_RGB32);
  picture.fill(Rgb(200, 100, 50));
  image.text = q.imageId(picture);
  Item& code = p.addText(ItemKind::Barcode, "5901234123457");
  code.x = 2000, code.y = 650, code.w = 1500, code.h = 500;
  Item& odd = Add(p, ItemKind::Line, 1, 2, 3, 4);
  odd.flags = 0xF0;  // flags the engine does not use yet, and a fill on a line
  odd.fill = Rgb(1, 2, 3);
  // Eight items precede this band, so its first item is 8, one past the last, and that index has
  // to survive storage too.
  p.bands.push_back({0, 99, 11000, static_cast<std::uint32_t>(p.items.size())});  // a band with nothing
  return p;
}

TEST(CompactPageQueue, PagesComeBackAsTheyWereAdded) {
  // The same expectations run twice: with 4194304 as the budget, where all thirty pages stay in
  // memory, and with 1, which forces pages out to disk.
  for (std::size_t budget : {std::size_t(4) << 20, std::size_t(1)}) {
    SCOPED_TRACE("budżet " + std::to_string(budget));
    PageQueue q;
    q.setMemoryBudget(budget);
    std::vector<Page> added;
    for (int n = 1; n <= 30; ++n) {
      added.push_back(EveryKind(q, n));
      q.add(added.back());
    }
    ASSERT_EQ(q.size(), 30u);
    // Compares two truth values, so it fails both when the large budget spills a page and when the
    // tiny one spills none.
    EXPECT_EQ(q.pagesOnDisk() > 0, budget == 1);
    for (std::size_t i = 0; i < q.size(); ++i) {
      ExpectSame(q.page(i), added[i]);
      EXPECT_EQ(q.pageWidth(i), 8268);
      EXPECT_EQ(q.pageNumber(i), static_cast<int>(i) + 1);
    }
    std::size_t n = 0;
    // Walking the queue has to give the pages in order, from number 1; the count after the loop
    // catches a walk that ends early.
    for (const Page& p : q.pages()) EXPECT_EQ(p.number, static_cast<int>(++n));
    EXPECT_EQ(n, 30u);
  }
}

// Pieces that continue one another become one line; anything that makes the pieces look otherwise
// when drawn as one keeps them apart.
TEST(CompactPageQueue, PiecesOfALineBecomeOneWhereNothingChangesToTheEye) {
  struct Case {
    const char* what;
    std::function<void(Page&)> build;
    std::vector<std::array<int, 4>> lines;  // what is left, in order
  };
  // Each case gives the page's items and the lines expected afterwards as x, y, w, h. Joining
  // needs an exact meeting point: a piece from 0 to 100 does not continue at 101. Two upward
  // pieces that do meet, 200 to 100 and 100 to 0, still stay apart.
  const Case cases[] = {
      {"kolumna tabeli, wiersz po wierszu",
       [](Page& p) {
         // The two columns alternate, so the pieces of one line are never neighbours among the
         // items. Four pieces of 200 must still give one line of 800 in each column.
         for (int row = 0; row < 4; ++row) {
           Line(p, 500, 1000 + row * 200, 0, 200);
           Line(p, 3000, 1000 + row * 200, 0, 200);
         }
       },
       {{500, 1000, 0, 800}, {3000, 1000, 0, 800}}},
      {"kreska pozioma z kawałków", [](Page& p) { Line(p, 0, 50, 100, 0), Line(p, 100, 50, 200, 0); }, {{0, 50, 300, 0}}},
      {"przerwa między kawałkami", [](Page& p) { Line(p, 5, 0, 0, 100), Line(p, 5, 101, 0, 100); },
       {{5, 0, 0, 100}, {5, 101, 0, 100}}},
      {"inna grubość", [](Page& p) { Line(p, 5, 0, 0, 100, 7), Line(p, 5, 100, 0, 100, 5); },
       {{5, 0, 0, 100}, {5, 100, 0, 100}}},
      {"inny kolor", [](Page& p) { Line(p, 5, 0, 0, 100), Line(p, 5, 100, 0, 100, 7, Rgb(255, 0, 0)); },
       {{5, 0, 0, 100}, {5, 100, 0, 100}}},
      {"kreska w górę", [](Page& p) { Line(p, 5, 200, 0, -100), Line(p, 5, 100, 0, -100); },
       {{5, 200, 0, -100}, {5, 100, 0, -100}}},
      {"wypełnienie nad pierwszym kawałkiem",
       [](Page& p) {
         // The fill covers x 0 to 100 and y 50 to 70, over the first piece. A joined line takes
         // the place of its last piece, so it would be painted over the fill instead of under it.
         Line(p, 5, 0, 0, 100);
         Item& fill = Add(p, ItemKind::Box, 0, 50, 100, 20);
         fill.fill = Rgb(200, 200, 200);
         fill.color = kNoColor;
         Line(p, 5, 100, 0, 100);
       },
       {{5, 0, 0, 100}, {5, 100, 0, 100}}},
      {"wypełnienie obok",
       [](Page& p) {
         // This fill starts at x 500, well clear of the line at x 5, so the order of painting
         // makes no difference.
         Line(p, 5, 0, 0, 100);
         Item& fill = Add(p, ItemKind::Box, 500, 50, 100, 20);
         fill.fill = Rgb(200, 200, 200);
         Line(p, 5, 100, 0, 100);
       },
       {{5, 0, 0, 200}}},
      {"czerwony tekst na kresce",
       [](Page& p) {
         // The text's rectangle starts at x 1000 and misses the line, yet it blocks the joining:
         // its red characters could reach the line, and the later black line would cover them.
         Line(p, 5, 0, 0, 100);
         Item& t = p.addText(ItemKind::Text, "x");
         t.x = 1000, t.y = 40, t.w = 100, t.h = 20;  // a text may run past its control
         t.color = Rgb(255, 0, 0);
         Line(p, 5, 100, 0, 100);
       },
       {{5, 0, 0, 100}, {5, 100, 0, 100}}},
      {"czarny tekst na czarnej kresce",
       [](Page& p) {
         // Text and line overlap here but share one colour, so the result looks the same whichever
         // is painted last.
         Line(p, 5, 0, 0, 100);
         Item& t = p.addText(ItemKind::Text, "x");
         t.x = 0, t.y = 40, t.w = 100, t.h = 20;
         Line(p, 5, 100, 0, 100);
       },
       {{5, 0, 0, 200}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Page p;
    c.build(p);
    PageQueue q;
    q.add(p);
    std::vector<std::array<int, 4>> lines;
    for (const Item& it : q.page(0).items)
      if (it.kind == ItemKind::Line) lines.push_back({it.x, it.y, it.w, it.h});
    EXPECT_EQ(lines, c.lines);
  }
}

// A line joined across bands stands where its last piece stood, with its first piece's label; the
// bands keep their items.
TEST(CompactPageQueue, BandsFollowTheLinesThatRemain) {
  PageQueue q;
  Page p;
  for (int row = 0; row < 3; ++row) {
    // Taken before the row's text and line are added, so the bands start at items 0, 2 and 4. Once
    // the three lines become one at the end, the bands have to start at 0, 1 and 2.
    p.bands.push_back({q.labelId("POZYCJE"), 1, 1000 + row * 200, static_cast<std::uint32_t>(p.items.size())});
    Item& t = p.addText(ItemKind::Text, "wiersz " + std::to_string(row + 1));
    t.x = 600, t.y = 1000 + row * 200, t.w = 1000, t.h = 170;
    // The labels differ from row to row, which must not prevent joining. Three pieces of 200 from
    // y 1000 give the single line of 600 in the trace.
    Line(p, 500, 1000 + row * 200, 0, 200).label = q.labelId("LINEK3:" + std::to_string(row + 1));
  }
  q.add(p);
  const std::string trace = TextTrace(q);
  EXPECT_EQ(trace,
            "strona 1/1 0x0\n"
            "  pasmo POZYCJE y=1000\n"
            "    tekst 600,1000 1000x170 \"wiersz 1\"\n"
            "  pasmo POZYCJE y=1200\n"
            "    tekst 600,1200 1000x170 \"wiersz 2\"\n"
            "  pasmo POZYCJE y=1400\n"
            "    tekst 600,1400 1000x170 \"wiersz 3\"\n"
            "    linia LINEK3:1 500,1000 0x600\n");
}

// The queue's file: nothing of it in the temporary folder, readable by this process only, and gone
// with the last queue holding it.
std::vector<std::string> FilesOpenIn(const std::filesystem::path& dir) {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    const auto target = std::filesystem::read_symlink(e.path(), ec);
    // The link of an open file without a name still begins with its folder, so a prefix match
    // finds it. The descriptor's own path is returned, not the target, because only that path can
    // still be passed to stat. Links that cannot be read are skipped.
    if (!ec && target.string().rfind(dir.string(), 0) == 0) out.push_back(e.path().string());
  }
  return out;
}

TEST(CompactPageQueue, ALongRunGoesToAPrivateFileThatGoesWithTheQueue) {
  kvtest::TempDir dir;
  const char* before = std::getenv("TMPDIR");
  // The value is copied because setenv may invalidate the pointer from getenv; afterwards the
  // pointer only tells whether the variable was set at all.
  const std::string kept = before ? before : "";
  // Set before the queue exists, so that its file is created in the test's own folder.
  setenv("TMPDIR", dir.path().c_str(), 1);
  {
    PageQueue q;
    q.setMemoryBudget(64 * 1024);
    for (int n = 1; n <= 2000; ++n) q.add(EveryKind(q, n));
    EXPECT_GT(q.pagesOnDisk(), 1900u);
    // The limit comes to 337920 bytes: the budget of 65536, 128 for each of the 2000 pages and
    // 16384 to spare.
    EXPECT_LT(q.memoryBytes(), 64 * 1024 + 2000 * 128 + 16 * 1024) << "memory does not grow with the pages";
    EXPECT_GT(q.diskBytes(), 0u);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "the file has no name in the folder";
    const auto open = FilesOpenIn(dir.path());
    ASSERT_EQ(open.size(), 1u);
    struct stat st {};
    ASSERT_EQ(::stat(open[0].c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    {
      // Clearing q leaves the copy as the file's only holder, and its last page must still be
      // readable. When this block ends the file has to close although q itself still lives, which
      // shows that clear gave up q's share.
      const PageQueue copy = q;  // a copy shares the file
      EXPECT_EQ(FilesOpenIn(dir.path()).size(), 1u);
      q.clear();
      EXPECT_EQ(FilesOpenIn(dir.path()).size(), 1u);
      EXPECT_EQ(copy.page(1999).number, 2000);
    }
    EXPECT_TRUE(FilesOpenIn(dir.path()).empty());
  }
  // A variable that was unset is removed again, not left behind as an empty one.
  if (before) setenv("TMPDIR", kept.c_str(), 1);
  else unsetenv("TMPDIR");
}

// Page-of-pages numbers, copy captions, copies, traces and pictures reach pages kept on disk, and a
// copy of the queue keeps its own pages.
TEST(CompactPageQueue, StoredPagesOnDiskAreStampedCopiedAndDrawn) {
  PageQueue inMemory, onDisk;
  onDisk.setMemoryBudget(1);
  for (PageQueue* q : {&inMemory, &onDisk})
    for (int n = 1; n <= 12; ++n) q->add(EveryKind(*q, n));
  ASSERT_EQ(onDisk.pagesOnDisk(), 12u);
  for (PageQueue* q : {&inMemory, &onDisk}) {
    // The result is the number of pages changed. Every ?PP? becomes 12, so the second stamping
    // finds no mark and returns 0.
    EXPECT_EQ(cpcs::ASSGNPGOFPG(*q, "", "", 1, 0, 1, 1, 0, 1), 12);
    EXPECT_EQ(q->stampPageCount(), 0) << "stamped once";
  }
  const std::string trace = TextTrace(inMemory);
  EXPECT_NE(trace.find("\"Zażółć gęślą jaźń 12 – strona 7\""), std::string::npos);
  EXPECT_EQ(TextTrace(onDisk), trace);

  // The edit is made on a temporary copy, so onDisk keeps its stamped text for the comparisons
  // below.
  EXPECT_EQ(PageQueue(onDisk).replaceText(7, "Zażółć gęślą jaźń 12 – strona 7", "x"), 1) << "a stamped text is found";
  PageQueue copy = onDisk;
  // Page 0 means every page, hence twelve replacements, one on each; page 3 in the next call
  // limits the edit to one.
  EXPECT_EQ(copy.replaceText(0, "tekst dłuższy niż był, zapisany na końcu", "KOPIA"), 12);
  EXPECT_EQ(copy.replaceText(3, "KOPIA", "DUPLIKAT"), 1);
  EXPECT_EQ(copy.replaceText(0, "nie ma takiego", "x"), 0);
  EXPECT_EQ(TextTrace(onDisk), trace) << "the original keeps its texts";
  EXPECT_NE(TextTrace(copy).find("\"DUPLIKAT\""), std::string::npos);

  copy.setCopies(2);
  // Without collation the copies of a page stand together: 1, 1, 2, 2 and so on up to 12, 12. With
  // it, index 1 would hold page 2.
  copy.setCollate(false);
  copy.expandCopies();
  ASSERT_EQ(copy.size(), 24u);
  EXPECT_EQ(copy.pageNumber(0), 1);
  EXPECT_EQ(copy.pageNumber(1), 1);
  EXPECT_EQ(copy.pageNumber(23), 12);

  ASSERT_TRUE(EnsureGuiApplication());
  // Drawn after the copy was edited and expanded, so equal pictures also show that the original's
  // stored pages were left alone.
  EXPECT_EQ(RenderPage(onDisk, 5, 50), RenderPage(inMemory, 5, 50));
}

}  // namespace
}  // namespace kv::report
