#pragma once
// FakturaVAT_Rap: the printout of one sales document as a VAT invoice (report 1) or, while the KT
// dispatcher runs report 23 (TRYBRACHUNKU 1), as a bill. Arguments: the preview flag (1 preview,
// 0 print at once) and the trade document's id; the outcome is in GLOBALRESPONSE (1 completed, 2
// not). docs/invoice.md describes what it prints.
#include <cstdint>

namespace kv {

void FakturaVAT_Rap(std::uint8_t podglad, double id);

}  // namespace kv
