#include "db/demo/demo.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <mutex>

#include "db/demo/identifiers.h"
#include "db/demo/logo.h"
#include "db/demo/names.h"
#include "db/demo/reports.h"
#include "db/demo/vat_table.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/utf8.h"

namespace kv::productdb {

namespace {

using db::Param;

struct Step {
  std::string name;
  DemoStep run;
};
std::mutex& StepsMutex() {
  static std::mutex m;
  return m;
}
std::vector<Step>& Steps() {
  static std::vector<Step> steps;
  return steps;
}

Param Amount(const Decimal& d) { return d.toString(); }
Decimal Grosze(long long g) { return Decimal::FromUnits(g, 2); }
Decimal Round2(const Decimal& d) { return d.rounded(2); }

std::string Format(const char* pattern, long long a, long long b = 0, long long c = 0) {
  char buf[128];
  std::snprintf(buf, sizeof buf, pattern, a, b, c);
  return buf;
}

// ---------------------------------------------------------------------------------------------

struct Contractor {
  long long id;
  std::string name;
  std::string fullName;
  bool foreign = false;
  bool privatePerson = false;
  bool supplier = false;
  bool customer = false;
  long long payer = 0;
  long long group = 0;
  int termDays = 14;
};

struct Article {
  long long id;
  std::string name;
  std::string unit;
  std::string vat;
  std::string kind;  // T, U, O
  Decimal netPrice;  // 2 places
  Decimal purchasePrice;
};

struct Position {
  long long article;
  Decimal quantity;
  Decimal net, gross, netCur, grossCur;  // values of the position
  Decimal unitNet, unitGross, unitNetCur, unitGrossCur;
  Decimal discount;  // percent, negative
  std::string vat;
  std::string unit;
  std::string kind;
};

class Builder {
 public:
  Builder(db::Connection& c, int scale, std::uint64_t seed)
      : c_(c), scale_(scale), random_(seed), today_(DateToDay(2024, 6, 30)), start_(DateToDay(2024, 1, 1)) {}

  void run() {
    Dictionaries();
    Company();
    People();
    Contractors();
    Articles();
    Catalogue();
    Documents();
    Orders();
    Service();
    Marks();
  }

  DemoContext context(Random r) {
    DemoContext d{c_, r};
    d.scale = scale_;
    d.today = today_;
    d.periodStart = start_;
    d.companyId = 1;
    d.warehouseId = 1;
    d.userIds = {1, 2, 3};
    d.restrictedUserId = 3;
    for (const auto& r2 : CatalogueReports()) d.reportNumbers.push_back(r2.number);
    for (std::size_t i = 0; i < CatalogueVariants().size(); ++i) d.variantIds.push_back(static_cast<double>(i + 1));
    d.contractorCount = static_cast<long long>(contractors_.size());
    d.tradeDocumentCount = tradeDocuments_;
    d.financialDocumentCount = financialId_;
    return d;
  }

 private:
  db::Connection& c_;
  int scale_;
  Random random_;
  DayNumber today_;
  DayNumber start_;

  std::vector<Contractor> contractors_;
  std::vector<Article> articles_;
  std::vector<long long> employees_;
  std::map<std::string, long long> tradeTypes_, warehouseTypes_, financialTypes_;
  long long tradeDocuments_ = 0;
  long long financialId_ = 0;
  long long retailId_ = 0;
  std::vector<long long> bankIds_;

  // -- dictionaries -------------------------------------------------------------------------

  void Dictionaries() {
    Rows vat(c_, "STAWKA_VAT", {"KOD_VAT", "STAWKA", "NAZWA", "AKTYWNY"});
    vat.add({"23", "23.00", "Stawka podstawowa 23%", 1});
    vat.add({"8", "8.00", "Stawka obniżona 8%", 1});
    vat.add({"5", "5.00", "Stawka obniżona 5%", 1});
    vat.add({"0", "0.00", "Stawka 0%", 1});
    vat.add({"zw", "0.00", "Zwolniona", 1});
    vat.add({"--", "0.00", "Nie podlega", 1});

    Rows cur(c_, "WALUTY", {"SYM_WAL", "NAZWA", "KURS", "DATA_KURSU"});
    cur.add({"PLN", "złoty polski", "1.00000000", today_});
    cur.add({"EUR", "euro", "4.29450000", today_});
    cur.add({"USD", "dolar amerykański", "4.01230000", today_});
    cur.add({"GBP", "funt szterling", "5.07890000", today_});
    cur.add({"CZK", "korona czeska", "0.17260000", today_});

    Rows countries(c_, "KRAJE", {"SYM_KRAJU", "NAZWA", "UE"});
    for (auto [sym, name, eu] : std::vector<std::tuple<const char*, const char*, int>>{
             {"PL", "Polska", 1}, {"DE", "Niemcy", 1}, {"CZ", "Czechy", 1}, {"SK", "Słowacja", 1},
             {"LT", "Litwa", 1}, {"FR", "Francja", 1}, {"GB", "Wielka Brytania", 0},
             {"UA", "Ukraina", 0}, {"US", "Stany Zjednoczone", 0}})
      countries.add({sym, name, eu});

    Rows provinces(c_, "WOJEWODZTWO", {"ID_WOJEWODZTWA", "NAZWA"});
    long long id = 1;
    for (const char* p : names::kProvinces) provinces.add({id++, p});

    Rows banks(c_, "BANKI", {"ID_BANKU", "NAZWA", "SWIFT", "NUMER_BANKU"});
    const char* bankNames[][2] = {{"Bank Pomorski S.A.", "BPOMPLPG"},
                                  {"Bank Wielkopolski S.A.", "BWLKPLPP"},
                                  {"Bank Mazowiecki S.A.", "BMAZPLPW"},
                                  {"Bank Spółdzielczy w Lesznie", "BSLEPLP1"},
                                  {"Bank Śląski Kredytowy S.A.", "BSKRPLPK"}};
    for (std::size_t i = 0; i < std::size(bankNames); ++i) {
      long long bid = static_cast<long long>(i) + 1;
      bankSortCodes_.push_back(MakeSortCode(random_));
      banks.add({bid, bankNames[i][0], bankNames[i][1], bankSortCodes_.back()});
      bankIds_.push_back(bid);
    }

    Rows forms(c_, "FORMA_PLATNOSCI", {"ID_FORMY", "ID_FIRMY", "NAZWA", "TERMIN", "GOTOWKA"});
    forms.add({1, 1, "gotówka", 0, 1});
    forms.add({2, 1, "przelew 7 dni", 7, 0});
    forms.add({3, 1, "przelew 14 dni", 14, 0});
    forms.add({4, 1, "przelew 30 dni", 30, 0});
    forms.add({5, 1, "karta płatnicza", 0, 1});
    forms.add({6, 1, "przedpłata", 0, 0});

    Rows trade(c_, "TYP_DOKUMENTU_HANDLOWEGO", {"ID_TYPU", "ID_FIRMY", "SYGNATURA", "NAZWA", "TYP_DOKUMENTU", "KOREKTA"});
    id = 1;
    for (auto [sig, name, kind, corr] : std::vector<std::tuple<const char*, const char*, const char*, int>>{
             {"FV", "Faktura VAT", "s", 0},
             {"FVk", "Faktura VAT korygująca", "s", 1},
             {"PR", "Paragon", "s", 0},
             {"PRk", "Zwrot do paragonu", "s", 1},
             {"RZ", "Rachunek", "s", 0},
             {"FUE", "Faktura VAT WDT", "s", 0},
             {"FW", "Faktura VAT eksportowa", "s", 0},
             {"FN", "Faktura do paragonów", "s", 0},
             {"FZ", "Faktura zakupu", "z", 0},
             {"FZk", "Faktura zakupu korygująca", "z", 1},
             {"FZUE", "Faktura WNT", "z", 0},
             {"FR", "Faktura VAT RR", "z", 0},
             {"FRk", "Faktura VAT RR korygująca", "z", 1}}) {
      trade.add({id, 1, sig, name, kind, corr});
      tradeTypes_[sig] = id++;
    }

    Rows wh(c_, "TYP_DOKUMENTU_MAGAZYNOWEGO", {"ID_TYPU", "ID_FIRMY", "SYGNATURA", "NAZWA", "RODZAJ", "PRZYCHOD", "ROZCHOD"});
    id = 1;
    for (auto [sig, name, kind, in] : std::vector<std::tuple<const char*, const char*, const char*, int>>{
             {"WZ", "Wydanie zewnętrzne", "Rozchód", 0},
             {"WZk", "Korekta wydania zewnętrznego", "Korekta rozchodu", 1},
             {"PZ", "Przyjęcie zewnętrzne", "Przychód", 1},
             {"PZk", "Korekta przyjęcia zewnętrznego", "Korekta przychodu", 0},
             {"WZU", "Sprzedaż usług", "Sprzedaż usług", 0},
             {"MW", "Wydanie międzymagazynowe", "MW", 0},
             {"MP", "Przyjęcie międzymagazynowe", "MP", 1},
             {"RO", "Rozliczenie opakowań", "Opakowanie", 1}}) {
      wh.add({id, 1, sig, name, kind, in, in ? 0 : 1});
      warehouseTypes_[sig] = id++;
    }

    Rows fin(c_, "TYP_DOKUMENTU_FINANSOWEGO", {"ID_TYPU", "ID_FIRMY", "SYGNATURA", "NAZWA", "KIERUNEK", "RODZAJ_OPERACJI"});
    id = 1;
    for (auto [sig, name, dir, op] : std::vector<std::tuple<const char*, const char*, const char*, const char*>>{
             {"KP", "Kasa przyjmie", "w", "kasowa"},
             {"KW", "Kasa wypłaci", "y", "kasowa"},
             {"IW", "Inna wpłata", "w", "kasowa"},
             {"IY", "Inna wypłata", "y", "kasowa"},
             {"BP", "Bank przyjmie", "w", "bankowa"},
             {"BW", "Bank wypłaci", "y", "bankowa"},
             {"PW", "Polecenie przelewu", "y", "bankowa"},
             {"K", "Kompensata", "k", "kompensata"}}) {
      fin.add({id, 1, sig, name, dir, op});
      financialTypes_[sig] = id++;
    }

    Rows cats(c_, "KATEGORIA_ARTYKULU", {"ID_KATEGORII", "ID_MAGAZYNU", "NAZWA"});
    id = 1;
    for (const auto& g : names::kGoods) {
      if (categories_.count(g.category)) continue;
      categories_[g.category] = id;
      cats.add({id++, 1, g.category});
    }

    Rows prices(c_, "CENA", {"ID_CENY", "ID_FIRMY", "NAZWA", "BRUTTO", "DOMYSLNA"});
    prices.add({1, 1, "Detaliczna", 1, 1});
    prices.add({2, 1, "Hurtowa", 0, 0});
    prices.add({3, 1, "Dla instalatorów", 0, 0});

    Rows klas(c_, "KLASYFIKACJA_KONTRAHENTA", {"ID_KLASYFIKACJI", "ID_FIRMY", "NAZWA"});
    id = 1;
    for (const char* k : {"Hurt", "Detal", "Instalatorzy", "Budownictwo", "Instytucje"}) klas.add({id++, 1, k});
    Rows groups(c_, "GRUPA_KONTRAHENTA", {"ID_GRUPY", "ID_FIRMY", "NAZWA"});
    id = 1;
    for (const char* g : {"Cennik podstawowy", "Rabat 5%", "Rabat 10%", "Kluczowi klienci"}) groups.add({id++, 1, g});

    Rows offices(c_, "URZEDY", {"ID_URZEDU", "NAZWA", "KOD_POCZTOWY", "MIEJSCOWOSC", "ULICA_LOKAL", "ID_RACHUNKU"});
    offices.add({1, "Urząd Skarbowy Poznań-Wilda", "61-558", "Poznań", "ul. Dolna Wilda 80", 1});
    offices.add({2, "Zakład Ubezpieczeń Społecznych Oddział w Poznaniu", "61-001", "Poznań", "ul. Dworcowa 1", 2});
    Rows officeAccounts(c_, "RACHUNEK_URZEDU", {"ID_RACHUNKU", "ID_URZEDU", "ID_BANKU", "LK", "NUMER_RACHUNKU"});
    for (long long u = 1; u <= 2; ++u) {
      std::string acc = MakeAccount(random_, bankSortCodes_[0]);
      officeAccounts.add({u, u, 1, acc.substr(0, 2), acc.substr(2)});
    }

    Rows tables(c_, "TABELA_ODSETEK", {"ID_TABELI", "NAZWA"});
    tables.add({1, "Odsetki ustawowe za opóźnienie"});
    tables.add({2, "Odsetki za opóźnienie w transakcjach handlowych"});
    Rows rates(c_, "TABELA_ODSETEK_POZ", {"ID_POZYCJI", "ID_TABELI", "DATA_OD", "STOPA"});
    rates.add({1, 1, DateToDay(2020, 5, 29), "9.25"});
    rates.add({2, 1, DateToDay(2023, 10, 5), "11.25"});
    rates.add({3, 2, DateToDay(2020, 5, 29), "11.25"});
    rates.add({4, 2, DateToDay(2023, 10, 5), "15.75"});
  }

