// Browse windows over the demo database, driven by automation as a person would.
#include <gtest/gtest.h>

#include "db/productdb.h"
#include "kelda/tables.h"
#include "platform/bormesta/bormesta.h"
#include "platform/db/collation.h"
#include "platform/dirvak/browse.h"
#include "platform/dirvak/dirvak.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/window.h"
#include "platform/slfprn/slfprn.h"
#include "platform/suldef/suldef.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace kv::dirvak {
namespace {

using kelda::GLOBALREQUEST;
using kelda::GLOBALRESPONSE;

// Runs browse windows against a fresh demo database with no one at the keyboard. A test queues
// steps in a Script under a window's procedure name, sets GLOBALREQUEST, then calls the browse,
// which plays those steps before it returns. The outcome is read in three places: the return
// value, GLOBALRESPONSE and the global record buffers in kelda that a choice fills. Request 4
// opens a list for choosing and has to be set again before each call, because the browse puts it
// back to 0. The later tests use the same database and script for the contractor library, fiscal
// prints and slot scripts, and the last one checks the locator search on plain rows without a
// window.
class BrowseTest : public ::testing::Test {
 protected:
  // A failed ASSERT here makes googletest skip the test body, so no test runs without a
  // connection. MAG is cleared because it is global and a browse opens on the record it holds; the
  // other buffers keep what an earlier test left in them.
  void SetUp() override {
    productdb::CreateOptions o;
    o.demo = true;
    o.scale = 20;
    auto made = productdb::CreateDatabase(dir_.file("demo.db").string(), o);
    ASSERT_TRUE(made.ok) << made.error;
    std::string error;
    db_ = productdb::OpenDatabase(dir_.file("demo.db").string(), error);
    ASSERT_TRUE(db_) << error;
    db::SetDefaultConnection(db_);
    kelda::GLO.ID_FIRMY = 1;
    kelda::MAG = {};
  }
  // The default connection is global and would otherwise outlive the test as a second reference to
  // this test's database.
  void TearDown() override {
    db::SetDefaultConnection(nullptr);
    kelda::GLO.ID_FIRMY = 0;
  }
  // The texts of the list's first column when the window waited.
  static std::vector<std::string> Column(runtime::Window& w, std::size_t column = 0) {
    std::vector<std::string> texts;
    // Rows are copied as text while the window is open; at() throws if the list has no such
    // column, so a wrong index cannot pass unnoticed.
    for (const auto& r : w["?LIST"].Rows()) texts.push_back(r.cells.at(column).text);
    return texts;
  }
  // Declared before db_ so that it is destroyed after it: the fixture lets go of the connection
  // before the directory holding the database file goes away.
  kvtest::TempDir dir_;
  std::shared_ptr<db::Connection> db_;
};

// Follows a choice from the picked text to the filled buffer. Inspect stands before Pick, so the
// rows are noted before the choice is made.
TEST_F(BrowseTest, PickingARowFillsTheRecordBuffer) {
  automation::Script script;
  std::vector<std::string> shown;
  script.OnWindow("MAGAZYN_BRW").Inspect([&](runtime::Window& w) { shown = Column(w, 1); }).Pick("?LIST", "Magazyn Kraków");
  GLOBALREQUEST = 4;
  EXPECT_EQ(MAGAZYN_BRW(1), 1);
  // front() on an empty list would be undefined, but googletest evaluates the streamed text only
  // when the check fails, which here means there is at least one failure.
  EXPECT_TRUE(script.Failures().empty()) << script.Failures().front();
  EXPECT_EQ(GLOBALRESPONSE, 1);
  EXPECT_EQ(GLOBALREQUEST, 0);
  EXPECT_EQ(kelda::MAG.ID_MAGAZYNU, 2);
  EXPECT_EQ(kelda::MAG.SYMBOL.str(), "KR");
  EXPECT_EQ(kelda::MAG.NAZWA.str(), "Magazyn Kraków");
  EXPECT_EQ(kelda::MAG.ID_FIRMY, 1);
  // in the order of the symbols
  EXPECT_EQ(shown, (std::vector<std::string>{"Magazyn Kraków", "Magazyn główny", "Magazyn opakowań zwrotnych"}));
}

// The text put in NAZWA beforehand is a marker: the browse reads rows while it is open, and none
// of them may reach the buffer unless it is chosen. Cancelling answers 2 where choosing answers 1.
TEST_F(BrowseTest, CancelLeavesTheBufferAsItWas) {
  kelda::MAG.NAZWA = "bez zmian";
  automation::Script script;
  script.OnWindow("MAGAZYN_BRW").Press("?CLOSE");
  GLOBALREQUEST = 4;
  EXPECT_EQ(MAGAZYN_BRW(0), 2);
  EXPECT_EQ(GLOBALRESPONSE, 2);
  EXPECT_EQ(kelda::MAG.NAZWA.str(), "bez zmian");
  EXPECT_TRUE(script.Failures().empty());
}

// Opens the same list twice with one script. The first opening checks the search and the Polish
// order of names, the second that changing the order moves the rows but not the choice.
TEST_F(BrowseTest, LocatorAndOrders) {
  automation::Script script;
  std::vector<std::string> byName;
  int located = 0;
  script.OnWindow("KRAJ_BRW")
      .Type("?LOKATOR", "sło")
      .Inspect([&](runtime::Window& w) { located = w["?LIST"].Choice(); byName = Column(w, 1); })
      .Press("?SELECT");
  GLOBALREQUEST = 4;
  // The return value can be wrong without any script failure, so the message must test for an
  // empty list before it takes front().
  ASSERT_EQ(KRAJ_BRW(), 1) << (script.Failures().empty() ? "" : script.Failures().front());
  EXPECT_EQ(kelda::KRAJ.SYM_KRAJU.str(), "SK");
  EXPECT_EQ(kelda::KRAJ.NAZWA.str(), "Słowacja");
  // Choice() counts from 1 and 0 means no row. Without this stop, 0 - 1 would turn into a huge
  // index on the next line.
  ASSERT_GT(located, 0);
  EXPECT_EQ(byName.at(static_cast<std::size_t>(located - 1)), "Słowacja");
  // Neighbours are compared with the Polish collation, since byte order would put letters such as
  // Ł after Z. Equal names are allowed.
  for (std::size_t i = 1; i < byName.size(); ++i) EXPECT_LE(db::ComparePolish(byName[i - 1], byName[i]), 0);

  // another order keeps the highlighted row
  std::vector<std::string> bySymbol;
  std::string highlighted;
  // The earlier steps were used up by the first opening; these belong to the next one.
  script.OnWindow("KRAJ_BRW")
      .Type("?LOKATOR", "Niem")
      .Choose("?SORTOWANIE", "symbol")
      .Inspect([&](runtime::Window& w) {
        bySymbol = Column(w, 0);
        // Looks the row up again through Choice() after the reordering, as its position may have
        // changed. Cell 1 is the name, cell 0 the symbol.
        highlighted = w["?LIST"].Rows().at(static_cast<std::size_t>(w["?LIST"].Choice() - 1)).cells[1].text;
      })
      .Press("?SELECT");
  GLOBALREQUEST = 4;
  ASSERT_EQ(KRAJ_BRW(), 1);
  EXPECT_EQ(highlighted, "Niemcy");
  EXPECT_EQ(kelda::KRAJ.SYM_KRAJU.str(), "DE");
  // Plain byte comparison, unlike the collation used for the names above.
  EXPECT_TRUE(std::is_sorted(bySymbol.begin(), bySymbol.end()));
}

// A choice has to be checked against the database, not just against the rows on the screen. When
// the record is gone, the user is warned, the window stays open and the buffer keeps its contents.
TEST_F(BrowseTest, ARowDeletedMeanwhileIsNotChosen) {
  kelda::MAG.NAZWA = "bez zmian";
  automation::Script script;
  // The delete runs after the list has been read, so the row can still be picked. The final Press
  // works only because the failed choice leaves the window open, and it accounts for the result 2.
  script.OnWindow("MAGAZYN_BRW")
      .Inspect([&](runtime::Window&) { db_->execute("delete from MAGAZYN where ID_MAGAZYNU = 2"); })
      .Pick("?LIST", "Magazyn Kraków")
      .Press("?CLOSE");
  GLOBALREQUEST = 4;
  EXPECT_EQ(MAGAZYN_BRW(1), 2);
  EXPECT_EQ(kelda::MAG.NAZWA.str(), "bez zmian");
  // Still the 0 from SetUp, so the buffer was not partly filled either.
  EXPECT_EQ(kelda::MAG.ID_MAGAZYNU, 0);
  auto log = script.Log();
  bool warned = false;
  // Searches the whole log instead of one position, so other messages would not disturb the check.
  for (const auto& s : log) warned = warned || s.text == "Wybrana pozycja nie istnieje już w bazie danych.";
  EXPECT_TRUE(warned);
  EXPECT_TRUE(script.Failures().empty()) << script.Failures().front();
}

// With a row limit the list holds only a slice of the table, so the locator must read a new slice
// when the text leads outside it. Each look records one stage, and the expectations below follow
// them in order.
TEST_F(BrowseTest, TheLocatorReachesEveryRowOfALongList) {
  BrowseDefinition d = NewBrowse("KRAJE_DLUGA", "Kraje", "KRAJE", "KRAJE a", nullptr);
  d.columns = {{"Symbol", "a.SYM_KRAJU", 40}, {"Nazwa", "a.NAZWA", 180}};
  // The symbol after the name gives equal names a fixed order, so a slice starts at the same row
  // each time.
  d.orders = {{"nazwa", "a.NAZWA, a.SYM_KRAJU", 1}};
  d.rowLimit = 3;  // nine countries, three shown at once
  struct Seen {
    std::vector<std::string> names;
    std::string highlighted, state;
  };
  // Copies are kept because the expectations run after the window has closed.
  std::vector<Seen> seen;
  auto look = [&](runtime::Window& w) {
    Seen s{Column(w, 1), "", w["?STAN"].Text()};
    // The highlight stays empty when no row is chosen; otherwise the position counted from 1 is
    // turned into an index.
    if (w["?LIST"].Choice() > 0) s.highlighted = s.names.at(static_cast<std::size_t>(w["?LIST"].Choice() - 1));
    seen.push_back(s);
  };
  automation::Script script;
  script.OnWindow("KRAJE_DLUGA")
      .Inspect(look)
      .Type("?LOKATOR", "PR")  // no name starts so: the next one
      .Inspect(look)
      .Type("?LOKATOR", "st")  // among the rows shown: nothing is read again
      .Inspect(look)
      .Type("?LOKATOR", "wiel")
      .Inspect(look)
      .Type("?LOKATOR", "")
      .Inspect(look)
      .Type("?LOKATOR", "sło")
      .Press("?SELECT");
  GLOBALREQUEST = 4;
  ASSERT_EQ(RunBrowse(d), 1) << (script.Failures().empty() ? "" : script.Failures().front());
  EXPECT_EQ(kelda::KRAJ.NAZWA.str(), "Słowacja");
  // One entry for each Inspect; stops here if a step was missed, as the lines below index seen
  // directly.
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen[0].names, (std::vector<std::string>{"Czechy", "Francja", "Litwa"}));
  EXPECT_EQ(seen[0].state, "Pokazano 3 pozycje: wpisz początek w polu „Szukaj”, aby przejść do dalszych.");
  // "PR" matches no name, so the slice starts at the next name in order, Słowacja, and takes three
  // rows from there.
  EXPECT_EQ(seen[1].names, (std::vector<std::string>{"Słowacja", "Stany Zjednoczone", "Ukraina"}));
  EXPECT_EQ(seen[1].highlighted, "Słowacja");
  // "st" is found within the slice on show, so the rows stay and only the highlight moves.
  EXPECT_EQ(seen[2].names, seen[1].names);
  EXPECT_EQ(seen[2].highlighted, "Stany Zjednoczone");
  EXPECT_EQ(seen[3].names, (std::vector<std::string>{"Wielka Brytania"}));  // the end of the list
  EXPECT_EQ(seen[3].state, "Pokazano 1 pozycję od „wiel”.");
  // Emptying the locator goes back to the start of the list.
  EXPECT_EQ(seen[4].names, seen[0].names);
}

