#pragma once
// What the variant editors of the warehouse printouts share (WZ_War, PZ_War, WZk_War, RO_War,
// WZ_ZbiorczeWar; docs/warehouse.md): the option group PAR with one field per key, the keys declared
// by name in the editor's order, each on its control ?PAR:<KEY> (the margins on ?PAR:ODGORY and
// ?PAR:ODLEWEJ, the extra fields of "Dokument_magazynowy" on ?LISTAPOL), and the price basis:
//
//   - the price-kind list ?CENA over CENA of GLO:ID_FIRMY in the order of CENA_IDFIR_IDCENY, whose
//     row copies its CEN:ID_CENY into IdCeny;
//   - the list is enabled only while "Wycena" (?PAR:WYCENA) is the editor's catalogue price; while it
//     is disabled the chosen kind is cleared (IdCeny 0);
//   - with `splitAt`, the box "Rozbijaj na dostawy" (?PAR:PO_POZYCJACH) is enabled only while
//     "Wycena" is that value, and keeps its value while disabled;
//   - "Zatwierdź" at the catalogue price without a price kind: "Proszę wprowadzić cenę!", the list
//     selected, nothing saved.
//
//   class WzWarWindow : public WarehouseVariantEditor {
//    public:
//     WzWarWindow(double report, double& id, std::string_view name)
//         : WarehouseVariantEditor({.procedure = "WZ_War", .module = "kolva066", .layout = "WZ_War"},
//                                  report, id, name, {.catalogue = 2, .splitAt = 1}) {
//       Keys(KluczeWZ_War());                             // in save order (warianty_war.h)
//     }
//    protected:
//     void NumberRules() override { ... }               // report-number rules, after the price basis
//   };
//
// Later editors of warehouse printouts derive from it and name their keys; a key the group does not
// hold yet is added to ParametryWydrukuMagazynowego and to the table in the source file.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "frame/variant_editor.h"
#include "platform/classes/file_drop_class.h"

namespace kv {

// One key of an editor, in its save order: `kontrolka` false for a key without a control, saved
// back as it was loaded.
struct KluczWariantu {
  std::string_view klucz;
  bool kontrolka = true;
};

// The option group of the warehouse editors: one field per key, named after it in capitals.
struct ParametryWydrukuMagazynowego {
  std::uint8_t WYCENA = 0;
  std::uint8_t PO_POZYCJACH = 0;
  double IDCENY = 0;
  std::uint8_t DRUKUJOPISWYCENY = 0, LOKALIZACJA = 0, DRUKUJSPECZAMKLI = 0, DRUKUJSPECILOSCI = 0, DRUKUJINDEKS = 0,
               DRUKUJPRACOWNIKA = 0, DRUKUJIDKLIENTA = 0, IDENTW2LINII = 0;
  CString<31> SORTOWANIE;
  std::uint8_t DRUKUJKODYEGZ = 0;
  String<10> POLADODATKOWE;
  std::uint8_t PRZEDPOPOZYCJACH = 0, DRUKUJGODZINE = 0, DRUKUJWAGE = 0, DRUKUJPKW_SWW = 0, DRUKUJUWAGI = 0,
               NRSERIIDATAWAZNOSCI = 0, POZYCJEROZDZIELAJLINIA = 0, DRUKUJWYDANO = 0, JEDNOSTKI = 0, DRUKUJVAT = 0;
  std::int32_t DLUGOSCNAZWYTXT = 0;
  std::uint8_t DRUKUJOPISPOZYCJI = 0, NIEDRUKUJNAZWYCD = 0;
  std::int32_t ODGORY = 0;   // "Margines górny"
  std::int32_t ODLEWEJ = 0;  // "Margines boczny"
  CString<50> LOGO;          // "1" ticked, '' not
  std::uint8_t DRUKUJMIEJSCEDOSTAWY = 0, DRUKUJKODKRESKOWY = 0, BEZPODSUMOWANIAWYDANO = 0, GRUPUJIDENTYCZNEPOZYCJE = 0,
               DRUKUJNRSERII = 0, DRUKUJDATEWAZNOSCI = 0, DRUKUJSTAN = 0, DRUKUJDATEVAT = 0;
  String<1> WJAKICHCENACH;   // "s" sale prices, "z" purchase prices
};

class WarehouseVariantEditor : public VariantEditorWindow {
 public:
  struct PriceBasis {
    int catalogue = -1;  // the "Wycena" value of the catalogue price (the price-kind list); -1 none
    int splitAt = -1;    // the "Wycena" value that enables "Rozbijaj na dostawy"; -1 no such box
    std::string sorting = "wg porządku dodawania";  // what an empty Sortowanie reads as
  };
  WarehouseVariantEditor(ShellOptions options, double reportNumber, double& variantId, std::string_view name,
                         PriceBasis basis);

  // The price kinds the list offers, in its order (for the tests and the command line).
  const classes::FileDropClass& PriceKinds() const { return ceny_; }

 protected:
  // The keys in save order, each on its control ?PAR:<KEY> unless it has none.
  void Keys(const std::vector<KluczWariantu>& keys);

  // The report-number rules of the editor, after the price basis's rules.
  virtual void NumberRules() {}
  // After "Wycena" or "Rozbijaj na dostawy" was accepted (and when the window opens).
  virtual void PriceBasisChanged() {}

  void ReportRules() override;
  void LoadData() override;
  void Accepted(int control) override;
  bool Checks() override;

  ParametryWydrukuMagazynowego PAR;

 private:
  void Declare(std::string_view key, bool withControl);
  void RegulyWyceny();

  PriceBasis basis_;
  classes::FileDropClass ceny_;
};

}  // namespace kv
