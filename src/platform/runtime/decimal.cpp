#include "platform/runtime/decimal.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <stdexcept>

namespace kv {
namespace {

constexpr Int128 Pow10(int n) {
  Int128 r = 1;
  for (int i = 0; i < n; ++i) r *= 10;
  return r;
}

Int128 AbsUnits(Int128 v) { return v < 0 ? -v : v; }

// Scales `units` from scale `from` up to `to` (to >= from); false on overflow.
bool ScaleUp(Int128 units, int from, int to, Int128& out) {
  Int128 f = Pow10(to - from);
  return !__builtin_mul_overflow(units, f, &out);
}

// Divides with rounding half away from zero.
Int128 DivRound(Int128 n, Int128 d) {
  Int128 q = n / d;
  Int128 r = n % d;
  if (AbsUnits(r) * 2 >= AbsUnits(d)) q += ((n < 0) != (d < 0)) ? -1 : 1;
  return q;
}

void Align(const Decimal& a, const Decimal& b, Int128& ua, Int128& ub, int& scale) {
  scale = std::max(a.scale(), b.scale());
  if (!ScaleUp(a.units(), a.scale(), scale, ua) || !ScaleUp(b.units(), b.scale(), scale, ub))
    throw std::overflow_error("decimal overflow");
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
  Decimal d;
  if (scale < 0) {
    Int128 f = Pow10(-scale);
    if (__builtin_mul_overflow(units, f, &d.units_)) throw std::overflow_error("decimal overflow");
    d.scale_ = 0;
    return d;
  }
  if (scale > kMaxScale) {
    d.units_ = DivRound(units, Pow10(scale - kMaxScale));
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
  Decimal d = *parsed;
  if (exp10 > 0) {
    Int128 u;
    if (exp10 > 30 || __builtin_mul_overflow(d.units_, Pow10(exp10), &u)) return Decimal();
    d.units_ = u;
  } else if (exp10 < 0) {
    int s = d.scale_ - exp10;
    if (s > 36) return Decimal::FromUnits(0, scale);
    d = FromUnits(d.units_, s);
  }
  return d.rounded(scale).normalized();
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
    if (!ScaleUp(units_, scale_, scale, u)) throw std::overflow_error("decimal overflow");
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

long long Decimal::toInt() const { return static_cast<long long>(units_ / Pow10(scale_)); }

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
  if (__builtin_add_overflow(ua, ub, &r)) throw std::overflow_error("decimal overflow");
  return Decimal::FromUnits(r, s);
}

Decimal operator-(const Decimal& a, const Decimal& b) { return a + (-b); }

Decimal operator*(const Decimal& a, const Decimal& b) {
  Int128 r;
  if (!__builtin_mul_overflow(a.units(), b.units(), &r)) return Decimal::FromUnits(r, a.scale() + b.scale());
  // Too many digits: drop fractional precision of the operands first.
  Decimal x = a.normalized(), y = b.normalized();
  while (__builtin_mul_overflow(x.units(), y.units(), &r)) {
    if (x.scale() == 0 && y.scale() == 0) throw std::overflow_error("decimal overflow");
    if (x.scale() >= y.scale()) x = x.rounded(x.scale() - 1); else y = y.rounded(y.scale() - 1);
  }
  return Decimal::FromUnits(r, x.scale() + y.scale());
}

Decimal operator/(const Decimal& a, const Decimal& b) {
  if (b.isZero()) return Decimal();
  int keep = std::max(a.scale(), b.scale());
  // a/b = (ua / 10^sa) / (ub / 10^sb); long division to kDivisionScale digits plus one for rounding.
  Int128 ua = a.units(), ub = b.units();
  int shift = Decimal::kDivisionScale + 1 - a.scale() + b.scale();  // digits to append to ua
  bool neg = (ua < 0) != (ub < 0);
  Int128 n = AbsUnits(ua), d = AbsUnits(ub);
  if (shift < 0) {
    d *= Pow10(-shift);
    shift = 0;
  }
  Int128 q = n / d, r = n % d;
  for (int i = 0; i < shift; ++i) {
    if (__builtin_mul_overflow(q, 10, &q)) throw std::overflow_error("decimal overflow");
    r *= 10;
    q += r / d;
    r %= d;
  }
  // q has kDivisionScale + 1 fractional digits; round the last one away.
  Int128 last = q % 10;
  q /= 10;
  if (last >= 5) ++q;
  Decimal res = Decimal::FromUnits(neg ? -q : q, Decimal::kDivisionScale);
  return res.normalized(std::min(keep, Decimal::kDivisionScale));
}

bool operator==(const Decimal& a, const Decimal& b) { return (a <=> b) == 0; }

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
  Int128 ua, ub;
  int s;
  Align(a, b, ua, ub, s);
  return ua < ub ? std::strong_ordering::less
                 : (ua > ub ? std::strong_ordering::greater : std::strong_ordering::equal);
}

Decimal Abs(const Decimal& d) { return d.isNegative() ? -d : d; }

Decimal ROUND(const Decimal& value, const Decimal& order) {
  if (order.isZero()) return value;
  Decimal step = Abs(order).normalized();
  if (step.units() == 1) return value.rounded(step.scale());  // 1, 0.1, 0.01 ...: exact
  return ((value / step).rounded(0) * step).normalized(step.scale());
}

Decimal INT(const Decimal& value) { return value.truncated(0); }

}  // namespace kv
