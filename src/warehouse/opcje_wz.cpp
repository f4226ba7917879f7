#include "warehouse/opcje_wz.h"

#include "warehouse/wydruk_magazynowy.h"

namespace kv {

using magazyn::KluczBajt;

OpcjeWZ WczytajOpcjeWZ() {
  OpcjeWZ o;
  magazyn::WczytajOpcjeDokumentu(o);
  o.Po_Pozycjach = KluczBajt("Po_Pozycjach");
  o.DrukujWage = KluczBajt("DrukujWage");
  o.NrSeriiDataWaznosci = KluczBajt("NrSeriiDataWaznosci");
  o.DrukujWydano = KluczBajt("DrukujWydano");
  o.Jednostki = KluczBajt("Jednostki");
  o.DrukujVat = KluczBajt("DrukujVat");
  o.DrukujMiejsceDostawy = KluczBajt("DrukujMiejsceDostawy");
  o.BezPodsumowaniaWydano = KluczBajt("BezPodsumowaniaWydano");
  o.GrupujIdentycznePozycje = KluczBajt("GrupujIdentycznePozycje");
  return o;
}

}  // namespace kv
