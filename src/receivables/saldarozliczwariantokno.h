#pragma once
// The variant editor of the balances of settlements (reports 104 and 107): the period of the
// variant (or the program's), with its presets, year and days, whether payers of a zero balance
// are left out, whether zeros print as blanks, the side and the currency of the printout.
#include <string>
#include <string_view>

namespace kv {

std::string SaldaRozliczWariantOkno(double reportNumber, double& variantId, std::string_view name);

}  // namespace kv