  std::vector<std::string> bankSortCodes_;
  std::map<std::string, long long> categories_;

  // -- the company ------------------------------------------------------------------------------

  void Company() {
    std::string nip = MakeNip(random_);
    Rows firma(c_, "FIRMA", {"ID_FIRMY", "NAZWA", "NAZWA_PELNA", "NIP", "REGON", "ID_ADRESU_DOM", "ID_RACHUNKU_DOM",
                             "NAGLOWEK1", "NAGLOWEK2", "LOGO_PLIK", "LOGO_OBRAZ"});
    firma.add({1, "Wolt-Pol", "Hurtownia Elektryczna Wolt-Pol Spółka z ograniczoną odpowiedzialnością", nip,
               MakeRegon(random_), 2, 1,
               "Hurtownia Elektryczna Wolt-Pol Sp. z o.o.\nul. Przemysłowa 12, 62-300 Września",
               "Sąd Rejonowy Poznań-Nowe Miasto i Wilda, VIII Wydział Gospodarczy KRS, kapitał zakładowy 50 000 zł",
               "", DemoCompanyLogo()});
    c_.executeNative("update FIRMA set LOGO_OBRAZ = cast(LOGO_OBRAZ as blob) where ID_FIRMY = 1");  // bytes, not text
    // The seat moved on 1 April 2023: the address of a day is the last one at or before it.
    Rows addr(c_, "ADRESY_FIRMY", {"ID_ADRESU", "ID_FIRMY", "RODZAJ", "DATA_OD", "MIEJSCOWOSC", "KOD_POCZTOWY", "POCZTA",
                                   "ULICA", "NR_DOMU", "NR_LOKALU", "TELEFON", "FAX", "SYM_KRAJU"});
    addr.add({1, 1, "S", DateToDay(2015, 3, 1), "Gutowo Wielkie", "62-300", "Września", "ul. Polna", "7", "",
              "61 437 22 10", "61 437 22 11", "PL"});
    addr.add({2, 1, "S", DateToDay(2023, 4, 1), "Września", "62-300", "Września", "ul. Przemysłowa", "12", "3",
              "61 437 50 00", "61 437 50 01", "PL"});
    addr.add({3, 1, "K", DateToDay(2015, 3, 1), "Poznań", "61-001", "Poznań", "skr. pocztowa", "118", "",
              "", "", "PL"});
    addr.add({4, 1, "S", DateToDay(2024, 9, 1), "Września", "62-300", "Września", "ul. Kaliska", "40", "",
              "61 437 60 00", "", "PL"});

    Rows acc(c_, "RACHUNEK_FIRMY", {"ID_RACHUNKU", "ID_FIRMY", "ID_BANKU", "LK", "NUMER_RACHUNKU", "PREFIKS", "SYM_WALUTY",
                                    "SYM_KRAJU", "NUMER_RACHUNKU2", "SYMBOL"});
    std::string pln = MakeAccount(random_, bankSortCodes_[0]);
    std::string eur = MakeAccount(random_, bankSortCodes_[1]);
    std::string pln2 = MakeAccount(random_, bankSortCodes_[2]);
    acc.add({1, 1, 1, pln.substr(0, 2), pln.substr(2), "PL", "PLN", "PL", "", "PKO"});
    acc.add({2, 1, 2, eur.substr(0, 2), eur.substr(2), "PL", "EUR", "PL", "", "EUR"});
    acc.add({3, 1, 3, pln2.substr(0, 2), pln2.substr(2), "PL", "PLN", "PL", "", "VAT"});
    // an account of virtual accounts: each contractor pays to an account number of its own
    std::string virt = MakeAccount(random_, bankSortCodes_[0]);
    acc.add({4, 1, 1, virt.substr(0, 2), virt.substr(2), "PL", "PLN", "PL", "", "WIRT"});

    Rows desks(c_, "KASY_FIRMY", {"ID_KASY", "ID_FIRMY", "SYMBOL", "NAZWA", "SYM_WAL"});
    desks.add({1, 1, "KG", "Kasa główna", "PLN"});
    desks.add({2, 1, "KE", "Kasa walutowa EUR", "EUR"});

    Rows mag(c_, "MAGAZYN", {"ID_MAGAZYNU", "ID_FIRMY", "SYMBOL", "NAZWA", "NAGLOWEK", "MIEJSCE_WYSTAWIENIA"});
    mag.add({1, 1, "MG", "Magazyn główny",
             "Hurtownia Elektryczna Wolt-Pol Sp. z o.o.\nul. Przemysłowa 12, 62-300 Września\ntel. 61 437 50 00",
             "Września"});
    mag.add({2, 1, "KR", "Magazyn Kraków",
             "Hurtownia Elektryczna Wolt-Pol Sp. z o.o. – Oddział Kraków\nul. Składowa 4, 30-716 Kraków", "Kraków"});
    mag.add({3, 1, "OP", "Magazyn opakowań zwrotnych", "", "Września"});

    Rows ecr(c_, "ECR", {"ID_ECR", "ID_FIRMY", "ID_MAGAZYNU", "NAZWA", "TYP", "PORT"});
    ecr.add({1, 1, 1, "Kasa fiskalna 1", "Drukarka fiskalna", "/dev/ttyS0"});

    Rows printers(c_, "DRUKARKA", {"ID_DRUKARKI", "NAZWA", "DOMYSLNA"});
    printers.add({1, "Biuro – laserowa", 1});
    printers.add({2, "Magazyn – igłowa", 0});
  }

  // -- users and employees ------------------------------------------------------------------

