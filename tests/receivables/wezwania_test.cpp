// The payment demand (report 102) and the interest note (report 101) printed from the demo
// database, as their traces show them, and the interest function they rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "db/demo/wezwania_demo.h"
#include "frame/dispatchers.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/window.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/variants.h"
#include "shared/run_data.h"
#include "support/printout_test.h"

namespace kv {
namespace {

using kelda::GLO;
using namespace productdb;

// The demo's variants.
constexpr double kZOdsetkami = 1020001, kBezOdsetek = 1020002, kMonit = 1020003, kUwagi = 1020004,
                 kRachunekEur = 1020005, kNotaZUwagami = 1010001;

// Prints demands and interest notes through the report dispatcher with a scripted user, then
// compares the recorded trace, the messages shown and the response code with fixed texts. A test
// sets up its script first, because the questions and browses come up while the report runs, then
// starts the run and reads the trace by element name. The clock, the base currency and the user
// are fixed before each test, since day counts, amounts and marks depend on them. One test calls
// the database's interest function directly, and the amounts it proves come back in the printed
// reports. Variant keys, marks and globals are shared state, so they are cleared around the runs.
class Wezwania : public kvtest::PrintoutTest {
 protected:
  void SetUp() override {
    PrintoutTest::SetUp();
    // The printed days overdue and the interest run up to this day: a settlement due on 31.03.2024
    // is 91 days late on it (30 + 31 + 30). With the real clock the expected amounts would change
    // daily.
    SetClock(ClockOnDay(DateToDay(2024, 6, 30)));
    GLO.DRUKUJTEKSTOWO = 0;
    GLO.WAL_BAZOWA = "PLN";
    GLO.GRUPOWYAUTODRUK = 0;
    GLO.ID_UZYTKOWNIKA = 77;  // a user of no marks of the demo's
    GLO.ID_PRACOWNIKA = 1020001;
  }
  void TearDown() override {
    // The variant's keys are kept outside the fixture, so they are dropped here, or the next test
    // would start with them.
    sulrun::ForgetVariant();
    // 77 is the user set in SetUp and the session number that Zaznacz writes, so the three places
    // have to change together. A mark left behind would add its settlement to the next demand.
    sulrun::FUNCSQL("delete from zaznaczone where id_sesji=77");
    SetClock({});
    PrintoutTest::TearDown();
  }
  // Runs report `numer` for document `id` and returns the response code, which the tests expect to
  // be 1 for a printed report and 2 for a run that ended early. It forgets the loaded keys first,
  // so a test that writes single keys by hand can't go through it and calls EXECVNRAP itself.
  int Drukuj(double numer, double id, double wariant) {
    Wyczysc();
    sulrun::ForgetVariant();
    // A variant of 0 leaves the run with no keys loaded, which is how the tests of wrong ids and
    // of notes without a variant call it.
    if (wariant > 0) sulrun::INICJUJWARIANT(numer, wariant);
    EXECVNRAP(numer, id, 0);
    return kelda::GLOBALRESPONSE;
  }
  // The demo contractors' tax ids, made by the demo's generator.
  static std::string Nip() { return "NIP: " + Value("select NIP from KONTRAHENT where ID_KONTRAHENTA = 1020001"); }
  static std::string Pesel() { return "PESEL: " + Value("select PESEL from KONTRAHENT where ID_KONTRAHENTA = 1020002"); }
  // Marks settlements for the test's own user. A demand started on one settlement then takes the
  // marked ones of the same payer too, so marks have to be deleted between two runs in one test.
  static void Zaznacz(std::initializer_list<long long> ids) {
    for (long long id : ids)
      sulrun::FUNCSQL("insert into zaznaczone (uzycie, id_sesji, id) values (5, 77, " + std::to_string(id) + ")");
  }
};

// The interest function on the demo's tables, cases checked by hand.
TEST_F(Wezwania, InterestFunctionCases) {
  // A settlement paid after the interest day, for the case of a payment after it.
  sulrun::FUNCSQL("insert into ROZRACHUNEK (ID_ROZRACHUNKU, ID_FIRMY, TYP_DOK, NUMER, DATA_WYSTAWIENIA, TERMIN_PLATNOSCI, "
                  "TYP_PLATNIKA, ID_PLATNIKA, WARTOSC_BRUTTO, WARTOSC_BRUTTO_WAL, SYM_WAL) values (1029901, 1, 'h', "
                  "'FV T/1', " + std::to_string(DateToDay(2024, 3, 17)) + ", " + std::to_string(DateToDay(2024, 3, 31)) +
                  ", 'k', 1020001, 2000, 0, '')");
  // The payment of 500 is dated 15.07.2024, after the interest day of 30.06.2024, so on that day
  // the whole 2 000 is still owed: 2 000 × 11,25 % × 91 / 365 = 56,10, with or without interest on
  // late payments.
  sulrun::FUNCSQL("insert into DOKUMENT_FINANSOWY (ID_DOKUMENTU_FINANSOWEGO, ID_FIRMY, NUMER, DATA) values (1029901, 1, "
                  "'BP T/1', " + std::to_string(DateToDay(2024, 7, 15)) + ")");
  // This row ties the payment to the settlement; the function can learn of the 500 only through
  // it.
  sulrun::FUNCSQL("insert into INTER_FIN_ROZRACH (ID_POZYCJI, ID_DOKUMENTU_FINANSOWEGO, ID_ROZRACHUNKU, KWOTA, KWOTA_WAL) "
                  "values (1029901, 1029901, 1029901, 500, 0)");
  const std::int32_t czerwiec = DateToDay(2024, 6, 30);
  // One call of the function per row: the settlement, the table, the interest day, 1 for the
  // settlement's own currency, 1 to add interest on late payments, and the expected text. The
  // first row is 1 000 × 11,25 % × 91 / 365 = 28,05. On the due date itself the result is 0,00,
  // and an unknown settlement or table gives 0,00 as well, not an empty value.
  struct Przypadek {
    const char* co;
    double rozrachunek;
    int tabela;
    std::int32_t dzien;
    int waluta, zaplaty;
    const char* odsetki;
  } przypadki[] = {
      {"1000 zł, termin 31.03.2024", kDemoDemandOwnTable, 1, czerwiec, 0, 0, "28.05"},
      {"tabela 2", kDemoDemandOwnTable, 2, czerwiec, 0, 0, "39.27"},
      {"dzień równy terminowi", kDemoDemandOwnTable, 1, DateToDay(2024, 3, 31), 0, 0, "0.00"},
      {"zmiana stopy w okresie, zaokrąglenie raz", kDemoDemandPrivate, 1, DateToDay(2023, 10, 31), 0, 0, "9.34"},
      {"zapłata w części", kDemoDemandPartPaid, 1, czerwiec, 0, 0, "42.07"},
      {"zapłata w części, od zapłat po terminie", kDemoDemandPartPaid, 1, czerwiec, 0, 1, "46.70"},
      {"zapłata po dniu odsetek", 1029901, 1, czerwiec, 0, 0, "56.10"},
      {"zapłata po dniu odsetek, od zapłat", 1029901, 1, czerwiec, 0, 1, "56.10"},
      {"w euro", kDemoDemandEuro, 1, czerwiec, 1, 0, "28.05"},
      {"w złotych", kDemoDemandEuro, 1, czerwiec, 0, 0, "120.61"},
      {"bez stopy przed 29.05.2020", kDemoDemandOld, 1, DateToDay(2020, 6, 5), 0, 0, "2.03"},
      {"nieznany rozrachunek", 999, 1, czerwiec, 0, 0, "0.00"},
      {"nieznana tabela", kDemoDemandOwnTable, 99, czerwiec, 0, 0, "0.00"},
      {"zapłacony w całości", kDemoDemandLatePaid, 1, czerwiec, 0, 0, "0.00"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.co);
    // The demo's ids are held as double, and std::to_string of a double would put "1020001.000000"
    // into the statement, hence the cast to a whole number.
    EXPECT_EQ(Value("select dbo.VN_Func_PodajKwoteOdsetek(" + std::to_string(static_cast<long long>(p.rozrachunek)) +
                    ", " + std::to_string(p.tabela) + ", " + std::to_string(p.dzien) + ", " + std::to_string(p.waluta) +
                    ", " + std::to_string(p.zaplaty) + ")"),
              p.odsetki);
  }
  // The rows go in the reverse order of their insertion, the link first. The cases above use
  // EXPECT, which doesn't leave the test, so a wrong amount still lets this cleanup run.
  sulrun::FUNCSQL("delete from INTER_FIN_ROZRACH where ID_POZYCJI = 1029901");
  sulrun::FUNCSQL("delete from DOKUMENT_FINANSOWY where ID_DOKUMENTU_FINANSOWEGO = 1029901");
  sulrun::FUNCSQL("delete from ROZRACHUNEK where ID_ROZRACHUNKU = 1029901");
}

// The contractor has table 2 and the variant table 1, so the run asks which to take, and "Tak"
// chooses the variant's. The choice shows in the amount: 1 500 at table 1 gives 42,07, while table
// 2, at 39,27 for each 1 000, would give 58,90.
TEST_F(Wezwania, DemandOfAContractorWithTheVariantsTableAfterTheQuestion) {
  automation::Script script;
  script.AnswerMessage("inną tabelę odsetek", "Tak");
  ASSERT_EQ(Drukuj(102, kDemoDemandPartPaid, kZOdsetkami), 1);
  const std::string nip = Nip();
  EXPECT_EQ(Teksty("NAZWA_PLATNIK"),
            (std::vector<std::string>{"Elektro-Dom Sp. z o.o.", nip, "ul. Dąbrowskiego 77", "60-529 Poznań"}));
  EXPECT_EQ(Jeden("NAGLOWEK"), "Wezwanie do zapłaty");
  EXPECT_EQ(Jeden("VAX:P1"), "FV 102/03/2024");
  EXPECT_EQ(Jeden("VAX:P3"), "2 000,00");
  // The 500 already paid is taken off the 2 000 before interest is counted, and the total below is
  // 1 500,00 + 42,07.
  EXPECT_EQ(Jeden("VAX:P4"), "1 500,00");
  EXPECT_EQ(Jeden("DNI_PO_TERM"), "91");
  EXPECT_EQ(Jeden("ODSETKI_ROZRACH"), "42,07");  // table 1 of the variant, not the contractor's 2
  EXPECT_EQ(Jeden("RAZEM"), "1 542,07");
  EXPECT_EQ(Jeden("SLOWNIE_TEKST"), "jeden tysiąc pięćset czterdzieści dwa złote 07/100");
  EXPECT_EQ(Jeden("KONTO_BANKU").find(' '), 2u);  // check digits, a blank, the number as stored
  EXPECT_EQ(Jeden("WYSTAWIAJACY"), "Tomasz Zieliński");
  EXPECT_TRUE(Ma("\"pieczęć, podpis\""));
  EXPECT_EQ(GLO.SUBJECT.clip(), "Wezwanie do zapłaty");
  // The slashes of the document number become "_" as well, so the number can't be read as folders
  // in the file's path.
  EXPECT_EQ(NAZWARAPORTUPDF.clip(), "Wezwanie_do_zapłaty_FV_102_03_2024");  // the output step puts "_" for blanks
  EXPECT_TRUE(script.Failures().empty());
}

// The question comes before the first printed element, so refusing the variant's table leaves an
// empty trace and the response 2. It doesn't fall back to the contractor's own table.
TEST_F(Wezwania, TheTableQuestionAnsweredNoEndsTheRunNotCompleted) {
  automation::Script script;
  script.AnswerMessage("inną tabelę odsetek", "Nie");
  EXPECT_EQ(Drukuj(102, kDemoDemandPartPaid, kZOdsetkami), 2);
  EXPECT_TRUE(slad.empty());
}

// Which interest table a demand takes, and whether it asks.
TEST_F(Wezwania, InterestTableDecision) {
  // The cases in which no question is needed: both sides name table 2, the variant has interest
  // switched off, or the contractor has no table and the variant's is taken.
  struct Przypadek {
    const char* co;
    double rozrachunek, wariant;
    const char* odsetki;
    bool pytanie;
  } przypadki[] = {
      {"tabela kontrahenta równa tabeli wariantu: bez pytania", kDemoDemandOwnTable, kRachunekEur, "39,27", false},
      {"wariant bez tabeli odsetek nie drukuje odsetek", kDemoDemandOwnTable, kBezOdsetek, "", false},
      {"kontrahent bez tabeli: tabela wariantu", kDemoDemandEuro, kZOdsetkami, "28,05", false},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.co);
    automation::Script script;
    // The euro settlement needs this answer: 1 000 EUR give the expected 28,05, whereas printing
    // in PLN would give 120,61.
    script.AnswerMessage("W jakiej walucie", "EUR");
    ASSERT_EQ(Drukuj(102, p.rozrachunek, p.wariant), 1);
    // Without interest the column isn't printed at all, and the missing element is compared as an
    // empty text.
    EXPECT_EQ(Teksty("ODSETKI_ROZRACH").empty() ? "": Jeden("ODSETKI_ROZRACH"), p.odsetki);
    bool pytano = false;
    // Looks for the table question by a part of its text, so that the currency question of the
    // euro case doesn't count as one.
    for (const auto& k : Komunikaty(script)) pytano |= k.find("inną tabelę odsetek") != std::string::npos;
    EXPECT_EQ(pytano, p.pytanie);
  }
}

// With interest on and no table on either side the user has to choose one in the browse.
// Cancelling doesn't stop the report: it still completes with 1, prints 0,00 and tells the user
// why.
TEST_F(Wezwania, WithoutATableTheBrowseOpensAndItsCancelLeavesInterestAtZero) {
  // Interest on, no table in the variant, a contractor without one.
  for (bool wybrano : {true, false}) {
    SCOPED_TRACE(wybrano ? "wybrana tabela": "anulowana");
    automation::Script script;
    if (wybrano) script.OnWindow("TABELA_ODSETEK_BRW").Pick("?LIST", "Odsetki ustawowe za opóźnienie");
    else script.OnWindow("TABELA_ODSETEK_BRW").Press("?CLOSE");
    Wyczysc();
    sulrun::ForgetVariant();
    // Written after ForgetVariant, which would otherwise drop it. It is the one key set, so no
    // interest table comes from a variant.
    sulrun::ZAPISZWARTOSCPARAMETRU("DrukujOdsetki", "1");
    EXECVNRAP(102, kDemoDemandPrivate, 0);
    ASSERT_EQ(kelda::GLOBALRESPONSE, 1);
    EXPECT_EQ(Jeden("ODSETKI_ROZRACH"), wybrano ? "84,23" : "0,00");
    const auto k = Komunikaty(script);
    EXPECT_EQ(k, wybrano ? std::vector<std::string>{}
                         : std::vector<std::string>{"Nie wybrano tabeli odsetek!\nBrak możliwości naliczenia odsetek."});
  }
}

// A group run asks for the table once and the rest of the group takes it; an interactive demand
// meanwhile neither takes the group's table nor skips its own choice.
TEST_F(Wezwania, TheGroupsTableIsAskedOnceAndIsTheGroupRunsOnly) {
  // 0 stands for no table chosen yet. A number left from an earlier run would keep the browse from
  // opening and the count below at 0.
  TABELAODSETEKGRUPY = 0;
  int przegladow = 0;
  automation::Script script;
  script.OnWindow("TABELA_ODSETEK_BRW")
      .Inspect([&](runtime::Window&) { ++przegladow; })
      .Pick("?LIST", "Odsetki ustawowe za opóźnienie");
  // Prints one demand with interest on and no table in the variant, so that the table can come
  // only from the browse or from the group's choice.
  const auto naOdsetki = [this](double id) {
    Wyczysc();
    sulrun::ForgetVariant();
    sulrun::ZAPISZWARTOSCPARAMETRU("DrukujOdsetki", "1");
    EXECVNRAP(102, id, 0);
    return kelda::GLOBALRESPONSE;
  };
  // The run counts as a group run by this mark of the thread together with the global below; both
  // are set here and both cleared before the interactive part.
  WatekWydrukuGrupowego() = true;
  GLO.GRUPOWYAUTODRUK = 1;
  EXPECT_EQ(naOdsetki(kDemoDemandPrivate), 1);
  EXPECT_EQ(Jeden("ODSETKI_ROZRACH"), "84,23");
  EXPECT_EQ(naOdsetki(kDemoDemandOffice), 1);  // no browse: the group's table 1
  EXPECT_EQ(Jeden("ODSETKI_ROZRACH"), "24,41");  // 1 200,00 × 66 days × 11,25 %
  // Two demands, one opening of the browse: the second took the remembered table 1.
  EXPECT_EQ(przegladow, 1);
  EXPECT_EQ(TABELAODSETEKGRUPY.get(), 1);
  // The same thread outside the group run: its own choice, here none.
  WatekWydrukuGrupowego() = false;
  GLO.GRUPOWYAUTODRUK = 0;
  // This script cancels the browse, unlike the first one, which would pick a table. The 0,00 below
  // therefore shows that the browse was opened again and that the group's table, which would give
  // 24,41, was not used.
  automation::Script interaktywny;
  interaktywny.OnWindow("TABELA_ODSETEK_BRW").Press("?CLOSE");
  EXPECT_EQ(naOdsetki(kDemoDemandOffice), 1);
  EXPECT_EQ(Jeden("ODSETKI_ROZRACH"), "0,00");
  EXPECT_TRUE(interaktywny.Failures().empty());
  // Back to no choice, so that a later group run asks again.
  TABELAODSETEKGRUPY = 0;
}

// The payer block by the payer's kind and the contractor's address option.
TEST_F(Wezwania, PayerBlocks) {
  const std::string nip = Nip(), pesel = Pesel();
  // `blok` is the payer block line by line in its printed order, and a null `ostrzezenie` means
  // that no message may appear. A missing delivery address is reported inside the block itself,
  // while an employee without an address for the settlement's day gets a message and a block of
  // the name alone. The report completes in both cases.
  struct Przypadek {
    const char* co;
    double rozrachunek, wariant;
    std::vector<std::string> blok;
    const char* ostrzezenie;
  } przypadki[] = {
      {"adres dostawy: kod i miejscowość, potem ulica", kDemoDemandOwnTable, kRachunekEur,
       {"Elektro-Dom Sp. z o.o.", nip, "62-020 Swarzędz", "ul. Rabowicka 15"}, nullptr},
      {"bez miejsca dostawy", kDemoDemandPrivate, kRachunekEur,
       {"Piotr Kaczmarczyk", pesel, "Brak adresu miejsca dostawy!"}, nullptr},
      {"adres korespondencyjny", kDemoDemandOwnTable, kUwagi,
       {"Elektro-Dom Sp. z o.o.", nip, "skr. poczt. 112", "60-950 Poznań"}, nullptr},
      {"pracownik z adresem w dniu rozrachunku", kDemoDemandEmployee, kBezOdsetek,
       {"Tomasz Adam Zieliński", "ul. Bałtycka 14/7", "61-131 Poznań"}, nullptr},
      {"pracownik: rozrachunek sprzed zameldowania", kDemoDemandEmployeeEarly, kBezOdsetek, {"Tomasz Adam Zieliński"},
       "Brak adresu lub data dokumentu jest wcześniejsza niż data zameldowania!"},
      {"urząd", kDemoDemandOffice, kBezOdsetek, {"Urząd Skarbowy Poznań-Wilda", "ul. Dolna Wilda 80", "61-558 Poznań"},
       nullptr},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.co);
    automation::Script script;
    ASSERT_EQ(Drukuj(102, p.rozrachunek, p.wariant), 1);
    EXPECT_EQ(Teksty("NAZWA_PLATNIK"), p.blok);
    const auto k = Komunikaty(script);
    if (p.ostrzezenie) EXPECT_EQ(k, std::vector<std::string>{p.ostrzezenie});
    else EXPECT_TRUE(k.empty());
  }
}

