#pragma once
// A loosely typed value, as the runtime passes values to pictures, controls' use variables,
// bound names of view filters and SQL parameters: nothing, a whole number, a REAL, a decimal or text.
#include <cstdint>
#include <string>
#include <variant>

#include "platform/runtime/decimal.h"

namespace kv {

class Value {
 public:
  using Storage = std::variant<std::monostate, long long, double, Decimal, std::string>;

  Value() = default;
  Value(int v) : v_(static_cast<long long>(v)) {}        // NOLINT(google-explicit-constructor)
  Value(long v) : v_(static_cast<long long>(v)) {}       // NOLINT(google-explicit-constructor)
  Value(long long v) : v_(v) {}                          // NOLINT(google-explicit-constructor)
  Value(unsigned char v) : v_(static_cast<long long>(v)) {}  // NOLINT(google-explicit-constructor)
  Value(double v) : v_(v) {}                             // NOLINT(google-explicit-constructor)
  Value(const Decimal& v) : v_(v) {}                     // NOLINT(google-explicit-constructor)
  template <int P, int S>
  Value(const Dec<P, S>& v) : v_(v.value()) {}           // NOLINT(google-explicit-constructor)
  Value(std::string v) : v_(std::move(v)) {}             // NOLINT(google-explicit-constructor)
  Value(std::string_view v) : v_(std::string(v)) {}      // NOLINT(google-explicit-constructor)
  Value(const char* v) : v_(std::string(v ? v : "")) {}  // NOLINT(google-explicit-constructor)

  const Storage& storage() const { return v_; }
  bool isNull() const { return std::holds_alternative<std::monostate>(v_); }
  bool isText() const { return std::holds_alternative<std::string>(v_); }
  bool isNumber() const { return !isNull() && !isText(); }

  // As text: whole numbers without a point, REALs in their shortest form without exponent for
  // ids (123456789 not 1.23457e+08), decimals with their scale, null as "".
  std::string toText() const;
  // As a number: text is parsed as the runtime does (leading number, else 0).
  Decimal toDecimal() const;
  double toDouble() const;
  long long toInt() const;

  friend bool operator==(const Value& a, const Value& b) = default;

 private:
  Storage v_;
};

// Shortest text of a REAL that reads back the same; never in exponent form for |v| < 1e15.
std::string RealToText(double v);

}  // namespace kv
