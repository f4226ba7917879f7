// What the balances read of the database: the movements view rozrachunek_rap_v against what remains
// of every settlement, the function naming the contractor of the marked settlements, and the demo
// data of the balances.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "db/demo/receivables_demo.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/utf8.h"
#include "platform/sulrun/marks.h"
#include "support/demo_database.h"

namespace kv {
namespace {

// Reads the demo database directly and checks that the views and the function behind the balances
// agree with one another and with known demo rows. The first test rebuilds the remainder of each
// settlement from the movements view and compares it with the settlements view; the others check
// single rows, marks and counts. Columns arrive as text, and Liczba turns them into decimals, with
// text that does not parse counting as zero. Marks set under use 5 are shared state, so the
// fixture clears them after each test.
Decimal Liczba(const std::string& tekst) { return Decimal::Parse(tekst).value_or(Decimal(0)); }

class RozrachunkiBazy : public kvtest::DemoDatabase {
 protected:
  // The marks are cleared while the base fixture is still up, and only then does it tear itself
  // down.
  void TearDown() override {
    sulrun::ODZNACZALLSQL(5);
    DemoDatabase::TearDown();
  }
};

TEST_F(RozrachunkiBazy, DocumentsLessPaymentsOfTheViewAreWhatRemainsOfEachSettlement) {
  // Documents and payments of each settlement as the balances sum them, in PLN and in the currency.
  std::map<std::string, std::pair<Decimal, Decimal>> saldo;
  auto rs = Db().query("select ID_ROZRACHUNKU, TYP_DOK, TYP_DOKUM_HANDL, WARTOSC_BRUTTO, WARTOSC_BRUTTO_WAL, ZNAK_SUM "
                       "from rozrachunek_rap_v");
  int platnosci = 0;
  while (rs->next()) {
    // Type 'h' is a commercial document; any other row counts as a payment.
    const bool sprzedaz = rs->text(2) == "sprzedaz", dokument = rs->text(1) == "h";
    const Decimal znak = Liczba(rs->text(5));
    // A document adds its amount, a payment takes off what it paid.
    auto kwota = [&](const Decimal& wb) {
      // The view holds payables as negative amounts, so the sign is turned: a purchase of -4920
      // adds 4920 to what remains.
      if (dokument) return sprzedaz ? wb : -wb;
      // A payment of 100 on a sale with sign 1 gives -100. With sign -1, a refund, it gives +100.
      // For a purchase, where the view holds -100, sign 1 gives -(1 * 100) = -100, so a payment
      // lowers the remainder on both sides.
      return -(sprzedaz ? znak * Abs(wb) : znak * (-wb));
    };
    auto& s = saldo[rs->text(0)];
    s.first += kwota(Liczba(rs->text(3)));
    s.second += kwota(Liczba(rs->text(4)));
    platnosci += dokument ? 0 : 1;
  }
  // Without enough payments in the demo the comparison below would test little more than the
  // document amounts.
  ASSERT_GT(platnosci, 20);
  auto v = Db().query("select ID_ROZRACHUNKU, POZOSTALO, POZOSTALO_WAL from ROZRACHUNEK_V where RODZAJ in ('N', 'Z')");
  std::size_t porownane = 0;
  while (v->next()) {
    // Has to come before the lookups: operator[] would insert a zero entry for an unknown
    // settlement and also change the size compared at the end.
    ASSERT_TRUE(saldo.count(v->text(0))) << v->text(0);
    // Both sides are written with two decimals, so only the value to the grosz counts, not how
    // each was stored.
    EXPECT_EQ(saldo[v->text(0)].first.toString(2), Liczba(v->text(1)).toString(2)) << v->text(0);
    EXPECT_EQ(saldo[v->text(0)].second.toString(2), Liczba(v->text(2)).toString(2)) << v->text(0);
    ++porownane;
  }
  // Closes the check in the other direction: a settlement with movements that the second query did
  // not return would make the map larger.
  EXPECT_EQ(porownane, saldo.size());
  // A refund of a correction is a negative payment.
  EXPECT_EQ(Value("select ZNAK_SUM from rozrachunek_rap_v where ID_ROZRACHUNKU = 1040006 and TYP_DOK = 'f'"), "-1");
}

TEST_F(RozrachunkiBazy, APaymentIsDatedAndNumberedByItsFinancialDocument) {
  // Descending order puts the document 'h' before the payment 'f', and the checks below rely on
  // that order.
  auto rs = Db().query("select DATA_WYSTAWIENIA, NUMER, TYP_DOKUM_HANDL, WARTOSC_BRUTTO from rozrachunek_rap_v "
                       "where ID_ROZRACHUNKU = 1040001 order by TYP_DOK desc");
  ASSERT_TRUE(rs->next());
  EXPECT_EQ(rs->text(0), std::to_string(DateToDay(2023, 11, 14)));
  ASSERT_TRUE(rs->next());
  EXPECT_EQ(rs->text(0), std::to_string(DateToDay(2024, 1, 15)));
  EXPECT_EQ(rs->text(1).substr(0, 3), "BP ");
  EXPECT_EQ(rs->text(1), Value("select f.NUMER from DOKUMENT_FINANSOWY f join INTER_FIN_ROZRACH i on "
                               "i.ID_DOKUMENTU_FINANSOWEGO = f.ID_DOKUMENTU_FINANSOWEGO where i.ID_ROZRACHUNKU = 1040001"));
  // A payable is negative in the view.
  EXPECT_EQ(Liczba(Value("select WARTOSC_BRUTTO from rozrachunek_rap_v where ID_ROZRACHUNKU = 1040003 and TYP_DOK = 'h'")),
            Decimal(-4920));
}

TEST_F(RozrachunkiBazy, TheContractorOfTheMarkedSettlements) {
  // The employee's settlement is looked up, so the case does not depend on a fixed demo id.
  const std::string pracownika =
      Value("select ID_ROZRACHUNKU from ROZRACHUNEK where TYP_PLATNIKA = 'p' order by ID_ROZRACHUNKU");
  struct Przypadek {
    const char* co;
    std::vector<double> zaznaczone;
    // The expected value is a contractor's id, or "0" when the marks do not point to exactly one
    // contractor. In the second case 1040001 is the contractor, though a settlement bears the same
    // number.
    std::string wynik;
  } przypadki[] = {
      {"nothing marked", {}, "0"},
      {"two settlements of one contractor", {1040001, 1040002}, "1040001"},
      {"settlements of two contractors", {1040001, 1040003}, "0"},
      {"an employee's settlement", {std::stod(pracownika)}, "0"},
  };
  for (const auto& p : przypadki) {
    // Drops the marks of the case before; otherwise they would add up and a later case would see
    // several contractors.
    sulrun::ODZNACZALLSQL(5);
    for (double id : p.zaznaczone) sulrun::ZAZNACZSQL(5, id);
    EXPECT_EQ(Value("select dbo.VN_Func_PodajIdKontrZRozrach(1,5)"), p.wynik) << p.co;
    // Another user's marks are not this user's.
    EXPECT_EQ(Value("select dbo.VN_Func_PodajIdKontrZRozrach(2,5)"), "0") << p.co;
  }
}

TEST_F(RozrachunkiBazy, TheDemoDataOfTheBalances) {
  // Counts characters, not bytes: in UTF-8 a Polish letter takes two bytes, so size() could give
  // more than 200.
  EXPECT_EQ(utf8::Length(Value("select NAZWA_PELNA from KONTRAHENT where ID_KONTRAHENTA = 1040001")), 200u);
  EXPECT_EQ(Value("select count(*) from KONTRAHENT where ID_KONTRAHENTA = 1040004 and NIP is null and PLATNIK_VAT = 1"),
            "1");
  EXPECT_EQ(Value("select count(*) from KONTRAHENT where ID_KONTRAHENTA = 1040005 and PESEL is null"), "1");
  EXPECT_EQ(Value("select count(*) from KONTRAHENT where ID_KONTRAHENTA = 1040006 and KOD_POCZTOWY is null"), "1");
  EXPECT_EQ(Value("select count(*) from ROZRACHUNEK where ID_PLATNIKA = 1040009 and SYM_WAL is null"), "1");
  EXPECT_EQ(Value("select count(distinct SYM_WAL) from ROZRACHUNEK where SYM_WAL in ('EUR', 'USD')"), "2");
  EXPECT_EQ(Value("select count(*) from zaznaczone where uzycie = 5 and ID >= 1040000 and ID < 1050000"), "0");
  // "between" includes both ends, so 101 to 107 makes seven reports.
  EXPECT_EQ(Value("select count(*) from INTER_RAPORTMENU where ID_MENU = 'VN_Rozrachunki' and ID_RAPORTU between 101 "
                  "and 107"),
            "7");
  for (const auto& w : productdb::DemoBalanceVariants()) {
    EXPECT_EQ(Value("select ID_RAPORTU from WARIANT where ID_WARIANTU = " + std::to_string(static_cast<long long>(w.id))),
              "104");
    // A parameter row missing from a variant, or stored twice, changes this count.
    EXPECT_EQ(Value("select count(*) from WARIANT_PARAMETR where ID_WARIANTU = " +
                    std::to_string(static_cast<long long>(w.id))),
              "8");
  }
}

}  // namespace
}  // namespace kv
