// RejOperFin_Rap: the register of financial documents ("Rejestr dokumentów finansowych"), one line
// per document with its internal id, number, day, payer, receipt or payment and its title wrapped
// over continuation lines, then the sums of receipts and payments and the difference, printed
// under the larger side.
//
// From the statements menu (launch context REJ_DOK) it lists the company's documents registered in
// full (TRYBREJESTRACJI 0), of the session's period when one is chosen (GLO:ZAKRESPOS above 1),
// by day and number; the period is copied into the report's own globals first, as every period
// report does. From a host list of financial documents it lists what the list shows: its filter,
// its order (by day and number when it passes none), its extra condition, and only the marked
// documents when the user has marked any. With the user's data-access condition for financial
// documents the documents listed are the ones it lets through, and the note says so.
//
// A direction "w" is a receipt, "y" a payment, "k" neither (both columns 0); a document of another
// letter prints its amount in both columns and counts in neither sum. A host filter or order that
// is refused, or a statement the database refuses, ends the run with its error, never an empty
// register printed as complete.
//
// Layout P37$REPORT of module kolva082; report 114 (VN), no variants, no plain text.
#include "cashbank/rej_oper_fin_rap.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "cashbank/wydruk_finansowy.h"
#include "frame/report_frame.h"
#include "frame/report_registry.h"
#include "platform/kelda/kelda.h"
#include "platform/kelda/result_file.h"
#include "platform/kelda/view.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/utf8.h"
#include "platform/runtime/value.h"
#include "platform/sulrun/filter.h"
#include "platform/sulrun/session.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/text.h"
#include "registers/rejestry.h"
#include "shared/run_data.h"

namespace kv {

namespace finanse {

namespace {

constexpr const char* kKontekstOkresu = "REJ_DOK";
constexpr const char* kPorzadekDomyslny = "A.data, A.numer";
// The days of a period without an end: the whole history.
constexpr DayNumber kPierwszyDzien = 0, kOstatniDzien = 99999;

void Dolacz(std::string& warunek, const std::string& skladnik) {
  if (skladnik.empty()) return;
  warunek = warunek.empty() ? skladnik : warunek + " and " + skladnik;
}

std::string Zrodlo(const WarunekRejestru& w) {
  return " from dokument_finansowy_v A, typ_dokumentu_finansowego C where A.id_typu=C.id_typu" +
         (w.warunek.empty() ? std::string() : " and " + w.warunek);
}

}  // namespace

WarunekRejestru WarunekRejestruOperacji(const WejscieRejestru& we) {
  WarunekRejestru w;
  if (we.okresowy) {
    w.warunek = "A.ID_FIRMY=" + sulrun::IdText(we.firma) + " and TRYBREJESTRACJI=0";
    if (we.zakresPos > 1)
      w.warunek += " and A.DATA between " + std::to_string(we.od > 0 ? we.od : kPierwszyDzien) + " and " +
                   std::to_string(we.do_ > 0 ? we.do_ : kOstatniDzien);
    w.porzadek = kPorzadekDomyslny;
  } else {
    if (!sulrun::Trimmed(we.filtr).empty()) {
      w.warunek = std::string(sulrun::Trimmed(sulrun::PRZYGOTUJFILTR(we.filtr, "DOKF:", "TYPDF1:", "A.", "C.")));
      if (ERRORCODE() != 0) w.blad = true;
    }
    if (!w.blad && !sulrun::Trimmed(we.porzadek).empty()) {
      w.porzadek = std::string(sulrun::Trimmed(sulrun::PRZYGOTUJFILTR(we.porzadek, "DOKF:", "TYPDF1:", "A.", "C.")));
      if (ERRORCODE() != 0) w.blad = true;
    }
    if (w.blad) return w;
    if (w.porzadek.empty()) w.porzadek = kPorzadekDomyslny;
    if (const std::string dodatkowy = WarunekDodatkowy(we.filtrSql); !dodatkowy.empty())
      Dolacz(w.warunek, "(" + dodatkowy + ")");
    if (we.zaznaczonych > 0)
      Dolacz(w.warunek, "A.id_dokumentu_finansowego in (select id from zaznaczone where uzycie=3 and id_sesji=" +
                            sulrun::IdText(we.uzytkownik) + ")");
  }
  if (!we.dostep.empty()) Dolacz(w.warunek, OgraniczenieDostepu("A.id_dokumentu_finansowego", we.dostep));
  return w;
}

std::string ZapytanieRejestruOperacji(const WarunekRejestru& w) {
  return "select A.tytulem,A.data,A.kwota,A.kwota,C.kierunek,A.typ_platnika,A.id_platnika,A.numer,"
         "A.id_dokumentu_finansowego" + Zrodlo(w) + " order by " + w.porzadek;
}

std::string LicznikRejestruOperacji(const WarunekRejestru& w) { return "select count(1)" + Zrodlo(w); }

}  // namespace finanse

namespace {

using namespace kelda;

constexpr OpisRaportu kOpis{"RejOperFin_Rap", "kolva082", "P37$REPORT", "P37$PROGRESSWINDOW", "UZYTKOWNIK",
                            25, /*tekstowy*/ false, /*trybCichy*/ true, /*trybRoboczy*/ false};

constexpr std::int32_t kSzerokoscOpisu = 23;
// How far "Saldo końcowe:" moves from under the receipts to under the payments.
constexpr int kPrzesuniecieRoznicy = 950;
constexpr const char* kTemat = "Rejestr operacji finansowych";

Decimal Kwota(std::string_view tekst) { return Value(std::string(sulrun::Trimmed(tekst))).toDecimal(); }

class RejestrOperacjiFinansowych : public RamaRaportu {
 public:
  explicit RejestrOperacjiFinansowych(std::uint8_t podglad) : RamaRaportu(kOpis, podglad, 0) {
    auto& r = Raport;
    r.bind("DATAWYDRUKU", [this] { return Value(static_cast<long long>(DATAWYDRUKU)); });
    r.bind("NFIRMY", NFIRMY);
    r.bind("GLO:ZAKRESOPIS", [] { return Value(GLO.ZAKRESOPIS.str()); });
    r.bind("UWAGI", UWAGI);
    r.bind("LP", [this] { return Value(static_cast<long long>(LP)); });
    r.bind("ID_DOK", ID_DOK);
    r.bind("VAX:P8", NUMER);
    r.bind("VAX:P2", [this] { return Value(static_cast<long long>(DATA)); });
    r.bind("NAZWA_PLATNIKA", NAZWA_PLATNIKA);
    r.bind("VAX:P3", WPLATA);
    r.bind("VAX:P4", WYPLATA);
    r.bind("LINIAOPISU", LINIAOPISU);
    r.bind("SUMA_WPLAT", SUMA_WPLAT);
    r.bind("SUMA_WYPLAT", SUMA_WYPLAT);
    r.bind("ROZNICA", ROZNICA);
    r.bind("GLO:WYDRUKOWANOZPROGRAMU", [] { return Value(finanse::StopkaWydruku()); });
  }

