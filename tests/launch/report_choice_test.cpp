// The report choice by the place of call: what is offered for a place and context (none, one,
// several, an FN invoice, the cash reports), the window "Wybór raportu" (kinds, colours, sort order,
// configuration), the context and document adjustments, the fiscal printing of invoices and
// receipts, and the two tables of places.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "demo_fixture.h"
#include "frame/report_choice.h"
#include "kelda/tables.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/queue.h"
#include "platform/runtime/window.h"
#include "platform/sulrun/config.h"
#include "recorded_reports.h"
#include "shared/run_data.h"
#include "support/scoped_env.h"

namespace {

using kv::automation::Script;
using kv::automation::Shown;
using kv::kelda::GLO;
using kv::kelda::PRL;
using kvlaunch::Recorded;
using kvlaunch::RecordedReports;
using kv::runtime::Window;
namespace fs = std::filesystem;

// Held once so that the tests expecting the warning and the one expecting silence look for the
// same wording. Said compares it as a part of the message.
constexpr const char* kNoReport = "Brak zdefiniowanych raportów dla danego miejsca wywołania";

// The tests share process-wide state (GLO, PRL, the mode, the stored settings), which outlives a
// single test. SetUp therefore puts each setting a test here may have changed or may depend on to
// a known value before the choice is called.
class ReportChoice : public kvlaunch::DemoWindowsFixture {
 protected:
  void SetUp() override {
    DemoFixture::SetUp();
    dir_ = std::make_unique<kvtest::TempDir>();
    GLO.GRUPOWYAUTODRUK = 0;
    GLO.EXECRAPTRYBCICHY = 0;
    // An empty directory at the start: the file of the Crystal report is missing until a test
    // writes it here.
    GLO.LOCALPATH = dir_->path().string();
    kv::TRYBCRM = 4;
    PRL.KONTEKST = "";
    Config("u", "KierWydruku", "");
    Config("u", "TerminalGrafika", "");
    // One of the tests below stores "Alfabetycznie" for this window. With that left behind, the
    // offers compared row by row in catalogue order would come sorted by name.
    kv::sulrun::ZAPISZPARAMETROKNA("WyborRaportu", "sortowanie", "");
  }
  void TearDown() override {
    // The global must not go on naming a directory that belongs to this test alone.
    GLO.LOCALPATH = "";
    DemoFixture::TearDown();
  }
  // The launch window of a run from the choice prints at once (its report is a recording one).
  static void PrintFromLaunchWindow(Script& script) {
    script.OnWindow("ExecRap").Press("?BUTTON4");
    // The answer has to hold for more than one opening: one choice can run a report several times,
    // as for an invoice with two issue documents.
    script.Always();
  }
  // Entries of other kinds, such as opened windows, are passed over, so a matching text elsewhere
  // in the log does not count as a message to the user.
  static bool Said(const Script& script, const std::string& part) {
    for (const Shown& s : script.Log())
      if (s.kind == Shown::Kind::Message && s.text.find(part) != std::string::npos) return true;
    return false;
  }
  // Gives the first opening of the procedure's window, or null when it never opened. The pointer
  // leads into the caller's vector, so callers first keep the log in a local variable and do not
  // pass a temporary.
  static const Shown* Opened(const std::vector<Shown>& log, const std::string& procedure) {
    for (const Shown& s : log)
      if (s.kind == Shown::Kind::WindowOpened && s.procedure == procedure) return &s;
    return nullptr;
  }
  // The rows are taken from the log, after the window has closed, in the order shown. A window
  // without ?LIST1 gives an empty list.
  static std::vector<std::string> Names(const Shown& window) {
    std::vector<std::string> names;
    if (const auto* list = window.Control("?LIST1"))
      for (const auto& row : list->rows) names.push_back(row.at(0));
    return names;
  }
  std::unique_ptr<kvtest::TempDir> dir_;
};

// A row's pick has two uses: it is the row to choose, and whether it is empty says whether the
// window may open at all. A new row with an empty pick thus also asserts that no window came up.
TEST_F(ReportChoice, WhatIsOfferedForAPlaceAndContext) {
  // Runs of the listed reports are recorded here. A record starts with the report number, the
  // document and the context: {14, 8, "KT_FVk_S_Dom", ""} is report 14 for document 8.
  RecordedReports reports(kvlaunch::kDocumentPrintouts);
  struct Case {
    const char* context;
    const char* place;
    double document;
    const char* pick;                  // the row chosen when the window opens ("" : no window)
    std::vector<std::string> offered;  // the rows of the window
    std::vector<Recorded> runs;
    bool warned;
  };
  const Case cases[] = {
      // nothing attached: the warning, nothing runs
      {"KT_NIC_NIE_MA", "", 1000001, "", {}, {}, true},
      // a single report: it runs at once, without the window
      {"KT_FVk_S_Dom", "", 8, "", {}, {{14, 8, "KT_FVk_S_Dom", ""}}, false},
      // several: the window, in the order of the catalogue
      {"KT_FV_S", "", 1000001, "Rachunek",
       {"Faktura VAT", "Rachunek", "Faktura VAT korygująca", "Wydanie zewnętrzne (WZ)", "Paragon"},
       {{23, 1000001, "KT_FV_S", ""}}, false},
      // an invoice to receipts is offered no issue document and no receipt
      {"KT_FV_S", "", 1800004, "Faktura VAT", {"Faktura VAT", "Rachunek", "Faktura VAT korygująca"},
       {{1, 1800004, "KT_FV_S", ""}}, false},
      // the cash reports open the window even for one report, whatever the letter case
      {"VN_RapKas", "", 0, "Raport kasowy", {"Raport kasowy"}, {}, false},
      {"VN_RAPKAS", "", 0, "Raport kasowy", {"Raport kasowy"}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.context) + " " + std::to_string(c.document));
    Script script;
    // Without a pick no step is registered for the window, and its opening is caught by the
    // comparison with `choice` below.
    if (*c.pick) script.OnWindow("WyborRaportu").Pick("?LIST1", c.pick);
    PrintFromLaunchWindow(script);
    // The cash rows expect no recorded run. Should the choice answer with a message containing
    // these words, it is confirmed so that the script can go on.
    script.AnswerMessage("nie jest dostępny", "OK").Always();
    kv::WYBIERZ_RAPORT(c.context, c.place, c.document);
    // Checked before the results, because a step that could not be carried out would make the
    // comparisons below fail for a misleading reason.
    ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
    const std::vector<Shown> log = script.Log();
    const Shown* choice = Opened(log, "WyborRaportu");
    EXPECT_EQ(choice != nullptr, *c.pick != '\0');
    // Compares the order as well as the names, so a change in the catalogue's sequence fails here
    // too.
    if (choice) EXPECT_EQ(Names(*choice), c.offered);
    // Compared in each pass with the runs of that case alone, so what Take returns must not come
    // back in the next pass.
    EXPECT_EQ(reports.Take(), c.runs);
    EXPECT_EQ(Said(script, kNoReport), c.warned);
  }
}

