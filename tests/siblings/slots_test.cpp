// Slot scripts: variables in, variables back, refusals and failures.
#include <gtest/gtest.h>

#include <thread>

#include "platform/db/connection.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/window.h"
#include "platform/suldef/suldef.h"
#include "sibling_db.h"

namespace kv::suldef {
namespace {

// Every test gets an empty product database. Slot variables, the logged-in user and the default
// connection live outside the fixture, so SetUp and TearDown reset them to keep one test from
// affecting the next.
class SlotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db_ = kvtest::OpenSiblingDatabase();
    for (const char* slot : {"XGWW1", "XGWW2", "XGWW3"}) SLOTY_KASUJZMIENNEGNIAZDA(slot);
  }
  void TearDown() override {
    kelda::GLO.ID_UZYTKOWNIKA = 0;
    db::SetDefaultConnection(nullptr);
  }
  // The user row and the global id belong together: the editor's tests need an id that is found in
  // UZYTKOWNIK with the administrator flag.
  void AdministratorLoggedIn() {
    db_->execute("insert into UZYTKOWNIK (ID_UZYTKOWNIKA, NAZWA, AKTYWNY, ADMINISTRATOR) values (1, 'admin', 1, 1)");
    kelda::GLO.ID_UZYTKOWNIKA = 1;
  }
  // The assertion leaves only this helper, not the calling test, so after a failed save the test
  // runs on with the slot unchanged.
  static void Script(const std::string& slot, const std::string& text, bool active = true) {
    std::string error;
    ASSERT_TRUE(SaveSlot({slot, "WYDRUKI", "próba", text, active}, &error)) << error;
  }
  std::shared_ptr<db::Connection> db_;
};

// SLOTY_RUN returns 1 to let the caller go on and 0 to refuse. No stored script, an inactive one
// and one holding only a comment all count as nothing to run, even though the inactive one would
// refuse.
TEST_F(SlotTest, EmptySlotRunsNothingAndRefusesNothing) {
  // The final 1 marks a variable the caller reads back after the run; 0 marks one that is only
  // passed in.
  SLOTY_USTAWZMIENNA("XGWW1", "$Raport_NazwaRaportuPDF", "varchar(50)", "Faktura", 1);
  EXPECT_EQ(SLOTY_RUN("XGWW1", 1, 0, 15), 1);
  EXPECT_EQ(SLOTY_POBIERZZMIENNA("XGWW1", "$Raport_NazwaRaportuPDF"), "Faktura");
  Script("XGWW1", "select 0 as [$Wynik]", false);  // inactive: does not run
  EXPECT_EQ(SLOTY_RUN("XGWW1", 1, 0, 15), 1);
  Script("XGWW1", "  -- nic\n");
  EXPECT_EQ(SLOTY_RUN("XGWW1", 1, 0, 15), 1);
  EXPECT_EQ(LastSlotMessage(), "");
}

TEST_F(SlotTest, ScriptSetsAVariableForTheCaller) {
  // A result column named like a variable is written back to that variable. With KT_FV_S and
  // document 15 the first column yields 'Faktura 15'. The second tries to change a variable set
  // with 0, and that change is dropped.
  Script("XGWW1",
         "select case when $Raport_KontekstUruchomienia = 'KT_FV_S' then 'Faktura ' + convert(varchar(20), $IdDokumentu) "
         "else 'Inny' end as [$Raport_NazwaRaportuPDF], 'zmiana' as [$Raport_KontekstUruchomienia]");
  SLOTY_USTAWZMIENNA("XGWW1", "$Raport_KontekstUruchomienia", "varchar(50)", "KT_FV_S", 0);
  SLOTY_USTAWZMIENNA("XGWW1", "$Raport_NazwaRaportuPDF", "varchar(50)", "", 1);
  ASSERT_EQ(SLOTY_RUN("XGWW1", 1, 0, 15), 1) << LastSlotMessage();
  EXPECT_EQ(SLOTY_POBIERZZMIENNA("XGWW1", "$Raport_NazwaRaportuPDF"), "Faktura 15");
  EXPECT_EQ(SLOTY_POBIERZZMIENNA("xgww1", "$raport_nazwaraportupdf"), "Faktura 15");  // any letter case
  // a variable the caller does not read back stays as the caller set it
  EXPECT_EQ(SLOTY_POBIERZZMIENNA("XGWW1", "$Raport_KontekstUruchomienia"), "KT_FV_S");
  // After clearing, an unknown variable reads as an empty string and not as an error.
  SLOTY_KASUJZMIENNEGNIAZDA("XGWW1");
  EXPECT_EQ(SLOTY_POBIERZZMIENNA("XGWW1", "$Raport_NazwaRaportuPDF"), "");
}

