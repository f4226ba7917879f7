/*
 * Registers scalar SQL functions on a SQLite connection so that translated statements keep the
 * server's rules for text, dates, rounding, number conversion and LIKE, and gives C++ callers the
 * same date parsing and pattern matching. Arguments arrive as sqlite3_value, become a std::string,
 * a Decimal, a Moment or a vector of code points, and leave through ResultText, ResultError or a
 * numeric result. Date functions meet in Moment: MomentOf reads a number or a text into it, and
 * MomentText or StyleText writes it out. RegisterTranslationFunctions must run on a connection
 * before statements there can use the kv_ names.
 */
#include "platform/db/sql_functions.h"

#include <sqlite3.h>
#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <vector>

#include "platform/db/collation.h"
#include "platform/db/column_text.h"
#include "platform/db/keyed_view.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/utf8.h"

namespace kv::db {
namespace {

// The limit, in bytes, for texts that padding, REPLICATE and REPLACE can make longer than their
// input. Each of the three tests it itself and answers with an SQL error beyond it.
constexpr std::size_t kMaxTextBytes = 1'000'000;

// ---- characters ----

std::vector<UChar32> CodePoints(std::string_view s) {
  std::vector<UChar32> out;
  // A code point takes at least one byte, so the byte count is an upper bound and the vector does
  // not grow while it is filled.
  out.reserve(s.size());
  int32_t i = 0, n = static_cast<int32_t>(s.size());
  while (i < n) {
    UChar32 c;
    U8_NEXT(s.data(), i, n, c);
    // U8_NEXT gives a negative value for an ill-formed sequence. It becomes one U+FFFD, so the
    // positions that the search functions and LIKE count stay defined even for broken text.
    out.push_back(c < 0 ? 0xFFFD : c);
  }
  return out;
}

// Simple folding maps one code point to exactly one. FindFolded and TokenMatches depend on that,
// because they compare position by position; a letter whose full folding is two letters is not
// expanded.
UChar32 Fold(UChar32 c) { return u_foldCase(c, U_FOLD_CASE_DEFAULT); }

// Gives an empty string for a value that UTF-8 cannot carry, such as a surrogate. Four bytes are
// enough for any code point, and no terminator is written since the length is passed on.
std::string Utf8Of(UChar32 c) {
  char buf[4];
  int32_t n = 0;
  UBool error = false;
  U8_APPEND(buf, n, 4, c, error);
  return error ? std::string() : std::string(buf, static_cast<std::size_t>(n));
}

// ---- values ----

std::optional<std::string> TextArg(sqlite3_value* v) {
  // SQL NULL is the one case that gives nothing, so callers that have already turned NULL away
  // dereference the result without a test. Texts and blobs share the default branch and are copied
  // by byte count, so zero bytes inside them survive.
  switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
      return std::nullopt;
    case SQLITE_INTEGER:
      return IntegerText(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
      return RealText(sqlite3_value_double(v));
    default: {
      const auto* p = static_cast<const char*>(sqlite3_value_blob(v));
      // SQLite gives a null pointer for a blob of no bytes, hence the empty literal. The pointer
      // is fetched before the byte count, the order SQLite asks for, because fetching can convert
      // the value and change its size.
      return std::string(p ? p : "", static_cast<std::size_t>(sqlite3_value_bytes(v)));
    }
  }
}

void ResultText(sqlite3_context* ctx, const std::string& s) {
  // SQLITE_TRANSIENT makes SQLite take its own copy before the call returns, so callers may pass a
  // local or temporary string.
  sqlite3_result_text64(ctx, s.data(), s.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void ResultError(sqlite3_context* ctx, const std::string& message) { sqlite3_result_error(ctx, message.c_str(), -1); }

// What the server says of a value that no number type holds (1e308 * 10).
constexpr const char* kOverflowText = "Przepełnienie arytmetyczne: wynik poza zakresem liczb";
// The digits a decimal value can have.
constexpr int kMaxDecimalDigits = 38;

std::string PartArgText(sqlite3_value* v) {
  // A NULL part or type name becomes an empty string, which matches no known name. The caller's
  // fallback then applies: 0 in DatePartOf, INT in IntegerTypeNamed.
  const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
  return t ? t : "";
}

bool AnyNull(int argc, sqlite3_value** argv) {
  for (int i = 0; i < argc; ++i)
    if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return true;
  return false;
}

// ---- datetimes: day number of the runtime and milliseconds since midnight ----

struct Moment {
  DayNumber day = 0;
  // Kept from 0 to 86399999. The formatting and the hour, minute and second parts divide it
  // without looking for a negative value or a full day, so sums must pass through Normalized
  // first.
  long long ms = 0;
};

// For a four-digit year the text has 23 characters with fixed positions. StyleText counts on this
// when it takes the first 10 or 19 characters or replaces the one at index 10.
std::string MomentText(const Moment& m) {
  CivilDate d = DayToDate(m.day);
  long long ms = m.ms;
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02lld:%02lld:%02lld.%03lld", d.year, d.month, d.day, ms / 3600000,
                ms / 60000 % 60, ms / 1000 % 60, ms % 1000);
  return buf;
}

Moment Normalized(long long day, long long ms) {
  // C++ division cuts toward zero, so a negative remainder needs one more step down. With day 10
  // and ms -1, the division carries 0 and leaves -1, which then becomes 86399999 on day 9.
  day += ms / 86400000;
  ms %= 86400000;
  if (ms < 0) {
    ms += 86400000;
    --day;
  }
  return {static_cast<DayNumber>(day), ms};
}

std::optional<Moment> MomentOfDays(double days) {
  // The test for finite and bounded values comes before the casts to whole numbers, which are
  // undefined for a double out of range.
  if (!std::isfinite(days) || std::fabs(days) > 3e6) return std::nullopt;
  double whole = std::floor(days);
  // Rounding to the nearest millisecond can give a full 86400000, which Normalized carries into
  // the next day. Floor keeps the fraction positive for negative input: -0.25 is whole day -1 and
  // 0.75 of a day, so 18:00 on the day before kDay1900.
  long long ms = std::llround((days - whole) * 86400000.0);
  Moment m = Normalized(static_cast<long long>(whole) + kDay1900, ms);
  if (m.day <= 0) return std::nullopt;
  return m;
}

// Reads digits from s[i...]; gives how many were read.
int Digits(std::string_view s, std::size_t& i, int max, int& value) {
  int n = 0;
  value = 0;
  // Callers ask for at most 8 digits, so value cannot overflow an int. The index stops at the
  // first character not taken, where the caller looks for a separator.
  while (i < s.size() && n < max && s[i] >= '0' && s[i] <= '9') {
    value = value * 10 + (s[i++] - '0');
    ++n;
  }
  return n;
}

// Reads a date and then an optional time, and gives nothing unless the whole text fits. The number
// of leading digits chooses the date's form: 8 for yyyymmdd, 4 for year first, 1 or 2 for year
// last. An empty or blank text gives midnight of 1 January 1900.
std::optional<Moment> MomentOfText(std::string_view s, int style) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  int a = 0, b = 0, c = 0, year = 0, month = 0, day = 0;
  std::size_t start = i;
  int na = Digits(s, i, 8, a);
  // Exactly eight digits, ended by the end of the text, a blank or a T. For 20240131 the divisions
  // give 2024, then 202401 % 100 = 1, then 31.
  if (na == 8 && (i == s.size() || s[i] == ' ' || s[i] == 'T')) {
    year = a / 10000, month = a / 100 % 100, day = a % 100;
  } else if (na == 4 && i < s.size() && (s[i] == '-' || s[i] == '.' || s[i] == '/')) {
    char sep = s[i++];
    // The second separator must equal the first, so 2024-01.31 is refused.
    if (Digits(s, i, 2, b) == 0 || i >= s.size() || s[i] != sep) return std::nullopt;
    ++i;
    if (Digits(s, i, 2, c) == 0) return std::nullopt;
    year = a, month = b, day = c;
  } else if ((na == 1 || na == 2) && i < s.size() && (s[i] == '-' || s[i] == '.' || s[i] == '/')) {
    char sep = s[i++];
    if (Digits(s, i, 2, b) == 0 || i >= s.size() || s[i] != sep) return std::nullopt;
    ++i;
    if (Digits(s, i, 4, c) != 4) return std::nullopt;
    // The style matters just for dates with the year last. 03/04/2024 is 4 March under these four
    // styles and 3 April under any other, including the -1 that stands for no style.
    bool monthFirst = style == 101 || style == 110 || style == 1 || style == 10;
    year = c, month = monthFirst ? a : b, day = monthFirst ? b : a;
  } else if (na == 0 && i < s.size() && s[i] != ' ') {
    return std::nullopt;
  } else if (na != 0) {
    return std::nullopt;
  } else {
    i = start;
    year = 1900, month = 1, day = 1;  // a time alone is on 1 January 1900
  }
  // The month is tested first because DaysInMonth is asked about it at the end of the same
  // condition; the short circuit keeps a month such as 13 away from it.
  if (month < 1 || month > 12 || year < 1801 || year > 9999 || day < 1 || day > DaysInMonth(year, month))
    return std::nullopt;
  long long ms = 0;
  if (i < s.size() && (s[i] == ' ' || s[i] == 'T')) {
    ++i;
    while (i < s.size() && s[i] == ' ') ++i;
  }
  if (i < s.size()) {
    int h = 0, mi = 0, sec = 0, frac = 0;
    if (Digits(s, i, 2, h) == 0 || i >= s.size() || s[i] != ':') return std::nullopt;
    ++i;
    if (Digits(s, i, 2, mi) == 0) return std::nullopt;
    if (i < s.size() && s[i] == ':') {
      ++i;
      if (Digits(s, i, 2, sec) == 0) return std::nullopt;
      if (i < s.size() && s[i] == '.') {
        ++i;
        // The digits are a decimal fraction, so a short one is scaled up: .5 reads 5 and becomes
        // 500 ms. Digits after the third are skipped without rounding, so .1239 is 123 ms.
        int n = Digits(s, i, 3, frac);
        for (; n < 3; ++n) frac *= 10;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
      }
    }
    // Anything left after the time, such as AM or a zone, makes the whole text unreadable instead
    // of being ignored.
    if (h > 23 || mi > 59 || sec > 59 || i != s.size()) return std::nullopt;
    ms = ((h * 60LL + mi) * 60 + sec) * 1000 + frac;
  }
  return Moment{DateToDay(year, month, day), ms};
}

// A number is a count of days from kDay1900 with the time as its fraction, and a text is read by
// the given style. SQL NULL gives nothing, the same as an unreadable value, so callers test for
// NULL first to return NULL and not an error.
std::optional<Moment> MomentOf(sqlite3_value* v, int style = -1) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
      return MomentOfDays(sqlite3_value_double(v));
    case SQLITE_NULL:
      return std::nullopt;
    default:
      return MomentOfText(reinterpret_cast<const char*>(sqlite3_value_text(v)), style);
  }
}

