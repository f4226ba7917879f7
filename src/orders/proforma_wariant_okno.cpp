// ProFormaWariantOkno: the variant editor of the pro forma invoice (203) and of the order
// confirmation (205). Like ZD_WariantyOkno, with the symbol column, the SWIFT code, the client's
// order number, "dokument" instead of "faktura", the masked VAT total, and without margins; the
// catalogue bar code ("KodKreskowy") has no control and is saved back as loaded. Its keys in save
// order; its controls ?PAR: and the field (a radio ?PAR:<FIELD>:<value>), ?KOLUMNY,
// ?LISTASORTOWANIA, ?LIST3.
#include "frame/variant_dispatch.h"
#include "orders/edytor_opcji_zamowien.h"
#include "orders/warianty_zamowien.h"
#include "platform/runtime/window.h"

namespace kv {

namespace {

using zamowienia::EdytorOpcjiZamowien;

class ProFormaWariantOknoWindow : public EdytorOpcjiZamowien {
 public:
  ProFormaWariantOknoWindow(double reportNumber, double& variantId, std::string_view name)
      : EdytorOpcjiZamowien(
            {.procedure = "ProFormaWariantOkno", .module = "proforma_wariant_okno", .layout = "ProFormaWariantOkno"},
            reportNumber, variantId, name) {
    Klucze({{"CENY", ""},
            {"INDEKS"},
            {"SUMA", ""},
            {"BOLD_NAZWA", "?KOLUMNY"},
            {"BOLD_INDEKS"},
            {"BRUTTO", ""},
            {"SYMBOL"},
            {"KODKRESKOWY", ""},
            {"UWAGI"},
            {"IDKLIENTA"},
            {"OPIS_POZYCJI"},
            {"DRUKUJKODYEGZ"},
            {"SORTOWANIE", "?LISTASORTOWANIA"},
            {"DRUKUJPRACOWNIKA"},
            {"NIEDRUKUJNAZWYCD"},
            {"KONTOSWIFT"},
            {"UKRYJKOLUMNERABATU"},
            {"DRUKUJNRZAMKLIENTA"},
            {"DRUKUJNUMEROFERTY", ""},
            {"DRUKUJMIEJSCEDOSTAWY"},
            {"DRUKUJDOKZAMIASTFAKT"},
            {"UKRYJPODSUMVAT"},
            {"DRUKUJKODKRESKOWY"},
            {"DRUKUJSPOSOBZAPLATY"},
            {"DRUKUJTERMINPLATNOSCI"},
            {"POLADODATKOWE"},
            {"PRZEDPOPOZYCJACH"},
            {"DRUKUJWAGE"}});
  }

 protected:
  void ReportRules() override {
    using R = Regula;
    // The SWIFT code is hidden, as the other two checks the confirmation does not print: its
    // value is neither saved nor used there.
    Zastosuj({{"?GROUPBOLD", "BOLD_NAZWA", R::Wylacza},
              {"?GROUPSORTOWANIE", "SORTOWANIE", R::Wylacza},
              {"?PAR:INDEKS", "INDEKS", R::Wylacza},
              {"?PAR:KONTOSWIFT", "KONTOSWIFT", R::Ukrywa},
              {"?PAR:DRUKUJNRZAMKLIENTA", "DRUKUJNRZAMKLIENTA", R::Ukrywa},
              {"?PAR:DRUKUJNRZAMKLIENTA", "DRUKUJNRZAMKLIENTA", R::Wylacza},
              {"?PAR:DRUKUJDOKZAMIASTFAKT", "DRUKUJDOKZAMIASTFAKT", R::Ukrywa},
              {"?PAR:DRUKUJDOKZAMIASTFAKT", "DRUKUJDOKZAMIASTFAKT", R::Wylacza},
              {"?PAR:DRUKUJKODYEGZ", "DRUKUJKODYEGZ", R::Wylacza},
              {"?PAR:DRUKUJSPOSOBZAPLATY", "DRUKUJSPOSOBZAPLATY", R::Pokazuje},
              {"?PAR:DRUKUJTERMINPLATNOSCI", "DRUKUJTERMINPLATNOSCI", R::Pokazuje},
              {"?PAR:DRUKUJWAGE", "DRUKUJWAGE", R::Pokazuje},
              {"?TAB2", "POLADODATKOWE", R::Ukrywa}});
    DomyslneSortowanie();
    RegulyIndeksu(false);
    if (Ma("BOLD_NAZWA")) KolumnyPogrubienia({"LP liczba porządkowa", "Nazwa towaru lub usługi", "Symbol"});
    else KolumnyPogrubienia({});
  }
};

}  // namespace

std::string ProFormaWariantOkno(double reportNumber, double& variantId, std::string_view name) {
  return RunVariantEditorWindow<ProFormaWariantOknoWindow>(reportNumber, variantId, name);
}

KV_VARIANT_EDITOR("ProFormaWariantOkno", ProFormaWariantOkno);

}  // namespace kv