  void People() {
    Rows groups(c_, "GRUPAUZYTKOWNIKOW", {"ID_GRUPY", "ID_FIRMY", "NAZWA"});
    groups.add({1, 1, "Administratorzy"});
    groups.add({2, 1, "Księgowość"});
    groups.add({3, 1, "Magazyn"});
    Rows users(c_, "UZYTKOWNIK", {"ID_UZYTKOWNIKA", "ID_FIRMY", "NAZWA", "IMIE", "NAZWISKO", "ID_PRACOWNIKA", "AKTYWNY",
                                   "ADMINISTRATOR"});
    users.add({1, 1, "admin", "Adam", "Nowicki", 1, 1, 1});
    users.add({2, 1, "kwisniewska", "Katarzyna", "Wiśniewska", 2, 1, 0});
    users.add({3, 1, "pzielinski", "Piotr", "Zieliński", 3, 1, 0});
    Rows member(c_, "UZYTKOWNIKGRUPY", {"ID_UZYTKOWNIKA", "ID_GRUPY"});
    member.add({1, 1});
    member.add({2, 2});
    member.add({3, 3});
    Rows whGroups(c_, "INTERMAGAZYNGRUPA", {"ID_MAGAZYNU", "ID_GRUPY"});
    for (long long g = 1; g <= 2; ++g)
      for (long long m = 1; m <= 3; ++m) whGroups.add({m, g});
    whGroups.add({1, 3});

    Rows emp(c_, "PRACOWNIK", {"ID_PRACOWNIKA", "ID_FIRMY", "ID_UZYTKOWNIKA", "IMIE_1", "IMIE_2", "NAZWISKO", "PESEL",
                               "KOD_PRACOWNIKA", "NR_EWIDENCYJNY", "ID_RACHUNKU"});
    Rows empAddr(c_, "ADRESY_PRACOWNIKA", {"ID_ADRESU", "ID_PRACOWNIKA", "DATA_OD", "KOD_POCZTOWY", "MIEJSCOWOSC", "ULICA",
                                           "NR_DOMU", "NR_LOKALU"});
    Rows empAcc(c_, "RACHUNEK_PRACOWNIKA", {"ID_RACHUNKU", "ID_PRACOWNIKA", "ID_BANKU", "LK", "NUMER_RACHUNKU"});
    struct E {
      const char* first;
      const char* last;
      bool female;
    };
    const E people[] = {{"Adam", "Nowicki", false},      {"Katarzyna", "Wiśniewska", true},
                        {"Piotr", "Zieliński", false},   {"Małgorzata", "Dąbrowska", true},
                        {"Łukasz", "Wróblewski", false}, {"Żaneta", "Sikora", true},
                        {"Grzegorz", "Pawłowski", false}, {"Agnieszka", "Kaczmarek", true}};
    long long addrId = 1;
    for (std::size_t i = 0; i < std::size(people); ++i) {
      long long id = static_cast<long long>(i) + 1;
      CivilDate birth{static_cast<int>(random_.between(1965, 1998)), static_cast<int>(random_.between(1, 12)),
                      static_cast<int>(random_.between(1, 28))};
      std::string acc = MakeAccount(random_, bankSortCodes_[random_.between(0, 4)]);
      emp.add({id, 1, id <= 3 ? id : 0, people[i].first, "", people[i].last,
               MakePesel(random_, birth, people[i].female), Format("P%03lld", id), Format("%lld/2015", id), id});
      empAcc.add({id, id, 1, acc.substr(0, 2), acc.substr(2)});
      const auto& city = random_.pick(names::kCities);
      empAddr.add({addrId++, id, DateToDay(2015, 1, 1), std::string(city.postalPrefix) + "-" + Format("%03lld", random_.between(1, 999)),
                   city.name, random_.pick(names::kStreets), Format("%lld", random_.between(1, 120)),
                   random_.chance(40) ? Format("%lld", random_.between(1, 40)) : std::string()});
      if (i % 3 == 1)  // some moved later: the address of a date is the one valid then
        empAddr.add({addrId++, id, DateToDay(2022, 7, 1), "62-300", "Września", "ul. Kościuszki",
                     Format("%lld", random_.between(1, 60)), ""});
      employees_.push_back(id);
    }
  }

  // -- contractors ------------------------------------------------------------------------------

  void Contractors() {
    int count = std::max(40, scale_ / 8);
    Rows kon(c_, "KONTRAHENT",
             {"ID_KONTRAHENTA", "ID_FIRMY", "NAZWA", "NAZWA_PELNA", "NIP", "PESEL", "REGON", "CZY_FIRMA", "PLATNIK_VAT",
              "VAT_CZYNNY", "SYM_KRAJU", "KOD_POCZTOWY", "MIEJSCOWOSC", "ULICA_LOKAL", "WOJEWODZTWO",
              "KOD_POCZTOWY_KOR", "MIEJSCOWOSC_KOR", "ULICA_LOKAL_KOR", "TELEFON_FIRMOWY", "ADRES_EMAIL",
              "KTORY_MAIL_DO_RAPORTOW", "ID_KLASYFIKACJI", "ID_GRUPY", "ID_PLATNIKA", "ID_HANDLOWCA", "ID_RACHUNKU",
              "ID_TAB_ODS", "KOD_KONTRAHENTA", "KOD_KRESKOWY", "RAKS_KOD_KONTRAHENTA", "WYROZNIK", "DOSTAWCA",
              "ODBIORCA", "KONTRAHENTUE", "ZABLOKOWANY", "BLOKOWANIE", "POKAZUJ_OSTRZEZENIE", "OSTRZEZENIE",
              "FORMA_PLATNOSCI", "TERMIN_NALEZNOSCI", "TERMIN_ZOBOWIAZAN", "LIMIT_KUPIECKI", "DOMYSLNY_RABAT",
              "PROGRAM_LOJALNOSCIOWY", "POLE1", "POLE2", "UWAGI"});
    Rows contacts(c_, "KONTAKT", {"ID_KONTAKTU", "ID_KONTRAHENTA", "IMIE", "NAZWISKO", "TYTUL", "STANOWISKO", "TEL",
                                  "TEL_KOM", "E_MAIL", "E_MAIL_DW", "DOMYSLNY"});
    Rows places(c_, "MIEJSCE_DOSTAWY", {"ID_MIEJSCA_DOSTAWY", "ID_KONTRAHENTA", "NAZWA", "KOD_POCZTOWY", "MIEJSCOWOSC",
                                        "ULICA_LOKAL", "SYM_KRAJU", "DOMYSLNE"});
    Rows accounts(c_, "RACHUNEK_KONTRAHENTA", {"ID_RACHUNKU", "ID_KONTRAHENTA", "ID_BANKU", "LK", "NUMER_RACHUNKU",
                                               "PREFIKS", "SYM_WALUTY"});
    Random r = random_.fork("kontrahenci");
    long long contactId = 1, placeId = 1, accountId = 1;
    for (int i = 0; i < count; ++i) {
      Contractor k;
      k.id = i + 1;
      std::string nip, pesel, street, postal, cityName, province, country = "PL", email;
      bool eu = false;
      if (i == 0) {  // retail sales: the receipts' buyer
        k.name = "Sprzedaż detaliczna";
        k.fullName = "Sprzedaż detaliczna";
        k.privatePerson = true;
        k.customer = true;
        cityName = "Września";
        postal = "62-300";
        province = "wielkopolskie";
        retailId_ = k.id;
      } else if (i % 25 == 7 && !names::kForeignContractors.empty()) {
        const auto& f = names::kForeignContractors[static_cast<std::size_t>(i / 25) % names::kForeignContractors.size()];
        k.name = std::string(f.name).substr(0, 50);
        k.fullName = f.name;
        if (i / 25 >= static_cast<int>(names::kForeignContractors.size()))
          k.fullName += Format(" – Niederlassung %lld", i / 25);
        k.foreign = true;
        k.customer = true;
        k.supplier = r.chance(30);
        eu = true;
        country = f.country;
        cityName = f.city;
        postal = f.postalCode;
        street = f.street;
        nip = std::string(f.vatPrefix) + Format("%09lld", r.between(100000000, 999999999));
        email = "office@" + Format("firma%lld", k.id) + ".eu";
      } else if (i % 6 == 5) {  // a private person
        const auto& p = r.pick(names::kFirstNames);
        std::string surname = r.pick(names::kSurnames);
        if (p.female) surname = names::Feminine(surname);
        k.name = std::string(p.first) + " " + surname;
        k.fullName = k.name;
        k.privatePerson = true;
        k.customer = true;
        CivilDate birth{static_cast<int>(r.between(1950, 2002)), static_cast<int>(r.between(1, 12)),
                        static_cast<int>(r.between(1, 28))};
        pesel = MakePesel(r, birth, p.female);
      } else {
        std::string stem = r.pick(names::kCompanyStems);
        std::string trade = r.pick(names::kCompanyTrades);
        std::string form = r.pick(names::kCompanyForms);
        std::string owner;
        if (form.empty() || form == "s.c.") {
          const auto& p = r.pick(names::kFirstNames);
          std::string surname = r.pick(names::kSurnames);
          owner = std::string(p.first) + " " + (p.female ? names::Feminine(surname) : surname);
        }
        k.name = stem + (i > 40 ? Format("-%lld", i) : std::string()) + (form.empty() ? "" : " " + form);
        k.fullName = trade + " „" + stem + "”" + (owner.empty() ? "" : " " + owner) + (form.empty() ? "" : " " + form);
        k.customer = r.chance(85);
        k.supplier = !k.customer || r.chance(25);
        nip = MakeNip(r);
      }
      if (!k.foreign && i != 0) {
        const auto& city = r.pick(names::kCities);
        cityName = city.name;
        province = city.province;
        postal = std::string(city.postalPrefix) + "-" + Format("%03lld", r.between(1, 999));
        street = std::string(r.pick(names::kStreets)) + " " + Format("%lld", r.between(1, 150)) +
                 (r.chance(30) ? Format("/%lld", r.between(1, 30)) : std::string());
        email = (k.privatePerson ? "klient" : "biuro") + Format("%lld", k.id) + "@example.pl";
      }
      k.group = r.chance(40) ? r.between(2, 4) : 1;
      k.termDays = r.pick(std::vector<int>{7, 14, 14, 30});
      if (!k.privatePerson && !k.foreign && i > 10 && r.chance(8)) k.payer = r.between(2, std::max(2, i - 1));
      bool blocked = i > 0 && r.chance(4);
      bool warning = i > 0 && r.chance(5);
      long long account = 0;
      if (!k.privatePerson && i != 0) {
        std::string acc = MakeAccount(r, bankSortCodes_[static_cast<std::size_t>(r.between(0, 4))]);
        account = accountId++;
        accounts.add({account, k.id, r.between(1, 5), acc.substr(0, 2), acc.substr(2), "PL", k.foreign ? "EUR" : "PLN"});
      }
      std::string corrStreet, corrPostal, corrCity;
      if (!k.privatePerson && r.chance(10)) {
        corrStreet = "skr. pocztowa " + Format("%lld", r.between(1, 400));
        corrPostal = postal;
        corrCity = cityName;
      }
      kon.add({k.id, 1, k.name, k.fullName, nip, pesel, k.privatePerson || k.foreign ? std::string() : MakeRegon(r),
               k.privatePerson ? 0 : 1, k.privatePerson ? 0 : 1, k.privatePerson ? 0 : 1, country, postal, cityName,
               street, province, corrPostal, corrCity, corrStreet,
               k.privatePerson ? std::string() : Format("%lld %03lld %02lld", r.between(12, 91), r.between(100, 999),
                                                        r.between(10, 99)),
               email, r.between(0, 4), r.between(1, 5), k.group, k.payer, static_cast<long long>(r.between(1, 8)),
               // The FK code of 1-9999 and the accounting program's code: the contractor's part of an
               // account ("00036"), which the variant's templates put after the synthetic account.
               account, r.chance(20) ? 2 : 1, k.id, Ean13(590000000000LL + k.id), Format("%05lld", k.id), r.chance(20) ? "VIP" : std::string(), k.supplier ? 1 : 0,
               k.customer ? 1 : 0, eu ? 1 : 0, blocked ? 1 : 0, blocked && r.chance(50) ? 1 : 0, warning ? 1 : 0,
               warning ? "Kontrahent zalega z płatnościami – sprzedaż tylko za gotówkę." : "",
               k.privatePerson ? "gotówka" : "przelew " + Format("%lld", k.termDays) + " dni", k.termDays, 30,
               Amount(Grosze(r.between(0, 20) * 500000)), Amount(k.group == 3 ? Decimal(10) : k.group == 2 ? Decimal(5) : Decimal(0)),
               r.chance(15) ? 1 : 0, r.chance(30) ? "Region " + std::string(province) : std::string(), "", ""});
      if (!k.privatePerson && i != 0) {
        int n = static_cast<int>(r.between(0, 3));
        for (int c = 0; c < n; ++c) {
          const auto& p = r.pick(names::kFirstNames);
          std::string surname = r.pick(names::kSurnames);
          if (p.female) surname = names::Feminine(surname);
          contacts.add({contactId, k.id, p.first, surname, p.female ? "Pani" : "Pan",
                        r.pick(std::vector<std::string>{"Kierownik zakupów", "Księgowa", "Właściciel", "Zaopatrzeniowiec"}),
                        Format("%lld %03lld %02lld", r.between(12, 91), r.between(100, 999), r.between(10, 99)),
                        Format("%03lld %03lld %03lld", r.between(500, 799), r.between(100, 999), r.between(100, 999)),
                        Format("kontakt%lld@example.pl", contactId), c == 0 && r.chance(30) ? "ksiegowosc@example.pl" : "",
                        c == 0 ? 1 : 0});
          ++contactId;
        }
        if (r.chance(25))
          places.add({placeId++, k.id, "Budowa – " + std::string(r.pick(names::kStreets)), postal, cityName, street,
                      country, 1});
      }
      contractors_.push_back(k);
    }
  }

