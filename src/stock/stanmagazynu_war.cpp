#include "stock/stanmagazynu_war.h"

#include <type_traits>
#include <variant>

#include "frame/kontrahent2_brw.h"
#include "frame/variant_dispatch.h"
#include "frame/variant_editor.h"
#include "kelda/tables.h"
#include "platform/classes/file_drop_class.h"
#include "platform/kelda/globals.h"
#include "platform/kelda/kelda.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/message.h"
#include "platform/runtime/window.h"
#include "platform/sulrun/calendar.h"
#include "platform/sulrun/text.h"
#include "stock/stanmagazynu_rap.h"

namespace kv {

namespace {

using namespace kelda;

constexpr const char* kOferta = "Oferta handlowa";
constexpr const char* kAktualny = "Aktualny";
constexpr const char* kCenaKartotekowa = "Drukuj kartotekowe ceny zakupu";
constexpr const char* kCenaRzeczywista = "Drukuj rzeczywiste ceny zakupu";
constexpr const char* kFlagaCeny = "~32redchk.ico";

// The controls.
constexpr const char* kCoDrukowac = "?PAR:CO_DRUKOWAC";
constexpr const char* kStanNaDzien = "?PAR:STAN_NA_DZIEN";
constexpr const char* kWariantCen = "?PAR:WARIANT_CEN";
constexpr const char* kData = "?PAR:DATA_STANU";
constexpr const char* kPromptData = "?PROMPTDATA";
constexpr const char* kKalendarz = "?KALENDARZ";
constexpr const char* kDataObowiazywania = "?PAR:DRUKUJDATEOBOWIAZYWANIA";
constexpr const char* kCena = "?CENA";
constexpr const char* kCenaSprzedazy = "?PAR:DRUKUJ_CENE_SPRZEDAZY";
constexpr const char* kZapytajOCene = "?PAR:ZAPYTAJ_O_CENE";
constexpr const char* kPromocyjna = "?PAR:DRUKUJ_CENE_PROMOCYJNA";
constexpr const char* kMarza = "?PAR:DRUKUJ_MARZE";
constexpr const char* kWartoscSprzedazy = "?PAR:DRUKUJ_WARTOSC_SPRZEDAZY";
constexpr const char* kCenyKontrahenta = "?PAR:DRUJUJ_CENY_KONTRAHENTA";
constexpr const char* kNazwaKontrahenta = "?NAZWAKONTRAHENTA";
constexpr const char* kWybierzKontrahenta = "?WYBIERZKONTRAHENTA";
constexpr const char* kZapytajOKontrahenta = "?PAR:ZAPYTAJ_O_KONTRAHENTA";
constexpr const char* kStan = "?PAR:DRUKUJ_STAN_MAGAZYNU";
constexpr const char* kZerowe = "?PAR:POMIJAJ_STANY_ZEROWE";
constexpr const char* kCenyZakupu = "?PAR:DRUKUJ_CENY_ZAKUPU";
constexpr const char* kWartoscR = "?PAR:DRUKUJ_WARTOSC_ZAKUPU_R";
constexpr const char* kWartoscE = "?PAR:DRUKUJ_WARTOSC_ZAKUPU_E";
constexpr const char* kRozbijaj = "?PAR:ROZBIJAJ_NA_DOSTAWY";

class StanMagazynuWar : public VariantEditorWindow {
 public:
  StanMagazynuWar(double reportNumber, double& variantId, std::string_view name)
      : VariantEditorWindow({.procedure = "StanMagazynu_War", .module = "kolva057", .layout = "P1$WINDOW"},
                            reportNumber, variantId, name) {
    for (const KluczStanu& k : KluczeStanu()) {
      std::visit(
          [&](auto pole) {
            auto& p = PAR.*pole;
            using T = std::remove_reference_t<decltype(p)>;
            // The ids have no control of their own (the price-kind list, the contractor's name);
            // the texts are shown by a choice that cannot show every stored text, so that they
            // change only when the user chooses (LoadData).
            const bool kontrolka = std::is_integral_v<T>;
            Key(std::string(k.klucz), p, kontrolka ? "?PAR:" + sulrun::AsciiUpper(k.klucz) : std::string());
          },
          k.pole);
    }
  }

