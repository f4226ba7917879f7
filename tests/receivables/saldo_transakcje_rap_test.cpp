// The balances of settlements with each contractor's transactions (report 107) as their traces show
// them, on the demo database: both members from the statements menu (the lines and their sums, the
// balances, the sides, the zero rules, the currency sections, the recapitulation and the table of
// balances), the work table between runs and users, and what the database refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "db/demo/receivables_demo.h"
#include "frame/dispatchers.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/utf8.h"
#include "platform/sulrun/config.h"
#include "platform/sulrun/variants.h"
#include "receivables/slad_salda.h"
#include "receivables/test_salda.h"

namespace kv {
namespace {

using kelda::GLO;
using kelda::PRL;
using kvtest::Kwota;
using kvtest::PasmoSalda;
using kvtest::Przytnij;

using Teksty = std::map<std::string, std::string>;

// A section of a contractor: the transactions of one currency (or the recapitulation) and its sums.
struct Sekcja {
  std::string waluta;           // VAX:P10 of the section's headers; "" in the base member
  bool rekapitulacja = false;
  std::vector<Teksty> linie;    // RPT:D1B / RPT:D3C; a description line adds "opis" to the one above
  std::vector<std::string> pasma;  // the bands of the lines in order
  Teksty sumy;                  // RPT:D1D
};

// A contractor's block as printed.
struct Blok {
  std::string nazwa;
  Teksty salda;                 // RPT:D2C of the base member
  std::vector<Sekcja> sekcje;
  std::vector<Teksty> tabela;   // RPT:D2D rows; a rule RPT:D2E as {{"#", "kreska"}}
  std::string razem;            // NSUMSALDO of RPT:D1D (base) or RPT:D3A (per currency)
  const Sekcja* Waluta(const std::string& w) const {
    for (const auto& s : sekcje)
      if (!s.rekapitulacja && s.waluta == w) return &s;
    return nullptr;
  }
  const Sekcja* Rekapitulacja() const {
    for (const auto& s : sekcje)
      if (s.rekapitulacja) return &s;
    return nullptr;
  }
};

std::vector<Blok> Bloki(const kvtest::Saldo& saldo) {
  std::vector<Blok> bloki;
  for (const auto& strona : saldo.strony)
    for (const PasmoSalda& p : strona) {
      const auto tekst = [&](const char* e) {
        auto it = p.teksty.find(e);
        return it == p.teksty.end() ? std::string() : it->second;
      };
      if (p.nazwa == "RPT:D2A") {
        bloki.push_back({tekst("CNAZWAKONTRAHENTA1")});
        continue;
      }
      if (bloki.empty()) continue;
      Blok& b = bloki.back();
      if (p.nazwa == "RPT:D2B") {
        b.nazwa += " " + tekst("CNAZWAKONTRAHENTA2");
      } else if (p.nazwa == "RPT:D2C") {
        b.salda = p.teksty;
      } else if (p.nazwa == "RPT:D1A" || p.nazwa == "RPT:D3B") {
        b.sekcje.push_back({Przytnij(tekst("VAX:P10")), p.nazwa == "RPT:D3B"});
      } else if ((p.nazwa == "RPT:D1B" || p.nazwa == "RPT:D3C") && !b.sekcje.empty()) {
        Teksty linia;  // the recapitulation's fields under the names of the lines' ("VAX1:P6:2": "VAX1:P6")
        for (const auto& [k, v] : p.teksty) linia[k.size() > 2 && k.ends_with(":2") ? k.substr(0, k.size() - 2) : k] = v;
        b.sekcje.back().linie.push_back(linia);
        b.sekcje.back().pasma.push_back(p.nazwa);
      } else if (p.nazwa == "RPT:D1E" && !b.sekcje.empty()) {
        b.sekcje.back().linie.back()["opis"] = tekst("VAX1:P14");
        b.sekcje.back().pasma.push_back(p.nazwa);
      } else if (p.nazwa == "RPT:D1D" && !b.sekcje.empty()) {
        b.sekcje.back().sumy = p.teksty;
        if (p.teksty.count("NSUMSALDO")) b.razem = tekst("NSUMSALDO");
      } else if (p.nazwa == "RPT:D2D") {
        b.tabela.push_back(p.teksty);
      } else if (p.nazwa == "RPT:D2E") {
        b.tabela.push_back({{"#", "kreska"}});
      } else if (p.nazwa == "RPT:D3A") {
        b.razem = tekst("NSUMSALDO");
      }
    }
  return bloki;
}

// A text as printed, "" when nothing printed.
std::string Tekst(const Teksty& t, const std::string& pole) {
  auto it = t.find(pole);
  return it == t.end() ? std::string() : Przytnij(it->second);
}

Decimal Pole(const Teksty& t, const std::string& pole) {
  auto it = t.find(pole);
  return it == t.end() ? Decimal(0) : Kwota(it->second);
}

// The keys of a variant of report 107.
struct Wariant {
  std::string zakres = "pełny zakres";
  DayNumber od = 0, doDnia = 0;
  int strona = 0;        // OdbiorcaDostawca
  std::string walutowe = "0";  // SaldoWalutowe as stored
  int bezZerowych = 0;   // PominPozycjeZerowe
  int zeraSpacje = 0;    // ZamienZeraNaSpacje
};

const std::string kPozostalo =
    "select sum(case when RODZAJ = 'N' then POZOSTALO else -POZOSTALO end) from ROZRACHUNEK_V "
    "where TYP_PLATNIKA = 'k' and ID_FIRMY = 1 and RODZAJ in ('N', 'Z')";

class SaldaTransakcje : public kvtest::TestSalda {
 protected:
  // Prints report 107 with a variant of these keys as the dispatcher runs it; GLOBALRESPONSE.
  int Drukuj(const Wariant& w) {
    const int wynik = DrukujRaport(
        107, kvtest::KluczeSalda("1", w.zakres, w.od, w.doDnia, w.bezZerowych, w.zeraSpacje, w.strona, w.walutowe));
    bloki = Bloki(saldo);
    return wynik;
  }
  const Blok& Jeden(const std::string& poczatek) const {
    static const Blok brak{"(brak)"};
    for (const auto& b : bloki)
      if (b.nazwa.rfind(poczatek, 0) == 0) return b;
    return brak;
  }
  int Ile(const std::string& poczatek) const {
    int n = 0;
    for (const auto& b : bloki) n += b.nazwa.rfind(poczatek, 0) == 0;
    return n;
  }
  int WierszyTabeli(double uzytkownik) const {
    return std::stoi(Value("select count(*) from T_RAP_SALDO_TRANSAKCJE where ID_UZYTKOWNIKA = " +
                           std::to_string(static_cast<long long>(uzytkownik))));
  }
  int LinieTransakcji() const {
    int n = 0;
    for (const auto& b : bloki)
      for (const auto& s : b.sekcje)
        if (!s.rekapitulacja) n += static_cast<int>(s.linie.size());
    return n;
  }

