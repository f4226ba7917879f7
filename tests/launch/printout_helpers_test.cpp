// The printout helpers: texts of company and contractor data, bank accounts and payment terms.
#include <gtest/gtest.h>

#include "frame/printout_helpers.h"

namespace {

TEST(PodwojApostrofy, DoublesEveryApostropheOfTheTrimmedText) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"  bez apostrofów  ", "bez apostrofów"},
      {"O'Brien", "O''Brien"},
      {"''", "''''"},
      {"koniec'", "koniec''"},
      {"'a' i 'b'", "''a'' i ''b''"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(kv::PodwojApostrofy(c.text), c.expected) << c.text;
}

TEST(PodwojApostrofy, ALongStatementIsNeverCutInsideAnApostrophePair) {
  std::string text = std::string(1999, 'x') + "'y'";
  const std::string doubled = kv::PodwojApostrofy(text);
  EXPECT_EQ(doubled, std::string(1999, 'x') + "''y''");
}

TEST(GroupAccountNumber, TwoDigitsThenGroupsOfFour) {
  struct Case {
    const char* account;
    const char* expected;
  };
  const Case cases[] = {
      {"61109010140000071219812874", "61 1090 1014 0000 0712 1981 2874"},
      {"61 1090-1014 0000-0712 1981 2874", "61 1090 1014 0000 0712 1981 2874"},
      {"", "      "},
      {"6110901014", "61 1090 1014    "},
      // A longer account keeps its tail as a further group.
      {"MT84MALT011000012345MTLCAST001S", "MT 84MA LT01 1000 0123 45MT LCAS T001 S"},
  };
  for (const auto& c : cases) EXPECT_EQ(kv::GroupAccountNumber(c.account), c.expected) << c.account;
}

}  // namespace
