// The balances of settlements of report 104 (module kolva084): for every payer with settlements the
// balance before the period, the documents and payments of the period and the balance at its end,
// one row per payer, ordered by name, with the totals under them. Four members on the family frame
// (receivables/rama_salda.h), chosen by the variant:
//
//   Saldo_rozliczen_kontrahent_Rap           P77   both sides and the net balance, base currency
//   Saldo_rozliczen_OdbiorcaDostawca_Rap     P90   customers or suppliers, base currency
//   SaldoWal_rozliczen_kontrahent_Rap        P104  both sides, one section per currency
//   SaldoWal_rozliczen_OdbiorcaDostawca_Rap  P117  customers or suppliers, one section per currency
//
// The base-currency members list the contractors, then the employees and the tax offices, each with
// the balances of its own settlements; the per-currency members list contractors only, a section a
// currency, each opened by "Waluta:" and the column headers and closed by its own "Razem:". A
// period ending before its start, a statement the database refuses and an amount that is no number
// end the run with a message, not completed, with nothing printed.
#include <cstdint>
#include <string>

#include "frame/output_step.h"
#include "frame/report_registry.h"
#include "kelda/tables.h"
#include "platform/kelda/globals.h"
#include "platform/kelda/result_file.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/picture.h"
#include "platform/runtime/utf8.h"
#include "platform/sulrun/sql.h"
#include "receivables/rama_salda.h"
#include "receivables/saldo_rozliczen_rap.h"

namespace kv {

namespace {

using namespace kelda;
using namespace salda;

// What a summary member is besides the family frame.
struct OpisSalda {
  OpisCzlonkaSalda czlonek;
  bool jednaStrona = false;           // customers or suppliers; else both sides and the net balance
  bool walutowe = false;              // a section per currency, contractors only
  std::string_view temat;             // the mail's subject
};

constexpr std::string_view kTytulDostawcow = "SALDA ROZLICZEŃ Z DOSTAWCAMI";

OpisCzlonkaSalda Czlonek(std::string_view procedura, std::string_view raport, bool jednaStrona, bool walutowe) {
  OpisCzlonkaSalda c;
  c.raport = OpisRaportu{procedura, "kolva084", raport, "SALDA$PROGRESSWINDOW", "KONTRAHENT", 25,
                         /*tekstowy*/ true, /*trybCichy*/ true, /*trybRoboczy*/ false};
  c.wierszyNaStrone = jednaStrona ? 51 : 36;
  c.licznikPoczatkowy = walutowe ? 7 : 6;
  c.szerokoscNazwy = jednaStrona ? 50 : 25;
  if (jednaStrona) {
    c.pasmoSekcji = 31, c.pasmoWiersza = 38, c.pasmoKontynuacji = 55, c.pasmoZamkniecia = 63, c.pasmoSumy = 65;
  } else {
    c.pasmoSekcji = 44, c.pasmoWiersza = 56, c.pasmoKontynuacji = 79, c.pasmoZamkniecia = 92, c.pasmoSumy = 94;
  }
  return c;
}

const OpisSalda kKontrahenci{Czlonek("Saldo_rozliczen_kontrahent_Rap", "P77$REPORT", false, false), false, false,
                             "Saldo rozliczeń z kontrahentami"};
const OpisSalda kOdbiorcyDostawcy{Czlonek("Saldo_rozliczen_OdbiorcaDostawca_Rap", "P90$REPORT", true, false), true,
                                  false, "Saldo rozliczeń z odbiorcami"};
const OpisSalda kKontrahenciWalutowo{Czlonek("SaldoWal_rozliczen_kontrahent_Rap", "P104$REPORT", false, true), false,
                                     true, "Saldo rozliczeń z kontrahentami"};
const OpisSalda kOdbiorcyDostawcyWalutowo{Czlonek("SaldoWal_rozliczen_OdbiorcaDostawca_Rap", "P117$REPORT", true, true),
                                          true, true, "Saldo rozliczeń z odbiorcami"};

std::string Data(DayNumber dzien) { return FORMAT(Value(static_cast<long long>(dzien)), "@d17"); }

class SaldoRozliczen : public RamaSalda {
 public:
  SaldoRozliczen(const OpisSalda& opis, std::uint8_t podglad) : RamaSalda(opis.czlonek, podglad), opis_(opis) {
    for (auto [nazwa, pole] : {std::pair<const char*, Dec<17, 2>*>{"VAX:P4", &P4}, {"VAX:P5", &P5}, {"VAX:P6", &P6},
                               {"VAX:P7", &P7}, {"VAX:P8", &P8}, {"VAX:P9", &P9}, {"NSALDO_ZAKUP", &NSALDO_ZAKUP},
                               {"NSALDO_SPRZEDAZ", &NSALDO_SPRZEDAZ}, {"NSALDO", &NSALDO}, {"L1", &L[1]},
                               {"L2", &L[2]}, {"L3", &L[3]}, {"L4", &L[4]}, {"L5", &L[5]}, {"L6", &L[6]},
                               {"L7", &L[7]}, {"L8", &L[8]}, {"NSUMSALDO", &NSUMSALDO}})
      Raport.bind(nazwa, *pole);
  }