std::string DatetimeError(sqlite3_value* v) {
  auto t = TextArg(v);
  return "Nie można zamienić „" + (t ? *t : std::string()) + "” na datę i czas";
}

std::string StyleText(const Moment& m, int style) {
  CivilDate d = DayToDate(m.day);
  long long ms = m.ms;
  int h = static_cast<int>(ms / 3600000), mi = static_cast<int>(ms / 60000 % 60), s = static_cast<int>(ms / 1000 % 60),
      f = static_cast<int>(ms % 1000);
  // Styles below 100 write a two-digit year, apart from those listed here. Style 3 gives 31/01/24
  // and style 103 gives 31/01/2024; the switch then works on style % 100, so both share one case.
  bool shortYear = style < 100 && style != 20 && style != 21 && style != 23 && style != 0 && style != 8;
  int y = shortYear ? d.year % 100 : d.year;
  const char* yf = shortYear ? "%02d" : "%04d";
  char buf[64];
  std::string yy;
  std::snprintf(buf, sizeof buf, yf, y);
  // The year is copied out of buf because case 0 writes its own text into the same buffer.
  yy = buf;
  auto two = [](int v) {
    char b[8];
    std::snprintf(b, sizeof b, "%02d", v);
    return std::string(b);
  };
  switch (style % 100) {
    case 0: {
      static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
      // The 12-hour clock has no hour 0: 0 becomes 12 with AM, 12 stays 12 with PM, and 14 becomes
      // 2 with PM.
      int h12 = h % 12 == 0 ? 12 : h % 12;
      std::snprintf(buf, sizeof buf, "%s %2d %04d %2d:%02d%s", kMonths[d.month - 1], d.day, d.year, h12, mi,
                    h < 12 ? "AM" : "PM");
      return buf;
    }
    case 1:
      return two(d.month) + "/" + two(d.day) + "/" + yy;
    case 2:
      return yy + "." + two(d.month) + "." + two(d.day);
    case 3:
      return two(d.day) + "/" + two(d.month) + "/" + yy;
    case 4:
      return two(d.day) + "." + two(d.month) + "." + yy;
    case 5:
      return two(d.day) + "-" + two(d.month) + "-" + yy;
    case 8:
      return two(h) + ":" + two(mi) + ":" + two(s);
    case 10:
      return two(d.month) + "-" + two(d.day) + "-" + yy;
    case 11:
      return yy + "/" + two(d.month) + "/" + two(d.day);
    case 12:
      return yy + two(d.month) + two(d.day);
    case 20:
      return MomentText(m).substr(0, 19);
    case 21:
      return MomentText(m);
    case 23:
      return MomentText(m).substr(0, 10);
    case 26: {
      std::string t = MomentText(m);
      t[10] = 'T';
      return t;
    }
    // A style with no case of its own, negative ones included, gets the full date and time and no
    // error.
    default:
      (void)f;
      return MomentText(m);
  }
}

