// The demo documents of the tax-book exchange file: one trade document of each type signature the
// file tells apart (FV, FVk, PR, PRk, RZ, FUE confirmed and not, FW, FZ, FZk, FZUE, FR), a
// triangular delivery, a margin invoice of two rates, an advance invoice and the final invoice of its
// chain, a correction of a correction, an internal document, a document already booked, and
// positions of every 2024 code (23, 8, 5, 0, zw, np, --), with contractors without a street or a
// country, with a full name of 75 characters holding a line break, and a private buyer with a
// PESEL. Ids 2500001 ... (contractors, documents; positions id * 10 + n), dated 8 January to 20
// March 2024, priced net, one position per code. Written value by value, no random amounts.
//
//   kolvantera run 25 --from 2024-01-01 --to 2024-03-31 --save-as r.wpm
#include "db/demo/tax_book_demo.h"

#include <string>
#include <vector>

#include "db/demo/demo.h"
#include "db/demo/identifiers.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/decimal.h"

namespace kv::productdb {

// The list for display and lookup. It is kept apart from kDocuments, which holds what is written,
// and nothing compares the two: a document added or re-dated there must be changed here as well.
const std::vector<DemoTaxBookDocument>& DemoTaxBookDocuments() {
  static const std::vector<DemoTaxBookDocument> documents = {
      {2500001, "FV: stawki 23, 8, 5, 0 i zw, 08.01.2024"},
      {2500002, "FVk: korekta faktury 2500001, 22.01.2024"},
      {2500003, "FVk: korekta korekty 2500002, 05.02.2024"},
      {2500004, "PR: paragon dla osoby prywatnej (PESEL), 10.01.2024"},
      {2500005, "PRk: zwrot do paragonu 2500004, 15.01.2024"},
      {2500006, "RZ: rachunek, nabywca bez ulicy i kraju, 18.01.2024"},
      {2500007, "FUE: WDT potwierdzona, 01.02.2024"},
      {2500008, "FUE: WDT niepotwierdzona, transakcja trójstronna, 12.02.2024"},
      {2500009, "FW: eksport, stawka np, 15.02.2024"},
      {2500010, "FZ: zakup, stawki 23 i 8, 12.01.2024"},
      {2500011, "FZk: korekta zakupu 2500010, 29.01.2024"},
      {2500012, "FZUE: WNT, 20.02.2024"},
      {2500013, "FR: faktura RR, stawka --, 04.03.2024"},
      {2500014, "FV marża, dwie stawki, nabywca o nazwie z łamaniem wiersza, 06.03.2024"},
      {2500015, "FV zaliczkowa (łańcuch 2500015-2500016), 08.03.2024"},
      {2500016, "FV końcowa łańcucha zaliczek, 20.03.2024"},
      {2500017, "FV wewnętrzna, 11.03.2024"},
      {2500018, "FV zaksięgowana, stawki 23, np i --, 13.03.2024"},
  };
  return documents;
}

namespace {

using db::Param;

// A text that cannot be parsed counts as zero and does not stop the step, so a mistyped amount
// shows up as 0.00 in the rows.
Decimal Money(const char* text) { return Decimal::Parse(text).value_or(Decimal()); }
// Amounts go to the database as text with two decimals, which keeps them out of binary floating
// point.
Param Amount(const Decimal& d) { return d.rounded(2).toString(2); }

// The company flag decides more than one column in run(): a company gets a NIP and the VAT flags,
// a private person a PESEL and neither of those. An empty country or street is a case of its own,
// not a gap.
struct Contractor {
  long long id;
  const char* name;
  std::string fullName;
  const char* country;
  const char* postalCode;
  const char* town;
  const char* street;
  bool company;
};

// The ids must run without gaps from 2500001 in the order of the list, because Write() finds a
// name by the index id - 2500001.
const std::vector<Contractor> kContractors = {
    {2500001, "Wisła", "Hurtownia Spożywcza „Wisła” Sp. z o.o.", "PL", "30-001", "Kraków", "ul. Wiślana 4", true},
    {2500002, "Kowalczyk", "Usługi Transportowe Jan Kowalczyk", "", "05-800", "Pruszków", "", true},
    {2500003, "Kaszuby", "Przedsiębiorstwo Produkcyjno-Handlowe „Kaszuby”\r\nBogdan Wiśniewski, Synowie", "",
     "83-300", "Kartuzy", "ul. Gdańska 17", true},
    {2500004, "Zielińska", "Anna Zielińska", "PL", "61-001", "Poznań", "ul. Półwiejska 2/5", false},
    {2500005, "Schneider", "Baumarkt Schneider GmbH", "DE", "10115", "Berlin", "Hauptstraße 12", true},
    {2500006, "Novák", "Obchod Novák s.r.o.", "CZ", "602 00", "Brno", "Masarykova 8", true},
};

// One VAT code with its net amount, which becomes one position of quantity 1. Corrections carry
// the difference as a negative net.
struct Line {
  const char* code;
  const char* net;
};

// The rows of kDocuments fill these fields by position, so their order must not change and a new
// field belongs at the end. A row may stop early and leaves the rest at their defaults.
struct Document {
  long long id;
  const char* signature;
  CivilDate issued;
  long long contractor;
  std::vector<Line> lines;
  long long corrected = 0;  // a correction: the document it corrects
  long long original = 0;   // the start of its correction chain (0: itself)
  int mode = 0;             // TRYBREJESTRACJI: 3 an advance invoice
  // Both documents of the advance chain carry the same pair, 2500015 and 2500016; 0 means no
  // chain.
  long long chainStart = 0, chainLast = 0;  // ID_FZAL_ORG, ID_FZAL_OST
  int margin = 0, internal = 0, confirmed = 0, triangular = 0, booked = 0;
  // Text, as it is inserted unchanged. Only the advance invoice sets it: 615.00, half of its gross
  // 1230.00.
  const char* paid = "0";
};

// In a chain of corrections the two references differ: 2500003 corrects 2500002, but its original
// is 2500001. For the flags the zeros have to be counted: the eighth value after the lines is
// confirmed, the ninth triangular, the tenth booked.
const std::vector<Document> kDocuments = {
    {2500001, "FV", {2024, 1, 8}, 2500001, {{"23", "1000.00"}, {"8", "250.00"}, {"5", "120.00"}, {"0", "300.00"}, {"zw", "80.00"}}},
    {2500002, "FVk", {2024, 1, 22}, 2500001, {{"23", "-200.00"}}, 2500001, 2500001},
    {2500003, "FVk", {2024, 2, 5}, 2500001, {{"23", "-20.00"}}, 2500002, 2500001},
    {2500004, "PR", {2024, 1, 10}, 2500004, {{"23", "40.65"}}},
    {2500005, "PRk", {2024, 1, 15}, 2500004, {{"23", "-10.00"}}, 2500004, 2500004},
    {2500006, "RZ", {2024, 1, 18}, 2500002, {{"zw", "500.00"}}},
    {2500007, "FUE", {2024, 2, 1}, 2500005, {{"0", "4000.00"}}, 0, 0, 0, 0, 0, 0, 0, 1},
    {2500008, "FUE", {2024, 2, 12}, 2500006, {{"0", "2500.00"}}, 0, 0, 0, 0, 0, 0, 0, 0, 1},
    {2500009, "FW", {2024, 2, 15}, 2500005, {{"np", "1800.00"}}},
    {2500010, "FZ", {2024, 1, 12}, 2500001, {{"23", "2000.00"}, {"8", "400.00"}}},
    {2500011, "FZk", {2024, 1, 29}, 2500001, {{"23", "-300.00"}}, 2500010, 2500010},
    {2500012, "FZUE", {2024, 2, 20}, 2500005, {{"23", "1500.00"}}},
    {2500013, "FR", {2024, 3, 4}, 2500002, {{"--", "950.00"}}},
    {2500014, "FV", {2024, 3, 6}, 2500003, {{"23", "600.00"}, {"8", "200.00"}}, 0, 0, 0, 0, 0, 1},
    {2500015, "FV", {2024, 3, 8}, 2500001, {{"23", "1000.00"}}, 0, 0, 3, 2500015, 2500016, 0, 0, 0, 0, 0, "615.00"},
    {2500016, "FV", {2024, 3, 20}, 2500001, {{"23", "1000.00"}}, 0, 0, 0, 2500015, 2500016},
    {2500017, "FV", {2024, 3, 11}, 2500001, {{"23", "100.00"}}, 0, 0, 0, 0, 0, 0, 1},
    {2500018, "FV", {2024, 3, 13}, 2500002, {{"23", "300.00"}, {"np", "100.00"}, {"--", "50.00"}}, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
};

// The codes 0, zw, np and -- share the last line: no tax, gross equal to net. A new code with a
// rate needs a line here, or it would silently be taxed at zero.
Decimal Rate(const std::string& code) {
  if (code == "23") return Decimal(23);
  if (code == "8") return Decimal(8);
  if (code == "5") return Decimal(5);
  return Decimal(0);
}

class TaxBookDemo {
 public:
  explicit TaxBookDemo(DemoContext& d) : d_(d) {}

  // Writes the contractors before the documents that refer to them, and first settles the article
  // that all positions share.
  void run() {
    auto art = d_.connection.query("select min(ID_ARTYKULU) from ARTYKUL");
    // An aggregate without rows still returns one row holding null, so the test for null is the
    // one that catches an empty ARTYKUL; the step then writes nothing.
    if (!art->next() || art->isNull(0)) return;  // a database without the demo's articles
    article_ = std::stoll(art->text(0));
    // Documents 2500009 and 2500018 use the code np. The condition keeps a row that is already
    // there and avoids a second one.
    d_.connection.execute("insert into STAWKA_VAT (KOD_VAT, STAWKA, NAZWA, AKTYWNY) select 'np', 0, "
                          "'Nie podlega (poza krajem)', 1 where not exists (select 1 from STAWKA_VAT where KOD_VAT = 'np')");
    Rows k(d_.connection, "KONTRAHENT",
           {"ID_KONTRAHENTA", "ID_FIRMY", "NAZWA", "NAZWA_PELNA", "NIP", "PESEL", "CZY_FIRMA", "PLATNIK_VAT",
            "VAT_CZYNNY", "SYM_KRAJU", "KOD_POCZTOWY", "MIEJSCOWOSC", "ULICA_LOKAL", "ODBIORCA", "DOSTAWCA",
            "FORMA_PLATNOSCI", "TERMIN_NALEZNOSCI", "ID_PLATNIKA"});
    for (const Contractor& c : kContractors) {
      // Three cases: a company from DE or CZ gets its country code before a fixed number, as in
      // DE811234567; another company, also one with an empty country, gets a generated NIP; a
      // private person gets an empty text.
      const std::string nip = c.company && std::string(c.country) != "DE" && std::string(c.country) != "CZ"
                                  ? MakeNip(d_.random)
                                  : std::string(c.company ? (std::string(c.country) + "811234567") : "");
      const std::string pesel = c.company ? "" : MakePesel(d_.random, {1985, 4, 12}, true);
      // Each is marked as both customer and supplier, since 2500001, 2500002 and 2500005 stand on
      // sales and on purchase documents alike.
      k.add({c.id, d_.companyId, c.name, c.fullName, nip, pesel, c.company ? 1 : 0, c.company ? 1 : 0,
             c.company ? 1 : 0, c.country, c.postalCode, c.town, c.street, 1, 1, "przelew 14 dni", 14,
             // Each its own payer: the other demo steps, which spread their documents over the
             // companies without one, leave these contractors to the documents of this step.
             c.id});
    }
    for (const Document& doc : kDocuments) Write(doc);
  }

 private:
  DemoContext& d_;
  // Set in run() before the first Write(), which puts it on every position.
  long long article_ = 0;

  // Writes one trade document with its positions. The tax of the lines is worked out first,
  // because the header needs the totals and the positions need the same rounded amounts.
  void Write(const Document& doc) {
    const std::string sig = doc.signature;
    // The four purchase signatures are listed; any other counts as a sale. Whether it is a
    // correction comes from the corrected id and not from the signature, and the two answers
    // together give the kind s, ks, z or kz.
    const bool purchase = sig == "FZ" || sig == "FZk" || sig == "FZUE" || sig == "FR";
    const bool correction = doc.corrected != 0;
    const std::string kind = purchase ? (correction ? "kz" : "z") : (correction ? "ks" : "s");
    const DayNumber day = DateToDay(doc.issued);
    Decimal net, gross;
    std::vector<Decimal> vats;
    for (const Line& l : doc.lines) {
      const Decimal n = Money(l.net);
      // Tax is rounded for each line before it is summed, so the header equals the sum of its
      // positions. For 2500004, 40.65 at 23 gives 9.3495, rounded to 9.35, and a gross of 50.00.
      // Document 2500001 adds up to 1750.00 net and 2006.00 gross.
      vats.push_back((n * Rate(l.code) / Decimal(100)).rounded(2));
      net += n;
      gross += n + vats.back();
    }
    Rows dh(d_.connection, "DOKUMENT_HANDLOWY",
            {"ID_DOKUMENTU_HANDLOWEGO", "ID_FIRMY", "ID_MAGAZYNU", "ID_TYPU", "ID_KONTRAHENTA", "ID_PLATNIKA",
             "TYP_PLATNIKA", "ID_PRACOWNIKA", "ID_UZYTKOWNIKA", "NUMER", "KONTRAHENT", "TYP_DOKUMENTU",
             "DATA_WYSTAWIENIA", "DATA_SPRZEDAZY", "TERMIN_PLAT", "FORMA_PLATNOSCI", "RODZAJ_PLAT", "DOK_HANDLOWY",
             "DOK_KOREKTY", "PRZELICZNIK_WAL", "OBLICZANIE_WG_CEN", "WARTOSC_NETTO", "WARTOSC_BRUTTO",
             "BRUTTO_NALEZNE", "RAZEM_ZAPLACONO", "ID_DOK_KORYGOWANEGO", "ID_DOK_ORYGINALNEGO", "TRYBREJESTRACJI",
             "ID_FZAL_ORG", "ID_FZAL_OST", "MARZOWY", "WEWNETRZNY", "POTWIERDZONY_UE", "TROJSTRONNY_UE",
             "DOK_ZAKSIEGOWANY", "MP"});
    const std::string name = kContractors[static_cast<std::size_t>(doc.contractor - 2500001)].name;
    // The values follow the order of the columns above. A purchase has its sale date two days
    // before its issue: 2500010, issued on 12 January, has 10 January and is due on the 26th. A
    // document with no original set refers to itself, and MP is 1 for 2500010 alone.
    dh.add({doc.id, d_.companyId, d_.warehouseId, DocumentTypeId(d_.connection, "TYP_DOKUMENTU_HANDLOWEGO", sig),
            doc.contractor, doc.contractor, "k", 2, 1, NextDocumentNumber(d_.connection, "DOKUMENT_HANDLOWY", sig, day),
            name, kind, day, day - (purchase ? 2 : 0), day + 14, "przelew 14 dni", PaymentSign(kind), 1, correction ? 1 : 0,
            "1.00000000", "Netto", Amount(net), Amount(gross), Amount(gross), doc.paid, doc.corrected,
            doc.original ? doc.original : doc.id, doc.mode, doc.chainStart, doc.chainLast, doc.margin, doc.internal,
            doc.confirmed, doc.triangular, doc.booked, doc.id == 2500010 ? 1 : 0});
    Rows pos(d_.connection, "POZYCJA_DOKUMENTU_MAGAZYNOWEGO",
             {"ID_POZ_DOK_MAG", "ID_DOK_MAGAZYNOWEGO", "ID_DOK_HANDLOWEGO", "ID_ARTYKULU", "LP", "JEDNOSTKA",
              "PRZELICZNIK", "ILOSC", "KOD_VAT", "CENA_NETTO", "CENA_BRUTTO", "WARTOSC_NETTO", "WARTOSC_BRUTTO",
              "DATA_VAT", "POZ_KOREKTY"});
    for (std::size_t i = 0; i < doc.lines.size(); ++i) {
      const Decimal n = Money(doc.lines[i].net);
      // Position ids are the document's id times 10 plus the line number: 2500001 has 25000011 to
      // 25000015. An eleventh line would run into the first id of the next document. The warehouse
      // document is 0, so the position hangs on the trade document alone, and with a quantity of 1
      // price and value are equal.
      pos.add({doc.id * 10 + static_cast<long long>(i) + 1, 0LL, doc.id, article_, static_cast<long long>(i) + 1,
               "szt.", "1.000000", "1.000000", doc.lines[i].code, Amount(n), Amount(n + vats[i]), Amount(n),
               Amount(n + vats[i]), day, correction ? 1 : 0});
    }
  }
};

}  // namespace
}  // namespace kv::productdb

// The object lives for one run of the step, so the article is looked up afresh each time.
KV_DEMO_STEP("źródła księgi podatkowej: plik wymiany", [](kv::productdb::DemoContext& d) { kv::productdb::TaxBookDemo(d).run(); });
