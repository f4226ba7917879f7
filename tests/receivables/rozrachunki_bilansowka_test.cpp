// The settlement balance sheet (report 106) as its trace shows it, on the demo database: the
// payer blocks of the three kinds, the grand total against the database, a currency, the marks
// and a condition the database refuses.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "frame/dispatchers.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/utf8.h"
#include "platform/sulrun/marks.h"
#include "platform/sulrun/sql.h"
#include "receivables/slad_salda.h"
#include "receivables/test_salda.h"

namespace kv {
namespace {

using kelda::GLO;
using kelda::PRL;
using kvtest::Kwota;
using kvtest::Przytnij;

// Runs the balance sheet through the shared fixture, reads its trace back into payer blocks and
// compares the printed totals with those blocks and with the database. CzytajBilans turns the
// trace into a Bilans, and Drukuj refreshes that member after each run, so the checks have to
// follow a call of Drukuj. The tests steer the report through the globals in PRL and the marks of
// use 5, both set before printing. These settings stay in force between runs within a test.
struct Blok {
  std::string napis, nazwa, adres;
  // The amounts of labels VAX:P4 to VAX:P7, in the order of the grand totals L1 to L4.
  Decimal kwoty[4];
};

// Keeps two sets of totals apart: pola holds the texts the report printed, sumy what the reader
// adds up from the blocks.
struct Bilans {
  std::vector<Blok> bloki;
  std::vector<std::string> pasma;
  std::map<std::string, std::string> pola;
  Decimal sumy[4];
};

// A band line sets the current band, and the text lines after it belong to that band until the
// next one.
Bilans CzytajBilans(const std::string& slad) {
  Bilans b;
  std::string pasmo;
  for (const std::string& w : kvtest::WierszeSladu(slad)) {
    // The prefix is eight characters long, hence the offset 8 for the label below.
    if (w.rfind("  pasmo ", 0) == 0) {
      pasmo = kvtest::EtykietaSladu(w, 8);
      b.pasma.push_back(pasmo);
      // Each D2 band opens a new payer block, which is why back() is valid when the texts of that
      // band are read.
      if (pasmo == "RPT:D2") b.bloki.emplace_back();
      continue;
    }
    std::string etykieta, tekst;
    if (!kvtest::TekstSladu(w, etykieta, tekst)) continue;
    if (pasmo == "RPT:D2") {
      Blok& k = b.bloki.back();
      if (etykieta == "NAPISPLATNIKA") k.napis = tekst;
      if (etykieta == "VAX:P1") k.nazwa = Przytnij(tekst);
      // Further pieces of the name are joined with a blank. VAX:P1 assigns and does not append, so
      // it has to come before them in the trace.
      if (etykieta == "NAZWA_CD") k.nazwa += " " + Przytnij(tekst);
      if (etykieta == "VAX:P2") k.adres = Przytnij(tekst);
      for (int i = 0; i < 4; ++i)
        if (etykieta == "VAX:P" + std::to_string(i + 4)) k.kwoty[i] = Kwota(tekst);
    } else {
      // A label printed again overwrites the earlier text, so the last one printed remains.
      b.pola[etykieta] = Przytnij(tekst);
    }
  }
  for (const Blok& k : b.bloki)
    for (int i = 0; i < 4; ++i) b.sumy[i] += k.kwoty[i];
  return b;
}

Decimal Wartosc(const std::string& sql) { return kvtest::WartoscSql(sql); }

class RozrachunkiBilansowkaTest : public kvtest::TestSalda {
 protected:
  // The trace is read whatever the result, so bilans belongs to the latest run even when it was
  // refused. The tests expect 1 for a printed report and 2 for a refused one.
  int Drukuj() {
    const int wynik = UruchomRaport(106);
    bilans = CzytajBilans(slad);
    return wynik;
  }
  // at() throws when a total was not printed, so a missing label fails the test and does not pass
  // as zero.
  void RazemZgodne(const std::string& co) const {
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(Kwota(bilans.pola.at("L" + std::to_string(i + 1))), bilans.sumy[i]) << co << " L" << i + 1;
  }
  Bilans bilans;
};

TEST_F(RozrachunkiBilansowkaTest, TheStatementsMenuSumsEveryPayerKindIntoTheGrandTotal) {
  // The mark must have no effect here: the totals below are compared with all settlements of the
  // company except kind 'P'.
  sulrun::ZAZNACZSQL(5, 1040001);
  ASSERT_EQ(Drukuj(), 1);
  EXPECT_EQ(tytul, "Bilansówka");
  EXPECT_EQ(bilans.pola.at("PODTYTUL"), "(bilansówka)");
  EXPECT_EQ(bilans.pola.at("NAPISRAZEM"), "Razem:");
  EXPECT_EQ(bilans.pola.at("GLO:ZAKRESOPIS"), "pełny zakres");
  const std::string warunek = " from rozrachunek_v where id_firmy=" + RealToText(GLO.ID_FIRMY) + " and rodzaj<>'P'";
  EXPECT_EQ(Kwota(bilans.pola.at("L1")), Wartosc("select sum(wartosc_brutto)" + warunek));
  EXPECT_EQ(Kwota(bilans.pola.at("L3")), Wartosc("select sum(pozostalo)" + warunek));
  RazemZgodne("ZEST_FIN");
  // The kinds in order: contractors, employees, offices; each payer once.
  std::vector<std::string> kolejnosc;
  // Only a change of caption adds an entry, so many contractors in a row give one. A kind that
  // came back after another would add a fourth entry and fail the comparison.
  for (const Blok& k : bilans.bloki)
    if (kolejnosc.empty() || kolejnosc.back() != k.napis) kolejnosc.push_back(k.napis);
  EXPECT_EQ(kolejnosc, (std::vector<std::string>{"Kontrahent:", "Pracownik:", "Urząd:"}));
  for (const Blok& k : bilans.bloki) {
    EXPECT_FALSE(k.nazwa.empty()) << k.adres;
    EXPECT_EQ(k.nazwa.find_first_of("\r\n"), std::string::npos) << k.nazwa;
    if (k.napis == "Pracownik:") {
      // For an employee this field may hold only digits; an empty one passes too.
      EXPECT_EQ(k.adres.find_first_not_of("0123456789"), std::string::npos) << k.adres;
    }
  }
  EXPECT_EQ(GLO.EMAILADRESS.clip(), "");
  EXPECT_EQ(GLO.SUBJECT.clip(), "Lista transakcji rozrachunkowych");
}

TEST_F(RozrachunkiBilansowkaTest, ACurrencyMarksAndRefusals) {
  PRL.KONTEKST = "VN_Rozrachunki";
  // Written in lower case on purpose: the printout must still show EUR and sum the currency
  // amounts.
  PRL.FILTR = "ROZ:SYM_WAL = 'eur'";
  ASSERT_EQ(Drukuj(), 1);
  EXPECT_EQ(bilans.pola.at("WALUTA"), "EUR");
  const std::string firma = " from rozrachunek_v where id_firmy=" + RealToText(GLO.ID_FIRMY);
  EXPECT_EQ(Kwota(bilans.pola.at("L1")), Wartosc("select sum(wartosc_brutto_wal)" + firma + " and sym_wal='EUR'"));
  RazemZgodne("EUR");

  // Without the currency condition the two marks alone select the rows. Both settlements belong to
  // one contractor, hence a single block.
  PRL.FILTR = "";
  sulrun::ZAZNACZSQL(5, 1040001);
  sulrun::ZAZNACZSQL(5, 1040002);
  ASSERT_EQ(Drukuj(), 1);
  ASSERT_EQ(bilans.bloki.size(), 1u);
  EXPECT_EQ(bilans.bloki[0].kwoty[0], Decimal::Parse("20910.00").value());
  EXPECT_EQ(GLO.EMAILADRESS.clip(), "") << "the balance sheet names no recipient";
  RazemZgodne("marks");

  PRL.FILTRSQL = "+A.NIE_MA_TAKIEJ_KOLUMNY = 1";
  // Set up before the run, because Komunikaty reads from it the messages shown meanwhile.
  automation::Script script;
  EXPECT_EQ(Drukuj(), 2);
  // The two earlier runs of this test did print, so an empty list here speaks for the refused run
  // alone.
  EXPECT_TRUE(wydruki.empty());
  const auto komunikaty = Komunikaty(script);
  ASSERT_GE(komunikaty.size(), 1u);
  EXPECT_EQ(komunikaty.back().rfind("Błąd odczytu danych wydruku:", 0), 0u) << komunikaty.back();
}

}  // namespace
}  // namespace kv
