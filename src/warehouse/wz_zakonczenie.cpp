// After the positions of an issue document: the VAT specification, the order numbers, the quantity
// and weight specifications, the item copy codes, the extra fields printed after the positions and
// the signatures.
#include <string>

#include "warehouse/dokument_wz.h"

namespace kv {

using namespace kelda;

void DokumentWZ::Zakonczenie() {
  const double id = DOKMRAP.ID_DOK_MAGAZYNOWEGO;
  if (opcje_.DrukujVat == 1) DrukujSpecyfikacjeVat(id, DOKMRAP.BRUTTO_NETTO.str());
  DrukujSekcjeKoncowe(id, {.zamowienia = opcje_.DrukujSpecZamKli,
                           .ilosci = opcje_.DrukujSpecIlosci,
                           .waga = opcje_.DrukujWage,
                           .kody = opcje_.DrukujKodyEgz,
                           .polaPoPozycjach = opcje_.PrzedPoPozycjach == 1,
                           .opisWagi = "Waga razem: ",
                           .polaDodatkowe = opcje_.PolaDodatkowe});
}

}  // namespace kv