  // -- articles -----------------------------------------------------------------------------------

  void Articles() {
    int count = std::max(60, scale_ / 15);
    Random r = random_.fork("artykuly");
    Rows art(c_, "ARTYKUL",
             {"ID_ARTYKULU", "ID_MAGAZYNU", "ID_KATEGORII", "NAZWA", "NAZWA2", "NAZWA_ORYG", "INDEKS_KATALOGOWY",
              "INDEKS_HANDLOWY", "KOD_KRESKOWY", "PKWIU", "SWWKU", "KOD_CN", "PLU", "RODZAJ", "VAT_SPRZEDAZY",
              "VAT_ZAKUPU", "ID_JEDNOSTKI", "ID_JEDNOSTKI_SPRZ", "ID_JEDNOSTKI_ZAK", "JED_WAGI", "WAGA", "LOKALIZACJA",
              "NAZWA_CERTYFIKATU", "CENA_ZAKUPU_NETTO", "CENA_ZAKUPU_BRUTTO", "ID_CENY_DOM", "STAN", "ZAREZERWOWANO",
              "ILOSC_EDYTOWANA", "ZABLOKOWANY", "KOSZT_KGO", "STAWKA_AKCYZY"});
    Rows units(c_, "JEDNOSTKA", {"ID_JEDNOSTKI", "ID_ARTYKULU", "SKROT", "PRZELICZNIK"});
    Rows prices(c_, "CENA_ARTYKULU", {"ID_ARTYKULU", "ID_CENY", "CENA_NETTO", "CENA_BRUTTO", "SYM_WAL", "PRZELICZNIK"});
    Rows groupList(c_, "CENNIK_INDYWIDUALNY", {"ID_CENNIKA", "ID_ARTYKULU", "ID_GRUPY", "SPRZEDAZ_ZAKUP",
                                                "NAZWA_ARTYKULU", "INDEKS", "CENA_NETTO"});
    Rows ownList(c_, "CENNIK_KONTRAHENTA", {"ID_CENNIKA", "ID_ARTYKULU", "ID_KONTRAHENTA", "SPRZEDAZ_ZAKUP",
                                             "NAZWA_ARTYKULU", "INDEKS", "CENA_NETTO"});
    long long unitId = 1, listId = 1, ownId = 1;
    std::size_t goods = names::kGoods.size();
    for (int i = 0; i < count; ++i) {
      const auto& g = names::kGoods[static_cast<std::size_t>(i) % goods];
      Article a;
      a.id = i + 1;
      std::string variant = i < static_cast<int>(goods) ? "" : r.pick(names::kGoodVariants);
      std::string full = std::string(g.name) + (variant.empty() ? "" : " " + variant);
      if (i >= static_cast<int>(goods) * 2) full += Format(" (%lld)", i / static_cast<int>(goods));
      // the name field holds 40 characters, the rest goes to the continuation
      std::string name = full, name2;
      if (utf8::Length(full) > 40) {
        name = std::string(utf8::Left(full, 40));
        name2 = full.substr(name.size());
      }
      a.name = name;
      a.unit = g.unit;
      a.vat = g.vat;
      a.kind = std::string(g.kind) == "Usługa" ? "U" : std::string(g.kind) == "Opakowanie" ? "O" : "T";
      long long base = g.netPriceGrosze;
      a.netPrice = Grosze(base + r.between(-base / 5, base / 5));
      a.purchasePrice = Round2(a.netPrice * Decimal::FromUnits(r.between(62, 85), 2));
      Decimal rate = DemoVatRate(a.vat);
      Decimal gross = Round2(a.netPrice * (Decimal(100) + rate) / Decimal(100));
      units.add({unitId, 0, a.unit, "1.000000"});
      long long baseUnit = unitId++;
      long long saleUnit = baseUnit;
      if (a.kind == "T" && r.chance(20)) {
        units.add({unitId, a.id, a.unit == "m" ? "krążek" : "karton", a.unit == "m" ? "100.000000" : "12.000000"});
        saleUnit = unitId++;
      }
      bool weighed = a.kind == "T" && r.chance(60);
      art.add({a.id, 1, categories_[g.category], a.name, name2, full, Format("EL-%05lld", a.id),
               Format("H%06lld", 100000 + a.id * 7), a.kind == "U" ? std::string() : Ean13(590123400000LL + a.id),
               a.kind == "U" ? "43.21.10.0" : "27.33.13.0", a.kind == "U" ? "" : "3613-1", a.kind == "U" ? "" : "8536 69 90",
               a.id, g.kind, a.vat, a.vat, baseUnit, saleUnit, baseUnit, weighed ? "kg" : "",
               weighed ? Decimal::FromUnits(r.between(5, 25000), 3).toString() : "0.000",
               a.kind == "U" ? "" : Format("R%02lld-P%lld", r.between(1, 20), r.between(1, 6)),
               r.chance(10) ? "Certyfikat zgodności CE nr " + Format("%lld/2023", a.id) : std::string(),
               Amount(a.purchasePrice), Amount(Round2(a.purchasePrice * (Decimal(100) + rate) / Decimal(100))), 1,
               a.kind == "U" ? "0.0000" : Decimal(r.between(0, 900)).toString(4), "0.0000", "0.0000",
               r.chance(3) ? 1 : 0, WasteCost(g.category, r).toString(4), "0.0000"});
      prices.add({a.id, 1, Amount(a.netPrice), Amount(gross), "PLN", "1.00000000"});
      Decimal whole = Round2(a.netPrice * Decimal::FromUnits(90, 2));
      prices.add({a.id, 2, Amount(whole), Amount(Round2(whole * (Decimal(100) + rate) / Decimal(100))), "PLN", "1.00000000"});
      Decimal inst = Round2(a.netPrice * Decimal::FromUnits(85, 2));
      prices.add({a.id, 3, Amount(inst), Amount(Round2(inst * (Decimal(100) + rate) / Decimal(100))), "PLN", "1.00000000"});
      if (a.kind == "T" && r.chance(15))
        groupList.add({listId++, a.id, 4, 0, "Kl. " + std::string(utf8::Left(a.name, 30)),
                       Format("KK-%05lld", a.id), Amount(inst)});
      if (a.kind == "T" && r.chance(8) && contractors_.size() > 2)
        ownList.add({ownId++, a.id, r.between(2, static_cast<long long>(contractors_.size())), 0,
                     "Wg umowy: " + std::string(utf8::Left(a.name, 25)), Format("U/%05lld", a.id),
                     Amount(inst)});
      articles_.push_back(a);
    }
  }

  // Electrical equipment carries the cost of its disposal (koszt gospodarowania odpadami).
  static Decimal WasteCost(const std::string& category, Random& r) {
    if (category != "Oświetlenie" && category != "Aparatura" && category != "Przedłużacze" && category != "Narzędzia")
      return Decimal();
    return Decimal::FromUnits(r.between(5, 30), 2);
  }

  // -- report catalogue, variants, per-user settings ---------------------------------------------

  void Catalogue() {
    Rows rap(c_, "RAPORT", {"ID_RAPORTU", "NAZWA", "SYMBOL", "OPIS", "CRYSTAL", "WARIANTY", "TEKSTOWY", "SZYBKIZGRAFIKA",
                            "RODZAJ_EDOK", "PLIK", "ZAPISANY_DO_BAZY", "ID_UZYTKOWNIKA", "CZY_FILTR", "CZY_PORZADEK",
                            "ALIAS_PORZADKU", "KOLUMNA_FILTRA", "TEKST_DODATKOWY", "PAR_ID_FIRMY", "PAR_ID_MAGAZYNU",
                            "PAR_ID_OBIEKTU", "PAR_ZAKRES_OD", "PAR_ZAKRES_DO", "PAR_OPIS_ZAKRESU"});
    for (const auto& r : CatalogueReports()) {
      bool outside = r.kind == 1 || r.kind == 4 || r.kind == 5;
      rap.add({r.number, r.name, r.kind == 3 ? Format("Generator_%lld", r.number) : std::string(),
               *r.description ? std::string(r.description) : std::string("Wydruk „") + r.name + "”.", r.kind, r.variants,
               r.textModes, r.textModes == 1 ? 1 : 0, r.archiveKind, r.file, 0, r.kind == 3 ? 1 : 0, outside ? 1 : 0,
               outside ? 1 : 0, outside ? "a" : "", outside ? "a.id_kontrahenta" : "", "", outside ? 1 : 0, 0, 0,
               outside ? 1 : 0, outside ? 1 : 0, outside ? 1 : 0});
    }
    Rows menu(c_, "INTER_RAPORTMENU", {"ID_MENU", "ID_RAPORTU", "KOLEJNOSC", "FLAGI"});
    for (const auto& p : CataloguePlaces()) menu.add({p.place, p.report, p.order, 0});
    Rows war(c_, "WARIANT", {"ID_WARIANTU", "ID_RAPORTU", "NAZWA", "ID_UZYTKOWNIKA"});
    long long id = 1;
    std::map<int, long long> firstVariant;
    for (const auto& v : CatalogueVariants()) {
      war.add({id, v.report, v.name, 1});
      firstVariant.emplace(v.report, id);
      ++id;
    }
    Rows settings(c_, "INTER_RAPORT_UZYTKOWNIK", {"ID_UZYTKOWNIKA", "ID_RAPORTU", "IL_KOPII", "DRUKARKA",
                                                  "ZAPYTAJOWARIANT", "NIEPYTAJODRUKARKE", "ID_WARIANTU"});
    settings.add({1, 1, 2, "<Drukarka domyślna>", 0, 0, firstVariant[1]});
    settings.add({1, 5, 1, "<Drukarka domyślna>", 0, 1, firstVariant[5]});
    settings.add({1, 111, 1, "Biuro – laserowa", 0, 0, firstVariant[111] + 1});
    settings.add({2, 1, 1, "Biuro – laserowa", 1, 0, firstVariant[1] + 1});
    settings.add({2, 10, 1, "<Drukarka domyślna>", 0, 0, firstVariant[10]});
    settings.add({3, 3, 3, "Magazyn – igłowa", 0, 0, firstVariant[3]});
    Rows fav(c_, "RAPORT_UZYTKOWNIKA", {"ID_RAPORTU", "ID_UZYTKOWNIKA"});
    fav.add({10, 2});
    fav.add({104, 2});
    fav.add({21, 1});
  }

