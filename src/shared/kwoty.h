#pragma once
// Amounts read from the text columns of a statement's rows (the result files VAX, VAX1, VAX2 hold
// every column as text): a printout never takes an amount through a REAL.
#include <optional>
#include <string_view>

#include "platform/runtime/decimal.h"

namespace kv {

// The amount of a text column of a result row, rounded to `miejsca` decimals: "1234.50",
// "-12,5", "" (an empty column reads as 0, as the runtime reads it). nullopt for a text that is no
// number, or for a number with more whole digits than `cyfry` - `miejsca` (a DECIMAL(cyfry,
// miejsca) field cannot hold it).
std::optional<Decimal> KwotaZTekstu(std::string_view tekst, int cyfry = 15, int miejsca = 2);

}  // namespace kv
