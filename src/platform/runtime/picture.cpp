/*
 * Formats values as text by a picture (such as "@n-10.2") and reads typed text back into values.
 * The public functions strip the "@", choose a branch by the first letter and let a parser turn
 * the rest into a small struct, which the matching Format or Deformat function then follows. A
 * parser refuses a picture it can't consume to its end, and the value's or the typed text is then
 * passed through as it is. Text that doesn't fit a valid picture gives nullopt from
 * TryDeformatPicture, which DeformatPicture replaces by zero or by the text. The one shared state
 * is the short date setting, which affects date form 17.
 */
#include "platform/runtime/picture.h"

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <exception>
#include <vector>

#include "platform/runtime/datetime.h"
#include "platform/runtime/utf8.h"

namespace kv {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Changes ASCII letters only, so the bytes of UTF-8 characters stay as they are.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Width is counted in characters, not bytes, so a currency text with Polish letters still lines
// up.
std::string PadLeft(std::string s, std::size_t width, char fill = ' ') {
  std::size_t len = utf8::Length(s);
  if (len < width) s.insert(0, width - len, fill);
  return s;
}

std::string PadRight(std::string s, std::size_t width) {
  std::size_t len = utf8::Length(s);
  if (len < width) s.append(width - len, ' ');
  return s;
}

// The result is a view into the argument, so the caller must keep the underlying string alive.
std::string_view Trim(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// The picture without its '@'.
std::string_view Body(std::string_view picture) {
  // Trimming comes first, so that an "@" after leading blanks is still found.
  picture = Trim(picture);
  if (!picture.empty() && picture.front() == '@') picture.remove_prefix(1);
  return picture;
}

// ---------------------------------------------------------------------------------------------
// Numbers

struct NumberPicture {
  // Either "$" or the text written between two "~" marks.
  std::string leadCurrency, trailCurrency;
  char leadSign = 0;   // '-' or '('
  char trailSign = 0;  // '-' or ')'
  char fill = 0;       // '0', '_' or '*'
  // 0 means no limit: the number is then neither padded nor replaced by "#".
  int width = 0;
  char grouping = 0;   // ',', '.', '-', ' ' or 0
  char decimal = '.';  // '.', ',' or 0 (implied: no mark printed)
  int places = 0;
  bool blankZero = false;
};

std::optional<NumberPicture> ParseNumber(std::string_view s) {
  NumberPicture p;
  std::size_t i = 0;
  // Gives '\0' past the end, so the tests below need no bounds check of their own.
  auto at = [&](std::size_t k) { return k < s.size() ? s[k] : '\0'; };
  // A missing currency is fine; false is returned only for a "~" that is never closed.
  auto currency = [&](std::string& out) -> bool {
    if (at(i) == '$') {
      out = "$";
      ++i;
    } else if (at(i) == '~') {
      std::size_t j = s.find('~', i + 1);
      if (j == std::string_view::npos) return false;
      out = std::string(s.substr(i + 1, j - i - 1));
      i = j + 1;
    }
    return true;
  };
  // Stops once the value reaches 1000, which rules out overflow. In "12345" the 5 is left unread,
  // and the check for leftovers at the end refuses the picture.
  auto number = [&](int& out) {
    bool any = false;
    out = 0;
    while (IsDigit(at(i)) && out < 1000) {
      out = out * 10 + (s[i] - '0');
      ++i;
      any = true;
    }
    return any;
  };
  // A mark counts as the decimal mark only with a digit right after it. That tells a decimal point
  // from a grouping point.
  auto placesMark = [&](std::size_t k) {
    char c = Lower(at(k));
    return (c == '.' || c == '`' || c == 'v') && IsDigit(at(k + 1));
  };
  if (!currency(p.leadCurrency)) return std::nullopt;
  if (at(i) == '-' || at(i) == '(') p.leadSign = s[i++];
  // A zero ahead of the width is the fill, not a digit of it: "010" is zero fill with width 10.
  if (at(i) == '0' || at(i) == '_' || at(i) == '*') p.fill = s[i++];
  number(p.width);
  char g = at(i);
  // In "10.`2" the point isn't followed by a digit, so it groups, and "`2" then asks for a decimal
  // comma with two places: 1234.5 gives "1.234,50".
  if ((g == '.' || g == '_') && !placesMark(i)) {
    p.grouping = g == '_' ? ' ' : g;
    ++i;
  } else if (g == '-' && placesMark(i + 1)) {
    // A "-" groups only when a decimal mark follows it; otherwise it is left to be read as the
    // trailing sign below.
    p.grouping = '-';
    ++i;
  }
  if (placesMark(i)) {
    char m = Lower(s[i++]);
    p.decimal = m == '.' ? '.' : (m == '`' ? ',' : '\0');
    number(p.places);
    if (p.places > Decimal::kMaxScale) p.places = Decimal::kMaxScale;
  }
  if (at(i) == '-' || at(i) == ')') p.trailSign = s[i++];
  if (!currency(p.trailCurrency)) return std::nullopt;
  if (Lower(at(i)) == 'b') {
    p.blankZero = true;
    ++i;
  }
  // Anything left over makes the whole picture invalid, rather than being ignored.
  if (i != s.size()) return std::nullopt;
  // Without a fill or a grouping mark the runtime groups thousands with commas, except where the
  // comma is the decimal mark.
  if (!p.grouping && !p.fill && p.decimal != ',') p.grouping = ',';
  return p;
}

// The first group takes the digits left over from threes: 1234567 has a lead of 1 and gives
// "1,234,567". With six digits the lead is 0, and k > 0 prevents a separator at the front.
std::string Group(const std::string& digits, char sep) {
  if (!sep || digits.size() <= 3) return digits;
  std::string out;
  std::size_t lead = digits.size() % 3;
  for (std::size_t k = 0; k < digits.size(); ++k) {
    if (k >= lead && k > 0 && (k - lead) % 3 == 0) out.push_back(sep);
    out.push_back(digits[k]);
  }
  return out;
}

std::string FormatNumber(const Value& value, const NumberPicture& p) {
  Decimal d;
  try {
    // Rounding comes before the zero and sign tests, so both judge the number that is printed. A
    // value that can't be converted or rounded fills the width with "#".
    d = value.toDecimal().rounded(p.places);
  } catch (const std::exception&) {
    return std::string(static_cast<std::size_t>(p.width), '#');
  }
  if (p.blankZero && d.isZero()) return {};
  const bool neg = d.isNegative();
  std::string text = Abs(d).toString();  // "1234.56" with exactly `places` digits
  std::string intDigits = text, frac;
  if (auto dot = text.find('.'); dot != std::string::npos) {
    intDigits = text.substr(0, dot);
    frac = text.substr(dot + 1);
  }
  // Called again with longer digit strings for zero fill, so it must build the whole text from
  // `digits` alone. An implied decimal mark prints nothing: 12.34 gives "1234". A leading "(" is
  // closed even when the picture names no trailing sign.
  auto assemble = [&](const std::string& digits) {
    std::string s = p.leadCurrency;
    if (neg && p.leadSign) s.push_back(p.leadSign);
    s += Group(digits, p.grouping);
    if (p.places > 0) {
      if (p.decimal) s.push_back(p.decimal);
      s += frac;
    }
    if (neg && p.trailSign) s.push_back(p.trailSign);
    else if (neg && p.leadSign == '(') s.push_back(')');
    s += p.trailCurrency;
    return s;
  };
  std::string s = assemble(intDigits);
  const std::size_t width = static_cast<std::size_t>(p.width);
  if (p.fill == '0' && width) {
    std::string digits = intDigits;
    // Each extra zero is tried on the complete text, because it may bring a grouping mark with it.
    // At width 4 with "." grouping, 123 would grow to "0.123", five characters, so it stays "123"
    // and gets a blank in front.
    for (;;) {
      std::string longer = assemble("0" + digits);
      if (utf8::Length(longer) > width) break;
      digits = "0" + digits;
      s = std::move(longer);
    }
  }
  if (!width) return s;
  // A number that is too wide becomes all "#", so cut-off digits are never mistaken for a smaller
  // number.
  if (utf8::Length(s) > width) return std::string(width, '#');
  return PadLeft(std::move(s), width, p.fill == '*' ? '*' : ' ');
}

// Works in steps: removes currency texts, takes off the sign, reduces the rest to digits with at
// most one ".", then parses and rounds to the picture's places. Returns nullopt when the text is
// no number.
std::optional<Value> DeformatNumber(std::string_view text, const NumberPicture& p) {
  std::string s;
  for (char c : text) s.push_back(c);
  auto erase = [&](const std::string& what) {
    // An empty text is found at every position, so without this return the loop below would never
    // end.
    if (what.empty()) return;
    for (std::size_t k; (k = s.find(what)) != std::string::npos;) s.erase(k, what.size());
  };
  erase(p.leadCurrency);
  erase(p.trailCurrency);
  erase("\xC2\xA0");  // no-break spaces pasted from elsewhere
  std::string_view t = Trim(s);
  // Blank input is a valid zero, given with the picture's scale when it has decimal places.
  if (t.empty()) return p.places ? Value(Decimal::FromUnits(0, p.places)) : Value(0LL);
  bool neg = false;
  if (t.front() == '(' && t.back() == ')') {
    neg = true;
    t = Trim(t.substr(1, t.size() - 2));
  }
  if (!t.empty() && (t.front() == '-' || t.front() == '+')) {
    neg = neg || t.front() == '-';
    t = Trim(t.substr(1));
  } else if (!t.empty() && t.back() == '-') {
    neg = true;
    t = Trim(t.substr(0, t.size() - 1));
  }
  // Blanks group digits. A point or a comma is the decimal mark, whichever the person typed,
  // unless it is the picture's grouping mark followed by a group of three digits.
  std::string clean;
  bool mark = false;
  for (std::size_t k = 0; k < t.size(); ++k) {
    char c = t[k];
    if (IsDigit(c)) {
      clean.push_back(c);
      continue;
    }
    bool grouping = c == ' ' || (c == '-' && p.grouping == '-');
    // With "," as grouping and "." as decimal mark, "1,234" gives 1234 because three digits follow
    // the comma, while "1,5" gives 1.5. A comma with no digit before it never groups.
    if (!grouping && c == p.grouping && c != p.decimal) {
      std::size_t e = k + 1;
      while (e < t.size() && IsDigit(t[e])) ++e;
      grouping = e - k - 1 == 3 && !clean.empty();
    }
    if (grouping) {
      if (mark) return std::nullopt;  // no grouping after the decimal mark
    } else if ((c == '.' || c == ',') && !mark) {
      mark = true;
      clean.push_back('.');
    } else {
      return std::nullopt;
    }
  }
  if (clean.empty() || clean == ".") return std::nullopt;
  auto parsed = Decimal::Parse(clean);
  if (!parsed) return std::nullopt;
  Decimal d = *parsed;
  // With an implied mark the typed digits count the smallest units: "1234" at two places is 12.34.
  // If the person typed a mark, the number is taken as written.
  if (!p.decimal && p.places > 0 && !mark) d = Decimal::FromUnits(d.units(), p.places);
  if (neg) d = -d;
  try {
    d = d.rounded(p.places);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  if (p.places == 0) {
    Int128 u = d.units();
    // Whole numbers within 2^62 either way fit a long long and become integers; larger ones stay
    // Decimal instead of overflowing in the cast.
    if (u >= -(Int128(1) << 62) && u <= (Int128(1) << 62)) return Value(static_cast<long long>(u));
  }
  return Value(d);
}

// ---------------------------------------------------------------------------------------------
// Dates and times

std::atomic<int> g_shortDate{-1};

// The setting holds -1 until someone chooses it. The first reader then settles it from
// KOLVANTERA_DATA_KROTKA, or as day-month-year when that is missing or unreadable.
ShortDateForm CurrentShortDate() {
  int v = g_shortDate.load();
  if (v < 0) {
    ShortDateForm f = ShortDateForm::DayMonthYear;
    if (const char* e = std::getenv("KOLVANTERA_DATA_KROTKA"))
      if (auto parsed = ParseShortDateForm(e)) f = *parsed;
    int expected = -1;
    // Stores only if the value is still -1, so a form set meanwhile by another thread is kept; the
    // reload then returns whichever won.
    g_shortDate.compare_exchange_strong(expected, static_cast<int>(f));
    v = g_shortDate.load();
  }
  return static_cast<ShortDateForm>(v);
}

const char* const kMonthNames[12] = {"styczeń", "luty",     "marzec",   "kwiecień", "maj",       "czerwiec",
                                     "lipiec",  "sierpień", "wrzesień", "październik", "listopad", "grudzień"};
// Genitive names for form 18, as in "3 maja 2024". Their first three letters equal those of the
// nominative names, which SplitDate relies on to recognise both.
const char* const kMonthGenitive[12] = {"stycznia", "lutego",   "marca",     "kwietnia",     "maja",      "czerwca",
                                        "lipca",    "sierpnia", "września", "października", "listopada", "grudnia"};

// Cuts by characters, so październik gives a whole "paź". `m` must be 1 to 12. The twelve results
// all differ, so they also serve as keys when a date is read.
std::string MonthShort(int m) { return std::string(utf8::Left(kMonthNames[m - 1], 3)); }

struct DatePicture {
  // 1 to 18 once ParseDate has accepted it; it selects the layout in both FormatDate and
  // DeformatDate.
  int form = 0;
  char sep = '/';
  bool sepGiven = false;
  bool blankZero = false;
};

// Reads the form number, a separator, direction marks and B, in that order. "010-" skips the zero
// and gives form 10 with "-", so a date prints like 2024-05-03.
std::optional<DatePicture> ParseDate(std::string_view s) {
  DatePicture p;
  std::size_t i = 0;
  if (i < s.size() && s[i] == '0') ++i;  // leading-zero mark: days and months always have two digits
  while (i < s.size() && IsDigit(s[i])) p.form = p.form * 10 + (s[i++] - '0');
  if (p.form < 1 || p.form > 18) return std::nullopt;
  if (i < s.size()) {
    char c = s[i];
    if (c == '.' || c == '-' || c == '_' || c == '`') {
      p.sep = c == '_' ? ' ' : (c == '`' ? ',' : c);
      p.sepGiven = true;
      ++i;
    }
  }
  while (i < s.size() && (s[i] == '<' || s[i] == '>')) ++i;  // calendar direction marks
  if (i < s.size() && Lower(s[i]) == 'b') {
    p.blankZero = true;
    ++i;
  }
  if (i != s.size()) return std::nullopt;
  return p;
}

// Keeps the last two digits, which is how a year is shortened: 2024 gives "24", and 5 gives "05".
std::string Two(int v) {
  std::string s = std::to_string(v % 100);
  return s.size() < 2 ? "0" + s : s;
}
std::string Four(int v) {
  std::string s = std::to_string(v);
  return s.size() < 4 ? std::string(4 - s.size(), '0') + s : s;
}

std::string FormatDate(const Value& value, const DatePicture& p) {
  long long day = value.toInt();
  // Zero and negative days mean no date and print as empty text. The upper bound is checked before
  // the value is narrowed to DayNumber.
  if (day <= 0 || day > 3000000) return {};
  CivilDate c = DayToDate(static_cast<DayNumber>(day));
  if (c.year == 0) return {};
  const std::string sep(1, p.sep);
  const std::string dd = Two(c.day), mm = Two(c.month), yy = Two(c.year), yyyy = Four(c.year);
  switch (p.form) {
    case 1: return mm + sep + dd + sep + yy;
    case 2: return mm + sep + dd + sep + yyyy;
    case 3: return MonthShort(c.month) + " " + dd + "," + yyyy;
    case 4: return std::string(kMonthNames[c.month - 1]) + " " + dd + ", " + yyyy;
    case 5: return dd + sep + mm + sep + yy;
    case 6: return dd + sep + mm + sep + yyyy;
    case 7: return dd + " " + MonthShort(c.month) + " " + yy;
    case 8: return dd + " " + MonthShort(c.month) + " " + yyyy;
    case 9: return yy + sep + mm + sep + dd;
    case 10: return yyyy + sep + mm + sep + dd;
    case 11: return yy + mm + dd;
    case 12: return yyyy + mm + dd;
    case 13: return mm + sep + yy;
    case 14: return mm + sep + yyyy;
    case 15: return yy + sep + mm;
    case 16: return yyyy + sep + mm;
    case 17:
      // Form 17 takes its order and its marks from the short date setting and ignores the
      // picture's separator.
      return CurrentShortDate() == ShortDateForm::YearMonthDay ? yyyy + "-" + mm + "-" + dd
                                                              : dd + "." + mm + "." + yyyy;
    // The day is printed without a leading zero here, unlike in the other forms.
    case 18: return std::to_string(c.day) + " " + kMonthGenitive[c.month - 1] + " " + yyyy;
    default: return {};
  }
}

// A two-digit year: the century that puts it at most 20 years ahead of today.
int ExpandYear(int yy) {
  // Falls back to 2000 when today's date gives no usable year.
  int now = YearOf(TODAY());
  if (now <= 0) now = 2000;
  // Starts in the current century and then shifts. If it is 2025, 45 stays 2045, but 46 would lie
  // 21 years ahead and becomes 1946. Late in a century the second test works the other way: in
  // 2090, 05 becomes 2105.
  int y = (now / 100) * 100 + yy;
  if (y > now + 20) y -= 100;
  else if (y <= now - 80) y += 100;
  return y;
}

struct DateParts {
  // Kept as text because the number of digits matters later: it tells a two-digit year from a full
  // one, and a run that still has to be split.
  std::vector<std::string> numbers;  // digit groups in order
  std::vector<std::size_t> widths;
  // 1 to 12, or 0 when the month wasn't written as a word.
  int month = 0;                     // a month written by name
};

// Separates a typed date into number groups and a month name without deciding which number is
// which; DeformatDate does that by form. "3 maja 2024" gives the numbers 3 and 2024 and month 5.
// Separators may be mixed or repeated.
std::optional<DateParts> SplitDate(std::string_view t) {
  DateParts parts;
  std::size_t i = 0;
  while (i < t.size()) {
    unsigned char c = static_cast<unsigned char>(t[i]);
    if (IsDigit(t[i])) {
      std::size_t b = i;
      while (i < t.size() && IsDigit(t[i])) ++i;
      parts.numbers.emplace_back(t.substr(b, i - b));
      parts.widths.push_back(i - b);
    } else if (std::isalpha(c) || c >= 0x80) {
      // Bytes from 0x80 up count as letters, so a word with Polish characters isn't broken in the
      // middle.
      std::size_t b = i;
      while (i < t.size() && (std::isalpha(static_cast<unsigned char>(t[i])) || static_cast<unsigned char>(t[i]) >= 0x80)) ++i;
      std::string word(t.substr(b, i - b));
      for (auto& ch : word) ch = Lower(ch);
      std::string head(utf8::Left(word, 3));
      // Lower leaves Ź alone, so a capitalised "PAŹ" arrives here as "paŹ" and needs this step to
      // match.
      if (head == "paŹ") head = "paź";
      int found = 0;
      for (int m = 1; m <= 12; ++m)
        if (MonthShort(m) == head) found = m;
      // Refuses an unknown word and also a second month name.
      if (!found || parts.month) return std::nullopt;
      parts.month = found;
    } else if (c == '.' || c == '-' || c == '/' || c == ' ' || c == ',') {
      ++i;
    } else {
      return std::nullopt;
    }
  }
  return parts;
}

// Expects a group of digits; its callers have already sorted out everything else.
int ToInt(const std::string& s) { return std::atoi(s.c_str()); }

// Reads a date in the order of the picture's form, whatever separators were typed. Empty text is
// day 0, meaning no date; an impossible date gives nullopt.
std::optional<Value> DeformatDate(std::string_view text, const DatePicture& p) {
  std::string_view t = Trim(text);
  if (t.empty()) return Value(0LL);
  auto parts = SplitDate(t);
  if (!parts) return std::nullopt;
  auto& n = parts->numbers;
  // The day starts at 1 because forms 13 to 16 hold only a month and a year, and so stand for the
  // first of that month.
  int y = 0, m = parts->month, d = 1;
  bool twoDigitYear = false;
  // Notes the year's written length, so that only years of one or two digits are expanded later.
  auto year = [&](const std::string& s) {
    twoDigitYear = s.size() <= 2;
    return ToInt(s);
  };
  // A run of digits without separators: split by the form's field widths.
  if (n.size() == 1 && !m && n[0].size() >= 6) {
    std::string s = n[0];
    n.clear();
    bool yearFirst = p.form == 9 || p.form == 10 || p.form == 11 || p.form == 12 ||
                     (p.form == 17 && CurrentShortDate() == ShortDateForm::YearMonthDay && s.size() == 8);
    if (yearFirst) {
      // All but the last four digits are the year: "20240503" gives 2024, 05, 03 and "240503"
      // gives 24, 05, 03. The minimum of six digits keeps these cuts inside the string.
      std::size_t yl = s.size() - 4;
      n = {s.substr(0, yl), s.substr(yl, 2), s.substr(yl + 2, 2)};
    } else {
      n = {s.substr(0, 2), s.substr(2, 2), s.substr(4)};
    }
  }
  // Each form demands its exact number of groups, and a month by name only where the form prints
  // one; otherwise the text is refused.
  switch (p.form) {
    case 1: case 2:
      if (n.size() != 3 || m) return std::nullopt;
      m = ToInt(n[0]); d = ToInt(n[1]); y = year(n[2]);
      break;
    case 3: case 4: case 7: case 8:
      if (n.size() != 2 || !m) return std::nullopt;
      d = ToInt(n[0]); y = year(n[1]);
      break;
    case 18:
      if (n.size() != 2 || !m) return std::nullopt;
      d = ToInt(n[0]); y = year(n[1]);
      break;
    case 5: case 6:
      if (n.size() != 3 || m) return std::nullopt;
      d = ToInt(n[0]); m = ToInt(n[1]); y = year(n[2]);
      break;
    case 9: case 10: case 11: case 12:
      if (n.size() != 3 || m) return std::nullopt;
      y = year(n[0]); m = ToInt(n[1]); d = ToInt(n[2]);
      break;
    case 13: case 14:
      if (n.size() != 2 || m) return std::nullopt;
      m = ToInt(n[0]); y = year(n[1]);
      break;
    case 15: case 16:
      if (n.size() != 2 || m) return std::nullopt;
      y = year(n[0]); m = ToInt(n[1]);
      break;
    case 17:
      // Both Polish forms are accepted whatever the setting: a four-digit first group is a year.
      if (n.size() != 3 || m) return std::nullopt;
      // "2024-05-03" and "03.05.2024" therefore give the same day.
      if (n[0].size() == 4) {
        y = year(n[0]); m = ToInt(n[1]); d = ToInt(n[2]);
      } else {
        d = ToInt(n[0]); m = ToInt(n[1]); y = year(n[2]);
      }
      break;
    default: return std::nullopt;
  }
  // The year must be complete before the day is checked, since the length of February depends on
  // it. The month is tested before DaysInMonth is asked about it.
  if (twoDigitYear) y = ExpandYear(y);
  if (m < 1 || m > 12 || d < 1 || d > DaysInMonth(y, m)) return std::nullopt;
  DayNumber day = DateToDay(y, m, d);
  if (day <= 0) return std::nullopt;
  return Value(static_cast<long long>(day));
}

struct TimePicture {
  // 1 to 8 once ParseTime has accepted it.
  int form = 0;
  char sep = ':';
  bool blankZero = false;
};

// Same scheme as ParseDate without the direction marks: "04." gives form 4 with points, as in
// 14.30.05.
std::optional<TimePicture> ParseTime(std::string_view s) {
  TimePicture p;
  std::size_t i = 0;
  if (i < s.size() && s[i] == '0') ++i;
  while (i < s.size() && IsDigit(s[i])) p.form = p.form * 10 + (s[i++] - '0');
  if (p.form < 1 || p.form > 8) return std::nullopt;
  if (i < s.size() && (s[i] == '.' || s[i] == '-' || s[i] == '_' || s[i] == '`')) {
    p.sep = s[i] == '_' ? ' ' : (s[i] == '`' ? ',' : s[i]);
    ++i;
  }
  if (i < s.size() && Lower(s[i]) == 'b') {
    p.blankZero = true;
    ++i;
  }
  if (i != s.size()) return std::nullopt;
  return p;
}

std::string FormatTime(const Value& value, const TimePicture& p) {
  long long t = value.toInt();
  // Zero and below mean no time and print as empty text; the upper bound protects the narrowing to
  // TimeNumber.
  if (t <= 0 || t > 2147483647LL) return {};
  ClockTime c = TimeToClock(static_cast<TimeNumber>(t));
  const std::string sep(1, p.sep);
  // Two would cut the hour to its last two digits, so hours of 100 and more are written out here
  // in full.
  std::string hh = c.hour < 10 ? "0" + std::to_string(c.hour) : std::to_string(c.hour);
  const std::string mm = Two(c.minute), ss = Two(c.second);
  // On the 12-hour clock both 0 and 12 show as 12: half past midnight is "12:30AM", and 13:30 is
  // "01:30PM".
  int h12 = c.hour % 12 == 0 ? 12 : c.hour % 12;
  std::string xm = c.hour % 24 < 12 ? "AM" : "PM";
  switch (p.form) {
    case 1: case 7: return hh + sep + mm;
    case 2: return hh + mm;
    case 3: return Two(h12) + sep + mm + xm;
    case 4: case 8: return hh + sep + mm + sep + ss;
    case 5: return hh + mm + ss;
    case 6: return Two(h12) + sep + mm + sep + ss + xm;
    default: return {};
  }
}

// The picture isn't consulted: every form accepts the same spellings, with or without separators,
// seconds or AM/PM. Empty text gives 0.
std::optional<Value> DeformatTime(std::string_view text, const TimePicture&) {
  std::string t(Trim(text));
  if (t.empty()) return Value(0LL);
  int add = 0;
  std::string upper;
  for (char c : t) upper.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  bool am = false, pm = false;
  if (upper.size() >= 2 && (upper.ends_with("AM") || upper.ends_with("PM"))) {
    am = upper.ends_with("AM");
    pm = !am;
    // The suffix goes before the digits are grouped, because any letter left in the text is
    // refused below.
    t = std::string(Trim(t.substr(0, t.size() - 2)));
  }
  std::vector<std::string> groups;
  std::string cur;
  for (char c : t) {
    if (IsDigit(c)) {
      cur.push_back(c);
    } else if (c == ':' || c == '.' || c == '-' || c == ' ' || c == ',') {
      // Repeated separators add no empty groups, so "14: 30" still has two.
      if (!cur.empty()) groups.push_back(cur);
      cur.clear();
    } else {
      return std::nullopt;
    }
  }
  if (!cur.empty()) groups.push_back(cur);
  if (groups.size() == 1 && groups[0].size() > 2) {
    std::string s = groups[0];
    // A single run must be hours and minutes or hours, minutes and seconds: "1430" is 14:30 and
    // "143005" is 14:30:05. Three or five digits would be ambiguous and are refused.
    if (s.size() != 4 && s.size() != 6) return std::nullopt;
    groups = {s.substr(0, 2), s.substr(2, 2)};
    if (s.size() == 6) groups.push_back(s.substr(4, 2));
  }
  if (groups.empty() || groups.size() > 3) return std::nullopt;
  int h = ToInt(groups[0]);
  // Missing parts count as zero, so "14" means 14:00:00.
  int mi = groups.size() > 1 ? ToInt(groups[1]) : 0;
  int se = groups.size() > 2 ? ToInt(groups[2]) : 0;
  if (am || pm) {
    if (h < 1 || h > 12) return std::nullopt;
    // 12 AM is hour 0 and 12 PM stays 12; the other PM hours gain 12, so 3 PM is 15.
    if (am && h == 12) h = 0;
    if (pm && h != 12) add = 12;
  }
  h += add;
  if (h > 23 || mi > 59 || se > 59) return std::nullopt;
  return Value(static_cast<long long>(MakeTime(h, mi, se)));
}

// ---------------------------------------------------------------------------------------------
// Patterns of digits (@P...P) and key-in masks (@K...K)

struct MaskPicture {
  std::string mask;  // between the two letters
  bool blankZero = false;
};

// "###-###kb" gives the mask "###-###" with blankZero set.
std::optional<MaskPicture> ParseMask(std::string_view s, char letter) {
  // s is what follows the opening letter: the mask, the closing letter, optionally B.
  MaskPicture p;
  std::size_t end = s.size();
  // The B is a flag only when the closing letter stands right before it; otherwise the check below
  // refuses the picture.
  if (end && Lower(s[end - 1]) == 'b' && end >= 2 && Lower(s[end - 2]) == letter) {
    p.blankZero = true;
    --end;
  }
  if (!end || Lower(s[end - 1]) != letter) return std::nullopt;
  p.mask = std::string(s.substr(0, end - 1));
  return p;
}

bool IsPatternDigit(char c) { return c == '#' || c == '<'; }

// Prints the whole, unsigned value into the mask's digit slots from the right. In "##-###", 1234
// becomes "01234" and prints as "01-234". More digits than slots, or a value that can't be
// converted, gives "#" across the mask's length.
std::string FormatPattern(const Value& value, const MaskPicture& p) {
  Decimal d;
  try {
    d = Abs(value.toDecimal()).rounded(0);
  } catch (const std::exception&) {
    return std::string(utf8::Length(p.mask), '#');
  }
  if (p.blankZero && d.isZero()) return {};
  std::string digits = d.toString();
  std::size_t slots = 0;
  for (char c : p.mask) slots += IsPatternDigit(c);
  if (digits.size() > slots) return std::string(utf8::Length(p.mask), '#');
  digits.insert(0, slots - digits.size(), '0');
  std::string out;
  std::size_t k = 0;
  bool leading = true;
  for (char c : p.mask) {
    if (!IsPatternDigit(c)) {
      out.push_back(c);
      continue;
    }
    char digit = digits[k++];
    // k has already moved on, so k == slots marks the last slot. Its digit is shown even when
    // zero: 0 in "<<<" prints as two blanks and "0".
    if (digit != '0' || k == slots) leading = false;
    out.push_back(c == '<' && leading ? ' ' : digit);
  }
  return out;
}

std::optional<Value> DeformatPattern(std::string_view text, const MaskPicture& p) {
  // Digits, blanks and the pattern's own characters; anything else is no number of the pattern.
  std::string digits;
  for (char c : text) {
    if (IsDigit(c)) digits.push_back(c);
    else if (c != ' ' && (IsPatternDigit(c) || p.mask.find(c) == std::string::npos)) return std::nullopt;
  }
  if (digits.empty()) return Value(0LL);
  std::size_t slots = 0;
  for (char c : p.mask) slots += IsPatternDigit(c);
  // Eighteen digits always fit a long long, so the conversion below can't overflow.
  if (digits.size() > slots || digits.size() > 18) return std::nullopt;
  return Value(std::atoll(digits.c_str()));
}

bool IsMaskSlot(char c) { return c == '#' || c == '<' || c == '@' || c == '^' || c == '_' || c == '?'; }

// Looks at the first byte of a character only. Non-ASCII characters pass as letters in either
// case, so "^" and "_" check the case of ASCII letters alone.
bool FitsSlot(char slot, unsigned char c) {
  switch (slot) {
    case '#': case '<': return c >= '0' && c <= '9';
    case '@': return std::isalpha(c) || c >= 0x80;
    case '^': return std::isupper(c) || c >= 0x80;
    case '_': return std::islower(c) || c >= 0x80;
    default: return c != 0;
  }
}

// Characters of a UTF-8 text, each as its own string.
std::vector<std::string> Chars(std::string_view s) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < s.size();) {
    std::size_t n = utf8::OffsetOf(s.substr(i), 1);
    // Moves at least one byte on, or the loop would never end.
    if (!n) n = 1;
    out.emplace_back(s.substr(i, n));
    i += n;
  }
  return out;
}

// Lays `text` into the mask: fixed characters of the mask are kept (and skipped in the text where
// it has them), slots take the text's characters in turn. `strict`: every character must fit its
// slot and the text must fill the mask.
std::optional<std::string> FillMask(std::string_view text, const std::string& mask, bool strict) {
  std::vector<std::string> in = Chars(text);
  std::string out;
  std::size_t k = 0;
  for (char m : mask) {
    if (!IsMaskSlot(m)) {
      // The mask's fixed characters are optional in the text: "12345" and "12-345" both fill
      // "##-###" as "12-345".
      if (k < in.size() && in[k].size() == 1 && in[k][0] == m) ++k;
      out.push_back(m);
      continue;
    }
    if (k >= in.size()) {
      if (strict) return std::nullopt;
      out.push_back(' ');
      continue;
    }
    const std::string& ch = in[k++];
    if (strict && !FitsSlot(m, static_cast<unsigned char>(ch[0]))) return std::nullopt;
    out += ch;
  }
  // Characters left over refuse the text when strict; otherwise they are dropped.
  if (strict && k < in.size()) return std::nullopt;
  return out;
}

// Lays the value in without strict checks, so a value that doesn't fit is still shown, with blanks
// in unfilled slots.
std::string FormatKeyIn(const Value& value, const MaskPicture& p) {
  std::string text = value.toText();
  if (p.blankZero && (utf8::Clip(text).empty() || text == "0")) return {};
  return FillMask(text, p.mask, false).value_or(std::string());
}

// The result includes the mask's fixed characters: "123456" under "###-###" gives "123-456". Text
// that leaves a slot open or has a character of the wrong sort gives nullopt.
std::optional<Value> DeformatKeyIn(std::string_view text, const MaskPicture& p) {
  std::string_view t = utf8::Clip(text);
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  if (t.empty()) return Value(std::string());
  // nothing typed but the mask's own characters ("  -   " of an empty "@k##-###k"): empty
  bool typed = false;
  // Slot marks such as "#" occur in the mask but are never printed as fixed characters, so finding
  // one in the text counts as typing.
  for (char c : t)
    typed = typed || (c != ' ' && p.mask.find(c) == std::string::npos) || c == '#' || c == '<' || c == '@' ||
            c == '^' || c == '_' || c == '?';
  if (!typed) return Value(std::string());
  auto filled = FillMask(t, p.mask, true);
  if (!filled) return std::nullopt;
  return Value(*filled);
}

// ---------------------------------------------------------------------------------------------

int ParseStringWidth(std::string_view s) {
  // Gives -1 for an empty, non-numeric or over-large width; the cap inside the loop also keeps n
  // from overflowing.
  int n = 0;
  for (char c : s) {
    if (!IsDigit(c)) return -1;
    n = n * 10 + (c - '0');
    if (n > 1000000) return -1;
  }
  return s.empty() ? -1 : n;
}

}  // namespace

