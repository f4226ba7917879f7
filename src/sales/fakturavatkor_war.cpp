// FakturaVATKor_War: the variant editor of the corrective invoice (report 14) and of the
// intra-Community correction (49 and 66), layout P1$WINDOW of module kolva071. Its 47 keys in their
// key order, three of them without a control (read and written back as they were); for report 49
// the discount column's box is disabled; the swap of seller and buyer with a gap between them is
// warned about as it is saved.
#include <cstdint>

#include "frame/variant_dispatch.h"
#include "frame/variant_editor.h"
#include "platform/runtime/window.h"
#include "sales/fakturavat_war.h"
#include "sales/opcje_faktury.h"

namespace kv {

namespace {

// Holds the settings of one printout variant as members and registers them by name in the
// constructor, then adds a check on confirming and a rule for one report. A new setting needs a
// member and a registration call, plus a control in the layout if the user is to change it.
class FakturaVatKorWarWindow : public VariantEditorWindow {
 public:
  // The base class is built first and the members next, so each registration call in the body
  // receives a member that already holds its starting value. The calls run from top to bottom and
  // that sequence is the key order, so a new call must go where its key belongs.
  FakturaVatKorWarWindow(double reportNumber, double& variantId, std::string_view name)
      : VariantEditorWindow({.procedure = "FakturaVATKor_War", .module = "kolva071", .layout = "P1$WINDOW",
                             .focusHighlight = false},
                            reportNumber, variantId, name) {
    // No control name is passed here, nor for the next key or DrukujTylkoPozKor. The calls must
    // stay all the same, because they keep these stored values in the set.
    Key("DrukujDM", DRUKUJDM);
    Key("DrukujNaleznosci", DRUKUJNALEZNOSCI);
    Key("DrukujIKat", DRUKUJIKAT, "?PAR:DRUKUJIKAT");
    Key("DrukujPKW_SWW", DRUKUJPKW_SWW, "?PAR:DRUKUJPKW_SWW");
    Key("DrukujPracownika", DRUKUJPRACOWNIKA, "?PAR:DRUKUJPRACOWNIKA");
    // The control is called DRUKUJKOPIAORG while the key and the member say NapisKopiaOrg, so a
    // control name can't be derived from its key and has to be spelled out.
    Key("NapisKopiaOrg", NAPISKOPIAORG, "?PAR:DRUKUJKOPIAORG");
    Key("DrukujSpecZamKli", DRUKUJSPECZAMKLI, "?PAR:DRUKUJSPECZAMKLI");
    Key("DrukujSpecIlosci", DRUKUJSPECILOSCI, "?PAR:DRUKUJSPECILOSCI");
    Key("DrukujTylkoPozKor", DRUKUJTYLKOPOZKOR);
    Key("ZmianaSprzedawcyOdb", ZMIANASPRZEDAWCYODB, "?PAR:ZMIANASPRZEDAWCYODB");
    Key("DrukujIdKlienta", DRUKUJIDKLIENTA, "?PAR:DRUKUJIDKLIENTA");
    Key("DrukujKodyEgz", DRUKUJKODYEGZ, "?PAR:DRUKUJKODYEGZ");
    RowNumberList("KolumnaBold", KOLUMNABOLD, "?LISTABOLD", "?SHEET1", 2);
    ExtraFields("PolaDodatkowe", POLADODATKOWE, "?LIST3", "Dokument_handlowy");
    Key("PrzedPoPozycjach", PRZEDPOPOZYCJACH, "?PAR:PRZEDPOPOZYCJACH");
    Key("MarginesGorny", MARGINESGORNY, "?PAR:MARGINESGORNY");
    Key("MarginesBoczny", MARGINESBOCZNY, "?PAR:MARGINESBOCZNY");
    Key("DrukujUwagi", DRUKUJUWAGI, "?PAR:DRUKUJUWAGI");
    Key("BezPodpisow", BEZPODPISOW, "?PAR:BEZPODPISOW");
    Key("NrSeriiDataWaznosci", NRSERIIDATAWAZNOSCI, "?PAR:NRSERIIDATAWAZNOSCI");
    Key("PozycjeRozdzielajLinia", POZYCJEROZDZIELAJLINIA, "?PAR:POZYCJEROZDZIELAJLINIA");
    Key("UkryjRabat", UKRYJRABAT, "?PAR:UKRYJRABAT");
    // The one Key call that passes its own default, and the one whose member is text; the others
    // bind bytes or 32-bit integers.
    Key("Sortowanie", SORTOWANIE, "?PAR:SORTOWANIE", 0, kSortowanieDomyslne);
    Key("DrukujOpisPozycji", DRUKUJOPISPOZYCJI, "?PAR:DRUKUJOPISPOZYCJI");
    Key("DrukujDateDokFinFzal", DRUKUJDATEDOKFINFZAL, "?PAR:DRUKUJDATEDOKFINFZAL");
    Key("DataSprzedazyCiagla", DATASPRZEDAZYCIAGLA, "?PAR:DATASPRZEDAZYCIAGLA");
    Key("NieDrukujNazwyCD", NIEDRUKUJNAZWYCD, "?PAR:NIEDRUKUJNAZWYCD");
    Key("KontoSwift", KONTOSWIFT, "?PAR:KONTOSWIFT");
    Key("SklejajNazInd", SKLEJAJNAZIND, "?PAR:SKLEJAJNAZIND");
    Key("PozPrzedKorekta", POZPRZEDKOREKTA, "?PAR:POZPRZEDKOREKTA");
    Key("PozPoKorekcie", POZPOKOREKCIE, "?PAR:POZPOKOREKCIE");
    Key("DlugoscNazwyTxt", DLUGOSCNAZWYTXT, "?PAR:DLUGOSCNAZWYTXT");
    Key("ZaliczkaZadatek", ZALICZKAZADATEK, "?PAR:ZALICZKAZADATEK");
    Key("OdstepSprzNab", ODSTEPSPRZNAB, "?PAR:ODSTEPSPRZNAB");
    Key("Certyfikat", CERTYFIKAT, "?PAR:CERTYFIKAT");
    Key("UkryjPlatnika", UKRYJPLATNIKA, "?PAR:UKRYJPLATNIKA");
    Key("DrukujGodzine", DRUKUJGODZINE, "?PAR:DRUKUJGODZINE");
    Key("UkryjNrKorygowane", UKRYJNRKORYGOWANE, "?PAR:UKRYJNRKORYGOWANE");
    Key("DrukujAkcyze", DRUKUJAKCYZE, "?PAR:DRUKUJAKCYZE");
    Key("DrukujInfoKorZbiorcza", DRUKUJINFOKORZBIORCZA, "?PAR:DRUKUJINFOKORZBIORCZA");
    Key("DrukujProtokol", DRUKUJPROTOKOL, "?PAR:DRUKUJPROTOKOL");
    Key("DrukujKodKreskowy", DRUKUJKODKRESKOWY, "?PAR:DRUKUJKODKRESKOWY");
    Key("DrukujFakturaDlaRachunku", DRUKUJFAKTURADLARACHUNKU, "?PAR:DRUKUJFAKTURADLARACHUNKU");
    Key("UkryjFormePlatnosci", UKRYJFORMEPLATNOSCI, "?PAR:UKRYJFORMEPLATNOSCI");
    Key("UkryjKursDlaWalutowych", UKRYJKURSDLAWALUTOWYCH, "?PAR:UKRYJKURSDLAWALUTOWYCH");
    Key("ZamienNapisPlatnik", ZAMIENNAPISPLATNIK, "?PAR:ZAMIENNAPISPLATNIK");
    Key("CentrujNumer", CENTRUJNUMER, "?PAR:CENTRUJNUMER");
    // The lambda captures this and not the two values, so it reads the members when it runs.
    // Copies taken here would still be the zeros set at construction, and the check would ignore
    // what the user chose.
    OnConfirm([this] { OstrzezenieOdstepuSprzedawcyNabywcy(ZMIANASPRZEDAWCYODB, ODSTEPSPRZNAB); });
  }

