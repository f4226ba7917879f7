#include "orders/oferta_imienna.h"

#include <string>

#include "frame/output_step.h"
#include "frame/report_registry.h"
#include "kelda/tables.h"
#include "orders/wydruk_stronicowany.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/utf8.h"

namespace kv::zamowienia {

using namespace kelda;

namespace {

constexpr OpisRaportu kOpis{"Oferta_imienna_rap", "kolva097", "P1$REPORT", "P1$PROGRESSWINDOW", "POZYCJA_ZAMOWIENIA_V",
                            25, /*tekstowy*/ true, /*trybCichy*/ true};

// The right edge of the table without prices: 50 right of the unit column moved by 1400.
constexpr int kKoniecBezCen = 4560 + 1400 + 50;

class OfertaImienna : public WydrukStronicowany {
 public:
  explicit OfertaImienna(std::uint8_t podglad) : WydrukStronicowany(kOpis, podglad) {
    Raport.bind("L_NAZWA", POZZV_NAZWA);
  }

 protected:
  std::int32_t SzerokoscNazwy() const override {
    if (opcje_.CENY == 0) return 60;
    return opcje_.UKRYJKOLUMNERABATU == 1 ? 50 : 34;
  }

  std::string Tytul() const override {
    const std::string tytul =
        opcje_.DRUKUJNUMEROFERTY == 1 ? "Oferta handlowa nr " + ZAMV.NUMER.clip() : std::string("Oferta handlowa");
    return std::string(utf8::Left(tytul, 50));
  }

  void PrzygotujDane() override {
    WydrukZamowienia::PrzygotujDane();
    // The order's bar code is read at the start.
    if (idZamowienia_ != 0) KodKreskowyZamowienia();
  }

  void TytulNaglowka() override {
    // The job's title and the PDF's name stay as the layout and the launch set them.
    NAGZAMOWIENIA = Tytul();
    GLO.SUBJECT = NAGZAMOWIENIA.clip();
    GLO.EMAILADRESS = POBIERZEMAILKONTRAHENTA(ZAMV.ID_KONTRAHENTA);
  }

  std::string_view KolumnaPogrubiona(std::uint8_t kolumna) const override {
    return kolumna == 1 ? "LP" : kolumna == 2 ? "L_NAZWA" : "";
  }
  std::int32_t SzerokoscOpisu() const override { return 35; }
  std::string_view TytulZadania() const override { return "Orvane -Oferta imienna"; }

  void UkladCzlonka() override { Raport.control("KODKRESKOWY").setHidden(KODKRESKOWY.empty()); }

  void Kolumny() override {
    // Without prices as without the discount columns: the name widens by their width.
    UsunKolumnyCen(5960 - 4560, {"NAZWA_STR", "SINDEKS", "L_NAZWA", "CSINDEKS"});
    if (opcje_.CENY != 0) return;
    Raport.control("CENYPODANO_STR").hide();
    Raport.control("BOX3").setWidth(kKoniecBezCen);
    for (auto k : {"LINEPOZYCJI", "LINIASTRONY", "LINIAKONCOWA"}) Raport.control(k).setWidth(kKoniecBezCen);
  }

  void PolaPrzedPozycjami() override {
    // The band of the extra fields takes its height on the page.
    liczPola_ = true;
    PolaDodatkowePrzedPozycjami();
    liczPola_ = false;
  }

  void DrukujPasmoSekcji(std::string_view pasmo, wydruk::PasmoSekcji rodzaj) override {
    WydrukZamowienia::DrukujPasmoSekcji(pasmo, rodzaj);
    if (liczPola_ && pasmo == "POLADODATKOWE") rachunek_.Dodaj(Raport.band(pasmo).height());
  }

 private:
  bool liczPola_ = false;
};

}  // namespace

}  // namespace kv::zamowienia

namespace kv {

void Oferta_imienna_rap(std::uint8_t podglad) { zamowienia::OfertaImienna(podglad).Uruchom(); }
KV_PROCEDURA_RAPORTU(Oferta_imienna_rap);

}  // namespace kv