// The remarks variant has interest switched off, so the column, its sum and its heading are left
// out and the frames get narrower to match. The same run checks the variant's other settings: the
// payer's shift, the second line of the firm and the remarks.
TEST_F(Wezwania, WithoutInterestTheFramesEndAtTheRuleBeforeTheColumnAndTheRemarksPrint) {
  automation::Script script;
  ASSERT_EQ(Drukuj(102, kDemoDemandOwnTable, kUwagi), 1);
  EXPECT_TRUE(Teksty("ODSETKI_ROZRACH").empty());
  EXPECT_TRUE(Teksty("SUMA_ODSETEK").empty());
  EXPECT_TRUE(Teksty("STRING26").empty());
  // Band positions are the report's left margin (450) plus the layout's.
  for (const char* ramka : {"BOX1", "BOX2"}) {
    // ASSERT, because the next two lines index the first element and would read past the end of an
    // empty list.
    ASSERT_EQ(Elementy(ramka).size(), 1u) << ramka;
    EXPECT_EQ(Elementy(ramka)[0].x, 450 + 202) << ramka;
    // The width is the distance from the frame's left edge at 202 to the rule at 5583, that is
    // 5381; the margin of 450 moves the frame but doesn't widen it.
    EXPECT_EQ(Elementy(ramka)[0].w, 5583 - 202) << ramka;
  }
  // With no interest added the total has to equal the sum of the items. Both are compared as
  // amounts, not as texts.
  EXPECT_EQ(Kwota(Jeden("RAZEM")), Kwota(Jeden("RAZ_POZ")));
  // The payer 20 mm to the right (the report's units then are whole millimetres).
  ASSERT_FALSE(Elementy("NAZWA_PLATNIK").empty());
  // 450 + 1360 is the unshifted place, and 20 mm are 787 thousandths of an inch (20 / 25,4 ×
  // 1000). The tolerance of 40 is about one millimetre, the most that rounding to whole
  // millimetres can move it.
  EXPECT_NEAR(Elementy("NAZWA_PLATNIK")[0].x, 450 + 1360 + 787, 40);
  EXPECT_EQ(Jeden("PAR:FIRMACD"), "Dział Windykacji Należności");
  // The remarks instead of the seven-day sentence, the continuation in a band of its own.
  EXPECT_EQ(Teksty("PAR:OPIS"), (std::vector<std::string>{"Prosimy o kontakt z działem windykacji: tel. 61 852 14 20.",
                                                           "Wpłaty dokonane po dniu wystawienia wezwania prosimy uznać za niebyłe."}));
  // The element may be missing or printed blank; either way the sentence doesn't show.
  EXPECT_TRUE(Teksty("STRING72").empty() || Jeden("STRING72").empty());
  EXPECT_TRUE(Teksty("WYSTAWIAJACY").empty() || Jeden("WYSTAWIAJACY").empty());
}

