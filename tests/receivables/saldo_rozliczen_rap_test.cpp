// The balances of settlements of report 104 as their traces show them, on the demo database: the
// four members from the statements menu (periods, sides, currencies, zero rules, pages) and from the
// settlements list (filters, date conditions, marks and widening, employees and offices), and what
// they refuse.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "db/demo/receivables_demo.h"
#include "frame/dispatchers.h"
#include "frame/report_frame.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/report/page_painter.h"
#include "platform/runtime/report/printer.h"
#include "platform/runtime/utf8.h"
#include "platform/sulrun/config.h"
#include "platform/sulrun/marks.h"
#include "platform/sulrun/variants.h"
#include "receivables/saldo_rozliczen.h"
#include "receivables/slad_salda.h"
#include "receivables/test_salda.h"
#include "support/printout_test.h"

namespace kv {
namespace {

using kelda::GLO;
using kelda::PRL;
using kvtest::CzytajSaldo;
using kvtest::Kwota;
using kvtest::Przytnij;
using kvtest::Saldo;
using kvtest::WierszSalda;

// The day on which the printouts are dated, as a day number. Expected conditions and bounds are
// counted from it.
const DayNumber kDzis = DateToDay(2024, 6, 30);
// A date condition of the statements.
std::string Miedzy(DayNumber od, DayNumber doDnia) {
  // Gives the condition as it stands in the SQL sent, with both ends included and dates as day
  // numbers, so tests can look for it in the captured statement.
  return "A.DATA_WYSTAWIENIA between " + std::to_string(od) + " AND " + std::to_string(doDnia);
}

// Long enough to be printed in several slices, which makes it the test case for wrapping and for
// lookups that ignore blanks.
const std::string kElektromet = "Przedsiębiorstwo Produkcyjno-Handlowo-Usługowe „ELEKTROMET-INSTAL”";

// The keys of a variant of report 104.
struct Wariant {
  // Tests fill this struct by position as well as by field name, so the order of the fields
  // matters. The defaults give the full range, both sides, the base currency and no zero rules.
  std::string zakres = "pełny zakres";
  // Zero stands for a bound that is not given. Named ranges such as "marzec" are passed with an
  // end of 0 and still print up to the last day of the month.
  DayNumber od = 0, doDnia = 0;
  // The titles show the meaning of the values: 0 is both sides, 1 customers, 2 suppliers.
  int strona = 0;        // OdbiorcaDostawca
  int walutowe = 0;      // SaldoWalutowe
  int bezZerowych = 0;   // PominPozycjeZerowe
  int zeraSpacje = 0;    // ZamienZeraNaSpacje
  int wlasnyOkres = 1;   // CzyZakresDat
};

class SaldaRozliczen : public kvtest::TestSalda {
 protected:
  // Prints report 104 with a variant of these keys as the dispatcher runs it; GLOBALRESPONSE.
  int Drukuj(const Wariant& w) {
    return DrukujRaport(104, kvtest::KluczeSalda(std::to_string(w.wlasnyOkres), w.zakres, w.od, w.doDnia,
                                                 w.bezZerowych, w.zeraSpacje, w.strona, std::to_string(w.walutowe)));
  }
  // The rows of `saldo` of a section, and their sums by field.
  static Decimal Suma(const std::vector<const WierszSalda*>& wiersze, const std::string& pole) {
    Decimal s;
    for (const auto* w : wiersze) s += Kwota(w->kwoty.at(pole));
    return s;
  }
  // The star takes rows of every currency. The pointers lead into saldo.wiersze and are good until
  // the next Drukuj fills saldo again.
  std::vector<const WierszSalda*> Wszystkie(const std::string& waluta = "*") const {
    std::vector<const WierszSalda*> out;
    for (const auto& w : saldo.wiersze)
      if (waluta == "*" || w.waluta == waluta) out.push_back(&w);
    return out;
  }
  // The row of a payer whose name begins with `poczatek` (blanks not counting: a name cut inside a
  // word reads with a blank between its slices).
  const WierszSalda& Jeden(const std::string& poczatek, const std::string& waluta = "*") const {
    // Static because it is returned by reference. A payer that is not printed comes back as this
    // row, so tests check for absence by the name "(brak)". If several rows match, the first one
    // printed wins.
    static const WierszSalda brak{"(brak)", {}, {}, {}, {}, 0};
    for (const auto& w : saldo.wiersze)
      if (BezOdstepow(w.nazwa).rfind(BezOdstepow(poczatek), 0) == 0 && (waluta == "*" || w.waluta == waluta))
        return w;
    return brak;
  }
  // Works on its own copy and removes plain blanks only. Line breaks stay, so a name that still
  // contains one is not found by Jeden.
  static std::string BezOdstepow(std::string s) {
    std::erase(s, ' ');
    return s;
  }
  // The currencies of the sections in order (a page that continues a section repeats its line).
  std::vector<std::string> Sekcje() const {
    // Merges neighbouring repeats only: EUR, EUR, PLN becomes EUR, PLN, while a currency that came
    // back after another one would show twice and fail the comparison.
    std::vector<std::string> out;
    for (const auto& w : saldo.waluty)
      if (out.empty() || out.back() != w) out.push_back(w);
    return out;
  }
  // An amount of a row as printed; a blank one prints nothing.
  static std::string Pole(const WierszSalda& w, const std::string& pole) {
    // A label that was not printed and a label printed as blanks both read as "", so tests need
    // not tell the two apart.
    auto it = w.kwoty.find(pole);
    return it == w.kwoty.end() ? "" : Przytnij(it->second);
  }
};

// Every total the sum of the rows printed above it, to the grosz.
void SumyZWierszy(const std::vector<const WierszSalda*>& wiersze, const kvtest::SumySalda& sumy) {
  // Pairs each total with its column. The labels alternate between the purchase side and the sales
  // side: opening balance, documents, payments, and then the closing balances in L7 and L8.
  const std::map<std::string, std::string> pola = {{"L1", "VAX:P4"}, {"L2", "VAX:P5"}, {"L3", "VAX:P6"},
                                                   {"L4", "VAX:P7"}, {"L5", "VAX:P8"}, {"L6", "VAX:P9"},
                                                   {"L7", "NSALDO_ZAKUP"}, {"L8", "NSALDO_SPRZEDAZ"},
                                                   {"NSUMSALDO", "NSALDO"}};
  for (const auto& [suma, pole] : pola) {
    // The members print different sets of totals, and a total that this one lacks is not an error
    // here.
    if (!sumy.kwoty.count(suma)) continue;
    Decimal s;
    for (const auto* w : wiersze)
      if (w->kwoty.count(pole)) s += Kwota(w->kwoty.at(pole));
    // Amounts missing from a row were counted as zero, so the check also holds when zeros are
    // printed as blanks.
    EXPECT_EQ(Kwota(sumy.kwoty.at(suma)), s) << suma << " waluta " << sumy.waluta;
  }
}

TEST_F(SaldaRozliczen, TheFullRangeOfTheStatementsMenuIsWhatRemainsOfEverySettlement) {
  automation::Script script;
  ASSERT_EQ(Drukuj({}), 1) << ::testing::PrintToString(script.Failures());
  EXPECT_EQ(saldo.pola["TYTUL"], "SALDA ROZLICZEŃ Z KONTRAHENTAMI");
  EXPECT_EQ(saldo.pola["TYTULSTOPKI"], "SALDA ROZLICZEŃ Z KONTRAHENTAMI");
  EXPECT_EQ(saldo.pola["DATAWYDRUKU"], "30.06.2024");
  EXPECT_EQ(saldo.pola["CZAKRESOPIS"], "pełny zakres");
  EXPECT_EQ(saldo.pola["NFIRMY"], Value("select NAZWA_PELNA from FIRMA where ID_FIRMY = 1"));
  EXPECT_EQ(saldo.pola["STOPKA"], "Wydrukowano z programu Orvane dla Windows (wersja 1.23.4) dnia 30.06.2024");
  EXPECT_EQ(saldo.pola["NAPISSALDAPOCZATKOWEGO"], "Saldo poczatkowe");
  EXPECT_EQ(saldo.pola["NAPISSALDATRANSAKCJI"], "Saldo na 30.06.2024");
  EXPECT_EQ(saldo.parametry, (std::vector<std::pair<std::string, std::string>>{
                                 {"Wariant:", "wydruk w walucie bazowej - PLN"}}));
  EXPECT_EQ(tytul, "Salda rozliczeń z kontrahentami");
  EXPECT_EQ(GLO.SUBJECT.clip(), "Saldo rozliczeń z kontrahentami");
  EXPECT_EQ(GLO.EMAILADRESS.clip(), "");

  // The statements menu lists contractors only; the net balance of all is what remains of the
  // receivables less what remains of the payables.
  for (const auto& w : saldo.wiersze) EXPECT_EQ(w.sekcja, "Kontrahent:") << w.nazwa;
  // Stops the test if the total is missing or doubled, because its only element is used right
  // below.
  ASSERT_EQ(saldo.sumy.size(), 1u);
  SumyZWierszy(Wszystkie(), saldo.sumy[0]);
  // Receivables, 'N', count as plus and payables, 'Z', as minus, the same sign that the net column
  // of the report uses.
  const Decimal pozostalo = *Decimal::Parse(Value(
      "select sum(case when RODZAJ = 'N' then POZOSTALO else -POZOSTALO end) from ROZRACHUNEK_V "
      "where TYP_PLATNIKA = 'k' and ID_FIRMY = 1 and RODZAJ in ('N', 'Z')"));
  EXPECT_EQ(Kwota(saldo.sumy[0].kwoty.at("NSUMSALDO")), pozostalo);
  EXPECT_EQ(Kwota(saldo.sumy[0].kwoty.at("L1")), Decimal(0));  // no opening balance

  // Names: the NIP or the PESEL after a comma; a NULL part blanks nothing; line breaks cleaned.
  EXPECT_EQ(BezOdstepow(Jeden(kElektromet).nazwa),
            BezOdstepow(Value("select NAZWA_PELNA from KONTRAHENT where ID_KONTRAHENTA = 1040001") + ", N:" +
                        Value("select NIP from KONTRAHENT where ID_KONTRAHENTA = 1040001")));
  // The limit counts characters, not bytes, since a Polish letter takes two bytes in UTF-8. With
  // both sides printed the name column holds 25 of them.
  for (const auto& s : Jeden(kElektromet).wycinki) EXPECT_LE(utf8::Length(s), 25u) << s;
  // The contractor has no NIP, and its mark is still printed with nothing after it. The next line
  // shows the same for a PESEL.
  EXPECT_EQ(Jeden("Kowalczyk i Syn").nazwa, "Kowalczyk i Syn Instalacje s.c., N:");
  EXPECT_EQ(Jeden("Jan Nowicki").nazwa, "Jan Nowicki, P:");
  // The first 40 bytes end just before the last dot of "z o.o.", so the check covers the name and
  // leaves the identifier out.
  EXPECT_EQ(Jeden("Hurtownia Elektryczna VOLT-MAX").nazwa.substr(0, 40), "Hurtownia Elektryczna VOLT-MAX Sp. z o.o");
  // The name has a line break in the database. Jeden ignores blanks, so the row is found whether
  // the break became a blank or nothing, but not if the break itself was left in.
  EXPECT_NE(Jeden("Zakład ElektroinstalacyjnyMarek Sowa").nazwa, "(brak)");
  EXPECT_TRUE(script.Failures().empty());
}

TEST_F(SaldaRozliczen, ThePeriodsSetTheOpeningBalanceTheMovementsAndTheHeadings) {
  struct Przypadek {
    const char* co;
    Wariant w;
    std::string opis, otwarcie, zamkniecie;
    // The four obey opening + documents - payments = closing. In the range 01.12.2023 - 31.01.2024
    // that is 12 300 + 8 610 - 12 300 = 8 610.
    std::vector<std::string> elektromet;  // opening, documents, payments, closing; {} not listed
    // The first condition covers the opening balance and ends the day before the period starts:
    // for March 2023 it runs from 0 to 28.02.2023. Without a start it is "between 0 AND 0".
    std::vector<std::string> warunki;     // parts of the statement sent
  } przypadki[] = {
      {"pełny zakres", {}, "pełny zakres", "początkowe", "30.06.2024", {"0,00", "20 910,00", "17 300,00", "3 610,00"},
       {"AND A.DATA_WYSTAWIENIA between 0 AND 0"}},
      {"marzec 2023", {"marzec", DateToDay(2023, 3, 1), 0}, "marzec 2023 roku", "28.02.2023", "31.03.2023", {},
       {Miedzy(0, DateToDay(2023, 2, 28)), Miedzy(DateToDay(2023, 3, 1), DateToDay(2023, 3, 31))}},
      {"1 kwartał 2024", {"1 kwartał", DateToDay(2024, 1, 1), DateToDay(2024, 3, 31)}, "1 kwartał 2024 roku",
       "31.12.2023", "31.03.2024", {"20 910,00", "0,00", "17 300,00", "3 610,00"},
       {Miedzy(0, DateToDay(2023, 12, 31)), Miedzy(DateToDay(2024, 1, 1), DateToDay(2024, 3, 31))}},
      {"starsze niż", {"starsze niż", 0, kDzis - 60}, "starsze niż 60 dni", "", "01.05.2024",
       {"0,00", "20 910,00", "17 300,00", "3 610,00"}, {Miedzy(0, 0), Miedzy(0, kDzis - 60)}},
      {"dowolny zakres", {"dowolny zakres", DateToDay(2023, 12, 1), DateToDay(2024, 1, 31)}, "01.12.2023 - 31.01.2024",
       "30.11.2023", "31.01.2024", {"12 300,00", "8 610,00", "12 300,00", "8 610,00"},
       {Miedzy(0, DateToDay(2023, 11, 30)), Miedzy(DateToDay(2023, 12, 1), DateToDay(2024, 1, 31))}},
      {"bieżący rok, lowered to today", {"bieżący rok", 5, 6}, "bieżący rok", "31.12.2023", "30.06.2024",
       {"20 910,00", "0,00", "17 300,00", "3 610,00"}, {Miedzy(DateToDay(2024, 1, 1), kDzis)}},
  };
  for (auto& p : przypadki) {
    // Customers only, so the amounts are read from the sales columns P5, P7, P9 and
    // NSALDO_SPRZEDAZ.
    p.w.strona = 1;
    automation::Script script;
    // Empties the record of statements, so that the search below sees those of this run and not
    // the ones from the previous case.
    Sent();
    ASSERT_EQ(Drukuj(p.w), 1) << p.co << ::testing::PrintToString(script.Failures());
    EXPECT_EQ(saldo.pola["TYTUL"], "SALDA ROZLICZEŃ Z ODBIORCAMI") << p.co;
    EXPECT_EQ(saldo.pola["CZAKRESOPIS"], p.opis) << p.co;
    EXPECT_EQ(saldo.pola["NAPISPOCZATKOWE"], p.otwarcie) << p.co;
    EXPECT_EQ(saldo.pola["NAPISDZIEN"], p.zamkniecie) << p.co;
    const WierszSalda& e = Jeden(kElektromet);
    if (p.elektromet.empty()) {
      // An empty expectation means that the payer must not be printed at all, because it had
      // nothing before or within that period.
      EXPECT_EQ(e.nazwa, "(brak)") << p.co;
    } else {
      EXPECT_EQ((std::vector<std::string>{Pole(e, "VAX:P5"), Pole(e, "VAX:P7"), Pole(e, "VAX:P9"),
                                          Pole(e, "NSALDO_SPRZEDAZ")}),
                p.elektromet)
          << p.co;
    }
    ASSERT_EQ(saldo.sumy.size(), 1u) << p.co;
    SumyZWierszy(Wszystkie(), saldo.sumy[0]);
    // Joins the matching statements into one text, so a condition is found no matter which of them
    // carries it.
    std::string zapytanie;
    for (const auto& s : Sent(" select y.nazwa_k")) zapytanie += s;
    for (const auto& w : p.warunki) EXPECT_NE(zapytanie.find(w), std::string::npos) << p.co << ": " << w;
  }
}

TEST_F(SaldaRozliczen, EachMemberCountsItsLinesAndStartsItsPages) {
  struct Przypadek {
    Wariant w;
    // Counted lines of the first page and of the following full pages. One side fits more than
    // both sides, 45 and 51 against 30 and 36, and the division by currency takes one line from
    // the first page.
    int pierwsza, dalsze;
    const char* tytul;
  } przypadki[] = {
      {{}, 30, 36, "Salda rozliczeń z kontrahentami"},
      {{.strona = 1}, 45, 51, "Salda rozliczeń z odbiorcami"},
      {{.walutowe = 1}, 29, 36, "Salda rozliczeń z kontrahentami"},
      {{.strona = 1, .walutowe = 1}, 44, 51, "Salda rozliczeń z odbiorcami"},
  };
  for (const auto& p : przypadki) {
    automation::Script script;
    ASSERT_EQ(Drukuj(p.w), 1) << p.pierwsza;
    // With fewer than two pages there would be no page break to check.
    ASSERT_GE(saldo.strony.size(), 2u) << p.pierwsza;
    EXPECT_EQ(tytul, p.tytul);
    EXPECT_EQ(saldo.LiczoneWiersze(0), p.pierwsza);
    // Covers the pages between the first and the last. Those must be exactly full, while the last
    // one may be shorter and is checked separately.
    for (std::size_t s = 1; s + 1 < saldo.strony.size(); ++s) EXPECT_EQ(saldo.LiczoneWiersze(s), p.dalsze) << s;
    EXPECT_LE(saldo.LiczoneWiersze(saldo.strony.size() - 1), p.dalsze);
    // Every page after the first starts with the column headers (under its currency).
    for (std::size_t s = 1; s < saldo.strony.size(); ++s) {
      const auto& pasma = saldo.strony[s];
      ASSERT_FALSE(pasma.empty());
      // By currency, a continued page repeats the currency line first, which is why the headers
      // are expected in second place.
      if (p.w.walutowe) {
        EXPECT_EQ(pasma[0].nazwa, "#-2") << s;
        EXPECT_EQ(pasma[1].nazwa, "INFORMACJANAGLOWKOWA") << s;
      } else {
        EXPECT_EQ(pasma[0].nazwa, "INFORMACJANAGLOWKOWA") << s;
      }
    }
    // A page ends with the closing rule under its last payer.
    for (std::size_t s = 0; s + 1 < saldo.strony.size(); ++s) {
      const auto& pasma = saldo.strony[s];
      // Keeps the last band that is not the page footer, because the footer follows the closing
      // rule in the trace.
      std::string ostatnie;
      for (const auto& b : pasma)
        if (b.nazwa != "STOPKARAPORTU") ostatnie = b.nazwa;
      EXPECT_EQ(ostatnie, "RPT:D2C") << s;
    }
  }
}

TEST_F(SaldaRozliczen, PerCurrencyOneSectionACurrencyWithItsOwnTotals) {
  automation::Script script;
  ASSERT_EQ(Drukuj({.walutowe = 1}), 1);
  // The sections come in alphabetical order of the currency symbols, with the base currency given
  // no special place.
  EXPECT_EQ(Sekcje(), (std::vector<std::string>{"EUR", "PLN", "USD"}));
  // The variant's line, then an empty one.
  EXPECT_EQ((std::vector<std::pair<std::string, std::string>>(saldo.parametry.end() - 2, saldo.parametry.end())),
            (std::vector<std::pair<std::string, std::string>>{{"Wariant:", "wydruk z podziałem na waluty"}, {"", ""}}));
  ASSERT_EQ(saldo.sumy.size(), 3u);
  // Each section's totals are compared with the rows of the same currency only. Amounts in
  // different currencies must never be added together.
  for (const auto& s : saldo.sumy) SumyZWierszy(Wszystkie(s.waluta), s);
  // A contractor with euro and złoty settlements is in both sections, in each currency's amounts.
  const WierszSalda& euro = Jeden("Elektro-Handel GmbH", "EUR");
  EXPECT_EQ(Pole(euro, "VAX:P7"), "3 700,00");
  EXPECT_EQ(Pole(euro, "VAX:P9"), "1 500,00");
  // 3 700 in documents less 1 500 paid leaves 2 200, in euro and not converted.
  EXPECT_EQ(Pole(euro, "NSALDO"), "2 200,00");
  EXPECT_EQ(Pole(Jeden("Elektro-Handel GmbH", "PLN"), "VAX:P7"), "2 214,00");
  const WierszSalda& dolary = Jeden("Lighting Supplies Inc.", "USD");
  // The net balance takes both sides: sales 3 000 - 3 000 = 0, purchases 800 - 500 = 300 still
  // owed, so the result is -300.
  EXPECT_EQ((std::vector<std::string>{Pole(dolary, "VAX:P6"), Pole(dolary, "VAX:P7"), Pole(dolary, "VAX:P8"),
                                      Pole(dolary, "VAX:P9"), Pole(dolary, "NSALDO")}),
            (std::vector<std::string>{"800,00", "3 000,00", "500,00", "3 000,00", "-300,00"}));
  // 'PLN', '' and no symbol are one currency: one row of the contractor, in the PLN section.
  const auto instalbud = saldo.Wiersze("Instalbud Sp. z o.o.");
  // A second row would mean that settlements with an empty symbol had been split off from those
  // marked PLN.
  ASSERT_EQ(instalbud.size(), 1u);
  EXPECT_EQ(instalbud[0]->waluta, "PLN");
  EXPECT_EQ(Pole(*instalbud[0], "VAX:P7"), "6 000,00");
  EXPECT_EQ(Pole(*instalbud[0], "VAX:P9"), "3 500,00");
  // No employees and no offices per currency.
  for (const auto& w : saldo.wiersze) EXPECT_EQ(w.sekcja, "Kontrahent:");

  // An empty base currency is PLN.
  GLO.WAL_BAZOWA = "";
  ASSERT_EQ(Drukuj({.walutowe = 1}), 1);
  EXPECT_EQ(Sekcje(), (std::vector<std::string>{"EUR", "PLN", "USD"}));
}

TEST_F(SaldaRozliczen, AnEmptyResultPrintsTheHeaderAndOneTotalOfZeros) {
  for (int walutowe : {0, 1})
    for (int strona : {0, 1}) {
      automation::Script script;
      // No demo settlement falls into March 2020 and no opening balance precedes it, so each of
      // the four members meets an empty result.
      ASSERT_EQ(Drukuj({"marzec", DateToDay(2020, 3, 1), 0, strona, walutowe}), 1);
      EXPECT_TRUE(saldo.wiersze.empty());
      ASSERT_EQ(saldo.sumy.size(), 1u);
      for (const auto& [k, v] : saldo.sumy[0].kwoty) EXPECT_EQ(Przytnij(v), "0,00") << k;
      // Per currency no currency line and no column headers; the base members print the headers.
      EXPECT_TRUE(saldo.waluty.empty());
      bool naglowki = false;
      for (const auto& b : saldo.strony[0]) naglowki = naglowki || b.nazwa == "INFORMACJANAGLOWKOWA";
      // This is where the members differ: those by currency print headers together with a currency
      // line, and here there is none.
      EXPECT_EQ(naglowki, walutowe == 0) << walutowe << strona;
    }
}

TEST_F(SaldaRozliczen, ZeroRulesAndBlankZeros) {
  {
    automation::Script script;
    ASSERT_EQ(Drukuj({.bezZerowych = 1}), 1);
    EXPECT_EQ(saldo.parametry.front(),
              (std::pair<std::string, std::string>{"Filtry:", "Pominięto kontrahentów z saldem rozliczeń równym zero"}));
    // Makes sure the loop has rows to check; over an empty list it would pass without testing
    // anything.
    ASSERT_FALSE(saldo.wiersze.empty());
    for (const auto& w : saldo.wiersze) EXPECT_NE(Kwota(w.kwoty.at("NSALDO")), Decimal(0)) << w.nazwa;
  }
  {
    automation::Script script;
    ASSERT_EQ(Drukuj({.strona = 2, .bezZerowych = 1}), 1);
    EXPECT_EQ(saldo.pola["TYTUL"], "SALDA ROZLICZEŃ Z DOSTAWCAMI");
    ASSERT_FALSE(saldo.wiersze.empty());
    // On the suppliers' side the zero rule looks at the purchase balance, the one closing balance
    // that this layout prints.
    for (const auto& w : saldo.wiersze) EXPECT_NE(Kwota(w.kwoty.at("NSALDO_ZAKUP")), Decimal(0)) << w.nazwa;
  }
  {
    // Zeros as blanks: the rows' and L1 to L8; the net total keeps its number.
    automation::Script script;
    ASSERT_EQ(Drukuj({.zeraSpacje = 1}), 1);
    EXPECT_EQ(Pole(Jeden(kElektromet), "VAX:P4"), "");
    EXPECT_EQ(Pole(Jeden(kElektromet), "VAX:P7"), "20 910,00");
    // The last 1 is zeraSpacje. The empty month is used because there each total is zero and would
    // have to turn blank.
    ASSERT_EQ(Drukuj({"marzec", DateToDay(2020, 3, 1), 0, 0, 0, 0, 1}), 1);
    const auto& sumy = saldo.sumy.at(0).kwoty;
    for (const char* l : {"L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8"})
      EXPECT_EQ(sumy.count(l) ? Przytnij(sumy.at(l)) : "", "") << l;
    EXPECT_EQ(Przytnij(sumy.at("NSUMSALDO")), "0,00");
  }
}

TEST_F(SaldaRozliczen, OneSideShowsItsColumnSetTitleAndTotals) {
  for (int strona : {1, 2}) {
    automation::Script script;
    ASSERT_EQ(Drukuj({.strona = strona}), 1);
    const bool dostawcy = strona == 2;
    EXPECT_EQ(saldo.pola["TYTUL"], dostawcy ? "SALDA ROZLICZEŃ Z DOSTAWCAMI" : "SALDA ROZLICZEŃ Z ODBIORCAMI");
    EXPECT_EQ(saldo.pola["TYTULSTOPKI"], saldo.pola["TYTUL"]);
    EXPECT_EQ(GLO.SUBJECT.clip(), "Saldo rozliczeń z odbiorcami");
    ASSERT_FALSE(saldo.wiersze.empty());
    for (const auto& w : saldo.wiersze) {
      // Each side prints its own columns, so the other side's label must be missing from the trace
      // and not merely blank.
      EXPECT_EQ(w.kwoty.count(dostawcy ? "VAX:P4" : "VAX:P5"), 1u) << w.nazwa;
      EXPECT_EQ(w.kwoty.count(dostawcy ? "VAX:P5" : "VAX:P4"), 0u) << w.nazwa;
      EXPECT_EQ(w.kwoty.count("NSALDO"), 0u);
      // A single side leaves out half of the amount columns, so a name slice may hold 50
      // characters instead of 25.
      for (const auto& s : w.wycinki) EXPECT_LE(utf8::Length(s), 50u) << s;
    }
    EXPECT_EQ(saldo.sumy.at(0).kwoty.count(dostawcy ? "L7" : "L8"), 1u);
    EXPECT_EQ(saldo.sumy.at(0).kwoty.count("NSUMSALDO"), 0u);
    SumyZWierszy(Wszystkie(), saldo.sumy[0]);
    // A supplier is on the purchase side only, a customer on the sales side.
    EXPECT_EQ(Jeden("Kable i Przewody KABEX").nazwa == "(brak)", !dostawcy);
  }
}

TEST_F(SaldaRozliczen, FromTheListEmployeesAndOfficesPrintTheirOwnBalances) {
  // This context makes the report follow the settlements list and its filter. Employees and
  // offices appear here, unlike in the statements menu.
  PRL.KONTEKST = "VN_Rozrachunki";
  PRL.FILTR = "ROZ:ID_FIRMY = 1";
  automation::Script script;
  ASSERT_EQ(Drukuj({}), 1);
  // Filters of the company alone are used as they are: no widening, no warning.
  EXPECT_EQ(saldo.parametry.size(), 1u);
  const WierszSalda& pracownik = Jeden("Dąbrowska Małgorzata");
  EXPECT_EQ(pracownik.sekcja, "Pracownik:");
  // A settled employee stays on the list: 1 500 less 1 500 is 0,00, and zero balances are not left
  // out unless the variant says so.
  EXPECT_EQ((std::vector<std::string>{Pole(pracownik, "VAX:P7"), Pole(pracownik, "VAX:P9"), Pole(pracownik, "NSALDO")}),
            (std::vector<std::string>{"1 500,00", "1 500,00", "0,00"}));
  const WierszSalda& zus = Jeden("Zakład Ubezpieczeń Społecznych");
  EXPECT_EQ(zus.sekcja, "Urząd:");
  // A debt to an office is on the purchase side: 9 840 - 5 000 = 4 840 is owed, and the net column
  // shows it as a minus.
  EXPECT_EQ((std::vector<std::string>{Pole(zus, "VAX:P6"), Pole(zus, "VAX:P8"), Pole(zus, "NSALDO_ZAKUP"),
                                      Pole(zus, "NSALDO")}),
            (std::vector<std::string>{"9 840,00", "5 000,00", "4 840,00", "-4 840,00"}));
  EXPECT_EQ(Pole(Jeden("Urząd Skarbowy Poznań-Wilda"), "VAX:P6"), "18 420,00");
  // The totals take every section.
  SumyZWierszy(Wszystkie(), saldo.sumy.at(0));
}

TEST_F(SaldaRozliczen, TwoDateConditionsOfTheListBothEndTheOpeningBalance) {
  PRL.KONTEKST = "VN_Rozrachunki";
  PRL.FILTR = "ROZ:ID_FIRMY = 1";
  // The two ranges overlap from 01.12.2023 to 29.02.2024. The headings expected below follow from
  // that: the opening balance is dated 30.11.2023, the day before the later start, and the closing
  // one 29.02.2024, the earlier end.
  const DayNumber x1 = DateToDay(2023, 11, 1), y1 = DateToDay(2024, 2, 29), x2 = DateToDay(2023, 12, 1),
                  y2 = DateToDay(2024, 9, 30);
  PRL.FILTRSQL = "+A.DATA_WYSTAWIENIA between " + std::to_string(x1) + " AND " + std::to_string(y1) +
                 " and A.DATA_WYSTAWIENIA between " + std::to_string(x2) + " AND " + std::to_string(y2);
  automation::Script script;
  Sent();
  // The variant asks for "bieżący rok", but the dates printed come from the list's own conditions.
  ASSERT_EQ(Drukuj({.zakres = "bieżący rok", .strona = 1}), 1);
  ASSERT_GE(saldo.parametry.size(), 2u);
  EXPECT_EQ(saldo.parametry[0], (std::pair<std::string, std::string>{"Zakres dat:", "01.12.2023 - 30.09.2024"}));
  EXPECT_EQ(saldo.parametry[1],
            (std::pair<std::string, std::string>{"Filtry:", "Uwaga! Ustawiono filtry danych w programie."}));
  EXPECT_EQ(saldo.pola["NAPISPOCZATKOWE"], "30.11.2023");
  EXPECT_EQ(saldo.pola["NAPISDZIEN"], "29.02.2024");
  std::string zapytanie;
  for (const auto& s : Sent(" select y.nazwa_k")) zapytanie += s;
  // The opening balance takes both conditions, each from 0 to the day before its start, that is
  // 31.10.2023 and 30.11.2023. Joined with "and", the earlier day decides.
  EXPECT_NE(zapytanie.find("between 0 AND " + std::to_string(x1 - 1) + " and A.DATA_WYSTAWIENIA between 0 AND " +
                           std::to_string(x2 - 1)),
            std::string::npos)
      << zapytanie;
}

TEST_F(SaldaRozliczen, MarkedSettlementsWidenToTheirContractorsOnly) {
  PRL.KONTEKST = "VN_Rozrachunki";
  // Marks one settlement only, so that the widening to the contractor's other settlements becomes
  // visible.
  sulrun::ZAZNACZSQL(5, productdb::kDemoBalanceFirstSettlement);
  // The contractor gets an address to be found as the recipient. The end of the test empties it
  // again.
  Db().execute("update KONTRAHENT set ADRES_EMAIL = 'biuro@elektromet.pl', KTORY_MAIL_DO_RAPORTOW = 0 "
               "where ID_KONTRAHENTA = 1040001");
  {
    automation::Script script;
    Sent();
    ASSERT_EQ(Drukuj({}), 1);
    ASSERT_EQ(saldo.wiersze.size(), 1u);
    // Compares addresses: had the name not been found, Jeden would have returned its placeholder,
    // which lies outside saldo.wiersze.
    EXPECT_EQ(&Jeden(kElektromet), &saldo.wiersze[0]);
    // Both settlements of the contractor, not only the marked one.
    EXPECT_EQ(Pole(saldo.wiersze[0], "VAX:P7"), "20 910,00");
    EXPECT_EQ(saldo.parametry.at(0),
              (std::pair<std::string, std::string>{"Filtry:", "Uwaga! Ustawiono filtry danych w programie."}));
    const auto liczenie = Sent("select count(*) from (select distinct id_platnika from rozrachunek_v A where (");
    ASSERT_EQ(liczenie.size(), 1u);
    // The count decides whether the marks come down to a single contractor. The payer type stands
    // outside the brackets, so it applies to the whole filter.
    EXPECT_EQ(liczenie[0],
              "select count(*) from (select distinct id_platnika from rozrachunek_v A where (A.ID_FIRMY=1 and "
              "A.id_rozrachunku in(select id from zaznaczone where uzycie=5 and id_sesji=1)) and A.typ_platnika='k') x");
    // The one contractor of the marks is the recipient of a balance from the list.
    EXPECT_EQ(GLO.EMAILADRESS.clip(), "biuro@elektromet.pl");
  }
  {
    // The statements menu covers every contractor: the marks neither filter nor address it.
    PRL.KONTEKST = "ZEST_FIN";
    automation::Script script;
    ASSERT_EQ(Drukuj({}), 1);
    EXPECT_GT(saldo.wiersze.size(), 10u);
    EXPECT_EQ(GLO.EMAILADRESS.clip(), "");
  }
  {
    // An employee's settlement never brings in the contractor with its number.
    PRL.KONTEKST = "VN_Rozrachunki";
    // The contractor's mark from the first block has to be removed, or its settlements would print
    // again and hide what is tested here.
    sulrun::ODZNACZALLSQL(5);
    const double pracownika = std::stod(Value("select ID_ROZRACHUNKU from ROZRACHUNEK where TYP_PLATNIKA = 'p' "
                                              "and ID_PLATNIKA = 5"));
    // Contractor 5 must have settlements of its own. Without them the empty result below would
    // prove nothing about mixing up the two kinds of number 5.
    ASSERT_NE(Value("select count(*) from ROZRACHUNEK where TYP_PLATNIKA = 'k' and ID_PLATNIKA = 5"), "0");
    sulrun::ZAZNACZSQL(5, pracownika);
    automation::Script script;
    ASSERT_EQ(Drukuj({}), 1);
    // GoogleTest evaluates the text after << only when the check fails, so reading the first row
    // is fine here: at that point the list is not empty.
    EXPECT_TRUE(saldo.wiersze.empty()) << saldo.wiersze[0].nazwa;
    EXPECT_EQ(GLO.EMAILADRESS.clip(), "");
  }
  Db().execute("update KONTRAHENT set ADRES_EMAIL = '' where ID_KONTRAHENTA = 1040001");
}

TEST_F(SaldaRozliczen, TheWarehouseOfTheListByItsNumber) {
  PRL.KONTEKST = "VN_Rozrachunki";
  PRL.FILTR = "ROZ:ID_FIRMY = 1 AND ROZ:ID_MAGAZYNU = 1";
  automation::Script script;
  ASSERT_EQ(Drukuj({}), 1);
  ASSERT_GE(saldo.parametry.size(), 2u);
  // The filter holds a number, while the report prints the name looked up in MAGAZYN.
  EXPECT_EQ(saldo.parametry[0],
            (std::pair<std::string, std::string>{"Magazyn:", Value("select NAZWA from MAGAZYN where ID_MAGAZYNU = 1")}));
  // A warehouse narrows the list beyond the company, so the warning about filters follows. With a
  // filter on the company alone it does not appear.
  EXPECT_EQ(saldo.parametry[1].first, "Filtry:");
}

TEST_F(SaldaRozliczen, BadInputEndsTheRunWithItsMessageAndPrintsNothing) {
  struct Przypadek {
    const char* co;
    const char* kontekst;
    const char* filtr;
    const char* filtrSql;
    Wariant w;
    // Compared as a beginning, so the database may add more text after it.
    std::string komunikat;
  } przypadki[] = {
      {"a condition the database refuses", "VN_Rozrachunki", "ROZ:ID_FIRMY = 1", "+A.NIE_MA_TAKIEJ_KOLUMNY = 1", {},
       "Błąd odczytu danych wydruku:\nno such column: A.NIE_MA_TAKIEJ_KOLUMNY"},
      {"a list filter that reads as no expression", "VN_Rozrachunki", "ROZ:ID_FIRMY = = (1", "", {},
       "Błąd odczytu danych wydruku:\nNie można przetłumaczyć polecenia SQL"},
      {"a period ending before its start", "ZEST_FIN", "", "", {"dowolny zakres", DateToDay(2024, 3, 2),
                                                               DateToDay(2024, 3, 1)},
       "Data od nie może być większa od daty do!"},
  };
  for (const auto& p : przypadki) {
    PRL.KONTEKST = p.kontekst;
    PRL.FILTR = p.filtr;
    PRL.FILTRSQL = p.filtrSql;
    automation::Script script;
    // Bad SQL, an unreadable filter and a reversed period end alike: result 2, nothing printed and
    // exactly one message.
    EXPECT_EQ(Drukuj(p.w), 2) << p.co;
    EXPECT_TRUE(wydruki.empty()) << p.co;
    const auto komunikaty = Komunikaty(script);
    ASSERT_EQ(komunikaty.size(), 1u) << p.co;
    EXPECT_EQ(komunikaty[0].rfind(p.komunikat, 0), 0u) << p.co << ": " << komunikaty[0];
  }
}

TEST_F(SaldaRozliczen, AnEmptyListFilterIsTheCompanysSettlements) {
  PRL.KONTEKST = "VN_Rozrachunki";
  automation::Script script;
  // Drops the statements recorded so far, so the loop below looks only at those of this run.
  Sent();
  ASSERT_EQ(Drukuj({}), 1);
  for (const auto& s : Sent()) {
    // Two blanks between the words are what an empty filter would leave if it were simply pasted
    // in after "where", which is not valid SQL.
    EXPECT_EQ(s.find("where  and"), std::string::npos) << s;
    EXPECT_EQ(s.find("where  AND"), std::string::npos) << s;
  }
  // An employee is on the printout, so the empty filter was taken as the whole company and not as
  // contractors only.
  EXPECT_NE(Jeden("Dąbrowska Małgorzata").nazwa, "(brak)");
}

TEST_F(SaldaRozliczen, BackgroundsNotesAndACompanyWithoutContractors) {
  {
    // With backgrounds switched off the header frame must still be drawn, but the trace may not
    // contain a single fill.
    sulrun::USTAWPARAMKONF("u", "DrukujTlo", "Nie");
    // A restriction on the settlements that the user may see must be announced on the printout,
    // because the balances are then incomplete.
    kelda::FILTRYDOSTEPU.ROZRACHUNKI = "a.ID_MAGAZYNU = 1";
    automation::Script script;
    ASSERT_EQ(Drukuj({}), 1);
    EXPECT_NE(slad.find("ramka RAMKANAGLOWKA"), std::string::npos);
    EXPECT_EQ(slad.find("wypełnienie="), std::string::npos);
    EXPECT_EQ(saldo.pola["UWAGI"],
              "UWAGA: Raport bazuje jedynie na rozrachunkach, dostępnych dla obecnie zalogowanego użytkownika.");
  }
  {
    // A company that has no contractors in the demo data. The run ends with 2 and a message,
    // unlike an empty period, which still prints a header and zeros.
    GLO.ID_FIRMY = 99;
    automation::Script script;
    EXPECT_EQ(Drukuj({}), 2);
    EXPECT_TRUE(wydruki.empty());
    EXPECT_EQ(Komunikaty(script), (std::vector<std::string>{"Brak danych do wydruku."}));
    // Gives the global its usual company back after the run with 99.
    GLO.ID_FIRMY = 1;
  }
}

}  // namespace
}  // namespace kv
