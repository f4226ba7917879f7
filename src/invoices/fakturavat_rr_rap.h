#pragma once
// FakturaVAT_RR_Rap: the printout of one purchase from a flat-rate farmer as a VAT RR invoice (KT
// report 45). Arguments: the preview flag (1 preview, 0 print at once) and the trade document's id
// (in the launch context "KT_WZ" the id of its warehouse document); the outcome is in
// GLOBALRESPONSE (1 completed, 2 not). docs/invoices.md describes what it prints.
#include <cstdint>

namespace kv {

void FakturaVAT_RR_Rap(std::uint8_t podglad, double id);

}  // namespace kv
