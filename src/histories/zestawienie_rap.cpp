// The receipts and issues summaries PrzychodySumaryczne_Rap (module kolva041) and
// RozchodySumaryczne_Rap (module kolva042): one report class, the kind's differences as data
// (UkladZestawienia here, RodzajHistorii and the query builder in the family's files). The driving
// view has one record (the session's warehouse for receipts, the company for issues); at it the
// report prints the title and the description, runs the statement once and prints one line per
// article or per category with the category breaks and the totals.
#include <cstdint>
#include <string>
#include <vector>

#include "frame/printout_helpers.h"
#include "frame/report_frame.h"
#include "frame/report_registry.h"
#include "histories/historia_towarow.h"
#include "histories/raport_historii.h"
#include "histories/zestawienia.h"
#include "kelda/tables.h"
#include "platform/kelda/file_manager.h"
#include "platform/kelda/kelda.h"
#include "platform/kelda/view.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/utf8.h"
#include "platform/runtime/value.h"
#include "platform/sulrun/config.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/text.h"

namespace kv {

namespace {

using namespace kelda;

// The layout-side differences of the two summaries.
struct UkladZestawienia {
  OpisRaportu opis;
  WidokHistorii widok;       // the driving view
  bool pozostalo;            // receipts: the remaining quantity and its value
  bool zawijajIndeks;        // receipts: the catalogue number wraps at 13 too
  std::vector<const char*> ukryteBezPrawa;  // hidden without "ArtykCenOZ" (purchase valuation)
};

const UkladZestawienia kUkladPrzychodow{
    {"PrzychodySumaryczne_Rap", "kolva041", "KOLVA041$REPORT", "KOLVA041$PROGRESSWINDOW", "MAGAZYN"},
    kWidokMagazynu,
    true,
    true,
    {"CENAPOZYCJI", "WARTOSCBYLO", "WARTOSCPOZOSTALO", "KS_POZOSTALO", "KS_WARTOSC_BYLO", "KS_WARTOSC_POZOSTALO",
     "S_POZOSTALO", "S_WARTOSC_BYLO", "S_WARTOSC_POZOSTALO", "KS_WARTOSC_BYLO:2", "KS_WARTOSC_POZOSTALO:2",
     "S_WARTOSC_BYLO:2", "S_WARTOSC_POZOSTALO:2"}};

const UkladZestawienia kUkladRozchodow{
    {"RozchodySumaryczne_Rap", "kolva042", "KOLVA042$REPORT", "KOLVA042$PROGRESSWINDOW", "FIRMA"},
    kWidokFirmy,
    false,
    false,
    {"CENAPOZYCJI", "WARTOSCBYLO", "KS_WARTOSC_BYLO", "S_WARTOSC_BYLO", "KS_WARTOSC_BYLO:2", "S_WARTOSC_BYLO:2"}};

constexpr const char* kPolaZacienione[] = {"BOXNAGLOWEK", "BOXPODSUMOWANIEKATEGORII", "BOXPODSUMOWANIE",
                                           "BOXNAGLOWEKKATEGORII:2", "BOXPODSUMOWANIEKATEGORII2"};

Decimal Liczba(std::string_view t) { return Decimal::Parse(sulrun::Trimmed(t)).value_or(Decimal()); }

// The four sums of a category or of the report (issues use the quantity and the value received).
struct Sumy {
  Dec<15, 4> ilosc, pozostalo;
  Dec<15, 2> wartoscBylo, wartoscPozostalo;
  void Dodaj(const Sumy& s) {
    ilosc += s.ilosc.value();
    pozostalo += s.pozostalo.value();
    wartoscBylo += s.wartoscBylo.value();
    wartoscPozostalo += s.wartoscPozostalo.value();
  }
};

class Zestawienie : public RaportHistorii {
 public:
  Zestawienie(const RodzajHistorii& rodzaj, const UkladZestawienia& uklad, std::uint8_t podglad)
      : RaportHistorii(rodzaj, uklad.opis, uklad.widok, podglad), uklad_(uklad) {
    auto& r = Raport;
    PowiazOpis();
    r.bind("IDXKATALOGOWY", IDXKATALOGOWY);
    r.bind("IDXKATALOGOWY1", IDXKATALOGOWY1);
    r.bind("NAZWA", NAZWA);
    r.bind("NAZWA1", NAZWA1);
    r.bind("PKWIU", PKWIU);
    r.bind("JEDN", JEDN);
    r.bind("ILOSC", [this] { return Value(wiersz_.ilosc.value()); });
    r.bind("POZOSTALO", [this] { return Value(wiersz_.pozostalo.value()); });
    r.bind("CENAPOZYCJI", CENAPOZYCJI);
    r.bind("WARTOSCBYLO", [this] { return Value(wiersz_.wartoscBylo.value()); });
    r.bind("WARTOSCPOZOSTALO", [this] { return Value(wiersz_.wartoscPozostalo.value()); });
    r.bind("NAZWAKAT", NAZWAKAT);
    r.bind("POPKATEGORIA", POPKATEGORIA);
    for (const char* s : {"", ":2"}) {
      const std::string k(s);
      r.bind("KS_ILOSC" + k, [this] { return Value(kategoria_.ilosc.value()); });
      r.bind("KS_POZOSTALO" + k, [this] { return Value(kategoria_.pozostalo.value()); });
      r.bind("KS_WARTOSC_BYLO" + k, [this] { return Value(kategoria_.wartoscBylo.value()); });
      r.bind("KS_WARTOSC_POZOSTALO" + k, [this] { return Value(kategoria_.wartoscPozostalo.value()); });
      r.bind("S_ILOSC" + k, [this] { return Value(razem_.ilosc.value()); });
      r.bind("S_POZOSTALO" + k, [this] { return Value(razem_.pozostalo.value()); });
      r.bind("S_WARTOSC_BYLO" + k, [this] { return Value(razem_.wartoscBylo.value()); });
      r.bind("S_WARTOSC_POZOSTALO" + k, [this] { return Value(razem_.wartoscPozostalo.value()); });
    }
  }

