// ZestawienieKasBank_Rap: the statement of the cash reports of one cash desk ("Rejestr operacji
// kasowych") or of the bank statements of one company account ("Wyciąg operacji bankowych"): every
// financial document of the reports the host's list selects, one line each, in sections by the
// reports' currency. A section numbers its lines from 1, sums their receipts and payments, and
// closes with the opening balance stored in its first report and the closing balance stored in its
// last report that has documents.
//
// The currency of a section is the report's (a blank one is the base currency): a PLN bank
// statement holding EUR payments is one PLN section. A line shows the document's currency amount
// only when the report and the document are both in a foreign currency, else its KWOTA; a
// direction other than a receipt or a payment shows 0 and counts in no sum.
//
// A host filter that is refused or a statement the database refuses ends the run with its error,
// as not completed: never an empty register printed as complete.
//
// Layout P1$REPORT of module kolva133; report 118 (VN), no variants.
#include "cashbank/zestawienie_kas_bank_rap.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include "cashbank/wydruk_finansowy.h"
#include "frame/printout_helpers.h"
#include "frame/raport_firmy.h"
#include "frame/report_frame.h"
#include "frame/report_registry.h"
#include "platform/kelda/kelda.h"
#include "platform/kelda/result_file.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/utf8.h"
#include "platform/runtime/value.h"
#include "platform/sulrun/filter.h"
#include "platform/sulrun/session.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/text.h"
#include "shared/run_data.h"

namespace kv {

namespace finanse {

namespace {

// The report's currency as the rows are ordered and grouped by: a blank one is the base currency.
std::string WalutaRaportuSql(std::string_view bazowa) {
  const std::string b = "'" + PodwojApostrofy(bazowa) + "'";
  return "case when isnull(A.sym_wal,'') in (''," + b + ") then " + b + " else A.sym_wal end";
}

}  // namespace

ZapytanieZestawienia ZapytanieZestawieniaKasBank(const WejscieZestawienia& we) {
  ZapytanieZestawienia z;
  std::string warunek;
  if (!sulrun::Trimmed(we.filtr).empty()) {
    warunek = std::string(sulrun::Trimmed(sulrun::PRZYGOTUJFILTR(we.filtr, "RAPKB:", "", "A.", "")));
    if (ERRORCODE() != 0) {
      z.blad = true;
      return z;
    }
  }
  if (const std::string dodatkowy = WarunekDodatkowy(we.filtrSql); !dodatkowy.empty())
    warunek = warunek.empty() ? "(" + dodatkowy + ")" : warunek + " and (" + dodatkowy + ")";
  // Without any condition of the host: the reports of the desk or account of the launch.
  if (warunek.empty())
    warunek = "A.ID_FIRMY=" + sulrun::IdText(we.firma) + (we.kasowy ? " and A.ID_KASY=" : " and A.ID_RACHUNKU=") +
              sulrun::IdText(we.id);
  const std::string waluta = WalutaRaportuSql(we.bazowa);
  z.sql = "select d.numer,d.data,d.kwota,d.kwota_wal,d.sym_wal,d.tytulem,d.typ_platnika,d.id_platnika,t.kierunek,"
          "A.saldo_otwarcia,A.saldo_koncowe,A.id_rap," + waluta +
          " from dokument_finansowy d, raport_kas_bank A, typ_dokumentu_finansowego t where d.id_rap=A.id_rap and "
          "d.id_typu=t.id_typu and " + warunek + " order by " + waluta +
          ",A.data,A.ID_RAP,d.data,d.id_dokumentu_finansowego";
  return z;
}

}  // namespace finanse

namespace {

using namespace kelda;

constexpr OpisRaportu kOpis{"ZestawienieKasBank_Rap", "kolva133", "P1$REPORT", "P1$PROGRESSWINDOW", "FIRMA",
                            25, /*tekstowy*/ true, /*trybCichy*/ true, /*trybRoboczy*/ false};

constexpr const char* kZalaczniki = "Razem dokumentów w załączniku : ";

Decimal Kwota(std::string_view tekst) { return Value(std::string(sulrun::Trimmed(tekst))).toDecimal(); }

class ZestawienieKasBank : public RaportFirmy {
 public:
  explicit ZestawienieKasBank(std::uint8_t podglad) : RaportFirmy(kOpis, podglad, 0) {
    auto& r = Raport;
    r.bind("DATAWYDRUKU", [this] { return Value(static_cast<long long>(DATAWYDRUKU)); });
    r.bind("NFIRMY", NFIRMY);
    r.bind("NAPISWALUTY", NAPISWALUTY);
    r.bind("LP", [this] { return Value(static_cast<long long>(LP)); });
    r.bind("NR_DOK", NR_DOK);
    r.bind("DATA_DOK", [this] { return Value(static_cast<long long>(DATA_DOK)); });
    r.bind("NAZWA_PLATNIKA", NAZWA_PLATNIKA);
    r.bind("WPLATA", WPLATA);
    r.bind("WYPLATA", WYPLATA);
    r.bind("OPIS_DOK", OPIS_DOK);
    r.bind("OPISSTRING", OPISSTRING);
    r.bind("SALDO_OTWARCIA", SALDO_OTWARCIA);
    r.bind("SALDO_KONCOWE", SALDO_KONCOWE);
    r.bind("WPLYW", WPLYW);
    r.bind("WYPLYW", WYPLYW);
    r.bind("SYM_WAL_PREV", SYM_WAL_PREV);
    r.bind("PODPISSTRING", PODPISSTRING);
    r.bind("GLO:WYDRUKOWANOZPROGRAMU", [] { return Value(finanse::StopkaWydruku()); });
  }

