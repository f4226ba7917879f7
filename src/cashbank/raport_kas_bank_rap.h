#pragma once
// The cash report or bank statement of one row of RAPORT_KAS_BANK (reports 115 and 116).
#include <cstdint>

namespace kv {

// Prints the cash report or bank statement `id` with its documents; 1 shows the preview.
void RaportKasBank_Rap(std::uint8_t podglad, double id);

}  // namespace kv
