#include "orders/zamowienie_do_dostawcy.h"

#include <string>
#include <vector>

#include "frame/printout_helpers.h"
#include "frame/report_registry.h"
#include "kelda/tables.h"
#include "orders/wydruk_zamowienia.h"
#include "platform/kelda/globals.h"
#include "platform/kelda/kelda.h"
#include "platform/runtime/utf8.h"
#include "platform/runtime/value.h"
#include "platform/sulrun/text.h"
#include "platform/tarvix/tarvix.h"
#include "shared/run_data.h"

namespace kv::zamowienia {

using namespace kelda;
using wydruk::LinieTekstu;

namespace {

constexpr OpisRaportu kOpis{"Zamowienie_do_dostawcy", "kolva095", "P1$REPORT", "P1$PROGRESSWINDOW",
                            "POZYCJA_ZAMOWIENIA_V", 25, /*tekstowy*/ true, /*trybCichy*/ true};

// The name-splitting width in every mode; the right edge of the unit column (kolva095's head comment).
constexpr std::int32_t kSzerokosc = 32;
constexpr int kKoniecBezCen = 4123, kKoniec = 7480;

class ZamowienieDoDostawcy : public WydrukZamowienia {
 public:
  explicit ZamowienieDoDostawcy(std::uint8_t podglad) : WydrukZamowienia(kOpis, podglad) {
    pracownik_ = "pracownik with (nolock)";
    auto& r = Raport;
    r.bind("POZZV:NAZWA", POZZV_NAZWA);
    r.bind("POZZV:CENA_Z_RABATEM_BRUTTO", CENA_Z_RABATEM_BRUTTO);
    r.bind("SNAZWAFIRMY", SNAZWAFIRMY);
    r.bind("SADRESFIRMY", SADRESFIRMY);
    r.bind("STELFAXFIRMY", STELFAXFIRMY);
    r.bind("SNIPFIRMY", SNIPFIRMY);
  }

 protected:
  void PoczatekRaportu() override {
    WydrukZamowienia::PoczatekRaportu();
    // A record no loader filled prints prices and the summary, net only.
    if (OpcjeWydrukuZamowien.Pusty()) opcje_.BRUTTO = 0;
  }

  std::int32_t SzerokoscNazwy() const override { return kSzerokosc; }

  void OtworzPliki() override {
    WydrukZamowienia::OtworzPliki();
    Access<ADRESY_FIRMY>().Open();
  }
  void ZamknijPliki() override {
    Access<ADRESY_FIRMY>().Close();
    WydrukZamowienia::ZamknijPliki();
  }

  void UsunTla() override {
    for (auto k : {"BOX1", "BOX2", "BOX11:6:1"}) Raport.control(k).setFill(report::kNoColor);
  }

  // Always the supplier's default contact, its phones alone.
  std::string Kontakt() override {
    return TelefonyKontaktu("ID_KONTRAHENTA = " + RealToText(ZAMV.ID_KONTRAHENTA) + " and DOMYSLNY = 1 ");
  }

  // No shipment line: the ordering party when chosen, then always the delivery terms.
  void PoNaglowkuDokumentu() override {
    if (opcje_.DRUKUJZAMAWIAJACEGO == 1) {
      SNAZWAFIRMY = FIR.NAZWA_PELNA.clip();
      SADRESFIRMY = PODAJADRESFIRMY(ZAMV.DATA, 1);
      STELFAXFIRMY = PODAJTELFAKSFIRMY(ZAMV.DATA);
      SNIPFIRMY = sulrun::NIPUE(FIR.NIP.clip(), "PL", 0);
      DrukujPasmo("DANEZAMAWIAJACEGO");
    }
    DrukujPasmo("WARUNKIDOSTAWY");
  }

  void UkladNaglowka() override {
    UkladDokumentu(true, false, false);
    if (opcje_.BOLD_NAZWA == 1) Pogrub("LP");
    if (opcje_.BOLD_NAZWA == 2) Pogrub("POZZV:NAZWA");
    NAPIS_NETTO_BRUTTO = opcje_.BRUTTO == 1 ? (TrybTekstowyRaportu() ? "netto/brutto" : "netto / brutto") : "netto";
    Raport.control("CENYPODANO_STR").setText("Ceny podano w " + waluta_);
    Kolumny();
    SINDEKS = opcje_.INDEKS == 1 ? "Numer katalogowy" : opcje_.INDEKS == 2 ? "Numer handlowy" : "";
    if (opcje_.UWAGI == 0) Raport.control("ZAMV:UWAGI").hide();
    if (opcje_.UKRYJTERMIN == 1) {
      Raport.control("TERMIN_STR").hide();
      Raport.control("ZAMV:DATA_REALIZACJI").hide();
    }
    // The order's own currency: its prices with their four decimals.
    if (WalutaObca())
      for (auto k : {"POZZV:CENA_Z_RABATEM", "POZZV:CENA_Z_RABATEM_BRUTTO"}) Raport.control(k).setPicture("@N16_`4");
    Raport.control("KODKRESKOWY").setHidden(KODKRESKOWY.empty());
  }

