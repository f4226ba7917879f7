// The balances of settlements with each contractor's transactions, report 107 (module kolva084): for
// every contractor its balances at the start and at the end of the period and the list of its
// trade documents and payments of the period. Two members on the family frame
// (receivables/rama_salda.h), chosen by "SaldoWalutowe":
//
//   Saldo_rozliczen_Szczegol_kontrahent_Rap     P143  base currency, each line with its symbol
//   SaldoWal_rozliczen_Szczegol_kontrahent_Rap  P130  a section per currency, the recapitulation in
//                                                     the base currency, a table of balances
//
// "OdbiorcaDostawca" 1 or 2 restricts either member to the sales or the purchase side. A run
// replaces its user's rows of the work table T_RAP_SALDO_TRANSAKCJE with the period's transactions
// (the delete and the insert in one transaction, refused as a whole), reads the summary, then each
// contractor's rows back by user and contractor. A statement the database refuses, an amount or an
// id that is no number end the run with the message, not completed, nothing printed. Two runs of
// one user in one process take turns from the delete to the last read (a lock per user).
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "frame/report_registry.h"
#include "kelda/tables.h"
#include "platform/db/connection.h"
#include "platform/kelda/globals.h"
#include "platform/kelda/result_file.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/picture.h"
#include "platform/runtime/utf8.h"
#include "platform/sulrun/database.h"
#include "platform/sulrun/sql.h"
#include "receivables/rama_salda.h"
#include "receivables/saldo_rozliczen_rap.h"

namespace kv {

namespace {

using namespace kelda;
using namespace salda;

// The bands of a member by number.
struct PasmaTransakcji {
  std::int32_t nazwa, nazwaDalej;     // RPT:D2A, RPT:D2B
  std::int32_t salda;                 // RPT:D2C: the balances (per currency the table's headers)
  std::int32_t naglowki;              // RPT:D1A: the column headers (per currency the section's)
  std::int32_t linia, opis;           // RPT:D1B, RPT:D1E
  std::int32_t kreska, sumy;          // RPT:D1C, RPT:D1D
  // Per currency only.
  std::int32_t rekapitulacja = 0, liniaRekapitulacji = 0;  // RPT:D3B, RPT:D3C
  std::int32_t saldoWaluty = 0, kreskaTabeli = 0, razem = 0;  // RPT:D2D, RPT:D2E, RPT:D3A
};

struct OpisTransakcji {
  OpisCzlonkaSalda czlonek;
  bool walutowe;
  PasmaTransakcji pasma;
};

OpisCzlonkaSalda Czlonek(std::string_view procedura, std::string_view raport, const PasmaTransakcji& p) {
  OpisCzlonkaSalda c;
  c.raport = OpisRaportu{procedura, "kolva084", raport, "SALDA$PROGRESSWINDOW", "KONTRAHENT", 25,
                         /*tekstowy*/ true, /*trybCichy*/ true, /*trybRoboczy*/ false};
  c.wierszyNaStrone = 51;
  c.licznikPoczatkowy = 6;
  c.szerokoscNazwy = 50;
  c.konczyStrony = false;
  c.pasmoWiersza = p.nazwa;
  c.pasmoKontynuacji = p.nazwaDalej;
  c.pasmoZamkniecia = p.kreska;
  c.pasmoSumy = p.sumy;
  return c;
}

constexpr PasmaTransakcji kPasmaBazowe{79, 81, 83, 18, 37, 55, 65, 67};
constexpr PasmaTransakcji kPasmaWalutowe{74, 76, 78, 18, 37, 53, 62, 64, 115, 135, 96, 110, 112};

const OpisTransakcji kBazowe{Czlonek("Saldo_rozliczen_Szczegol_kontrahent_Rap", "P143$REPORT", kPasmaBazowe), false,
                             kPasmaBazowe};
const OpisTransakcji kWalutowe{Czlonek("SaldoWal_rozliczen_Szczegol_kontrahent_Rap", "P130$REPORT", kPasmaWalutowe),
                               true, kPasmaWalutowe};

constexpr std::string_view kBrakStrony = "--------";
// The description prints beside the number when both are shorter than this together, and the
// number alone shorter than kNumerObok.
constexpr std::size_t kNumerZOpisem = 35, kNumerObok = 15;

std::string Data(DayNumber dzien) { return FORMAT(Value(static_cast<long long>(dzien)), "@d17"); }

// The lock of a user's rows of the work table, from the delete to the last read.
std::mutex& BlokadaUzytkownika(double uzytkownik) {
  static std::mutex straz;
  static std::map<double, std::unique_ptr<std::mutex>> blokady;
  std::lock_guard lock(straz);
  auto& b = blokady[uzytkownik];
  if (!b) b = std::make_unique<std::mutex>();
  return *b;
}

// A currency entry of the open contractor block, for its balance table.
struct SaldoWaluty {
  std::string SYMBOLWALUTA;
  Decimal ZAKUPU_P, SPRZEDAZY_P, ZAKUPU_K, SPRZEDAZY_K;
  Decimal ZAKUPU_P_WB, SPRZEDAZY_P_WB, ZAKUPU_K_WB, SPRZEDAZY_K_WB;
};

class SaldoTransakcji : public RamaSalda {
 public:
  SaldoTransakcji(const OpisTransakcji& opis, std::uint8_t podglad)
      : RamaSalda(opis.czlonek, podglad), opis_(opis), p_(opis.pasma) {
    for (auto [nazwa, pole] : {std::pair<const char*, Dec<17, 2>*>{"VAX1:P6", &T[6]}, {"VAX1:P7", &T[7]},
                               {"VAX1:P8", &T[8]}, {"VAX1:P9", &T[9]}, {"L1", &L[1]}, {"L2", &L[2]}, {"L3", &L[3]},
                               {"L4", &L[4]}, {"L5", &L[5]}, {"L6", &L[6]}, {"L7", &L[7]}, {"L8", &L[8]},
                               {"NSALDO", &NSALDO}, {"NSUMSALDO", &NSUMSALDO}})
      Raport.bind(nazwa, *pole);
    Raport.bind("VAX1:P10", NUMER);
    Raport.bind("VAX1:P11", DATA);
    Raport.bind("VAX1:P12", SYM_WAL);
    Raport.bind("VAX1:P14", OPIS);
    Raport.bind("COPISPOZYCJI", COPISPOZYCJI);
    Raport.bind("VAX:P10", SYMBOL_WAL);
    Raport.bind("CSYMBOLWALUTA", CSYMBOLWALUTA);
  }