int DatePartOf(std::string_view part, const Moment& m) {
  CivilDate d = DayToDate(m.day);
  // Weeks start on Monday, as the server's Polish language setting has it.
  int weekday = (DayOfWeek(m.day) + 6) % 7 + 1;  // 1 Monday .. 7 Sunday
  int dayOfYear = m.day - DateToDay(d.year, 1, 1) + 1;
  if (part == "year") return d.year;
  if (part == "quarter") return (d.month - 1) / 3 + 1;
  if (part == "month") return d.month;
  if (part == "dayofyear") return dayOfYear;
  if (part == "day") return d.day;
  if (part == "weekday") return weekday;
  if (part == "week") {
    // Shifting by the weekday of 1 January makes the week number change on Mondays, and week 1 may
    // be short. If 1 January is a Sunday, jan1 is 6: that day gives 6 / 7 + 1 = 1 and the Monday
    // after it gives 7 / 7 + 1 = 2.
    int jan1 = (DayOfWeek(DateToDay(d.year, 1, 1)) + 6) % 7;  // 0 Monday
    return (dayOfYear + jan1 - 1) / 7 + 1;
  }
  if (part == "hour") return static_cast<int>(m.ms / 3600000);
  if (part == "minute") return static_cast<int>(m.ms / 60000 % 60);
  if (part == "second") return static_cast<int>(m.ms / 1000 % 60);
  if (part == "millisecond") return static_cast<int>(m.ms % 1000);
  // An unknown part name gives 0 and raises no error.
  return 0;
}

std::optional<Moment> AddMonths(const Moment& m, long long months) {
  CivilDate d = DayToDate(m.day);
  // Counts months from year 0 so that one division carries over years. 31 January 2023 plus 1 is
  // 2023 * 12 + 0 + 1 = 24277, which splits into year 2023 and month 2; the day is then lowered
  // from 31 to 28.
  long long total = d.year * 12LL + (d.month - 1) + months;
  int year = static_cast<int>(total / 12), month = static_cast<int>(total % 12) + 1;
  // Must come before the month is used: a negative total leaves a negative remainder and so a
  // month that may be below 1, but its year is refused here.
  if (year < 1801 || year > 9999) return std::nullopt;
  int day = std::min(d.day, DaysInMonth(year, month));
  return Moment{DateToDay(year, month, day), m.ms};
}

// A moment of the years 1801 to 9999 (the dates the runtime and the server know), or nothing.
std::optional<Moment> InRange(long long day, long long ms) {
  // The day after the carry, worked out in 64 bits ahead of Normalized, which narrows it to
  // DayNumber. Testing after that cast could accept a wrapped day. The last term is the same step
  // down for negative milliseconds that Normalized makes.
  long long carried = day + ms / 86400000 - (ms % 86400000 < 0 ? 1 : 0);
  if (carried < DateToDay(1801, 1, 1) || carried > DateToDay(9999, 12, 31)) return std::nullopt;
  return Normalized(day, ms);
}

// ---- the functions ----

void FnText(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  sqlite3_value* v = argv[0];
  if (sqlite3_value_type(v) == SQLITE_NULL) return sqlite3_result_null(ctx);
  // Negative or absent scale and length both mean that no such limit was given. Only the form with
  // four arguments can set a length and flags.
  int scale = argc > 1 ? sqlite3_value_int(argv[1]) : -1;
  long long length = argc > 2 ? sqlite3_value_int64(argv[2]) : -1;
  int flags = argc > 3 ? sqlite3_value_int(argv[3]) : 0;
  bool pad = (flags & kTextPad) != 0;
  std::optional<int> s = scale >= 0 ? std::optional<int>(scale) : std::nullopt;
  std::string text;
  const int type = sqlite3_value_type(v);
  switch (type) {
    case SQLITE_INTEGER:
      text = IntegerText(sqlite3_value_int64(v), s);
      break;
    case SQLITE_FLOAT:
      // An infinite REAL has no digits to show, so it is reported as an overflow before RealText
      // sees it.
      if (!std::isfinite(sqlite3_value_double(v))) return ResultError(ctx, kOverflowText);
      text = RealText(sqlite3_value_double(v), s);
      break;
    default:
      text = *TextArg(v);
  }
  if (length >= 0) {
    std::size_t have = utf8::Length(text);
    if (have > static_cast<std::size_t>(length) && type != SQLITE_TEXT && type != SQLITE_BLOB) {
      // A number is never cut: a whole number that does not fit CHAR or VARCHAR is "*", anything else
      // an error, as on the server.
      if (type == SQLITE_INTEGER && !s && (flags & kTextNational) == 0) {
        // 12345 into a length of 3 gives "*", while a length of 0 has no room even for that and
        // gives an empty text.
        text = length >= 1 ? "*" : "";
      } else {
        return ResultError(ctx, "Przepełnienie arytmetyczne: liczba " + text + " nie mieści się w tekście o długości " +
                                    std::to_string(length));
      }
    } else if (have > static_cast<std::size_t>(length)) {
      // Length counts characters, not bytes, so the cut cannot split a multi-byte letter.
      text = std::string(utf8::Left(text, static_cast<std::size_t>(length)));
    } else if (pad) {
      // Here the text is no longer than the length, so the subtraction below cannot wrap. The
      // limit is tested before the blanks are added, since the length comes from the statement and
      // may be huge.
      if (static_cast<std::size_t>(length) > kMaxTextBytes) return ResultError(ctx, "Za długi tekst");
      text.append(static_cast<std::size_t>(length) - have, ' ');
    }
  }
  ResultText(ctx, text);
}

