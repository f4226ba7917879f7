#pragma once
// The variant keys the receipt document printout reads (the document printouts' shared keys and its
// own), with the meaning of each one's 0 (a key the variant does not hold reads as 0 or as an empty
// text), and what the start of the run makes of them.
#include <cstdint>
#include <string>

#include "warehouse/wydruk_magazynowy.h"

namespace kv {

struct OpcjePZ : magazyn::OpcjeDokumentu {
  // Of the shared keys: Wycena 0 the document's purchase prices, 1 the catalogue price of IdCeny,
  // 2 the sale prices kept on the receipt, 3 no prices (any higher value: 3); DrukujIndeks also 4
  // catalogue index and bar code, 5 trade and catalogue index (both under the name); DlugoscNazwyTxt
  // 0: 28.
  std::uint8_t DrukujNrSerii = 0;       // a line with the serial number
  std::uint8_t DrukujDateWaznosci = 0;  // a line with the expiry date
  std::string WJakichCenach;            // "s" (also empty) or "z": the prices of an issue correction
  std::int32_t DrukujVat = 0;           // 1: the VAT summary
  std::uint8_t DrukujStan = 0;          // the article's stock on the first line under a position; 0: no "Stan"
  std::uint8_t DrukujDateVAT = 0;       // "Data VAT: ..." of a document with a VAT date

  // WJakichCenach "z": the purchase values of the deliveries an issue correction gave back.
  bool cenyZakupuDostaw() const { return WJakichCenach == "z"; }
};

// The 31 keys of the loaded variant, then: WJakichCenach "s" unless
// "z", the identifier under the name for DrukujIndeks 4 and 5, Sortowanie "wg porządku dodawania"
// when empty, Wycena above 3 (which no editor writes) as 3.
OpcjePZ WczytajOpcjePZ();

}  // namespace kv
