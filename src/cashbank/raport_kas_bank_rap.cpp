// RaportKasBank_Rap: one cash report ("RAPORT KASOWY") or one bank statement ("WYCIĄG OPERACJI
// BANKOWYCH"), a row of RAPORT_KAS_BANK, with every financial document that belongs to it: one line
// per document with its receipt or payment, the payer and the title wrapped over continuation lines,
// the stored balances of the report, and for a cash report with currency parts (RAP_WAL_KAS_BANK)
// the listing of its foreign-currency documents and the state of the desk per currency ("Stan
// kasy": opening + receipts - payments).
//
// The kind letter of the row decides the printout ("k" in either case a cash report, any other a
// bank statement), not the report number: 115 and 116 differ by their variants and settings only.
// A document's direction letter decides its columns: "w" receipt, "y" payment, anything else
// neither, and such a line counts in no sum. With the user's data-access condition for financial
// documents set, the documents listed are the ones it lets through, and the note says so.
//
// Layout P50$REPORT of module kolva082; reports 115 and 116.
#include "cashbank/raport_kas_bank_rap.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <QString>

#include "cashbank/wydruk_finansowy.h"
#include "frame/printout_helpers.h"
#include "frame/report_frame.h"
#include "frame/report_registry.h"
#include "platform/kelda/bind.h"
#include "platform/kelda/kelda.h"
#include "platform/kelda/view.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/picture.h"
#include "platform/runtime/utf8.h"
#include "platform/runtime/value.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/session.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/text.h"
#include "platform/sulrun/variants.h"
#include "shared/run_data.h"

namespace kv {

namespace {

using namespace kelda;

constexpr OpisRaportu kOpis{"RaportKasBank_Rap", "kolva082", "P50$REPORT", "P50$PROGRESSWINDOW",
                            "DOKUMENT_FINANSOWY", 25, /*tekstowy*/ true, /*trybCichy*/ true, /*trybRoboczy*/ false};

constexpr std::int32_t kSzerokoscPlatnika = 22;
constexpr std::int32_t kSzerokoscOpisu = 23;

// The controls of the currency-marker column, hidden on a bank statement.
constexpr const char* kKolumnaZnacznika[] = {"KOL_W", "ZNACZNIKWALUTA", "LINIA_W_NAGLOWEK", "LINIA_W_POZYCJA",
                                             "LINIA_W_POZYCJA2"};

std::string Dzien(std::int32_t dzien) { return FormatPicture(Value(static_cast<long long>(dzien)), "@d17"); }

// Upper case of a Polish text ("Wyciąg" gives "WYCIĄG").
std::string Wielkie(const std::string& tekst) { return QString::fromStdString(tekst).toUpper().toStdString(); }

Decimal Kwota(std::string_view tekst) { return Value(std::string(utf8::Clip(tekst))).toDecimal(); }

// One foreign-currency document of a cash report, in reading order.
struct OperacjaWalutowa {
  std::string numer;
  Decimal wplata, wyplata, kurs;
  std::string waluta;
};

class RaportKasowy : public RamaRaportu {
 public:
  RaportKasowy(std::uint8_t podglad, double id) : RamaRaportu(kOpis, podglad, id), idr(id) {
    auto& r = Raport;
    r.bind("DATAWYDRUKU", [this] { return Value(static_cast<long long>(DATAWYDRUKU)); });
    r.bind("NFIRMY", NFIRMY);
    r.bind("UWAGI", UWAGI);
    r.bind("RAPKB:NUMER", [] { return Value(RAPKB.NUMER.clip()); });
    r.bind("RAPKB:SYM_WAL", [] { return Value(RAPKB.SYM_WAL.clip()); });
    r.bind("RAPKB:SALDO_OTWARCIA", [] { return Value(RAPKB.SALDO_OTWARCIA.value()); });
    r.bind("RAPKB:WPLYW", [] { return Value(RAPKB.WPLYW.value()); });
    r.bind("RAPKB:WYPLYW", [] { return Value(RAPKB.WYPLYW.value()); });
    r.bind("RAPKB:SALDO_KONCOWE", [] { return Value(RAPKB.SALDO_KONCOWE.value()); });
    r.bind("LP", [this] { return Value(static_cast<long long>(LP)); });
    r.bind("DOKF:NUMER", [] { return Value(DOKF.NUMER.clip()); });
    r.bind("DOKF:DATA", [] { return Value(static_cast<long long>(DOKF.DATA)); });
    r.bind("NAZWA_PLATNIKA", NAZWA_PLATNIKA);
    r.bind("NAZWA_CD", NAZWA_CD);
    r.bind("OPIS", OPIS);
    r.bind("OPIS_CD", OPIS_CD);
    r.bind("WPLATA", WPLATA);
    r.bind("WYPLATA", WYPLATA);
    r.bind("ZNACZNIKWALUTA", ZNACZNIKWALUTA);
    r.bind("LP_PUSTE", LP_PUSTE);
    r.bind("KW_PUSTA", KW_PUSTA);
    r.bind("OPISSTRING", OPISSTRING);
    r.bind("PODPISSTRING", PODPISSTRING);
    r.bind("CSYMBOLWALUTY", CSYMBOLWALUTY);
    r.bind("LPW", [this] { return Value(static_cast<long long>(LPW)); });
    r.bind("Q_NUMER", Q_NUMER);
    r.bind("Q_WPLATA", Q_WPLATA);
    r.bind("Q_WYPLATA", Q_WYPLATA);
    r.bind("Q_KURS", Q_KURS);
    r.bind("NSTANPOCZATKOWY", NSTANPOCZATKOWY);
    r.bind("NOBROTYWPLATA", NOBROTYWPLATA);
    r.bind("NOBROTYWYPLATA", NOBROTYWYPLATA);
    r.bind("NSTANKONCOWY", NSTANKONCOWY);
    r.bind("GLO:WYDRUKOWANOZPROGRAMU", STOPKA);
  }