// The first remark alone decides about the seven-day sentence: with `Opis` filled it goes, with
// just `OpisCD` filled it stays, next to the continuation.
TEST_F(Wezwania, RemarksCombinations) {
  struct Przypadek {
    const char* co;
    const char* opis;
    const char* opisCd;
    std::vector<std::string> uwagi;
    bool siedemDni;
  } przypadki[] = {
      {"tylko ciąg dalszy: zdanie o siedmiu dniach zostaje", "", "Dalsze uwagi.", {"Dalsze uwagi."}, true},
      {"tylko uwagi", "Uwagi.", "", {"Uwagi."}, false},
      {"bez uwag", "", "", {}, true},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.co);
    automation::Script script;
    Wyczysc();
    sulrun::ForgetVariant();
    // On in all three cases, even the one without remarks, so the difference comes from the texts
    // and not from the switch.
    sulrun::ZAPISZWARTOSCPARAMETRU("DrukujWlasnyOpis", "1");
    sulrun::ZAPISZWARTOSCPARAMETRU("Opis", p.opis);
    sulrun::ZAPISZWARTOSCPARAMETRU("OpisCD", p.opisCd);
    EXECVNRAP(102, kDemoDemandOffice, 0);
    ASSERT_EQ(kelda::GLOBALRESPONSE, 1);
    // An empty remark prints no band, so the list has one element when one text is filled and none
    // when both are empty.
    EXPECT_EQ(Teksty("PAR:OPIS"), p.uwagi);
    EXPECT_EQ(Ma("w ciągu 7 dni od daty otrzymania niniejszego wezwania."), p.siedemDni);
  }
}

