#include "warehouse/opcje_wz.h"

#include "warehouse/wydruk_magazynowy.h"

namespace kv {

using magazyn::KluczBajt;
using magazyn::KluczLiczba;
using magazyn::KluczTekst;

OpcjeWZ WczytajOpcjeWZ() {
  OpcjeWZ o;
  o.Wycena = KluczBajt("Wycena");
  o.Po_Pozycjach = KluczBajt("Po_Pozycjach");
  o.IdCeny = static_cast<double>(KluczLiczba("IdCeny"));
  o.DrukujOpisWyceny = KluczBajt("DrukujOpisWyceny");
  o.Lokalizacja = KluczBajt("Lokalizacja");
  o.DrukujSpecZamKli = KluczBajt("DrukujSpecZamKli");
  o.DrukujSpecIlosci = KluczBajt("DrukujSpecIlosci");
  o.DrukujIndeks = KluczBajt("DrukujIndeks");
  o.DrukujPracownika = KluczBajt("DrukujPracownika");
  o.DrukujIdKlienta = KluczBajt("DrukujIdKlienta");
  o.Identw2Linii = KluczBajt("Identw2Linii");
  o.Sortowanie = KluczTekst("Sortowanie", 30);
  o.DrukujKodyEgz = KluczBajt("DrukujKodyEgz");
  o.PolaDodatkowe = KluczTekst("PolaDodatkowe", 10);
  o.PrzedPoPozycjach = KluczBajt("PrzedPoPozycjach");
  o.DrukujGodzine = KluczBajt("DrukujGodzine");
  o.DrukujWage = KluczBajt("DrukujWage");
  o.DrukujPKW_SWW = KluczBajt("DrukujPKW_SWW");
  o.DrukujUwagi = KluczBajt("DrukujUwagi");
  o.NrSeriiDataWaznosci = KluczBajt("NrSeriiDataWaznosci");
  o.PozycjeRozdzielajLinia = KluczBajt("PozycjeRozdzielajLinia");
  o.DrukujWydano = KluczBajt("DrukujWydano");
  o.Jednostki = KluczBajt("Jednostki");
  o.DrukujVat = KluczBajt("DrukujVat");
  o.DlugoscNazwyTxt = KluczLiczba("DlugoscNazwyTxt");
  o.DrukujOpisPozycji = KluczBajt("DrukujOpisPozycji");
  o.NieDrukujNazwyCD = KluczBajt("NieDrukujNazwyCD");
  o.MarginesGorny = magazyn::KluczMarginesu("Margines górny");
  o.MarginesBoczny = magazyn::KluczMarginesu("Margines boczny");
  o.Logo = KluczTekst("Logo", 50);
  o.DrukujMiejsceDostawy = KluczBajt("DrukujMiejsceDostawy");
  o.DrukujKodKreskowy = KluczBajt("DrukujKodKreskowy");
  o.BezPodsumowaniaWydano = KluczBajt("BezPodsumowaniaWydano");
  o.GrupujIdentycznePozycje = KluczBajt("GrupujIdentycznePozycje");
  return o;
}

}  // namespace kv
