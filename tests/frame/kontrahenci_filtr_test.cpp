// The contractor filter (its condition, its XML, its window) and the browse's filter parts, trees
// and moves by dragging.
#include <gtest/gtest.h>

#include "frame/filtrkontrahenta.h"
#include "frame/kontrahent2_brw.h"
#include "kontrahenci_fixture.h"
#include "platform/kelda/contractor_tree.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/errors.h"
#include "platform/sulrun/marks.h"
#include "platform/sulrun/session.h"

namespace kvkon {
namespace {

using kv::kelda::FILTRKONTRAHENTA1;

// Runs the built conditions against the demo database, so a condition is judged by the rows it
// selects as well as by its text.
class FiltrKontrahentow : public Kontrahenci {
 protected:
  // The contractors of the company the condition lets through (run as the library sends it).
  std::vector<double> Przepuszcza(const std::string& warunek) {
    std::vector<double> out;
    // The condition is appended to an existing WHERE, so it must refer to the table as A and must
    // not begin with "and". For an empty one the joining word is left out too, or the statement
    // would be invalid.
    auto rs = Db().query("select A.ID_KONTRAHENTA from KONTRAHENT A where A.ID_FIRMY = 1" +
                         (warunek.empty() ? std::string() : " and " + warunek) + " order by A.ID_KONTRAHENTA");
    while (rs->next()) out.push_back(kv::sulrun::IdValue(rs->text(0)));
    return out;
  }
  // Exact comparison of doubles is sound here, because the ids are whole numbers far below the
  // limit up to which a double holds integers exactly.
  static bool Ma(const std::vector<double>& ids, double id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
};

// The neutral group: PLATNIKVAT 2 adds no term, just as 0 does not, while 1 and 3 each add one.
// Tests start from it and change only what they are about.
FILTRKONTRAHENTA1 Domyslny() {
  FILTRKONTRAHENTA1 f;
  f.PLATNIKVAT = 2;
  return f;
}

TEST_F(FiltrKontrahentow, TheBuildersTermsInTheirOrder) {
  // Each case changes a neutral group through set, then states the exact condition and, where
  // useful, a contractor on either side of it.
  struct Case {
    const char* what;
    std::function<void(FILTRKONTRAHENTA1&)> set;
    std::string condition;
    double lets = 0;      // a demo contractor the condition lets through (0: none checked)
    double stops = 0;     // one it keeps out
  };
  // The worst text for quoting: each apostrophe is doubled in the condition, so these 100
  // characters become 200. It is used after the table of cases.
  std::string apostrofy(100, '\'');
  // Terms are joined in the builder's fixed order: DOST_ODB 3 gives the recipient term before the
  // supplier term. Most texts match from the start ('Hurt%'), while street, remarks and account
  // number match anywhere. An apostrophe is doubled, but a percent sign typed by the user stays a
  // wildcard, so "12%9" becomes '12%9%'. The contractor number is a text, and "0" or "abc" adds no
  // term. A range counts only with its CZY_ switch; then 0 to 0 is a real range and not an empty
  // setting.
  const Case cases[] = {
      {"defaults", [](auto&) {}, "", kDemoContractorAllColumns},
      {"cleared group", [](auto& f) { f.PLATNIKVAT = 0; }, ""},
      {"suppliers", [](auto& f) { f.DOST_ODB = 1; }, "A.dostawca=1", kDemoContractorApostrophe, kDemoContractorPayer},
      {"recipients", [](auto& f) { f.DOST_ODB = 2; }, "A.odbiorca=1", kDemoContractorPayer, kDemoContractorApostrophe},
      {"suppliers that are recipients, with a name", [](auto& f) { f.DOST_ODB = 3; f.NAZWA = "Hurt"; },
       "A.odbiorca=1 and A.dostawca=1 and A.NAZWA LIKE 'Hurt%'", kDemoContractorAllColumns, kDemoContractorEu},
      {"number", [](auto& f) { f.ID_KONTRAHENTA = "1200009"; }, "A.ID_KONTRAHENTA = 1200009", kDemoContractorWarning,
       kDemoContractorEu},
      {"number 0 or no number", [](auto& f) { f.ID_KONTRAHENTA = "0"; }, ""},
      {"number not a number", [](auto& f) { f.ID_KONTRAHENTA = "abc"; }, ""},
      {"name with an apostrophe", [](auto& f) { f.NAZWA = "D'Art"; }, "A.NAZWA LIKE 'D''Art%'", kDemoContractorApostrophe},
      {"distinguisher with a pattern", [](auto& f) { f.WYROZNIK = "12%9"; }, "A.WYROZNIK LIKE '12%9%'",
       kDemoContractorWarning, kDemoContractorPayer},
      {"VAT payers", [](auto& f) { f.PLATNIKVAT = 1; }, "A.PLATNIK_VAT=1", kDemoContractorAllColumns, kDemoContractorEu},
      {"other than VAT payers", [](auto& f) { f.PLATNIKVAT = 3; }, "isnull(A.PLATNIK_VAT,0)<>1", kDemoContractorEu,
       kDemoContractorAllColumns},
      {"EU", [](auto& f) { f.KONTRAHENTUE = 1; }, "A.kontrahentue=1", kDemoContractorEu, kDemoContractorAllColumns},
      {"blocked", [](auto& f) { f.ZABLOKOWANY = 1; }, "A.BLOKOWANIE=1", kDemoContractorCreditBlock, kDemoContractorBlocked},
      {"not blocked", [](auto& f) { f.ZABLOKOWANY = 2; }, "A.BLOKOWANIE=0", kDemoContractorBlocked, kDemoContractorCreditBlock},
      {"classification", [](auto& f) { f.ID_KLAS = 4; }, "A.ID_KLASYFIKACJI=4", kDemoContractorApostrophe},
      {"price group", [](auto& f) { f.ID_GRUP = 3; }, "A.ID_GRUPY=3", kDemoContractorCreditBlock},
      {"payer", [](auto& f) { f.ID_PLATNIKA = kDemoContractorPayer; }, "A.ID_PLATNIKA=1200002", kDemoContractorAllColumns,
       kDemoContractorPayer},
      {"salesman", [](auto& f) { f.ID_HANDLOWCA = 1; }, "A.ID_HANDLOWCA=1", kDemoContractorAllColumns},
      {"postal code", [](auto& f) { f.KOD = "80-0"; }, "A.KOD_POCZTOWY LIKE '80-0%'", kDemoContractorOtherAddress},
      {"province", [](auto& f) { f.WOJEWODZTWO = "wielko"; }, "A.WOJEWODZTWO LIKE 'wielko%'", kDemoContractorAllColumns,
       kDemoContractorEu},
      {"town with Polish letters", [](auto& f) { f.MIASTO = "łódź"; }, "A.MIEJSCOWOSC LIKE 'łódź%'",
       kDemoContractorNoContacts},
      {"street anywhere", [](auto& f) { f.ULICA = "Dębowa"; }, "A.ULICA_LOKAL LIKE '%Dębowa%'", kDemoContractorAllColumns},
      {"country", [](auto& f) { f.KRAJ = "DE"; }, "A.SYM_KRAJU LIKE 'DE%'", kDemoContractorEu, kDemoContractorAllColumns},
      {"credit limit, both ends 0", [](auto& f) { f.CZY_LIMIT = 1; }, "A.LIMIT_KUPIECKI BETWEEN 0.00 and 0.00",
       kDemoContractorApostrophe, kDemoContractorAllColumns},
      {"credit limit", [](auto& f) { f.CZY_LIMIT = 1; f.LIMIT = kv::Decimal(40000); f.LIMIT_DO = kv::Decimal(60000); },
       "A.LIMIT_KUPIECKI BETWEEN 40000.00 and 60000.00", kDemoContractorAllColumns, kDemoContractorPayer},
      {"receivables term", [](auto& f) { f.CZY_TERMINNAL = 1; f.TERMINNAL = 20; f.TERMINNAL_DO = 21; },
       "A.TERMIN_NALEZNOSCI BETWEEN 20 and 21", kDemoContractorApostrophe, kDemoContractorPayer},
      {"payables term", [](auto& f) { f.CZY_TERMINZOB = 1; f.TERMINZOB = 30; f.TERMINZOB_DO = 30; },
       "A.TERMIN_ZOBOWIAZAN BETWEEN 30 and 30", kDemoContractorAllColumns},
      {"bank account", [](auto& f) { f.NUMER_KONTA = "10901014"; },
       "A.ID_KONTRAHENTA in (select r.id_kontrahenta from rachunek_kontrahenta r where r.numer_rachunku LIKE "
       "'%10901014%')",
       kDemoContractorAllColumns, kDemoContractorPayer},
      {"full name", [](auto& f) { f.NAZWA_PELNA = "Hurtownia Art"; }, "A.NAZWA_PELNA LIKE 'Hurtownia Art%'",
       kDemoContractorAllColumns, kDemoContractorPayer},
      {"remarks with quotes", [](auto& f) { f.UWAGI = "\"strategiczny\""; }, "A.UWAGI LIKE '%\"strategiczny\"%'",
       kDemoContractorAllColumns, kDemoContractorPayer},
      {"additional field", [](auto& f) {
         // The array counts from 0 and the column POZYCJA from 1, so index 1 must appear as
         // POZYCJA = 2. The values left empty add no terms.
         kv::sulrun::AdditionalValues v{};
         v[1] = "Mazow";
         f.TAB_USE = kv::TabUse(v);
       },
       "A.ID_KONTRAHENTA in (select ID_OBIEKTU from POLE_DODATKOWE_WARTOSC where TABELA = 'Kontrahent' and POZYCJA = 2 "
       "and WARTOSC like 'Mazow%')",
       kDemoContractorApostrophe, kDemoContractorAllColumns},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new group for each case, so that no setting carries over into the next condition.
    FILTRKONTRAHENTA1 f = Domyslny();
    c.set(f);
    const std::string warunek = kv::WarunekFiltruKontrahentow(f);
    EXPECT_EQ(warunek, c.condition);
    // The result is dropped on purpose: the call clears away earlier statements, so that the check
    // after the query concerns only the one sent by Przepuszcza.
    Sent();
    const std::vector<double> ids = Przepuszcza(warunek);
    ASSERT_FALSE(Sent().empty());  // the statement went to the database as written
    // Here and below 0 means that the case names no contractor for that side.
    if (c.lets) {
      EXPECT_TRUE(Ma(ids, c.lets));
    }
    if (c.stops) {
      EXPECT_FALSE(Ma(ids, c.stops));
    }
  }

  // every setting at once, texts of apostrophes: a condition longer than any of the old limits,
  // whole, and valid
  FILTRKONTRAHENTA1 f = Domyslny();
  // With DOST_ODB at 3 the condition starts with two terms. The five texts then take 200
  // characters each, 1000 together, and the additional fields supply the rest of the length.
  f.DOST_ODB = 3;
  f.NAZWA = apostrofy;
  f.NAZWA_PELNA = apostrofy;
  f.UWAGI = apostrofy;
  f.ULICA = apostrofy;
  f.NUMER_KONTA = apostrofy;
  kv::sulrun::AdditionalValues v{};
  for (auto& x : v) x = apostrofy;
  f.TAB_USE = kv::TabUse(v);
  const std::string dlugi = kv::WarunekFiltruKontrahentow(f);
  EXPECT_GT(dlugi.size(), 3999u);
  // These three characters close the subquery of an additional field. A condition cut short
  // anywhere would almost certainly end differently.
  EXPECT_EQ(dlugi.substr(dlugi.size() - 3), "%')");
  // The database has to parse the whole text, so one unpaired apostrophe would show up here. No
  // demo contractor has such values, hence the empty result.
  EXPECT_TRUE(Przepuszcza(dlugi).empty());
}

TEST_F(FiltrKontrahentow, TheGroupAsXmlRoundTripsAndBadXmlChangesNothing) {
  // a fresh group: PLATNIKVAT 2, the rest empty
  const std::string fresh = kv::POBIERZFK();
  // The untouched group is also kept as XML, because the test loads it later to wipe the settings.
  EXPECT_NE(fresh.find("<PLATNIKVAT>2</PLATNIKVAT>"), std::string::npos);
  FILTRKONTRAHENTA1 f = Domyslny();
  // Ampersand and angle brackets need escaping in XML, and the apostrophe needs it in SQL, so one
  // name exercises both paths.
  f.NAZWA = "D'Art & <Syn>";
  f.MIASTO = "Łódź";
  f.CZY_LIMIT = 1;
  // LIMIT stays at 0, so the range runs from 0.00 to 1234.56 and the decimals have to survive the
  // round trip.
  f.LIMIT_DO = kv::Decimal::Parse("1234.56").value();
  f.ID_PLATNIKA = kDemoContractorPayer;
  kv::UstawFiltrKontrahenta(f);
  const std::string xml = kv::POBIERZFK();
  const std::string warunek = kv::FiltrKontrahentaSQL();
  // Loading the fresh group first empties the condition. Without this step the comparison after
  // the second load would also pass if USTAWFK did nothing, and the empty result shows that
  // loading replaces the settings and does not merge them.
  kv::USTAWFK(fresh);
  EXPECT_EQ(kv::FiltrKontrahentaSQL(), "");
  kv::USTAWFK(xml);
  EXPECT_EQ(kv::ERRORCODE(), 0);
  EXPECT_EQ(kv::FiltrKontrahentaSQL(), warunek);
  EXPECT_EQ(kv::FiltrKontrahentaTeraz().NAZWA.str(), "D'Art & <Syn>");

  // The three inputs fail at different stages: a broken end tag, no markup at all, and well-formed
  // XML whose ID_KLAS is not a number. In the last one a valid NAZWA comes before the bad value,
  // so taking over fields one by one while reading would already have changed the name to "Inna".
  for (const std::string& bad : {std::string("<FK><NAZWA>x</FK"), std::string("to nie XML"),
                                std::string("<FK><NAZWA>Inna</NAZWA><ID_KLAS>dwa</ID_KLAS></FK>")}) {
    SCOPED_TRACE(bad);
    kv::USTAWFK(bad);
    EXPECT_NE(kv::ERRORCODE(), 0);
    EXPECT_EQ(kv::FiltrKontrahentaSQL(), warunek);  // unchanged, not half set
  }
  kv::USTAWFK("   ");  // blank: the group is reset
  // The error code of the bad inputs must not linger: a successful call sets it back to 0.
  EXPECT_EQ(kv::ERRORCODE(), 0);
  EXPECT_EQ(kv::FiltrKontrahentaTeraz().PLATNIKVAT, 2);
  EXPECT_EQ(kv::FiltrKontrahentaSQL(), "");
}

TEST_F(FiltrKontrahentow, TheWindowChecksRangesAndCountriesAndConfirmsIntoTheGroup) {
  Script script;
  std::string picture;
  // Each range is first closed with an end below its start (500 to 100, 30 to 7), which must bring
  // a message, and then with a valid end. The second choice of the supplier group stores the value
  // 1, the suppliers. The unknown country "XX" opens another window from inside this one.
  script.OnWindow("FiltrKontrahenta")
      .Check("?FK1:CZY_LIMIT")
      .Type("?FK1:LIMIT", "500")
      .Type("?FK1:LIMIT_DO", "100")
      .Type("?FK1:LIMIT_DO", "900")
      .Check("?FK1:CZY_TERMINNAL")
      .Type("?FK1:TERMINNAL", "30")
      .Type("?FK1:TERMINNAL_DO", "7")
      .Type("?FK1:TERMINNAL_DO", "45")
      .Type("?FK1:KRAJ", "XX")   // not in KRAJE: the country list
      .Inspect([&](Window& w) { picture = w["?FK1:KOD"].Picture(); })
      .Type("?FK1:NAZWA", "Hurt")
      .Choose("?FK1:DOST_ODB", 2)
      .Press("?ZATWIERDZ");
  // Has to be scripted before the call below, since the country list opens while the filter window
  // is still running. The picked "DE" replaces the typed "XX".
  script.OnWindow("KRAJ_BRW").Pick("?LIST", "DE");
  const std::string wynik = kv::FiltrKontrahenta();
  EXPECT_TRUE(script.Failures().empty()) << Bledy(script);
  EXPECT_EQ(kelda::GLOBALRESPONSE, 1);
  EXPECT_EQ(picture, "@s20");
  const auto shown = Komunikaty(script);
  // Exactly two messages: the unknown country is settled by the list and not by a complaint, and
  // the corrected ranges raise nothing more when the window is confirmed.
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], "Niepoprawny zakres limitów kupieckich!");
  EXPECT_EQ(shown[1], "Niepoprawny zakres terminów należności!");
  // The terms follow the builder's order and not the order of typing: the limit was entered first
  // but comes after the name and the country.
  EXPECT_EQ(wynik, "A.dostawca=1 and A.NAZWA LIKE 'Hurt%' and A.SYM_KRAJU LIKE 'DE%' and A.LIMIT_KUPIECKI BETWEEN "
                   "500.00 and 900.00 and A.TERMIN_NALEZNOSCI BETWEEN 30 and 45");
  EXPECT_EQ(kv::FiltrKontrahentaSQL(), wynik);

