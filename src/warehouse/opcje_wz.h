#pragma once
// The variant keys the issue document printout reads (the document printouts' shared keys and its
// own), with the meaning of each one's 0 (a key the variant does not hold reads as 0 or as an empty
// text). The packaging settlement reads the shared keys and the issue family's (OpcjeWydania).
#include <cstdint>

#include "warehouse/wydruk_magazynowy.h"

namespace kv {

// The keys of the issue family's layouts: the shared ones (of them, Wycena 0 sale prices of the
// positions, 1 real purchase values, 2 catalogue price of IdCeny, 3 no prices) and these.
struct OpcjeWydania : magazyn::OpcjeDokumentu {
  std::uint8_t Po_Pozycjach = 0;     // with Wycena 1: one row per receipt delivery
  std::uint8_t DrukujWage = 0;        // 0 none, 1 list and total, 2 total only
  std::uint8_t NrSeriiDataWaznosci = 0;
  std::uint8_t DrukujWydano = 0;      // 0 none, 1 empty, 2 quantity, 3 discount, 4 available stock, 5 stock
  std::uint8_t Jednostki = 0;         // 0 the position's unit, 1 base unit, 2 sale unit
};

struct OpcjeWZ : OpcjeWydania {
  // Of the shared keys: DlugoscNazwyTxt 0: 21.
  std::uint8_t DrukujVat = 0;
  std::uint8_t DrukujMiejsceDostawy = 0;
  std::uint8_t BezPodsumowaniaWydano = 0;
  std::uint8_t GrupujIdentycznePozycje = 0;
};

// The keys of the loaded variant: the family's 30, and the issue document's 34.
OpcjeWydania WczytajOpcjeWydania();
OpcjeWZ WczytajOpcjeWZ();

}  // namespace kv