// Only the ID is put in the buffer. The browse highlights that record, so pressing Select without
// picking anything chooses it, and SYMBOL shows that the rest of the record was read.
TEST_F(BrowseTest, OpensOnTheRecordOfTheBuffer) {
  kelda::MAG.ID_MAGAZYNU = 3;
  automation::Script script;
  script.OnWindow("MAGAZYN_BRW").Press("?SELECT");
  GLOBALREQUEST = 4;
  ASSERT_EQ(MAGAZYN_BRW(1), 1);
  EXPECT_EQ(kelda::MAG.SYMBOL.str(), "OP");
}

TEST_F(BrowseTest, WithoutTheSelectRequestItOnlyShows) {
  automation::Script script;
  // Starts as true so that the test fails if the window never opens and Inspect never runs.
  bool selectVisible = true;
  script.OnWindow("WALUTY_BRW").Inspect([&](runtime::Window& w) { selectVisible = w["?SELECT"].Visible(); }).Close();
  GLOBALREQUEST = 0;
  // With request 0 there is nothing to cancel, so plain closing answers 1, not the 2 of an
  // abandoned choice.
  EXPECT_EQ(WALUTY_BRW(), 1);
  EXPECT_FALSE(selectVisible);
  EXPECT_EQ(GLOBALRESPONSE, 1);
}

