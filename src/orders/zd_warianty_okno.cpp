// ZD_WariantyOkno: the variant editor of the order printouts but the pro forma. The loader tells
// which options belong to the report number: the window shows and writes only those. Its keys in
// save order; its controls ?PAR: and the field (a radio ?PAR:<FIELD>:<value>), the bold column
// ?KOLUMNY, the sorting ?LISTASORTOWANIA, the extra fields ?LIST3.
#include "frame/variant_dispatch.h"
#include "orders/edytor_opcji_zamowien.h"
#include "orders/warianty_zamowien.h"
#include "platform/runtime/window.h"

namespace kv {

namespace {

using zamowienia::EdytorOpcjiZamowien;

class ZdWariantyOkno : public EdytorOpcjiZamowien {
 public:
  ZdWariantyOkno(double reportNumber, double& variantId, std::string_view name)
      : EdytorOpcjiZamowien({.procedure = "ZD_WariantyOkno", .module = "zd_warianty_okno", .layout = "ZD_WariantyOkno"},
                            reportNumber, variantId, name) {
    Klucze({{"CENY"},
            {"INDEKS"},
            {"SUMA"},
            {"BOLD_NAZWA", "?KOLUMNY"},
            {"BOLD_INDEKS"},
            {"BRUTTO"},
            {"KODKRESKOWY"},
            {"UWAGI"},
            {"OPIS_POZYCJI"},
            {"IDKLIENTA"},
            {"DRUKUJKODYEGZ"},
            {"SORTOWANIE", "?LISTASORTOWANIA"},
            {"SKLEJAJNAZIND"},
            {"DRUKUJPRACOWNIKA"},
            {"NIEDRUKUJNAZWYCD"},
            {"DRUKUJZAMAWIAJACEGO"},
            {"DRUKUJNRZAMKLIENTA", ""},
            {"DRUKUJNUMEROFERTY"},
            {"UKRYJKOLUMNERABATU"},
            {"ODGORY"},
            {"ODLEWEJ"},
            {"POLADODATKOWE"},
            {"PRZEDPOPOZYCJACH"},
            {"POZYCJEROZDZIELAJLINIA"},
            {"DRUKUJMIEJSCEDOSTAWY"},
            {"LOKALIZACJA"},
            {"DRUKUJNAZWYORYG"},
            {"UKRYJTERMIN"},
            {"DRUKUJSPECILOSCI"},
            {"DRUKUJKODKRESKOWY"},
            {"DRUKUJSPOSOBZAPLATY"},
            {"DRUKUJTERMINPLATNOSCI"},
            {"DRUKUJWAGE"}});
  }

