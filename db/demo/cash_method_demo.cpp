// The demo of the cash-method VAT registers (cash_method_demo.h): company 2 "Iskra" on the cash
// method with its warehouse 27, cash desk 27, bank account 27 and document types (sales "FS", their
// corrections "KFS", advance invoices "FSZ", purchases "FZK"), contractors 2700001 ..., and trade
// documents flagged MP with a settlement each (ROZRACHUNEK) and their payments (KP, KW, BP, BW of
// the company and INTER_FIN_ROZRACH), written value by value for the named documents and from the
// step's random generator for the rest. Positions carry no warehouse document (the company's goods
// movements are no part of the demo); the goods positions of a sale have their purchase value
// (HIST_MAG_POM, 70 % of the net).
//
//   kolvantera run 10 --company 2 --warehouse 27 --set GLO:MP=1 --set PRL:KONTEKST=REJ_DOK
//     --from 2024-03-01 --to 2024-03-31 --pdf r.pdf          (and run 9, and 2012-12-01 ... 2012-12-31)
#include "db/demo/cash_method_demo.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "db/demo/demo.h"
#include "db/demo/vat_table.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/decimal.h"

namespace kv::productdb {

// Descriptions for a reader: the rows themselves are written from NamedDocuments() under the same
// ids, so a changed date, share or contractor there has to be repeated here by hand. The
// corrections 2700007 and 2700008 are listed among the sales, as Write() also treats them.
const std::vector<DemoCashDocument>& DemoCashSales() {
  static const std::vector<DemoCashDocument> documents = {
      {2700001, "faktura w stawkach 23% i 8%, zapłacona połowa 20.02.2024 i połowa 12.03.2024 (nazwa na trzy wiersze)"},
      {2700002, "faktura zapłacona w całości 25.01.2024 (w marcu nic)"},
      {2700003, "niezapłacona, nabywca nie jest czynnym podatnikiem VAT (PESEL), 180. dzień 15.03.2024"},
      {2700004, "niezapłacona, nabywca nieczynny, 180. dzień 31.03.2024 (ostatni dzień marca)"},
      {2700005, "zapłacona w 30% 14.02.2024, nabywca nieczynny, 180. dzień 18.03.2024"},
      {2700006, "niezapłacona, nabywca nieczynny, 180. dzień 01.03.2024 (pierwszy dzień marca)"},
      {2700007, "korekta faktury 2700002 (zwrot części towaru), zwrot pieniędzy 08.03.2024"},
      {2700008, "korekta stawki z 23% na 8% (netto 0, VAT -15,00), zwrot 21.03.2024"},
      {2700009, "sprzedaż w odwrotnym obciążeniu, zapłacona 19.03.2024"},
      {2700010, "faktura w stawkach 5% i zw, karta płatnicza, zapłacona 05.03.2024"},
      {2700011, "10.10.2012, rozliczona w całości 20.11.2012 (w grudniu 2012 nic)"},
      {2700012, "12.09.2012, nierozliczona (w grudniu 2012 całość: ponad 90 dni)"},
      {2700013, "05.11.2012, zapłacona w 40% 10.12.2012"},
      {2700014, "faktura zaliczkowa wystawiona 20.08.2012, sprzedaż 15.10.2012, zapłacona 05.12.2012"},
  };
  return documents;
}

const std::vector<DemoCashDocument>& DemoCashPurchases() {
  static const std::vector<DemoCashDocument> documents = {
      {2700031, "zakup w stawkach 23% i 8%, zapłacona połowa 15.02.2024 i połowa 14.03.2024"},
      {2700032, "zakup z 05.03.2024, niezapłacony (wiersz z zerami)"},
      {2700033, "zakup z 10.11.2012, rozliczony 12.12.2012 (grudzień 2012)"},
      {2700034, "zakup w odwrotnym obciążeniu, zapłacony 20.03.2024"},
      {2700035, "zakup za gotówkę 15.01.2024"},
      {2700036, "zakup ze stycznia 2024 zapłacony w całości 11.03.2024"},
  };
  return documents;
}

// The text is stored as the variant's name, and Variants() pairs entry i here with entry i of its
// key list. Keep the order and the length of both lists equal.
const std::vector<DemoCashDocument>& DemoCashVariants() {
  static const std::vector<DemoCashDocument> variants = {
      {2700101, "Metoda kasowa: sprzedaż w odwrotnym obciążeniu"},
      {2700102, "Metoda kasowa: z formami płatności"},
      {2700103, "Metoda kasowa: tylko podsumowanie form płatności"},
  };
  return variants;
}

namespace {

using db::Param;

// Rounds before formatting, so an amount column receives text with two decimals, "1200.00" for
// 1200.
Param Amount(const Decimal& d) { return d.rounded(2).toString(2); }
// Text that does not parse becomes zero without an error, so a mistyped amount in the tables below
// gives a zero position or payment. The share "rest" is no number and must be tested for before
// the call.
Decimal Money(const char* t) { return Decimal::Parse(t).value_or(Decimal()); }

// An empty nip marks a private person or a body that is no firm (CZY_FIRMA 0). vatActive fills
// both PLATNIK_VAT and VAT_CZYNNY, and supplier decides whether generated sales or generated
// purchases may draw the contractor.
struct Contractor {
  long long id;
  const char* name;
  const char* fullName;
  const char* nip;
  const char* pesel;
  int vatActive;
  const char* postalCode;
  const char* town;
  const char* street;
  int supplier;
};

// Named documents refer to these ids. The order matters too: Company() copies the ids into buyers_
// and suppliers_ in this order, and Generate() picks from those lists, so an added contractor
// changes the generated documents.
const std::vector<Contractor> kContractors = {
    {2700001, "PHU Elektromontaż",
     "Przedsiębiorstwo Handlowo-Usługowe ELEKTROMONTAŻ Bogdan Szczepański i Synowie Spółka Jawna", "7842211333", "",
     1, "62-200", "Gniezno", "ul. Rynek Główny 17 lok. 4 (wejście od podwórza)", 0},
    {2700002, "Instalbud", "Instalbud Sp. z o.o.", "5213456784", "", 1, "61-001", "Poznań", "ul. Dolna Wilda 80", 0},
    {2700003, "Katarzyna Wrona", "Katarzyna Wrona", "", "79041512344", 0, "62-300", "Września", "ul. Lipowa 3", 0},
    {2700004, "Stowarzyszenie Ogród", "Stowarzyszenie Ogrody Działkowe „Zacisze”", "", "", 0, "62-300", "Września",
     "ul. Ogrodowa 40", 0},
    {2700005, "Energo-Serwis", "Energo-Serwis S.A.", "8943000124", "", 1, "50-001", "Wrocław", "pl. Solny 2", 0},
    {2700021, "Hurtownia Lumen", "Hurtownia Elektryczna Lumen Sp. z o.o.", "7773012345", "", 1, "62-300", "Września",
     "ul. Fabryczna 9", 1},
    {2700022, "Złomex", "Złomex Recykling Sp. z o.o.", "6762345686", "", 1, "30-001", "Kraków", "ul. Na Zjeździe 11", 1},
};

// One part becomes one position of quantity 1, so net is price and value at once. With goods false
// the position takes the service article and gets no purchase value.
struct Part {
  std::string vat;
  std::string net;  // the position's net (negative in a correction)
  bool goods = true;
};

// Payments must stand in date order, because the last one gives the document its settlement date.
// "rest" is worked out from the payments before it, so it belongs at the end.
struct Payment {
  CivilDate day;
  const char* share;  // of the gross: "0.5", "1"; "rest": what is left
};

// Filled by position in NamedDocuments() and in Generate(), so a new field goes at the end with a
// default. The first letter of kind separates purchases ("z") from sales, and "ks" therefore
// counts as a sale.
struct Doc {
  long long id;
  const char* signature;  // FS, KFS, FSZ, FZK
  const char* kind;       // s, ks, z
  CivilDate issued;
  CivilDate sold;         // {}: the issue day
  long long contractor;
  std::vector<Part> parts;
  std::vector<Payment> payments;
  // Compared as exact text in Settlement(): this wording sends the payments through the bank
  // account, any other wording, the card included, through the cash desk.
  const char* payment = "przelew 14 dni";
  bool reverse = false;
  // Nonzero makes the document a correction of that id; its parts then carry the differences, not
  // the new values.
  long long corrected = 0;
};

const std::vector<Doc>& NamedDocuments() {
  static const std::vector<Doc> docs = {
      {2700001, "FS", "s", {2024, 2, 5}, {}, 2700001, {{"23", "1200.00"}, {"8", "450.00"}},
       {{{2024, 2, 20}, "0.5"}, {{2024, 3, 12}, "rest"}}},
      {2700002, "FS", "s", {2024, 1, 10}, {}, 2700002, {{"23", "800.00"}}, {{{2024, 1, 25}, "1"}}},
      {2700003, "FS", "s", {2023, 9, 17}, {}, 2700003, {{"23", "300.00"}, {"8", "120.00"}}, {}, "gotówka"},
      {2700004, "FS", "s", {2023, 10, 3}, {}, 2700004, {{"23", "640.00"}}, {}},
      {2700005, "FS", "s", {2023, 9, 20}, {}, 2700003, {{"23", "500.00"}}, {{{2024, 2, 14}, "0.3"}}},
      {2700006, "FS", "s", {2023, 9, 3}, {}, 2700004, {{"5", "210.00"}}, {}},
      {2700007, "KFS", "ks", {2024, 3, 4}, {}, 2700002, {{"23", "-200.00"}}, {{{2024, 3, 8}, "1"}}, "przelew 14 dni",
       false, 2700002},
      {2700008, "KFS", "ks", {2024, 3, 15}, {}, 2700005, {{"23", "-100.00"}, {"8", "100.00"}}, {{{2024, 3, 21}, "1"}},
       "przelew 14 dni", false, 2700010},
      {2700009, "FS", "s", {2024, 3, 6}, {}, 2700005, {{"oo", "2500.00"}}, {{{2024, 3, 19}, "1"}}, "przelew 14 dni",
       true},
      {2700010, "FS", "s", {2024, 2, 27}, {}, 2700005, {{"5", "400.00"}, {"zw", "150.00", false}, {"8", "100.00"}},
       {{{2024, 3, 5}, "1"}}, "karta płatnicza"},
      {2700011, "FS", "s", {2012, 10, 10}, {}, 2700002, {{"23", "700.00"}}, {{{2012, 11, 20}, "1"}}},
      {2700012, "FS", "s", {2012, 9, 12}, {}, 2700005, {{"23", "450.00"}, {"8", "90.00"}}, {}},
      {2700013, "FS", "s", {2012, 11, 5}, {}, 2700002, {{"23", "1000.00"}}, {{{2012, 12, 10}, "0.4"}}},
      {2700014, "FSZ", "s", {2012, 8, 20}, {2012, 10, 15}, 2700005, {{"23", "2000.00"}}, {{{2012, 12, 5}, "1"}}},
      {2700031, "FZK", "z", {2024, 2, 1}, {}, 2700021, {{"23", "900.00"}, {"8", "250.00"}},
       {{{2024, 2, 15}, "0.5"}, {{2024, 3, 14}, "rest"}}},
      {2700032, "FZK", "z", {2024, 3, 5}, {}, 2700021, {{"23", "380.00"}}, {}},
      {2700033, "FZK", "z", {2012, 11, 10}, {}, 2700021, {{"23", "620.00"}}, {{{2012, 12, 12}, "1"}}},
      {2700034, "FZK", "z", {2024, 3, 7}, {}, 2700022, {{"oo", "3100.00"}}, {{{2024, 3, 20}, "1"}}, "przelew 14 dni",
       true},
      {2700035, "FZK", "z", {2024, 1, 15}, {}, 2700021, {{"23", "150.00"}, {"5", "60.00"}}, {{{2024, 1, 15}, "1"}},
       "gotówka"},
      {2700036, "FZK", "z", {2024, 1, 22}, {}, 2700022, {{"8", "530.00"}}, {{{2024, 3, 11}, "1"}}},
  };
  return docs;
}

// The first id of the demo's payments; the printed number counts from it, so this id becomes
// number 1.
constexpr long long kFirstPayment = 27000001;

// Holds the state of one run: the two article ids, the contractor lists, the next payment id and
// the last number of each series.
class CashMethodDemo {
 public:
  explicit CashMethodDemo(DemoContext& d) : d_(d), random_(d.random) {}