  // -- documents ----------------------------------------------------------------------------------

  struct Numbering {
    std::map<std::string, int> counters;
    std::string next(const std::string& symbol, DayNumber day) {
      int& n = counters[symbol + "/" + std::to_string(MonthOf(day))];
      ++n;
      return symbol + " " + std::to_string(n) + "/" + Format("%02lld", MonthOf(day)) + "/" + std::to_string(YearOf(day));
    }
  };

  struct Settlement {
    long long id;
    long long document;
    std::string number;
    DayNumber date;
    DayNumber due;
    long long payer;
    Decimal gross, grossCur;
    std::string currency;
    Decimal rate;
    bool receivable;
    bool cash;
  };

  void Documents() {
    const long long n = scale_;
    Random r = random_.fork("dokumenty");
    Rows dh(c_, "DOKUMENT_HANDLOWY",
            {"ID_DOKUMENTU_HANDLOWEGO", "ID_FIRMY", "ID_MAGAZYNU", "ID_TYPU", "ID_KONTRAHENTA", "ID_PLATNIKA",
             "TYP_PLATNIKA", "ID_PRACOWNIKA", "ID_UZYTKOWNIKA", "NUMER", "NUMER_PARAGONU", "KONTRAHENT", "TYP_DOKUMENTU",
             "DATA_WYSTAWIENIA", "DATA_SPRZEDAZY", "DATA_OTRZYMANIA", "TERMIN_PLAT", "MIEJSCE", "FORMA_PLATNOSCI",
             "RODZAJ_PLAT", "UWAGI", "ODEBRAL", "TRYBREJESTRACJI", "DOK_HANDLOWY", "DOK_KOREKTY", "DOK_WAL", "SYM_WAL",
             "PRZELICZNIK_WAL", "DATA_KURSU", "ZRODLO_KURSU", "OBLICZANIE_WG_CEN", "WARTOSC_NETTO", "WARTOSC_BRUTTO",
             "WARTOSC_NETTO_WAL", "WARTOSC_BRUTTO_WAL", "RAZEM_ZAPLACONO", "RAZEM_ZAPLACONO_WAL", "BRUTTO_NALEZNE",
             "BRUTTO_NALEZNE_WAL", "ID_DOK_KORYGOWANEGO", "ID_DOK_ORYGINALNEGO", "ID_RACHUNKU_FIRMY", "MP",
             "KOD_KRESKOWY", "ROZLICZONY", "FISKALNY_OK", "DATA_OST_ROZLICZENIA"});
    Rows dm(c_, "DOKUMENT_MAGAZYNOWY",
            {"ID_DOK_MAGAZYNOWEGO", "ID_FIRMY", "ID_MAGAZYNU", "ID_TYPU", "ID_KONTRAHENTA", "ID_PRACOWNIKA",
             "ID_DOKUMENTU_HANDLOWEGO", "ID_DOK_KORYGOWANEGO", "ID_DOK_ORYGINALNEGO", "NUMER", "DATA", "DATA_VAT",
             "PRZYCHOD", "ROZCHOD", "BRUTTO_NETTO", "WARTOSC_NETTO", "WARTOSC_BRUTTO", "PRZELICZNIK_WAL_VAT",
             "DATA_KURS_WAL_VAT", "TRYBREJESTRACJI", "DOK_KOREKTY", "ODEBRAL", "UWAGI", "KOD_KRESKOWY"});
    Rows pos(c_, "POZYCJA_DOKUMENTU_MAGAZYNOWEGO",
             {"ID_POZ_DOK_MAG", "ID_DOK_MAGAZYNOWEGO", "ID_DOK_HANDLOWEGO", "ID_ARTYKULU", "LP", "RODZAJ_POZYCJI",
              "RODZAJ_ARTYKULU", "OPIS", "JEDNOSTKA", "PRZELICZNIK", "ILOSC", "KOD_VAT", "CENA_NETTO", "CENA_BRUTTO",
              "CENA_NETTO_WAL", "CENA_BRUTTO_WAL", "RABAT", "RABAT2", "WARTOSC_NETTO", "WARTOSC_BRUTTO",
              "WARTOSC_NETTO_WAL", "WARTOSC_BRUTTO_WAL", "DATA_VAT", "DATA_WAZNOSCI", "NR_SERII",
              "OPAKOWANIA_PRZYJETO", "OPAKOWANIA_WYDANO", "OPIS_CENY", "ID_POZ_ORYGINALNEJ", "ID_POZ_KORYGOWANEJ",
              "POZ_KOREKTY", "TRYBREJESTRACJI"});
    Rows serial(c_, "KOD_EGZEMPLARZA", {"ID_KODU", "ID_POZYCJI_DOK_MAG", "ID_POZYCJI_ZAMOWIENIA", "KOD_EGZEMPLARZA"});

    Numbering numbers;
    long long whId = 0, posId = 0, serialId = 0;
    struct Issued {
      long long id;
      std::string number;
      DayNumber date;
      long long contractor;
      std::vector<std::pair<long long, Position>> positions;  // position id, values
      std::string currency;
      Decimal rate;
    };
    constexpr std::size_t kCorrectable = 500;
    std::vector<Issued> invoices;  // sales invoices that a correction may correct
    std::vector<Settlement> settlements;
    std::vector<std::pair<DayNumber, Decimal>> cashSales;  // receipts paid in cash: day, gross

    std::vector<const Contractor*> customers, suppliers, companies;
    for (const auto& k : contractors_) {
      if (k.customer && k.id != retailId_) customers.push_back(&k);
      if (k.supplier) suppliers.push_back(&k);
    }
    if (suppliers.empty()) suppliers.push_back(&contractors_.back());
    std::vector<const Article*> goods, packaging;
    for (const auto& a : articles_) (a.kind == "O" ? packaging : goods).push_back(&a);

    const long long days = today_ - start_ + 1;
    for (long long i = 0; i < n; ++i) {
      long long id = i + 1;
      DayNumber date = static_cast<DayNumber>(start_ + (i * days) / n);
      int roll = static_cast<int>(r.between(1, 100));
      std::string sig;
      if (roll <= 58) sig = "FV";
      else if (roll <= 73) sig = "PR";
      else if (roll <= 78) sig = "RZ";
      else if (roll <= 84 && !invoices.empty()) sig = "FVk";
      else sig = "FZ";
      const Contractor* k = nullptr;
      if (sig == "PR") {
        k = r.chance(80) ? &contractors_[0] : customers[static_cast<std::size_t>(r.between(0, static_cast<long long>(customers.size()) - 1))];
      } else if (sig == "FZ") {
        k = suppliers[static_cast<std::size_t>(r.between(0, static_cast<long long>(suppliers.size()) - 1))];
      } else if (sig == "FVk") {
        k = nullptr;
      } else {
        k = customers[static_cast<std::size_t>(r.between(0, static_cast<long long>(customers.size()) - 1))];
        if (sig == "FV" && k->foreign) sig = "FUE";
        if (sig == "RZ" && k->foreign) sig = "FV";
      }
      const Issued* corrected = nullptr;
      if (sig == "FVk") {
        corrected = &invoices[static_cast<std::size_t>(r.between(0, static_cast<long long>(invoices.size()) - 1))];
        k = &contractors_[static_cast<std::size_t>(corrected->contractor - 1)];
      }
      bool sale = sig != "FZ";
      bool grossBased = sig == "PR" || sig == "RZ";
      std::string currency = sig == "FUE" ? "EUR" : corrected ? corrected->currency : "";
      Decimal rate = currency.empty() ? Decimal(1)
                                      : corrected ? corrected->rate
                                                  : Decimal::FromUnits(42500 + r.between(0, 900), 4);
      bool cash = sig == "PR" || (sale && k->privatePerson) || (sig != "FVk" && r.chance(15));
      std::string payment = cash ? (sig == "PR" && r.chance(35) ? "karta płatnicza" : "gotówka")
                                 : "przelew " + std::to_string(k->termDays) + " dni";
      DayNumber due = cash ? date : static_cast<DayNumber>(date + k->termDays);
      long long employee = employees_[static_cast<std::size_t>(r.between(0, 3))];
      std::string number = numbers.next(sig == "FUE" ? "FV" : sig, date);

      // positions
      std::vector<Position> lines;
      std::vector<Position> after;  // a correction's rows of the state after, beside its reversal rows
      if (corrected) {
        // a return of part of the corrected invoice's first positions: each position's reversal row
        // (kind P: its quantity, its values negated) and its row of the state after (kind R: what
        // is kept); the difference is the return. The positions not returned follow, each with its
        // reversal row and the same row after, so that the correction holds the invoice's state
        // after it.
        std::size_t count = std::min<std::size_t>(corrected->positions.size(), static_cast<std::size_t>(r.between(1, 2)));
        for (std::size_t p = 0; p < count; ++p) {
          const Position& was = corrected->positions[p].second;
          Decimal back = was.quantity > Decimal(1)
                             ? Decimal(r.between(1, std::max<long long>(1, was.quantity.toInt() / 2)))
                             : was.quantity;
          Decimal share = back / was.quantity;
          Position reversal = was;
          reversal.net = -was.net;
          reversal.gross = -was.gross;
          reversal.netCur = -was.netCur;
          reversal.grossCur = -was.grossCur;
          lines.push_back(reversal);
          Position kept = was;
          kept.quantity = was.quantity - back;
          kept.net = was.net - Round2(was.net * share);
          kept.gross = was.gross - Round2(was.gross * share);
          kept.netCur = was.netCur - Round2(was.netCur * share);
          kept.grossCur = was.grossCur - Round2(was.grossCur * share);
          after.push_back(kept);
        }
      } else {
        int count = static_cast<int>(sig == "PR" ? r.between(1, 4) : r.between(1, 7));
        for (int p = 0; p < count; ++p) {
          const Article* a = goods[static_cast<std::size_t>(r.between(0, static_cast<long long>(goods.size()) - 1))];
          lines.push_back(MakePosition(r, *a, grossBased, currency, rate, sale && k->group > 1));
        }
        if (sig == "FV" && !packaging.empty() && r.chance(6))
          lines.push_back(MakePosition(r, *packaging[static_cast<std::size_t>(r.between(0, static_cast<long long>(packaging.size()) - 1))],
                                       false, currency, rate, false));
      }
      // The document's totals are those of its VAT table, computed from each rate's sums.
      std::vector<VatPosition> vatPositions;
      for (const auto& l : lines) vatPositions.push_back({l.vat, l.net, l.gross, l.netCur, l.grossCur});
      for (const auto& l : after) vatPositions.push_back({l.vat, l.net, l.gross, l.netCur, l.grossCur});
      const VatTable table = VatTableOf(vatPositions, grossBased, currency.empty() ? Decimal(0) : rate);
      const Decimal net = table.net, gross = table.gross, netCur = table.netCur, grossCur = table.grossCur;
      long long typeId = tradeTypes_[sig];
      std::string kind = sig == "FVk" ? "ks" : sale ? "s" : "z";
      long long payer = k->payer ? k->payer : k->id;
      bool paidAtOnce = cash;
      dh.add({id, 1, 1, typeId, k->id, payer, "k", employee, employee <= 3 ? employee : 1, number,
              sig == "PR" ? number : std::string(), k->fullName, kind, date, date, sale ? 0 : date, due,
              "Września", payment, PaymentSign(kind),
              corrected ? "Zwrot towaru przez nabywcę – reklamacja" : r.chance(10) ? "Towar odebrany osobiście." : "",
              sale && !k->privatePerson ? std::string(r.pick(names::kFirstNames).first) + " " + r.pick(names::kSurnames)
                                        : std::string(),
              0, 1, corrected ? 1 : 0, currency.empty() ? 0 : 1, currency, rate.toString(8),
              currency.empty() ? 0 : date - 1, 0, grossBased ? "Brutto" : "Netto", Amount(net), Amount(gross),
              Amount(netCur), Amount(grossCur), Amount(paidAtOnce ? gross : Decimal()),
              Amount(paidAtOnce ? grossCur : Decimal()), Amount(gross), Amount(grossCur),
              corrected ? corrected->id : 0, corrected ? corrected->id : id, currency.empty() ? 1 : 2,
              !currency.empty() || gross < Decimal(15000) ? 0 : (r.chance(40) ? 1 : 0), Ean13(200000000000LL + id),
              paidAtOnce ? 1 : 0, sig == "PR" ? 1 : 0, paidAtOnce ? date : 0});

      // the warehouse document of the trade document, and the positions
      ++whId;
      std::string whSig = corrected ? "WZk" : sale ? "WZ" : "PZ";
      dm.add({whId, 1, 1, warehouseTypes_[whSig], k->id, employee, id, 0, 0, numbers.next(whSig, date), date, date,
              sale && !corrected ? 0 : 1, sale && !corrected ? 1 : 0, grossBased ? "Brutto" : "Netto", Amount(net),
              Amount(gross), rate.toString(8), currency.empty() ? 0 : date - 1, 0, corrected ? 1 : 0, "", "",
              Ean13(210000000000LL + whId)});
      Issued issued{id, number, date, k->id, {}, currency, rate};
      int lp = 0;
      for (std::size_t p = 0; p < lines.size(); ++p) {
        const Position& l = lines[p];
        ++posId;
        ++lp;
        long long original = corrected ? corrected->positions[p].first : posId;
        DayNumber expiry = l.kind == "T" && r.chance(10) ? static_cast<DayNumber>(date + r.between(180, 720)) : 0;
        pos.add({posId, whId, id, l.article, lp, (sale && !corrected) ? "R" : "P", l.kind,
                 r.chance(8) ? "Dostawa na budowę przy " + std::string(r.pick(names::kStreets)) : std::string(), l.unit,
                 "1.000000", l.quantity.toString(6), l.vat, Amount(l.unitNet), Amount(l.unitGross), Amount(l.unitNetCur),
                 Amount(l.unitGrossCur), l.discount.toString(2), "0.00", Amount(l.net), Amount(l.gross), Amount(l.netCur),
                 Amount(l.grossCur), date, expiry, expiry ? Format("S%lld/%lld", YearOf(date), posId) : std::string(),
                 l.kind == "O" ? l.quantity.toString(4) : "0.0000", "0.0000",
                 grossBased ? "cena detaliczna" : "cena hurtowa", original, corrected ? original : 0, corrected ? 1 : 0,
                 0});
        if (l.kind == "T" && r.chance(4)) serial.add({++serialId, posId, 0, Format("SN%08lld", posId * 13)});
        issued.positions.push_back({posId, l});
        // The row after the correction, beside its reversal row, with its description and dates.
        if (corrected) {
          const Position& a = after[p];
          ++posId;
          pos.add({posId, whId, id, a.article, ++lp, "R", a.kind, std::string(), a.unit, "1.000000",
                   a.quantity.toString(6), a.vat, Amount(a.unitNet), Amount(a.unitGross), Amount(a.unitNetCur),
                   Amount(a.unitGrossCur), a.discount.toString(2), "0.00", Amount(a.net), Amount(a.gross),
                   Amount(a.netCur), Amount(a.grossCur), date, expiry,
                   expiry ? Format("S%lld/%lld", YearOf(date), posId - 1) : std::string(),
                   a.kind == "O" ? a.quantity.toString(4) : "0.0000", "0.0000",
                   grossBased ? "cena detaliczna" : "cena hurtowa", original, original, 1, 0});
        }
      }
      for (std::size_t p = lines.size(); corrected && p < corrected->positions.size(); ++p) {
        const auto& [original, l] = corrected->positions[p];
        for (const bool reversal : {true, false}) {
          const Decimal sign(reversal ? -1 : 1);
          ++posId;
          pos.add({posId, whId, id, l.article, ++lp, reversal ? "P" : "R", l.kind, std::string(), l.unit, "1.000000",
                   l.quantity.toString(6), l.vat, Amount(l.unitNet), Amount(l.unitGross), Amount(l.unitNetCur),
                   Amount(l.unitGrossCur), l.discount.toString(2), "0.00", Amount(sign * l.net),
                   Amount(sign * l.gross), Amount(sign * l.netCur), Amount(sign * l.grossCur), date, 0, std::string(),
                   l.kind == "O" ? l.quantity.toString(4) : "0.0000", "0.0000",
                   grossBased ? "cena detaliczna" : "cena hurtowa", original, original, 1, 0});
        }
      }
      // Corrections correct recent invoices: keep the last ones only.
      if (sig == "FV" || sig == "FUE") {
        if (invoices.size() < kCorrectable) invoices.push_back(std::move(issued));
        else invoices[static_cast<std::size_t>(id) % kCorrectable] = std::move(issued);
      }

      if (sig == "PR" && payment == "gotówka") cashSales.push_back({date, gross});
      if (sig != "PR")
        settlements.push_back({id, id, number, date, due, payer, gross, grossCur, currency, rate, sale, cash});
    }
    tradeDocuments_ = n;
    Finance(settlements, cashSales);
    // What remains to pay on each document, as its settlement has it.
    c_.execute("update DOKUMENT_HANDLOWY set POZOSTALO = (select round(r.WARTOSC_BRUTTO - isnull((select sum(i.KWOTA) "
               "from INTER_FIN_ROZRACH i where i.ID_ROZRACHUNKU = r.ID_ROZRACHUNKU), 0), 2) from ROZRACHUNEK r where "
               "r.TYP_DOK = 'h' and r.ID_DOKUMENTU = DOKUMENT_HANDLOWY.ID_DOKUMENTU_HANDLOWEGO) where exists (select 1 "
               "from ROZRACHUNEK r where r.TYP_DOK = 'h' and r.ID_DOKUMENTU = DOKUMENT_HANDLOWY.ID_DOKUMENTU_HANDLOWEGO)");
  }

