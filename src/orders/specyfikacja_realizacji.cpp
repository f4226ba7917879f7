/*
 * Prints how much of one order has been realised by filling in the hooks of the paginated order
 * printout. The order and its contractor are read before the view opens, the inherited steps then
 * print the header and the positions, and ILOSC_ZRE is refreshed for each position before its row
 * prints. The inherited position step also gathers the entries in KOL that the copy-code section
 * walks after the table, running one query per entry and pass. Printed texts pass through bound
 * fields, so they must be set before their band prints.
 */
#include "orders/specyfikacja_realizacji.h"

#include <string>

#include "frame/output_step.h"
#include "frame/report_registry.h"
#include "kelda/tables.h"
#include "orders/wydruk_stronicowany.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/report/fonts.h"
#include "platform/runtime/utf8.h"
#include "platform/runtime/value.h"
#include "platform/sulrun/text.h"

namespace kv::zamowienia {

using namespace kelda;
using wydruk::TekstIlosci;

std::string ZapytanieKodowRealizacji(double idPozycji, bool pozostale) {
  // The isnull turns a missing warehouse position into 0, so rows holding NULL count as still to
  // deliver; a plain comparison with 0 would drop them.
  return "select k.kod_egzemplarza from KOD_EGZEMPLARZA K where k.id_POZYCJI_zamowienia=" + RealToText(idPozycji) + " " +
         (pozostale ? "and isnull(k.id_pozycji_dok_mag,0)=0 " : "and k.id_pozycji_dok_mag>0 ") +
         "order by k.kod_egzemplarza";
}

namespace {

constexpr OpisRaportu kOpis{"Specyfikacja_realizacji_rap", "kolva100", "P1$REPORT", "P1$PROGRESSWINDOW",
                            "POZYCJA_ZAMOWIENIA_V", 25, /*tekstowy*/ true, /*trybCichy*/ false};

// The table's edges (kolva100's head comment): the price columns from 4100 on; without prices the
// frame ends just after the unit column.
constexpr int kCenyOd = 4100, kKoniecBezCen = 4103, kKoniec = 7480;

class SpecyfikacjaRealizacji : public WydrukStronicowany {
 public:
  explicit SpecyfikacjaRealizacji(std::uint8_t podglad) : WydrukStronicowany(kOpis, podglad) {
    // The layout's name control gets the wrapped first line instead of the record's full name; the
    // remaining lines print as further rows.
    Raport.bind("POZZV:NAZWA", POZZV_NAZWA);
    Raport.bind("ILOSC_ZRE", ILOSC_ZRE);
  }

 protected:
  void PoczatekRaportu() override {
    // The base call loads opcje_, so the sort correction has to follow it or it would be
    // overwritten.
    WydrukZamowienia::PoczatekRaportu();
    // By location and any other value: the key's order.
    if (opcje_.SORTOWANIE > 4) opcje_.SORTOWANIE = 0;
  }

  // Fixed whatever the options, because Kolumny hides columns here without widening the name.
  std::int32_t SzerokoscNazwy() const override { return 30; }

  std::string Tytul() const override {
    // The fixed words take 38 of the 60 characters, which leaves 22 for the order number.
    return std::string(utf8::Left("Specyfikacja realizacji zamówienia nr " + ZAMV.NUMER.clip(), 60));
  }

  std::string PrzyciskWalutyBazowej() const override { return "Bazowej"; }

  void PrzygotujDane() override {
    WydrukZamowienia::PrzygotujDane();
    if (idZamowienia_ == 0) return;
    // The output step archives nothing against the order; the contractor is read before the view.
    UstawIdDokumentu(0);
    // Needs the order's date and contractor id, so it follows the base call and is skipped when no
    // order was found.
    CzytajKontrahenta();
  }

  // Empty because PrzygotujDane has already read the contractor; the inherited version would read
  // it again.
  void KontrahentNaglowka() override {}

  void TytulNaglowka() override {
    NAGZAMOWIENIA = Tytul();
    // A slash would act as a path separator in the file name: number 12/7 gives 12_7.
    UstawNazwePdf(sulrun::REPLACEPROC2(NAGZAMOWIENIA.clip(), "/", "_"));
  }

  bool ZMarginesami() const override { return false; }
  bool LogoZPliku() const override { return false; }