 protected:
  // The side: its condition, its title, the other side's captions and amounts out of sight.
  void UstawStrone() override {
    const std::uint8_t strona = PAR.ODBIORCADOSTAWCA;
    strona_ = strona == 1 || strona == 2 ? WarunekStrony(strona) : std::string(" ");
    if (strona != 1 && strona != 2) return;
    const bool dostawcy = strona == 2;
    const std::string tytul =
        dostawcy ? "SALDA ROZLICZEŃ Z DOSTAWCAMI - TRANSAKCJE" : "SALDA ROZLICZEŃ Z ODBIORCAMI - TRANSAKCJE";
    Raport.control("STRING1").setText(tytul);
    Raport.control("STRING91").setText(tytul);
    std::vector<std::string> napisy, pola;
    const auto dodaj = [](std::vector<std::string>& v, std::initializer_list<const char*> k) {
      v.insert(v.end(), k.begin(), k.end());
    };
    if (dostawcy) {
      dodaj(napisy, {"NAPISSPRZEDAZ", "NAPISSPRZEDAZY", "NAPISSPRZEDAZPOCZATKOWA", "NAPISSPRZEDAZKONCOWA"});
      dodaj(pola, {"VAX1:P7", "VAX1:P9", "L2", "L8", "L4", "L6"});
    } else {
      dodaj(napisy, {"NAPISZAKUP", "NAPISZAKUPU", "NAPISZAKUPPOCZATKOWY", "NAPISZAKUPKONCOWY"});
      dodaj(pola, {"VAX1:P6", "VAX1:P8", "L1", "L7", "L3", "L5"});
    }
    dodaj(pola, {"NSUMSALDO", "NAPISSALDAOGOLEM"});
    if (opis_.walutowe) {
      if (dostawcy) {
        dodaj(napisy, {"NAPISSPRZEDAZ:2", "NAPISSPRZEDAZY:2"});
        dodaj(pola, {"VAX1:P7:2", "VAX1:P9:2"});
      } else {
        dodaj(napisy, {"NAPISZAKUP:2", "NAPISZAKUPU:2"});
        dodaj(pola, {"VAX1:P6:2", "VAX1:P8:2"});
      }
      dodaj(napisy, {"NAPISSALDANADZIEN", "NAPISOGOLEM"});
      dodaj(pola, {"NSALDO"});
    }
    for (const auto& n : napisy) Raport.control(n).setText(kBrakStrony);
    for (const auto& p : pola) Raport.control(p).setHidden(true);
  }