// A form set here takes precedence over the environment variable, which is read only while nothing
// has been set.
void SetShortDateForm(ShortDateForm form) { g_shortDate.store(static_cast<int>(form)); }
ShortDateForm GetShortDateForm() { return CurrentShortDate(); }

// Ignores case and outer blanks, and takes the year as "yyyy" or the Polish "rrrr".
std::optional<ShortDateForm> ParseShortDateForm(std::string_view text) {
  std::string t(Trim(text));
  for (auto& c : t) c = Lower(c);
  if (t == "dd.mm.yyyy" || t == "dd.mm.rrrr") return ShortDateForm::DayMonthYear;
  if (t == "yyyy-mm-dd" || t == "rrrr-mm-dd") return ShortDateForm::YearMonthDay;
  return std::nullopt;
}

// Judges by the first letter alone and doesn't check the rest, so a known kind doesn't mean that
// the picture is valid.
char PictureKind(std::string_view picture) {
  std::string_view b = Body(picture);
  if (b.empty()) return 0;
  char k = Lower(b[0]);
  return std::string_view("nsdtpk").find(k) != std::string_view::npos ? k : 0;
}

std::string FormatPicture(const Value& value, std::string_view picture) {
  std::string_view b = Body(picture);
  if (b.empty()) return value.toText();
  std::string_view rest = b.substr(1);
  switch (Lower(b[0])) {
    case 'n':
      if (auto p = ParseNumber(rest)) return FormatNumber(value, *p);
      break;
    case 's':
      if (int w = ParseStringWidth(rest); w >= 0) {
        std::string t = value.toText();
        // The text is cut or filled with blanks to exactly w characters.
        return PadRight(std::string(utf8::Left(t, static_cast<std::size_t>(w))), static_cast<std::size_t>(w));
      }
      break;
    case 'd':
      if (auto p = ParseDate(rest)) return FormatDate(value, *p);
      break;
    case 't':
      if (auto p = ParseTime(rest)) return FormatTime(value, *p);
      break;
    case 'p':
      if (auto p = ParseMask(rest, 'p')) return FormatPattern(value, *p);
      break;
    case 'k':
      if (auto p = ParseMask(rest, 'k')) return FormatKeyIn(value, *p);
      break;
    default: break;
  }
  return value.toText();
}

