// SaldaRozliczWariantOkno: "Edycja wariantu" of the balances of settlements (module kolva160), the
// variant editor of reports 104 and 107 on the editor pattern (docs/launch.md). Its own: the
// period controls. The list "Zakres" offers the family's 23 named periods; a preset fills the dates
// (a month or a quarter of the year box, "starsze niż" the days box), typed dates or dates from
// the calendar make it "dowolny zakres", the year moves both dates into it, the days move the end.
// Without "Zakres dat niezależny od ustawień w programie" the period controls show the program's
// period, disabled, and the variant keeps the period keys it had. An end before the start is
// refused on "Zatwierdź".
#include "receivables/saldarozliczwariantokno.h"

#include <cstdint>

#include "frame/variant_dispatch.h"
#include "frame/variant_editor.h"
#include "platform/db/collation.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/events.h"
#include "platform/runtime/utf8.h"
#include "platform/sulrun/calendar.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/text.h"
#include "receivables/saldo_rozliczen.h"

namespace kv {

namespace {

using namespace salda;

constexpr const char* kOkresowe[] = {"?GRUPAOKRESU", "?_ZAKRES", "?_DATA_OD", "?_DATA_DO", "?KALENDARZOD",
                                     "?KALENDARZDO", "?_ROK",     "?_DNI"};

class SaldaRozliczWariant : public VariantEditorWindow {
 public:
  SaldaRozliczWariant(double reportNumber, double& variantId, std::string_view name)
      : VariantEditorWindow({.procedure = "SaldaRozliczWariantOkno", .module = "kolva160",
                             .layout = "SaldaRozliczWariantOkno"},
                            reportNumber, variantId, name) {
    Key(kKluczCzyZakresDat, PAR.CZY_ZAKRES_DAT, "?PAR:CZY_ZAKRES_DAT");
    // The variant's own period is saved as shown; without it the period keys stay as loaded.
    OnConfirm([this] {
      if (PAR.CZY_ZAKRES_DAT != 1) return;
      PAR.ZAKRES_DAT = ZAKRES.clip();
      PAR.ZAKRES_DAT_OD = DATA_OD;
      PAR.ZAKRES_DAT_DO = DATA_DO;
    });
    Key(kKluczZakresDat, PAR.ZAKRES_DAT);
    Key(kKluczZakresDatOd, PAR.ZAKRES_DAT_OD);
    Key(kKluczZakresDatDo, PAR.ZAKRES_DAT_DO);
    Key(kKluczPominPozycjeZerowe, PAR.CZY_POZYCJE, "?PAR:CZY_POZYCJE");
    Key(kKluczZamienZeraNaSpacje, PAR.DRUKUJWSZ, "?PAR:DRUKUJWSZ");
    Key(kKluczOdbiorcaDostawca, PAR.ODBIORCADOSTAWCA, "?PAR:ODBIORCADOSTAWCA");
    Key(kKluczSaldoWalutowe, PAR.SALDOWALUTOWE, "?PAR:SALDOWALUTOWE");
  }

 protected:
  // The period controls from the variant (its own period) or from the program's period.
  void LoadData() override {
    window->Use("?_ZAKRES", ZAKRES);
    window->Use("?_DATA_OD", DATA_OD);
    window->Use("?_DATA_DO", DATA_DO);
    window->Use("?_ROK", ROK);
    window->Use("?_DNI", DNI);
    const DayNumber dzis = TODAY();
    const std::string zapisany(sulrun::Trimmed(PAR.ZAKRES_DAT.str()));
    if (PAR.CZY_ZAKRES_DAT == 1 && !zapisany.empty()) {
      ZAKRES = std::string(utf8::Left(zapisany, 20));
      DATA_OD = PAR.ZAKRES_DAT_OD;
      DATA_DO = PAR.ZAKRES_DAT_DO;
    } else {
      // The program's period: its name when it is one of the list's, "starsze niż" when it names
      // that, "pełny zakres" when it has none, else its dates as "dowolny zakres".
      const OkresSesji sesja = OkresSesjiZGlobali();
      const std::string opis(sulrun::Trimmed(sesja.opis));
      DATA_OD = sesja.od;
      DATA_DO = sesja.doDnia;
      if (opis.empty()) {
        ZAKRES = std::string(kPelnyZakres);
        DATA_OD = DATA_DO = 0;
      } else if (db::FoldCase(opis).find(db::FoldCase(kStarszeNiz)) != std::string::npos) {
        ZAKRES = std::string(kStarszeNiz);
      } else {
        ZAKRES = std::string(kDowolnyZakres);
        for (const std::string& n : NazwyZakresow())
          if (TenSamZakres(opis, n)) ZAKRES = n;
      }
    }
    if (TenSamZakres(ZAKRES.str(), kStarszeNiz)) {
      DNI = dzis - DATA_DO;
      DATA_OD = 0;
      PokazDni(true);
    }
    if (DATA_OD > 0) ROK = YearOf(DATA_OD);
    WlaczOkres(PAR.CZY_ZAKRES_DAT == 1);
    pokazany_ = {DATA_OD, DATA_DO, ROK, DNI};
  }

