// WZk_War: the variant editor of report 2, which PZ_Rap prints, layout WZk_War of module kolva127:
// its 18 keys in save order, no price basis ("W cenach" sale or purchase prices, "s" when empty).
// The host calls it directly as the export WZK_WAR.
#include "frame/variant_dispatch.h"
#include "warehouse/edytor_wydruku_magazynowego.h"
#include "warehouse/warianty_war.h"

namespace kv {

const std::vector<KluczWariantu>& KluczeWZk_War() {
  static const std::vector<KluczWariantu> klucze = {
      {"DrukujIndeks"}, {"DrukujPracownika"}, {"DrukujIdKlienta"}, {"Sortowanie"}, {"PolaDodatkowe"},
      {"PrzedPoPozycjach"}, {"DrukujGodzine"}, {"DrukujNrSerii"}, {"DrukujDateWaznosci"}, {"Identw2Linii"},
      {"WJakichCenach"}, {"PozycjeRozdzielajLinia"}, {"DlugoscNazwyTxt"}, {"Margines górny"}, {"Margines boczny"},
      {"Logo"}, {"DrukujUwagi"}, {"Lokalizacja"}};
  return klucze;
}

namespace {

class WzkWarWindow : public WarehouseVariantEditor {
 public:
  WzkWarWindow(double reportNumber, double& variantId, std::string_view name)
      : WarehouseVariantEditor({.procedure = "WZk_War", .module = "kolva127", .layout = "WZk_War"}, reportNumber,
                               variantId, name, {}) {
    Keys(KluczeWZk_War());
  }
};

}  // namespace

std::string WZk_War(double reportNumber, double& variantId, std::string_view name) {
  return RunVariantEditorWindow<WzkWarWindow>(reportNumber, variantId, name);
}

KV_VARIANT_EDITOR("WZk_War", WZk_War);

}  // namespace kv