void FnDatetime(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  auto m = MomentOf(argv[0], argc > 1 ? sqlite3_value_int(argv[1]) : -1);
  if (!m) return ResultError(ctx, DatetimeError(argv[0]));
  ResultText(ctx, MomentText(*m));
}

void FnDatetext(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  auto m = MomentOf(argv[0]);
  if (!m) return ResultError(ctx, DatetimeError(argv[0]));
  ResultText(ctx, StyleText(*m, sqlite3_value_int(argv[1])));
}

std::string PartArg(sqlite3_value* v) { return PartArgText(v); }

void FnDatepart(sqlite3_context* ctx, int, sqlite3_value** argv) {
  // Only the date is tested for NULL. A NULL part name reads as an empty string and so gives 0.
  if (sqlite3_value_type(argv[1]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  auto m = MomentOf(argv[1]);
  if (!m) return ResultError(ctx, DatetimeError(argv[1]));
  sqlite3_result_int(ctx, DatePartOf(PartArg(argv[0]), *m));
}

void FnDateadd(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (AnyNull(3, argv)) return sqlite3_result_null(ctx);
  auto m = MomentOf(argv[2]);
  if (!m) return ResultError(ctx, DatetimeError(argv[2]));
  std::string part = PartArg(argv[0]);
  // The server takes a whole number of the int type; beyond it no date is in range anyway, and the
  // products below stay within 64 bits.
  long long n = sqlite3_value_int64(argv[1]);
  if (n < -2147483648LL || n > 2147483647LL) return ResultError(ctx, "Data poza zakresem");
  // Stays empty when the part name is unknown, so that case ends in the same out-of-range error as
  // a date outside the calendar.
  std::optional<Moment> r;
  if (part == "year") r = AddMonths(*m, n * 12);
  else if (part == "quarter") r = AddMonths(*m, n * 3);
  else if (part == "month") r = AddMonths(*m, n);
  else if (part == "week") r = InRange(m->day + n * 7, m->ms);
  else if (part == "day" || part == "dayofyear" || part == "weekday") r = InRange(m->day + n, m->ms);
  else if (part == "hour") r = InRange(m->day, m->ms + n * 3600000);
  else if (part == "minute") r = InRange(m->day, m->ms + n * 60000);
  else if (part == "second") r = InRange(m->day, m->ms + n * 1000);
  else if (part == "millisecond") r = InRange(m->day, m->ms + n);
  if (!r || r->day <= 0) return ResultError(ctx, "Data poza zakresem");
  ResultText(ctx, MomentText(*r));
}

void FnDatediff(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (AnyNull(3, argv)) return sqlite3_result_null(ctx);
  auto a = MomentOf(argv[1]);
  auto b = MomentOf(argv[2]);
  if (!a) return ResultError(ctx, DatetimeError(argv[1]));
  if (!b) return ResultError(ctx, DatetimeError(argv[2]));
  std::string part = PartArg(argv[0]);
  CivilDate da = DayToDate(a->day), db = DayToDate(b->day);
  // Counts the boundaries crossed, not the time elapsed. From 10:59:59 to 11:00:00 is 1 hour
  // because 11 - 10 = 1, and from 10:00 to 10:59 is 0. A negative result means the second date is
  // earlier, and an unknown part leaves 0.
  long long days = b->day - a->day, r = 0;
  if (part == "year") r = db.year - da.year;
  else if (part == "quarter") r = (db.year * 4LL + (db.month - 1) / 3) - (da.year * 4LL + (da.month - 1) / 3);
  else if (part == "month") r = (db.year * 12LL + db.month) - (da.year * 12LL + da.month);
  else if (part == "week") r = (b->day - DayOfWeek(b->day) - (a->day - DayOfWeek(a->day))) / 7;  // Sunday boundaries
  else if (part == "day" || part == "dayofyear" || part == "weekday") r = days;
  else if (part == "hour") r = days * 24 + b->ms / 3600000 - a->ms / 3600000;
  else if (part == "minute") r = days * 1440 + b->ms / 60000 - a->ms / 60000;
  else if (part == "second") r = days * 86400 + b->ms / 1000 - a->ms / 1000;
  else if (part == "millisecond") r = days * 86400000 + b->ms - a->ms;
  sqlite3_result_int64(ctx, r);
}

void FnGetdate(sqlite3_context* ctx, int, sqlite3_value**) {
  TimeNumber t = CLOCK();
  // The clock value is taken as hundredths of a second counted from 1: 1 is midnight, and 4321
  // gives 43200 ms, that is 00:00:43.200. A value of 0 or less is also midnight.
  ResultText(ctx, MomentText(Moment{TODAY(), t > 0 ? (t - 1) * 10LL : 0}));
}

void FnRound(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (AnyNull(2, argv)) return sqlite3_result_null(ctx);
  // Any count of digits is taken whole: beyond the digits a value has, rounding changes nothing
  // (or leaves 0), and nothing wraps round.
  long long digits = sqlite3_value_int64(argv[1]);
  bool cut = argc > 2 && sqlite3_value_type(argv[2]) != SQLITE_NULL && sqlite3_value_int(argv[2]) != 0;
  // The clamp keeps the later casts to int within range. Very negative counts are dealt with
  // separately below.
  if (digits > Decimal::kMaxScale) digits = Decimal::kMaxScale;
  bool whole = sqlite3_value_type(argv[0]) == SQLITE_INTEGER;
  // A whole number has no decimals to round, so it goes back unchanged and keeps its INTEGER type.
  // Later code meets whole numbers only with a negative count of digits.
  if (whole && digits >= 0) return sqlite3_result_value(ctx, argv[0]);
  if (sqlite3_value_type(argv[0]) == SQLITE_FLOAT && !std::isfinite(sqlite3_value_double(argv[0])))
    return ResultError(ctx, kOverflowText);
  auto text = TextArg(argv[0]);
  // Rounding works on the decimal digits of the text form instead of on the binary double. A REAL
  // that Decimal cannot hold is returned as it is, while a text that is not a number is an error.
  auto d = Decimal::Parse(*text);
  if (!d) {
    if (sqlite3_value_type(argv[0]) == SQLITE_FLOAT) return sqlite3_result_value(ctx, argv[0]);
    return ResultError(ctx, "Nie można zaokrąglić „" + *text + "”: to nie jest liczba");
  }
  // At this size every digit a value can have is rounded away. Leaving here also bounds the loop
  // that builds the unit to fewer than 38 steps.
  if (digits <= -kMaxDecimalDigits) {
    if (whole) return sqlite3_result_int64(ctx, 0);
    return sqlite3_result_double(ctx, 0);
  }
  try {
    Decimal r;
    if (digits >= 0) {
      r = cut ? d->truncated(static_cast<int>(digits)) : d->rounded(static_cast<int>(digits));
    } else {
      // For a negative count the value is scaled down, rounded to a whole number and scaled back.
      // 1260 with -2 digits is 12.6, then 13, then 1300; with the cut flag it is 12, then 1200.
      Decimal unit = 1;
      for (long long i = 0; i < -digits; ++i) unit = unit * Decimal(10);
      Decimal q = *d / unit;
      r = (cut ? q.truncated(0) : q.rounded(0)) * unit;
    }
    if (whole) return sqlite3_result_int64(ctx, r.toInt());
    sqlite3_result_double(ctx, r.toDouble());
  } catch (const std::exception&) {
    // When a Decimal step throws, the argument itself becomes the result. The catch also keeps C++
    // exceptions of this block from passing through SQLite's C code.
    sqlite3_result_value(ctx, argv[0]);
  }
}

// SUBSTRING(text, start, length): the characters from `start` to `start + length - 1` that the text
// has, counted from 1; a start below 1 shortens what is taken, as on the server.
void FnSubstring(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (AnyNull(3, argv)) return sqlite3_result_null(ctx);
  long long start = sqlite3_value_int64(argv[1]), length = sqlite3_value_int64(argv[2]);
  if (length < 0) return ResultError(ctx, "Ujemna długość w funkcji SUBSTRING");
  std::string s = *TextArg(argv[0]);
  auto size = static_cast<long long>(utf8::Length(s));
  // The sum needs 128 bits because start and length may each be near the 64-bit limit. For
  // 'abcdef' with start 0 and length 3, end is 3 and from is 1, so two characters, 'ab', are
  // taken.
  Int128 end = static_cast<Int128>(start) + length;  // the first character not taken
  if (end > size + 1) end = size + 1;
  long long from = std::max(start, 1LL);
  if (from > size || end <= from) return ResultText(ctx, std::string());
  ResultText(ctx, std::string(utf8::Sub(s, static_cast<std::size_t>(from - 1), static_cast<std::size_t>(end - from))));
}

// ---- CAST and CONVERT to numbers: what the server takes, and its errors for the rest ----

std::string TrimmedBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return std::string(s);
}

// A text the server reads as a number of a decimal type: a sign, digits, a point and digits.
std::optional<Decimal> StrictDecimal(std::string_view text) {
  std::string t = TrimmedBlanks(text);
  std::size_t i = 0, digits = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) ++digits;
  }
  // At least one digit is needed on either side of the point, so ".", a lone sign and an empty
  // text fail. An exponent fails too, unlike in FnFloat, and an empty text is not 0 here as it is
  // in FnInt and FnFloat.
  if (digits == 0 || i != t.size()) return std::nullopt;
  return Decimal::Parse(t);
}

