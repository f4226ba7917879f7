#pragma once
// Report numbers and their families. A built-in report is known by its number (a REAL); the
// number's range names the family whose dispatcher runs it:
//
//   KT 1-100, VN 101-200 and 490-500, ZD 201-300, SL 301-400 (bounds included)
//
// A number outside these ranges, or one with a fraction, belongs to no family and runs nothing.
#include <optional>
#include <string_view>

namespace kv {

enum class RodzinaRaportu { Brak, KT, VN, ZD, SL };

// The family of a report number; Brak for a number outside every range or with a fraction.
RodzinaRaportu RodzinaNumeru(double numer);

// "KT", "VN", "ZD", "SL" ("" for Brak): the prefix of the family's dispatchers, variant editors,
// launch contexts and database functions.
std::string_view PrefiksRodziny(RodzinaRaportu rodzina);

// The number as a whole number when it is one (report numbers compare as whole numbers).
std::optional<long> NumerCalkowity(double numer);

}  // namespace kv
