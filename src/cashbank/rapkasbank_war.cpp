// RapKasBank_War: the variant editor of the cash report and bank statement, layout P1$WINDOW of
// module kolva132, its position and size kept under "RapKasBank_War". One key: NazwaPelna, whether a
// contractor payer prints with its full name.
#include "cashbank/rapkasbank_war.h"

#include <cstdint>

#include "frame/variant_dispatch.h"
#include "frame/variant_editor.h"

namespace kv {

namespace {

class RapKasBankWarWindow : public VariantEditorWindow {
 public:
  RapKasBankWarWindow(double reportNumber, double& variantId, std::string_view name)
      : VariantEditorWindow({.procedure = "RapKasBank_War", .module = "kolva132", .layout = "P1$WINDOW"},
                            reportNumber, variantId, name) {
    Key("NazwaPelna", NAZWAPELNA, "?PAR:NAZWAPELNA");
  }

  std::uint8_t NAZWAPELNA = 0;
};

}  // namespace

std::string RapKasBank_War(double reportNumber, double& variantId, std::string_view name) {
  return RunVariantEditorWindow<RapKasBankWarWindow>(reportNumber, variantId, name);
}

KV_VARIANT_EDITOR("RapKasBank_War", RapKasBank_War);

}  // namespace kv
