// AnalizaProdukcji_Rap: "Analiza zleceń produkcyjnych montażu (Tylko zlecenia niezrealizowane)":
// for each product position of the open assembly orders of the session's warehouse, the components
// of its bill of materials with the quantity needed, the quantity available, the shortage and the
// net purchase price, the estimated value of each position and a running total over the orders.
// One order (an id above 0), the orders the user marked (use 49), or all of them.
//
// A position's need scales the component's quantity in the definition by the quantity to produce
// over the variant's batch; a batch of 0 gives no need (the row prints it empty and adds nothing),
// a conversion factor of 0 leaves the quantity undivided. A component needed by two positions is
// compared each time with its whole available stock. Without the right ArtykCenOZ prices, values
// and the total are 0.
//
// The group footers (the position's value, the total up to the order) show the values at their
// group's last row: each row's group variables are set and the breaks made before the row's own
// values change.
#include "analyses/analizaprodukcji_rap.h"

#include <cstdint>
#include <string>

#include "frame/printout_helpers.h"
#include "frame/raport_firmy.h"
#include "frame/report_frame.h"
#include "frame/report_registry.h"
#include "frame/sekcje_wydruku.h"
#include "platform/kelda/kelda.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/fixed_string.h"
#include "platform/runtime/report/printer.h"
#include "platform/runtime/utf8.h"
#include "platform/sulrun/rights.h"
#include "platform/sulrun/sql.h"
#include "shared/run_data.h"

namespace kv {

namespace {

using namespace kelda;

constexpr OpisRaportu kOpis{"AnalizaProdukcji_Rap", "kolva069", "P1$REPORT", "P1$PROGRESSWINDOW", "FIRMA",
                            25, /*tekstowy*/ false, /*trybCichy*/ true, /*trybRoboczy*/ true};

// The marked production orders.
constexpr int kUzycieZlecen = 49;

std::string Id(double id) { return RealToText(id); }

class AnalizaProdukcji : public RaportFirmy {
 public:
  AnalizaProdukcji(std::uint8_t podglad, double id) : RaportFirmy(kOpis, podglad, id), id_(id) {
    Raport.bind("Z_NUMER", Z_NUMER);
    Raport.bind("Z_DATA", Z_DATA);
    Raport.bind("ID_POZYCJI", ID_POZYCJI);
    Raport.bind("A_NAZWA", A_NAZWA);
    Raport.bind("A_INDEKS_KATALOGOWY", A_INDEKS_KATALOGOWY);
    Raport.bind("P_ILOSC", P_ILOSC);
    Raport.bind("P_JEDNOSTKA", P_JEDNOSTKA);
    Raport.bind("S_NAZWA", S_NAZWA);
    Raport.bind("S_INDEKS_KATALOGOWY", S_INDEKS_KATALOGOWY);
    Raport.bind("J_SKROT", J_SKROT);
    Raport.bind("ILOSC_POTRZEBNA", ILOSC_POTRZEBNA);
    Raport.bind("ILOSC_DOSTEPNA", ILOSC_DOSTEPNA);
    Raport.bind("ILOSC_BRAKUJACA", ILOSC_BRAKUJACA);
    Raport.bind("S_CENA_ZAKUPU_NETTO", S_CENA_ZAKUPU_NETTO);
    Raport.bind("WARTOSC", WARTOSC);
    Raport.bind("WARTOSCZLECEN", WARTOSCZLECEN);
    Raport.bind("GLO:WYDRUKOWANOZPROGRAMUTEKSTDOMYSLNY", STOPKA);
  }