 protected:
  // Start of the run: the selection, the company, the note on the user's access, the count.
  void PoczatekRaportu() override {
    finanse::WejscieRejestru we;
    we.okresowy = utf8::Clip(PRL.KONTEKST.str()) == finanse::kKontekstOkresu;
    we.firma = GLO.ID_FIRMY;
    if (we.okresowy) {
      // The period chosen for this run, not what an earlier report left in the copies.
      rejestry::KopiujOkresRaportu();
      we.zakresPos = GLO.ZAKRESPOS_LOC.get();
      we.od = GLO.DATA_OD_LOC.get();
      we.do_ = GLO.DATA_DO_LOC.get();
    } else {
      we.filtr = PRL.FILTR.clip();
      we.porzadek = PRL.ORDER.clip();
      we.filtrSql = PRL.FILTRSQL.clip();
      we.uzytkownik = GLO.ID_UZYTKOWNIKA;
      const std::string zaznaczone =
          sulrun::FUNCSQL("select count(*) from zaznaczone where uzycie=3 and id_sesji=" + sulrun::IdText(GLO.ID_UZYTKOWNIKA));
      SprawdzBlad();
      we.zaznaczonych = static_cast<long long>(Value(zaznaczone).toDouble());
    }
    we.dostep = finanse::WarunekDostepuDokumentow();
    warunek_ = finanse::WarunekRejestruOperacji(we);
    if (warunek_.blad) PrzerwijBledem("");  // the person has been told why the filter was refused

    DATAWYDRUKU = TODAY();
    NFIRMY = sulrun::FUNCSQL("select nazwa from firma where id_firmy=" + sulrun::IdText(GLO.ID_FIRMY));
    SprawdzBlad();
    if (!we.dostep.empty()) UWAGI = finanse::kUwagaDostepu;
    const std::string liczba = sulrun::FUNCSQL(finanse::LicznikRejestruOperacji(warunek_));
    SprawdzBlad();
    wierszy_ = static_cast<std::int32_t>(std::max(0.0, Value(liczba).toDouble()));
    nazwa_ = sulrun::FUNCSQL("select nazwa from raport where id_raportu=114");
    SprawdzBlad();
    if (sulrun::Trimmed(nazwa_).empty()) nazwa_ = kTemat;
  }

  void OtworzPliki() override { Access<UZYTKOWNIK>().Open(); }
  void ZamknijPliki() override {
    ResultFileOf(ResultFileId::VAX).Close();
    Access<UZYTKOWNIK>().Close();
  }

  // The one record of the run: the session's user.
  bool UstawWidok() override {
    widok_.SetFilter("UZY:ID_UZYTKOWNIKA = GLO:ID_UZYTKOWNIKA");
    return true;
  }
  bool OtworzWidok() override { return widok_.Open() == 0 && widok_.Set() == 0; }
  std::int32_t LiczbaRekordow() override { return wierszy_; }
  int CzytajWidok() override { return widok_.Next(); }
  void ZamknijWidok() override {
    if (widok_.IsOpen()) widok_.Close();
  }

