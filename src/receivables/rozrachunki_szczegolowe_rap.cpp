// The detailed settlement listing, report 105 (module kolva084, layout P25): the settlements of the
// selection grouped by payer in three sections, contractors, employees and tax offices. Each payer
// opens with a boxed header (its name, for a contractor with " tel. " and its first contact's
// phones; its address, for an employee the PESEL; its bank account; the column captions), each
// settlement prints a line "T" with the days past its due date while something remains, followed by
// a line "P" for each payment of it (the paying document's number and date, the amount signed by
// the direction of the money, "po term.(n dni)" when paid after the due date, and the interest
// note charged for the payment); then the payer's totals and, after the section's last payer, the
// section's. There is no total over the sections.
//
// Payers are taken in the order of their names and told apart by their ids: two contractors of one
// short name print a block each, whatever their full names and the dates of their settlements.
// The selection, the currency and the run are the listings' frame (receivables/rama_rozrachunkow.h).
#include <cstdint>
#include <string>

#include "frame/report_registry.h"
#include "kelda/tables.h"
#include "platform/kelda/globals.h"
#include "platform/kelda/result_file.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/utf8.h"
#include "receivables/rama_rozrachunkow.h"
#include "receivables/rozrachunki_rap.h"
#include "receivables/saldo_rozliczen.h"

namespace kv {

namespace {

using namespace kelda;
using namespace rozrachunki;
using salda::Platnik;

// The bands of the listing by number.
constexpr std::int32_t kPasmoUwag = 14, kPasmoPlatnika = 16, kPasmoRozrachunku = 39, kPasmoZaplaty = 60,
                       kPasmoSumyPlatnika = 80, kPasmoSumySekcji = 91;
// The payer's name (with the phone) and the caption of its totals, each in two lines of this many
// characters.
constexpr std::int32_t kSzerokoscNazwy = 110, kSzerokoscSumy = 115;

const OpisListy kOpis{
    OpisRaportu{"Rozrachunki_bilansowka_szczeg_Rap", "kolva084", "P25$REPORT", "P1$PROGRESSWINDOW", "FIRMA", 25,
                /*tekstowy*/ true, /*trybCichy*/ true, /*trybRoboczy*/ false, /*otwarcieRamy*/ true},
    /*kontrahenci*/ false, /*odstepZaznaczonych*/ false, /*adresat*/ true,
    "Lista transakcji rozrachunkowych (z rozbiciem)",
    {"RAMKAPLATNIKA", "RAMKASUMYPLATNIKA", "RAMKASUMYSEKCJI"}};

// What differs between the three sections.
struct Sekcja {
  Platnik platnik;
  const char* napisPlatnika;  // the payer header's caption
  const char* napisSumy;      // the payer total's text, before the name
  const char* napisSekcji;    // the section total's caption
};
const Sekcja kSekcje[] = {
    {Platnik::Kontrahent, "Kontrahent:", "Podsumowanie kontrahenta ", "Podsumowanie wszystkich kontrahentów"},
    {Platnik::Pracownik, "Pracownik:", "Podsumowanie pracownika ", "Podsumowanie wszystkich pracowników"},
    {Platnik::Urzad, "Urząd:", "Podsumowanie urzędu ", "Podsumowanie wszystkich urzędów"},
};

class RozrachunkiSzczegolowe : public RamaRozrachunkow {
 public:
  explicit RozrachunkiSzczegolowe(std::uint8_t podglad) : RamaRozrachunkow(kOpis, podglad) {
    Raport.bind("NAZWA_Z_TEL", NAZWA_Z_TEL);
    Raport.bind("NAZWA_Z_TEL_CD", NAZWA_Z_TEL_CD);
    Raport.bind("VAX:P2", ADRES);
    Raport.bind("VAX:P12", KONTO);
    Raport.bind("VAX:P3", NUMER);
    Raport.bind("VAX:P4", DATA_WYSTAWIENIA);
    Raport.bind("VAX:P5", TERMIN_PLATNOSCI);
    Raport.bind("DNI_PO", DNI_PO);
    Raport.bind("VAX:P6", BYLO);
    Raport.bind("VAX:P7", ZAPLACONO);
    Raport.bind("VAX:P8", POZOSTALO);
    Raport.bind("VAX:P10", ODSETKI);
    Raport.bind("VAX1:P1", DATA_ZAPLATY);
    Raport.bind("VAX1:P2", NUMER_ZAPLATY);
    Raport.bind("VAX1:P3", KWOTA_ZAPLATY);
    Raport.bind("PRZET", PRZET);
    Raport.bind("NOTA", NOTA);
    Raport.bind("NAZWA_PLATNIKA", NAZWA_PLATNIKA);
    Raport.bind("NAZWA_PLATNIKA_CD", NAZWA_PLATNIKA_CD);
    Raport.bind("K_BYLO", K_BYLO);
    Raport.bind("K_ZAPLACONO", K_ZAPLACONO);
    Raport.bind("K_POZOSTALO", K_POZOSTALO);
    Raport.bind("K_ODSETKI", K_ODSETKI);
    Raport.bind("R_BYLO", R_BYLO);
    Raport.bind("R_ZAPLACONO", R_ZAPLACONO);
    Raport.bind("R_POZOSTALO", R_POZOSTALO);
    Raport.bind("R_ODSETKI", R_ODSETKI);
  }

