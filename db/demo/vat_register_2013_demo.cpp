// The demo documents of the VAT registers until 2013 (vat_register_2013_demo.h): sales and purchases
// of 2013 with fixed ids (contractors 1300001 ..., trade documents 1300001 ..., their warehouse
// documents id * 10 + 1, positions id * 100 + n), written value by value by the registers' demo
// writer (vat_register_writer.h), further documents of the same kinds from April to December 2013 by
// the demo's scale, and the variants of reports 10 and 9 for 2013.
//
//   1300001  FV at 23, 8, 5 and 0 %                      1300008  FVk correcting 1300001 (ks)
//   1300002  services at "zw" and "NP"                   1300009  fiscalised receipt
//   1300003  margin invoice with two VAT rows (PESEL)    1300010  receipt with its number, a buyer
//   1300004  margin invoice of gross 0                            whose text takes four lines
//   1300005  advance invoice of 20.02 sold on 10.03      1300011  FV without a payer
//   1300006  its final invoice                           1300012  FZ bought under reverse charge
//   1300007  FV issued 26.02, sold 04.03
//
// Purchases 1300031 ...: received on 28.02 and in March, the cash-method purchases (MP 1) around
// March 2013 (received 20.12.2012 and 20.11.2012 and paid 10.03.2013, unpaid since 20.12.2012 and
// since 05.01.2013), a supplier who is no VAT payer.
//
//   kolvantera run 10 --set PRL:KONTEKST=REJ_DOK --from 2013-03-01 --to 2013-03-31 --variant 1300101 --pdf r.pdf
//   kolvantera run 9 --set PRL:KONTEKST=REJ_DOK --from 2013-03-01 --to 2013-03-31 --variant 1300111 --pdf z.pdf
#include "db/demo/vat_register_2013_demo.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "db/demo/demo.h"
#include "db/demo/vat_register_writer.h"
#include "platform/runtime/datetime.h"

