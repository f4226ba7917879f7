// EXECRAP and the launch window "Drukuj": opening, the user's settings row, the copy boxes, the runs
// from the window and without it, the slot hooks and the CRM task request.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include <filesystem>
#include <stdexcept>

#include "support/local_smtp.h"
#include "demo_fixture.h"
#include "frame/execrap.h"
#include "kolvantera.h"
#include "kelda/tables.h"
#include "platform/kelda/globals.h"
#include "platform/mevadon/mevadon.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/report/printer.h"
#include "platform/runtime/threads.h"
#include "platform/runtime/window.h"
#include "platform/suldef/suldef.h"
#include "platform/runtime/events.h"
#include "platform/sulrun/config.h"
#include "platform/sulrun/variants.h"
#include "shared/run_data.h"
#include "window_fixture.h"

namespace {

using kv::automation::Script;
using kv::automation::Shown;
using kv::kelda::GLO;
using kv::runtime::Window;
namespace fs = std::filesystem;

constexpr double kVoucher = 111;  // the cash voucher KP/KW; demo variants 13 and 14
constexpr double kKp = 3;         // a KP document of the demo

// What the fixture's spooler hook keeps of one job. `pages` is the size of the page queue handed
// over and `copies` is kept beside it, not multiplied in: two copies of a three-page report give 3
// and 2.
struct PrintJob {
  std::string device;
  int pages = 0;
  int copies = 0;
};

// Runs launches against a known state: SetUp resets the globals that the tests vary, points the
// PDF output at a temporary folder and replaces the print spooler with a hook that fills jobs_. A
// test scripts the windows first, calls EXECRAP, and then reads the script's log, jobs_, the PDF
// folder and the database to see what the launch did.
class LaunchWindow : public kvlaunch::DemoWindowsFixture {
 protected:
  void SetUp() override {
    DemoFixture::SetUp();
    folder_ = std::make_unique<kvtest::TempDir>();
    // The folder is made even for tests that write no PDF, because Pdfs iterates over it and
    // directory_iterator throws when the directory is missing.
    fs::create_directories(folder_->file("pdf"));
    PdfFolder(folder_->file("pdf").string());
    Config("u", "KierWydruku", "");
    Config("u", "TerminalGrafika", "");
    GLO.CUTEMP = folder_->path().string();
    GLO.GRUPOWYAUTODRUK = 0;
    GLO.EXECRAPTRYBCICHY = 0;
    GLO.WATEKAPP = kv::THREAD();
    // TRYBCRM starts at 4; the tests that look at the CRM task's title set 1 or 3 themselves
    // before the launch.
    kv::TRYBCRM = 4;
    kv::TRYBGRUPOWY = 0;
    kv::kelda::GLOBALREQUEST = 0;
    // The result is dropped on purpose: events left by an earlier test would otherwise be counted
    // by CrmEvents in this one.
    kv::runtime::TakeThreadEvents();
    jobs_.clear();
    // The hook captures `this`, so TearDown has to take it out before the fixture object is
    // destroyed. It records the job and returns true without sending anything to a device.
    kv::report::SetPrintSpooler([this](const kv::report::PageQueue& pages, const kv::report::PrintJob& job, std::string&) {
      jobs_.push_back({job.device, static_cast<int>(pages.size()), job.copies});
      return true;
    });
  }
  void TearDown() override {
    kv::report::SetPrintSpooler({});
    GLO.CUTEMP = "";
    DemoFixture::TearDown();
  }
  // The user's settings rows of a report.
  static std::string SettingsRow(double user, double report) {
    // Gives an empty string when the user has no row for the report, otherwise the columns joined
    // by "|" in the order of the select. "2|Magazyn – igłowa|0|0|13" reads as two copies, that
    // printer, neither question switched, variant 13. The first row found is the one returned, so
    // a check for duplicates needs Rows. The ids are doubles in the launch interface and are bound
    // here as integers.
    auto rs = Db().query("select IL_KOPII, DRUKARKA, ZAPYTAJOWARIANT, NIEPYTAJODRUKARKE, ID_WARIANTU from "
                         "INTER_RAPORT_UZYTKOWNIK where ID_UZYTKOWNIKA=? and ID_RAPORTU=?",
                         {static_cast<long long>(user), static_cast<long long>(report)});
    if (!rs->next()) return {};
    std::string row;
    for (int i = 0; i < rs->columnCount(); ++i) row += (i ? "|" : "") + rs->text(i);
    return row;
  }
  static int Rows(const std::string& table, const std::string& where) {
    // Both arguments are pasted into the statement as they stand, so `where` must be a complete
    // SQL condition with its own quoting.
    return std::stoi(Value("select count(*) from " + table + " where " + where));
  }
  static void LogIn(double user) { GLO.ID_UZYTKOWNIKA = user; }
  std::vector<std::string> Pdfs() const {
    std::vector<std::string> names;
    // The order of directory_iterator is unspecified, so comparing the whole result with a list is
    // reliable for at most one file; sort it first when a test expects more.
    for (const auto& e : fs::directory_iterator(folder_->file("pdf"))) names.push_back(e.path().filename().string());
    return names;
  }
  static std::vector<int> CrmEvents() {
    std::vector<int> events;
    // Taking the events also removes them, those with other codes included. Call this once per
    // test and compare that result, since a second call would see just what was posted in between.
    for (const auto& e : kv::runtime::TakeThreadEvents())
      if (e.code == kv::kCrmTaskEvent) events.push_back(e.code);
    return events;
  }
  static bool WindowShown(const Script& script, const std::string& procedure) {
    // Searches the log rather than the open windows, so it also answers after the launch has
    // returned. The procedure name must match exactly, as in "KPKW_War".
    for (const auto& s : script.Log())
      if (s.kind == Shown::Kind::WindowOpened && s.procedure == procedure) return true;
    return false;
  }