TEST_F(SlotTest, ScriptRefusesByItsResult) {
  // The middle statement returns a row only for document 5. A row with $Wynik 0 ends the script
  // there: the first update stays in effect and the last one is not reached.
  Script("XGWW1",
         "update SUL_SLOT set OPIS = $Raport_KontekstUruchomienia where NAZWA = 'XGWW3';\n"
         "select 0 as [$Wynik] where $IdDokumentu = 5;\n"
         "update SUL_SLOT set OPIS = 'po odmowie' where NAZWA = 'XGWW3'");
  // XGWW3 is only a row for the updates to write to, so that the test can see how far the script
  // got; it is never run.
  Script("XGWW3", "", false);
  // If this were pasted into the statement, the quote would end the literal early. Bound as a
  // parameter, it is stored unchanged.
  SLOTY_USTAWZMIENNA("XGWW1", "$Raport_KontekstUruchomienia", "varchar(50)", "O'Brien; drop table SUL_SLOT --", 0);
  EXPECT_EQ(SLOTY_RUN("XGWW1", 1, 0, 5), 0);
  EXPECT_NE(LastSlotMessage().find("nie pozwolił"), std::string::npos);
  auto slots = Slots("XGWW3", "");
  ASSERT_EQ(slots.size(), 1u);
  EXPECT_EQ(slots[0].description, "O'Brien; drop table SUL_SLOT --");  // the value went in as a value
  // another document: no refusing row, the script runs to its end
  EXPECT_EQ(SLOTY_RUN("XGWW1", 1, 0, 6), 1);
  EXPECT_EQ(Slots("XGWW3", "")[0].description, "po odmowie");
}

TEST_F(SlotTest, FailingScriptsWarnAndRefuse) {
  struct Case {
    const char* script;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"select $NieMaTakiej as [$Wynik]", "nieznanej zmiennej $NieMaTakiej"},
      {"select * from TABELA_KTOREJ_NIE_MA", "nie wykonał się"},
  };
  for (const auto& c : cases) {
    // A new object each round, in place before the slot runs, so its log holds just the one
    // warning of this case.
    automation::Script script;
    Script("XGWW2", c.script);
    EXPECT_EQ(SLOTY_RUN("XGWW2", 1, 0, 0), 0) << c.script;
    EXPECT_NE(LastSlotMessage().find(c.expected), std::string::npos) << LastSlotMessage();
    auto log = script.Log();
    ASSERT_EQ(log.size(), 1u) << c.script;
    EXPECT_EQ(log[0].title, "ORVANE: Ostrzeżenie");
    EXPECT_EQ(log[0].text, LastSlotMessage());
  }
}

TEST_F(SlotTest, RunArgumentsAndTypes) {
  Script("XGWW1",
         "select convert(varchar(20), $NumerRaportu) + '/' + convert(varchar(20), $Parametr) + '/' + "
         "convert(varchar(20), $IdDokumentu) + '/' + $Gniazdo + '/' + $Krotki + '/' + convert(varchar(20), $Bajt) + '/' + "
         "convert(varchar(20), $Kwota) as [$Wynik2]");
  SLOTY_USTAWZMIENNA("XGWW1", "$Wynik2", "varchar(100)", "", 1);
  // The name may be given without the dollar sign. varchar(5) cuts by characters, not bytes: "Łódź
  // Kaliska" becomes "Łódź " with its blank, although these five characters take eight bytes in
  // UTF-8.
  SLOTY_USTAWZMIENNA("XGWW1", "Krotki", "varchar(5)", "Łódź Kaliska", 0);
  // Out of range for a tinyint: 300 is held at 255, the largest value, and does not wrap to 44.
  // The decimal below takes a comma and comes back as 12.5.
  SLOTY_USTAWZMIENNA("XGWW1", "$Bajt", "tinyint", "300", 0);
  SLOTY_USTAWZMIENNA("XGWW1", "$Kwota", "decimal(15,2)", "12,50", 0);
  // The three numbers reach the script as $NumerRaportu, $Parametr and $IdDokumentu, and $Gniazdo
  // holds the slot's name, without the caller setting any of them.
  ASSERT_EQ(SLOTY_RUN("XGWW1", 21, 3, 123456789), 1) << LastSlotMessage();
  EXPECT_EQ(SLOTY_POBIERZZMIENNA("XGWW1", "$Wynik2"), "21/3/123456789/XGWW1/Łódź /255/12.5");
  EXPECT_EQ(SLOTY_POBIERZZMIENNA("XGWW1", "$Krotki"), "Łódź ");
}