namespace kv::productdb {

// Writes a fixed set of 2013 sales and purchases, then a number of generated ones set by the
// demo's scale, and the report variants that print them. The named documents are tables of values;
// the lists returned by the public functions describe the same ids in words. Vat2013Demo drives
// the work through one vatdemo::Writer: codes and contractors go in first, because the writer
// takes a document's contractor name from the contractors it has written. Random draws serve the
// generated documents alone, so the values of the named ones do not depend on them.
const std::vector<DemoVatRegisterDocument>& DemoVat2013Sales() {
  static const std::vector<DemoVatRegisterDocument> documents = {
      {1300001, "faktura w stawkach 23%, 8%, 5% i 0%, 05.03.2013"},
      {1300002, "usługi w stawkach zw i NP (bez wartości zakupu), gotówka, 12.03.2013"},
      {1300003, "faktura VAT marża z dwoma wierszami VAT (23% i 8%), nabywca bez NIP (PESEL), 14.03.2013"},
      {1300004, "faktura VAT marża o wartości brutto 0 (sprzedaż i zwrot), 18.03.2013"},
      {1300005, "faktura zaliczkowa wystawiona 20.02.2013, sprzedaż 10.03.2013 (w rejestrze marca)"},
      {1300006, "faktura końcowa do zaliczki 1300005, 25.03.2013"},
      {1300007, "faktura wystawiona 26.02.2013, sprzedaż 04.03.2013 (w rejestrze lutego)"},
      {1300008, "korekta faktury 1300001 (zwrot części towaru), 20.03.2013"},
      {1300009, "paragon zafiskalizowany, 21.03.2013"},
      {1300010, "paragon z numerem, nabywca o tekście na cztery wiersze, karta płatnicza, 22.03.2013"},
      {1300011, "faktura bez płatnika, 27.03.2013"},
      {1300012, "zakup w odwrotnym obciążeniu (podatnikiem nabywca), 15.03.2013"},
  };
  return documents;
}

// Tied to Purchases() by the ids alone: a document added there needs its text here, and no code
// compares the two. The cash-method texts count days from receipt: 20.12.2012 plus 91 days is
// 21.03.2013, inside March, while 05.01.2013 plus 85 days is already 31.03.2013, so its 91st day
// falls in April.
const std::vector<DemoVatRegisterDocument>& DemoVat2013Purchases() {
  static const std::vector<DemoVatRegisterDocument> documents = {
      {1300031, "faktura zakupu otrzymana 28.02.2013 (nie w rejestrze marca)"},
      {1300032, "faktura zakupu w stawkach 23% i 8%, otrzymana 12.03.2013, przelew 14 dni"},
      {1300033, "metoda kasowa: otrzymana 20.12.2012, zapłacona 10.03.2013 (w rejestrze marca)"},
      {1300034, "metoda kasowa: otrzymana 20.11.2012, zapłacona 10.03.2013 (ponad 91 dni przed marcem: nie)"},
      {1300035, "metoda kasowa: otrzymana 20.12.2012, niezapłacona (91. dzień 21.03.2013: w rejestrze marca)"},
      {1300036, "metoda kasowa: otrzymana 05.01.2013, niezapłacona (85 dni do 31.03.2013: nie)"},
      {1300037, "zakup od osoby niebędącej podatnikiem VAT (PESEL), zw, gotówka, 14.03.2013"},
  };
  return documents;
}

// Variants() pairs these with its key lists by index, so the order decides which settings an id
// gets: 1300103, the third here, takes the third list, with the rates 23 and 8.
const std::vector<DemoVatRegisterVariant>& DemoVat2013SalesVariants() {
  static const std::vector<DemoVatRegisterVariant> variants = {
      {1300101, "2013: stawki z dokumentów, z formami płatności"},
      {1300102, "2013: wszystkie stawki, tylko razem, bez marży i kosztu"},
      {1300103, "2013: wybrane stawki 23, 8, tylko podsumowanie form płatności, pionowo"},
      {1300104, "2013: nabywca zamiast płatnika, marża kwotowa, tylko razem"},
  };
  return variants;
}

// Paired by index with the purchase key lists in Variants(), so both must be reordered together.
const std::vector<DemoVatRegisterVariant>& DemoVat2013PurchaseVariants() {
  static const std::vector<DemoVatRegisterVariant> variants = {
      {1300111, "2013: zakupy z formami płatności"},
      {1300112, "2013: wybrane stawki 23, 8, pionowo"},
  };
  return variants;
}

namespace {

using vatdemo::Buyer;
using vatdemo::Document;
using vatdemo::Line;

// The values go by position, with country, the also-a-supplier mark and a payer as optional last
// ones. 1300004 carries the mark because document 1300012 is a purchase from it.
const std::vector<Buyer> kBuyers = {
    {1300001, "ELMAR", "ELMAR Hurtownia Elektryczna Sp. z o.o.", "7822111226", "", 1, "61-131", "Poznań",
     "ul. Bałtycka 6"},
    {1300002, "KONSTAL-BIS", "Przedsiębiorstwo Handlowo-Usługowe „KONSTAL-BIS” Ryszard Nowicki i Wspólnicy Sp. k.",
     "7891019989", "", 1, "62-300", "Września", "ul. Generała Andersa 121 lok. 14"},
    {1300003, "Tomasz Wilk", "Tomasz Wilk", "", "76050812346", 0, "62-200", "Gniezno", "ul. Cicha 4"},
    {1300004, "Instalmont", "Instalmont Sp. j.", "6652019879", "", 1, "62-510", "Konin", "ul. Przemysłowa 77", "PL", 1},
};

const std::vector<Buyer> kSuppliers = {
    {1300021, "ELKAB", "Fabryka Kabli ELKAB S.A.", "6270011206", "", 1, "41-100", "Siemianowice Śląskie",
     "ul. Wyzwolenia 28"},
    {1300022, "REWIZOR", "Kancelaria Podatkowa REWIZOR s.c.", "7772103442", "", 1, "62-300", "Września",
     "ul. Kościuszki 2"},
    {1300023, "Piotr Kaczmarek", "Piotr Kaczmarek", "", "68110404570", 0, "62-330", "Nekla", "Podstolice 12"},
};

// Quantities of the 23 % line of a generated invoice. The smallest is 4, which leaves room for the
// generated correction that takes back 2.
const std::vector<const char*> kIlosci = {"4", "10", "25", "60"};

// Fills the members that sales have in common; the others keep the defaults of Document until the
// caller sets them on the result.
Document Sale(long long id, const char* signature, CivilDate issued, long long buyer, std::vector<Line> lines,
              const char* payment = "przelew 30 dni") {
  return Document{id, signature, "s", issued, buyer, std::move(lines), payment};
}

// Built once, on the first call, and returned by reference after that. Statements on v.back()
// complete the document pushed just before them, so they have to stay directly behind it.
const std::vector<Document>& Sales() {
  static const std::vector<Document> documents = [] {
    std::vector<Document> v;
    v.push_back(Sale(1300001, "FV", {2013, 3, 5}, 1300001,
                     {{"23", "40", "12.50"}, {"8", "10", "84.00"}, {"5", "30", "6.20"}, {"0", "5", "40.00"}}));
    // The false marks a service: the writer then uses the service article and writes no purchase
    // cost for the position.
    v.push_back(Sale(1300002, "FV", {2013, 3, 12}, 1300001,
                     {{"zw", "1", "650.00", false}, {"NP", "1", "1200.00", false}}, "gotówka"));
    // The last value of a line is its margin base per unit. With gross set below, 2460.00 is a
    // gross price: the VAT in it is 460.00 and the net 2000.00.
    v.push_back(Sale(1300003, "FVM", {2013, 3, 14}, 1300003,
                     {{"23", "1", "2460.00", true, 1, {}, "1845.00"}, {"8", "2", "540.00", true, 1, {}, "432.00"}},
                     "gotówka"));
    v.back().gross = v.back().margin = true;
    // The gross values cancel out, 615.00 - 615.00 = 0, but the net ones do not, as the rates
    // differ: 500.00 - 569.44 = -69.44.
    v.push_back(Sale(1300004, "FVM", {2013, 3, 18}, 1300003,
                     {{"23", "1", "615.00", true, 1, {}, "369.00"}, {"8", "-1", "615.00", true, 1, {}, "492.00"}},
                     "gotówka"));
    v.back().gross = v.back().margin = true;
    // Warehouse document number 0 means that no goods are issued yet, so the position belongs to
    // the trade document alone. Advance 1 makes the writer book a third of the gross as paid:
    // 5535.00 / 3 = 1845.00.
    v.push_back(Sale(1300005, "FZAL", {2013, 2, 20}, 1300004, {{"23", "100", "45.00", true, 0}}));
    v.back().advance = 1;
    v.back().sold = {2013, 3, 10};
    v.push_back(Sale(1300006, "FV", {2013, 3, 25}, 1300004, {{"23", "100", "45.00"}}));
    v.back().advance = 2;
    // The indexes are the places of 1300005 and 1300006 in v, so a document inserted before them
    // would move the chain to the wrong pair. Both carry the ids of the first and the last invoice
    // of the chain.
    for (int i : {4, 5}) {
      v[static_cast<std::size_t>(i)].chainFirst = 1300005;
      v[static_cast<std::size_t>(i)].chainLast = 1300006;
    }
    v.push_back(Sale(1300007, "FV", {2013, 2, 26}, 1300004, {{"23", "20", "31.00"}}));
    v.back().sold = {2013, 3, 4};
    // The writer links the first line here to position 130000101, the first of 1300001, so 8 of
    // its 40 pieces come back at the same price of 12.50.
    v.push_back(Sale(1300008, "FVk", {2013, 3, 20}, 1300001, {{"23", "-8", "12.50"}}));
    v.back().kind = "ks";
    v.back().corrected = 1300001;
    v.push_back(Sale(1300009, "PR", {2013, 3, 21}, 1300003, {{"23", "2", "36.90"}}, "gotówka"));
    v.back().gross = v.back().fiscal = true;
    v.back().receipt = "PAR 64/2013";
    v.push_back(Sale(1300010, "PR", {2013, 3, 22}, 1300002, {{"23", "3", "24.60"}, {"8", "1", "64.80"}},
                     "karta płatnicza"));
    v.back().gross = true;
    v.back().receipt = "PAR 77/2013";
    v.push_back(Sale(1300011, "FV", {2013, 3, 27}, 1300001, {{"23", "10", "19.90"}}));
    // Makes the writer store payer 0 instead of falling back to the buyer.
    v.back().noPayer = true;
    // A purchase kept among the sales: kind "z" gives it a PZ and a day of receipt, which the
    // writer leaves at 0 for sales.
    v.push_back(Sale(1300012, "FZ", {2013, 3, 15}, 1300004, {{"oo", "800", "5.10"}}));
    v.back().kind = "z";
    v.back().reverse = true;
    v.back().received = {2013, 3, 15};
    return v;
  }();
  return documents;
}

// A purchase of a supplier, priced net: `in` the day it came in, a cash-method one (MP 1) paid on
// `paid` ({}: unpaid).
Document Purchase(long long id, CivilDate issued, CivilDate in, long long supplier, std::vector<Line> lines,
                  const char* payment = "przelew 14 dni", int cash = 0, CivilDate paid = {}) {
  Document d{id, "FZ", "z", issued, supplier, std::move(lines), payment};
  d.received = in;
  d.cashMethod = cash;
  d.settled = paid;
  return d;
}

// The cash-method entries are single services. Those without a last date are unpaid, and the
// writer then stores them as not settled.
const std::vector<Document>& Purchases() {
  static const std::vector<Document> documents = {
      Purchase(1300031, {2013, 2, 27}, {2013, 2, 28}, 1300021, {{"23", "50", "14.50"}}),
      Purchase(1300032, {2013, 3, 11}, {2013, 3, 12}, 1300021, {{"23", "120", "14.50"}, {"8", "20", "36.00"}}),
      Purchase(1300033, {2012, 12, 19}, {2012, 12, 20}, 1300022, {{"23", "1", "800.00", false}}, "przelew 14 dni", 1,
               {2013, 3, 10}),
      Purchase(1300034, {2012, 11, 19}, {2012, 11, 20}, 1300022, {{"23", "1", "750.00", false}}, "przelew 14 dni", 1,
               {2013, 3, 10}),
      Purchase(1300035, {2012, 12, 19}, {2012, 12, 20}, 1300022, {{"23", "1", "910.00", false}}, "przelew 14 dni", 1),
      Purchase(1300036, {2013, 1, 4}, {2013, 1, 5}, 1300022, {{"23", "1", "560.00", false}}, "przelew 14 dni", 1),
      Purchase(1300037, {2013, 3, 14}, {2013, 3, 14}, 1300023, {{"zw", "3", "250.00"}}, "gotówka"),
  };
  return documents;
}

// Owns the writer, the random source and the counters of one run, so the numbering of generated
// documents starts anew with each object.
class Vat2013Demo {
 public:
  explicit Vat2013Demo(DemoContext& d) : d_(d), writer_(d), random_(d.random) {}

