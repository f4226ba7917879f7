/*
 * Runs fixed numbers through the three validators together, so each must also refuse what is valid
 * for another, then has the generators make numbers and hands those to the same validators. The
 * fixed numbers come first in importance: a generator and a validator sharing one mistake would
 * still agree with each other.
 */
#include <gtest/gtest.h>

#include "db/demo/identifiers.h"

namespace kv::productdb {
namespace {

TEST(Identifiers, KnownNumbersAreCheckedAsTheOfficesCheckThem) {
  struct Case {
    const char* text;
    bool nip, pesel, iban;
  };
  // For 1234563218 the NIP weights 6, 5, 7, 2, 3, 4, 5, 6, 7 sum to 118, and 118 mod 11 = 8 is its
  // last digit, so the same number ending in 9 fails.
  const Case cases[] = {
      {"1234563218", true, false, false},
      {"123-456-32-18", true, false, false},
      {"1234563219", false, false, false},
      {"44051401359", false, true, false},
      {"44051401358", false, false, false},
      {"PL61109010140000071219812874", false, false, true},
      {"PL61 1090 1014 0000 0712 1981 2874", false, false, true},
      {"PL62109010140000071219812874", false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(IsValidNip(c.text), c.nip);
    EXPECT_EQ(IsValidPesel(c.text), c.pesel);
    EXPECT_EQ(IsValidIban(c.text), c.iban);
  }
}

TEST(Identifiers, MadeNumbersCarryValidCheckDigits) {
  Random r(7);
  for (int i = 0; i < 200; ++i) {
    std::string nip = MakeNip(r);
    EXPECT_TRUE(IsValidNip(nip)) << nip;
    std::string pesel = MakePesel(r, {1980 + i % 30, 1 + i % 12, 1 + i % 28}, i % 2 == 0);
    EXPECT_TRUE(IsValidPesel(pesel)) << pesel;
    std::string account = MakeAccount(r, MakeSortCode(r));
    EXPECT_TRUE(IsValidIban("PL" + account)) << account;
  }
  // a PESEL of a birth after 1999 carries 20 more in its month
  Random r2(1);
  EXPECT_EQ(MakePesel(r2, {2003, 5, 9}, true).substr(0, 6), "032509");
}

}  // namespace
}  // namespace kv::productdb
