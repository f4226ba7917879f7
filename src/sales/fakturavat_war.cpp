// FakturaVAT_War: the variant editor of the VAT invoice and the bill (reports 1 and 23) and of the
// intra-Community invoice (48 and 65), layout P1$WINDOW of module kolva052. Its 56 keys in their key
// order; the bill's invoice title only for report 23; for report 48 the options the
// intra-Community invoice does not print are cleared and disabled; the swap of seller and buyer
// with a gap between them is warned about as it is saved.
#include "sales/fakturavat_war.h"

#include <cstdint>

#include "frame/variant_dispatch.h"
#include "frame/variant_editor.h"
#include "platform/runtime/window.h"
#include "platform/sulrun/messages.h"
#include "sales/opcje_faktury.h"

namespace kv {

// Both conditions must hold: a swap with gap 0, or a gap without a swap, stays silent. The
// function returns nothing, so it can warn but not stop the saving.
void OstrzezenieOdstepuSprzedawcyNabywcy(std::int32_t zamiana, std::int32_t odstep) {
  if (zamiana == 1 && odstep > 0)
    sulrun::MSG_OSTRZEZENIE(
        "W przypadku zamiany Sprzedawcy z Nabywcą|parametr odstępu w mm nie będzie miał|wpływu na postać wydruku!");
}

namespace {

// The constructor ties each key name to a field and a window control, ReportRules adapts the
// controls to the report number, and the base class does the editing. Adding a key takes a field,
// a Key line here and a control in the layout.
class FakturaVatWarWindow : public VariantEditorWindow {
 public:
  // The body runs after the field initialisers below, so each field is handed over at its default
  // of 0 or empty. The order of the calls is the key order, so the place of a new key matters.
  FakturaVatWarWindow(double reportNumber, double& variantId, std::string_view name)
      : VariantEditorWindow({.procedure = "FakturaVAT_War", .module = "kolva052", .layout = "P1$WINDOW",
                             .focusHighlight = false},
                            reportNumber, variantId, name) {
    Key("DrukujDM", DRUKUJDM, "?PAR:DRUKUJDM");
    Key("DrukujNaleznosci", DRUKUJNALEZNOSCI, "?PAR:DRUKUJNALEZNOSCI");
    Key("DrukujIKat", DRUKUJIKAT, "?PAR:DRUKUJIKAT");
    Key("DrukujPKW_SWW", DRUKUJPKW_SWW, "?PAR:DRUKUJPKW_SWW");
    Key("DrukujPracownika", DRUKUJPRACOWNIKA, "?PAR:DRUKUJPRACOWNIKA");
    // Key and control names differ here: the control is called DRUKUJKOPIAORG, and ReportRules has
    // to use that name.
    Key("NapisKopiaOrg", NAPISKOPIAORG, "?PAR:DRUKUJKOPIAORG");
    Key("DrukujSpecZamKli", DRUKUJSPECZAMKLI, "?PAR:DRUKUJSPECZAMKLI");
    Key("DrukujSpecIlosci", DRUKUJSPECILOSCI, "?PAR:DRUKUJSPECILOSCI");
    Key("ZmianaSprzedawcyOdb", ZMIANASPRZEDAWCYODB, "?PAR:ZMIANASPRZEDAWCYODB");
    Key("DrukujIdKlienta", DRUKUJIDKLIENTA, "?PAR:DRUKUJIDKLIENTA");
    Key("DrukujKodyEgz", DRUKUJKODYEGZ, "?PAR:DRUKUJKODYEGZ");
    // The fourth argument is the report a key is limited to, as for DrukujFakturaDlaRachunku; 0
    // sets no such limit and is written out here just to reach the default order in fifth place.
    Key("Sortowanie", SORTOWANIE, "?PAR:SORTOWANIE", 0, kSortowanieDomyslne);
    RowNumberList("KolumnaBold", KOLUMNABOLD, "?LISTABOLD", "?SHEET1", 2);
    // Dokument_handlowy is also the name Zakonczenie gives to KLASYFIKATORY_RAPORT when it prints
    // these fields, so the two have to agree.
    ExtraFields("PolaDodatkowe", POLADODATKOWE, "?LIST3", "Dokument_handlowy");
    Key("PrzedPoPozycjach", PRZEDPOPOZYCJACH, "?PAR:PRZEDPOPOZYCJACH");
    Key("MarginesGorny", MARGINESGORNY, "?PAR:MARGINESGORNY");
    Key("MarginesBoczny", MARGINESBOCZNY, "?PAR:MARGINESBOCZNY");
    Key("DrukujOpisWyceny", DRUKUJOPISWYCENY, "?PAR:DRUKUJOPISWYCENY");
    Key("DrukujWage", DRUKUJWAGE, "?PAR:DRUKUJWAGE");
    Key("DrukujInfCeneNB", DRUKUJINFCENENB, "?PAR:DRUKUJINFCENENB");
    Key("DrukujUwagi", DRUKUJUWAGI, "?PAR:DRUKUJUWAGI");
    Key("BezPodpisow", BEZPODPISOW, "?PAR:BEZPODPISOW");
    Key("NrSeriiDataWaznosci", NRSERIIDATAWAZNOSCI, "?PAR:NRSERIIDATAWAZNOSCI");
    Key("PozycjeRozdzielajLinia", POZYCJEROZDZIELAJLINIA, "?PAR:POZYCJEROZDZIELAJLINIA");
    Key("UkryjRabat", UKRYJRABAT, "?PAR:UKRYJRABAT");
    Key("Podsumowanie2Fzal", PODSUMOWANIE2FZAL, "?PAR:PODSUMOWANIE2FZAL");
    Key("DrukujOpisPozycji", DRUKUJOPISPOZYCJI, "?PAR:DRUKUJOPISPOZYCJI");
    Key("DrukujDateDokFinFzal", DRUKUJDATEDOKFINFZAL, "?PAR:DRUKUJDATEDOKFINFZAL");
    Key("DataSprzedazyCiagla", DATASPRZEDAZYCIAGLA, "?PAR:DATASPRZEDAZYCIAGLA");
    Key("DrukujKGO", DRUKUJKGO, "?PAR:DRUKUJKGO");
    Key("NieDrukujNazwyCD", NIEDRUKUJNAZWYCD, "?PAR:NIEDRUKUJNAZWYCD");
    Key("KontoSwift", KONTOSWIFT, "?PAR:KONTOSWIFT");
    Key("SklejajNazInd", SKLEJAJNAZIND, "?PAR:SKLEJAJNAZIND");
    Key("DrukujZaliczki", DRUKUJZALICZKI, "?PAR:DRUKUJZALICZKI");
    Key("DlugoscNazwyTxt", DLUGOSCNAZWYTXT, "?PAR:DLUGOSCNAZWYTXT");
    Key("ZaliczkaZadatek", ZALICZKAZADATEK, "?PAR:ZALICZKAZADATEK");
    Key("DrukujKwoteRabatu", DRUKUJKWOTERABATU, "?PAR:DRUKUJKWOTERABATU");
    Key("OdstepSprzNab", ODSTEPSPRZNAB, "?PAR:ODSTEPSPRZNAB");
    Key("Certyfikat", CERTYFIKAT, "?PAR:CERTYFIKAT");
    Key("UkryjPlatnika", UKRYJPLATNIKA, "?PAR:UKRYJPLATNIKA");
    // The lambda captures this and reads both fields when it is called, so it judges the values at
    // that moment, not the zeros present while the window is being built.
    OnConfirm([this] { OstrzezenieOdstepuSprzedawcyNabywcy(ZMIANASPRZEDAWCYODB, ODSTEPSPRZNAB); });
    Key("DrukujGodzine", DRUKUJGODZINE, "?PAR:DRUKUJGODZINE");
    Key("DopisekWDT", DOPISEKWDT, "?PAR:DOPISEKWDT");
    Key("OpisKursuCenWal", OPISKURSUCENWAL, "?PAR:OPISKURSUCENWAL");
    Key("DrukujAkcyze", DRUKUJAKCYZE, "?PAR:DRUKUJAKCYZE");
    Key("NaleznosciKontrPlat", NALEZNOSCIKONTRPLAT, "?PAR:NALEZNOSCIKONTRPLAT");
    Key("PunktyProgLojal", PUNKTYPROGLOJAL, "?PAR:PUNKTYPROGLOJAL");
    Key("DrukujDokFin", DRUKUJDOKFIN, "?PAR:DRUKUJDOKFIN");
    Key("PunktyProgLojalBezWart", PUNKTYPROGLOJALBEZWART, "?PAR:PUNKTYPROGLOJALBEZWART");
    Key("DrukujKodKreskowy", DRUKUJKODKRESKOWY, "?PAR:DRUKUJKODKRESKOWY");
    Key("DrukujMomenty", DRUKUJMOMENTY, "?PAR:DRUKUJMOMENTY");
    Key("NieDrukujDatyDostawy", NIEDRUKUJDATYDOSTAWY, "?PAR:NIEDRUKUJDATYDOSTAWY");
    Key("DrukujFakturaDlaRachunku", DRUKUJFAKTURADLARACHUNKU, "?PAR:DRUKUJFAKTURADLARACHUNKU", kRaportRachunku);
    Key("DrukujMarzaUrzedowa", DRUKUJMARZAURZEDOWA, "?PAR:DRUKUJMARZAURZEDOWA");
    Key("UkryjFormePlatnosci", UKRYJFORMEPLATNOSCI, "?PAR:UKRYJFORMEPLATNOSCI");
    Key("ZamienNapisPlatnik", ZAMIENNAPISPLATNIK, "?PAR:ZAMIENNAPISPLATNIK");
    Key("CentrujNumer", CENTRUJNUMER, "?PAR:CENTRUJNUMER");
  }

