/*
 * Turns amounts and whole numbers into Polish words, making numerals and nouns agree in gender and
 * count. An amount is first split into sign, whole units and hundredths. The whole part is then
 * cut into groups of three digits and worded from the highest group down, and scale and currency
 * nouns take the form their count asks for. The word tables are indexed directly by digit or
 * group, so their order is part of the logic. The two amount functions clear the error status on
 * entry and return an empty string when the amount cannot be split.
 */
#include "platform/sulrun/words.h"

#include "platform/runtime/errors.h"
#include "platform/sulrun/session.h"
#include "platform/sulrun/text.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace kv::sulrun {
namespace {

// Gender decides between "jeden", "jedna" and "jedno" for a lone 1, and between "dwa" and "dwie"
// for a final 2; the other numerals used here do not change.
enum class Gender { Masculine, Feminine, Neuter };

// The three forms a Polish noun takes after a number: 1, 2-4 (not 12-14), and the rest.
struct Noun {
  Gender gender;
  const char* one;
  const char* few;
  const char* many;
};

struct Currency {
  const char* symbol;
  Noun major;
  Noun minor;  // `one` is null when the minor unit has no Polish name here
};

constexpr Noun kNoMinor{Gender::Masculine, nullptr, nullptr, nullptr};
constexpr Noun kCent{Gender::Masculine, "cent", "centy", "centów"};
constexpr Noun kKopiejka{Gender::Feminine, "kopiejka", "kopiejki", "kopiejek"};
// An indeclinable noun repeats one form three times, so FormFor needs no special case for it.
constexpr Noun kOre{Gender::Neuter, "öre", "öre", "öre"};
constexpr Noun kOreDk{Gender::Neuter, "øre", "øre", "øre"};

// The złoty must stay first: FindCurrency returns element 0 for an empty symbol and for the
// spellings of "zł". The order of the rest does not matter, as they are found by symbol.
constexpr std::array kCurrencies{
    Currency{"PLN", {Gender::Masculine, "złoty", "złote", "złotych"}, {Gender::Masculine, "grosz", "grosze", "groszy"}},
    Currency{"EUR", {Gender::Neuter, "euro", "euro", "euro"}, kCent},
    Currency{"USD", {Gender::Masculine, "dolar", "dolary", "dolarów"}, kCent},
    Currency{"GBP", {Gender::Masculine, "funt", "funty", "funtów"}, {Gender::Masculine, "pens", "pensy", "pensów"}},
    Currency{"CHF", {Gender::Masculine, "frank", "franki", "franków"}, {Gender::Masculine, "centym", "centymy", "centymów"}},
    Currency{"CZK", {Gender::Feminine, "korona czeska", "korony czeskie", "koron czeskich"}, {Gender::Masculine, "halerz", "halerze", "halerzy"}},
    Currency{"SEK", {Gender::Feminine, "korona szwedzka", "korony szwedzkie", "koron szwedzkich"}, kOre},
    Currency{"NOK", {Gender::Feminine, "korona norweska", "korony norweskie", "koron norweskich"}, kOreDk},
    Currency{"DKK", {Gender::Feminine, "korona duńska", "korony duńskie", "koron duńskich"}, kOreDk},
    Currency{"HUF", {Gender::Masculine, "forint", "forinty", "forintów"}, {Gender::Masculine, "filler", "fillery", "fillerów"}},
    Currency{"JPY", {Gender::Masculine, "jen", "jeny", "jenów"}, {Gender::Masculine, "sen", "seny", "senów"}},
    Currency{"RUB", {Gender::Masculine, "rubel", "ruble", "rubli"}, kKopiejka},
    Currency{"UAH", {Gender::Feminine, "hrywna", "hrywny", "hrywien"}, kKopiejka},
    Currency{"CAD", {Gender::Masculine, "dolar kanadyjski", "dolary kanadyjskie", "dolarów kanadyjskich"}, kCent},
    Currency{"AUD", {Gender::Masculine, "dolar australijski", "dolary australijskie", "dolarów australijskich"}, kCent},
    Currency{"CNY", {Gender::Masculine, "juan", "juany", "juanów"}, {Gender::Masculine, "fen", "feny", "fenów"}},
    Currency{"BGN", {Gender::Masculine, "lew", "lewy", "lewów"}, {Gender::Feminine, "stotinka", "stotinki", "stotinek"}},
    Currency{"RON", {Gender::Masculine, "lej", "leje", "lei"}, {Gender::Masculine, "ban", "bani", "banów"}},
};

// "zero" is used for a whole number of 0 and for single digits in the short form; GroupWords
// returns before it would look up a unit of 0.
constexpr std::array<const char*, 10> kUnits{"zero",  "jeden", "dwa",   "trzy",  "cztery",
                                             "pięć",  "sześć", "siedem", "osiem", "dziewięć"};
// Indexed by the number minus 10, so 10 itself is found here and not in kTens.
constexpr std::array<const char*, 10> kTeens{"dziesięć",     "jedenaście",    "dwanaście",   "trzynaście",
                                             "czternaście",  "piętnaście",    "szesnaście",  "siedemnaście",
                                             "osiemnaście",  "dziewiętnaście"};
// Entries 0 and 1 are empty: 0 has no word, and 10 to 19 are taken from kTeens before this table
// is read.
constexpr std::array<const char*, 10> kTens{"",             "",              "dwadzieścia",   "trzydzieści",
                                            "czterdzieści", "pięćdziesiąt",  "sześćdziesiąt", "siedemdziesiąt",
                                            "osiemdziesiąt", "dziewięćdziesiąt"};
constexpr std::array<const char*, 10> kHundreds{"",         "sto",      "dwieście", "trzysta",  "czterysta",
                                                "pięćset",  "sześćset", "siedemset", "osiemset", "dziewięćset"};
// Groups of a thousand: 10^3, 10^6, ... 10^36.
constexpr std::array kScales{
    Noun{Gender::Masculine, "tysiąc", "tysiące", "tysięcy"},
    Noun{Gender::Masculine, "milion", "miliony", "milionów"},
    Noun{Gender::Masculine, "miliard", "miliardy", "miliardów"},
    Noun{Gender::Masculine, "bilion", "biliony", "bilionów"},
    Noun{Gender::Masculine, "biliard", "biliardy", "biliardów"},
    Noun{Gender::Masculine, "trylion", "tryliony", "trylionów"},
    Noun{Gender::Masculine, "tryliard", "tryliardy", "tryliardów"},
    Noun{Gender::Masculine, "kwadrylion", "kwadryliony", "kwadrylionów"},
    Noun{Gender::Masculine, "kwadryliard", "kwadryliardy", "kwadryliardów"},
    Noun{Gender::Masculine, "kwintylion", "kwintyliony", "kwintylionów"},
    Noun{Gender::Masculine, "kwintyliard", "kwintyliardy", "kwintyliardów"},
    Noun{Gender::Masculine, "sekstylion", "sekstyliony", "sekstylionów"},
};

// Joins words with single blanks. Skipping empty words lets the callers pass empty table entries
// without testing for them and without leaving double blanks.
void Append(std::string& out, std::string_view word) {
  if (word.empty()) return;
  if (!out.empty()) out += ' ';
  out += word;
}

// The form of `noun` that follows the number `n` (n >= 0).
const char* FormFor(const Noun& noun, Int128 n) {
  // Just the number 1 itself takes the singular; 21 or 101 end in 1 but go on to the last form, as
  // in "dwadzieścia jeden złotych".
  if (n == 1) return noun.one;
  int lastTwo = static_cast<int>(n % 100);
  int last = lastTwo % 10;
  // For 22 the last digit is 2 and the last two are 22, giving "złote"; for 112 the last two are
  // 12, giving "złotych". Zero also falls through to the last form.
  if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) return noun.few;
  return noun.many;
}

