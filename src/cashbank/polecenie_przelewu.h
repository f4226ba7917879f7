#pragma once
// The transfer order window "Polecenie przelewu" (`POLECENIEPRZELEWU`): turns an open settlement (a
// receivable or a payable) into a bank financial document, an incoming payment BP or an outgoing
// transfer PW, through the database procedure VN_DodajDokumentFinansowyPP, and prints it at once as
// a transfer form (EXECRAP 117 for BP, 112 for PW) when "print after saving" is on.
//
//   POLECENIEPRZELEWU(settlementId, selection)
//
// With a selection number of 1 or more the settlement is the first of those the user marked for
// transfer orders (VN_PodajRozrachunkiDoPrzelewu), else `settlementId`. The outcome is left in
// GLOBALRESPONSE: 1 saved, 2 cancelled or not opened (a settlement that cannot be read). Layout
// `PoleceniePrzelewu` of layouts/kolva138.kvl; docs/cashbank.md describes the window.
#include <cstdint>

namespace kv {

void POLECENIEPRZELEWU(double settlementId, std::int32_t selection);

}  // namespace kv
