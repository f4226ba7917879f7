/*
 * Checks VAT conversion, exchange rates and document descriptions against the demo database. Most
 * amounts enter as text through D and are compared as text, so the number of decimals is tested
 * along with the value. Failures show in ERRORCODE() while the call still returns an amount, so
 * the code is read right after the call it belongs to; a later successful call sets it back to 0.
 */
#include <gtest/gtest.h>

#include "demo_database.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/errors.h"
#include "platform/sulrun/amounts.h"

namespace kv::sulrun {
namespace {

using testing::DemoDatabase;

// Dereferences the parse result unchecked, so it is only for literals known to be valid.
Decimal D(const char* s) { return *Decimal::Parse(s); }

class Amounts : public DemoDatabase {};

TEST_F(Amounts, NetAndGrossAtTheCodesRate) {
  struct Case {
    const char* amount;
    const char* code;
    const char* net;    // OBLICZNETTO(amount)
    const char* gross;  // OBLICZBRUTTO(amount)
  } cases[] = {
      {"123.00", "23", "100.00", "151.29"},
      {"100.00", "8", "92.59", "108.00"},
      {"10.50", "5", "10.00", "11.03"},
      {"99.99", "0", "99.99", "99.99"},
      {"99.99", "zw", "99.99", "99.99"},
      {"-123.00", "23", "-100.00", "-151.29"},
      {"1.2345", "23", "1.0037", "1.5184"},  // more decimals keep their precision
  };
  for (const auto& c : cases) {
    EXPECT_EQ(OBLICZNETTO(D(c.amount), c.code).toString(), c.net) << c.amount << " " << c.code;
    EXPECT_EQ(OBLICZBRUTTO(D(c.amount), c.code).toString(), c.gross) << c.amount << " " << c.code;
    EXPECT_EQ(ERRORCODE(), 0);
  }
}

TEST_F(Amounts, MarginSchemeTaxesTheMarginOnly) {
  // Sold for 1230 gross, bought for 1000: VAT 23% of the margin 230 is 43.01.
  EXPECT_EQ(OBLICZNETTO(D("1230.00"), "23", D("1000.00")).toString(), "1186.99");
  EXPECT_EQ(OBLICZNETTO(D("900.00"), "23", D("1000.00")).toString(), "900.00");  // no margin, no VAT
  // Going to gross, the margin is taken as net: 23% of 100 is added to 1100.
  EXPECT_EQ(OBLICZBRUTTO(D("1100.00"), "23", D("1000.00")).toString(), "1123.00");
}

TEST_F(Amounts, UnknownCodes) {
  EXPECT_EQ(OBLICZBRUTTO(D("100.00"), "7").toString(), "107.00");  // a number not in the table is a rate
  EXPECT_EQ(ERRORCODE(), 0);
  // A code that is neither in the table nor a number leaves the amount unchanged and sets the
  // error.
  EXPECT_EQ(OBLICZBRUTTO(D("100.00"), "xx").toString(), "100.00");
  EXPECT_EQ(ERRORCODE(), kErrRecordNotFound);
}

TEST_F(Amounts, AnAmountBeyondTheDecimalsComesBackWithAnError) {
  // All bits but the sign are set, so adding any VAT overflows; the amount must come back
  // untouched.
  Decimal huge = Decimal::FromUnits((~(Int128(1) << 127)), 2);  // the largest amount there is
  EXPECT_EQ(OBLICZBRUTTO(huge, "23"), huge);
  EXPECT_EQ(ERRORCODE(), kErrBadRecordDeclaration);
  // A large amount whose gross still fits is exact to the grosz.
  Decimal large = Decimal::FromUnits(Int128(1) << 124, 2);
  EXPECT_EQ(OBLICZBRUTTO(large, "23").toString(), "261592069570471443787469229463171812.56");
  EXPECT_EQ(ERRORCODE(), 0);
}

TEST_F(Amounts, ExchangeRateOnADay) {
  const DayNumber saturday = DateToDay(2024, 6, 29);
  const DayNumber friday = DateToDay(2024, 6, 28);
  std::string fridayRate = Value("select KURS from KURS_WALUTY where SYM_WAL = 'EUR' and DATA = " + std::to_string(friday));
  // Stops here if the demo data has no rate, since parsing an empty text below would have nothing
  // to dereference.
  ASSERT_FALSE(fridayRate.empty());
  EXPECT_EQ(WAL_POBIERZPRZELICZNIK("EUR", saturday), *Decimal::Parse(fridayRate));  // the last rate before
  // The symbol matches regardless of case and trailing blanks.
  EXPECT_EQ(WAL_POBIERZPRZELICZNIK("eur ", friday), *Decimal::Parse(fridayRate));
  // Before the first published rate: the currency's last rate.
  EXPECT_EQ(WAL_POBIERZPRZELICZNIK("EUR", DateToDay(2020, 1, 1)), D("4.2945"));
  EXPECT_EQ(WAL_POBIERZPRZELICZNIK("PLN", friday), Decimal(1));
  EXPECT_EQ(WAL_POBIERZPRZELICZNIK("", friday), Decimal(1));
  // An unknown currency gives zero, not 1, so it can't pass for the home currency.
  EXPECT_TRUE(WAL_POBIERZPRZELICZNIK("XYZ", friday).isZero());
  EXPECT_EQ(ERRORCODE(), kErrRecordNotFound);
}

TEST_F(Amounts, DefaultDescriptionOfADocumentType) {
  // The ids are looked up by signature, so the test does not depend on their numbering.
  std::string kp = Value("select ID_TYPU from TYP_DOKUMENTU_FINANSOWEGO where SYGNATURA = 'KP'");
  std::string bp = Value("select ID_TYPU from TYP_DOKUMENTU_FINANSOWEGO where SYGNATURA = 'BP'");
  EXPECT_EQ(DOMYSLNYOPISDOK(std::stod(kp)), "Wpłata gotówki do kasy");
  EXPECT_EQ(DOMYSLNYOPISDOK(std::stod(bp)), "");
}

}  // namespace
}  // namespace kv::sulrun
