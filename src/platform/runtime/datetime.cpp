/*
 * Turns civil dates into day numbers and back, packs times of day, words ages in Polish and
 * supplies the current date and time. DateToDay and DayToDate are the two gateways, both passing
 * through a count of days from 1970-01-01; the other date functions build on them. TODAY and CLOCK
 * read Now, which asks the installed clock source or, without one, the system clock. That source
 * is the one piece of changeable shared state, guarded by a mutex. TODAY and CLOCK each read the
 * clock anew, so a pair of calls can straddle midnight.
 */
#include "platform/runtime/datetime.h"

#include <cstdio>
#include <ctime>
#include <mutex>

namespace kv {
namespace {

// Days from 1970-01-01 of a civil date (proleptic Gregorian), after H. Hinnant's algorithm.
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
  // Counts January and February with the year before, which puts the leap day at the end of the
  // counting year.
  y -= m <= 2;
  // An era is 400 years, or 146097 days. The adjustment makes the division round down for negative
  // years as well.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Days before the month, with March as month 0: April gives (153 * 1 + 2) / 5 = 31. The -3 wraps
  // in unsigned arithmetic and still comes out right.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 719468 days lie between 0000-03-01 and 1970-01-01. For that later date era is 4 and doe
  // 135080: 584388 + 135080 - 719468 = 0.
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

CivilDate CivilFromDays(long long z) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes the leap days out before dividing by 365, so that the last day of a leap cycle stays in
  // its own year.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long y = static_cast<long long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  // Undoes the shift of DaysFromCivil: January and February belong to the next civil year.
  return CivilDate{static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

// 1970-01-01 as a day number: 1 January 1900 is 36163 and 25567 days lie between them.
constexpr long long kUnixEpochDay = 36163 + 25567;

std::mutex g_clockMutex;
// Read and replaced under g_clockMutex; empty means the system clock.
ClockSource g_clock;

}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

DayNumber DateToDay(int year, int month, int day) {
  // Roll months over into years first, then let the day count run from the month's first day.
  long long m0 = static_cast<long long>(month) - 1;
  // Rounds the carry down for months below 1: month 0 has m0 = -1, so the carry is -1 and m
  // becomes 12, December of the year before. Month 13 carries 1 and leaves January.
  long long y = year + (m0 >= 0 ? m0 / 12 : -((-m0 + 11) / 12));
  long long m = m0 - (y - year) * 12 + 1;
  // Judges the year after the months roll but before the days do, so DATE(12, 40, 1800) is 0
  // although its days would reach 1801.
  if (y < 1801 || y > 9999) return 0;
  long long days = DaysFromCivil(y, static_cast<unsigned>(m), 1) + (static_cast<long long>(day) - 1) + kUnixEpochDay;
  // Days that roll past the years a day number covers (1801 to 9999) are no date.
  static const long long last = DaysFromCivil(9999, 12, 31) + kUnixEpochDay;
  return days > 0 && days <= last ? static_cast<DayNumber>(days) : 0;
}

CivilDate DayToDate(DayNumber day) {
  if (day <= 0) return {};
  return CivilFromDays(static_cast<long long>(day) - kUnixEpochDay);
}

int YearOf(DayNumber day) { return DayToDate(day).year; }
int MonthOf(DayNumber day) { return DayToDate(day).month; }
int DayOfMonth(DayNumber day) { return DayToDate(day).day; }
// The second modulo lifts a negative remainder: -1 becomes 6. Day 0, no date, gives 0 just like a
// Sunday.
int DayOfWeek(DayNumber day) { return ((day % 7) + 7) % 7; }

std::string DayToIso(DayNumber day) {
  if (day <= 0) return {};
  CivilDate c = DayToDate(day);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", c.year, c.month, c.day);
  return buf;
}

DayNumber IsoToDay(const std::string& text) {
  int y = 0, m = 0, d = 0;
  char tail = 0;
  // The fourth item catches whatever follows the day. A blank or "T" lets a timestamp through with
  // its time ignored, while "2024-03-011" leaves a "1" and is refused.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) < 3) return 0;
  if (tail != 0 && tail != ' ' && tail != 'T') return 0;
  // DateToDay would roll "2023-02-30" over to 2 March, so impossible dates must be stopped here.
  if (m < 1 || m > 12 || d < 1 || d > DaysInMonth(y, m)) return 0;
  return DateToDay(y, m, d);
}

// Parts are not range-checked. 12:30:00.00 is 45000 seconds, so 4500001; the added one keeps
// midnight apart from 0, no time.
TimeNumber MakeTime(int hour, int minute, int second, int hundredths) {
  return ((hour * 60 + minute) * 60 + second) * 100 + hundredths + 1;
}

ClockTime TimeToClock(TimeNumber t) {
  if (t <= 0) return {};
  int v = t - 1;
  return ClockTime{v / 360000, v / 6000 % 60, v / 100 % 60, v % 100};
}

DayNumber DATE(int month, int day, int year) { return DateToDay(year, month, day); }
int DAY(DayNumber day) { return DayOfMonth(day); }
int MONTH(DayNumber day) { return MonthOf(day); }
int YEAR(DayNumber day) { return YearOf(day); }

namespace {
// Polish plural: one, few (2-4 but not 12-14), many.
std::string Count(long n, const char* one, const char* few, const char* many) {
  // The last two digits rule out the teens: 22 takes the few form, 12 and 112 the many form.
  long tens = n % 100, units = n % 10;
  const char* word = n == 1 ? one : (units >= 2 && units <= 4 && (tens < 12 || tens > 14) ? few : many);
  return std::to_string(n) + " " + word;
}
}  // namespace

std::string AGE(DayNumber birth, DayNumber base) {
  if (birth <= 0 || base <= 0 || birth > base) return {};
  CivilDate b = DayToDate(birth), t = DayToDate(base);
  // A month counts only once its day is reached: 15 March 2022 to 14 March 2024 is 24 - 1 = 23
  // months.
  long months = (t.year - b.year) * 12L + (t.month - b.month) - (t.day < b.day ? 1 : 0);
  if (months >= 24) return Count(months / 12, "rok", "lata", "lat");
  // Sixty days may hold just one full month: 1 July to 30 August gives "1 miesiąc".
  if (base - birth >= 60) return Count(months, "miesiąc", "miesiące", "miesięcy");
  return Count(base - birth, "dzień", "dni", "dni");
}

std::string AGE(DayNumber birth) { return AGE(birth, TODAY()); }

void SetClock(ClockSource source) {
  std::lock_guard lock(g_clockMutex);
  g_clock = std::move(source);
}

ClockSource ClockOnDay(DayNumber day) {
  const CivilDate date = DayToDate(day);
  return [date] {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    // time_t drops the part below a second; it is added back at the end so that CLOCK keeps its
    // hundredths.
    const auto fraction = now - std::chrono::system_clock::from_time_t(t);
    tm.tm_year = date.year - 1900;
    tm.tm_mon = date.month - 1;
    tm.tm_mday = date.day;
    tm.tm_isdst = -1;  // the day's own offset from UTC
    return std::chrono::system_clock::from_time_t(std::mktime(&tm)) + fraction;
  };
}

std::chrono::system_clock::time_point Now() {
  // The source runs with the lock held, so calls to it never overlap, but it must not itself call
  // Now, TODAY, CLOCK or SetClock: the mutex is not recursive.
  std::lock_guard lock(g_clockMutex);
  return g_clock ? g_clock() : std::chrono::system_clock::now();
}

namespace {
std::tm LocalNow(long long* hundredths) {
  auto now = Now();
  std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm tm{};
  localtime_r(&t, &tm);
  // Taken from the same instant as the broken-down time, so the two agree; 987 ms gives 98.
  if (hundredths) {
    auto since = now.time_since_epoch();
    *hundredths = std::chrono::duration_cast<std::chrono::milliseconds>(since).count() % 1000 / 10;
  }
  return tm;
}
}  // namespace

DayNumber TODAY() {
  std::tm tm = LocalNow(nullptr);
  return DateToDay(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

TimeNumber CLOCK() {
  long long h = 0;
  std::tm tm = LocalNow(&h);
  return MakeTime(tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(h));
}

}  // namespace kv