struct IntegerType {
  const char* name;
  long long min, max;
};

constexpr IntegerType kIntegerTypes[] = {
    {"TINYINT", 0, 255},
    {"SMALLINT", -32768, 32767},
    {"INT", -2147483648LL, 2147483647LL},
    {"BIGINT", std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max()},
};

const IntegerType& IntegerTypeNamed(std::string_view name) {
  for (const auto& t : kIntegerTypes)
    if (name == t.name) return t;
  // An unknown name is treated as INT. The index depends on the order of the table, so adding a
  // row before INT changes this fallback.
  return kIntegerTypes[2];
}

std::string OverflowInto(std::string_view type) { return "Przepełnienie arytmetyczne przy zamianie na typ " + std::string(type); }

std::string NotANumber(std::string_view text, std::string_view type) {
  return "Nie można zamienić tekstu „" + std::string(text) + "” na liczbę typu " + std::string(type);
}

// kv_int(x, type): CAST(x AS INT) and the other whole types; a REAL is cut toward zero, a text must be
// a whole number (blanks around, an empty text is 0), a value out of the type's range is an error.
void FnInt(sqlite3_context* ctx, int, sqlite3_value** argv) {
  sqlite3_value* v = argv[0];
  const IntegerType& type = IntegerTypeNamed(PartArgText(argv[1]));
  long long n = 0;
  switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
      return sqlite3_result_null(ctx);
    case SQLITE_INTEGER:
      n = sqlite3_value_int64(v);
      break;
    case SQLITE_FLOAT: {
      double d = std::trunc(sqlite3_value_double(v));
      // Written as a negated range test so that NaN, for which comparisons are false, is refused
      // as well. The upper bound is exclusive: 2^63 is exact as a double but one more than a long
      // long holds.
      if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0)) return ResultError(ctx, OverflowInto(type.name));
      n = static_cast<long long>(d);
      break;
    }
    default: {
      std::string t = TrimmedBlanks(*TextArg(v));
      if (!t.empty()) {
        std::size_t i = t[0] == '+' || t[0] == '-' ? 1 : 0;
        if (i == t.size()) return ResultError(ctx, NotANumber(t, type.name));
        for (std::size_t k = i; k < t.size(); ++k)
          if (t[k] < '0' || t[k] > '9') return ResultError(ctx, NotANumber(t, type.name));
        std::size_t first = i;
        while (first + 1 < t.size() && t[first] == '0') ++first;
        // Leading zeros were skipped, so this counts significant digits. Nineteen of them always
        // fit an unsigned 64-bit number, and stoull below cannot throw for its size.
        if (t.size() - first > 19) return ResultError(ctx, OverflowInto(type.name));
        unsigned long long u = std::stoull(t.substr(first));
        bool negative = t[0] == '-';
        if (u > (negative ? 9223372036854775808ULL : 9223372036854775807ULL)) return ResultError(ctx, OverflowInto(type.name));
        // The negative side reaches one further than the positive. Subtracting in unsigned
        // arithmetic gives -9223372036854775808 without negating a signed value that has no
        // positive counterpart.
        n = negative ? static_cast<long long>(0 - u) : static_cast<long long>(u);
      }
    }
  }
  // The shared last test for whole numbers, reals and texts: 300 fits 64 bits but not TINYINT, so
  // it stops here.
  if (n < type.min || n > type.max) return ResultError(ctx, OverflowInto(type.name));
  sqlite3_result_int64(ctx, n);
}