  // The contractors must precede the documents, and the named invoices precede the generated ones.
  void run() {
    if (!writer_.Ready()) return;  // a database without the demo's articles
    writer_.Codes();
    writer_.Contractors(kBuyers, false);
    writer_.Contractors(kSuppliers, true);
    for (const Document& doc : Sales()) writer_.Write(doc);
    for (const Document& doc : Purchases()) writer_.Write(doc);
    Generate();
    Variants();
  }

 private:
  DemoContext& d_;
  vatdemo::Writer writer_;
  Random random_;
  std::map<std::string, long long> numbers_;  // the last number of a series in a month

  // Counts per series and month: the first FV of April 2013 has the key "FV201304" and becomes "FV
  // 101/04/2013". The numbers follow the order of generation and not the days, which are random.
  std::string Number(const char* series, DayNumber day) {
    const int month = MonthOf(day), year = YearOf(day);
    // The generated documents' own numbers (the named ones take the first of each month).
    const long long n = 100 + ++numbers_[std::string(series) + std::to_string(year * 100 + month)];
    char text[48];
    std::snprintf(text, sizeof text, "%s %lld/%02d/%04d", series, n, month, year);
    return text;
  }

  // The documents of the scale: sales of every kind of the named ones in turn, purchases with a
  // cash-method one in five, from 1 April to 20 December 2013 (no month of the named documents).
  void Generate() {
    // A scale of 1000 gives 100 sales and 50 purchases. The sale ids stay below the first purchase
    // id, 1350001, up to a scale of 400000.
    const long long sales = d_.scale / 10, purchases = d_.scale / 20;
    const DayNumber first = DateToDay(2013, 4, 1), last = DateToDay(2013, 12, 20);
    const std::vector<long long> buyers = {1300001, 1300002, 1300003, 1300004};
    // The transfer is listed twice to take two of the four places.
    const char* forms[] = {"przelew 30 dni", "przelew 30 dni", "gotówka", "karta płatnicza"};
    long long lastInvoice = 0;
    for (long long n = 0; n < sales; ++n) {
      const long long id = static_cast<long long>(kDemoVat2013FirstGeneratedSale) + n;
      // The draws share one sequence, so adding, dropping or moving one changes the documents that
      // follow.
      const DayNumber day = static_cast<DayNumber>(random_.between(first, last));
      const CivilDate issued = DayToDate(day);
      const long long buyer = random_.pick(buyers);
      Document d = Sale(id, "FV", issued, buyer, {}, random_.pick(forms));
      // The last digit of n picks the kind: 0-3 are plain invoices through the default case, 4-9
      // the special ones.
      switch (n % 10) {
        case 4: d.lines = {{"5", "12", "9.90"}, {"0", "4", "55.00"}}; break;
        case 5: d.lines = {{"zw", "1", "480.00", false}, {"NP", "1", "300.00", false}}; break;
        case 6:
          d.signature = "FVM";
          d.gross = d.margin = true;
          d.lines = {{"23", "1", "1230.00", true, 1, {}, "900.00"}, {"8", "1", "324.00", true, 1, {}, "250.00"}};
          break;
        case 7:
          d.signature = "PR";
          d.gross = true;
          // True for n = 7, 27, 47, so every second receipt is a fiscalised one.
          d.fiscal = n % 20 == 7;
          d.lines = {{"23", "2", "36.90"}};
          break;
        case 8:
          // Zero means that there is no invoice to correct yet. Otherwise n = 8 corrects the
          // invoice of n = 3, id 1310004, as that was the last plain one.
          if (lastInvoice != 0) {
            d.signature = "FVk";
            d.kind = "ks";
            d.corrected = lastInvoice;
            d.lines = {{"23", "-2", "12.50"}};
            break;
          }
          [[fallthrough]];
        case 9:
          // Tells a true 9 from an 8 that fell through, which goes on to a plain invoice.
          if (n % 10 == 9) {
            d.signature = "FZ";
            d.kind = "z";
            d.reverse = true;
            d.received = issued;
            d.lines = {{"oo", "300", "4.80"}};
            break;
          }
          [[fallthrough]];
        default: d.lines = {{"23", random_.pick(kIlosci), "12.50"}, {"8", "3", "84.00"}}; break;
      }
      // Has to follow the switch, since the signature set there is the series that is counted.
      d.number = Number(d.signature, day);
      writer_.Write(d);
      // Plain invoices alone are remembered: their first line has the 23 % rate and the price
      // 12.50 that the correction uses.
      if (n % 10 < 4) lastInvoice = id;
    }
    const long long suppliers[] = {1300021, 1300022};
    for (long long n = 0; n < purchases; ++n) {
      const long long id = static_cast<long long>(kDemoVat2013FirstGeneratedPurchase) + n;
      const DayNumber day = static_cast<DayNumber>(random_.between(first, last));
      // Takes n = 4, 9, 14 and so on; those ending in 4 are paid, those ending in 9 stay unpaid.
      const bool cash = n % 5 == 4;
      const CivilDate in = DayToDate(day + 1);
      // Counted from the issue day, one day before receipt, so payments fall on both sides of the
      // 90-day limit.
      const CivilDate paid = cash && n % 10 == 4 ? DayToDate(day + static_cast<DayNumber>(random_.between(10, 120)))
                                                 : CivilDate{};
      Document d = Purchase(id, DayToDate(day), in, suppliers[n % 2],
                            {{"23", "1", cash ? "700.00" : "1450.00", !cash}, {"8", "2", "36.00", !cash}},
                            "przelew 14 dni", cash ? 1 : 0, paid);
      d.number = Number("FZ", day);
      writer_.Write(d);
    }
  }

