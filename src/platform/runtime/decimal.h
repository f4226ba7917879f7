#pragma once
// Fixed-point decimals of the runtime: exact arithmetic on scaled integers.
//
// `Decimal` is a value with its own scale (digits after the point, 0..18). Addition, subtraction and
// multiplication are exact (a product's scale is the sum of scales, rounded back to 18 when longer);
// division gives up to 15 fractional digits and drops trailing zeros down to the larger scale of its
// operands. `Dec<P, S>` is a field declared DECIMAL(P,S): assignment rounds half away from zero to S
// digits, as the runtime does.
//
// Values hold up to 38 digits. Addition, subtraction, multiplication and division whose result would
// need more throw std::overflow_error; parsing, conversions, rounding, assignment to a field and
// comparisons never throw.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kv {

__extension__ typedef __int128 Int128;

class Decimal {
 public:
  static constexpr int kMaxScale = 18;
  static constexpr int kDivisionScale = 15;

  constexpr Decimal() = default;
  constexpr Decimal(int v) : units_(v) {}  // NOLINT(google-explicit-constructor)
  constexpr Decimal(long v) : units_(v) {}  // NOLINT(google-explicit-constructor)
  constexpr Decimal(long long v) : units_(v) {}  // NOLINT(google-explicit-constructor)

  // `units` / 10^scale.
  static Decimal FromUnits(Int128 units, int scale);
  // Nearest decimal with `scale` digits (half away from zero); NaN and infinities give 0, values
  // beyond 10^38 the largest decimal of their sign.
  static Decimal FromDouble(double v, int scale = 9);
  // Parses "-1234.56", "1 234,56", "+0.5", ".5"; blanks around and between digit groups are
  // allowed, either '.' or ',' is the decimal mark. Empty text is 0 (as the runtime reads it);
  // anything else that is not a number gives nullopt.
  static std::optional<Decimal> Parse(std::string_view text);

  Int128 units() const { return units_; }
  int scale() const { return scale_; }
  bool isZero() const { return units_ == 0; }
  bool isNegative() const { return units_ < 0; }
  int sign() const { return units_ < 0 ? -1 : (units_ > 0 ? 1 : 0); }

  // Rounded half away from zero / cut toward zero to `scale` digits (scale may be larger: exact; a
  // value with too many whole digits for the larger scale keeps its own).
  Decimal rounded(int scale) const;
  Decimal truncated(int scale) const;
  // Same value with trailing fractional zeros removed down to `minScale`.
  Decimal normalized(int minScale = 0) const;

  double toDouble() const;
  // Whole part, cut toward zero (the runtime's INT); beyond the range of long long its nearest end.
  long long toInt() const;
  // Plain text with '.' as decimal mark and all `scale()` digits: "-12.50", "0", "3.000".
  std::string toString() const;
  // Same with exactly `digits` fractional digits (rounded half away from zero).
  std::string toString(int digits) const;

  Decimal operator-() const;
  friend Decimal operator+(const Decimal& a, const Decimal& b);
  friend Decimal operator-(const Decimal& a, const Decimal& b);
  friend Decimal operator*(const Decimal& a, const Decimal& b);
  // Division by zero gives 0 (the runtime's answer); see also `divide`.
  friend Decimal operator/(const Decimal& a, const Decimal& b);
  Decimal& operator+=(const Decimal& b) { return *this = *this + b; }
  Decimal& operator-=(const Decimal& b) { return *this = *this - b; }
  Decimal& operator*=(const Decimal& b) { return *this = *this * b; }
  Decimal& operator/=(const Decimal& b) { return *this = *this / b; }

  friend bool operator==(const Decimal& a, const Decimal& b);
  friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);

 private:
  Int128 units_ = 0;
  int scale_ = 0;
};

Decimal Abs(const Decimal& d);

// The runtime's ROUND(value, order): the nearest multiple of `order` (0.01, 0.0001, 1, 10 ...), half
// away from zero; an order of 0 leaves the value as it is.
Decimal ROUND(const Decimal& value, const Decimal& order);
// The runtime's INT: the whole part, cut toward zero.
Decimal INT(const Decimal& value);

// A field declared DECIMAL(P,S).
template <int P, int S>
class Dec {
  static_assert(P > 0 && P <= 31 && S >= 0 && S <= P && S <= Decimal::kMaxScale);

 public:
  static constexpr int precision = P;
  static constexpr int scale = S;

  Dec() : value_(Decimal::FromUnits(0, S)) {}
  Dec(const Decimal& v) : value_(v.rounded(S)) {}  // NOLINT(google-explicit-constructor)
  Dec(int v) : Dec(Decimal(v)) {}                    // NOLINT(google-explicit-constructor)
  Dec(long long v) : Dec(Decimal(v)) {}              // NOLINT(google-explicit-constructor)
  Dec& operator=(const Decimal& v) {
    value_ = v.rounded(S);
    return *this;
  }
  operator const Decimal&() const { return value_; }  // NOLINT(google-explicit-constructor)
  const Decimal& value() const { return value_; }
  std::string toString() const { return value_.toString(); }
  double toDouble() const { return value_.toDouble(); }
  bool isZero() const { return value_.isZero(); }

  Dec& operator+=(const Decimal& b) { return *this = value_ + b; }
  Dec& operator-=(const Decimal& b) { return *this = value_ - b; }
  Dec& operator*=(const Decimal& b) { return *this = value_ * b; }
  Dec& operator/=(const Decimal& b) { return *this = value_ / b; }

 private:
  Decimal value_;
};

}  // namespace kv