  bool Checks() override {
    if (PAR.CZY_ZAKRES_DAT != 1 || DATA_DO >= DATA_OD) return true;
    sulrun::MSG_OSTRZEZENIE(kDataOdPoDacieDo);
    window->Select("?_DATA_OD");
    return false;
  }

  void Accepted(int control) override {
    if (control == window->Number("?PAR:CZY_ZAKRES_DAT")) {
      window->Update(control);
      WlaczOkres(PAR.CZY_ZAKRES_DAT == 1);
    } else if (control == window->Number("?KALENDARZOD")) {
      ZKalendarza("?KALENDARZOD", DATA_OD);
    } else if (control == window->Number("?KALENDARZDO")) {
      ZKalendarza("?KALENDARZDO", DATA_DO);
    } else {
      Zmiana(control);
    }
  }

  int TakeNewSelection() override {
    Zmiana(window->Field());
    return VariantEditorWindow::TakeNewSelection();
  }

 private:
  // A change of a period control by the user: a preset chosen, a date typed, the year or the days.
  // The window has written the person's value into its variable already; what the controls showed
  // before is kept in `pokazany_`.
  void Zmiana(int control) {
    if (control == 0) return;
    window->Update(control);
    if (control == window->Number("?_ZAKRES")) {
      WybierzZakres();
    } else if (control == window->Number("?_DATA_OD") || control == window->Number("?_DATA_DO")) {
      if (DATA_OD != pokazany_.od || DATA_DO != pokazany_.doDnia) {
        ZAKRES = std::string(kDowolnyZakres);
        PokazDni(false);
      }
    } else if (control == window->Number("?_ROK")) {
      if (ROK != pokazany_.rok) {
        DATA_OD = DzienWRoku(DATA_OD, ROK);
        DATA_DO = DzienWRoku(DATA_DO, ROK);
      }
    } else if (control == window->Number("?_DNI")) {
      if (DNI != pokazany_.dni) DATA_DO = TODAY() - DNI;
    } else {
      return;
    }
    Pokaz();
  }

  // The window shows the values, which are kept as what it shows.
  void Pokaz() {
    window->Display();
    pokazany_ = {DATA_OD, DATA_DO, ROK, DNI};
  }

  // The dates of the preset chosen in the list.
  void WybierzZakres() {
    const DayNumber dzis = TODAY();
    const int biezacy = YearOf(dzis);
    const std::string nazwa = ZAKRES.clip();
    PokazDni(false);
    if (TenSamZakres(nazwa, kPelnyZakres)) {
      DATA_OD = DATA_DO = 0;
      ROK = 0;
    } else if (TenSamZakres(nazwa, kDowolnyZakres)) {
      if (DATA_OD == 0 && DATA_DO == 0) DATA_OD = DATA_DO = dzis;
      ROK = biezacy;
    } else if (TenSamZakres(nazwa, kStarszeNiz)) {
      PokazDni(true);
      DNI = 60;
      DATA_DO = dzis - 60;
      DATA_OD = 0;
      ROK = 0;
    } else {
      const int rok = ZakresMiesiacaLubKwartalu(nazwa) && ROK != 0 ? ROK : biezacy;
      if (const auto z = DatyZakresu(nazwa, rok, dzis)) {
        DATA_OD = z->od;
        DATA_DO = z->doDnia;
      }
      ROK = rok;
    }
  }

  // The calendar beside its button; a day other than the date shown makes the period its own.
  void ZKalendarza(const char* przycisk, DayNumber& data) {
    window->Update();
    const runtime::Control& b = (*window)[przycisk];
    const DayNumber wybrana =
        sulrun::KALENDARZ(window->X() + b.X() + b.Width(), window->Y() + b.Y() + b.Height() + 15, data);
    if (wybrana != data) {
      data = wybrana;
      ZAKRES = std::string(kDowolnyZakres);
    }
    Pokaz();
  }

  void PokazDni(bool widoczne) {
    (*window)["?_DNI"].SetHidden(!widoczne);
    (*window)["?PROMPTDNI"].SetHidden(!widoczne);
  }

  void WlaczOkres(bool wlaczone) {
    for (const char* k : kOkresowe) (*window)[k].SetDisabled(!wlaczone);
  }

  ParametrySaldaRozliczen PAR;
  struct Pokazany {
    DayNumber od = 0, doDnia = 0;
    std::int32_t rok = 0, dni = 0;
  } pokazany_;
  String<20> ZAKRES;
  DayNumber DATA_OD = 0, DATA_DO = 0;
  std::int32_t ROK = 0, DNI = 0;
};

}  // namespace

std::string SaldaRozliczWariantOkno(double reportNumber, double& variantId, std::string_view name) {
  return RunVariantEditorWindow<SaldaRozliczWariant>(reportNumber, variantId, name);
}

KV_VARIANT_EDITOR("SaldaRozliczWariantOkno", SaldaRozliczWariantOkno);

}  // namespace kv
