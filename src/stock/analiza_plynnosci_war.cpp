// AnalizaPlynnosci_War: the variant editor of the liquidity analysis (report 50), window P1$WINDOW
// of module analiza_plynnosci, its position and size kept under "AnalizaPlynnosci_War". One key:
// "PozycjeDostaw", whether each article's deliveries print under it.
#include <cstdint>

#include "frame/variant_dispatch.h"
#include "frame/variant_editor.h"
#include "stock/analiza_plynnosci.h"

namespace kv {

namespace {

class AnalizaPlynnosciWarWindow : public VariantEditorWindow {
 public:
  AnalizaPlynnosciWarWindow(double reportNumber, double& variantId, std::string_view name)
      : VariantEditorWindow({.procedure = "AnalizaPlynnosci_War", .module = "analiza_plynnosci", .layout = "P1$WINDOW"},
                            reportNumber, variantId, name) {
    Key("PozycjeDostaw", POZYCJEDOSTAW, "?PAR:POZYCJEDOSTAW");
  }

  std::uint8_t POZYCJEDOSTAW = 0;
};

}  // namespace

std::string AnalizaPlynnosci_War(double reportNumber, double& variantId, std::string_view name) {
  return RunVariantEditorWindow<AnalizaPlynnosciWarWindow>(reportNumber, variantId, name);
}

KV_VARIANT_EDITOR("AnalizaPlynnosci_War", AnalizaPlynnosci_War);

}  // namespace kv
