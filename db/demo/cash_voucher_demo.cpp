// Demo rows of the cash voucher (reports 110 and 111): the options of its variants, so that the demo
// prints it in its usual forms ("Standardowy", and "Z pozycjami dokumentu" with the positions), and
// vouchers with fixed ids from 1110001 (db/demo/cash_voucher_demo.h) for what the generated ones do
// not show: other receipts (IW) of a contractor and of an employee, an office paying in and paid
// out, additional fields of "Dokument_finansowy" with a variant printing two of them, a long
// position text with line breaks, a private person with a stored NIP, and a payout dated before the
// employee's first address.
#include "db/demo/cash_voucher_demo.h"

#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "db/demo/demo.h"
#include "db/demo/identifiers.h"
#include "platform/runtime/datetime.h"

namespace kv::productdb {

const std::vector<DemoDocumentInfo>& DemoCashVouchers() {
  static const std::vector<DemoDocumentInfo> vouchers = {
      {1110001, 111, "IW od kontrahenta: bez kasy w nagłówku"},
      {1110002, 111, "IW od pracownika"},
      {1110003, 111, "KP od urzędu"},
      {1110004, 111, "KW dla urzędu"},
      {1110001, 111, "IW z dwoma polami dodatkowymi", {}, kDowodPolaDodatkowe},
      {1110005, 111, "KP z pozycją opisaną w 150 znakach z podziałami wierszy", {}, "Z pozycjami dokumentu"},
      {1110006, 111, "KP od osoby prywatnej z zapisanym NIP-em: bez wiersza NIP"},
      {1110007, 111, "KW dla pracownika sprzed jego pierwszego adresu: ostrzeżenie, puste wiersze adresu"},
  };
  return vouchers;
}

namespace {

using db::Param;

constexpr long long kOsobaPrywatna = 1110001;
constexpr long long kPracownik = 1110001;
constexpr long long kWariantPola = 1110001;

std::optional<std::string> Tekst(db::Connection& c, const std::string& sql, const std::vector<Param>& params = {}) {
  auto rs = c.query(sql, params);
  if (!rs->next() || rs->isNull(0)) return std::nullopt;
  return rs->text(0);
}

// The options of the catalogue's variants of 110 and 111.
void OpcjeWariantow(DemoContext& d) {
  std::vector<std::pair<double, std::string>> variants;
  auto rs = d.connection.query("select ID_WARIANTU, NAZWA from WARIANT where ID_RAPORTU in (110, 111) order by ID_WARIANTU");
  while (rs->next()) variants.emplace_back(std::stod(rs->text(0)), rs->text(1));
  rs.reset();
  Rows values(d.connection, "WARIANT_PARAMETR", {"ID_WARIANTU", "KLUCZ", "WARTOSC"});
  for (const auto& [id, name] : variants) {
    const bool positions = name.find("pozycj") != std::string::npos;
    for (auto [key, value] : std::vector<std::pair<const char*, const char*>>{
             {"DrukujPozycjeKPKW", positions ? "1" : "0"},
             {"DrukujWWalucie", "0"},
             {"DrukujPracownika", "1"},
             {"BezPodpisow", "0"},
             {"DrukujLogo", "1"},
             {"PolaDodatkowe", "1000000000"}})
      values.add({id, key, value});
  }
}

struct Dowod {
  long long id;
  const char* sygnatura;
  CivilDate dzien;
  const char* typPlatnika;
  long long platnik;
  const char* kwota;
  const char* tytul;
};

void DowodyPokazowe(DemoContext& d) {
  db::Connection& c = d.connection;
  // A contractor of the generated ones (the first after retail sales), an employee and the offices.
  const long long kontrahent = std::stoll(Tekst(c, "select min(ID_KONTRAHENTA) from KONTRAHENT where ID_KONTRAHENTA > 1")
                                              .value_or("2"));
  Rows(c, "KONTRAHENT",
       {"ID_KONTRAHENTA", "ID_FIRMY", "NAZWA", "NAZWA_PELNA", "NIP", "PESEL", "CZY_FIRMA", "PLATNIK_VAT", "SYM_KRAJU",
        "KOD_POCZTOWY", "MIEJSCOWOSC", "ULICA_LOKAL", "ADRES_EMAIL", "KTORY_MAIL_DO_RAPORTOW", "ODBIORCA"})
      .add({kOsobaPrywatna, d.companyId, "Kowalski Jan", "Jan Kowalski", MakeNip(d.random),
            MakePesel(d.random, {1980, 1, 1}, false), 0, 0, "PL",
            "62-300", "Września", "ul. Lipowa 4", "jan.kowalski@example.pl", 0, 1});
  Rows(c, "PRACOWNIK", {"ID_PRACOWNIKA", "ID_FIRMY", "IMIE_1", "NAZWISKO", "PESEL", "KOD_PRACOWNIKA"})
      .add({kPracownik, d.companyId, "Bartosz", "Jabłoński", MakePesel(d.random, {1995, 3, 8}, false), "BJ"});
  Rows(c, "ADRESY_PRACOWNIKA",
       {"ID_ADRESU", "ID_PRACOWNIKA", "DATA_OD", "KOD_POCZTOWY", "MIEJSCOWOSC", "ULICA", "NR_DOMU", "NR_LOKALU"})
      .add({kPracownik, kPracownik, DateToDay(2024, 6, 1), "62-300", "Września", "ul. Kościelna", "14", ""});

  const std::vector<Dowod> dowody = {
      {1110001, "IW", {2024, 6, 3}, "k", kontrahent, "250.00", "Zwrot kaucji za palety"},
      {1110002, "IW", {2024, 6, 4}, "p", 3, "120.50", "Zwrot niewykorzystanej zaliczki"},
      {1110003, "KP", {2024, 6, 5}, "u", 1, "1804.00", "Zwrot nadpłaty podatku VAT"},
      {1110004, "KW", {2024, 6, 6}, "u", 2, "2412.37", "Składki ZUS za 05/2024"},
      {1110005, "KP", {2024, 6, 7}, "k", kontrahent, "3690.00", "Zapłata za dostawę i montaż"},
      {1110006, "KP", {2024, 6, 10}, "k", kOsobaPrywatna, "89.99", "Zapłata za paragon PA 512/06/2024"},
      {1110007, "KW", {2024, 5, 20}, "p", kPracownik, "300.00", "Zaliczka na zakup materiałów biurowych"},
  };
  Rows df(c, "DOKUMENT_FINANSOWY",
          {"ID_DOKUMENTU_FINANSOWEGO", "ID_FIRMY", "ID_TYPU", "NUMER", "DATA", "TYP_PLATNIKA", "ID_PLATNIKA", "KWOTA",
           "KWOTA_WAL", "SYM_WAL", "KURS_WAL", "ID_KASY", "ID_RACHUNKU_FIRMY", "NUMER_RACHUNKU", "ID_PRACOWNIKA",
           "TYTULEM", "UWAGI", "KIERUNEK", "TRYBREJESTRACJI", "DOK_ZABLOKOWANY"});
  for (const Dowod& x : dowody) {
    const DayNumber dzien = DateToDay(x.dzien);
    const std::string sygnatura = x.sygnatura;
    const bool wplata = sygnatura == "KP" || sygnatura == "IW";
    df.add({x.id, d.companyId, DocumentTypeId(c, "TYP_DOKUMENTU_FINANSOWEGO", sygnatura),
            NextDocumentNumber(c, "DOKUMENT_FINANSOWY", sygnatura, dzien), dzien, x.typPlatnika, x.platnik, x.kwota,
            "0.00", "", "1.00000000", 1, 0, "", 2, x.tytul, "", wplata ? "w" : "y", 0, 0});
  }
  // A position whose description runs over 150 characters in three lines.
  Rows(c, "INTER_FIN_ROZRACH",
       {"ID_POZYCJI", "ID_DOKUMENTU_FINANSOWEGO", "ID_ROZRACHUNKU", "OPISPOZYCJI", "KWOTA", "KWOTA_WAL", "SUMA_ODSETEK",
        "K_POZOSTALO", "CZY_POWSTAJE_ROZRACHUNEK"})
      .add({1110001LL, 1110005LL, 0LL,
            "Zapłata za dostawę opraw oświetleniowych LED do hali magazynowej nr 2 \r\n"
            "wraz z montażem i uruchomieniem instalacji \r\nna podstawie protokołu odbioru z dnia 05.06.2024 r.",
            "3690.00", "0.00", "0.00", "0.00", 0});

  // Additional fields of the financial documents: three in use, one no longer; values on a few
  // vouchers; a variant of 111 printing the first and the fourth.
  Rows pola(c, "POLE_DODATKOWE_DEFINICJA", {"TABELA", "POZYCJA", "NAZWA", "AKTYWNY"});
  for (auto [pozycja, nazwa, aktywne] : std::vector<std::tuple<int, const char*, int>>{
           {1, "Numer pokwitowania", 1}, {2, "Kasjer", 1}, {3, "Dawny numer kasy", 0}, {4, "Projekt", 1}})
    pola.add({"Dokument_finansowy", pozycja, nazwa, aktywne});
  Rows wartosci(c, "POLE_DODATKOWE_WARTOSC", {"TABELA", "ID_OBIEKTU", "POZYCJA", "WARTOSC"});
  for (auto [dowod, pozycja, wartosc] : std::vector<std::tuple<long long, int, const char*>>{
           {1110001, 1, "PK/2024/117"}, {1110001, 2, "Anna Lis"}, {1110001, 3, "K-01"}, {1110001, 4, "Hala nr 2"},
           {1110003, 1, "PK/2024/118"}, {1110003, 4, "Rozliczenia podatkowe"}, {1110005, 2, "Anna Lis"}})
    wartosci.add({"Dokument_finansowy", dowod, pozycja, wartosc});
  Rows(c, "WARIANT", {"ID_WARIANTU", "ID_RAPORTU", "NAZWA", "ID_UZYTKOWNIKA"})
      .add({kWariantPola, 111, kDowodPolaDodatkowe, 1});
  Rows parametry(c, "WARIANT_PARAMETR", {"ID_WARIANTU", "KLUCZ", "WARTOSC"});
  for (auto [klucz, wartosc] : std::vector<std::pair<const char*, const char*>>{{"DrukujPozycjeKPKW", "0"},
                                                                                {"DrukujWWalucie", "0"},
                                                                                {"DrukujPracownika", "1"},
                                                                                {"BezPodpisow", "0"},
                                                                                {"DrukujLogo", "1"},
                                                                                {"PolaDodatkowe", "1001000000"}})
    parametry.add({kWariantPola, klucz, wartosc});

  // The vouchers the administrator marked for a group run (code 3): the office's in and out.
  long long kolejny = std::stoll(Tekst(c, "select max(ID_AUTO) from ZAZNACZONE").value_or("0"));
  Rows zaznaczone(c, "ZAZNACZONE", {"ID_AUTO", "ID", "UZYCIE", "ID_SESJI"});
  const double admin = d.userIds.empty() ? 1 : d.userIds.front();
  for (long long id : {1110003LL, 1110004LL}) zaznaczone.add({++kolejny, id, 3LL, admin});
}

void CashVoucherDemo(DemoContext& d) {
  OpcjeWariantow(d);
  DowodyPokazowe(d);
}

}  // namespace
}  // namespace kv::productdb

KV_DEMO_STEP("kasa: dowody kasowe", [](kv::productdb::DemoContext& d) { kv::productdb::CashVoucherDemo(d); });