// nullopt means that the picture was understood and the text doesn't fit it. With an unusable
// picture the text comes back unchanged, so that case isn't reported as an error.
std::optional<Value> TryDeformatPicture(std::string_view text, std::string_view picture) {
  std::string_view b = Body(picture);
  if (b.empty()) return Value(std::string(text));
  std::string_view rest = b.substr(1);
  switch (Lower(b[0])) {
    case 'n':
      if (auto p = ParseNumber(rest)) return DeformatNumber(text, *p);
      break;
    case 's':
      if (int w = ParseStringWidth(rest); w >= 0) return Value(std::string(utf8::Left(text, static_cast<std::size_t>(w))));
      break;
    case 'd':
      if (auto p = ParseDate(rest)) return DeformatDate(text, *p);
      break;
    case 't':
      if (auto p = ParseTime(rest)) return DeformatTime(text, *p);
      break;
    case 'p':
      if (auto p = ParseMask(rest, 'p')) return DeformatPattern(text, *p);
      break;
    case 'k':
      if (auto p = ParseMask(rest, 'k')) return DeformatKeyIn(text, *p);
      break;
    default: break;
  }
  return Value(std::string(text));
}

Value DeformatPicture(std::string_view text, std::string_view picture) {
  if (auto v = TryDeformatPicture(text, picture)) return *v;
  // Kinds that stand for numbers fall back to 0, so callers get a number even from unreadable
  // text; the others keep what was typed.
  switch (PictureKind(picture)) {
    case 'n': case 'd': case 't': case 'p': return Value(0LL);
    default: return Value(std::string(text));
  }
}

