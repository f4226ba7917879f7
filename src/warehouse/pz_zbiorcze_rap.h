#pragma once
// PZ_Zbiorcze_Rap: the collective receipt "PRZYCHÓD ZBIORCZY" over the purchase invoices the user
// marked in a list, report 58 of EXECKTRAP. The receipt flag, the byte after it and the id are
// passed by the dispatcher and not read: the documents come from the marks.
#include <cstdint>

namespace kv {

void PZ_Zbiorcze_Rap(std::uint8_t podglad, std::uint8_t znacznikPrzyjecia, std::uint8_t bajt, double id);

}  // namespace kv