// Two ways of ending without a report, both leaving 2 in GLOBALRESPONSE: nothing is attached to
// the place, or the user cancels the window.
TEST_F(ReportChoice, NoReportIsSilentInAGroupRunAndTheChoiceItselfSaysWhatCameOfIt) {
  GLO.GRUPOWYAUTODRUK = 1;
  Script script;
  EXPECT_EQ(kv::WybierzRaport("KT_NIC_NIE_MA", "", 1), kv::WynikWyboruRaportu::BrakRaportu);
  // Back to an ordinary run before the window part, which needs a choice made by the user.
  GLO.GRUPOWYAUTODRUK = 0;
  EXPECT_FALSE(Said(script, kNoReport));
  EXPECT_EQ(kv::kelda::GLOBALRESPONSE, 2);
  // Set anew before every direct call of WYBORRAPORTU in these tests; WYBIERZ_RAPORT is called
  // without it.
  kv::kelda::GLOBALREQUEST = 4;
  script.OnWindow("WyborRaportu").Press("?ANULUJ");
  kv::WYBORRAPORTU("KT_FV_S", "");
  EXPECT_EQ(kv::kelda::GLOBALRESPONSE, 2);
}

// The context closes its own quotation and adds a condition that is true for every row. Pasted in
// unchanged it would offer all reports; with each apostrophe doubled it is one odd text that
// matches no place. The warning shows the effect, the statement sent shows the cause.
TEST_F(ReportChoice, ThePlaceAndContextGoIntoTheQueryAsQuotedTexts) {
  Script script;
  kv::WYBIERZ_RAPORT("KT_FV_S' or 'a'='a", "x'y", 1);
  EXPECT_TRUE(Said(script, kNoReport));  // nothing attached to such a place
  bool quoted = false;
  // Any matching statement will do. The context x becomes 'x' with inner apostrophes doubled, so
  // x'y is expected as 'x''y', and both texts stand in one condition joined by "or".
  for (const std::string& sql : Sent("select distinct i.ID_RAPORTU"))
    quoted = quoted || sql.find("i.ID_MENU='KT_FV_S'' or ''a''=''a' or i.ID_MENU='x''y'") != std::string::npos;
  EXPECT_TRUE(quoted);
}

