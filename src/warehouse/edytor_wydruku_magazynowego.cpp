/*
 * Binds the variant keys of the warehouse printout editors to the fields of PAR and to their
 * window controls, and keeps the price-kind list in step with the chosen price basis. A derived
 * editor hands its keys to Keys, which declares them one by one in the order given. The rules run
 * as a group through ReportRules and in part again after an accepted change, and Checks has the
 * last word before saving. All of them work on the same PAR and on the two values in basis_, where
 * a negative value switches its part off.
 */
#include "warehouse/edytor_wydruku_magazynowego.h"

#include <map>
#include <stdexcept>

#include "kelda/tables.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/window.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/text.h"

namespace kv {

namespace {

using P = ParametryWydrukuMagazynowego;

constexpr const char* kListaCen = "?CENA";
constexpr const char* kWycena = "?PAR:WYCENA";
constexpr const char* kRozbijaj = "?PAR:PO_POZYCJACH";

// The keys of one byte each, by their names.
const std::map<std::string_view, std::uint8_t P::*>& Bajty() {
  // Built on the first call and then shared. It holds pointers to members, not to fields, so one
  // table serves the PAR of each editor. The lookup is case-sensitive.
  static const std::map<std::string_view, std::uint8_t P::*> bajty = {
      {"Wycena", &P::WYCENA},
      {"Po_Pozycjach", &P::PO_POZYCJACH},
      {"DrukujOpisWyceny", &P::DRUKUJOPISWYCENY},
      {"Lokalizacja", &P::LOKALIZACJA},
      {"DrukujSpecZamKli", &P::DRUKUJSPECZAMKLI},
      {"DrukujSpecIlosci", &P::DRUKUJSPECILOSCI},
      {"DrukujIndeks", &P::DRUKUJINDEKS},
      {"DrukujPracownika", &P::DRUKUJPRACOWNIKA},
      {"DrukujIdKlienta", &P::DRUKUJIDKLIENTA},
      {"Identw2Linii", &P::IDENTW2LINII},
      {"DrukujKodyEgz", &P::DRUKUJKODYEGZ},
      {"PrzedPoPozycjach", &P::PRZEDPOPOZYCJACH},
      {"DrukujGodzine", &P::DRUKUJGODZINE},
      {"DrukujWage", &P::DRUKUJWAGE},
      {"DrukujPKW_SWW", &P::DRUKUJPKW_SWW},
      {"DrukujUwagi", &P::DRUKUJUWAGI},
      {"NrSeriiDataWaznosci", &P::NRSERIIDATAWAZNOSCI},
      {"PozycjeRozdzielajLinia", &P::POZYCJEROZDZIELAJLINIA},
      {"DrukujWydano", &P::DRUKUJWYDANO},
      {"Jednostki", &P::JEDNOSTKI},
      {"DrukujVat", &P::DRUKUJVAT},
      {"DrukujOpisPozycji", &P::DRUKUJOPISPOZYCJI},
      {"NieDrukujNazwyCD", &P::NIEDRUKUJNAZWYCD},
      {"DrukujMiejsceDostawy", &P::DRUKUJMIEJSCEDOSTAWY},
      {"DrukujKodKreskowy", &P::DRUKUJKODKRESKOWY},
      {"BezPodsumowaniaWydano", &P::BEZPODSUMOWANIAWYDANO},
      {"GrupujIdentycznePozycje", &P::GRUPUJIDENTYCZNEPOZYCJE},
      {"DrukujNrSerii", &P::DRUKUJNRSERII},
      {"DrukujDateWaznosci", &P::DRUKUJDATEWAZNOSCI},
      {"DrukujStan", &P::DRUKUJSTAN},
      {"DrukujDateVAT", &P::DRUKUJDATEVAT},
  };
  return bajty;
}

}  // namespace

WarehouseVariantEditor::WarehouseVariantEditor(ShellOptions options, double reportNumber, double& variantId,
                                               std::string_view name, PriceBasis basis)
    : VariantEditorWindow(std::move(options), reportNumber, variantId, name), basis_(std::move(basis)) {}

void WarehouseVariantEditor::Keys(const std::vector<KluczWariantu>& keys) {
  for (const KluczWariantu& k : keys) Declare(k.klucz, k.kontrolka);
}

// Forms the control name from the key in capitals, so "DrukujVat" goes to ?PAR:DRUKUJVAT; without
// a control the name passed on is empty.
void WarehouseVariantEditor::Declare(std::string_view key, bool withControl) {
  const std::string k(key);
  auto control = [&](std::string label) { return withControl ? label : std::string(); };
  const std::string own = "?PAR:" + sulrun::AsciiUpper(key);
  // The table is tried before the chain of special keys. A name found in neither throws, so a
  // misspelt key stops the editor at its declaration.
  if (auto it = Bajty().find(key); it != Bajty().end()) Key(k, PAR.*(it->second), control(own));
  else if (key == "IdCeny") Key(k, PAR.IDCENY);  // shown by the price-kind list
  else if (key == "PolaDodatkowe") ExtraFields(k, PAR.POLADODATKOWE, "?LISTAPOL", "Dokument_magazynowy");
  else if (key == "Sortowanie") Key(k, PAR.SORTOWANIE, control(own), 0, basis_.sorting);
  else if (key == "WJakichCenach") Key(k, PAR.WJAKICHCENACH, control(own), 0, "s");
  else if (key == "DlugoscNazwyTxt") Key(k, PAR.DLUGOSCNAZWYTXT, control(own));
  else if (key == "Margines górny") Key(k, PAR.ODGORY, control("?PAR:ODGORY"));
  else if (key == "Margines boczny") Key(k, PAR.ODLEWEJ, control("?PAR:ODLEWEJ"));
  else if (key == "Logo") Key(k, PAR.LOGO, control(own));
  else throw std::logic_error("WarehouseVariantEditor: klucz bez pola: " + k);
}

// The price basis comes first, so NumberRules can still change the state it gave the controls.
void WarehouseVariantEditor::ReportRules() {
  RegulyWyceny();
  NumberRules();
  PriceBasisChanged();
}

void WarehouseVariantEditor::LoadData() {
  // Without a catalogue price the list is never set up, which is why RegulyWyceny touches ceny_
  // only under the same condition.
  if (basis_.catalogue < 0) return;
  ceny_.Init(*this, kListaCen,
             classes::FileDropClass::Table{.key = kelda::CENA_IDFIR_IDCENY,
                                           .range = {{"ID_FIRMY", Value(kelda::GLO.ID_FIRMY)}},
                                           .shown = "NAZWA",
                                           .value = "ID_CENY"},
             PAR.IDCENY);
  AddItem(ceny_);
}

void WarehouseVariantEditor::RegulyWyceny() {
  if (basis_.catalogue >= 0) {
    const bool katalogowa = PAR.WYCENA == basis_.catalogue;
    (*window)[kListaCen].SetDisabled(!katalogowa);
    // With catalogue 2, a WYCENA of 1 disables the list and clears both the field and the shown
    // row, so no price kind stays behind for a basis that does not use it.
    if (!katalogowa) {
      PAR.IDCENY = 0;
      ceny_.Reset(false);  // no row shown
    }
  }
  if (basis_.splitAt >= 0) (*window)[kRozbijaj].SetDisabled(PAR.WYCENA != basis_.splitAt);
}

void WarehouseVariantEditor::Accepted(int control) {
  // splitAt is tested first so that the window is not asked for a box the editor does not have.
  if (control == window->Number(kWycena) || (basis_.splitAt >= 0 && control == window->Number(kRozbijaj))) {
    // The rules read PAR, so the control is updated before them and the window redrawn after them.
    // NumberRules does not run again here; whatever depends on the price basis belongs in
    // PriceBasisChanged.
    window->Update(control);
    RegulyWyceny();
    PriceBasisChanged();
    window->Display();
  }
}

bool WarehouseVariantEditor::Checks() {
  // An IDCENY of 0 means no price kind is chosen; that is refused only at the catalogue price,
  // since RegulyWyceny sets 0 itself for the others.
  if (basis_.catalogue >= 0 && PAR.WYCENA == basis_.catalogue && PAR.IDCENY == 0) {
    sulrun::MSG_OSTRZEZENIE("Proszę wprowadzić cenę!");
    window->Select(kListaCen);
    return false;
  }
  return true;
}

}  // namespace kv
