// The launchers of outside report programs: the profile files they write (what, where, readable by
// whom), the argument vectors and environment of the programs they start, the analytics product's
// stored filter, rights, slots, missing programs; the list filter and sort order as SQL, the stored
// Crystal filter merged into SQL, and the window "Parametry raportu".
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "demo_fixture.h"
#include "frame/outside_launchers.h"
#include "kelda/tables.h"
#include "platform/kelda/file_manager.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/profile.h"
#include "platform/runtime/window.h"
#include "platform/shell/settings.h"
#include "platform/shell/shell.h"
#include "platform/suldef/suldef.h"
#include "shared/run_data.h"
#include "support/scoped_env.h"

namespace {

using kv::automation::Script;
using kv::automation::Shown;
using kv::kelda::GLO;
using kv::kelda::PRL;
using kv::kelda::RAP;
namespace fs = std::filesystem;

// The launchers take the report number as a double. These numbers are also spelled out in the SQL
// texts below, such as "ID_RAPORTU = 1002", so a change here has to be made there as well.
constexpr double kCrystal = 1002, kReportServer = 1003, kAnalytics = 1004;
// Quotes, an apostrophe, a comma, an ampersand, a long dash and Polish letters in one text: it
// must come back from the profile file unchanged, so any quoting or change of encoding on the way
// would show.
constexpr const char* kPeriod = "Czerwiec & lipiec \"2024\" – Łódź, 'zakres'";

// What one launch handed to the starter. The fields are copies, so they can be checked after the
// launcher's own strings are gone.
struct Started {
  std::string program;
  std::vector<std::string> args;
  kv::shell::Environment environment;
};

// Pads with spaces to a width counted in characters, not bytes: UTF-8 continuation bytes
// (10xxxxxx) are left out of the count. "Łódź" has 7 bytes but 4 characters, so width 6 adds two
// spaces. A longer text is returned uncut.
std::string AtWidth(std::string s, std::size_t width) {
  std::size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  if (n < width) s.append(width - n, ' ');
  return s;
}

// Gives each test its own directory tree, points the global paths into it and replaces the process
// starter with one that records. A test sets the filter, order and report, calls a launcher, then
// compares the written profile files or database rows and what Take() returns. No outside program
// really runs.
class Launchers : public kvlaunch::DemoWindowsFixture {
 protected:
  void SetUp() override {
    DemoFixture::SetUp();
    dir_ = std::make_unique<kvtest::TempDir>();
    // The folders must exist before the paths below point at them and the programs are written
    // into them.
    for (const char* d : {"dane", "tmp", "prog", "wspolne/Nelvix", "bin"}) fs::create_directories(dir_->file(d));
    GLO.PATH = dir_->file("dane").string();
    GLO.CUTEMP = dir_->file("tmp").string();
    GLO.LOCALPATH = dir_->file("prog").string();
    GLO.PROGCOMMONTAVRO = dir_->file("wspolne").string();
    // The three programs have to be on disk, because a launcher that does not find its program
    // shows a message and starts nothing.
    Program(dir_->file("prog/Tesmorin.exe"));
    Program(dir_->file("wspolne/Nelvix/nelvix.exe"));
    Program(dir_->file("bin/vitrel"));
    // The place of the Crystal runner comes from a setting, given here through the environment.
    // That is why the started program is expected to be bin/vitrel although the setting is named
    // Vitrel.exe.
    env_.set(kv::shell::SettingEnvironmentName("programy", "Vitrel.exe"), dir_->file("bin/vitrel").string());
    GLO.DATA_OD = kv::DateToDay(2024, 6, 1);
    // Zero stands for a period without an end; the launchers pass it on as 99999.
    GLO.DATA_DO = 0;
    GLO.ZAKRESOPIS = kPeriod;
    // The fourth part is the password. The tests check that it does not turn up in the arguments
    // of the Crystal runner or the analytics program.
    GLO.OWNERNAME = "srv01,orvane,kasia,Tajne!Haslo,9";
    GLO.SERWER = "srv01";
    GLO.BAZA = "orvane";
    GLO.LOGIN = "kasia";
    // Filter, order and printout name are globals that outlive a test, so each test starts with
    // them empty.
    PRL.FILTR = "";
    PRL.FILTRSQL = "";
    PRL.ORDER = "";
    kv::NAZWAPDFZESLOTU = "";
    // Records the call and answers with success, so the launcher goes on as after a real start.
    // The lambda holds this fixture's address and so must be taken out before the fixture is
    // destroyed.
    kv::shell::SetStarterForTests(
        [this](const std::string& program, const std::vector<std::string>& args, const kv::shell::Environment& env) {
          std::lock_guard lock(mutex_);
          started_.push_back({program, args, env});
          return kv::shell::StartResult{true, 1, {}};
        });
  }
  // The starter goes first, as it points into this object. The paths are emptied because the
  // temporary directory disappears with the fixture, and the base class is torn down last.
  void TearDown() override {
    kv::shell::SetStarterForTests({});
    for (auto* g : {&GLO.PATH, &GLO.CUTEMP, &GLO.LOCALPATH, &GLO.PROGCOMMONTAVRO}) *g = "";
    GLO.OWNERNAME = "";
    DemoFixture::TearDown();
  }
  static void Program(const fs::path& file) { kvtest::WriteProgram(file, "exit 0\n"); }
  // Loads a RAPORT row into the global buffer by its primary key. The number is set after Clear,
  // which would otherwise wipe it. A failed ASSERT leaves this helper alone, not the calling test,
  // which then runs on with the failure recorded.
  static void Report(double number) {
    kv::kelda::Access<kv::kelda::RAPORT>().Open();
    kv::kelda::Access<kv::kelda::RAPORT>().Clear();
    RAP.ID_RAPORTU = number;
    ASSERT_EQ(kv::kelda::Access<kv::kelda::RAPORT>().TryFetch(kv::kelda::PK_RAPORT), 0);
    kv::kelda::Access<kv::kelda::RAPORT>().Close();
  }
  // Hands over the recorded starts and empties the list in one step under the lock, so the next
  // call sees just the launches made since.
  std::vector<Started> Take() {
    std::lock_guard lock(mutex_);
    return std::exchange(started_, {});
  }
  static std::optional<std::string> Key(const std::string& file, const std::string& section, const std::string& key) {
    return kv::runtime::ReadProfileKey(file, section, key);
  }
  // The nine permission bits of the file, or 0 if it cannot be examined; a missing file therefore
  // fails a comparison with 0600 instead of passing unnoticed.
  static unsigned Mode(const std::string& file) {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
  }
  // Looks for a part of the text and in messages alone, so a window or another logged entry with
  // the same words does not count.
  static bool Said(const Script& script, const std::string& part) {
    for (const Shown& s : script.Log())
      if (s.kind == Shown::Kind::Message && s.text.find(part) != std::string::npos) return true;
    return false;
  }
  std::string CrystalIni() const { return dir_->file("dane/orvane.ini").string(); }
  std::string ServerIni() const { return dir_->file("tmp/TavroRS.ini").string(); }

