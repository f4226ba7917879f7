#include "warehouse/opcje_pz.h"

#include "platform/runtime/utf8.h"
#include "warehouse/wydruk_magazynowy.h"

namespace kv {

using magazyn::KluczBajt;
using magazyn::KluczLiczba;
using magazyn::KluczTekst;

OpcjePZ WczytajOpcjePZ() {
  OpcjePZ o;
  magazyn::WczytajOpcjeDokumentu(o);
  o.DrukujNrSerii = KluczBajt("DrukujNrSerii");
  o.DrukujDateWaznosci = KluczBajt("DrukujDateWaznosci");
  o.WJakichCenach = KluczTekst("WJakichCenach", 1);
  o.DrukujVat = KluczLiczba("DrukujVat");
  o.DrukujStan = KluczBajt("DrukujStan");
  o.DrukujDateVAT = KluczBajt("DrukujDateVAT");

  o.WJakichCenach = o.WJakichCenach == "z" || o.WJakichCenach == "Z" ? "z" : "s";
  if (o.DrukujIndeks == 4 || o.DrukujIndeks == 5) o.Identw2Linii = 1;
  if (utf8::Clip(o.Sortowanie).empty()) o.Sortowanie = std::string(magazyn::kWgPorzadkuDodawania);
  // A price basis no editor writes prints without prices, rather than as a statement without its
  // price columns.
  if (o.Wycena > 3) o.Wycena = 3;
  return o;
}

}  // namespace kv
