/*
 * Checks how fixed-length strings cut their text and how Value turns numbers into text and back.
 */
#include <gtest/gtest.h>

#include "platform/runtime/fixed_string.h"
#include "platform/runtime/value.h"

namespace kv {
namespace {

TEST(FixedText, CutsAtCapacityOnCharacterBoundaries) {
  String<5> s = "Łódź i okolice";
  // Capacity counts characters, not bytes: these five take eight bytes in UTF-8.
  EXPECT_EQ(s.str(), "Łódź ");
  CString<4> c = "żółw";
  // CString<4> holds three characters, one place fewer than its size.
  EXPECT_EQ(c.str(), "żół");
  String<10> fits = "abc";
  EXPECT_EQ(fits.str(), "abc");
  EXPECT_TRUE(fits == "abc   ");
  EXPECT_TRUE(String<3>("   ").empty());
}

TEST(Value, TextFormOfNumbers) {
  EXPECT_EQ(Value(123456789.0).toText(), "123456789");
  EXPECT_EQ(Value(1e14).toText(), "100000000000000");
  EXPECT_EQ(Value(0.25).toText(), "0.25");
  EXPECT_EQ(Value(-0.0).toText(), "0");
  EXPECT_EQ(Value(42).toText(), "42");
  EXPECT_EQ(Value().toText(), "");
  // Only the leading number is read; the currency after it is ignored.
  EXPECT_EQ(Value("12,5 zł").toDecimal().toString(), "12.5");
  EXPECT_EQ(Value("abc").toInt(), 0);
}

}  // namespace
}  // namespace kv
