// WykazOdwrotneObciazenie_Rap: the summary information on domestic reverse-charge turnover of the
// company for the session's period, "Informacja podsumowująca odwrotne obciążenie w obrocie
// krajowym". The database procedure VN_GenerujObrotOdwrotny gives one row per buyer and section
// (name, NIP, net amount, section character 'T' goods or 'U' services); the report numbers the
// rows of each section from 1, prints buyer names longer than 100 characters on continuation
// lines, and closes each section with its subtotal. No grand total, no variants, no plain text.
// A period that ends before it starts, a failed procedure call and an amount that is no number are
// refused with a message and end the run as not completed. Layout P1 of module kolva183; report
// 217 (ZD).
#include <cstdint>
#include <string>

#include "frame/execrap.h"
#include "frame/raport_firmy.h"
#include "frame/report_frame.h"
#include "frame/report_registry.h"
#include "platform/kelda/kelda.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/utf8.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/text.h"
#include "registers/rejestry.h"
#include "registers/wykazodwrotneobciazenie_rap.h"
#include "shared/kwoty.h"

namespace kv {

namespace {

using namespace kelda;

constexpr OpisRaportu kOpis{"WykazOdwrotneObciazenie_Rap", "kolva183", "P1", "P1$PROGRESSWINDOW", "FIRMA",
                            25, /*tekstowy*/ false, /*trybCichy*/ true, /*trybRoboczy*/ false};

// Pieces of a buyer's name, at most this many characters each.
constexpr std::int32_t kSzerokoscNazwy = 100;
// The days of a period without an end: the whole history.
constexpr DayNumber kPierwszyDzienHistorii = 0, kOstatniDzienHistorii = 99999;

// The section a row's character opens: 'U' services, any other goods.
const char* NaglowekSekcji(std::string_view znak) { return znak == "U" ? kNaglowekUslug : kNaglowekTowarow; }

// The database's text of the error the last statement met.
std::string TekstBleduBazy() {
  return std::string(utf8::Clip(ERRORCODE() == kErrDriver ? FILEERROR() : ERROR()));
}

class WykazOdwrotneObciazenie : public RaportFirmy {
 public:
  explicit WykazOdwrotneObciazenie(std::uint8_t podglad) : RaportFirmy(kOpis, podglad, 0) {
    Raport.bind("DATAWYDRUKU", DATAWYDRUKU);
    Raport.bind("GLO:ZAKRESOPIS", [] { return Value(GLO.ZAKRESOPIS_LOC.str()); });
    Raport.bind("NFIRMY", NFIRMY);
    Raport.bind("FIR:NIP", [] { return Value(FIR.NIP.str()); });
    Raport.bind("NAZWA_TOWAR_USLUGA", NAZWA_TOWAR_USLUGA);
    Raport.bind("LP", LP);
    Raport.bind("KON_NAZWA", KON_NAZWA);
    Raport.bind("KON_NAZWACD", KON_NAZWACD);
    Raport.bind("KON_NIP", KON_NIP);
    Raport.bind("WARTOSC_NETTO", WARTOSC_NETTO);
    Raport.bind("S_WARTOSC_NETTO", S_WARTOSC_NETTO);
    Raport.bind("STOPKA", STOPKA);
  }

 protected:
  void PoczatekRaportu() override {
    rejestry::KopiujOkresRaportu();
    okres_ = rejestry::OkresLokalny();
    if (const std::string blad = rejestry::SprawdzOkres(okres_); !blad.empty()) PrzerwijBledem(blad);
    DATAWYDRUKU = TODAY();
    STOPKA = FooterTextOn(GLO.WERSJABAZY.get(), DATAWYDRUKU);
  }

  // The one record of the run: the session's company (RaportFirmy).
  void ZamknijPliki() override {
    ResultFileOf(ResultFileId::VAX).Close();
    RaportFirmy::ZamknijPliki();
  }

  void UsunTla() override {
    for (auto etykieta : {"RAMKANAGLOWKA", "RAMKAPODSUMOWANIA"}) Raport.control(etykieta).setFill(report::kNoColor);
  }

