#pragma once
// The summary information on domestic reverse-charge turnover of the company for the session's
// period (report 217).
#include <cstdint>

namespace kv {

// Prints the statement of the period GLO:DATA_OD ... GLO:DATA_DO; 1 shows the preview.
void WykazOdwrotneObciazenie_Rap(std::uint8_t podglad);

// The texts of the statement's two sections.
inline constexpr const char* kNaglowekTowarow =
    "Informacje o dostawach towarów, do których ma zastosowanie art. 17 ust. 1 pkt 7";
inline constexpr const char* kNaglowekUslug =
    "Informacje o świadczonych usługach, do których ma zastosowanie art. 17 ust. 1 pkt 8";

}  // namespace kv
