// After the positions of an issue document: the VAT specification, the order numbers, the quantity
// and weight specifications, the item copy codes, the extra fields printed after the positions and
// the signatures.
#include <string>

#include "warehouse/dokument_wz.h"

namespace kv {

using namespace kelda;
using magazyn::Id;

void DokumentWZ::Zakonczenie() {
  const double id = DOKMRAP.ID_DOK_MAGAZYNOWEGO;
  if (opcje_.DrukujVat == 1) DrukujSpecyfikacjeVat(id, DOKMRAP.BRUTTO_NETTO.str());
  if (opcje_.DrukujSpecZamKli >= 1)
    DrukujNumeryZamowien(ZapytanieNumerowZamowien(opcje_.DrukujSpecZamKli, "      pdm.id_dok_magazynowego=" + Id(id)));
  if (opcje_.DrukujSpecIlosci == 1)
    DrukujSpecyfikacjeIlosciowa(ZapytanieSpecyfikacjiIlosciowej("p.id_dok_magazynowego=" + Id(id)));
  DrukujSpecyfikacjeWagowa(opcje_.DrukujWage, "Waga razem: ");
  if (opcje_.DrukujKodyEgz == 1) DrukujKodyEgzemplarzowe("Specyfikacja wydanych egzemplarzy");
  if (opcje_.PrzedPoPozycjach == 1) DrukujPolaDodatkowe(opcje_.PolaDodatkowe);
  DrukujPasmo("PODPISY");
}

}  // namespace kv