 protected:
  // Start of the run: the variant, the company, the note on the user's access.
  void PoczatekRaportu() override {
    NazwaPelna = Value(sulrun::WARTOSCPARAMETRU("NazwaPelna")).toInt() == 1;
    DATAWYDRUKU = TODAY();
    STOPKA = finanse::StopkaWydruku();
    warunekDostepu_ = finanse::WarunekDostepuDokumentow();
    if (!warunekDostepu_.empty()) UWAGI = finanse::kUwagaDostepu;
    std::string firma = sulrun::FUNCSQL(
        "select case when isnull(nazwa_pelna,'')='' then nazwa else nazwa_pelna end from firma where id_firmy=" +
        sulrun::IdText(GLO.ID_FIRMY));
    NFIRMY = sulrun::REPLACEPROC2(sulrun::REPLACEPROC2(firma, "\n", " "), "\r", " ");
    walutaBazowa_ = finanse::WalutaBazowa();
  }

  void OtworzPliki() override {
    for (auto* f : {&Access<DOKUMENT_FINANSOWY>(), &Access<RAPORT_KAS_BANK>(), &Access<KASY_FIRMY>(),
                    &Access<RACHUNEK_FIRMY>(), &Access<KONTRAHENT>(), &Access<PRACOWNIK>(), &Access<URZEDY>()})
      f->Open();
  }
  void ZamknijPliki() override {
    ResultFileOf(ResultFileId::VAX).Close();
    for (auto* f : {&Access<DOKUMENT_FINANSOWY>(), &Access<RAPORT_KAS_BANK>(), &Access<KASY_FIRMY>(),
                    &Access<RACHUNEK_FIRMY>(), &Access<KONTRAHENT>(), &Access<PRACOWNIK>(), &Access<URZEDY>()})
      f->Close();
  }

  void PowiazZmienne() override { BIND("idr", &idr); }

  // The report's documents in their key's order (day, then id); with the user's access condition
  // only the ones it lets through.
  bool UstawWidok() override {
    widok_.SetOrder(FK_RAP_KAS_BANK1);
    std::string filtr = "DOKF:ID_RAP = idr";
    if (!warunekDostepu_.empty())
      filtr += " and SQL(" + finanse::OgraniczenieDostepu("A.ID_DOKUMENTU_FINANSOWEGO", warunekDostepu_) + ")";
    widok_.SetFilter(filtr);
    return true;
  }
  bool OtworzWidok() override {
    if (widok_.Open() != 0) return false;
    widok_.Send("QUICKSCAN=on");
    return widok_.Set() == 0;
  }
  // The progress counts this report's documents.
  std::int32_t LiczbaRekordow() override {
    return static_cast<std::int32_t>(std::max<long long>(0, widok_.Records()));
  }
  // The document after the current one was read already when the current one checked for the end.
  int CzytajWidok() override {
    if (nastepny_) {
      const int wynik = *nastepny_;
      nastepny_.reset();
      return wynik;
    }
    return widok_.Next();
  }
  void ZamknijWidok() override {
    if (!widok_.IsOpen()) return;
    widok_.Send("QUICKSCAN=off");
    widok_.Close();
  }

