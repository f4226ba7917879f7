// The demo data of the balances of settlements (reports 104 and 107), with fixed ids (contractors,
// settlements, financial documents and their payments 1040001 ...): settlements of November and
// December 2023 carried into 2024 (their documents are not in the demo, which starts in 2024) and
// paid in January to March 2024 by bank and cash documents, some in part, some not at all.
//
//   - twelve contractors that show the edges of the printout: a full name of 200 characters, a name
//     holding CR LF, one holding LF, a VAT payer without a NIP, a private person without a PESEL, no
//     postal code, EUR receivables beside a PLN one, USD receivable and payable, settlements whose
//     symbol is 'PLN', '' and none (all three the base currency), a supplier with a part paid
//     payable, a EUR supplier, a correction refunded by a negative payment;
//   - 24 small customers with an invoice of November and one of December each (paid in full, in
//     part or not), so that every member prints on two pages or more;
//   - an employee's advance and an employee's expenses, the tax office's VAT and the social
//     security's contributions;
//   - for report 107 (contractors 1070001, 1070002): the base currency beside USD, two contractors
//     of one full name, documents whose descriptions (FORMA_PLATNOSCI) have 20 and 40 characters or
//     none, a payment on its document's day, payments with an empty and a short description;
//   - for the detailed settlement listing (report 105, contractors 1050001-1050003): two contractors
//     of one short name "ELMAX" and different full names, one without a full name; settlements of
//     2024 paid late with an interest note (settlements 'n' "NO 1/05/2024", "NO 2/05/2024" after
//     all the others) and without one, on the due date, in part, in two parts, and one not paid;
//     contacts with a phone and a mobile or a phone only (1050001, 1050002, 1040001) and bank
//     accounts (the same three);
//   - a variant of report 104 for each of its members, a variant of report 107 for each member and
//     side, and the place of call "VN_Rozrachunki" (the settlements list) for reports 101 to 107.
// Written value by value; only the NIPs and the PESEL come from the step's own generator (valid check
// digits). None of its settlements is marked with use 5; the contractors pay by bank (a cash
// voucher KP of theirs would come before the demo's own first one).
#include "db/demo/receivables_demo.h"

#include <optional>
#include <string>
#include <vector>

#include "db/demo/demo.h"
#include "db/demo/identifiers.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/decimal.h"