// kv_decimal(x, precision, scale): CAST(x AS DECIMAL(p,s)), rounded half away from zero to s digits;
// a text must be a plain number, and a value with more whole digits than p - s is an error.
void FnDecimal(sqlite3_context* ctx, int, sqlite3_value** argv) {
  sqlite3_value* v = argv[0];
  if (sqlite3_value_type(v) == SQLITE_NULL) return sqlite3_result_null(ctx);
  int precision = sqlite3_value_int(argv[1]), scale = sqlite3_value_int(argv[2]);
  std::string type = "DECIMAL(" + std::to_string(precision) + "," + std::to_string(scale) + ")";
  std::optional<Decimal> d;
  switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
      d = Decimal(sqlite3_value_int64(v));
      break;
    case SQLITE_FLOAT: {
      double x = sqlite3_value_double(v);
      if (!std::isfinite(x) || std::fabs(x) >= 1e38) return ResultError(ctx, OverflowInto(type));
      d = Decimal::Parse(RealText(x));
      break;
    }
    default: {
      std::string t = *TextArg(v);
      d = StrictDecimal(t);
      if (!d) return ResultError(ctx, NotANumber(t, type));
    }
  }
  if (!d) return ResultError(ctx, OverflowInto(type));
  // Rounding comes before the digits are counted, because it can add one. The text 99.995 as
  // DECIMAL(4,2) becomes 100.00, whose three whole digits exceed the two allowed.
  Decimal r = d->rounded(std::min(scale, Decimal::kMaxScale));
  // The whole digits of the rounded value against the precision.
  std::string digits = Abs(r).truncated(0).toString();
  // A lone 0 before the point does not use up precision, so 0.5 fits DECIMAL(2,2), which has room
  // for no whole digits.
  int whole = digits == "0" ? 0 : static_cast<int>(digits.size());
  if (whole > precision - scale) return ResultError(ctx, OverflowInto(type));
  // A whole result goes back as an INTEGER when the argument was one or the scale is 0. In other
  // cases it stays a REAL, so a REAL 5 as DECIMAL(5,2) remains a REAL.
  if (r.scale() == 0 || r == Decimal(r.toInt())) {
    if (sqlite3_value_type(v) == SQLITE_INTEGER || scale == 0) return sqlite3_result_int64(ctx, r.toInt());
  }
  sqlite3_result_double(ctx, r.toDouble());
}

// kv_float(x): CAST(x AS FLOAT); a text must be a number (an exponent allowed, an empty text is 0).
void FnFloat(sqlite3_context* ctx, int, sqlite3_value** argv) {
  sqlite3_value* v = argv[0];
  switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
      return sqlite3_result_null(ctx);
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: {
      double x = sqlite3_value_double(v);
      if (!std::isfinite(x)) return ResultError(ctx, kOverflowText);
      return sqlite3_result_double(ctx, x);
    }
    default: {
      std::string t = TrimmedBlanks(*TextArg(v));
      if (t.empty()) return sqlite3_result_double(ctx, 0);
      bool ok = true;
      // strtod alone would also take hexadecimal numbers and words such as inf and nan. This
      // filter leaves only the characters of a plain decimal number, and strtod then checks their
      // order.
      for (char c : t) ok = ok && ((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-');
      char* end = nullptr;
      double x = ok ? std::strtod(t.c_str(), &end) : 0;
      // The end pointer must stand at the end of the text, which refuses "1e5-2" and also a lone
      // ".". It is still null when the filter failed, so that test comes first.
      if (!ok || end != t.c_str() + t.size()) return ResultError(ctx, NotANumber(t, "FLOAT"));
      if (!std::isfinite(x)) return ResultError(ctx, OverflowInto("FLOAT"));
      sqlite3_result_double(ctx, x);
    }
  }
}

void FnLeftRight(sqlite3_context* ctx, int, sqlite3_value** argv, bool left) {
  if (AnyNull(2, argv)) return sqlite3_result_null(ctx);
  long long n = sqlite3_value_int64(argv[1]);
  if (n < 0) return ResultError(ctx, std::string("Ujemna długość w funkcji ") + (left ? "LEFT" : "RIGHT"));
  std::string s = *TextArg(argv[0]);
  std::size_t len = utf8::Length(s);
  // A count beyond the text takes all of it. The clamp also keeps len - count from wrapping for
  // RIGHT: 'abcde' with 2 starts at index 3.
  std::size_t count = static_cast<std::size_t>(std::min<long long>(n, static_cast<long long>(len)));
  ResultText(ctx, std::string(left ? utf8::Left(s, count) : utf8::Sub(s, len - count)));
}

void FnLeft(sqlite3_context* ctx, int argc, sqlite3_value** argv) { FnLeftRight(ctx, argc, argv, true); }
void FnRight(sqlite3_context* ctx, int argc, sqlite3_value** argv) { FnLeftRight(ctx, argc, argv, false); }

void FnReplicate(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (AnyNull(2, argv)) return sqlite3_result_null(ctx);
  long long n = sqlite3_value_int64(argv[1]);
  if (n < 0) return sqlite3_result_null(ctx);
  std::string s = *TextArg(argv[0]);
  // Divides instead of multiplying so that the test itself cannot overflow. A text of 3 bytes may
  // be repeated up to 333333 times.
  if (!s.empty() && static_cast<unsigned long long>(n) > kMaxTextBytes / s.size())
    return ResultError(ctx, "REPLICATE: za długi tekst");
  std::string out;
  out.reserve(s.size() * static_cast<std::size_t>(n));
  for (long long i = 0; i < n; ++i) out += s;
  ResultText(ctx, out);
}

// The server's a ^ b of whole numbers.
void FnBitxor(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (AnyNull(2, argv)) return sqlite3_result_null(ctx);
  sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]) ^ sqlite3_value_int64(argv[1]));
}