TEST_F(SlotTest, VariablesBelongToTheirThread) {
  SLOTY_USTAWZMIENNA("XGWW1", "$A", "varchar(10)", "główny", 0);
  std::string seen = "?";
  std::thread other([&] {
    seen = SLOTY_POBIERZZMIENNA("XGWW1", "$A");
    SLOTY_USTAWZMIENNA("XGWW1", "$A", "varchar(10)", "inny", 0);
  });
  // Joined before seen is read, so the two threads do not touch it at the same time. The other
  // thread finds no $A, and its own value must not replace the one set here.
  other.join();
  EXPECT_EQ(seen, "");
  EXPECT_EQ(SLOTY_POBIERZZMIENNA("XGWW1", "$A"), "główny");
}

TEST_F(SlotTest, SlotsOfAGroupByPrefix) {
  Script("XGWW1", "select 1");
  Script("XGWW2", "select 2");
  std::string error;
  ASSERT_TRUE(SaveSlot({"INNE1", "INNE", "", "select 3", true}, &error)) << error;
  // The prefix matches in any letter case and the group narrows further, so INNE1 is left out.
  // Below, an empty prefix filters by group alone, and a name of blanks cannot be saved.
  auto slots = Slots("xgw", "WYDRUKI");
  ASSERT_EQ(slots.size(), 2u);
  EXPECT_EQ(slots[0].name, "XGWW1");
  EXPECT_EQ(slots[1].script, "select 2");
  EXPECT_TRUE(slots[1].active);
  EXPECT_EQ(Slots("", "INNE").size(), 1u);
  EXPECT_FALSE(SaveSlot({"  ", "", "", "", true}, &error));
}

TEST_F(SlotTest, EditorStoresScriptsOfTheGroup) {
  AdministratorLoggedIn();
  automation::Script script;
  std::vector<std::string> listed;
  std::string hint;
  // The steps are queued now and played when EDYTUJSLOTY opens the window, so they must come
  // before the call. They edit and save the first slot, then change the second and close, which
  // raises the question answered next with "Nie".
  script.OnWindow("EDYTUJSLOTY")
      .Inspect([&](runtime::Window& w) {
        for (const auto& r : w["?LISTA"].Rows()) listed.push_back(r.cells[0].text);
        hint = w["?ZMIENNE"].Text();
      })
      .Type("?SKRYPT", "select 0 as [$Wynik] where $IdDokumentu = 5")
      .Check("?AKTYWNY")
      .Press("?ZAPISZ")
      .Choose("?LISTA", 2)
      .Type("?OPIS", "zmiana, której nie zapisano")
      .Press("?ZAMKNIJ");
  script.AnswerMessage("Zapisać zmiany skryptu gniazda „XGWW2”?", "Nie");
  EXPECT_EQ(EDYTUJSLOTY("XGW", "WYDRUKI"), 1);
  EXPECT_TRUE(script.Failures().empty()) << script.Failures().front();
  // Both slots are listed although neither has been stored yet; only the one that was saved has a
  // row afterwards.
  EXPECT_EQ(listed, (std::vector<std::string>{"XGWW1", "XGWW2"}));
  EXPECT_NE(hint.find("$Raport_NazwaRaportuPDF"), std::string::npos);
  auto slots = Slots("XGW", "WYDRUKI");
  ASSERT_EQ(slots.size(), 1u);
  EXPECT_EQ(slots[0].name, "XGWW1");
  EXPECT_TRUE(slots[0].active);
  // The test never typed this text: the editor supplied the description when it stored the slot.
  EXPECT_EQ(slots[0].description, "Przed uruchomieniem raportu");
  EXPECT_EQ(SLOTY_RUN("XGWW1", 1, 0, 5), 0);
  EXPECT_EQ(SLOTY_RUN("XGWW1", 1, 0, 6), 1);

  // closing with changes asks, and "Tak" stores them
  script.OnWindow("EDYTUJSLOTY").Choose("?LISTA", 1).Check("?AKTYWNY", false).Close();
  script.AnswerMessage("Zapisać zmiany skryptu gniazda „XGWW1”?", "Tak");
  EXPECT_EQ(EDYTUJSLOTY("XGW", "WYDRUKI"), 1);
  EXPECT_FALSE(Slots("XGWW1", "")[0].active);
  EXPECT_EQ(SLOTY_RUN("XGWW1", 1, 0, 5), 1);
  // nothing changed: nothing stored
  script.OnWindow("EDYTUJSLOTY").Press("?ZAMKNIJ");
  // The result is 2 when nothing was stored and 1 when something was.
  EXPECT_EQ(EDYTUJSLOTY("XGW", "WYDRUKI"), 2);
  EXPECT_TRUE(script.Failures().empty()) << script.Failures().front();
}