 protected:
  // One side: the side condition and the column set shown (purchases for suppliers, else sales).
  void UstawStrone() override {
    if (!opis_.jednaStrona) return;
    strona_ = WarunekStrony(PAR.ODBIORCADOSTAWCA);
    const bool dostawcy = PAR.ODBIORCADOSTAWCA == 2;
    if (dostawcy) {
      Raport.control("TYTUL").setText(kTytulDostawcow);
      Raport.control("TYTULSTOPKI").setText(kTytulDostawcow);
    }
    for (auto k : {"VAX:P4", "VAX:P6", "VAX:P8", "NSALDO_ZAKUP", "L1", "L3", "L5", "L7"})
      Raport.control(k).setHidden(!dostawcy);
    for (auto k : {"VAX:P5", "VAX:P7", "VAX:P9", "NSALDO_SPRZEDAZ", "L2", "L4", "L6", "L8"})
      Raport.control(k).setHidden(dostawcy);
  }

  std::vector<std::string> KwotyBezZer() const override {
    std::vector<std::string> k = {"VAX:P4", "VAX:P5", "VAX:P6", "VAX:P7", "VAX:P8", "VAX:P9", "NSALDO_ZAKUP",
                                  "NSALDO_SPRZEDAZ", "L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8"};
    if (!opis_.jednaStrona) k.push_back("NSALDO");
    return k;
  }

  void UstawNaglowkiDat() override {
    if (opis_.jednaStrona) {
      if (warunki.maDate()) Raport.control("NAPISPOCZATKOWE").setText(Data(warunki.dataOtwarcia));
      Raport.control("NAPISDZIEN").setText(Data(warunki.dataZamkniecia));
      return;
    }
    Raport.control("NAPISSALDAPOCZATKOWEGO")
        .setText(warunki.maDate() ? "Saldo na " + Data(warunki.dataOtwarcia) : std::string("Saldo poczatkowe"));
    Raport.control("NAPISSALDATRANSAKCJI").setText("Saldo na " + Data(warunki.dataZamkniecia));
  }

  void DrukujWariant() override {
    if (!opis_.walutowe) return RamaSalda::DrukujWariant();
    DrukujParametr("Wariant:", "wydruk z podziałem na waluty");
    DrukujParametr(" ", " ");
  }

  bool KolumnyWNaglowku() const override { return !opis_.walutowe; }

  // The per-currency members list contractors only, and count only them.
  std::int32_t LiczbaPlatnikow() override {
    if (!opis_.walutowe) return RamaSalda::LiczbaPlatnikow();
    const std::string n = sulrun::FUNCSQL(ZapytanieLiczbyPlatnikow(Platnik::Kontrahent, filtr.F));
    SprawdzBlad();
    const auto d = Decimal::Parse(utf8::Clip(n));
    return d ? static_cast<std::int32_t>(d->toInt()) : 0;
  }

  // A page the member began continues the section of its currency.
  void NowaStrona() override {
    if (opis_.walutowe) Drukuj(kPasmoWaluty);
    Drukuj(kPasmoKolumn);
  }

  void DrukujSalda() override {
    UstawNapisPlatnika("Kontrahent:");
    licznikWierszy = OpisCzlonka().licznikPoczatkowy;
    if (opis_.walutowe) return DrukujWalutami();
    DrukujSekcje(Platnik::Kontrahent, false);
    UstawNapisPlatnika("Pracownik:");
    DrukujSekcje(Platnik::Pracownik, true);
    UstawNapisPlatnika("Urząd:");
    DrukujSekcje(Platnik::Urzad, true);
    Drukuj(OpisCzlonka().pasmoSumy);
  }

  void AdresatIWiadomosc() override {
    GLO.EMAILADRESS = "";
    // The contractor of the marked settlements is the recipient only of a balance made from the
    // settlements list: the statements menu's covers every contractor, whatever is marked.
    if (!opis_.jednaStrona && !ZZestawien()) {
      const std::string id =
          sulrun::FUNCSQL("select dbo.VN_Func_PodajIdKontrZRozrach(" + RealToText(GLO.ID_UZYTKOWNIKA) + ",5)");
      const auto d = Decimal::Parse(utf8::Clip(id));
      if (ERRORCODE() == 0 && d && *d >= Decimal(1)) GLO.EMAILADRESS = POBIERZEMAILKONTRAHENTA(d->toDouble());
      ClearError();
    }
    GLO.SUBJECT = std::string(opis_.temat);
  }

 private:
  OpcjeZapytaniaSalda Opcje(Platnik platnik) const {
    OpcjeZapytaniaSalda o;
    o.platnik = platnik;
    o.identyfikatorWNazwie = !opis_.jednaStrona;
    o.warunekStrony = strona_;
    o.walutowe = opis_.walutowe;
    o.walutaBazowa = walutaBazowa;
    return o;
  }

