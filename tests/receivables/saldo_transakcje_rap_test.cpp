// The balances of settlements with each contractor's transactions (report 107) as their traces show
// them, on the demo database: both members from the statements menu (the lines and their sums, the
// balances, the sides, the zero rules, the currency sections, the recapitulation and the table of
// balances), the work table between runs and users, and what the database refuses.
#include <gtest/gtest.h>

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
#include "support/printout_test.h"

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
        b.sekcje.back().linie.push_back(p.teksty);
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

class SaldaTransakcje : public kvtest::PrintoutTest {
 protected:
  void SetUp() override {
    PrintoutTest::SetUp();
    GLO.DRUKUJTEKSTOWO = 0;
    GLO.WAL_BAZOWA = "PLN";
    GLO.ID_UZYTKOWNIKA = 1;
    GLO.ZAKRESOPIS = "";
    GLO.DATA_OD = 0;
    GLO.DATA_DO = 0;
    PRL.KONTEKST = "ZEST_FIN";
    PRL.FILTR = "";
    PRL.FILTRSQL = "";
    kelda::FILTRYDOSTEPU.ROZRACHUNKI = "";
    SetClock([] { return std::chrono::sys_days{std::chrono::year{2024} / 6 / 30} + std::chrono::hours{10}; });
  }
  void TearDown() override {
    SetClock({});
    sulrun::USTAWPARAMKONF("u", "DrukujTlo", "");
    GLO.ID_UZYTKOWNIKA = 1;
    PRL.KONTEKST = "";
    PrintoutTest::TearDown();
  }

  // Prints report 107 with a variant of these keys as the dispatcher runs it; GLOBALRESPONSE.
  int Drukuj(const Wariant& w) {
    sulrun::INICJUJWARIANT(107, 0);
    for (auto [k, v] : std::vector<std::pair<const char*, std::string>>{
             {"CzyZakresDat", "1"},
             {"ZakresDat", w.zakres},
             {"ZakresDatOd", std::to_string(w.od)},
             {"ZakresDatDo", std::to_string(w.doDnia)},
             {"PominPozycjeZerowe", std::to_string(w.bezZerowych)},
             {"ZamienZeraNaSpacje", std::to_string(w.zeraSpacje)},
             {"OdbiorcaDostawca", std::to_string(w.strona)},
             {"SaldoWalutowe", w.walutowe}})
      sulrun::ZAPISZWARTOSCPARAMETRU(k, v);
    Wyczysc();
    GLO.SUBJECT = "przed wydrukiem";
    EXECVNRAP(107, 0, 0);
    saldo = kvtest::CzytajSaldo(slad);
    bloki = Bloki(saldo);
    tytul = strony.title();
    return kelda::GLOBALRESPONSE;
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

  kvtest::Saldo saldo;
  std::vector<Blok> bloki;
  std::string tytul;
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
      if (Przytnij(w.at("VAX1:P10")).rfind("FVk ", 0) == 0 && Przytnij(w.at("VAX1:P11")) == "04.12.2023") {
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

}  // namespace
}  // namespace kv
