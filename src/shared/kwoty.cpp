#include "shared/kwoty.h"

#include "platform/runtime/utf8.h"

namespace kv {

std::optional<Decimal> KwotaZTekstu(std::string_view tekst, int cyfry, int miejsca) {
  const std::optional<Decimal> liczba = Decimal::Parse(utf8::Clip(tekst));
  if (!liczba) return std::nullopt;
  const Decimal kwota = liczba->rounded(miejsca);
  // The largest amount the field holds: 10^(cyfry - miejsca) less one unit of its last place.
  Decimal granica(1);
  for (int i = 0; i < cyfry - miejsca; ++i) granica *= Decimal(10);
  if (Abs(kwota) >= granica) return std::nullopt;
  return kwota;
}

}  // namespace kv