// Index (in characters) of `find` in `in` from `from`, letter case ignored; -1 when not found.
long long FindFolded(const std::vector<UChar32>& in, const std::vector<UChar32>& find, std::size_t from) {
  // An empty search text is never found, so CHARINDEX gives 0 for it and REPLACE leaves the text
  // without replacements.
  if (find.empty() || find.size() > in.size()) return -1;
  for (std::size_t i = from; i + find.size() <= in.size(); ++i) {
    std::size_t k = 0;
    while (k < find.size() && Fold(in[i + k]) == Fold(find[k])) ++k;
    if (k == find.size()) return static_cast<long long>(i);
  }
  return -1;
}

void FnCharindex(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (AnyNull(2, argv)) return sqlite3_result_null(ctx);
  long long start = argc > 2 && sqlite3_value_type(argv[2]) != SQLITE_NULL ? sqlite3_value_int64(argv[2]) : 1;
  if (start < 1) start = 1;
  auto find = CodePoints(*TextArg(argv[0]));
  auto in = CodePoints(*TextArg(argv[1]));
  long long at = FindFolded(in, find, static_cast<std::size_t>(start - 1));
  // Turns an index from 0 into a position from 1, and the -1 for not found into 0.
  sqlite3_result_int64(ctx, at + 1);
}

void FnReplace(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (AnyNull(3, argv)) return sqlite3_result_null(ctx);
  auto in = CodePoints(*TextArg(argv[0]));
  auto find = CodePoints(*TextArg(argv[1]));
  std::string with = *TextArg(argv[2]);
  std::string out;
  std::size_t i = 0;
  // The search goes on after the part replaced and only in the input, so inserted text is never
  // searched again. Replacing 'a' with 'aa' therefore ends, each 'a' being doubled once.
  while (i < in.size()) {
    long long at = FindFolded(in, find, i);
    if (at < 0) break;
    for (; i < static_cast<std::size_t>(at); ++i) out += Utf8Of(in[i]);
    out += with;
    i += find.size();
    if (out.size() > kMaxTextBytes) return ResultError(ctx, "REPLACE: za długi tekst");
  }
  for (; i < in.size(); ++i) out += Utf8Of(in[i]);
  ResultText(ctx, out);
}

void FnCase(sqlite3_context* ctx, sqlite3_value** argv, bool upper) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  std::string s = *TextArg(argv[0]);
  UErrorCode status = U_ZERO_ERROR;
  std::vector<UChar> wide(s.size() + 1);
  int32_t wideLen = 0;
  u_strFromUTF8Lenient(wide.data(), static_cast<int32_t>(wide.size()), &wideLen, s.data(), static_cast<int32_t>(s.size()),
                       &status);
  // Case mapping can lengthen a text, up to three units for one, so the buffer allows for that and
  // a terminator. The UTF-8 buffer below uses the same factor because one UTF-16 unit takes at
  // most three bytes.
  std::vector<UChar> mapped(static_cast<std::size_t>(wideLen) * 3 + 1);
  int32_t mappedLen = upper ? u_strToUpper(mapped.data(), static_cast<int32_t>(mapped.size()), wide.data(), wideLen, "pl", &status)
                            : u_strToLower(mapped.data(), static_cast<int32_t>(mapped.size()), wide.data(), wideLen, "pl", &status);
  std::string out(static_cast<std::size_t>(mappedLen) * 3 + 1, '\0');
  int32_t outLen = 0;
  u_strToUTF8(out.data(), static_cast<int32_t>(out.size()), &outLen, mapped.data(), mappedLen, &status);
  // One test is enough for the three conversions, since ICU functions do nothing once status holds
  // a failure. The text then goes back with its letter case unchanged.
  if (U_FAILURE(status)) return ResultText(ctx, s);
  out.resize(static_cast<std::size_t>(outLen));
  ResultText(ctx, out);
}

void FnUpper(sqlite3_context* ctx, int, sqlite3_value** argv) { FnCase(ctx, argv, true); }
void FnLower(sqlite3_context* ctx, int, sqlite3_value** argv) { FnCase(ctx, argv, false); }

void FnLike(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (AnyNull(argc, argv)) return sqlite3_result_null(ctx);
  int escape = -1;
  if (argc > 2) {
    auto e = CodePoints(*TextArg(argv[2]));
    // The length is counted in code points, so a multi-byte character is a valid escape while an
    // empty text is not.
    if (e.size() != 1) return ResultError(ctx, "Znak ESCAPE we wzorcu LIKE musi być jednym znakiem");
    escape = e[0];
  }
  sqlite3_result_int(ctx, LikeMatch(*TextArg(argv[0]), *TextArg(argv[1]), escape) ? 1 : 0);
}

// ---- LIKE ----

struct LikeToken {
  enum Kind { Any, One, Char, Class } kind;
  UChar32 c = 0;
  bool negated = false;
  std::vector<std::pair<UChar32, UChar32>> ranges;  // Class: inclusive, in collation order
};

std::vector<LikeToken> LikeTokens(const std::vector<UChar32>& p, int escape) {
  std::vector<LikeToken> out;
  for (std::size_t j = 0; j < p.size(); ++j) {
    UChar32 c = p[j];
    // The escaped character becomes a plain Char token, even if it is % or [. An escape character
    // that ends the pattern has nothing to escape and falls through to the tests below. A negative
    // escape means there is none.
    if (escape >= 0 && c == escape && j + 1 < p.size()) {
      out.push_back({LikeToken::Char, p[++j]});
    } else if (c == '%') {
      // A run of % signs means the same as one, so it gives a single token.
      if (out.empty() || out.back().kind != LikeToken::Any) out.push_back({LikeToken::Any});
    } else if (c == '_') {
      out.push_back({LikeToken::One});
    } else if (c == '[') {
      std::size_t close = j + 1;
      if (close < p.size() && p[close] == '^') ++close;
      if (close < p.size()) ++close;  // a ']' right after '[' is a member
      while (close < p.size() && p[close] != ']') ++close;
      // A bracket that is never closed stands for itself, and the characters after it are read as
      // ordinary pattern.
      if (close >= p.size()) {
        out.push_back({LikeToken::Char, c});
        continue;
      }
      LikeToken t{LikeToken::Class};
      std::size_t k = j + 1;
      if (p[k] == '^') {
        t.negated = true;
        ++k;
      }
      for (; k < close; ++k) {
        // A range needs a character on both sides of the dash inside the brackets. In [a-z] it is
        // one range, while in [a-] the a and the dash are two single members.
        if (k + 2 < close && p[k + 1] == '-') {
          t.ranges.push_back({p[k], p[k + 2]});
          k += 2;
        } else {
          t.ranges.push_back({p[k], p[k]});
        }
      }
      out.push_back(std::move(t));
      j = close;
    } else {
      out.push_back({LikeToken::Char, c});
    }
  }
  return out;
}