 protected:
  // Start of the run: the kind and the desk or account of the launch, the statement, the company.
  void PoczatekRaportu() override {
    DATAWYDRUKU = TODAY();
    finanse::WejscieZestawienia we;
    we.kasowy = kasowy_ = finanse::RodzajKasowy(PRL.ID_STRING.clip());
    we.id = PRL.ID_LONG;
    we.filtr = PRL.FILTR.clip();
    we.filtrSql = PRL.FILTRSQL.clip();
    we.firma = GLO.ID_FIRMY;
    we.bazowa = bazowa_ = finanse::WalutaBazowa();
    const finanse::ZapytanieZestawienia z = finanse::ZapytanieZestawieniaKasBank(we);
    if (z.blad) PrzerwijBledem("");  // the person has been told why the filter was refused
    zapytanie_ = z.sql;
    NFIRMY = sulrun::FUNCSQL("select nazwa from firma where id_firmy=" + sulrun::IdText(GLO.ID_FIRMY));
    SprawdzBlad();
    tekst_ = kasowy_ ? finanse::TekstKasy(we.id) : finanse::TekstRachunku(we.id);
  }

  void ZamknijPliki() override {
    ResultFileOf(ResultFileId::VAX).Close();
    RaportFirmy::ZamknijPliki();
  }

  void UsunTla() override {
    for (auto etykieta : {"TLO_NAGLOWKA", "TLO_RAZEM"}) Raport.control(etykieta).setFill(report::kNoColor);
  }

  // Opening: the heading, the desk or account, the title and the PDF's name.
  void UkladRaportu() override {
    tytul_ = kasowy_ ? "Rejestr operacji kasowych" : "Wyciąg operacji bankowych";
    Raport.control("NAGLOWEKRAPORTU").setText(tytul_);
    Raport.control("KASA").setText((kasowy_ ? "Kasa: " : "Konto: ") + tekst_);
    Raport.setTitle(tytul_);
    UstawNazwePdf(sulrun::REPLACEPROC2(tytul_, "/", "_"));
    Drukuj("NAGLOWEKRAPORTUP", 100, 0, 0);
    Drukuj("NAGLOWEK", 100, 0, 0);
  }