  void UsunTla() override {
    for (auto etykieta : {"TLO_NAGLOWKA", "TLO_BILANS"}) Raport.control(etykieta).setFill(report::kNoColor);
  }

  void UkladRaportu() override {
    Raport.setTitle(std::string(utf8::Clip(nazwa_)));
    UstawNazwePdf(sulrun::REPLACEPROC2(utf8::Clip(nazwa_), "/", "_"));
    Drukuj("NAGLOWEKRAPORTUP");
    Drukuj("INFORMACJANAGLOWKOWA");
    Drukuj("INFORMACJATAB");
  }

  // Every row of the selection, at the one record of the run.
  void PrzetworzRekord() override {
    ResultFile& vax = ResultFileOf(ResultFileId::VAX);
    if (vax.SetSql(finanse::ZapytanieRejestruOperacji(warunek_)) != 0) SprawdzBlad();
    const ResultRecord& r = vax.record();
    LP = 0;
    int odczyt;
    while ((odczyt = vax.Next()) == 0) {
      ++LP;
      WPLATA = Kwota(r.P3.str());
      WYPLATA = Kwota(r.P4.str());
      switch (finanse::KierunekDokumentu(r.P5.str())) {
        case finanse::Kierunek::Wplata:
          WYPLATA = Decimal();
          SUMA_WPLAT = SUMA_WPLAT.value() + WPLATA.value();
          break;
        case finanse::Kierunek::Wyplata:
          WPLATA = Decimal();
          SUMA_WYPLAT = SUMA_WYPLAT.value() + WYPLATA.value();
          break;
        case finanse::Kierunek::Zaden:
          WPLATA = Decimal();
          WYPLATA = Decimal();
          break;
        case finanse::Kierunek::Inny:  // the amount in both columns, counted in neither sum
          break;
      }
      NAZWA_PLATNIKA = sulrun::REPLACEPROC2(
          platnicy_.Nazwa(r.P6.clip(), std::strtod(r.P7.clip().c_str(), nullptr), false), "\r\n", " ");
      NUMER = r.P8.clip();
      DATA = std::atoi(r.P2.clip().c_str());
      ID_DOK = r.P9.clip();
      const std::vector<std::string> opis =
          finanse::KawalkiTekstu(sulrun::REPLACEPROC2(r.P1.clip(), "\r\n", " "), kSzerokoscOpisu);
      // A document's lines stay together, under the column captions of their page.
      const int wysokosc = Raport.band("DET1").height() +
                           static_cast<int>(opis.size() - 1) * Raport.band("DET11").height();
      if (wysokosc > Raport.spaceLeft()) {
        Raport.endPage();
        Drukuj("INFORMACJATAB");
      }
      LINIAOPISU = opis.front();
      Drukuj("DET1");
      for (std::size_t i = 1; i < opis.size(); ++i) {
        LINIAOPISU = opis[i];
        Drukuj("DET11");
      }
      PokazPostep();
    }
    if (odczyt != kErrRecordNotAvailable) SprawdzBlad();
    vax.Release();

    // The difference under the larger side: under the payments when the receipts do not exceed them.
    const Decimal wplaty = SUMA_WPLAT.value(), wyplaty = SUMA_WYPLAT.value();
    ROZNICA = wplaty > wyplaty ? wplaty - wyplaty : wyplaty - wplaty;
    if (!(wplaty > wyplaty)) {
      auto c = Raport.control("ROZNICA");
      c.setX(c.x() + kPrzesuniecieRoznicy);
    }
    if (Raport.band("DET2").height() > Raport.spaceLeft()) Raport.endPage();
    Drukuj("DET2");
  }

  void KoniecDanych() override {
    GLO.EMAILADRESS = "";
    GLO.SUBJECT = kTemat;
  }

 private:
  finanse::WarunekRejestru warunek_;
  std::int32_t wierszy_ = 0;
  std::string nazwa_;
  kelda::View widok_{"UZYTKOWNIK"};
  finanse::NazwyPlatnikow platnicy_;

  // Report values.
  DayNumber DATAWYDRUKU = 0;
  String<50> NFIRMY;
  String<200> UWAGI;
  std::int32_t LP = 0;
  String<9> ID_DOK;
  String<100> NUMER;
  DayNumber DATA = 0;
  String<29> NAZWA_PLATNIKA;
  Dec<15, 2> WPLATA, WYPLATA;
  String<26> LINIAOPISU;
  Dec<15, 2> SUMA_WPLAT, SUMA_WYPLAT, ROZNICA;
};

}  // namespace

void RejOperFin_Rap(std::uint8_t podglad) { RejestrOperacjiFinansowych(podglad).Uruchom(); }
KV_PROCEDURA_RAPORTU(RejOperFin_Rap);

}  // namespace kv
