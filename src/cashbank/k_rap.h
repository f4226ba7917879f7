#pragma once
// The settlement compensation note of one financial document (report 113).
#include <cstdint>

namespace kv {

// Prints the compensation document `id` (type "K") as "Kompensata rozrachunków nr: ..."; 1 shows
// the preview.
void K_Rap(std::uint8_t podglad, double id);

}  // namespace kv
