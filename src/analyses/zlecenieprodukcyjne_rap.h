#pragma once
// ZlecenieProdukcyjne_Rap: the production order for the shop floor (report 26, layouts/kolva068.kvl).
#include <cstdint>

namespace kv {

// Prints production order `id` (ZLECENIE_PRODUKCYJNE_RAP); `podglad` 1 shows the preview, 0 prints.
void ZlecenieProdukcyjne_Rap(std::uint8_t podglad, double id);

}  // namespace kv
