#pragma once
// The cash voucher of one financial document (reports 110 and 111).
#include <cstdint>

namespace kv {

// Prints the financial document `id` as "DOWÓD WPŁATY" or "DOWÓD WYPŁATY"; 1 shows the preview.
void KPKW_Rap(std::uint8_t podglad, double id);

}  // namespace kv