  Position MakePosition(Random& r, const Article& a, bool grossBased, const std::string& currency, const Decimal& rate,
                        bool discounted) {
    Position p;
    p.article = a.id;
    p.unit = a.unit;
    p.vat = a.vat;
    p.kind = a.kind;
    p.quantity = a.kind == "O" ? Decimal(r.between(1, 4))
                 : a.unit == "m" ? Decimal(r.between(5, 200))
                 : a.unit == "godz." ? Decimal(r.between(2, 16))
                                     : Decimal(r.between(1, 24));
    p.discount = discounted && a.kind != "O" ? Decimal(-static_cast<long long>(r.pick(std::vector<int>{3, 5, 10}))) : Decimal(0);
    Decimal vat = DemoVatRate(a.vat);
    Decimal hundred(100);
    Decimal price = a.netPrice;  // net unit price in PLN, 2 places
    if (!currency.empty()) price = Round2(price / rate);  // priced in the currency
    Decimal unitNet = price;
    Decimal unitGross = Round2(price * (hundred + vat) / hundred);
    Decimal net, gross;
    if (grossBased) {
      Decimal after = Round2(unitGross * (hundred + p.discount) / hundred);
      gross = Round2(after * p.quantity);
      net = gross - Round2(gross * vat / (hundred + vat));
    } else {
      Decimal after = Round2(unitNet * (hundred + p.discount) / hundred);
      net = Round2(after * p.quantity);
      gross = net + Round2(net * vat / hundred);
    }
    if (currency.empty()) {
      p.unitNet = unitNet;
      p.unitGross = unitGross;
      p.net = net;
      p.gross = gross;
    } else {
      p.unitNetCur = unitNet;
      p.unitGrossCur = unitGross;
      p.netCur = net;
      p.grossCur = gross;
      p.unitNet = Round2(unitNet * rate);
      p.unitGross = Round2(unitGross * rate);
      p.net = Round2(net * rate);
      p.gross = p.net + Round2((gross - net) * rate);
    }
    return p;
  }

