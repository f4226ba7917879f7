// Przecena_War: the variant editor of the price-change protocol (report 190), window P1$WINDOW of
// module kolva129, its position and size kept under "Przecena_War". Its fields are the protocol's
// keys (OpcjePrzeceny). The chosen price kind ("Wybrana cena", ?NAZ) and "Drukuj tylko domyślną
// cene sprzedaży" exclude each other: ticking the box clears the price, choosing a price unticks
// the box; the clear button ?WYCZYSC empties the choice.
#include <cstdint>

#include "frame/variant_dispatch.h"
#include "frame/variant_editor.h"
#include "kelda/tables.h"
#include "platform/classes/file_drop_class.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/window.h"
#include "stock/przecena.h"

namespace kv {

namespace {

constexpr const char* kCena = "?NAZ";

class PrzecenaWarWindow : public VariantEditorWindow {
 public:
  PrzecenaWarWindow(double reportNumber, double& variantId, std::string_view name)
      : VariantEditorWindow({.procedure = "Przecena_War", .module = "kolva129", .layout = "P1$WINDOW"}, reportNumber,
                            variantId, name) {
    // In save order; an empty text reads as the protocol's default.
    Key("Ceny", o.Ceny, "?PAR:CENY", 0, "netto");
    Key("Sortowanie", o.Sortowanie, "?PAR:SORTOWANIE", 0, "nazwa");
    Key("Domyslna", o.Domyslna, "?PAR:DOMYSLNA");
    Key("Id_ceny", o.Id_ceny);
    Key("Identyfikator", o.Identyfikator, "?PAR:IDENTYFIKATOR", 0, "brak");
  }

 protected:
  void LoadData() override {
    ceny_.Init(*this, kCena,
               classes::FileDropClass::Table{.key = kelda::CENA_IDFIR_IDCENY,
                                             .range = {{"ID_FIRMY", Value(kelda::GLO.ID_FIRMY)}},
                                             .shown = "NAZWA",
                                             .value = "ID_CENY"},
               o.Id_ceny);
    AddItem(ceny_);
  }

  void Accepted(int control) override {
    if (control == window->Number("?PAR:DOMYSLNA")) {
      window->Update(control);
      if (o.Domyslna == 1) Wyczysc();
    } else if (control == window->Number(kCena)) {
      if (o.Id_ceny > 0) {
        o.Domyslna = 0;
        window->Display();
      }
    } else if (control == window->Number("?WYCZYSC")) {
      Wyczysc();
    }
  }

 private:
  void Wyczysc() {
    o.Id_ceny = 0;
    ceny_.Reset(false);  // no row shown
    window->Display();
  }

  OpcjePrzeceny o;
  classes::FileDropClass ceny_;
};

}  // namespace

std::string Przecena_War(double reportNumber, double& variantId, std::string_view name) {
  return RunVariantEditorWindow<PrzecenaWarWindow>(reportNumber, variantId, name);
}

KV_VARIANT_EDITOR("Przecena_War", Przecena_War);

}  // namespace kv