TEST_F(Wezwania, ReminderWithInterestOnLatePayments) {
  automation::Script script;
  script.AnswerMessage("inną tabelę odsetek", "Tak");
  ASSERT_EQ(Drukuj(102, kDemoDemandPartPaid, kMonit), 1);
  EXPECT_EQ(Jeden("NAGLOWEK"), "Monit do zapłaty");
  EXPECT_EQ(Jeden("STRING7"), "wzywa o uregulowanie należności za faktury (rachunki) wg przedstawionego poniżej zestawienia:");
  EXPECT_EQ(Jeden("STRING72"), "w ciągu 7 dni od daty otrzymania niniejszego monitu.");
  // The demand's interest plus that on the 500 paid on 30.04.2024, 30 days late: 42,072 + 4,623 =
  // 46,695, rounded once to 46,70. Rounding the two parts first would give 46,69.
  EXPECT_EQ(Jeden("ODSETKI_ROZRACH"), "46,70");
  EXPECT_EQ(GLO.SUBJECT.clip(), "Monit do zapłaty");
}

// The answer changes the whole document, not just the interest: in EUR the total is 1 000,00 +
// 28,05 and in PLN 4 300,00 + 120,61, each spelled in its own currency. Nothing is paid yet, so
// the value and the amount left are equal.
TEST_F(Wezwania, BothCurrencyButtons) {
  struct Przypadek {
    const char* przycisk;
    const char* wartosc;
    const char* odsetki;
    const char* slownie;
  } przypadki[] = {
      {"EUR", "1 000,00", "28,05", "jeden tysiąc dwadzieścia osiem euro 05/100"},
      {"PLN", "4 300,00", "120,61", "cztery tysiące czterysta dwadzieścia złotych 61/100"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.przycisk);
    automation::Script script;
    script.AnswerMessage("W jakiej walucie drukować dokument?", p.przycisk);
    ASSERT_EQ(Drukuj(102, kDemoDemandEuro, kZOdsetkami), 1);
    EXPECT_EQ(Jeden("VAX:P3"), p.wartosc);
    EXPECT_EQ(Jeden("VAX:P4"), p.wartosc);
    EXPECT_EQ(Jeden("ODSETKI_ROZRACH"), p.odsetki);
    EXPECT_EQ(Jeden("SLOWNIE_TEKST"), p.slownie);
    std::vector<std::vector<std::string>> przyciski;
    for (const auto& m : script.Log())
      if (m.kind == automation::Shown::Kind::Message) przyciski.push_back(m.buttons);
    // The list holds the buttons of each message shown, so this also proves that the question came
    // once and that no other message did.
    EXPECT_EQ(przyciski, (std::vector<std::vector<std::string>>{{"PLN", "EUR"}}));
  }
}