  // -- settlements and financial documents ------------------------------------------------------

  void Finance(const std::vector<Settlement>& settlements, const std::vector<std::pair<DayNumber, Decimal>>& cashSales) {
    Random r = random_.fork("finanse");
    Rows roz(c_, "ROZRACHUNEK", {"ID_ROZRACHUNKU", "ID_FIRMY", "TYP_DOK", "ID_DOKUMENTU", "RODZAJ", "NUMER",
                                 "DATA_WYSTAWIENIA", "TERMIN_PLATNOSCI", "TYP_PLATNIKA", "ID_PLATNIKA", "WARTOSC_BRUTTO",
                                 "WARTOSC_BRUTTO_WAL", "SYM_WAL", "PRZELICZNIK_WAL", "FORMA_PLATNOSCI", "ID_MAGAZYNU",
                                 "ID_PRACOWNIKA", "ROZLICZONY"});
    Rows df(c_, "DOKUMENT_FINANSOWY", {"ID_DOKUMENTU_FINANSOWEGO", "ID_FIRMY", "ID_TYPU", "NUMER", "DATA",
                                       "TYP_PLATNIKA", "ID_PLATNIKA", "KWOTA", "KWOTA_WAL", "SYM_WAL", "KURS_WAL",
                                       "ID_KASY", "ID_RACHUNKU_FIRMY", "NUMER_RACHUNKU", "ID_PRACOWNIKA", "ID_RAP",
                                       "TYTULEM", "UWAGI", "KIERUNEK", "TRYBREJESTRACJI", "DOK_ZABLOKOWANY"});
    Rows ifr(c_, "INTER_FIN_ROZRACH", {"ID_POZYCJI", "ID_DOKUMENTU_FINANSOWEGO", "ID_ROZRACHUNKU", "OPISPOZYCJI",
                                       "KWOTA", "KWOTA_WAL", "SUMA_ODSETEK", "K_POZOSTALO", "CZY_POWSTAJE_ROZRACHUNEK"});
    Numbering numbers;
    long long ifrId = 0;
    // Cash and bank reports: one per cash desk or account and month, numbered 1..6 by month.
    struct Book {
      Decimal in, out;
    };
    std::map<std::pair<long long, int>, Book> books;  // (report kind: 1 PLN desk, 2 EUR desk, 3 bank), month
    auto reportId = [](long long book, DayNumber day) { return (book - 1) * 6 + MonthOf(day); };

    auto addFinancial = [&](const std::string& sig, DayNumber day, const std::string& payerType, long long payer,
                            const Decimal& amount, const Decimal& amountCur, const std::string& currency,
                            const Decimal& rate, const std::string& title) {
      long long id = ++financialId_;
      bool bank = sig == "BP" || sig == "BW" || sig == "PW";
      bool incoming = sig == "KP" || sig == "IW" || sig == "BP";
      long long book = bank ? 3 : currency == "EUR" ? 2 : 1;
      Book& b = books[{book, MonthOf(day)}];
      Decimal inBook = currency == "EUR" && !bank ? amountCur : amount;
      (incoming ? b.in : b.out) += inBook;
      df.add({id, 1, financialTypes_[sig], numbers.next(sig, day), day, payerType, payer, Amount(amount),
              Amount(amountCur), currency, rate.toString(8), bank ? 0 : (currency == "EUR" ? 2 : 1), bank ? 1 : 0,
              "", employees_[static_cast<std::size_t>(r.between(0, 3))], reportId(book, day), title, "",
              incoming ? "w" : "y", 0, 0});
      return id;
    };

    long long rozId = 0;
    for (const auto& s : settlements) {
      ++rozId;
      const Contractor& k = contractors_[static_cast<std::size_t>(s.payer - 1)];
      Decimal paid, paidCur;
      roz.add({rozId, 1, "h", s.document, s.receivable ? "N" : "Z", s.number, s.date, s.due, "k", s.payer,
               Amount(s.gross), Amount(s.grossCur), s.currency, s.rate.toString(8),
               s.cash ? "gotówka" : "przelew", 1, 1, 0});
      std::string title = "Zapłata za " + s.number;
      if (s.cash) {
        // paid in cash at once: a cash voucher of the whole amount
        std::string sig = s.receivable ? (s.gross < Decimal() ? "KW" : "KP") : "KW";
        Decimal amount = Abs(s.gross), cur = Abs(s.grossCur);
        long long f = addFinancial(sig, s.date, "k", s.payer, amount, cur, s.currency, s.rate, title);
        ifr.add({++ifrId, f, rozId, s.number + " z dnia " + DayToIso(s.date), Amount(s.gross), Amount(s.grossCur), "0.00",
                 "0.00", 1});
        continue;
      }
      if (!r.chance(72)) continue;  // unpaid: still open at the end of the period
      DayNumber when = static_cast<DayNumber>(s.date + r.between(1, k.termDays + 15));
      if (when > today_) continue;
      bool partial = r.chance(18);
      paid = partial ? Round2(s.gross * Decimal::FromUnits(r.between(20, 80), 2)) : s.gross;
      paidCur = partial ? Round2(s.grossCur * Decimal::FromUnits(50, 2)) : s.grossCur;
      std::string sig = s.receivable ? (s.gross < Decimal() ? "BW" : "BP") : "BW";
      long long f = addFinancial(sig, when, "k", s.payer, Abs(paid), Abs(paidCur), s.currency, s.rate, title);
      ifr.add({++ifrId, f, rozId, s.number + " z dnia " + DayToIso(s.date), Amount(paid), Amount(paidCur), "0.00",
               Amount(s.gross - paid), 1});
    }
    // receipts paid in cash: one cash voucher for each day's takings
    std::map<DayNumber, Decimal> takings;
    for (const auto& [day, gross] : cashSales) takings[day] += gross;
    for (const auto& [day, sum] : takings)
      addFinancial("KP", day, "k", retailId_, sum, Decimal(), "", Decimal(1), "Utarg z paragonów z dnia " + DayToIso(day));
    // payouts to employees and payments to offices
    int extra = std::max(6, scale_ / 40);
    for (int i = 0; i < extra; ++i) {
      DayNumber day = static_cast<DayNumber>(start_ + r.between(0, today_ - start_));
      if (i % 3 == 2) {
        addFinancial("BW", day, "u", 1 + i % 2, Grosze(r.between(50000, 900000)), Decimal(), "", Decimal(1),
                     i % 2 ? "Składki ZUS za " + Format("%02lld/2024", MonthOf(day)) : "Zaliczka na podatek VAT-7");
      } else {
        std::string sig = i % 3 == 0 ? "KW" : "IY";
        long long who = employees_[static_cast<std::size_t>(r.between(0, static_cast<long long>(employees_.size()) - 1))];
        addFinancial(sig, day, "p", who, Grosze(r.between(5000, 80000)), Decimal(), "", Decimal(1),
                     sig == "KW" ? "Zaliczka na zakup materiałów biurowych" : "Zwrot kosztów delegacji");
      }
    }
    // a few cash movements in euro, with their own voucher numbering
    for (int i = 0; i < std::max(2, scale_ / 100); ++i) {
      DayNumber day = static_cast<DayNumber>(start_ + r.between(0, today_ - start_));
      Decimal cur = Grosze(r.between(10000, 200000));
      Decimal rate = Decimal::FromUnits(42800 + r.between(0, 600), 4);
      addFinancial(i % 2 ? "KW" : "KP", day, "k",
                   contractors_[static_cast<std::size_t>(r.between(1, static_cast<long long>(contractors_.size()) - 1))].id,
                   Round2(cur * rate), cur, "EUR", rate, i % 2 ? "Wypłata zaliczki w euro" : "Wpłata za towar w euro");
    }
    // the reports of the cash desks and the bank account, month by month
    Rows rkb(c_, "RAPORT_KAS_BANK", {"ID_RAP", "ID_FIRMY", "RODZAJ", "ID_KASY", "ID_RACHUNKU", "NUMER", "DATA_OD",
                                     "DATA_DO", "DATA", "SALDO_OTWARCIA", "WPLYW", "WYPLYW", "SALDO_KONCOWE", "SYM_WAL"});
    for (long long book = 1; book <= 3; ++book) {
      Decimal balance = book == 1 ? Grosze(500000) : book == 2 ? Grosze(100000) : Grosze(12000000);
      for (int month = 1; month <= 6; ++month) {
        DayNumber from = DateToDay(2024, month, 1), to = DateToDay(2024, month + 1, 0);
        const Book& b = books[{book, month}];
        Decimal end = balance + b.in - b.out;
        rkb.add({(book - 1) * 6 + month, 1, book == 3 ? "B" : "K", book == 3 ? 0 : book, book == 3 ? 1 : 0,
                 Format(book == 3 ? "WB %lld/%lld" : "RK %lld/%lld", month, 2024) + (book == 2 ? " EUR" : ""), from, to,
                 to, Amount(balance), Amount(b.in), Amount(b.out), Amount(end), book == 2 ? "EUR" : "PLN"});
        balance = end;
      }
    }
  }

  // -- orders and service -------------------------------------------------------------------------

