/*
 * Checks the conversions between calendar dates, day numbers and times of day, then the
 * replaceable clock behind TODAY and CLOCK. The clock is state shared by the whole process, so
 * each test that sets one puts the system clock back with an empty function before it ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/runtime/datetime.h"

namespace kv {
namespace {

// Day 4 is 1 January 1801, so day 0 falls on 28 December 1800. Each row is checked in both
// directions.
TEST(DayNumbers, KnownDays) {
  struct Case {
    int y, m, d;
    DayNumber day;
  } cases[] = {{1801, 1, 1, 4}, {1900, 1, 1, 36163}, {2014, 1, 1, 77801}, {1970, 1, 1, 61730},
               {2000, 2, 29, 72746}, {2024, 12, 31, 81818}};
  for (const auto& c : cases) {
    EXPECT_EQ(DateToDay(c.y, c.m, c.d), c.day) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_EQ(DayToDate(c.day), (CivilDate{c.y, c.m, c.d})) << c.day;
  }
}

TEST(DayNumbers, OutOfRangeMonthsAndDaysRollOver) {
  EXPECT_EQ(DateToDay(2020, 13, 1), DateToDay(2021, 1, 1));
  EXPECT_EQ(DateToDay(2024, 3, 0), DateToDay(2024, 2, 29));
  EXPECT_EQ(DateToDay(2023, 0, 15), DateToDay(2022, 12, 15));
  EXPECT_EQ(DateToDay(2023, -11, 1), DateToDay(2022, 1, 1));
  EXPECT_EQ(DateToDay(2023, 1, 32), DateToDay(2023, 2, 1));
  // A date before the first day number gives 0, the same value that unreadable text gives.
  EXPECT_EQ(DateToDay(1700, 1, 1), 0);
}

TEST(DayNumbers, IsoTextAndWeekdays) {
  EXPECT_EQ(DayToIso(77801), "2014-01-01");
  EXPECT_EQ(IsoToDay("2014-01-01"), 77801);
  EXPECT_EQ(IsoToDay("2014-02-30"), 0);
  EXPECT_EQ(IsoToDay("abc"), 0);
  EXPECT_EQ(DayToIso(0), "");
  // Weekdays count from Sunday as 0: 77801 = 7 * 11114 + 3.
  EXPECT_EQ(DayOfWeek(77801), 3);  // 1 January 2014 was a Wednesday
}

TEST(Clock, InjectedClockDrivesTodayAndClock) {
  std::tm tm{};
  tm.tm_year = 2026 - 1900;
  tm.tm_mon = 11;
  tm.tm_mday = 27;
  tm.tm_hour = 14;
  tm.tm_min = 30;
  tm.tm_sec = 5;
  // -1 lets mktime decide whether summer time applies, so that the local time stays 14:30:05.
  tm.tm_isdst = -1;
  auto fixed = std::chrono::system_clock::from_time_t(std::mktime(&tm));
  SetClock([fixed] { return fixed; });
  EXPECT_EQ(TODAY(), DateToDay(2026, 12, 27));
  EXPECT_EQ(CLOCK(), MakeTime(14, 30, 5));
  ClockTime c = TimeToClock(CLOCK());
  EXPECT_EQ(c.hour, 14);
  EXPECT_EQ(c.minute, 30);
  EXPECT_EQ(c.second, 5);
  SetClock({});
  EXPECT_NE(TODAY(), 0);
}

// A clock on another day keeps the system's time of day.
TEST(Clock, OnAnotherDayTheTimeOfDayStaysReal) {
  for (DayNumber day : {DateToDay(2024, 6, 30), DateToDay(2024, 12, 31), DateToDay(2000, 2, 29)}) {
    SetClock(ClockOnDay(day));
    const TimeNumber shifted = CLOCK();
    const DayNumber today = TODAY();
    // Both shifted readings must be taken before this, as the next CLOCK() has to read the system
    // clock.
    SetClock({});
    const TimeNumber real = CLOCK();
    EXPECT_EQ(today, day);
    // A few seconds apart at most (a day apart when the real clock passed midnight in between).
    const long long apart = std::llabs(static_cast<long long>(real) - shifted);
    // Times are in hundredths of a second: 500 is five seconds and 8640000 a whole day.
    EXPECT_TRUE(apart < 500 || apart > 8640000 - 500) << apart;
  }
}

}  // namespace
}  // namespace kv