  std::unique_ptr<kvtest::TempDir> dir_;
  kvtest::ScopedEnv env_;
  std::mutex mutex_;
  std::vector<Started> started_;
};

TEST_F(Launchers, TheCrystalRunnerGetsItsProfileOneArgumentAndThePasswordInItsEnvironment) {
  // A doubled apostrophe, an ampersand and typographic quotes have to pass through the conversion
  // untouched, while the field prefix "KON:" turns into the alias "a.".
  PRL.FILTR = "KON:NAZWA = 'O''Brien & „Syn”' AND KON:ID_FIRMY = 1";
  // A leading minus means descending order and becomes " desc" after the column.
  PRL.ORDER = "-KON:NAZWA";
  kv::NAZWAPDFZESLOTU = "Analiza \"czerwiec\"";
  RAP.ID_RAPORTU = kCrystal;  // as the statement menus set it: the launcher reads the row itself
  Script script;
  kv::WYKONAJRAPORTCRYSTALA(17, "VN_Kontrahent");
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  // The profile file: the list's filter and order as SQL, the period, the data folder.
  const std::string ini = CrystalIni();
  EXPECT_EQ(Key(ini, "Crystal", "Filtr"),
            "a.id_kontrahenta in (select a.ID_KONTRAHENTA from KONTRAHENT a where a.NAZWA = 'O''Brien & „Syn”' and "
            "a.ID_FIRMY = 1)");
  EXPECT_EQ(Key(ini, "Crystal", "Order"), "a.NAZWA desc");
  EXPECT_EQ(Key(ini, "Crystal", "Zakres_Od"), std::to_string(kv::DateToDay(2024, 6, 1)));
  EXPECT_EQ(Key(ini, "Crystal", "Zakres_Do"), "99999");  // no end of the period
  EXPECT_EQ(Key(ini, "Crystal", "Opis_zakresu"), kPeriod);
  EXPECT_EQ(Key(ini, "Crystal", "Path"), dir_->file("dane").string());
  // Readable and writable by the owner alone: the file holds filter texts and a folder path.
  EXPECT_EQ(Mode(ini), 0600u);
  // The runner: one argument of the items joined by commas, the password part left empty.
  const std::vector<Started> started = Take();
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].program, dir_->file("bin/vitrel").string());
  // One vector element, although it has many commas. The owner text is padded to 255 characters
  // and the folder to 260, counted as AtWidth counts them; 1002 is the report and 17 the document
  // id given to the launcher. The printout name comes last with its quotes unescaped.
  EXPECT_EQ(started[0].args, std::vector<std::string>{AtWidth("srv01,orvane,kasia,,9", 255) + ",1002,17,1,1," +
                                                       AtWidth(dir_->file("dane").string(), 260) + ",1,120," +
                                                       "Analiza \"czerwiec\""});
  // The password cut out of the argument arrives here, so the command line does not show it.
  EXPECT_EQ(started[0].environment, (kv::shell::Environment{{"KOLVANTERA_HASLO_BAZY", "Tajne!Haslo"}}));
  // The launch uses up the printout name; left in place, it would be given to the next report too.
  EXPECT_EQ(kv::NAZWAPDFZESLOTU.str(), "");
  // A later report that takes no filter leaves the earlier one in the file.
  Run("update RAPORT set CZY_FILTR = 0, CZY_PORZADEK = 0 where ID_RAPORTU = 1002");
  // With an end date set, the next launch must replace the 99999 of Zakres_Do, which shows that
  // the file was written again although its filter stayed.
  GLO.DATA_DO = kv::DateToDay(2024, 6, 30);
  kv::WYKONAJRAPORTCRYSTALA(0, "VN_Kontrahent");
  EXPECT_EQ(Key(ini, "Crystal", "Zakres_Do"), std::to_string(kv::DateToDay(2024, 6, 30)));
  EXPECT_NE(Key(ini, "Crystal", "Filtr").value_or("").find("O''Brien"), std::string::npos);
  ASSERT_EQ(Take().size(), 1u);
}

