// The calendar of the run-time library under automation: the day chosen by its button, by the month
// buttons, typed or today, the given date when cancelled, and where the window stands.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "platform/runtime/automation.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/window.h"
#include "platform/sulrun/calendar.h"

namespace kv::sulrun {
namespace {

using automation::Script;
using automation::WindowSteps;

TEST(Kalendarz, TheDayChosenOrTheGivenOne) {
  // Today is fixed at 30 June 2024, which decides the ?DZIS case and the month opened when no date
  // is given.
  SetClock([] { return std::chrono::sys_days{std::chrono::year{2024} / 6 / 30} + std::chrono::hours{10}; });
  const DayNumber dany = DateToDay(2024, 3, 10);
  // Each case holds the date given, the steps taken in the window and the day expected back. Day
  // buttons are pressed by their caption, since the button that carries a day changes with the
  // weekday on which the month begins. February 2024 has a 29th, so that case also covers a leap
  // year.
  struct Przypadek {
    const char* co;
    DayNumber data;
    std::function<void(WindowSteps&)> kroki;
    DayNumber wynik;
  } przypadki[] = {
      {"a day of the month shown", dany, [](WindowSteps& s) { s.PressAny("15"); }, DateToDay(2024, 3, 15)},
      {"the month before", dany, [](WindowSteps& s) { s.Press("?POPRZEDNIMIESIAC").PressAny("29"); },
       DateToDay(2024, 2, 29)},
      {"across a year's end", DateToDay(2023, 12, 5), [](WindowSteps& s) { s.Press("?NASTEPNYMIESIAC").PressAny("2"); },
       DateToDay(2024, 1, 2)},
      {"a year back", dany, [](WindowSteps& s) { s.Press("?POPRZEDNIROK").PressAny("31"); }, DateToDay(2023, 3, 31)},
      {"a typed date", dany, [](WindowSteps& s) { s.Type("?DATA", "07.11.2022").Press("?WYBIERZ"); },
       DateToDay(2022, 11, 7)},
      {"today", dany, [](WindowSteps& s) { s.Press("?DZIS"); }, DateToDay(2024, 6, 30)},
      {"Esc: the given date", dany, [](WindowSteps& s) { s.Press("?NASTEPNYMIESIAC").Key("Esc"); }, dany},
      {"cancelled by its button", dany, [](WindowSteps& s) { s.Press("?ANULUJ"); }, dany},
      {"no date: the month of today", 0, [](WindowSteps& s) { s.PressAny("1"); }, DateToDay(2024, 6, 1)},
  };
  for (const auto& p : przypadki) {
    Script script;
    // The steps are laid down first, because KALENDARZ comes back only when the window has closed.
    p.kroki(script.OnWindow("KALENDARZ"));
    EXPECT_EQ(KALENDARZ(40, 60, p.data), p.wynik) << p.co;
    EXPECT_TRUE(script.Failures().empty()) << p.co << ": " << ::testing::PrintToString(script.Failures());
  }
  // The clock is shared by the whole program, so the fixed day must not stay behind for later
  // tests.
  SetClock({});
}

TEST(Kalendarz, ShowsTheMonthWithTheDateInBoldBesideItsPlace) {
  Script script;
  std::string miesiac;
  int x = 0, y = 0, widoczne = 0;
  bool pogrubiony = false, pierwszyWPiatek = false;
  script.OnWindow("KALENDARZ")
      .Inspect([&](runtime::Window& w) {
        miesiac = w["?MIESIAC"].Text();
        x = w.X();
        y = w.Y();
        // Six weeks of seven buttons hold any month: 31 days beginning on the last weekday need 6
        // + 31 = 37 places. Buttons outside the month are hidden, so March must leave 31 visible.
        for (int k = 1; k <= 42; ++k) {
          const auto& b = w["?DZIEN" + std::to_string(k)];
          if (!b.Visible()) continue;
          ++widoczne;
          // 700 is the usual weight of bold type.
          if (b.Text() == "10") pogrubiony = b.GetFont().weight == 700;
        }
        // March 2024 begins on a Friday: the fifth column of the first week.
        pierwszyWPiatek = w["?DZIEN5"].Text() == "1" && !w["?DZIEN4"].Visible();
      })
      .Press("?ANULUJ");
  KALENDARZ(40, 60, DateToDay(2024, 3, 10));
  // If the steps did not run, the variables still hold their starting values and the checks below
  // would say nothing useful.
  ASSERT_TRUE(script.Failures().empty());
  EXPECT_EQ(miesiac, "marzec 2024");
  EXPECT_EQ(widoczne, 31);
  EXPECT_TRUE(pogrubiony);
  EXPECT_TRUE(pierwszyWPiatek);
  EXPECT_EQ(x, 40);
  EXPECT_EQ(y, 60);
}

}  // namespace
}  // namespace kv::sulrun