  // "Czyść ustawienia" and "Zamknij": the group stays as it was
  Script cleared;
  // Read before the settings are cleared, so it shows that the window opens with the values of the
  // group.
  std::string nazwa;
  cleared.OnWindow("FiltrKontrahenta")
      .Inspect([&](Window& w) { nazwa = w["?FK1:NAZWA"].Text(); })
      .Press("?CZYSC")
      .Press("?ZAMKNIJ");
  // The empty text here means that nothing was confirmed, not that the filter is empty: the group
  // still yields the earlier condition. The response 2 tells the two apart.
  EXPECT_EQ(kv::FiltrKontrahenta(), "");
  EXPECT_EQ(kelda::GLOBALRESPONSE, 2);
  EXPECT_EQ(nazwa, "Hurt");
  EXPECT_EQ(kv::FiltrKontrahentaSQL(), wynik);
}

TEST_F(FiltrKontrahentow, TheBrowseAppliesClearsAndKeepsTheFilterParts) {
  Script script;
  std::string icon, iconAfterCtrlF8, locatorAfterCtrlF8, locatorAfterCtrlF10;
  std::vector<double> filtered;
  // The filter button opens the second window, whose steps are scripted further down. The locator
  // is filled before filtering, so that clearing the contractor filter alone can be told from
  // clearing all parts.
  script.OnWindow("Kontrahent2_Brw")
      .Choose("?SORTOWANIE", 3)
      .Type("?LOKATOR", "634")
      .Press("?FILTR")
      .Inspect([&](Window& w) {
        icon = w["?FILTR"].Icon();
        // Rows are numbered from 1, so the last row is included in the loop.
        for (int r = 1; r <= Wierszy(w); ++r) filtered.push_back(Id(w, r));
      })
      .Key("Ctrl+F8")
      .Inspect([&](Window& w) {
        iconAfterCtrlF8 = w["?FILTR"].Icon();
        locatorAfterCtrlF8 = w["?LOKATOR"].Text();
      })
      .Key("Ctrl+F10")
      .Inspect([&](Window& w) { locatorAfterCtrlF10 = w["?LOKATOR"].Text(); })
      .Press("?CLOSE");
  script.OnWindow("FiltrKontrahenta").Type("?FK1:MIASTO", "Katowice").Press("?ZATWIERDZ");
  kv::Kontrahent2_Brw();
  EXPECT_TRUE(script.Failures().empty()) << Bledy(script);
  EXPECT_EQ(icon, "~filtryes.ico");
  // Without this check the loop below would pass on an empty list and prove nothing.
  ASSERT_FALSE(filtered.empty());
  // The town is looked up in the database and not in the list, so the check does not depend on
  // which columns the browse shows.
  for (double id : filtered)
    EXPECT_EQ(Value("select MIEJSCOWOSC from KONTRAHENT where ID_KONTRAHENTA = " + kv::sulrun::IdText(id)), "Katowice");
  EXPECT_EQ(iconAfterCtrlF8, "~filtrno.ico");
  EXPECT_EQ(locatorAfterCtrlF8, "634");  // Ctrl+F8: the contractor filter only
  EXPECT_EQ(locatorAfterCtrlF10, "");     // Ctrl+F10: all of them
  // Clearing in the browse also empties the group behind FiltrKontrahentaSQL, so the filter would
  // not return at the next opening.
  EXPECT_EQ(kv::FiltrKontrahentaSQL(), "");

  // the next opening starts with the filter the group holds; a cancelled window changes nothing
  FILTRKONTRAHENTA1 f = Domyslny();
  f.KONTRAHENTUE = 1;
  kv::UstawFiltrKontrahenta(f);
  // The request is passed to the browse through this global, so it is set again before the window
  // is opened a second time.
  kelda::GLOBALREQUEST = 4;
  Script again;
  std::string iconAtOpening, iconAfterCancel;
  std::vector<double> eu;
  // The icon is read twice: at the opening, before any key, and after F8 has opened the filter
  // window and that window was closed unconfirmed.
  again.OnWindow("Kontrahent2_Brw")
      .Inspect([&](Window& w) { iconAtOpening = w["?FILTR"].Icon(); })
      .Key("F8")
      .Inspect([&](Window& w) {
        iconAfterCancel = w["?FILTR"].Icon();
        for (int r = 1; r <= Wierszy(w); ++r) eu.push_back(Id(w, r));
      })
      .Press("?CLOSE");
  again.OnWindow("FiltrKontrahenta").Press("?ZAMKNIJ");
  kv::Kontrahent2_Brw();
  EXPECT_TRUE(again.Failures().empty()) << Bledy(again);
  EXPECT_EQ(iconAtOpening, "~filtryes.ico");
  EXPECT_EQ(iconAfterCancel, "~filtryes.ico");
  // Also guards the loop after it, which would be satisfied by an empty list.
  EXPECT_TRUE(Ma(eu, kDemoContractorEu));
  for (double id : eu) EXPECT_EQ(Value("select KONTRAHENTUE from KONTRAHENT where ID_KONTRAHENTA = " + kv::sulrun::IdText(id)), "1");
}

TEST_F(FiltrKontrahentow, TreesLoadOnceAndAgainWithF5) {
  std::vector<std::string> first, second, third;
  // Copies the first column of the tree's rows. The target is emptied first because second is
  // filled again in the later run.
  auto wezly = [](Window& w, std::vector<std::string>& out) {
    out.clear();
    for (const auto& r : w["?LIST2"].Rows()) out.push_back(r.cells.at(0).text);
  };
  Script script;
  // The first reading is the tree of the opening tab, the second that of tab 2 with the
  // classifications.
  script.OnWindow("Kontrahent2_Brw")
      .Inspect([&](Window& w) { wezly(w, first); })
      .Choose("?SHEET1", 2)
      .Inspect([&](Window& w) {
        wezly(w, second);
        // Inserted only after the second tree has been read, while the window is still open. The
        // tree in memory is therefore out of date from here on, which the second opening relies
        // on.
        Run("insert into KLASYFIKACJA_KONTRAHENTA (ID_KLASYFIKACJI, ID_FIRMY, NAZWA) values (90, 1, 'Nowa grupa')");
      })
      .Press("?CLOSE");
  kv::Kontrahent2_Brw();
  EXPECT_TRUE(script.Failures().empty()) << Bledy(script);
  const std::vector<std::string> stale = {"Wszystko", "Dostawcy", "Odbiorcy", "Dostawcy i Odbiorcy", "Kontrahent UE", "Zablokowani"};
  // This tree is fixed and can be compared whole; of the classifications only the leading
  // "wszystkie" is certain, the rest being data.
  EXPECT_EQ(first, stale);
  ASSERT_FALSE(second.empty());
  EXPECT_EQ(second[0], "wszystkie");
  // The flag stays set after the window has closed, so the next opening takes the tree already
  // loaded.
  EXPECT_EQ(kelda::KONTR_DRZEWKO_LOADED.load(), 1);

  // kept loaded: the new classification appears only after F5
  kelda::GLOBALREQUEST = 4;
  Script again;
  // No tab is chosen this time. After F5 the new entry must appear exactly once, so a reload that
  // appended to the old rows would fail as well.
  again.OnWindow("Kontrahent2_Brw")
      .Inspect([&](Window& w) { wezly(w, third); })
      .Key("F5")
      .Inspect([&](Window& w) { wezly(w, second); })
      .Press("?CLOSE");
  kv::Kontrahent2_Brw();
  EXPECT_EQ(std::count(third.begin(), third.end(), "Nowa grupa"), 0);  // the saved tab: classifications
  EXPECT_EQ(std::count(second.begin(), second.end(), "Nowa grupa"), 1);
}

TEST_F(FiltrKontrahentow, DroppingOnAClassificationMovesTheContractorOrTheTickedOnes) {
  const std::string klasa = "select ID_KLASYFIKACJI from KONTRAHENT where ID_KONTRAHENTA = ";
  // the classification tree: "wszystkie", then the company's classifications by the server's order
  const int detal = [&] {
    auto rs = Db().query("select NAZWA from KLASYFIKACJA_KONTRAHENTA where ID_FIRMY = 1");
    // Row 1 is "wszystkie", so the first classification is row 2. The query names no order, as the
    // tree follows the server's order too; sorting here could aim the drag at the wrong row.
    int row = 1;
    while (rs->next()) {
      ++row;
      if (rs->text(0) == "Detal") return row;
    }
    return 0;
  }();
  // 0 means that "Detal" was not found and 1 would be "wszystkie", onto which nothing moves;
  // either would make the cases below meaningless.
  ASSERT_GT(detal, 1);
  struct Case {
    const char* what;
    bool ticked;
    const char* answer;
    int row;
    std::string expected;  // the classification of 1200004 and of 1200005 afterwards
  };
  const Case cases[] = {
      {"no ticks", false, "", detal, "2|2"},
      {"onto wszystkie", false, "", 1, "2|2"},
      {"ticked, No", true, "Nie", detal, "2|2"},
      {"ticked, Yes", true, "Tak", detal, "2|2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Puts the three contractors back to classification 5 before each case, since the case before
    // may have moved them.
    Run("update KONTRAHENT set ID_KLASYFIKACJI = 5 where ID_KONTRAHENTA in (1200004, 1200005, 1200006)");
    kelda::GLOBALREQUEST = 4;
    // The browse opens on this contractor, so the highlight starts at 1200004.
    kelda::KON.ID_KONTRAHENTA = kDemoContractorHeldByAdmin;
    Script script;
    // Only the cases with ticks prepare an answer, as dragging a single contractor is not expected
    // to ask. The question names the target classification.
    if (*c.answer) script.AnswerMessage("Czy wszystkich zaznaczonych kontrahentów przenieść do klasyfikacji Detal?", c.answer);
    auto& steps = script.OnWindow("Kontrahent2_Brw");
    // Space ticks a row and moves on to the next, so the dragged row is one that is not ticked
    // itself. That makes it visible whether the ticks or the dragged row decide.
    if (c.ticked) steps.Key("Space").Key("Space");  // 1200004 and 1200005; the highlight on 1200006
    // The tab comes first because the classification tree is the drop target. The dragged row is
    // whichever is highlighted at that moment.
    steps.Choose("?SHEET1", 2)
        .Inspect([&](Window& w) { w.UserDragRow(w.Number("?LIST"), Wybrany(w), w.Number("?LIST2"), c.row); })
        .Press("?CLOSE");
    kv::Kontrahent2_Brw();
    EXPECT_TRUE(script.Failures().empty()) << Bledy(script);
    const std::string held = Value(klasa + "1200004"), other = Value(klasa + "1200005"), dragged = Value(klasa + "1200006");
    // The digits are the classifications of 1200004, 1200005 and 1200006 in that order, so "555"
    // is the starting state. Answering No cancels the whole move and does not fall back to the
    // dragged contractor. With Yes the result "225" shows the ticked two in 2, the id of Detal,
    // and the dragged third still in 5.
    if (c.row == 1 || std::string(c.answer) == "Nie") {
      EXPECT_EQ(held + other + dragged, "555");  // nothing moves, not even the dragged one
    } else if (c.ticked) {
      EXPECT_EQ(held + other + dragged, "225");  // the ticked ones
    } else {
      // Without ticks the highlight has not left 1200004, so that is the contractor dragged.
      EXPECT_EQ(held, "2");  // the dragged (highlighted) one
    }
  }

  // without the right "EKontr"
  Run("update KONTRAHENT set ID_KLASYFIKACJI = 5 where ID_KONTRAHENTA = 1200011");
  // Another user from here on. The contractor was put into 5 first, so finding 5 at the end shows
  // that the drop wrote nothing.
  kelda::GLO.ID_UZYTKOWNIKA = 3;
  kelda::GLOBALREQUEST = 4;
  kelda::KON.ID_KONTRAHENTA = kDemoContractorNoContacts;
  Script denied;
  denied.OnWindow("Kontrahent2_Brw")
      .Choose("?SHEET1", 2)
      .Inspect([&](Window& w) { w.UserDragRow(w.Number("?LIST"), Wybrany(w), w.Number("?LIST2"), detal); })
      .Press("?CLOSE");
  kv::Kontrahent2_Brw();
  ASSERT_FALSE(Komunikaty(denied).empty());
  // The refusal must be the last message; others may come before it, so their number is not
  // checked.
  EXPECT_EQ(Komunikaty(denied).back(), "Brak uprawnień na edytowanie kontrahentów!");
  EXPECT_EQ(Value(klasa + "1200011"), "5");
}

}  // namespace
}  // namespace kvkon
