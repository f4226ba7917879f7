// The short settlement listing, report 103 (module kolva084, layout P1): one line per settlement of
// the selection (receivables and payables of contractors, employees and tax offices alike), in the
// list's order: number, issue and due date, the payer's name in pieces of 20 characters, the amount
// due, what was paid (the amount due less what remains), what remains and the interest charged;
// then the final totals "Podsumowanie końcowe". The selection, the currency and the run are the
// listings' own frame (receivables/rama_rozrachunkow.h).
#include <cstdint>
#include <string>

#include "frame/report_registry.h"
#include "platform/kelda/globals.h"
#include "platform/kelda/result_file.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/utf8.h"
#include "platform/sulrun/text.h"
#include "receivables/rama_rozrachunkow.h"
#include "receivables/rozrachunki_rap.h"
#include "receivables/saldo_rozliczen.h"

namespace kv {

namespace {

using namespace kelda;
using namespace rozrachunki;

// The bands of the listing by number.
constexpr std::int32_t kPasmoKolumn = -3, kPasmoWiersza = 30, kPasmoNazwy = 48, kPasmoSumy = 59;
// The payer's name: at most 99 characters, in pieces of 20.
constexpr std::int32_t kDlugoscNazwy = 99, kSzerokoscNazwy = 20;

const OpisListy kOpis{
    OpisRaportu{"Rozrachunki_skrocone_Rap", "kolva084", "P1$REPORT", "P1$PROGRESSWINDOW", "FIRMA", 25,
                /*tekstowy*/ true, /*trybCichy*/ true, /*trybRoboczy*/ false, /*otwarcieRamy*/ true},
    /*kontrahenci*/ false, /*odstepZaznaczonych*/ true, /*adresat*/ true, "Lista transakcji rozrachunkowych",
    {"RAMKANAGLOWKA", "RAMKASUMY"}};

class RozrachunkiSkrocone : public RamaRozrachunkow {
 public:
  explicit RozrachunkiSkrocone(std::uint8_t podglad) : RamaRozrachunkow(kOpis, podglad) {
    Raport.bind("VAX:P1", NUMER);
    Raport.bind("VAX:P2", DATA_WYSTAWIENIA);
    Raport.bind("VAX:P3", TERMIN_PLATNOSCI);
    Raport.bind("VAX:P6", BYLO);
    Raport.bind("VAX:P7", POZOSTALO);
    Raport.bind("VAX:P8", ODSETKI);
    Raport.bind("ZAPLACONO_TEMP", ZAPLACONO_TEMP);
    Raport.bind("LINIAOPISU", LINIAOPISU);
    Raport.bind("SUM_BYLO", SUM_BYLO);
    Raport.bind("SUM_ZAPLACONO", SUM_ZAPLACONO);
    Raport.bind("SUM_POZOSTALO", SUM_POZOSTALO);
    Raport.bind("SUM_ODSETKI", SUM_ODSETKI);
  }

 protected:
  std::int32_t LiczbaPozycji() override { return Liczba("select count(*) from rozrachunek_v A where " + warunek); }

  void DrukujNaglowekKolumn() override { Drukuj(kPasmoKolumn); }

  void DrukujListe() override {
    const KolumnyKwot& k = Kwoty();
    WykonajZapytanie("select A.numer,A.data_wystawienia,A.termin_platnosci,A.typ_platnika,A.id_platnika," + k.brutto +
                     "," + k.pozostalo + "," + k.odsetki + ",a.platnik from rozrachunek_v A where " + warunek +
                     " order by " + porzadek);
    auto& vax = ResultFileOf(ResultFileId::VAX);
    int odczyt;
    while ((odczyt = vax.Next()) == 0) {
      const ResultRecord& r = vax.record();
      NUMER = r.P1.clip();
      DATA_WYSTAWIENIA = Dzien(r.P2.str());
      TERMIN_PLATNOSCI = Dzien(r.P3.str());
      const Decimal bylo = Kwota(r.P6.str(), NUMER), pozostalo = Kwota(r.P7.str(), NUMER),
                    odsetki = Kwota(r.P8.str(), NUMER);
      BYLO = bylo;
      POZOSTALO = pozostalo;
      ODSETKI = odsetki;
      ZAPLACONO_TEMP = bylo - pozostalo;
      DrukujNazwe(salda::OczyscNazwe(utf8::Left(r.P9.str(), kDlugoscNazwy)));
      SUM_BYLO = SUM_BYLO.value() + bylo;
      SUM_POZOSTALO = SUM_POZOSTALO.value() + pozostalo;
      SUM_ODSETKI = SUM_ODSETKI.value() + odsetki;
      PokazPostep();
    }
    if (odczyt != kErrRecordNotAvailable) SprawdzBlad();
    SUM_ZAPLACONO = SUM_BYLO.value() - SUM_POZOSTALO.value();
    Drukuj(kPasmoSumy);
  }

 private:
  // The name in pieces: the first with the line's amounts, each further one alone.
  void DrukujNazwe(const std::string& nazwa) {
    std::int32_t pozycja = 0;
    bool pierwszy = true;
    do {
      ++pozycja;
      LINIAOPISU = sulrun::PODZIELLINIE(nazwa, pozycja, kSzerokoscNazwy);
      Drukuj(pierwszy ? kPasmoWiersza : kPasmoNazwy);
      pierwszy = false;
    } while (pozycja != 0);
  }

  std::string NUMER;
  std::int32_t DATA_WYSTAWIENIA = 0, TERMIN_PLATNOSCI = 0;
  Dec<17, 2> BYLO, POZOSTALO, ODSETKI, ZAPLACONO_TEMP, SUM_BYLO, SUM_ZAPLACONO, SUM_POZOSTALO, SUM_ODSETKI;
  String<49> LINIAOPISU;
};

}  // namespace

void Rozrachunki_skrocone_Rap(std::uint8_t podglad) { RozrachunkiSkrocone(podglad).Uruchom(); }
KV_PROCEDURA_RAPORTU(Rozrachunki_skrocone_Rap);

}  // namespace kv
