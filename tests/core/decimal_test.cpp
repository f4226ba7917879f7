/*
 * Checks the exact decimal type from text to text: values are parsed, calculated, rounded and
 * compared by their printed form, which shows the scale as well as the value. Dec fields add a
 * fixed scale that is applied whenever they are assigned. The last test covers the ways in from
 * double and out to integer.
 */
#include <gtest/gtest.h>

#include "platform/runtime/decimal.h"

namespace kv {
namespace {

// Dereferences the parse result unchecked, so it is only for text that parses; refused forms call
// Decimal::Parse directly.
Decimal D(const char* s) { return *Decimal::Parse(s); }

TEST(Decimal, ParsesTheFormsPeopleType) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"0", "0"},          {"12.50", "12.50"},    {"-0,5", "-0.5"},   {" 1 234,56 ", "1234.56"},
               {"+7", "7"},         {".25", "0.25"},       {"", "0"},          {"-1234567890123.45", "-1234567890123.45"}};
  for (const auto& c : cases) EXPECT_EQ(D(c.in).toString(), c.out) << c.in;
  EXPECT_FALSE(Decimal::Parse("12a"));
  EXPECT_FALSE(Decimal::Parse("1.2.3"));
  EXPECT_FALSE(Decimal::Parse("-"));
}

TEST(Decimal, RoundsHalfAwayFromZero) {
  struct Case {
    const char* in;
    int scale;
    const char* out;
  } cases[] = {{"2.345", 2, "2.35"}, {"-2.345", 2, "-2.35"}, {"2.344", 2, "2.34"}, {"0.005", 2, "0.01"},
               {"-0.005", 2, "-0.01"}, {"0.0049", 2, "0.00"}, {"1.5", 0, "2"}, {"-1.5", 0, "-2"},
               {"3", 2, "3.00"}};
  for (const auto& c : cases) EXPECT_EQ(D(c.in).rounded(c.scale).toString(), c.out) << c.in;
}

TEST(Decimal, ArithmeticIsExact) {
  EXPECT_EQ((D("0.1") + D("0.2")).toString(), "0.3");
  EXPECT_EQ(D("0.1") + D("0.2"), D("0.3"));
  EXPECT_EQ((D("19.99") * D("3")).toString(), "59.97");
  // A product keeps the digits of both factors, 2 + 2 = 4 here.
  EXPECT_EQ((D("100.00") * D("0.23")).toString(), "23.0000");
  EXPECT_EQ((D("10") / D("4")).toString(), "2.5");
  EXPECT_EQ((D("1") / D("3")).rounded(2).toString(), "0.33");
  EXPECT_EQ((D("2") / D("3")).rounded(4).toString(), "0.6667");
  EXPECT_EQ((D("-7.50") / D("2")).toString(), "-3.75");
  // Division by zero gives zero and does not throw.
  EXPECT_TRUE((D("5") / D("0")).isZero());
  EXPECT_LT(D("-1"), D("0.001"));
  // Equality compares the value and ignores the scale.
  EXPECT_EQ(D("1.50"), D("1.5"));
}

TEST(Decimal, FieldRoundsOnAssignment) {
  Dec<15, 2> amount = D("123.455");
  EXPECT_EQ(amount.toString(), "123.46");
  amount = D("1") / D("3");
  EXPECT_EQ(amount.toString(), "0.33");
  Dec<9, 4> rate = D("0.23");
  EXPECT_EQ(rate.toString(), "0.2300");
  // The sum is rounded again when stored: 0.33 + 0.005 = 0.335, which becomes 0.34.
  amount += D("0.005");
  EXPECT_EQ(amount.toString(), "0.34");
}

TEST(Decimal, FromDoubleUsesTheShortestDecimal) {
  EXPECT_EQ(Decimal::FromDouble(0.1).toString(), "0.1");
  EXPECT_EQ(Decimal::FromDouble(1234567.89).toString(), "1234567.89");
  // The double nearest to 2.675 lies slightly below it, so rounding the binary value would give
  // 2.67. Going through the shortest decimal, 2.675, gives 2.68.
  EXPECT_EQ(Decimal::FromDouble(2.675, 2).toString(), "2.68");
  EXPECT_EQ(Decimal::FromDouble(-1e-12, 2).toString(), "0");
  EXPECT_EQ(Decimal::FromDouble(1e20).toString(), "100000000000000000000");
  EXPECT_EQ(D("123.45").toInt(), 123);
  // toInt drops the fraction, towards zero, and does not round.
  EXPECT_EQ(D("-123.95").toInt(), -123);
}

}  // namespace
}  // namespace kv