  // The rows of one kind of payer; employees and offices under their section caption.
  void DrukujSekcje(Platnik platnik, bool zNaglowkiem) {
    WykonajZapytanie(ZapytanieSalda(Opcje(platnik), warunki));
    bool pierwszy = true;
    CzytajWiersze(ResultFileId::VAX, [&](const ResultRecord& r) {
      if (!WierszDoDruku(r)) return;
      if (zNaglowkiem && pierwszy) {
        Drukuj(OpisCzlonka().pasmoSekcji);
        LiczWierszeSalda();
      }
      pierwszy = false;
      DrukujWiersz(r);
    });
  }

  // The contractors a section a currency: band -2 and the column headers open each, its totals
  // close it.
  void DrukujWalutami() {
    WykonajZapytanie(ZapytanieSalda(Opcje(Platnik::Kontrahent), warunki));
    WALUTA = "";
    bool otwarta = false;
    CzytajWiersze(ResultFileId::VAX, [&](const ResultRecord& r) {
      const std::string symbol(utf8::Clip(r.P10.str()));
      if (symbol != WALUTA.clip()) {
        WALUTA = symbol;
        if (otwarta) {
          Drukuj(OpisCzlonka().pasmoSumy);
          ZerujSumy();
        }
        otwarta = true;
        Drukuj(kPasmoWaluty);
        Drukuj(kPasmoKolumn);
      }
      if (WierszDoDruku(r)) DrukujWiersz(r);
    });
    Drukuj(OpisCzlonka().pasmoSumy);
  }

  // The row's amounts and balances; false when the zero rule leaves it out.
  bool WierszDoDruku(const ResultRecord& r) {
    nazwa_ = OczyscNazwe(r.P1.str());
    PokazPostep();
    const KwotyWiersza k = KwotyZWiersza(r, nazwa_);
    P4 = k.P4, P5 = k.P5, P6 = k.P6, P7 = k.P7, P8 = k.P8, P9 = k.P9;
    NSALDO_ZAKUP = k.koncowe.zakup;
    NSALDO_SPRZEDAZ = k.koncowe.sprzedaz;
    NSALDO = k.koncowe.saldo();
    if (PAR.CZY_POZYCJE != 1) return true;
    return !SaldoZerowe(k.koncowe, !opis_.jednaStrona ? 0 : PAR.ODBIORCADOSTAWCA == 2 ? 2 : 1);
  }

  void DrukujWiersz(const ResultRecord&) {
    DrukujNazwe(nazwa_, OpisCzlonka().pasmoWiersza, OpisCzlonka().pasmoKontynuacji);
    Drukuj(OpisCzlonka().pasmoZamkniecia);
    L[1] += P4.value();
    L[2] += P5.value();
    L[3] += P6.value();
    L[4] += P7.value();
    L[5] += P8.value();
    L[6] += P9.value();
    L[7] += NSALDO_ZAKUP.value();
    L[8] += NSALDO_SPRZEDAZ.value();
    NSUMSALDO += NSALDO.value();
  }

  void ZerujSumy() {
    for (auto& l : L) l = Decimal(0);
    NSUMSALDO = Decimal(0);
  }

  const OpisSalda& opis_;
  std::string strona_;  // the side condition, "" both sides
  std::string nazwa_;
  Dec<17, 2> P4, P5, P6, P7, P8, P9, NSALDO_ZAKUP, NSALDO_SPRZEDAZ, NSALDO, NSUMSALDO;
  Dec<17, 2> L[9];  // L[1] ... L[8]
};

}  // namespace

void Saldo_rozliczen_kontrahent_Rap(std::uint8_t podglad) { SaldoRozliczen(kKontrahenci, podglad).Uruchom(); }
void Saldo_rozliczen_OdbiorcaDostawca_Rap(std::uint8_t podglad) {
  SaldoRozliczen(kOdbiorcyDostawcy, podglad).Uruchom();
}
void SaldoWal_rozliczen_kontrahent_Rap(std::uint8_t podglad) {
  SaldoRozliczen(kKontrahenciWalutowo, podglad).Uruchom();
}
void SaldoWal_rozliczen_OdbiorcaDostawca_Rap(std::uint8_t podglad) {
  SaldoRozliczen(kOdbiorcyDostawcyWalutowo, podglad).Uruchom();
}

void WybierzSaldoRozliczen(std::uint8_t podglad) {
  const bool jednaStrona = LiczbaParametru(kKluczOdbiorcaDostawca) != 0;
  const bool walutowe = LiczbaParametru(kKluczSaldoWalutowe) != 0;
  if (jednaStrona && walutowe) return SaldoWal_rozliczen_OdbiorcaDostawca_Rap(podglad);
  if (jednaStrona) return Saldo_rozliczen_OdbiorcaDostawca_Rap(podglad);
  if (walutowe) return SaldoWal_rozliczen_kontrahent_Rap(podglad);
  Saldo_rozliczen_kontrahent_Rap(podglad);
}
KV_PROCEDURA_RAPORTU(WybierzSaldoRozliczen);

}  // namespace kv
