#pragma once
// The variant editors of the invoice printouts: FakturaVAT_War for the VAT invoice and the bill
// (reports 1 and 23, and the intra-Community invoice 48 and 65) and FakturaVATKor_War for the
// corrective invoice (report 14, and the intra-Community correction 49 and 66). Each edits one
// variant: its name and the keys its printouts read.
#include <cstdint>
#include <string>
#include <string_view>

namespace kv {

std::string FakturaVAT_War(double reportNumber, double& variantId, std::string_view name);
std::string FakturaVATKor_War(double reportNumber, double& variantId, std::string_view name);

// The warning both editors give as they save a variant that swaps seller and buyer and sets a gap
// between them, which the swapped printout does not use.
void OstrzezenieOdstepuSprzedawcyNabywcy(std::int32_t zamiana, std::int32_t odstep);

}  // namespace kv
