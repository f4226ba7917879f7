// Demo rows of the cash report and bank statement (db/demo/cash_report_demo.h), written value by
// value with fixed ids from 1150001, added to the demo's monthly reports.
#include "db/demo/cash_report_demo.h"

#include <map>
#include <string>
#include <vector>

#include "db/demo/demo.h"
#include "db/demo/identifiers.h"
#include "platform/runtime/datetime.h"

namespace kv::productdb {

const std::vector<DemoDocumentInfo>& DemoCashReports() {
  static const std::vector<DemoDocumentInfo> reports = {
      {kRaportKasowyCzerwiec, 115,
       "RK 6/2024: kasa PLN z częściami walutowymi, KP i KW w EUR i USD: wykaz transakcji walutowych i stan kasy"},
      {kRaportKasowyCzerwiec, 115, "RK 6/2024 z pełnymi nazwami płatników", {}, kRaportPelneNazwy},
      {kRaportKasowyMaj, 115, "RK 5/2024: części walutowe bez dokumentów walutowych: waluta z saldem 0 pominięta"},
      {kRaportKasowyKwiecien, 115, "RK 4/2024: dokument w EUR bez części walutowych: znacznik „w”, bez wykazu"},
      {kRaportEuroLuty, 115, "RK 2/2024 EUR: raport prowadzony w EUR, kwoty dokumentów w euro"},
      {kWyciagCzerwiec, 116, "WB 6/2024: wyciąg bankowy z kompensatą (kierunek „k”), bez kolumny „W”"},
      {kWyciagCzerwiec, 116, "WB 6/2024 z pełnymi nazwami płatników", {}, kRaportPelneNazwy},
  };
  return reports;
}

namespace {

constexpr long long kKontrahentDlugi = 1150001, kKontrahentBezPelnej = 1150002, kPracownik = 1150001;
constexpr long long kPlatnikUsuniety = 1150099;  // no contractor of this id
constexpr long long kUrzad = 1;
constexpr long long kWariantStandardowy116 = 1150003;

struct Dokument {
  long long id;
  const char* sygnatura;
  double raport;
  CivilDate dzien;
  const char* kierunek;
  const char* typPlatnika;
  long long platnik;
  const char* kwota;
  const char* kwotaWal;
  const char* waluta;
  const char* kurs;
  const char* tytul;
  int tryb = 0;  // TRYBREJESTRACJI: 1 a document not registered in full
};

void RaportyKasowe(DemoContext& d) {
  db::Connection& c = d.connection;
  Rows kontrahenci(c, "KONTRAHENT", {"ID_KONTRAHENTA", "ID_FIRMY", "NAZWA", "NAZWA_PELNA", "CZY_FIRMA", "SYM_KRAJU",
                                     "KOD_POCZTOWY", "MIEJSCOWOSC", "ULICA_LOKAL"});
  kontrahenci.add({kKontrahentDlugi, d.companyId, "Przedsiębiorstwo Handlowe Wielkopolska",
                   "Przedsiębiorstwo Handlowo-Usługowe Wielkopolska Hurtownia Materiałów Elektrycznych i "
                   "Oświetlenia Spółka Jawna",
                   1, "PL", "61-001", "Poznań", "ul. Głogowska 112"});
  kontrahenci.add({kKontrahentBezPelnej, d.companyId, "Hurtownia Tęcza", "", 1, "PL", "62-020", "Swarzędz", "ul. Rynek 3"});
  Rows(c, "PRACOWNIK", {"ID_PRACOWNIKA", "ID_FIRMY", "IMIE_1", "NAZWISKO", "PESEL", "KOD_PRACOWNIKA"})
      .add({kPracownik, d.companyId, "Małgorzata", "Wiśniewska-Kowalczyk", MakePesel(d.random, {1979, 11, 23}, true),
            "MWK"});

  const std::string dlugiTytul =
      "Zapłata za fakturę FV 118/05/2024 za dostawę opraw oświetleniowych LED wraz z montażem i uruchomieniem "
      "instalacji w hali nr 2";
  const std::vector<Dokument> dokumenty = {
      // June, the PLN desk with currency parts: EUR and USD both ways, every kind of payer.
      {1150001, "KP", kRaportKasowyCzerwiec, {2024, 6, 3}, "w", "k", kKontrahentDlugi, "2150.00", "500.00", "EUR",
       "4.30000000", dlugiTytul.c_str()},
      {1150002, "KW", kRaportKasowyCzerwiec, {2024, 6, 5}, "y", "k", kKontrahentBezPelnej, "862.40", "200.00", "EUR",
       "4.31200000", "Zwrot zaliczki w euro"},
      {1150003, "KP", kRaportKasowyCzerwiec, {2024, 6, 7}, "w", "k", kKontrahentBezPelnej, "398.00", "100.00", "USD",
       "3.98000000", "Wpłata za towar w dolarach"},
      {1150004, "KW", kRaportKasowyCzerwiec, {2024, 6, 10}, "y", "p", kPracownik, "200.50", "50.00", "USD",
       "4.01000000", "Zaliczka na delegację do Berlina w dolarach amerykańskich"},
      {1150005, "K", kRaportKasowyCzerwiec, {2024, 6, 11}, "k", "k", kKontrahentDlugi, "430.00", "0.00", "",
       "1.00000000", "Kompensata należności z zobowiązaniem"},
      {1150006, "KP", kRaportKasowyCzerwiec, {2024, 6, 12}, "w", "u", kUrzad, "1804.00", "0.00", "", "1.00000000",
       "Zwrot nadpłaty podatku VAT"},
      {1150007, "KW", kRaportKasowyCzerwiec, {2024, 6, 13}, "y", "p", kPracownik, "350.00", "0.00", "", "1.00000000",
       "Zaliczka na zakup materiałów biurowych"},
      {1150008, "KP", kRaportKasowyCzerwiec, {2024, 6, 14}, "w", "k", kPlatnikUsuniety, "120.00", "0.00", "",
       "1.00000000", "Wpłata kontrahenta usuniętego z kartoteki"},
      {1150009, "KP", kRaportKasowyCzerwiec, {2024, 6, 17}, "w", "k", kKontrahentBezPelnej, "615.00", "0.00", "",
       "1.00000000", "Zapłata za paragon PA 611/06/2024"},
      // May, the PLN desk with parts and no foreign document.
      {1150013, "KP", kRaportKasowyMaj, {2024, 5, 15}, "w", "k", kKontrahentBezPelnej, "250.00", "0.00", "",
       "1.00000000", "Wpłata zaliczki na dostawę"},
      // April, the PLN desk without parts: a document in EUR.
      {1150011, "KP", kRaportKasowyKwiecien, {2024, 4, 22}, "w", "k", kKontrahentDlugi, "1077.50", "250.00", "EUR",
       "4.31000000", "Wpłata za towar w euro"},
      // February, the EUR desk (a report kept in EUR).
      {1150012, "KW", kRaportEuroLuty, {2024, 2, 20}, "y", "p", kPracownik, "434.00", "100.00", "EUR", "4.34000000",
       "Zaliczka na delegację w euro"},
      // June, the bank account: a compensation of direction "k" and a long name and title.
      {1150021, "K", kWyciagCzerwiec, {2024, 6, 18}, "k", "k", kKontrahentDlugi, "1250.00", "0.00", "", "1.00000000",
       "Kompensata rozrachunków KOM/7/2024"},
      {1150022, "BP", kWyciagCzerwiec, {2024, 6, 19}, "w", "k", kKontrahentDlugi, "3075.00", "0.00", "",
       "1.00000000", dlugiTytul.c_str()},
      // March, the PLN desk: documents stored with the symbol "PLN", titles of 23 and 24 characters
      // and one of over 100 in a document not registered in full (the statement shows it, the
      // register of the period leaves it out).
      {kDokumentPlnMarzec, "KP", kRaportKasowyMarzec, {2024, 3, 11}, "w", "k", kKontrahentDlugi, "480.00", "480.00",
       "PLN", "1.00000000", "Wpłata za towar FV 3/24"},
      {1150032, "KW", kRaportKasowyMarzec, {2024, 3, 12}, "y", "p", kPracownik, "199.99", "199.99", "PLN", "1.00000000",
       "Zaliczka na paliwo 03/24"},
      {kDokumentRoboczyMarzec, "KP", kRaportKasowyMarzec, {2024, 3, 13}, "w", "u", kUrzad, "75.00", "0.00", "",
       "1.00000000",
       "Wpłata gotówkowa zaliczki na poczet przyszłych dostaw materiałów instalacyjnych do budowy hali "
       "magazynowej w Gnieźnie przy ul. Kolejowej",
       1},
      // March, the bank account (a PLN statement): a payment received in EUR.
      {1150034, "BP", kWyciagMarzec, {2024, 3, 14}, "w", "k", kKontrahentDlugi, "2150.00", "500.00", "EUR",
       "4.30000000", "Zapłata w euro za fakturę eksportową"},
  };
  Rows df(c, "DOKUMENT_FINANSOWY",
          {"ID_DOKUMENTU_FINANSOWEGO", "ID_FIRMY", "ID_TYPU", "NUMER", "DATA", "TYP_PLATNIKA", "ID_PLATNIKA", "KWOTA",
           "KWOTA_WAL", "SYM_WAL", "KURS_WAL", "ID_KASY", "ID_RACHUNKU_FIRMY", "NUMER_RACHUNKU", "ID_PRACOWNIKA",
           "ID_RAP", "TYTULEM", "UWAGI", "KIERUNEK", "TRYBREJESTRACJI", "DOK_ZABLOKOWANY"});
  // What the added documents change in the stored turnovers of their reports, in the base currency.
  struct Obroty {
    Decimal wplyw, wyplyw;
  };
  std::map<double, Obroty> obroty;
  for (const Dokument& x : dokumenty) {
    const DayNumber dzien = DateToDay(x.dzien);
    const bool bank = x.raport >= 13;  // the bank account's statements
    const bool euro = x.raport >= 7 && x.raport <= 12;  // the EUR desk keeps its book in EUR
    df.add({x.id, d.companyId, DocumentTypeId(c, "TYP_DOKUMENTU_FINANSOWEGO", x.sygnatura),
            NextDocumentNumber(c, "DOKUMENT_FINANSOWY", x.sygnatura, dzien), dzien, x.typPlatnika, x.platnik, x.kwota,
            x.kwotaWal, x.waluta, x.kurs, bank ? 0 : euro ? 2 : 1, bank ? 1 : 0, "", 2, x.raport, x.tytul, "", x.kierunek, x.tryb,
            0});
    const Decimal kwota = Decimal::Parse(euro ? x.kwotaWal : x.kwota).value_or(Decimal());
    if (std::string(x.kierunek) == "w") obroty[x.raport].wplyw += kwota;
    if (std::string(x.kierunek) == "y") obroty[x.raport].wyplyw += kwota;
  }
  // The stored balances: the report's turnovers and closing, the later reports of its book.
  for (const auto& [raport, o] : obroty) {
    const std::string roznica = (o.wplyw - o.wyplyw).toString(2);
    c.execute("update RAPORT_KAS_BANK set WPLYW = WPLYW + " + o.wplyw.toString(2) + ", WYPLYW = WYPLYW + " +
              o.wyplyw.toString(2) + ", SALDO_KONCOWE = SALDO_KONCOWE + " + roznica + " where ID_RAP = " +
              std::to_string(static_cast<long long>(raport)));
    c.execute("update RAPORT_KAS_BANK set SALDO_OTWARCIA = SALDO_OTWARCIA + " + roznica +
              ", SALDO_KONCOWE = SALDO_KONCOWE + " + roznica +
              " where ID_RAP > " + std::to_string(static_cast<long long>(raport)) +
              " and ID_RAP <= " + std::to_string((static_cast<long long>(raport) - 1) / 6 * 6 + 6));
  }

  // A report of a blank currency (the PLN desk's January): the base currency, as "PLN" is.
  c.execute("update RAPORT_KAS_BANK set SYM_WAL = '' where ID_RAP = " +
            std::to_string(static_cast<long long>(kRaportKasowyStyczen)));

  // The currency parts: June with every currency of its documents and GBP without any, May with
  // one currency above 0 and one at 0; April has none.
  auto saldo = [&](double raport) {
    auto rs = c.query("select SALDO_OTWARCIA from RAPORT_KAS_BANK where ID_RAP = ?", {raport});
    return rs->next() ? rs->text(0) : std::string("0.00");
  };
  Rows czesci(c, "RAP_WAL_KAS_BANK", {"ID_RAP", "SYM_WAL", "SALDO_OTWARCIA"});
  for (auto [waluta, kwota] : std::vector<std::pair<const char*, std::string>>{
           {"PLN", saldo(kRaportKasowyCzerwiec)}, {"EUR", "1200.00"}, {"USD", "300.00"}, {"GBP", "0.00"}})
    czesci.add({kRaportKasowyCzerwiec, waluta, kwota});
  for (auto [waluta, kwota] :
       std::vector<std::pair<const char*, std::string>>{{"PLN", saldo(kRaportKasowyMaj)}, {"EUR", "800.00"}, {"USD", "0.00"}})
    czesci.add({kRaportKasowyMaj, waluta, kwota});

  // The variants that print full names, a standard one of 116 beside the catalogue's of 115, and
  // the standard ones as every user's variant (the first by name would be "Pełne nazwy").
  Rows warianty(c, "WARIANT", {"ID_WARIANTU", "ID_RAPORTU", "NAZWA", "ID_UZYTKOWNIKA"});
  Rows parametry(c, "WARIANT_PARAMETR", {"ID_WARIANTU", "KLUCZ", "WARTOSC"});
  for (auto [id, raport] : std::vector<std::pair<long long, long long>>{{1150001, 115}, {1150002, 116}}) {
    warianty.add({id, raport, kRaportPelneNazwy, 1});
    parametry.add({id, "NazwaPelna", "1"});
  }
  warianty.add({kWariantStandardowy116, 116LL, "Standardowy", 1});
  parametry.add({kWariantStandardowy116, "NazwaPelna", "0"});
  const std::string standardowy115 =
      [&] {
        auto rs = c.query("select min(ID_WARIANTU) from WARIANT where ID_RAPORTU = 115 and NAZWA = 'Standardowy'");
        return rs->next() && !rs->isNull(0) ? rs->text(0) : std::string();
      }();
  Rows ustawienia(c, "INTER_RAPORT_UZYTKOWNIK",
                  {"ID_UZYTKOWNIKA", "ID_RAPORTU", "IL_KOPII", "DRUKARKA", "ZAPYTAJOWARIANT", "NIEPYTAJODRUKARKE",
                   "ID_WARIANTU"});
  for (double uzytkownik : d.userIds) {
    if (!standardowy115.empty()) ustawienia.add({uzytkownik, 115LL, 1LL, "", 0LL, 0LL, std::stoll(standardowy115)});
    ustawienia.add({uzytkownik, 116LL, 1LL, "", 0LL, 0LL, kWariantStandardowy116});
  }
}

}  // namespace
}  // namespace kv::productdb

KV_DEMO_STEP("kasa: raporty kasowe", [](kv::productdb::DemoContext& d) { kv::productdb::RaportyKasowe(d); });