  // The order counts. Positions need the article ids, and Generate() needs the contractor lists
  // filled by Company(). The named documents go before the generated ones so that their numbers
  // and payment ids stay the same at every scale. Without both articles the run ends before it has
  // inserted a row.
  void run() {
    goods_ = Article("T");
    service_ = Article("U");
    if (goods_ == 0 || service_ == 0) return;  // a database without the demo's articles
    Company();
    for (const Doc& doc : NamedDocuments()) Write(doc);
    Generate();
    Variants();
  }

 private:
  DemoContext& d_;
  Random random_;
  long long goods_ = 0, service_ = 0;
  long long payment_ = kFirstPayment;
  std::vector<long long> buyers_, suppliers_;
  std::map<std::string, long long> numbers_;  // the last number of a series in a month

  // The lowest article id whose kind starts with the given letter, 0 when there is none. min()
  // over no rows still returns one row, holding NULL, hence the test for empty text beside next().
  long long Article(const std::string& kind) {
    auto rs = d_.connection.query("select min(ID_ARTYKULU) from ARTYKUL where RODZAJ like ?", {kind + "%"});
    return rs->next() && !rs->text(0).empty() ? std::stoll(rs->text(0)) : 0;
  }

  void Company() {
    auto& c = d_.connection;
    // The rate table has no company column here, so the code may already be present from
    // elsewhere; the condition keeps it from being inserted twice.
    c.execute("insert into STAWKA_VAT (KOD_VAT, STAWKA, NAZWA, AKTYWNY) select 'oo', 0, 'Odwrotne obciążenie', 1 "
              "where not exists (select 1 from STAWKA_VAT where KOD_VAT = 'oo')");
    Rows firma(c, "FIRMA", {"ID_FIRMY", "NAZWA", "NAZWA_PELNA", "NIP", "REGON", "ID_ADRESU_DOM", "ID_RACHUNKU_DOM",
                            "NAGLOWEK1", "NAGLOWEK2"});
    firma.add({kDemoCashCompany, "Iskra", "Sklep Elektryczny Iskra Sp. z o.o.", "7792233449", "634013325", 2701,
               kDemoCashAccount, "Sklep Elektryczny Iskra Sp. z o.o.\nul. Warszawska 8, 62-300 Września",
               "Kasowe rozliczenie VAT (metoda kasowa)"});
    Rows addr(c, "ADRESY_FIRMY", {"ID_ADRESU", "ID_FIRMY", "RODZAJ", "DATA_OD", "MIEJSCOWOSC", "KOD_POCZTOWY", "POCZTA",
                                  "ULICA", "NR_DOMU", "NR_LOKALU", "TELEFON", "FAX", "SYM_KRAJU"});
    addr.add({2701, kDemoCashCompany, "S", DateToDay(2010, 1, 1), "Września", "62-300", "Września", "ul. Warszawska",
              "8", "", "61 436 10 20", "", "PL"});
    Rows acc(c, "RACHUNEK_FIRMY", {"ID_RACHUNKU", "ID_FIRMY", "ID_BANKU", "LK", "NUMER_RACHUNKU", "PREFIKS",
                                   "SYM_WALUTY", "SYM_KRAJU", "NUMER_RACHUNKU2", "SYMBOL"});
    acc.add({kDemoCashAccount, kDemoCashCompany, 1, "61", "109010140000071219812874", "PL", "PLN", "PL", "", "ISKRA"});
    Rows desks(c, "KASY_FIRMY", {"ID_KASY", "ID_FIRMY", "SYMBOL", "NAZWA", "SYM_WAL"});
    desks.add({kDemoCashDesk, kDemoCashCompany, "KI", "Kasa sklepu Iskra", "PLN"});
    Rows mag(c, "MAGAZYN", {"ID_MAGAZYNU", "ID_FIRMY", "SYMBOL", "NAZWA", "NAGLOWEK", "MIEJSCE_WYSTAWIENIA"});
    mag.add({kDemoCashWarehouse, kDemoCashCompany, "IS", "Magazyn sklepu Iskra",
             "Sklep Elektryczny Iskra Sp. z o.o.\nul. Warszawska 8, 62-300 Września", "Września"});
    // Write() repeats these four type ids when it picks a document's type from its signature, so
    // change both together.
    Rows trade(c, "TYP_DOKUMENTU_HANDLOWEGO", {"ID_TYPU", "ID_FIRMY", "SYGNATURA", "NAZWA", "TYP_DOKUMENTU", "KOREKTA"});
    trade.add({2701, kDemoCashCompany, "FS", "Faktura VAT (metoda kasowa)", "s", 0});
    trade.add({2702, kDemoCashCompany, "KFS", "Faktura korygująca (metoda kasowa)", "s", 1});
    trade.add({2703, kDemoCashCompany, "FSZ", "Faktura zaliczkowa (metoda kasowa)", "s", 0});
    trade.add({2704, kDemoCashCompany, "FZK", "Faktura zakupu (metoda kasowa)", "z", 0});
    // The same four numbers as the trade types, but in another table; Settlement() repeats them
    // for KP, KW, BP and BW.
    Rows fin(c, "TYP_DOKUMENTU_FINANSOWEGO", {"ID_TYPU", "ID_FIRMY", "SYGNATURA", "NAZWA", "KIERUNEK", "RODZAJ_OPERACJI"});
    fin.add({2701, kDemoCashCompany, "KP", "Kasa przyjmie", "w", "kasowa"});
    fin.add({2702, kDemoCashCompany, "KW", "Kasa wypłaci", "y", "kasowa"});
    fin.add({2703, kDemoCashCompany, "BP", "Bank przyjmie", "w", "bankowa"});
    fin.add({2704, kDemoCashCompany, "BW", "Bank wypłaci", "y", "bankowa"});
    Rows k(c, "KONTRAHENT",
           {"ID_KONTRAHENTA", "ID_FIRMY", "NAZWA", "NAZWA_PELNA", "NIP", "PESEL", "CZY_FIRMA", "PLATNIK_VAT",
            "VAT_CZYNNY", "SYM_KRAJU", "KOD_POCZTOWY", "MIEJSCOWOSC", "ULICA_LOKAL", "ODBIORCA", "DOSTAWCA",
            "FORMA_PLATNOSCI", "TERMIN_NALEZNOSCI"});
    for (const Contractor& x : kContractors) {
      // Tests the first character of the NIP, so both 2700003 and 2700004 are stored as no firm.
      const int firm = *x.nip ? 1 : 0;
      k.add({x.id, kDemoCashCompany, x.name, x.fullName, x.nip, x.pesel, firm, x.vatActive, x.vatActive, "PL",
             x.postalCode, x.town, x.street, x.supplier ? 0 : 1, x.supplier, "przelew 14 dni", 14});
      (x.supplier ? suppliers_ : buyers_).push_back(x.id);
    }
  }

