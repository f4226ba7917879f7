#pragma once
// PZ_Rap: the receipt document printout (PZ, MP, receipt corrections and returns), reports 2, 4, 16,
// 53 and 57 of EXECKTRAP. `znacznikPrzyjecia` 1 (report 57) prints a correction as the receipt after
// its corrections; the byte after it is passed by the dispatcher and not read; the id is a warehouse
// document, or a trade document by the launch context PRL:KONTEKST (KT_FV_Z, ZD_FVRR_Z, KT_FVk_S).
#include <cstdint>

namespace kv {

void PZ_Rap(std::uint8_t podglad, std::uint8_t znacznikPrzyjecia, std::uint8_t bajt, double id);

}  // namespace kv