// The argument names the company whose rows are listed, and 0 falls back to the current one, here
// company 1 from SetUp with its three warehouses. The added row must be missing from the first
// list and alone in the second.
TEST_F(BrowseTest, RowsOfTheCompanyOnly) {
  // A company of its own (company 2 of the demo is the cash-method registers').
  db_->execute("insert into MAGAZYN (ID_FIRMY, SYMBOL, NAZWA) values (31, 'XX', 'Magazyn innej firmy')");
  automation::Script script;
  std::vector<std::string> names;
  script.OnWindow("MAGAZYN_BRW").Inspect([&](runtime::Window& w) { names = Column(w, 1); }).Press("?CLOSE");
  GLOBALREQUEST = 4;
  MAGAZYN_BRW(0);  // GLO:ID_FIRMY
  EXPECT_EQ(names.size(), 3u);
  script.OnWindow("MAGAZYN_BRW").Inspect([&](runtime::Window& w) { names = Column(w, 1); }).Press("?CLOSE");
  GLOBALREQUEST = 4;
  MAGAZYN_BRW(31);
  EXPECT_EQ(names, (std::vector<std::string>{"Magazyn innej firmy"}));
}

// One pass over many browses: each must open under its own name, list at least one row and let the
// highlighted one be chosen.
TEST_F(BrowseTest, EveryDictionaryOpensAndChooses) {
  struct Case {
    const char* procedure;
    // Wrapping each call in a function without arguments lets browses with different parameters
    // share one table.
    std::function<std::uint8_t()> open;
  };
  const std::vector<Case> cases = {
      {"TABELA_ODSETEK_BRW", [] { return TABELA_ODSETEK_BRW(); }},
      {"WOJEWODZTWO_BRW", [] { return WOJEWODZTWO_BRW(); }},
      {"PRACOWNIK_BRW", [] { return PRACOWNIK_BRW(); }},
      {"RACHUNKI_FIRMY_BRW", [] { return RACHUNKI_FIRMY_BRW(); }},
      {"TYP_KONTRAHENTA_BRW", [] { return TYP_KONTRAHENTA_BRW("1"); }},
      {"TYP_DOKUMENTU_MAGAZYNOWEGO_BRW", [] { return TYP_DOKUMENTU_MAGAZYNOWEGO_BRW("WZ"); }},
      {"KASA_BRW", [] { return KASA_BRW(1); }},
      {"WALUTY_BRW", [] { return WALUTY_BRW(); }},
      {"OPIS_DOK_POZ_BRW", [] { return OPIS_DOK_POZ_BRW(); }},
  };
  for (const auto& c : cases) {
    automation::Script script;
    // Starts at 0 for each case, so a window that did not open fails the row check as well.
    std::size_t rows = 0;
    script.OnWindow(c.procedure).Inspect([&](runtime::Window& w) { rows = w["?LIST"].Rows().size(); }).Press("?SELECT");
    GLOBALREQUEST = 4;
    EXPECT_EQ(c.open(), 1) << c.procedure;
    EXPECT_GT(rows, 0u) << c.procedure;
    EXPECT_TRUE(script.Failures().empty()) << c.procedure << ": " << script.Failures().front();
  }
  // The buffers are global and keep the chosen records after the windows close, so they can be
  // checked once after the loop.
  EXPECT_EQ(kelda::KASY.ID_FIRMY, 1);
  EXPECT_FALSE(kelda::WAL.SYM_WAL.str().empty());
  EXPECT_EQ(kelda::TYPDM.SYGNATURA.str(), "WZ");  // opened at the text given
  EXPECT_EQ(kelda::OPISDPF.OPIS.str(), "Opłata bankowa");  // the first in the order of the texts
}