// Words of 1..999 counting things of `gender`; `alone` when the group is the whole number (only
// then does a lone 1 agree with the noun: jedna korona, jedno euro).
void GroupWords(std::string& out, int n, Gender gender, bool alone) {
  // For 245 this adds "dwieście", then rest is 45, which gives "czterdzieści" and "pięć". Below
  // 100 the entry is empty and adds nothing. The index is in range because n is at most 999.
  Append(out, kHundreds[n / 100]);
  int rest = n % 100;
  // A number from 10 to 19 is one word, so tens and units must not be added after it.
  if (rest >= 10 && rest < 20) {
    Append(out, kTeens[rest - 10]);
    return;
  }
  Append(out, kTens[rest / 10]);
  int unit = rest % 10;
  if (unit == 0) return;
  // In a compound number the 1 stays "jeden" whatever the gender: 21 korona gives "dwadzieścia
  // jeden", not "jedna".
  if (unit == 1 && alone && n == 1) {
    Append(out, gender == Gender::Feminine ? "jedna" : gender == Gender::Neuter ? "jedno" : "jeden");
  } else if (unit == 2 && gender == Gender::Feminine) {
    // Unlike 1, a final 2 agrees with a feminine noun in compounds too: 22 gives "dwadzieścia dwie
    // korony".
    Append(out, "dwie");
  } else {
    Append(out, kUnits[unit]);
  }
}

