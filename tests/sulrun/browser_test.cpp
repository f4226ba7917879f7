// The services for the library's lists: the CSV writer of spreadsheet exports, the column settings
// per user and list, the export of every row, the status of a held record and the splitter.
#include <gtest/gtest.h>

#include "demo_database.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/layout_file.h"
#include "platform/sulrun/browser.h"
#include "platform/sulrun/text_export.h"

namespace kv::sulrun {
namespace {

using testing::DemoDatabase;
using testing::kAccountant;
using testing::kAdmin;

// Each case is one row of an export and the exact line expected for it. Every field is put in
// quotes, a quote inside a field is doubled, and the line ends with CR LF even when the last field
// is empty. A leading =, +, @ or - gets an apostrophe in front so that a spreadsheet reads text
// and not a formula; "-12,50" goes without it because it is a number, while "-x" is not.
TEST(ListExportLine, FieldsAreQuotedSeparatedAndFormulasDefused) {
  struct Case {
    std::vector<std::string> fields;
    std::string line;
  };
  const Case cases[] = {
      {{"Nazwa", "NIP"}, "\"Nazwa\";\"NIP\"\r\n"},
      {{"Hurt \"Wolt\"", ""}, "\"Hurt \"\"Wolt\"\"\";\"\"\r\n"},
      {{"a;b", "D'Art"}, "\"a;b\";\"D'Art\"\r\n"},
      {{"=SUMA(A1)", "+48", "@x", "-12,50", "-x"}, "\"'=SUMA(A1)\";\"'+48\";\"'@x\";\"-12,50\";\"'-x\"\r\n"},
      {{"dwa\nwiersze"}, "\"dwa\nwiersze\"\r\n"},
  };
  // The fields are all ASCII, so the expected lines hold for Windows-1250 and UTF-8 alike; the
  // encoding is put to the test by the export further down.
  const TextExportFormat format{";", TextEncoding::Windows1250, true};
  for (const Case& c : cases) EXPECT_EQ(TextExportLine(c.fields, format), c.line);
}

class ListServices : public DemoDatabase {
 protected:
  void SetUp() override {
    DemoDatabase::SetUp();
    // Columns 2 to 5 take the four entries in order, so column 4 is "Miasto" with width 70, and
    // its own place is 4 - 2 + 1 = 3.
    DefineBrowserColumns("Proba_Brw", 2, 5, {{"Nazwa", 80}, {"NIP", 50}, {"Miasto", 70}, {"Kod", 30}});
  }
};

TEST_F(ListServices, ColumnSettingsPerUserAndList) {
  std::int32_t first = 0, last = 0;
  POBIERZZAKRESKOLUMNBROWSERA("Proba_Brw", first, last);
  EXPECT_EQ(first, 2);
  EXPECT_EQ(last, 5);
  // An unknown list gives a first column above the last one, so a loop from first to last runs no
  // times.
  POBIERZZAKRESKOLUMNBROWSERA("Nieznana_Brw", first, last);
  EXPECT_GT(first, last);  // no column
  // never arranged: its own place, shown, its own width
  EXPECT_EQ(POBIERZKOLUMNEFORMAT("Proba_Brw", 4), "3|1");
  EXPECT_EQ(POBIERZKOLUMNEROZMIAR("Proba_Brw", 4), 70);
  // The format is the place, a bar, and 1 for shown or 0 for hidden; the width is kept beside it
  // and not in the same text.
  USTAWKOLUMNE("Proba_Brw", 4, "1|0", 95);
  EXPECT_EQ(POBIERZKOLUMNEFORMAT("Proba_Brw", 4), "1|0");
  EXPECT_EQ(POBIERZKOLUMNEROZMIAR("Proba_Brw", 4), 95);
  LogIn(kAccountant);
  EXPECT_EQ(POBIERZKOLUMNEFORMAT("Proba_Brw", 4), "3|1");  // another user's own
  LogIn(kAdmin);
  struct Case {
    const char* format;
    int position;
    bool shown;
  };
  const Case cases[] = {{"1|0", 1, false}, {"7|1", 7, true}, {"", 3, true}, {"x|1", 3, true}, {"2|tak", 3, true}};
  // The 3 is the column's own place. A format that cannot be read in full is dropped whole:
  // "2|tak" gives place 3 and shown, not place 2.
  for (const Case& c : cases) {
    const ColumnFormat f = ReadColumnFormat(c.format, 3);
    EXPECT_EQ(f.position, c.position) << c.format;
    EXPECT_EQ(f.shown, c.shown) << c.format;
  }
}

TEST_F(ListServices, TheColumnWindowStoresOnConfirmationOnly) {
  automation::Script cancel;
  // Row 1 of the window is column 2. Its change is made in the window and then cancelled, so the
  // stored format must still read "1|1".
  cancel.OnWindow("KONFIGURACJA_KOLUMN").Choose("?KOLUMNY", 1).Press("?POKAZ").Press("?CANCEL");
  EXPECT_EQ(KONFIGURACJA_KOLUMN("Proba_Brw"), 0);
  EXPECT_EQ(POBIERZKOLUMNEFORMAT("Proba_Brw", 2), "1|1");

  automation::Script confirm;
  std::vector<std::string> rows;
  // ?DOMYSLNE throws away the move up and the change made with Space before it, whatever was
  // stored earlier. Only the last move counts: NIP, row 2 of Nazwa, NIP, Miasto, Kod, goes down
  // one and changes places with Miasto.
  confirm.OnWindow("KONFIGURACJA_KOLUMN")
      .Choose("?KOLUMNY", 4)
      .Press("?GORA")
      .Key("Space")
      .Press("?DOMYSLNE")
      .Choose("?KOLUMNY", 2)
      .Press("?DOL")
      .Inspect([&](runtime::Window& w) {
        // The rows are copied out before ?OK, while the window still exists. Icon 2 stands for a
        // shown column and becomes "+".
        for (const auto& r : w["?KOLUMNY"].Rows()) rows.push_back(r.cells.at(0).text + (r.cells.at(0).icon == 2 ? "+" : "-"));
      })
      .Press("?OK");
  EXPECT_EQ(KONFIGURACJA_KOLUMN("Proba_Brw"), 1);
  EXPECT_TRUE(confirm.Failures().empty()) << (confirm.Failures().empty() ? "" : confirm.Failures().front());
  EXPECT_EQ(rows, (std::vector<std::string>{"Nazwa+", "Miasto+", "NIP+", "Kod+"}));
  // The place is stored under the column's number and not under its row: NIP stays column 3 and
  // now stands third, Miasto stays column 4 and stands second.
  EXPECT_EQ(POBIERZKOLUMNEFORMAT("Proba_Brw", 3), "3|1");  // NIP third
  EXPECT_EQ(POBIERZKOLUMNEFORMAT("Proba_Brw", 4), "2|1");

  // With no columns there is nothing to arrange: the call returns 0 and the one thing logged is
  // the message.
  automation::Script none;
  EXPECT_EQ(KONFIGURACJA_KOLUMN("Nieznana_Brw"), 0);
  ASSERT_EQ(none.Log().size(), 1u);
  EXPECT_NE(none.Log()[0].text.find("nie ma kolumn do konfiguracji"), std::string::npos);
}

TEST_F(ListServices, TheExportStreamsEveryRowOrWritesNothingWhenCancelled) {
  kvtest::TempDir dir;
  // The counter is shared with the reader below, so the test can see how many rows the export has
  // asked for.
  int next = 0;
  // The reader hands over one row a call and then End. The counter is never set back, so the
  // second export gets all 1000 rows only if the cancelled one read none.
  BrowserExport rows{"Proba_Brw", {"Lp", "Tekst"}, [&next](std::vector<std::string>& cells) {
                       if (next == 1000) return BrowserExport::Read::End;
                       ++next;
                       cells = {std::to_string(next), next == 1 ? "=1+1 Łódź" : "wiersz " + std::to_string(next)};
                       return BrowserExport::Read::Row;
                     }};
  automation::Script cancelled;
  cancelled.CancelFileDialog();
  EXPECT_EQ(EXPORTBROWSERTOEXCEL(rows), 0);
  EXPECT_EQ(next, 0);

  const std::string file = dir.file("proba.csv").string();
  automation::Script saved;
  saved.AnswerSaveDialog(file);
  EXPECT_EQ(EXPORTBROWSERTOEXCEL(rows), 1);
  EXPECT_EQ(next, 1000);
  const std::string text = kvtest::ReadFile(file);
  // The heading and 1000 rows make 1001 line ends, since no cell holds a line break of its own.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1001);
  // The last line has 22 characters: 6 for the quoted number, 1 for the separator, 13 for the
  // quoted text and 2 for CR LF.
  EXPECT_EQ(text.substr(text.size() - 22), "\"1000\";\"wiersz 1000\"\r\n");
  // The file is in Windows-1250, so the expected beginning is converted before it is compared byte
  // for byte.
  const std::string start =
      runtime::ToCodePage("\"Lp\";\"Tekst\"\r\n\"1\";\"'=1+1 Łódź\"\r\n", runtime::CodePage::Windows1250);
  EXPECT_EQ(text.substr(0, start.size()), start);
  ASSERT_FALSE(saved.Log().empty());
  EXPECT_EQ(saved.Log().back().text, "Wyeksportowano 1000 wierszy do pliku\n" + file);
}

TEST_F(ListServices, AnExportThatFailsLeavesTheFileAsItWas) {
  kvtest::TempDir dir;
  const std::string file = dir.file("proba.csv").string();
  struct Case {
    std::string name;
    std::string target;
    int failAt;  // the row whose reading fails; 0 for none
    std::string warning;
  };
  // The first case fails in the middle of the rows, the second before a file can be made. Each
  // warning is compared as a beginning only, so whatever follows the line break in the second is
  // left open.
  const Case cases[] = {
      {"a row that cannot be read", file, 3, "Eksport do Excela nie udał się.\ndysk odłączony"},
      {"a folder that does not exist", dir.file("brak/folder/proba.csv").string(), 0,
       "Nie udało się utworzyć pliku eksportu.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Written again for each case, so the second is not judged by what the first left behind.
    kvtest::WriteFile(file, "poprzedni eksport");
    int next = 0;
    BrowserExport rows{"Proba_Brw", {"Lp"}, [&](std::vector<std::string>& cells) {
                         // The count goes up before it is compared: with failAt 3, two rows are
                         // delivered and the third call fails. With failAt 0 nothing matches, so
                         // five rows come and then End.
                         if (++next == c.failAt) {
                           // The text set here must come back as the second line of the warning.
                           SetError(kErrDriver, "dysk odłączony");
                           return BrowserExport::Read::Failed;
                         }
                         if (next > 5) return BrowserExport::Read::End;
                         cells = {std::to_string(next)};
                         return BrowserExport::Read::Row;
                       }};
    automation::Script script;
    EXPECT_EQ(EXPORTBROWSERTOEXCEL(rows, 1, c.target), 0);
    EXPECT_EQ(kvtest::ReadFile(file), "poprzedni eksport");
    ASSERT_EQ(script.Log().size(), 1u);
    // Searching backwards from position 0 can only match at the very start, which makes this a
    // test of the beginning.
    EXPECT_EQ(script.Log()[0].text.rfind(c.warning, 0), 0u) << script.Log()[0].text;
  }
}

TEST_F(ListServices, TheStatusOfAHeldRecordFollowsTheOneRule) {
  struct Case {
    double holder;
    std::uint8_t state;
    std::string text;
  };
  // The name of user 2, the holder in two of the cases. A holder of 0 or below means the record is
  // free, and one without a user record, such as 77, is shown by number.
  const std::string admin = Value("select NAZWA from UZYTKOWNIK where ID_UZYTKOWNIKA = 2");
  const Case cases[] = {
      {0, 0, "Kontrahent: wolny"},
      {-1, 0, "Kontrahent: wolny"},
      {2, 0, "Kontrahent: edytuje użytkownik " + admin},
      {2, 3, "Kontrahent: edytuje użytkownik " + admin},
      {77, 0, "Kontrahent: edytuje użytkownik nr 77"},
  };
  for (const Case& c : cases) {
    POKAZSTATUSDOK("Kontrahent", c.holder, c.state, 0, 0);
    // Only the beginning is compared, because more may follow the holder, such as the state
    // checked below.
    EXPECT_EQ(StatusDokumentu().substr(0, c.text.size()), c.text);
    if (c.state) {
      EXPECT_NE(StatusDokumentu().find(", stan 3"), std::string::npos);
    }
  }
}

TEST(Splitter, MovesTheTwoSidesAndStopsShortOfTheNarrowest) {
  layout::Document doc = layout::Parse(
      "window W \"Podział\" size=(200,100)\n"
      "  list ?LEWA at=(4,4,60,80)\n"
      "  region ?PODZIAL at=(64,4,4,80)\n"
      "  list ?PRAWA at=(68,4,128,80)\n",
      "podzial.kvl");
  runtime::Window w(runtime::ReadWindowLayout(*doc.nodes.front()));
  // The bar moves by 20 and the outer edges stay: the left list grows from 60 to 80, the bar goes
  // from 64 to 84, and the right list starts at 88 with 108 left, so it still ends at 196.
  EXPECT_EQ(USTAWSPLIT(w, "?LEWA", "?PODZIAL", "?PRAWA", 20), 20);
  EXPECT_EQ(w["?LEWA"].Width(), 80);
  EXPECT_EQ(w["?PODZIAL"].X(), 84);
  EXPECT_EQ(w["?PRAWA"].X(), 88);
  EXPECT_EQ(w["?PRAWA"].Width(), 108);
  // The result is the distance really moved: from a width of 80 down to the least width of 10 is
  // -70.
  EXPECT_EQ(USTAWSPLIT(w, "?LEWA", "?PODZIAL", "?PRAWA", -500), -70);  // the left side keeps 10
  EXPECT_EQ(w["?LEWA"].Width(), 10);
  // When one of the three controls is not in the window, the result is 0.
  EXPECT_EQ(USTAWSPLIT(w, "?LEWA", "?PODZIAL", "?BRAK", 5), 0);
}

}  // namespace
}  // namespace kv::sulrun