TEST_F(Launchers, TheReportServerGetsAFreshProfileAndEncodedParameters) {
  kvtest::WriteFile(ServerIni(), "[Inny]\nFiltr=stary\n");
  // The old file gets mode 0744, so the later check for 0600 proves that the new file does not
  // inherit the permissions of the old one.
  fs::permissions(ServerIni(), fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
  PRL.FILTR = "DOKH:NUMER = 'FV 1/06/2024'";
  // The space and the ampersand have a meaning of their own in a parameter string and "ł" takes
  // two bytes: they must come out as %20, %26 and %C5%82.
  GLO.ZAKRESOPIS = "I kwartał & II kwartał";
  Report(kReportServer);
  kv::WYKONAJRAPORTRS(5, "KT_ZEST_DH");
  const std::string ini = ServerIni();
  EXPECT_EQ(Key(ini, "Inny", "Filtr"), std::nullopt);  // made anew
  // The section is named after the report's path on the server, the same text that is passed as
  // the second argument.
  EXPECT_EQ(Key(ini, "/Sprzedaz/ObrotyHandlowcow", "Filtr"),
            "a.id_dokumentu_handlowego in (select a.ID_DOKUMENTU_HANDLOWEGO from DOKUMENT_HANDLOWY a where "
            "a.NUMER = 'FV 1/06/2024')");
  EXPECT_EQ(Mode(ini), 0600u);
  const std::vector<Started> started = Take();
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].program, dir_->file("prog/Tesmorin.exe").string());
  // Three arguments: the server, the report path and the joined parameters. Document 5 becomes
  // id_obiektu=5 and the open period 99999. "Filtr=" stays empty here, as the condition itself
  // goes through the profile file.
  EXPECT_EQ(started[0].args,
            (std::vector<std::string>{"http://raporty.firma.local/ReportServer", "/Sprzedaz/ObrotyHandlowcow",
                                      "&id_firmy=1&id_magazynu=1&id_obiektu=5&zakres_od=" +
                                          std::to_string(kv::DateToDay(2024, 6, 1)) +
                                          "&zakres_do=99999&opis_zakresu=I%20kwarta%C5%82%20%26%20II%20kwarta%C5%82&Filtr="}));
  EXPECT_TRUE(started[0].environment.empty());
  // Only the document's id, and no document: "&id_obiektu=0".
  Run("update RAPORT set CZY_FILTR = 0, PAR_ID_FIRMY = 0, PAR_ID_MAGAZYNU = 0, PAR_ZAKRES_OD = 0, PAR_ZAKRES_DO = 0, "
      "PAR_OPIS_ZAKRESU = 0 where ID_RAPORTU = 1003");
  RAP.ID_RAPORTU = kReportServer;
  kv::WYKONAJRAPORTRS(0, "KT_ZEST_DH");  // read again by its number
  const std::vector<Started> again = Take();
  ASSERT_EQ(again.size(), 1u);
  // With the flags at 0 the matching parameters drop out altogether, names included; the document
  // id stays even when it is 0.
  EXPECT_EQ(again[0].args.at(2), "&id_obiektu=0");
  // The key is present but empty, which differs from a missing key (nullopt). The filter of the
  // first launch is gone, unlike in the Crystal file, where it remains.
  EXPECT_EQ(Key(ini, "/Sprzedaz/ObrotyHandlowcow", "Filtr"), "");
}