 protected:
  std::int32_t LiczbaPozycji() override {
    std::int32_t n = 0;
    for (const Sekcja& s : kSekcje) {
      const salda::KolumnyPlatnika k = Kolumny(s.platnik);
      n += Liczba("select count(*) from rozrachunek_v A, " + k.tabela + " where " + k.zlaczenie + " and " + warunek);
    }
    return n;
  }

  void DrukujNaglowekKolumn() override { Drukuj(kPasmoUwag); }

  void DrukujListe() override {
    for (const Sekcja& s : kSekcje) DrukujSekcje(s);
    ResultFileOf(ResultFileId::VAX).Close();
  }

 private:
  static salda::KolumnyPlatnika Kolumny(Platnik p) {
    salda::OpcjeZapytaniaSalda o;
    o.platnik = p;
    return salda::KolumnyPlatnikaSalda(o);
  }

  void DrukujSekcje(const Sekcja& s) {
    Raport.control("NAPISPLATNIKA").setText(s.napisPlatnika);
    Raport.control("NAPISSEKCJI").setText(s.napisSekcji);
    WykonajZapytanie(ZapytanieRozrachunkowPlatnika(s.platnik, Kwoty(), warunek));
    R_BYLO = R_ZAPLACONO = R_POZOSTALO = R_ODSETKI = Decimal();
    std::string platnik, nazwa;  // the payer being printed: its id and name
    bool wiersze = false;
    auto& vax = ResultFileOf(ResultFileId::VAX);
    int odczyt;
    while ((odczyt = vax.Next()) == 0) {
      const ResultRecord& r = vax.record();
      const std::string id = r.P11.clip();
      if (!wiersze || id != platnik) {
        if (wiersze) DrukujSumePlatnika(s, nazwa);
        platnik = id;
        nazwa = utf8::Left(salda::OczyscNazwe(r.P1.str()), 200);
        DrukujNaglowekPlatnika(s, r, nazwa);
      }
      wiersze = true;
      DrukujRozrachunek(r);
      PokazPostep();
    }
    if (odczyt != kErrRecordNotAvailable) SprawdzBlad();
    if (!wiersze) return;  // a section without settlements prints nothing
    DrukujSumePlatnika(s, nazwa);
    Drukuj(kPasmoSumySekcji);
  }

  void DrukujNaglowekPlatnika(const Sekcja& s, const ResultRecord& r, const std::string& nazwa) {
    const std::string telefon = s.platnik == Platnik::Kontrahent ? Telefon(r.P11.clip()) : std::string();
    DwieLinie(nazwa + telefon, kSzerokoscNazwy, NAZWA_Z_TEL, NAZWA_Z_TEL_CD);
    ADRES = r.P2.clip();
    KONTO = r.P12.clip();
    Drukuj(kPasmoPlatnika);
    K_BYLO = K_ZAPLACONO = K_POZOSTALO = K_ODSETKI = Decimal();
  }

  void DrukujSumePlatnika(const Sekcja& s, const std::string& nazwa) {
    DwieLinie(s.napisSumy + nazwa, kSzerokoscSumy, NAZWA_PLATNIKA, NAZWA_PLATNIKA_CD);
    Drukuj(kPasmoSumyPlatnika);
  }