// The argument 1 limits the company's accounts to those in the base currency, which the browse
// takes from GLO.
TEST_F(BrowseTest, BaseCurrencyAccountsOnly) {
  kelda::GLO.WAL_BAZOWA = "PLN";
  automation::Script script;
  std::vector<std::string> currencies;
  script.OnWindow("RACHUNKI_FIRMY_BRW").Inspect([&](runtime::Window& w) { currencies = Column(w, 3); }).Press("?CLOSE");
  GLOBALREQUEST = 4;
  RACHUNKI_FIRMY_BRW(1);
  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(currencies.empty());
  for (const auto& c : currencies) EXPECT_EQ(c, "PLN");
  // Neither SetUp nor TearDown touches this field, so the test clears it for those that follow.
  kelda::GLO.WAL_BAZOWA = "";
}

// The contractor browse goes through both orders before the search, so the locator has to follow
// the order in force: "łącz" is looked up among names, not tax numbers. The other browses then run
// on the same script.
TEST_F(BrowseTest, ContractorLibraryBrowses) {
  kelda::GLO.ID_MAGAZYNU = 1;
  automation::Script script;
  script.OnWindow("KONTRAHENT1_BRW").Choose("?SORTOWANIE", "nip").Type("?LOKATOR", "").Choose("?SORTOWANIE", "nazwa")
      .Type("?LOKATOR", "łącz").Press("?SELECT");
  GLOBALREQUEST = 4;
  ASSERT_EQ(bormesta::KONTRAHENT1_BRW(), 1) << (script.Failures().empty() ? "" : script.Failures().front());
  EXPECT_EQ(kelda::KON1.NAZWA.str(), "Łączność S.A.");  // the second buffer, not KON
  EXPECT_EQ(kelda::KON1.ID_KONTRAHENTA, 40);
  EXPECT_EQ(kelda::KON.ID_KONTRAHENTA, 0);

  struct Case {
    const char* procedure;
    std::function<std::uint8_t()> open;
    const char* pick;
  };
  const std::vector<Case> cases = {
      {"ARTYKUL_BRW", [] { return bormesta::ARTYKUL_BRW(); }, "Kabel YKY"},
      {"GRUPA_KONTRAHENTA_BRW", [] { return bormesta::GRUPA_KONTRAHENTA_BRW(1); }, "Rabat 10%"},
      {"CENA_BRW", [] { return bormesta::CENA_BRW(); }, "Hurtowa"},
      {"KATEGORIA_ARTYKULOW_BRW", [] { return bormesta::KATEGORIA_ARTYKULOW_BRW(""); }, ""},
  };
  for (const auto& c : cases) {
    // Taken by reference so that the steps added below go into the script's own list for this
    // window.
    auto& steps = script.OnWindow(c.procedure);
    // An empty text means there is no row to name: the highlighted row is chosen as it stands.
    if (*c.pick) steps.Pick("?LIST", c.pick);
    else steps.Press("?SELECT");
    GLOBALREQUEST = 4;
    EXPECT_EQ(c.open(), 1) << c.procedure;
  }
  EXPECT_TRUE(script.Failures().empty()) << script.Failures().front();
  EXPECT_EQ(kelda::ART.NAZWA.str(), "Kabel YKY");
  EXPECT_EQ(kelda::ART.KOD_KRESKOWY.str(), "5901234000048");
  EXPECT_EQ(kelda::GRUPKON.ID_GRUPY, 3);
  EXPECT_EQ(kelda::CEN.NAZWA.str(), "Hurtowa");
  // No category was named in the table, so the check is only that some record was chosen.
  EXPECT_GT(kelda::KAT.ID_KATEGORII, 0);
  kelda::GLO.ID_MAGAZYNU = 0;
}