// The window is opened three times: with the file missing and the sort order changed, again to see
// that order applied, and once more with the file in place. The order of the parts matters, since
// the second relies on the setting stored by the first.
TEST_F(ReportChoice, TheWindowShowsKindsAndAMissingFileAndKeepsTheUsersSortOrder) {
  kv::kelda::GLOBALREQUEST = 4;
  Script script;
  std::vector<int> icons;
  std::vector<long> missing;
  std::string description;
  // The list is inspected before the sort order is changed, so the icons are those of the
  // catalogue order.
  script.OnWindow("WyborRaportu")
      .Inspect([&](Window& w) {
        for (const auto& row : w["?LIST1"].Rows()) {
          icons.push_back(row.cells[0].icon);
          if (row.cells[0].text == "Analiza marży (raport zewnętrzny)")
            missing = {row.cells[0].color, row.cells[0].fill, row.cells[0].selectedColor, row.cells[0].selectedFill};
        }
        description = w["?OPISR"].Text();
      })
      .Choose("?SORTOWANIE", "Alfabetycznie")
      .Press("?ANULUJ");
  // The scripted steps run inside this call, so the captured variables hold their values only
  // after it returns.
  kv::WYBORRAPORTU("ANAL_SPRZ", "");
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  // Built-in reports, a designer statement, the Crystal report whose file is not there, the report
  // server's and the analytics product's: each with its icon; the missing file silver on red.
  EXPECT_EQ(icons, (std::vector<int>{1, 1, 1, 3, 2, 4, 5}));
  // The order is text, background, selected text, selected background. 12632256 is 0xC0C0C0,
  // silver, and 255 is red, which lies in the lowest byte. When selected, the row has red text,
  // and -1 leaves the background as usual.
  EXPECT_EQ(missing, (std::vector<long>{12632256, 255, 255, -1}));
  EXPECT_EQ(description, "Wydruk „Najlepsi odbiorcy”.");
  // The window was left by cancelling, yet the order is kept: it is stored on its own and does not
  // wait for a report to be chosen.
  EXPECT_EQ(kv::sulrun::POBIERZPARAMETROKNA("WyborRaportu", "sortowanie"), "Alfabetycznie");
  // The next choice comes sorted by name.
  std::vector<std::string> names;
  kv::kelda::GLOBALREQUEST = 4;
  Script again;
  again.OnWindow("WyborRaportu").Press("?ANULUJ");
  kv::WYBORRAPORTU("ANAL_SPRZ", "");
  const std::vector<Shown> log = again.Log();
  if (const Shown* w = Opened(log, "WyborRaportu")) names = Names(*w);
  // An empty list counts as sorted, so without this check a window that never opened would pass.
  ASSERT_FALSE(names.empty());
  // The queue's own comparison is used because plain byte order would put Polish letters after z
  // and call a rightly sorted list wrong.
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return kv::CompareQueueText(a, b) < 0;
  }));
  // A Crystal report whose file is there has the usual colours.
  kvtest::WriteFile(dir_->file("analiza_marzy.rpt"), "rpt");
  // Starts at a value other than the expected -1, so a row that is not found fails the test.
  long colour = 0;
  kv::kelda::GLOBALREQUEST = 4;
  Script present;
  present.OnWindow("WyborRaportu")
      .Inspect([&](Window& w) {
        for (const auto& row : w["?LIST1"].Rows())
          if (row.cells[0].text == "Analiza marży (raport zewnętrzny)") colour = row.cells[0].fill;
      })
      .Press("?ANULUJ");
  kv::WYBORRAPORTU("ANAL_SPRZ", "");
  EXPECT_EQ(colour, -1);
}

