// Copy captions of the invoice printouts: what the first copy and the further copies read, how many
// copies the printer makes, and the further copies printed from the first copy's pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sales/napisy_kopii.h"
#include "sales/strony_z_napisem.h"

namespace kv {
namespace {

// Checks captions in two stages: ObliczNapisyKopii turns settings and a date into a first caption,
// further captions and a printer count, and DrukujNapisyKopii then hands a print callback one page
// queue per further caption. The first stage is run over a table of settings with exact text
// comparison. The second runs on small page queues with callbacks that record or refuse the print.
// This date goes into every calculation, so the duplicate captions below must end with it.
constexpr const char* kDzis = "30.06.2024";

struct Przypadek {
  const char* nazwa;
  UstawieniaKopii u;
  std::string pierwszy;
  std::vector<std::string> dalsze;  // the non-empty captions 1 to 5, in order
  std::int32_t kopie;               // what the printer makes of each page image
};

TEST(NapisyKopii, CaptionsOfTheCopies) {
  const std::string dupOryg = "DUPLIKAT ORYGINAŁU - wystawiono dnia 30.06.2024";
  // The three leading spaces belong to the expected caption, since the comparison is exact.
  const std::string dupKopii = "   DUPLIKAT KOPII - wystawiono dnia 30.06.2024";
  const std::string dup = "DUPLIKAT - wystawiono dnia 30.06.2024";
  // With the original on, the fourth setting counts copies beyond it: 2 gives ORYGINAŁ and two
  // KOPIA. With only the copy on, the first printout is one of them: 3 gives KOPIA and two more. A
  // lone duplicate or a fixed caption leaves the repeating to the printer, hence 3 in the last
  // column.
  const Przypadek przypadki[] = {
      {"oryginał i kopia, 2 kopie", {1, 1, 0, 2, 0}, "ORYGINAŁ", {"KOPIA", "KOPIA"}, 1},
      {"oryginał i kopia, 1 kopia", {1, 1, 0, 1, 0}, "ORYGINAŁ", {"KOPIA"}, 1},
      {"oryginał i kopia, 5 kopii", {1, 1, 0, 5, 0}, "ORYGINAŁ", {"KOPIA", "KOPIA", "KOPIA", "KOPIA", "KOPIA"}, 1},
      {"sama kopia, 3 kopie", {0, 1, 0, 3, 0}, "KOPIA", {"KOPIA", "KOPIA"}, 1},
      {"sam oryginał, 3 kopie", {1, 0, 0, 3, 0}, "ORYGINAŁ", {}, 1},
      {"wszystkie trzy", {1, 1, 1, 1, 0}, dupOryg, {dupKopii}, 1},
      {"oryginał z duplikatem", {1, 0, 1, 2, 0}, dupOryg, {}, 1},
      {"sam duplikat", {0, 0, 1, 1, 0}, dup, {}, 1},
      {"sam duplikat, 3 kopie", {0, 0, 1, 3, 0}, dup, {}, 3},
      {"nic", {0, 0, 0, 2, 0}, "", {}, 2},
      {"stały napis", {1, 1, 0, 3, 1}, "oryginał | kopia | duplikat", {}, 3},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    // Starts at 0, which no row expects, so a count left unwritten fails.
    std::int32_t kopie = 0;
    const NapisyKopii n = ObliczNapisyKopii(p.u, kDzis, kopie);
    EXPECT_EQ(n.pierwszy.str(), p.pierwszy);
    std::vector<std::string> dalsze;
    for (const auto& k : n.kopie)
      if (!k.empty()) dalsze.push_back(k.str());
    EXPECT_EQ(dalsze, p.dalsze);
    EXPECT_EQ(kopie, p.kopie);
    EXPECT_EQ(n.bezNapisow, p.pierwszy.empty() && p.dalsze.empty() ? 1 : 0);
  }
}

using faktury_testowe::NapisyStron;
using faktury_testowe::StronyZNapisem;

TEST(NapisyKopii, FurtherCopiesCarryTheirOwnCaption) {
  std::int32_t kopie = 0;
  const NapisyKopii n = ObliczNapisyKopii({1, 1, 0, 2, 0}, kDzis, kopie);
  const report::PageQueue strony = StronyZNapisem("ORYGINAŁ");
  std::vector<std::vector<std::string>> wydrukowane;
  EXPECT_TRUE(DrukujNapisyKopii(strony, n, [&](const report::PageQueue& kopia) {
    EXPECT_EQ(kopia.copies(), 1);
    wydrukowane.push_back(NapisyStron(kopia));
    return true;
  }));
  // Stops the test here on a wrong count, because the next lines index both entries.
  ASSERT_EQ(wydrukowane.size(), 2u);
  EXPECT_EQ(wydrukowane[0], (std::vector<std::string>{"KOPIA", "KOPIA"}));  // both pages of the copy
  EXPECT_EQ(wydrukowane[1], (std::vector<std::string>{"KOPIA", "KOPIA"}));
  EXPECT_EQ(NapisyStron(strony), (std::vector<std::string>{"ORYGINAŁ", "ORYGINAŁ"}));  // the first copy's pages stay
}

TEST(NapisyKopii, NothingFurtherWithoutCaptionsAndAFailedPrintStops) {
  std::int32_t kopie = 0;
  int wydrukow = 0;
  // Always refuses, so a true result below also means that it was not called.
  auto drukuj = [&](const report::PageQueue&) {
    ++wydrukow;
    return false;
  };
  EXPECT_TRUE(DrukujNapisyKopii(StronyZNapisem(""), ObliczNapisyKopii({0, 0, 0, 3, 0}, kDzis, kopie), drukuj));
  EXPECT_TRUE(DrukujNapisyKopii(StronyZNapisem("x"), ObliczNapisyKopii({1, 1, 0, 1, 1}, kDzis, kopie), drukuj));
  EXPECT_EQ(wydrukow, 0);
  // Three further captions are due, but the first refusal ends the run: false comes back and the
  // counter reads 1, not 3.
  EXPECT_FALSE(DrukujNapisyKopii(StronyZNapisem("ORYGINAŁ"), ObliczNapisyKopii({1, 1, 0, 3, 0}, kDzis, kopie), drukuj));
  EXPECT_EQ(wydrukow, 1);
}

}  // namespace
}  // namespace kv
