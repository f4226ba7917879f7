#pragma once
// The variant editor of the cash report and bank statement (reports 115 and 116).
#include <string>
#include <string_view>

namespace kv {

// Edits variant `variantId` of report `reportNumber`; the saved id replaces it. Returns the name.
std::string RapKasBank_War(double reportNumber, double& variantId, std::string_view name);

}  // namespace kv
