// The statement menus "Zestawienia i analizy" in both generations: what each lists by group and
// right, the favourites (added once, removed, a failure said), the run of each kind, the closing
// (the host told, the caller's request), and the maximised window.
#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "demo_fixture.h"
#include "frame/statement_menus.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/window.h"
#include "platform/shell/settings.h"
#include "platform/shell/shell.h"
#include "platform/sulrun/host_windows.h"
#include "support/scoped_env.h"

namespace {

using kv::automation::Script;
using kv::automation::Shown;
using kv::kelda::GLO;
using kv::kelda::PRL;
using kv::runtime::Window;
namespace fs = std::filesystem;

// Reads the live window, so it is called from within an Inspect step; after the procedure returns
// there is no list to read.
std::vector<std::string> Rows(Window& w, const char* list) {
  std::vector<std::string> names;
  for (const auto& r : w[list].Rows()) names.push_back(r.cells.at(0).text);
  return names;
}
// Counts exact names, which lets the tests tell a report listed once from one repeated in several
// groups.
long Count(const std::vector<std::string>& names, const std::string& name) {
  return std::count(names.begin(), names.end(), name);
}

// Outside programs are never really started: a replaced starter notes the file name and reports
// success. The programs still exist as small files, each found by its own route: the local path,
// the common directory or a setting in the environment.
class StatementMenus : public kvlaunch::DemoWindowsFixture {
 protected:
  void SetUp() override {
    DemoFixture::SetUp();
    dir_ = std::make_unique<kvtest::TempDir>();
    fs::create_directories(dir_->file("prog"));
    GLO.LOCALPATH = dir_->file("prog").string();
    GLO.WSPOLPRACAZRAKSEM = 0;
    GLO.RIBBONOKNAMAX = 0;
    for (const char* program : {"prog/Tesmorin.exe", "bin/vitrel", "wspolne/Nelvix/nelvix.exe"})
      kvtest::WriteProgram(dir_->file(program), "exit 0\n");
    GLO.PROGCOMMONTAVRO = dir_->file("wspolne").string();
    env_.set(kv::shell::SettingEnvironmentName("programy", "Vitrel.exe"), dir_->file("bin/vitrel").string());
    kv::shell::SetStarterForTests([this](const std::string& program, const std::vector<std::string>&) {
      // The lock guards the list shared with Started, whichever thread calls the starter.
      std::lock_guard lock(mutex_);
      // The directory differs from run to run, so only the file name is kept.
      started_.push_back(fs::path(program).filename().string());
      return kv::shell::StartResult{true, 1, {}};
    });
    kv::kelda::GLOBALREQUEST = 0;
    Config("u", "MaksymalizujOkna", "");
  }
  void TearDown() override {
    // Both hooks outlive a test if left in place. The starter holds a pointer to this fixture, and
    // the host's hook may refer to a local variable of the test that set it.
    kv::shell::SetStarterForTests({});
    kv::sulrun::UstawSkasujOkno({});
    GLO.LOCALPATH = "";
    GLO.PROGCOMMONTAVRO = "";
    DemoFixture::TearDown();
  }
  // The user's favourite reports, in number order: "11,21".
  static std::string Favourites(double user) {
    std::string list;
    auto rs = Db().queryNative("select ID_RAPORTU from RAPORT_UZYTKOWNIKA where ID_UZYTKOWNIKA = ? order by ID_RAPORTU",
                               {static_cast<long long>(user)});
    while (rs->next()) list += (list.empty() ? "" : ",") + std::to_string(std::stoll(rs->text(0)));
    return list;
  }
  std::vector<std::string> Started() {
    std::lock_guard lock(mutex_);
    // Hands over the names and leaves the list empty, so the next case sees only its own programs.
    return std::exchange(started_, {});
  }

