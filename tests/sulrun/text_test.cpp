/*
 * Checks the text helpers used for printouts, statements and stored numbers. PODZIELLINIE cuts a
 * text into lines one call at a time and keeps its place in a position that the caller owns and
 * moves on. The others turn one input into one result: replacing text, bringing tax and account
 * numbers into a fixed form, building a street line and naming the list separator. Most tests are
 * tables of inputs and expected results, with the edge cases beside the ordinary ones.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include <string>
#include <vector>

#include "platform/runtime/utf8.h"
#include "platform/sulrun/text.h"

namespace kv::sulrun {
namespace {

// Every piece of `text` at `width`, called the way the printouts call it.
std::vector<std::string> Pieces(std::string_view text, std::int32_t width) {
  std::vector<std::string> pieces;
  // Positions count from 1, and the call changes this one to tell where it stopped.
  std::int32_t position = 1;
  pieces.push_back(PODZIELLINIE(text, position, width));
  // A position above 0 is the last character used up, so one is added before the next call; 0
  // means the text is finished. The guard ends the loop if the position never becomes 0.
  for (int guard = 0; position > 0 && guard < 1000; ++guard) {
    ++position;
    pieces.push_back(PODZIELLINIE(text, position, width));
  }
  return pieces;
}

using Lines = std::vector<std::string>;

TEST(PodzielLinie, WrapsAtWordBoundaries) {
  // At width 11 the first line would end inside "stolarski", so it breaks after "Młotek";
  // "stolarski z" then fits with exactly 11 characters. At width 10 it no longer fits, and "z"
  // gets a line of its own. A word longer than the width is cut at the width.
  struct Case {
    const char* text;
    int width;
    Lines pieces;
  } cases[] = {
      {"Młotek stolarski", 26, {"Młotek stolarski"}},
      {"Młotek stolarski z trzonkiem", 11, {"Młotek", "stolarski z", "trzonkiem"}},
      {"Młotek stolarski z trzonkiem", 10, {"Młotek", "stolarski", "z", "trzonkiem"}},
      {"abc def", 3, {"abc", "def"}},             // the break falls exactly on the blank
      {"abc def", 4, {"abc", "def"}},
      {"Żółć gęślą jaźń", 5, {"Żółć", "gęślą", "jaźń"}},  // Polish letters count one each
      {"Konstantynopolitańczykowianeczka ma kota", 10, {"Konstantyn", "opolitańcz", "ykowianecz", "ka ma kota"}},
      {"  leading   blanks   ", 8, {"leading", "blanks"}},
      {"Opis\r\ndrugi wiersz", 40, {"Opis", "drugi wiersz"}},  // line breaks end a piece
      {"a\n\nb", 10, {"a", "", "b"}},
      {"ends with break\r\n", 40, {"ends with break"}},
      {"", 10, {""}},
      {"     ", 10, {""}},
  };
  for (const auto& c : cases) EXPECT_EQ(Pieces(c.text, c.width), c.pieces) << c.text << " / " << c.width;
}

TEST(PodzielLinie, NoPieceIsWiderThanTheWidthAndNothingIsLost) {
  const std::string text =
      "Zestaw narzędzi warsztatowych w walizce aluminiowej, 128 elementów, klucze płaskie i oczkowe "
      "8-22 mm, grzechotka 1/2\" z przedłużką";
  for (int width = 1; width <= 60; ++width) {
    std::string joined;
    for (const std::string& piece : Pieces(text, width)) {
      // The length is counted in characters. Counting bytes would make a Polish letter count as
      // two and report lines as too wide.
      EXPECT_LE(utf8::Length(piece), static_cast<std::size_t>(width)) << width;
      joined += piece;
    }
    // Blanks at a break are dropped from the pieces, so the texts are compared without blanks.
    // Going byte by byte is fine, because in UTF-8 a blank is never part of a longer character.
    auto withoutBlanks = [](const std::string& s) {
      std::string r;
      for (char c : s)
        if (c != ' ') r += c;
      return r;
    };
    EXPECT_EQ(withoutBlanks(joined), withoutBlanks(text)) << width;
  }
}

TEST(PodzielLinie, PositionProtocol) {
  std::int32_t position = 1;
  EXPECT_EQ(PODZIELLINIE("jeden dwa", position, 5), "jeden");
  // "jeden" takes positions 1 to 5, so the blank is 6 and the next piece starts at 7.
  EXPECT_EQ(position, 6);  // the blank it broke at
  ++position;
  EXPECT_EQ(PODZIELLINIE("jeden dwa", position, 5), "dwa");
  EXPECT_EQ(position, 0);

  // A further piece may be asked for at another width, from where the last one ended.
  position = 1;
  EXPECT_EQ(PODZIELLINIE("aaaa bbbb cccc dddd", position, 4), "aaaa");
  ++position;
  EXPECT_EQ(PODZIELLINIE("aaaa bbbb cccc dddd", position, 9), "bbbb cccc");
  ++position;
  EXPECT_EQ(PODZIELLINIE("aaaa bbbb cccc dddd", position, 9), "dddd");
  EXPECT_EQ(position, 0);

  // A start below 1, a width of 0 and a start past the end are all answered with an empty piece
  // and position 0, so a caller's loop ends instead of repeating.
  for (std::int32_t bad : {0, -3}) {
    position = bad;
    EXPECT_EQ(PODZIELLINIE("tekst", position, 10), "");
    EXPECT_EQ(position, 0);
  }
  position = 1;
  EXPECT_EQ(PODZIELLINIE("tekst", position, 0), "");
  EXPECT_EQ(position, 0);
  position = 50;  // past the end
  EXPECT_EQ(PODZIELLINIE("tekst", position, 10), "");
  EXPECT_EQ(position, 0);
}

TEST(ReplaceProc, ReplacesEveryOccurrenceOnce) {
  // Matches are taken from left to right without overlap, so "aaaa" holds "aa" twice and not three
  // times. An empty search text changes nothing, and letter case counts. Both functions must give
  // the same result in each case.
  struct Case {
    const char* text;
    const char* find;
    const char* with;
    const char* result;
  } cases[] = {
      {"A.ID = 1 AND A.NAZWA = 'x'", "A.", "DM.", "DM.ID = 1 AND DM.NAZWA = 'x'"},
      {"aaa", "a", "aa", "aaaaaa"},  // a replacement is not searched again
      {"aaaa", "aa", "b", "bb"},
      {"201-XXXX", "X", "123", "201-123123123123"},
      {"bez zmian", "", "x", "bez zmian"},
      {"usuń odstępy", " ", "", "usuńodstępy"},
      {"Case", "case", "X", "Case"},
      {"", "a", "b", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(REPLACEPROC2(c.text, c.find, c.with), c.result) << c.text;
    EXPECT_EQ(REPLACEPROC(c.text, c.find, c.with), c.result) << c.text;
  }
}

TEST(NipUe, EuFormAndStoredForm) {
  // Form 0 only trims the outer blanks. Form 1 removes blanks and hyphens, uses capitals and puts
  // the country code in front unless it is there already. An empty country counts as PL, Greece is
  // written EL, and an empty number stays empty.
  struct Case {
    const char* nip;
    const char* country;
    int form;
    const char* result;
  } cases[] = {
      {"123-456-32-18", "PL", 0, "123-456-32-18"},
      {" 1234563218 ", "PL", 0, "1234563218"},
      {"123-456-32-18", "PL", 1, "PL1234563218"},
      {"123 456 32 18", "", 1, "PL1234563218"},
      {"DE 123456789", "DE", 1, "DE123456789"},
      {"123456789", "de", 1, "DE123456789"},
      {"094259216", "GR", 1, "EL094259216"},
      {"pl1234563218", "PL", 1, "PL1234563218"},
      {"", "PL", 1, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(NIPUE(c.nip, c.country, static_cast<std::uint8_t>(c.form)), c.result) << c.nip << " " << c.form;
}

TEST(IbanKonwersja, ComputesAndChecksTheCheckDigits) {
  // A 24-digit account gets two check digits in front. By the IBAN rule it is followed by 252100
  // (P is 25, L is 21, then 00); the remainder modulo 97 is 37, and 98 - 37 = 61. A 26-digit
  // account must already carry the right digits, otherwise the result is empty.
  struct Case {
    const char* account;
    const char* result;
  } cases[] = {
      {"109010140000071219812874", "61109010140000071219812874"},
      {"1090 1014 0000 0712 1981 2874", "61109010140000071219812874"},
      {"1090-1014-0000-0712-1981-2874", "61109010140000071219812874"},
      {"61109010140000071219812874", "61109010140000071219812874"},    // already complete and right
      {"PL61 1090 1014 0000 0712 1981 2874", "61109010140000071219812874"},
      {"62109010140000071219812874", ""},                              // wrong check digits
      {"10901014000007121981287", ""},                                 // 23 digits
      {"1090101400000712198128AB", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(IBAN_KONWERSJA(c.account), c.result) << c.account;
}

TEST(PodajAdres, StreetLine) {
  EXPECT_EQ(PODAJADRES("ul. Długa", "5", "3"), "ul. Długa 5/3");
  EXPECT_EQ(PODAJADRES("ul. Długa ", " 5 ", ""), "ul. Długa 5");
  EXPECT_EQ(PODAJADRES("", "12", ""), "12");
  // Without a house number there is nothing to put the slash after, so the flat is introduced by
  // "lok." instead.
  EXPECT_EQ(PODAJADRES("Rynek", "", "4"), "Rynek lok. 4");
  EXPECT_EQ(PODAJADRES("", "", ""), "");
}

}  // namespace
}  // namespace kv::sulrun

namespace kv::sulrun {
namespace {

TEST(ListSeparator, FollowsTheDecimalMarkOfTheLocale) {
  // Holds the current default locale. The default applies to the whole process, so it is put back
  // at the end for the tests that follow.
  QLocale saved;
  QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
  // Polish writes a decimal comma, so a comma cannot also separate list items; with the decimal
  // point of the United States it can.
  EXPECT_EQ(POBIERZSYSTEMLISTSEPARATOR(), ";");
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(POBIERZSYSTEMLISTSEPARATOR(), ",");
  QLocale::setDefault(saved);
}

}  // namespace
}  // namespace kv::sulrun
