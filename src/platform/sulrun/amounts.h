#pragma once
// Amounts by the tables of the product's database: net and gross at a VAT code's rate, exchange
// rates of currencies, default descriptions of document types.
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/datetime.h"
#include "platform/runtime/decimal.h"

namespace kv::sulrun {

// The net amount of `gross` at the rate of `vatCode` (STAWKA_VAT: "23", "8", "5", "0", "zw" ...):
// VAT = gross × rate / (100 + rate), rounded half away from zero to the amount's own decimals (at
// least two), and net = gross − VAT. Under the VAT margin scheme `marginBase` is the purchase value
// the margin is counted from: the VAT is then taken from the margin (gross − base) alone, and none
// when the margin is not above 0.
// A code the table does not hold is taken as a rate when it is a number ("23"); any other unknown
// code counts as rate 0 and leaves error 35.
Decimal OBLICZNETTO(const Decimal& gross, std::string_view vatCode, std::optional<Decimal> marginBase = std::nullopt);

// The gross amount of `net` at the rate of `vatCode`: VAT = net × rate / 100 rounded as above, and
// gross = net + VAT; with `marginBase`, the VAT of the margin (net − base) when it is above 0.
Decimal OBLICZBRUTTO(const Decimal& net, std::string_view vatCode, std::optional<Decimal> marginBase = std::nullopt);

// The rate of `vatCode` in percent (nullopt with error 35 for an unknown code that is no number).
std::optional<Decimal> VatRate(std::string_view vatCode);

// The exchange rate of `currency` on `date`: the last rate at or before the date in KURS_WALUTY,
// else the currency's last rate in WALUTY. 1 for the base currency (and an empty symbol); 0 with
// error 35 when the currency has no rate.
Decimal WAL_POBIERZPRZELICZNIK(std::string_view currency, DayNumber date);

// The default description (title) of financial documents of type `documentTypeId`; '' when the
// type has none.
std::string DOMYSLNYOPISDOK(double documentTypeId);

}  // namespace kv::sulrun
