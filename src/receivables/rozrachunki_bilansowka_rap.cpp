// The settlement balance sheet, report 106 (module kolva084, layout P13): one block per payer with
// the sums of its selected settlements (amount due, paid, remaining, interest), contractors by
// name, then employees by surname, then tax offices by name, and "Razem:" over every payer of the
// three kinds. The selection, the currency and the run are the listings' frame
// (receivables/rama_rozrachunkow.h) with the company's contractors as its driver view.
#include <cstdint>
#include <string>

#include "frame/report_registry.h"
#include "platform/kelda/globals.h"
#include "platform/kelda/result_file.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/utf8.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/text.h"
#include "receivables/rama_rozrachunkow.h"
#include "receivables/rozrachunki_rap.h"
#include "receivables/saldo_rozliczen.h"

namespace kv {

namespace {

using namespace kelda;
using namespace rozrachunki;
using salda::Platnik;

constexpr std::int32_t kPasmoUwag = 14, kPasmoPlatnika = 16, kPasmoRazem = 36;
// The payer's name (with the phone) in two lines of this many characters.
constexpr std::int32_t kSzerokoscNazwy = 110;

const OpisListy kOpis{
    OpisRaportu{"Rozrachunki_bilansowka_RapOld", "kolva084", "P13$REPORT", "P1$PROGRESSWINDOW", "KONTRAHENT", 25,
                /*tekstowy*/ true, /*trybCichy*/ true, /*trybRoboczy*/ false, /*otwarcieRamy*/ true},
    /*kontrahenci*/ true, /*odstepZaznaczonych*/ false, /*adresat*/ false, "Lista transakcji rozrachunkowych",
    {"RAMKAPLATNIKA", "RAMKASUMY"}};

const char* Napis(Platnik p) {
  switch (p) {
    case Platnik::Kontrahent: return "Kontrahent:";
    case Platnik::Pracownik: return "Pracownik:";
    case Platnik::Urzad: return "Urząd:";
  }
  return "";
}

class Bilansowka : public RamaRozrachunkow {
 public:
  explicit Bilansowka(std::uint8_t podglad) : RamaRozrachunkow(kOpis, podglad) {
    Raport.bind("VAX:P1", NAZWA1);
    Raport.bind("NAZWA_CD", NAZWA2);
    Raport.bind("VAX:P2", ADRES);
    Raport.bind("VAX:P4", P4);
    Raport.bind("VAX:P5", P5);
    Raport.bind("VAX:P6", P6);
    Raport.bind("VAX:P7", P7);
    Raport.bind("L1", L1);
    Raport.bind("L2", L2);
    Raport.bind("L3", L3);
    Raport.bind("L4", L4);
  }

 protected:
  std::int32_t LiczbaPozycji() override {
    std::int32_t n = 0;
    for (Platnik p : {Platnik::Kontrahent, Platnik::Pracownik, Platnik::Urzad})
      n += Liczba(salda::ZapytanieLiczbyPlatnikow(p, warunek));
    return n;
  }

  void DrukujNaglowekKolumn() override { Drukuj(kPasmoUwag); }

  void DrukujListe() override {
    for (Platnik p : {Platnik::Kontrahent, Platnik::Pracownik, Platnik::Urzad}) DrukujPlatnikow(p);
    ResultFileOf(ResultFileId::VAX).Close();
    Drukuj(kPasmoRazem);
  }

 private:
  // The summary of one payer kind: P1 name, P2 address (a person's PESEL), P3 id, P4 to P7 the sums.
  std::string Zapytanie(Platnik p) const {
    salda::OpcjeZapytaniaSalda o;
    o.platnik = p;
    const salda::KolumnyPlatnika k = salda::KolumnyPlatnikaSalda(o);
    const KolumnyKwot& kw = Kwoty();
    return "select " + k.nazwa + " as nazwa," + k.adres + " as adres," + k.id + ",sum(" + kw.brutto + "),sum(" +
           kw.zaplacono + "),sum(" + kw.pozostalo + "),sum(" + kw.odsetki + ") from rozrachunek_v A, " + k.tabela +
           " where " + k.zlaczenie + " and " + warunek + " group by A.id_platnika," + k.grupowanie + " order by " +
           k.nazwa + "," + k.id;
  }

  void DrukujPlatnikow(Platnik p) {
    Raport.control("NAPISPLATNIKA").setText(Napis(p));
    WykonajZapytanie(Zapytanie(p));
    auto& vax = ResultFileOf(ResultFileId::VAX);
    int odczyt;
    while ((odczyt = vax.Next()) == 0) {
      const ResultRecord& r = vax.record();
      std::string nazwa = salda::OczyscNazwe(r.P1.str());
      if (p == Platnik::Kontrahent) nazwa += Telefon(r.P3.clip());
      DwieLinie(nazwa, kSzerokoscNazwy, NAZWA1, NAZWA2);
      ADRES = r.P2.clip();
      const std::string kto = NAZWA1;
      P4 = Kwota(r.P4.str(), kto);
      P5 = Kwota(r.P5.str(), kto);
      P6 = Kwota(r.P6.str(), kto);
      P7 = Kwota(r.P7.str(), kto);
      Drukuj(kPasmoPlatnika);
      L1 = L1.value() + P4.value();
      L2 = L2.value() + P5.value();
      L3 = L3.value() + P6.value();
      L4 = L4.value() + P7.value();
      PokazPostep();
    }
    if (odczyt != kErrRecordNotAvailable) SprawdzBlad();
  }

  std::string NAZWA1, NAZWA2, ADRES;
  Dec<17, 2> P4, P5, P6, P7, L1, L2, L3, L4;
};

}  // namespace

void Rozrachunki_bilansowka_RapOld(std::uint8_t podglad) { Bilansowka(podglad).Uruchom(); }
KV_PROCEDURA_RAPORTU(Rozrachunki_bilansowka_RapOld);

}  // namespace kv