  void UsunTla() override {
    for (auto etykieta : {"TLO_NAGLOWKA", "TLO_RAZEM"}) Raport.control(etykieta).setFill(report::kNoColor);
  }

  // Opening, with the first document read: the report's row, its desk or account, the heading.
  void UkladRaportu() override {
    nazwyPlatnikow_.WczytajRaport(idr);
    RAPKB.ID_RAP = idr;
    if (Access<RAPORT_KAS_BANK>().TryFetch(PK_RAPORT_KAS_BANK) != 0) {
      sulrun::MSG_OSTRZEZENIE(ERROR());
      RAPKB.ID_RAP = idr;
    }
    kasowy_ = finanse::RodzajKasowy(RAPKB.RODZAJ.clip());
    std::string tekst;
    if (kasowy_) {
      tekst = finanse::TekstKasy(RAPKB.ID_KASY);
      nazwaWydruku_ = "RAPORT KASOWY";
      naglowek_ = "Raport kasowy od dnia " + Dzien(RAPKB.DATA_OD) + " do dnia " + Dzien(RAPKB.DATA_DO);
      linia_ = "Kasa: " + tekst + " " + RAPKB.SYM_WAL.clip();
      tytul_ = "Raport kasowy " + RAPKB.NUMER.clip();
    } else {
      tekst = finanse::TekstRachunku(RAPKB.ID_RACHUNKU);
      nazwaWydruku_ = "WYCIĄG OPERACJI BANKOWYCH";
      naglowek_ = "Wyciąg operacji bankowych od dnia " + Dzien(RAPKB.DATA_OD) + " do dnia " + Dzien(RAPKB.DATA_DO);
      linia_ = "Konto: " + tekst + " " + RAPKB.SYM_WAL.clip();
      tytul_ = "Wyciąg bankowy " + RAPKB.NUMER.clip();
      for (auto etykieta : kKolumnaZnacznika) Raport.control(etykieta).hide();
      // The title takes the marker's place.
      const int znacznik = Raport.control("KOL_W").width();
      for (auto etykieta : {"KOL_OPIS", "OPIS", "OPIS_CD"}) {
        auto c = Raport.control(etykieta);
        c.setX(c.x() - znacznik);
        c.setWidth(c.width() + znacznik);
      }
    }
    walutaRaportu_ = RAPKB.SYM_WAL.clip();
    Raport.control("NAGLOWEKRAPORTU").setText(Wielkie(naglowek_));
    Raport.control("KASA").setText(linia_);
    Raport.control("NAZWAWYDRUKU").setText(nazwaWydruku_);
    Raport.setTitle(tytul_);
    UstawNazwePdf(sulrun::REPLACEPROC2(tytul_, "/", "_"));

    if (TrybTekstowyRaportu()) UkladTekstowy();

    Drukuj("NAGLOWEKRAPORTUP", 100, 0, 0);
    Drukuj("NAGLOWEK", 100, 0, 0);
    Drukuj("INFORMACJANAGLOWKOWAEXT1", 100, 0, 0);
    Drukuj("NAGLOWEKTABELI", 100, 1, 1);
  }

