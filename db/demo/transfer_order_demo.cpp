// The demo transfer orders (db/demo/transfer_order_demo.h): a PLN receivable partly paid, a PLN
// payable unpaid, a receivable in EUR, a correction (a negative receivable) and a receivable fully
// paid, each of its own contractor with a bank account; the default title of PW documents; two
// standard titles of the company, one with an apostrophe. No settlement is marked (use 5): a
// scripted run marks with `--mark 5:ID`. Written value by value, with fixed ids from 1520001.
#include "db/demo/transfer_order_demo.h"

#include <string>
#include <vector>

#include "db/demo/demo.h"
#include "db/demo/identifiers.h"
#include "platform/runtime/datetime.h"

namespace kv::productdb {

const std::vector<DemoTransferOrder>& DemoTransferOrders() {
  static const std::vector<DemoTransferOrder> orders = {
      {1520001, "należność PLN zapłacona w części: BP na 2 000,00, PDF przelewu",
       "--press ?BUTTON2 --press ?BUTTON7:2"},
      {1520002, "zobowiązanie PLN: PW na -1 845,00 z tytułem domyślnym, bez wydruku",
       "--press ?DRUKUJ_PO_ZAPISIE --press ?BUTTON2"},
      {1520003, "należność w EUR: bez kursu odmowa, po wyborze EUR kurs dnia",
       "--press ?DRUKUJ_PO_ZAPISIE --press ?BUTTON2 --press ?CZY_WALUTA --type ?LIST=EUR --press Wybierz "
       "--press ?BUTTON2"},
      {1520004, "korekta (należność ujemna): PW na -369,00, tytuł z apostrofem",
       "--press ?DRUKUJ_PO_ZAPISIE --type \"?TYTUL=Zwrot za korektę 'KFV 4/06/2024'\" --press ?BUTTON2"},
      {1520005, "należność zapłacona w całości: kwota 0, „Zatwierdź” prosi o kwotę", "--press ?BUTTON2"},
  };
  return orders;
}

namespace {

struct Kontrahent {
  long long id;
  const char* nazwa;
  const char* pelna;
  const char* kod;
  const char* miejscowosc;
  const char* ulica;
  const char* bban;  // 24 digits after the check digits
};

const std::vector<Kontrahent> kKontrahenci = {
    {1520001, "Hurtownia Elektryczna Lumen", "Hurtownia Elektryczna Lumen Sp. z o.o.", "61-894", "Poznań",
     "ul. Składowa 12", "102055581111176543210001"},
    {1520002, "Przewody Kujawy", "Zakład Produkcji Przewodów „Kujawy” S.A.", "87-100", "Toruń", "ul. Grudziądzka 151",
     "114020040000310271460002"},
    {1520003, "Voltera", "Voltera Elektrotechnik GmbH", "01067", "Dresden", "Ostra-Allee 9",
     "105012141000009012345003"},
};

struct Rozrachunek {
  long long id;
  const char* rodzaj;  // N receivable, Z payable
  long long kontrahent;
  const char* numer;
  int dzien;           // of June 2024
  const char* brutto;
  const char* bruttoWal;
  const char* waluta;
  const char* kurs;
};

const std::vector<Rozrachunek> kRozrachunki = {
    {1520001, "N", 1520001, "FV 301/06/2024", 3, "2460.00", "0.00", "", "1.00000000"},
    {1520002, "Z", 1520002, "FZ 144/06/2024", 5, "1845.00", "0.00", "", "1.00000000"},
    {1520003, "N", 1520003, "FV 302/06/2024", 7, "4305.00", "1000.00", "EUR", "4.30500000"},
    {1520004, "N", 1520001, "KFV 4/06/2024", 10, "-369.00", "0.00", "", "1.00000000"},
    {1520005, "N", 1520001, "FV 305/06/2024", 12, "615.00", "0.00", "", "1.00000000"},
};

void TransferOrderDemo(DemoContext& d) {
  db::Connection& c = d.connection;
  Rows k(c, "KONTRAHENT",
         {"ID_KONTRAHENTA", "ID_FIRMY", "NAZWA", "NAZWA_PELNA", "NIP", "CZY_FIRMA", "PLATNIK_VAT", "VAT_CZYNNY",
          "SYM_KRAJU", "KOD_POCZTOWY", "MIEJSCOWOSC", "ULICA_LOKAL", "DOSTAWCA", "ODBIORCA", "FORMA_PLATNOSCI",
          "TERMIN_NALEZNOSCI", "TERMIN_ZOBOWIAZAN", "ID_RACHUNKU"});
  Rows rk(c, "RACHUNEK_KONTRAHENTA",
          {"ID_RACHUNKU", "ID_KONTRAHENTA", "ID_BANKU", "LK", "NUMER_RACHUNKU", "PREFIKS", "SYM_WALUTY"});
  for (const Kontrahent& x : kKontrahenci) {
    const bool de = x.id == 1520003;
    k.add({x.id, d.companyId, x.nazwa, x.pelna, MakeNip(d.random), 1, 1, 1, de ? "DE" : "PL", x.kod, x.miejscowosc,
           x.ulica, 1, 1, "przelew 14 dni", 14, 14, x.id});
    rk.add({x.id, x.id, 2, AccountCheckDigits(x.bban), x.bban, "PL", de ? "EUR" : "PLN"});
  }

  Rows roz(c, "ROZRACHUNEK",
           {"ID_ROZRACHUNKU", "ID_FIRMY", "TYP_DOK", "ID_DOKUMENTU", "RODZAJ", "NUMER", "DATA_WYSTAWIENIA",
            "TERMIN_PLATNOSCI", "TYP_PLATNIKA", "ID_PLATNIKA", "WARTOSC_BRUTTO", "WARTOSC_BRUTTO_WAL", "SYM_WAL",
            "PRZELICZNIK_WAL", "FORMA_PLATNOSCI", "ID_MAGAZYNU", "ROZLICZONY"});
  for (const Rozrachunek& r : kRozrachunki) {
    const DayNumber dzien = DateToDay(2024, 6, r.dzien);
    roz.add({r.id, d.companyId, "h", 0LL, r.rodzaj, r.numer, dzien, dzien + 14, "k", r.kontrahent, r.brutto,
             r.bruttoWal, r.waluta, r.kurs, "przelew 14 dni", d.warehouseId, r.id == 1520005 ? 1 : 0});
  }

  // The earlier payments: 460.00 of the first receivable, the whole of the last one, by one BP.
  const DayNumber wplata = DateToDay(2024, 6, 14);
  Rows(c, "DOKUMENT_FINANSOWY",
       {"ID_DOKUMENTU_FINANSOWEGO", "ID_FIRMY", "ID_TYPU", "NUMER", "DATA", "TYP_PLATNIKA", "ID_PLATNIKA", "KWOTA",
        "KWOTA_WAL", "SYM_WAL", "KURS_WAL", "ID_KASY", "ID_RACHUNKU_FIRMY", "ID_RACHUNKU_KASY", "NUMER_RACHUNKU",
        "ID_RAP", "TYTULEM", "UWAGI", "KIERUNEK", "TRYBREJESTRACJI", "DOK_ZABLOKOWANY"})
      .add({1520001LL, d.companyId, DocumentTypeId(c, "TYP_DOKUMENTU_FINANSOWEGO", "BP"),
            NextDocumentNumber(c, "DOKUMENT_FINANSOWY", "BP", wplata), wplata, "k", 1520001LL, "1075.00", "0.00", "",
            "1.00000000", 0LL, 1LL, 1LL, kKontrahenci[0].bban, 0LL, "Zapłata za FV 301/06/2024 (część) i FV 305/06/2024",
            "", "w", 0LL, 0LL});
  Rows ifr(c, "INTER_FIN_ROZRACH",
           {"ID_POZYCJI", "ID_DOKUMENTU_FINANSOWEGO", "ID_ROZRACHUNKU", "ID_NOTY", "OPISPOZYCJI", "KWOTA", "KWOTA_WAL",
            "SUMA_ODSETEK", "K_POZOSTALO", "CZY_POWSTAJE_ROZRACHUNEK"});
  ifr.add({1520001LL, 1520001LL, 1520001LL, 0LL, "FV 301/06/2024", "460.00", "0.00", "0.00", "2000.00", 0LL});
  ifr.add({1520002LL, 1520001LL, 1520005LL, 0LL, "FV 305/06/2024", "615.00", "0.00", "0.00", "0.00", 0LL});

  // The default title of transfers out; bank receipts have none (their title is "za " + the number).
  const long long pw = DocumentTypeId(c, "TYP_DOKUMENTU_FINANSOWEGO", "PW");
  auto rs = c.query("select count(*) from OPIS_DOK_DOMYSLNY where ID_TYPU = ?", {pw});
  const bool jest = rs->next() && rs->text(0) != "0";
  rs.reset();
  if (pw != 0 && !jest) Rows(c, "OPIS_DOK_DOMYSLNY", {"ID_TYPU", "OPIS"}).add({pw, "Zapłata zobowiązania"});
  Rows opisy(c, "OPIS_DOK_POZ_FIN", {"ID_OPISU", "ID_FIRMY", "OPIS"});
  opisy.add({1520001LL, d.companyId, "Zapłata wg umowy nr 12/2024 z 'Lumen'"});
  opisy.add({1520002LL, d.companyId, "Zwrot nadpłaty za dostawę przewodów"});
}

}  // namespace
}  // namespace kv::productdb

KV_DEMO_STEP("kasa: polecenia przelewu", [](kv::productdb::DemoContext& d) { kv::productdb::TransferOrderDemo(d); });