 protected:
  void OpenFiles() override { Access<KONTRAHENT>().Open(); }
  void CloseFiles() override { Access<KONTRAHENT>().Close(); }

  void LoadData() override {
    // A blank day choice is the current stock, whose day is not read.
    if (sulrun::Trimmed(PAR.STAN_NA_DZIEN.str()).empty()) {
      PAR.STAN_NA_DZIEN = kAktualny;
      PAR.DATA_STANU = 0;
    }
    window->Use(kCoDrukowac, coDrukowac_);
    window->Use(kStanNaDzien, stanNaDzien_);
    window->Use(kWariantCen, wariantCen_);
    window->Use(kNazwaKontrahenta, NAZWAKONTRAHENTA);
    PokazTeksty();
    runtime::Control& lista = (*window)[kCena];
    lista.SetListIcon(1, kFlagaCeny);
    ceny_.Init(*this, kCena,
               classes::FileDropClass::Table{.key = CENA_IDFIR_IDCENY,
                                             .range = {{"ID_FIRMY", Value(GLO.ID_FIRMY)}},
                                             .shown = "NAZWA",
                                             .value = "ID_CENY",
                                             .flag = "DOMYSLNA"},
               PAR.ID_CENY);
    AddItem(ceny_);

    opening_ = true;
    RegulaCoDrukowac();
    RegulaStanuNaDzien();
    RegulaCenSprzedazy();
    RegulaCenKontrahenta();
    RegulaZapytajOCene();
    RegulaZapytajOKontrahenta();
    RegulaRozbijania();
    // The two check-box rules last: they prevail over the question rules.
    PoleCenySprzedazy();
    PoleCenKontrahenta();
    opening_ = false;
    window->Display();
  }

  void Accepted(int control) override {
    auto is = [&](const char* label) { return control == window->Number(label); };
    if (is(kCoDrukowac) || is(kStanNaDzien) || is(kWariantCen)) {
      window->Update(control);
      PrzejmijTeksty(control);
      if (is(kCoDrukowac)) {
        RegulaCoDrukowac();
        RegulaStanuNaDzien();
        RegulaCenSprzedazy();
      } else if (is(kStanNaDzien)) {
        RegulaStanuNaDzien();
      }
    } else if (is(kCenaSprzedazy)) {
      window->Update(control);
      PoleCenySprzedazy();
      RegulaCenSprzedazy(true);
    } else if (is(kCenyKontrahenta)) {
      window->Update(control);
      PoleCenKontrahenta();
      RegulaCenKontrahenta();
    } else if (is(kZapytajOCene)) {
      window->Update(control);
      RegulaZapytajOCene();
    } else if (is(kZapytajOKontrahenta)) {
      window->Update(control);
      RegulaZapytajOKontrahenta();
    } else if (is(kWartoscR) || is(kRozbijaj)) {
      window->Update(control);
      RegulaRozbijania();
    } else if (is(kWybierzKontrahenta)) {
      PickFromBrowse([] { Kontrahent2_Brw(); }, [this] {
        PAR.ID_KONTRAHENTA = KON.ID_KONTRAHENTA;
        NAZWAKONTRAHENTA = KON.NAZWA.str();
        window->Select(window->Number(kWybierzKontrahenta) + 1);
      });
      return;
    } else if (is(kKalendarz)) {
      window->Update();
      const runtime::Control& b = (*window)[kKalendarz];
      PAR.DATA_STANU = sulrun::KALENDARZ(window->X() + b.X() + b.Width(), window->Y() + b.Y() + b.Height() + 15,
                                         PAR.DATA_STANU);
      window->Display();
      window->Select(window->Number(kKalendarz) + 1);
      return;
    } else {
      return;
    }
    window->Display();
  }