  void PrzetworzRekord() override {
    ++LP;
    const finanse::Kierunek kierunek = finanse::KierunekDokumentu(DOKF.KIERUNEK.str());
    const std::string waluta = DOKF.SYM_WAL.clip();
    const bool obca = finanse::WalutaObca(waluta, walutaBazowa_);
    // A report kept in a foreign currency shows its foreign documents in their own currency.
    const Decimal kwota =
        finanse::KwotaWWalucie(waluta, walutaRaportu_, walutaBazowa_) ? DOKF.KWOTA_WAL.value() : DOKF.KWOTA.value();
    // Every line starts from nothing: a direction of no column shows none and counts nowhere.
    WPLATA = Decimal();
    WYPLATA = Decimal();
    if (kierunek == finanse::Kierunek::Wplata) WPLATA = kwota;
    if (kierunek == finanse::Kierunek::Wyplata) WYPLATA = kwota;

    const std::string& platnik = Platnik(DOKF.TYP_PLATNIKA.clip(), DOKF.ID_PLATNIKA);
    const std::string tytul = sulrun::REPLACEPROC2(DOKF.TYTULEM.clip(), "\r\n", "");
    const std::vector<std::string> platnikKawalki = finanse::KawalkiTekstu(platnik, kSzerokoscPlatnika);
    const std::vector<std::string> opisKawalki = finanse::KawalkiTekstu(tytul, kSzerokoscOpisu);
    NAZWA_PLATNIKA = platnikKawalki.front();
    OPIS = opisKawalki.front();
    ZNACZNIKWALUTA = "";

    if (kasowy_) {
      if (obca) {
        ZNACZNIKWALUTA = "w";
        operacjeWalutowe_ = true;
        OperacjaWalutowa o{DOKF.NUMER.clip(), {}, {}, DOKF.KURS_WAL.value(), waluta};
        if (kierunek == finanse::Kierunek::Wplata) o.wplata = DOKF.KWOTA_WAL.value();
        if (kierunek == finanse::Kierunek::Wyplata) o.wyplata = DOKF.KWOTA_WAL.value();
        kolejka_.push_back(std::move(o));
      } else if (kierunek == finanse::Kierunek::Wplata) {
        wplatyBazowe_ += DOKF.KWOTA.value();
      } else if (kierunek == finanse::Kierunek::Wyplata) {
        wyplatyBazowe_ += DOKF.KWOTA.value();
      }
    }

    // A document's lines stay together, under the column captions of their page.
    if (!TrybTekstowyRaportu()) {
      const int wiersze = static_cast<int>(std::max(platnikKawalki.size(), opisKawalki.size()));
      if (Raport.band("POZYCJA").height() * wiersze > Raport.spaceLeft()) {
        Raport.endPage();
        Drukuj("NAGLOWEKTABELI", 100, 1, 1);
      }
    }
    Drukuj("POZYCJA", 100, 0, 1);
    // Continuation lines while either text has pieces left, the other one blank.
    for (std::size_t i = 1; i < platnikKawalki.size() || i < opisKawalki.size(); ++i) {
      NAZWA_CD = i < platnikKawalki.size() ? platnikKawalki[i] : std::string();
      OPIS_CD = i < opisKawalki.size() ? opisKawalki[i] : std::string();
      Drukuj("POZYCJA2", 100, 0, 1);
    }

    // The closing bands follow the last document on its page: the next one is read now.
    nastepny_ = widok_.Next();
    if (*nastepny_ == kErrRecordNotAvailable) Zakonczenie();
  }

  void KoniecDanych() override {
    GLO.EMAILADRESS = "";
    GLO.SUBJECT = tytul_;
  }

 private:
  // After the last document: the stored balances, the currency section, the signature.
  void Zakonczenie() {
    OPISSTRING = "Razem dokumentów w załączniku : " + std::to_string(LP);
    ZachowajRazem({"DETAIL1", "DETAIL2"});
    Drukuj("DETAIL1", 100, 0, 1);
    Drukuj("DETAIL2", 100, 0, 0);

    if (kasowy_) {
      const std::string czesci = sulrun::FUNCSQL("select top 1 ID_RAP from RAP_WAL_KAS_BANK where ID_RAP = " +
                                                 sulrun::IdText(idr));
      SprawdzBlad();
      if (Value(czesci).toDouble() > 0) {
        if (operacjeWalutowe_)
          DrukujOperacjeWalutowe();
        else
          DrukujStanKasyBezOperacji();
      }
    }
    ZachowajRazem({"PODPIS"});
    Drukuj("PODPIS", 100, 1, 0);
  }

  // The payer's name as the line prints it, CR LF removed; the names of the report's payers are
  // read at the start of the run (NazwyPlatnikow), not one record a line.
  const std::string& Platnik(const std::string& typ, double id) {
    auto [it, nowy] = platnicy_.try_emplace(typ + sulrun::IdText(id));
    if (nowy) it->second = sulrun::REPLACEPROC2(nazwyPlatnikow_.Nazwa(typ, id, NazwaPelna), "\r\n", "");
    return it->second;
  }

  // Bands printed together start a page rather than split.
  void ZachowajRazem(std::initializer_list<const char*> pasma) {
    finanse::ZachowajRazem(Raport, TrybTekstowyRaportu(), pasma);
  }

