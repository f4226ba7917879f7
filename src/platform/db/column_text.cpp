/*
 * Turns database numbers into decimal text and reads the scale out of a declared column type.
 * IntegerText with a scale and RealText first write a plain text, then pass it to WithScale, which
 * rounds or pads it. WithScale tries ScaledQuickly in 64-bit arithmetic and falls back on Decimal
 * for texts which that refuses. Without a scale the plain text is the result.
 */
#include "platform/db/column_text.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <stdexcept>

#include "platform/runtime/decimal.h"

namespace kv::db {

std::string IntegerText(long long v) { return std::to_string(v); }

namespace {
constexpr std::int64_t kPow10[19] = {1LL,
                                     10LL,
                                     100LL,
                                     1000LL,
                                     10000LL,
                                     100000LL,
                                     1000000LL,
                                     10000000LL,
                                     100000000LL,
                                     1000000000LL,
                                     10000000000LL,
                                     100000000000LL,
                                     1000000000000LL,
                                     10000000000000LL,
                                     100000000000000LL,
                                     1000000000000000LL,
                                     10000000000000000LL,
                                     100000000000000000LL,
                                     1000000000000000000LL};

// What Decimal::Parse(text)->toString(digits) gives, for the texts the readers below write
// ("-123", "0.25") of at most 18 digits before and after the scale: in 64 bits, without the
// 128-bit decimal. False for any other text, which takes the decimal's way.
bool ScaledQuickly(std::string_view text, int digits, std::string& out) {
  std::size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) ++i;
  std::int64_t units = 0;
  int count = 0, fraction = -1;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      // Eighteen digits, leading zeros included, keep units below 10^18, well inside 64 bits.
      if (++count > 18) return false;
      units = units * 10 + (c - '0');
      if (fraction >= 0) ++fraction;
    } else if (c == '.' && fraction < 0 && count > 0) {
      fraction = 0;
    } else {
      return false;
    }
  }
  // No digits at all, or a point with none after it such as "5.", is left to Decimal.
  if (count == 0 || fraction == 0) return false;
  if (fraction < 0) fraction = 0;
  if (digits >= fraction) {
    // Checked before multiplying, so neither units nor the table index can overrun. For "12.5"
    // with 2 digits, 125 becomes 1250, written as 12.50.
    if (count + digits - fraction > 18) return false;
    units *= kPow10[digits - fraction];
  } else {
    const std::int64_t p = kPow10[fraction - digits];
    // For "2.345" with 2 digits, 2345 splits by 10 into 234 and a rest of 5, which rounds up to
    // 235 and is written as 2.35.
    const std::int64_t rest = units % p;
    units /= p;
    if (rest * 2 >= p) ++units;  // half away from zero (on the magnitude)
  }
  char buf[24];
  auto written = std::to_chars(buf, buf + sizeof buf, units);
  std::string_view all(buf, static_cast<std::size_t>(written.ptr - buf));
  out.clear();
  // A zero gets no minus: "-0.004" with 2 digits gives 0.00.
  if (negative && units != 0) out += '-';
  if (digits == 0) {
    out.append(all);
    return true;
  }
  const std::size_t d = static_cast<std::size_t>(digits);
  if (all.size() <= d) {
    out += '0';
    out += '.';
    out.append(d - all.size(), '0');
    out.append(all);
  } else {
    out.append(all.substr(0, all.size() - d));
    out += '.';
    out.append(all.substr(all.size() - d));
  }
  return true;
}

std::string WithScale(std::string text, std::optional<int> scale) {
  if (!scale) return text;
  // ScaledQuickly uses digits to index its table of powers, so the scale is brought into 0 to
  // kMaxScale first.
  int digits = *scale < Decimal::kMaxScale ? *scale : Decimal::kMaxScale;
  if (digits < 0) digits = 0;
  if (std::string quick; ScaledQuickly(text, digits, quick)) return quick;
  try {
    if (auto d = Decimal::Parse(text)) return d->toString(digits);
  } catch (const std::exception&) {  // too many digits for a decimal: the plain text stays
  }
  return text;
}
}  // namespace

std::string IntegerText(long long v, std::optional<int> scale) { return WithScale(std::to_string(v), scale); }

std::string RealText(double v, std::optional<int> scale) {
  // Never a number: no statement gives one without an error first (see the result readers).
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  // std::to_chars writes what printf's "%.0f" and "%.*f" write, several times faster: a column
  // of numbers is converted for every row read.
  char buf[400];
  std::to_chars_result written{};
  // Whole values below 9e18 in magnitude fit in a long long and go the integer way; larger ones
  // are written in full, up to 309 digits.
  if (v == std::trunc(v)) {
    if (std::fabs(v) < 9e18)
      written = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(v));
    else
      written = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 0);
  } else {
    // 15 significant digits drop the noise of binary fractions (0.1 + 0.2 gives 0.3).
    int exponent = static_cast<int>(std::floor(std::log10(std::fabs(v))));
    // For 123.456 the exponent is 2, so 12 decimals make 15 significant digits; the trailing zeros
    // are removed below.
    int digits = 14 - exponent;
    if (digits < 0) digits = 0;
    if (digits > 340) digits = 340;
    written = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, digits);
  }
  std::string text(buf, written.ec == std::errc() ? written.ptr : buf);
  // Only zeros after a point may go, or 100 would become 1.
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  if (text == "-0") text = "0";
  // The scale is applied to the shortened text, not to the binary value: 1.005 is stored slightly
  // below that, yet gives 1.01 with scale 2.
  return WithScale(std::move(text), scale);
}

std::optional<int> DeclaredScale(std::string_view t) {
  std::string s;
  for (char c : t)
    if (c != ' ') s += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  std::size_t open = std::string::npos;
  if (s.rfind("DECIMAL(", 0) == 0) open = 7;
  else if (s.rfind("NUMERIC(", 0) == 0) open = 7;
  else if (s.rfind("DEC(", 0) == 0) open = 3;
  if (open == std::string::npos) return std::nullopt;
  std::size_t comma = s.find(',', open);
  std::size_t close = s.find(')', open);
  if (close == std::string::npos) return std::nullopt;
  // DECIMAL(10) has scale 0, whereas DECIMAL without parentheses gave nullopt above.
  if (comma == std::string::npos || comma > close) return 0;
  int scale = 0;
  for (std::size_t i = comma + 1; i < close; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return std::nullopt;
    scale = scale * 10 + (s[i] - '0');
    // Tested at each digit, so a long run of digits cannot overflow scale.
    if (scale > 38) return std::nullopt;
  }
  return scale;
}

}  // namespace kv::db
