/*
 * Lets the user edit a stored variant of the VAT register options in a window, one editor for
 * purchases and one for sales. Each constructor ties fields of the shared options record o to key
 * names and, for most, to window controls; the base class works from those ties. LoadData then
 * prepares the tips and the state of the rate controls before the window is displayed, and
 * Accepted keeps that state in step with the rate choice. The free functions at the end run the
 * windows and hand back a text.
 */
#include "registers/rejestr_vat_war.h"

#include <cstdint>

#include "frame/variant_dispatch.h"
#include "platform/runtime/window.h"
#include "registers/kontrahent_magazyn_war.h"
#include "registers/rejestr_vat.h"

namespace kv {

namespace {

// The marks of contractors every -1 variant of a side stands for.
constexpr std::int32_t kZaznaczeniZakupu = 9120;
// The same number is slotZaznaczonych in the sales registers' descriptions, so the two have to
// change together for the marks to be found.
constexpr std::int32_t kZaznaczeniSprzedazy = 10120;

std::string TipStawek(const char* przyklad) {
  return std::string("Wszystkie:\r\n  wszystkie aktywne zdefiniowane w systemie.\r\nUżywane na dokumentach: \r\n"
                     " takie, które wystąpiły na pozycjach dokumentów w zadanym okresie.\r\nWybrane:\r\n"
                     " takie, które użytkownik sam wyspecyfikował.\r\n (stawki oddzielone przecinkami np: ") +
         przyklad + ") ";
}

// Holds what both editors share: the options and the handling of the VAT rate list. The two
// example texts are kept as bare pointers, so they must outlive the window; the derived classes
// pass string literals.
class RejestrVatWar : public ContractorWarehouseEditor {
 public:
  RejestrVatWar(ShellOptions options, double reportNumber, double& variantId, std::string_view name,
                const char* przyklad, const char* przykladListy)
      : ContractorWarehouseEditor(std::move(options), reportNumber, variantId, name),
        przyklad_(przyklad),
        przykladListy_(przykladListy) {}

 protected:
  // The key values have to be loaded before this runs, as the sales override reads one of them
  // before calling here. RegulyStawek comes before Display so that the window opens with the rate
  // list already enabled or disabled to match the variant.
  void LoadData() override {
    LoadContractorAndWarehouse();
    (*window)["?PAR:STAWKIVAT"].SetTip(TipStawek(przykladListy_));
    (*window)["?PAR:STAWKI"].SetTip(std::string("Proszę wpisać stawki oddzielone przecinkami np:\r\n") + przyklad_);
    (*window)["?PROMPTSTAWKI"].SetText(std::string("Przykład: ") + przyklad_);
    RegulyStawek();
    window->Display();
  }
  void Accepted(int control) override {
    if (control == window->Number("?PAR:STAWKIVAT")) {
      // Update brings the new choice into o.STAWKIVAT first; without it RegulyStawek would still
      // judge by the old one.
      window->Update(control);
      RegulyStawek();
      return;
    }
    ContractorWarehouseEditor::Accepted(control);
  }

  rejestry::OpcjeRejestru o;

 private:
  // "wybrane": the rates typed in; the text stays either way.
  void RegulyStawek() {
    // Only the value 2 opens the list and shows its example; with other values the field is
    // disabled and the example hidden.
    const bool wybrane = o.STAWKIVAT == 2;
    (*window)["?PAR:STAWKI"].SetDisabled(!wybrane);
    (*window)["?PROMPTSTAWKI"].SetHidden(!wybrane);
  }

