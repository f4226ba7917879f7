/*
 * Finds fields and keys by name and converts between text and numbers for the field descriptors.
 * Integer and REAL columns are parsed directly first, with ParseNumber as the fallback for other
 * spellings such as a decimal comma. Bad text is treated in two ways: setting a value reports
 * failure and leaves the field as it was, while reading a database column stores 0 without a
 * report.
 */
#include "platform/kelda/record.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/kelda/names.h"

namespace kv::kelda {

std::string TypeText(FieldType type, int size, int scale) {
  switch (type) {
    case FieldType::Byte: return "BYTE";
    case FieldType::Short: return "SHORT";
    case FieldType::Long: return "LONG";
    case FieldType::Real: return "REAL";
    case FieldType::Date: return "DATE";
    case FieldType::Time: return "TIME";
    case FieldType::Decimal: return "DECIMAL(" + std::to_string(size) + "," + std::to_string(scale) + ")";
    case FieldType::String: return "STRING(" + std::to_string(size) + ")";
    case FieldType::CString: return "CSTRING(" + std::to_string(size) + ")";
    case FieldType::Blob: return "BLOB";
  }
  return {};
}

int TableDef::findField(std::string_view fieldName) const {
  for (int i = 0; i < fieldCount; ++i)
    if (SameName(fields[i].name, fieldName)) return i;
  return -1;
}

int TableDef::findKey(std::string_view keyName) const {
  for (int i = 0; i < keyCount; ++i)
    if (SameName(keys[i].name, keyName)) return i;
  return -1;
}

int TableDef::primaryKey() const {
  for (int i = 0; i < keyCount; ++i)
    if (keys[i].primary) return i;
  return -1;
}

int GroupDef::findField(std::string_view fieldName) const {
  for (int i = 0; i < fieldCount; ++i)
    if (SameName(fields[i].name, fieldName)) return i;
  return -1;
}

namespace detail {

namespace {
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Text of a number in exponent form ("1.5e-07"), as a database may give a REAL.
bool ParseExponent(std::string_view text, double& out) {
  std::string t(text);
  char* end = nullptr;
  out = std::strtod(t.c_str(), &end);
  // The whole text must be used up, so 1.5x fails; 1e999 fails because it overflows to infinity.
  return end == t.c_str() + t.size() && std::isfinite(out);
}
}  // namespace

bool ParseNumber(std::string_view text, Decimal& out) {
  text = Trim(text);
  if (text.empty()) {
    out = Decimal();
    return true;
  }
  if (auto d = Decimal::Parse(text)) {
    out = *d;
    return true;
  }
  double v = 0;
  // The test for e or E comes first because strtod alone would also take spellings such as 0x10.
  if (text.find_first_of("eE") != std::string_view::npos && ParseExponent(text, v)) {
    out = Decimal::FromDouble(v, Decimal::kMaxScale);
    return true;
  }
  return false;
}

long long ReadInteger(std::string_view text, bool isNull) {
  if (isNull) return 0;
  text = Trim(text);
  long long v = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  // Text such as 12.0 stops at the point, and a value too big for long long gives an error code;
  // both go on to ParseNumber.
  if (r.ec == std::errc() && r.ptr == text.data() + text.size()) return v;
  Decimal d;
  return ParseNumber(text, d) ? d.toInt() : 0;
}

Decimal ReadDecimalText(std::string_view text, bool isNull) {
  Decimal d;
  if (isNull || !ParseNumber(text, d)) return Decimal();
  return d;
}

bool Conv<double>::Set(double& v, const Value& x) {
  if (x.isText()) {
    Decimal d;
    if (!ParseNumber(x.toText(), d)) return false;
    double e = 0;
    // Where strtod can read the whole text its double is used, without the detour through Decimal;
    // 0,25 stops at the comma and takes the Decimal value.
    v = ParseExponent(Trim(x.toText()), e) ? e : d.toDouble();
    return true;
  }
  v = x.toDouble();
  return true;
}

void Conv<double>::Read(double& v, std::string_view text, bool isNull) {
  if (isNull) {
    v = 0;
    return;
  }
  text = Trim(text);
  if (text.empty()) {
    v = 0;
    return;
  }
  // The texts the database gives ("5700100", "0.25", "1.5e-07"): read as strtod reads them, without
  // its copy of the text (every REAL column of every row read comes here).
  double e = 0;
  // from_chars accepts no leading plus, so such text goes on to strtod.
  if (text[0] != '+') {
    const auto r = std::from_chars(text.data(), text.data() + text.size(), e);
    if (r.ec == std::errc() && r.ptr == text.data() + text.size() && std::isfinite(e)) {
      v = e;
      return;
    }
  }
  if (ParseExponent(text, e)) {
    v = e;
    return;
  }
  Decimal d;
  v = ParseNumber(text, d) ? d.toDouble() : 0;
}

// Below 9e15 every whole number has an exact double (2^53 is about 9.007e15), so the cast loses
// nothing: 5.0 is bound as the integer 5, and 0.25 stays a double.
db::Param Conv<double>::Param(const double& v) {
  // Whole values (ids) go as integers, so that the database keeps them exact.
  if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 9e15) return static_cast<long long>(v);
  return v;
}

}  // namespace detail
}  // namespace kv::kelda
