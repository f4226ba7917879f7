// Demo rows of the run-time library's tables: rights, configuration values, values of the demo
// variants, exchange rates, default descriptions of document types and additional fields.
#include <cmath>
#include <string>
#include <vector>

#include "db/demo/demo.h"
#include "platform/runtime/datetime.h"

namespace kv::productdb {
namespace {

// The named rights the library asks for, with their answer for users no row speaks for.
struct RightDef {
  const char* name;
  const char* description;
  // Written to DOMYSLNE. With 1 a right is open until a row of UPRAWNIENIE_UZYTKOWNIKA takes it
  // away, with 0 it is closed until a row grants it; here DokHandlPonowFiskal and EDokHandlKsieg
  // start closed.
  int byDefault;
};
// The rows added in Rights() refer to these entries by the text of NAZWA and nothing here checks
// the spelling, so a renamed right has to be changed in both places.
constexpr RightDef kRights[] = {
    {"ArtykCenOZ", "Podgląd cen zakupu i wartości w cenach zakupu", 1},
    {"Kontr", "Przeglądanie kartoteki kontrahentów", 1},
    {"OKontrD", "Widoczność dostawców na liście kontrahentów", 1},
    {"OKontrO", "Widoczność odbiorców na liście kontrahentów", 1},
    {"OKontr", "Dostęp do wszystkich kontrahentów", 1},
    {"DKontr", "Dodawanie kontrahentów", 1},
    {"EKontr", "Edycja kontrahentów", 1},
    {"UKontr", "Usuwanie kontrahentów", 1},
    {"KonfKolKontr", "Konfiguracja kolumn listy kontrahentów", 1},
    {"DokHandlPonowFiskal", "Ponowna fiskalizacja dokumentu handlowego", 0},
    {"PrzedrukParagNaFak", "Wystawienie faktury do paragonu", 1},
    {"EDokHandlKsieg", "Edycja zaksięgowanych dokumentów handlowych", 0},
    {"BilPodgladStanuPrzed", "Podgląd stanu przed bilansem otwarcia", 1},
    {"RemPodgladStanuPrzed", "Podgląd stanu przed remanentem", 1},
    {"RapObrStanMagKreator", "Raporty obrotów i stanów w kreatorze zestawień", 1},
};

constexpr double kGroupAccounting = 2;
constexpr double kGroupWarehouse = 3;

// Fills the catalogue first, then the exceptions to it. The exceptions are set for groups, not
// persons: ID_UZYTKOWNIKA is 0 in each row and ID_GRUPY names the group.
void Rights(DemoContext& d) {
  Rows catalogue(d.connection, "UPRAWNIENIE", {"NAZWA", "OPIS", "DOMYSLNE"});
  for (const RightDef& r : kRights) catalogue.add({r.name, r.description, r.byDefault});

  // The warehouse group: no registers, results, settlements or cash reports; the sales documents
  // printed but their variants not edited.
  Rows reports(d.connection, "UPRAWNIENIE_RAPORTU", {"ID_RAPORTU", "ID_UZYTKOWNIKA", "ID_GRUPY", "DOSTEP"});
  // DOSTEP 0 closes these reports to the group, while the 2 below leaves the sales documents
  // printable without editing their variants.
  for (long long report : {9, 10, 17, 104, 107, 114, 115, 116}) reports.add({report, 0, kGroupWarehouse, 0});
  for (long long report : {1, 5, 14, 23}) reports.add({report, 0, kGroupWarehouse, 2});

  // Purchase prices only in the warehouse's own store; contractors may be looked at, not changed.
  Rows named(d.connection, "UPRAWNIENIE_UZYTKOWNIKA", {"NAZWA", "ID_UZYTKOWNIKA", "ID_GRUPY", "ID_OBIEKTU", "DOZWOLONE"});
  // The pair works together: the row with ID_OBIEKTU 0 refuses the right in general and the next
  // one allows it for d.warehouseId. Without the second row the group would see no purchase
  // prices, not even in its own store.
  named.add({"ArtykCenOZ", 0, kGroupWarehouse, 0, 0});
  named.add({"ArtykCenOZ", 0, kGroupWarehouse, d.warehouseId, 1});
  // These four default to 1, so they need rows with 0. Kontr and OKontr get no row and keep their
  // default of 1, which leaves the list of contractors open to look at.
  for (const char* right : {"DKontr", "EKontr", "UKontr", "KonfKolKontr"}) named.add({right, 0, kGroupWarehouse, 0, 0});
  // The accounting group may edit booked documents, and has no statement designer.
  named.add({"EDokHandlKsieg", 0, kGroupAccounting, 0, 1});
  // The opposite case to the row above it: this right defaults to 1 and is taken away, while
  // EDokHandlKsieg defaults to 0 and is granted.
  named.add({"RapObrStanMagKreator", 0, kGroupAccounting, 0, 0});
}

// The positions point to their header by ID_NAGLOWKA, 1 for "Wydruki" and 2 for "Dokumenty", so
// the ids of both lists must stay in step. ID_UZYTKOWNIKA 0 marks a value for the whole system,
// another number the user it belongs to. Values are stored as text, numbers too.
void Configuration(DemoContext& d) {
  Rows headers(d.connection, "NAGLOWEKKONFIG", {"ID_NAGLOWKA", "ID_FIRMY", "NAZWA"});
  headers.add({1, d.companyId, "Wydruki"});
  headers.add({2, d.companyId, "Dokumenty"});
  Rows positions(d.connection, "POZYCJAKONFIG", {"ID_NAGLOWKA", "ID_UZYTKOWNIKA", "KLUCZ", "WARTOSC"});
  // System-wide values.
  positions.add({1, 0, "IBAN", "Tak"});
  positions.add({1, 0, "NagDokMag", "Nie"});
  positions.add({1, 0, "DrukujIndKontr", "Nie"});
  positions.add({1, 0, "TermPlatOdDaty", "Wystawienia"});
  positions.add({1, 0, "MiejscWystMag", "Nie"});
  positions.add({1, 0, "MiejWystFak/Rach", "Września"});
  positions.add({1, 0, "ZapiszObrazEDok", "Nigdy"});
  positions.add({2, 0, "BlokDokHanPoDruk", "Nie"});
  positions.add({2, 0, "MaskaWyrKontr", "##########"});
  // The users' own values.
  if (d.userIds.size() >= 3) {
    // Indexes 1 and 2 are read, hence the test for three users; with fewer, the users' own values
    // are left out and the system-wide ones remain. The first user gets no values of their own.
    positions.add({1, d.userIds[1], "WydrDomFvatKopia", "Tak"});
    positions.add({1, d.userIds[1], "pdfkonfprzegl", "1"});
    positions.add({1, d.userIds[2], "KierWydruku", "Wybraną z listy"});
    positions.add({1, d.userIds[2], "DrukujTlo", "Nie"});
  }
}

// Values of the demo variants of the VAT invoice (report 1): "Standardowy", "Z kodami
// kreskowymi", "Bez rabatów".
void VariantValues(DemoContext& d) {
  // The variants are told apart by their place in the order of ID_WARIANTU, not by name: index 0
  // is the standard one, 1 the one with barcodes, 2 the one without discounts. A variant added
  // with a lower id would shift these roles.
  std::vector<double> invoiceVariants;
  auto rs = d.connection.query("select ID_WARIANTU from WARIANT where ID_RAPORTU = 1 order by ID_WARIANTU");
  while (rs->next()) invoiceVariants.push_back(std::stod(rs->text(0)));
  // The ids are already copied to the vector, so the result set is released before rows are
  // inserted over the same connection.
  rs.reset();
  Rows values(d.connection, "WARIANT_PARAMETR", {"ID_WARIANTU", "KLUCZ", "WARTOSC"});
  const std::pair<const char*, const char*> common[] = {
      {"MarginesGorny", "10"},     {"MarginesBoczny", "10"},  {"Sortowanie", "wg porządku dodawania"},
      {"PolaDodatkowe", "1100000000"}, {"PrzedPoPozycjach", "0"}, {"DrukujPracownika", "1"},
      {"DrukujUwagi", "1"},        {"KolumnaBold", "2"},      {"DrukujPKW_SWW", "0"},
  };
  for (std::size_t i = 0; i < invoiceVariants.size(); ++i) {
    const double id = invoiceVariants[i];
    // Nine common values and the three below make twelve rows for a variant. A further variant
    // past index 2 would get the same values as the first.
    for (auto [key, value] : common) values.add({id, key, value});
    values.add({id, "DrukujIKat", i == 1 ? "3" : "1"});
    values.add({id, "DrukujKodKreskowy", i == 1 ? "1" : "0"});
    values.add({id, "UkryjRabat", i == 2 ? "1" : "0"});
  }
}

// Values of the demo variants of the receipt (report 5: "Standardowy", "Bez podsumowania VAT") and of
// the corrective invoice (report 14: "Standardowy", "Tylko pozycje skorygowane", "Z akcyzą i
// specyfikacją egzemplarzową"); the first by name is the one a run takes without a variant.
void SalesVariantValues(DemoContext& d) {
  // One value of one variant. The variant is given by report and name because its id is known to
  // the database alone, and the name by itself is not enough: "Standardowy" occurs under both
  // report 5 and report 14.
  struct Value {
    int report;
    const char* variant;
    const char* key;
    const char* value;
  };
  const Value values[] = {
      {5, "Standardowy", "DrukujVAT", "0"},          {5, "Standardowy", "DrukujIndeks", "1"},
      {5, "Standardowy", "DrukujNabywce", "1"},      {5, "Bez podsumowania VAT", "DrukujVAT", "1"},
      {5, "Bez podsumowania VAT", "DrukujIndeks", "2"}, {5, "Bez podsumowania VAT", "DrukujNabywce", "1"},
      {14, "Standardowy", "DrukujPracownika", "1"},  {14, "Standardowy", "KolumnaBold", "2"},
      {14, "Standardowy", "Sortowanie", "wg porządku dodawania"}, {14, "Standardowy", "DrukujUwagi", "0"},
      {14, "Standardowy", "DrukujIKat", "1"},        {14, "Tylko pozycje skorygowane", "PozPrzedKorekta", "1"},
      {14, "Tylko pozycje skorygowane", "PozPoKorekcie", "1"},
      {14, "Tylko pozycje skorygowane", "UkryjNrKorygowane", "1"},
      {14, "Tylko pozycje skorygowane", "DrukujIKat", "2"},
      {14, "Z akcyzą i specyfikacją egzemplarzową", "DrukujAkcyze", "1"},
      {14, "Z akcyzą i specyfikacją egzemplarzową", "DrukujKodyEgz", "1"},
      {14, "Z akcyzą i specyfikacją egzemplarzową", "DrukujUwagi", "1"},
      {14, "Z akcyzą i specyfikacją egzemplarzową", "DrukujIKat", "1"},
      {14, "Z akcyzą i specyfikacją egzemplarzową", "DrukujPracownika", "1"},
  };
  Rows rows(d.connection, "WARIANT_PARAMETR", {"ID_WARIANTU", "KLUCZ", "WARTOSC"});
  for (const Value& v : values) {
    // The id is looked up again for each value, so the list above may stand in any order. The
    // report and the name are bound as parameters, and the first row found is used.
    auto rs = d.connection.queryNative("select ID_WARIANTU from WARIANT where ID_RAPORTU = ? and NAZWA = ?",
                                       {static_cast<long long>(v.report), std::string(v.variant)});
    // A variant that the database does not hold is passed over with its values; the remaining ones
    // are still written.
    if (!rs->next()) continue;
    const long long id = std::stoll(rs->text(0));
    rs.reset();
    rows.add({id, v.key, v.value});
  }
}

// Daily rates of the foreign currencies on working days of the demo period, a small walk around
// each currency's last rate.
void ExchangeRates(DemoContext& d) {
  // Rates are kept as whole numbers of ten-thousandths so that the walk adds no binary rounding:
  // 4.3210 is read as 43210. llround is needed because the product of the parsed double and 10000
  // may fall just below the whole number.
  struct Currency {
    std::string symbol;
    long long lastRate;  // in units of 0.0001
  };
  std::vector<Currency> currencies;
  auto rs = d.connection.query("select SYM_WAL, KURS from WALUTY where SYM_WAL <> 'PLN' order by SYM_WAL");
  while (rs->next()) currencies.push_back({rs->text(0), std::llround(std::stod(rs->text(1)) * 10000)});
  rs.reset();
  Rows rates(d.connection, "KURS_WALUTY", {"SYM_WAL", "DATA", "KURS"});
  for (const Currency& c : currencies) {
    long long rate = c.lastRate;
    // The walk goes backwards from today, so the newest working day carries exactly the rate of
    // WALUTY and the older days drift away from it. If today is a Saturday, that is Friday's row.
    for (DayNumber day = d.today; day >= d.periodStart; --day) {
      int weekday = DayOfWeek(day);
      // Skipping comes before the step of the walk, so a weekend does not move the rate: Friday is
      // one step away from Monday.
      if (weekday == 0 || weekday == 6) continue;  // no rates on Sundays and Saturdays
      // The fraction is padded to four digits: 40500 gives 4, then 500 with one zero before it, so
      // "4.0500". Without the padding it would read 4.500.
      std::string text = std::to_string(rate / 10000) + "." + std::string(4 - std::to_string(rate % 10000).size(), '0') +
                         std::to_string(rate % 10000);
      rates.add({c.symbol, static_cast<long long>(day), text});
      // The bounds are a 400th of the last rate, not of the current one, so the step does not grow
      // with the drift: for 43210 it is 108, or 0.0108. A rate below 0.0400 gives bounds of 0 and
      // stays constant.
      rate += d.random.between(-c.lastRate / 400, c.lastRate / 400);
    }
  }
}

void Descriptions(DemoContext& d) {
  Rows descriptions(d.connection, "OPIS_DOK_DOMYSLNY", {"ID_TYPU", "OPIS"});
  auto rs = d.connection.query("select ID_TYPU, SYGNATURA from TYP_DOKUMENTU_FINANSOWEGO order by ID_TYPU");
  std::vector<std::pair<double, std::string>> types;
  while (rs->next()) types.emplace_back(std::stod(rs->text(0)), rs->text(1));
  rs.reset();
  // Types are matched by signature, since their ids come from the database. A type with another
  // signature gets no default description.
  for (const auto& [id, signature] : types) {
    if (signature == "KP") descriptions.add({id, "Wpłata gotówki do kasy"});
    if (signature == "KW") descriptions.add({id, "Wypłata gotówki z kasy"});
    if (signature == "IW") descriptions.add({id, "Inna wpłata"});
    if (signature == "IY") descriptions.add({id, "Inna wypłata"});
  }
}

// A value belongs to its definition through TABELA and POZYCJA, and the positions are numbered
// from 1 again for each table. Values are written for fields 1 and 2 of Dokument_handlowy and of
// Kontrahent; the other definitions stay without any.
void AdditionalFields(DemoContext& d) {
  Rows definitions(d.connection, "POLE_DODATKOWE_DEFINICJA", {"TABELA", "POZYCJA", "NAZWA", "AKTYWNY"});
  definitions.add({"Dokument_handlowy", 1, "Numer umowy", 1});
  definitions.add({"Dokument_handlowy", 2, "Osoba kontaktowa", 1});
  definitions.add({"Dokument_handlowy", 3, "Dawne pole", 0});
  definitions.add({"Dokument_handlowy", 4, "Miejsce dostawy", 1});
  definitions.add({"Dokument_magazynowy", 1, "Numer rejestracyjny pojazdu", 1});
  definitions.add({"Dokument_magazynowy", 2, "Kierowca", 1});
  definitions.add({"Kontrahent", 1, "Opiekun handlowy", 1});
  definitions.add({"Kontrahent", 2, "Region", 1});

  Rows values(d.connection, "POLE_DODATKOWE_WARTOSC", {"TABELA", "ID_OBIEKTU", "POZYCJA", "WARTOSC"});
  const char* contacts[] = {"Anna Kowalska", "Tomasz Lewandowski", "Ewa Dąbrowska", "Marek Wójcik"};
  // Every third document from 1 gets both fields, so documents with and without values stand side
  // by side. The contract number follows the id: document 4 has "UM/2024/104".
  for (long long doc = 1; doc <= d.tradeDocumentCount; doc += 3) {
    values.add({"Dokument_handlowy", doc, 1, "UM/" + std::to_string(2024) + "/" + std::to_string(100 + doc)});
    values.add({"Dokument_handlowy", doc, 2, d.random.pick(contacts)});
  }
  const char* regions[] = {"Wielkopolska", "Mazowsze", "Pomorze", "Śląsk", "Małopolska"};
  for (long long k = 2; k <= d.contractorCount; ++k) {
    // Field 1 depends on the draw and may be absent, field 2 is written for each contractor of the
    // loop. Contractor 1 is left out.
    if (d.random.chance(60)) values.add({"Kontrahent", k, 1, d.random.pick(contacts)});
    values.add({"Kontrahent", k, 2, d.random.pick(regions)});
  }
}

}  // namespace
}  // namespace kv::productdb

// The step needs the variants, currencies, financial document types, users and document counts to
// be there already, as it reads them. ExchangeRates and AdditionalFields both draw from d.random,
// so changing their order changes the generated values.
KV_DEMO_STEP("sulrun: dane biblioteki uruchomieniowej", [](kv::productdb::DemoContext& d) {
  kv::productdb::Rights(d);
  kv::productdb::Configuration(d);
  kv::productdb::VariantValues(d);
  kv::productdb::SalesVariantValues(d);
  kv::productdb::ExchangeRates(d);
  kv::productdb::Descriptions(d);
  kv::productdb::AdditionalFields(d);
});