  // Null for an unknown id; Write() then stores an empty contractor name but still the id.
  const Contractor* ContractorOf(long long id) const {
    for (const Contractor& x : kContractors)
      if (x.id == id) return &x;
    return nullptr;
  }

  // Writes one document in full: positions and totals first, then the payments as shares of the
  // gross, since the header row already holds the paid sum, the balance and the settled flag. The
  // settlement and its payments follow under the same document id.
  void Write(const Doc& doc) {
    auto& c = d_.connection;
    const bool sale = doc.kind[0] != 'z';
    const bool correction = doc.corrected != 0;
    const DayNumber day = DateToDay(doc.issued);
    // Year 0 means no sale day was given. Of the named documents 2700014 alone has its own: issued
    // 20.08.2012, sold 15.10.2012.
    const DayNumber sold = doc.sold.year ? DateToDay(doc.sold) : day;
    std::vector<VatPosition> positions;
    for (const Part& p : doc.parts) {
      const Decimal net = Money(p.net.c_str());
      // VAT is rounded per position before it is added: 450.00 at 8% gives 36.00 and a gross of
      // 486.00. Negative nets work the same way, so in 2700008 -100.00 at 23% and 100.00 at 8%
      // give VAT of -23.00 and 8.00, -15.00 together.
      positions.push_back({p.vat, net, net + (net * DemoVatRate(p.vat) / Decimal(100)).rounded(2), {}, {}});
    }
    const VatTable t = VatTableOf(positions, false, {});
    // The payments: each a share of the gross, the last "rest" what is left; the document is
    // settled when they make its whole gross.
    struct Paid {
      DayNumber day;
      Decimal amount;
    };
    std::vector<Paid> paid;
    Decimal sum;
    for (const Payment& p : doc.payments) {
      // A share is rounded to the grosz and "rest" takes the remainder, so the payments add up
      // exactly. With a gross of 100.03, "0.3" gives 30.01 and "rest" gives 70.02; a rounded "0.7"
      // could miss by a grosz and leave the document unsettled.
      const Decimal amount = std::string(p.share) == "rest" ? t.gross - sum : (t.gross * Money(p.share)).rounded(2);
      paid.push_back({DateToDay(p.day), amount});
      sum += amount;
    }
    // At least one payment is required, so a document with a zero gross and no payments does not
    // count as settled.
    const bool settled = !paid.empty() && sum == t.gross;
    // Set after a part payment too: 2700005, paid at 30%, has a last settlement day while its
    // settled flag stays 0. Unpaid documents get 0.
    const DayNumber last = paid.empty() ? 0 : paid.back().day;
    // The company's own series, numbered here: "FS 3/02/2024".
    const int month = MonthOf(day), year = YearOf(day);
    // A new key starts at 0, so the first number is 1. The key joins signature and month, such as
    // "FS/202402". Numbers follow the order of writing, not the issue day: 2700001 becomes "FS
    // 1/02/2024", 2700010 "FS 2/02/2024", and generated invoices of that month continue from 3.
    const long long n = ++numbers_[std::string(doc.signature) + "/" + std::to_string(year * 100 + month)];
    char text[48];
    std::snprintf(text, sizeof text, "%s %lld/%02d/%04d", doc.signature, n, month, year);
    const std::string number = text;
    const Contractor* who = ContractorOf(doc.contractor);
    // Any signature other than FS, KFS and FSZ falls through to the purchase type 2704.
    const long long type = std::string(doc.signature) == "FS" ? 2701 : std::string(doc.signature) == "KFS" ? 2702
                           : std::string(doc.signature) == "FSZ"                                          ? 2703
                                                                                                           : 2704;
    Rows dh(c, "DOKUMENT_HANDLOWY",
            {"ID_DOKUMENTU_HANDLOWEGO", "ID_FIRMY", "ID_MAGAZYNU", "ID_TYPU", "ID_KONTRAHENTA", "ID_PLATNIKA",
             "TYP_PLATNIKA", "ID_UZYTKOWNIKA", "NUMER", "KONTRAHENT", "TYP_DOKUMENTU", "DATA_WYSTAWIENIA",
             "DATA_SPRZEDAZY", "DATA_OTRZYMANIA", "DATA_WPLYWU", "TERMIN_PLAT", "MIEJSCE", "FORMA_PLATNOSCI",
             "RODZAJ_PLAT", "TRYBREJESTRACJI", "DOK_HANDLOWY", "DOK_KOREKTY", "DOK_WAL", "SYM_WAL", "PRZELICZNIK_WAL",
             "OBLICZANIE_WG_CEN", "WARTOSC_NETTO", "WARTOSC_BRUTTO", "RAZEM_ZAPLACONO", "BRUTTO_NALEZNE",
             "DO_ZAPLATY", "ID_DOK_KORYGOWANEGO", "ID_DOK_ORYGINALNEGO", "ID_FZAL_ORG", "ID_FZAL_OST", "ODWROTNY",
             "MARZOWY", "FISKALNY_OK", "MP", "DATA_OST_ROZLICZENIA", "ROZLICZONY"});
    // The values follow the column list above by position. The term is 14 days after issue
    // whatever the form of payment, receipt dates are filled for purchases and 0 for sales, and a
    // document that corrects nothing names itself as its original.
    dh.add({doc.id, kDemoCashCompany, kDemoCashWarehouse, type, doc.contractor, doc.contractor, "k", 1, number,
            who ? who->fullName : "", doc.kind, day, sold, sale ? 0 : day, sale ? 0 : day, day + 14, "Września",
            doc.payment, PaymentSign(doc.kind), std::string(doc.signature) == "FSZ" ? 3 : 0, 1, correction ? 1 : 0, 0,
            "", "1.00000000", "Netto", Amount(t.net), Amount(t.gross), Amount(sum), Amount(t.gross),
            Amount(t.gross - sum), doc.corrected, correction ? doc.corrected : doc.id, 0, 0, doc.reverse ? 1 : 0, 0, 0,
            1, last, settled ? 1 : 0});
    Rows pos(c, "POZYCJA_DOKUMENTU_MAGAZYNOWEGO",
             {"ID_POZ_DOK_MAG", "ID_DOK_MAGAZYNOWEGO", "ID_DOK_HANDLOWEGO", "ID_ARTYKULU", "LP", "RODZAJ_POZYCJI",
              "RODZAJ_ARTYKULU", "JEDNOSTKA", "PRZELICZNIK", "ILOSC", "KOD_VAT", "CENA_NETTO", "CENA_BRUTTO",
              "WARTOSC_NETTO", "WARTOSC_BRUTTO", "DATA_VAT", "POZ_KOREKTY"});
    Rows hist(c, "HIST_MAG_POM", {"ID_POZ", "WARTOSC_ZAKUPU", "WARTOSC_ZAKUPU_BRUTTO"});
    for (std::size_t i = 0; i < doc.parts.size(); ++i) {
      const Part& p = doc.parts[i];
      const VatPosition& v = positions[i];
      // The document id times 100 plus the position number: the second position of 2700001 is
      // 270000102. This leaves room for 99 positions before the ids run into those of the next
      // document.
      const long long id = doc.id * 100 + static_cast<long long>(i) + 1;
      // Price and value are equal because the quantity is 1, so a correction shows its difference
      // as a negative price. The VAT date is the sale day, not the issue day.
      pos.add({id, 0LL, doc.id, p.goods ? goods_ : service_, static_cast<long long>(i) + 1, correction ? "P" : "R",
               p.goods ? "T" : "U", p.goods ? "szt." : "usł.", "1.000000", "1.000000", p.vat, Amount(v.net),
               Amount(v.gross), Amount(v.net), Amount(v.gross), sold, correction ? 1 : 0});
      // Corrections pass this test as well and get a negative purchase value. For 1200.00 net at
      // 23% the cost is 840.00 and its gross 1033.20; for the -200.00 of 2700007 it is -140.00.
      if (sale && p.goods) {
        const Decimal cost = (v.net * Decimal(70) / Decimal(100)).rounded(2);
        hist.add({id, Amount(cost), Amount(cost + (cost * DemoVatRate(p.vat) / Decimal(100)).rounded(2))});
      }
    }
    Settlement(doc, number, day, t.gross, paid, settled);
  }

