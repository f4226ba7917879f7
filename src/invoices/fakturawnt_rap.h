#pragma once
// FakturaWNT_Rap: the internal invoice of an intra-Community acquisition of goods (WNT), and the
// purchase, export and intra-Community supply documents printed the same way (KT reports 48 and
// 65). Arguments: the preview flag (1 preview, 0 print at once) and the trade document's id (in the
// launch context "KT_WZ" the id of its warehouse document); the outcome is in GLOBALRESPONSE (1
// completed, 2 not). docs/invoices.md describes what it prints.
#include <cstdint>

namespace kv {

void FakturaWNT_Rap(std::uint8_t podglad, double id);

}  // namespace kv
