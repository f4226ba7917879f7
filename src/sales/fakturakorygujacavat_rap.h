#pragma once
// FakturaKorygujacaVAT_Rap: the printout of one corrective trade document as a corrective VAT
// invoice (KT report 14), a return to a retail receipt among them. Arguments: the preview flag (1
// preview, 0 print at once) and the correction's id (with the launch context "KT_WZk" the id of its
// warehouse correction); the outcome is in GLOBALRESPONSE (1 completed, 2 not). docs/invoice.md
// describes what it prints.
#include <cstdint>

namespace kv {

void FakturaKorygujacaVAT_Rap(std::uint8_t podglad, double id);

}  // namespace kv
