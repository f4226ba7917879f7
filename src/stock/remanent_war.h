#pragma once
// The variant editor of the stock-taking printouts (reports 121, 122 and 123).
#include <string>
#include <string_view>

namespace kv {

// Edits variant `variantId` of report `reportNumber`; the saved id replaces it. Returns the name.
std::string Remanent_War(double reportNumber, double& variantId, std::string_view name);

}  // namespace kv