TEST_F(Wezwania, MarkedSettlementsOfThePayerOnlyAndSeveralCurrenciesInTheBase) {
  {
    SCOPED_TRACE("dwóch płatników");
    automation::Script script;
    script.AnswerMessage("inną tabelę odsetek", "Tak");
    // Two of the three belong to the payer of the demand. The third is left out of the printout
    // and counted in the message checked below.
    Zaznacz({1020001, 1020002, 1020003});
    ASSERT_EQ(Drukuj(102, kDemoDemandOwnTable, kZOdsetkami), 1);
    EXPECT_EQ(Teksty("VAX:P1"), (std::vector<std::string>{"FV 101/03/2024", "FV 102/03/2024"}));
    const auto k = Komunikaty(script);
    EXPECT_NE(std::find(k.begin(), k.end(), "Pominięto zaznaczone rozrachunki innych płatników: 1."), k.end());
    // RAZEM = RAZ_POZ + SUMA_ODSETEK to the grosz: 2 500,00 + 28,05 + 42,07.
    EXPECT_EQ(Jeden("RAZ_POZ"), "2 500,00");
    EXPECT_EQ(Jeden("SUMA_ODSETEK"), "70,12");
    EXPECT_EQ(Jeden("RAZEM"), "2 570,12");
    // Otherwise these three would still be marked in the next block, which needs exactly its own
    // two.
    sulrun::FUNCSQL("delete from zaznaczone where id_sesji=77");
  }
  {
    SCOPED_TRACE("dwie waluty jednego płatnika: w walucie bazowej, bez pytania");
    automation::Script script;
    Zaznacz({1020005, 1020022});
    // Both settlements are in euro in the demo; clearing one symbol gives the payer two
    // currencies. The symbol is put back right after the run, since the other tests read the same
    // row.
    sulrun::FUNCSQL("update ROZRACHUNEK set SYM_WAL='' where ID_ROZRACHUNKU=1020022");
    ASSERT_EQ(Drukuj(102, kDemoDemandEuro, kBezOdsetek), 1);
    sulrun::FUNCSQL("update ROZRACHUNEK set SYM_WAL='EUR' where ID_ROZRACHUNKU=1020022");
    EXPECT_EQ(Teksty("VAX:P3").size(), 2u);
    EXPECT_TRUE(Komunikaty(script).empty());
    // The sum is in PLN: 4 300,00 for the euro settlement, as in the test of both buttons, and
    // 7,99 for the other one.
    EXPECT_EQ(Jeden("RAZ_WAR"), "4 307,99");
  }
}

