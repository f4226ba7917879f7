/*
 * Loads the variant keys of the issue family's printouts into option structs. Both loaders pass
 * their struct to one common step, so a key added there reaches both printouts.
 */
#include "warehouse/opcje_wz.h"

#include "warehouse/wydruk_magazynowy.h"

namespace kv {

using magazyn::KluczBajt;

namespace {

void WczytajKluczeWydania(OpcjeWydania& o) {
  magazyn::WczytajOpcjeDokumentu(o);
  o.Po_Pozycjach = KluczBajt("Po_Pozycjach");
  o.DrukujWage = KluczBajt("DrukujWage");
  o.NrSeriiDataWaznosci = KluczBajt("NrSeriiDataWaznosci");
  o.DrukujWydano = KluczBajt("DrukujWydano");
  o.Jednostki = KluczBajt("Jednostki");
}

}  // namespace

OpcjeWydania WczytajOpcjeWydania() {
  OpcjeWydania o;
  WczytajKluczeWydania(o);
  return o;
}

OpcjeWZ WczytajOpcjeWZ() {
  OpcjeWZ o;
  WczytajKluczeWydania(o);
  // Read into the derived struct only; the values are kept as read, with no defaults filled in
  // here.
  o.DrukujVat = KluczBajt("DrukujVat");
  o.DrukujMiejsceDostawy = KluczBajt("DrukujMiejsceDostawy");
  o.BezPodsumowaniaWydano = KluczBajt("BezPodsumowaniaWydano");
  o.GrupujIdentycznePozycje = KluczBajt("GrupujIdentycznePozycje");
  return o;
}

}  // namespace kv
