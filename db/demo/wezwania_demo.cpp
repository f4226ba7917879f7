// The demo data of the payment demand (report 102) and the interest note (report 101), with fixed
// ids (db/demo/wezwania_demo.h). The interest of the demands comes from the demo's interest tables
// (1: 9.25 % from 29.05.2020, 11.25 % from 5.10.2023; 2: 11.25 % and 15.75 %); the notes carry the
// interest of their late payments as the product stores it (INTER_FIN_ROZRACH.ID_NOTY and
// SUMA_ODSETEK, in the note's currency), computed with contractor 1020001's own table 2 and, for the
// euro note, table 1. Written value by value; the NIP and the PESELs come from the step's own
// generator (valid check digits).
#include "db/demo/wezwania_demo.h"

#include <string>
#include <utility>
#include <vector>

#include "db/demo/demo.h"
#include "db/demo/identifiers.h"
#include "platform/runtime/datetime.h"

namespace kv::productdb {

// Fills the demo database with the rows that payment demands and interest notes are printed from,
// and lists in two static tables the documents and variants worth printing. One pass in
// DemandDemo::run writes the payers first, then their settlements and notes, then the payments
// that tie settlements to notes, and last the report variants with their keys. The tables refer to
// one another by fixed id or by position, so a change in one often needs its partner changed too.
// Amounts and interest are literal text that nothing here recomputes, so they have to be kept
// consistent by hand.
const std::vector<DemoDemandDocument>& DemoDemandDocuments() {
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid. Settlements 1020008, 1020012 and 1020013 are written by run but not listed here; the
  // last two are the paid ones that note 1020021 draws on.
  static const std::vector<DemoDemandDocument> d = {
      {1020001, 102, "kontrahent z własną tabelą odsetek (2) i miejscem dostawy, 1 000,00 zł po terminie 31.03.2024"},
      {1020002, 102, "2 000,00 zł zapłacone w części (500,00 zł 30.04.2024, po terminie)"},
      {1020003, 102, "osoba prywatna (PESEL), bez miejsca dostawy, termin 30.09.2023"},
      {1020005, 102, "1 000,00 EUR (4 300,00 zł) po terminie 31.03.2024: --answer walucie=EUR"},
      {1020006, 102, "800,00 EUR, 300,00 EUR zapłacone po terminie: --answer walucie=EUR"},
      {1020007, 102, "1 500,00 USD po terminie 15.05.2024: --answer walucie=USD"},
      {1020009, 102, "pracownik z adresem ważnym w dniu rozrachunku"},
      {1020010, 102, "pracownik: rozrachunek sprzed daty zameldowania (ostrzeżenie)"},
      {1020011, 102, "urząd skarbowy"},
      {1020021, 101, "nota odsetkowa w zł: dwie zapłaty po terminie, zapłata w dniu terminu pominięta, prefiks kraju"},
      {1020022, 101, "nota odsetkowa w EUR"},
      {1020023, 101, "nota odsetkowa bez zapłat po terminie"},
  };
  return d;
}

// The order matters: run takes the keys of variant i from entry i of its own table. A variant
// added, removed or moved here needs the same change there, or it gets another variant's settings
// or reads past the end of that table.
const std::vector<DemoDemandVariant>& DemoDemandVariants() {
  static const std::vector<DemoDemandVariant> v = {
      {1020001, 102, "Wezwanie z odsetkami (tabela 1), z wystawiającym"},
      {1020002, 102, "Wezwanie bez odsetek"},
      {1020003, 102, "Monit z odsetkami od zapłat przeterminowanych"},
      {1020004, 102, "Uwagi własne, adres korespondencyjny, 20 mm"},
      {1020005, 102, "Wezwanie na rachunek EUR, adres dostawy, tabela 2"},
      {1010001, 101, "Nota z uwagami, rachunek 3, przesunięcie 10 mm"},
  };
  return v;
}

namespace {

using db::Param;

// Keeps only a reference to the context, so an instance must not outlive the step that builds it.
// The context supplies the connection, the company and warehouse ids and the random source.
class DemandDemo {
 public:
  explicit DemandDemo(DemoContext& d) : d_(d) {}