// Answers are used in the order they were queued: the first "Nie" stops the work with 0, then
// "Tak" lets it go on with 1. Without a stored warning the result is 1 and nothing is asked.
TEST_F(BrowseTest, ContractorWarning) {
  automation::Script script;
  script.AnswerMessage("zalega z płatnościami", "Nie").AnswerMessage("zalega z płatnościami", "Tak");
  EXPECT_EQ(bormesta::OSTRZEZENIE(2, 14), 0);
  EXPECT_EQ(bormesta::OSTRZEZENIE(2, 14), 1);
  EXPECT_EQ(bormesta::OSTRZEZENIE(2, 13), 1);  // no warning stored: nothing asked
  EXPECT_EQ(bormesta::OSTRZEZENIE(1, 26), 1);  // only shown
  auto log = script.Log();
  // Two questions and one notice; the contractor without a warning adds no entry.
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].text, "Ostrzeżenie dla kontrahenta „Domex S.A.”:\nKontrahent zalega z płatnościami – sprzedaż tylko za gotówkę.\n\nCzy kontynuować?");
  // A single button marks a notice that cannot be refused, which is why it needs no queued answer.
  EXPECT_EQ(log[2].buttons.size(), 1u);
  EXPECT_TRUE(script.Failures().empty());
}

// The buffer changes only when a code is accepted. The second argument chooses between a fresh
// entry (1) and correcting a code that was not found (0).
TEST_F(BrowseTest, BarcodeEntry) {
  automation::Script script;
  CString<30> code = "stary";
  script.OnWindow("OKNOKODUKRESKOWEGO").Type("?KOD", " 5900000000145 ").Press("?OK");
  // The spaces around the typed code are removed before it replaces the old contents.
  EXPECT_EQ(bormesta::OKNOKODUKRESKOWEGO(code, 1), 1);
  EXPECT_EQ(code.str(), "5900000000145");
  // a code to correct is shown, cancelling keeps it
  std::string shown, prompt;
  script.OnWindow("OKNOKODUKRESKOWEGO").Inspect([&](runtime::Window& w) {
    shown = w["?KOD"].Text();
    prompt = w["?OPIS"].Text();
  }).Press("?CANCEL");
  EXPECT_EQ(bormesta::OKNOKODUKRESKOWEGO(code, 0), 0);
  EXPECT_EQ(shown, "5900000000145");
  EXPECT_NE(prompt.find("Nie znaleziono kodu „5900000000145”"), std::string::npos);
  EXPECT_EQ(code.str(), "5900000000145");
  // an empty code is not a code
  script.AnswerMessage("Wprowadź kod", "OK");
  // The field starts empty even though the buffer still holds a code, so pressing OK at once
  // brings up the message. The window stays open after it and has to be cancelled.
  script.OnWindow("OKNOKODUKRESKOWEGO").Press("?OK").Press("?CANCEL");
  EXPECT_EQ(bormesta::OKNOKODUKRESKOWEGO(code, 1), 0);
  EXPECT_TRUE(script.Failures().empty()) << script.Failures().front();
}

