// The contractor browse as a whole: the call protocol, the choice and its checks, colours, bar codes,
// deletion with its log entry, the rights part, the settings kept between calls.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "frame/kontrahent2_brw.h"
#include "kontrahenci_fixture.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/automation.h"
#include "platform/slscan/slscan.h"
#include "platform/sulrun/config.h"
#include "platform/sulrun/marks.h"
#include "platform/sulrun/session.h"

namespace kvkon {
namespace {


// Adds nothing to Kontrahenci; it gives these tests a suite name of their own. GoogleTest builds a
// new fixture object for each test.
class Przegladarka : public Kontrahenci {};

TEST_F(Przegladarka, OpeningUnticksTheUsersContractorsAndTheListIsOfTheCompanyWithoutBlockedOnes) {
  // A tick is set under use 120 before the opening, so that the zero counted at the end shows a
  // tick removed and not merely none made.
  kv::sulrun::ZAZNACZSQL(120, kDemoContractorPayer);
  kelda::GLO.KONTEKST = "Rozchody";  // no effect, but cleared
  kelda::GLO.KONTRAHENT_RESPONSE = "stare";
  Script script;
  int rows = 0;
  std::string counter, title;
  bool blockedShown = false;
  // The steps are queued here and played while Kontrahent2_Brw() runs. The window is gone when the
  // call returns, so what it shows is copied into locals and compared afterwards.
  script.OnWindow("Kontrahent2_Brw")
      .Inspect([&](Window& w) {
        rows = Wierszy(w);
        counter = w["?ILOSCZAZ"].Text();
        title = w.Title();
        for (int r = 1; r <= rows; ++r) blockedShown = blockedShown || Id(w, r) == kDemoContractorBlocked;
      })
      .Press("?CLOSE");
  kv::Kontrahent2_Brw();
  EXPECT_TRUE(script.Failures().empty()) << Bledy(script);
  EXPECT_EQ(kelda::GLOBALRESPONSE, 2);  // "Zamknij" in select mode
  EXPECT_EQ(title, "Kontrahenci");
  // More than five rows must be listed, otherwise the missing blocked contractor could simply mean
  // an empty list.
  EXPECT_GT(rows, 5);
  EXPECT_FALSE(blockedShown);
  EXPECT_EQ(counter, "Ilość zaznaczonych kontrahentów : 0");
  EXPECT_EQ(kv::sulrun::ILEZAZNACZONYCH(120), 0);
  EXPECT_EQ(kelda::GLO.KONTEKST.str(), "");
  EXPECT_EQ(kelda::GLO.KONTRAHENT_RESPONSE.str(), "");
}

TEST_F(Przegladarka, CloseAnswersOneWithoutTheSelectRequestAndTwoWithoutTheRight) {
  // With the request at 0 the same button answers 1, where the select request of the test above
  // got 2.
  kelda::GLOBALREQUEST = 0;
  Script script;
  script.OnWindow("Kontrahent2_Brw").Press("?CLOSE");
  kv::Kontrahent2_Brw();
  EXPECT_EQ(kelda::GLOBALRESPONSE, 1);

  // DOZWOLONE 0 takes the right 'Kontr' from user 2, who becomes the current user before the
  // second call. The request goes back to 4 because the first half cleared it.
  Run("insert into UPRAWNIENIE_UZYTKOWNIKA (NAZWA, ID_UZYTKOWNIKA, ID_GRUPY, ID_OBIEKTU, DOZWOLONE) values ('Kontr', 2, 0, 0, 0)");
  kelda::GLO.ID_UZYTKOWNIKA = 2;
  kelda::GLOBALREQUEST = 4;
  // No window step is queued, since the refusal is expected to be a message alone; the script is
  // still needed for Komunikaty to read that message.
  Script denied;
  kv::Kontrahent2_Brw();
  EXPECT_EQ(kelda::GLOBALRESPONSE, 2);
  ASSERT_EQ(Komunikaty(denied).size(), 1u);
  EXPECT_EQ(Komunikaty(denied)[0], "Brak uprawnień na dostęp do kontrahentów!");
}

TEST_F(Przegladarka, TheEntryContractorIsHighlightedAndAChoiceLeavesItInTheBuffer) {
  // The KON buffer carries data both ways: its ID tells the browse which row to open on, and a
  // choice leaves the chosen record in it. Only the ID is set here, so the name compared below
  // checks that the rest of the record was filled too.
  kelda::KON.ID_KONTRAHENTA = kDemoContractorAllColumns;
  Script script;
  double highlighted = 0;
  script.OnWindow("Kontrahent2_Brw").Inspect([&](Window& w) { highlighted = IdWybranego(w); }).Press("?SELECT");
  kv::Kontrahent2_Brw();
  EXPECT_EQ(highlighted, kDemoContractorAllColumns);
  EXPECT_EQ(kelda::GLOBALRESPONSE, 1);
  EXPECT_EQ(kelda::KON.ID_KONTRAHENTA, kDemoContractorAllColumns);
  EXPECT_EQ(kelda::KON.NAZWA.str(), "Hurtownia Pod Dębem Sp. z o.o.");
  EXPECT_EQ(kelda::GLO.KONTRAHENT_RESPONSE.str(), "");
}

// The checks made before a single choice, in their order.
TEST_F(Przegladarka, TheChoiceChecks) {
  kv::sulrun::USTAWPARAMKONF("u", "WyszKonWgLok", "dokładnie pasujący");
  struct Case {
    const char* what;
    double contractor;
    const char* context;
    bool locatorMoved;     // the highlight moved off the row the locator found
    const char* answer;    // the answer to the question asked, "" none asked
    int response;          // 1 chosen, 2 refused (the window then closed with "Zamknij")
    const char* message;   // the text shown ("" none)
  };
  // The context decides which check applies. The blocked contractor is refused under "Zakup" but
  // chosen with no context; the one with another address brings a question under "Sprzedaż" and
  // none under "Zakup". Each question appears twice, declined with "Nie" for response 2 and
  // accepted with "Tak" for response 1.
  const Case cases[] = {
      {"held by this user", kDemoContractorHeldByAdmin, "", false, "", 2,
       "Kontrahent został usunięty lub zablokowany przez innego użytkownika!"},
      {"held by another user", kDemoContractorHeldByOther, "", false, "", 2,
       "Kontrahent został usunięty lub zablokowany przez innego użytkownika!"},
      {"blocked, purchase side", kDemoContractorBlocked, "Zakup", false, "", 2,
       "Obrót magazynowy z kontrahentem został zablokowany!"},
      {"blocked, no side", kDemoContractorBlocked, "", false, "", 1, ""},
      {"other address, declined", kDemoContractorOtherAddress, "Sprzedaż", false, "Nie", 2,
       "Adres jest inny niż adres korespondencyjny.|Czy kontynuować?"},
      {"other address, accepted", kDemoContractorOtherAddress, "Sprzedaż", false, "Tak", 1,
       "Adres jest inny niż adres korespondencyjny.|Czy kontynuować?"},
      {"other address, purchase side", kDemoContractorOtherAddress, "Zakup", false, "", 1, ""},
      {"locator differs, declined", kDemoContractorPayer, "", true, "Nie", 2,
       "Wartość wpisana w lokatorze jest inna niż wybranego kontrahenta.|Czy kontynuować?"},
      {"locator differs, accepted", kDemoContractorPayer, "", true, "Tak", 1,
       "Wartość wpisana w lokatorze jest inna niż wybranego kontrahenta.|Czy kontynuować?"},
      {"stored warning, declined", kDemoContractorWarning, "", false, "Nie", 2, "Czy kontynuować?"},
      {"stored warning, accepted", kDemoContractorWarning, "", false, "Tak", 1, "Czy kontynuować?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // These globals are set anew in each round, so that no round depends on what the previous call
    // left in them. ID 0 keeps the contractor chosen last time from being the entry row of this
    // round.
    kelda::GLO.KONTEKST = c.context;
    kelda::GLOBALREQUEST = 4;
    kelda::KON.ID_KONTRAHENTA = 0;
    Script script;
    if (*c.answer) script.AnswerMessage("", c.answer);
    // the locator of "numer" finds the contractor after the one chosen; Up goes back to it
    auto& steps = NaKontrahenta(script.OnWindow("Kontrahent2_Brw"), c.locatorMoved ? c.contractor + 1 : c.contractor);
    // The focus goes to the list first, so that Up moves the highlight instead of going to the
    // locator.
    steps.Inspect([](Window& w) { w.Select("?LIST"); });
    // For the payer the locator gets the payer's number plus one, then Up brings the highlight
    // back to the payer. Locator and row now disagree, which is what the question is about. This
    // works only while the two demo contractors are neighbours in the list.
    if (c.locatorMoved) steps.Key("Up");
    steps.Press("?SELECT");
    // A refused choice leaves the window open, so the script has to close it for the call to
    // return; the response is then the 2 of "?CLOSE".
    if (c.response == 2) steps.Press("?CLOSE");
    kv::Kontrahent2_Brw();
    EXPECT_TRUE(script.Failures().empty()) << Bledy(script);
    EXPECT_EQ(kelda::GLOBALRESPONSE, c.response);
    const auto shown = Komunikaty(script);
    if (*c.message) {
      ASSERT_FALSE(shown.empty());
      // The last message is compared by a part of its text, so other words around the listed ones
      // do not matter.
      EXPECT_NE(shown.back().find(c.message), std::string::npos) << shown.back();
    } else {
      EXPECT_TRUE(shown.empty());
    }
    if (c.response == 1) {
      EXPECT_EQ(kelda::KON.ID_KONTRAHENTA, c.contractor);
    }
  }
}

TEST_F(Przegladarka, TickedContractorsAreChosenWithoutChecksAndGiveTheCondition) {
  kelda::KON.ID_KONTRAHENTA = kDemoContractorHeldByAdmin;  // the list opens on it, the locator empty
  Script script;
  // Each Space ticks the highlighted row and moves one down: 1200004 is ticked, then 1200005, and
  // the highlight stands on the row after them. Up returns it to 1200005. Without the move the
  // second Space would act on the same row and two ticks could not result.
  script.OnWindow("Kontrahent2_Brw").Key("Space").Key("Space").Key("Up").Press("?SELECT");
  kv::Kontrahent2_Brw();
  EXPECT_TRUE(script.Failures().empty()) << Bledy(script);
  // Both ticked rows are held, and a single choice of either is refused in TheChoiceChecks. The
  // answer 1 therefore shows that ticks bypass those checks.
  EXPECT_EQ(kelda::GLOBALRESPONSE, 1);
  EXPECT_EQ(kv::sulrun::ILEZAZNACZONYCH(120), 2);
  // The text is the tail of an SQL condition, to be put after a column name. It names use 120 and
  // session 1, the same pair under which the ticks are counted in the table below.
  EXPECT_EQ(kelda::GLO.KONTRAHENT_RESPONSE.str(), " in (select id from zaznaczone where uzycie=120 and id_sesji=1) ");
  EXPECT_EQ(kelda::KON.ID_KONTRAHENTA, kDemoContractorHeldByOther);  // the highlighted row, held by user 2
  EXPECT_EQ(Value("select count(*) from ZAZNACZONE where UZYCIE = 120 and ID_SESJI = 1 and ID in (1200004, 1200005)"), "2");
}

TEST_F(Przegladarka, ARowDeletedMeanwhileIsShownAsGoneNotAsAnotherContractor) {
  Script script;
  auto& steps = NaKontrahenta(script.OnWindow("Kontrahent2_Brw"), kDemoContractorNoMail);
  double after = 0;
  // The row is deleted from inside a window step, after the list has loaded it and before the
  // choice, so the list still shows a contractor that the database no longer has. The number in
  // the statement must stay that of kDemoContractorNoMail.
  steps.Inspect([&](Window&) { Run("delete from KONTRAHENT where ID_KONTRAHENTA = 1200014"); })
      .Press("?SELECT")
      .Inspect([&](Window& w) { after = IdWybranego(w); })
      .Press("?CLOSE");
  kv::Kontrahent2_Brw();
  EXPECT_TRUE(script.Failures().empty());
  EXPECT_EQ(kelda::GLOBALRESPONSE, 2);
  const auto shown = Komunikaty(script);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("nie ma już w bazie danych"), std::string::npos);
  // The highlight must have left the deleted contractor, which shows that the list was refreshed
  // after the message and not left as it was.
  EXPECT_NE(after, kDemoContractorNoMail);
}

TEST_F(Przegladarka, RowColoursFollowHoldingAndBlocking) {
  const long red = kv::runtime::Rgb(255, 0, 0), blue = kv::runtime::Rgb(0, 0, 255), azure = kv::runtime::Rgb(0, 128, 255),
             grey = kv::runtime::Rgb(128, 128, 128), black = kv::runtime::Rgb(0, 0, 0), none = kv::runtime::kColorNone;
  Run("update KONTRAHENT set SEMAFOR = -3 where ID_KONTRAHENTA = 1200011");  // below 0: free
  Run("update KONTRAHENT set SEMAFOR = NULL where ID_KONTRAHENTA = 1200012");
  Run("update KONTRAHENT set ZABLOKOWANY = 1 where ID_KONTRAHENTA = 1200004");  // held wins over blocked
  struct Case {
    double contractor;
    long color, fill, selectedColor, selectedFill;
  };
  // The first pair of colours is for an ordinary row, the second for the highlighted one. A
  // contractor held by user 2 is blue, and azure when highlighted; a blocked one is grey text
  // without a fill, and black on grey when highlighted. The free contractors at the end have no
  // colour at all, among them 1200011 with its SEMAFOR of -3.
  const Case cases[] = {
      {kDemoContractorHeldByAdmin, red, none, red, none},     {kDemoContractorHeldByOther, blue, none, azure, none},
      {kDemoContractorBlocked, grey, none, black, grey},      {kDemoContractorCreditBlock, grey, none, black, grey},
      {kDemoContractorNoContacts, none, none, none, none},    {kDemoContractorFirstWithout, none, none, none, none},
      {kDemoContractorAllColumns, none, none, none, none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.contractor);
    Script script;
    kv::runtime::ListCell name, tick;
    // The opening list leaves blocked contractors out, yet this test needs their rows too. The ID
    // is therefore compared inside the step, so that the colours are known to belong to the
    // contractor of the case.
    NaKontrahenta(script.OnWindow("Kontrahent2_Brw"), c.contractor)
        .Inspect([&](Window& w) {
          name = Pole(w, Wybrany(w), "Nazwa kontrahenta");
          // The tick column has a single space as its header, so this is how its cell is found.
          tick = Pole(w, Wybrany(w), " ");
          EXPECT_EQ(IdWybranego(w), c.contractor);
        })
        .Press("?CLOSE");
    kv::Kontrahent2_Brw();
    EXPECT_EQ(name.color, c.color);
    EXPECT_EQ(name.fill, c.fill);
    EXPECT_EQ(name.selectedColor, c.selectedColor);
    EXPECT_EQ(name.selectedFill, c.selectedFill);
    EXPECT_EQ(tick.color, c.color);  // every column of the row
    EXPECT_EQ(tick.icon, 1);         // not ticked
  }
}

TEST_F(Przegladarka, EveryColumnShowsItsField) {
  Script script;
  std::map<std::string, std::string> row;
  NaKontrahenta(script.OnWindow("Kontrahent2_Brw"), kDemoContractorAllColumns)
      .Inspect([&](Window& w) {
        for (const auto& c : w["?LIST"].Columns()) row[c.header] = Komorka(w, Wybrany(w), c.header);
      })
      .Press("?CLOSE");
  kv::Kontrahent2_Brw();
  EXPECT_EQ(row["Nazwa kontrahenta"], "Hurtownia Pod Dębem Sp. z o.o.");
  EXPECT_EQ(row["NIP"], "7781012348");
  EXPECT_EQ(row["Miasto"], "Poznań");
  EXPECT_EQ(row["Kod"], "61-001");
  EXPECT_EQ(row["Ulica, nr lokalu"], "ul. Dębowa 12/4");
  EXPECT_EQ(row["Kraj"], "PL");
  EXPECT_EQ(row["Nr kontrahenta"], "1200001");
  EXPECT_EQ(row["Wyróżnik"], "1200000001");
  EXPECT_EQ(row["Konto FK"], "1200001");
  EXPECT_EQ(row["Kod kreskowy"], "5901200000015");
  EXPECT_EQ(row["Konto Raksa"], "201-1201");
  EXPECT_EQ(row["POLE 1"], "Pole 1 kontrahenta 1200001");
  EXPECT_EQ(row["POLE 10"], "Pole 10 kontrahenta 1200001");
  EXPECT_EQ(row["Płatnik"], "Centrala Płatności Sp. z o.o.");
  EXPECT_EQ(row["Uwagi"], "Klient \"strategiczny\" – rabat „5%” po 30 dniach; płaci przez centralę.");
  // The map is keyed by header, so two columns with the same header would share one entry and
  // lower the count. Reading a header that is not there would add an entry and raise it.
  EXPECT_EQ(row.size(), 24u);
}

TEST_F(Przegladarka, F11ChoosesByTheBarCodeAndTheScannerOnlyPositions) {
  struct Case {
    const char* code;
    int response;
    double chosen;
    const char* message;
  };
  // The first code holds an apostrophe and must still be matched as plain data. The second belongs
  // to nobody, while the third belongs to a contractor that exists but is filtered out, and the
  // two get different messages.
  const Case cases[] = {
      {"590'1200003", 1, kDemoContractorApostrophe, ""},
      {"0000000000000", 2, 0, "Kontrahent o wprowadzonym kodzie kreskowym 0000000000000 nie został znaleziony!"},
      {"5901200000060", 2, 0, "nie spełnia warunków filtru listy"},  // blocked: hidden at opening
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    kelda::GLOBALREQUEST = 4;
    Script script;
    auto& steps = script.OnWindow("Kontrahent2_Brw").Key("F11");
    // A code that is found chooses the contractor and ends the browse by itself. After a refusal
    // the browse stays open and has to be closed.
    if (c.response == 2) steps.Press("?CLOSE");
    // Steps are queued by window name, so these are played when F11 opens the bar code window, in
    // the middle of the browse steps queued above.
    script.OnWindow("OKNOKODUKRESKOWEGO").Type("?KOD", c.code).Press("?OK");
    kv::Kontrahent2_Brw();
    EXPECT_TRUE(script.Failures().empty()) << Bledy(script);
    EXPECT_EQ(kelda::GLOBALRESPONSE, c.response);
    if (c.chosen) {
      EXPECT_EQ(kelda::KON.ID_KONTRAHENTA, c.chosen);
    }
    const auto shown = Komunikaty(script);
    if (*c.message) {
      ASSERT_FALSE(shown.empty());
      EXPECT_NE(shown.back().find(c.message), std::string::npos) << shown.back();
    }
  }

  // a scanned code positions the list; an unknown one is corrected in the bar code window
  kelda::GLOBALREQUEST = 4;
  Script scanned;
  double first = 0, second = 0;
  // The code is delivered in one step and the highlight read in the next, which leaves the browse
  // time to handle the scan in between. The first code goes straight to its row, although that
  // contractor is held and could not be chosen.
  scanned.OnWindow("Kontrahent2_Brw")
      .Inspect([](Window&) { kv::slscan::DeliverBarcode("5901200000046"); })
      .Inspect([&](Window& w) { first = IdWybranego(w); })
      .Inspect([](Window&) { kv::slscan::DeliverBarcode("999"); })
      .Inspect([&](Window& w) { second = IdWybranego(w); })
      .Press("?CLOSE");
  // Played for the scan of "999": the unknown code opens this window, and the code typed here
  // takes the list to kDemoContractorNoContacts.
  scanned.OnWindow("OKNOKODUKRESKOWEGO").Type("?KOD", "5901200000114").Press("?OK");
  kv::Kontrahent2_Brw();
  EXPECT_TRUE(scanned.Failures().empty()) << Bledy(scanned);
  EXPECT_EQ(kelda::GLOBALRESPONSE, 2);  // no automatic choice
  EXPECT_EQ(first, kDemoContractorHeldByAdmin);
  EXPECT_EQ(second, kDemoContractorNoContacts);
}

TEST_F(Przegladarka, DeletionAsksDeletesAndLogsOrRefusesWithTheReason) {
  const std::string log = "select count(*) from AKTYWNOSC_UZYTKOWNIKA where DOKUMENT = 'KONTRAHENT' and OPERACJA = 3";
  struct Case {
    const char* what;
    double contractor;
    double user;
    const char* answer;
    const char* message;
    bool deleted;
  };
  // The order matters: three rows use kDemoContractorNoContacts, and the one that really deletes
  // it must come last. The two before it also check that a "Nie" and a missing right leave the
  // contractor in the table.
  const Case cases[] = {
      {"declined", kDemoContractorNoContacts, 1, "Nie", "Czy usunąć bieżącego kontrahenta?", false},
      {"held by another user", kDemoContractorHeldByOther, 1, "Tak", "Kontrahent jest aktualizowany przez innego użytkownika!",
       false},
      {"with documents", 1, 1, "Tak", "Nie można usunąć kontrahenta, dla którego wystawiono dokumenty.", false},
      {"without the right", kDemoContractorNoContacts, 3, "", "Brak uprawnień na usuwanie kontrahentów!", false},
      {"deleted", kDemoContractorNoContacts, 1, "Tak", "Czy usunąć bieżącego kontrahenta?", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kelda::GLO.ID_UZYTKOWNIKA = c.user;
    kelda::GLOBALREQUEST = 4;
    // Entries are counted before and after the call and the difference is compared, so a log that
    // already holds entries does not disturb the case.
    const std::string before = Value(log);
    Script script;
    if (*c.answer) script.AnswerMessage("Czy usunąć", c.answer);
    // For user 3 the row is found by order 6 and a number typed into the locator. The 1200011
    // typed there is kDemoContractorNoContacts, the same contractor as in the case, and the two
    // must stay equal.
    auto& steps = c.user == 3 ? script.OnWindow("Kontrahent2_Brw").Choose("?SORTOWANIE", 6).Type("?LOKATOR", "1200011")
                              : NaKontrahenta(script.OnWindow("Kontrahent2_Brw"), c.contractor);
    steps.Inspect([](Window& w) { w.Select("?LIST"); }).Key("Delete").Press("?CLOSE");
    kv::Kontrahent2_Brw();
    EXPECT_TRUE(script.Failures().empty()) << Bledy(script);
    const auto shown = Komunikaty(script);
    ASSERT_FALSE(shown.empty());
    // When "Tak" is followed by a refusal, the question is shown first and the reason after it, so
    // the reason is looked for in the last message.
    EXPECT_NE(shown.back().find(c.message), std::string::npos) << shown.back();
    EXPECT_EQ(Value("select count(*) from KONTRAHENT where ID_KONTRAHENTA = " + kv::sulrun::IdText(c.contractor)),
              c.deleted ? "0" : "1");
    EXPECT_EQ(std::stoi(Value(log)) - std::stoi(before), c.deleted ? 1 : 0);
  }
  // The loop lets one deletion through, and the queries below read the entry it wrote; its
  // ID_ZAPISU is the number of the deleted contractor.
  const std::string entry = " from AKTYWNOSC_UZYTKOWNIKA where DOKUMENT = 'KONTRAHENT' and OPERACJA = 3";
  EXPECT_EQ(Value("select IDENTYFIKATOR_OPISOWY" + entry), "Bez Kontaktów Sp. z o.o.-6340000077");
  EXPECT_EQ(Value("select ID_ZAPISU" + entry), "1200011");
  EXPECT_EQ(Value("select ID_FIRMY" + entry), "1");
  EXPECT_EQ(Value("select RODZAJ" + entry), "3");
}

TEST_F(Przegladarka, TheRightsPartLimitsTheList) {
  struct Case {
    const char* what;
    std::vector<std::string> denied;  // rights taken from user 2
    double user;
    std::function<bool(double)> listed;  // which contractors the list may show
  };
  auto all = [](double) { return true; };
  // Written out by hand and not read from the database, so that a wrong list cannot confirm
  // itself.
  const std::set<double> listOfUser3 = {1200001, 1200002, 1200003, 1200010, 1200011};
  const Case cases[] = {
      {"every right", {}, 2, all},
      {"the user's list only", {}, kDemoListUser, [&](double id) { return listOfUser3.count(id) > 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kelda::GLO.ID_UZYTKOWNIKA = c.user;
    kelda::GLOBALREQUEST = 4;
    Script script;
    std::vector<double> ids;
    script.OnWindow("Kontrahent2_Brw")
        .Choose("?SHEET1", 2)
        .Inspect([&](Window& w) {
          for (int r = 1; r <= Wierszy(w); ++r) ids.push_back(Id(w, r));
        })
        .Press("?CLOSE");
    kv::Kontrahent2_Brw();
    // An empty list would pass the loop below without a single comparison.
    ASSERT_FALSE(ids.empty());
    for (double id : ids) EXPECT_TRUE(c.listed(id)) << id;
    // The loop has shown that no foreign contractor is listed; the equal count adds that none of
    // the five is missing.
    if (c.user == kDemoListUser) {
      EXPECT_EQ(ids.size(), listOfUser3.size());
    }
  }

  // without "OKontrD" and "OKontrO" suppliers and recipients are hidden
  Run("insert into UPRAWNIENIE_UZYTKOWNIKA (NAZWA, ID_UZYTKOWNIKA, ID_GRUPY, ID_OBIEKTU, DOZWOLONE) values "
      "('OKontrD', 2, 0, 0, 0), ('OKontrO', 2, 0, 0, 0)");
  kelda::GLO.ID_UZYTKOWNIKA = 2;
  kelda::GLOBALREQUEST = 4;
  // The result is dropped on purpose: the call empties the record of statements, so that the
  // search below sees those of this opening.
  Sent();
  Script script;
  std::vector<double> shown;
  script.OnWindow("Kontrahent2_Brw")
      .Inspect([&](Window& w) {
        for (int r = 1; r <= Wierszy(w); ++r) shown.push_back(Id(w, r));
      })
      .Press("?CLOSE");
  kv::Kontrahent2_Brw();
  for (double id : shown)
    EXPECT_EQ(Value("select DOSTAWCA + ODBIORCA from KONTRAHENT where ID_KONTRAHENTA = " + kv::sulrun::IdText(id)), "0");
  // The rows alone could also have been filtered after loading. The condition is therefore looked
  // for in the statements sent, to show that the database does the filtering.
  bool condition = false;
  for (const auto& s : Sent("select"))
    condition = condition || s.find("(A.DOSTAWCA<>1 and A.ODBIORCA<>1)") != std::string::npos;
  EXPECT_TRUE(condition);
}

TEST_F(Przegladarka, OrderDirectionTreeAndSplitterAreKeptForTheNextOpening) {
  Script first;
  first.OnWindow("Kontrahent2_Brw")
      .Choose("?SORTOWANIE", 3)
      .Press("?UPDOWN")
      .Choose("?SHEET1", 3)
      .Inspect([](Window& w) { w.UserMouseAt(w.Number("?VSPLIT"), kv::EVENT::Dragging, w["?VSPLIT"].X() + 30, 100); })
      .Press("?CLOSE");
  kv::Kontrahent2_Brw();
  EXPECT_TRUE(first.Failures().empty());
  // The settings are stored under "Kontrahent_Brw", without the 2 of the procedure's name. Order 3
  // is kept as the word "nip", the direction as a word, and the splitter as the distance dragged,
  // 30, not as its position.
  EXPECT_EQ(kv::sulrun::POBIERZPARAMETROKNA("Kontrahent_Brw", "sortowanie"), "nip");
  EXPECT_EQ(kv::sulrun::POBIERZPARAMETROKNA("Kontrahent_Brw", "porządek"), "malejąco");
  EXPECT_EQ(kv::sulrun::POBIERZPARAMETROKNA("Kontrahent_Brw", "drzewko"), "3");
  EXPECT_EQ(kv::sulrun::POBIERZPARAMETROKNA("Kontrahent_Brw", "split"), "30");

  kelda::GLOBALREQUEST = 4;
  Script second;
  int order = 0, tab = 0, split = 0, listX = 0;
  std::string icon, firstNip, secondNip;
  // This opening touches none of the controls it reads, so whatever differs from the defaults has
  // come from the stored settings.
  second.OnWindow("Kontrahent2_Brw")
      .Inspect([&](Window& w) {
        order = w["?SORTOWANIE"].Choice();
        tab = w["?SHEET1"].Choice();
        icon = w["?UPDOWN"].Icon();
        split = w["?VSPLIT"].X();
        listX = w["?LIST"].X();
        firstNip = Komorka(w, 1, "NIP");
        secondNip = Komorka(w, 2, "NIP");
      })
      .Press("?CLOSE");
  kv::Kontrahent2_Brw();
  EXPECT_EQ(order, 3);
  EXPECT_EQ(tab, 3);
  EXPECT_EQ(icon, "~malejaco.ico");
  // The splitter stands at 121 and the list at 126 when nothing is stored. Both move by the stored
  // 30, to 151 and 156, so the gap of 5 between them stays.
  EXPECT_EQ(split, 121 + 30);
  EXPECT_EQ(listX, 126 + 30);
  EXPECT_GE(firstNip, secondNip);  // descending
}

}  // namespace
}  // namespace kvkon