namespace kv::productdb {

const std::vector<DemoBalanceVariant>& DemoBalanceVariants() {
  static const std::vector<DemoBalanceVariant> variants = {
      {1040001, "Kontrahenci – pełny zakres", "obie strony i saldo ogółem, w walucie bazowej, cała historia"},
      {1040002, "Odbiorcy – 1 kwartał 2024", "odbiorcy, saldo na 31.12.2023, obroty styczeń–marzec 2024"},
      {1040003, "Kontrahenci – z podziałem na waluty", "obie strony, sekcja na walutę (EUR, PLN, USD), cała historia"},
      {1040004, "Odbiorcy – bieżący rok, waluty", "odbiorcy w bieżącym roku, sekcja na walutę"},
      {1040005, "Dostawcy – od początku 2024", "dostawcy od 1.01.2024, bez sald zerowych, zera jako spacje"},
  };
  return variants;
}

const std::vector<DemoBalanceVariant>& DemoTransactionVariants() {
  static const std::vector<DemoBalanceVariant> variants = {
      {1070001, "Kontrahenci – transakcje, pełny zakres", "obie strony, w walucie bazowej, cała historia"},
      {1070002, "Odbiorcy – transakcje, 1 kwartał 2024", "odbiorcy, saldo na 31.12.2023, transakcje styczeń–marzec 2024"},
      {1070003, "Dostawcy – transakcje, marzec 2024", "dostawcy w marcu 2024: salda bez transakcji w miesiącu"},
      {1070004, "Kontrahenci – transakcje w walutach", "obie strony, sekcja na walutę (EUR, PLN, USD), rekapitulacja w PLN"},
      {1070005, "Odbiorcy – transakcje w walutach, bez zerowych", "odbiorcy, sekcja na walutę, bez sald zerowych"},
      {1070006, "Dostawcy – transakcje w walutach, zera jako spacje", "dostawcy, sekcja na walutę, cała historia"},
  };
  return variants;
}

namespace {

using db::Param;

Decimal Money(std::string_view text) { return Decimal::Parse(text).value_or(Decimal()); }
Param Amount(const Decimal& d) { return d.rounded(2).toString(2); }

struct Contractor {
  long long id;
  const char* name;      // NAZWA
  std::string fullName;  // NAZWA_PELNA
  std::optional<std::string> nip, pesel, postcode;
  int vatPayer;
  const char* country;
  const char* town;
  std::string street;
};

struct Payment {
  CivilDate date;
  const char* signature;  // BP, BW, KP, KW, IY
  std::string amount;     // what it pays of the settlement, in the settlement's currency
  std::optional<std::string> description = std::nullopt;  // OPISPOZYCJI; none: "<number> z dnia <date>"
  const char* interest = "0.00";  // SUMA_ODSETEK: the interest charged for paying late
  bool note = false;              // the interest was charged by an interest note (a settlement 'n' of its own)
};

struct Settlement {
  char payerType;  // 'k', 'p', 'u'
  long long payer;
  char kind;                       // 'N' receivable, 'Z' payable
  const char* signature;           // FV, FVk, FZ, ... (the number's kind)
  CivilDate date;
  std::string gross;               // in the settlement's currency
  std::optional<std::string> currency;  // "EUR", "USD", "PLN", "" or none
  const char* rate;                // PLN for one unit of the currency ("1" the base)
  std::vector<Payment> payments;
  const char* description = "przelew";  // FORMA_PLATNOSCI, the document's line of report 107
};

const std::string kLongName =
    "Przedsiębiorstwo Produkcyjno-Handlowo-Usługowe „ELEKTROMET-INSTAL” Spółka z ograniczoną odpowiedzialnością "
    "Spółka Komandytowa, Zakład Produkcji Rozdzielnic i Aparatury Łączeniowej, Ostrów Wielkopolski";

std::vector<Contractor> Contractors(Random& random) {
  std::vector<Contractor> k = {
      {1040001, "ELEKTROMET-INSTAL", kLongName, MakeNip(random), std::nullopt, "63-400", 1, "PL", "Ostrów Wielkopolski",
       "ul. Wrocławska 97"},
      {1040002, "VOLT-MAX", "Hurtownia Elektryczna\r\nVOLT-MAX Sp. z o.o.", MakeNip(random), std::nullopt, "61-131", 1, "PL",
       "Poznań", "ul. Bałtycka 6"},
      {1040003, "Sowa Elektroinstalacje", "Zakład Elektroinstalacyjny\nMarek Sowa", MakeNip(random), std::nullopt, "62-800",
       1, "PL", "Kalisz", "ul. Górnośląska 54"},
      {1040004, "Kowalczyk i Syn", "Kowalczyk i Syn Instalacje s.c.", std::nullopt, std::nullopt, "64-100", 1, "PL",
       "Leszno", "ul. Słowiańska 21"},
      {1040005, "Jan Nowicki", "Jan Nowicki", std::nullopt, std::nullopt, "62-300", 0, "PL", "Września",
       "ul. Działkowa 3"},
      {1040006, "Elektro-Serwis Lis", "Elektro-Serwis Paweł Lis", MakeNip(random), std::nullopt, std::nullopt, 1, "PL",
       "Gniezno", "ul. Kostrzewskiego 8"},
      {1040007, "Elektro-Handel GmbH", "Elektro-Handel GmbH", "DE284756931", std::nullopt, "10115", 1, "DE", "Berlin",
       "Invalidenstraße 44"},
      {1040008, "Lighting Supplies Inc.", "Lighting Supplies Inc.", "US471852963", std::nullopt, "10001", 1, "US",
       "New York", "350 Fifth Avenue"},
      {1040009, "Instalbud", "Instalbud Sp. z o.o.", MakeNip(random), std::nullopt, "64-000", 1, "PL", "Kościan",
       "ul. Szpitalna 12"},
      {1040010, "KABEX", "Kable i Przewody KABEX Sp. z o.o.", MakeNip(random), std::nullopt, "05-800", 1, "PL",
       "Pruszków", "ul. Przejazdowa 17"},
      {1040011, "Leuchten-Werk AG", "Leuchten-Werk AG", "DE193847562", std::nullopt, "80331", 1, "DE", "München",
       "Sendlinger Straße 12"},
      {1040012, "Maria Wojciechowska", "Maria Wojciechowska", std::nullopt, MakePesel(random, {1978, 4, 12}, true), "62-510", 0, "PL", "Konin",
       "ul. Kolejowa 9"},
  };
  const char* shops[] = {"Iskra",   "Żarówka", "Watt",     "Ampera",  "Lumen",  "Kontakt", "Bezpiecznik", "Przewód",
                         "Gniazdko", "Oprawa", "Świetlik", "Dioda",   "Kabel",  "Volt",    "Prąd",        "Neon",
                         "Halogen", "Wyłącznik", "Stycznik", "Ohm",     "Faza",   "Zacisk",  "Uziemienie",  "Izolator"};
  const char* towns[] = {"Poznań", "Gniezno", "Konin", "Kalisz", "Leszno", "Piła"};
  for (long long i = 0; i < 24; ++i) {
    const std::string shop = shops[i];
    k.push_back({1040021 + i, shops[i],
                 "Sklep Elektryczny „" + shop + "” " + (i % 2 ? "Anna " : "Tomasz ") +
                     (i % 3 == 0 ? "Kaczmarek" : i % 2 ? "Malinowska" : "Malinowski") + (i % 2 ? "" : " i Wspólnicy"),
                 MakeNip(random), std::nullopt,
                 "6" + std::to_string(1 + i % 4) + "-" + std::to_string(100 + i), 1, "PL", towns[i % 6],
                 "ul. Handlowa " + std::to_string(i + 1)});
  }
  // Report 107: the base currency beside USD, and two contractors of one full name.
  k.push_back({1070001, "Elektro-Instal Poznań", "Elektro-Instal Sp. z o.o.", MakeNip(random), std::nullopt, "60-101", 1,
               "PL", "Poznań", "ul. Głogowska 120"});
  k.push_back({1070002, "Elektro-Instal Gniezno", "Elektro-Instal Sp. z o.o.", MakeNip(random), std::nullopt, "62-200", 1,
               "PL", "Gniezno", "ul. Wrzesińska 7"});
  // The detailed listing (report 105): two contractors of one short name and different full names,
  // and one without a full name.
  k.push_back({1050001, "ELMAX", "ELMAX Hurtownia Elektryczna Sp. z o.o.", MakeNip(random), std::nullopt, "60-161", 1,
               "PL", "Poznań", "ul. Grunwaldzka 182"});
  k.push_back({1050002, "ELMAX", "ELMAX Jan Elmanowski Instalacje Elektryczne", MakeNip(random), std::nullopt, "30-418", 1,
               "PL", "Kraków", "ul. Zakopiańska 58"});
  k.push_back({1050003, "Sklep Pod Lampą", "", MakeNip(random), std::nullopt, "62-020", 1, "PL", "Swarzędź",
               "ul. Rynek 4"});
  return k;
}

std::vector<Settlement> Settlements() {
  std::vector<Settlement> s = {
      // the long name: paid in full, and in part
      {'k', 1040001, 'N', "FV", {2023, 11, 14}, "12300.00", "", "1", {{{2024, 1, 15}, "BP", "12300.00"}}},
      {'k', 1040001, 'N', "FV", {2023, 12, 6}, "8610.00", "", "1", {{{2024, 2, 10}, "BP", "5000.00"}}},
      // CR LF: a purchase paid and a sale not paid
      {'k', 1040002, 'Z', "FZ", {2023, 11, 20}, "4920.00", "", "1", {{{2024, 1, 5}, "BW", "4920.00"}}},
      {'k', 1040002, 'N', "FV", {2023, 12, 18}, "2460.00", "", "1", {}},
      // LF: a sale paid in cash, and its correction refunded by a negative payment
      {'k', 1040003, 'N', "FV", {2023, 11, 8}, "1845.00", "", "1", {{{2024, 1, 3}, "BP", "1845.00"}}},
      {'k', 1040003, 'N', "FVk", {2023, 12, 4}, "-492.00", "", "1", {{{2024, 1, 8}, "KW", "-492.00"}}},
      // no NIP, no PESEL, no postal code
      {'k', 1040004, 'N', "FV", {2023, 12, 1}, "3075.00", "", "1", {{{2024, 3, 1}, "BP", "1000.00"}}},
      {'k', 1040005, 'N', "FV", {2023, 12, 22}, "615.00", "", "1", {{{2024, 1, 10}, "BP", "615.00"}}},
      {'k', 1040006, 'Z', "FZ", {2023, 11, 28}, "7380.00", "", "1", {{{2024, 1, 31}, "BW", "4000.00"}}},
      {'k', 1040006, 'N', "FV", {2023, 12, 12}, "1230.00", "", "1", {{{2024, 2, 15}, "BP", "1230.00"}}},
      // euro: two receivables in EUR (one paid in part) beside one in PLN
      {'k', 1040007, 'N', "FUE", {2023, 11, 16}, "2500.00", "EUR", "4.35", {{{2024, 1, 22}, "BP", "1500.00"}}},
      {'k', 1040007, 'N', "FUE", {2023, 12, 14}, "1200.00", "EUR", "4.40", {}},
      {'k', 1040007, 'N', "FV", {2023, 12, 20}, "2214.00", "", "1", {{{2024, 1, 12}, "BP", "2214.00"}}},
      // dollars: a receivable paid and a payable paid in part
      {'k', 1040008, 'N', "FW", {2023, 11, 24}, "3000.00", "USD", "4.01", {{{2024, 1, 20}, "BP", "3000.00"}}},
      {'k', 1040008, 'Z', "FZ", {2023, 12, 11}, "800.00", "USD", "3.98", {{{2024, 2, 5}, "BW", "500.00"}}},
      // the base currency under three symbols
      {'k', 1040009, 'N', "FV", {2023, 11, 9}, "1000.00", "PLN", "1", {{{2024, 1, 16}, "BP", "500.00"}}},
      {'k', 1040009, 'N', "FV", {2023, 11, 23}, "2000.00", "", "1", {}},
      {'k', 1040009, 'N', "FV", {2023, 12, 7}, "3000.00", std::nullopt, "1", {{{2024, 1, 30}, "BP", "3000.00"}}},
      // suppliers
      {'k', 1040010, 'Z', "FZ", {2023, 11, 6}, "15990.00", "", "1", {{{2024, 1, 20}, "BW", "10000.00"}}},
      {'k', 1040010, 'Z', "FZ", {2023, 12, 19}, "6150.00", "", "1", {}},
      {'k', 1040011, 'Z', "FZUE", {2023, 12, 5}, "4000.00", "EUR", "4.36", {{{2024, 1, 25}, "BW", "4000.00"}}},
      {'k', 1040012, 'N', "FV", {2023, 12, 27}, "984.00", "", "1", {{{2024, 1, 4}, "BP", "984.00"}}},
      // employees and offices
      {'p', 4, 'N', "ZAL", {2023, 12, 15}, "1500.00", "", "1", {{{2024, 1, 12}, "BP", "1500.00"}}},
      {'p', 5, 'Z', "DEL", {2023, 12, 29}, "380.00", "", "1", {{{2024, 1, 9}, "IY", "380.00"}}},
      {'u', 1, 'Z', "VAT", {2023, 12, 31}, "18420.00", "", "1", {{{2024, 1, 25}, "BW", "18420.00"}}},
      {'u', 2, 'Z', "ZUS", {2023, 12, 31}, "9840.00", "", "1", {{{2024, 1, 15}, "BW", "5000.00"}}},
  };
  // The small customers: an invoice of November and one of December each.
  for (int i = 0; i < 24; ++i) {
    const long long payer = 1040021 + i;
    const std::string november = Decimal::FromUnits(100000 + 13750LL * i, 2).toString(2);
    const std::string december = Decimal::FromUnits(45000 + 8125LL * i, 2).toString(2);
    const std::string part = Decimal::FromUnits((100000 + 13750LL * i) * 6 / 10, 2).toString(2);
    std::vector<Payment> first, second;
    if (i % 3 == 0) first = {{{2024, 1, 10 + i % 15}, "BP", part}};
    else first = {{{2024, 1, 5 + i % 20}, "BP", november}};
    if (i % 4 == 1) second = {{{2024, 2, 1 + i % 25}, "BP", december}};
    s.push_back({'k', payer, 'N', "FV", {2023, 11, 2 + i}, november, "", "1", first});
    s.push_back({'k', payer, 'N', "FV", {2023, 12, 1 + i}, december, "", "1", second});
  }
  // Report 107: documents with descriptions of 20 and 40 characters and none; a document and its
  // payment on one day; the base currency and USD of one contractor; two of one full name.
  s.push_back({'k', 1070001, 'N', "FV", {2023, 12, 8}, "4920.00", "", "1",
               {{{2023, 12, 8}, "BP", "2000.00", ""}, {{2024, 1, 18}, "BP", "1500.00", "Dopłata do faktury"}},
               "Przewody YDY 3x2,5mm"});
  s.push_back({'k', 1070001, 'N', "FW", {2023, 12, 13}, "1500.00", "USD", "3.95", {{{2024, 2, 12}, "BP", "1500.00"}},
               "Montaż rozdzielnicy RG-1 wraz z pomiarem"});
  s.push_back({'k', 1070001, 'Z', "FZ", {2023, 12, 15}, "1230.00", "", "1", {}, ""});
  s.push_back({'k', 1070002, 'N', "FV", {2023, 11, 21}, "1845.00", "", "1", {{{2024, 1, 19}, "BP", "1845.00", ""}},
               "Oprawy hermetyczne 2"});
  // The settlement listings: one of kind 'P', which the statements menu's listings leave out (last,
  // so that the ids above stay as they are).
  s.push_back({'u', 2, 'P', "PK", {2023, 12, 20}, "250.00", "", "1", {}});
  // The detailed listing: settlements of 2024 (due 14 days after issue) paid late with an interest
  // note and without one, on the due date, in part and in two parts, and one not paid at all.
  s.push_back({'k', 1050001, 'N', "FV", {2024, 4, 2}, "4000.00", "", "1",
               {{{2024, 5, 6}, "BP", "4000.00", std::nullopt, "23.40", true}}});
  s.push_back({'k', 1050001, 'N', "FV", {2024, 5, 10}, "2500.00", "", "1", {{{2024, 5, 24}, "BP", "2500.00"}}});
  s.push_back({'k', 1050002, 'N', "FV", {2024, 4, 15}, "3200.00", "", "1", {{{2024, 5, 20}, "BP", "1200.00"}}});
  s.push_back({'k', 1050002, 'N', "FV", {2024, 3, 20}, "800.00", "", "1",
               {{{2024, 4, 10}, "BP", "400.00"}, {{2024, 5, 5}, "BP", "400.00", std::nullopt, "3.85", true}}});
  s.push_back({'k', 1050003, 'N', "FV", {2024, 6, 3}, "1500.00", "", "1", {}});
  return s;
}

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

class ReceivablesDemo {
 public:
  explicit ReceivablesDemo(DemoContext& d) : d_(d) {}

