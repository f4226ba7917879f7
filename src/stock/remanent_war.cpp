// Remanent_War: the variant editor of the stock-taking printouts, layout P1$WINDOW of module
// kolva092, its position and size kept under "Remanent_War". Its keys are the printouts' options
// (OpcjeSpisu): the prices, the identifier, which positions and which stock they print. Only the
// report number ties controls together: "Drukuj stany" and the sheet without prices ("bezcen")
// belong to report 123; for 121 and 122 they are disabled, a stored "bezcen" is shown (and saved)
// as "netto" and StanPrzedPo is neither read nor written.
#include "stock/remanent_war.h"

#include "frame/variant_dispatch.h"
#include "frame/variant_editor.h"
#include "platform/runtime/window.h"
#include "stock/spis_z_natury.h"

namespace kv {

namespace {

// The report number of the sheet with one stock column and of the sheet without prices.
constexpr double kSpisZNatury = 123;

class RemanentWarWindow : public VariantEditorWindow {
 public:
  RemanentWarWindow(double reportNumber, double& variantId, std::string_view name)
      : VariantEditorWindow({.procedure = "Remanent_War", .module = "kolva092", .layout = "P1$WINDOW"}, reportNumber,
                            variantId, name) {
    // In save order; an empty text reads as the printouts' default.
    Key("Ceny", o.Ceny, "?PAR:CENY", 0, "netto");
    Key("Identyfikator", o.Identyfikator, "?PAR:IDENTYFIKATOR", 0, "brak");
    Key("ZakupuSprzedazy", o.ZakupuSprzedazy, "?PAR:ZAKUPUSPRZEDAZY", 0, "zakupu");
    Key("StanyPo0", o.StanyPo0, "?PAR:STANYPO0");
    Key("StanyPoRozne", o.StanyPoRozne, "?PAR:STANYPOROZNE");
    Key("ZerujStanPrzed", o.ZerujStanPrzed, "?PAR:ZERUJSTANPRZED");
    Key("StanPrzedPo", o.StanPrzedPo, "?PAR:STANPRZEDPO", kSpisZNatury);
    Key("DrukujNazweCd", o.DrukujNazweCd, "?PAR:DRUKUJNAZWECD");
  }

 protected:
  void ReportRules() override {
    const bool spis = ReportNumber() == kSpisZNatury;
    (*window)["?PAR:STANPRZEDPO"].SetDisabled(!spis);
    (*window)["?PAR:CENY:bezcen"].SetDisabled(!spis);
    if (!spis && o.Ceny.clip() == "bezcen") o.Ceny = "netto";
  }

 private:
  OpcjeSpisu o;
};

}  // namespace

std::string Remanent_War(double reportNumber, double& variantId, std::string_view name) {
  return RunVariantEditorWindow<RemanentWarWindow>(reportNumber, variantId, name);
}

KV_VARIANT_EDITOR("Remanent_War", Remanent_War);

}  // namespace kv