// The launch window opens from within the choice, so its steps are registered before the call
// along with those of the choice. It is closed without printing, and the choice is then cancelled,
// which gives the final response.
TEST_F(ReportChoice, ConfigurationOpensTheLaunchWindowInConfigurationModeAndTheChoiceStays) {
  kv::kelda::GLOBALREQUEST = 4;
  Script script;
  std::string title;
  script.OnWindow("ExecRap").Inspect([&](Window& w) { title = w.Title(); }).Press("?CLOSE");
  // Stays false unless the step after ?KONFIGURACJA is reached, so a choice that closed together
  // with the launch window is noticed.
  bool stillOpen = false;
  script.OnWindow("WyborRaportu")
      .Choose("?LIST1", "Rachunek")
      .Press("?KONFIGURACJA")
      .Inspect([&](Window& w) { stillOpen = w.IsOpen(); })
      .Press("?ANULUJ");
  kv::WYBORRAPORTU("KT_FV_S", "");
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  EXPECT_EQ(title, "Konfiguracja wydruku");
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(kv::kelda::GLOBALRESPONSE, 2);
}

// The two kinds of document are linked through ID_RO and the choice follows that link in both
// directions. With 1800015 pointing to 1, report 3 called for 1800015 prints document 1, and
// report 54 called for document 1 prints 1800015. Documents 1800014 and 2 have no such link, and
// the user is told instead.
TEST_F(ReportChoice, TheContextAndTheDocumentOfAFewReports) {
  RecordedReports reports(kvlaunch::kDocumentPrintouts);
  // A packaging settlement and the issue document it belongs to; a trade document with two issue
  // documents.
  Run("update DOKUMENT_MAGAZYNOWY set ID_RO = 1 where ID_DOK_MAGAZYNOWEGO = 1800015");
  // The new document copies the firm, type and trade document of an existing one, so both count as
  // issue documents of invoice 1000001. Rows already present are left alone here and in the
  // inserts below.
  Run("insert or ignore into DOKUMENT_MAGAZYNOWY (ID_DOK_MAGAZYNOWEGO, ID_FIRMY, ID_TYPU, ID_DOKUMENTU_HANDLOWEGO, NUMER) "
      "select 2999001, ID_FIRMY, ID_TYPU, ID_DOKUMENTU_HANDLOWEGO, 'WZ 2 do FV' from DOKUMENT_MAGAZYNOWY where "
      "ID_DOKUMENTU_HANDLOWEGO = 1000001");
  // The lowest number is the document from the demo data, expected to print before 2999001. It is
  // read and not written down, so the case does not depend on its value.
  const double issue = std::stod(Value("select min(ID_DOK_MAGAZYNOWEGO) from DOKUMENT_MAGAZYNOWY where "
                                       "ID_DOKUMENTU_HANDLOWEGO = 1000001"));
  // Attaches each report to the other document's menu; without these rows the window would have no
  // such report to pick.
  Run("insert or ignore into INTER_RAPORTMENU (ID_MENU, ID_RAPORTU, KOLEJNOSC) values ('KT_RO', 3, 2), ('KT_WZ', 54, 4)");
  Run("insert into WARIANT (ID_RAPORTU, NAZWA, ID_UZYTKOWNIKA) select 54, 'Standardowy', 1 where not exists "
      "(select 1 from WARIANT where ID_RAPORTU = 54)");
  struct Case {
    const char* context;
    const char* place;
    double document;
    const char* pick;
    std::vector<Recorded> runs;
    const char* warning;
  };
  const Case cases[] = {
      // the issue document of a packaging settlement
      {"KT_RO", "", 1800015, "Wydanie zewnętrzne (WZ)", {{3, 1, "KT_RO", ""}}, ""},
      {"KT_RO", "", 1800014, "Wydanie zewnętrzne (WZ)", {}, "Nie znaleziono dokumentu magazynowego powiązanego z dokumentem RO!"},
      // the packaging settlement of an issue document
      {"KT_WZ", "", 1, "Rozliczenie opakowań zwrotnych (RO)", {{54, 1800015, "KT_WZ", ""}}, ""},
      {"KT_WZ", "", 2, "Rozliczenie opakowań zwrotnych (RO)", {}, "Nie znaleziono dokumentu RO powiązanego z dokumentem magazynowym!"},
      // no issue document for an advance invoice
      {"KT_FV_S", "", 1000004, "Wydanie zewnętrzne (WZ)", {},
       "Nie można drukować dokumentu magazynowego do faktury zaliczkowej!"},
      // from the trade documents list: each issue document of the invoice, without the context
      {"KT_FV_S", "KT_ZEST_DH", 1000001, "Wydanie zewnętrzne (WZ)", {{3, issue, "", ""}, {3, 2999001, "", ""}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.context) + " " + std::to_string(c.document));
    Script script;
    script.OnWindow("WyborRaportu").Pick("?LIST1", c.pick);
    PrintFromLaunchWindow(script);
    kv::WYBIERZ_RAPORT(c.context, c.place, c.document);
    ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
    EXPECT_EQ(reports.Take(), c.runs);
    // An empty warning makes no check at all: an empty text is found in any message, so looking
    // for it would prove nothing.
    if (*c.warning) EXPECT_TRUE(Said(script, c.warning));
  }
}