  bool Checks() override {
    auto odmowa = [this](const char* tekst, const char* kontrolka) {
      MESSAGE(tekst, "ORVANE:Ostrzeżenie", MessageIcon::Information);
      window->Select(kontrolka);
      return false;
    };
    if (PAR.DRUJUJ_CENY_KONTRAHENTA == 1 && PAR.ZAPYTAJ_O_KONTRAHENTA == 0 && PAR.ID_KONTRAHENTA == 0)
      return odmowa("Proszę wybrać kontrahenta.", kWybierzKontrahenta);
    if (!PAR.StanAktualny() && PAR.DATA_STANU == 0) return odmowa("Proszę wprowadzić datę.", kData);
    return true;
  }

 private:
  runtime::Control& C(const char* label) { return (*window)[label]; }
  bool Oferta() const { return PAR.Oferta(); }

  // The three texts chosen from fixed entries: shown as stored; a stored text the choice does not
  // hold shows no entry and stays until the user chooses one.
  void PokazTeksty() {
    coDrukowac_ = PAR.CO_DRUKOWAC.str();
    stanNaDzien_ = PAR.STAN_NA_DZIEN.str();
    wariantCen_ = PAR.WARIANT_CEN.str();
  }
  void PrzejmijTeksty(int control) {
    if (control == window->Number(kCoDrukowac)) PAR.CO_DRUKOWAC = coDrukowac_.str();
    if (control == window->Number(kStanNaDzien)) PAR.STAN_NA_DZIEN = stanNaDzien_.str();
    if (control == window->Number(kWariantCen)) PAR.WARIANT_CEN = wariantCen_.str();
  }

  // "Co drukować". An offer lists no stock, purchase or value columns and no deliveries: their
  // boxes are cleared and disabled; the current stock ("Aktualny") and the validity date.
  void RegulaCoDrukowac() {
    const bool oferta = Oferta();
    C(kPromptData).SetText(oferta ? "Obowiązuje do" : "Data");
    C(kStanNaDzien).SetDisabled(oferta);
    C(kData).Enable();
    C(kKalendarz).Enable();
    C(kDataObowiazywania).SetDisabled(!oferta);
    for (const char* c : {kStan, kZerowe, kCenyZakupu, kWartoscR, kWartoscE, kWartoscSprzedazy})
      C(c).SetDisabled(oferta);
    if (oferta) {
      PAR.STAN_NA_DZIEN = kAktualny;
      stanNaDzien_ = kAktualny;
      PAR.DRUKUJ_STAN_MAGAZYNU = PAR.POMIJAJ_STANY_ZEROWE = PAR.DRUKUJ_CENY_ZAKUPU = PAR.DRUKUJ_MARZE = 0;
      PAR.DRUKUJ_WARTOSC_ZAKUPU_R = PAR.DRUKUJ_WARTOSC_ZAKUPU_E = PAR.DRUKUJ_WARTOSC_SPRZEDAZY = 0;
      C(kMarza).Disable();
    }
    // The deliveries follow the real purchase value, cleared above in an offer.
    RegulaRozbijania();
  }

  // "Stan na dzień", in stock mode: the current stock has no day; a chosen day starts as today.
  void RegulaStanuNaDzien() {
    if (Oferta()) return;
    if (PAR.StanAktualny()) {
      PAR.DATA_STANU = 0;
      C(kData).Disable();
      C(kKalendarz).Disable();
    } else {
      C(kData).Enable();
      if (PAR.DATA_STANU == 0) PAR.DATA_STANU = static_cast<std::int32_t>(TODAY());
      C(kKalendarz).Enable();
    }
  }

