#pragma once
// The contractor and warehouse part of the tax-book and accounting exports' variant editors
// (RejestrDoWimera_War, RejestrDoRAKSA_War): which contractors (all, one, a classification or a
// price group) and which warehouses (the current one, all, one), whether to ask for them at the
// run, and the names of the chosen contractor, warehouse and group, looked up by their ids (shown,
// not saved).
//
// Enabling rules: warehouse option 0 or 1 disables the warehouse name and its question and clears
// the warehouse; 2 enables them (the choose button stays enabled). Contractor option 0 disables the
// contractor button and question and clears the contractor, 1 enables them; both disable the group
// button and question and clear the group. Options 2 and 3 clear the contractor and enable the
// group. Choosing another contractor option clears the group first. The checks on "Zatwierdź": a
// chosen contractor, group or warehouse for the options that need one, unless it is asked for.
//
// An editor derives from it, declares its keys over `o` in its own order, and calls
// LoadContractorAndWarehouse() from its LoadData().
#include <string_view>

#include "frame/variant_editor.h"
#include "registers/exports/rejestrdowimera.h"

namespace kv {

class ContractorWarehouseEditor : public VariantEditorWindow {
 public:
  using VariantEditorWindow::VariantEditorWindow;

 protected:
  // The contractor keys (ZapytajOKontrahenta, ZapytajOGrupe, Dostawca, IdKontrahenta, IdGrupy) and
  // the warehouse keys (Magazyny, then ZapytajOMagazyn and IdMagazynu in the editor's order), with
  // their controls, declared at this place of the editor's key order.
  void ContractorKeys();
  void WarehouseKeys(bool questionFirst);
  // The names looked up and the rules applied, once the keys are read.
  void LoadContractorAndWarehouse();
  void Accepted(int control) override;
  bool Checks() override;

  OpcjeRejestruDoWimera o;
  String<50> NAZWAKONTRAHENTA, NAZWAMAGAZYNU, NAZWAGRUPY;

 private:
  void RegulyMagazynu();
  void RegulyKontrahenta();
};

}  // namespace kv