TEST_F(Launchers, TheAnalyticsProductGetsItsFilterThroughTheDatabaseAndTwoArguments) {
  PRL.FILTR = "KON:NAZWA = 'Kowalski & O''Neil'";
  Report(kAnalytics);
  kv::WYKONAJRAPORTNELVIX(0, "VN_Kontrahent");
  // The condition is stored under the report number and kind 3, the same pair that the second
  // argument carries as "3,1004".
  EXPECT_EQ(Value("select FILTR from FILTR_APLIKACJI where ID_RAPORTU = 1004 and RODZAJ = 3"),
            "a.id_kontrahenta in (select a.ID_KONTRAHENTA from KONTRAHENT a where a.NAZWA = 'Kowalski & O''Neil')");
  const std::vector<Started> started = Take();
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].program, dir_->file("wspolne/Nelvix/nelvix.exe").string());
  // The first argument stops after the login, so neither the password nor the part behind it is
  // passed on.
  EXPECT_EQ(started[0].args, (std::vector<std::string>{"srv01,orvane,kasia", "3,1004"}));
}

TEST_F(Launchers, AMissingProgramIsToldAndNothingIsWrittenOrStarted) {
  // The slot stores 5 plus the flag for a missing program. A result of 6 proves both that the slot
  // ran and that the flag was 1; 5 would mean that it ran without learning of the missing program.
  kv::suldef::SlotScript after{"XGWW2", "WYDRUKI", "", "update RAPORT set ZAPISANY_DO_BAZY = 5 + "
                                                        "$Raport_BrakProgNelvixApp where ID_RAPORTU = $NumerRaportu", true};
  ASSERT_TRUE(kv::suldef::SaveSlot(after));
  // Emptied first, so that the count of 0 below shows this launch stored no filter.
  Run("delete from FILTR_APLIKACJI");
  fs::remove(dir_->file("bin/vitrel"));
  fs::remove(dir_->file("prog/Tesmorin.exe"));
  fs::remove(dir_->file("wspolne/Nelvix/nelvix.exe"));
  struct Case {
    double report;
    // The three launchers share one signature, so the table can hold them as plain function
    // pointers.
    void (*launch)(double, std::string_view);
    const char* says;
    // Empty for the analytics product, which gets its filter through the database; that is checked
    // after the loop.
    std::string file;
  };
  const Case cases[] = {
      {kCrystal, kv::WYKONAJRAPORTCRYSTALA, "Nie znaleziono programu „Vitrel.exe”", CrystalIni()},
      {kReportServer, kv::WYKONAJRAPORTRS, "Nie znaleziono programu", ServerIni()},
      {kAnalytics, kv::WYKONAJRAPORTNELVIX,
       "Brak wymaganego komponentu do obsługi raportu! Zainstaluj program Nelvix aby wykonać raport.", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.report);
    Report(c.report);
    // A fresh script for each case, so a message of an earlier launcher cannot satisfy the check
    // for this one.
    Script script;
    c.launch(0, "VN_Kontrahent");
    EXPECT_TRUE(Said(script, c.says));
    if (!c.file.empty()) EXPECT_FALSE(fs::exists(c.file));
  }
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(Value("select count(*) from FILTR_APLIKACJI where ID_RAPORTU = 1004"), "0");
  // The analytics launcher still runs its slot after, which learns that the program is missing.
  EXPECT_EQ(Value("select ZAPISANY_DO_BAZY from RAPORT where ID_RAPORTU = 1004"), "6");
  // The slot is stored in the database and would run in later launches too, so it is saved again
  // as inactive.
  after.active = false;
  kv::suldef::SaveSlot(after);
}

