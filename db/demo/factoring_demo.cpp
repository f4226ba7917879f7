// The demo documents of the factoring export: trade documents of October 2025 with fixed ids
// 3300001 ..., of three contractors of their own (ids 3300001 ...: a full name of Polish letters
// with a line break and longer than 40 characters, typographic quotes, a German street with "ß"),
// numbered "FV n/10/2025" (longer than 10 characters). In PLN with the symbol "PLN" and with an
// empty one, in EUR and in CHF (a currency the factoring company has no code for); one invoice of
// payment sign 0 (in neither file) and one due 1,200 days after its issue (left out, its due days
// do not fit). Headers only: no positions, no warehouse documents, no settlements.
//
//   kolvantera window EKSPORTDOHELLERA --mark 4:3300001,...,3300010 --type ?KATALOG=DIR --press ?GENERUJ
#include "db/demo/factoring_demo.h"

#include <string>

#include "db/demo/demo.h"
#include "db/demo/identifiers.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/decimal.h"

namespace kv::productdb {

const std::vector<DemoFactoringDocument>& DemoFactoringDocuments() {
  static const std::vector<DemoFactoringDocument> documents = {
      {3300001, "FV w PLN (symbol PLN), nabywca o długiej nazwie z polskimi literami, 06.10.2025"},
      {3300002, "FV w PLN (pusty symbol), 08.10.2025"},
      {3300003, "FV w PLN, termin płatności 1200 dni (pominięta), 09.10.2025"},
      {3300004, "FVk w PLN (symbol PLN), korekta 3300001, 13.10.2025"},
      {3300005, "FVk w PLN (pusty symbol), korekta 3300002, 15.10.2025"},
      {3300006, "FV w EUR, nabywca niemiecki, 16.10.2025"},
      {3300007, "FV w EUR, 20.10.2025"},
      {3300008, "FVk w EUR, korekta 3300006, 22.10.2025"},
      {3300009, "FV w CHF (waluta bez kodu, pominięta), 23.10.2025"},
      {3300010, "FV w PLN o znaku płatności 0 (w żadnym pliku), 27.10.2025"},
  };
  return documents;
}

std::string_view DemoFactoringMarks() {
  return "3300001,3300002,3300003,3300004,3300005,3300006,3300007,3300008,3300009,3300010";
}

namespace {

using db::Param;

struct Document {
  long long id;
  const char* signature;
  int day;  // of October 2025
  long long contractor;
  const char* currency;  // SYM_WAL as stored
  const char* gross;     // in the document's currency
  const char* rate;      // PLN per unit
  int termDays;
  long long corrected = 0;
  int sign = 1;  // RODZAJ_PLAT
};

const std::vector<Document> kDocuments = {
    {3300001, "FV", 6, 3300001, "PLN", "1234.50", "1", 14},
    {3300002, "FV", 8, 3300002, "", "861.00", "1", 30},
    {3300003, "FV", 9, 3300002, "", "123.00", "1", 1200},
    {3300004, "FVk", 13, 3300001, "PLN", "-200.00", "1", 14, 3300001},
    {3300005, "FVk", 15, 3300002, "", "-61.50", "1", 30, 3300002},
    {3300006, "FV", 16, 3300003, "EUR", "1000.00", "4.3000", 21},
    {3300007, "FV", 20, 3300003, "EUR", "250.40", "4.3000", 0},
    {3300008, "FVk", 22, 3300003, "EUR", "-100.00", "4.3000", 21, 3300006},
    {3300009, "FV", 23, 3300003, "CHF", "500.00", "4.6000", 14},
    {3300010, "FV", 27, 3300002, "", "99.99", "1", 14, 0, 0},
};

Decimal Money(const char* text) { return Decimal::Parse(text).value_or(Decimal()); }
Param Amount(const Decimal& d) { return d.rounded(2).toString(2); }

struct Contractor {
  long long id;
  const char* name;
  const char* fullName;
  const char* country;
  const char* postalCode;
  const char* town;
  const char* street;
};

const std::vector<Contractor> kContractors = {
    {3300001, "Żółty Młyn", "Przedsiębiorstwo Handlowo-Usługowe „Żółty Młyn”\r\nŁucja Ćwik-Śliwińska", "PL",
     "90-001", "Łódź", "ul. Źródlana 12/4"},
    {3300002, "Zięba", "Hurtownia Ogrodnicza Zięba Sp. z o.o.", "PL", "00-950", "Warszawa", "ul. Różana 8"},
    {3300003, "Schneider Bau", "Schneider Baubedarf GmbH & Co. KG", "DE", "10115", "Berlin", "Hauptstraße 12"},
};

void WriteFactoringDemo(DemoContext& d) {
  Rows k(d.connection, "KONTRAHENT",
         {"ID_KONTRAHENTA", "ID_FIRMY", "NAZWA", "NAZWA_PELNA", "NIP", "CZY_FIRMA", "PLATNIK_VAT", "VAT_CZYNNY",
          "SYM_KRAJU", "KOD_POCZTOWY", "MIEJSCOWOSC", "ULICA_LOKAL", "ODBIORCA", "DOSTAWCA", "FORMA_PLATNOSCI",
          "TERMIN_NALEZNOSCI", "ID_PLATNIKA"});
  for (const Contractor& c : kContractors)
    k.add({c.id, d.companyId, c.name, c.fullName,
           std::string(c.country) == "PL" ? MakeNip(d.random) : std::string("DE") + "811234568", 1, 1, 1, c.country,
           c.postalCode, c.town, c.street, 1, 0, "przelew 14 dni", 14,
           // Each its own payer: the other demo steps leave these contractors to this step's documents.
           c.id});
  Rows dh(d.connection, "DOKUMENT_HANDLOWY",
          {"ID_DOKUMENTU_HANDLOWEGO", "ID_FIRMY", "ID_MAGAZYNU", "ID_TYPU", "ID_KONTRAHENTA", "ID_PLATNIKA",
           "TYP_PLATNIKA", "ID_PRACOWNIKA", "ID_UZYTKOWNIKA", "NUMER", "KONTRAHENT", "TYP_DOKUMENTU",
           "DATA_WYSTAWIENIA", "DATA_SPRZEDAZY", "TERMIN_PLAT", "FORMA_PLATNOSCI", "RODZAJ_PLAT", "DOK_HANDLOWY",
           "DOK_KOREKTY", "DOK_WAL", "SYM_WAL", "PRZELICZNIK_WAL", "DATA_KURSU", "OBLICZANIE_WG_CEN", "WARTOSC_NETTO",
           "WARTOSC_BRUTTO", "WARTOSC_NETTO_WAL", "WARTOSC_BRUTTO_WAL", "BRUTTO_NALEZNE", "BRUTTO_NALEZNE_WAL",
           "ID_DOK_KORYGOWANEGO", "ID_DOK_ORYGINALNEGO"});
  for (const Document& doc : kDocuments) {
    const std::string contractor = kContractors[static_cast<std::size_t>(doc.contractor - 3300001)].name;
    const bool foreign = *doc.currency != '\0' && std::string(doc.currency) != "PLN";
    const DayNumber day = DateToDay({2025, 10, doc.day});
    const Decimal gross = Money(doc.gross), rate = Money(doc.rate);
    const Decimal net = (gross * Decimal(100) / Decimal(123)).rounded(2);
    const Decimal grossPln = (gross * rate).rounded(2), netPln = (net * rate).rounded(2);
    const bool correction = doc.corrected != 0;
    dh.add({doc.id, d.companyId, d.warehouseId, DocumentTypeId(d.connection, "TYP_DOKUMENTU_HANDLOWEGO", doc.signature),
            doc.contractor, doc.contractor, "k", 2, 1,
            NextDocumentNumber(d.connection, "DOKUMENT_HANDLOWY", doc.signature, day), contractor,
            correction ? "ks" : "s", day, day, day + doc.termDays, doc.termDays ? "przelew" : "gotówka", doc.sign, 1,
            correction ? 1 : 0, foreign ? 1 : 0, doc.currency, rate.toString(8), foreign ? day - 1 : 0, "Netto",
            Amount(netPln), Amount(grossPln), Amount(foreign ? net : Decimal()), Amount(foreign ? gross : Decimal()),
            Amount(grossPln), Amount(foreign ? gross : Decimal()), doc.corrected, correction ? doc.corrected : doc.id});
  }
}

}  // namespace
}  // namespace kv::productdb

KV_DEMO_STEP("faktoring: dokumenty do plików Handlowego-Hellera",
             [](kv::productdb::DemoContext& d) { kv::productdb::WriteFactoringDemo(d); });
