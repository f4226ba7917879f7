#pragma once
// The settlement listings (reports 103 and 105) and the settlement balance sheet (report 106).
#include <cstdint>

namespace kv {

// Report 103: one line per settlement of the selection with the final totals (layout P1).
void Rozrachunki_skrocone_Rap(std::uint8_t podglad);
// Report 105: the settlements by payer in three sections, each with its payments, the payers' and
// the sections' totals (layout P25).
void Rozrachunki_bilansowka_szczeg_Rap(std::uint8_t podglad);
// Report 106: the sums of every payer's settlements and "Razem:" over all (layout P13).
void Rozrachunki_bilansowka_RapOld(std::uint8_t podglad);

}  // namespace kv
