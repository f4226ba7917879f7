// The page accounting of the paged order printouts with fixed heights: the rows that fit, where a
// page is counted full, the column header again, a fit below 1, a position kept with its rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orders/rachunek_strony.h"

namespace kv::zamowienia {
namespace {

TEST(RachunekStrony, RowsThatFit) {
  struct Przypadek {
    int obszar, uzyta, naglowek, pasmo, mieszczace;
  };
  for (const auto& p : std::vector<Przypadek>{
           {10000, 3000, 400, 200, 32},  // int(6600 / 200) - 1
           {10000, 3000, 400, 190, 33},  // int(34.7) - 1
           {10000, 0, 400, 200, 47},
           {1000, 500, 400, 200, 0},     // a quotient of 0 counts as 1 first
           {1000, 900, 400, 200, 0},     // a negative one too: never below 0
           {1000, 0, 400, 0, 0},         // a band of no height fits nothing
       })
    EXPECT_EQ(RachunekStrony::Mieszczace(p.obszar, p.uzyta, p.naglowek, p.pasmo), p.mieszczace)
        << p.obszar << " " << p.uzyta << " " << p.pasmo;
}

// Places rows of one-row positions and records what happened.
struct Przebieg {
  RachunekStrony r;
  std::vector<std::string> zdarzenia;
  void Wiersz(int wysokosc, int wierszyPozycji, bool brak = false) {
    r.Umiesc(
        wysokosc, wierszyPozycji, brak, 400, [this] { zdarzenia.push_back("strona"); },
        [this, wierszyPozycji] { zdarzenia.push_back(wierszyPozycji > 0 ? "P" : "w"); });
  }
};

TEST(RachunekStrony, APageCountedFullClosesAndTheHeaderComesAgain) {
  Przebieg p;
  p.r.Poczatek(2400);
  p.r.Dodaj(600);               // the header step's bands
  p.r.Policz(400, 200);         // int(1400 / 200) - 1 = 6
  ASSERT_EQ(p.r.Mieszczace(), 6);
  for (int i = 0; i < 6; ++i) p.Wiersz(200, 1);
  EXPECT_EQ(p.zdarzenia, std::vector<std::string>(6, "P"));
  EXPECT_EQ(p.r.Wiersze(), 6);
  EXPECT_EQ(p.r.Uzyta(), 600 + 6 * 200);
  // The seventh row is over the fit: the page closes before it, used is the header's height, the
  // count starts again and the fit is computed for the new page: int((2400 - 400 - 400) / 200) - 1.
  p.Wiersz(200, 1);
  EXPECT_EQ(p.zdarzenia.size(), 8u);
  EXPECT_EQ(p.zdarzenia[6], "strona");
  EXPECT_EQ(p.zdarzenia[7], "P");
  EXPECT_EQ(p.r.Wiersze(), 0);
  EXPECT_EQ(p.r.Uzyta(), 400);
  EXPECT_EQ(p.r.Mieszczace(), 7);
  // A further row adds its height after it printed.
  p.Wiersz(170, 0);
  EXPECT_EQ(p.r.Uzyta(), 570);
  EXPECT_EQ(p.r.Wiersze(), 1);
}

TEST(RachunekStrony, APositionGoesWholeToTheNextPage) {
  Przebieg p;
  p.r.Poczatek(2400);
  p.r.Dodaj(600);
  p.r.Policz(400, 200);  // 6 rows
  for (int i = 0; i < 4; ++i) p.Wiersz(200, 1);
  // A position of three rows would end on the seventh: it starts the next page with its rows.
  p.Wiersz(200, 3);
  p.Wiersz(170, 0);
  p.Wiersz(170, 0);
  EXPECT_EQ(p.zdarzenia, (std::vector<std::string>{"P", "P", "P", "P", "strona", "P", "w", "w"}));
  EXPECT_EQ(p.r.Wiersze(), 2);
}

TEST(RachunekStrony, AFitBelowOneClosesNoPageUnlessTheEngineHasNoRoom) {
  Przebieg p;
  p.r.Poczatek(1000);
  p.r.Dodaj(500);
  p.r.Policz(400, 200);
  ASSERT_EQ(p.r.Mieszczace(), 0);
  // Over a fit of 0 the estimate closes nothing ...
  p.Wiersz(200, 1);
  p.Wiersz(200, 1);
  EXPECT_EQ(p.zdarzenia, (std::vector<std::string>{"P", "P"}));
  // ... but a row the engine cannot fit on the page still brings the header on the next.
  p.Wiersz(200, 1, true);
  EXPECT_EQ(p.zdarzenia, (std::vector<std::string>{"P", "P", "strona", "P"}));
  EXPECT_EQ(p.r.Uzyta(), 400);
}

}  // namespace
}  // namespace kv::zamowienia
