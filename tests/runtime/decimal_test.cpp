/*
 * Checks decimal arithmetic, rounding, parsing, conversion from REAL, comparison and overflow.
 * Most tests walk a table of texts: D turns the operands into decimals, and the result is compared
 * as text, so its number of fractional digits is checked together with its value. The last test
 * also goes through Value, FormatPicture and ROUND, where values too large to handle must give a
 * defined result instead of an exception.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/runtime/decimal.h"
#include "platform/runtime/picture.h"
#include "platform/runtime/value.h"

namespace kv {
namespace {

// Expects instead of asserting, because a gtest assertion cannot leave a function that returns a
// value. A text that does not parse marks the test failed and yields a default Decimal, so the
// caller can go on.
Decimal D(const char* s) {
  auto d = Decimal::Parse(s);
  EXPECT_TRUE(d) << s;
  return d.value_or(Decimal());
}

// 37 nines: a value near the top of what a decimal holds.
const char* const kHuge = "9999999999999999999999999999999999999";

// Sums keep the longer fraction, so 1234.56 - 1234.5600 gives 0.0000, and products add the
// lengths, so 0.07 * 0.07 gives 0.0049. Division by zero gives 0. The first long product is
// exactly 4891559024488490412286009981831668039.68, which has 39 digits, so one fractional digit
// goes and it ends in .7.
TEST(Decimal, ExactArithmetic) {
  struct Case {
    const char* a;
    char op;
    const char* b;
    const char* out;
  } cases[] = {
      {"0.1", '+', "0.2", "0.3"},          {"1234.56", '-', "1234.5600", "0.0000"},
      {"-2.5", '+', "1.25", "-1.25"},       {"19.99", '*', "3", "59.97"},
      {"0.07", '*', "0.07", "0.0049"},      {"-1.5", '*', "-1.5", "2.25"},
      {"1", '/', "3", "0.333333333333333"}, {"2", '/', "3", "0.666666666666667"},
      {"-10", '/', "4", "-2.5"},           {"100.00", '/', "8", "12.50"},
      {"5", '/', "0", "0"},                 {"1", '/', kHuge, "0"},
      {"0.000000000000000001", '/', "1000", "0.000000000000000"},
      {kHuge, '/', kHuge, "1"},             {"123456789012345678901234567890", '/', "2", "61728394506172839450617283945"},
      // Products beyond 38 digits keep as many fractional digits as fit, rounded from the exact product.
      {"212676479325586539664609129644855132.16", '*', "23", "4891559024488490412286009981831668039.7"},
      {"-12345678901234567890.123456789", '*', "1000000000000000.5", "-12345678901234574062962907406283945.0617"},
  };
  for (const auto& c : cases) {
    Decimal a = D(c.a), b = D(c.b), r;
    switch (c.op) {
      case '+': r = a + b; break;
      case '-': r = a - b; break;
      case '*': r = a * b; break;
      default: r = a / b; break;
    }
    // Compared as text, since == treats 1.50 and 1.5 as equal and would miss a wrong scale.
    EXPECT_EQ(r.toString(), c.out) << c.a << " " << c.op << " " << c.b;
  }
}

// Rounding looks at the whole value once: 2.344999 gives 2.34, whereas going through 2.345 would
// give 2.35. A carry may lengthen the number, as 999.995 becomes 1000.00.
TEST(Decimal, FieldsRoundHalfAwayFromZeroOnAssignment) {
  struct Case {
    const char* value;
    const char* two;   // DECIMAL(15,2)
    const char* none;  // DECIMAL(10,0)
  } cases[] = {
      {"2.345", "2.35", "2"},   {"-2.345", "-2.35", "-2"}, {"2.344999", "2.34", "2"}, {"0.005", "0.01", "0"},
      {"-0.005", "-0.01", "0"}, {"0.5", "0.50", "1"},      {"-0.5", "-0.50", "-1"},   {"0", "0.00", "0"},
      {"7", "7.00", "7"},       {"999.995", "1000.00", "1000"},
  };
  for (const auto& c : cases) {
    Dec<15, 2> two = D(c.value);
    Dec<10, 0> none = D(c.value);
    EXPECT_EQ(two.toString(), c.two) << c.value;
    EXPECT_EQ(none.toString(), c.none) << c.value;
  }
  // The field goes 0.33, then 0.663 stored as 0.66, then 0.993 stored as 0.99. Adding first and
  // rounding once would turn 0.999 into 1.00.
  Dec<15, 2> sum;
  for (int i = 0; i < 3; ++i) sum += D("0.333");  // each step is stored, so each step rounds
  EXPECT_EQ(sum.toString(), "0.99");
}

// Blanks are skipped and a comma serves as the decimal point, but a second comma is refused. An
// empty text is zero while a lone sign is not a number. Excess fractional digits are rounded away;
// excess whole digits make the text invalid.
TEST(Decimal, TextInAndOut) {
  struct Case {
    const char* text;
    const char* value;  // nullptr: not a number
  } cases[] = {
      {"-1234.56", "-1234.56"}, {"1 234,56", "1234.56"}, {"+0.5", "0.5"}, {".5", "0.5"}, {"", "0"},
      {"  12  ", "12"},         {"1,2,3", nullptr},      {"12a", nullptr}, {"-", nullptr},
      {"1.0000000000000000001", "1.000000000000000000"},
      {"1000000000000000000000000000000000000000000", nullptr},  // more than 38 digits
  };
  for (const auto& c : cases) {
    auto d = Decimal::Parse(c.text);
    if (!c.value) {
      EXPECT_FALSE(d) << c.text;
    } else {
      ASSERT_TRUE(d) << c.text;
      EXPECT_EQ(d->toString(), c.value) << c.text;
    }
  }
  // toString with a scale rounds half away from zero, while toInt cuts the fraction off toward
  // zero and stops at the limits of long long.
  EXPECT_EQ(D("-12.345").toString(2), "-12.35");
  EXPECT_EQ(D("12.5").toInt(), 12);
  EXPECT_EQ(D("-12.5").toInt(), -12);
  EXPECT_EQ(D(kHuge).toInt(), std::numeric_limits<long long>::max());
  EXPECT_EQ((-D(kHuge)).toInt(), std::numeric_limits<long long>::min());
}

// The scale is an upper limit, not a padding: 0.1 + 0.2 at two places gives "0.3". Finite values
// too large for a decimal stop at a run of nines with their sign, but NaN and infinity become 0.
TEST(Decimal, FromRealNumbers) {
  struct Case {
    double value;
    int scale;
    const char* out;
  } cases[] = {
      {0.1, 9, "0.1"},
      {0.1 + 0.2, 2, "0.3"},
      {-2.675, 2, "-2.68"},  // the shortest text of the REAL is "-2.675": rounded from there
      {123456789.0, 0, "123456789"},
      {1e-20, 9, "0"},
      {1.5e30, 9, "1500000000000000000000000000000"},
      {1.2345e37, 2, "12345000000000000000000000000000000000"},
      {1e300, 2, "99999999999999999999999999999999999999"},
      {-1e300, 2, "-99999999999999999999999999999999999999"},
      {std::nan(""), 2, "0"},
      {std::numeric_limits<double>::infinity(), 2, "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(Decimal::FromDouble(c.value, c.scale).toString(), c.out) << c.value;
}

// The negative pairs guard the sign: -0.5 has a whole part of zero, and -1.5 and -1.2 differ only
// in the fraction, where the larger digit means the smaller number.
TEST(Decimal, ComparesExactlyAcrossScalesAndSizes) {
  struct Case {
    const char* a;
    const char* b;
    int order;  // -1 a < b, 0 equal, 1 a > b
  } cases[] = {
      {"1.50", "1.5", 0},          {"-0.5", "0.3", -1},        {"-1.5", "-1.2", -1},
      {"0.000000000000000001", "0", 1},
      {kHuge, "0.000000000000000001", 1},  // the larger scale does not fit the huge value
      {"-99999999999999999999.5", "-99999999999999999999.49", -1},
  };
  for (const auto& c : cases) {
    // Reduced to -1, 0 or 1 so that the ordering can be held in the table as a plain number.
    auto r = D(c.a) <=> D(c.b);
    int order = r < 0 ? -1 : (r > 0 ? 1 : 0);
    EXPECT_EQ(order, c.order) << c.a << " <=> " << c.b;
    // Equality is a separate operator and has to agree with the ordering.
    EXPECT_EQ(D(c.a) == D(c.b), c.order == 0) << c.a << " == " << c.b;
  }
}

// Arithmetic beyond 38 digits is an error of the program and throws; everything that only looks at,
// converts, rounds, stores or shows a value never does.
TEST(Decimal, OverflowThrowsOnlyInArithmetic) {
  const Decimal huge = D(kHuge);
  EXPECT_THROW(huge * huge, std::overflow_error);
  EXPECT_THROW(huge + huge * 100, std::overflow_error);
  // Dividing by 0.0001 moves 37 digits four places up, to 41.
  EXPECT_THROW(huge / D("0.0001"), std::overflow_error);

  Decimal kept;
  EXPECT_NO_THROW(kept = huge.rounded(18));
  EXPECT_EQ(kept, huge);  // too many whole digits for 18 places: the value stays as it is
  // The field has room for 21 whole digits, yet it keeps all 37 unchanged.
  Dec<31, 10> field;
  EXPECT_NO_THROW(field = huge);
  EXPECT_EQ(field.value(), huge);
  EXPECT_NO_THROW((void)(huge < D("0.000000000000000001")));
  EXPECT_NO_THROW((void)Value(1e35).toDecimal());
  EXPECT_EQ(Value(1e300).toInt(), std::numeric_limits<long long>::max());
  EXPECT_EQ(Value(std::nan("")).toInt(), 0);
  // A number too wide for its picture fills the 14 places with signs; a date picture shows
  // nothing.
  EXPECT_EQ(FormatPicture(1e300, "@n-14_`2"), "##############");
  EXPECT_EQ(FormatPicture(-1e300, "@d17"), "");
  EXPECT_EQ(ROUND(huge, D("0.05")), huge);
  // 0.03 lies nearer to 0.05 than to 0.00, and the 22 whole digits must survive, which a double
  // could not manage.
  EXPECT_EQ(ROUND(D("1000000000000000000000.03"), D("0.05")).toString(), "1000000000000000000000.05");
}

}  // namespace
}  // namespace kv