  // At the opening: the company's name and the rows of the period from the database.
  void UkladRaportu() override {
    const std::string firma = RealToText(GLO.ID_FIRMY);
    NFIRMY = std::string(utf8::Left(sulrun::FUNCSQL("select nazwa from firma where id_firmy=" + firma), 50));
    SprawdzBlad();
    const DayNumber pierwszy = okres_.bezKonca() ? kPierwszyDzienHistorii : okres_.poczatek;
    const DayNumber ostatni = okres_.bezKonca() ? kOstatniDzienHistorii : okres_.koniec;
    sulrun::EXECSQL("call VN_GenerujObrotOdwrotny(" + firma + "," + std::to_string(pierwszy) + "," +
                    std::to_string(ostatni) + ")");
    if (ERRORCODE() != 0) PrzerwijBledem(TekstBleduBazy());
  }

  // The whole statement, at the one record.
  void PrzetworzRekord() override {
    Drukuj("NAGLOWEKRAPORTUP");
    Drukuj("INFORMACJANAGLOWKOWA");
    LP = 0;
    S_WARTOSC_NETTO = Decimal(0);
    bool wiersze = false;
    std::string sekcja = " ";  // the section character of the row printed last (a blank: none)
    auto& vax = ResultFileOf(ResultFileId::VAX);
    int odczyt;
    while ((odczyt = vax.Next()) == 0) {
      const auto& r = vax.record();
      std::string znak(utf8::Left(r.P4.str(), 1));
      if (znak.empty()) znak = " ";
      if (!wiersze) {
        // Each section under its own heading, also a result that starts with services.
        NAZWA_TOWAR_USLUGA = NaglowekSekcji(znak);
        Drukuj("NAGLOWEK");
      } else if (znak != sekcja && sekcja != " ") {
        Drukuj("PODSUMOWANIE");
        S_WARTOSC_NETTO = Decimal(0);
        LP = 0;
        NAZWA_TOWAR_USLUGA = NaglowekSekcji(znak);
        Drukuj("NAGLOWEK");
      }
      KON_NIP = r.P2.clip();
      const auto kwota = KwotaZTekstu(r.P3.str());
      if (!kwota)
        PrzerwijBledem("Błąd odczytu danych wydruku:|Wartość netto „" + r.P3.clip() + "” nabywcy „" +
                       std::string(utf8::Left(r.P1.clip(), kSzerokoscNazwy)) + "” nie jest kwotą.");
      WARTOSC_NETTO = *kwota;
      ++LP;
      S_WARTOSC_NETTO += WARTOSC_NETTO.value();

      const std::string nazwa = r.P1.clip();
      std::int32_t pozycja = 1;
      KON_NAZWA = sulrun::PODZIELLINIE(nazwa, pozycja, kSzerokoscNazwy);
      Drukuj("POZYCJA");
      while (pozycja > 0) {
        ++pozycja;
        KON_NAZWACD = sulrun::PODZIELLINIE(nazwa, pozycja, kSzerokoscNazwy);
        Drukuj("POZYCJA1");
      }
      sekcja = znak;
      wiersze = true;
    }
    if (odczyt != kErrRecordNotAvailable) PrzerwijBledem("Błąd odczytu danych wydruku:|" + TekstBleduBazy());
    if (!wiersze) {
      // No rows: the goods heading and a subtotal of 0.
      NAZWA_TOWAR_USLUGA = kNaglowekTowarow;
      Drukuj("NAGLOWEK");
    }
    Drukuj("PODSUMOWANIE");
    sulrun::CLOSESQL();
  }

  void KoniecDanych() override {
    GLO.EMAILADRESS = "";
    GLO.SUBJECT = "Wykaz obrotu odwrotnego obciążenia";
  }

 private:
  rejestry::OkresRaportu okres_;

  // Report values.
  std::int32_t DATAWYDRUKU = 0;
  String<50> NFIRMY;
  String<199> NAZWA_TOWAR_USLUGA;
  std::int32_t LP = 0;
  String<200> KON_NAZWA;
  String<200> KON_NAZWACD;
  String<20> KON_NIP;
  Dec<15, 2> WARTOSC_NETTO;
  Dec<15, 2> S_WARTOSC_NETTO;
  String<255> STOPKA;
};

}  // namespace

void WykazOdwrotneObciazenie_Rap(std::uint8_t podglad) { WykazOdwrotneObciazenie(podglad).Uruchom(); }
KV_PROCEDURA_RAPORTU(WykazOdwrotneObciazenie_Rap);

}  // namespace kv