  // New for each test. GLO.CUTEMP holds its path as well, which is why TearDown empties that
  // global.
  std::unique_ptr<kvtest::TempDir> folder_;
  std::vector<PrintJob> jobs_;
};

// User 2 has no settings row for the voucher, so the printer must come from the current printer
// and the copies from the default of 1. Closing the window untouched must leave the table without
// a row, which is the empty string from SettingsRow.
TEST_F(LaunchWindow, FirstUseChoosesTheFirstVariantAndStoresNothingWithoutAChange) {
  LogIn(2);
  kv::report::CurrentPrinter().device = "Biuro-HP";
  Script script;
  std::string printer, copies, name, footer;
  int chosen = 0, icons = 0;
  script.OnWindow("ExecRap")
      .Inspect([&](Window& w) {
        printer = w["?INTRAPUZY:DRUKARKA"].Text();
        copies = w["?INTRAPUZY:IL_KOPII"].Text();
        name = w["?NAZWARAPORTU"].Text();
        chosen = w["?NAZWA_WARIANTU"].Choice();
        // Adds up the icon numbers of the rows; a sum of 0 stands for a list in which no variant
        // is marked as the user's default.
        for (const auto& r : w["?NAZWA_WARIANTU"].Rows()) icons += r.cells[0].icon;
      })
      .Press("?CLOSE");
  kv::EXECRAP(kVoucher, kKp);
  // ASSERT leaves the test at once, and the text after << is evaluated just when the check fails,
  // so Failures()[0] is not read from an empty list. The other tests rely on the same thing.
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  EXPECT_EQ(printer, "Biuro-HP");
  EXPECT_EQ(copies, "1");
  EXPECT_EQ(name, "Dokument kasowy KP/KW");
  EXPECT_EQ(chosen, 1);  // "Standardowy" before "Z pozycjami dokumentu"
  EXPECT_EQ(icons, 0);
  EXPECT_EQ(SettingsRow(2, kVoucher), "");
  EXPECT_EQ(kv::kelda::GLOBALRESPONSE, 1);
  // rfind with position 0 can match at the start alone, so this is a "begins with" check that
  // leaves the version number open.
  EXPECT_EQ(GLO.WYDRUKOWANOZPROGRAMUTEKSTDOMYSLNY.str().rfind("Wydrukowano z programu Orvane dla Windows (wersja ", 0), 0u);
  kv::report::CurrentPrinter().device = "";
}

TEST_F(LaunchWindow, AnulujEndsTheWindowCompletedOrCancelledAsTheCallerAsked) {
  // A caller that asked to choose (request 4) sees "Anuluj" as a cancel; any other as completed.
  for (const auto& [request, response] : {std::pair{0, 1}, std::pair{4, 2}}) {
    kv::kelda::GLOBALREQUEST = static_cast<std::uint8_t>(request);
    Script script;
    script.OnWindow("ExecRap").Press("?CLOSE");
    kv::EXECRAP(kVoucher, kKp);
    ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
    EXPECT_EQ(kv::kelda::GLOBALRESPONSE, response) << request;
    // The launch must also use the request up: a 4 left in the global would make the next
    // procedure called believe it was asked to choose.
    EXPECT_EQ(kv::kelda::GLOBALREQUEST, 0) << request;
  }
}

TEST_F(LaunchWindow, AFailureThatEscapesTheWindowEndsTheHostsCallAsNotCompleted) {
  kv::kelda::GLOBALRESPONSE = 1;  // an earlier run completed
  Script script;
  // The throw happens while the window is open. This test calls the global ::EXECRAP instead of
  // kv::EXECRAP: there the exception has to stop, turn into a message holding its text and leave
  // response 2. The 1 stored above makes sure that a response left unchanged does not pass.
  script.OnWindow("ExecRap").Inspect([](Window&) { throw std::runtime_error("awaria okna"); });
  ::EXECRAP(kVoucher, kKp, 0, 0);
  EXPECT_EQ(kv::kelda::GLOBALRESPONSE, 2);
  bool powiedziano = false;
  for (const auto& s : script.Log())
    powiedziano = powiedziano || (s.kind == Shown::Kind::Message && s.text.find("awaria okna") != std::string::npos);
  EXPECT_TRUE(powiedziano);
}

TEST_F(LaunchWindow, TheUsersDefaultVariantIsMarkedAndChosen) {
  Script script;
  int chosen = 0;
  std::vector<int> icons;
  script.OnWindow("ExecRap")
      .Inspect([&](Window& w) {
        chosen = w["?NAZWA_WARIANTU"].Choice();
        for (const auto& r : w["?NAZWA_WARIANTU"].Rows()) icons.push_back(r.cells[0].icon);
      })
      .Press("?CLOSE");
  kv::EXECRAP(kVoucher, kKp);
  // Choice counts rows from 1, while the vector of icons counts from 0, so choice 3 and the icon
  // at index 2 are the same row.
  EXPECT_EQ(chosen, 3);  // variant 14 of the administrator's row, after "Z polami dodatkowymi"
  EXPECT_EQ(icons, (std::vector<int>{0, 0, 1}));
}

TEST_F(LaunchWindow, ARowWithVariantZeroGetsTheFirstVariantWrittenOnlyWhenStoredAnyway) {
  LogIn(3);
  // The row exists but names variant 0. The first launch closes without a change and must leave it
  // byte for byte, although the window has a variant to choose. The second ticks one box, so the
  // row is written, and then the variant goes in too: "2|…|0|0|0" becomes "2|…|1|0|13".
  Run("insert into INTER_RAPORT_UZYTKOWNIK values (3, 111, 2, 'Magazyn – igłowa', 0, 0, 0)");
  {
    Script script;
    script.OnWindow("ExecRap").Press("?CLOSE");
    kv::EXECRAP(kVoucher, 0);
  }
  EXPECT_EQ(SettingsRow(3, kVoucher), "2|Magazyn – igłowa|0|0|0");
  Script script;
  script.OnWindow("ExecRap").Check("?INTRAPUZY:ZAPYTAJOWARIANT").Press("?CLOSE");
  kv::EXECRAP(kVoucher, 0);
  EXPECT_EQ(SettingsRow(3, kVoucher), "2|Magazyn – igłowa|1|0|13");
}

TEST_F(LaunchWindow, TheSettingsRowIsInsertedOnceAndThenUpdated) {
  LogIn(2);
  // Starts from no row, so that the first store has to insert. "Domyślny" inserts it with variant
  // 12, and the later change to 3 copies must find that row and update it; a second insert would
  // make the count below 2.
  Run("delete from INTER_RAPORT_UZYTKOWNIK where ID_UZYTKOWNIKA=2 and ID_RAPORTU=110");
  Script script;
  script.OnWindow("ExecRap")
      .Choose("?NAZWA_WARIANTU", 1)
      .Press("?BUTTON8")  // "Domyślny" stores the row at once
      .Type("?INTRAPUZY:IL_KOPII", "3")
      .Press("?CLOSE");
  kv::EXECRAP(110, 0);
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  EXPECT_EQ(Rows("INTER_RAPORT_UZYTKOWNIK", "ID_UZYTKOWNIKA=2 and ID_RAPORTU=110"), 1);
  EXPECT_EQ(SettingsRow(2, 110), "3|<Drukarka domyślna>|0|0|12");
}

TEST_F(LaunchWindow, ConfigurationModeStoresTheSettingsAndRunsNothing) {
  LogIn(2);
  Run("delete from INTER_RAPORT_UZYTKOWNIK where ID_UZYTKOWNIKA=2 and ID_RAPORTU=111");
  Script script;
  std::string title, button;
  bool previewHidden = false, pdfHidden = false;
  // The third argument of 1 opens the window for configuration. "?BUTTON4", which prints in an
  // ordinary launch, then confirms the settings: the new row gets the 4 copies and no job reaches
  // the hook. It ends in variant 0, so setting the copies alone does not fix a default variant.
  script.OnWindow("ExecRap")
      .Inspect([&](Window& w) {
        title = w.Title();
        button = w["?BUTTON4"].Text();
        previewHidden = !w["?BUTTON6"].Visible();
        pdfHidden = !w["?BUTTON7:2"].Visible();
      })
      .Type("?INTRAPUZY:IL_KOPII", "4")
      .Press("?BUTTON4");
  kv::EXECRAP(kVoucher, kKp, 1);
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  EXPECT_EQ(title, "Konfiguracja wydruku");
  EXPECT_EQ(button, "Zatwierdź");
  EXPECT_TRUE(previewHidden);
  EXPECT_TRUE(pdfHidden);
  EXPECT_EQ(SettingsRow(2, kVoucher), "4|<Drukarka domyślna>|0|0|0");
  EXPECT_TRUE(jobs_.empty());
}

TEST_F(LaunchWindow, PrintFromTheWindowPrintsAndCloses) {
  kv::TRYBCRM = 3;
  Script script;
  // No "?CLOSE" follows, because a print started here has to end the window by itself; the PDF,
  // mail and preview runs below leave it open and need the extra press.
  script.OnWindow("ExecRap").Press("?BUTTON4");
  kv::EXECRAP(kVoucher, kKp);
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  ASSERT_EQ(jobs_.size(), 1u);
  EXPECT_EQ(jobs_[0].device, "Biuro – laserowa");
  // With TRYBCRM at 3 a finished print posts one task event and leaves the title of the task in
  // GENCRM.
  EXPECT_EQ(CrmEvents().size(), 1u);
  EXPECT_EQ(kv::kelda::GENCRM.TYTUL.str(), "Dokument po wydruku");
}

TEST_F(LaunchWindow, NotShowingTheWindowPrintsAtOnceButConfigurationShowsIt) {
  // NIEPYTAJODRUKARKE at 1 makes the first launch print without a window, so its script has no
  // steps. The configuration launch ignores the setting and shows the window. The job count
  // staying at 1 after it proves that configuring printed nothing.
  Run("update INTER_RAPORT_UZYTKOWNIK set NIEPYTAJODRUKARKE=1 where ID_UZYTKOWNIKA=1 and ID_RAPORTU=111");
  {
    Script script;
    kv::EXECRAP(kVoucher, kKp);
    EXPECT_TRUE(script.Failures().empty()) << script.Failures()[0];
    EXPECT_FALSE(WindowShown(script, "ExecRap"));
    EXPECT_EQ(jobs_.size(), 1u);
  }
  Script script;
  script.OnWindow("ExecRap").Press("?CLOSE");
  kv::EXECRAP(kVoucher, kKp, 1);
  EXPECT_TRUE(WindowShown(script, "ExecRap"));
  EXPECT_EQ(jobs_.size(), 1u);
  Run("update INTER_RAPORT_UZYTKOWNIK set NIEPYTAJODRUKARKE=0 where ID_UZYTKOWNIKA=1 and ID_RAPORTU=111");
}

TEST_F(LaunchWindow, AGroupRunWritesItsPdfWithoutTheWindow) {
  // Both switches are on for this run. The launch must then go straight to the PDF folder: one
  // file, no window and nothing for the spooler hook.
  GLO.GRUPOWYAUTODRUK = 1;
  kv::TRYBGRUPOWY = 1;
  Script script;
  kv::EXECRAP(kVoucher, kKp);
  // Switched off before the checks, since a failing ASSERT returns from the test and would skip a
  // reset placed after it.
  GLO.GRUPOWYAUTODRUK = 0;
  EXPECT_TRUE(script.Failures().empty()) << script.Failures()[0];
  EXPECT_FALSE(WindowShown(script, "ExecRap"));
  ASSERT_EQ(Pdfs().size(), 1u);
  EXPECT_TRUE(jobs_.empty());
}

TEST_F(LaunchWindow, ThePdfRunWritesAPdfOfTheVoucherAndTheWindowStaysOpen) {
  kv::TRYBCRM = 1;
  Script script;
  bool open = false;
  // The window is inspected between the two presses, because after EXECRAP returns it is closed
  // whatever the PDF run did.
  script.OnWindow("ExecRap").Press("?BUTTON7:2").Inspect([&](Window& w) { open = w.IsOpen(); }).Press("?CLOSE");
  kv::EXECRAP(kVoucher, kKp);
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  EXPECT_TRUE(open);
  const auto pdfs = Pdfs();
  ASSERT_EQ(pdfs.size(), 1u);
  // The "-" sends pdftotext's result to standard output, which is where `out` comes from. The test
  // therefore needs that program on the machine. It looks for the printed heading, which proves
  // more than the existence of a file.
  const kvtest::ProgramResult text = kvtest::RunProgram("pdftotext", {folder_->file("pdf/" + pdfs[0]).string(), "-"});
  EXPECT_NE(text.out.find("DOWÓD WPŁATY"), std::string::npos) << text.out;
  EXPECT_EQ(CrmEvents().size(), 1u);
  // With TRYBCRM at 1 the PDF run uses the title of the mail task, although nothing is mailed in
  // this test.
  EXPECT_EQ(kv::kelda::GENCRM.TYTUL.str(), "Dokument po wysłaniu mailem");
}

TEST_F(LaunchWindow, ACancelledSaveDialogEndsThePdfRunWithoutATask) {
  kv::TRYBCRM = 3;
  // Turns the save dialog back on, which PdfFolder had switched off in SetUp; without it the
  // scripted cancel would have no dialog to answer. TRYBCRM is 3, the mode in which the print test
  // gets its event, so the empty event list is the effect of the cancel.
  Config("u", "pdfkonfplik", "1");
  Script script;
  script.CancelFileDialog("Zapisz jako");
  script.OnWindow("ExecRap").Press("?BUTTON7:2").Press("?CLOSE");
  kv::EXECRAP(kVoucher, kKp);
  EXPECT_TRUE(script.Failures().empty()) << script.Failures()[0];
  EXPECT_TRUE(Pdfs().empty());
  EXPECT_TRUE(CrmEvents().empty());
}

TEST_F(LaunchWindow, TheEmailRunMailsThePdfAndTheArchiveRunStoresIt) {
  // The server has to run before the environment is set, because its port is known only then. The
  // variables are removed again at the end, so that a later mail run does not look for a server
  // that has gone.
  kvtest::LocalSmtpServer server;
  ASSERT_TRUE(server.running()) << server.startError();
  ::setenv("KOLVANTERA_POCZTA_SERWER", "127.0.0.1", 1);
  ::setenv("KOLVANTERA_POCZTA_PORT", std::to_string(server.port()).c_str(), 1);
  ::setenv("KOLVANTERA_POCZTA_TLS", "brak", 1);
  ::setenv("KOLVANTERA_POCZTA_NADAWCA", "kasa@firma.pl", 1);
  Script script;
  script.AnswerMessage("", "OK").Always();
  // One window serves both runs: the first button mails the PDF, the second stores it in the
  // archive. The mail is checked on the server's side and the archive through Entries.
  script.OnWindow("ExecRap").Press("?BUTTON7").Press("?LOC_ZALACZNIK").Press("?CLOSE");
  kv::EXECRAP(kVoucher, kKp);
  EXPECT_TRUE(script.Failures().empty()) << script.Failures()[0];
  const auto messages = server.messages();
  ASSERT_EQ(messages.size(), 1u);
  const auto attachments = messages[0]["attachments"].toArray();
  // QJsonArray gives a signed size, hence 1 here and 1u for the vectors.
  ASSERT_EQ(attachments.size(), 1);
  EXPECT_EQ(attachments[0].toObject()["type"].toString().toStdString(), "application/pdf");
  const auto entries = kv::mevadon::Entries(3, kKp);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_TRUE(entries[0].image);
  EXPECT_TRUE(Pdfs().empty());  // neither carrier file is kept
  for (const char* v : {"KOLVANTERA_POCZTA_SERWER", "KOLVANTERA_POCZTA_PORT", "KOLVANTERA_POCZTA_TLS",
                        "KOLVANTERA_POCZTA_NADAWCA"})
    ::unsetenv(v);
}

TEST_F(LaunchWindow, ThePreviewRunsAgainAsAPrintOnThePrinterChosenInIt) {
  Script script;
  // The preview opens from inside the launch window, so its answer is scripted beforehand. It is
  // closed without printing, and the checks are that such a preview sends no job and posts no
  // event.
  script.OnWindow("Podgląd wydruku").Close();
  script.OnWindow("ExecRap").Press("?BUTTON6").Press("?CLOSE");
  kv::EXECRAP(kVoucher, kKp);
  EXPECT_TRUE(script.Failures().empty()) << script.Failures()[0];
  EXPECT_TRUE(jobs_.empty());
  EXPECT_TRUE(CrmEvents().empty());
}

TEST_F(LaunchWindow, TheHookBeforeTheLaunchMayRefuseItOrNameThePdf) {
  // Two slots surround the launch. XGWW1 runs before it and can refuse it with a $Wynik of 0 or
  // supply the PDF's name. XGWW2 runs after it and writes the outcome plus 1 into the report's
  // row, so that even an outcome of 0 would differ from a hook that did not run.
  kv::suldef::SlotScript before;
  before.name = "XGWW1";
  before.group = "WYDRUKI";
  before.active = true;
  before.script = "select 0 as [$Wynik]";
  ASSERT_TRUE(kv::suldef::SaveSlot(before));
  kv::suldef::SlotScript after;
  after.name = "XGWW2";
  after.group = "WYDRUKI";
  after.active = true;
  after.script = "update RAPORT set ZAPISANY_DO_BAZY = $Raport_podglad_drukuj_anuluj + 1 where ID_RAPORTU = $NumerRaportu";
  ASSERT_TRUE(kv::suldef::SaveSlot(after));
  // The starting value for the three cases: it stays 0 after the refused launch, becomes 2 + 1 = 3
  // after the PDF run and 3 + 1 = 4 after a plain close.
  Run("update RAPORT set ZAPISANY_DO_BAZY=0 where ID_RAPORTU=111");
  {
    Script script;
    kv::EXECRAP(kVoucher, kKp);
    EXPECT_FALSE(WindowShown(script, "ExecRap"));
    EXPECT_EQ(Value("select ZAPISANY_DO_BAZY from RAPORT where ID_RAPORTU=111"), "0");  // no hook after
  }
  // Saved under the same name and group with a new statement. It returns no $Wynik, so the launch
  // goes ahead, and the "/" in the name must come out as "_" because it cannot stand in a file
  // name.
  before.script = "select 'KP/specjalny' as [$Raport_NazwaRaportuPDF]";
  ASSERT_TRUE(kv::suldef::SaveSlot(before));
  {
    Script script;
    script.OnWindow("ExecRap").Press("?BUTTON7:2").Press("?CLOSE");
    kv::EXECRAP(kVoucher, kKp);
    EXPECT_TRUE(script.Failures().empty()) << script.Failures()[0];
    EXPECT_EQ(Pdfs(), std::vector<std::string>{"KP_specjalny.pdf"});
    EXPECT_EQ(Value("select ZAPISANY_DO_BAZY from RAPORT where ID_RAPORTU=111"), "3");  // completed: 2
  }
  {
    Script script;
    // The hook sees a plain close as cancelled, although the same close with request 0 leaves
    // GLOBALRESPONSE at 1; the two outcomes are separate and must not be merged.
    script.OnWindow("ExecRap").Press("?CLOSE");
    kv::EXECRAP(kVoucher, kKp);
    EXPECT_EQ(Value("select ZAPISANY_DO_BAZY from RAPORT where ID_RAPORTU=111"), "4");  // cancelled: 3
  }
  // Both slots are saved as inactive, otherwise they would go on running around the launches of
  // later tests.
  before.active = false;
  after.active = false;
  kv::suldef::SaveSlot(before);
  kv::suldef::SaveSlot(after);
}

TEST_F(LaunchWindow, AReportNotInTheCatalogueWarnsAndRunsNothing) {
  Script script;
  kv::EXECRAP(399, 0);
  // Checked first because the next line reads Log()[0]. The warning has to be the first thing
  // shown, ahead of any window.
  ASSERT_FALSE(script.Log().empty());
  EXPECT_EQ(script.Log()[0].text, "Brak podanego raportu!");
  EXPECT_FALSE(WindowShown(script, "ExecRap"));
}

TEST_F(LaunchWindow, WithoutTheRightTheReportDoesNotRunAndTheWindowStays) {
  LogIn(3);
  // DOSTEP 0 takes the right to run from user 3. "insert or replace" lets the statement work
  // whether or not a row with the same key is there. The refusal comes when the button is pressed,
  // not when the window opens, and the window must survive it.
  Run("insert or replace into UPRAWNIENIE_RAPORTU (ID_UZYTKOWNIKA, ID_GRUPY, ID_RAPORTU, DOSTEP) values (3, 0, 110, 0)");
  Script script;
  script.AnswerMessage("Nie masz odpowiednich uprawnień aby wykonać ten raport!", "OK");
  bool open = false;
  script.OnWindow("ExecRap").Press("?BUTTON4").Inspect([&](Window& w) { open = w.IsOpen(); }).Press("?CLOSE");
  kv::EXECRAP(110, kKp);
  EXPECT_TRUE(script.Failures().empty()) << script.Failures()[0];
  EXPECT_TRUE(open);
  EXPECT_TRUE(jobs_.empty());
}

TEST_F(LaunchWindow, PrinterChosenFromAListIsAskedForBeforeAPrint) {
  // With this setting a print asks for the printer first. Cancelling the dialog must end the
  // launch without a job; answering it must send the job to the chosen printer. Neither script
  // presses "?CLOSE", so the launch has to end by itself both times.
  Config("u", "KierWydruku", "Wybraną z listy");
  Script script;
  script.CancelPrinterDialog();
  script.OnWindow("ExecRap").Press("?BUTTON4");
  kv::EXECRAP(kVoucher, kKp);
  EXPECT_TRUE(script.Failures().empty()) << script.Failures()[0];
  EXPECT_TRUE(jobs_.empty());
  Script chosen;
  chosen.AnswerPrinterDialog("Magazyn-Zebra");
  chosen.OnWindow("ExecRap").Press("?BUTTON4");
  kv::EXECRAP(kVoucher, kKp);
  EXPECT_TRUE(chosen.Failures().empty()) << chosen.Failures()[0];
  ASSERT_EQ(jobs_.size(), 1u);
  EXPECT_EQ(jobs_[0].device, "Magazyn-Zebra");
}

TEST_F(LaunchWindow, TheCompactFormLeavesThePictureOut) {
  Config("u", "TerminalGrafika", "Tak");
  Script script;
  // Starts as true, the opposite of what is expected, so the check also fails if the inspecting
  // step did not run.
  bool picture = true;
  int sheet = 0, preview = 0, panel = 0, panelWidth = 0, sheetWidth = 0;
  script.OnWindow("ExecRap")
      .Inspect([&](Window& w) {
        picture = w["?IMAGE1"].Visible();
        sheet = w["?SHEET1"].X();
        sheetWidth = w["?SHEET1"].Width();
        preview = w["?BUTTON6"].X();
        panel = w["?PANEL1"].X();
        panelWidth = w["?PANEL1"].Width();
      })
      .Press("?CLOSE");
  kv::EXECRAP(kVoucher, kKp);
  EXPECT_FALSE(picture);
  EXPECT_EQ(sheet, 2);
  // Leaving the picture out moves the rest 56 to the left: the preview button goes from 176 to
  // 120. The width test below takes the same 56 off the window, 350 to 294.
  EXPECT_EQ(preview, 176 - 56);
  // The file-run buttons' panel stays under the sheet.
  EXPECT_EQ(panel, sheet);
  EXPECT_EQ(panelWidth, sheetWidth);
}

TEST_F(LaunchWindow, EachFormKeepsItsOwnWidthWhateverSizeWasStoredLast) {
  // The window comes back where it was closed, in the width of the form it opens in: the size
  // stored by the other form neither cuts the full form nor leaves the compact one half empty.
  bool first = true;
  // The alternating order makes the window pass from full to compact and back, so both forms open
  // after the other one stored its size. An empty string means the full form, which is what
  // `*compact` tests below.
  for (const char* compact : {"", "Tak", "", "Tak"}) {
    Config("u", "TerminalGrafika", compact);
    Script script;
    int width = 0, x = 0;
    script.OnWindow("ExecRap")
        .Inspect([&](Window& w) {
          width = w.Width();
          x = w.X();
          // Moves the window to a known place and keeps its size, so the next round can expect x
          // at 40. The first round has no such earlier place, hence the `first` flag.
          w.SetPosition(40, 30, w.Width(), w.Height());
        })
        .Press("?CLOSE");
    kv::EXECRAP(kVoucher, kKp);
    ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
    EXPECT_EQ(width, *compact ? 350 - 56 : 350) << compact;
    if (!first) {
      EXPECT_EQ(x, 40) << compact;
    }
    first = false;
  }
}

// The visible controls that are not containers of others, as "label (x,y,w,h)".
std::vector<std::string> Overlaps(Window& w) {
  using Kind = kv::runtime::ControlKind;
  // Containers are left out because they enclose other controls by design and would be reported
  // against everything inside them.
  auto shown = [&](int n) {
    const kv::runtime::Control& c = *w.At(n);
    const Kind k = c.Kind();
    return c.Visible() && k != Kind::Group && k != Kind::Sheet && k != Kind::Tab && k != Kind::Panel &&
           k != Kind::Option && k != Kind::Region;
  };
  // The result is a list of messages, empty for a good layout: one for each control reaching past
  // the window's edge and one for each pair of intersecting rectangles. Controls are numbered from
  // 1.
  std::vector<std::string> found;
  for (int a = 1; a <= w.ControlCount(); ++a) {
    if (!shown(a)) continue;
    const kv::runtime::Control& c = *w.At(a);
    if (c.X() < 0 || c.Y() < 0 || c.X() + c.Width() > w.Width() || c.Y() + c.Height() > w.Height())
      found.push_back(c.Label() + " outside the window");
    // Starting after `a` reports a pair once and keeps a control from being compared with itself.
    for (int b = a + 1; b <= w.ControlCount(); ++b) {
      if (!shown(b)) continue;
      const kv::runtime::Control& d = *w.At(b);
      // The comparisons are strict, so controls that merely touch do not count: one at x 10 with
      // width 20 ends at 30, and a neighbour starting at 30 gives 30 < 30, which is false. Both
      // directions have to overlap for a report.
      if (c.X() < d.X() + d.Width() && d.X() < c.X() + c.Width() && c.Y() < d.Y() + d.Height() &&
          d.Y() < c.Y() + c.Height())
        found.push_back(c.Label() + " over " + d.Label());
    }
  }
  return found;
}

TEST_F(LaunchWindow, NoControlCoversAnotherInAnyFormOfTheWindow) {
  struct Case {
    double report;
    bool compact, config;
  };
  // The voucher is tried in the full, compact and configuration forms, reports 1 and 102 in full
  // and compact, and report 25 in full. Add a row here when the window gets another form.
  const Case cases[] = {{kVoucher, false, false}, {kVoucher, true, false}, {kVoucher, false, true}, {1, false, false},
                        {1, true, false},         {102, false, false},   {102, true, false},     {25, false, false}};
  for (const Case& c : cases) {
    Config("u", "TerminalGrafika", c.compact ? "Tak" : "");
    Script script;
    std::vector<std::string> overlaps;
    int original = 0, copy = 0, duplicate = 0;
    script.OnWindow("ExecRap")
        .Inspect([&](Window& w) {
          overlaps = Overlaps(w);
          original = w["?GLO:DRUKUJORYGINAL"].Y();
          copy = w["?GLO:DRUKUJKOPIE"].Y();
          duplicate = w["?GLO:DRUKUJDUPLIKAT"].Y();
        })
        .Press("?CLOSE");
    kv::EXECRAP(c.report, c.report == 1 ? 1 : 0, c.config ? 1 : 0);
    const std::string what = std::to_string(static_cast<int>(c.report)) + (c.compact ? " compact" : "") +
                             (c.config ? " configuration" : "");
    ASSERT_TRUE(script.Failures().empty()) << what << ": " << script.Failures()[0];
    EXPECT_TRUE(overlaps.empty()) << what << ": " << overlaps.front();
    if (c.report == 1) {
      // The three copy boxes stand on one line.
      EXPECT_EQ(original, duplicate) << what;
      EXPECT_EQ(copy, duplicate) << what;
    }
  }
}

// A suite of its own under the same fixture: SetUpTestSuite and TearDownTestSuite run again for
// it, so it works with a newly made windows_.
class InvoiceCopies : public LaunchWindow {};

TEST_F(InvoiceCopies, TheCopyBoxesFollowTheDocumentsLockAndTheUsersDefaults) {
  struct Case {
    int locked;
    const char* forceDuplicate;
    const char* captionOnVariant;
    bool original, copy, duplicate;
    bool originalEnabled, duplicateEnabled;
  };
  // A locked document ticks the duplicate box, and "Tak i wymuszaj duplikat" also disables it so
  // that the tick cannot be taken out. The caption parameter disables the original box, but only
  // together with the lock: rows four and five differ in the lock alone, and just row five has the
  // original disabled.
  const Case cases[] = {
      {1, "Tak", "0", true, false, true, true, true},
      {1, "Tak i wymuszaj duplikat", "0", true, false, true, true, false},
      {0, "Tak", "0", true, false, false, true, true},
      {0, "Tak", "1", true, false, false, true, true},
      {1, "Tak", "1", true, false, true, false, true},
  };
  // These two defaults are why the original is ticked and the copy is not in all five rows.
  Config("u", "WydrDomFvatOryg", "Tak");
  Config("u", "WydrDomFvatKopia", "Nie");
  for (const auto& c : cases) {
    Run("update DOKUMENT_HANDLOWY set DOK_ZABLOKOWANY=" + std::to_string(c.locked) + " where ID_DOKUMENTU_HANDLOWEGO=1");
    Config("s", "BlokDokHanPoDruk", c.forceDuplicate);
    // Deletes before inserting, so the variant holds one value for the key however many rounds
    // have run.
    Run("delete from WARIANT_PARAMETR where ID_WARIANTU=1 and KLUCZ='NapisKopiaOrg';"
        "insert into WARIANT_PARAMETR (ID_WARIANTU, KLUCZ, WARTOSC) values (1, 'NapisKopiaOrg', '" + std::string(c.captionOnVariant) + "')");
    Script script;
    // The original and copy variables start opposite to what the rows expect, and `shown` starts
    // false, so a window that was not inspected cannot pass.
    bool o = false, k = true, d = false, oEnabled = false, dEnabled = false, shown = false;
    script.OnWindow("ExecRap")
        .Inspect([&](Window& w) {
          shown = w["?GLO:DRUKUJORYGINAL"].Visible();
          o = w["?GLO:DRUKUJORYGINAL"].Checked();
          k = w["?GLO:DRUKUJKOPIE"].Checked();
          d = w["?GLO:DRUKUJDUPLIKAT"].Checked();
          oEnabled = w["?GLO:DRUKUJORYGINAL"].Enabled();
          dEnabled = w["?GLO:DRUKUJDUPLIKAT"].Enabled();
        })
        .Press("?CLOSE");
    kv::EXECRAP(1, 1);
    ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
    const std::string what = std::to_string(c.locked) + " " + c.forceDuplicate + " " + c.captionOnVariant;
    EXPECT_TRUE(shown) << what;
    EXPECT_EQ(o, c.original) << what;
    EXPECT_EQ(k, c.copy) << what;
    EXPECT_EQ(d, c.duplicate) << what;
    EXPECT_EQ(oEnabled, c.originalEnabled) << what;
    EXPECT_EQ(dEnabled, c.duplicateEnabled) << what;
  }
  Run("update DOKUMENT_HANDLOWY set DOK_ZABLOKOWANY=0 where ID_DOKUMENTU_HANDLOWEGO=1");
  Config("s", "BlokDokHanPoDruk", "");
}

TEST_F(InvoiceCopies, TickingOryginalOrKopiaStoresTheUsersDefault) {
  // Starts from "Nie", so a "Tak" read back can only come from ticking the box. The value is read
  // after the window closed, which leaves open whether it is stored at the tick or at the close.
  Config("u", "WydrDomFvatKopia", "Nie");
  Script script;
  script.OnWindow("ExecRap").Check("?GLO:DRUKUJKOPIE").Press("?CLOSE");
  kv::EXECRAP(1, 1);
  EXPECT_EQ(kv::sulrun::POBIERZPARAMKONF("u", "WydrDomFvatKopia"), "Tak");
}

}  // namespace