  std::vector<Blok> bloki;
};

// The sums of a section are the sums of its lines.
void SumyZLinii(const Sekcja& s, const std::string& kto) {
  const char* pary[][2] = {{"L3", "VAX1:P6"}, {"L4", "VAX1:P7"}, {"L5", "VAX1:P8"}, {"L6", "VAX1:P9"}};
  for (auto [suma, pole] : pary) {
    Decimal razem;
    for (const auto& l : s.linie) razem += Pole(l, pole);
    EXPECT_EQ(Pole(s.sumy, suma), razem) << kto << " " << s.waluta << " " << suma;
  }
}

TEST_F(SaldaTransakcje, TheBaseMemberListsEveryTransactionOnceUnderItsContractor) {
  automation::Script script;
  ASSERT_EQ(Drukuj({}), 1) << ::testing::PrintToString(script.Failures());
  EXPECT_EQ(tytul, "Salda rozliczeń z kontrahentami - transakcje");
  EXPECT_EQ(saldo.pola["STRING1"], "SALDA ROZLICZEŃ Z KONTRAHENTAMI - TRANSAKCJE");
  EXPECT_EQ(saldo.pola["STRING91"], "SALDA ROZLICZEŃ Z  KONTRAHENTAMI - TRANSAKCJE");
  EXPECT_EQ(saldo.parametry, (std::vector<std::pair<std::string, std::string>>{
                                 {"Wariant:", "wydruk w walucie bazowej - PLN"}}));
  EXPECT_EQ(GLO.SUBJECT.clip(), "Saldo rozliczeń z kontrahentami");
  EXPECT_EQ(GLO.EMAILADRESS.clip(), "");
  ASSERT_FALSE(bloki.empty());
  EXPECT_EQ(Przytnij(bloki[0].salda.at("NAPISSALDAPOCZATKOWEGO")), "Saldo początkowe");
  EXPECT_EQ(Przytnij(bloki[0].salda.at("NAPISSALDATRANSAKCJI")), "Saldo na 30.06.2024");

  // Each contractor: its lines add up to its sums, its balance is the closing sales less purchase
  // balance, and all of them together are what remains of the receivables less the payables.
  Decimal razem;
  for (const auto& b : bloki) {
    ASSERT_EQ(b.sekcje.size(), 1u) << b.nazwa;
    const Sekcja& s = b.sekcje[0];
    SumyZLinii(s, b.nazwa);
    const Decimal zakup = Pole(b.salda, "L1") + Pole(s.sumy, "L3") - Pole(s.sumy, "L5");
    const Decimal sprzedaz = Pole(b.salda, "L2") + Pole(s.sumy, "L4") - Pole(s.sumy, "L6");
    EXPECT_EQ(Pole(b.salda, "L7"), zakup) << b.nazwa;
    EXPECT_EQ(Pole(b.salda, "L8"), sprzedaz) << b.nazwa;
    EXPECT_EQ(Kwota(b.razem), sprzedaz - zakup) << b.nazwa;
    razem += Kwota(b.razem);
  }
  EXPECT_EQ(razem, *Decimal::Parse(Value(kPozostalo)));
  // Every movement of the company's contractors once, and the work table one row per line.
  const int ruchow = std::stoi(Value("select count(*) from ROZRACHUNEK_RAP_V where TYP_PLATNIKA = 'k' and ID_FIRMY = 1"));
  EXPECT_EQ(LinieTransakcji(), ruchow);
  EXPECT_EQ(WierszyTabeli(1), ruchow);

  // Two contractors of one full name: two blocks, each with its own transactions.
  EXPECT_EQ(Ile("Elektro-Instal Sp. z o.o."), 2);
  // The long name in slices of at most 50 characters.
  EXPECT_NE(Jeden("Przedsiębiorstwo Produkcyjno").nazwa, "(brak)");

  // The lines of one contractor: by date, the document before its payment of the same day; a
  // description beside a number of 14 characters when both are under 35, else on a line of its
  // own, none for an empty one.
  const Blok& e = Jeden("Elektro-Instal Sp. z o.o.");
  ASSERT_EQ(e.sekcje.size(), 1u);
  const auto& l = e.sekcje[0].linie;
  ASSERT_GE(l.size(), 5u);
  EXPECT_EQ(Przytnij(l[0].at("VAX1:P11")), "08.12.2023");
  EXPECT_EQ(Przytnij(l[0].at("VAX1:P10")).substr(0, 3), "FV ");
  EXPECT_EQ(utf8::Length(Przytnij(l[0].at("VAX1:P10"))), 14u);
  EXPECT_EQ(Przytnij(l[0].at("COPISPOZYCJI")), "Przewody YDY 3x2,5mm");
  EXPECT_EQ(l[0].count("opis"), 0u);
  EXPECT_EQ(Przytnij(l[0].at("VAX1:P7")), "4 920,00");
  EXPECT_EQ(Przytnij(l[1].at("VAX1:P11")), "08.12.2023");
  EXPECT_EQ(Przytnij(l[1].at("VAX1:P10")).substr(0, 3), "BP ");
  EXPECT_EQ(Przytnij(l[1].at("VAX1:P9")), "2 000,00");
  EXPECT_EQ(l[1].count("COPISPOZYCJI"), 0u);  // an empty description: nothing beside, no line
  EXPECT_EQ(l[1].count("opis"), 0u);
  EXPECT_EQ(Przytnij(l[2].at("VAX1:P12")), "USD");
  EXPECT_EQ(l[2].count("COPISPOZYCJI"), 0u);
  EXPECT_EQ(l[2].at("opis"), "Montaż rozdzielnicy RG-1 wraz z pomiarem");
  // A number of 15 characters puts even a short description on its own line.
  bool korekta = false;
  for (const auto& b : bloki)
    for (const auto& w : b.sekcje[0].linie)
      // (a payment made without a financial document prints no number)
      if (Tekst(w, "VAX1:P10").rfind("FVk ", 0) == 0 && Tekst(w, "VAX1:P11") == "04.12.2023") {
        korekta = true;
        EXPECT_EQ(utf8::Length(Przytnij(w.at("VAX1:P10"))), 15u);
        EXPECT_EQ(w.count("COPISPOZYCJI"), 0u);
        EXPECT_EQ(w.at("opis"), "przelew");
      }
  EXPECT_TRUE(korekta);
  // Base currency under '', NULL and 'PLN': every settlement listed once.
  EXPECT_EQ(Jeden("Instalbud").sekcje.at(0).linie.size(), 5u);
}

TEST_F(SaldaTransakcje, OneSideTitlesCaptionsAndOnlyThatSideInTheWorkTable) {
  for (int strona : {1, 2}) {
    automation::Script script;
    ASSERT_EQ(Drukuj({.strona = strona}), 1) << strona;
    const bool dostawcy = strona == 2;
    const std::string t = dostawcy ? "SALDA ROZLICZEŃ Z DOSTAWCAMI - TRANSAKCJE" : "SALDA ROZLICZEŃ Z ODBIORCAMI - TRANSAKCJE";
    EXPECT_EQ(saldo.pola["STRING1"], t);
    EXPECT_EQ(saldo.pola["STRING91"], t);
    EXPECT_EQ(saldo.pola[dostawcy ? "NAPISSPRZEDAZ" : "NAPISZAKUP"], "--------");
    EXPECT_EQ(saldo.pola[dostawcy ? "NAPISSPRZEDAZY" : "NAPISZAKUPU"], "--------");
    EXPECT_EQ(saldo.pola[dostawcy ? "NAPISZAKUP" : "NAPISSPRZEDAZ"], dostawcy ? "Zakup" : "Sprzedaż");
    ASSERT_FALSE(bloki.empty());
    for (const auto& b : bloki) {
      EXPECT_EQ(Przytnij(b.salda.at(dostawcy ? "NAPISSPRZEDAZPOCZATKOWA" : "NAPISZAKUPPOCZATKOWY")), "--------");
      EXPECT_EQ(b.salda.count(dostawcy ? "L2" : "L1"), 0u) << b.nazwa;
      EXPECT_EQ(b.salda.count(dostawcy ? "L1" : "L2"), 1u) << b.nazwa;
      EXPECT_EQ(b.razem, "") << b.nazwa;  // no balance
      const Sekcja& s = b.sekcje.at(0);
      EXPECT_EQ(s.sumy.count(dostawcy ? "L4" : "L3"), 0u);
      for (const auto& l : s.linie) EXPECT_EQ(l.count(dostawcy ? "VAX1:P7" : "VAX1:P6"), 0u) << b.nazwa;
      SumyZLinii(s, b.nazwa);
    }
    EXPECT_EQ(saldo.pola.count("NAPISSALDAOGOLEM"), 0u);
    // Only that side's movements in the work table.
    EXPECT_EQ(Value(std::string("select count(*) from T_RAP_SALDO_TRANSAKCJE where ID_UZYTKOWNIKA = 1 and ") +
                    (dostawcy ? "(DOKUM_SPRZE <> 0 or ZAPLACONO_SPRZE <> 0)" : "(DOKUM_ZAKUP <> 0 or ZAPLACONO_ZAKUP <> 0)")),
              "0");
    EXPECT_EQ(Jeden("Kable i Przewody KABEX").nazwa == "(brak)", !dostawcy);
  }
}

TEST_F(SaldaTransakcje, AnOpeningBalanceWithoutTransactionsInTheMonth) {
  automation::Script script;
  ASSERT_EQ(Drukuj({"dowolny zakres", DateToDay(2024, 3, 1), DateToDay(2024, 3, 31), 2}), 1);
  const Blok& k = Jeden("Kable i Przewody KABEX");
  ASSERT_NE(k.nazwa, "(brak)");
  EXPECT_EQ(Przytnij(k.salda.at("NAPISSALDAPOCZATKOWEGO")), "Saldo na 29.02.2024");
  EXPECT_EQ(Przytnij(k.salda.at("NAPISSALDATRANSAKCJI")), "Saldo na 31.03.2024");
  EXPECT_EQ(Przytnij(k.salda.at("L1")), "12140,00");  // 15 990 + 6 150 - 10 000
  EXPECT_EQ(Przytnij(k.salda.at("L7")), "12140,00");
  ASSERT_EQ(k.sekcje.size(), 1u);
  EXPECT_TRUE(k.sekcje[0].linie.empty());
  EXPECT_EQ(Przytnij(k.sekcje[0].sumy.at("L3")), "0,00");
  EXPECT_EQ(Przytnij(k.sekcje[0].sumy.at("L5")), "0,00");
}

// The balance table of a block: its rows by symbol ("---" under a foreign one) and the rules.
std::vector<std::string> Tabela(const Blok& b) {
  std::vector<std::string> out;
  for (const auto& w : b.tabela) out.push_back(w.count("#") ? "|" : Przytnij(w.at("CSYMBOLWALUTA")));
  return out;
}

TEST_F(SaldaTransakcje, PerCurrencySectionsTheRecapitulationAndTheTableOfBalances) {
  automation::Script script;
  ASSERT_EQ(Drukuj({.walutowe = "1"}), 1) << ::testing::PrintToString(script.Failures());
  EXPECT_EQ(saldo.parametry.back(),
            (std::pair<std::string, std::string>{"Wariant:", "wydruk z podziałem na waluty, waluta bazowa - PLN"}));
  ASSERT_FALSE(bloki.empty());

  // Base and USD: two sections in symbol order, the recapitulation of all its transactions in
  // PLN, the rows PLN, USD and "---"; the total the sum of the PLN and the "---" balances.
  const Blok& e = Jeden("Elektro-Instal Sp. z o.o.");
  ASSERT_EQ(e.sekcje.size(), 3u);
  EXPECT_EQ(e.sekcje[0].waluta, "PLN");
  EXPECT_EQ(e.sekcje[1].waluta, "USD");
  ASSERT_TRUE(e.sekcje[2].rekapitulacja);
  EXPECT_EQ(e.sekcje[0].linie.size(), 4u);
  EXPECT_EQ(e.sekcje[1].linie.size(), 2u);
  EXPECT_EQ(Przytnij(e.sekcje[1].linie[0].at("VAX1:P7")), "1 500,00");  // in dollars
  const Sekcja& r = e.sekcje[2];
  EXPECT_EQ(r.linie.size(), 6u);
  for (const auto& l : r.linie) EXPECT_EQ(l.count("opis") + l.count("COPISPOZYCJI"), 0u);
  EXPECT_EQ(Pole(r.sumy, "L4"), *Decimal::Parse("10845.00"));  // 4 920 + 1 500 × 3.95
  EXPECT_EQ(Tabela(e), (std::vector<std::string>{"PLN", "|", "USD", "---", "|", "|"}));
  EXPECT_EQ(Kwota(e.razem), Pole(e.tabela[0], "NSALDO") + Pole(e.tabela[3], "NSALDO"));
  EXPECT_EQ(Pole(e.tabela[0], "NSALDO"), *Decimal::Parse("190.00"));

  // EUR only: its section, the recapitulation, the rows EUR and "---"; the total the "---" one.
  const Blok& eur = Jeden("Leuchten-Werk AG");
  ASSERT_EQ(eur.sekcje.size(), 2u);
  EXPECT_EQ(eur.sekcje[0].waluta, "EUR");
  EXPECT_TRUE(eur.sekcje[1].rekapitulacja);
  const auto t = Tabela(eur);
  ASSERT_GE(t.size(), 2u);
  EXPECT_EQ((std::vector<std::string>(t.begin(), t.begin() + 2)), (std::vector<std::string>{"EUR", "---"}));
  EXPECT_EQ(Kwota(eur.razem), Pole(eur.tabela[1], "NSALDO"));

  // The base currency under '', NULL and 'PLN': one section with every transaction, one row, no
  // recapitulation.
  const Blok& pln = Jeden("Instalbud");
  ASSERT_EQ(pln.sekcje.size(), 1u);
  EXPECT_EQ(pln.sekcje[0].waluta, "PLN");
  EXPECT_EQ(pln.sekcje[0].linie.size(), 5u);
  EXPECT_EQ(Tabela(pln), (std::vector<std::string>{"PLN", "|", "|"}));

  // Two contractors of one name: their own blocks, each with its own transactions and total.
  EXPECT_EQ(Ile("Elektro-Instal Sp. z o.o."), 2);
  // Every section's sums are its lines'; the totals are what remains of the settlements; the last
  // block has no rules between its currencies, one before its total.
  Decimal razem;
  for (const auto& b : bloki) {
    for (const auto& s : b.sekcje) SumyZLinii(s, b.nazwa);
    razem += Kwota(b.razem);
  }
  EXPECT_EQ(razem, *Decimal::Parse(Value(kPozostalo)));
  const auto ostatnia = Tabela(bloki.back());
  EXPECT_EQ(std::count(ostatnia.begin(), ostatnia.end(), "|"), 1);
  EXPECT_EQ(ostatnia.back(), "|");
  // The work table: a row per transaction, and the base amounts beside the currency's.
  const int ruchow = std::stoi(Value("select count(*) from ROZRACHUNEK_RAP_V where TYP_PLATNIKA = 'k' and ID_FIRMY = 1"));
  EXPECT_EQ(LinieTransakcji(), ruchow);
  EXPECT_EQ(WierszyTabeli(1), ruchow);
  EXPECT_EQ(Value("select DOKUM_SPRZE_WB from T_RAP_SALDO_TRANSAKCJE where ID_UZYTKOWNIKA = 1 and ID_KONTRAHENTA = "
                  "1070001 and SYM_WAL = 'USD' and TYP_DOK = 'h'"),
            "5925.00");
}

TEST_F(SaldaTransakcje, ZeroRulesBySideAndBlankZeros) {
  struct Przypadek {
    Wariant w;
    const char* pole;  // what may not be zero
  } przypadki[] = {
      {{.bezZerowych = 1}, "saldo"},
      {{.strona = 1, .bezZerowych = 1}, "L8"},
      {{.strona = 2, .bezZerowych = 1}, "L7"},
      {{.walutowe = "1", .bezZerowych = 1}, "NSALDO"},
  };
  for (const auto& p : przypadki) {
    automation::Script script;
    ASSERT_EQ(Drukuj(p.w), 1);
    ASSERT_FALSE(bloki.empty()) << p.pole;
    for (const auto& b : bloki) {
      const std::string pole = p.pole;
      if (pole == "saldo") {
        EXPECT_NE(Kwota(b.razem), Decimal(0)) << b.nazwa;
      } else if (pole == "NSALDO") {
        for (const auto& w : b.tabela)
          if (w.count("CSYMBOLWALUTA") && Przytnij(w.at("CSYMBOLWALUTA")) != "---")
            EXPECT_NE(Pole(w, "NSALDO"), Decimal(0)) << b.nazwa;
      } else {
        EXPECT_NE(Pole(b.salda, pole), Decimal(0)) << b.nazwa;
      }
    }
  }
  // A customer whose sales are settled is left out though it has purchases.
  ASSERT_EQ(Drukuj({.strona = 1, .bezZerowych = 1}), 1);
  EXPECT_EQ(Jeden("Hurtownia Elektryczna VOLT-MAX").nazwa != "(brak)", true);
  EXPECT_EQ(Jeden("Zakład Elektroinstalacyjny").nazwa, "(brak)");

  // Zeros as blanks: the lines and the sums; the balances keep their zeros.
  for (const char* walutowe : {"0", "1"}) {
    automation::Script script;
    ASSERT_EQ(Drukuj({.walutowe = walutowe, .zeraSpacje = 1}), 1);
    const Blok& e = Jeden("Elektro-Instal Sp. z o.o.");
    ASSERT_FALSE(e.sekcje.empty());
    EXPECT_EQ(Tekst(e.sekcje[0].linie[0], "VAX1:P6"), "");
    EXPECT_EQ(Tekst(e.sekcje[0].linie[0], "VAX1:P7"), "4 920,00");
    EXPECT_EQ(Tekst(e.sekcje[0].sumy, "L5"), "");
    if (walutowe == std::string("0")) {
      EXPECT_EQ(Tekst(e.salda, "L1"), "0,00");
    } else {
      EXPECT_EQ(Tekst(e.tabela[0], "L1"), "");
      EXPECT_EQ(Przytnij(Jeden("Elektro-Instal Sp. z o.o.").tabela[2].at("NSALDO")), "0,00");  // USD settled
    }
  }
}

TEST_F(SaldaTransakcje, TheChooserReadsOnlyTheCurrencyKey) {
  struct Przypadek {
    std::string walutowe;
    int strona;
    bool waluty;
  } przypadki[] = {{"", 0, false}, {"0", 1, false}, {"abc", 0, false}, {"1", 2, true}, {"2", 0, true}};
  for (const auto& p : przypadki) {
    automation::Script script;
    ASSERT_EQ(Drukuj({.strona = p.strona, .walutowe = p.walutowe}), 1) << p.walutowe;
    EXPECT_EQ(saldo.parametry.back().second.find("podziałem na waluty") != std::string::npos, p.waluty) << p.walutowe;
  }
}

TEST_F(SaldaTransakcje, TheWorkTableKeepsEachUsersLastRun) {
  // Another user's rows are never touched; a second run of the same user replaces its own.
  Db().execute("delete from T_RAP_SALDO_TRANSAKCJE");
  Db().execute("insert into T_RAP_SALDO_TRANSAKCJE (ID_UZYTKOWNIKA, ID_KONTRAHENTA, NUMER) values (7, 1, 'obcy')");
  automation::Script script;
  ASSERT_EQ(Drukuj({}), 1);
  const int pierwszy = WierszyTabeli(1);
  EXPECT_EQ(pierwszy, LinieTransakcji());
  ASSERT_EQ(Drukuj({"1 kwartał", DateToDay(2024, 1, 1), DateToDay(2024, 3, 31), 1}), 1);
  EXPECT_EQ(WierszyTabeli(1), LinieTransakcji());
  EXPECT_LT(WierszyTabeli(1), pierwszy);
  EXPECT_EQ(WierszyTabeli(7), 1);
  const int drugi = WierszyTabeli(1);
  GLO.ID_UZYTKOWNIKA = 2;
  ASSERT_EQ(Drukuj({.walutowe = "1"}), 1);
  EXPECT_EQ(WierszyTabeli(2), LinieTransakcji());
  EXPECT_EQ(WierszyTabeli(1), drugi);
  EXPECT_EQ(WierszyTabeli(7), 1);

  // A failing insert: nothing printed, the message, and the user's rows as they were.
  GLO.ID_UZYTKOWNIKA = 1;
  const int przed = WierszyTabeli(1);
  Db().executeNative("create trigger T_RAP_BLAD before insert on T_RAP_SALDO_TRANSAKCJE "
                     "begin select raise(abort, 'brak miejsca'); end");
  {
    automation::Script blad;
    EXPECT_EQ(Drukuj({}), 2);
    EXPECT_TRUE(wydruki.empty());
    EXPECT_TRUE(bloki.empty());
    const auto k = Komunikaty(blad);
    ASSERT_EQ(k.size(), 1u);
    EXPECT_EQ(k[0].rfind("Błąd odczytu danych wydruku:", 0), 0u) << k[0];
    EXPECT_NE(k[0].find("brak miejsca"), std::string::npos) << k[0];
  }
  Db().executeNative("drop trigger T_RAP_BLAD");
  EXPECT_EQ(WierszyTabeli(1), przed);
  Db().execute("delete from T_RAP_SALDO_TRANSAKCJE where ID_UZYTKOWNIKA = 7");
}

TEST_F(SaldaTransakcje, TheStatementsSent) {
  automation::Script script;
  Sent();
  ASSERT_EQ(Drukuj({.strona = 1, .walutowe = "1"}), 1);
  const auto wyslane = Sent();
  const auto zaczyna = [&](const std::string& poczatek) {
    std::vector<std::string> out;
    for (const auto& w : wyslane)
      if (w.rfind(poczatek, 0) == 0) out.push_back(w);
    return out;
  };
  const auto wstaw = zaczyna(" insert into T_RAP_SALDO_TRANSAKCJE");
  ASSERT_EQ(wstaw.size(), 1u);
  for (const char* czesc : {"select 1, ", "DOKUM_ZAKUP_WB, DOKUM_SPRZE_WB, ZAPLACONO_ZAKUP_WB, ZAPLACONO_SPRZE_WB, OPIS_POZYCJI )",
                            " and A.TYP_DOKUM_HANDL = 'sprzedaz' and ", "isnull(k.MIEJSCOWOSC,'')",
                            " order by k.id_kontrahenta, A.data_wystawienia, A.typ_dok desc"})
    EXPECT_NE(wstaw[0].find(czesc), std::string::npos) << czesc;
  const auto transakcje = zaczyna(" select NAZWA_KONTRAHENTA");
  bool pln = false, usd = false, rekapitulacja = false;
  for (const auto& t : transakcje) {
    if (t.find("ID_KONTRAHENTA = 1070001 ") == std::string::npos) continue;
    EXPECT_NE(t.find("where ID_UZYTKOWNIKA = 1   and ID_KONTRAHENTA = 1070001"), std::string::npos) << t;
    pln = pln || t.find(" and (sym_wal = 'PLN' or sym_wal = '' or sym_wal is NULL) ") != std::string::npos;
    usd = usd || t.find(" and sym_wal = 'USD' ") != std::string::npos;
    rekapitulacja = rekapitulacja || (t.find("DOKUM_ZAKUP_WB") != std::string::npos && t.find("sym_wal =") == std::string::npos);
  }
  EXPECT_TRUE(pln && usd && rekapitulacja);
  const auto suma = zaczyna(" select y.nazwa_k");
  ASSERT_EQ(suma.size(), 1u);
  EXPECT_NE(suma[0].find("order by y.nazwa_k, y.id_k, SYMBOL_WAL"), std::string::npos) << suma[0];
}

TEST_F(SaldaTransakcje, PerCurrencyOneSideAndBackgrounds) {
  for (int strona : {1, 2}) {
    automation::Script script;
    ASSERT_EQ(Drukuj({.strona = strona, .walutowe = "1"}), 1) << strona;
    const bool dostawcy = strona == 2;
    EXPECT_EQ(saldo.pola["STRING1"], dostawcy ? "SALDA ROZLICZEŃ Z DOSTAWCAMI - TRANSAKCJE"
                                              : "SALDA ROZLICZEŃ Z ODBIORCAMI - TRANSAKCJE");
    for (const char* n : {"NAPISSALDANADZIEN", "NAPISOGOLEM"}) EXPECT_EQ(saldo.pola[n], "--------") << n;
    EXPECT_EQ(saldo.pola[dostawcy ? "NAPISSPRZEDAZ:2" : "NAPISZAKUP:2"], "--------");
    ASSERT_FALSE(bloki.empty());
    for (const auto& b : bloki) {
      EXPECT_EQ(b.razem, "") << b.nazwa;
      for (const auto& w : b.tabela) {
        if (w.count("#")) continue;
        EXPECT_EQ(w.count("NSALDO"), 0u) << b.nazwa;
        EXPECT_EQ(w.count(dostawcy ? "L2" : "L1"), 0u) << b.nazwa;
        EXPECT_EQ(w.count(dostawcy ? "L1" : "L2"), 1u) << b.nazwa;
      }
      for (const auto& sekcja : b.sekcje)
        for (const auto& l : sekcja.linie) EXPECT_EQ(l.count(dostawcy ? "VAX1:P9" : "VAX1:P8"), 0u) << b.nazwa;
    }
  }
  // Without backgrounds the base member's headers and sums lose their fill; per currency the
  // recapitulation's headers and the sums, while the sections' headers and the table keep theirs.
  sulrun::USTAWPARAMKONF("u", "DrukujTlo", "Nie");
  const auto wypelnione = [&](const std::string& ramka) {
    for (const auto& l : kvtest::WierszeSladu(slad))
      if (l.find("ramka " + ramka + " ") != std::string::npos) return l.find("wypełnienie=") != std::string::npos;
    return false;
  };
  {
    automation::Script script;
    ASSERT_EQ(Drukuj({}), 1);
    EXPECT_FALSE(wypelnione("RAMKANAGLOWKA"));
    EXPECT_FALSE(wypelnione("RAMKASUMY"));
  }
  {
    automation::Script script;
    ASSERT_EQ(Drukuj({.walutowe = "1"}), 1);
    EXPECT_FALSE(wypelnione("RAMKAREKAPITULACJI"));
    EXPECT_FALSE(wypelnione("RAMKASUMY"));
    EXPECT_TRUE(wypelnione("RAMKANAGLOWKA"));
    EXPECT_TRUE(wypelnione("RAMKASALD"));
  }
}

}  // namespace
}  // namespace kv
