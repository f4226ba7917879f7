#pragma once
// Places of report controls, as the invoice printouts move them while a report runs: read and set
// the four position values of a control, and swap two controls' places.
#include <array>
#include <cstdint>

#include "platform/runtime/report/report.h"

namespace kv {

// Horizontal and vertical position, width and height, in the report's units.
using PolozenieKontrolki = std::array<std::int32_t, 4>;

PolozenieKontrolki PobierzPolozenieKontrolki(const report::ControlRef& kontrolka);
void UstawPolozenieKontrolki(const report::ControlRef& kontrolka, const PolozenieKontrolki& polozenie);

// Swaps the places of two controls; both are shown afterwards (also one that was hidden before).
void ZamienPolozenieKontrolek(const report::ControlRef& a, const report::ControlRef& b);

}  // namespace kv
