#pragma once
// The settlement listings (reports 103 and 105) and the settlement balance sheet (report 106).
#include <cstdint>

namespace kv {

// Report 103: one line per settlement of the selection with the final totals (layout P1).
void Rozrachunki_skrocone_Rap(std::uint8_t podglad);

}  // namespace kv