  void DrukujRozrachunek(const ResultRecord& r) {
    NUMER = r.P3.clip();
    DATA_WYSTAWIENIA = Dzien(r.P4.str());
    TERMIN_PLATNOSCI = Dzien(r.P5.str());
    const Decimal bylo = Kwota(r.P6.str(), NUMER), zaplacono = Kwota(r.P7.str(), NUMER),
                  pozostalo = Kwota(r.P8.str(), NUMER), odsetki = Kwota(r.P10.str(), NUMER);
    BYLO = bylo;
    ZAPLACONO = zaplacono;
    POZOSTALO = pozostalo;
    ODSETKI = odsetki;
    // The days past the due date while something remains; a settled one is never late.
    DNI_PO = !pozostalo.isZero() && TERMIN_PLATNOSCI != 0 && TERMIN_PLATNOSCI < dzis ? dzis - TERMIN_PLATNOSCI : 0;
    Drukuj(kPasmoRozrachunku);
    DNI_PO = 0;
    K_BYLO = K_BYLO.value() + bylo;
    K_ZAPLACONO = K_ZAPLACONO.value() + zaplacono;
    K_POZOSTALO = K_POZOSTALO.value() + pozostalo;
    K_ODSETKI = K_ODSETKI.value() + odsetki;
    R_BYLO = R_BYLO.value() + bylo;
    R_ZAPLACONO = R_ZAPLACONO.value() + zaplacono;
    R_POZOSTALO = R_POZOSTALO.value() + pozostalo;
    R_ODSETKI = R_ODSETKI.value() + odsetki;
    DrukujZaplatyRozrachunku(r.P9.clip(), TERMIN_PLATNOSCI);
  }

  // The payments of a settlement, a line each: the paying document's date and number, the amount
  // signed by the direction of the money, how late it was paid and the interest note it brought.
  void DrukujZaplatyRozrachunku(const std::string& idRozrachunku, std::int32_t termin) {
    auto& vax1 = ResultFileOf(ResultFileId::VAX1);
    // In a currency the payment's own amount in it, so that the lines add up to what was paid.
    if (vax1.SetSql(ZapytanieZaplatRozrachunku(idRozrachunku, waluta.obca)) != 0)
      SprawdzBlad();
    int odczyt;
    while ((odczyt = vax1.Next()) == 0) {
      const ResultRecord& z = vax1.record();
      NUMER_ZAPLATY = z.P2.clip();
      DATA_ZAPLATY = Dzien(z.P1.str());
      KWOTA_ZAPLATY = Kwota(z.P3.str(), NUMER_ZAPLATY);
      PRZET.clear();
      NOTA.clear();
      if (DATA_ZAPLATY > termin) {
        PRZET = "po term.(" + std::to_string(DATA_ZAPLATY - termin) + " dni)";
        NOTA = Nota(Dzien(z.P4.str()));
      }
      Drukuj(kPasmoZaplaty);
    }
    if (odczyt != kErrRecordNotAvailable) SprawdzBlad();
    vax1.Close();
  }

  // "Nota: " and the number of the interest note `id`; "" for none or a note that is not there.
  static std::string Nota(std::int32_t id) {
    if (id <= 0) return {};
    ROZ.ID_ROZRACHUNKU = id;
    if (Access<ROZRACHUNEK>().TryFetch(PK_ROZRACHUNEK) != 0) return {};
    return "Nota: " + ROZ.NUMER.clip();
  }

  std::string NAZWA_Z_TEL, NAZWA_Z_TEL_CD, ADRES, KONTO, NUMER, NUMER_ZAPLATY, NAZWA_PLATNIKA, NAZWA_PLATNIKA_CD;
  std::string PRZET, NOTA;
  std::int32_t DATA_WYSTAWIENIA = 0, TERMIN_PLATNOSCI = 0, DATA_ZAPLATY = 0, DNI_PO = 0;
  Dec<17, 2> BYLO, ZAPLACONO, POZOSTALO, ODSETKI, KWOTA_ZAPLATY;
  Dec<17, 2> K_BYLO, K_ZAPLACONO, K_POZOSTALO, K_ODSETKI, R_BYLO, R_ZAPLACONO, R_POZOSTALO, R_ODSETKI;
};

}  // namespace

void Rozrachunki_bilansowka_szczeg_Rap(std::uint8_t podglad) { RozrachunkiSzczegolowe(podglad).Uruchom(); }
KV_PROCEDURA_RAPORTU(Rozrachunki_bilansowka_szczeg_Rap);

}  // namespace kv
