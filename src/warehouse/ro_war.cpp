// RO_War: the variant editor of the packaging settlement (RO_Rap, report 54), layout RO_War of
// module kolva145: its 23 keys in save order. Po_Pozycjach, DrukujSpecZamKli and DrukujWydano have
// no control: they are saved back as they were loaded (0 in a new variant).
#include "frame/variant_dispatch.h"
#include "warehouse/edytor_wydruku_magazynowego.h"
#include "warehouse/warianty_war.h"

namespace kv {

const std::vector<KluczWariantu>& KluczeRO_War() {
  static const std::vector<KluczWariantu> klucze = {
      {"Wycena"}, {"Po_Pozycjach", false}, {"IdCeny"}, {"DrukujOpisWyceny"}, {"Lokalizacja"},
      {"DrukujSpecZamKli", false}, {"DrukujSpecIlosci"}, {"DrukujIndeks"}, {"DrukujPracownika"}, {"DrukujIdKlienta"},
      {"Identw2Linii"}, {"Sortowanie"}, {"DrukujKodyEgz"}, {"PolaDodatkowe"}, {"PrzedPoPozycjach"},
      {"DrukujGodzine"}, {"DrukujWage"}, {"DrukujPKW_SWW"}, {"DrukujUwagi"}, {"NrSeriiDataWaznosci"},
      {"PozycjeRozdzielajLinia"}, {"DrukujWydano", false}, {"Jednostki"}};
  return klucze;
}

namespace {

class RoWarWindow : public WarehouseVariantEditor {
 public:
  RoWarWindow(double reportNumber, double& variantId, std::string_view name)
      : WarehouseVariantEditor({.procedure = "RO_War", .module = "kolva145", .layout = "RO_War"}, reportNumber,
                               variantId, name, {.catalogue = 2}) {
    Keys(KluczeRO_War());
  }
};

}  // namespace

std::string RO_War(double reportNumber, double& variantId, std::string_view name) {
  return RunVariantEditorWindow<RoWarWindow>(reportNumber, variantId, name);
}

KV_VARIANT_EDITOR("RO_War", RO_War);

}  // namespace kv
