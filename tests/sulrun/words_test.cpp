/*
 * Checks the Polish wording of amounts: SLOWNIE spells an amount with its currency, SLOWNIEKROTKO
 * names the digits of the whole part. The tables go through D and compare whole strings, so the
 * leading blank of SLOWNIE's text counts as much as the word endings. Two pieces of state reach
 * beyond a single call: GLO.WAL_BAZOWA, used when a call names no currency, and the error code,
 * which a later successful call resets.
 */
#include <gtest/gtest.h>

#include "platform/kelda/globals.h"
#include "platform/runtime/errors.h"
#include "platform/sulrun/words.h"

namespace kv::sulrun {
namespace {

// Dereferences the parse result unchecked, so it is only for literals that Parse accepts.
Decimal D(const char* s) { return *Decimal::Parse(s); }

// The noun follows the whole part: 1 alone takes "złoty", numbers ending in 2 to 4 take "złote"
// unless they end in 12 to 14, the rest take "złotych". So 22 gives "złote", but 12, 21 and 101
// give "złotych". The thousands follow the same pattern within their own group: 2000 "tysiące",
// 12000 "tysięcy", 22000 "tysiące".
TEST(Slownie, WholeAmountsInZlotyWithTheirDeclension) {
  struct Case {
    const char* amount;
    const char* words;
  } cases[] = {
      {"0", " zero złotych 00/100"},
      {"1", " jeden złoty 00/100"},
      {"2", " dwa złote 00/100"},
      {"5", " pięć złotych 00/100"},
      {"12", " dwanaście złotych 00/100"},
      {"14", " czternaście złotych 00/100"},
      {"21", " dwadzieścia jeden złotych 00/100"},
      {"22", " dwadzieścia dwa złote 00/100"},
      {"25", " dwadzieścia pięć złotych 00/100"},
      {"101", " sto jeden złotych 00/100"},
      {"112", " sto dwanaście złotych 00/100"},
      {"123.45", " sto dwadzieścia trzy złote 45/100"},
      {"200", " dwieście złotych 00/100"},
      {"1000", " jeden tysiąc złotych 00/100"},
      {"1001", " jeden tysiąc jeden złotych 00/100"},
      {"2000", " dwa tysiące złotych 00/100"},
      {"5000", " pięć tysięcy złotych 00/100"},
      {"12000", " dwanaście tysięcy złotych 00/100"},
      {"22000", " dwadzieścia dwa tysiące złotych 00/100"},
      {"1234.56", " jeden tysiąc dwieście trzydzieści cztery złote 56/100"},
      {"1000000", " jeden milion złotych 00/100"},
      {"2500000", " dwa miliony pięćset tysięcy złotych 00/100"},
      {"5000000000", " pięć miliardów złotych 00/100"},
      {"0.01", " zero złotych 01/100"},
      {"0.10", " zero złotych 10/100"},
      {"999999999999999.99",
       " dziewięćset dziewięćdziesiąt dziewięć bilionów dziewięćset dziewięćdziesiąt dziewięć miliardów "
       "dziewięćset dziewięćdziesiąt dziewięć milionów dziewięćset dziewięćdziesiąt dziewięć tysięcy "
       "dziewięćset dziewięćdziesiąt dziewięć złotych 99/100"},
  };
  for (const auto& c : cases) EXPECT_EQ(SLOWNIE(D(c.amount), "PLN"), c.words) << c.amount;
}

TEST(Slownie, SignRoundingAndTheBaseCurrency) {
  EXPECT_EQ(SLOWNIE(D("-123.45"), "PLN"), " minus sto dwadzieścia trzy złote 45/100");
  EXPECT_EQ(SLOWNIE(D("-0.004"), "PLN"), " zero złotych 00/100");  // no "minus zero"
  EXPECT_EQ(SLOWNIE(D("2.345"), "PLN"), " dwa złote 35/100");     // half away from zero
  // Rounding comes before the split into whole and hundredths: 1.999 becomes 2.00, so the noun
  // agrees with 2, not 1.
  EXPECT_EQ(SLOWNIE(D("1.999"), "PLN"), " dwa złote 00/100");
  for (const char* base : {"", "     ", "pln", " PLN ", "zł"}) EXPECT_EQ(SLOWNIE(D("2"), base), " dwa złote 00/100") << base;
  // The base currency only fills in for a missing code; an explicit PLN below still gives złoty.
  kelda::GLO.WAL_BAZOWA = "EUR";
  EXPECT_EQ(SLOWNIE(D("2"), ""), " dwa euro 00/100");
  EXPECT_EQ(SLOWNIE(D("2"), "PLN"), " dwa złote 00/100");
  // GLO outlives the test, so a leftover EUR would change later calls that name no currency.
  kelda::GLO.WAL_BAZOWA = "";
}

TEST(Slownie, AnAmountBeyondTheDecimalsGivesAnEmptyTextAndAnError) {
  // 2^125 is about 4.25e37 and fits a signed 128-bit integer, but a hundred times that, needed to
  // count hundredths, exceeds its limit of about 1.7e38.
  Decimal huge = Decimal::FromUnits(Int128(1) << 125, 0);
  EXPECT_EQ(SLOWNIE(huge, "PLN"), "");
  EXPECT_NE(ERRORCODE(), 0);
  EXPECT_EQ(SLOWNIEKROTKO(huge), "");
  // Nothing clears the error by hand here, so the valid call itself must bring the code back to 0.
  EXPECT_EQ(SLOWNIE(D("1"), "PLN"), " jeden złoty 00/100");
  EXPECT_EQ(ERRORCODE(), 0);
}

// The last numeral takes the currency's gender: "jeden dolar", "jedna korona", "jedno euro", and
// "dwie" for feminine nouns, also at the end of 22 and 102. A code without known words is printed
// in capitals and not declined.
TEST(Slownie, ForeignCurrenciesAgreeInGenderAndNumber) {
  struct Case {
    const char* amount;
    const char* currency;
    const char* words;
  } cases[] = {
      {"1", "EUR", " jedno euro 00/100"},
      {"2", "EUR", " dwa euro 00/100"},
      {"25.50", "EUR", " dwadzieścia pięć euro 50/100"},
      {"1", "USD", " jeden dolar 00/100"},
      {"3", "USD", " trzy dolary 00/100"},
      {"13", "USD", " trzynaście dolarów 00/100"},
      {"1", "CZK", " jedna korona czeska 00/100"},
      {"2", "CZK", " dwie korony czeskie 00/100"},
      {"22", "CZK", " dwadzieścia dwie korony czeskie 00/100"},
      {"102", "SEK", " sto dwie korony szwedzkie 00/100"},
      {"5", "UAH", " pięć hrywien 00/100"},
      {"2002", "GBP", " dwa tysiące dwa funty 00/100"},
      {"7", "xyz", " siedem XYZ 00/100"},
  };
  for (const auto& c : cases) EXPECT_EQ(SLOWNIE(D(c.amount), c.currency), c.words) << c.amount << " " << c.currency;
}

// The hundredths decline by their own count and gender, apart from the whole part: 1.22 EUR pairs
// "jedno euro" with "dwadzieścia dwa centy".
TEST(Slownie, HundredthsInWordsWithTheMinorUnit) {
  struct Case {
    const char* amount;
    const char* currency;
    const char* words;
  } cases[] = {
      {"123.45", "PLN", " sto dwadzieścia trzy złote czterdzieści pięć groszy"},
      {"1.01", "PLN", " jeden złoty jeden grosz"},
      {"0.02", "PLN", " zero złotych dwa grosze"},
      {"5.00", "PLN", " pięć złotych zero groszy"},
      {"1.22", "EUR", " jedno euro dwadzieścia dwa centy"},
      {"2.02", "UAH", " dwie hrywny dwie kopiejki"},
      {"4.50", "XYZ", " cztery XYZ 50/100"},  // no known minor unit: the fraction
  };
  for (const auto& c : cases)
    EXPECT_EQ(SLOWNIE(D(c.amount), c.currency, Hundredths::Words), c.words) << c.amount << " " << c.currency;
}

// Unlike SLOWNIE, the result has no leading blank and no currency. Inner and final zeros are
// named, and the hundredths keep two digits, so -9.5 ends in 50/100.
TEST(SlownieKrotko, NamesTheDigitsOneByOne) {
  EXPECT_EQ(SLOWNIEKROTKO(D("1234.56")), "jeden dwa trzy cztery 56/100");
  EXPECT_EQ(SLOWNIEKROTKO(D("0.07")), "zero 07/100");
  EXPECT_EQ(SLOWNIEKROTKO(D("100")), "jeden zero zero 00/100");
  EXPECT_EQ(SLOWNIEKROTKO(D("-9.5")), "minus dziewięć 50/100");
}

}  // namespace
}  // namespace kv::sulrun