  // Zeros blank: the transaction amounts and the sums; per currency also the balance rows.
  std::vector<std::string> KwotyBezZer() const override {
    std::vector<std::string> k = {"VAX1:P6", "VAX1:P7", "VAX1:P8", "VAX1:P9", "L3", "L4", "L5", "L6"};
    if (opis_.walutowe)
      k.insert(k.end(), {"VAX1:P6:2", "VAX1:P7:2", "VAX1:P8:2", "VAX1:P9:2", "L1", "L2", "L7", "L8"});
    return k;
  }

  void UstawNaglowkiDat() override {
    Raport.control("NAPISSALDAPOCZATKOWEGO")
        .setText(warunki.maDate() ? "Saldo na " + Data(warunki.dataOtwarcia) : std::string("Saldo początkowe"));
    Raport.control("NAPISSALDATRANSAKCJI").setText("Saldo na " + Data(warunki.dataZamkniecia));
  }

  void DrukujWariant() override {
    if (!opis_.walutowe) return RamaSalda::DrukujWariant();
    DrukujParametr("Wariant:", "wydruk z podziałem na waluty, waluta bazowa - " + walutaBazowa);
  }

  // Contractors only.
  std::int32_t LiczbaPlatnikow() override {
    const std::string n = sulrun::FUNCSQL(ZapytanieLiczbyPlatnikow(Platnik::Kontrahent, filtr.F));
    SprawdzBlad();
    const auto d = Decimal::Parse(utf8::Clip(n));
    return d ? static_cast<std::int32_t>(d->toInt()) : 0;
  }

  // "DrukujTlo": the base member's column headers and sums, the per-currency member's
  // recapitulation headers and sums lose their fill.
  void UsunTla() override {
    Raport.control(opis_.walutowe ? "RAMKAREKAPITULACJI" : "RAMKANAGLOWKA").setFill(report::kNoColor);
    Raport.control("RAMKASUMY").setFill(report::kNoColor);
  }

  void DrukujSalda() override {
    uzytkownik_ = GLO.ID_UZYTKOWNIKA;
    std::lock_guard blokada(BlokadaUzytkownika(uzytkownik_));
    licznikWierszy = OpisCzlonka().licznikPoczatkowy;
    const OpcjeZapytaniaSalda o = Opcje();
    ZapiszTransakcje(o);
    WykonajZapytanie(ZapytanieSalda(o, warunki));
    ResultFileOf(ResultFileId::VAX1).Open();
    if (opis_.walutowe)
      DrukujWalutami();
    else
      DrukujKontrahentow();
  }

  void AdresatIWiadomosc() override {
    GLO.EMAILADRESS = "";
    GLO.SUBJECT = "Saldo rozliczeń z kontrahentami";
  }

 private:
  OpcjeZapytaniaSalda Opcje() const {
    OpcjeZapytaniaSalda o;
    o.warunekStrony = strona_;
    o.walutowe = opis_.walutowe;
    o.walutaBazowa = walutaBazowa;
    o.sumyBazowe = opis_.walutowe;
    o.wgPlatnika = true;
    return o;
  }

  // The user's rows replaced by the period's transactions, both or neither.
  void ZapiszTransakcje(const OpcjeZapytaniaSalda& o) {
    const std::string usun = ZapytanieUsunieciaTransakcji(uzytkownik_);
    const std::string wstaw = ZapytanieWstawieniaTransakcji(o, warunki.obroty, uzytkownik_);
    sulrun::Guarded(false, [&](db::Connection& c) {
      db::Transaction tx(c);
      c.execute(usun);
      c.execute(wstaw);
      tx.commit();
      return true;
    });
    SprawdzBlad();
  }

  // The summary row's contractor id as a number's text.
  std::string IdKontrahenta(const ResultRecord& r) {
    const std::string tekst(utf8::Clip(r.P3.str()));
    const auto d = Decimal::Parse(tekst);
    if (!d || *d != d->rounded(0))
      PrzerwijBledem("Błąd odczytu danych wydruku:|Identyfikator „" + tekst + "” kontrahenta „" + nazwa_ +
                     "” nie jest liczbą.");
    return d->toString(0);
  }