  std::unique_ptr<kvtest::TempDir> dir_;
  kvtest::ScopedEnv env_;
  std::mutex mutex_;
  std::vector<std::string> started_;
};

// "Stan magazynu" belongs to two groups: the full list has it twice, and each of the two groups
// once. The whole sequence runs with and without the accounting cooperation, which adds exactly
// one report to the full list.
TEST_F(StatementMenus, EveryGroupListsItsReportsAndAReportOfTwoGroupsComesOncePerGroup) {
  for (bool raks : {false, true}) {
    SCOPED_TRACE(raks);
    GLO.WSPOLPRACAZRAKSEM = raks ? 1 : 0;
    Script script;
    std::vector<std::string> all, stock, finance, empty;
    std::string description, firstStock;
    script.OnWindow("Zestawienia2")
        .Inspect([&](Window& w) {
          all = Rows(w, "?LIST1");
          description = w["?OPIS"].Text();
        })
        .Choose("?PANEL", "Stany i obroty magazynowe")
        .Inspect([&](Window& w) {
          stock = Rows(w, "?LIST1");
          firstStock = w["?OPIS"].Text();
        })
        .Choose("?PANEL", "Analizy finansowe")
        .Inspect([&](Window& w) { finance = Rows(w, "?LIST1"); })
        .Choose("?PANEL", "Analiza zakupu")
        .Choose("?PANEL", "Stany zamówień i rezerwacji")
        .Inspect([&](Window& w) { empty = Rows(w, "?LIST2"); })
        .Press("?ZAMKNIJ");
    kv::ZESTAWIENIA2();
    ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
    EXPECT_EQ(Count(all, "Stan magazynu"), 2);
    EXPECT_EQ(Count(stock, "Stan magazynu"), 1);
    EXPECT_EQ(Count(finance, "Stan magazynu"), 1);
    EXPECT_TRUE(std::is_sorted(stock.begin(), stock.end()));
    EXPECT_EQ(Count(stock, "Historia przychodów"), 1);
    EXPECT_EQ(Count(stock, "Najlepsi odbiorcy"), 0);
    EXPECT_EQ(Count(all, "Eksport rejestru do programu księgowego (DBF)"), raks ? 1 : 0);  // report 34
    EXPECT_FALSE(description.empty());
    // Choosing a group must also move the highlight; a description left from the previous group
    // would name another report.
    EXPECT_EQ(firstStock, "Wydruk „" + stock.at(0) + "”.");  // the first row highlighted and described
  }
}

// User 2 is refused two reports, 1004 and 11. The ordinary one disappears from both windows, while
// the analytics one stays in the current window and is missing from the older.
TEST_F(StatementMenus, AnAnalyticsReportWithoutTheRightIsListedOnlyInTheCurrentWindow) {
  Run("insert into UPRAWNIENIE_RAPORTU (ID_RAPORTU, ID_UZYTKOWNIKA, ID_GRUPY, DOSTEP) values (1004, 2, 0, 0), "
      "(11, 2, 0, 0)");
  // The rights are read for the current user, so this comes before the windows are opened.
  GLO.ID_UZYTKOWNIKA = 2;
  for (bool old : {false, true}) {
    SCOPED_TRACE(old);
    Script script;
    std::vector<std::string> all;
    std::vector<std::string> tabs, icons;
    script.OnWindow(old ? "Zestawienia2_old" : "Zestawienia2")
        .Inspect([&](Window& w) {
          all = Rows(w, "?LIST1");
          // Controls are numbered from 1, so the loop runs up to and including the count.
          for (int n = 1; n <= w.ControlCount(); ++n)
            if (w.At(n)->Kind() == kv::runtime::ControlKind::Tab) tabs.push_back(w.At(n)->Text());
          icons = w["?LIST1"].ListIcons();
        })
        .Press("?ZAMKNIJ");
    old ? kv::ZESTAWIENIA2_OLD() : kv::ZESTAWIENIA2();
    ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
    EXPECT_EQ(Count(all, "Rentowność klientów (analityka)"), old ? 0 : 1);
    EXPECT_EQ(Count(all, "Najlepsi odbiorcy"), 0);  // no right
    EXPECT_EQ(tabs, old ? (std::vector<std::string>{"Zestawienia", "Moje zestawienia"})
                        : (std::vector<std::string>{"&1) Zestawienia", "&2) Moje zestawienia"}));
    EXPECT_EQ(icons.size(), old ? 3u : 4u);
  }
  GLO.ID_UZYTKOWNIKA = 1;
}

// The favourites start as report 21, "Stan magazynu". Adding "Najlepsi odbiorcy" (11) twice, by
// the button and by the list's menu, stores it once; removing 21 then leaves 11. The second part
// starts from that state and makes the database refuse.
TEST_F(StatementMenus, FavouritesAreAddedOnceRemovedAndAFailureIsSaid) {
  ASSERT_EQ(Favourites(1), "21");
  Script script;
  // Registered before the window opens, as the menu appears in the middle of the steps.
  script.AnswerPopup("Dodaj do Moich zestawień");
  std::string addCaption, removeCaption;
  std::vector<std::string> afterAdd, afterRemove;
  script.OnWindow("Zestawienia2")
      .Inspect([&](Window& w) { addCaption = w["?ULUBIONE"].Text(); })
      .Choose("?LIST1", "Najlepsi odbiorcy")
      .Press("?ULUBIONE")
      .Key("MouseRight")  // the list's menu: the same report again
      .Choose("?SHEET1", 2)
      .Inspect([&](Window& w) {
        removeCaption = w["?ULUBIONE"].Text();
        afterAdd = Rows(w, "?LIST2");
      })
      .Choose("?LIST2", "Stan magazynu")
      .Press("?ULUBIONE")
      .Inspect([&](Window& w) { afterRemove = Rows(w, "?LIST2"); })
      .Press("?ZAMKNIJ");
  kv::ZESTAWIENIA2();
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  EXPECT_EQ(addCaption, "Dodaj do Moich zestawień");
  EXPECT_EQ(removeCaption, "Usuń z Moich zestawień");
  EXPECT_EQ(Count(afterAdd, "Najlepsi odbiorcy"), 1);
  // One stored favourite is shown in two rows, so removing it from either row has to clear both.
  EXPECT_EQ(Count(afterRemove, "Stan magazynu"), 0);  // from both of its groups
  EXPECT_EQ(Count(afterRemove, "Najlepsi odbiorcy"), 1);
  EXPECT_EQ(Favourites(1), "11");
  bool toldOnce = false;
  for (const Shown& s : script.Log())
    toldOnce = toldOnce || s.text == "Raport „Najlepsi odbiorcy” jest już w Moich zestawieniach.";
  EXPECT_TRUE(toldOnce);
  // The database refuses: the favourites stay as they were on screen, and the user is told.
  Script failing;
  std::vector<std::string> unchanged;
  // The table is renamed only after the window has opened, so the favourites load normally and
  // just the adding fails.
  failing.OnWindow("Zestawienia2")
      .Inspect([&](Window&) { Run("alter table RAPORT_UZYTKOWNIKA rename to RAPORT_UZYTKOWNIKA_STARY"); })
      .Choose("?LIST1", "Wyniki handlowe")
      .Press("?ULUBIONE")
      .Inspect([&](Window& w) { unchanged = Rows(w, "?LIST2"); })
      .Press("?ZAMKNIJ");
  kv::ZESTAWIENIA2();
  // Restored before the assertion, which leaves the test at once on failure and would leave later
  // tests without the table.
  Run("alter table RAPORT_UZYTKOWNIKA_STARY rename to RAPORT_UZYTKOWNIKA");
  ASSERT_TRUE(failing.Failures().empty()) << failing.Failures()[0];
  EXPECT_EQ(unchanged, std::vector<std::string>{"Najlepsi odbiorcy"});
  bool said = false;
  // The message has to begin with this sentence; what follows it is left open.
  for (const Shown& s : failing.Log()) said = said || s.text.find("Nie udało się dodać raportu do Moich zestawień.") == 0;
  EXPECT_TRUE(said);
}

// A report goes either to the launch window or to an outside program, and each case checks both
// sides. The same analytics report starts a different program from each of the two windows.
TEST_F(StatementMenus, EachKindRunsWhereItIsPrintedWithTheGroupAsItsContext) {
  struct Case {
    bool old;
    const char* report;
    std::vector<std::string> programs;  // outside programs started
    bool launchWindow;                  // the launch window "Drukuj" opened
  };
  const Case cases[] = {
      {false, "Najlepsi odbiorcy", {}, true},
      {false, "Sprzedaż według kontrahentów (kreator)", {}, true},  // a designer statement: the launch window
      {false, "Obroty handlowców (serwer raportów)", {"Tesmorin.exe"}, false},
      {false, "Rentowność klientów (analityka)", {"nelvix.exe"}, false},
      {false, "Analiza marży (raport zewnętrzny)", {"vitrel"}, false},
      {true, "Rentowność klientów (analityka)", {"vitrel"}, false},  // the older window: as a Crystal report
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.report) + (c.old ? " (old)" : ""));
    Script script;
    script.AnswerMessage("nie może zostać uruchomione", "OK").Always();
    std::string context;
    // The context is read while the launch window is open. If it never opens, the variable stays
    // empty, which is what the cases with an outside program expect.
    script.OnWindow("ExecRap").Inspect([&](Window&) { context = PRL.KONTEKST.clip(); }).Press("?CLOSE");
    // The group is chosen before the report because its code, ANAL_SPRZ, is the context expected
    // in the launch window.
    script.OnWindow(c.old ? "Zestawienia2_old" : "Zestawienia2")
        .Choose("?PANEL", "Analiza sprzedaży i zysku")
        .Pick("?LIST1", c.report)
        .Press("?ZAMKNIJ");
    c.old ? kv::ZESTAWIENIA2_OLD() : kv::ZESTAWIENIA2();
    ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
    EXPECT_EQ(Started(), c.programs);
    EXPECT_EQ(context, c.launchWindow ? "ANAL_SPRZ" : "");
  }
}