  const char* przyklad_;
  const char* przykladListy_;
};

class RejestrZakupuWar : public RejestrVatWar {
 public:
  RejestrZakupuWar(double reportNumber, double& variantId, std::string_view name)
      : RejestrVatWar({.procedure = "RejestrZakupu_War", .module = "rejestrvat_war", .layout = "RejestrZakupu_War"},
                      reportNumber, variantId, name, "22,7,NP,0", "22,7") {
    MarkedContractors(kZaznaczeniZakupu);
    // In save order (the load order of the product differs; reading has no effect of its own).
    ContractorKeys(o);
    WarehouseKeys(o, true);
    Key("KOREKTY", o.KOREKTY, "?PAR:KOREKTY");
    Key("DrukujFormePlatnosci", o.DRUKUJFORMEPLATNOSCI, "?PAR:DRUKUJFORMEPLATNOSCI");
    Key("StawkiVat", o.STAWKIVAT, "?PAR:STAWKIVAT");
    Key("Stawki", o.STAWKI, "?PAR:STAWKI");
    Key("Orientacja", o.ORIENTACJA, "?PAR:ORIENTACJA");
    Key("FormyPlatnosci", o.FORMYPLATNOSCI, "?PAR:FORMYPLATNOSCI");
  }
};

// The payment-form flag lives twice here: the key stores the text FORMAPLATNOSCI, while the box
// edits the number o.DRUKUJFORMEPLATNOSCI. LoadData turns text into number and the OnConfirm
// handler turns it back, so a change to one conversion needs the other changed as well.
class RejestrSprzedazyWar : public RejestrVatWar {
 public:
  RejestrSprzedazyWar(double reportNumber, double& variantId, std::string_view name)
      : RejestrVatWar(
            {.procedure = "RejestrSprzedazy_War", .module = "rejestrvat_war", .layout = "RejestrSprzedazy_War"},
            reportNumber, variantId, name, "23,7,NP,0", "23,7,NP,0") {
    MarkedContractors(kZaznaczeniSprzedazy);
    ContractorKeys(o);
    WarehouseKeys(o, true);
    Key("KOREKTY", o.KOREKTY, "?PAR:KOREKTY");
    Key("DokumentyFiskalizowane", o.DOKUMENTYFISKALIZOWANE, "?PAR:DOKUMENTYFISKALIZOWANE");
    Key("NieDrukujMarzy", o.NIEDRUKUJMARZY, "?PAR:NIEDRUKUJMARZY");
    Key("NieDrukujKosztu", o.NIEDRUKUJKOSZTU, "?PAR:NIEDRUKUJKOSZTU");
    // A text of 20 characters holding "1" or "0", shown by its box.
    OnConfirm([this] { FORMAPLATNOSCI = o.DRUKUJFORMEPLATNOSCI ? "1" : "0"; });
    KeyString("DrukujFormePlatnosci", FORMAPLATNOSCI);
    Key("FormyPlatnosci", o.FORMYPLATNOSCI, "?PAR:FORMYPLATNOSCI");
    Key("StawkiVat", o.STAWKIVAT, "?PAR:STAWKIVAT");
    Key("Stawki", o.STAWKI, "?PAR:STAWKI");
    Key("Orientacja", o.ORIENTACJA, "?PAR:ORIENTACJA");
    Key("MarzaZamiastKosztu", o.MARZAZAMIASTKOSZTU, "?PAR:MARZAZAMIASTKOSZTU");
    Key("TrybWewnetrzne", o.TRYBWEWNETRZNE, "?PAR:TRYBWEWNETRZNE");
    Key("PlatnikKontrahent", o.PLATNIKKONTRAHENT, "?PAR:PLATNIKKONTRAHENT");
    Key("Sortowanie", o.SORTOWANIE, "?PAR:SORTOWANIE");
    Key("GrupowaniePoTypie", o.GRUPOWANIEPOTYPIE, "?PAR:GRUPOWANIEPOTYPIE");
  }

 protected:
  void LoadData() override {
    // Reduces the stored text to 0 or 1, so "1" ticks the box. It has to precede the base
    // LoadData, which displays the window, and Use ties the box by hand because KeyString names no
    // control.
    o.DRUKUJFORMEPLATNOSCI = VariantNumber(FORMAPLATNOSCI.clip()) != 0 ? 1 : 0;
    window->Use("?PAR:DRUKUJFORMEPLATNOSCI", o.DRUKUJFORMEPLATNOSCI);
    (*window)["?PAR:MARZAZAMIASTKOSZTU"].SetTip(
        "Dla dokumentów VAT marża, można wydrukować\r\nwartość kwotową marży jaką uzyskano\r\n"
        "ze sprzedaży produktów marżowych.");
    RejestrVatWar::LoadData();
  }

 private:
  String<20> FORMAPLATNOSCI;
};

}  // namespace

std::string RejestrZakupu_War(double reportNumber, double& variantId, std::string_view name) {
  return RunVariantEditorWindow<RejestrZakupuWar>(reportNumber, variantId, name);
}
std::string RejestrSprzedazy_War(double reportNumber, double& variantId, std::string_view name) {
  return RunVariantEditorWindow<RejestrSprzedazyWar>(reportNumber, variantId, name);
}

// Registers the editors for variant dispatch under the same names their constructors give as
// procedure.
KV_VARIANT_EDITOR("RejestrZakupu_War", RejestrZakupu_War);
KV_VARIANT_EDITOR("RejestrSprzedazy_War", RejestrSprzedazy_War);

}  // namespace kv
