#pragma once
// RO_Rap: the packaging settlement printout (RO), report 54 of EXECKTRAP, which locks nothing after
// it. The id is a warehouse document, or a trade document in the launch contexts of a trade
// document (PRL:KONTEKST KT_FV_S, KT_Paragon_S, KT_Rachunek_S, KT_FV_W): all its warehouse documents
// print, one after the other.
#include <cstdint>

namespace kv {

void RO_Rap(std::uint8_t podglad, double id);

}  // namespace kv