  // A template because the payment struct is local to Write(); the list's elements need a day and
  // an amount. The gross and the amounts keep their sign, negative for a correction that gives
  // money back.
  template <class PaidList>
  void Settlement(const Doc& doc, const std::string& number, DayNumber day, const Decimal& gross,
                  const PaidList& paid, bool settled) {
    auto& c = d_.connection;
    const bool sale = doc.kind[0] != 'z';
    Rows roz(c, "ROZRACHUNEK", {"ID_ROZRACHUNKU", "ID_FIRMY", "TYP_DOK", "ID_DOKUMENTU", "RODZAJ", "NUMER",
                                "DATA_WYSTAWIENIA", "TERMIN_PLATNOSCI", "TYP_PLATNIKA", "ID_PLATNIKA", "WARTOSC_BRUTTO",
                                "WARTOSC_BRUTTO_WAL", "SYM_WAL", "PRZELICZNIK_WAL", "FORMA_PLATNOSCI", "ID_MAGAZYNU",
                                "ID_PRACOWNIKA", "ROZLICZONY"});
    // The settlement takes the document's id as its own, and the payment rows below rely on that
    // to point at it.
    roz.add({doc.id, kDemoCashCompany, "h", doc.id, sale ? "N" : "Z", number, day, day + 14, "k", doc.contractor,
             Amount(gross), "0.00", "", "1.00000000", doc.payment, kDemoCashWarehouse, 0, settled ? 1 : 0});
    Rows df(c, "DOKUMENT_FINANSOWY", {"ID_DOKUMENTU_FINANSOWEGO", "ID_FIRMY", "ID_TYPU", "NUMER", "DATA",
                                      "TYP_PLATNIKA", "ID_PLATNIKA", "KWOTA", "KWOTA_WAL", "SYM_WAL", "KURS_WAL",
                                      "ID_KASY", "ID_RACHUNKU_FIRMY", "TYTULEM", "KIERUNEK", "TRYBREJESTRACJI"});
    Rows ifr(c, "INTER_FIN_ROZRACH", {"ID_POZYCJI", "ID_DOKUMENTU_FINANSOWEGO", "ID_ROZRACHUNKU", "OPISPOZYCJI",
                                      "KWOTA", "KWOTA_WAL", "SUMA_ODSETEK", "K_POZOSTALO", "CZY_POWSTAJE_ROZRACHUNEK"});
    const bool cash = std::string(doc.payment) != "przelew 14 dni";
    for (const auto& p : paid) {
      // Money in: a sale paid or a purchase's refund; out: a purchase paid or a sale's refund.
      const bool in = sale == !(p.amount < Decimal());
      // The direction comes from the side and the sign together. The refund of 2700007 is a sale
      // with -246.00, so money goes out and the type is BW; a positive sale payment gives BP, or
      // KP when it is cash.
      const std::string sig = cash ? (in ? "KP" : "KW") : (in ? "BP" : "BW");
      const long long type = sig == "KP" ? 2701 : sig == "KW" ? 2702 : sig == "BP" ? 2703 : 2704;
      // One counter serves all four payment types and all documents, so ids stay unique and the
      // printed numbers run on across types.
      const long long id = payment_++;
      // The amount is stored without its sign, as the direction column carries it; either the desk
      // or the account is set and the other is 0.
      df.add({id, kDemoCashCompany, type, sig + " " + std::to_string(id - kFirstPayment + 1) + "/MK", p.day, "k",
              doc.contractor, Amount(Abs(p.amount)), "0.00", "", "1.00000000",
              cash ? kDemoCashDesk : 0.0, cash ? 0.0 : kDemoCashAccount, "Zapłata za " + number, in ? "w" : "y", 0});
      // Here the sign stays, so the rows of one settlement add up to the paid sum in the document
      // header. A payment covers one settlement, which is why its id can serve as the row id too.
      ifr.add({id, id, doc.id, number, Amount(p.amount), "0.00", "0.00", "0.00", 0});
    }
  }

