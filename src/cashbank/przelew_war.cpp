// Przelew_War: the variant editor of the bank transfer form, layout P1$WINDOW of module kolva087.
// Its nine keys in their key order; the spacing of the stubs and the boxes for the accounts show
// only while the pre-printed form is chosen, at opening and after each change of that box; what the
// ordering party's line holds is chosen for report 117 only.
#include "cashbank/przelew_war.h"

#include <cstdint>

#include "frame/variant_dispatch.h"
#include "frame/variant_editor.h"
#include "platform/runtime/window.h"

namespace kv {

namespace {

constexpr const char* kNaOryginale = "?PAR:DRUKUJNAORYGINALE";

class PrzelewWarWindow : public VariantEditorWindow {
 public:
  PrzelewWarWindow(double reportNumber, double& variantId, std::string_view name)
      : VariantEditorWindow({.procedure = "Przelew_War", .module = "kolva087", .layout = "P1$WINDOW"}, reportNumber,
                            variantId, name) {
    Key("DrukujNaOryginale", DRUKUJNAORYGINALE, kNaOryginale);
    Key("IBAN", IBAN, "?PAR:IBAN");
    Key("Margines górny", MARGINESGORNY, "?PAR:MARGINESGORNY");
    Key("Margines boczny", MARGINESBOCZNY, "?PAR:MARGINESBOCZNY");
    Key("ZnakiWypelnienia", ZNAKIWYPELNIENIA, "?PAR:ZNAKIWYPELNIENIA");
    Key("RachunkiwKratkach", RACHUNKIWKRATKACH, "?PAR:RACHUNKIWKRATKACH");
    Key("OdstepOdcinkow", ODSTEPODCINKOW, "?PAR:ODSTEPODCINKOW");
    Key("DrukujKontoZlec", DRUKUJKONTOZLEC, "?PAR:DRUKUJKONTOZLEC");
    Key("UkryjDate", UKRYJDATE, "?PAR:UKRYJDATE");
  }

 protected:
  void ReportRules() override {
    if (ReportNumber() != kRaportBlankietu) (*window)["?PAR:DRUKUJKONTOZLEC"].Disable();
    PokazOpcjeBlankietu();
  }
  void Accepted(int control) override {
    if (control == window->Number(kNaOryginale)) PokazOpcjeBlankietu();
  }

 private:
  static constexpr double kRaportBlankietu = 117;

  // What matters on the bank's pre-printed form only.
  void PokazOpcjeBlankietu() {
    const bool blankiet = DRUKUJNAORYGINALE == 1;
    for (const char* c : {"?PROMPTODSTEPODCINKOW", "?PAR:ODSTEPODCINKOW", "?STRINGMM3", "?PAR:RACHUNKIWKRATKACH"})
      (*window)[c].SetHidden(!blankiet);
  }

  std::uint8_t DRUKUJNAORYGINALE = 0, IBAN = 0;
  std::int32_t MARGINESGORNY = 0, MARGINESBOCZNY = 0;
  std::uint8_t ZNAKIWYPELNIENIA = 0, RACHUNKIWKRATKACH = 0;
  std::int32_t ODSTEPODCINKOW = 0;
  std::uint8_t DRUKUJKONTOZLEC = 0, UKRYJDATE = 0;
};

}  // namespace

std::string Przelew_War(double reportNumber, double& variantId, std::string_view name) {
  return RunVariantEditorWindow<PrzelewWarWindow>(reportNumber, variantId, name);
}

KV_VARIANT_EDITOR("Przelew_War", Przelew_War);

}  // namespace kv
