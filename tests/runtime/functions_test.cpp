/*
 * Checks rounding, date arithmetic and ages against literal results; the tests share no state.
 * Decimals are built from text by D and compared as text, so the expected strings fix the digits
 * shown as well as the value. Dates are plain day numbers, with 0 standing for no date.
 */
#include <gtest/gtest.h>

#include "platform/runtime/datetime.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/picture.h"

namespace kv {
namespace {

Decimal D(const char* s) { return *Decimal::Parse(s); }

// The order is a step, not a count of places: 1.23 by 0.05 gives 1.25. Halves go away from zero,
// an order of 0 leaves the value alone and the sign of the order is ignored.
TEST(RuntimeFunctions, RoundToAnOrder) {
  struct Case {
    const char* value;
    const char* order;
    const char* out;
  } cases[] = {{"2.345", "0.01", "2.35"},          {"-2.345", "0.01", "-2.35"},  {"2.3449", "0.01", "2.34"},
               {"1234.56785", "0.0001", "1234.5679"}, {"125", "10", "130"},      {"-125", "10", "-130"},
               {"124.9", "10", "120"},             {"1.23", "0.05", "1.25"},     {"1.2", "1", "1"},
               {"7.5", "0", "7.5"},                {"0.005", "-0.01", "0.01"}};
  for (const auto& c : cases) EXPECT_EQ(ROUND(D(c.value), D(c.order)).toString(), c.out) << c.value << " " << c.order;
  EXPECT_EQ(INT(D("-2.7")).toString(), "-2");
  EXPECT_EQ(INT(D("2.7")).toString(), "2");
}

TEST(RuntimeFunctions, DatesAsProceduresWriteThem) {
  EXPECT_EQ(DATE(1, 1, 2014), 77801);
  EXPECT_EQ(DATE(13, 1, 2013), 77801);  // months roll over into years
  EXPECT_EQ(DATE(3, 0, 2024), DATE(2, 29, 2024));
  EXPECT_EQ(DAY(77801), 1);
  EXPECT_EQ(MONTH(DATE(12, 31, 2024)), 12);
  // 36163 is 1 January 1900: 41638 days, or 114 years, before 77801.
  EXPECT_EQ(YEAR(36163), 1900);
  EXPECT_EQ(YEAR(0), 0);
  // Days that roll out of the years of day numbers are no date, however far.
  EXPECT_EQ(DATE(1, 1, 1800), 0);
  EXPECT_EQ(DATE(12, 32, 9999), 0);
  EXPECT_EQ(DATE(1, 2147483647, 2000), 0);
  EXPECT_EQ(DATE(1, -2147483647 - 1, 2000), 0);
  EXPECT_EQ(DATE(-2147483647, 1, 2000), 0);
  EXPECT_EQ(FORMAT(DATE(3, 5, 2024), "@d17"), "05.03.2024");
  EXPECT_EQ(DEFORMAT("05.03.2024", "@d17").toInt(), DATE(3, 5, 2024));
}

// Whole years count: a birth on 16 June 2020 is still 4 years on 15 June 2025. The Polish ending
// follows the number, so 22 takes "lata" but 12 and 21 take "lat". A birth after the base day, or
// 0, gives an empty text.
TEST(RuntimeFunctions, AgeInPolish) {
  const DayNumber base = DATE(6, 15, 2025);
  struct Case {
    DayNumber birth;
    const char* age;
  } cases[] = {{DATE(6, 15, 2024), "12 miesięcy"}, {DATE(6, 15, 2023), "2 lata"},     {DATE(6, 16, 2020), "4 lata"},
               {DATE(6, 15, 2020), "5 lat"},      {DATE(1, 1, 2004), "21 lat"},     {DATE(1, 1, 2003), "22 lata"},
               {DATE(6, 15, 2013), "12 lat"},     {DATE(4, 1, 2025), "2 miesiące"}, {DATE(5, 20, 2025), "26 dni"},
               {DATE(6, 14, 2025), "1 dzień"},    {base, "0 dni"},                  {base + 1, ""},
               {0, ""}};
  for (const auto& c : cases) EXPECT_EQ(AGE(c.birth, base), c.age) << FORMAT(c.birth, "@d17");
  // 2024-06-15 to 2025-06-15 is 365 days: months, not years, below two years.
  EXPECT_EQ(AGE(DATE(5, 15, 2025), base), "31 dni");
}

}  // namespace
}  // namespace kv
