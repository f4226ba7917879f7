// The demo bank transfer forms (db/demo/transfer_demo.h): transfers of the company to contractors,
// an office and employees (PW, BW), transfers of a contractor to the company (PO, BP) through an
// ordinary account and the account of virtual accounts "WIRT", titles and names of the lengths the
// form treats apart, a foreign account with letters, an account missing from the partner's table
// and an employee without an address on the document's day; the three variants of reports 112 and
// 117. Written value by value, with fixed ids from 1120001.
#include "db/demo/transfer_demo.h"

#include <optional>
#include <string>
#include <vector>

#include "db/demo/demo.h"
#include "db/demo/identifiers.h"
#include "platform/runtime/datetime.h"

namespace kv::productdb {

// Supplies one fixed set of bank transfers in two shapes: a list of print commands, and the
// database rows those commands print. The two are tied together only by literal ids, signatures
// and variant names, so a change on one side has to be repeated on the other. TransferDemo fills
// the tables in dependency order: a missing document type, then contractors, the employee and
// their accounts, then the documents, which look up their types and some account numbers by query,
// and last the report variants with the administrator's settings and marks. The constant tables in
// between hold the values, and the macro at the end registers the step.
const std::vector<DemoDocumentInfo>& DemoTransfers() {
  // Sixteen commands cover fourteen documents, because 1120001 and 1120006 are each printed a
  // second time with another variant. The signature in PRL:ID_STRING has to be the one kDokumenty
  // gives the same id, and the report follows from it: 117 for BP, 112 for PW, BW and PO. The
  // vector is built on the first call and lives until the program ends, so the returned reference
  // stays valid.
  static const std::vector<DemoDocumentInfo> transfers = {
      {1120001, 112, "PW do kontrahenta z rachunkiem w banku, tytuł 70 znaków w dwóch wierszach",
       "--set PRL:ID_STRING=PW"},
      {1120001, 112, "ten sam PW na blankiecie banku: rachunki w kratkach, drugi odcinek 3 mm wyżej",
       "--set PRL:ID_STRING=PW", kPrzelewBlankiet},
      {1120002, 112, "BW do kontrahenta, tytuł 140 znaków: ostrzeżenie i tytuł skrócony", "--set PRL:ID_STRING=BW"},
      {1120003, 112, "BW do urzędu skarbowego na rachunek urzędu", "--set PRL:ID_STRING=BW"},
      {1120004, 112, "BW do pracownika na rachunek pracownika", "--set PRL:ID_STRING=BW"},
      {1120005, 112, "PO od kontrahenta: firma odbiorcą, z nazwą banku jej rachunku", "--set PRL:ID_STRING=PO"},
      {1120006, 117, "BP przez rachunek WIRT: rachunek wirtualny kontrahenta zamiast rachunku firmy",
       "--set PRL:ID_STRING=BP"},
      {1120006, 117, "ten sam BP: kwota słownie zamiast rachunku zleceniodawcy, znaki wypełnienia, IBAN",
       "--set PRL:ID_STRING=BP", kPrzelewKwotaSlownie},
      {1120007, 117, "BP przez zwykły rachunek firmy", "--set PRL:ID_STRING=BP"},
      {1120008, 112, "odbiorca o nazwie 42 znaków: na blankiecie czcionka bez zmian", "--set PRL:ID_STRING=PW",
       kPrzelewBlankiet},
      {1120009, 112, "odbiorca o nazwie 43 znaków: na blankiecie obie nazwy czcionką 6", "--set PRL:ID_STRING=PW",
       kPrzelewBlankiet},
      {1120010, 112, "odbiorca o nazwie 60 znaków: ostrzeżenie, nazwa skrócona do 59", "--set PRL:ID_STRING=PW"},
      {1120011, 112, "odbiorca o nazwie 99 znaków bez adresu: nazwa dalej w linii kontynuacji",
       "--set PRL:ID_STRING=PW"},
      {1120012, 112, "rachunek niemiecki (IBAN z literami): na blankiecie tekstem, bez kratek",
       "--set PRL:ID_STRING=PW", kPrzelewBlankiet},
      {1120013, 112, "rachunek spoza rachunków kontrahenta: bez cyfr kontrolnych i banku", "--set PRL:ID_STRING=PW"},
      {1120014, 112, "BW do pracownika bez adresu w dniu dokumentu: puste wiersze adresu", "--set PRL:ID_STRING=BW"},
  };
  return transfers;
}

namespace {

using db::Param;

// One number serves as the id of the employee, of her address and of her bank account, each in its
// own table; document 1120014 names it as the payer.
constexpr long long kPracownik = 1120001;
// Used only when the database has no PO type; otherwise the documents take the id that
// DocumentTypeId finds.
constexpr long long kTypPO = 1120001;

// A row of KONTRAHENT. The id is also written as the contractor's ID_RACHUNKU, so kRachunki needs
// an account with the same id. Empty kod, miejscowosc and ulica make a contractor without an
// address.
struct Kontrahent {
  long long id;
  const char* nazwa;
  const char* pelna;
  const char* kod;
  const char* miejscowosc;
  const char* ulica;
  const char* kraj;
  const char* email;
};

// The full names are measured in characters, not in UTF-8 bytes: ELMAX has 42, ELEMAX 43, Iskra 60
// and Energo-Bud 99, the lengths the descriptions in DemoTransfers promise. Rewording one of them
// moves its document to another case of the form.
const std::vector<Kontrahent> kKontrahenci = {
    {1120001, "Elektromontaż Nowak", "Zakład Elektromontażowy Nowak Sp. z o.o.", "60-166", "Poznań", "ul. Grunwaldzka 104",
     "PL", "ksiegowosc@elektromontaz-nowak.example.pl"},
    {1120002, "ELMAX", "Przedsiębiorstwo Handlowe ELMAX Sp. z o.o.", "62-200", "Gniezno", "ul. Wrzesińska 18", "PL",
     "biuro@elmax.example.pl"},
    {1120003, "ELEMAX", "Przedsiębiorstwo Handlowe ELEMAX Sp. z o.o.", "64-100", "Leszno", "ul. Poznańska 7", "PL",
     "biuro@elemax.example.pl"},
    {1120004, "Iskra", "Spółdzielnia Pracy Instalatorów Elektryków „Iskra” w Lesznie", "64-100", "Leszno",
     "ul. Słowiańska 55", "PL", "iskra@example.pl"},
    {1120005, "Energo-Bud",
     "Wielkopolskie Przedsiębiorstwo Budownictwa Przemysłowego i Instalacji Elektrycznych „Energo-Bud” SA", "", "", "",
     "PL", "energobud@example.pl"},
    {1120006, "Elektro Schmidt", "Elektro Schmidt GmbH", "10115", "Berlin", "Invalidenstraße 112", "DE",
     "buchhaltung@elektro-schmidt.example.de"},
    {1120007, "Instalbud Kraków", "Instalbud Kraków Sp. z o.o.", "30-716", "Kraków", "ul. Saska 25", "PL",
     "rozrachunki@instalbud.example.pl"},
    {1120008, "Kabel-Serwis", "Kabel-Serwis Jan Wiśniewski", "62-300", "Września", "ul. Kaliska 3", "PL",
     "kabel-serwis@example.pl"},
};

// Accounts of the contractors: the sort code and the 16 digits after it (the check digits are
// computed), or a foreign account as written.
struct Rachunek {
  // Equal to the contractor's id in each row, because TransferDemo stores x.id as the contractor's
  // ID_RACHUNKU.
  long long id;
  long long kontrahent;
  long long bank;
  const char* bban;     // 24 digits, or "" for a foreign account
  const char* obcy;     // a foreign account as written ("DE89..."), with its country
  const char* prefiks;
};

// Each row fills exactly one of bban and obcy. A bban must keep its 24 digits, since the check
// digits are computed from it.
const std::vector<Rachunek> kRachunki = {
    {1120001, 1120001, 2, "102055581111184736250001", "", "PL"},
    {1120002, 1120002, 3, "114020040000320271460002", "", "PL"},
    {1120003, 1120003, 4, "867400010000010203040003", "", "PL"},
    {1120004, 1120004, 5, "105012141000009012345004", "", "PL"},
    {1120005, 1120005, 2, "102055581111100000990005", "", "PL"},
    {1120006, 1120006, 1, "", "DE89370400440532013000", "DE"},
    {1120007, 1120007, 3, "114020040000390212340007", "", "PL"},
    {1120008, 1120008, 1, "124012341000000000110008", "", "PL"},
};

// The account a document names: a contractor's, check digits apart.
std::string Numer(const Rachunek& r) { return *r.obcy ? std::string(r.obcy) : std::string(r.bban); }

// A row of DOKUMENT_FINANSOWY. The account number is not kept here: the numer lambda in
// TransferDemo finds it from typPlatnika and platnik.
struct Dokument {
  long long id;
  const char* sygnatura;
  int dzien;  // of June 2024
  const char* typPlatnika;
  // Which table this id points into depends on typPlatnika: "k" a contractor, "u" an office, "p"
  // an employee. Office 1 and employee 2 are not added by this step and have to be in the database
  // already.
  long long platnik;
  const char* kwota;
  long long rachunekFirmy;  // 1 the ordinary one, 4 the account of virtual accounts
  const char* tytul;
};

// Exactly 70 and 140 characters, spaces and the final full stop included; the first two documents
// exist to show these lengths, so an edit has to keep the count.
const char* const kTytul70 = "Zapłata za faktury FV 118/05/2024 i FV 131/05/2024, dostawa przewodów.";
const char* const kTytul140 =
    "Płatność za faktury FV 201/05/2024, FV 202/05/2024, FV 215/05/2024 i FV 233/05/2024 wg zestawienia z "
    "31.05.2024, bez kar umownych i odsetek.";

// The signature decides both the type looked up and the direction, so PO and BP rows have the
// contractor paying the company. Of these, only 1120006 goes through company account 4, which is
// what sets it apart from 1120007, a BP of the same contractor through account 1.
const std::vector<Dokument> kDokumenty = {
    {1120001, "PW", 3, "k", 1120001, "12345.67", 1, kTytul70},
    {1120002, "BW", 4, "k", 1120001, "1845.00", 1, kTytul140},
    {1120003, "BW", 5, "u", 1, "3217.00", 1, "Zaliczka na podatek dochodowy od osób prawnych za 05/2024"},
    {1120004, "BW", 6, "p", 2, "486.40", 1, "Zwrot kosztów delegacji nr 7/2024"},
    {1120005, "PO", 7, "k", 1120007, "2952.00", 1, "Zapłata za FV 240/05/2024"},
    {1120006, "BP", 10, "k", 1120007, "1234567.89", 4, "Zapłata za FV 251/05/2024 i FV 252/05/2024"},
    {1120007, "BP", 11, "k", 1120007, "615.00", 1, "Zapłata za FV 260/05/2024"},
    {1120008, "PW", 12, "k", 1120002, "430.50", 1, "Zapłata za FZ 88/06/2024"},
    {1120009, "PW", 13, "k", 1120003, "917.00", 1, "Zapłata za FZ 91/06/2024"},
    {1120010, "PW", 14, "k", 1120004, "2500.00", 1, "Zapłata za FZ 97/06/2024"},
    {1120011, "PW", 17, "k", 1120005, "98000.00", 1, "Zapłata za FZ 103/06/2024, etap II robót"},
    {1120012, "PW", 18, "k", 1120006, "4321.00", 1, "Rechnung RE-2024-0611"},
    {1120013, "PW", 19, "k", 1120008, "77.70", 1, "Zapłata za FZ 110/06/2024"},
    {1120014, "BW", 20, "p", kPracownik, "150.00", 1, "Zaliczka na zakup materiałów"},
};

// Reads the first column of the first row and ignores the rest, so a query that can match several
// rows needs an order by. No row and a null value both give nullopt, and each caller chooses its
// own substitute.
std::optional<std::string> Tekst(db::Connection& c, const std::string& sql, const std::vector<Param>& params) {
  auto rs = c.query(sql, params);
  if (!rs->next() || rs->isNull(0)) return std::nullopt;
  return rs->text(0);
}

// The order of the blocks matters. The PO type comes before the documents that look it up by
// signature, and the employee's account before the documents too, because it is read back from the
// database and not from a constant here.
void TransferDemo(DemoContext& d) {
  db::Connection& c = d.connection;
  // The type of a transfer received, when the database has none.
  if (DocumentTypeId(c, "TYP_DOKUMENTU_FINANSOWEGO", "PO") == 0)
    Rows(c, "TYP_DOKUMENTU_FINANSOWEGO", {"ID_TYPU", "ID_FIRMY", "SYGNATURA", "NAZWA", "KIERUNEK", "RODZAJ_OPERACJI"})
        .add({kTypPO, d.companyId, "PO", "Przelew otrzymany", "w", "bankowa"});

  // The values in add are matched to these columns by position, so a column added or moved here
  // needs the same change in the loop below.
  Rows k(c, "KONTRAHENT",
         {"ID_KONTRAHENTA", "ID_FIRMY", "NAZWA", "NAZWA_PELNA", "NIP", "CZY_FIRMA", "PLATNIK_VAT", "VAT_CZYNNY",
          "SYM_KRAJU", "KOD_POCZTOWY", "MIEJSCOWOSC", "ULICA_LOKAL", "ADRES_EMAIL", "KTORY_MAIL_DO_RAPORTOW", "DOSTAWCA",
          "ODBIORCA", "KONTRAHENTUE", "FORMA_PLATNOSCI", "TERMIN_NALEZNOSCI", "TERMIN_ZOBOWIAZAN", "ID_RACHUNKU"});
  for (const Kontrahent& x : kKontrahenci) {
    // Every country other than PL counts as an EU one. That holds for this table, whose only
    // foreign country is DE; a contractor from outside the EU would need a test of its own.
    const bool ue = std::string(x.kraj) != "PL";
    k.add({x.id, d.companyId, x.nazwa, x.pelna, MakeNip(d.random), 1, 1, 1, x.kraj, x.kod, x.miejscowosc, x.ulica,
           x.email, 0, 1, 1, ue ? 1 : 0, "przelew 14 dni", 14, 14, x.id});
  }
  Rows rk(c, "RACHUNEK_KONTRAHENTA",
          {"ID_RACHUNKU", "ID_KONTRAHENTA", "ID_BANKU", "LK", "NUMER_RACHUNKU", "PREFIKS", "SYM_WALUTY"});
  for (const Rachunek& r : kRachunki) {
    // An empty obcy begins with the terminating zero, so this is false for domestic accounts. A
    // foreign number already carries its check digits, as the 89 in DE89, so LK stays empty for it
    // and the currency becomes EUR.
    const bool obcy = *r.obcy != 0;
    rk.add({r.id, r.kontrahent, r.bank, obcy ? std::string() : AccountCheckDigits(r.bban), Numer(r), r.prefiks,
            obcy ? "EUR" : "PLN"});
  }

  // An employee whose address starts after the day of the transfer made to him.
  Rows(c, "PRACOWNIK", {"ID_PRACOWNIKA", "ID_FIRMY", "IMIE_1", "NAZWISKO", "PESEL", "KOD_PRACOWNIKA", "ID_RACHUNKU"})
      .add({kPracownik, d.companyId, "Marta", "Zawadzka", MakePesel(d.random, {1992, 7, 14}, true), "MZ", kPracownik});
  // Valid from 1 July 2024, while document 1120014 is dated 20 June, so no address applies on its
  // day. An earlier DATA_OD would remove the case of empty address lines.
  Rows(c, "ADRESY_PRACOWNIKA",
       {"ID_ADRESU", "ID_PRACOWNIKA", "DATA_OD", "KOD_POCZTOWY", "MIEJSCOWOSC", "ULICA", "NR_DOMU", "NR_LOKALU"})
      .add({kPracownik, kPracownik, DateToDay(2024, 7, 1), "62-300", "Września", "ul. Słowackiego", "9", "2"});
  // Kept in a variable because the check digits must be computed from the same 24 digits that are
  // stored.
  const std::string bbanPracownika = "109010140000071219812874";
  Rows(c, "RACHUNEK_PRACOWNIKA", {"ID_RACHUNKU", "ID_PRACOWNIKA", "ID_BANKU", "LK", "NUMER_RACHUNKU"})
      .add({kPracownik, kPracownik, 1, AccountCheckDigits(bbanPracownika), bbanPracownika});

  // The accounts the documents name: a contractor's own, the office's and the employee's as their
  // tables hold them, one a contractor does not have.
  auto numer = [&](const Dokument& x) -> std::string {
    // Offices and employees are looked up by query, taking the account with the lowest id, and
    // give an empty number when they have none. Any other payer type is treated as a contractor
    // and searched for in kRachunki, not in the database.
    const std::string typ = x.typPlatnika;
    if (typ == "u")
      return Tekst(c, "select NUMER_RACHUNKU from RACHUNEK_URZEDU where ID_URZEDU = ? order by ID_RACHUNKU", {x.platnik})
          .value_or("");
    if (typ == "p")
      return Tekst(c, "select NUMER_RACHUNKU from RACHUNEK_PRACOWNIKA where ID_PRACOWNIKA = ? order by ID_RACHUNKU",
                   {x.platnik})
          .value_or("");
    // Has to come before the loop, which would otherwise return the real account of contractor
    // 1120008, ending in 110008.
    if (x.id == 1120013) return "124012341000000000119999";  // no account of the contractor
    for (const Rachunek& r : kRachunki)
      if (r.kontrahent == x.platnik) return Numer(r);
    // Reached only by a payer without a row in kRachunki; the document is then stored with an
    // empty account number.
    return {};
  };
  Rows df(c, "DOKUMENT_FINANSOWY",
          {"ID_DOKUMENTU_FINANSOWEGO", "ID_FIRMY", "ID_TYPU", "NUMER", "DATA", "TYP_PLATNIKA", "ID_PLATNIKA", "KWOTA",
           "KWOTA_WAL", "SYM_WAL", "KURS_WAL", "ID_KASY", "ID_RACHUNKU_FIRMY", "NUMER_RACHUNKU", "ID_PRACOWNIKA",
           "TYTULEM", "UWAGI", "KIERUNEK", "TRYBREJESTRACJI", "DOK_ZABLOKOWANY"});
  for (const Dokument& x : kDokumenty) {
    const DayNumber dzien = DateToDay(2024, 6, x.dzien);
    const std::string sygnatura = x.sygnatura;
    // Money coming in is stored with direction "w", money going out with "y". A new signature for
    // received transfers has to be added to this test, or its documents are written as outgoing.
    const bool wplyw = sygnatura == "PO" || sygnatura == "BP";
    // The type is looked up for every document, so the ids follow whatever the database holds. The
    // currency columns stay neutral, with no symbol, a zero amount and a rate of 1, even for the
    // transfer to the German account.
    df.add({x.id, d.companyId, DocumentTypeId(c, "TYP_DOKUMENTU_FINANSOWEGO", sygnatura),
            NextDocumentNumber(c, "DOKUMENT_FINANSOWY", sygnatura, dzien), dzien, x.typPlatnika, x.platnik, x.kwota,
            "0.00", "", "1.00000000", 0, x.rachunekFirmy, numer(x), 2, x.tytul, "", wplyw ? "w" : "y", 0, 0});
  }

  // The first user stands for the administrator, with 1 as the fallback when the context lists no
  // users.
  const double admin = d.userIds.empty() ? 1 : d.userIds.front();
  // The variants: plain paper, the bank's pre-printed form, and for received transfers the amount
  // in words in the ordering party's line.
  struct Wariant {
    long long id;
    int raport;
    const char* nazwa;
    std::vector<std::pair<const char*, const char*>> klucze;
  };
  // All three lists hold the same nine keys and differ only in values; a key added to one belongs
  // in the others as well.
  const std::vector<std::pair<const char*, const char*>> papier = {
      {"DrukujNaOryginale", "0"}, {"IBAN", "0"},          {"Margines górny", "10"},
      {"Margines boczny", "5"},   {"ZnakiWypelnienia", "0"}, {"RachunkiwKratkach", "0"},
      {"OdstepOdcinkow", "0"},    {"DrukujKontoZlec", "0"},  {"UkryjDate", "0"}};
  // OdstepOdcinkow of -3 gives the second slip printed 3 mm higher that DemoTransfers describes,
  // and RachunkiwKratkach puts the account digits into boxes.
  const std::vector<std::pair<const char*, const char*>> blankiet = {
      {"DrukujNaOryginale", "1"}, {"IBAN", "0"},          {"Margines górny", "5"},
      {"Margines boczny", "-2"},  {"ZnakiWypelnienia", "0"}, {"RachunkiwKratkach", "1"},
      {"OdstepOdcinkow", "-3"},   {"DrukujKontoZlec", "0"},  {"UkryjDate", "0"}};
  // Differs from papier in three keys only: IBAN, ZnakiWypelnienia and DrukujKontoZlec are
  // switched on.
  const std::vector<std::pair<const char*, const char*>> slownie = {
      {"DrukujNaOryginale", "0"}, {"IBAN", "1"},          {"Margines górny", "10"},
      {"Margines boczny", "5"},   {"ZnakiWypelnienia", "1"}, {"RachunkiwKratkach", "0"},
      {"OdstepOdcinkow", "0"},    {"DrukujKontoZlec", "1"},  {"UkryjDate", "0"}};
  // A variant belongs to one report, so the same name and keys are stored once for 112 and again
  // for 117. The ids 1120001 and 1120003 are repeated below as the administrator's default
  // variants and must stay the plain paper ones.
  const std::vector<Wariant> warianty = {{1120001, 112, kPrzelewPapierZwykly, papier},
                                         {1120002, 112, kPrzelewBlankiet, blankiet},
                                         {1120003, 117, kPrzelewPapierZwykly, papier},
                                         {1120004, 117, kPrzelewBlankiet, blankiet},
                                         {1120005, 117, kPrzelewKwotaSlownie, slownie}};
  Rows war(c, "WARIANT", {"ID_WARIANTU", "ID_RAPORTU", "NAZWA", "ID_UZYTKOWNIKA"});
  Rows parametry(c, "WARIANT_PARAMETR", {"ID_WARIANTU", "KLUCZ", "WARTOSC"});
  for (const Wariant& w : warianty) {
    war.add({w.id, w.raport, w.nazwa, 1});
    for (const auto& [klucz, wartosc] : w.klucze) parametry.add({w.id, klucz, wartosc});
  }
  // The administrator prints on plain paper unless a run names another variant.
  Rows ustawienia(c, "INTER_RAPORT_UZYTKOWNIK", {"ID_UZYTKOWNIKA", "ID_RAPORTU", "IL_KOPII", "DRUKARKA",
                                                 "ZAPYTAJOWARIANT", "NIEPYTAJODRUKARKE", "ID_WARIANTU"});
  // Each pair is a report and its default variant. The cast is needed because admin is a double
  // while this row is written with whole numbers.
  for (auto [raport, wariant] : {std::pair{112LL, 1120001LL}, std::pair{117LL, 1120003LL}})
    ustawienia.add({static_cast<long long>(admin), raport, 1LL, "<Drukarka domyślna>", 0LL, 0LL, wariant});

  // The forms the administrator marked for a group run (code 3): one of each signature printed.
  long long kolejny = std::stoll(Tekst(c, "select max(ID_AUTO) from ZAZNACZONE", {}).value_or("0"));
  // ID_AUTO continues after the highest one present, and the counter is raised before use: a
  // maximum of 40 gives 41, 42 and 43. In an empty table max is null, Tekst returns nullopt and
  // numbering starts at 1.
  Rows zaznaczone(c, "ZAZNACZONE", {"ID_AUTO", "ID", "UZYCIE", "ID_SESJI"});
  for (long long id : {1120001LL, 1120003LL, 1120006LL}) zaznaczone.add({++kolejny, id, 3LL, admin});
}

}  // namespace
}  // namespace kv::productdb

// TransferDemo sits in an unnamed namespace, so it can be registered only from this source file.
KV_DEMO_STEP("kasa: przelewy", [](kv::productdb::DemoContext& d) { kv::productdb::TransferDemo(d); });
