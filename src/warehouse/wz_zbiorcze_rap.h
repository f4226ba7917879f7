#pragma once
// WZ_ZbiorczeRap: the collective issue summary over the documents the user marked in a list
// (trade documents or warehouse issue documents), report 47 of EXECKTRAP. The id is only handed on
// to the output step.
#include <cstdint>

namespace kv {

void WZ_ZbiorczeRap(std::uint8_t podglad, double id);

}  // namespace kv