// A wrong id ends the run with 2, one message and an empty trace. The last case has an existing
// settlement of the wrong kind, so the note report checks more than whether the id is found.
TEST_F(Wezwania, BadDocumentIds) {
  struct Przypadek {
    double numer, id;
    const char* komunikat;
  } przypadki[] = {
      {102, 999, "Nie znaleziono rozrachunku o identyfikatorze 999."},
      {101, 999, "Nie znaleziono rozrachunku o identyfikatorze 999."},
      {101, kDemoDemandOwnTable, "Rozrachunek nr FV 101/03/2024 nie jest notą odsetkową."},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.komunikat);
    automation::Script script;
    EXPECT_EQ(Drukuj(p.numer, p.id, 0), 2);
    EXPECT_TRUE(slad.empty());
    EXPECT_EQ(Komunikaty(script), std::vector<std::string>{p.komunikat});
  }
}

TEST_F(Wezwania, NoteWithLatePaymentsInOrderAndTheCountryPrefix) {
  automation::Script script;
  ASSERT_EQ(Drukuj(101, kDemoNote, kNotaZUwagami), 1);
  EXPECT_EQ(Jeden("ROZ:NUMER"), "NO 1/06/2024");
  // The note puts the postcode and town before the street and prints no tax id, unlike the demand
  // to the same contractor.
  EXPECT_EQ(Teksty("NAZWA_PLATNIK"),
            (std::vector<std::string>{"Elektro-Dom Sp. z o.o.", "60-529 Poznań", "ul. Dąbrowskiego 77"}));
  // By due date: the February invoice first; the payment on its due date is not listed.
  EXPECT_EQ(Teksty("VAX:P1"), (std::vector<std::string>{"FV 55/02/2024", "FV 102/03/2024"}));
  // Interest starts on the day after the due date: the invoice due on 31.03.2024 has 01.04.2024
  // here.
  EXPECT_EQ(Teksty("DATA_OD"), (std::vector<std::string>{"01.03.2024", "01.04.2024"}));
  EXPECT_EQ(Teksty("VAX:P6:2"), (std::vector<std::string>{"15.04.2024", "30.04.2024"}));
  // The second amount is the 500 paid 30 days late at the rate of table 2: 500 × 15,75 % × 30 /
  // 365 = 6,47. With 59,55 it makes the note's 66,02.
  EXPECT_EQ(Teksty("VAX:P8"), (std::vector<std::string>{"59,55", "6,47"}));
  EXPECT_EQ(Teksty("SUMA_NOTY"), std::vector<std::string>{"66,02"});
  EXPECT_EQ(Teksty("SUMA_NOTY:2"), std::vector<std::string>{"66,02"});
  EXPECT_EQ(Jeden("SLOWNIE_TEKST"), "sześćdziesiąt sześć złotych 02/100");
  const std::string konto = Jeden("KONTO_BANKU");
  EXPECT_EQ(konto.substr(0, 4), "PL20");  // the country symbol directly before the grouped account
  // "PL" and two check digits, then six groups of a blank and four digits: 4 + 6 × 5 = 34.
  EXPECT_EQ(konto.size(), 34u);
  EXPECT_EQ(Jeden("PAR:OPIS"), "Nota płatna w terminie 14 dni od daty otrzymania.");
  EXPECT_EQ(GLO.SUBJECT.clip(), "Nota odsetkowa nr NO 1/06/2024");
  EXPECT_TRUE(Ma("\"Nota odsetkowa numer:\""));
  EXPECT_TRUE(Ma("\"Suma odsetek:\""));
}

