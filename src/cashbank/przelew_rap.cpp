// Przelew_Rap: one bank financial document printed twice onto the Polish transfer and cash deposit
// form "Polecenie przelewu / wpłata gotówkowa", first as the recipient's stub, then as the ordering
// party's. The signature the caller gives in PRL:ID_STRING puts the sides: PW and BW documents are
// ordered by the company for the partner, PO and BP documents by the partner for the company.
// On plain paper the form's own drawing prints with the data; onto the bank's pre-printed form
// only the data and captions, the accounts optionally one digit a box, the second stub moved by
// the variant's spacing. Graphic only. Przelew_Pre refuses documents of any other signature.
// Layout P13$REPORT of module kolva082; reports 112 and 117.
#include <cstdint>
#include <string>

#include "cashbank/przelew_rap.h"
#include "cashbank/przelew_uklad.h"
#include "cashbank/strony_przelewu.h"
#include "cashbank/wydruk_finansowy.h"
#include "frame/output_step.h"
#include "frame/printout_helpers.h"
#include "frame/report_frame.h"
#include "frame/report_registry.h"
#include "frame/variant_editor.h"
#include "platform/kelda/kelda.h"
#include "platform/runtime/utf8.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/text.h"
#include "platform/sulrun/variants.h"
#include "platform/sulrun/words.h"
#include "shared/run_data.h"

namespace kv {

namespace {

using namespace kelda;

constexpr OpisRaportu kOpis{"Przelew_Rap", "kolva082", "P13$REPORT", "P13$PROGRESSWINDOW", "DOKUMENT_FINANSOWY",
                            25, /*tekstowy*/ false, /*trybCichy*/ true, /*trybRoboczy*/ false};

// A variant key read as a number: a text that is no number reads 0, a negative one keeps its sign.
std::int32_t Klucz(std::string_view klucz) {
  return static_cast<std::int32_t>(VariantNumber(sulrun::WARTOSCPARAMETRU(klucz)));
}

bool ZleceniePartnera(std::string_view sygnatura) { return sygnatura == "PO" || sygnatura == "BP"; }

constexpr std::size_t kTytul1 = 59, kTytul2 = 63;

class FormularzPrzelewu : public finanse::WydrukDokumentu {
 public:
  FormularzPrzelewu(std::uint8_t podglad, double id) : WydrukDokumentu(kOpis, podglad, id) {
    for (auto [nazwa, pole] : {std::pair<const char*, std::string*>{"BANK_DOBRO", &BANK_DOBRO},
                               {"NUMER_DOBRO", &NUMER_DOBRO},
                               {"NAZWA_DOBRO", &NAZWA_DOBRO},
                               {"ADRES_DOBRO", &ADRES_DOBRO},
                               {"ADRES_DOBRO1", &ADRES_DOBRO1},
                               {"KWOTA", &KWOTA},
                               {"NAZWA_CIEZAR", &NAZWA_CIEZAR},
                               {"ADRES_CIEZAR", &ADRES_CIEZAR},
                               {"ADRES_CIEZAR1", &ADRES_CIEZAR1},
                               {"NUMER_CIEZAR", &NUMER_CIEZAR},
                               {"NAZWA_DOBRO_BIS", &NAZWA_DOBRO_BIS},
                               {"ADRES_DOBRO_BIS", &ADRES_DOBRO_BIS},
                               {"ADRES_DOBRO1_BIS", &ADRES_DOBRO1_BIS},
                               {"NUMER_DOBRO_X", &NUMER_DOBRO_X},
                               {"KWOTA_BIS", &KWOTA_BIS},
                               {"NUMER_CIEZAR_X", &NUMER_CIEZAR_X},
                               {"NAZWA_CIEZAR_BIS", &NAZWA_CIEZAR_BIS},
                               {"ADRES_CIEZAR_BIS", &ADRES_CIEZAR_BIS},
                               {"ADRES_CIEZAR1_BIS", &ADRES_CIEZAR1_BIS},
                               {"TYTULEM1", &TYTULEM1},
                               {"TYTULEM2", &TYTULEM2}})
      Raport.bind(nazwa, *pole);
    Raport.bind("DOKF:DATA", [] { return Value(static_cast<long long>(DOKF.DATA)); });
  }

 protected:
  void PoczatekRaportu() override {
    DrukujNaOryginale = Klucz("DrukujNaOryginale");
    IBAN = Klucz("IBAN");
    MarginesGorny = Klucz("Margines górny");
    MarginesBoczny = Klucz("Margines boczny");
    ZnakiWypelnienia = Klucz("ZnakiWypelnienia");
    RachunkiwKratkach = Klucz("RachunkiwKratkach");
    OdstepOdcinkow = Klucz("OdstepOdcinkow");
    DrukujKontoZlec = Klucz("DrukujKontoZlec");
    UkryjDate = Klucz("UkryjDate");
  }