 protected:
  void ReportRules() override {
    // Only the control is switched off; the member and its registration stay as they are. Report
    // 49 takes this branch, 14 and 66 don't. The control name must match the one given to Key for
    // UkryjRabat.
    if (ReportNumber() == kKorektaWnt) (*window)["?PAR:UKRYJRABAT"].Disable();
  }

 private:
  // Whole numbers this small are exact in a double, so comparing with == is reliable.
  static constexpr double kKorektaWnt = 49;

  // The members follow the key order, so they can be checked against the registrations. A byte
  // holds 0 to 255; a setting that can go beyond that needs std::int32_t, as the margins have.
  std::uint8_t DRUKUJDM = 0, DRUKUJNALEZNOSCI = 0, DRUKUJIKAT = 0, DRUKUJPKW_SWW = 0, DRUKUJPRACOWNIKA = 0,
               NAPISKOPIAORG = 0, DRUKUJSPECZAMKLI = 0, DRUKUJSPECILOSCI = 0, DRUKUJTYLKOPOZKOR = 0,
               ZMIANASPRZEDAWCYODB = 0, DRUKUJIDKLIENTA = 0, DRUKUJKODYEGZ = 0;
  std::int32_t KOLUMNABOLD = 0;
  String<10> POLADODATKOWE;
  std::uint8_t PRZEDPOPOZYCJACH = 0;
  std::int32_t MARGINESGORNY = 0, MARGINESBOCZNY = 0;
  std::uint8_t DRUKUJUWAGI = 0, BEZPODPISOW = 0, NRSERIIDATAWAZNOSCI = 0, POZYCJEROZDZIELAJLINIA = 0, UKRYJRABAT = 0;
  CString<31> SORTOWANIE;
  std::uint8_t DRUKUJOPISPOZYCJI = 0, DRUKUJDATEDOKFINFZAL = 0, DATASPRZEDAZYCIAGLA = 0, NIEDRUKUJNAZWYCD = 0,
               KONTOSWIFT = 0, SKLEJAJNAZIND = 0, POZPRZEDKOREKTA = 0, POZPOKOREKCIE = 0;
  std::int32_t DLUGOSCNAZWYTXT = 0;
  std::uint8_t ZALICZKAZADATEK = 0;
  std::int32_t ODSTEPSPRZNAB = 0;
  std::uint8_t CERTYFIKAT = 0, UKRYJPLATNIKA = 0, DRUKUJGODZINE = 0, UKRYJNRKORYGOWANE = 0, DRUKUJAKCYZE = 0,
               DRUKUJINFOKORZBIORCZA = 0, DRUKUJPROTOKOL = 0, DRUKUJKODKRESKOWY = 0, DRUKUJFAKTURADLARACHUNKU = 0,
               UKRYJFORMEPLATNOSCI = 0, UKRYJKURSDLAWALUTOWYCH = 0, ZAMIENNAPISPLATNIK = 0, CENTRUJNUMER = 0;
};

}  // namespace

// variantId travels on by reference, so an id assigned while the window runs reaches the caller.
std::string FakturaVATKor_War(double reportNumber, double& variantId, std::string_view name) {
  return RunVariantEditorWindow<FakturaVatKorWarWindow>(reportNumber, variantId, name);
}

KV_VARIANT_EDITOR("FakturaVATKor_War", FakturaVATKor_War);

}  // namespace kv
