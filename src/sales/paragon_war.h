#pragma once
// The variant editor of the retail receipt (report 5): the variant's name, whether the receipt
// prints its VAT rows by rate, which index follows the article's name and whether the buyer's data
// print.
#include <string>
#include <string_view>

namespace kv {

std::string Paragon_War(double reportNumber, double& variantId, std::string_view name);

}  // namespace kv