  void run() {
    Rows k(d_.connection, "KONTRAHENT",
           {"ID_KONTRAHENTA", "ID_FIRMY", "NAZWA", "NAZWA_PELNA", "NIP", "PESEL", "CZY_FIRMA", "PLATNIK_VAT",
            "VAT_CZYNNY", "SYM_KRAJU", "KOD_POCZTOWY", "MIEJSCOWOSC", "ULICA_LOKAL", "ODBIORCA", "DOSTAWCA",
            "FORMA_PLATNOSCI", "TERMIN_NALEZNOSCI"});
    auto opt = [](const std::optional<std::string>& v) -> Param { return v ? Param(*v) : Param(nullptr); };
    for (const Contractor& c : Contractors(d_.random))
      k.add({c.id, d_.companyId, c.name, c.fullName, opt(c.nip), opt(c.pesel), c.vatPayer, c.vatPayer, c.vatPayer,
             c.country, opt(c.postcode), c.town, c.street, 1, 1, "przelew 14 dni", 14});

    Rows roz(d_.connection, "ROZRACHUNEK",
             {"ID_ROZRACHUNKU", "ID_FIRMY", "TYP_DOK", "ID_DOKUMENTU", "RODZAJ", "NUMER", "DATA_WYSTAWIENIA",
              "TERMIN_PLATNOSCI", "TYP_PLATNIKA", "ID_PLATNIKA", "WARTOSC_BRUTTO", "WARTOSC_BRUTTO_WAL", "SYM_WAL",
              "PRZELICZNIK_WAL", "FORMA_PLATNOSCI", "ID_MAGAZYNU", "ID_PRACOWNIKA", "ROZLICZONY"});
    Rows df(d_.connection, "DOKUMENT_FINANSOWY",
            {"ID_DOKUMENTU_FINANSOWEGO", "ID_FIRMY", "ID_TYPU", "NUMER", "DATA", "TYP_PLATNIKA", "ID_PLATNIKA", "KWOTA",
             "KWOTA_WAL", "SYM_WAL", "KURS_WAL", "ID_KASY", "ID_RACHUNKU_FIRMY", "NUMER_RACHUNKU", "ID_PRACOWNIKA",
             "ID_RAP", "TYTULEM", "UWAGI", "KIERUNEK", "TRYBREJESTRACJI", "DOK_ZABLOKOWANY"});
    Rows ifr(d_.connection, "INTER_FIN_ROZRACH",
             {"ID_POZYCJI", "ID_DOKUMENTU_FINANSOWEGO", "ID_ROZRACHUNKU", "OPISPOZYCJI", "KWOTA", "KWOTA_WAL",
              "SUMA_ODSETEK", "K_POZOSTALO", "CZY_POWSTAJE_ROZRACHUNEK", "ID_NOTY"});
    const std::vector<Settlement> settlements = Settlements();
    long long rozId = 1040000, finId = 1040000;
    // The interest notes are settlements of their own, after all the others: "NO n/MM/YYYY" of the
    // payer, for the interest, issued on the day of the payment it charges.
    long long noteId = rozId + static_cast<long long>(settlements.size());
    int noteNumber = 0;
    for (const Settlement& s : settlements) {
      ++rozId;
      const DayNumber day = DateToDay(s.date);
      const Decimal gross = Money(s.gross), rate = Money(s.rate);
      const bool foreign = s.currency && !s.currency->empty() && *s.currency != "PLN";
      const Decimal grossBase = foreign ? (gross * rate).rounded(2) : gross;
      const std::string number = s.signature + std::string(" ") + std::to_string(rozId - 1040000 + 900) + "/" +
                                 TwoDigits(s.date.month) + "/" + std::to_string(s.date.year);
      roz.add({rozId, d_.companyId, "h", 0LL, std::string(1, s.kind), number, day, day + 14,
               std::string(1, s.payerType), s.payer, Amount(grossBase), Amount(foreign ? gross : Decimal()),
               s.currency ? Param(*s.currency) : Param(nullptr), rate.toString(8), s.description, d_.warehouseId, 1LL, 0LL});
      Decimal paid;
      for (const Payment& p : s.payments) {
        ++finId;
        const DayNumber when = DateToDay(p.date);
        const Decimal cur = Money(p.amount);
        const Decimal base = foreign ? (cur * rate).rounded(2) : cur;
        paid += base;
        const std::string sig = p.signature;
        const bool bank = sig == "BP" || sig == "BW";
        const bool incoming = sig == "BP" || sig == "KP" || sig == "IW";
        df.add({finId, d_.companyId, Type(sig), sig + " " + std::to_string(finId - 1040000 + 900) + "/" +
                                                     TwoDigits(p.date.month) + "/" + std::to_string(p.date.year),
                when, std::string(1, s.payerType), s.payer, Amount(Abs(base)), Amount(foreign ? Abs(cur) : Decimal()),
                foreign ? *s.currency : std::string(), rate.toString(8), bank ? 0LL : 1LL, bank ? 1LL : 0LL, "", 1LL,
                0LL, "Zapłata za " + number, "", incoming ? "w" : "y", 0LL, 0LL});
        long long note = 0;
        if (p.note) {
          note = ++noteId;
          const std::string noteNo = "NO " + std::to_string(++noteNumber) + "/" + TwoDigits(p.date.month) + "/" +
                                     std::to_string(p.date.year);
          roz.add({note, d_.companyId, "n", 0LL, "N", noteNo, when, when + 7, std::string(1, s.payerType), s.payer,
                   std::string(p.interest), "0.00", "", "1.00000000", "przelew", d_.warehouseId, 1LL, 0LL});
        }
        ifr.add({finId, finId, rozId, p.description ? *p.description : number + " z dnia " + DayToIso(day), Amount(base),
                 Amount(foreign ? cur : Decimal()), std::string(p.interest), Amount(grossBase - paid), 1LL,
                 note ? Param(note) : Param(0LL)});
      }
    }

    // Contacts with phones (the detailed listing's payer headers: a phone and a mobile, a phone
    // only) and bank accounts of contractors.
    Rows contacts(d_.connection, "KONTAKT", {"ID_KONTAKTU", "ID_KONTRAHENTA", "IMIE", "NAZWISKO", "STANOWISKO", "TEL",
                                             "TEL_KOM", "DOMYSLNY"});
    contacts.add({1050001LL, 1050001LL, "Ewa", "Maćkowiak", "księgowa", "61 852 14 30", "601 234 567", 1LL});
    contacts.add({1050002LL, 1050002LL, "Jan", "Elmanowski", "właściciel", "12 266 40 17", nullptr, 1LL});
    contacts.add({1050003LL, 1040001LL, "Henryk", "Zawada", "dyrektor handlowy", "62 736 12 00", "602 115 870", 1LL});
    Rows accounts(d_.connection, "RACHUNEK_KONTRAHENTA",
                  {"ID_RACHUNKU", "ID_KONTRAHENTA", "ID_BANKU", "LK", "NUMER_RACHUNKU", "PREFIKS", "SYM_WALUTY"});
    for (auto [id, number] : std::vector<std::pair<long long, const char*>>{{1050001, "102040270000180212345678"},
                                                                          {1050002, "105012431000002234567890"},
                                                                          {1040001, "109010140000071219800001"}}) {
      accounts.add({id, id, 1LL, AccountCheckDigits(number), std::string(number), "PL", "PLN"});
      d_.connection.execute("update KONTRAHENT set ID_RACHUNKU = " + std::to_string(id) +
                            " where ID_KONTRAHENTA = " + std::to_string(id));
    }

    Rows menu(d_.connection, "INTER_RAPORTMENU", {"ID_MENU", "ID_RAPORTU", "KOLEJNOSC", "FLAGI"});
    for (long long r = 101; r <= 107; ++r) menu.add({"VN_Rozrachunki", r, r - 100, 0LL});

    Rows war(d_.connection, "WARIANT", {"ID_WARIANTU", "ID_RAPORTU", "NAZWA", "ID_UZYTKOWNIKA"});
    Rows values(d_.connection, "WARIANT_PARAMETR", {"ID_WARIANTU", "KLUCZ", "WARTOSC"});
    const std::string from2024 = std::to_string(DateToDay(2024, 1, 1)), to = std::to_string(DateToDay(2024, 3, 31));
    const std::string end2024 = std::to_string(DateToDay(2024, 6, 30));
    struct Keys {
      const char* period;
      std::string from, to;
      const char* skipZero;
      const char* blankZero;
      const char* side;
      const char* currency;
    };
    const Keys keys[] = {{"pełny zakres", "0", "0", "0", "0", "0", "0"},
                         {"1 kwartał", from2024, to, "0", "0", "1", "0"},
                         {"pełny zakres", "0", "0", "0", "0", "0", "1"},
                         {"bieżący rok", from2024, std::to_string(DateToDay(2024, 12, 31)), "0", "0", "1", "1"},
                         {"dowolny zakres", from2024, end2024, "1", "1", "2", "0"}};
    const std::string march = std::to_string(DateToDay(2024, 3, 1)), marchEnd = std::to_string(DateToDay(2024, 3, 31));
    const Keys transactions[] = {{"pełny zakres", "0", "0", "0", "0", "0", "0"},
                                 {"1 kwartał", from2024, to, "0", "0", "1", "0"},
                                 {"dowolny zakres", march, marchEnd, "0", "0", "2", "0"},
                                 {"pełny zakres", "0", "0", "0", "0", "0", "1"},
                                 {"pełny zakres", "0", "0", "1", "0", "1", "1"},
                                 {"pełny zakres", "0", "0", "0", "1", "2", "1"}};
    const auto save = [&](const DemoBalanceVariant& v, long long report, const Keys& klucze) {
      war.add({v.id, report, std::string(v.name), 1LL});
      for (auto [key, value] : std::vector<std::pair<const char*, std::string>>{{"CzyZakresDat", "1"},
                                                                                {"ZakresDat", klucze.period},
                                                                                {"ZakresDatOd", klucze.from},
                                                                                {"ZakresDatDo", klucze.to},
                                                                                {"PominPozycjeZerowe", klucze.skipZero},
                                                                                {"ZamienZeraNaSpacje", klucze.blankZero},
                                                                                {"OdbiorcaDostawca", klucze.side},
                                                                                {"SaldoWalutowe", klucze.currency}})
        values.add({v.id, key, value});
    };
    for (std::size_t i = 0; i < std::size(keys); ++i) save(DemoBalanceVariants()[i], 104, keys[i]);
    for (std::size_t i = 0; i < std::size(transactions); ++i) save(DemoTransactionVariants()[i], 107, transactions[i]);
  }

 private:
  DemoContext& d_;

  long long Type(const std::string& signature) {
    auto rs = d_.connection.query("select ID_TYPU from TYP_DOKUMENTU_FINANSOWEGO where SYGNATURA = ?", {signature});
    return rs->next() ? std::stoll(rs->text(0)) : 0;
  }
};

}  // namespace
}  // namespace kv::productdb

KV_DEMO_STEP("rozrachunki: salda rozliczeń", [](kv::productdb::DemoContext& d) { kv::productdb::ReceivablesDemo(d).run(); });
