// The short settlement listing (report 103) as its trace shows it, on the demo database: the
// statements menu's selection and its totals against the database, the list's filters and
// currencies, the marks, the names in pieces, and what the database or the runtime refuses.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "receivables/rama_rozrachunkow.h"
#include "receivables/slad_salda.h"
#include "receivables/test_salda.h"

namespace kv {
namespace {

using kelda::GLO;
using kelda::PRL;
using kvtest::Kwota;
using kvtest::Przytnij;

// A settlement's line as printed: its amounts and the pieces of the payer's name.
struct Linia {
  std::string numer;
  // Kept as printed, blanks included; the tests trim the pieces when they measure or join them.
  std::vector<std::string> kawalki;
  Decimal bylo, zaplacono, pozostalo, odsetki;
};

// pola holds the totals as the report printed them, while the suma fields are added up from the
// lines, so that the two can be checked against each other.
struct Lista {
  std::vector<std::string> pasma;  // in order
  std::vector<Linia> linie;
  std::map<std::string, std::string> pola;  // the last text of every other label
  Decimal sumaBylo, sumaZaplacono, sumaPozostalo, sumaOdsetki;
};

// Goes through the trace once, remembering the current band. A D2 band starts a settlement, D2A
// bands carry more of its name, and texts of any other band go to pola.
Lista CzytajListe(const std::string& slad) {
  Lista l;
  std::string pasmo;
  for (const std::string& w : kvtest::WierszeSladu(slad)) {
    if (w.rfind("  pasmo ", 0) == 0) {
      pasmo = kvtest::EtykietaSladu(w, 8);
      l.pasma.push_back(pasmo);
      // Opened before any text of the band is read, so back() below refers to this settlement.
      if (pasmo == "RPT:D2") l.linie.emplace_back();
      continue;
    }
    std::string etykieta, tekst;
    if (!kvtest::TekstSladu(w, etykieta, tekst)) continue;
    if (pasmo == "RPT:D2") {
      Linia& n = l.linie.back();
      if (etykieta == "VAX:P1") n.numer = Przytnij(tekst);
      if (etykieta == "LINIAOPISU") n.kawalki.push_back(tekst);
      if (etykieta == "VAX:P6") n.bylo = Kwota(tekst);
      if (etykieta == "ZAPLACONO_TEMP") n.zaplacono = Kwota(tekst);
      if (etykieta == "VAX:P7") n.pozostalo = Kwota(tekst);
      if (etykieta == "VAX:P8") n.odsetki = Kwota(tekst);
    } else if (pasmo == "RPT:D2A" && etykieta == "LINIAOPISU:2") {
      // A continuation band starts no new line: its piece joins the name of the settlement printed
      // last.
      l.linie.back().kawalki.push_back(tekst);
    } else {
      // Later texts replace earlier ones under the same label, so for a total printed several
      // times the final one is kept.
      l.pola[etykieta] = Przytnij(tekst);
    }
  }
  for (const Linia& n : l.linie) {
    l.sumaBylo += n.bylo;
    l.sumaZaplacono += n.zaplacono;
    l.sumaPozostalo += n.pozostalo;
    l.sumaOdsetki += n.odsetki;
  }
  return l;
}

Decimal Wartosc(const std::string& sql) { return kvtest::WartoscSql(sql); }

class RozrachunkiSkroconeTest : public kvtest::TestSalda {
 protected:
  // Replaces lista on each call, after a refused run as well. Checks on lista therefore concern
  // the latest run only.
  int Drukuj() {
    const int wynik = UruchomRaport(103);
    lista = CzytajListe(slad);
    return wynik;
  }
  // The final totals equal the sums of the printed lines to the grosz.
  void SumyZgodne(const std::string& co) const {
    // Kwota turns the printed text into a decimal, so the comparison is exact and not one of
    // formatted strings. A label that was not printed makes at() throw.
    EXPECT_EQ(Kwota(lista.pola.at("SUM_BYLO")), lista.sumaBylo) << co;
    EXPECT_EQ(Kwota(lista.pola.at("SUM_ZAPLACONO")), lista.sumaZaplacono) << co;
    EXPECT_EQ(Kwota(lista.pola.at("SUM_POZOSTALO")), lista.sumaPozostalo) << co;
    EXPECT_EQ(Kwota(lista.pola.at("SUM_ODSETKI")), lista.sumaOdsetki) << co;
  }
  Lista lista;
};

TEST_F(RozrachunkiSkroconeTest, TheStatementsMenuListsEverySettlementButKindPWithTheDatabasesTotals) {
  sulrun::ZAZNACZSQL(5, 1040001);  // marks do not narrow the statements menu's listing
  ASSERT_EQ(Drukuj(), 1);
  EXPECT_EQ(tytul, "Rozrachunki - raport skrócony");
  EXPECT_EQ(lista.pola.at("TYTUL"), "LISTA TRANSAKCJI ROZRACHUNKOWYCH");
  EXPECT_EQ(lista.pola.at("GLO:ZAKRESOPIS"), "pełny zakres");
  EXPECT_EQ(lista.pola.at("NAPISSUMY"), "Podsumowanie końcowe");
  EXPECT_EQ(lista.pasma.front(), "NAGLOWEKRAPORTUP");
  EXPECT_EQ(std::count(lista.pasma.begin(), lista.pasma.end(), "#-2"), 0) << "no currency band";
  EXPECT_EQ(std::count(lista.pasma.begin(), lista.pasma.end(), "#-3"), 1) << "the captions once";
  const std::string warunek = " from rozrachunek_v where id_firmy=" + RealToText(GLO.ID_FIRMY) + " and rodzaj<>'P'";
  EXPECT_EQ(static_cast<long long>(lista.linie.size()), Wartosc("select count(*)" + warunek).toInt());
  // Makes sure the exclusion is really tested: without rows of kind 'P' the counts would agree
  // even if the report did not leave them out.
  EXPECT_GT(Wartosc("select count(*) from rozrachunek_v where rodzaj='P'"), Decimal(0)) << "the demo holds kind 'P'";
  for (const Linia& n : lista.linie) EXPECT_NE(n.numer.rfind("PK ", 0), 0u) << n.numer;
  EXPECT_EQ(lista.sumaBylo, Wartosc("select sum(wartosc_brutto)" + warunek));
  EXPECT_EQ(lista.sumaPozostalo, Wartosc("select sum(pozostalo)" + warunek));
  SumyZgodne("ZEST_FIN");
  // Checked line by line, because errors of opposite sign in two lines would cancel out in the
  // totals.
  for (const Linia& n : lista.linie) EXPECT_EQ(n.zaplacono, n.bylo - n.pozostalo) << n.numer;
  EXPECT_EQ(GLO.EMAILADRESS.clip(), "") << "no recipient from the statements menu";
  EXPECT_EQ(GLO.SUBJECT.clip(), "Lista transakcji rozrachunkowych");
}

TEST_F(RozrachunkiSkroconeTest, NamesPrintInPiecesOfTwentyCutAtNinetyNineWithoutLineBreaks) {
  PRL.KONTEKST = "VN_Rozrachunki";
  // The contractor kind is part of the condition because payer ids alone do not say what kind of
  // payer they belong to.
  PRL.FILTR = "ROZ:ID_PLATNIKA >= 1040001 AND ROZ:ID_PLATNIKA <= 1040003 AND ROZ:TYP_PLATNIKA = 'k'";
  ASSERT_EQ(Drukuj(), 1);
  ASSERT_EQ(lista.linie.size(), 6u);
  for (const Linia& n : lista.linie) {
    std::string nazwa;
    std::size_t znaki = 0;
    for (const std::string& k : n.kawalki) {
      // Counts characters of the trimmed pieces, so the blanks at which the name was divided are
      // not included in the limit of 99.
      znaki += utf8::Length(Przytnij(k));
      EXPECT_LE(utf8::Length(Przytnij(k)), 20u) << n.numer << ": " << k;
      EXPECT_EQ(k.find_first_of("\r\n"), std::string::npos) << n.numer;
      // Pieces are joined with a blank, which restores the name only if it was divided between
      // words. "Hurtownia Elektryczna" has 21 characters, one too many for a piece, so the
      // division has to come after "Hurtownia". A cut at the twentieth character would leave a
      // blank inside the word.
      nazwa += (nazwa.empty() ? "" : " ") + Przytnij(k);
    }
    EXPECT_LE(znaki, 99u) << n.numer;
    if (nazwa.rfind("Przedsiębiorstwo", 0) == 0) {
      // Four pieces hold at most 4 * 20 = 80 characters, so a name that runs up to the cut at 99
      // needs a fifth.
      EXPECT_GT(n.kawalki.size(), 4u);
      EXPECT_EQ(nazwa.find("Ostrów"), std::string::npos) << "cut at 99 characters: " << nazwa;
    }
    if (nazwa.rfind("Hurtownia", 0) == 0) {
      EXPECT_EQ(nazwa, "Hurtownia Elektryczna VOLT-MAX Sp. z o.o.");
    }
  }
  SumyZgodne("names");
}

TEST_F(RozrachunkiSkroconeTest, TheListsCurrencyConditionChoosesTheAmountsAndTheCurrencyBand) {
  PRL.KONTEKST = "VN_Rozrachunki";
  // A list's filter is taken as the list gives it: the rows it selects of every company (the demo's
  // company 2 has settlements of its own).
  const std::string firma = " from rozrachunek_v where 1=1";
  // Each case gives the list's filter and, beside it, the same selection in the view's own
  // columns, so the expected figures come from the database.
  struct Przypadek {
    const char* filtr;
    const char* waluta;  // band -2's text; "" no band
    // The currency amounts are expected only when the filter names a single foreign currency. For
    // PLN, an empty symbol, two currencies or no currency condition, the base amounts are.
    std::string kolumna;
    std::string warunek;
  } przypadki[] = {
      {"ROZ:SYM_WAL = 'EUR'", "EUR", "wartosc_brutto_wal", " and sym_wal='EUR'"},
      {"ROZ:SYM_WAL='eur'", "EUR", "wartosc_brutto_wal", " and sym_wal='EUR'"},
      {"ROZ:SYM_WAL  =  'EUR' AND ROZ:ID_PLATNIKA = 1040007", "EUR", "wartosc_brutto_wal",
       " and sym_wal='EUR' and id_platnika=1040007"},
      {"ROZ:SYM_WAL = 'PLN'", "PLN", "wartosc_brutto", " and sym_wal='PLN'"},
      {"ROZ:SYM_WAL = ''", "PLN", "wartosc_brutto", " and sym_wal=''"},
      {"ROZ:SYM_WAL = 'EUR' OR ROZ:SYM_WAL = 'USD'", "PLN", "wartosc_brutto", " and sym_wal in ('EUR','USD')"},
      {"ROZ:ID_PLATNIKA = 1040007", "", "wartosc_brutto", " and id_platnika=1040007"},
  };
  for (const auto& p : przypadki) {
    PRL.FILTR = p.filtr;
    ASSERT_EQ(Drukuj(), 1) << p.filtr;
    const bool pasmo = std::count(lista.pasma.begin(), lista.pasma.end(), "#-2") == 1;
    // The first character of an empty C string is zero, so this expects the band exactly when the
    // case names a currency.
    EXPECT_EQ(pasmo, *p.waluta != 0) << p.filtr;
    // Without the band there is no WALUTA text to read, and at() would throw.
    if (pasmo) {
      EXPECT_EQ(lista.pola.at("WALUTA"), p.waluta) << p.filtr;
    }
    EXPECT_EQ(static_cast<long long>(lista.linie.size()), Wartosc("select count(*)" + firma + p.warunek).toInt())
        << p.filtr;
    EXPECT_EQ(lista.sumaBylo, Wartosc("select sum(" + p.kolumna + ")" + firma + p.warunek)) << p.filtr;
    // With no rows selected, the count and the sums would agree at zero and the case would show
    // nothing.
    EXPECT_GT(lista.linie.size(), 0u) << p.filtr;
    SumyZgodne(p.filtr);
  }
}

TEST_F(RozrachunkiSkroconeTest, MarkedSettlementsNarrowTheListAndNameTheRecipient) {
  PRL.KONTEKST = "VN_Rozrachunki";
  PRL.FILTR = "ROZ:TYP_PLATNIKA = 'k'";
  // Both settlements also satisfy the filter, which by itself selects more. Two printed lines
  // therefore show that the marks narrow it.
  sulrun::ZAZNACZSQL(5, 1040001);
  sulrun::ZAZNACZSQL(5, 1040002);
  ASSERT_EQ(Drukuj(), 1);
  ASSERT_EQ(lista.linie.size(), 2u);
  EXPECT_EQ(lista.sumaBylo, Decimal::Parse("20910.00").value());
  SumyZgodne("marks");
  EXPECT_EQ(GLO.SUBJECT.clip(), "Lista transakcji rozrachunkowych");

  // Marks of settlements that no longer exist: the header and zero totals.
  sulrun::ODZNACZALLSQL(5);
  sulrun::ZAZNACZSQL(5, 999999999);
  ASSERT_EQ(Drukuj(), 1);
  EXPECT_TRUE(lista.linie.empty());
  // Read as text, because an empty list must still print its totals as zero and not leave them
  // out.
  EXPECT_EQ(lista.pola.at("SUM_BYLO"), "0,00");
  EXPECT_EQ(lista.pola.at("NAPISSUMY"), "Podsumowanie końcowe");
}

TEST_F(RozrachunkiSkroconeTest, AListWithoutFilterOrOrderCompletes) {
  PRL.KONTEKST = "VN_Rozrachunki";
  ASSERT_EQ(Drukuj(), 1);
  // Unlike the statements menu, the list has no condition on the kind here, so settlements of kind
  // 'P' count too. With no filter given, the selection is limited to the current company.
  const std::string firma = " from rozrachunek_v where id_firmy=" + RealToText(GLO.ID_FIRMY);
  EXPECT_EQ(static_cast<long long>(lista.linie.size()), Wartosc("select count(*)" + firma).toInt());
  SumyZgodne("no filter");
  // The minus asks for descending order, so the first number may not be smaller than the last. The
  // two are compared as text.
  PRL.ORDER = "-ROZ:NUMER";
  ASSERT_EQ(Drukuj(), 1);
  ASSERT_GT(lista.linie.size(), 1u);
  EXPECT_GE(lista.linie.front().numer, lista.linie.back().numer);
  // PRL is global and outlives the run, so the order is put back to empty.
  PRL.ORDER = "";
}

TEST_F(RozrachunkiSkroconeTest, WhatTheDatabaseOrTheRuntimeRefusesEndsTheRunWithNothingPrinted) {
  PRL.KONTEKST = "VN_Rozrachunki";
  struct Przypadek {
    const char* co;
    const char* filtr;
    const char* filtrSql;
    const char* porzadek;
    // Only the beginning of the message. Where the rest is the database's own wording, the case
    // may stop at the common opening.
    std::string komunikat;
  } przypadki[] = {
      {"an extra condition the database refuses", "", "+A.NIE_MA_TAKIEJ_KOLUMNY = 1", "",
       "Błąd odczytu danych wydruku:\nno such column: A.NIE_MA_TAKIEJ_KOLUMNY"},
      {"a list filter left open", "ROZ:NUMER = 'x", "", "", "Błąd odczytu danych wydruku:\nFiltr listy"},
      {"an order the database refuses", "", "", "ROZ:NIE_MA_TAKIEJ", "Błąd odczytu danych wydruku:"},
  };
  for (const auto& p : przypadki) {
    // All three settings are written in each pass, so the faulty one of the case before does not
    // carry over and cause the refusal in its place.
    PRL.FILTR = p.filtr;
    PRL.FILTRSQL = p.filtrSql;
    PRL.ORDER = p.porzadek;
    // Created anew in each pass and before the run, so the messages read below belong to this
    // case.
    automation::Script script;
    EXPECT_EQ(Drukuj(), 2) << p.co;
    EXPECT_TRUE(wydruki.empty()) << p.co;
    const auto komunikaty = Komunikaty(script);
    ASSERT_GE(komunikaty.size(), 1u) << p.co;
    // The last message is the one that ended the run; rfind with position 0 tests whether it
    // starts with the expected text.
    EXPECT_EQ(komunikaty.back().rfind(p.komunikat, 0), 0u) << p.co << ": " << komunikaty.back();
  }
  PRL.ORDER = "";
}

TEST(RozrachunkiWaluta, TheConditionsCurrencyWhateverItsLetterCaseAndBlanks) {
  using rozrachunki::WalutaZWarunku;
  // The cases show that repeating one currency still counts as one, while two different ones fall
  // back to the base currency with a band. A condition that merely appears inside a quoted string,
  // as in the last case, does not count at all.
  struct {
    const char* warunek;
    // pasmo tells whether the currency band is printed, obca whether the currency differs from the
    // base one. PLN gives a band without being foreign.
    bool pasmo, obca;
    const char* symbol;
  } przypadki[] = {
      {"A.ID_FIRMY=1", false, false, ""},
      {"a.sym_wal = 'eur'", true, true, "EUR"},
      {"(A.SYM_WAL='EUR' or A.SYM_WAL = 'EUR')", true, true, "EUR"},
      {"A.SYM_WAL = 'PLN'", true, false, "PLN"},
      {"A.SYM_WAL = ''", true, false, "PLN"},
      {"A.SYM_WAL = 'EUR' or A.SYM_WAL = 'USD'", true, false, "PLN"},
      {"A.NUMER = 'A.SYM_WAL = ''EUR'''", false, false, ""},
  };
  for (const auto& p : przypadki) {
    // The second argument is the base currency. It becomes the symbol when the condition names an
    // empty currency or more than one.
    const auto w = WalutaZWarunku(p.warunek, "PLN");
    EXPECT_EQ(w.pasmo, p.pasmo) << p.warunek;
    EXPECT_EQ(w.obca, p.obca) << p.warunek;
    EXPECT_EQ(w.symbol, p.symbol) << p.warunek;
  }
}

}  // namespace
}  // namespace kv