  void OtworzPliki() override { Access<DOKUMENT_FINANSOWY>().Open(); }
  void ZamknijPliki() override {
    ResultFileOf(ResultFileId::VAX).Close();
    Access<DOKUMENT_FINANSOWY>().Close();
  }
  // Opening the report, before the first record prints.
  void UkladRaportu() override {
    // The form's own drawing prints on plain paper; the bank's form has its own.
    if (DrukujNaOryginale != 1)
      for (const report::ControlRef& c : Raport.controls())
        if (c.label().rfind("GRAFIKA", 0) == 0) c.unhide();
    if (UkryjDate == 1) Raport.control("DOKF:DATA").hide();
    // The form's place on the page; a second stub that does not fit below the first goes on a page
    // of its own.
    Raport.setLeft(przelew::Tysieczne(MarginesBoczny));
    Raport.setTop(przelew::Tysieczne(MarginesGorny));
    const report::BandRef pasmo = Raport.band("DETAIL");
    Raport.setWidth(pasmo.width());
    Raport.setHeight(std::max(pasmo.height(), Raport.paper().height - std::max(0, Raport.top())));
    numer_ = DOKF.NUMER.clip();
    Raport.setTitle(numer_.empty() ? std::string("Przelew_Rap") : numer_);
    UstawNazwePdf(sulrun::REPLACEPROC2(numer_, "/", "_"));
  }

  void PrzetworzRekord() override {
    const std::string sygnatura = PRL.ID_STRING.clip();
    typPlatnika_ = DOKF.TYP_PLATNIKA.clip();
    platnik_ = DOKF.ID_PLATNIKA;

    auto partner = przelew::Partner(typPlatnika_, platnik_, DOKF.DATA, DOKF.NUMER_RACHUNKU.clip());
    if (!partner) PrzerwijBledem("Nie znaleziony wpisów o odresie płatnika/odbiorcy.");
    SprawdzBlad();
    const przelew::Strona firma = przelew::Firma(DOKF.ID_FIRMY, DOKF.DATA, DOKF.ID_RACHUNKU_FIRMY);
    const bool odPartnera = ZleceniePartnera(sygnatura);
    const przelew::Strona& dobro = odPartnera ? firma : *partner;
    const przelew::Strona& ciezar = odPartnera ? *partner : firma;

    // The receipt part: the whole names and both address lines of each side.
    NAZWA_DOBRO = dobro.nazwa;
    ADRES_DOBRO = dobro.linia1;
    ADRES_DOBRO1 = dobro.linia2;
    BANK_DOBRO = std::string(utf8::Left(dobro.bank, 49));
    NAZWA_CIEZAR = ciezar.nazwa;
    ADRES_CIEZAR = ciezar.linia1;
    ADRES_CIEZAR1 = ciezar.linia2;

    // The recipient's account: a contractor paying the company pays into its virtual account when
    // the company account has them.
    const bool wirtualne = odPartnera && typPlatnika_ == "k";
    NUMER_DOBRO = Rachunek(dobro, wirtualne ? static_cast<std::int32_t>(platnik_) : 0,
                           wirtualne ? static_cast<std::int32_t>(DOKF.ID_RACHUNKU_FIRMY) : 0);
    NUMER_DOBRO_X = NUMER_DOBRO;
    const bool slownie = odPartnera && DrukujKontoZlec == 1;
    NUMER_CIEZAR = slownie ? sulrun::SLOWNIEKROTKO(DOKF.KWOTA.value()) : Rachunek(ciezar, 0, 0);
    NUMER_CIEZAR_X = NUMER_CIEZAR;

    KWOTA = przelew::KwotaPrzelewu(DOKF.KWOTA.value(), ZnakiWypelnienia == 1);
    KWOTA_BIS = KWOTA;

    if (utf8::Length(ciezar.nazwa) > przelew::kNazwaZlecenia)
      sulrun::MSG_OSTRZEZENIE("Nazwa zlecającego jest zbyt długa i nie mieści się na wydruku.|Nazwa ulegnie skróceniu!");
    if (utf8::Length(dobro.nazwa) > przelew::kNazwaZlecenia)
      sulrun::MSG_OSTRZEZENIE("Nazwa odbiorcy jest zbyt długa i nie mieści się na wydruku.|Nazwa ulegnie skróceniu!");

    // The title in two lines; what goes beyond both is said, not lost silently.
    const std::string tytul(utf8::Clip(DOKF.TYTULEM.str()));
    TYTULEM1 = std::string(utf8::Left(tytul, kTytul1));
    TYTULEM2 = std::string(utf8::Sub(tytul, kTytul1, kTytul2));
    if (utf8::Length(tytul) > kTytul1 + kTytul2)
      sulrun::MSG_OSTRZEZENIE("Tytuł przelewu jest zbyt długi i nie mieści się na wydruku.|Tytuł ulegnie skróceniu!");

    const przelew::LinieZlecenia zlDobro = przelew::Zlecenie(dobro), zlCiezar = przelew::Zlecenie(ciezar);
    NAZWA_DOBRO_BIS = zlDobro.nazwa;
    ADRES_DOBRO_BIS = zlDobro.lewa;
    ADRES_DOBRO1_BIS = zlDobro.prawa;
    NAZWA_CIEZAR_BIS = zlCiezar.nazwa;
    ADRES_CIEZAR_BIS = zlCiezar.lewa;
    ADRES_CIEZAR1_BIS = zlCiezar.prawa;

    if (DrukujNaOryginale == 1) Blankiet(dobro, ciezar, slownie);
    for (const char* pole : {"NAZWA_DOBRO", "NAZWA_CIEZAR", "NUMER_DOBRO", "NUMER_CIEZAR"})
      przelew::Dopasuj(Raport.control(pole));

    Drukuj("DETAIL");
    Raport.control("STRING1").setText("Dowód/pokwitowanie dla zleceniodawcy");
    if (Klucz("DrukujNaOryginale") == 1) przelew::Przesun(Raport.band("DETAIL"), OdstepOdcinkow);
    Drukuj("DETAIL");
  }