  void Variants() {
    Rows war(d_.connection, "WARIANT", {"ID_WARIANTU", "ID_RAPORTU", "NAZWA", "ID_UZYTKOWNIKA"});
    Rows values(d_.connection, "WARIANT_PARAMETR", {"ID_WARIANTU", "KLUCZ", "WARTOSC"});
    using Keys = std::vector<std::pair<const char*, const char*>>;
    // Entry i holds the keys of DemoCashVariants()[i]; an extra entry here without its partner
    // would read past the end of that list.
    const std::vector<Keys> keys = {
        {{"TrybWewnetrzne", "3"}},
        {{"FormyPlatnosci", "1"}, {"DrukujFormePlatnosci", "1"}},
        {{"FormyPlatnosci", "2"}},
    };
    for (std::size_t i = 0; i < keys.size(); ++i) {
      const auto& v = DemoCashVariants()[i];
      war.add({v.id, 10LL, std::string(v.what), 1LL});
      for (auto [key, value] : keys[i]) values.add({v.id, key, value});
    }
  }

  // The generated documents: max(40, scale / 10) sales and as many purchases in all, from January
  // to June 2024, one to three positions, paid in full, in two or three parts or not at all.
  void Generate() {
    // At scale 1,000 wanted is 100: 14 named sales, corrections included, leave 86 to generate,
    // and 6 named purchases leave 94. At scale 100 the minimum of 40 applies, leaving 26 and 34.
    const long long wanted = std::max<long long>(40, d_.scale / 10);
    long long named = 0;
    for (const Doc& doc : NamedDocuments()) named += doc.kind[0] != 'z' ? 1 : 0;
    const long long sales = std::max<long long>(0, wanted - named);
    const long long purchases = std::max<long long>(0, wanted - static_cast<long long>(NamedDocuments().size()) + named);
    // Repeated entries act as weights: 23% stands three times in seven, 8% twice. In the same way
    // half of the payment forms are transfers.
    const char* rates[] = {"23", "23", "23", "8", "8", "5", "zw"};
    const char* forms[] = {"przelew 14 dni", "przelew 14 dni", "gotówka", "karta płatnicza"};
    const DayNumber first = DateToDay(2024, 1, 2), lastDay = DateToDay(2024, 6, 28);
    for (long long side = 0; side < 2; ++side) {
      const long long count = side == 0 ? sales : purchases;
      for (long long n = 0; n < count; ++n) {
        // The id is fixed by side and n, while the contents depend on the sequence of draws; one
        // more or one fewer random call changes every document after it.
        Doc doc{static_cast<long long>(side == 0 ? kDemoCashFirstGeneratedSale : kDemoCashFirstGeneratedPurchase) + n,
                side == 0 ? "FS" : "FZK", side == 0 ? "s" : "z", {}, {},
                side == 0 ? random_.pick(buyers_) : random_.pick(suppliers_), {}, {}};
        const DayNumber day = static_cast<DayNumber>(random_.between(first, lastDay));
        doc.issued = DayToDate(day);
        doc.payment = random_.pick(forms);
        const long long parts = random_.between(1, 3);
        // Nets run from 20.00 to 2500.00. Rate and net are drawn inside a braced list, which C++
        // evaluates from left to right, so the draw order is fixed. The goods flag keeps its
        // default, so exempt positions are goods as well.
        for (long long i = 0; i < parts; ++i)
          doc.parts.push_back({random_.pick(rates), Decimal::FromUnits(random_.between(2000, 250000), 2).toString(2)});
        // 1 to 4 is paid in full, 5 and 6 half and then the rest, 7 and 8 30% and then the rest, 9
        // and 10 not at all. Both payment days are drawn even when unused, so the number of draws
        // does not depend on this value.
        const long long kind = random_.between(1, 10);
        const DayNumber p1 = static_cast<DayNumber>(day + random_.between(0, 40));
        const DayNumber p2 = static_cast<DayNumber>(p1 + random_.between(10, 50));
        // Nothing is paid after the demo's today.
        if (kind <= 4 && p1 <= d_.today) {
          doc.payments.push_back({DayToDate(p1), "1"});
        } else if (kind > 4 && kind <= 8 && p1 <= d_.today) {
          doc.payments.push_back({DayToDate(p1), kind <= 6 ? "0.5" : "0.3"});
          // When the second day lies after the demo's today, the first part stands alone and the
          // document stays partly paid.
          if (p2 <= d_.today) doc.payments.push_back({DayToDate(p2), "rest"});
        }
        Write(doc);
      }
    }
  }
};

}  // namespace
}  // namespace kv::productdb

// Each run of the step builds a fresh object, so numbering and payment ids start again from their
// first values.
KV_DEMO_STEP("rejestry VAT metody kasowej: firma 2", [](kv::productdb::DemoContext& d) {
  kv::productdb::CashMethodDemo(d).run();
});