// The fiscal printer is a file in the test's directory, so what it received can be read back as
// text. The recorded reports give the paper side, and a case compares both.
class FiscalPrinting : public ReportChoice {
 protected:
  void SetUp() override {
    // Must come first: it creates the directory that the device's path is built from.
    ReportChoice::SetUp();
    env_.set("KOLVANTERA_FISKALNA_URZADZENIE", "plik:" + dir_->file("fiskalna.log").string());
    env_.set("KOLVANTERA_FISKALNA_FAKTURY", "Tak");
  }
  std::string Printed() const { return kvtest::ReadFile(dir_->file("fiskalna.log")); }
  kvtest::ScopedEnv env_;
};

// A refusal does not always mean paper. The invoice held by another user (1800006) and the
// unapproved receipt (1800007) print nowhere, while a user without the right to repeat (user 3
// with 1800005) is warned and gets the paper report. For receipt 15, already fiscalised, the
// answer decides: "Tak" gives report 5 on paper, "Nie" gives nothing.
TEST_F(FiscalPrinting, InvoicesAndReceiptsGoToTheFiscalPrinterOrToPaperByTheirCase) {
  RecordedReports reports(kvlaunch::kDocumentPrintouts);
  Run("update DOKUMENT_HANDLOWY set FISKALNY_OK = 1 where ID_DOKUMENTU_HANDLOWEGO = 15");  // a receipt fiscalised
  Run("update DOKUMENT_HANDLOWY set SEMAFOR = 1 where ID_DOKUMENTU_HANDLOWEGO = 1800001");  // held by the user himself
  struct Case {
    double user;
    const char* context;
    const char* place;
    double document;
    const char* pick;
    const char* answer;  // to the question of a receipt fiscalised already
    const char* fiscal;  // what the fiscal printer printed ("" nothing)
    std::vector<Recorded> paper;
    const char* warning;
  };
  const Case cases[] = {
      {1, "KT_FV_S", "KT_ZEST_DH", 1800010, "Faktura VAT", "", "FAKTURA FISKALNA", {}, ""},
      {1, "KT_FV_S", "KT_ZEST_DH", 1800001, "Faktura VAT", "", "FAKTURA FISKALNA", {}, ""},
      {1, "KT_FV_S", "KT_ZEST_DH", 1800006, "Faktura VAT", "", "", {},
       "Dokument został zablokowany przez innego użytkownika - brak możliwości fiskalizacji dokumentu!"},
      {3, "KT_FV_S", "KT_ZEST_DH", 1800005, "Faktura VAT", "", "", {{1, 1800005, "KT_FV_S", ""}},
       "Brak uprawnień na ponowną fiskalizację dokumentu!"},
      {1, "KT_FV_S", "KT_ZEST_DH", 1800005, "Faktura VAT", "", "FAKTURA FISKALNA", {}, ""},  // the right to do it again
      {1, "KT_FV_S", "", 1800010, "Faktura VAT", "", "", {{1, 1800010, "KT_FV_S", ""}}, ""},  // not from the list
      {1, "KT_Paragon_S", "KT_ZEST_DH", 1800009, "Paragon", "", "PARAGON FISKALNY", {}, ""},
      {1, "KT_Paragon_S", "KT_ZEST_DH", 1800007, "Paragon", "", "", {},
       "Dokument jest niezatwierdzony - brak możliwości fiskalizacji dokumentu!"},
      {1, "KT_Paragon_S_Dom", "", 1800009, "", "", "", {{5, 1800009, "KT_Paragon_S_Dom", ""}}, ""},
      {3, "KT_Paragon_S", "KT_ZEST_DH", 15, "Paragon", "Tak", "", {{5, 15, "KT_Paragon_S", ""}}, ""},
      {3, "KT_Paragon_S", "KT_ZEST_DH", 15, "Paragon", "Nie", "", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.user) + " " + c.context + " " + std::to_string(c.document));
    // Emptied for each case, otherwise the text of an earlier one would satisfy the search or
    // break the check for no printing.
    kvtest::WriteFile(dir_->file("fiskalna.log"), "");
    GLO.ID_UZYTKOWNIKA = c.user;
    // Repeated although SetUp does it, because the setting is the user's and the case has just
    // changed the user.
    Config("u", "KierWydruku", "");  // the report's own printer, without the printer dialog
    Script script;
    if (*c.pick) script.OnWindow("WyborRaportu").Pick("?LIST1", c.pick);
    if (*c.answer) script.AnswerMessage("Czy wydrukować na drukarce sytemowej?", c.answer);
    PrintFromLaunchWindow(script);
    kv::WYBIERZ_RAPORT(c.context, c.place, c.document);
    ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
    const std::string printed = Printed();
    if (*c.fiscal) {
      EXPECT_NE(printed.find(c.fiscal), std::string::npos) << printed;
      // The document is a double, and std::to_string would give "1800010.000000"; the cast yields
      // the whole number as printed. The number also ties the printout to this document and not
      // just to its kind.
      EXPECT_NE(printed.find("(id " + std::to_string(static_cast<long long>(c.document)) + ")"), std::string::npos);
    } else {
      EXPECT_EQ(printed, "");
    }
    // The whole log in one line, used only to explain a failed comparison.
    std::string shown;
    for (const Shown& s : script.Log()) shown += s.title + ": " + s.text + " / ";
    EXPECT_EQ(reports.Take(), c.paper) << shown;
    if (*c.warning) EXPECT_TRUE(Said(script, c.warning)) << shown;
  }
  // The user is global too, and the tests that follow expect the first one.
  GLO.ID_UZYTKOWNIKA = 1;
  // Fiscal printing is also marked on the document itself, the same column that makes receipt 15
  // count as fiscalised above.
  EXPECT_EQ(Value("select FISKALNY_OK from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO = 1800010"), "1");
}

