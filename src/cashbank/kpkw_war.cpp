/*
 * Lets the user edit the options of a cash voucher variant. The window ties each option's key to a
 * field and a control, and KPKW_War runs it for one report number and variant. The keys must match
 * those DowodKasowy reads, letter for letter, or a setting would not reach the printout.
 */
#include "cashbank/kpkw_war.h"

#include "frame/variant_dispatch.h"
#include "frame/variant_editor.h"

namespace kv {

namespace {

class KpkwWarWindow : public VariantEditorWindow {
 public:
  KpkwWarWindow(double reportNumber, double& variantId, std::string_view name)
      : VariantEditorWindow({.procedure = "KPKW_War", .module = "kolva093", .layout = "P1$WINDOW"}, reportNumber,
                            variantId, name) {
    Key("DrukujPozycjeKPKW", DRUKUJPOZYCJEKPKW, "?PAR:DRUKUJPOZYCJEKPKW");
    ExtraFields("PolaDodatkowe", POLADODATKOWE, "?LISTAPOL", "Dokument_finansowy");
    Key("DrukujWWalucie", DRUKUJWWALUCIE, "?PAR:DRUKUJWWALUCIE");
    Key("DrukujPracownika", DRUKUJPRACOWNIKA, "?PAR:DRUKUJPRACOWNIKA");
    Key("BezPodpisow", BEZPODPISOW, "?PAR:BEZPODPISOW");
    Key("DrukujLogo", DRUKUJLOGO, "?PAR:DRUKUJLOGO");
  }

  std::uint8_t DRUKUJPOZYCJEKPKW = 0;
  // Same length as PolaDodatkowe in the report; change both together.
  String<10> POLADODATKOWE;
  std::uint8_t DRUKUJWWALUCIE = 0;
  std::uint8_t DRUKUJPRACOWNIKA = 0;
  std::uint8_t BEZPODPISOW = 0;
  std::uint8_t DRUKUJLOGO = 0;
};

}  // namespace

std::string KPKW_War(double reportNumber, double& variantId, std::string_view name) {
  return RunVariantEditorWindow<KpkwWarWindow>(reportNumber, variantId, name);
}

KV_VARIANT_EDITOR("KPKW_War", KPKW_War);

}  // namespace kv