 protected:
  // The rules go by exact numbers: 23 and 48 are changed, while 1 and 65 pass through untouched.
  // Comparing doubles with == holds here because whole numbers of this size are exact.
  void ReportRules() override {
    if (ReportNumber() == kRaportRachunku) (*window)["?PAR:DRUKUJFAKTURADLARACHUNKU"].Unhide();
    if (ReportNumber() == kRaportWnt) {
      // What the intra-Community invoice does not print: cleared, and not to be changed.
      NAPISKOPIAORG = 0;
      // While this is 0, the warning on confirming stays silent whatever gap is entered.
      ZMIANASPRZEDAWCYODB = 0;
      BEZPODPISOW = 0;
      for (const char* control :
           {"?PAR:DRUKUJKOPIAORG", "?PAR:ZMIANASPRZEDAWCYODB", "?PAR:BEZPODPISOW", "?PAR:UKRYJRABAT", "?PAR:DOPISEKWDT",
            "?PAR:OPISKURSUCENWAL", "?PAR:POZYCJEROZDZIELAJLINIA", "?PAR:CENTRUJNUMER", "?PAR:DRUKUJAKCYZE",
            "?PAR:DRUKUJMARZAURZEDOWA", "?PAR:ZAMIENNAPISPLATNIK", "?PAR:DRUKUJNALEZNOSCI", "?PAR:DRUKUJKGO",
            "?PAR:KONTOSWIFT"})
        (*window)[control].Disable();
    }
  }
  void LoadData() override {
    for (const char* list : {"?PAR:SORTOWANIE", "?PAR:ZALICZKAZADATEK"}) (*window)[list].SetRowHeight(11);
  }

