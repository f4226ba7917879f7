#pragma once
// How column values become the text of a result row: whole numbers without a decimal point,
// REALs to 15 significant digits and never in exponent form, columns declared DECIMAL(p,s) or
// NUMERIC(p,s) with their s fractional digits (as the product's server gives them).
#include <optional>
#include <string>
#include <string_view>

namespace kv::db {

std::string IntegerText(long long v);
// `scale`: the fractional digits of a declared DECIMAL(p,s) column, or nullopt.
std::string RealText(double v, std::optional<int> scale = std::nullopt);
std::string IntegerText(long long v, std::optional<int> scale);
// The scale s of a declared type "DECIMAL(p,s)" / "NUMERIC(p, s)" (any case); nullopt otherwise.
std::optional<int> DeclaredScale(std::string_view declaredType);

}  // namespace kv::db