  // Every row of the statement, at the one record of the run.
  void PrzetworzRekord() override {
    ResultFile& vax = ResultFileOf(ResultFileId::VAX);
    if (vax.SetSql(zapytanie_) != 0) SprawdzBlad();
    const ResultRecord& r = vax.record();
    bool wiersze = false;
    int odczyt;
    while ((odczyt = vax.Next()) == 0) {
      const std::string waluta = r.P13.clip();
      if (!wiersze || waluta != SYM_WAL_PREV.clip()) {
        if (wiersze) ZamknijSekcje();
        NAPISWALUTY = "Zestawienie dla waluty:" + waluta;
        ZachowajRazem({"NAGLOWEKWALUTY", "NAGLOWEKTABELI", "POZYCJA"});
        Drukuj("NAGLOWEKWALUTY", 100, 0, 0);
        Drukuj("NAGLOWEKTABELI", 100, 1, 1);
        SALDO_OTWARCIA = Kwota(r.P10.str());
      }
      wiersze = true;
      SYM_WAL_PREV = waluta;
      ++LP;
      SALDO_KONCOWE = Kwota(r.P11.str());

      // Every line starts from nothing: a direction of no column shows none and counts nowhere.
      const Decimal kwota =
          finanse::KwotaWWalucie(r.P5.str(), waluta, bazowa_) ? Kwota(r.P4.str()) : Kwota(r.P3.str());
      WPLATA = Decimal();
      WYPLATA = Decimal();
      switch (finanse::KierunekDokumentu(r.P9.str())) {
        case finanse::Kierunek::Wplata:
          WPLATA = kwota;
          WPLYW = WPLYW.value() + kwota;
          break;
        case finanse::Kierunek::Wyplata:
          WYPLATA = kwota;
          WYPLYW = WYPLYW.value() + kwota;
          break;
        default:
          break;
      }
      NR_DOK = r.P1.clip();
      DATA_DOK = std::atoi(r.P2.clip().c_str());
      OPIS_DOK = sulrun::REPLACEPROC2(r.P6.clip(), "\r\n", " ");
      NAZWA_PLATNIKA = sulrun::REPLACEPROC2(platnicy_.Nazwa(r.P7.clip(), std::strtod(r.P8.clip().c_str(), nullptr), false),
                                            "\r\n", " ");
      if (!TrybTekstowyRaportu() && Raport.band("POZYCJA").height() > Raport.spaceLeft()) {
        Raport.endPage();
        Drukuj("NAGLOWEKTABELI", 100, 1, 1);
      }
      Drukuj("POZYCJA", 100, 0, 1);
    }
    if (odczyt != kErrRecordNotAvailable) SprawdzBlad();
    vax.Release();
    // Without a row: one closing with nothing, under no currency.
    ZamknijSekcje();
    ZachowajRazem({"PODPIS"});
    Drukuj("PODPIS", 100, 2, 0);
  }

  void KoniecDanych() override {
    GLO.EMAILADRESS = "";
    GLO.SUBJECT = tytul_;
  }

 private:
  // The count of the section's documents, its balances and turnovers; the next section counts anew.
  void ZamknijSekcje() {
    OPISSTRING = kZalaczniki + std::to_string(LP);
    ZachowajRazem({"ZALACZNIKI", "DETAIL1"});
    Drukuj("ZALACZNIKI", 100, 0, 0);
    Drukuj("DETAIL1", 100, 1, 1);
    LP = 0;
    WPLYW = Decimal();
    WYPLYW = Decimal();
  }

  // Bands printed together start a page rather than split.
  void ZachowajRazem(std::initializer_list<const char*> pasma) {
    finanse::ZachowajRazem(Raport, TrybTekstowyRaportu(), pasma);
  }

  bool kasowy_ = true;
  std::string bazowa_ = "PLN";
  std::string zapytanie_, tekst_, tytul_;
  finanse::NazwyPlatnikow platnicy_;

  // Report values.
  DayNumber DATAWYDRUKU = 0;
  String<50> NFIRMY;
  String<60> NAPISWALUTY;
  std::int32_t LP = 0;
  String<38> NR_DOK;
  DayNumber DATA_DOK = 0;
  String<29> NAZWA_PLATNIKA;
  Dec<15, 2> WPLATA, WYPLATA;
  String<49> OPIS_DOK;
  String<100> OPISSTRING;
  Dec<15, 2> SALDO_OTWARCIA, SALDO_KONCOWE, WPLYW, WYPLYW;
  String<4> SYM_WAL_PREV;
  String<100> PODPISSTRING;
};

}  // namespace

void ZestawienieKasBank_Rap(std::uint8_t podglad) { ZestawienieKasBank(podglad).Uruchom(); }
KV_PROCEDURA_RAPORTU(ZestawienieKasBank_Rap);

}  // namespace kv