// Words of a whole number >= 0 counting things of `gender`.
std::string WholeWords(Int128 n, Gender gender) {
  // Zero would produce no groups at all and so an empty string, hence its own answer.
  if (n == 0) return kUnits[0];
  std::vector<int> groups;  // least significant first
  // 2000005 becomes the groups 5, 0, 2, which the loop below reads backwards as "dwa miliony
  // pięć".
  for (Int128 v = n; v > 0; v /= 1000) groups.push_back(static_cast<int>(v % 1000));
  std::string out;
  // The index is unsigned, so it is tested before it is decremented; a plain i >= 0 test would
  // never end the loop.
  for (std::size_t i = groups.size(); i-- > 0;) {
    int g = groups[i];
    // An empty group is skipped together with its scale noun, so 2000005 has no word for
    // thousands.
    if (g == 0) continue;
    if (i == 0) {
      // The lowest group alone counts the caller's noun and takes its gender. Passing n == 1
      // rather than g == 1 keeps 1001 as "jeden tysiąc jeden" even before a feminine noun.
      GroupWords(out, g, gender, n == 1);
    } else {
      // Group i uses scale i - 1, as the lowest group has no scale noun. The twelve scales cover
      // thirteen groups, that is 39 digits; a higher group would read past the table.
      if (i - 1 >= kScales.size()) return {};  // beyond what the amounts of the system can hold
      // A group of one thousand (million ...) is written with its number: "jeden tysiąc".
      if (g == 1) {
        Append(out, "jeden");
      } else {
        // The group counts the scale noun and not the currency, so it takes the masculine form:
        // 2000 koron is "dwa tysiące", never "dwie tysiące".
        GroupWords(out, g, Gender::Masculine, false);
      }
      // The scale noun follows its own group and not the whole number: in 5002000 the groups 5 and
      // 2 give "pięć milionów dwa tysiące".
      Append(out, FormFor(kScales[i - 1], g));
    }
  }
  return out;
}

const Currency* FindCurrency(const std::string& symbol) {
  // The spellings differ in the case of "ł" because the caller's upper-casing is meant for ASCII
  // letters, and the base currency is not upper-cased by SLOWNIE at all.
  if (symbol.empty() || symbol == "ZŁ" || symbol == "Zł" || symbol == "zł" || symbol == "ZL") return &kCurrencies[0];
  for (const Currency& c : kCurrencies)
    if (symbol == c.symbol) return &c;
  // Null is a normal result: the caller then writes the symbol itself in place of a name.
  return nullptr;
}

