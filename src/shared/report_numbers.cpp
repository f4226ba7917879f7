/*
 * Turns a report number held as a double into a whole number, then into its family by range, and a
 * family into its prefix.
 */
#include "shared/report_numbers.h"

#include <cmath>

namespace kv {

std::optional<long> NumerCalkowity(double numer) {
  // The 1e9 bound keeps the cast within a 32-bit long: 203.0 gives 203, while 203.5, NaN and
  // infinity give nullopt.
  if (!std::isfinite(numer) || numer != std::trunc(numer) || std::fabs(numer) > 1e9) return std::nullopt;
  return static_cast<long>(numer);
}

RodzinaRaportu RodzinaNumeru(double numer) {
  auto n = NumerCalkowity(numer);
  if (!n) return RodzinaRaportu::Brak;
  if (*n >= 1 && *n <= 100) return RodzinaRaportu::KT;
  // VN has two separate ranges, so 495 is VN but 450 falls through to Brak.
  if ((*n >= 101 && *n <= 200) || (*n >= 490 && *n <= 500)) return RodzinaRaportu::VN;
  if (*n >= 201 && *n <= 300) return RodzinaRaportu::ZD;
  if (*n >= 301 && *n <= 400) return RodzinaRaportu::SL;
  return RodzinaRaportu::Brak;
}

std::string_view PrefiksRodziny(RodzinaRaportu rodzina) {
  switch (rodzina) {
    case RodzinaRaportu::KT: return "KT";
    case RodzinaRaportu::VN: return "VN";
    case RodzinaRaportu::ZD: return "ZD";
    case RodzinaRaportu::SL: return "SL";
    case RodzinaRaportu::Brak: break;
  }
  return {};
}

}  // namespace kv
