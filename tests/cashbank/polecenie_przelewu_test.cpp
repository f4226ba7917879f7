// The transfer order window under automation, with the statements it sends recorded: how it opens
// from a settlement and from the marked ones, the call that creates the document (its text, the
// document and its payment in the database, the remaining amount falling), the checks of
// "Zatwierdź" that write nothing, the currency group, and a database that fails while reading and
// while creating. Each test runs in a transaction rolled back at its end.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cashbank/polecenie_przelewu.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/window.h"
#include "platform/sulrun/amounts.h"
#include "support/demo_database.h"

namespace kv {
namespace {

using automation::Script;
using automation::WindowSteps;
using runtime::Window;

// Settlements of the demo data. What remains is positive on a receivable (kNaleznosc, 2000) and
// negative on a payable (kZobowiazanie, -1845); kWEuro is held in EUR, and kZaplacona opens with
// an amount of 0.
constexpr double kNaleznosc = 1520001, kZobowiazanie = 1520002, kWEuro = 1520003, kZaplacona = 1520005;

// Fixes the clock, account and base currency the window works from, and counts the documents
// before each test so that NicNieZapisano can tell whether one was added.
class PoleceniePrzelewu : public kvtest::DemoDatabase {
 protected:
  void SetUp() override {
    DemoDatabase::SetUp();
    // The day reaches the results: it is the last argument of the creating call and gives the
    // 06/2024 in the document number.
    SetClock(ClockOnDay(DateToDay(2024, 6, 30)));
    kelda::GLO.ID_KONTA_BANKOWEGO = 1;
    kelda::GLO.WAL_BAZOWA = "PLN";
    Db().begin();
    dokumenty_ = Value("select count(*) from DOKUMENT_FINANSOWY");
    // Called for its effect, as the result is dropped: statements recorded during set-up must not
    // mix with those a test looks for.
    Sent();
  }
  void TearDown() override {
    // SQLite rolls back schema changes too, so this also restores the view that one test drops.
    Db().rollback();
    // The globals outlive a test, so the chosen account is cleared here for whatever runs next.
    kelda::GLO.ID_KONTA_BANKOWEGO = 0;
    SetClock({});
    DemoDatabase::TearDown();
  }
  // The texts of the messages shown, in order; other log entries, such as opened windows, are left
  // out.
  static std::vector<std::string> Komunikaty(const Script& s) {
    std::vector<std::string> out;
    for (const auto& m : s.Log())
      if (m.kind == automation::Shown::Kind::Message) out.push_back(m.text);
    return out;
  }
  // The first column of the first row of a statement in SQLite's own dialect.
  static std::string Natywnie(const std::string& sql) {
    // No row gives an empty string, so a missing record shows up as a failed comparison.
    auto rs = Db().queryNative(sql);
    return rs->next() ? rs->text(0) : std::string();
  }
  // Compares row counts only: an added document is noticed, a changed one is not.
  bool NicNieZapisano() { return Value("select count(*) from DOKUMENT_FINANSOWY") == dokumenty_; }
  // The id is cast to an integer first, because std::to_string on a double would write
  // 1520001.000000 into the statement.
  static std::string Pozostalo(double id) {
    return Value("select POZOSTALO from ROZRACHUNEK_MAG_V where ID_ROZRACHUNKU = " +
                 std::to_string(static_cast<long long>(id)));
  }
  std::string dokumenty_;
};

// What the window shows when it opens.
struct Widok {
  // Texts as the window formats them, so amounts have a decimal comma and grouped thousands, as in
  // "2 000,00".
  std::string konto, tytul, waluta, kwota, kwotaWal, przelicznik;
  // The defaults are the opposite of what a freshly opened window without a currency should show,
  // so an inspection that never ran fails the opening test.
  bool walutaWlaczona = true, kwotaWlaczona = false, drukuj = false;
};
// The returned step writes into `v` by reference when the script plays, so `v` must live until the
// window call returns.
std::function<void(Window&)> Zobacz(Widok& v) {
  return [&v](Window& w) {
    v.konto = w["?NUMER_RACHUNKU"].Text();
    v.tytul = w["?TYTUL"].Text();
    v.waluta = w["?SYM_WAL"].Text();
    v.kwota = w["?WARTOSC_BRUTTO"].Text();
    v.kwotaWal = w["?WARTOSC_BRUTTO_WAL"].Text();
    v.przelicznik = w["?PRZELICZNIK_WAL"].Text();
    // True when either control is enabled, so expecting false requires both the currency amount
    // and the currency button to be disabled.
    v.walutaWlaczona = w["?WARTOSC_BRUTTO_WAL"].Enabled() || w["?WALUTAB"].Enabled();
    v.kwotaWlaczona = w["?WARTOSC_BRUTTO"].Enabled();
    v.drukuj = w["?DRUKUJ_PO_ZAPISIE"].Checked();
  };
}

// The steps are queued first and played while POLECENIEPRZELEWU runs, so the captured values are
// checked only after it returns.
TEST_F(PoleceniePrzelewu, OpensFromTheSettlementOrTheFirstMarkedOneAndCancelWritesNothing) {
  struct Przypadek {
    const char* nazwa;
    double id;
    // With 0 the settlement comes from `id`; with 1 it comes from the marked rows and `id` is 0.
    int wybor;
    std::string kwota, tytul;
  };
  Db().execute("delete from ZAZNACZONE where UZYCIE = 5");
  // The payable is inserted first although its id is higher. Opening by lowest id would show 2
  // 000,00 instead of the expected -1 845,00.
  Db().execute("insert into ZAZNACZONE (ID, UZYCIE, ID_SESJI) values (1520002, 5, 1), (1520001, 5, 1)");
  const std::string konto = Natywnie("select LK || ' ' || NUMER_RACHUNKU from RACHUNEK_FIRMY where ID_RACHUNKU = 1");
  // The sign of the remaining amount picks the document type. 2000 gives BP, whose title is built
  // from the invoice number; -1845 gives PW, which has a default title.
  for (const Przypadek& p : {Przypadek{"należność: BP bez domyślnego tytułu", kNaleznosc, 0, "2 000,00", "za FV 301/06/2024"},
                             Przypadek{"zobowiązanie: PW z tytułem domyślnym", kZobowiazanie, 0, "-1 845,00",
                                       "Zapłata zobowiązania"},
                             Przypadek{"pierwszy zaznaczony", 0, 1, "-1 845,00", "Zapłata zobowiązania"}}) {
    SCOPED_TRACE(p.nazwa);
    Script script;
    Widok v;
    script.OnWindow("PoleceniePrzelewu").Inspect(Zobacz(v)).Press("?CANCEL");
    POLECENIEPRZELEWU(p.id, p.wybor);
    ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
    // 2 is the answer after a cancel or when no window opens, 1 after a saved order.
    EXPECT_EQ(kelda::GLOBALRESPONSE, 2);
    EXPECT_EQ(v.konto, konto);
    EXPECT_EQ(v.kwota, p.kwota);
    EXPECT_EQ(v.tytul, p.tytul);
    EXPECT_FALSE(v.walutaWlaczona);
    EXPECT_TRUE(v.kwotaWlaczona);
    EXPECT_TRUE(v.drukuj);
    EXPECT_TRUE(NicNieZapisano());
    if (p.wybor > 0) {
      EXPECT_EQ(Sent("call VN_PodajRozrachunkiDoPrzelewu"),
                std::vector<std::string>{"call VN_PodajRozrachunkiDoPrzelewu(1,1)"});
    }
  }
}

TEST_F(PoleceniePrzelewu, TheCallTextTheDocumentItsPaymentAndTheRemainingAmount) {
  Script script;
  // The print box opens ticked, so pressing it unticks it and saving does not go on to print. The
  // title mixes typographic quotes with apostrophes to exercise the quoting in the call.
  script.OnWindow("PoleceniePrzelewu")
      .Press("?DRUKUJ_PO_ZAPISIE")
      .Type("?TYTUL", "Zapłata za FV 301/06/2024 – „Lumen” 'pilne'")
      .Type("?WARTOSC_BRUTTO", "1234567,89")
      .Press("?BUTTON2");
  POLECENIEPRZELEWU(kNaleznosc, 0);
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  EXPECT_EQ(kelda::GLOBALRESPONSE, 1);
  EXPECT_TRUE(Komunikaty(script).empty()) << Komunikaty(script)[0];
  const auto wywolania = Sent("call VN_DodajDokumentFinansowyPP");
  ASSERT_EQ(wywolania.size(), 1u);
  // The typed 1234567,89 is sent with a decimal point and each apostrophe is doubled. Without a
  // currency its amount and rate go as zeros and its symbol as an empty text. The 5 is the type
  // that becomes BP.
  EXPECT_EQ(wywolania[0], "call VN_DodajDokumentFinansowyPP(1,1,5,1520001,1,1234567.89,0.00,0.00000000,'',"
                          "'Zapłata za FV 301/06/2024 – „Lumen” ''pilne''',"
                          + std::to_string(DateToDay(2024, 6, 30)) + ")");
  const std::string id = Value("select max(ID_DOKUMENTU_FINANSOWEGO) from DOKUMENT_FINANSOWY");
  // The columns are joined into one string so that a single comparison covers them. The stored
  // title has single apostrophes again: the doubling belongs to the statement text alone.
  EXPECT_EQ(Natywnie("select NUMER || '|' || KWOTA || '|' || TYTULEM || '|' || KIERUNEK || '|' || cast(ID_RACHUNKU_FIRMY as integer) "
                  "|| '|' || TYP_PLATNIKA || cast(ID_PLATNIKA as integer) || '|' || NUMER_RACHUNKU || '|' || cast(ID_RAP as integer) "
                  "from DOKUMENT_FINANSOWY where ID_DOKUMENTU_FINANSOWEGO = " + id),
            "BP 6/06/2024|1234567.89|Zapłata za FV 301/06/2024 – „Lumen” 'pilne'|w|1|k1520001|"
            "102055581111176543210001|" + Natywnie("select cast(ID_RAP as integer) from RAPORT_KAS_BANK where NUMER = 'WB 6/2024' and ID_RACHUNKU = 1"));
  EXPECT_EQ(Natywnie("select cast(ID_ROZRACHUNKU as integer) || '|' || KWOTA from INTER_FIN_ROZRACH where ID_DOKUMENTU_FINANSOWEGO = " + id),
            "1520001|1234567.89");
  // 2000 - 1234567.89 = -1232567.89: an order may exceed what remains, and the settlement then
  // changes sign.
  EXPECT_EQ(Pozostalo(kNaleznosc), "-1232567.89");
}

TEST_F(PoleceniePrzelewu, APayableIsPaidOutAndItsRemainingAmountFallsToZero) {
  Script script;
  script.OnWindow("PoleceniePrzelewu").Press("?DRUKUJ_PO_ZAPISIE").Press("?BUTTON2");
  POLECENIEPRZELEWU(kZobowiazanie, 0);
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  EXPECT_EQ(kelda::GLOBALRESPONSE, 1);
  const auto wywolania = Sent("call VN_DodajDokumentFinansowyPP");
  ASSERT_EQ(wywolania.size(), 1u);
  // A payable is sent with its minus sign and type 7, where the receivable had type 5.
  EXPECT_NE(wywolania[0].find("(1,1,7,1520002,1,-1845.00,0.00,"), std::string::npos) << wywolania[0];
  // Only the first three characters are compared, so the running number and the amount do not
  // matter here.
  EXPECT_EQ(Natywnie("select NUMER || '|' || KWOTA || '|' || KIERUNEK from DOKUMENT_FINANSOWY "
                  "where ID_DOKUMENTU_FINANSOWEGO = (select max(ID_DOKUMENTU_FINANSOWEGO) from DOKUMENT_FINANSOWY)")
                .substr(0, 3),
            "PW ");
  // -1845 - (-1845) = 0.
  EXPECT_EQ(Pozostalo(kZobowiazanie), "0");
}

// The settlement is a receivable and opens as type 5; typing -50 must switch the call to type 7.
TEST_F(PoleceniePrzelewu, TheTypeFollowsTheSignOfTheAmountAsSaved) {
  Script script;
  script.OnWindow("PoleceniePrzelewu").Press("?DRUKUJ_PO_ZAPISIE").Type("?WARTOSC_BRUTTO", "-50").Press("?BUTTON2");
  POLECENIEPRZELEWU(kNaleznosc, 0);
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  const auto wywolania = Sent("call VN_DodajDokumentFinansowyPP");
  ASSERT_EQ(wywolania.size(), 1u);
  // rfind from position 0 returns 0 only when the call begins with this text.
  EXPECT_EQ(wywolania[0].rfind("call VN_DodajDokumentFinansowyPP(1,1,7,1520001,1,-50.00,", 0), 0u) << wywolania[0];
  EXPECT_EQ(Pozostalo(kNaleznosc), "2050");  // a payment out against a receivable raises it
}

TEST_F(PoleceniePrzelewu, TheCurrencyGroupRateAndRounding) {
  // The rate is read from the demo data instead of being written here, so the expected amount
  // follows that data.
  const Decimal kurs = sulrun::WAL_POBIERZPRZELICZNIK("EUR", DateToDay(2024, 6, 30));
  // With a zero rate the expected amount would be 0.00 and the comparison below would prove
  // nothing.
  ASSERT_FALSE(kurs.isZero());
  Script script;
  Widok poWyborze, poOdznaczeniu;
  // Ticking the currency box opens the currency list, so the inspection after it sees the window
  // with EUR already picked. The list's own steps are queued separately, also before the call.
  script.OnWindow("PoleceniePrzelewu")
      .Press("?DRUKUJ_PO_ZAPISIE")
      .Press("?CZY_WALUTA")
      .Inspect(Zobacz(poWyborze))
      .Type("?WARTOSC_BRUTTO_WAL", "333,33")
      .Press("?BUTTON2");
  script.OnWindow("WALUTY_BRW").Pick("?LIST", "EUR");
  POLECENIEPRZELEWU(kWEuro, 0);
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  EXPECT_EQ(kelda::GLOBALRESPONSE, 1);
  EXPECT_EQ(poWyborze.waluta, "EUR");
  EXPECT_TRUE(poWyborze.walutaWlaczona);
  EXPECT_FALSE(poWyborze.kwotaWlaczona);
  const auto wywolania = Sent("call VN_DodajDokumentFinansowyPP");
  ASSERT_EQ(wywolania.size(), 1u);
  // The base amount is the rate times the currency amount, rounded to two places. A rate of
  // 4.3125, for instance, would give 1437.485625, sent as 1437.49.
  const std::string kwota = (kurs * Decimal::Parse("333.33").value()).rounded(2).toString(2);
  EXPECT_NE(wywolania[0].find("," + kwota + ",333.33," + kurs.toString(8) + ",'EUR','za FV 302/06/2024',"),
            std::string::npos)
      << wywolania[0];
}

TEST_F(PoleceniePrzelewu, ChecksRefuseWithTheirTextsAndWriteNothing) {
  struct Przypadek {
    const char* nazwa;
    double id;
    // Gets the script as well as the window's steps, so a case can also queue the answer to the
    // currency list.
    std::function<void(WindowSteps&, Script&)> kroki;
    std::vector<std::string> komunikaty;
    double konto = 1;
  };
  // kWEuro opens in EUR with no rate, so saving at once is refused for the rate. Picking EUR from
  // the list fills it in, which lets the next case get as far as the currency amount.
  const std::vector<Przypadek> przypadki = {
      {"bez rachunku", kNaleznosc, [](WindowSteps&, Script&) {}, {"Proszę wybrać rachunek bankowy!"}, 99},
      {"pusty tytuł", kNaleznosc, [](WindowSteps& w, Script&) { w.Type("?TYTUL", ""); },
       {"Proszę uzupełnić pole tytułem!"}},
      {"kwota 0", kZaplacona, [](WindowSteps&, Script&) {}, {"Proszę wprowadzić kwotę przelewu!"}},
      {"EUR bez kursu", kWEuro, [](WindowSteps&, Script&) {}, {"Proszę wprowadzić przelicznik waluty!"}},
      {"EUR bez kwoty walutowej", kWEuro,
       [](WindowSteps& w, Script& s) {
         w.Press("?CZY_WALUTA").Type("?WARTOSC_BRUTTO_WAL", "0");
         s.OnWindow("WALUTY_BRW").Pick("?LIST", "EUR");
       },
       {"Proszę wprowadzić walutową kwotę przelewu!"}},
      {"odznaczona waluta po EUR i kwota 0", kWEuro,
       [](WindowSteps& w, Script& s) {
         // The second press unticks the box and opens no list, so one pick is enough. With the
         // currency gone, a zero in the ordinary amount is what gets refused.
         w.Press("?CZY_WALUTA").Press("?CZY_WALUTA").Type("?WARTOSC_BRUTTO", "0");
         s.OnWindow("WALUTY_BRW").Pick("?LIST", "EUR");
       },
       {"Proszę wprowadzić kwotę przelewu!"}},
      {"waluta bazowa", kNaleznosc,
       [](WindowSteps& w, Script& s) {
         // The list refuses the base currency with the first message. The emptied title then makes
         // the save fail too, so this case ends without a document like the others.
         w.Press("?CZY_WALUTA").Type("?TYTUL", "");
         s.OnWindow("WALUTY_BRW").Pick("?LIST", "PLN");
       },
       {"Waluty bazowej nie można wybrać jako waluty obcej!", "Proszę uzupełnić pole tytułem!"}},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    kelda::GLO.ID_KONTA_BANKOWEGO = p.konto;
    Script script;
    Widok v;
    WindowSteps& okno = script.OnWindow("PoleceniePrzelewu");
    p.kroki(okno, script);
    // Cancel comes after the refused save, so the window must still be open to receive it.
    okno.Press("?BUTTON2").Inspect(Zobacz(v)).Press("?CANCEL");
    POLECENIEPRZELEWU(p.id, 0);
    ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
    EXPECT_EQ(kelda::GLOBALRESPONSE, 2);
    EXPECT_EQ(Komunikaty(script), p.komunikaty);
    EXPECT_TRUE(Sent("call VN_DodajDokumentFinansowyPP").empty());
    EXPECT_TRUE(NicNieZapisano());
  }
}

TEST_F(PoleceniePrzelewu, UnTickingTheCurrencyEmptiesItSetsRateOneAndNoCurrencyAmount) {
  Script script;
  Widok v;
  script.OnWindow("PoleceniePrzelewu").Press("?CZY_WALUTA").Press("?CZY_WALUTA").Inspect(Zobacz(v)).Press("?CANCEL");
  script.OnWindow("WALUTY_BRW").Pick("?LIST", "EUR");
  POLECENIEPRZELEWU(kWEuro, 0);
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  EXPECT_EQ(v.waluta, "");
  // The field shows six decimals, while the call carries the rate with eight.
  EXPECT_EQ(v.przelicznik, "1,000000");
  EXPECT_EQ(v.kwotaWal, "0,00");
  EXPECT_FALSE(v.walutaWlaczona);
  EXPECT_TRUE(v.kwotaWlaczona);
}

TEST_F(PoleceniePrzelewu, WhatCannotBeReadOpensNoWindow) {
  // Removes existing marks, so the second case really finds none.
  Db().execute("delete from ZAZNACZONE where UZYCIE = 5");
  struct Przypadek {
    const char* nazwa;
    double id;
    int wybor;
    std::string komunikat;
  };
  for (const Przypadek& p : {Przypadek{"nieznany rozrachunek", 999, 0, "Nie znaleziono rozrachunku o identyfikatorze 999."},
                             Przypadek{"nic nie zaznaczono", 0, 1, "Brak rozrachunków wybranych do przelewu."}}) {
    SCOPED_TRACE(p.nazwa);
    Script script;
    // No window steps are queued, as none should open; the log is searched below to confirm it.
    POLECENIEPRZELEWU(p.id, p.wybor);
    EXPECT_EQ(kelda::GLOBALRESPONSE, 2);
    EXPECT_EQ(Komunikaty(script), std::vector<std::string>{p.komunikat});
    for (const auto& m : script.Log()) EXPECT_NE(m.kind, automation::Shown::Kind::WindowOpened) << m.title;
  }
  // A database that fails while reading: its own text, no window.
  Db().executeNative("drop view ROZRACHUNEK_V");
  Script script;
  POLECENIEPRZELEWU(kNaleznosc, 0);
  EXPECT_EQ(kelda::GLOBALRESPONSE, 2);
  const auto komunikaty = Komunikaty(script);
  ASSERT_EQ(komunikaty.size(), 1u);
  // Only the view's name is looked for, in lower case although the drop spells it in capitals; the
  // rest of the database's wording is left open.
  EXPECT_NE(komunikaty[0].find("rozrachunek_v"), std::string::npos) << komunikaty[0];
}

TEST_F(PoleceniePrzelewu, AFailedCreateKeepsTheWindowOpenPrintsNothingAndWritesNothing) {
  Script script;
  bool otwarte = false;
  // The account is moved to another firm once the window is open: reading has already succeeded,
  // so the failure falls on the create. The print box stays ticked, which gives the later check
  // for "Drukuj" its meaning.
  script.OnWindow("PoleceniePrzelewu")
      .Inspect([](Window&) { Db().execute("update RACHUNEK_FIRMY set ID_FIRMY = 99 where ID_RACHUNKU = 1"); })
      .Press("?BUTTON2")
      .Inspect([&](Window& w) { otwarte = w.IsOpen(); })
      .Press("?CANCEL");
  POLECENIEPRZELEWU(kNaleznosc, 0);
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  EXPECT_TRUE(otwarte);
  EXPECT_EQ(kelda::GLOBALRESPONSE, 2);
  EXPECT_EQ(Komunikaty(script), std::vector<std::string>{"Nie ma rachunku bankowego firmy o identyfikatorze 1."});
  for (const auto& m : script.Log()) EXPECT_NE(m.title, "Drukuj");
  EXPECT_TRUE(NicNieZapisano());
  // The unchanged 2000 shows that no payment was left behind either, which the document count
  // alone would not reveal.
  EXPECT_EQ(Pozostalo(kNaleznosc), "2000");
}

}  // namespace
}  // namespace kv
