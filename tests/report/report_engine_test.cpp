/*
 * Runs reports from layout text into a PageQueue and checks the result mostly through TextTrace,
 * which writes pages, bands and controls as lines of text. The usual path is to parse a layout,
 * bind variables, open, set the preview queue, print detail bands by label and then end the page
 * or close the report. A page enters the queue only when it is finished, so tests end the last
 * page before they look at the trace. Positions in a trace are absolute: the band's origin plus
 * the control's own offset. The last test checks WrapText, which breaks text into lines of a given
 * width, on its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cpcs/cpcs.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/fixed_string.h"
#include "platform/runtime/report/page_painter.h"
#include "platform/runtime/report/printer.h"
#include "platform/runtime/report/report.h"

namespace kv::report {
namespace {

// A small report: 4 rows of 400 fit in the report area of 1800.
const char* kSmall = R"(report T$REPORT "Próba" paper=(4000,3000) at=(200,600,3600,1800)
  header H at=(200,200,3600,300)
    text TYTUL "Tytuł" at=(0,0,3600,200) align=center
  detail D height=400
    string NAZWA at=(0,0,2000,200)
    string KWOTA at=(2000,0,1000,200) align=right
    line L at=(0,390,3600,0)
  detail UWAGI height=200
    string TEKST multiline at=(0,0,1000,200)
    text PONIZEJ "pod spodem" at=(0,200,1000,0)
    text OBOK "obok" at=(1500,0,1000,200)
    line PIONOWA stretch at=(1400,0,0,200)
  footer F at=(200,2500,3600,200)
    text "Strona" at=(0,0,600,200)
    pagenumber NR at=(600,0,300,200)
    text CPCSPGOFPGSTR "?PP?" at=(1000,0,300,200)
)";

// Gives back only lines that end in a line break: "a\nb\n" gives a and b, while "a\nb" gives just
// a. Empty text gives an empty vector.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t b = 0;
  for (std::size_t e; (e = text.find('\n', b)) != std::string::npos; b = e + 1) out.push_back(text.substr(b, e - b));
  return out;
}

struct Row {
  std::string name;
  long amount;
};

class SmallReport : public ::testing::Test {
 protected:
  SmallReport() : rep(ReportLayout::Parse(kSmall, "proba.kvl")) {
    // The binding follows the variable, not its value at this moment: printRows changes name and
    // amount later and the new values are printed. A bound variable therefore has to live for as
    // long as the report may read it.
    rep.bind("NAZWA", name);
    rep.bind("KWOTA", amount);
    rep.bind("TEKST", note);
    rep.open();
    rep.setPreview(pages);
  }
  // Rows are numbered from 1 on every call, so a second call starts again at "Towar 1".
  // ASSERT_TRUE leaves only this helper when it fails; the calling test goes on.
  void printRows(int n) {
    for (int i = 1; i <= n; ++i) {
      name = "Towar " + std::to_string(i);
      amount = i * 10;
      ASSERT_TRUE(rep.print("D"));
    }
  }
  // The lines of the trace that name `what` (a band or a label).
  std::vector<std::string> traced(const std::string& what) {
    std::vector<std::string> out;
    // The blanks on both sides make the match a whole word: "D" finds "pasmo D y=600" but not the
    // D inside another label. Controls without a label cannot be found this way.
    for (const auto& l : Lines(TextTrace(pages)))
      if (l.find(" " + what + " ") != std::string::npos) out.push_back(l);
    return out;
  }

  // Declared before rep, so the queue is still there when rep is destroyed.
  PageQueue pages;
  Report rep;
  String<30> name;
  long amount = 0;
  std::string note;
};

TEST_F(SmallReport, TraceShowsBandsAndControlsPageByPage) {
  printRows(5);
  rep.endPage();
  // The total is known only once the last page is in the queue, so this comes after endPage. It
  // puts "2" in place of the "?PP?" that the layout gives CPCSPGOFPGSTR, on both pages.
  cpcs::ASSGNPGOFPG(pages, "", "", 1, 0, 1, 1, 0, 1);
  // The report area runs from 600 to 600 + 1800 = 2400. Rows start at 600, 1000, 1400 and 1800; a
  // fifth would end at 2200 + 400 = 2600, so it opens page 2. Header and footer stand at their own
  // places outside the area. KWOTA is printed at 200 + 2000 = 2200, and the line at 600 + 390 =
  // 990.
  const char* expected = R"(strona 1/2 4000x3000
  pasmo H y=200
    tekst TYTUL 200,200 3600x200 "Tytuł"
  pasmo D y=600
    tekst NAZWA 200,600 2000x200 "Towar 1"
    tekst KWOTA 2200,600 1000x200 "10"
    linia L 200,990 3600x0
  pasmo D y=1000
    tekst NAZWA 200,1000 2000x200 "Towar 2"
    tekst KWOTA 2200,1000 1000x200 "20"
    linia L 200,1390 3600x0
  pasmo D y=1400
    tekst NAZWA 200,1400 2000x200 "Towar 3"
    tekst KWOTA 2200,1400 1000x200 "30"
    linia L 200,1790 3600x0
  pasmo D y=1800
    tekst NAZWA 200,1800 2000x200 "Towar 4"
    tekst KWOTA 2200,1800 1000x200 "40"
    linia L 200,2190 3600x0
  pasmo F y=2500
    tekst 200,2500 600x200 "Strona"
    tekst NR 800,2500 300x200 "1"
    tekst CPCSPGOFPGSTR 1200,2500 300x200 "2"
strona 2/2 4000x3000
  pasmo H y=200
    tekst TYTUL 200,200 3600x200 "Tytuł"
  pasmo D y=600
    tekst NAZWA 200,600 2000x200 "Towar 5"
    tekst KWOTA 2200,600 1000x200 "50"
    linia L 200,990 3600x0
  pasmo F y=2500
    tekst 200,2500 600x200 "Strona"
    tekst NR 800,2500 300x200 "2"
    tekst CPCSPGOFPGSTR 1200,2500 300x200 "2"
)";
  EXPECT_EQ(TextTrace(pages), expected);
  EXPECT_TRUE(rep.problems().empty());
}

TEST_F(SmallReport, OverflowEndPageAndEmptyRuns) {
  // Nothing printed: no page at all, also after endPage.
  rep.endPage();
  EXPECT_TRUE(pages.empty());
  EXPECT_EQ(rep.page(), 1);
  // Exactly full pages: the fifth row opens the second page only when it is printed.
  printRows(4);
  EXPECT_TRUE(pages.empty()) << "the page being printed is not in the queue yet";
  EXPECT_EQ(rep.page(), 1);
  printRows(1);
  // The fifth row finishes page 1 and sends it to the queue, while page 2 stays open until
  // endPage.
  EXPECT_EQ(pages.size(), 1u);
  EXPECT_EQ(rep.page(), 2);
  rep.endPage();
  rep.endPage();  // a second end makes no empty page
  EXPECT_EQ(pages.size(), 2u);
  // Every page carries its header first and its footer last, with its own number.
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const Page& p = pages.page(i);
    ASSERT_GE(p.bands.size(), 2u);
    EXPECT_EQ(pages.label(p.bands.front().label), "H");
    EXPECT_EQ(pages.label(p.bands.back().label), "F");
    EXPECT_EQ(p.number, static_cast<int>(i + 1));
  }
  EXPECT_EQ(traced("NR").size(), 2u);
  EXPECT_NE(traced("NR")[1].find("\"2\""), std::string::npos);
}

// Refusals are answers, not exceptions: print returns false, lookups return an empty handle, and a
// text is added to problems(), which the end of the test reads.
TEST_F(SmallReport, RefusesWhatCannotPrint) {
  EXPECT_FALSE(rep.print("F")) << "a footer prints itself";
  EXPECT_FALSE(rep.print("BRAK"));
  EXPECT_FALSE(rep.print(12345));
  Report closed(ReportLayout::Parse(kSmall, "proba.kvl"));
  EXPECT_FALSE(closed.print("D")) << "not opened";
  // Unknown labels give empty handles that do nothing.
  ControlRef none = rep.control("NIE_MA");
  EXPECT_FALSE(none);
  // Writes through an empty handle are ignored and reads give 0, so code that looks up an optional
  // control need not test the handle first.
  none.setX(100);
  none.hide();
  EXPECT_EQ(none.x(), 0);
  EXPECT_FALSE(rep.band("NIE_MA"));
  EXPECT_FALSE(rep.band("NIE_MA").create(ControlKind::Line));
  std::string all;
  for (const auto& p : rep.problems()) all += p + "\n";
  EXPECT_NE(all.find("nieznana kontrolka „NIE_MA”"), std::string::npos) << all;
  EXPECT_NE(all.find("nieznane pasmo „BRAK”"), std::string::npos) << all;
  EXPECT_NE(all.find("drukuje się samo"), std::string::npos) << all;
}

TEST_F(SmallReport, BoundVariablesAreReadWhenTheBandPrints) {
  Dec<8, 2> price;
  // The variable keeps two decimals, so 12.345 is rounded to 12.35 when it is assigned, before the
  // report reads it.
  price = Decimal::Parse("12.345").value();
  rep.bind("KWOTA", price);  // rebinding a name replaces the old binding
  // A fixed value takes the place of the variable bound in the fixture. Each later set or bind of
  // NAZWA replaces the one before it in the same way.
  rep.set("NAZWA", "stała");
  EXPECT_TRUE(rep.print("D"));
  price = Decimal(7);
  rep.set("NAZWA", "druga");
  EXPECT_TRUE(rep.print("D"));
  rep.bind("NAZWA", [] { return Value("z funkcji"); });
  EXPECT_TRUE(rep.print("D"));
  rep.unbind("NAZWA");
  // A resolver is asked for names that have no binding, which is why NAZWA is unbound first.
  // Returning nullopt means the name is unknown to it; KWOTA is still bound and keeps printing the
  // price.
  rep.addResolver([](std::string_view n) -> std::optional<Value> {
    if (n == "NAZWA") return Value("z bufora");
    return std::nullopt;
  });
  EXPECT_TRUE(rep.print("D"));
  rep.endPage();
  std::vector<std::string> names = traced("NAZWA"), amounts = traced("KWOTA");
  ASSERT_EQ(names.size(), 4u);
  EXPECT_NE(names[0].find("\"stała\""), std::string::npos);
  EXPECT_NE(names[1].find("\"druga\""), std::string::npos);
  EXPECT_NE(names[2].find("\"z funkcji\""), std::string::npos);
  EXPECT_NE(names[3].find("\"z bufora\""), std::string::npos);
  EXPECT_NE(amounts[0].find("\"12.35\""), std::string::npos) << amounts[0];
  EXPECT_NE(amounts[1].find("\"7.00\""), std::string::npos) << amounts[1];
  // Text and values can also be read after the page has ended; they come from the present
  // bindings, not from what was printed.
  EXPECT_EQ(rep.control("KWOTA").text(), "7.00");
  EXPECT_EQ(rep.value("NAZWA").value_or(Value()).toText(), "z bufora");
  EXPECT_FALSE(rep.value("NIKT"));
}

TEST_F(SmallReport, UnboundVariablePrintsNothingAndIsReported) {
  // A separate report without the fixture's bindings. The control is left out of the trace
  // altogether instead of printing as empty text, and the run goes on to the end.
  Report r(ReportLayout::Parse(kSmall, "proba.kvl"));
  PageQueue q;
  r.open();
  r.setPreview(q);
  r.print("D");
  r.endPage();
  EXPECT_EQ(TextTrace(q).find("NAZWA"), std::string::npos);
  ASSERT_FALSE(r.problems().empty());
  EXPECT_NE(r.problems()[0].find("„NAZWA”"), std::string::npos) << r.problems()[0];
}

TEST_F(SmallReport, ControlsMoveHideAndChangeWhileRunning) {
  ControlRef kwota = rep.control("KWOTA");
  // Lookup accepts a leading question mark and ignores case, so "?nazwa" finds NAZWA.
  ControlRef nazwa = rep.control("?nazwa");
  printRows(1);
  kwota.setX(2500);
  kwota.setWidth(900);
  nazwa.hide();
  // The header of this page is already printed, so the change does not reach it. All four rows fit
  // on one page, and the old title is still in the trace at the end.
  rep.control("TYTUL").setText("Nowy tytuł");  // the header of the next page
  printRows(1);
  // Swap the places of two controls (as the printouts swap seller and buyer).
  nazwa.unhide();
  // Both positions are read before either is written; otherwise the second control would get its
  // own place back. After the swap KWOTA is 2000 wide at x 0, and NAZWA is 900 wide at x 2500.
  Position a = nazwa.position(), b = kwota.position();
  nazwa.setPosition(b);
  kwota.setPosition(a);
  printRows(1);
  // Millimetres: reads and writes convert, the layout keeps thousandths.
  rep.setUnits(Units::Millimetres);
  // 10 mm is 10 / 25.4 x 1000 = 393.7, stored as 394. Read back in millimetres that is 10.01,
  // which rounds to 10. The fourth row then prints KWOTA at 200 + 394 = 594.
  kwota.setX(10);
  EXPECT_EQ(kwota.x(), 10);
  EXPECT_EQ(rep.top(), 15);  // 600 thousandths
  rep.setUnits(Units::Thousandths);
  EXPECT_EQ(kwota.x(), 394);
  printRows(1);
  kwota.setX(2000000000);  // kept within a hundred metres: nothing overflows
  EXPECT_EQ(kwota.x(), 1000000);
  // Hiding acts only on bands printed later, so the four amounts already on the page stay.
  kwota.hide();
  rep.endPage();
  std::vector<std::string> k = traced("KWOTA"), n = traced("NAZWA");
  ASSERT_EQ(k.size(), 4u);
  EXPECT_NE(k[0].find(" 2200,600 1000x200 "), std::string::npos) << k[0];
  EXPECT_NE(k[1].find(" 2700,1000 900x200 "), std::string::npos) << k[1];
  EXPECT_NE(k[2].find(" 200,1400 2000x200 "), std::string::npos) << k[2];
  EXPECT_NE(k[3].find(" 594,1800 2000x200 "), std::string::npos) << k[3];
  ASSERT_EQ(n.size(), 3u) << "hidden in the second row";
  // The second row has no NAZWA, so n[1] is the third row, at y 1400, and not the second.
  EXPECT_NE(n[1].find(" 2700,1400 900x200 "), std::string::npos) << n[1];
  EXPECT_NE(TextTrace(pages).find("\"Tytuł\""), std::string::npos);
}

TEST_F(SmallReport, ControlsCreatedWhileRunningPrintInTheirBand) {
  BandRef d = rep.band("D");
  EXPECT_EQ(d.controls().size(), 3u);
  // Boxes replaced by lines along their edges, as fast printing does.
  ControlRef top = d.createLine({0, 0, 3600, 0}, 90001);
  ControlRef bottom = d.createLine({0, 399, 3600, 0});
  EXPECT_EQ(top.number(), 90001);
  EXPECT_EQ(bottom.number(), 90002) << "next free number";
  // The refused line is not added to the band, so the count below is 3 from the layout plus 4
  // created, which is 7.
  EXPECT_FALSE(d.createLine({0, 0, 1, 0}, 90001)) << "a number in use";
  ControlRef caption = d.createText("nowy", {3100, 0, 500, 200});
  // The control has no label but names KWOTA as its variable, so it uses the binding already made
  // for the layout's control and prints the same amount.
  ControlRef value = d.createString("KWOTA", "", {3100, 200, 500, 200});
  EXPECT_TRUE(caption.created());
  EXPECT_EQ(value.use(), "KWOTA");
  ASSERT_EQ(d.controls().size(), 7u);
  EXPECT_EQ(d.controls()[3].number(), 90001);
  EXPECT_EQ(d.controls()[3].kind(), ControlKind::Line);
  EXPECT_EQ(rep.control(90002).y(), 399);
  amount = 5;
  name = "x";
  ASSERT_TRUE(rep.print("D"));
  rep.endPage();
  const std::string trace = TextTrace(pages);
  EXPECT_NE(trace.find("    linia 200,600 3600x0\n"), std::string::npos) << trace;
  // The lower line lies at 399 in the band, and 600 + 399 is 999.
  EXPECT_NE(trace.find("    linia 200,999 3600x0\n"), std::string::npos) << trace;
  EXPECT_NE(trace.find("    tekst 3300,600 500x200 \"nowy\"\n"), std::string::npos) << trace;
  EXPECT_NE(trace.find("    tekst 3300,800 500x200 \"5\"\n"), std::string::npos) << trace;
}

TEST_F(SmallReport, MultiLineTextGrowsItsBandAndPushesWhatIsBelow) {
  note = "jeden";
  EXPECT_EQ(rep.control("TEKST").lineCount(), 1);
  ASSERT_TRUE(rep.print("UWAGI"));
  note = "pierwsza\ndruga\ntrzecia";
  const int lines = rep.control("TEKST").lineCount();
  EXPECT_EQ(lines, 3);
  // Measures the band without printing it: the D row further down stands below only the two UWAGI
  // bands that were really printed.
  Report::LaidBand laid = rep.layOut(rep.band("UWAGI"));
  const int spacing = LineSpacing(rep.control("TEKST").font());
  EXPECT_EQ(rep.control("TEKST").lineHeight(), spacing);
  // The text needs 3 x spacing where the layout gives it 200, and the band grows by the
  // difference. If the spacing were 130, the text would need 390, the growth would be 190 and the
  // band 390 high.
  EXPECT_EQ(laid.height, 200 + (3 * spacing - 200));
  ASSERT_EQ(laid.controls.size(), 4u);
  EXPECT_EQ(laid.controls[3].at.height, laid.height) << "a stretching line grows with the band";
  EXPECT_EQ(laid.controls[0].lines, (std::vector<std::string>{"pierwsza", "druga", "trzecia"}));
  EXPECT_EQ(laid.controls[1].at.y, 3 * spacing) << "the text below moves down with the growth";
  EXPECT_EQ(laid.controls[2].at.y, 0) << "the text beside it stays";
  ASSERT_TRUE(rep.print("UWAGI"));
  ASSERT_TRUE(rep.print("D"));
  rep.endPage();
  std::vector<std::string> d = traced("D");
  ASSERT_EQ(d.size(), 1u);
  // The first UWAGI has one line, which fits, and keeps its 200; the second takes 3 x spacing.
  // Both lie between the top of the area at 600 and this row.
  EXPECT_EQ(d[0], "  pasmo D y=" + std::to_string(600 + 200 + 3 * spacing));
  // Words wrap within the width.
  note = "Bardzo długa nazwa towaru, która nie mieści się w jednym wierszu kontrolki";
  EXPECT_GT(rep.control("TEKST").lineCount(), 2);
  Report::LaidBand wrapped = rep.layOut(rep.band("UWAGI"));
  for (const auto& l : wrapped.controls[0].lines) EXPECT_LE(TextWidth(rep.control("TEKST").font(), l), 1000.5) << l;
}

TEST_F(SmallReport, TextLongerThanAPageContinuesOnTheNextPages) {
  std::string text;
  for (int i = 1; i <= 40; ++i) text += "wiersz " + std::to_string(i) + "\n";
  // Drops the last line break so that the text ends with "wiersz 40". The search below includes
  // the quotes, so "wiersz 1" is not found inside "wiersz 10".
  text.pop_back();
  note = text;
  ASSERT_TRUE(rep.print("UWAGI"));
  ASSERT_TRUE(rep.print("D"));
  rep.endPage();
  ASSERT_GT(pages.size(), 1u);
  const std::string trace = TextTrace(pages);
  for (int i = 1; i <= 40; ++i)
    EXPECT_NE(trace.find("\"wiersz " + std::to_string(i) + "\""), std::string::npos) << i;
  // No line below the report area, and every page keeps its footer.
  for (std::size_t p = 0; p < pages.size(); ++p) {
    for (const Item& it : pages.page(p).items) {
      if (it.kind == ItemKind::Text && pages.label(it.label) == "TEKST") {
        EXPECT_LE(it.y + it.h, 600 + 1800);
      }
    }
    EXPECT_EQ(pages.label(pages.page(p).bands.back().label), "F");
  }
}

TEST(ReportPages, PageBreakFlagsAndLandscape) {
  Report r(ReportLayout::Parse(R"(report R landscape paper=A4 at=(500,500,10000,7000)
  detail A height=100
    text "a" at=(0,0,100,100)
  detail NOWA pagebefore height=100
    text "nowa" at=(0,0,100,100)
  detail KONIEC pageafter height=100
    text "koniec" at=(0,0,100,100)
)",
                               "r.kvl"));
  PageQueue q;
  r.open();
  r.setPreview(q);
  // The five bands fall on pages as NOWA and A, then NOWA and KONIEC, then A. The second NOWA
  // breaks before itself and KONIEC breaks after itself.
  r.print("NOWA");  // the first band on an empty page makes no empty page before it
  r.print("A");
  r.print("NOWA");
  r.print("KONIEC");
  r.print("A");
  // Closing also finishes the page in progress; without it the last A would not be in the queue.
  r.close();
  ASSERT_EQ(q.size(), 3u);
  EXPECT_EQ(q.page(0).bands.size(), 2u);
  EXPECT_EQ(q.page(1).bands.size(), 2u);
  EXPECT_EQ(q.page(2).bands.size(), 1u);
  // Landscape swaps the sides of A4, 8268 x 11693.
  EXPECT_EQ(q.page(0).width, 11693);
  EXPECT_EQ(q.page(0).height, 8268);
}

TEST(ReportCurrent, LastOpenedReportIsTheTarget) {
  const char* text = "report R\n  detail D height=10\n";
  EXPECT_EQ(CurrentReport(), nullptr);
  {
    // Open reports behave like a stack: closing b makes a the target again. Report a is never
    // closed, so only its destruction at the end of the block clears the target.
    Report a(ReportLayout::Parse(text, "a.kvl"));
    Report b(ReportLayout::Parse(text, "b.kvl"));
    a.open();
    EXPECT_EQ(CurrentReport(), &a);
    b.open();
    EXPECT_EQ(CurrentReport(), &b);
    b.close();
    EXPECT_EQ(CurrentReport(), &a);
  }
  EXPECT_EQ(CurrentReport(), nullptr) << "a report that goes away is no target";
  // Loading a report that does not exist does not throw here, as ReportLayout::Load does. The
  // object remembers the error, and open refuses.
  Report missing("sample_report", "NO$REPORT");
  EXPECT_FALSE(missing.ok());
  EXPECT_FALSE(missing.open());
  EXPECT_NE(missing.error().find("NO$REPORT"), std::string::npos) << missing.error();
}

}  // namespace
}  // namespace kv::report

namespace kv::report {
namespace {

TEST(WrapText, BreaksAtLineBreaksThenBlanksThenCharacters) {
  // Qt needs a QGuiApplication before fonts can be measured.
  ASSERT_TRUE(EnsureGuiApplication());
  FontSpec font;  // Arial 8: "Zażółć" is about 330 thousandths wide, "gęślą jaźń" 500
  // Empty text still gives one empty line, and blanks at a break disappear. At width 550 "Zażółć"
  // stands alone because adding the 500 of "gęślą jaźń" would pass the limit. An empty list of
  // lines means that the result is checked by its properties.
  struct Case {
    const char* text;
    int width;
    std::vector<std::string> lines;
  } cases[] = {
      {"", 1000, {""}},
      {"jeden", 1000, {"jeden"}},
      {"a\n\nb", 1000, {"a", "", "b"}},
      {"Zażółć gęślą jaźń", 550, {"Zażółć", "gęślą jaźń"}},
      {"Zażółć    gęślą", 500, {"Zażółć", "gęślą"}},
      {"Gwóźdźźźźźźźźźźź", 400, {}},  // one long word: broken between characters
  };
  for (const auto& c : cases) {
    std::vector<std::string> got = WrapText(font, c.text, c.width);
    if (!c.lines.empty()) {
      EXPECT_EQ(got, c.lines) << c.text;
      continue;
    }
    std::string joined;
    for (const auto& l : got) {
      EXPECT_LE(TextWidth(font, l), c.width + 0.5) << l;
      joined += l;
    }
    EXPECT_GT(got.size(), 1u);
    // Comparing the joined pieces works only because the word has no blanks: those would be
    // dropped at the breaks.
    EXPECT_EQ(joined, c.text) << "no character lost";
  }
}

}  // namespace
}  // namespace kv::report