  void run() {
    // The values of each row below follow this column list by position, so a new column has to be
    // given a value at the same place in all four rows.
    Rows k(d_.connection, "KONTRAHENT",
           {"ID_KONTRAHENTA", "ID_FIRMY", "NAZWA", "NAZWA_PELNA", "NIP", "PESEL", "CZY_FIRMA", "PLATNIK_VAT",
            "VAT_CZYNNY", "SYM_KRAJU", "KOD_POCZTOWY", "MIEJSCOWOSC", "ULICA_LOKAL", "KOD_POCZTOWY_KOR",
            "MIEJSCOWOSC_KOR", "ULICA_LOKAL_KOR", "ID_MIEJSCA_DOSTAWY_DOM", "ID_TAB_ODS", "ODBIORCA", "DOSTAWCA",
            "FORMA_PLATNOSCI", "TERMIN_NALEZNOSCI"});
    // The one contractor with an interest table of his own (2), a correspondence address and a
    // default delivery place; the others carry 0 or empty text there. MakeNip and MakePesel draw
    // from the shared random source in turn, so a draw inserted earlier can change the numbers
    // generated after it.
    k.add({1020001, d_.companyId, "Elektro-Dom", "Elektro-Dom Sp. z o.o.", MakeNip(d_.random), nullptr, 1, 1, 1, "PL",
           "60-529", "Poznań", "ul. Dąbrowskiego 77", "60-950", "Poznań", "skr. poczt. 112", 1020001, 2, 1, 0,
           "przelew 14 dni", 14});
    k.add({1020002, d_.companyId, "Piotr Kaczmarczyk", "Piotr Kaczmarczyk", nullptr,
           MakePesel(d_.random, {1980, 7, 29}, false), 0, 0, 0, "PL",
           "62-200", "Gniezno", "ul. Roosevelta 3/5", "", "", "", 0, 0, 1, 0, "przelew 14 dni", 14});
    k.add({1020003, d_.companyId, "Euro-Licht GmbH", "Euro-Licht GmbH", "DE811907980", nullptr, 1, 1, 1, "DE",
           "01067", "Dresden", "Ostra-Allee 9", "", "", "", 0, 0, 1, 0, "przelew 14 dni", 14});
    k.add({1020004, d_.companyId, "Amber Lighting", "Amber Lighting Ltd.", "GB123456789", nullptr, 1, 1, 1, "GB",
           "M1 1AE", "Manchester", "12 Market Street", "", "", "", 0, 0, 1, 0, "przelew 14 dni", 14});
    Rows places(d_.connection, "MIEJSCE_DOSTAWY",
                {"ID_MIEJSCA_DOSTAWY", "ID_KONTRAHENTA", "NAZWA", "KOD_POCZTOWY", "MIEJSCOWOSC", "ULICA_LOKAL",
                 "SYM_KRAJU", "DOMYSLNE"});
    // The id is the one already written as ID_MIEJSCA_DOSTAWY_DOM of contractor 1020001; change
    // both together.
    places.add({1020001, 1020001, "Magazyn Swarzędz", "62-020", "Swarzędz", "ul. Rabowicka 15", "PL", 1});

    Rows emp(d_.connection, "PRACOWNIK", {"ID_PRACOWNIKA", "ID_FIRMY", "IMIE_1", "IMIE_2", "NAZWISKO", "PESEL",
                                          "KOD_PRACOWNIKA"});
    emp.add({1020001, d_.companyId, "Tomasz", "Adam", "Zieliński", MakePesel(d_.random, {1985, 3, 14}, false), "TZ"});
    Rows addr(d_.connection, "ADRESY_PRACOWNIKA",
              {"ID_ADRESU", "ID_PRACOWNIKA", "DATA_OD", "KOD_POCZTOWY", "MIEJSCOWOSC", "ULICA", "NR_DOMU", "NR_LOKALU"});
    // Valid from 1.02.2024, between the employee's two settlements: 1020009, issued 1.03.2024,
    // finds an address on its date, while 1020010, issued 10.01.2024, precedes it. Moving this
    // date or either issue date loses one of the two cases.
    addr.add({1020001, 1020001, DateToDay(2024, 2, 1), "61-131", "Poznań", "ul. Bałtycka", "14", "7"});

    // One row of ROZRACHUNEK, used for settlements ('h') and for notes ('n'). The payer id means
    // nothing without payerType: 1020001 is a contractor under 'k' and an employee under 'p'.
    struct S {
      long long id;
      const char* type;  // 'h' or 'n'
      char payerType;
      long long payer;
      const char* number;
      CivilDate issued, due;
      const char* gross;     // base currency
      const char* grossCur;  // in the currency ("0.00" for PLN)
      const char* currency;
      const char* rate;
      // The note fields keep their defaults on ordinary settlements. A note repeats its amounts
      // here, so 1020022 states 7.99 and 1.85 EUR twice and both places must agree.
      const char* note = "0.00";
      const char* noteCurrency = "";
      const char* noteCur = "0.00";
      int prefix = 0;
    };
    // The base amount of a currency row is the currency amount times the rate: 800.00 EUR at 4.32
    // gives 3456.00. The note totals come from the payments below: 6.47 + 59.55 = 66.02 for note
    // 1020021, and 1.85 EUR x 4.32 = 7.99 for note 1020022.
    const S settlements[] = {
        {1020001, "h", 'k', 1020001, "FV 101/03/2024", {2024, 3, 17}, {2024, 3, 31}, "1000.00", "0.00", "", "1"},
        {1020002, "h", 'k', 1020001, "FV 102/03/2024", {2024, 3, 17}, {2024, 3, 31}, "2000.00", "0.00", "", "1"},
        {1020003, "h", 'k', 1020002, "FV 77/09/2023", {2023, 9, 16}, {2023, 9, 30}, "1000.00", "0.00", "", "1"},
        {1020005, "h", 'k', 1020003, "FUE 12/03/2024", {2024, 3, 17}, {2024, 3, 31}, "4300.00", "1000.00", "EUR", "4.30"},
        {1020006, "h", 'k', 1020003, "FUE 15/04/2024", {2024, 4, 16}, {2024, 4, 30}, "3456.00", "800.00", "EUR", "4.32"},
        {1020007, "h", 'k', 1020004, "FW 4/05/2024", {2024, 5, 1}, {2024, 5, 15}, "6000.00", "1500.00", "USD", "4.00"},
        {1020008, "h", 'k', 1020001, "FV 18/05/2020", {2020, 5, 6}, {2020, 5, 20}, "1000.00", "0.00", "", "1"},
        {1020009, "h", 'p', 1020001, "ZAL 3/03/2024", {2024, 3, 1}, {2024, 3, 15}, "800.00", "0.00", "", "1"},
        {1020010, "h", 'p', 1020001, "ZAL 1/01/2024", {2024, 1, 10}, {2024, 1, 24}, "300.00", "0.00", "", "1"},
        {1020011, "h", 'u', 1, "VAT 4/2024", {2024, 4, 10}, {2024, 4, 25}, "1200.00", "0.00", "", "1"},
        {1020012, "h", 'k', 1020001, "FV 55/02/2024", {2024, 2, 15}, {2024, 2, 29}, "3000.00", "0.00", "", "1"},
        {1020013, "h", 'k', 1020001, "FV 140/04/2024", {2024, 4, 16}, {2024, 4, 30}, "1500.00", "0.00", "", "1"},
        // The notes: PLN (two late payments and one on its due date), EUR, none linked.
        {1020021, "n", 'k', 1020001, "NO 1/06/2024", {2024, 6, 10}, {2024, 6, 24}, "66.02", "0.00", "", "1", "66.02", "",
         "0.00", 1},
        {1020022, "n", 'k', 1020003, "NO 2/06/2024", {2024, 6, 10}, {2024, 6, 24}, "7.99", "1.85", "EUR", "4.32",
         "7.99", "EUR", "1.85", 0},
        {1020023, "n", 'k', 1020002, "NO 3/06/2024", {2024, 6, 12}, {2024, 6, 26}, "25.00", "0.00", "", "1", "25.00", "",
         "0.00", 0},
    };
    Rows roz(d_.connection, "ROZRACHUNEK",
             {"ID_ROZRACHUNKU", "ID_FIRMY", "TYP_DOK", "ID_DOKUMENTU", "RODZAJ", "NUMER", "DATA_WYSTAWIENIA",
              "TERMIN_PLATNOSCI", "TYP_PLATNIKA", "ID_PLATNIKA", "WARTOSC_BRUTTO", "WARTOSC_BRUTTO_WAL", "SYM_WAL",
              "PRZELICZNIK_WAL", "FORMA_PLATNOSCI", "ID_MAGAZYNU", "ID_PRACOWNIKA", "ROZLICZONY", "KWOTA_NOTY",
              "SYM_WAL_NOTY", "KWOTA_NOTY_WAL", "PREFIKS_RACHUNKU"});
    for (const S& s : settlements)
      roz.add({s.id, d_.companyId, s.type, 0LL, "N", s.number, DateToDay(s.issued), DateToDay(s.due),
               std::string(1, s.payerType), s.payer, s.gross, s.grossCur, s.currency, s.rate, "przelew",
               d_.warehouseId, 1LL, 0LL, s.note, s.noteCurrency, s.noteCur, s.prefix});

    // The payments: (settlement, date, base amount, currency amount, the note covering it, its interest).
    struct P {
      long long id, settlement;
      CivilDate date;
      const char* amount;
      const char* amountCur;
      long long note;
      const char* interest;
    };
    // Interest is amount x rate x days / 365, also in the leap year 2024: 500.00 x 15.75 % x 30 /
    // 365 = 6.47, and 3000.00 x 15.75 % x 46 / 365 = 59.55. The days run from the due date to the
    // payment date, so a payment on the due date bears 0.00.
    const P payments[] = {
        {1020001, 1020002, {2024, 4, 30}, "500.00", "0.00", 1020021, "6.47"},    // 30 days at 15.75 %
        {1020002, 1020006, {2024, 5, 20}, "1296.00", "300.00", 1020022, "1.85"}, // 20 days at 11.25 %, in EUR
        {1020003, 1020012, {2024, 4, 15}, "3000.00", "0.00", 1020021, "59.55"},  // 46 days at 15.75 %
        {1020004, 1020013, {2024, 4, 30}, "1500.00", "0.00", 1020021, "0.00"},   // on its due date
    };
    Rows df(d_.connection, "DOKUMENT_FINANSOWY",
            {"ID_DOKUMENTU_FINANSOWEGO", "ID_FIRMY", "ID_TYPU", "NUMER", "DATA", "TYP_PLATNIKA", "ID_PLATNIKA",
             "KWOTA", "KWOTA_WAL", "SYM_WAL", "KURS_WAL", "ID_KASY", "ID_RACHUNKU_FIRMY", "NUMER_RACHUNKU",
             "ID_PRACOWNIKA", "ID_RAP", "TYTULEM", "UWAGI", "KIERUNEK", "TRYBREJESTRACJI", "DOK_ZABLOKOWANY"});
    Rows ifr(d_.connection, "INTER_FIN_ROZRACH",
             {"ID_POZYCJI", "ID_DOKUMENTU_FINANSOWEGO", "ID_ROZRACHUNKU", "ID_NOTY", "OPISPOZYCJI", "KWOTA", "KWOTA_WAL",
              "SUMA_ODSETEK", "K_POZOSTALO", "CZY_POWSTAJE_ROZRACHUNEK"});
    const long long bp = DocumentTypeId(d_.connection, "TYP_DOKUMENTU_FINANSOWEGO", "BP");
    for (const P& p : payments) {
      // The payer, currency, rate and number of a payment are taken from its settlement. The
      // settlement id must therefore be present in the table above, because s is dereferenced
      // straight after the search.
      const S* s = nullptr;
      for (const S& x : settlements)
        if (x.id == p.settlement) s = &x;
      const bool foreign = std::string(s->currency) == "EUR" || std::string(s->currency) == "USD";
      // The number is built from the id and the date without padding: payment 1020001 of
      // 30.04.2024 becomes "BP 1/4/2024".
      df.add({p.id, d_.companyId, bp, "BP " + std::to_string(p.id - 1020000) + "/" + std::to_string(p.date.month) +
                                          "/" + std::to_string(p.date.year),
              DateToDay(p.date), std::string(1, s->payerType), s->payer, p.amount, p.amountCur,
              foreign ? s->currency : "", s->rate, 0LL, 1LL, "", 1LL, 0LL, std::string("Zapłata za ") + s->number, "", "w",
              0LL, 0LL});
      // Each financial document has a single position, so both share the payment's id. This row is
      // what links the payment to the settlement and to the note that charges its interest.
      ifr.add({p.id, p.id, p.settlement, p.note, std::string(s->number), p.amount, p.amountCur, p.interest, "0.00", 1LL});
    }

    Rows war(d_.connection, "WARIANT", {"ID_WARIANTU", "ID_RAPORTU", "NAZWA", "ID_UZYTKOWNIKA"});
    Rows values(d_.connection, "WARIANT_PARAMETR", {"ID_WARIANTU", "KLUCZ", "WARTOSC"});
    using Keys = std::vector<std::pair<const char*, std::string>>;
    // Variant values are stored as text, so the interest date goes in as the decimal day number
    // and not as a formatted date.
    const std::string june = std::to_string(DateToDay(2024, 6, 30));
    // Entry i belongs to entry i of DemoDemandVariants, whose names describe these settings. Keys
    // left out of an entry are not written for that variant.
    const Keys keys[] = {
        {{"DrukujOdsetki", "1"}, {"IdTabeliOdsetek", "1"}, {"DrukujWystawiajacego", "1"}},
        {{"DrukujOdsetki", "0"}},
        {{"DrukujOdsetki", "1"}, {"IdTabeliOdsetek", "1"}, {"NaliczajZaZaplaty", "1"}, {"DrukujMonit", "1"}},
        {{"DrukujOdsetki", "0"}, {"DrukujWlasnyOpis", "1"},
         {"Opis", "Prosimy o kontakt z działem windykacji: tel. 61 852 14 20."},
         {"OpisCD", "Wpłaty dokonane po dniu wystawienia wezwania prosimy uznać za niebyłe."},
         {"DrukujAdres", "1"}, {"DrukujFirmaCD", "1"}, {"FirmaCD", "Dział Windykacji Należności"},
         {"PolozeniePlatnika", "20"}},
        {{"DrukujOdsetki", "1"}, {"IdTabeliOdsetek", "2"}, {"DataOdsetek", june}, {"IdRachunku", "2"},
         {"DrukujAdres", "2"}},
        {{"DrukujWlasnyOpis", "1"}, {"Opis", "Nota płatna w terminie 14 dni od daty otrzymania."}, {"IdRachunku", "3"},
         {"PolozeniePlatnika", "10"}},
    };
    for (std::size_t i = 0; i < DemoDemandVariants().size(); ++i) {
      const auto& v = DemoDemandVariants()[i];
      war.add({v.id, v.report, std::string(v.name), 1LL});
      for (const auto& [key, value] : keys[i]) values.add({v.id, key, value});
    }
  }

 private:
  DemoContext& d_;
};

}  // namespace
}  // namespace kv::productdb

KV_DEMO_STEP("rozrachunki: wezwania i noty odsetkowe", [](kv::productdb::DemoContext& d) {
  kv::productdb::DemandDemo(d).run();
});
