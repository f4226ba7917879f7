// WZ_ZbiorczeWar: the variant editor of the collective issue (WZ_ZbiorczeRap, report 47), layout
// WZ_ZbiorczeWar of module kolva123: its 18 keys in save order, the positions "wg nazwy" when the
// variant names no order. The collective issue prints no contractor id: that box stays off.
#include "frame/variant_dispatch.h"
#include "platform/runtime/window.h"
#include "warehouse/edytor_wydruku_magazynowego.h"
#include "warehouse/warianty_war.h"

namespace kv {

const std::vector<KluczWariantu>& KluczeWZ_ZbiorczeWar() {
  static const std::vector<KluczWariantu> klucze = {
      {"Wycena"}, {"Po_Pozycjach"}, {"IdCeny"}, {"DrukujOpisWyceny"}, {"Lokalizacja"}, {"DrukujSpecZamKli"},
      {"DrukujSpecIlosci"}, {"DrukujIndeks"}, {"DrukujPracownika"}, {"DrukujIdKlienta"}, {"Identw2Linii"},
      {"Sortowanie"}, {"PolaDodatkowe"}, {"PrzedPoPozycjach"}, {"DrukujGodzine"}, {"DrukujWage"},
      {"NieDrukujNazwyCD"}, {"PozycjeRozdzielajLinia"}};
  return klucze;
}

namespace {

class WzZbiorczeWarWindow : public WarehouseVariantEditor {
 public:
  WzZbiorczeWarWindow(double reportNumber, double& variantId, std::string_view name)
      : WarehouseVariantEditor({.procedure = "WZ_ZbiorczeWar", .module = "kolva123", .layout = "WZ_ZbiorczeWar"},
                               reportNumber, variantId, name, {.catalogue = 2, .splitAt = 1, .sorting = "wg nazwy"}) {
    Keys(KluczeWZ_ZbiorczeWar());
  }

 protected:
  void NumberRules() override {
    if (ReportNumber() == 47) {
      PAR.DRUKUJIDKLIENTA = 0;
      (*window)["?PAR:DRUKUJIDKLIENTA"].Disable();
    }
  }
};

}  // namespace

std::string WZ_ZbiorczeWar(double reportNumber, double& variantId, std::string_view name) {
  return RunVariantEditorWindow<WzZbiorczeWarWindow>(reportNumber, variantId, name);
}

KV_VARIANT_EDITOR("WZ_ZbiorczeWar", WZ_ZbiorczeWar);

}  // namespace kv