 protected:
  void PoczatekRaportu() override {
    PoczatekHistorii([](OpcjeHistorii& o) { o.Normalizuj(); }, kWarunkiZestawienia);
    OpisHistoriiRaportu({.magazyn = w_.magazyn});
    UstalOkresIStopke();
    zapytanie_ = ZapytanieZestawienia(rodzaj_, o_, w_, dzienOd_, dzienDo_);
  }

  void UsunTla() override {
    for (const char* b : kPolaZacienione) Raport.control(b).setFill(report::kNoColor);
  }

  void UkladRaportu() override {
    if (!prawoCen_)
      for (const char* c : uklad_.ukryteBezPrawa) Raport.control(c).hide();
    if (sulrun::Trimmed(Raport.title()).empty()) Raport.setTitle(std::string(uklad_.opis.procedura));
  }

  void PrzetworzRekord() override {
    Drukuj("NAGLOWEKPOZDOK");
    razem_ = Sumy{};
    Drukuj("NAGLOWEKRAPORTUP");
    Drukuj(o_.Szczegoly == 2 ? "NAGLOWEKKATEGORII:2" : "NAGLOWEK");
    sulrun::EXECSQL(zapytanie_);
    if (ERRORCODE() != 0) PrzerwijBledem(TekstBleduZapytania());
    auto& vax = ResultFileOf(ResultFileId::VAX);
    int odczyt;
    while ((odczyt = vax.Next()) == 0) Wiersz(vax.record());
    if (odczyt != kErrRecordNotAvailable) PrzerwijBledem(TekstBleduZapytania());
    sulrun::CLOSESQL();
    if (o_.GrupujWKategorie == 1 && wKategorii_ > 0) ZamknijKategorie();
    Drukuj(o_.Szczegoly == 2 ? "PODSUMOWANIEKATEGORII2" : "PODSUMOWANIE");
  }

  void KoniecDanych() override {
    GLO.EMAILADRESS = "";
    GLO.SUBJECT = std::string(rodzaj_.tytul);
    Raport.setTitle(std::string(rodzaj_.tytul));
  }

 private:
  // A text wrapped at `szerokosc` into two lines (the rest of a longer one is lost).
  static void Zawin(const std::string& tekst, std::size_t szerokosc, std::string& linia, std::string& linia1) {
    linia1.clear();
    if (utf8::Length(utf8::Clip(tekst)) <= szerokosc) {
      linia = tekst;
      return;
    }
    std::int32_t poz = 1;
    linia = sulrun::PODZIELLINIE(tekst, poz, static_cast<std::int32_t>(szerokosc));
    if (poz > 0) {
      ++poz;
      linia1 = sulrun::PODZIELLINIE(tekst, poz, static_cast<std::int32_t>(szerokosc));
    }
  }

