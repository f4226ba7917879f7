// The demo compensation documents (report 113): financial documents of the type "K" that offset a
// payer's receivables against its liabilities, with their offsets (INTER_FIN_ROZRACH: the amount
// offset of each settlement in the document's currency, in złoty at the settlement's own rate, and
// what remains of the settlement after the offset, K_POZOSTALO, in the document's currency), and the
// settlements and payers of their own. Written value by value (no random numbers), with fixed ids
// from 1130001.
//
// The settlements are entered by hand (TYP_DOK ''): the receivables are invoices of 2023, carried
// over from before the demo's period, the liabilities the suppliers' own invoices of 2024; each is
// offset by one note only and paid by nothing else, so its remaining amount in ROZRACHUNEK_V is the
// note's K_POZOSTALO. Receivables and liabilities alike are kept positive, as every settlement of
// the demo is (RODZAJ 'N' a receivable, 'Z' a liability).
//
//   KOM/1/2024  three receivables against two liabilities: 5 500,00; left 1 880,00 against 773,00
//   KOM/2/2024  in euro: 2 100,00 EUR; left 1 250,00 EUR against 0,00
//   KOM/3/2024  a settlement of value 0 among the offsets: 2 500,00; left 1 000,00 against 1 200,00
//   KOM/4/2024  an employee: an advance against travel expenses, 1 236,40
//   KOM/5/2024  remarks; left 0,00 against 1 157,10
//   KOM/6/2024  what remains is the same on both sides: 1 230,00 and 1 230,00
#include "db/demo/compensation_demo.h"

#include <string>
#include <vector>

#include "db/demo/demo.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/decimal.h"

