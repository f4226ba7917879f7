#include "warehouse/opcje_pz.h"

#include "platform/runtime/utf8.h"
#include "warehouse/wydruk_magazynowy.h"

namespace kv {

using magazyn::KluczBajt;
using magazyn::KluczLiczba;
using magazyn::KluczTekst;

OpcjePZ WczytajOpcjePZ() {
  OpcjePZ o;
  o.Wycena = KluczBajt("Wycena");
  o.IdCeny = static_cast<double>(KluczLiczba("IdCeny"));
  o.DrukujOpisWyceny = KluczBajt("DrukujOpisWyceny");
  o.Lokalizacja = KluczBajt("Lokalizacja");
  o.DrukujSpecZamKli = KluczBajt("DrukujSpecZamKli");
  o.DrukujSpecIlosci = KluczBajt("DrukujSpecIlosci");
  o.DrukujIndeks = KluczBajt("DrukujIndeks");
  o.DrukujPracownika = KluczBajt("DrukujPracownika");
  o.DrukujIdKlienta = KluczBajt("DrukujIdKlienta");
  o.Sortowanie = KluczTekst("Sortowanie", 30);
  o.DrukujKodyEgz = KluczBajt("DrukujKodyEgz");
  o.PolaDodatkowe = KluczTekst("PolaDodatkowe", 10);
  o.PrzedPoPozycjach = KluczBajt("PrzedPoPozycjach");
  o.DrukujGodzine = KluczBajt("DrukujGodzine");
  o.DrukujNrSerii = KluczBajt("DrukujNrSerii");
  o.DrukujDateWaznosci = KluczBajt("DrukujDateWaznosci");
  o.DrukujPKW_SWW = KluczBajt("DrukujPKW_SWW");
  o.DrukujUwagi = KluczBajt("DrukujUwagi");
  o.Identw2Linii = KluczBajt("Identw2Linii");
  o.WJakichCenach = KluczTekst("WJakichCenach", 1);
  o.DlugoscNazwyTxt = KluczLiczba("DlugoscNazwyTxt");
  o.DrukujOpisPozycji = KluczBajt("DrukujOpisPozycji");
  o.NieDrukujNazwyCD = KluczBajt("NieDrukujNazwyCD");
  o.DrukujVat = KluczLiczba("DrukujVat");
  o.MarginesGorny = magazyn::KluczMarginesu("Margines górny");
  o.MarginesBoczny = magazyn::KluczMarginesu("Margines boczny");
  o.Logo = KluczTekst("Logo", 50);
  o.DrukujStan = KluczBajt("DrukujStan");
  o.DrukujKodKreskowy = KluczBajt("DrukujKodKreskowy");
  o.DrukujDateVAT = KluczBajt("DrukujDateVAT");
  o.PozycjeRozdzielajLinia = KluczBajt("PozycjeRozdzielajLinia");

  o.WJakichCenach = o.WJakichCenach == "z" || o.WJakichCenach == "Z" ? "z" : "s";
  if (o.DrukujIndeks == 4 || o.DrukujIndeks == 5) o.Identw2Linii = 1;
  if (utf8::Clip(o.Sortowanie).empty()) o.Sortowanie = std::string(magazyn::kWgPorzadkuDodawania);
  // A price basis no editor writes prints without prices, rather than as a statement without its
  // price columns.
  if (o.Wycena > 3) o.Wycena = 3;
  return o;
}

}  // namespace kv