// Gives the width in characters, or 0 when the picture sets none or can't be read.
int PictureWidth(std::string_view picture) {
  std::string_view b = Body(picture);
  if (b.empty()) return 0;
  std::string_view rest = b.substr(1);
  switch (Lower(b[0])) {
    case 'n':
      if (auto p = ParseNumber(rest)) return p->width;
      break;
    // An invalid width is -1 and becomes 0 here.
    case 's': return std::max(0, ParseStringWidth(rest));
    case 'd':
      if (auto p = ParseDate(rest)) {
        // The widest day of the form: a long month name in a two-digit day.
        int w = 0;
        // Day 28 exists in every month. For form 18 the widest text is "28 października 2000", 20
        // characters.
        for (int m = 1; m <= 12; ++m)
          w = std::max<int>(w, static_cast<int>(utf8::Length(FormatDate(Value(DateToDay(2000, m, 28)), *p))));
        return w;
      }
      break;
    case 't':
      // Counting bytes is enough because times print in ASCII: form 4 gives 8, and form 6, with
      // "11:59:59PM", gives 10.
      if (auto p = ParseTime(rest)) return static_cast<int>(FormatTime(Value(MakeTime(23, 59, 59)), *p).size());
      break;
    case 'p':
      if (auto p = ParseMask(rest, 'p')) return static_cast<int>(utf8::Length(p->mask));
      break;
    case 'k':
      if (auto p = ParseMask(rest, 'k')) return static_cast<int>(utf8::Length(p->mask));
      break;
    default: break;
  }
  return 0;
}

}  // namespace kv
