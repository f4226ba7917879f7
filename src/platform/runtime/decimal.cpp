#include "platform/runtime/decimal.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <stdexcept>

namespace kv {
namespace {

__extension__ typedef unsigned __int128 UInt128;

constexpr int kMaxDigits = 38;  // 10^38 is the largest power of ten an Int128 holds
constexpr Int128 kInt128Max = static_cast<Int128>(~UInt128(0) >> 1);
constexpr Int128 kInt128Min = -kInt128Max - 1;

// 10^n for 0 <= n <= 38.
constexpr Int128 Pow10(int n) {
  Int128 r = 1;
  for (int i = 0; i < n; ++i) r *= 10;
  return r;
}

// The magnitude, also of the most negative value.
UInt128 Magnitude(Int128 v) { return v < 0 ? UInt128(0) - static_cast<UInt128>(v) : static_cast<UInt128>(v); }

Int128 AbsUnits(Int128 v) { return v < 0 ? -v : v; }

[[noreturn]] void Overflow() { throw std::overflow_error("decimal overflow"); }

// Scales `units` from scale `from` up to `to` (to >= from); false on overflow.
bool ScaleUp(Int128 units, int from, int to, Int128& out) {
  if (to - from > kMaxDigits) {
    out = 0;
    return units == 0;
  }
  Int128 f = Pow10(to - from);
  return !__builtin_mul_overflow(units, f, &out) && out != kInt128Min;
}

// Divides with rounding half away from zero.
Int128 DivRound(Int128 n, Int128 d) {
  Int128 q = n / d;
  Int128 r = n % d;
  if (Magnitude(r) * 2 >= Magnitude(d)) q += ((n < 0) != (d < 0)) ? -1 : 1;
  return q;
}

void Align(const Decimal& a, const Decimal& b, Int128& ua, Int128& ub, int& scale) {
  scale = std::max(a.scale(), b.scale());
  if (!ScaleUp(a.units(), a.scale(), scale, ua) || !ScaleUp(b.units(), b.scale(), scale, ub)) Overflow();
}

std::string UnitsToText(Int128 units) {
  if (units == 0) return "0";
  bool neg = units < 0;
  // Works for the most negative value too, digit by digit.
  std::string s;
  while (units != 0) {
    int digit = static_cast<int>(units % 10);
    s.push_back(static_cast<char>('0' + (digit < 0 ? -digit : digit)));
    units /= 10;
  }
  if (neg) s.push_back('-');
  return std::string(s.rbegin(), s.rend());
}

}  // namespace

Decimal Decimal::FromUnits(Int128 units, int scale) {
  // The most negative Int128 has no opposite: it is outside the range of decimals.
  if (units == kInt128Min) Overflow();
  Decimal d;
  if (scale < 0) {
    if (!ScaleUp(units, 0, -scale, d.units_)) Overflow();
    d.scale_ = 0;
    return d;
  }
  if (scale > kMaxScale) {
    // Digits below the 18th place: rounded away (a value below 10^-18 of everything is 0).
    d.units_ = scale - kMaxScale > kMaxDigits ? 0 : DivRound(units, Pow10(scale - kMaxScale));
    d.scale_ = kMaxScale;
    return d;
  }
  d.units_ = units;
  d.scale_ = scale;
  return d;
}

Decimal Decimal::FromDouble(double v, int scale) {
  if (!std::isfinite(v)) return Decimal();
  scale = std::clamp(scale, 0, kMaxScale);
  if (std::fabs(v) >= 1e38) {  // beyond every decimal: the largest of its sign
    Int128 most = Pow10(kMaxDigits) - 1;
    return FromUnits(v < 0 ? -most : most, 0);
  }
  // Through the shortest text that round-trips, so that 0.1 becomes exactly 0.1.
  char buf[64];
  double back = 0;
  for (int prec = 1; prec <= 17; ++prec) {
    std::snprintf(buf, sizeof buf, "%.*g", prec, v);
    std::sscanf(buf, "%lf", &back);
    if (back == v) break;
  }
  std::string text = buf;
  auto e = text.find_first_of("eE");
  int exp10 = 0;
  if (e != std::string::npos) {
    exp10 = std::atoi(text.c_str() + e + 1);
    text.resize(e);
  }
  auto parsed = Parse(text);
  if (!parsed) return Decimal();
  // mantissa units / 10^(mantissa scale - exponent)
  const int s = parsed->scale_ - exp10;
  if (s > 2 * kMaxScale) return FromUnits(0, scale);
  return FromUnits(parsed->units_, s).rounded(scale).normalized();
}

std::optional<Decimal> Decimal::Parse(std::string_view text) {
  size_t i = 0, n = text.size();
  auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\xA0'; };
  while (i < n && isBlank(text[i])) ++i;
  while (n > i && isBlank(text[n - 1])) --n;
  if (i == n) return Decimal();
  bool neg = false;
  if (text[i] == '-' || text[i] == '+') {
    neg = text[i] == '-';
    ++i;
    while (i < n && isBlank(text[i])) ++i;
  }
  Int128 units = 0;
  int scale = 0;
  bool digits = false, point = false;
  for (; i < n; ++i) {
    char c = text[i];
    if (c >= '0' && c <= '9') {
      digits = true;
      if (point && scale >= kMaxScale) continue;  // extra digits beyond 18: cut
      if (__builtin_mul_overflow(units, 10, &units) || __builtin_add_overflow(units, c - '0', &units))
        return std::nullopt;
      if (point) ++scale;
    } else if ((c == '.' || c == ',') && !point) {
      point = true;
    } else if (isBlank(c) && !point) {
      continue;  // digit groups
    } else {
      return std::nullopt;
    }
  }
  if (!digits) return std::nullopt;
  return FromUnits(neg ? -units : units, scale);
}

Decimal Decimal::rounded(int scale) const {
  scale = std::clamp(scale, 0, kMaxScale);
  if (scale >= scale_) {
    Int128 u;
    // A value too large for the longer scale keeps its own: nothing is lost, no digit is added.
    if (!ScaleUp(units_, scale_, scale, u)) return *this;
    return FromUnits(u, scale);
  }
  return FromUnits(DivRound(units_, Pow10(scale_ - scale)), scale);
}

Decimal Decimal::truncated(int scale) const {
  scale = std::clamp(scale, 0, kMaxScale);
  if (scale >= scale_) return rounded(scale);
  return FromUnits(units_ / Pow10(scale_ - scale), scale);
}

Decimal Decimal::normalized(int minScale) const {
  Decimal d = *this;
  while (d.scale_ > minScale && d.units_ % 10 == 0) {
    d.units_ /= 10;
    --d.scale_;
  }
  return d;
}

double Decimal::toDouble() const {
  return static_cast<double>(units_) / static_cast<double>(Pow10(scale_));
}

long long Decimal::toInt() const {
  Int128 whole = units_ / Pow10(scale_);
  constexpr long long hi = std::numeric_limits<long long>::max(), lo = std::numeric_limits<long long>::min();
  return whole > hi ? hi : (whole < lo ? lo : static_cast<long long>(whole));
}

std::string Decimal::toString() const {
  std::string digits = UnitsToText(AbsUnits(units_));
  std::string out = units_ < 0 ? "-" : "";
  if (scale_ == 0) return out + digits;
  const std::size_t scale = static_cast<std::size_t>(scale_);
  if (digits.size() <= scale) digits = std::string(scale + 1 - digits.size(), '0') + digits;
  out.append(digits, 0, digits.size() - scale);
  out.push_back('.');
  out.append(digits, digits.size() - scale, scale);
  return out;
}

std::string Decimal::toString(int digits) const { return rounded(digits).toString(); }

Decimal Decimal::operator-() const { return FromUnits(-units_, scale_); }

Decimal operator+(const Decimal& a, const Decimal& b) {
  Int128 ua, ub, r;
  int s;
  Align(a, b, ua, ub, s);
  if (__builtin_add_overflow(ua, ub, &r)) Overflow();
  return Decimal::FromUnits(r, s);
}

Decimal operator-(const Decimal& a, const Decimal& b) { return a + (-b); }

Decimal operator*(const Decimal& a, const Decimal& b) {
  Int128 r;
  if (!__builtin_mul_overflow(a.units(), b.units(), &r)) return Decimal::FromUnits(r, a.scale() + b.scale());
  // Too many digits: the exact product of the magnitudes in four 64-bit words, rounded half away from
  // zero to as many fractional digits as fit.
  using Word = std::uint64_t;
  const UInt128 x = Magnitude(a.units()), y = Magnitude(b.units());
  const Word x0 = static_cast<Word>(x), x1 = static_cast<Word>(x >> 64);
  const Word y0 = static_cast<Word>(y), y1 = static_cast<Word>(y >> 64);
  const UInt128 low = UInt128(x0) * y0, mid1 = UInt128(x1) * y0, mid2 = UInt128(x0) * y1, high = UInt128(x1) * y1;
  const UInt128 mid = (low >> 64) + static_cast<Word>(mid1) + static_cast<Word>(mid2);
  Word w[4] = {static_cast<Word>(low), static_cast<Word>(mid), 0, 0};
  const UInt128 top = high + (mid1 >> 64) + (mid2 >> 64) + (mid >> 64);
  w[2] = static_cast<Word>(top);
  w[3] = static_cast<Word>(top >> 64);
  const UInt128 most = Magnitude(kInt128Max);
  auto fits = [&] { return w[3] == 0 && w[2] == 0 && (w[1] >> 63) == 0; };
  int scale = a.scale() + b.scale();
  unsigned dropped = 0;  // the first digit below those kept
  while (!fits()) {
    if (scale == 0) Overflow();
    UInt128 rest = 0;
    for (int i = 3; i >= 0; --i) {
      const UInt128 cur = (rest << 64) | w[i];
      w[i] = static_cast<Word>(cur / 10);
      rest = cur % 10;
    }
    dropped = static_cast<unsigned>(rest);
    --scale;
  }
  UInt128 q = (UInt128(w[1]) << 64) | w[0];
  if (dropped >= 5) {
    if (q < most) {
      ++q;
    } else {  // rounding up would not fit: one digit fewer (the last digit of `most` rounds up)
      if (scale == 0) Overflow();
      q = q / 10 + 1;
      --scale;
    }
  }
  const Int128 units = static_cast<Int128>(q);
  return Decimal::FromUnits(a.isNegative() != b.isNegative() ? -units : units, scale);
}

Decimal operator/(const Decimal& a, const Decimal& b) {
  if (b.isZero()) return Decimal();
  const int keep = std::min(std::max(a.scale(), b.scale()), Decimal::kDivisionScale);
  // a/b = (ua / 10^sa) / (ub / 10^sb): long division of the magnitudes (no step can overflow), to
  // kDivisionScale fractional digits and one more for rounding. A quotient with too many whole digits
  // for all of them gets as many as fit.
  int shift = Decimal::kDivisionScale + 1 - a.scale() + b.scale();  // digits to append to n / d
  int fraction = a.scale() - b.scale();                             // fractional digits of n / d
  const bool neg = a.isNegative() != b.isNegative();
  UInt128 n = Magnitude(a.units()), d = Magnitude(b.units());
  const UInt128 most = Magnitude(kInt128Max);
  for (; shift < 0; ++shift, --fraction) {
    if (d > most / 10) return Decimal::FromUnits(0, keep);  // the quotient is below 10^-16
    d *= 10;
  }
  UInt128 q = n / d, r = n % d;
  int roundDigit = -1;
  for (int i = 0; i < shift; ++i) {
    // The next digit of r * 10 / d; r < d < 2^127, so the sums below stay within 128 bits.
    UInt128 digit = 0, rest = 0;
    for (int k = 0; k < 10; ++k) {
      rest += r;
      if (rest >= d) {
        rest -= d;
        ++digit;
      }
    }
    r = rest;
    if (q > (most - digit) / 10) {
      roundDigit = static_cast<int>(digit);
      break;
    }
    q = q * 10 + digit;
    ++fraction;
  }
  if (roundDigit < 0) {  // every digit fitted: the last one rounds
    roundDigit = static_cast<int>(q % 10);
    q /= 10;
    --fraction;
  }
  if (roundDigit >= 5) {
    if (q == most) Overflow();
    ++q;
  }
  Int128 units = static_cast<Int128>(q);
  return Decimal::FromUnits(neg ? -units : units, fraction).normalized(keep);
}

bool operator==(const Decimal& a, const Decimal& b) { return (a <=> b) == 0; }

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
  // By whole parts, then by fractions brought to one scale: exact, and never too large to compare.
  Int128 pa = Pow10(a.scale()), pb = Pow10(b.scale());
  Int128 wa = a.units() / pa, wb = b.units() / pb;
  if (wa != wb) return wa < wb ? std::strong_ordering::less : std::strong_ordering::greater;
  int s = std::max(a.scale(), b.scale());
  Int128 fa = (a.units() % pa) * Pow10(s - a.scale()), fb = (b.units() % pb) * Pow10(s - b.scale());
  return fa < fb ? std::strong_ordering::less : (fa > fb ? std::strong_ordering::greater : std::strong_ordering::equal);
}

Decimal Abs(const Decimal& d) { return d.isNegative() ? -d : d; }

Decimal ROUND(const Decimal& value, const Decimal& order) {
  if (order.isZero()) return value;
  Decimal step = Abs(order).normalized();
  if (step.units() == 1) return value.rounded(step.scale());  // 1, 0.1, 0.01 ...: exact
  // The nearest whole multiple k of the step, in units of one scale: k = value / step rounded.
  Int128 uv, us;
  int s;
  try {
    Align(value, step, uv, us, s);
  } catch (const std::overflow_error&) {
    return value;  // too many digits to hold at the step's scale: no finer rounding is possible
  }
  Int128 k = DivRound(uv, us), units;
  if (__builtin_mul_overflow(k, us, &units)) return value;
  return Decimal::FromUnits(units, s).normalized(step.scale());
}

Decimal INT(const Decimal& value) { return value.truncated(0); }

}  // namespace kv
