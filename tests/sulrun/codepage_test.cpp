/*
 * Converts texts between UTF-8 and the single-byte Polish code pages and compares the exact bytes.
 * WINDOWSTOMAZOVIA and ToCodePage go one way and FromCodePage goes back, so most letters are
 * checked in both directions.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/sulrun/codepage.h"

namespace kv::sulrun {
namespace {

// Each letter is two bytes in UTF-8 and must become the one byte listed, and that byte must give
// the letter back.
TEST(Mazovia, EveryPolishLetterHasItsCode) {
  struct Case {
    const char* letter;
    unsigned char code;
  } cases[] = {
      {"ą", 0x86}, {"ć", 0x8D}, {"ę", 0x91}, {"ł", 0x92}, {"ń", 0xA4}, {"ó", 0xA2}, {"ś", 0x9E}, {"ź", 0xA6},
      {"ż", 0xA7}, {"Ą", 0x8F}, {"Ć", 0x95}, {"Ę", 0x90}, {"Ł", 0x9C}, {"Ń", 0xA5}, {"Ó", 0xA3}, {"Ś", 0x98},
      {"Ź", 0xA0}, {"Ż", 0xA1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WINDOWSTOMAZOVIA(c.letter), std::string(1, static_cast<char>(c.code))) << c.letter;
    EXPECT_EQ(FromCodePage(std::string(1, static_cast<char>(c.code)), CodePage::Mazovia), c.letter) << c.letter;
  }
}

TEST(Mazovia, AsciiStaysAndForeignLettersBecomeQuestionMarks) {
  EXPECT_EQ(WINDOWSTOMAZOVIA("Faktura VAT 12/2024"), "Faktura VAT 12/2024");
  EXPECT_EQ(WINDOWSTOMAZOVIA("Zażółć"), "Za\xA7\xA2\x92\x8D");
  // A hexadecimal escape runs on as long as hexadecimal digits follow; the "l" ends this one after
  // 81.
  EXPECT_EQ(WINDOWSTOMAZOVIA("Müller"), "M\x81ller");  // from the code page 437 part
  // Each foreign letter gives one question mark, not one for each of its UTF-8 bytes, and the
  // space stays.
  EXPECT_EQ(WINDOWSTOMAZOVIA("€ ř"), "? ?");
  EXPECT_EQ(WINDOWSTOMAZOVIA(""), "");
}

TEST(CodePages, RoundTripThroughEachCodePage) {
  const std::string text = "Zażółć gęślą jaźń ZAŻÓŁĆ GĘŚLĄ JAŹŃ 0-9";
  for (CodePage cp : {CodePage::Windows1250, CodePage::Cp852, CodePage::Iso8859_2, CodePage::Mazovia}) {
    std::string bytes = ToCodePage(text, cp);
    // The text has 39 characters, 18 of them two bytes long in UTF-8, so 57 bytes shrink to 39.
    EXPECT_EQ(bytes.size(), 39u) << static_cast<int>(cp);  // one byte a character
    EXPECT_EQ(FromCodePage(bytes, cp), text) << static_cast<int>(cp);
  }
  EXPECT_EQ(ToCodePage("ąś", CodePage::Windows1250), "\xB9\x9C");
  EXPECT_EQ(ToCodePage("ąś", CodePage::Cp852), "\xA5\x98");
  // Code page 852 has no euro sign.
  EXPECT_EQ(ToCodePage("a€b", CodePage::Cp852), "a?b");
}

}  // namespace
}  // namespace kv::sulrun