  std::string_view KolumnaPogrubiona(std::uint8_t kolumna) const override {
    switch (kolumna) {
      case 1: return "LP";
      case 2: return "POZZV:NAZWA";
      case 3: return "ILOSC_ZAM";
      case 4: return "ILOSC_ZRE";
      default: return "";
    }
  }

  std::int32_t SzerokoscIndeksu() const override { return 30; }
  std::int32_t SzerokoscOpisu() const override { return 30; }
  // A description's line breaks print as one blank each.
  std::string OpisPozycji() const override { return sulrun::REPLACEPROC2(POZZV.OPIS.clip(), "\r\n", " "); }
  bool BezNazwyCd() const override { return false; }
  std::string NazwaEgzemplarza(std::string_view, std::string_view pierwszaLinia) const override {
    return std::string(pierwszaLinia);
  }
  std::string_view TytulZadania() const override { return "Orvane - Specyfikacja realizacji"; }

  void DanePozycji() override { ILOSC_ZRE = TekstIlosci(POZZV.ZREALIZOWANO.value()); }

  void UkladCzlonka() override {
    if (!ZAMV.NR_ZAMOWIENIA_KLIENTA.clip().empty()) return;
    Raport.control("NRZAMKLIENTA_STR").hide();
    Raport.control("ZAMV:NR_ZAMOWIENIA_KLIENTA").hide();
  }

  void Kolumny() override {
    // Without prices the price columns go and nothing moves: the table ends after the unit.
    if (opcje_.CENY != 0) return;
    // Reaches just the table's three bands, so the price caption, the frame and the lines are
    // handled separately below.
    WKolumnach(kCenyOd, kKoniec, [](report::ControlRef c) { c.hide(); });
    Raport.control("CENYPODANO_STR").hide();
    Raport.control("BOX3").setWidth(kKoniecBezCen);
    for (auto k : {"LINEPOZYCJI", "LINIASTRONY", "LINIAKONCOWA"}) Raport.control(k).setWidth(kKoniecBezCen);
  }

  // Two passes for every entry: the delivered codes, then those still to deliver.
  void KodyEgzemplarzowe() override {
    UkladKodowEgzemplarzy();
    auto napis = Raport.control("ZAMOWIENIA_STR");
    bool sekcja = false;
    std::int32_t lp = 0;
    for (const auto& e : KOL) {
      // Counts entries without codes too: if the third entry alone has codes, it prints with
      // number 3.
      ++lp;
      bool wpis = false;
      for (bool pozostale : {false, true}) {
        const auto kody = KodyEgzemplarzy(ZapytanieKodowRealizacji(e.idPozycji, pozostale));
        if (!kody || kody->empty()) continue;
        if (!sekcja) {
          // The heading waits for the first codes found, so an order without any prints no
          // section. The band prints once with its text hidden, as a blank gap, and then with the
          // title.
          sekcja = true;
          napis.hide();
          DrukujPasmo("ZAMOWIENIA");
          napis.unhide();
          napis.setText("Specyfikacja egzemplarzowa");
          DrukujPasmo("ZAMOWIENIA");
        }
        if (!wpis) {
          wpis = true;
          LP = lp;
          // The number and the entry are set before the band prints, once per entry even when both
          // passes find codes.
          biezacyEgzemplarz_ = e;
          DrukujPasmo("KODY_EGZEMPLARZOWE");
          report::FontSpec f = napis.font();
          f.weight = report::kFontBold;
          f.italic = true;
          // Set after the section title has printed, so the title keeps the layout's font and the
          // captions of the two passes are bold italic.
          napis.setFont(f);
        }
        napis.setText(pozostale ? "Egzemplarze pozostałe do dostarczenia" : "Egzemplarze dostarczone");
        DrukujPasmo("ZAMOWIENIA");
        DrukujDuzyTekst(*kody);
      }
    }
  }

  void KoniecDanych() override {
    GLO.EMAILADRESS = POBIERZEMAILKONTRAHENTA(ZAMV.ID_KONTRAHENTA);
    GLO.SUBJECT = "Zamówienie " + ZAMV.NUMER.clip();
  }

 private:
  String<15> ILOSC_ZRE;
};

}  // namespace

}  // namespace kv::zamowienia

namespace kv {

void Specyfikacja_realizacji_rap(std::uint8_t podglad) { zamowienia::SpecyfikacjaRealizacji(podglad).Uruchom(); }
KV_PROCEDURA_RAPORTU(Specyfikacja_realizacji_rap);

}  // namespace kv