TEST_F(Launchers, WithoutTheRightOrWithACancellingSlotNothingHappens) {
  // Access 0 is stored for user 2 alone, which lets the second half of the test go on as user 1
  // without deleting the rows.
  Run("insert into UPRAWNIENIE_RAPORTU (ID_RAPORTU, ID_UZYTKOWNIKA, ID_GRUPY, DOSTEP) values (1002, 2, 0, 0), "
      "(1003, 2, 0, 0), (1004, 2, 0, 0)");
  GLO.ID_UZYTKOWNIKA = 2;
  for (double report : {kCrystal, kReportServer, kAnalytics}) {
    SCOPED_TRACE(report);
    Report(report);
    Script script;
    if (report == kCrystal) kv::WYKONAJRAPORTCRYSTALA(0, "VN_Kontrahent");
    if (report == kReportServer) kv::WYKONAJRAPORTRS(0, "VN_Kontrahent");
    if (report == kAnalytics) kv::WYKONAJRAPORTNELVIX(0, "VN_Kontrahent");
    EXPECT_TRUE(Said(script, "Nie masz odpowiednich uprawnień aby wykonać ten raport!"));
  }
  // Back to the user without a ban, so that from here on the cancelling slot is what stops the
  // launches, not the missing right.
  GLO.ID_UZYTKOWNIKA = 1;
  EXPECT_FALSE(fs::exists(CrystalIni()));
  EXPECT_FALSE(fs::exists(ServerIni()));
  // A script of the slot before that cancels: nothing starts, the slot after does not run.
  kv::suldef::SlotScript before{"XGWW1", "WYDRUKI", "", "select 0 as [$Wynik]", true};
  // The 9 is a mark: if it is found in any row afterwards, the slot after has run despite the
  // cancellation.
  kv::suldef::SlotScript after{"XGWW2", "WYDRUKI", "",
                               "update RAPORT set ZAPISANY_DO_BAZY = 9 where ID_RAPORTU = $NumerRaportu", true};
  ASSERT_TRUE(kv::suldef::SaveSlot(before));
  ASSERT_TRUE(kv::suldef::SaveSlot(after));
  for (double report : {kCrystal, kReportServer, kAnalytics}) {
    Report(report);
    if (report == kCrystal) kv::WYKONAJRAPORTCRYSTALA(0, "VN_Kontrahent");
    if (report == kReportServer) kv::WYKONAJRAPORTRS(0, "VN_Kontrahent");
    if (report == kAnalytics) kv::WYKONAJRAPORTNELVIX(0, "VN_Kontrahent");
  }
  // Nothing was taken earlier in this test, so the empty list covers the launches refused for lack
  // of rights as well as the cancelled ones.
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(Value("select count(*) from RAPORT where ZAPISANY_DO_BAZY = 9"), "0");
  // A report of another kind goes nowhere through the report server's and the analytics launchers.
  before.active = false;
  // Switched off so that the kind of the report alone can stop the next two launches.
  kv::suldef::SaveSlot(before);
  Report(kCrystal);
  kv::WYKONAJRAPORTRS(3, "VN_Kontrahent");
  kv::WYKONAJRAPORTNELVIX(3, "VN_Kontrahent");
  EXPECT_TRUE(Take().empty());
  after.active = false;
  kv::suldef::SaveSlot(after);
}