// Two edge cases of the note: one in a foreign currency, whose lines, sum and words all stay in
// euro, and one that has no late payments to list.
TEST_F(Wezwania, NoteInEuroSpellsItsOwnAmountAndANoteWithoutLatePayments) {
  {
    automation::Script script;
    ASSERT_EQ(Drukuj(101, kDemoNoteEuro, 0), 1);
    EXPECT_EQ(Teksty("SUMA_NOTY"), std::vector<std::string>{"1,85"});
    EXPECT_EQ(Jeden("SLOWNIE_TEKST"), "jedno euro 85/100");
    // The lines in the note's currency too: 800,00 EUR, 300,00 EUR paid, 1,85 EUR of interest.
    EXPECT_EQ(Teksty("VAX:P1"), std::vector<std::string>{"FUE 15/04/2024"});
    EXPECT_EQ(Jeden("VAX:P3"), "800,00");
    EXPECT_EQ(Jeden("VAX:P7"), "300,00");
    EXPECT_EQ(Jeden("VAX:P8"), "1,85");
  }
  {
    automation::Script script;
    ASSERT_EQ(Drukuj(101, kDemoNoteEmpty, 0), 1);
    EXPECT_TRUE(Teksty("ROZ:NUMER").empty());  // D1 goes with the first line
    EXPECT_TRUE(Teksty("VAX:P1").empty());
    // There are no lines to add up, so the 25,00 can't be a sum of printed lines. The sum and the
    // signature still print, although the heading with the number doesn't.
    EXPECT_EQ(Jeden("SUMA_NOTY"), "25,00");
    EXPECT_TRUE(Ma("\"pieczęć, podpis\""));
  }
}

}  // namespace
}  // namespace kv