 protected:
  // The selection, before the progress window: one order, the marked ones, or all.
  void PoczatekRaportu() override {
    STOPKA = TekstStopkiDomyslnej();
    if (id_ > 0) {
      warunek_ = " and z.id_zlecenia=" + Id(id_);
      return;
    }
    const std::string sesja = Id(GLO.ID_UZYTKOWNIKA);
    const std::string sa = sulrun::FUNCSQL("select top 1 1 from ZAZNACZONE where UZYCIE=" + std::to_string(kUzycieZlecen) +
                                           " and ID_SESJI = " + sesja);
    SprawdzBlad();
    if (utf8::Clip(sa) == "1")
      zaznaczone_ = "        ZAZNACZONE zaz ON z.ID_ZLECENIA = zaz.ID and zaz.UZYCIE=" + std::to_string(kUzycieZlecen) +
                    " and zaz.ID_SESJI = " + sesja + " INNER JOIN";
  }

  void UkladRaportu() override {
    report::CurrentPrinter().fontOption = 3;  // device fonts substituted
    if (Raport.title().empty()) Raport.setTitle(std::string(kOpis.procedura));
  }

  // Shaded boxes always print with their fill here.
  void UsunTla() override {}

  // The one record of the company: the headers, the rows, the closing band.
  void PrzetworzRekord() override {
    Drukuj("NAGLOWEK");
    Drukuj("NAGLOWEK2");
    const bool ceny = sulrun::POBIERZUPRAWNIENIE("ArtykCenOZ", static_cast<std::int32_t>(GLO.ID_MAGAZYNU)) != 0;
    sulrun::EXECSQL(ZapytanieAnalizyProdukcji(GLO.ID_MAGAZYNU, warunek_, zaznaczone_));
    SprawdzBlad();
    auto& vax = ResultFileOf(ResultFileId::VAX);
    bool wiersze = false;
    double pozycja = -1;
    int odczyt;
    while ((odczyt = vax.Next()) == 0) {
      const auto& r = vax.record();
      // The groups' values first; the footers of the groups this row closes print now, with the
      // values of the rows before.
      Z_NUMER = r.P1.clip();
      Z_DATA = static_cast<std::int32_t>(wydruk::Liczba(r.P2.str()).toInt());
      A_NAZWA = r.P3.clip();
      A_INDEKS_KATALOGOWY = r.P4.clip();
      P_ILOSC = wydruk::Liczba(r.P5.str());
      P_JEDNOSTKA = r.P6.clip();
      ID_POZYCJI = static_cast<std::int32_t>(wydruk::Liczba(r.P7.str()).toInt());
      Raport.breakFor(Raport.band("SEKCJADEFINICJIPRODUKTU"));

      // The row's own values.
      const bool potrzeba = !utf8::Clip(r.P11.str()).empty();
      ILOSC_POTRZEBNA = wydruk::Liczba(r.P11.str());
      ILOSC_DOSTEPNA = wydruk::Liczba(r.P12.str());
      const Decimal brak = ILOSC_POTRZEBNA.value() - ILOSC_DOSTEPNA.value();
      ILOSC_BRAKUJACA = potrzeba && brak > Decimal() ? brak : Decimal();
      S_NAZWA = utf8::Left(std::string(utf8::Clip(r.P9.str())) + " (" + std::string(utf8::Clip(r.P15.str())) + ")", 50);
      S_INDEKS_KATALOGOWY = r.P10.clip();
      J_SKROT = r.P13.clip();
      S_CENA_ZAKUPU_NETTO = ceny ? wydruk::Liczba(r.P16.str()) : Decimal();
      if (ID_POZYCJI != pozycja) WARTOSC = Decimal();
      pozycja = ID_POZYCJI;
      if (potrzeba) {
        const Decimal wartosc = ILOSC_POTRZEBNA.value() * S_CENA_ZAKUPU_NETTO.value();
        WARTOSC = (WARTOSC.value() + wartosc).rounded(2);
        WARTOSCZLECEN = (WARTOSCZLECEN.value() + wartosc).rounded(2);
      }
      Raport.control("ILOSC_POTRZEBNA").setHidden(!potrzeba);
      Drukuj("SEKCJADEFINICJIPRODUKTU");
      wiersze = true;
    }
    if (odczyt != kErrRecordNotAvailable) SprawdzBlad();
    sulrun::CLOSESQL();
    Raport.control("ILOSC_POTRZEBNA").unhide();
    if (wiersze) Drukuj("PODSUMOWANIE");
  }

