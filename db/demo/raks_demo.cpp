// The demo documents of the accounting-entry exports: in March 2024 an exempt sale, a sale of two
// rates with a purchase value, a receipt, purchases, corrections of both sides, a sale paid
// "przelew HE" with service positions, KP and KW of a contractor, of an employee and of an office, a
// KP without settlements, BP, BW, PO and PW of the account PKO; in December 2010 a sale and a
// purchase at every rate of that time (22, 7, 12, 3, 0, np), so that every rate field of the
// table fills. Contractors 3400001 ... (RAKS code "00012", FK codes 12, 12000 and 0, REGON); the
// financial documents' cash desk or account in ID_RACHUNKU_KASY, for every demo document.
//
//   kolvantera run 34 --variant 3400001 --save-as r.dbf --from 2024-03-01 --to 2024-03-31 \
//       --answer KASA_BRW=KG --answer RACHUNKI_FIRMY_BRW=PKO
//   kolvantera run 36 --save-as h.dbf --set "PRL:FILTRSQL= a.ID_DOKUMENTU_HANDLOWEGO between 3400001 and 3400099"
#include "db/demo/raks_demo.h"

#include <string>
#include <vector>

#include "db/demo/demo.h"
#include "db/demo/identifiers.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/decimal.h"

namespace kv::productdb {

// Lists the demo documents of the accounting export and inserts them with the rows they depend on.
// The trade documents come from a constant table, and their totals are computed from their lines.
// RaksDemo then reads four of them back to make settlements, and the cash and bank documents refer
// to those settlements by the trade document's id. The order therefore matters: VAT rates and
// contractors, trade documents, settlements, financial documents, then the update that fills one
// column from two others. The fixed ids are the only link between the listing returned here and
// the inserted rows.
const std::vector<DemoRaksDocument>& DemoRaksDocuments() {
  // The ids and descriptions are kept by hand beside kDocuments (34000xx) and the financial table
  // in RaksDemo (34001xx). A document added or changed there needs the same change here, or the
  // listing no longer matches the data.
  static const std::vector<DemoRaksDocument> documents = {
      {3400001, "FV: sprzedaż zwolniona (zw), 04.03.2024"},
      {3400002, "FV: stawki 23 i 8, wartość zakupu, 05.03.2024"},
      {3400003, "PR: paragon, 06.03.2024"},
      {3400004, "FZ: zakup, stawki 23 i zw, 07.03.2024"},
      {3400005, "FVk: korekta sprzedaży 3400002, 12.03.2024"},
      {3400006, "FZk: korekta zakupu 3400004, 13.03.2024"},
      {3400007, "FV: zapłata „przelew HE”, towar i usługa, 14.03.2024"},
      {3400008, "FV: kontrahent o kodzie FK 12000, 15.03.2024"},
      {3400009, "FV: kontrahent bez kodu FK, 15.03.2024"},
      {3400010, "FV: stawki 22, 7, 12, 3, 0 i np, 06.12.2010"},
      {3400011, "FZ: zakup, stawki 22, 7, 12 i 3, 07.12.2010"},
      {3400101, "KP kontrahenta do faktury 3400002, kasa KG, 08.03.2024"},
      {3400102, "KW kontrahenta do zakupu 3400004, kasa KG, 09.03.2024"},
      {3400103, "KW pracownika (zaliczka), kasa KG, 11.03.2024"},
      {3400104, "KW urzędu (opłata), kasa KG, 11.03.2024"},
      {3400105, "KP bez rozliczeń: poza tabelą, niezaksięgowany, 12.03.2024"},
      {3400106, "BP kontrahenta do faktury 3400007, rachunek PKO, 18.03.2024"},
      {3400107, "PO kontrahenta do faktury 3400001, rachunek PKO, 19.03.2024"},
      {3400108, "BW kontrahenta do zakupu 3400004, rachunek PKO, 20.03.2024"},
      {3400109, "PW pracownika, rachunek PKO, 21.03.2024"},
  };
  return documents;
}

namespace {

using db::Param;

// Text that does not parse becomes zero without an error, so a typing mistake in the tables below
// shows up only as a 0.00 amount.
Decimal Money(const char* text) { return Decimal::Parse(text).value_or(Decimal()); }
// Binds money as text with exactly two decimals, which keeps binary floating point out of the
// stored amounts.
Param Amount(const Decimal& d) { return d.rounded(2).toString(2); }

// One position of a trade document. The net is text until Money parses it, and code is both stored
// as KOD_VAT and turned into a percentage by Rate. A null purchase means that no purchase value
// row is written.
struct Line {
  const char* code;
  const char* net;
  const char* kind = "T";          // T goods, U service
  const char* purchase = nullptr;  // its purchase value
};

// A trade document before its totals are known. The payer is also stored as the contractor. A
// non-zero corrected makes the document a correction and must be the id of the document it
// corrects.
struct Document {
  long long id;
  const char* signature;
  CivilDate issued;
  long long payer;
  std::vector<Line> lines;
  long long corrected = 0;
  const char* payment = "przelew 14 dni";
};

// Corrections hold the difference, not the new value: 3400005 takes 100.00 net off 3400002, so its
// gross is -123.00. The two zeros before "gotówka" and "przelew HE" stand for corrected, which has
// to be given to reach the payment field.
const std::vector<Document> kDocuments = {
    {3400001, "FV", {2024, 3, 4}, 3400001, {{"zw", "400.00"}}},
    {3400002, "FV", {2024, 3, 5}, 3400001, {{"23", "1000.00", "T", "720.00"}, {"8", "200.00", "T", "150.00"}}},
    {3400003, "PR", {2024, 3, 6}, 3400001, {{"23", "81.30"}}, 0, "gotówka"},
    {3400004, "FZ", {2024, 3, 7}, 3400001, {{"23", "2000.00"}, {"zw", "300.00"}}},
    {3400005, "FVk", {2024, 3, 12}, 3400001, {{"23", "-100.00"}}, 3400002},
    {3400006, "FZk", {2024, 3, 13}, 3400001, {{"23", "-200.00"}}, 3400004},
    {3400007, "FV", {2024, 3, 14}, 3400001, {{"23", "500.00", "T", "380.00"}, {"23", "150.00", "U"}}, 0, "przelew HE"},
    {3400008, "FV", {2024, 3, 15}, 3400002, {{"23", "100.00"}}},
    {3400009, "FV", {2024, 3, 15}, 3400003, {{"23", "100.00"}}},
    {3400010, "FV", {2010, 12, 6}, 3400001,
     {{"22", "1000.00", "T", "700.00"}, {"7", "300.00"}, {"12", "200.00"}, {"3", "100.00"}, {"0", "50.00"},
      {"np", "40.00"}}},
    {3400011, "FZ", {2010, 12, 7}, 3400001, {{"22", "500.00"}, {"7", "100.00"}, {"12", "80.00"}, {"3", "60.00"}}},
};

// Codes outside the list, among them "zw", "np" and "0", count as 0 %, so gross equals net. A new
// taxed code has to be added here as well as to STAWKA_VAT.
Decimal Rate(const std::string& code) {
  for (const char* r : {"23", "22", "12", "8", "7", "5", "3"})
    if (code == r) return Decimal(std::stoi(r));
  return Decimal(0);
}

// All positions use one existing article, the one with the lowest id. On an empty ARTYKUL min()
// still returns one row holding NULL, hence the isNull test, and the step then leaves before it
// has written anything.
void RaksDemo(DemoContext& d) {
  db::Connection& c = d.connection;
  auto art = c.query("select min(ID_ARTYKULU) from ARTYKUL");
  if (!art->next() || art->isNull(0)) return;  // a database without the demo's articles
  const long long article = std::stoll(art->text(0));
  // A rate is inserted only when its code is absent, so an existing row keeps its own values. The
  // code is bound twice, once as the value and once for the existence test.
  for (auto [code, rate, name] : std::vector<std::tuple<const char*, int, const char*>>{
           {"22", 22, "Stawka podstawowa 22% (do 2010)"}, {"7", 7, "Stawka obniżona 7% (do 2010)"},
           {"12", 12, "Stawka 12% (do 2010)"}, {"3", 3, "Stawka 3% (do 2010)"}, {"np", 0, "Nie podlega (poza krajem)"}})
    c.execute("insert into STAWKA_VAT (KOD_VAT, STAWKA, NAZWA, AKTYWNY) select ?, ?, ?, 0 where not exists "
              "(select 1 from STAWKA_VAT where KOD_VAT = ?)",
              {code, rate, name, code});

  Rows k(c, "KONTRAHENT", {"ID_KONTRAHENTA", "ID_FIRMY", "NAZWA", "NAZWA_PELNA", "NIP", "REGON", "CZY_FIRMA",
                           "PLATNIK_VAT", "SYM_KRAJU", "KOD_POCZTOWY", "MIEJSCOWOSC", "ULICA_LOKAL", "ODBIORCA",
                           "DOSTAWCA", "FORMA_PLATNOSCI", "TERMIN_NALEZNOSCI", "ID_PLATNIKA", "KOD_KONTRAHENTA",
                           "RAKS_KOD_KONTRAHENTA"});
  // The same code in two forms: the number 12 and the text "00012", whose leading zeros a number
  // could not keep.
  k.add({3400001LL, d.companyId, "Żuraw", "Przedsiębiorstwo Handlowe „Żuraw” Sp. z o.o.", MakeNip(d.random),
         MakeRegon(d.random), 1, 1, "PL", "90-001", "Łódź", "ul. Piotrkowska 120", 1, 1, "przelew 14 dni", 14,
         3400001LL, 12, "00012"});
  k.add({3400002LL, d.companyId, "Dalekowschodni", "Dalekowschodni Import Sp. j.", MakeNip(d.random),
         MakeRegon(d.random), 1, 1, "PL", "80-001", "Gdańsk", "ul. Długa 1", 1, 1, "przelew 14 dni", 14, 3400002LL,
         12000, "12000"});
  // The contractor without codes: 0 in the numeric column, empty text in the other, and an empty
  // REGON too.
  k.add({3400003LL, d.companyId, "Bezkodowy", "Hurtownia Bezkodowa", MakeNip(d.random), "", 1, 1, "PL", "00-001",
         "Warszawa", "ul. Prosta 2", 1, 1, "przelew 14 dni", 14, 3400003LL, 0, ""});

  Rows dh(c, "DOKUMENT_HANDLOWY",
          {"ID_DOKUMENTU_HANDLOWEGO", "ID_FIRMY", "ID_MAGAZYNU", "ID_TYPU", "ID_KONTRAHENTA", "ID_PLATNIKA",
           "TYP_PLATNIKA", "ID_UZYTKOWNIKA", "NUMER", "KONTRAHENT", "TYP_DOKUMENTU", "DATA_WYSTAWIENIA",
           "DATA_SPRZEDAZY", "TERMIN_PLAT", "FORMA_PLATNOSCI", "DOK_HANDLOWY", "DOK_KOREKTY", "PRZELICZNIK_WAL",
           "OBLICZANIE_WG_CEN", "WARTOSC_NETTO", "WARTOSC_BRUTTO", "BRUTTO_NALEZNE", "ID_DOK_KORYGOWANEGO",
           "ID_DOK_ORYGINALNEGO", "TRYBREJESTRACJI", "DOK_ZAKSIEGOWANY"});
  Rows pos(c, "POZYCJA_DOKUMENTU_MAGAZYNOWEGO",
           {"ID_POZ_DOK_MAG", "ID_DOK_MAGAZYNOWEGO", "ID_DOK_HANDLOWEGO", "ID_ARTYKULU", "LP", "JEDNOSTKA",
            "PRZELICZNIK", "ILOSC", "KOD_VAT", "CENA_NETTO", "CENA_BRUTTO", "WARTOSC_NETTO", "WARTOSC_BRUTTO",
            "DATA_VAT", "POZ_KOREKTY", "RODZAJ_ARTYKULU"});
  // Holds purchase values by position id, for the lines that state one.
  Rows cost(c, "HIST_MAG_POM", {"ID_POZ", "WARTOSC_ZAKUPU", "WARTOSC_ZAKUPU_BRUTTO"});
  for (const Document& doc : kDocuments) {
    const std::string sig = doc.signature;
    // The signature decides the side and corrected decides whether it is a correction. Together
    // they select TYP_DOKUMENTU: "s", "ks", "z" or "kz".
    const bool purchase = sig == "FZ" || sig == "FZk";
    const bool correction = doc.corrected != 0;
    const DayNumber day = DateToDay(doc.issued);
    Decimal net, gross;
    for (const Line& l : doc.lines) {
      const Decimal n = Money(l.net);
      net += n;
      // Tax is rounded per line before summing, so the header equals the sum of its positions. For
      // 3400002: 1000.00 + 230.00 + 200.00 + 16.00 = 1446.00.
      gross += n + (n * Rate(l.code) / Decimal(100)).rounded(2);
    }
    // The due date is 14 days after issue whatever the payment text says. ID_DOK_ORYGINALNEGO is
    // the corrected document for a correction and the document's own id otherwise.
    dh.add({doc.id, d.companyId, d.warehouseId, DocumentTypeId(c, "TYP_DOKUMENTU_HANDLOWEGO", sig), doc.payer,
            doc.payer, "k", 1, NextDocumentNumber(c, "DOKUMENT_HANDLOWY", sig, day), "", purchase ? (correction ? "kz" : "z") : (correction ? "ks" : "s"),
            day, day, day + 14, doc.payment, 1, correction ? 1 : 0, "1.00000000", "Netto", Amount(net), Amount(gross),
            Amount(gross), doc.corrected, doc.corrected ? doc.corrected : doc.id, 0, 0});
    for (std::size_t i = 0; i < doc.lines.size(); ++i) {
      const Line& l = doc.lines[i];
      // Must round exactly as the header loop above does, or the positions would no longer add up
      // to the document: 81.30 at 23 % gives 18.699, rounded to 18.70, so 100.00 gross.
      const Decimal n = Money(l.net), g = n + (n * Rate(l.code) / Decimal(100)).rounded(2);
      // The second line of 3400002 gets 34000022. An eleventh line would take the id of the first
      // line of the next document.
      const long long id = doc.id * 10 + static_cast<long long>(i) + 1;
      // The quantity is 1, so unit price and line value are the same amount. Corrections keep that
      // quantity and carry the minus sign in the price.
      pos.add({id, 0LL, doc.id, article, static_cast<long long>(i) + 1, "szt.", "1.000000", "1.000000", l.code,
               Amount(n), Amount(g), Amount(n), Amount(g), day, correction ? 1 : 0, l.kind});
      if (l.purchase) cost.add({id, l.purchase, l.purchase});
    }
  }

  // Cash and bank documents with their settlements.
  double employee = 1;
  // Employee 1 is assumed when PRACOWNIK has no rows, where min() gives NULL.
  if (auto e = c.query("select min(ID_PRACOWNIKA) from PRACOWNIK"); e->next() && !e->isNull(0))
    employee = std::stod(e->text(0));
  Rows roz(c, "ROZRACHUNEK", {"ID_ROZRACHUNKU", "ID_FIRMY", "TYP_DOK", "ID_DOKUMENTU", "RODZAJ", "NUMER",
                              "DATA_WYSTAWIENIA", "TERMIN_PLATNOSCI", "TYP_PLATNIKA", "ID_PLATNIKA", "WARTOSC_BRUTTO"});
  // Reads the number, date and gross back from the inserted document because the number was
  // generated on insert. The document must exist, and its payer must be 3400001, which is written
  // as a constant. The settlement takes the document's id.
  auto number = [&](long long id) {
    auto r = c.query("select NUMER, DATA_WYSTAWIENIA, WARTOSC_BRUTTO from DOKUMENT_HANDLOWY where "
                     "ID_DOKUMENTU_HANDLOWEGO = " + std::to_string(id));
    r->next();
    roz.add({id, d.companyId, "h", id, "N", r->text(0), std::stoll(r->text(1)), std::stoll(r->text(1)) + 14, "k",
             3400001LL, r->text(2)});
    return id;
  };
  // These are the documents that the financial table settles. An entry there that settles another
  // document needs its id here too.
  for (long long id : {3400001LL, 3400002LL, 3400004LL, 3400007LL}) number(id);
  // The sign of amount gives the direction, negative for money paid out. The meaning of book
  // depends on the signature: a cash desk for KP and KW, a company account for the bank documents.
  struct Financial {
    long long id;
    const char* signature;
    CivilDate day;
    const char* payerType;
    double payer;
    const char* title;
    long long settles;  // the settlement (0: a settlement of no document; -1: none at all)
    const char* amount;
    double book;  // cash desk or account
  };
  // Full and partial payments are both covered: 799.50 pays 3400007 in full (615.00 + 184.50),
  // while 1000.00 leaves 446.00 of 3400002 open. The table is local because the employee's id is
  // known only at run time.
  const std::vector<Financial> financial = {
      {3400101, "KP", {2024, 3, 8}, "k", 3400001, "Zapłata za fakturę", 3400002, "1000.00", 1},
      {3400102, "KW", {2024, 3, 9}, "k", 3400001, "Zapłata za zakup", 3400004, "-500.00", 1},
      {3400103, "KW", {2024, 3, 11}, "p", employee, "Zaliczka na delegację", 0, "-300.00", 1},
      {3400104, "KW", {2024, 3, 11}, "u", 1, "Opłata skarbowa", 0, "-17.00", 1},
      {3400105, "KP", {2024, 3, 12}, "k", 3400001, "Wpłata bez rozliczenia", -1, "50.00", 1},
      {3400106, "BP", {2024, 3, 18}, "k", 3400001, "Przelew za fakturę", 3400007, "799.50", 1},
      {3400107, "PO", {2024, 3, 19}, "k", 3400001, "Przelew otrzymany", 3400001, "400.00", 1},
      {3400108, "BW", {2024, 3, 20}, "k", 3400001, "Przelew za zakup", 3400004, "-1000.00", 1},
      {3400109, "PW", {2024, 3, 21}, "p", employee, "Zwrot kosztów", 0, "-120.00", 1},
  };
  Rows df(c, "DOKUMENT_FINANSOWY", {"ID_DOKUMENTU_FINANSOWEGO", "ID_FIRMY", "ID_TYPU", "NUMER", "DATA", "TYP_PLATNIKA",
                                    "ID_PLATNIKA", "KWOTA", "ID_KASY", "ID_RACHUNKU_FIRMY", "TYTULEM", "KIERUNEK",
                                    "TRYBREJESTRACJI", "DOK_ZABLOKOWANY", "DOK_ZAKSIEGOWANY"});
  Rows ifr(c, "INTER_FIN_ROZRACH", {"ID_POZYCJI", "ID_DOKUMENTU_FINANSOWEGO", "ID_ROZRACHUNKU", "OPISPOZYCJI", "KWOTA"});
  for (const Financial& f : financial) {
    const std::string sig = f.signature;
    // Signatures not named here are treated as cash documents, so a new bank type must be added.
    const bool bank = sig == "BP" || sig == "BW" || sig == "PO" || sig == "PW";
    const DayNumber day = DateToDay(f.day);
    const Decimal amount = Money(f.amount);
    // KWOTA is stored without its sign and KIERUNEK carries the direction: -500.00 becomes 500.00
    // with "y". Exactly one of ID_KASY and ID_RACHUNKU_FIRMY gets the book, the other 0, and the
    // update below relies on that to choose between them.
    df.add({f.id, d.companyId, DocumentTypeId(c, "TYP_DOKUMENTU_FINANSOWEGO", sig),
            NextDocumentNumber(c, "DOKUMENT_FINANSOWY", sig, day), day, f.payerType, f.payer,
            Amount(amount < Decimal() ? -amount : amount), bank ? 0.0 : f.book, bank ? f.book : 0.0, f.title,
            amount < Decimal() ? "y" : "w", 0, 0, 0});
    // Here the amount keeps its sign, unlike KWOTA. With settles 0 a row is written that points to
    // settlement 0, and with -1 there is no row at all. The row reuses the document's id, which
    // allows one settlement row per document.
    if (f.settles >= 0) ifr.add({f.id, f.id, f.settles, f.title, Amount(amount)});
  }
  // The cash desk of a cash document, the company account of a bank document, for every document.
  c.execute("update DOKUMENT_FINANSOWY set ID_RACHUNKU_KASY = case when isnull(ID_KASY, 0) <> 0 then ID_KASY "
            "else ID_RACHUNKU_FIRMY end");

  // The variant of report 34.
  Rows(c, "WARIANT", {"ID_WARIANTU", "ID_RAPORTU", "NAZWA", "ID_UZYTKOWNIKA"})
      .add({kDemoRaksVariant, 34, "Wszystkie dokumenty, kasa i bank", 1});
  Rows keys(c, "WARIANT_PARAMETR", {"ID_WARIANTU", "KLUCZ", "WARTOSC"});
  for (auto [key, value] : std::vector<std::pair<const char*, const char*>>{
           {"ZapytajOKontrahenta", "0"}, {"ZapytajOGrupe", "0"}, {"Dostawca", "0"}, {"IdKontrahenta", "0"},
           {"IdGrupy", "0"}, {"Magazyny", "1"}, {"IdMagazynu", "0"}, {"ZapytajOMagazyn", "0"}, {"Paragony", "1"},
           {"PlikEksportowy", "or-vane.dbf"}, {"RozliczeniezOdbiorcami", "201-X"},
           {"RozliczeniezDostawcami", "202-x"}, {"PrzychodzeSprzedazy", "700-01"}, {"VATNaliczony", "221-01"},
           {"VATNalezny", "222-01"}, {"Towary", "330-01"}, {"Opakowania", ""}, {"DostawyNiefakturowane", ""},
           {"WartoscZakupu", "731-01"}, {"Kasa", "100-X"}, {"Bank", "131-01"}, {"Pracownicy", "X"},
           {"FakturyZakupu", "1"}, {"KorektyZakupu", "1"}, {"FakturySprzedazy", "1"}, {"KorektySprzedazy", "1"},
           {"OperacjeKasowe", "1"}, {"OperacjeBankowe", "1"}, {"TrescZakupu", "Zakup towarów"},
           {"TrescKorektyZakupu", "Korekta zakupu"}, {"TrescSprzedazy", "Sprzedaż towarów i usług"},
           {"TrescKorektySprzedazy", "Korekta sprzedaży"}})
    keys.add({kDemoRaksVariant, key, value});
}

}  // namespace
}  // namespace kv::productdb

// Needs articles to be in place, otherwise the step adds nothing. Its last update covers the
// financial documents present at that moment, so rows inserted by a later step do not get
// ID_RACHUNKU_KASY from it.
KV_DEMO_STEP("źródła eksportu do programu księgowego", [](kv::productdb::DemoContext& d) { kv::productdb::RaksDemo(d); });