  // The loops run over the key lists and index the public variant lists, which therefore need at
  // least as many entries. A key left out of a list is simply not stored for that variant.
  void Variants() {
    Rows war(d_.connection, "WARIANT", {"ID_WARIANTU", "ID_RAPORTU", "NAZWA", "ID_UZYTKOWNIKA"});
    Rows values(d_.connection, "WARIANT_PARAMETR", {"ID_WARIANTU", "KLUCZ", "WARTOSC"});
    using Keys = std::vector<std::pair<const char*, const char*>>;
    const std::vector<Keys> sales = {
        {{"StawkiVat", "0"}, {"FormyPlatnosci", "1"}, {"DrukujFormePlatnosci", "1"}},
        {{"StawkiVat", "1"}, {"FormyPlatnosci", "3"}, {"NieDrukujMarzy", "1"}, {"NieDrukujKosztu", "1"}},
        {{"StawkiVat", "2"}, {"Stawki", "23, 8"}, {"FormyPlatnosci", "2"}, {"Orientacja", "1"}},
        {{"PlatnikKontrahent", "1"}, {"MarzaZamiastKosztu", "1"}, {"FormyPlatnosci", "3"}},
    };
    for (std::size_t i = 0; i < sales.size(); ++i) {
      const auto& v = DemoVat2013SalesVariants()[i];
      war.add({v.id, 10LL, std::string(v.name), 1LL});
      for (auto [key, value] : sales[i]) values.add({v.id, key, value});
    }
    const std::vector<Keys> purchases = {
        {{"FormyPlatnosci", "1"}, {"DrukujFormePlatnosci", "1"}},
        {{"StawkiVat", "2"}, {"Stawki", "23, 8"}, {"Orientacja", "1"}},
    };
    for (std::size_t i = 0; i < purchases.size(); ++i) {
      const auto& v = DemoVat2013PurchaseVariants()[i];
      war.add({v.id, 9LL, std::string(v.name), 1LL});
      for (auto [key, value] : purchases[i]) values.add({v.id, key, value});
    }
  }
};

}  // namespace
}  // namespace kv::productdb

KV_DEMO_STEP("rejestry VAT 2013: dokumenty pokazowe", [](kv::productdb::DemoContext& d) { kv::productdb::Vat2013Demo(d).run(); });