// The response depends on the request set before opening: 0 is answered with 1, and 4 with 2. The
// request is therefore set in each pass.
TEST_F(StatementMenus, ClosingTellsTheHostAndAnswersAsTheCallerAsked) {
  std::vector<std::string> told;
  // The hook refers to the local list, so it must not outlive the test; TearDown removes it.
  kv::sulrun::UstawSkasujOkno([&](const std::string& window) { told.push_back(window); });
  for (int request : {0, 4}) {
    kv::kelda::GLOBALREQUEST = static_cast<std::uint8_t>(request);
    Script script;
    script.OnWindow("Zestawienia2").Press("?ZAMKNIJ");
    kv::ZESTAWIENIA2();
    EXPECT_EQ(kv::kelda::GLOBALRESPONSE, request == 4 ? 2 : 1) << request;
  }
  // Compared before the third opening below, whose closing is not part of this check.
  EXPECT_EQ(told, (std::vector<std::string>{"RAPWYDRZEST", "RAPWYDRZEST"}));
  // The user's setting opens it maximised.
  Config("u", "MaksymalizujOkna", "Tak");
  EXPECT_EQ(kv::sulrun::MAKSYMALIZUJ(), 1);
  bool maximised = false;
  Script script;
  script.OnWindow("Zestawienia2").Inspect([&](Window& w) { maximised = w.Maximized(); }).Close();
  kv::ZESTAWIENIA2();
  EXPECT_TRUE(maximised);
}

}  // namespace