  // The captions of the plain text line up with its columns.
  void UkladTekstowy() {
    Raport.control("KOL_DATA").setText("      Data");
    auto doSzerokosci = [](std::string tekst, std::size_t szerokosc) {
      const std::size_t dlugosc = utf8::Length(tekst);
      return dlugosc < szerokosc ? std::string(szerokosc - dlugosc, ' ') + tekst : tekst;
    };
    Raport.control("KOL_PLATNIK").setText(doSzerokosci("Wpłacający/Wypłacający", kSzerokoscPlatnika));
    Raport.control("KOL_OPIS").setText(doSzerokosci("Opis operacji", kSzerokoscOpisu));
    if (walutaRaportu_.empty())
      for (auto etykieta : {"RAPKB:SYM_WAL", "RAPKB:SYM_WAL:2", "RAPKB:SYM_WAL:3"}) Raport.control(etykieta).hide();
    if (kasowy_) {
      Raport.control("NAPISFIRMA").setY(52);
      for (auto [etykieta, przesuniecie] : {std::pair{"SUMW_WPLATA", 300}, {"SUMW_WYPLATA", 420}, {"SUMW_KONCOWY", 500}}) {
        auto c = Raport.control(etykieta);
        c.setX(c.x() + przesuniecie);
      }
    }
  }

  // The opening balance of a currency in the report's parts (0 without a row). The symbol goes
  // into the statement quoted; a statement that fails ends the run with its error.
  Decimal SaldoOtwarcia(const std::string& waluta) {
    const std::string saldo = sulrun::FUNCSQL("select SALDO_OTWARCIA from RAP_WAL_KAS_BANK where ID_RAP = " +
                                              sulrun::IdText(idr) + " AND SYM_WAL = '" + PodwojApostrofy(waluta) + "'");
    SprawdzBlad();
    return Kwota(saldo);
  }

  void DrukujWierszStanu() {
    NSTANKONCOWY = NSTANPOCZATKOWY.value() + NOBROTYWPLATA.value() - NOBROTYWYPLATA.value();
    Drukuj("POZYCJASUMAW", 100, 0, 0);
  }

  // "Stan kasy" with the base currency's row first: its opening and the base documents' turnovers.
  void DrukujStanBazowy() {
    ZachowajRazem({"PODSUMAWALUTA", "POZYCJASUMAW"});
    Drukuj("PODSUMAWALUTA", 100, 1, 0);
    CSYMBOLWALUTY = walutaBazowa_;
    NSTANPOCZATKOWY = SaldoOtwarcia(walutaBazowa_);
    NOBROTYWPLATA = wplatyBazowe_;
    NOBROTYWYPLATA = wyplatyBazowe_;
    DrukujWierszStanu();
  }

  // No foreign document: the base row, and the other currencies that hold something.
  void DrukujStanKasyBezOperacji() {
    DrukujStanBazowy();
    auto& vax = ResultFileOf(ResultFileId::VAX);
    sulrun::EXECSQL("select SYM_WAL, SALDO_OTWARCIA from RAP_WAL_KAS_BANK where ID_RAP = " + sulrun::IdText(idr) +
                    " AND SYM_WAL <> '" + PodwojApostrofy(walutaBazowa_) + "' order by SYM_WAL");
    SprawdzBlad();
    struct Wiersz {
      std::string waluta;
      Decimal saldo;
    };
    std::vector<Wiersz> wiersze;
    while (vax.Next() == 0) wiersze.push_back({vax.record().P1.clip(), Kwota(vax.record().P2.str())});
    sulrun::CLOSESQL();
    for (const auto& w : wiersze) {
      if (w.saldo.isZero()) continue;
      CSYMBOLWALUTY = w.waluta;
      NSTANPOCZATKOWY = w.saldo;
      NOBROTYWPLATA = Decimal();
      NOBROTYWYPLATA = Decimal();
      DrukujWierszStanu();
    }
  }