// The device setting "plik:" sends the print to a file, so the test can read what would go to the
// printer. It covers a printed invoice, refused documents, a receipt and a missing printer in
// turn.
TEST_F(BrowseTest, FiscalPrintsFromTheDatabase) {
  kvtest::ScopedEnv env;
  env.set("KOLVANTERA_INI", dir_.file("k.ini").string());
  env.set("KOLVANTERA_FISKALNA_URZADZENIE", "plik:" + dir_.file("kasa.log").string());
  automation::Script script;
  ASSERT_EQ(slfprn::XPRINTFISCALINVOICE(0, 6), 1) << slfprn::LastFiscalError();
  const std::string log = kvtest::ReadFile(dir_.file("kasa.log"));
  // Line values come from the document, not from multiplying the rounded price: 2 x 85,86 would
  // give 171,72, yet 171,71 is printed. The total is the sum of those values, 171,71 + 99,85 =
  // 271,56.
  for (const char* expected : {"FAKTURA FISKALNA\n", "Dokument: FV 2/02/2024 (id 6)\n", "Nabywca: Rafał Bąk\n",
                               "   2 szt. x 85,86", "171,71 A\n", "   6 szt. x 16,64", "99,85 A\n",
                               "SUMA PLN                          271,56\n", "Płatność: gotówka"})
    EXPECT_NE(log.find(expected), std::string::npos) << expected << "\n" << log;
  auto rs = db_->query("select FISKALNY_OK from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO = 6");
  rs->next();
  // A successful print is also marked on the document in the database.
  EXPECT_EQ(rs->text(0), "1");

  // documents a fiscal printer does not take: a warning, nothing printed, the caller prints on paper
  for (int id : {1, 2, 8, 999999}) {
    EXPECT_EQ(slfprn::XPRINTFISCALINVOICE(0, id), 0) << id;
    EXPECT_FALSE(slfprn::LastFiscalError().empty()) << id;
  }
  // The file is compared as a whole, so not even a heading of a refused document may be written.
  EXPECT_EQ(kvtest::ReadFile(dir_.file("kasa.log")), log);
  auto shown = script.Log();
  // One warning for each of the four refused documents; the invoice that printed added none.
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_NE(shown[0].text.find("w walucie obcej"), std::string::npos);

  // a receipt
  auto receipt = db_->query("select top 1 d.ID_DOKUMENTU_HANDLOWEGO from DOKUMENT_HANDLOWY d join TYP_DOKUMENTU_HANDLOWEGO t "
                            "on t.ID_TYPU = d.ID_TYPU where t.SYGNATURA = 'PR' order by 1");
  ASSERT_TRUE(receipt->next());
  const int id = static_cast<int>(Value(receipt->text(0)).toInt());
  ASSERT_EQ(slfprn::XPRINTFISCALBILL(0, id), 1) << slfprn::LastFiscalError();
  // The search starts at the old length of the file, so only what the receipt added is examined.
  EXPECT_NE(kvtest::ReadFile(dir_.file("kasa.log")).find("PARAGON FISKALNY", log.size()), std::string::npos);

  // no fiscal printer: the receipt goes to paper without a word
  env.unset("KOLVANTERA_FISKALNA_URZADZENIE");
  // Warnings from the refused documents are already in the log, so the count is compared, not
  // checked for zero.
  const std::size_t before = script.Log().size();
  EXPECT_EQ(slfprn::XPRINTFISCALBILL(0, id), 0);
  EXPECT_EQ(script.Log().size(), before);
}