 private:
  // Kept as double to match ReportNumber and the reportNumber the constructor takes.
  static constexpr double kRaportRachunku = 23;
  static constexpr double kRaportWnt = 48;

  // Bytes, but not all of them plain yes/no switches: the printout tests DrukujPKW_SWW for 3,
  // DrukujKGO for 1 and 3, DrukujNaleznosci for 1 and 2, and PunktyProgLojal for 2 and 3. A change
  // to bool would lose those choices.
  std::uint8_t DRUKUJDM = 0, DRUKUJNALEZNOSCI = 0, DRUKUJIKAT = 0, DRUKUJPKW_SWW = 0, DRUKUJPRACOWNIKA = 0,
               NAPISKOPIAORG = 0, DRUKUJSPECZAMKLI = 0, DRUKUJSPECILOSCI = 0, ZMIANASPRZEDAWCYODB = 0,
               DRUKUJIDKLIENTA = 0, DRUKUJKODYEGZ = 0;
  CString<31> SORTOWANIE;
  std::int32_t KOLUMNABOLD = 0;
  String<10> POLADODATKOWE;
  std::uint8_t PRZEDPOPOZYCJACH = 0;
  // Full integers, so a value above 255 fits, which the byte fields could not hold.
  std::int32_t MARGINESGORNY = 0, MARGINESBOCZNY = 0;
  std::uint8_t DRUKUJOPISWYCENY = 0, DRUKUJWAGE = 0, DRUKUJINFCENENB = 0, DRUKUJUWAGI = 0, BEZPODPISOW = 0,
               NRSERIIDATAWAZNOSCI = 0, POZYCJEROZDZIELAJLINIA = 0, UKRYJRABAT = 0, PODSUMOWANIE2FZAL = 0,
               DRUKUJOPISPOZYCJI = 0, DRUKUJDATEDOKFINFZAL = 0, DATASPRZEDAZYCIAGLA = 0, DRUKUJKGO = 0,
               NIEDRUKUJNAZWYCD = 0, KONTOSWIFT = 0, SKLEJAJNAZIND = 0, DRUKUJZALICZKI = 0;
  // 0 means no width of its own: UstawUkladFaktury then starts from 26, and it uses the value only
  // in text mode.
  std::int32_t DLUGOSCNAZWYTXT = 0;
  std::uint8_t ZALICZKAZADATEK = 0, DRUKUJKWOTERABATU = 0;
  std::int32_t ODSTEPSPRZNAB = 0;
  std::uint8_t CERTYFIKAT = 0, UKRYJPLATNIKA = 0, DRUKUJGODZINE = 0, DOPISEKWDT = 0, OPISKURSUCENWAL = 0,
               DRUKUJAKCYZE = 0, NALEZNOSCIKONTRPLAT = 0, PUNKTYPROGLOJAL = 0, DRUKUJDOKFIN = 0,
               PUNKTYPROGLOJALBEZWART = 0, DRUKUJKODKRESKOWY = 0, DRUKUJMOMENTY = 0, NIEDRUKUJDATYDOSTAWY = 0,
               DRUKUJFAKTURADLARACHUNKU = 0, DRUKUJMARZAURZEDOWA = 0, UKRYJFORMEPLATNOSCI = 0, ZAMIENNAPISPLATNIK = 0,
               CENTRUJNUMER = 0;
};

}  // namespace

// variantId is passed on by reference, so the window can hand a changed id back to the caller
// besides the returned text.
std::string FakturaVAT_War(double reportNumber, double& variantId, std::string_view name) {
  return RunVariantEditorWindow<FakturaVatWarWindow>(reportNumber, variantId, name);
}

// Ties the function to its name as text, the same name the window gives as its procedure, so the
// two strings should be kept alike.
KV_VARIANT_EDITOR("FakturaVAT_War", FakturaVAT_War);

}  // namespace kv