  // Foreign documents: their listing by currency, then a row for every currency of the parts.
  void DrukujOperacjeWalutowe() {
    std::stable_sort(kolejka_.begin(), kolejka_.end(),
                     [](const OperacjaWalutowa& a, const OperacjaWalutowa& b) { return a.waluta < b.waluta; });
    CSYMBOLWALUTY = "";
    for (std::size_t i = 0; i < kolejka_.size(); ++i) {
      const auto& o = kolejka_[i];
      if (i == 0 || o.waluta != CSYMBOLWALUTY.clip()) {
        CSYMBOLWALUTY = o.waluta;
        LPW = 0;
        ZachowajRazem({"NAGLOWEKW", "NAGLOWEKWALUTA", "POZYCJAWALUTA"});
        Drukuj("NAGLOWEKW", 100, 1, 0);
        Drukuj("NAGLOWEKWALUTA", 100, 1, 1);
      } else if (!TrybTekstowyRaportu() && Raport.band("POZYCJAWALUTA").height() > Raport.spaceLeft()) {
        Raport.endPage();
        Drukuj("NAGLOWEKWALUTA", 100, 1, 1);
      }
      ++LPW;
      Q_NUMER = o.numer;
      Q_WPLATA = o.wplata;
      Q_WYPLATA = o.wyplata;
      Q_KURS = o.kurs;
      Drukuj("POZYCJAWALUTA", 100, 0, 1);
    }

    DrukujStanBazowy();

    // Every other currency of the parts gets its row, also without operations.
    auto& vax = ResultFileOf(ResultFileId::VAX);
    sulrun::EXECSQL("select distinct SYM_WAL from RAP_WAL_KAS_BANK where ID_RAP = " + sulrun::IdText(idr));
    SprawdzBlad();
    std::vector<std::string> waluty;
    while (vax.Next() == 0) waluty.push_back(vax.record().P1.clip());
    sulrun::CLOSESQL();
    for (const auto& w : waluty)
      if (w != walutaBazowa_) kolejka_.push_back({"", {}, {}, Decimal(1), w});
    std::stable_sort(kolejka_.begin(), kolejka_.end(),
                     [](const OperacjaWalutowa& a, const OperacjaWalutowa& b) { return a.waluta < b.waluta; });

    for (std::size_t i = 0; i < kolejka_.size();) {
      const std::string waluta = kolejka_[i].waluta;
      CSYMBOLWALUTY = waluta;
      NSTANPOCZATKOWY = SaldoOtwarcia(waluta);
      Decimal wplaty, wyplaty;
      for (; i < kolejka_.size() && kolejka_[i].waluta == waluta; ++i) {
        wplaty += kolejka_[i].wplata;
        wyplaty += kolejka_[i].wyplata;
      }
      NOBROTYWPLATA = wplaty;
      NOBROTYWYPLATA = wyplaty;
      DrukujWierszStanu();
    }
  }

  double idr = 0;
  std::optional<int> nastepny_;
  kelda::View widok_{"DOKUMENT_FINANSOWY"};
  bool NazwaPelna = false;
  bool kasowy_ = false;
  bool operacjeWalutowe_ = false;
  std::string warunekDostepu_;
  std::string walutaBazowa_ = "PLN";
  std::string walutaRaportu_;
  std::string nazwaWydruku_, naglowek_, linia_, tytul_;
  Decimal wplatyBazowe_, wyplatyBazowe_;
  std::vector<OperacjaWalutowa> kolejka_;
  std::unordered_map<std::string, std::string> platnicy_;
  finanse::NazwyPlatnikow nazwyPlatnikow_;

  // Report values.
  DayNumber DATAWYDRUKU = 0;
  String<100> NFIRMY;
  String<200> UWAGI;
  std::int32_t LP = 0;
  String<30> NAZWA_PLATNIKA;
  String<50> NAZWA_CD;
  String<100> OPIS;
  String<50> OPIS_CD;
  Dec<15, 2> WPLATA, WYPLATA;
  String<1> ZNACZNIKWALUTA;
  String<5> LP_PUSTE;
  String<20> KW_PUSTA;
  String<100> OPISSTRING;
  String<100> PODPISSTRING;
  std::int32_t LPW = 0;
  String<4> CSYMBOLWALUTY;
  String<31> Q_NUMER;
  Dec<15, 4> Q_WPLATA, Q_WYPLATA;
  Dec<16, 8> Q_KURS;
  Dec<15, 4> NSTANPOCZATKOWY, NOBROTYWPLATA, NOBROTYWYPLATA, NSTANKONCOWY;
  std::string STOPKA;
};

}  // namespace

void RaportKasBank_Rap(std::uint8_t podglad, double id) { RaportKasowy(podglad, id).Uruchom(); }
KV_PROCEDURA_RAPORTU(RaportKasBank_Rap);

}  // namespace kv
