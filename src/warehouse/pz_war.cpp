// PZ_War: the variant editor of the receipt document printout (PZ_Rap; reports 4, 16, 53 and 57)
// and of the collective receipt (PZ_Zbiorcze_Rap, report 58), layout PZ_War of module kolva070: its
// 30 keys in save order. "Numer katalogowy + kod kreskowy" puts the identifier on a second line;
// report 16 prints no contractor id; the collective receipt has no contractor, remarks, VAT date,
// stock, bar code or extra fields, and saves those keys as 0.
#include "frame/variant_dispatch.h"
#include "platform/runtime/window.h"
#include "warehouse/edytor_wydruku_magazynowego.h"
#include "warehouse/warianty_war.h"

namespace kv {

const std::vector<KluczWariantu>& KluczePZ_War() {
  static const std::vector<KluczWariantu> klucze = {
      {"Wycena"}, {"IdCeny"}, {"DrukujOpisWyceny"}, {"Lokalizacja"}, {"DrukujSpecZamKli"}, {"DrukujSpecIlosci"},
      {"DrukujIndeks"}, {"DrukujPracownika"}, {"DrukujIdKlienta"}, {"Sortowanie"}, {"DrukujKodyEgz"},
      {"PolaDodatkowe"}, {"PrzedPoPozycjach"}, {"DrukujGodzine"}, {"DrukujNrSerii"}, {"DrukujDateWaznosci"},
      {"DrukujPKW_SWW"}, {"DrukujUwagi"}, {"Identw2Linii"}, {"PozycjeRozdzielajLinia"}, {"DlugoscNazwyTxt"},
      {"DrukujOpisPozycji"}, {"NieDrukujNazwyCD"}, {"DrukujVat"}, {"Margines górny"}, {"Margines boczny"}, {"Logo"},
      {"DrukujStan"}, {"DrukujKodKreskowy"}, {"DrukujDateVAT"}};
  return klucze;
}

namespace {

class PzWarWindow : public WarehouseVariantEditor {
 public:
  PzWarWindow(double reportNumber, double& variantId, std::string_view name)
      : WarehouseVariantEditor({.procedure = "PZ_War", .module = "kolva070", .layout = "PZ_War"}, reportNumber,
                               variantId, name, {.catalogue = 1}) {
    Keys(KluczePZ_War());
  }

 protected:
  void NumberRules() override {
    if (ReportNumber() == 16) {
      PAR.DRUKUJIDKLIENTA = 0;
      (*window)["?PAR:DRUKUJIDKLIENTA"].Disable();
    }
    if (ReportNumber() == 58) {
      PAR.DRUKUJIDKLIENTA = PAR.DRUKUJUWAGI = PAR.DRUKUJDATEVAT = PAR.DRUKUJSTAN = PAR.DRUKUJKODKRESKOWY = 0;
      for (const char* c : {"?PAR:DRUKUJIDKLIENTA", "?PAR:DRUKUJUWAGI", "?PAR:DRUKUJDATEVAT", "?PAR:DRUKUJSTAN",
                            "?PAR:DRUKUJKODKRESKOWY"})
        (*window)[c].Hide();
      PAR.POLADODATKOWE = "0";
      PAR.PRZEDPOPOZYCJACH = 0;
      FillExtraFields();
      (*window)["?TABPOLA"].Disable();
    }
  }
  void Accepted(int control) override {
    if (control == window->Number("?PAR:DRUKUJINDEKS")) {
      window->Update(control);
      if (PAR.DRUKUJINDEKS == 4) {  // "Numer katalogowy + kod kreskowy": the code on a line of its own
        PAR.IDENTW2LINII = 1;
        window->Display();
      }
    }
    WarehouseVariantEditor::Accepted(control);
  }
};

}  // namespace

std::string PZ_War(double reportNumber, double& variantId, std::string_view name) {
  return RunVariantEditorWindow<PzWarWindow>(reportNumber, variantId, name);
}

KV_VARIANT_EDITOR("PZ_War", PZ_War);

}  // namespace kv
