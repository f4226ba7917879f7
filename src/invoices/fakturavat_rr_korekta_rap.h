#pragma once
// FakturaVAT_RR_korekta_Rap: the printout of the correction of a VAT RR invoice (KT report 46).
// Arguments: the preview flag (1 preview, 0 print at once) and the correction's id (its whole
// part); the outcome is in GLOBALRESPONSE (1 completed, 2 not). docs/invoices.md describes what it
// prints.
#include <cstdint>

namespace kv {

void FakturaVAT_RR_korekta_Rap(std::uint8_t podglad, double id);

}  // namespace kv