  template <class Rekord>
  void Wiersz(const Rekord& r) {
    PokazPostep();
    const bool przychody = rodzaj_.kierunek == KierunekHistorii::Przychody;
    Sumy s;
    std::string indeks(r.P1.clip()), nazwa(r.P2.clip()), kategoria, jednostka;
    Decimal kolumnaWartosci;
    s.ilosc = Liczba(r.P3.str());
    if (przychody) {
      s.pozostalo = Liczba(r.P4.str());
      jednostka = r.P5.clip();
      kategoria = r.P6.clip();
      kolumnaWartosci = Liczba(r.P7.str());
    } else {
      jednostka = r.P4.clip();
      kategoria = r.P5.clip();
      kolumnaWartosci = Liczba(r.P6.str());
      PKWIU = std::string(r.P7.clip());
    }
    std::string n, n1, i = indeks, i1;
    Zawin(nazwa, 26, n, n1);
    if (uklad_.zawijajIndeks) Zawin(indeks, 13, i, i1);
    NAZWA = n;
    NAZWA1 = n1;
    IDXKATALOGOWY = i;
    IDXKATALOGOWY1 = i1;
    JEDN = jednostka;
    // The unit price and the values. The summed value is never taken as a unit price.
    Decimal cena;
    if (o_.ZakupSprzedaz == 1) {
      cena = kolumnaWartosci.rounded(2);
      s.wartoscBylo = (cena * s.ilosc.value()).rounded(2);
    } else {
      s.wartoscBylo = kolumnaWartosci.rounded(2);
      const bool dzielnik = przychody ? s.ilosc.value() > Decimal(0) : !s.ilosc.value().isZero();
      cena = dzielnik ? (s.wartoscBylo.value() / s.ilosc.value()).rounded(2) : Decimal();
    }
    if (przychody) s.wartoscPozostalo = (cena * s.pozostalo.value()).rounded(2);
    CENAPOZYCJI = cena;
    wiersz_ = s;

    if (o_.GrupujWKategorie == 1) {
      if (!wKategorii_ || kategoria != poprzednia_) {
        if (wKategorii_ > 0) ZamknijKategorie();
        poprzednia_ = kategoria;
        wKategorii_ = 1;
        kategoria_ = s;
        NAZWAKAT = kategoria;
        if (o_.Szczegoly != 2) Drukuj("NAGLOWEKKATEGORII");
      } else {
        ++wKategorii_;
        kategoria_.Dodaj(s);
      }
    }
    razem_.Dodaj(s);
    if (o_.Szczegoly == 1) {
      Drukuj("POZYCJA");
      if (!n1.empty() || !i1.empty()) Drukuj("POZYCJA1");
    }
  }

  void ZamknijKategorie() {
    POPKATEGORIA = poprzednia_;
    Drukuj(o_.Szczegoly == 2 ? "POZYCJAKATEGORII" : "PODSUMOWANIEKATEGORII");
  }

  const UkladZestawienia& uklad_;
  std::string zapytanie_;
  // The category break: from "no category yet", so that a blank name opens its category too.
  std::string poprzednia_;
  int wKategorii_ = 0;
  Sumy wiersz_, kategoria_, razem_;

  String<30> IDXKATALOGOWY, IDXKATALOGOWY1;
  String<40> NAZWA, NAZWA1;
  String<14> PKWIU;
  String<10> JEDN;
  Dec<15, 2> CENAPOZYCJI;
  String<50> NAZWAKAT, POPKATEGORIA;
};

}  // namespace

void PrzychodySumaryczne_Rap(std::uint8_t podglad) {
  Zestawienie(kHistoriaPrzychodow, kUkladPrzychodow, podglad).Uruchom();
}
KV_PROCEDURA_RAPORTU(PrzychodySumaryczne_Rap);

void RozchodySumaryczne_Rap(std::uint8_t podglad) {
  Zestawienie(kHistoriaRozchodow, kUkladRozchodow, podglad).Uruchom();
}
KV_PROCEDURA_RAPORTU(RozchodySumaryczne_Rap);

}  // namespace kv
