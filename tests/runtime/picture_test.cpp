/*
 * Checks how values are formatted by picture strings and how typed text is read back.
 * FormatPicture goes one way, TryDeformatPicture and DeformatPicture the other: tables fix the
 * exact result of each direction, and a round trip joins them. The fixture pins the clock and the
 * short date form, both settings shared by all the code that formats dates, so a test may change
 * them and leave the next one unaffected. The last test sends random pictures both ways and asks
 * just that nothing throws.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <random>
#include <string>

#include "platform/runtime/datetime.h"
#include "platform/runtime/picture.h"

namespace kv {
namespace {

// For well-formed literals: the parsed result is used without a check.
Decimal D(const char* s) { return *Decimal::Parse(s); }

// Restores the short date setting and the clock after each test.
class Pictures : public ::testing::Test {
 protected:
  void SetUp() override {
    SetShortDateForm(ShortDateForm::DayMonthYear);
    std::tm tm{};
    tm.tm_year = 2025 - 1900;
    // Months count from 0, so 5 is June.
    tm.tm_mon = 5;
    tm.tm_mday = 15;
    tm.tm_hour = 12;
    // Lets mktime work out whether summer time applies.
    tm.tm_isdst = -1;
    // mktime reads the fields as local time; noon keeps the moment well away from a change of day.
    auto fixed = std::chrono::system_clock::from_time_t(std::mktime(&tm));
    // The lambda holds its own copy of the moment, so it stays valid after SetUp returns.
    SetClock([fixed] { return fixed; });
  }
  void TearDown() override {
    SetClock({});
    SetShortDateForm(ShortDateForm::DayMonthYear);
  }
};

TEST_F(Pictures, Numbers) {
  // The mark before the places chooses the decimal sign, ` for a comma and . for a point. A _
  // behind the width groups thousands with blanks; with no such mark a comma groups them, so
  // 1234567 in n9 is 1,234,567. Text is set to the right of the width, and separators count: 12345
  // in N5_ would need six characters, so the whole field turns into #.
  struct Case {
    Value value;
    const char* picture;
    const char* out;
  } cases[] = {
      // the amounts of the printouts: width 14, leading minus, blank between thousands, comma
      {D("1234.56"), "@n-14_`2", "      1 234,56"},
      {D("-1234.56"), "@n-14_`2", "     -1 234,56"},
      {0, "@n-14_`2", "          0,00"},
      {D("2.345"), "n-14_`2", "          2,35"},
      {D("-2.345"), "n-14_`2", "         -2,35"},
      {D("-0.004"), "n-14_`2", "          0,00"},
      {D("1234567.891"), "n-14_`2", "  1 234 567,89"},
      {D("99999999999.99"), "n-14_`2", "##############"},
      {D("-9999999999.99"), "n-14_`2", "##############"},
      {D("1234567890.12"), "N22_`2", "      1 234 567 890,12"},
      {D("1.23456"), "@N16_`4", "          1,2346"},
      // the version of the footer and small counters
      {D("9.1234"), "n7.4", " 9.1234"},
      {5, "N3", "  5"},
      {100, "N3", "100"},
      {1000, "N3", "###"},
      {1234567, "n9", "1,234,567"},
      {1234, "N5_", "1 234"},
      {12345, "N5_", "#####"},
      // blank fill: no grouping
      {D("1234.5"), "N_14`2", "       1234,50"},
      {12345678, "n_8", "12345678"},
      {123456789, "n_8", "########"},
      {D("-1234.5"), "n-_12.2", "    -1234.50"},
      {D("1234567.8"), "N-16`2", "      1234567,80"},
      // blank when zero
      {0, "@N-16_`2B", ""},
      {5, "@N-16_`2B", "            5,00"},
      {-5, "@N-16_`2B", "           -5,00"},
      {D("-0.004"), "@N-16_`2B", ""},  // zero once rounded to the places
      {7, "@n3", "  7"},
      {1234, "@n3", "###"},
      // without a sign the minus is not shown; other signs
      {-5, "n12.2", "        5.00"},
      {-5, "n12.2-", "       5.00-"},
      {-5, "n(12.2)", "      (5.00)"},
      {5, "n(12.2)", "        5.00"},
      // fills, currency, implied decimals
      {42, "N05", "00042"},
      {-42, "n-06", "-00042"},
      {D("12.5"), "n*8.2", "***12.50"},
      {D("1234.5"), "n-12_`2~ zł~", " 1 234,50 zł"},
      {D("12.34"), "n6v2", "  1234"},
      // REAL and text values
      {0.1 + 0.2, "n5.2", " 0.30"},
      {"12,5", "n-8`2", "   12,50"},
      {"", "n-8`2", "    0,00"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatPicture(c.value, c.picture), c.out) << c.picture << " " << c.value.toText();
}

// Every number picture the printouts and windows use, at its edges: negatives, zero, the rounding of
// the last place and the overflow mark.
TEST_F(Pictures, NumberPicturesOfThePrintoutsAtTheirEdges) {
  // Rounding can add a digit before the width is checked: 99.99995 in n7.4 becomes 100.0000, eight
  // characters, and overflows. -99999999.99 takes exactly 14 characters with its sign and blanks,
  // so it fits N-14_`2 but not n-12_`2. Where the picture has no sign the minus is dropped, as in
  // -9.1234 under n7.4.
  struct Case {
    const char* value;
    const char* picture;
    const char* out;
  } cases[] = {
      {"-1234.565", "n-13_`2", "    -1 234,57"}, {"0", "n-13_`2", "         0,00"},   {"12345678901.2", "n-13_`2", "#############"},
      {"-0.005", "n-12_`2", "       -0,01"},    {"999.995", "n-12_`2", "    1 000,00"}, {"-99999999.99", "n-12_`2", "############"},
      {"-0.004", "N-13_`2", "         0,00"},   {"-5", "N-12_`2", "       -5,00"},     {"-99999999.99", "N-14_`2", "-99 999 999,99"},
      {"-999999999.99", "N-14_`2", "##############"},
      {"-5", "n22_`2", "                  5,00"},  {"-1.23456", "N14_`4", "        1,2346"},
      {"1234567.891", "N14_`2", "  1 234 567,89"}, {"-12345678.9", "N-16_`2", "  -12 345 678,90"},
      {"-123456789.9", "N-16_`2", " -123 456 789,90"}, {"-1234567890.12", "N-16_`2", "################"},
      {"-0.5", "n-16_`2", "           -0,50"},
      {"-1234567.8", "N-16`2", "     -1234567,80"}, {"1234.5", "n8", "   1,235"},        {"99999", "n5", "#####"},
      {"999", "N4", " 999"},                   {"1000", "N4", "####"},                  {"-12", "n_5", "   12"},
      {"-0.5", "n-14", "            -1"},      {"-999999.99", "@n-11_`2", "-999 999,99"}, {"-1000000", "@n-11_`2", "###########"},
      {"9.12345", "n7.4", " 9.1235"},           {"-9.1234", "n7.4", " 9.1234"},         {"99.99995", "n7.4", "#######"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatPicture(D(c.value), c.picture), c.out) << c.picture << " " << c.value;
}

TEST_F(Pictures, DatesTimesTextsAndPatterns) {
  // A day and a time are both plain numbers; it is the letter of the picture that decides how one
  // is shown. 0 means no date and no time, and prints as an empty text.
  const Value day = DateToDay(2024, 3, 5);
  const Value time = MakeTime(17, 30, 5);
  // P patterns fill from the right: 34 in P#.##.#P gives 0.03.4, where # pads with zeros and <
  // with blanks. Five digits do not fit its four places, so it overflows to its full width of six.
  // K patterns fill from the left, pad with blanks and accept text that already has the
  // separators. An s picture cuts or pads by characters, not bytes, so "Łódź" fills s4.
  struct Case {
    Value value;
    const char* picture;
    const char* out;
  } cases[] = {
      {day, "@d17", "05.03.2024"},  {day, "@D17", "05.03.2024"},  {day, "@D14-", "03-2024"},     {day, "d5.", "05.03.24"},
      {day, "d6-", "05-03-2024"},   {day, "D12", "20240305"},      {day, "d6", "05/03/2024"},
      {day, "d2", "03/05/2024"},    {day, "d10", "2024/03/05"},    {day, "d18", "5 marca 2024"},
      {day, "d8", "05 mar 2024"},   {day, "d4", "marzec 05, 2024"}, {DateToDay(2014, 10, 1), "d7", "01 paź 14"},
      {0, "d17", ""},               {77801, "d17", "01.01.2014"},
      {time, "t1", "17:30"},        {time, "t4", "17:30:05"},      {time, "t2", "1730"},
      {time, "t3", "05:30PM"},      {time, "t7", "17:30"},         {time, "t8", "17:30:05"},
      {time, "t1.", "17.30"},       {MakeTime(8, 5, 0), "t4", "08:05:00"}, {0, "t1", ""},
      {"abcdefg", "s5", "abcde"},   {"ab", "@s5", "ab   "},        {"Łódź nad Wisłą", "s4", "Łódź"},
      {1234, "P#.##.#P", "1.23.4"}, {2610, "@P#.##.#P", "2.61.0"}, {34, "P#.##.#P", "0.03.4"},
      {12345, "P#.##.#P", "######"}, {12, "P<<#-##P", "  0-12"},   {1234567890, "P###-###-##-##P", "123-456-78-90"},
      {0, "P##PB", ""},             {"00950", "@k##-###k", "00-950"}, {"00-950", "@k##-###k", "00-950"},
      {"ab", "@K@@-##KB", "ab-  "}, {"", "@K@@-##KB", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatPicture(c.value, c.picture), c.out) << c.picture << " " << c.value.toText();
}

TEST_F(Pictures, ShortDateIsASetting) {
  const Value day = DateToDay(2024, 3, 5);
  SetShortDateForm(ShortDateForm::YearMonthDay);
  EXPECT_EQ(FormatPicture(day, "@d17"), "2024-03-05");
  // Either Polish form is read back whatever the setting.
  EXPECT_EQ(DeformatPicture("05.03.2024", "@d17"), day.toInt());
  EXPECT_EQ(DeformatPicture("2024-03-05", "@d17"), day.toInt());
  // Letter case does not matter here. A form that is not supported, such as mm/dd/yyyy, gives an
  // empty result rather than a default.
  EXPECT_EQ(ParseShortDateForm("yyyy-mm-dd"), ShortDateForm::YearMonthDay);
  EXPECT_EQ(ParseShortDateForm("DD.MM.YYYY"), ShortDateForm::DayMonthYear);
  EXPECT_FALSE(ParseShortDateForm("mm/dd/yyyy"));
}

// Times read as hundredths of a second since midnight plus 1, which keeps 0 free for no time:
// 17:30 is 17 * 360000 + 30 * 6000 + 1 = 6300001, and five seconds more make 6300501.
TEST_F(Pictures, TypedTextReadsBack) {
  // Has to live as long as the table, whose cases point into it through c_str().
  const std::string day = std::to_string(DateToDay(2024, 3, 5));
  // Numbers come back with the places of the picture, rounded if need be: 12,505 gives 12.51.
  // Comma and point can both serve as the decimal sign, so 12,5 is read under n9.2, yet in n9,
  // which has no places, the comma of 1,234 groups thousands. Digits typed without a sign under
  // n6v2 get their two implied places, so 1234 is 12.34.
  struct Case {
    const char* text;
    const char* picture;
    const char* value;  // as Value::toText(); nullptr: refused
  } cases[] = {
      {"1 234,56", "@n-14_`2", "1234.56"},  {"-1 234,56", "n-14_`2", "-1234.56"}, {"1234.5", "n-14_`2", "1234.50"},
      {"  12,505 ", "n-14_`2", "12.51"},    {"(12,5)", "n(12`2)", "-12.50"},      {"12,5-", "n12`2-", "-12.50"},
      {"", "n-14_`2", "0.00"},              {"12a", "n-14_`2", nullptr},          {"1,2,3", "n-14_`2", nullptr},
      {"1,234", "n9", "1234"},              {"12,5", "n9.2", "12.50"},            {"1,234.5", "n9.2", "1234.50"},
      {"3", "N3", "3"},                     {"1234", "n6v2", "12.34"},            {"12 zł", "n-12_`2~ zł~", "12.00"},
      {"05.03.2024", "d17", day.c_str()},   {"2024-03-05", "d17", day.c_str()},   {"5.3.24", "d17", day.c_str()},
      {"05032024", "d17", day.c_str()},     {"31.02.2024", "d17", nullptr},       {"", "d17", "0"},
      {"5 marca 2024", "d18", day.c_str()}, {"05 MAR 2024", "d8", day.c_str()},   {"20240305", "D12", day.c_str()},
      {"05-03-2024", "d6-", day.c_str()},   {"2024/13/01", "d10", nullptr},       {"jutro", "d17", nullptr},
      {"17:30", "t1", "6300001"},           {"1730", "t1", "6300001"},            {"5:30PM", "t3", "6300001"},
      {"25:00", "t1", nullptr},             {"", "t1", "0"},                      {"17:30:05", "t4", "6300501"},
      {"1.23.4", "P#.##.#P", "1234"},       {"12345678", "P#.##.#P", nullptr},    {"", "P#.##.#P", "0"},
      {"abc", "P#.##.#P", nullptr},         {"-1.23.4", "P#.##.#P", nullptr},     {"123-456", "P###-###P", "123456"},
      {"00950", "@k##-###k", "00-950"},     {"00-950", "@k##-###k", "00-950"},    {"0095", "@k##-###k", nullptr},
      {"ab-cde", "@k##-###k", nullptr},     {"abcdefg", "s5", "abcde"},
  };
  for (const auto& c : cases) {
    auto v = TryDeformatPicture(c.text, c.picture);
    if (!c.value) {
      EXPECT_FALSE(v) << c.picture << " \"" << c.text << "\" read as " << (v ? v->toText() : "");
    } else {
      // Ends the test on a refusal, before the next line uses the value.
      ASSERT_TRUE(v) << c.picture << " \"" << c.text << "\"";
      EXPECT_EQ(v->toText(), c.value) << c.picture << " \"" << c.text << "\"";
    }
  }
  // What an entry keeps when the text does not fit: 0 for numbers, the text for texts.
  EXPECT_EQ(DeformatPicture("12a", "n-14_`2").toText(), "0");
  EXPECT_EQ(DeformatPicture("31.02.2024", "d17").toText(), "0");
}

TEST_F(Pictures, FormattedValuesReadBackAsThemselves) {
  // All of these keep two places and have room for 987654.32 and for a minus or brackets. A
  // picture with fewer places or less width would lose digits, and the value could not come back.
  const char* pictures[] = {"@n-14_`2", "n-_12.2", "N-16`2", "n(12.2)", "n-12.2", "n-15_`2~ zł~"};
  const char* values[] = {"0", "0.01", "-0.01", "12.5", "-1234.56", "987654.32"};
  for (auto pic : pictures)
    for (auto v : values) {
      auto back = TryDeformatPicture(FormatPicture(D(v), pic), pic);
      ASSERT_TRUE(back) << pic << " " << v;
      EXPECT_EQ(back->toDecimal(), D(v)) << pic << " " << v;
    }
  // d5. shows two digits of the year, so 99 has to be read as 1999 and 30 as 2030 for these days
  // to return.
  for (const char* pic : {"d17", "d6-", "d5.", "D12", "d18", "d8", "d2"})
    for (DayNumber day : {DateToDay(1999, 12, 31), DateToDay(2024, 2, 29), DateToDay(2030, 10, 1)})
      EXPECT_EQ(DeformatPicture(FormatPicture(day, pic), pic).toInt(), day) << pic << " " << day;
}

// The width is that of the text shown, not the number in the picture. For d18 it is 20, enough for
// "31 października 2024"; for P and K patterns the separators count and the enclosing letters do
// not. An unreadable or empty picture has kind 0 and width 0.
TEST_F(Pictures, KindsAndWidths) {
  struct Case {
    const char* picture;
    char kind;
    int width;
  } cases[] = {{"@n-14_`2", 'n', 14}, {"s20", 's', 20},  {"@d17", 'd', 10},     {"d18", 'd', 20},
               {"t4", 't', 8},        {"t1", 't', 5},    {"P#.##.#P", 'p', 6}, {"@k##-###k", 'k', 6},
               {"", 0, 0},            {"@x12", 0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(PictureKind(c.picture), c.kind) << c.picture;
    EXPECT_EQ(PictureWidth(c.picture), c.width) << c.picture;
  }
  // A picture that cannot be read shows the value's plain text.
  EXPECT_EQ(FormatPicture(D("12.50"), "@n12.x"), "12.50");
  EXPECT_EQ(FormatPicture(7, "@x12"), "7");
}

// Pictures come from layout files and settings: any mix of their letters, with any value or typed
// text, formats and reads back without throwing.
TEST_F(Pictures, NoPictureThrows) {
  // The fixed seed makes a failure repeat. Taking remainders of the raw numbers keeps the sequence
  // the same with any standard library, which the distribution classes do not promise.
  std::mt19937 random(7);
  const std::string letters = "nNdDtTsSpPkK-_`.,()~*0123456789#<@^?vB z";
  const std::string typed = "0123456789 -+.,:()/abcAPM";
  for (int attempt = 0; attempt < 20000; ++attempt) {
    std::string picture = "@", text;
    // Gives 1 to 10 characters after the @; the typed text below gets 0 to 13, so empty input is
    // tried as well.
    for (int n = 1 + static_cast<int>(random() % 10); n > 0; --n) picture += letters[random() % letters.size()];
    for (int n = static_cast<int>(random() % 14); n > 0; --n) text += typed[random() % typed.size()];
    // The cast comes before the subtraction because the generator returns an unsigned type. The
    // range is -2000000000 to 2294967295, so both signs occur, as do values beyond 32-bit int.
    const Value number = static_cast<long long>(random()) - 2000000000LL;
    EXPECT_NO_THROW({
      (void)FormatPicture(number, picture);
      (void)FormatPicture(text, picture);
      (void)TryDeformatPicture(text, picture);
    }) << picture << " " << text;
  }
}

}  // namespace
}  // namespace kv