  // Reads the row's name, amounts and closing balances; false when the zero rule leaves it out.
  bool Wiersz(const ResultRecord& r) {
    nazwa_ = OczyscNazwe(r.P1.str());
    PokazPostep();
    kwoty_ = KwotyZWiersza(r, nazwa_);
    return PAR.CZY_POZYCJE != 1 || !SaldoZerowe(kwoty_.koncowe, PAR.ODBIORCADOSTAWCA);
  }

  void Sumy(const Decimal& v) {
    for (int i = 3; i <= 6; ++i) L[i] = v;
  }

  // The base member: per contractor its name, balances, transactions, sums and balance.
  void DrukujKontrahentow() {
    CzytajWiersze(ResultFileId::VAX, [&](const ResultRecord& r) {
      if (!Wiersz(r)) return;
      const std::string id = IdKontrahenta(r);
      DrukujNazwe(nazwa_, p_.nazwa, p_.nazwaDalej);
      L[1] = kwoty_.P4, L[2] = kwoty_.P5, L[7] = kwoty_.koncowe.zakup, L[8] = kwoty_.koncowe.sprzedaz;
      Drukuj(p_.salda);
      Drukuj(p_.naglowki);
      Sumy(Decimal(0));
      CzytajTransakcje(id, false, "", Linie::Transakcje);
      Drukuj(p_.kreska);
      NSUMSALDO = kwoty_.koncowe.saldo();
      Drukuj(p_.sumy);
    });
  }

  // The per-currency member: blocks by contractor, a section per currency, the block's end.
  void DrukujWalutami() {
    std::string otwarty;  // the open block's contractor id, "" none
    NSUMSALDO = Decimal(0);
    CzytajWiersze(ResultFileId::VAX, [&](const ResultRecord& r) {
      if (!Wiersz(r)) return;
      const std::string id = IdKontrahenta(r);
      const std::string symbol(utf8::Clip(r.P10.str()));
      const Decimal P11 = Kwota(r.P11.str(), nazwa_), P12 = Kwota(r.P12.str(), nazwa_);
      if (id != otwarty) {
        if (!otwarty.empty()) KoniecBloku(otwarty, false);
        otwarty = id;
        DrukujNazwe(nazwa_, p_.nazwa, p_.nazwaDalej);
      }
      SYMBOL_WAL = symbol;
      const std::string warunek = WarunekWalutyTransakcji(symbol, walutaBazowa);
      Drukuj(p_.naglowki);
      Sumy(Decimal(0));
      CzytajTransakcje(id, false, warunek, Linie::Transakcje);
      Drukuj(p_.kreska);
      Drukuj(p_.sumy);
      if (Obca(symbol)) {
        Sumy(Decimal(0));
        CzytajTransakcje(id, true, warunek, Linie::Zadne);
      }
      kolejka_.push_back({symbol, kwoty_.P4, kwoty_.P5, kwoty_.koncowe.zakup, kwoty_.koncowe.sprzedaz, P11, P12,
                          P11 + L[3].value() - L[5].value(), P12 + L[4].value() - L[6].value()});
    });
    if (!otwarty.empty()) KoniecBloku(otwarty, true);
  }

  bool Obca(std::string_view symbol) const { return !symbol.empty() && symbol != walutaBazowa; }

  // The recapitulation when a foreign currency is in the block, the balance table (a rule after
  // each currency but in the last block), the rule and the total in the base currency.
  void KoniecBloku(const std::string& id, bool ostatni) {
    if (kolejka_.size() > 1 || Obca(kolejka_.front().SYMBOLWALUTA)) {
      Drukuj(p_.rekapitulacja);
      Sumy(Decimal(0));
      CzytajTransakcje(id, true, "", Linie::Rekapitulacja);
      Drukuj(p_.kreska);
      Drukuj(p_.sumy);
    }
    Drukuj(p_.salda);
    for (const SaldoWaluty& w : kolejka_) {
      DrukujSaldoWaluty(w.SYMBOLWALUTA, w.ZAKUPU_P, w.SPRZEDAZY_P, w.ZAKUPU_K, w.SPRZEDAZY_K);
      if (Obca(w.SYMBOLWALUTA)) DrukujSaldoWaluty("---", w.ZAKUPU_P_WB, w.SPRZEDAZY_P_WB, w.ZAKUPU_K_WB, w.SPRZEDAZY_K_WB);
      NSUMSALDO += NSALDO.value();
      if (!ostatni) Drukuj(p_.kreskaTabeli);
    }
    Drukuj(p_.kreskaTabeli);
    Drukuj(p_.razem);
    kolejka_.clear();
    NSUMSALDO = Decimal(0);
  }