// The same call as the first case of the table above, with one setting changed, so the different
// outcome comes from that setting alone.
TEST_F(FiscalPrinting, WithoutInvoicesOnTheFiscalPrinterAnInvoiceGoesToPaper) {
  RecordedReports reports(kvlaunch::kDocumentPrintouts);
  // Replaces the value given in SetUp; it must be set before the call.
  env_.set("KOLVANTERA_FISKALNA_FAKTURY", "Nie");
  Script script;
  script.OnWindow("WyborRaportu").Pick("?LIST1", "Faktura VAT");
  PrintFromLaunchWindow(script);
  kv::WYBIERZ_RAPORT("KT_FV_S", "KT_ZEST_DH", 1800010);
  EXPECT_EQ(Printed(), "");
  EXPECT_EQ(reports.Take(), (std::vector<Recorded>{{1, 1800010, "KT_FV_S", ""}}));
}

// The two tables are independent. STAN_MAG has a path of its own but object code 0, while
// VN_Rozrach2 has the general system path but code 5. An unknown code gets that general path and
// 0, an empty one gets an empty path. Trailing blanks do not matter, as KT_ZEST_DH shows.
TEST(PlacesOfCall, MenuPathsAndObjectTypeCodesWhateverTheLetterCase) {
  struct Case {
    const char* code;
    const char* path;
    std::int32_t objects;
  };
  const Case cases[] = {
      {"", "", 0},
      {"KT_ZEST_DH", "Operacje handlowe/Dokumenty handlowe", 4},
      {"KT_ZEST_DH   ", "Operacje handlowe/Dokumenty handlowe", 4},
      {"VN_RapKas", "Operacje handlowe/Dokumenty finansowe/Raporty kasowe", 3},
      {"VN_RAPKAS", "Operacje handlowe/Dokumenty finansowe/Raporty kasowe", 3},
      {"VN_RapBank", "Operacje handlowe/Dokumenty finansowe/Raporty bankowe", 3},
      {"KT_Produkcja", "Magazyn/Zlecenia produkcyjne", 49},
      {"KT_PRODUKCJA", "Magazyn/Zlecenia produkcyjne", 49},
      {"VN_Crm", "CrM/Lista zadań", 500},
      {"ZD_Zamowienia2_Dom", "Magazyn/Zamówienia/Domyślny wydruk zamówienia do dostawców", 202},
      {"KT_WZk", "Magazyn/Dokumenty magazynowe/Dokumenty korekt wydania(WZk, SUk, ...)", 1},
      {"STAN_MAG", "Raporty/Zestawienia/Stany i obroty magazynowe", 0},
      {"VN_Rozrach2", "*** Wywołanie systemowe ***", 5},
      {"VN_Kontrahent", "Kartoteki/Kontrahenci", 120},
      {"XX_NIEZNANE", "*** Wywołanie systemowe ***", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kv::MIEJSCEWYWOLANIA(c.code), c.path) << c.code;
    EXPECT_EQ(kv::KodKontekstuRaportu(c.code), c.objects) << c.code;
  }
}

}  // namespace
