// RejestrDoWimera_War: the variant editor of report 25, "Edycja wariantu" of module kolva067. Which
// contractors (all, one, a classification or a price group), which warehouses (the current one,
// all, one), whether to ask for them at the run, corrections left out, and the side. The names of
// the chosen contractor, warehouse and group are shown, looked up by their ids; they are not saved.
// The contractor and warehouse part, with its rules and checks, is ContractorWarehouseEditor's.
#include <string>

#include "frame/variant_dispatch.h"
#include "registers/exports/rejestrdowimera.h"
#include "registers/kontrahent_magazyn_war.h"

namespace kv {

namespace {

class RejestrDoWimeraWar : public ContractorWarehouseEditor {
 public:
  RejestrDoWimeraWar(double reportNumber, double& variantId, std::string_view name)
      : ContractorWarehouseEditor({.procedure = "RejestrDoWimera_War", .module = "kolva067", .layout = "P1$WINDOW"},
                                  reportNumber, variantId, name) {
    // In the order they are saved.
    ContractorKeys(o);
    WarehouseKeys(o, true);
    Key("KOREKTY", o.KOREKTY, "?PAR:KOREKTY");
    Key("RodzajDokumentu", o.RODZAJDOKUMENTU, "?PAR:RODZAJDOKUMENTU");
  }

 protected:
  void LoadData() override { LoadContractorAndWarehouse(); }

 private:
  OpcjeRejestruDoWimera o;
};

}  // namespace

std::string RejestrDoWimera_War(double reportNumber, double& variantId, std::string_view name) {
  return RunVariantEditorWindow<RejestrDoWimeraWar>(reportNumber, variantId, name);
}

KV_VARIANT_EDITOR("RejestrDoWimera_War", RejestrDoWimera_War);

}  // namespace kv
