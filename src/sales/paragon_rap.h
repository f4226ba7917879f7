#pragma once
// Paragon_Rap: the printout of one trade document as a retail receipt (KT report 5). Arguments: the
// preview flag (1 preview, 0 print at once) and the trade document's id; the outcome is in
// GLOBALRESPONSE (1 completed, 2 not). docs/invoice.md describes what it prints.
#include <cstdint>

namespace kv {

void Paragon_Rap(std::uint8_t podglad, double id);

}  // namespace kv
