#pragma once
// Day numbers and times of the runtime, and the clock behind TODAY and CLOCK.
//
// A day number counts days so that day 4 is 1 January 1801, day 36163 is 1 January 1900 and day 77801
// is 1 January 2014; 0 means "no date". A time counts hundredths of a second since midnight plus one
// (1 is 00:00:00.00, 8640000 is 23:59:59.99); 0 means "no time".
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace kv {

using DayNumber = std::int32_t;
using TimeNumber = std::int32_t;

constexpr DayNumber kDay1900 = 36163;  // 1 January 1900: SQL turns a day number into a date as n-36163

struct CivilDate {
  int year = 0;
  int month = 0;  // 1..12
  int day = 0;    // 1..31
  friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

// The runtime's DATE(month, day, year): months and days out of range roll over, so that
// DATE(13, 1, 2020) is 1 January 2021 and DATE(3, 0, 2024) is 29 February 2024. Dates before 1801
// or after 9999 give 0.
DayNumber DateToDay(int year, int month, int day);
inline DayNumber DateToDay(const CivilDate& d) { return DateToDay(d.year, d.month, d.day); }
// The civil date of a day number (day numbers <= 0 give {0,0,0}).
CivilDate DayToDate(DayNumber day);
int YearOf(DayNumber day);
int MonthOf(DayNumber day);
int DayOfMonth(DayNumber day);
// 0 Sunday .. 6 Saturday (the runtime's day number modulo 7).
int DayOfWeek(DayNumber day);
bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

// ISO text "2024-03-01" of a day number ("" for 0) and back (0 when not a date).
std::string DayToIso(DayNumber day);
DayNumber IsoToDay(const std::string& text);

TimeNumber MakeTime(int hour, int minute, int second, int hundredths = 0);
struct ClockTime {
  int hour = 0, minute = 0, second = 0, hundredths = 0;
};
ClockTime TimeToClock(TimeNumber t);

// The runtime's date functions as procedures write them: DATE(month, day, year) rolls months and
// days over like DateToDay; DAY, MONTH and YEAR of a day number (0 for no date).
DayNumber DATE(int month, int day, int year);
int DAY(DayNumber day);
int MONTH(DayNumber day);
int YEAR(DayNumber day);
// The age on `base` of something dated `birth`, in Polish: "5 lat", "11 miesięcy", "30 dni" (years
// from two years, months from sixty days, days below); "" when `birth` is no date or after `base`.
std::string AGE(DayNumber birth, DayNumber base);
std::string AGE(DayNumber birth);  // on TODAY()

// The clock: local wall time. Tests and scripted hosts inject a fixed or stepping clock.
using ClockSource = std::function<std::chrono::system_clock::time_point()>;
void SetClock(ClockSource source);  // an empty function restores the system clock
// A clock whose day is `day` and whose time of day is the system's own: what a session that takes
// another day as today runs on (SetClock(ClockOnDay(d))).
ClockSource ClockOnDay(DayNumber day);
std::chrono::system_clock::time_point Now();
DayNumber TODAY();
TimeNumber CLOCK();

}  // namespace kv