 protected:
  void ReportRules() override {
    using R = Regula;
    Zastosuj({{"?PAR:CENY", "CENY", R::Wylacza},
              {"?PAR:SUMA", "SUMA", R::Wylacza},
              {"?PAR:UWAGI", "UWAGI", R::Wylacza},
              {"?GROUPBOLD", "BOLD_NAZWA", R::Wylacza},
              {"?PAR:BRUTTO", "BRUTTO", R::Wylacza},
              {"?GROUPPOZYCJE", "SORTOWANIE", R::Wylacza},
              {"?PAR:OPIS_POZYCJI", "OPIS_POZYCJI", R::Ukrywa},
              {"?PAR:INDEKS", "INDEKS", R::Wylacza},
              {"?PAR:NIEDRUKUJNAZWYCD", "NIEDRUKUJNAZWYCD", R::Ukrywa},
              {"?PAR:DRUKUJNUMEROFERTY", "DRUKUJNUMEROFERTY", R::Pokazuje},
              {"?PAR:DRUKUJNUMEROFERTY", "DRUKUJNUMEROFERTY", R::Wlacza},
              {"?PAR:UKRYJKOLUMNERABATU", "UKRYJKOLUMNERABATU", R::Pokazuje},
              {"?PAR:UKRYJTERMIN", "UKRYJTERMIN", R::Pokazuje},
              {"?PAR:LOKALIZACJA", "LOKALIZACJA", R::Pokazuje},
              {"?PAR:DRUKUJKODKRESKOWY", "DRUKUJKODKRESKOWY", R::Pokazuje},
              {"?PAR:KODKRESKOWY", "KODKRESKOWY", R::Wylacza},
              {"?PAR:DRUKUJNAZWYORYG", "DRUKUJNAZWYORYG", R::Pokazuje},
              {"?PAR:IDKLIENTA", "IDKLIENTA", R::Wylacza},
              {"?PAR:DRUKUJKODYEGZ", "DRUKUJKODYEGZ", R::Wylacza},
              {"?PAR:DRUKUJPRACOWNIKA", "DRUKUJPRACOWNIKA", R::Ukrywa},
              {"?PAR:DRUKUJZAMAWIAJACEGO", "DRUKUJZAMAWIAJACEGO", R::Ukrywa},
              {"?PAR:DRUKUJMIEJSCEDOSTAWY", "DRUKUJMIEJSCEDOSTAWY", R::Pokazuje},
              {"?PAR:DRUKUJSPOSOBZAPLATY", "DRUKUJSPOSOBZAPLATY", R::Pokazuje},
              {"?PAR:DRUKUJTERMINPLATNOSCI", "DRUKUJTERMINPLATNOSCI", R::Pokazuje},
              {"?PAR:DRUKUJSPECILOSCI", "DRUKUJSPECILOSCI", R::Pokazuje},
              {"?PAR:DRUKUJWAGE", "DRUKUJWAGE", R::Pokazuje},
              {"?TAB2", "POLADODATKOWE", R::Ukrywa}});
    // A number without options saves nothing of the printout's settings either.
    if (!MaOpcje()) (*window)["?TAB3"].Hide();
    DomyslneSortowanie();
    RegulyCen(false);
    RegulyIndeksu(false);
    if (Ma("BOLD_NAZWA")) KolumnyPogrubienia(KolumnyNumeru());
    // What the number does not print is shown as it prints: with prices and totals, net and gross,
    // without remarks, bar codes or descriptions.
    if (!Ma("CENY")) PG.CENY = PG.SUMA = 1;
    if (!Ma("BRUTTO")) PG.BRUTTO = 1;
    if (!Ma("UWAGI")) PG.UWAGI = 0;
    if (!Ma("KODKRESKOWY")) PG.KODKRESKOWY = 0;
    if (!Ma("OPIS_POZYCJI")) PG.OPIS_POZYCJI = 0;
  }

  void Accepted(int control) override {
    if (control == window->Number("?PAR:CENY")) {
      window->Update(control);
      RegulyCen(true);
      window->Display();
    }
    EdytorOpcjiZamowien::Accepted(control);
  }

 private:
  // "C&eny" and "&podsumowanie" belong to printed prices. Ticking "&ceny" ticks the summary; a
  // variant opened with prices keeps the summary it was saved with.
  void RegulyCen(bool zmiana) {
    runtime::Control& rodzaje = (*window)["?PAR:BRUTTO"];
    runtime::Control& suma = (*window)["?PAR:SUMA"];
    if (PG.CENY == 1) {
      if (Ma("BRUTTO")) rodzaje.Enable();
      if (Ma("SUMA")) {
        suma.Enable();
        if (zmiana) PG.SUMA = 1;
      }
    } else {
      PG.BRUTTO = PG.SUMA = 0;
      rodzaje.Disable();
      suma.Disable();
    }
  }

  // The columns of the printout that may be printed in bold.
  std::vector<std::string_view> KolumnyNumeru() const {
    const double n = ReportNumber();
    if (n == 201 || n == 202 || n == 204) return {"LP liczba porządkowa", "Nazwa towaru lub usługi"};
    if (n == 206) return {"Numer zamówienia", "Data wystawienia", "Termin realizacji", "Kontrahent"};
    if (n == 207) return {"LP liczba porządkowa", "Nazwa towaru lub usługi", "Zamówiono", "Zrealizowano"};
    return {};
  }
};

}  // namespace

std::string ZD_WariantyOkno(double reportNumber, double& variantId, std::string_view name) {
  return RunVariantEditorWindow<ZdWariantyOkno>(reportNumber, variantId, name);
}

KV_VARIANT_EDITOR("ZD_WariantyOkno", ZD_WariantyOkno);

}  // namespace kv
