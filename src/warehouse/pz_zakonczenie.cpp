// After the positions of a receipt document: the VAT specification, the order numbers, the quantity
// specification (in a receipt correction the positions of its kind: "R" of a return, "P" of a
// receipt after corrections), the copy codes received, the extra fields printed after the positions
// and the signatures.
#include <string>

#include "warehouse/dokument_pz.h"

namespace kv {

using namespace kelda;
using magazyn::Id;

void DokumentPZ::Zakonczenie() {
  const double id = DOKMRAP.ID_DOK_MAGAZYNOWEGO;
  if (opcje_.DrukujVat == 1) DrukujSpecyfikacjeVat(id, DOKMRAP.BRUTTO_NETTO.str());
  if (opcje_.DrukujSpecZamKli >= 1)
    DrukujNumeryZamowien(ZapytanieNumerowZamowien(opcje_.DrukujSpecZamKli, "      pdm.id_dok_magazynowego=" + Id(id)));
  if (opcje_.DrukujSpecIlosci == 1) {
    std::string rodzaj;
    if (kontekst_ == KontekstPZ::KorektaPrzyjecia)
      rodzaj = poKorektach_ ? " and p.rodzaj_pozycji='P'" : " and p.rodzaj_pozycji='R'";
    DrukujSpecyfikacjeIlosciowa(ZapytanieSpecyfikacjiIlosciowej("p.id_dok_magazynowego=" + Id(id) + " " + rodzaj));
  }
  if (opcje_.DrukujKodyEgz == 1) DrukujKodyEgzemplarzowe("Specyfikacja przyjętych egzemplarzy");
  if (opcje_.PrzedPoPozycjach == 1) DrukujPolaDodatkowe(opcje_.PolaDodatkowe);
  DrukujPasmo("PODPISY");
}

}  // namespace kv