namespace kv::productdb {

const std::vector<DemoCompensationNote>& DemoCompensationNotes() {
  static const std::vector<DemoCompensationNote> notes = {
      {1130001, "KOM/1/2024", "trzy należności i dwa zobowiązania kontrahenta, pozostaje należność"},
      {1130002, "KOM/2/2024", "kompensata w euro"},
      {1130003, "KOM/3/2024", "wśród rozrachunków jeden o wartości 0, pozostaje zobowiązanie 200,00"},
      {1130004, "KOM/4/2024", "z pracownikiem: zaliczka i delegacja"},
      {1130005, "KOM/5/2024", "z uwagami, pozostaje zobowiązanie"},
      {1130006, "KOM/6/2024", "pozostałe kwoty obu stron równe"},
  };
  return notes;
}

namespace {

using db::Param;

Decimal Money(const char* text) { return Decimal::Parse(text).value_or(Decimal()); }
Param Amount(const Decimal& d) { return d.rounded(2).toString(2); }

struct Contractor {
  long long id;
  const char* name;
  const char* fullName;
  const char* nip;
  const char* country;
  const char* postalCode;
  const char* town;
  const char* street;
  const char* email;
};

const std::vector<Contractor> kContractors = {
    {1130001, "INSTAL-BUD", "Przedsiębiorstwo Instalacyjne INSTAL-BUD Sp. z o.o.", "5542138708", "PL", "85-796",
     "Bydgoszcz", "ul. Fordońska 246", "ksiegowosc@instal-bud.example.pl"},
    {1130002, "Elektro Schmidt", "Elektro Schmidt GmbH", "DE284761953", "DE", "10115", "Berlin",
     "Invalidenstraße 112", "buchhaltung@elektro-schmidt.example.de"},
    {1130003, "Hydro-Tech", "HYDRO-TECH Instalacje Sanitarne Marek Wójcik", "9532641187", "PL", "61-249", "Poznań",
     "ul. Obodrzycka 61", "biuro@hydro-tech.example.pl"},
    {1130004, "Kabel-Pol", "Kabel-Pol Hurtownia Kabli i Przewodów S.A.", "7773014628", "PL", "60-479", "Poznań",
     "ul. Strzeszyńska 33", "rozrachunki@kabel-pol.example.pl"},
};

// The employee of KOM/4/2024.
constexpr long long kEmployee = 1130001;

struct Note {
  long long id;
  const char* number;
  CivilDate day;
  const char* payerType;
  long long payer;
  const char* currency;  // "" the base currency
  const char* rate;      // of the document's currency
  const char* remarks;
};

const std::vector<Note> kNotes = {
    {1130001, "KOM/1/2024", {2024, 6, 10}, "k", 1130001, "", "1", ""},
    {1130002, "KOM/2/2024", {2024, 6, 14}, "k", 1130002, "EUR", "4.32", ""},
    {1130003, "KOM/3/2024", {2024, 6, 18}, "k", 1130003, "", "1", ""},
    {1130004, "KOM/4/2024", {2024, 6, 20}, "p", kEmployee, "", "1", ""},
    {1130005, "KOM/5/2024", {2024, 6, 24}, "k", 1130004, "", "1",
     "Kompensata uzgodniona telefonicznie z panią Ewą Nowak (dział księgowości) w dniu 21.06.2024.\r\n"
     "Prosimy o potwierdzenie salda do 5 lipca 2024 r."},
    {1130006, "KOM/6/2024", {2024, 6, 27}, "k", 1130003, "", "1", ""},
};

struct Settlement {
  long long id;
  long long note;
  const char* kind;  // "N" a receivable, "Z" a liability
  const char* number;
  CivilDate issued;
  int termDays;
  const char* gross;   // in the note's currency
  const char* rate;    // of a settlement in a currency: its own
  const char* offset;  // what the note offsets of it, in the note's currency
};

const std::vector<Settlement> kSettlements = {
    {1130001, 1130001, "N", "FV 214/11/2023", {2023, 11, 20}, 30, "2460.00", "1", "2460.00"},
    {1130002, 1130001, "N", "FV 38/12/2023", {2023, 12, 5}, 30, "1845.00", "1", "1845.00"},
    {1130003, 1130001, "N", "FV 61/12/2023", {2023, 12, 18}, 30, "3075.00", "1", "1195.00"},
    {1130004, 1130001, "Z", "FS/2024/0117", {2024, 1, 17}, 30, "4305.00", "1", "4305.00"},
    {1130005, 1130001, "Z", "FS/2024/0342", {2024, 3, 12}, 30, "1968.00", "1", "1195.00"},
    {1130006, 1130002, "N", "FV 17/10/2023 EXP", {2023, 10, 9}, 45, "1250.00", "4.3210", "1250.00"},
    {1130007, 1130002, "N", "FV 42/11/2023 EXP", {2023, 11, 6}, 45, "2100.00", "4.3012", "850.00"},
    {1130008, 1130002, "Z", "RE-2024-0512", {2024, 5, 21}, 30, "2100.00", "4.2950", "2100.00"},
    {1130009, 1130003, "N", "FV 102/10/2023", {2023, 10, 12}, 14, "3500.00", "1", "2500.00"},
    {1130010, 1130003, "N", "FV 118/10/2023", {2023, 10, 24}, 14, "0.00", "1", "0.00"},
    {1130011, 1130003, "Z", "F/HT/2024/051", {2024, 2, 14}, 21, "3700.00", "1", "2500.00"},
    {1130012, 1130004, "N", "Zaliczka 12/2024", {2024, 5, 6}, 30, "1500.00", "1", "1236.40"},
    {1130013, 1130004, "Z", "Delegacja 7/2024", {2024, 6, 12}, 14, "1236.40", "1", "1236.40"},
    {1130014, 1130005, "N", "FV 140/12/2023", {2023, 12, 11}, 30, "860.10", "1", "860.10"},
    {1130015, 1130005, "Z", "KP/24/00981", {2024, 4, 3}, 60, "2017.20", "1", "860.10"},
    {1130016, 1130006, "N", "FV 150/12/2023", {2023, 12, 19}, 30, "4920.00", "1", "3690.00"},
    {1130017, 1130006, "Z", "F/HT/2024/088", {2024, 3, 28}, 21, "4920.00", "1", "3690.00"},
};

const Note& NoteOf(long long id) {
  for (const Note& n : kNotes)
    if (n.id == id) return n;
  return kNotes.front();
}

void CompensationDemo(DemoContext& d) {
  const long long type = DocumentTypeId(d.connection, "TYP_DOKUMENTU_FINANSOWEGO", "K");
  if (type == 0) return;  // a database without the compensation type

  Rows k(d.connection, "KONTRAHENT",
         {"ID_KONTRAHENTA", "ID_FIRMY", "NAZWA", "NAZWA_PELNA", "NIP", "CZY_FIRMA", "PLATNIK_VAT", "VAT_CZYNNY",
          "SYM_KRAJU", "KOD_POCZTOWY", "MIEJSCOWOSC", "ULICA_LOKAL", "ADRES_EMAIL", "KTORY_MAIL_DO_RAPORTOW", "DOSTAWCA",
          "ODBIORCA", "KONTRAHENTUE", "FORMA_PLATNOSCI", "TERMIN_NALEZNOSCI", "TERMIN_ZOBOWIAZAN"});
  for (const Contractor& c : kContractors) {
    const bool eu = std::string(c.country) != "PL";
    k.add({c.id, d.companyId, c.name, c.fullName, c.nip, 1, 1, 1, c.country, c.postalCode, c.town, c.street, c.email, 0,
           1, 1, eu ? 1 : 0, "przelew 30 dni", 30, 30});
  }
  Rows(d.connection, "PRACOWNIK", {"ID_PRACOWNIKA", "ID_FIRMY", "IMIE_1", "NAZWISKO", "PESEL", "KOD_PRACOWNIKA"})
      .add({kEmployee, d.companyId, "Tomasz", "Kaczmarek", "84031504711", "TK"});

  Rows df(d.connection, "DOKUMENT_FINANSOWY",
          {"ID_DOKUMENTU_FINANSOWEGO", "ID_FIRMY", "ID_TYPU", "NUMER", "DATA", "TYP_PLATNIKA", "ID_PLATNIKA", "KWOTA",
           "KWOTA_WAL", "SYM_WAL", "KURS_WAL", "TYTULEM", "UWAGI", "KIERUNEK"});
  for (const Note& n : kNotes) {
    const bool currency = *n.currency != 0;
    Decimal offset;
    for (const Settlement& s : kSettlements)
      if (s.note == n.id && std::string(s.kind) == "N") offset += Money(s.offset);
    const Decimal base = currency ? (offset * Money(n.rate)).rounded(2) : offset;
    df.add({n.id, d.companyId, type, n.number, DateToDay(n.day), n.payerType, n.payer, Amount(base),
            Amount(currency ? offset : Decimal()), n.currency, Money(n.rate).toString(8), "Kompensata rozrachunków",
            n.remarks, "k"});
  }

  Rows roz(d.connection, "ROZRACHUNEK",
           {"ID_ROZRACHUNKU", "ID_FIRMY", "TYP_DOK", "ID_DOKUMENTU", "RODZAJ", "NUMER", "DATA_WYSTAWIENIA",
            "TERMIN_PLATNOSCI", "TYP_PLATNIKA", "ID_PLATNIKA", "WARTOSC_BRUTTO", "WARTOSC_BRUTTO_WAL", "SYM_WAL",
            "PRZELICZNIK_WAL", "FORMA_PLATNOSCI", "ID_MAGAZYNU", "ROZLICZONY"});
  Rows ifr(d.connection, "INTER_FIN_ROZRACH",
           {"ID_POZYCJI", "ID_DOKUMENTU_FINANSOWEGO", "ID_ROZRACHUNKU", "OPISPOZYCJI", "KWOTA", "KWOTA_WAL",
            "SUMA_ODSETEK", "K_POZOSTALO", "CZY_POWSTAJE_ROZRACHUNEK"});
  for (const Settlement& s : kSettlements) {
    const Note& n = NoteOf(s.note);
    const bool currency = *n.currency != 0;
    const DayNumber issued = DateToDay(s.issued);
    const Decimal gross = Money(s.gross), offset = Money(s.offset);
    const Decimal left = gross - offset;
    roz.add({s.id, d.companyId, "", 0LL, s.kind, s.number, issued, issued + s.termDays, n.payerType, n.payer,
             Amount(currency ? (gross * Money(s.rate)).rounded(2) : gross), Amount(currency ? gross : Decimal()),
             n.currency, Money(s.rate).toString(8), "przelew", d.warehouseId, left.isZero() ? 1 : 0});
    ifr.add({s.id, s.note, s.id, std::string(s.number) + " z dnia " + DayToIso(issued),
             Amount(currency ? (offset * Money(s.rate)).rounded(2) : offset), Amount(currency ? offset : Decimal()),
             "0.00", Amount(left), 0});
  }
}

}  // namespace
}  // namespace kv::productdb

KV_DEMO_STEP("kasa: noty kompensacyjne", [](kv::productdb::DemoContext& d) { kv::productdb::CompensationDemo(d); });