// Whole and hundredths of |amount| rounded to two decimals, and its sign.
struct Split {
  // Kept apart from the numbers because -0.05 has a whole part of 0, which cannot carry a sign.
  bool negative;
  Int128 whole;
  // From 0 to 99, without sign.
  int hundredths;
};

// Nullopt (with the error status set) for an amount too large to round to two decimals.
std::optional<Split> SplitAmount(const Decimal& amount) {
  // A value with too many whole digits for hundredths keeps its own scale when rounded.
  const Decimal r = amount.rounded(2);
  if (r.scale() != 2) {
    SetError(kErrBadRecordDeclaration, "Kwota jest zbyt duża, by ją zapisać słownie.");
    return std::nullopt;
  }
  Int128 units = r.units();
  bool negative = units < 0;
  // The sign is removed before dividing, as / and % on a negative value would give negative parts.
  // For -123.45 the units are -12345, which become 12345 and split into 123 and 45.
  if (negative) units = -units;
  return Split{negative, units / 100, static_cast<int>(units % 100)};
}

std::string Fraction(int hundredths) {
  std::string s = std::to_string(hundredths);
  // Pads to two digits, so 5 hundredths read "05/100" and not "5/100".
  if (s.size() < 2) s.insert(0, "0");
  return s + "/100";
}

}  // namespace

std::string NumberInWords(Int128 number) {
  // The sign becomes a word because WholeWords takes numbers from 0 up; its digit loop would find
  // no groups in a negative one.
  if (number < 0) return "minus " + WholeWords(-number, Gender::Masculine);
  return WholeWords(number, Gender::Masculine);
}

std::string SLOWNIE(const Decimal& amount, std::string_view currency, Hundredths hundredths) {
  ClearError();
  std::optional<Split> split = SplitAmount(amount);
  if (!split) return {};
  const Split& s = *split;
  std::string symbol = AsciiUpper(Trimmed(currency));
  // The base currency stands in just for a blank symbol. If it is empty as well, FindCurrency
  // settles on the złoty.
  if (symbol.empty()) symbol = BaseCurrency();
  const Currency* cur = FindCurrency(symbol);
  // An unknown currency has no gender to agree with, so its numerals are masculine: "dwa XYZ".
  Gender gender = cur ? cur->major.gender : Gender::Masculine;

  std::string out;
  // An amount that rounds to zero, such as -0.004, gets no "minus".
  if (s.negative && (s.whole != 0 || s.hundredths != 0)) Append(out, "minus");
  Append(out, WholeWords(s.whole, gender));
  Append(out, cur ? FormFor(cur->major, s.whole) : symbol.c_str());
  // Words need both a known currency and a name for its minor unit; otherwise the fraction is
  // written even when words were asked for.
  if (hundredths == Hundredths::Words && cur && cur->minor.one) {
    // The hundredths agree with the minor unit and not with the major one: 2 in RUB gives "dwie
    // kopiejki" although "rubel" is masculine.
    Append(out, WholeWords(s.hundredths, cur->minor.gender));
    Append(out, FormFor(cur->minor, s.hundredths));
  } else {
    Append(out, Fraction(s.hundredths));
  }
  // The leading blank belongs to a successful result alone; the failure above returns a truly
  // empty string.
  return " " + out;
}

std::string SLOWNIEKROTKO(const Decimal& amount) {
  ClearError();
  std::optional<Split> split = SplitAmount(amount);
  if (!split) return {};
  const Split& s = *split;
  std::string out;
  if (s.negative && (s.whole != 0 || s.hundredths != 0)) Append(out, "minus");
  std::string digits;
  // Digits come out lowest first and are inserted at the front: 123 yields 3, 2, 1 and is stored
  // as "123". A whole part of 0 yields none, so the next line supplies "0" and the text starts
  // with "zero".
  for (Int128 v = s.whole; v > 0; v /= 10) digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
  if (digits.empty()) digits = "0";
  for (char d : digits) Append(out, kUnits[d - '0']);
  Append(out, Fraction(s.hundredths));
  return out;
}

}  // namespace kv::sulrun