  void KoniecDanych() override {
    GLO.SUBJECT = "Analiza produkcji";
    GLO.EMAILADRESS = "";
  }

 private:
  double id_ = 0;
  std::string warunek_, zaznaczone_;

  // Report values.
  String<30> Z_NUMER;
  std::int32_t Z_DATA = 0;
  std::int32_t ID_POZYCJI = 0;
  String<50> A_NAZWA;
  String<50> A_INDEKS_KATALOGOWY;
  Dec<15, 4> P_ILOSC;
  String<10> P_JEDNOSTKA;
  String<50> S_NAZWA;
  String<50> S_INDEKS_KATALOGOWY;
  String<10> J_SKROT;
  Dec<15, 4> ILOSC_POTRZEBNA;
  Dec<15, 4> ILOSC_DOSTEPNA;
  Dec<15, 4> ILOSC_BRAKUJACA;
  Dec<15, 4> S_CENA_ZAKUPU_NETTO;
  Dec<15, 2> WARTOSC;
  Dec<15, 2> WARTOSCZLECEN;
  String<255> STOPKA;
};

}  // namespace

std::string ZapytanieAnalizyProdukcji(double idMagazynu, std::string_view warunekZlecenia,
                                      std::string_view zaznaczone) {
  // A conversion factor of 0 leaves the quantity undivided; a batch of 0 gives no need (NULL).
  return "select z.NUMER, z.DATA, a.NAZWA, a.INDEKS_KATALOGOWY, "
         "case when p.przelicznik=0 then p.DO_PRODUKCJI else round(p.DO_PRODUKCJI/p.przelicznik,4) end, "
         "p.JEDNOSTKA, p.ID_POZYCJI, d.ID_DEFINICJI, s.NAZWA, s.INDEKS_KATALOGOWY, "
         "p.DO_PRODUKCJI * d.ILOSC / nullif(w.ILOSC_PROD,0), s.STAN - s.ILOSC_EDYTOWANA - s.ZAREZERWOWANO, "
         "j.SKROT, m.ID_MAGAZYNU, m.SYMBOL, s.CENA_ZAKUPU_NETTO, z.ID_ZLECENIA "
         "from ZLECENIE_PRODUKCYJNE z INNER JOIN POZYCJE_ZLECENIA p ON z.ID_ZLECENIA = p.ID_ZLECENIA "
         "INNER JOIN PRODUKT_WARIANT w ON (p.id_wariantu=w.id_wariantu) "
         "INNER JOIN ARTYKUL a ON (a.id_artykulu=p.id_artykulu) "
         "INNER JOIN DEFINICJA_PRODUKTU d ON (a.ID_ARTYKULU_PROD = d.ID_ARTYKULU and w.id_wariantu=d.id_wariantu) "
         "INNER JOIN" +
         std::string(zaznaczone) +
         " ARTYKUL s ON d.ID_SKLADNIKA = s.ID_ARTYKULU "
         "INNER JOIN JEDNOSTKA j ON s.ID_JEDNOSTKI = j.ID_JEDNOSTKI "
         "INNER JOIN MAGAZYN m ON s.ID_MAGAZYNU = m.ID_MAGAZYNU"
         " where z.id_magazynu=" +
         RealToText(idMagazynu) + " and z.RODZAJ_ZLECENIA = 'Montaż'" + std::string(warunekZlecenia) +
         "   and isnull(z.STATUS,'')<>'Z' and p.do_produkcji>0"
         "   and isnull(p.STATUS,'')<>'Z' and s.rodzaj<>'Usługa'"
         " order by z.NUMER, p.ID_POZYCJI, s.nazwa, d.ID_DEFINICJI";
}

void AnalizaProdukcji_Rap(std::uint8_t podglad, double id) { AnalizaProdukcji(podglad, id).Uruchom(); }
KV_PROCEDURA_RAPORTU(AnalizaProdukcji_Rap);

}  // namespace kv