  void Orders() {
    Random r = random_.fork("zamowienia");
    Rows z(c_, "ZAMOWIENIE", {"ID_ZAMOWIENIA", "ID_FIRMY", "ID_MAGAZYNU", "ID_KONTRAHENTA", "ID_PRACOWNIKA", "TYP",
                              "NUMER", "NR_ZAMOWIENIA_KLIENTA", "DATA", "DATA_REALIZACJI", "WARTOSC_NETTO",
                              "WARTOSC_BRUTTO", "SYM_WAL", "ZALICZKA", "INTERNETOWE", "UWAGI", "DOK_ZABLOKOWANY"});
    Rows p(c_, "POZYCJA_ZAMOWIENIA", {"ID_POZYCJI_ZAMOWIENIA", "ID_ZAMOWIENIA", "ID_ARTYKULU", "TYP", "TRYBREJESTRACJI",
                                      "JEDNOSTKA", "ZAMOWIONO", "ZREALIZOWANO", "ZAREZERWOWANO", "DO_REZERWACJI",
                                      "CENA_NETTO", "CENA_BRUTTO", "NARZUT", "KOD_VAT", "OPIS"});
    Numbering numbers;
    long long posId = 0;
    int count = std::max(5, scale_ / 10);
    for (int i = 0; i < count; ++i) {
      long long id = i + 1;
      int type = r.chance(70) ? 1 : 2;
      DayNumber day = static_cast<DayNumber>(start_ + r.between(0, today_ - start_));
      const Contractor& k = contractors_[static_cast<std::size_t>(r.between(1, static_cast<long long>(contractors_.size()) - 1))];
      Decimal net, gross;
      int lines = static_cast<int>(r.between(1, 5));
      for (int l = 0; l < lines; ++l) {
        const Article& a = articles_[static_cast<std::size_t>(r.between(0, static_cast<long long>(articles_.size()) - 1))];
        Decimal qty = Decimal(r.between(1, 30));
        Decimal done = r.chance(50) ? qty : Decimal(r.between(0, qty.toInt()));
        Decimal unitGross = Round2(a.netPrice * (Decimal(100) + DemoVatRate(a.vat)) / Decimal(100));
        net += Round2(qty * a.netPrice);
        gross += Round2(qty * unitGross);
        p.add({++posId, id, a.id, type, 0, a.unit, qty.toString(4), done.toString(4),
               type == 1 ? (qty - done).toString(4) : "0.0000", "0.0000", Amount(a.netPrice), Amount(unitGross), "0.00",
               a.vat, ""});
      }
      z.add({id, 1, 1, k.id, employees_[0], type, numbers.next(type == 1 ? "ZO" : "ZD", day),
             type == 1 && r.chance(40) ? Format("ZAM/%lld/%lld", r.between(1, 900), 2024) : std::string(), day,
             static_cast<DayNumber>(day + r.between(3, 30)), Amount(net), Amount(gross), "", "0.00",
             type == 1 && r.chance(10) ? 1 : 0, "", 0});
    }
  }

  void Service() {
    Random r = random_.fork("serwis");
    Rows dev(c_, "SERWIS_URZADZENIE", {"ID_URZADZENIA", "ID_KONTRAHENTA", "NAZWA", "NR_FABRYCZNY", "NR_SERYJNY",
                                       "DATA_PRODUKCJI", "DATA_SPRZEDAZY", "DATA_PRZEGLADU_OST"});
    Rows order(c_, "SERWIS_ZLECENIE", {"ID_SERWIS_ZLECENIE", "ID_FIRMY", "ID_MAGAZYNU", "ID_KONTRAHENTA", "ID_URZADZENIA",
                                       "ID_UZYTKOWNIKA", "NUMER", "NR_ZEWNETRZNY", "DATA_ZLECENIA", "DATA_PRZYJECIA",
                                       "DATA_ZAKONCZENIA", "OPIS_USTERKI", "OPIS_NAPRAWY", "KOD_KRESKOWY", "GWARANCJA"});
    Rows cost(c_, "SERWIS_POZYCJA_KOSZTORYSU", {"ID_POZYCJI_KOSZTORYSU", "ID_SERWIS_ZLECENIE", "ID_ARTYKULU", "JEDNOSTKA",
                                                "ILOSC", "CENA_NETTO", "CENA_BRUTTO", "KOD_VAT", "FAKTUROWANA"});
    Numbering numbers;
    const char* devices[] = {"Agregat prądotwórczy 3 kW", "Wkrętarka akumulatorowa 18 V", "Miernik izolacji",
                             "Naświetlacz LED 50 W", "Stacja lutownicza"};
    const char* faults[] = {"Urządzenie nie uruchamia się.", "Uszkodzony przewód zasilający.",
                            "Przegrzewa się po kilku minutach pracy.", "Pęknięta obudowa."};
    long long costId = 0;
    int count = std::max(3, scale_ / 40);
    for (int i = 0; i < count; ++i) {
      long long id = i + 1;
      const Contractor& k = contractors_[static_cast<std::size_t>(r.between(1, static_cast<long long>(contractors_.size()) - 1))];
      DayNumber day = static_cast<DayNumber>(start_ + r.between(0, today_ - start_ - 10));
      dev.add({id, k.id, r.pick(devices), Format("F%07lld", id * 31), Format("SN-%06lld", id * 97),
               DateToDay(2022, static_cast<int>(r.between(1, 12)), 1), DateToDay(2023, static_cast<int>(r.between(1, 12)), 15),
               r.chance(50) ? DateToDay(2024, 1, 10) : 0});
      bool done = r.chance(60);
      order.add({id, 1, 1, k.id, id, 1, numbers.next("ZS", day), r.chance(30) ? Format("RMA %lld", id + 400) : std::string(),
                 day, day, done ? static_cast<DayNumber>(day + r.between(2, 9)) : 0, r.pick(faults),
                 done ? "Wymieniono uszkodzony podzespół, urządzenie sprawdzone." : "", Ean13(300000000000LL + id),
                 r.chance(40) ? 1 : 0});
      for (int l = 0; l < static_cast<int>(r.between(1, 3)); ++l) {
        const Article& a = articles_[static_cast<std::size_t>(r.between(0, static_cast<long long>(articles_.size()) - 1))];
        cost.add({++costId, id, a.id, a.unit, Decimal(r.between(1, 3)).toString(4), Amount(a.netPrice),
                  Amount(Round2(a.netPrice * (Decimal(100) + DemoVatRate(a.vat)) / Decimal(100))), a.vat, 0});
      }
    }
  }

  // -- records ticked by the administrator ------------------------------------------------------

  void Marks() {
    Rows z(c_, "ZAZNACZONE", {"ID_AUTO", "ID", "UZYCIE", "ID_SESJI"});
    long long id = 0;
    for (long long d = 1; d <= std::min<long long>(5, tradeDocuments_); ++d) z.add({++id, d, 4, 1});
    for (long long k = 2; k <= std::min<long long>(4, static_cast<long long>(contractors_.size())); ++k) z.add({++id, k, 120, 1});
    for (long long f = 1; f <= std::min<long long>(2, financialId_); ++f) z.add({++id, f, 3, 1});
    z.add({++id, 2, 120, 2});
  }
};

}  // namespace

Rows::Rows(db::Connection& connection, const std::string& table, const std::vector<std::string>& columns)
    : connection_(connection), columns_(columns.size()) {
  sql_ = "insert into " + table + " (";
  for (std::size_t i = 0; i < columns.size(); ++i) sql_ += (i ? ", " : "") + columns[i];
  sql_ += ") values (";
  for (std::size_t i = 0; i < columns.size(); ++i) sql_ += i ? ", ?" : "?";
  sql_ += ")";
}

void Rows::add(const std::vector<db::Param>& values) {
  if (values.size() != columns_)
    throw db::DbError("DEMO", "dane demonstracyjne: " + std::to_string(values.size()) + " wartości dla " +
                                  std::to_string(columns_) + " kolumn w „" + sql_ + "”");
  connection_.execute(sql_, values);
}

std::string NextDocumentNumber(db::Connection& connection, const std::string& table, const std::string& kind,
                               DayNumber day) {
  char suffix[16];
  std::snprintf(suffix, sizeof suffix, "/%02d/%04d", MonthOf(day), YearOf(day));
  const std::string prefix = kind + " ";
  auto rs = connection.queryNative(
      "select max(cast(substr(NUMER, length(?) + 1, length(NUMER) - length(?) - length(?)) as integer)) from " + table +
          " where NUMER like ? || '%' || ?",
      {prefix, prefix, std::string(suffix), prefix, std::string(suffix)});
  long long last = rs->next() && !rs->text(0).empty() ? std::stoll(rs->text(0)) : 0;
  return prefix + std::to_string(last + 1) + suffix;
}

long long DocumentTypeId(db::Connection& connection, const std::string& table, const std::string& signature) {
  auto rs = connection.queryNative("select ID_TYPU from " + table + " where SYGNATURA = ?", {signature});
  return rs->next() ? std::stoll(rs->text(0)) : 0;
}

void AddDemoReceipt(db::Connection& connection, long long id, long long tradeDocument, long long contractor,
                    DayNumber day, const std::string& series, long long number, const std::string& net,
                    const std::string& gross) {
  char numer[64];
  std::snprintf(numer, sizeof numer, "%s %lld/%02d/%04d", series.c_str(), number, MonthOf(day), YearOf(day));
  Rows dm(connection, "DOKUMENT_MAGAZYNOWY",
          {"ID_DOK_MAGAZYNOWEGO", "ID_FIRMY", "ID_MAGAZYNU", "ID_TYPU", "ID_KONTRAHENTA", "ID_PRACOWNIKA",
           "ID_DOKUMENTU_HANDLOWEGO", "ID_DOK_ORYGINALNEGO", "NUMER", "DATA", "DATA_VAT", "PRZYCHOD", "ROZCHOD",
           "BRUTTO_NETTO", "WARTOSC_NETTO", "WARTOSC_BRUTTO"});
  dm.add({id, 1, 1, DocumentTypeId(connection, "TYP_DOKUMENTU_MAGAZYNOWEGO", "PZ"), contractor, 2, tradeDocument, id,
          std::string(numer), static_cast<long long>(day), static_cast<long long>(day), 1, 0, "Netto", net, gross});
}

bool RegisterDemoStep(std::string name, DemoStep step) {
  std::lock_guard lock(StepsMutex());
  auto& steps = Steps();
  steps.push_back({std::move(name), std::move(step)});
  std::stable_sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) { return a.name < b.name; });
  return true;
}

void GenerateDemo(db::Connection& connection, int scale, std::uint64_t seed) {
  db::Transaction tx(connection);
  Builder builder(connection, scale, seed);
  builder.run();
  std::vector<Step> steps;
  {
    std::lock_guard lock(StepsMutex());
    steps = Steps();
  }
  Random base(seed);
  for (const auto& step : steps) {
    DemoContext context = builder.context(base.fork(step.name));
    step.run(context);
  }
  tx.commit();
}

}  // namespace kv::productdb