bool TokenMatches(const LikeToken& t, UChar32 c) {
  switch (t.kind) {
    case LikeToken::One:
      return true;
    case LikeToken::Char:
      return Fold(t.c) == Fold(c);
    case LikeToken::Class: {
      std::string ch = Utf8Of(c);
      bool in = false;
      for (const auto& [lo, hi] : t.ranges) {
        // A single member is compared by folding, like an ordinary character. A real range follows
        // Polish collation and not code point order, so accented letters fall where the alphabet
        // puts them.
        if (lo == hi ? Fold(lo) == Fold(c) : ComparePolish(Utf8Of(lo), ch) <= 0 && ComparePolish(ch, Utf8Of(hi)) <= 0) {
          in = true;
          break;
        }
      }
      return in != t.negated;
    }
    // MatchTokens handles % itself and does not pass it here; the case is listed so that the
    // switch covers each kind.
    case LikeToken::Any:
      break;
  }
  return false;
}

// The classic matcher with one backtracking point per '%': linear in practice, never exponential.
bool MatchTokens(const std::vector<UChar32>& v, const std::vector<LikeToken>& t) {
  std::size_t i = 0, j = 0, mark = 0;
  std::size_t star = std::string::npos;
  while (i < v.size()) {
    if (j < t.size() && t[j].kind != LikeToken::Any && TokenMatches(t[j], v[i])) {
      ++i;
      ++j;
    } else if (j < t.size() && t[j].kind == LikeToken::Any) {
      star = j++;
      mark = i;
    } else if (star != std::string::npos) {
      // On a mismatch the last % takes one more character and matching restarts after it. For
      // 'abcbd' and '%bd', the try at the first b fails on c, mark moves on, and the second b
      // succeeds. Earlier % signs need no retry, since their shortest match leaves the most text
      // for the rest.
      j = star + 1;
      i = ++mark;
    } else {
      return false;
    }
  }
  while (j < t.size() && t[j].kind == LikeToken::Any) ++j;
  // The value is used up, so only % tokens, which can match nothing, may remain.
  return j == t.size();
}

}  // namespace

bool LikeMatch(std::string_view value, std::string_view pattern, int escape) {
  auto tokens = LikeTokens(CodePoints(pattern), escape);
  auto v = CodePoints(value);
  // The value is tried with its blanks first, because the pattern may ask for them: 'abc ' fits
  // 'abc_' only in this form. Without them, 'abc  ' fits 'abc' in the second try. Blanks in the
  // pattern always count.
  if (MatchTokens(v, tokens)) return true;
  // Trailing blanks of the value do not count.
  std::size_t n = v.size();
  while (n > 0 && v[n - 1] == ' ') --n;
  // Nothing was removed, so a second run would only repeat the first.
  if (n == v.size()) return false;
  v.resize(n);
  return MatchTokens(v, tokens);
}

std::string ParseDatetime(std::string_view text, int style) {
  // An unreadable text gives an empty string, which no valid date produces, so callers can tell
  // the two apart without an exception.
  auto m = MomentOfText(text, style);
  return m ? MomentText(*m) : std::string();
}

bool RegisterTranslationFunctions(sqlite3* db) {
  // SQLite picks a function by name and argument count, so each accepted count has a row of its
  // own, and the argc tests inside the functions follow these rows. A new optional argument needs
  // a new row here.
  struct Def {
    const char* name;
    int args;
    void (*fn)(sqlite3_context*, int, sqlite3_value**);
    bool deterministic;
  } defs[] = {
      {"kv_text", 1, FnText, true},          {"kv_text", 2, FnText, true},         {"kv_text", 4, FnText, true},
      {"kv_datetime", 1, FnDatetime, true},  {"kv_datetime", 2, FnDatetime, true}, {"kv_datetext", 2, FnDatetext, true},
      {"kv_datepart", 2, FnDatepart, true},  {"kv_dateadd", 3, FnDateadd, true},   {"kv_datediff", 3, FnDatediff, true},
      {"kv_getdate", 0, FnGetdate, false},   {"kv_round", 2, FnRound, true},       {"kv_round", 3, FnRound, true},
      {"kv_left", 2, FnLeft, true},          {"kv_right", 2, FnRight, true},       {"kv_replicate", 2, FnReplicate, true},
      {"kv_charindex", 2, FnCharindex, true}, {"kv_charindex", 3, FnCharindex, true}, {"kv_replace", 3, FnReplace, true},
      {"kv_upper", 1, FnUpper, true},        {"kv_lower", 1, FnLower, true},       {"kv_like", 2, FnLike, true},
      {"kv_like", 3, FnLike, true},          {"kv_bitxor", 2, FnBitxor, true},     {"kv_substring", 3, FnSubstring, true},
      {"kv_int", 2, FnInt, true},            {"kv_decimal", 3, FnDecimal, true},   {"kv_float", 1, FnFloat, true},
  };
  for (const auto& d : defs) {
    // The deterministic flag lets SQLite reuse a result for equal arguments and allows the
    // function in indexes. kv_getdate goes without it because its result changes with the clock.
    int flags = SQLITE_UTF8 | (d.deterministic ? SQLITE_DETERMINISTIC : 0);
    // Stops at the first failure. Functions registered before it stay on the connection, so false
    // means a partly prepared connection.
    if (sqlite3_create_function_v2(db, d.name, d.args, flags, nullptr, d.fn, nullptr, nullptr, nullptr) != SQLITE_OK)
      return false;
  }
  // The module of the views read by their key (keyed_view.h), which the schema's views stand on.
  return RegisterKeyedViewModule(db);
}

}  // namespace kv::db