// Two slots are run as a printout would run them: variables are set first, then the slot runs for
// a document ID, then the variables are dropped. The result 0 refuses the work and 1 lets it go
// on.
TEST_F(BrowseTest, ExampleSlotScriptsOfTheDemoWork) {
  db_->execute("update SUL_SLOT set AKTYWNY = 1");
  // the buyer of document 7 is blocked
  db_->execute("update KONTRAHENT set ZABLOKOWANY = 1 where ID_KONTRAHENTA = (select ID_KONTRAHENTA from "
               "DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO = 7)");
  const double refused = 7;
  suldef::SLOTY_USTAWZMIENNA("XGWW1", "$Raport_KontekstUruchomienia", "varchar(50)", "KT_FV_S", 0);
  suldef::SLOTY_USTAWZMIENNA("XGWW1", "$Raport_NazwaRaportuPDF", "varchar(50)", "", 1);
  EXPECT_EQ(suldef::SLOTY_RUN("XGWW1", 1, 0, refused), 0) << suldef::LastSlotMessage();
  EXPECT_EQ(suldef::SLOTY_RUN("XGWW1", 1, 0, 6), 1) << suldef::LastSlotMessage();
  // The script replaced the empty text set above with the number of document 6. Of the variables
  // set in this test, this is the one given 1 as its last argument and the one read back.
  EXPECT_EQ(suldef::SLOTY_POBIERZZMIENNA("XGWW1", "$Raport_NazwaRaportuPDF"), "FV 2/02/2024");
  suldef::SLOTY_KASUJZMIENNEGNIAZDA("XGWW1");

  auto count = [&] {
    auto rs = db_->query("select count(*) from AKTYWNOSC_UZYTKOWNIKA");
    rs->next();
    return Value(rs->text(0)).toInt();
  };
  // Counted after the first slot has finished, so only the entry made by the second one is
  // measured.
  const long long before = count();
  suldef::SLOTY_USTAWZMIENNA("XGWW2", "$Raport_KontekstUruchomienia", "varchar(50)", "KT_FV_S", 0);
  suldef::SLOTY_USTAWZMIENNA("XGWW2", "$Raport_podglad_drukuj_anuluj", "tinyint", "2", 0);
  EXPECT_EQ(suldef::SLOTY_RUN("XGWW2", 1, 0, 6), 1) << suldef::LastSlotMessage();
  EXPECT_EQ(count(), before + 1);
  auto logged = db_->query("select DOKUMENT, ID_ZAPISU, IDENTYFIKATOR_OPISOWY from AKTYWNOSC_UZYTKOWNIKA "
                            "order by ID_AKTYWNOSC desc");
  // Newest first, so the first row is the entry just added.
  ASSERT_TRUE(logged->next());
  EXPECT_EQ(logged->text(0), "WYDRUK");
  EXPECT_EQ(logged->text(1), "6");
  EXPECT_EQ(logged->text(2), "KT_FV_S");
  suldef::SLOTY_KASUJZMIENNEGNIAZDA("XGWW2");
}