  // "Ceny sprzedaży". Ticked: the first price kind is chosen only when none is (a kind the list
  // does not hold counts as none when the box itself was ticked; on opening it is kept and shows
  // no entry).
  void RegulaCenSprzedazy(bool ticked = false) {
    if (PAR.DRUKUJ_CENE_SPRZEDAZY == 1) {
      C(kCena).Enable();
      C(kZapytajOCene).Enable();
      const bool bezRodzaju = PAR.ID_CENY == 0 || (ticked && !NaLiscie(PAR.ID_CENY));
      if (bezRodzaju && !ceny_.Rows().empty()) {
        PAR.ID_CENY = ceny_.Rows().front().value.toDouble();
        ceny_.Reset(false);
        if (!opening_) window->Select(kCena);
      }
      C(kMarza).SetDisabled(Oferta());
      C(kWartoscSprzedazy).Enable();
      C(kPromocyjna).Enable();
    } else {
      C(kCena).Disable();
      PAR.ID_CENY = 0;
      ceny_.Reset(false);
      PAR.ZAPYTAJ_O_CENE = PAR.DRUKUJ_MARZE = PAR.DRUKUJ_CENE_PROMOCYJNA = 0;
      for (const char* c : {kZapytajOCene, kMarza, kPromocyjna}) C(c).Disable();
    }
  }

  // "Ceny kontrahenta": the contractor's name read by its id when none is shown; a contractor that
  // no longer exists shows no name and keeps its id.
  void RegulaCenKontrahenta() {
    if (PAR.DRUJUJ_CENY_KONTRAHENTA == 1) {
      for (const char* c : {kNazwaKontrahenta, kZapytajOKontrahenta, kWybierzKontrahenta}) C(c).Enable();
      if (NAZWAKONTRAHENTA.clip().empty() && PAR.ID_KONTRAHENTA > 0) NAZWAKONTRAHENTA = NazwaKontrahenta(PAR.ID_KONTRAHENTA);
    } else {
      NAZWAKONTRAHENTA = "";
      PAR.ZAPYTAJ_O_KONTRAHENTA = 0;
      PAR.ID_KONTRAHENTA = 0;
      for (const char* c : {kNazwaKontrahenta, kZapytajOKontrahenta, kWybierzKontrahenta}) C(c).Disable();
    }
  }

  void RegulaZapytajOCene() { C(kCena).SetDisabled(PAR.ZAPYTAJ_O_CENE == 1); }
  void RegulaZapytajOKontrahenta() { C(kWybierzKontrahenta).SetDisabled(PAR.ZAPYTAJ_O_KONTRAHENTA == 1); }
  void PoleCenySprzedazy() { C(kCena).SetDisabled(PAR.DRUKUJ_CENE_SPRZEDAZY != 1); }
  void PoleCenKontrahenta() { C(kWybierzKontrahenta).SetDisabled(PAR.DRUJUJ_CENY_KONTRAHENTA != 1); }

  // "Rozbijaj na dostawy" only with the real purchase value; the purchase-price box says which
  // prices it prints.
  void RegulaRozbijania() {
    if (PAR.DRUKUJ_WARTOSC_ZAKUPU_R != 1) PAR.ROZBIJAJ_NA_DOSTAWY = 0;
    C(kRozbijaj).SetDisabled(PAR.DRUKUJ_WARTOSC_ZAKUPU_R != 1);
    C(kCenyZakupu).SetText(PAR.ROZBIJAJ_NA_DOSTAWY == 1 ? kCenaRzeczywista : kCenaKartotekowa);
  }

  bool NaLiscie(double id) const {
    for (const auto& r : ceny_.Rows())
      if (r.value.toDouble() == id) return true;
    return false;
  }

  static std::string NazwaKontrahenta(double id) {
    KON.ID_KONTRAHENTA = id;
    if (Access<KONTRAHENT>().TryFetch(PK_KONTRAHENT) == 0) return KON.NAZWA.str();
    Access<KONTRAHENT>().Clear();
    return {};
  }

  OpcjeStanu PAR;
  String<50> NAZWAKONTRAHENTA;
  String<20> coDrukowac_, stanNaDzien_;
  String<10> wariantCen_;
  classes::FileDropClass ceny_;
  bool opening_ = false;
};

}  // namespace

std::string StanMagazynu_War(double reportNumber, double& variantId, std::string_view name) {
  return RunVariantEditorWindow<StanMagazynuWar>(reportNumber, variantId, name);
}

KV_VARIANT_EDITOR("StanMagazynu_War", StanMagazynu_War);

}  // namespace kv