  void Kolumny() override {
    // Without prices the price and value columns go; the name, quantity and unit stay as they are.
    if (opcje_.CENY != 0) return;
    WKolumnach(kKoniecBezCen, kKoniec, [](report::ControlRef c) { c.hide(); });
    Raport.control("CENYPODANO_STR").hide();
    Raport.control("BOX1").setWidth(kKoniecBezCen);
    for (auto k : {"LINEPOZYCJI", "LINIAKONCOWA"}) Raport.control(k).setWidth(kKoniecBezCen);
  }

  void Pozycja() override {
    if (TrybTekstowyRaportu() && opcje_.POZYCJEROZDZIELAJLINIA == 1 && lp_ > 1) tarvix::LINIARAPORTUTXT();
    CenyPozycji();
    // In the order's currency the gross price after discount is that currency's too.
    CENA_Z_RABATEM_BRUTTO =
        WalutaObca() ? POZZV.CENA_Z_RABATEM_BRUTTO_WAL.value() : POZZV.CENA_Z_RABATEM_BRUTTO.value();
    const std::string nazwa = indywidualne_ ? POZZV.NAZWA_INDYWIDUALNA.clip() : POZZV.NAZWA.clip();
    const std::string katalogowy = indywidualne_ ? POZZV.INDEKS_INDYWIDUALNY.clip() : POZZV.INDEKS_KATALOGOWY.clip();
    const std::string handlowy = POZZV.INDEKS_HANDLOWY.clip();
    const auto linie = LinieTekstu(
        TekstNazwy(nazwa, NazwaCd(nazwa, true), opcje_.NIEDRUKUJNAZWYCD == 1, katalogowy, handlowy), kSzerokosc);
    POZZV_NAZWA = linie.empty() ? std::string() : std::string(utf8::Left(linie.front(), 40));

    const auto wiersze =
        WierszeIndeksu(linie, opcje_.INDEKS == 1 ? katalogowy : handlowy, kSzerokosc, opcje_.BRUTTO == 1);
    std::string ostatniIndeks;
    for (const auto& w : wiersze)
      if (w.indeks) ostatniIndeks = w.tekst;
    std::vector<std::string> oryginalna;
    if (opcje_.DRUKUJNAZWYORYG == 1 && !ART.NAZWA_ORYG.clip().empty())
      oryginalna = LinieTekstu("Naz. oryg.: " + ART.NAZWA_ORYG.clip(), kSzerokosc);
    const auto kody = LinieKodu("Kod kres.: ", std::move(oryginalna));

    PozycjaRazem(static_cast<int>(wiersze.size()), static_cast<int>(kody.size()));
    LP = lp_;
    DrukujPasmo("POZYCJE_ZAMOWIENIA");
    ++lp_;
    // The gross price under the net one, on the first further row only; without gross prices
    // only it is left out (the gross value and total stay).
    DrukujWierszeIndeksu(
        wiersze,
        [this](bool pierwszy) {
          Raport.control("POZZV:CENA_Z_RABATEM_BRUTTO").setHidden(!(pierwszy && opcje_.BRUTTO == 1 && opcje_.CENY != 0));
        },
        [this](std::string_view p) { DrukujPasmo(p); });
    DodajEgzemplarz(POZZV.ID_POZYCJI_ZAMOWIENIA, POZZV_NAZWA.clip(), ostatniIndeks);
    for (const auto& k : kody) {
      KOD_KRESKOWY_NAPIS = k;
      DrukujPasmo("KOD_KRESKOWY");
    }
  }

 private:
  Dec<15, 4> CENA_Z_RABATEM_BRUTTO;
  String<200> SNAZWAFIRMY;
  String<100> SADRESFIRMY;
  String<100> STELFAXFIRMY;
  String<40> SNIPFIRMY;
};

}  // namespace

}  // namespace kv::zamowienia

namespace kv {

void Zamowienie_do_dostawcy(std::uint8_t podglad) { zamowienia::ZamowienieDoDostawcy(podglad).Uruchom(); }
KV_PROCEDURA_RAPORTU(Zamowienie_do_dostawcy);

}  // namespace kv
