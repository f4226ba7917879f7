#pragma once
// The variant editor of the bank transfer form (report numbers 112 and 117): plain paper or the
// bank's pre-printed form, the form's margins, the spacing of its stubs, the IBAN form, the fill
// characters of the amount, the accounts one digit a box, the date, and for 117 whether the
// ordering party's line holds its account or the amount in words.
#include <string>
#include <string_view>

namespace kv {

std::string Przelew_War(double reportNumber, double& variantId, std::string_view name);

}  // namespace kv