  void KoniecDanych() override {
    GLO.EMAILADRESS = AdresaciPlatnika(typPlatnika_, platnik_);
    GLO.SUBJECT = numer_;
    GLO.NUMERSTOPKI = numer_;
  }

 private:
  // An account of a side as the form prints it, with its check digits in front.
  std::string Rachunek(const przelew::Strona& s, std::int32_t kontrahent, std::int32_t rachunekFirmy) const {
    return std::string(utf8::Clip(PodajRachunekBankowy(s.rachunek, s.lk, static_cast<std::uint8_t>(IBAN == 1), 0,
                                                       kontrahent, rachunekFirmy)));
  }

  // The bank's pre-printed form: long names smaller, the accounts one digit a box.
  void Blankiet(const przelew::Strona& dobro, const przelew::Strona& ciezar, bool slownie) {
    if (utf8::Length(dobro.nazwa) > 42 || utf8::Length(ciezar.nazwa) > 42)
      for (const char* pole : {"NAZWA_DOBRO", "NAZWA_CIEZAR"}) {
        report::FontSpec f = Raport.control(pole).font();
        f.size = 6;
        Raport.control(pole).setFont(f);
      }
    if (RachunkiwKratkach != 1) return;
    if (auto znaki = przelew::ZnakiKratek(NUMER_DOBRO_X)) przelew::WpiszWKratki(Raport, "NUMER_DOBRO_X", *znaki);
    if (!slownie)
      if (auto znaki = przelew::ZnakiKratek(NUMER_CIEZAR_X)) przelew::WpiszWKratki(Raport, "NUMER_CIEZAR_X", *znaki);
  }

  std::string typPlatnika_;
  double platnik_ = 0;
  std::string numer_;

  // Variant keys.
  std::int32_t DrukujNaOryginale = 0, IBAN = 0, MarginesGorny = 0, MarginesBoczny = 0, ZnakiWypelnienia = 0,
               RachunkiwKratkach = 0, OdstepOdcinkow = 0, DrukujKontoZlec = 0, UkryjDate = 0;

  // The form's values.
  std::string BANK_DOBRO, NUMER_DOBRO, NAZWA_DOBRO, ADRES_DOBRO, ADRES_DOBRO1, KWOTA, NAZWA_CIEZAR, ADRES_CIEZAR,
      ADRES_CIEZAR1, NUMER_CIEZAR, NAZWA_DOBRO_BIS, ADRES_DOBRO_BIS, ADRES_DOBRO1_BIS, NUMER_DOBRO_X, KWOTA_BIS,
      NUMER_CIEZAR_X, NAZWA_CIEZAR_BIS, ADRES_CIEZAR_BIS, ADRES_CIEZAR1_BIS, TYTULEM1, TYTULEM2;
};

}  // namespace

void Przelew_Rap(std::uint8_t podglad, std::uint8_t /*bajt*/, double id) { FormularzPrzelewu(podglad, id).Uruchom(); }

void Przelew_Pre(std::uint8_t podglad, double id) {
  const std::string sygnatura = kelda::PRL.ID_STRING.clip();
  if (sygnatura == "PW" || sygnatura == "PO" || sygnatura == "BP" || sygnatura == "BW") {
    Przelew_Rap(podglad, 0, id);
    return;
  }
  // Refused: said, and the dispatcher told that nothing printed (an outcome an earlier run left
  // would lock a document never printed).
  sulrun::MSG_OSTRZEZENIE("Nie można wydrukować polecenia przelewu dla dokumentu o sygnaturze „" + sygnatura +
                          "”.|Polecenie przelewu drukuje się dla dokumentów PW, BW, PO i BP.");
  kelda::GLOBALRESPONSE = 2;
}
KV_PROCEDURA_RAPORTU(Przelew_Pre);

}  // namespace kv