// LocateRow returns a position counted from 1, or 0 when there is nothing to highlight. The sorted
// order is Lublin, Luboń, Łomża, Łódź, Ostrów, Żary.
TEST(BrowseLocator, FirstRowStartingWithTheTextElseTheNextOne) {
  std::vector<BrowseRow> rows;
  for (const char* n : {"Łódź", "Lublin", "Luboń", "Łomża", "Ostrów", "Żary"}) rows.push_back({{}, {n}});
  // The rows must be in the same Polish order as the search, because "the next one" only has a
  // meaning within that order.
  std::sort(rows.begin(), rows.end(), [](const BrowseRow& a, const BrowseRow& b) { return db::ComparePolish(a.cells[0], b.cells[0]) < 0; });
  // Turns the position into the row's text, with "-" standing for 0.
  auto at = [&](const std::string& t) { int r = LocateRow(rows, 0, t); return r ? rows[static_cast<std::size_t>(r - 1)].cells[0] : std::string("-"); };
  EXPECT_EQ(at("lub"), "Lublin");
  EXPECT_EQ(at("LUBO"), "Luboń");
  EXPECT_EQ(at("ło"), "Łomża");
  EXPECT_EQ(at("m"), "Ostrów");  // nothing starts with it: the next one
  // Ż is a letter of its own after Z, so Żary follows "zz"; "żz" comes after Żary, and no row is
  // left for it.
  EXPECT_EQ(at("zz"), "Żary");
  EXPECT_EQ(at("żz"), "-");
  EXPECT_EQ(at(""), "-");
}

}  // namespace
}  // namespace kv::dirvak