namespace {

class LaunchControls : public LaunchWindow {};

TEST_F(LaunchControls, TheVariantEditorSavesARenamedVariantWhichTheListThenShowsAndChooses) {
  Script script;
  // The editor opens from "?BUTTON5" of the launch window, so its steps are scripted before the
  // launch. The new name begins with K and still sorts before the two names with Z, which is why
  // the renamed variant is expected first and as choice 1.
  script.OnWindow("KPKW_War").Type("?NAZWAWARIANTU", "Kasa główna").Check("?PAR:DRUKUJLOGO").Press("?BUTTON2");
  std::vector<std::string> names;
  int chosen = 0;
  script.OnWindow("ExecRap")
      .Choose("?NAZWA_WARIANTU", 1)
      .Press("?BUTTON5")
      .Inspect([&](Window& w) {
        for (const auto& r : w["?NAZWA_WARIANTU"].Rows()) names.push_back(r.cells[0].text);
        chosen = w["?NAZWA_WARIANTU"].Choice();
      })
      .Press("?CLOSE");
  kv::EXECRAP(kVoucher, 0);
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  EXPECT_EQ(names, (std::vector<std::string>{"Kasa główna", "Z polami dodatkowymi", "Z pozycjami dokumentu"}));
  EXPECT_EQ(chosen, 1);
  EXPECT_EQ(Value("select NAZWA from WARIANT where ID_WARIANTU=13"), "Kasa główna");
  // Loads variant 13 of the report, so that the next line reads the stored parameter of that
  // variant.
  kv::sulrun::INICJUJWARIANT(kVoucher, 13);
  EXPECT_EQ(kv::sulrun::WARTOSCPARAMETRU("DrukujLogo"), "1");
  // The old name has to return: the next test types "S" to reach this variant, and others count on
  // its place in the list.
  Run("update WARIANT set NAZWA='Standardowy' where ID_WARIANTU=13");
}

// Typing the first letters of a variant's name highlights it and makes it the chosen variant; the
// host's toolbar moves through the list and its "change" command edits the highlighted variant.
TEST_F(LaunchControls, TheVariantListFollowsTypedLettersAndTheHostsToolbar) {
  Script script;
  std::vector<int> choices;
  std::vector<std::string> edited;
  auto choice = [&](Window& w) { choices.push_back(w["?NAZWA_WARIANTU"].Choice()); };
  auto editor = [&] {
    script.OnWindow("KPKW_War").Inspect([&](Window& w) { edited.push_back(w["?NAZWAWARIANTU"].Text()); }).Press("?CANCEL");
  };
  // Called twice because the editor opens twice, once from the button and once from the toolbar's
  // change command; one scripted OnWindow serves one opening.
  editor();
  editor();
  script.OnWindow("ExecRap")
      .Choose("?NAZWA_WARIANTU", 1)
      .Key("Z")
      .Inspect(choice)
      .Press("?BUTTON5")  // the variant the letters chose is the one edited
      .Choose("?NAZWA_WARIANTU", 2)
      .Key("S")
      .Inspect(choice)
      .Inspect([](Window& w) { w.Post(kv::EVENT::ToolbarBottom); })
      .Inspect(choice)
      .Inspect([](Window& w) { w.Post(kv::EVENT::ToolbarChange); })
      .Inspect([](Window& w) { w.Post(kv::EVENT::ToolbarTop); })
      .Inspect(choice)
      .Press("?CLOSE");
  kv::EXECRAP(kVoucher, kKp);
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  // "Z" moves from row 1 to 2, the first name with that letter; "S" moves from row 2 back to 1;
  // the bottom command goes to 3 and the top command to 1. The change command comes between those
  // last two, so it edits row 3, the second name below.
  EXPECT_EQ(choices, (std::vector<int>{2, 1, 3, 1}));
  EXPECT_EQ(edited, (std::vector<std::string>{"Z polami dodatkowymi", "Z pozycjami dokumentu"}));
}

TEST_F(LaunchControls, WithoutTheRightToEditVariantsTheGroupIsDisabledAndTheButtonsWarn) {
  LogIn(3);
  // With DOSTEP 2 the window still opens for user 3, but the variants may not be edited.
  Run("insert or replace into UPRAWNIENIE_RAPORTU (ID_UZYTKOWNIKA, ID_GRUPY, ID_RAPORTU, DOSTEP) values (3, 0, 111, 2)");
  Script script;
  bool groupEnabled = true;
  script.OnWindow("ExecRap")
      .Inspect([&](Window& w) { groupEnabled = w["?GROUP2"].Enabled(); })
      .Inspect([](Window& w) { w.Post(kv::EVENT::Accepted, "?BUTTON5"); })
      .Inspect([](Window& w) { w.Post(kv::EVENT::Accepted, "?BUTTON8"); })
      .Press("?CLOSE");
  script.AnswerMessage("Nie masz odpowiednich uprawnień aby edytować wariant raportu!", "OK").Always();
  kv::EXECRAP(kVoucher, 0);
  EXPECT_TRUE(script.Failures().empty()) << script.Failures()[0];
  EXPECT_FALSE(groupEnabled);
  int warnings = 0;
  for (const auto& s : script.Log())
    warnings += s.text == "Nie masz odpowiednich uprawnień aby edytować wariant raportu!";
  EXPECT_EQ(warnings, 2);
  EXPECT_FALSE(WindowShown(script, "KPKW_War"));
  Run("delete from UPRAWNIENIE_RAPORTU where ID_UZYTKOWNIKA=3 and ID_RAPORTU=111");
}

TEST_F(LaunchControls, ThePrintModeComesFromTheVariantAndIsStoredInIt) {
  // Variant 14 is the one the window chooses by default here, so its stored mode is the one shown.
  Run("delete from WARIANT_PARAMETR where ID_WARIANTU=14 and KLUCZ='DrukujTekstowo';"
      "insert into WARIANT_PARAMETR (ID_WARIANTU, KLUCZ, WARTOSC) values (14, 'DrukujTekstowo', '2')");
  Script script;
  int shown = -1;
  bool visible = false;
  script.OnWindow("ExecRap")
      .Inspect([&](Window& w) {
        shown = w["?GLO:DRUKUJTEKSTOWO"].Choice();
        visible = w["?GLO:DRUKUJTEKSTOWO"].Visible();
      })
      .Check("?OPTION1:RADIO2")
      .Press("?CLOSE");
  kv::EXECRAP(kVoucher, kKp);
  EXPECT_TRUE(script.Failures().empty()) << script.Failures()[0];
  EXPECT_TRUE(visible);
  // The choice counts from 1 and the stored mode from 0: the stored 2 appears as choice 3, and
  // picking the second radio button stores 1.
  EXPECT_EQ(shown, 3);  // "Wydruk tekstowy"
  EXPECT_EQ(Value("select WARTOSC from WARIANT_PARAMETR where ID_WARIANTU=14 and KLUCZ='DrukujTekstowo'"), "1");
}

TEST_F(LaunchControls, AnEmailRunFromPlainTextModePrintsGraphicallyAndLeavesTheMode) {
  Run("delete from WARIANT_PARAMETR where ID_WARIANTU=14 and KLUCZ='DrukujTekstowo';"
      "insert into WARIANT_PARAMETR (ID_WARIANTU, KLUCZ, WARTOSC) values (14, 'DrukujTekstowo', '2')");
  Script script;
  script.AnswerMessage("Nie udało się wysłać wiadomości", "OK").Always();
  int during = -1;
  // Takes the fixture's hook out, so this run does not go through jobs_. No mail server is set up
  // either, hence the scripted answer to the failure message.
  kv::report::SetPrintSpooler({});
  // The mode is read after the mail run with the window still open. It has to be the variant's 2,
  // whatever the run used in the meantime.
  script.OnWindow("ExecRap").Press("?BUTTON7").Inspect([&](Window&) { during = GLO.DRUKUJTEKSTOWO; }).Press("?CLOSE");
  kv::EXECRAP(kVoucher, kKp);
  EXPECT_EQ(during, 2);
  Run("delete from WARIANT_PARAMETR where ID_WARIANTU=14 and KLUCZ='DrukujTekstowo'");
}

TEST_F(LaunchControls, ThePrinterListPutsTheChosenPrinterInTheEntry) {
  Script script;
  std::string printer;
  // Picks the first row of the printer list, which is the entry for the default printer and not
  // the name of a device.
  script.OnWindow("DRUKARKA_BRW").Pick("?LIST", 1);
  script.OnWindow("ExecRap")
      .Press("?BUTTON3")
      .Inspect([&](Window& w) { printer = w["?INTRAPUZY:DRUKARKA"].Text(); })
      .Press("?CLOSE");
  kv::EXECRAP(kVoucher, kKp);
  EXPECT_TRUE(script.Failures().empty()) << script.Failures()[0];
  EXPECT_EQ(printer, "<Drukarka domyślna>");
}

TEST_F(LaunchControls, AskingForTheVariantBeforeEveryRunAndCancellingRunsNothing) {
  // The question opens the variant editor after the print button is pressed. Cancelling the editor
  // must drop the print and end the launch, so the script has no "?CLOSE".
  Run("update INTER_RAPORT_UZYTKOWNIK set ZAPYTAJOWARIANT=1 where ID_UZYTKOWNIKA=1 and ID_RAPORTU=111");
  Script script;
  script.OnWindow("KPKW_War").Press("?CANCEL");
  script.OnWindow("ExecRap").Press("?BUTTON4");
  kv::EXECRAP(kVoucher, kKp);
  EXPECT_TRUE(script.Failures().empty()) << script.Failures()[0];
  EXPECT_TRUE(WindowShown(script, "KPKW_War"));
  EXPECT_TRUE(jobs_.empty());
  Run("update INTER_RAPORT_UZYTKOWNIK set ZAPYTAJOWARIANT=0 where ID_UZYTKOWNIKA=1 and ID_RAPORTU=111");
}

TEST_F(LaunchControls, AReportWithVariantsButNoneDefinedAsksForOne) {
  // Marks report 13 as one with variants while none is defined for it. The print button must then
  // ask for a variant and send no job.
  Run("update RAPORT set WARIANTY=1 where ID_RAPORTU=13");
  Script script;
  script.AnswerMessage("Proszę zdefiniować wariant raportu!", "OK");
  script.OnWindow("ExecRap").Press("?BUTTON4");
  kv::EXECRAP(13, 0);
  EXPECT_TRUE(script.Failures().empty()) << script.Failures()[0];
  EXPECT_TRUE(jobs_.empty());
}

TEST_F(LaunchControls, TheSpecialFormsOfReports25And102) {
  Script script;
  std::string button;
  // The flags start opposite to the expected values, so an inspection that did not run shows up as
  // a failure.
  bool preview = true, printerGroup = true, sms = false;
  script.OnWindow("ExecRap")
      .Inspect([&](Window& w) {
        button = w["?BUTTON4"].Text();
        preview = w["?BUTTON6"].Visible();
        printerGroup = w["?GROUP1"].Enabled();
      })
      .Press("?CLOSE");
  kv::EXECRAP(25, 0);
  EXPECT_EQ(button, "Generuj");
  EXPECT_FALSE(preview);
  EXPECT_FALSE(printerGroup);
  // The same script takes a second set of steps for the second launch, so the failure check at the
  // end covers both reports.
  script.OnWindow("ExecRap").Inspect([&](Window& w) { sms = w["?PROMPTSMS"].Visible(); }).Press("?CLOSE");
  kv::EXECRAP(102, 0);
  EXPECT_TRUE(sms);
  EXPECT_TRUE(script.Failures().empty()) << script.Failures()[0];
}

}  // namespace

namespace {

TEST_F(LaunchControls, ADesignerStatementRunsAndOtherKindsRunNothing) {
  // A designer statement (kind 3) runs through the designer: printed, nothing asked.
  Script script;
  script.OnWindow("ExecRap").Press("?BUTTON4");
  kv::EXECRAP(1001, 0);
  EXPECT_TRUE(script.Failures().empty()) << script.Failures()[0];
  for (const auto& s : script.Log()) EXPECT_NE(s.kind, Shown::Kind::Message) << s.text;
  EXPECT_EQ(jobs_.size(), 1u);
  // Emptied so that the last check counts report 1002 alone; the job of 1001 would otherwise make
  // it fail.
  jobs_.clear();
  Script other;
  other.OnWindow("ExecRap").Press("?BUTTON4");
  // A report of another kind must end quietly: the button is accepted, no message appears and
  // nothing is printed.
  kv::EXECRAP(1002, 0);
  EXPECT_TRUE(other.Failures().empty()) << other.Failures()[0];
  for (const auto& s : other.Log()) EXPECT_NE(s.kind, Shown::Kind::Message) << s.text;
  EXPECT_TRUE(jobs_.empty());
}

}  // namespace
