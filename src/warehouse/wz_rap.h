#pragma once
// WZ_Rap: the issue document printout (WZ, MW and their corrections), reports 3, 15 and 56 of
// EXECKTRAP. The two bytes after the preview flag are passed by the dispatcher and not read; the id is
// a warehouse document, or a trade document or service order by the launch context PRL:KONTEKST.
#include <cstdint>

namespace kv {

void WZ_Rap(std::uint8_t podglad, std::uint8_t bajt1, std::uint8_t bajt2, double id);

}  // namespace kv