  void DrukujSaldoWaluty(std::string_view symbol, const Decimal& zp, const Decimal& sp, const Decimal& zk,
                         const Decimal& sk) {
    CSYMBOLWALUTA = std::string(symbol);
    L[1] = zp, L[2] = sp, L[7] = zk, L[8] = sk;
    NSALDO = sk - zk;
    Drukuj(p_.saldoWaluty);
  }

  enum class Linie { Transakcje, Rekapitulacja, Zadne };

  // The contractor's rows of the work table (`bazowe`: their base-currency amounts) added to L3 to
  // L6 and printed as transaction lines, as recapitulation lines or not at all.
  void CzytajTransakcje(const std::string& id, bool bazowe, std::string_view warunekWaluty, Linie linie) {
    auto& vax1 = ResultFileOf(ResultFileId::VAX1);
    if (vax1.SetSql(ZapytanieTransakcji(uzytkownik_, id, bazowe, warunekWaluty)) != 0) SprawdzBlad();
    CzytajWiersze(ResultFileId::VAX1, [&](const ResultRecord& t) {
      T[6] = Kwota(t.P6.str(), nazwa_), T[7] = Kwota(t.P7.str(), nazwa_), T[8] = Kwota(t.P8.str(), nazwa_),
      T[9] = Kwota(t.P9.str(), nazwa_);
      for (int i = 3; i <= 6; ++i) L[i] += T[i + 3].value();
      if (linie == Linie::Zadne) return;
      NUMER = std::string(utf8::Clip(t.P10.str()));
      DATA = static_cast<std::int32_t>(Kwota(t.P11.str(), nazwa_).toInt());
      SYM_WAL = std::string(utf8::Clip(t.P12.str()));
      OPIS = std::string(utf8::Clip(t.P14.str()));
      COPISPOZYCJI.clear();
      if (linie == Linie::Rekapitulacja) {
        Drukuj(p_.liniaRekapitulacji);
      } else if (utf8::Length(NUMER) + utf8::Length(OPIS) < kNumerZOpisem && utf8::Length(NUMER) < kNumerObok) {
        COPISPOZYCJI = OPIS;
        Drukuj(p_.linia);
      } else {
        Drukuj(p_.linia);
        if (!OPIS.empty()) {
          Drukuj(p_.opis);
          LiczWierszeSalda();
        }
      }
      LiczWierszeSalda();
    });
    vax1.Release();
  }

  const OpisTransakcji& opis_;
  const PasmaTransakcji& p_;
  std::string strona_ = " ";
  double uzytkownik_ = 0;
  std::string nazwa_;
  KwotyWiersza kwoty_;
  std::vector<SaldoWaluty> kolejka_;  // SaldaWalutKontrahenta
  // Report fields.
  Dec<17, 2> T[10];  // VAX1:P6 ... VAX1:P9 of a transaction line
  Dec<17, 2> L[9];   // L[1] ... L[8]
  Dec<17, 2> NSALDO, NSUMSALDO;
  std::string NUMER, SYM_WAL, OPIS, COPISPOZYCJI, SYMBOL_WAL, CSYMBOLWALUTA;
  std::int32_t DATA = 0;
};

}  // namespace

void Saldo_rozliczen_Szczegol_kontrahent_Rap(std::uint8_t podglad) { SaldoTransakcji(kBazowe, podglad).Uruchom(); }
void SaldoWal_rozliczen_Szczegol_kontrahent_Rap(std::uint8_t podglad) {
  SaldoTransakcji(kWalutowe, podglad).Uruchom();
}

void WybierzSaldoRozliczenSzczegol(std::uint8_t podglad) {
  if (LiczbaParametru(kKluczSaldoWalutowe) != 0) return SaldoWal_rozliczen_Szczegol_kontrahent_Rap(podglad);
  Saldo_rozliczen_Szczegol_kontrahent_Rap(podglad);
}
KV_PROCEDURA_RAPORTU(WybierzSaldoRozliczenSzczegol);

}  // namespace kv
