/*
 * Checks how layout text becomes a ReportLayout: its bands, controls, numbers and inherited
 * settings, and the LayoutError thrown for text that cannot be read. Most tests parse small
 * reports written in the test itself. Two others go through the layout files in layouts/ under the
 * source directory, so a change to a shipped layout can fail here too. Errors are compared by
 * file, line, label and a piece of the message, which ties these tests to the wording of the
 * reader's Polish messages.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "platform/runtime/picture.h"
#include "platform/runtime/report/report_layout.h"

namespace kv::report {
namespace {

TEST(ReportLayout, ReadsBandsControlsAndNumbers) {
  const char* text = R"(window OTHER "Okno"
report R$REPORT "Faktura VAT" landscape collate paper=A4 at=(500,800,10000,6000) font=("Arial",9) copies=2
  form TLO at=(0,0,11693,8268)
  header NAGLOWEK at=(500,300,10000,400) font=("Times New Roman",10)
    text "Nagłówek" at=(0,0,2000,200)
    string NAGLOWEKDOKUMENTU at=(0,200,5000,200) picture=s50 align=center
  detail height=200
  detail POZYCJE pagebefore height=180 width=9000
    string LP:2 at=(0,0,300,170) picture=@n3 align=right indent=52
    string TOWAR multiline at=(400,0,3000,170) use=ART:NAZWA font=("Courier New",8,bold,italic)
    box BOX1:2 hidden at=(0,0,9000,180) color=none fill=#E3E3E3
    line LINE3:5 at=(3500,0,0,180) linewidth=3 number=90
    text "--" at=(5000,0,100,170)
    string KODKRESKOWY at=(6000,0,1500,170) font=("EFN KK EAN13",20)
  footer STOPKA at=(500,7000,10000,177)
    pagenumber REPORTPAGENUMBER at=(9000,0,300,150) picture=@n3
    text CPCSPGOFPGSTR "?PP?" at=(9400,0,300,150)
)";
  // Parsed without a report label, the text gives its first report; the window before it is passed
  // over.
  ReportLayout r = ReportLayout::Parse(text, "probny.kvl");
  EXPECT_EQ(r.label, "R$REPORT");
  EXPECT_EQ(r.title, "Faktura VAT");
  EXPECT_TRUE(r.landscape);
  EXPECT_TRUE(r.collate);
  EXPECT_EQ(r.copies, 2);
  // The paper stays plain A4 even in landscape. The orientation is a flag of its own, and the
  // sides are swapped only when pages are made.
  EXPECT_EQ(r.paper, kA4);
  EXPECT_EQ(r.area, (Rect{500, 800, 10000, 6000}));
  ASSERT_EQ(r.bands.size(), 5u);
  EXPECT_EQ(r.bands[0].kind, BandKind::Form);
  EXPECT_EQ(r.bands[1].kind, BandKind::Header);
  EXPECT_EQ(r.bands[2].kind, BandKind::Detail);
  EXPECT_EQ(r.bands[4].kind, BandKind::Footer);

  // Labelled bands and controls count 1, 2, 3 ... in layout order, unlabelled ones -1, -2 ...;
  // an explicit number moves the count on.
  struct Numbered {
    const char* label;
    int number;
  } numbers[] = {{"TLO", 1},  {"NAGLOWEK", 2}, {"NAGLOWEKDOKUMENTU", 3}, {"POZYCJE", 4}, {"LP:2", 5},
                 {"TOWAR", 6}, {"BOX1:2", 7},  {"LINE3:5", 90},           {"KODKRESKOWY", 91},
                 {"STOPKA", 92}, {"REPORTPAGENUMBER", 93}, {"CPCSPGOFPGSTR", 94}};
  for (const auto& n : numbers) {
    // Bands and controls share one count but are kept in separate lists, so a label is looked up
    // in both. A negative index means not found; 0 stands for neither, as no expected number is 0.
    int b = r.findBand(n.label), c = r.findControl(n.label);
    int got = b >= 0 ? r.bands[static_cast<std::size_t>(b)].number : c >= 0 ? r.controls[static_cast<std::size_t>(c)].number : 0;
    EXPECT_EQ(got, n.number) << n.label;
  }
  // In layout order the unlabelled parts are the text "Nagłówek" as -1, this detail band as -2 and
  // the text "--" as -3. The value returned is an index into bands, not a number.
  EXPECT_EQ(r.findBand(-2), 2) << "the unlabelled detail band comes after the unlabelled text";
  EXPECT_EQ(r.findControl(-1), 0);
  EXPECT_EQ(r.controls[static_cast<std::size_t>(r.findControl(-3))].text, "--");
  EXPECT_EQ(r.bands[2].at.height, 200);

  const ControlDef& lp = r.controls[static_cast<std::size_t>(r.findControl("?lp:2"))];
  // The layout gives no use here, so it comes from the label LP:2 without its repeat suffix. TOWAR
  // names a variable itself, and that one is taken instead.
  EXPECT_EQ(lp.use, "LP");
  EXPECT_EQ(lp.picture, "@n3");
  EXPECT_EQ(lp.align, Align::Right);
  EXPECT_EQ(lp.indent, 52);
  EXPECT_EQ(lp.font.family, "Arial") << "inherited from the report";
  EXPECT_EQ(lp.font.size, 9);
  const ControlDef& towar = r.controls[static_cast<std::size_t>(r.findControl("TOWAR"))];
  EXPECT_EQ(towar.use, "ART:NAZWA");
  EXPECT_TRUE(towar.multiline);
  // The style is a sum of flags, so bold and italic are both present.
  EXPECT_EQ(towar.font.style(), kFontBold + kFontItalic);
  const ControlDef& box = r.controls[static_cast<std::size_t>(r.findControl("BOX1:2"))];
  EXPECT_EQ(box.kind, ControlKind::Box);
  EXPECT_EQ(box.color, kNoColor);
  EXPECT_EQ(box.fill, Rgb(0xE3, 0xE3, 0xE3));
  EXPECT_TRUE(box.hidden);
  // The layout has no barcode key for this control; the kind of code is recognised from the font's
  // name.
  EXPECT_EQ(r.controls[static_cast<std::size_t>(r.findControl("KODKRESKOWY"))].barcode, Barcode::Ean13);
  // The layout says s50; the reader adds the leading @, so pictures are stored in one form.
  EXPECT_EQ(r.controls[static_cast<std::size_t>(r.findControl("NAGLOWEKDOKUMENTU"))].picture, "@s50");
  // The font of the header band wins over the report's Arial. A control takes the nearest font set
  // above it unless it has its own, as TOWAR does.
  EXPECT_EQ(r.controls[static_cast<std::size_t>(r.findControl("NAGLOWEKDOKUMENTU"))].font.family, "Times New Roman");
  EXPECT_TRUE(r.controls[static_cast<std::size_t>(r.findControl("REPORTPAGENUMBER"))].pageNumber);
  EXPECT_EQ(r.controls[static_cast<std::size_t>(r.findControl("CPCSPGOFPGSTR"))].text, "?PP?");
  EXPECT_EQ(r.bands[3].controls.size(), 6u);
  EXPECT_EQ(r.bands[3].at.width, 9000);
  EXPECT_TRUE(r.bands[3].pageBefore);
}

TEST(ReportLayout, ErrorsNameFileLineAndLabel) {
  // Each text holds one mistake. Lines count from 1, and the label is expected as written in the
  // text: the repeated band is reported as "d", although it clashes with "D" because case is
  // ignored.
  struct Case {
    const char* text;
    int line;
    const char* label;
    const char* fragment;
  } cases[] = {
      {"report R\n  detail D height=10 colr=1\n", 2, "D", "nieznany klucz „colr”"},
      {"report R\n  detail D height=10\n    string A at=(0,0,1,1)\n    text A \"x\" at=(0,0,1,1)\n", 4, "A",
       "etykieta „A” powtórzona"},
      {"report R\n  detail D height=10\n  detail d height=10\n", 3, "d", "powtórzona"},
      {"report R\n  detail D height=ten\n", 2, "D", "liczby całkowitej"},
      {"report R\n  detail D\n", 2, "D", "wymaga klucza „height”"},
      {"report R\n  header H height=10\n", 2, "H", "nieznany klucz"},
      {"report R\n  header H at=(0,0,1,1)\n  header H2 at=(0,0,1,1)\n", 3, "H2", "drugie pasmo"},
      {"report R\n  page P\n", 2, "P", "nieznany rodzaj pasma"},
      {"report R\n  detail D height=10\n    button B at=(0,0,1,1)\n", 3, "B", "nieznany rodzaj kontrolki"},
      {"report R\n  detail D height=10\n    string S at=(0,0,1)\n", 3, "S", "oczekuje 4 liczb"},
      {"report R\n  detail D height=10\n    string S at=(0,0,1,1) align=middle\n", 3, "S", "left, center albo right"},
      {"report R\n  detail D height=10\n    box B at=(0,0,1,1) fill=#GG0000\n", 3, "B", "koloru"},
      {"report R\n  detail D height=10\n    text T \"x\" at=(0,0,1,1) font=(\"Arial\",0)\n", 3, "T", "zły rozmiar"},
      {"report R\n  detail D height=10\n    text T \"x\" at=(0,0,1,1) font=(\"Arial\",8,heavy)\n", 3, "T", "nieznany styl"},
      {"report R\n  detail D height=10\n    text T at=(0,0,1,1)\n", 3, "T", "wymaga tekstu"},
      {"report R\n  detail D height=10\n    string S at=(0,0,-5,1)\n", 3, "S", "nie mogą być ujemne"},
      {"report R\n  detail D height=10\n    string S glowing at=(0,0,1,1)\n", 3, "S", "nieznana wartość „glowing”"},
      {"report R\n  detail D height=10\n    string S at=(0,0,1,1) number=3\n    string T at=(0,0,1,1) number=3\n", 4, "T",
       "numer 3 powtórzony"},
      {"report R paper=A7\n", 1, "R", "nieznany rozmiar papieru"},
      {"report R\n  detail D height=10\n    line L at=(0,99999999999,1,1)\n", 3, "L", "poza zakresem"},
      {"report R\n  detail D height=10\n    image I at=(0,0,1,1) file=\"brak/takiego.png\"\n", 3, "I", "nie można wczytać obrazu"},
      {"report R\n  detail D height=10\n    string S at=(0,0,1,1) barcode=qr\n", 3, "S", "nieznany kod kreskowy"},
      // Group breaks: a variable to break on, bands in them, one header and one footer, and no page bands.
      {"report R\n  group G\n    detail D height=10\n", 2, "G", "wymaga klucza „by”"},
      {"report R\n  group G by=X\n", 2, "G", "grupa bez pasm"},
      {"report R\n  groupheader GH height=10\n", 2, "GH", "poza grupą"},
      {"report R\n  group G by=X\n    groupfooter F1 height=10\n    groupfooter F2 height=10\n", 4, "F2",
       "drugie pasmo „groupfooter” w grupie"},
      {"report R\n  group G by=X\n    header H at=(0,0,1,1)\n", 3, "H", "nie może należeć do grupy"},
      {"report R\n  group G by=X\n    groupheader H\n", 3, "H", "wymaga klucza „height”"},
      {"report R\n  detail G height=10\n  group G by=X\n    detail D height=10\n", 3, "G", "powtórzona"},
  };
  for (const auto& c : cases) {
    try {
      ReportLayout::Parse(c.text, "zly.kvl");
      // Reached only when Parse did not throw; without it, text that is accepted by mistake would
      // pass unnoticed.
      ADD_FAILURE() << "no error for:\n" << c.text;
    } catch (const layout::LayoutError& e) {
      EXPECT_EQ(e.file(), "zly.kvl") << c.text;
      EXPECT_EQ(e.line(), c.line) << e.what();
      EXPECT_EQ(e.label(), c.label) << e.what();
      // Only a fragment is compared, so the rest of the message may change freely.
      EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
    }
  }
}

// Nesting that would exhaust the reader's stack is refused with the file, the line and why.
TEST(ReportLayout, TooDeepNestingIsRefused) {
  std::string groups = "window W \"Okno\"\n";
  // Every group is indented two blanks deeper than the last and so lies inside it. The indentation
  // alone comes to 2 + 4 + ... + 20000, about 100 million characters, which makes this text large.
  for (int i = 1; i <= 10000; ++i) groups += std::string(static_cast<std::size_t>(i) * 2, ' ') + "group G" + std::to_string(i) + "\n";
  const std::pair<std::string, int> cases[] = {
      {"report R\n  detail D height=10\n    text T \"x\" at=(0,0,1,1) font=" + std::string(50000, '(') + "\"Arial\"" +
           std::string(50000, ')') + "\n",
       3},
      {"report R font=" + std::string(65, '(') + "1" + std::string(65, ')') + "\n", 1},
      {groups, 65},
  };
  for (const auto& [text, line] : cases) {
    try {
      ReportLayout::Parse(text, "gleboki.kvl");
      ADD_FAILURE() << "no error";
    } catch (const layout::LayoutError& e) {
      EXPECT_EQ(e.file(), "gleboki.kvl");
      EXPECT_EQ(e.line(), line) << e.what();
      EXPECT_NE(std::string(e.what()).find("zbyt głębokie zagnieżdżenie (ponad 64 poziomy)"), std::string::npos)
          << e.what();
    }
  }
  // 64 levels are read.
  EXPECT_NO_THROW(layout::Parse("x a=" + std::string(64, '(') + "1" + std::string(64, ')') + "\n", "w.kvl"));
}

TEST(ReportLayout, MissingReportIsAnError) {
  // A missing report in a given text, a missing report in an existing module and a missing module
  // all end in the same exception type.
  EXPECT_THROW(ReportLayout::Parse("window W\n", "w.kvl", "R$REPORT"), layout::LayoutError);
  EXPECT_THROW(ReportLayout::Load("sample_report", "NO$REPORT"), layout::LayoutError);
  EXPECT_THROW(ReportLayout::Load("no_such_module", "R"), layout::LayoutError);
}

TEST(ReportLayout, EveryShippedReportLayoutReads) {
  // Every report of every layout file in layouts/ must load without an error.
  int reports = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(KV_SOURCE_DIR) / "layouts")) {
    if (entry.path().extension() != ".kvl") continue;
    // LoadAll takes a module's name, not a path, so the file name without its extension is passed.
    const std::string module = entry.path().stem().string();
    try {
      reports += static_cast<int>(ReportLayout::LoadAll(module).size());
    } catch (const layout::LayoutError& e) {
      ADD_FAILURE() << e.what();
    }
  }
  // Without this the test would pass even if the directory held no layouts at all.
  EXPECT_GT(reports, 0);
}

TEST(ReportLayout, ShippedRowNumbersOfFourDigitsShowTheThousandth) {
  // A row number laid out for four digits or more must print row 1000 as a number, never as "####"
  // (a thousands separator would not fit the picture's width).
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(KV_SOURCE_DIR) / "layouts")) {
    if (entry.path().extension() != ".kvl") continue;
    for (const ReportLayout& layout : ReportLayout::LoadAll(entry.path().stem().string())) {
      for (const ControlDef& c : layout.controls) {
        // Picks the controls that print LP, whether by an explicit use or by a label such as LP:2,
        // and leaves out page numbers.
        if (NormalLabel(c.use.empty() ? DefaultUse(c.label) : c.use) != "LP" || c.pageNumber) continue;
        std::smatch width;
        // The whole picture has to match, so the digits caught are the full width: "@n3" gives 3
        // and is skipped, "@n_5" gives 5 and is checked. std::stoi runs only after a match, when
        // there are digits to read.
        if (!std::regex_match(c.picture, width, std::regex("@?[nN]-?_?([0-9]+)")) || std::stoi(width[1]) < 4) continue;
        // A picture that is too narrow is filled with "#". With a separator, 1000 takes five
        // characters and would overflow a width of four.
        EXPECT_EQ(FormatPicture(Value(1000), c.picture).find('#'), std::string::npos)
            << entry.path().filename().string() << " " << layout.label << " " << c.label << " " << c.picture;
      }
    }
  }
}

TEST(ReportLayout, DefaultUseDropsTheRepeatSuffix) {
  // Only a last colon followed by digits is dropped, and only once: BOX11:6:1 keeps its :6.
  // KON:NAZWA_PELNA and WQ:LP_W stay whole because letters follow the colon, and "A:" because
  // nothing does. A leading question mark goes as well.
  struct Case {
    const char* label;
    const char* use;
  } cases[] = {{"ZALICZKI:2", "ZALICZKI"}, {"KON:NAZWA_PELNA", "KON:NAZWA_PELNA"}, {"?LP:12", "LP"},
               {"WQ:LP_W", "WQ:LP_W"}, {"A:", "A:"}, {"BOX11:6:1", "BOX11:6"}};
  for (const auto& c : cases) EXPECT_EQ(DefaultUse(c.label), c.use) << c.label;
}

TEST(ReportLayout, AReportMayRepeatAnotherOfItsFile) {
  // B gives a title of its own and C does not. C also writes the other report's label in lower
  // case, which still finds it.
  const std::string text =
      "report A$REPORT \"Pierwszy\" landscape font=(\"Arial\",7)\n"
      "  detail WIERSZ number=5 height=100\n"
      "    string POLE at=(0,0,100,100)\n"
      "report B$REPORT \"Drugi\" like=A$REPORT\n"
      "report C$REPORT like=a$report\n";
  const ReportLayout a = ReportLayout::Parse(text, "powtorka.kvl", "A$REPORT");
  const ReportLayout b = ReportLayout::Parse(text, "powtorka.kvl", "B$REPORT");
  const ReportLayout c = ReportLayout::Parse(text, "powtorka.kvl", "C$REPORT");
  EXPECT_EQ(b.label, "B$REPORT");
  EXPECT_EQ(b.title, "Drugi");
  EXPECT_EQ(c.title, "Pierwszy");  // without a title of its own, the other's
  EXPECT_TRUE(b.landscape);
  ASSERT_EQ(b.bands.size(), a.bands.size());
  // Numbers come along with the repeated bands, so code that prints band 5 works with either
  // report.
  EXPECT_EQ(b.findBand(5), a.findBand(5));
  EXPECT_GE(b.findControl("POLE"), 0);

  // The limits of like: the named report has to be in the same file, it may not itself use like,
  // which also rules out circles, and a key such as paper cannot be changed beside it.
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"report B \"x\" like=A\n", "brak raportu „A” w pliku układu"},
      {"report A like=B\nreport B like=A\n", "sam powtarza inny raport"},
      {"report A\n  detail D height=10\nreport B like=A paper=A5\n", "nieznany klucz"},
  };
  for (const auto& c : cases) {
    try {
      // Asks for B, so the error has to come from following its like to A, or from the keys
      // written beside it.
      ReportLayout::Parse(c.text, "zly.kvl", "B");
      ADD_FAILURE() << c.text;
    } catch (const layout::LayoutError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace kv::report