// FILTRBROWSERA is given a place and reads the list's filter and the extra condition from the
// globals. It picks table and key column by the place, puts the conditions into a subselect and
// compares it with the filter column of the loaded report.
TEST_F(Launchers, TheListFilterOfAPlaceAsOneCondition) {
  Report(kAnalytics);  // its filter column: a.id_kontrahenta
  struct Case {
    const char* place;
    const char* filter;
    // Goes into PRL.FILTRSQL, already written as SQL. A leading plus is dropped, and if the list
    // has a filter too, the two are joined with "and".
    const char* extra;
    const char* result;
  };
  // The outer column stays a.id_kontrahenta, as it belongs to the report, while the inner key
  // follows the place: KT_HisMag selects ID_POZYCJI. For KT_Produkcja just the numbers 49 and 1
  // are taken over, so the text after the semicolon does not reach the SQL.
  const Case cases[] = {
      {"STAN_MAG", "KON:NAZWA = 'x'", "", ""},  // no list at that place
      {"VN_Kontrahent", "", "", ""},             // no condition at all: not restricted
      {"VN_Kontrahent", "KON:NAZWA = 'Ala'", "",
       "a.id_kontrahenta in (select a.ID_KONTRAHENTA from KONTRAHENT a where a.NAZWA = 'Ala')"},
      {"vn_kontrahent", "KON:NAZWA = 'Ala'", "",  // the place in any letter case
       "a.id_kontrahenta in (select a.ID_KONTRAHENTA from KONTRAHENT a where a.NAZWA = 'Ala')"},
      {"VN_Kontrahent", "", "+a.ID_FIRMY = 1",
       "a.id_kontrahenta in (select a.ID_KONTRAHENTA from KONTRAHENT a where a.ID_FIRMY = 1)"},
      {"VN_Kontrahent", "KON:NAZWA = 'Ala'", "a.ID_FIRMY = 1",
       "a.id_kontrahenta in (select a.ID_KONTRAHENTA from KONTRAHENT a where a.NAZWA = 'Ala' and a.ID_FIRMY = 1)"},
      {"KT_HisMag", "ART:NAZWA = 'Kabel'", "",
       "a.id_kontrahenta in (select a.ID_POZYCJI from HISTORIA_MAGAZYNU a where a.NAZWA = 'Kabel')"},
      {"VN_AkcyzaDom", "AKCD:NUMER = 'A1'", "",
       "a.id_kontrahenta in (select a.ID_DOK_DOSTAWY from AKCYZA_DOSTAWA a where a.NUMER = 'A1')"},
      // the marked rows of a production list, written anew from their numbers
      {"KT_Produkcja", "ZLEV:ID_ZLECENIA in (select id from zaznaczone where uzycie=49 and id_sesji=1); drop", "",
       "a.id_kontrahenta in (select id from zaznaczone where uzycie=49 and id_sesji=1)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.place) + " " + c.filter);
    PRL.FILTR = c.filter;
    PRL.FILTRSQL = c.extra;
    EXPECT_EQ(kv::FILTRBROWSERA(c.place), c.result);
  }
}

// ORDERBROWSERA replaces each field prefix with the given alias and turns a leading minus into
// "desc": "KON:NAZWA,-KON:NIP" with alias b gives "b.NAZWA, b.NIP desc". The alias may end with
// its own dot or not. Two of the places give an empty order.
TEST_F(Launchers, TheListOrderOfAPlaceAsSql) {
  struct Case {
    const char* alias;
    const char* place;
    const char* order;
    const char* result;
  };
  const Case cases[] = {
      {"b", "VN_Kontrahent", "KON:NAZWA,-KON:NIP", "b.NAZWA, b.NIP desc"},
      {"b.", "KT_ZEST_DH", "-DOKH:DATA_WYSTAWIENIA", "b.DATA_WYSTAWIENIA desc"},
      {"a", "KT_HisMag", "ART:NAZWA", "a.NAZWA"},
      {"a", "VN_Akcyza", "AKCD:NUMER", ""},
      {"a", "STAN_MAG", "KON:NAZWA", ""},
  };
  for (const Case& c : cases) {
    PRL.ORDER = c.order;
    EXPECT_EQ(kv::ORDERBROWSERA(c.alias, c.place), c.result) << c.place;
  }
}

TEST_F(Launchers, TheStoredCrystalFilterAndTheExtraConditionGoIntoTheSql) {
  // The condition is put straight into the Crystal profile file, where FILTRRAPORTU looks for it;
  // no launcher has to run first.
  ASSERT_TRUE(kv::runtime::WriteProfileKey(CrystalIni(), "Crystal", "Filtr", std::string("a.ID_FIRMY = 1")));
  Report(kCrystal);
  struct Case {
    std::uint8_t filtered;
    const char* extra;
    const char* sql;
    const char* result;
  };
  // The conditions go in before "order by", found in any letter case, or at the end if there is
  // none. They begin with "where", or with "and" if the statement has a where already. The space
  // before "order by" stays, hence two spaces before the inserted "where"; spaces at the end are
  // cut.
  const Case cases[] = {
      {0, "", "select * from KONTRAHENT a order by a.NAZWA", "select * from KONTRAHENT a order by a.NAZWA"},
      {1, "", "select * from KONTRAHENT a order by a.NAZWA",
       "select * from KONTRAHENT a  where a.ID_FIRMY = 1 order by a.NAZWA"},
      {1, "", "select * from KONTRAHENT a where a.NIP <> ''", "select * from KONTRAHENT a where a.NIP <> '' and a.ID_FIRMY = 1"},
      {1, "a.ZABLOKOWANY = 0", "select * from KONTRAHENT a Order By a.NAZWA  ",
       "select * from KONTRAHENT a  where a.ID_FIRMY = 1 and a.ZABLOKOWANY = 0 Order By a.NAZWA"},
      {0, "a.ZABLOKOWANY = 0", "select * from KONTRAHENT a", "select * from KONTRAHENT a where a.ZABLOKOWANY = 0"},
  };
  for (const Case& c : cases) {
    // Set in the buffer and not in the database, so the function has to work from the loaded row.
    RAP.CZY_FILTR = c.filtered;
    RAP.TEKST_DODATKOWY = c.extra;
    EXPECT_EQ(kv::FILTRRAPORTU("", c.sql), c.result) << c.sql;
  }
}

TEST_F(Launchers, TheParametersWindowKeepsTheCopiesAndTheOutputMode) {
  Report(kCrystal);
  Script script;
  std::string heading;
  // Both start as false, so an inspection step that never ran would fail the checks below.
  bool description = false, open = false;
  // The steps are queued here and carried out in order once the launcher opens the window. The
  // inspections write to locals by reference, so those must live until the call returns.
  script.OnWindow("WykonajRaportCrystalaCN")
      .Inspect([&](kv::runtime::Window& w) {
        heading = w["?RAP:NAZWA"].Text();
        description = w["?RAP:OPIS"].Visible();
      })
      .Type("?GLO:ILOSCKOPII", "3")
      .Check("?POKAZSQL")
      .Press("?PODGLAD")
      .Inspect([&](kv::runtime::Window& w) { open = w.IsOpen(); })
      .Press("?REZYGNUJ");
  kv::WYKONAJRAPORTCRYSTALACN();
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  EXPECT_EQ(heading, "Analiza marży (raport zewnętrzny)");
  EXPECT_TRUE(description);
  EXPECT_TRUE(open);  // "Podgląd" leaves the window open
  EXPECT_EQ(GLO.ILOSCKOPII, 3);
  // The mode chosen by the preview survives the closing of the window with "?REZYGNUJ".
  EXPECT_EQ(kv::OstatnieParametryRaportuCrystala().tryb, 'C');
  EXPECT_TRUE(kv::OstatnieParametryRaportuCrystala().pokazZapytanie);
  // The answer is 1 although the last button pressed was the cancelling one, because a preview
  // came before it. Cancelling at once gives 2.
  EXPECT_EQ(kv::kelda::GLOBALRESPONSE, 1);
  // Without a description the text is hidden; cancelled at once, no output mode.
  Run("update RAPORT set OPIS = '' where ID_RAPORTU = 1002");
  Script again;
  // The variable is still true from the first window, so finding it false proves that this
  // inspection ran and saw the text hidden.
  again.OnWindow("WykonajRaportCrystalaCN")
      .Inspect([&](kv::runtime::Window& w) { description = w["?RAP:OPIS"].Visible(); })
      .Press("?REZYGNUJ");
  kv::WYKONAJRAPORTCRYSTALACN();
  EXPECT_FALSE(description);
  // The 3 typed earlier is not carried over: the window starts again with one copy.
  EXPECT_EQ(GLO.ILOSCKOPII, 1);
  EXPECT_EQ(kv::OstatnieParametryRaportuCrystala().tryb, 0);
  EXPECT_EQ(kv::kelda::GLOBALRESPONSE, 2);
}

}  // namespace