TEST_F(SlotTest, OnlyThoseWithTheRightEditScripts) {
  AdministratorLoggedIn();
  db_->execute("insert into UZYTKOWNIK (ID_UZYTKOWNIKA, NAZWA, AKTYWNY, ADMINISTRATOR) values (2, 'jan', 1, 0)");
  db_->execute("insert into UZYTKOWNIK (ID_UZYTKOWNIKA, NAZWA, AKTYWNY, ADMINISTRATOR) values (3, 'anna', 1, 0)");
  // The right is given to user 3 personally, with group 0, so user 2 differs from user 3 only in
  // lacking this row.
  db_->execute("insert into UPRAWNIENIE_UZYTKOWNIKA (NAZWA, ID_UZYTKOWNIKA, ID_GRUPY, ID_OBIEKTU, DOZWOLONE) "
               "values (?, 3, 0, 0, 1)",
               {std::string(kSlotEditRight)});
  struct Case {
    double user;
    bool opens;
  };
  // the administrator, a user given the right, a user without it, no one logged in
  for (const Case& c : {Case{1, true}, Case{3, true}, Case{2, false}, Case{0, false}}) {
    kelda::GLO.ID_UZYTKOWNIKA = c.user;
    automation::Script script;
    bool opened = false;
    if (c.opens) script.OnWindow("EDYTUJSLOTY").Inspect([&](runtime::Window&) { opened = true; }).Press("?ZAMKNIJ");
    // A refusal and a window closed without saving both return 2, so the result cannot tell them
    // apart; opened and the logged message do.
    EXPECT_EQ(EDYTUJSLOTY("XGW", "WYDRUKI"), 2) << c.user;
    EXPECT_EQ(kelda::GLOBALRESPONSE, 2) << c.user;
    EXPECT_EQ(opened, c.opens) << c.user;
    const auto log = script.Log();
    const bool refused = !log.empty() && log[0].text.find("Brak uprawnień do edycji skryptów gniazd") != std::string::npos;
    EXPECT_EQ(refused, !c.opens) << c.user;
    EXPECT_TRUE(script.Failures().empty()) << c.user << ": " << script.Failures().front();
  }
}

TEST(SlotScriptText, StatementsAndVariables) {
  struct Case {
    const char* script;
    std::vector<ScriptStatement> statements;
  };
  // Each variable becomes a ? and its name is listed in order. Text in quotes or brackets is left
  // alone, so ';$A' neither splits nor binds, and the doubled quote in 'it''s; ok' keeps the
  // string open. Comments go, a block one leaving a blank. GO on its own line separates in any
  // letter case. US$5 and a lone $ are no variables.
  const std::vector<Case> cases = {
      {"select $A; select 2", {{"select ?", {"A"}}, {"select 2", {}}}},
      {"select ';$A' as [$B], \"$C\" from t where x = $D",
       {{"select ';$A' as [$B], \"$C\" from t where x = ?", {"D"}}}},
      {"select 1 -- ; $A\nselect 2 /* ; $B */ + $C", {{"select 1 \nselect 2   + ?", {"C"}}}},
      {"update t set a = 1\nGO\n  go  \nupdate t set b = $X_1", {{"update t set a = 1", {}}, {"update t set b = ?", {"X_1"}}}},
      {"select 'it''s; ok', US$5, $", {{"select 'it''s; ok', US$5, $", {}}}},
      {"  ;; ", {}},
  };
  for (const auto& c : cases) {
    auto got = SplitScript(c.script);
    // Asserted because the loop indexes both lists; with fewer statements than expected it would
    // read past the end.
    ASSERT_EQ(got.size(), c.statements.size()) << c.script;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].sql, c.statements[i].sql) << c.script;
      EXPECT_EQ(got[i].variables, c.statements[i].variables) << c.script;
    }
  }
}

}  // namespace
}  // namespace kv::suldef
