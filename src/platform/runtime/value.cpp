#include "platform/runtime/value.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace kv {

std::string RealToText(double v) {
  if (!std::isfinite(v)) return "0";
  // Whole values of this size are exact in a double, so they print without a decimal point.
  if (v == std::trunc(v) && std::fabs(v) < 1e15) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", v);
    return std::string(buf) == "-0" ? "0" : buf;
  }
  if (std::fabs(v) < 1e15 && std::fabs(v) >= 1e-6) {
    // Shortest fixed text that reads back as v.
    char buf[64];
    // 0.25 fails with one decimal, as "0.2" reads back differently, and stops at two with "0.25".
    for (int prec = 1; prec <= 17; ++prec) {
      std::snprintf(buf, sizeof buf, "%.*f", prec, v);
      if (std::strtod(buf, nullptr) == v) return buf;
    }
    return buf;
  }
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

std::string Value::toText() const {
  struct V {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(long long v) const { return std::to_string(v); }
    std::string operator()(double v) const { return RealToText(v); }
    std::string operator()(const Decimal& v) const { return v.toString(); }
    std::string operator()(const std::string& v) const { return v; }
  };
  return std::visit(V{}, v_);
}

namespace {
// The runtime reads text as a number from its leading numeric part; no number reads as 0.
Decimal TextToDecimal(const std::string& s) {
  if (auto d = Decimal::Parse(s)) return *d;
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  std::size_t j = i;
  if (j < s.size() && (s[j] == '-' || s[j] == '+')) ++j;
  bool point = false;
  // From "12.5 kg" the scan takes "12.5" and stops at the blank. A second separator ends it too,
  // so "1.2.3" is cut to "1.2".
  while (j < s.size() && ((s[j] >= '0' && s[j] <= '9') || (!point && (s[j] == '.' || s[j] == ',')))) {
    if (s[j] == '.' || s[j] == ',') point = true;
    ++j;
  }
  if (auto d = Decimal::Parse(s.substr(i, j - i))) return *d;
  return Decimal();
}
}  // namespace

Decimal Value::toDecimal() const {
  struct V {
    Decimal operator()(std::monostate) const { return {}; }
    Decimal operator()(long long v) const { return Decimal(v); }
    Decimal operator()(double v) const { return Decimal::FromDouble(v); }
    Decimal operator()(const Decimal& v) const { return v; }
    Decimal operator()(const std::string& v) const { return TextToDecimal(v); }
  };
  return std::visit(V{}, v_);
}

double Value::toDouble() const {
  if (auto* d = std::get_if<double>(&v_)) return *d;
  if (auto* i = std::get_if<long long>(&v_)) return static_cast<double>(*i);
  return toDecimal().toDouble();
}

long long Value::toInt() const {
  if (auto* i = std::get_if<long long>(&v_)) return *i;
  if (auto* d = std::get_if<double>(&v_)) {
    // Cut toward zero; NaN is 0 and values beyond the range of long long give its nearest end.
    if (std::isnan(*d)) return 0;
    // Both limits are 2^63 in size, and casting a double outside the range of long long is
    // undefined. The largest long long has no exact double, so the test must include 2^63 itself.
    if (*d >= 9.2233720368547758e18) return std::numeric_limits<long long>::max();
    if (*d <= -9.2233720368547758e18) return std::numeric_limits<long long>::min();
    return static_cast<long long>(*d);
  }
  return toDecimal().toInt();
}

}  // namespace kv
