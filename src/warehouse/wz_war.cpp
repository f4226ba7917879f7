// WZ_War: the variant editor of the issue document printout (WZ_Rap; reports 3, 15 and 56), layout
// WZ_War of module kolva066: its 34 keys in save order. The caption of "Ceny rzeczywiste zakupu"
// follows "Rozbijaj na dostawy"; report 15 prints no contractor id; report 56 has no purchase
// prices.
#include <cmath>

#include "frame/variant_dispatch.h"
#include "platform/runtime/window.h"
#include "warehouse/edytor_wydruku_magazynowego.h"
#include "warehouse/warianty_war.h"

namespace kv {

const std::vector<KluczWariantu>& KluczeWZ_War() {
  static const std::vector<KluczWariantu> klucze = {
      {"Wycena"}, {"Po_Pozycjach"}, {"IdCeny"}, {"DrukujOpisWyceny"}, {"Lokalizacja"}, {"DrukujSpecZamKli"},
      {"DrukujSpecIlosci"}, {"DrukujIndeks"}, {"DrukujPracownika"}, {"DrukujIdKlienta"}, {"Identw2Linii"},
      {"Sortowanie"}, {"DrukujKodyEgz"}, {"PolaDodatkowe"}, {"PrzedPoPozycjach"}, {"DrukujGodzine"}, {"DrukujWage"},
      {"DrukujPKW_SWW"}, {"DrukujUwagi"}, {"NrSeriiDataWaznosci"}, {"PozycjeRozdzielajLinia"}, {"DrukujWydano"},
      {"Jednostki"}, {"DrukujVat"}, {"DlugoscNazwyTxt"}, {"DrukujOpisPozycji"}, {"NieDrukujNazwyCD"},
      {"Margines górny"}, {"Margines boczny"}, {"Logo"}, {"DrukujMiejsceDostawy"}, {"DrukujKodKreskowy"},
      {"BezPodsumowaniaWydano"}, {"GrupujIdentycznePozycje"}};
  return klucze;
}

namespace {

class WzWarWindow : public WarehouseVariantEditor {
 public:
  WzWarWindow(double reportNumber, double& variantId, std::string_view name)
      : WarehouseVariantEditor({.procedure = "WZ_War", .module = "kolva066", .layout = "WZ_War"}, reportNumber,
                               variantId, name, {.catalogue = 2, .splitAt = 1}) {
    Keys(KluczeWZ_War());
  }

 protected:
  void NumberRules() override {
    if (ReportNumber() == 15) {
      PAR.DRUKUJIDKLIENTA = 0;
      (*window)["?PAR:DRUKUJIDKLIENTA"].Disable();
    }
    if (ReportNumber() == 56) {
      // The internal issue has no purchase prices: "Ceny rzeczywiste rozchodu" instead, and the
      // catalogue price takes a quarter of the gap the missing option leaves.
      if (PAR.WYCENA == 1) PAR.WYCENA = 0;
      PAR.PO_POZYCJACH = 0;
      for (const char* c : {"?PAR:WYCENA:1", "?PAR:PO_POZYCJACH"}) {
        (*window)[c].Disable();
        (*window)[c].Hide();
      }
      runtime::Control& pierwsza = (*window)["?PAR:WYCENA:0"];
      runtime::Control& katalogowa = (*window)["?PAR:WYCENA:2"];
      const int y = katalogowa.Y() - static_cast<int>(std::lround((katalogowa.Y() - pierwsza.Y()) / 4.0));
      katalogowa.Move(katalogowa.X(), y);
    }
  }
  void PriceBasisChanged() override {
    (*window)["?PAR:WYCENA:1"].SetText(PAR.PO_POZYCJACH == 1 ? "Ceny rzeczywiste zakupu"
                                                              : "Wartości rzeczywiste zakupu");
  }
};

}  // namespace

std::string WZ_War(double reportNumber, double& variantId, std::string_view name) {
  return RunVariantEditorWindow<WzWarWindow>(reportNumber, variantId, name);
}

KV_VARIANT_EDITOR("WZ_War", WZ_War);

}  // namespace kv
