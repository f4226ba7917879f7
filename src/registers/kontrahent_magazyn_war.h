#pragma once
// The contractor and warehouse part of the variant editors of the VAT registers (RejestrZakupu_War,
// RejestrSprzedazy_War) and of the tax-book and accounting exports (RejestrDoWimera_War,
// RejestrDoRAKSA_War): which contractors (all, one or the marked ones, a classification or a price
// group) and which warehouses (the current one, all, one), whether to ask for them at the run, and
// the names of the chosen contractor, warehouse and group, read again by their ids when the window
// opens (shown, not saved; an id of no record shows an empty name).
//
// Enabling rules: warehouse option 0 or 1 disables the warehouse name and its question and clears
// the warehouse; 2 enables them (the choose button stays enabled). Contractor option 0 disables the
// contractor button and question and clears the contractor, 1 enables them; both disable the group
// button and question and clear the group. Options 2 and 3 clear the contractor and enable the
// group. Choosing another contractor option clears the group first. The checks on "Zatwierdź", in
// this order, each in a box "ORVANE:Ostrzeżenie" with the focus on the button that fixes it: a
// chosen contractor, group or warehouse for the options that need one, unless it is asked for.
//
// Marked contractors (MarkedContractors(saveCode), the registers: 9120 purchase, 10120 sales): the
// contractor browse left with contractors marked saves the marks (120) under the side's code and
// stores IdKontrahenta -1, shown as "Zaznaczeni kontrahenci (n)"; a variant holding -1 puts the
// side's saved marks back when it opens. The set is one per side, shared by every -1 variant of it.
//
// An editor declares its keys over its own option fields in its order, the contractor and
// warehouse keys through ContractorKeys(o) and WarehouseKeys(o, ...) (any option group with the
// fields ZAPYTAJOKONTRAHENTA, ZAPYTAJOGRUPE, DOSTAWCA, IDKONTRAHENTA, IDGRUPY, MAGAZYNY,
// ZAPYTAJOMAGAZYN, IDMAGAZYNU), and calls LoadContractorAndWarehouse() from its LoadData(). Its
// controls: ?PAR:DOSTAWCA (radios ?PAR:DOSTAWCA:0 ...), ?NAZWAKONTRAHENTA, ?WYBIERZKONTRAHENTA,
// ?PAR:ZAPYTAJOKONTRAHENTA, ?NAZWAGRUPY, ?WYBIERZGRUPE, ?PAR:ZAPYTAJOGRUPE, ?PAR:MAGAZYNY,
// ?NAZWAMAGAZYNU, ?WYBIERZMAGAZYN, ?PAR:ZAPYTAJOMAGAZYN.
#include <cstdint>
#include <string_view>

#include "frame/variant_editor.h"

namespace kv {

class ContractorWarehouseEditor : public VariantEditorWindow {
 public:
  using VariantEditorWindow::VariantEditorWindow;

 protected:
  // The contractor keys (ZapytajOKontrahenta, ZapytajOGrupe, Dostawca, IdKontrahenta, IdGrupy) and
  // the warehouse keys (Magazyny, then ZapytajOMagazyn and IdMagazynu in the editor's order), with
  // their controls, declared at this place of the editor's key order.
  template <class Opcje>
  void ContractorKeys(Opcje& o) {
    w_.zapytajOKontrahenta = &o.ZAPYTAJOKONTRAHENTA;
    w_.zapytajOGrupe = &o.ZAPYTAJOGRUPE;
    w_.dostawca = &o.DOSTAWCA;
    w_.idKontrahenta = &o.IDKONTRAHENTA;
    w_.idGrupy = &o.IDGRUPY;
    Key("ZapytajOKontrahenta", o.ZAPYTAJOKONTRAHENTA, "?PAR:ZAPYTAJOKONTRAHENTA");
    Key("ZapytajOGrupe", o.ZAPYTAJOGRUPE, "?PAR:ZAPYTAJOGRUPE");
    Key("Dostawca", o.DOSTAWCA, "?PAR:DOSTAWCA");
    Key("IdKontrahenta", o.IDKONTRAHENTA);
    Key("IdGrupy", o.IDGRUPY);
  }
  template <class Opcje>
  void WarehouseKeys(Opcje& o, bool questionFirst) {
    w_.magazyny = &o.MAGAZYNY;
    w_.zapytajOMagazyn = &o.ZAPYTAJOMAGAZYN;
    w_.idMagazynu = &o.IDMAGAZYNU;
    Key("Magazyny", o.MAGAZYNY, "?PAR:MAGAZYNY");
    if (questionFirst) Key("ZapytajOMagazyn", o.ZAPYTAJOMAGAZYN, "?PAR:ZAPYTAJOMAGAZYN");
    Key("IdMagazynu", o.IDMAGAZYNU);
    if (!questionFirst) Key("ZapytajOMagazyn", o.ZAPYTAJOMAGAZYN, "?PAR:ZAPYTAJOMAGAZYN");
  }
  // IdKontrahenta -1 stands for the contractors marked in the browse, saved under `saveCode`.
  void MarkedContractors(std::int32_t saveCode) { saveCode_ = saveCode; }

  // The names looked up (the marks put back for -1) and the rules applied, once the keys are read.
  void LoadContractorAndWarehouse();
  void Accepted(int control) override;
  bool Checks() override;

  String<50> NAZWAKONTRAHENTA, NAZWAMAGAZYNU, NAZWAGRUPY;

 private:
  struct Wybor {
    std::uint8_t* zapytajOKontrahenta = nullptr;
    std::uint8_t* zapytajOGrupe = nullptr;
    std::uint8_t* dostawca = nullptr;
    double* idKontrahenta = nullptr;
    double* idGrupy = nullptr;
    std::uint8_t* magazyny = nullptr;
    std::uint8_t* zapytajOMagazyn = nullptr;
    double* idMagazynu = nullptr;
  };
  void RegulyMagazynu();
  void RegulyKontrahenta();
  void PokazZaznaczonych();

  Wybor w_;
  std::int32_t saveCode_ = 0;
};

}  // namespace kv
