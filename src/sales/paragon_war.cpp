// Paragon_War: the variant editor of the retail receipt, layout P1$WINDOW of module kolva163; its
// three keys in their key order, no lists, rules or checks of its own.
#include "sales/paragon_war.h"

#include <cstdint>

#include "frame/variant_dispatch.h"
#include "frame/variant_editor.h"

namespace kv {

namespace {

class ParagonWarWindow : public VariantEditorWindow {
 public:
  ParagonWarWindow(double reportNumber, double& variantId, std::string_view name)
      : VariantEditorWindow({.procedure = "Paragon_War", .module = "kolva163", .layout = "P1$WINDOW"}, reportNumber,
                            variantId, name) {
    Key("DrukujVAT", DRUKUJVAT, "?PAR:DRUKUJVAT");
    Key("DrukujIndeks", DRUKUJINDEKS, "?PAR:DRUKUJINDEKS");
    Key("DrukujNabywce", DRUKUJNABYWCE, "?PAR:DRUKUJNABYWCE");
  }

 private:
  std::uint8_t DRUKUJVAT = 0;
  std::uint8_t DRUKUJINDEKS = 0;
  std::uint8_t DRUKUJNABYWCE = 0;
};

}  // namespace

std::string Paragon_War(double reportNumber, double& variantId, std::string_view name) {
  return RunVariantEditorWindow<ParagonWarWindow>(reportNumber, variantId, name);
}

KV_VARIANT_EDITOR("Paragon_War", Paragon_War);

}  // namespace kv
