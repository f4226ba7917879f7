// The demo documents of the VAT registers (vat_register_demo.h): sales of the first quarter of 2024
// with fixed ids (contractors 2400001 ..., trade documents 2400001 ..., their warehouse documents
// id * 10 + 1 and + 2, positions id * 100 + n), written value by value (no random numbers), and the
// variants of report 10. Each document shows one kind of register line:
//
//   2400001  FV at 23 % and 8 %, przelew                  2400009  FVk correcting 2400001 (ks)
//   2400002  FV at 23, 8 and 5 %, a three-line name       2400010  FV paid by transfer in 7 days
//   2400003  FV of two WZ with different VAT dates        2400011  FZ bought under reverse charge
//   2400004  margin invoice at 23 % and 8 % (PESEL)       2400012  FV paid by another contractor
//   2400005  advance invoice of an order                  2400013  services without purchase value
//   2400006  the final invoice of that advance                     and an "NP" position, warehouse 2
//   2400007  receipt with its number, karta płatnicza     2400014  FV in EUR
//   2400008  fiscalised receipt                           2400015  FV of warehouse 2, przelew 14 dni
//
//   kolvantera run 10 --set PRL:KONTEKST=REJ_DOK --from 2024-01-01 --to 2024-03-31 --variant 2400104
//     --mark 120:2400001,2400002,2400003,2400004,2400005,2400006,2400007,2400008,2170001 --pdf r.pdf
//
// The purchases of the purchase register (report 9), suppliers 2400021 ..., documents 2400031 ...:
// one to three rates, reverse charge, a correction (kz), two payment forms, a supplier who is no VAT
// payer and one whose VAT-payer status changed on 15 February 2024 (DANE_KONTRAHENTA), one purchase
// of warehouse 2; the cash-method purchases 2400041 ... (MP 1) settled and unsettled around the
// first quarter of 2024, each of them in the register of one quarter only.
//
//   kolvantera run 9 --set PRL:KONTEKST=REJ_DOK --from 2024-01-01 --to 2024-03-31 --pdf r.pdf
//   kolvantera run 9 --set PRL:KONTEKST=REJ_DOK --from 2024-01-01 --to 2024-03-31 --variant 2400111 --pdf r.pdf
#include "db/demo/vat_register_demo.h"

#include <string>
#include <vector>

#include "db/demo/demo.h"
#include "db/demo/vat_register_writer.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/decimal.h"

namespace kv::productdb {

// Writes the demo documents of the VAT registers for 2024 with the variants of reports 10 and 9,
// and also holds vatdemo::Writer, which the 2013 demo uses too. Documents are described as plain
// values; the writer turns each into a trade document, up to two warehouse documents, positions
// and, for goods sold, purchase costs. The amounts in these rows come from ValuesOf, so totals and
// positions agree. Row ids are computed from the document's id, which is how corrections find what
// they correct. Codes and Contractors must run before Write.
const std::vector<DemoVatRegisterDocument>& DemoVatRegisterDocuments() {
  static const std::vector<DemoVatRegisterDocument> documents = {
      {2400001, "faktura w stawkach 23% i 8%, 15.01.2024"},
      {2400002, "faktura w stawkach 23%, 8% i 5%, nabywca o nazwie i adresie na trzy wiersze, 22.01.2024"},
      {2400003, "faktura z dwoma WZ o różnych datach VAT (05.02 i 12.02.2024), łącznik na 43. znaku nazwy"},
      {2400004, "faktura VAT marża w stawkach 23% i 8%, nabywca bez NIP (PESEL), 14.02.2024"},
      {2400005, "faktura zaliczkowa zamówienia, 20.02.2024"},
      {2400006, "faktura końcowa do zaliczki 2400005, 11.03.2024"},
      {2400007, "paragon z numerem paragonu, karta płatnicza, 08.01.2024"},
      {2400008, "paragon zafiskalizowany, 09.01.2024"},
      {2400009, "korekta faktury 2400001 (zwrot części towaru), 26.02.2024"},
      {2400010, "faktura z terminem płatności 7 dni, 04.03.2024"},
      {2400011, "zakup w odwrotnym obciążeniu (podatnikiem nabywca), 07.03.2024"},
      {2400012, "faktura opłacana przez płatnika innego niż nabywca, 13.03.2024"},
      {2400013, "usługi bez wartości zakupu i pozycja NP, magazyn Kraków, 19.03.2024"},
      {2400014, "faktura w euro, 21.03.2024"},
      {2400015, "faktura z magazynu Kraków, przelew 14 dni, 25.03.2024"},
  };
  return documents;
}

const std::vector<DemoVatRegisterDocument>& DemoVatPurchaseDocuments() {
  static const std::vector<DemoVatRegisterDocument> documents = {
      {2400031, "faktura zakupu w stawkach 23% i 8%, przelew 14 dni, otrzymana 12.01.2024"},
      {2400032, "faktura zakupu w stawkach 23%, 8% i 5%, gotówka, 24.01.2024"},
      {2400033, "zakup w odwrotnym obciążeniu (STAL-HURT), 12.02.2024"},
      {2400034, "korekta faktury zakupu 2400031 (zwrot części towaru), 19.02.2024"},
      {2400035, "usługa przewozu od dostawcy, który był wtedy zwolniony z VAT (PESEL), 05.02.2024"},
      {2400036, "usługa przewozu od tego dostawcy, czynnego podatnika VAT od 15.02.2024 (NIP), 20.03.2024"},
      {2400037, "zakup od osoby prywatnej, niebędącej podatnikiem VAT (PESEL), 15.01.2024"},
      {2400038, "faktura zakupu magazynu Kraków, 05.03.2024"},
      {2400041, "metoda kasowa: wpływ 10.01.2024, zapłacona 20.02.2024 (rejestr I kwartału 2024)"},
      {2400042, "metoda kasowa: wpływ 15.11.2023, zapłacona 15.12.2023 (rejestr IV kwartału 2023)"},
      {2400043, "metoda kasowa: wpływ 10.02.2024, zapłacona 10.04.2024 (rejestr II kwartału 2024)"},
      {2400044, "metoda kasowa: wpływ 20.10.2023, zapłacona 05.03.2024 po 90 dniach (91. dzień 19.01.2024: I kwartał 2024)"},
      {2400045, "metoda kasowa: wpływ 31.12.2023, niezapłacona (91. dzień 31.03.2024: I kwartał 2024)"},
      {2400046, "metoda kasowa: wpływ 01.01.2024, niezapłacona (91. dzień 01.04.2024: II kwartał 2024)"},
      {2400047, "metoda kasowa: wpływ 12.09.2023, niezapłacona (91. dzień 12.12.2023: IV kwartał 2023)"},
  };
  return documents;
}

// The order matters: Variants() gives the n-th entry the n-th list of purchaseKeys.
const std::vector<DemoVatRegisterVariant>& DemoVatPurchaseVariants() {
  static const std::vector<DemoVatRegisterVariant> variants = {
      {2400111, "Zaznaczeni dostawcy"},
      {2400112, "Wybrane stawki, pionowo"},
  };
  return variants;
}

// Matched by index with the keys list in Variants(), so an entry moved here takes over the
// settings of another variant.
const std::vector<DemoVatRegisterVariant>& DemoVatRegisterVariants() {
  static const std::vector<DemoVatRegisterVariant> variants = {
      {2400101, "Wybrane stawki"},
      {2400102, "Tylko podsumowanie"},
      {2400103, "Pionowo"},
      {2400104, "Zaznaczeni kontrahenci"},
  };
  return variants;
}

namespace {

using db::Param;

// Text that cannot be parsed becomes a default Decimal without any message, so a typing slip in a
// table shows up as a wrong amount and not as an error.
Decimal Money(const char* text) { return Decimal::Parse(text).value_or(Decimal()); }
// Amounts are handed to the database as text with two decimals.
Param Amount(const Decimal& d) { return d.rounded(2).toString(2); }

using vatdemo::Buyer;
using vatdemo::Document;
using vatdemo::Line;


// After the street come the country, the also-a-supplier mark and the usual payer. 2400001 has
// 2400006 as its payer here, yet a document does not take it over: Write uses the payer named in
// the document, as 2400012 does, or else the buyer. 2400007 is marked as a supplier too because of
// purchase 2400011.
const std::vector<Buyer> kBuyers = {
    {2400001, "ELTECH", "ELTECH Instalacje Elektryczne Sp. z o.o.", "7811234563", "", 1, "61-896", "Poznań",
     "ul. Składowa 12", "PL", 0, 2400006},
    {2400002, "Elektro-Max",
     "Przedsiębiorstwo Handlowo-Usługowe ELEKTRO-MAX Zbigniew Kowalczyk i Wspólnicy Spółka Komandytowa",
     "6762345686", "", 1, "31-523", "Kraków", "ul. Stanisława Kasznicy 14 lok. 3"},
    {2400003, "Wiśniewska-Nowakowska", "Pracownia Projektowa Wiśniewska-Nowakowska", "7792233449", "", 1, "60-687",
     "Poznań", "os. Bolesława Chrobrego 7"},
    {2400004, "Anna Zielińska", "Anna Zielińska", "", "85061204567", 0, "62-300", "Września", "ul. Kościuszki 5 m. 2"},
    {2400005, "Dom-Bud", "Spółdzielnia Mieszkaniowa „Dom-Bud”", "7891112246", "", 1, "62-200", "Gniezno",
     "ul. Wrzesińska 30"},
    {2400006, "Instal-Serwis", "Instal-Serwis Holding S.A.", "5270001124", "", 1, "00-838", "Warszawa",
     "ul. Prosta 20"},
    {2400007, "Kabelmet", "Kabelmet Sp. z o.o.", "6340009871", "", 1, "40-203", "Katowice", "ul. Hutnicza 5", "PL", 1},
    {2400008, "Elektrotechnika GmbH", "Elektrotechnika Handels GmbH", "DE811234567", "", 1, "10115", "Berlin",
     "Invalidenstraße 44", "DE"},
};

// The suppliers of the purchase documents (DOSTAWCA 1).
const std::vector<Buyer> kSuppliers = {
    {2400021, "KABLEX", "Hurtownia Kabli i Przewodów KABLEX Sp. z o.o.", "7822513367", "", 1, "60-166", "Poznań",
     "ul. Głogowska 218"},
    {2400022, "Jan Kowalczyk", "Jan Kowalczyk", "", "72030512345", 0, "62-300", "Września", "Gutowo Małe 14"},
    {2400023, "Transport Lis", "Usługi Transportowe Marek Lis", "7891234564", "80111503454", 1, "62-200", "Gniezno",
     "ul. Kolejowa 8"},
    {2400024, "STAL-HURT", "STAL-HURT Sp. z o.o.", "6312345686", "", 1, "44-100", "Gliwice", "ul. Portowa 3"},
    {2400025, "BILANS", "Biuro Usług Księgowych BILANS s.c.", "7773012345", "", 1, "62-300", "Września",
     "ul. Warszawska 41"},
};



// The members are given by position: after the lines come payment, payer, warehouse, gross,
// margin, receipt, fiscal, reverse, currency, rate, advance and corrected. A member inserted in
// the middle of Document would shift the later values. In 2400003 the last number of a line picks
// its warehouse document: number 1 holds 504.00 net and number 2 holds 118.50 + 600.00 = 718.50.
const std::vector<Document> kDocuments = {
    {2400001, "FV", "s", {2024, 1, 15}, 2400001, {{"23", "40", "12.50"}, {"8", "10", "84.00"}}},
    {2400002, "FV", "s", {2024, 1, 22}, 2400002, {{"23", "25", "31.20"}, {"8", "4", "150.00"}, {"5", "12", "9.90"}},
     "gotówka"},
    {2400003, "FV", "s", {2024, 2, 5}, 2400003,
     {{"23", "60", "8.40", true, 1}, {"23", "30", "3.95", true, 2, {2024, 2, 12}}, {"8", "5", "120.00", true, 2, {2024, 2, 12}}}},
    {2400004, "FVM", "s", {2024, 2, 14}, 2400004,
     {{"23", "1", "2460.00", true, 1, {}, "1845.00"}, {"8", "2", "540.00", true, 1, {}, "432.00"}}, "gotówka", 0, 1,
     true, true},
    {2400005, "FZAL", "s", {2024, 2, 20}, 2400005, {{"23", "200", "45.00", true, 0}, {"8", "50", "60.00", true, 0}}, "przelew 30 dni",
     0, 1, false, false, "", false, false, "", "1", 1},
    {2400006, "FV", "s", {2024, 3, 11}, 2400005, {{"23", "200", "45.00"}, {"8", "50", "60.00"}}, "przelew 30 dni", 0, 1,
     false, false, "", false, false, "", "1", 2},
    {2400007, "PR", "s", {2024, 1, 8}, 2400004, {{"23", "3", "24.60"}, {"8", "1", "64.80"}}, "karta płatnicza", 0, 1,
     true, false, "PAR 118/2024"},
    {2400008, "PR", "s", {2024, 1, 9}, 2400004, {{"23", "2", "36.90"}}, "gotówka", 0, 1, true, false, "PAR 121/2024",
     true},
    {2400009, "FVk", "ks", {2024, 2, 26}, 2400001, {{"23", "-8", "12.50"}}, "przelew 30 dni", 0, 1, false, false, "",
     false, false, "", "1", 0, 2400001},
    {2400010, "FV", "s", {2024, 3, 4}, 2400007, {{"23", "900", "8.40"}}, "przelew 7 dni"},
    {2400011, "FZ", "z", {2024, 3, 7}, 2400007, {{"oo", "1500", "6.10"}}, "przelew 30 dni", 0, 1, false, false, "",
     false, true},
    {2400012, "FV", "s", {2024, 3, 13}, 2400001, {{"23", "12", "65.00"}}, "przelew 30 dni", 2400006},
    {2400013, "FV", "s", {2024, 3, 19}, 2400005,
     {{"23", "16", "95.00", false}, {"8", "2", "380.00", false}, {"NP", "1", "1200.00", false}}, "przelew 30 dni", 0, 2},
    {2400014, "FV", "s", {2024, 3, 21}, 2400008, {{"0", "500", "2.15"}}, "przelew 30 dni", 0, 1, false, false, "",
     false, false, "EUR", "4.3125"},
    {2400015, "FV", "s", {2024, 3, 25}, 2400006, {{"23", "100", "7.80"}, {"5", "20", "14.00"}}, "przelew 14 dni", 0, 2},
};

// A purchase document of a supplier, priced net, in warehouse 1.
Document Purchase(long long id, const char* signature, const char* kind, CivilDate issued, long long supplier,
                  std::vector<Line> lines, const char* payment) {
  // Members not listed keep their defaults; callers change the received day, warehouse, reverse
  // charge or corrected id on the result.
  Document d{id, signature, kind, issued, supplier, std::move(lines), payment};
  return d;
}

// A cash-method purchase (MP 1) of the accounting office: one service at 23 %, in on `in`, paid on
// `paid` ({}: unpaid).
Document CashPurchase(long long id, CivilDate in, CivilDate paid, const char* price) {
  // The day of receipt also serves as the issue day, so `received` can stay empty: Write falls
  // back to the issue day.
  Document d = Purchase(id, "FZ", "z", in, 2400025, {{"23", "1", price, false}}, "przelew 14 dni");
  d.cashMethod = 1;
  d.settled = paid;
  return d;
}

// Built once, on the first call. The lines on v.back() belong to the purchase pushed just before
// them.
const std::vector<Document>& PurchaseDocuments() {
  static const std::vector<Document> documents = [] {
    std::vector<Document> v;
    v.push_back(Purchase(2400031, "FZ", "z", {2024, 1, 10}, 2400021, {{"23", "120", "14.50"}, {"8", "20", "36.00"}},
                         "przelew 14 dni"));
    // Two days after the issue; purchases without this value count as received on their issue day.
    v.back().received = {2024, 1, 12};
    v.push_back(Purchase(2400032, "FZ", "z", {2024, 1, 24}, 2400021,
                         {{"23", "40", "22.10"}, {"8", "6", "115.00"}, {"5", "30", "7.90"}}, "gotówka"));
    v.push_back(Purchase(2400033, "FZ", "z", {2024, 2, 12}, 2400024, {{"oo", "2000", "3.35"}}, "przelew 14 dni"));
    v.back().reverse = true;
    v.push_back(Purchase(2400034, "FZk", "kz", {2024, 2, 19}, 2400021, {{"23", "-10", "14.50"}}, "przelew 14 dni"));
    // Links the first line to position 240003101, so 10 of the 120 pieces bought at 14.50 go back.
    v.back().corrected = 2400031;
    // This and the next purchase share a supplier but lie on either side of 15 February 2024, when
    // its status changes: exempt at first, 23 % afterwards.
    v.push_back(Purchase(2400035, "FZ", "z", {2024, 2, 5}, 2400023, {{"zw", "1", "850.00", false}}, "przelew 14 dni"));
    v.push_back(Purchase(2400036, "FZ", "z", {2024, 3, 20}, 2400023, {{"23", "1", "1200.00", false}}, "przelew 14 dni"));
    v.push_back(Purchase(2400037, "FZ", "z", {2024, 1, 15}, 2400022, {{"zw", "3", "250.00"}}, "gotówka"));
    v.push_back(Purchase(2400038, "FZ", "z", {2024, 3, 5}, 2400021, {{"23", "50", "14.50"}}, "przelew 14 dni"));
    v.back().warehouse = 2;
    // The pairs of dates place receipt, payment and the 91st day in different quarters. An empty
    // second date means unpaid.
    v.push_back(CashPurchase(2400041, {2024, 1, 10}, {2024, 2, 20}, "800.00"));
    v.push_back(CashPurchase(2400042, {2023, 11, 15}, {2023, 12, 15}, "750.00"));
    v.push_back(CashPurchase(2400043, {2024, 2, 10}, {2024, 4, 10}, "820.00"));
    v.push_back(CashPurchase(2400044, {2023, 10, 20}, {2024, 3, 5}, "640.00"));
    v.push_back(CashPurchase(2400045, {2023, 12, 31}, {}, "910.00"));
    v.push_back(CashPurchase(2400046, {2024, 1, 1}, {}, "560.00"));
    v.push_back(CashPurchase(2400047, {2023, 9, 12}, {}, "480.00"));
    return v;
  }();
  return documents;
}

// The codes "0", "zw", "NP" and "oo" all reach the last line and carry no VAT. So would a new
// rate, until it gets a line of its own here.
Decimal RateOf(const std::string& vat) {
  if (vat == "23") return Decimal(23);
  if (vat == "8") return Decimal(8);
  if (vat == "5") return Decimal(5);
  return Decimal(0);
}

// The values of one document line. The two currency amounts stay at their defaults for documents
// in złoty.
struct Values {
  Decimal net, gross, netCur, grossCur;
};

// Rounds per line, and Write adds up the rounded values, so a document's totals equal the sum of
// its positions. The gross case is tested first; a document priced gross gets no currency amounts.
Values ValuesOf(const Document& doc, const Line& l) {
  const Decimal rate = RateOf(l.vat), q = Money(l.quantity), p = Money(l.price);
  const Decimal exchange = Money(doc.rate);
  Values v;
  if (doc.gross) {
    v.gross = (q * p).rounded(2);
    // Takes the VAT out of the gross: 3 x 24.60 = 73.80 at 23 % holds 13.80 of VAT, which leaves
    // 60.00 net. Subtracting the rounded VAT keeps net plus VAT equal to the gross.
    v.net = v.gross - (v.gross * rate / (Decimal(100) + rate)).rounded(2);
  } else if (*doc.currency) {
    v.netCur = (q * p).rounded(2);
    v.grossCur = v.netCur + (v.netCur * rate / Decimal(100)).rounded(2);
    // The net is converted and rounded first, and the VAT is then computed from the złoty net, not
    // converted from the currency. For 2400014, 500 x 2.15 = 1075.00 EUR at 4.3125 gives 4635.94.
    v.net = (v.netCur * exchange).rounded(2);
    v.gross = v.net + (v.net * rate / Decimal(100)).rounded(2);
  } else {
    // 40 x 12.50 gives 500.00 net and, at 23 %, 615.00 gross.
    v.net = (q * p).rounded(2);
    v.gross = v.net + (v.net * rate / Decimal(100)).rounded(2);
  }
  return v;
}

// Runs the whole step with one writer, so that the names stored while writing contractors are at
// hand for the documents.
class VatRegisterDemo {
 public:
  explicit VatRegisterDemo(DemoContext& d) : d_(d), writer_(d) {}

  // Contractors come before their dated data and the documents, and originals before their
  // corrections.
  void run() {
    if (!writer_.Ready()) return;  // a database without the demo's articles
    writer_.Codes();
    writer_.Contractors(kBuyers, false);
    writer_.Contractors(kSuppliers, true);
    // The transport supplier was exempt from VAT, under another name, until 14 February 2024.
    Rows dated(d_.connection, "DANE_KONTRAHENTA",
               {"ID_DANYCH", "ID_KONTRAHENTA", "DATA_OD", "NAZWA_PELNA", "NIP", "PESEL", "PLATNIK_VAT", "SYM_KRAJU",
                "KOD_POCZTOWY", "MIEJSCOWOSC", "ULICA_LOKAL"});
    // A start date of 0 makes this the row from the beginning. The first id is that of the row,
    // the second that of the contractor, so both rows belong to 2400023.
    dated.add({2400023, 2400023, 0, "Marek Lis Przewóz Osób i Rzeczy", "7891234564", "80111503454", 0, "PL", "62-200",
               "Gniezno", "ul. Kolejowa 8"});
    // Holds from 15 February on: the purchase of 5 February falls under the earlier row, the one
    // of 20 March under this one.
    dated.add({2400024, 2400023, DateToDay(2024, 2, 15), "Usługi Transportowe Marek Lis", "7891234564", "80111503454",
               1, "PL", "62-200", "Gniezno", "ul. Kolejowa 8"});
    // Takes a copy, because the table is const and the chain ids are filled in here.
    for (Document doc : kDocuments) {
      // Non-zero for the advance invoice (1) and the final one (2). Both get the same pair of ids,
      // so a second chain in the table would need ids of its own.
      if (doc.advance) {
        doc.chainFirst = 2400005;
        doc.chainLast = 2400006;
      }
      writer_.Write(doc);
    }
    for (const Document& doc : PurchaseDocuments()) writer_.Write(doc);
    Variants();
  }

 private:
  DemoContext& d_;
  vatdemo::Writer writer_;

  // The variants of reports 10 and 9. "Zaznaczeni kontrahenci" prints the contractors the user marked
  // (kDemoVatMarkedContractors, --mark 120:...); the demo saves no set of marks with it, so the
  // marks of the run stand.
  void Variants() {
    Rows war(d_.connection, "WARIANT", {"ID_WARIANTU", "ID_RAPORTU", "NAZWA", "ID_UZYTKOWNIKA"});
    Rows values(d_.connection, "WARIANT_PARAMETR", {"ID_WARIANTU", "KLUCZ", "WARTOSC"});
    using Keys = std::vector<std::pair<const char*, const char*>>;
    // One list per entry of DemoVatRegisterVariants(), in the same order. The loop below indexes
    // that vector by the position here, so it must not be shorter.
    const std::vector<Keys> keys = {
        {{"StawkiVat", "2"}, {"Stawki", "23, 8,5"}, {"Magazyny", "1"}, {"DrukujFormePlatnosci", "1"}},
        {{"FormyPlatnosci", "2"}, {"Magazyny", "1"}},
        {{"Orientacja", "1"}, {"Magazyny", "1"}, {"NieDrukujMarzy", "1"}},
        {{"Dostawca", "1"}, {"IdKontrahenta", "-1"}, {"Magazyny", "1"}, {"FormyPlatnosci", "1"},
         {"DrukujFormePlatnosci", "1"}},
    };
    for (std::size_t i = 0; i < keys.size(); ++i) {
      const auto& v = DemoVatRegisterVariants()[i];
      war.add({v.id, 10LL, std::string(v.name), 1LL});
      for (auto [key, value] : keys[i]) values.add({v.id, key, value});
    }
    // Report 9: the marked suppliers (their marks kept under 9120, as the variant's editor saves
    // them, for every user), and chosen rates on the portrait page.
    const std::vector<Keys> purchaseKeys = {
        {{"Dostawca", "1"}, {"IdKontrahenta", "-1"}, {"Magazyny", "1"}, {"FormyPlatnosci", "1"},
         {"DrukujFormePlatnosci", "1"}},
        {{"StawkiVat", "2"}, {"Stawki", "23, 8"}, {"Orientacja", "1"}, {"Magazyny", "1"}},
    };
    for (std::size_t i = 0; i < purchaseKeys.size(); ++i) {
      const auto& v = DemoVatPurchaseVariants()[i];
      war.add({v.id, 9LL, std::string(v.name), 1LL});
      for (auto [key, value] : purchaseKeys[i]) values.add({v.id, key, value});
    }
    // Three users with three suppliers each make nine rows. Suppliers 2400022 and 2400024 stay
    // unmarked, so the variant has something to leave out.
    Rows marks(d_.connection, "ZAZNACZONE", {"UZYCIE", "ID_SESJI", "ID"});
    for (long long user = 1; user <= 3; ++user)
      for (long long supplier : {2400021LL, 2400023LL, 2400025LL}) marks.add({9120LL, user, supplier});
  }
};

}  // namespace

namespace vatdemo {

namespace {

// Finds the lowest article id whose kind starts with the given letter. min() over no rows still
// returns one row, holding null, hence the test for empty text as well as for a row; without a
// match the result is 0.
long long FirstArticle(db::Connection& c, const std::string& kind) {
  auto rs = c.query("select min(ID_ARTYKULU) from ARTYKUL where RODZAJ like ?", {kind + "%"});
  return rs->next() && !rs->text(0).empty() ? std::stoll(rs->text(0)) : 0;
}

}  // namespace

// The two articles are looked up once and used for all positions: one for goods, one for services.
Writer::Writer(DemoContext& d)
    : d_(d), goods_(FirstArticle(d.connection, "T")), service_(FirstArticle(d.connection, "U")) {}

// Both VAT register demos call this, so it adds what is absent and leaves existing rows as they
// are.
void Writer::Codes() {
  for (auto [code, name] : {std::pair{"oo", "Odwrotne obciążenie"}, std::pair{"NP", "Nie podlega opodatkowaniu"}})
    d_.connection.execute("insert into STAWKA_VAT (KOD_VAT, STAWKA, NAZWA, AKTYWNY) select '" + std::string(code) +
                          "', 0, '" + name + "', 1 where not exists (select 1 from STAWKA_VAT where KOD_VAT = '" +
                          code + "')");
  // The new id is the highest plus one, read anew by each insert, so two types added in one call
  // get different ids.
  for (auto [sig, name] : {std::pair{"FVM", "Faktura VAT marża"}, std::pair{"FZAL", "Faktura zaliczkowa"}})
    if (DocumentTypeId(d_.connection, "TYP_DOKUMENTU_HANDLOWEGO", sig) == 0)
      d_.connection.execute("insert into TYP_DOKUMENTU_HANDLOWEGO (ID_TYPU, ID_FIRMY, SYGNATURA, NAZWA, "
                            "TYP_DOKUMENTU, KOREKTA) select max(ID_TYPU) + 1, 1, '" + std::string(sig) + "', '" +
                            name + "', 's', 0 from TYP_DOKUMENTU_HANDLOWEGO");
}

// One flag of a Buyer fills three columns: company, VAT payer and active VAT payer. `suppliers`
// decides the role and the terms: suppliers get a transfer in 14 days, buyers one in 30, and a
// buyer may be marked as a supplier as well.
void Writer::Contractors(const std::vector<Buyer>& list, bool suppliers) {
  Rows k(d_.connection, "KONTRAHENT",
         {"ID_KONTRAHENTA", "ID_FIRMY", "NAZWA", "NAZWA_PELNA", "NIP", "PESEL", "CZY_FIRMA", "PLATNIK_VAT",
          "VAT_CZYNNY", "SYM_KRAJU", "KOD_POCZTOWY", "MIEJSCOWOSC", "ULICA_LOKAL", "ODBIORCA", "DOSTAWCA",
          "FORMA_PLATNOSCI", "TERMIN_NALEZNOSCI", "ID_PLATNIKA"});
  for (const Buyer& b : list) {
    k.add({b.id, d_.companyId, b.name, b.fullName, b.nip, b.pesel, b.vatPayer, b.vatPayer, b.vatPayer, b.country,
           b.postalCode, b.town, b.street, suppliers ? 0 : 1, suppliers ? 1 : b.alsoSupplier,
           suppliers ? "przelew 14 dni" : "przelew 30 dni", suppliers ? 14 : 30, b.payer});
    // Write copies this name into the trade document, so the contractors have to be written first.
    names_[b.id] = b.fullName;
  }
}

// Writes one document in the order trade document, warehouse documents, positions with costs. Ids
// are derived: 2400003 gets the warehouse documents 24000031 and 24000032 and the positions
// 240000301 to 240000303. Writing the same id twice would therefore repeat all these ids.
void Writer::Write(const Document& doc) {
  // The corrected id decides this, not the kind, so a correction must set both.
  const bool correction = doc.corrected != 0;
  // Any other kind is handled as a purchase.
  const bool sale = std::string(doc.kind) == "s" || std::string(doc.kind) == "ks";
  const DayNumber day = DateToDay(doc.issued);
  // Year 0 stands for a date that was not given; the sale then falls on the issue day.
  const DayNumber sold = doc.sold.year ? DateToDay(doc.sold) : day;
  const DayNumber received = sale ? 0 : doc.received.year ? DateToDay(doc.received) : day;
  // A purchase is settled on its payment day, or on its day when paid in cash.
  const DayNumber settled = sale ? 0
                            : doc.settled.year ? DateToDay(doc.settled)
                            : std::string(doc.payment) == "gotówka" ? day
                                                                    : 0;
  // A number given by the caller wins, as with the generated documents of 2013; otherwise the next
  // one of the series is taken.
  const std::string number =
      doc.number.empty() ? NextDocumentNumber(d_.connection, "DOKUMENT_HANDLOWY", doc.signature, day) : doc.number;
  Decimal net, gross, netCur, grossCur;
  for (const Line& l : doc.lines) {
    const Values v = ValuesOf(doc, l);
    net += v.net;
    gross += v.gross;
    netCur += v.netCur;
    grossCur += v.grossCur;
  }
  // Anything that does not begin with "przelew" counts as paid at once, so a card payment is
  // treated like cash here.
  const bool cash = std::string(doc.payment).rfind("przelew", 0) != 0;
  // The chain is stored for the advance and the final invoice alone; other documents get zeros,
  // even if their chain members are set.
  const long long chainStart = doc.advance ? doc.chainFirst : 0, chainEnd = doc.advance ? doc.chainLast : 0;
  // The advance invoice is paid a third of the order's gross.
  const Decimal paid = doc.advance == 1 ? (gross / Decimal(3)).rounded(2) : cash || settled ? gross : Decimal();
  // Names and values are matched by position, so a column added here needs its value at the same
  // place in the call below.
  Rows dh(d_.connection, "DOKUMENT_HANDLOWY",
          {"ID_DOKUMENTU_HANDLOWEGO", "ID_FIRMY", "ID_MAGAZYNU", "ID_TYPU", "ID_KONTRAHENTA", "ID_PLATNIKA",
           "TYP_PLATNIKA", "ID_PRACOWNIKA", "ID_UZYTKOWNIKA", "NUMER", "NUMER_PARAGONU", "KONTRAHENT",
           "TYP_DOKUMENTU", "DATA_WYSTAWIENIA", "DATA_SPRZEDAZY", "DATA_OTRZYMANIA", "TERMIN_PLAT", "MIEJSCE",
           "FORMA_PLATNOSCI", "RODZAJ_PLAT", "TRYBREJESTRACJI", "DOK_HANDLOWY", "DOK_KOREKTY", "DOK_WAL", "SYM_WAL",
           "PRZELICZNIK_WAL", "DATA_KURSU", "OBLICZANIE_WG_CEN", "WARTOSC_NETTO", "WARTOSC_BRUTTO",
           "WARTOSC_NETTO_WAL", "WARTOSC_BRUTTO_WAL", "RAZEM_ZAPLACONO", "BRUTTO_NALEZNE", "BRUTTO_NALEZNE_WAL",
           "ID_DOK_KORYGOWANEGO",
           "ID_DOK_ORYGINALNEGO", "ID_FZAL_ORG", "ID_FZAL_OST", "ID_RACHUNKU_FIRMY", "ODWROTNY", "MARZOWY",
           "FISKALNY_OK", "MP", "DATA_WPLYWU", "DATA_OST_ROZLICZENIA", "ROZLICZONY"});
  // The payer is 0 if the document has none, else the payer named in it, else the buyer. A
  // correction stores the corrected id as its original, any other document its own id. For a
  // foreign currency the exchange rate is dated one day before the issue.
  dh.add({doc.id, d_.companyId, doc.warehouse, DocumentTypeId(d_.connection, "TYP_DOKUMENTU_HANDLOWEGO", doc.signature),
          doc.buyer, doc.noPayer ? 0LL : doc.payer ? doc.payer : doc.buyer, "k", 2, 1, number, doc.receipt, names_[doc.buyer], doc.kind,
          day, sold, received, cash ? day : day + 30, "Września", doc.payment,
          PaymentSign(doc.kind), doc.advance == 1 ? 3 : 0, 1,
          correction ? 1 : 0, *doc.currency ? 1 : 0, doc.currency, Money(doc.rate).toString(8),
          *doc.currency ? day - 1 : 0, doc.gross ? "Brutto" : "Netto", Amount(net), Amount(gross), Amount(netCur),
          Amount(grossCur), Amount(paid), Amount(gross), Amount(grossCur), doc.corrected, correction ? doc.corrected : doc.id,
          chainStart, chainEnd, *doc.currency ? 2 : 1, doc.reverse ? 1 : 0, doc.margin ? 1 : 0, doc.fiscal ? 1 : 0,
          doc.cashMethod, received, settled, settled ? 1 : 0});

  Rows dm(d_.connection, "DOKUMENT_MAGAZYNOWY",
          {"ID_DOK_MAGAZYNOWEGO", "ID_FIRMY", "ID_MAGAZYNU", "ID_TYPU", "ID_KONTRAHENTA", "ID_PRACOWNIKA",
           "ID_DOKUMENTU_HANDLOWEGO", "ID_DOK_KORYGOWANEGO", "NUMER", "DATA", "DATA_VAT", "PRZYCHOD", "ROZCHOD",
           "BRUTTO_NETTO", "WARTOSC_NETTO", "WARTOSC_BRUTTO", "PRZELICZNIK_WAL_VAT", "DOK_KOREKTY"});
  // The correction of a purchase is a PZ as well; its negative quantities express the return.
  const std::string whKind = !sale ? "PZ" : correction ? "WZk" : "WZ";
  // Line numbers 1 and 2 are the ones handled. A line with 0 gets no warehouse document, and a
  // higher number would leave its position pointing at a document that is not written.
  for (int wz = 1; wz <= 2; ++wz) {
    Decimal whNet, whGross;
    DayNumber vatDay = day;
    bool any = false;
    for (const Line& l : doc.lines)
      if (l.wz == wz) {
        const Values v = ValuesOf(doc, l);
        whNet += v.net;
        whGross += v.gross;
        // The last dated line of a warehouse document sets its VAT day, so lines sharing one
        // should carry the same date. In 2400003 number 2 gets 12 February and number 1 keeps the
        // issue day, 5 February.
        if (l.vatDate.year) vatDay = DateToDay(l.vatDate);
        any = true;
      }
    // Skips empty warehouse documents; the advance invoice 2400005, with 0 on both lines, gets
    // none.
    if (!any) continue;
    // A correction points to the first warehouse document of the corrected one, its id times 10
    // plus 1, so the returned goods should have been issued there. The number is drawn for the
    // issue day even if the VAT day differs.
    dm.add({doc.id * 10 + wz, d_.companyId, doc.warehouse, DocumentTypeId(d_.connection, "TYP_DOKUMENTU_MAGAZYNOWEGO", whKind),
            doc.buyer, 2, doc.id, correction ? doc.corrected * 10 + 1 : 0,
            NextDocumentNumber(d_.connection, "DOKUMENT_MAGAZYNOWY", whKind, day), vatDay, vatDay,
            !sale || correction ? 1 : 0, !sale || correction ? 0 : 1, doc.gross ? "Brutto" : "Netto",
            Amount(whNet), Amount(whGross), Money(doc.rate).toString(8), correction ? 1 : 0});
  }

  Rows pos(d_.connection, "POZYCJA_DOKUMENTU_MAGAZYNOWEGO",
           {"ID_POZ_DOK_MAG", "ID_DOK_MAGAZYNOWEGO", "ID_DOK_HANDLOWEGO", "ID_ARTYKULU", "LP", "RODZAJ_POZYCJI",
            "RODZAJ_ARTYKULU", "JEDNOSTKA", "PRZELICZNIK", "ILOSC", "KOD_VAT", "CENA_NETTO", "CENA_BRUTTO",
            "CENA_NETTO_WAL", "WARTOSC_NETTO", "WARTOSC_BRUTTO", "WARTOSC_NETTO_WAL", "WARTOSC_BRUTTO_WAL",
            "DATA_VAT", "OPIS_CENY", "ID_POZ_ORYGINALNEJ", "ID_POZ_KORYGOWANEJ", "POZ_KOREKTY", "CZB_MARZA"});
  // Has a row for goods sold through a warehouse document. Services, purchases and advance
  // invoices get none, which is how the registers can show sales without a purchase value.
  Rows hist(d_.connection, "HIST_MAG_POM", {"ID_POZ", "WARTOSC_ZAKUPU", "WARTOSC_ZAKUPU_BRUTTO"});
  const long long goods = goods_, service = service_;
  for (std::size_t i = 0; i < doc.lines.size(); ++i) {
    const Line& l = doc.lines[i];
    const Values v = ValuesOf(doc, l);
    // Two digits are left for the line, so a document can hold 99 lines before its ids run into
    // those of the next one.
    const long long id = doc.id * 100 + static_cast<long long>(i) + 1;
    // Pairs lines by their place: the first line of a correction refers to the first of the
    // corrected document. 240000901 therefore corrects 240000101, and the lines must keep the
    // order of the original.
    const long long original = correction ? doc.corrected * 100 + static_cast<long long>(i) + 1 : id;
    // Divides the values below, so a line's quantity must not be zero.
    const Decimal q = Money(l.quantity);
    // Unit prices are worked back from the rounded values: three pieces with 60.00 net and 73.80
    // gross get 20.00 and 24.60. A correction has a negative value and quantity, so its prices
    // stay positive: -100.00 / -8 = 12.50.
    pos.add({id, l.wz ? doc.id * 10 + l.wz : 0LL, doc.id, l.goods ? goods : service, static_cast<long long>(i) + 1,
             correction ? "P" : "R", l.goods ? "T" : "U", l.goods ? "szt." : "usł.", "1.000000", q.toString(6), l.vat,
             Amount((v.net / q).rounded(2)), Amount((v.gross / q).rounded(2)),
             Amount(*doc.currency ? Money(l.price) : Decimal()), Amount(v.net), Amount(v.gross), Amount(v.netCur),
             Amount(v.grossCur), l.vatDate.year ? DateToDay(l.vatDate) : day, doc.gross ? "cena detaliczna" : "cena hurtowa",
             original, correction ? original : 0LL, correction ? 1 : 0, Money(l.marginBase).toString(4)});
    // What the goods issued cost: the margin base of a margin sale, else 72 % of the net.
    if (l.goods && l.wz && sale) {
      const Decimal cost = doc.margin ? (Money(l.marginBase) * q / Decimal(123) * Decimal(100)).rounded(2)
                                      : (v.net * Decimal(72) / Decimal(100)).rounded(2);
      // In a margin sale the base is itself a gross price per unit: 2 x 432.00 gives 864.00.
      // Otherwise the line's VAT is added to the cost: goods of 500.00 net cost 360.00, and at 23
      // % that is 442.80 gross.
      const Decimal costGross = doc.margin ? (Money(l.marginBase) * q).rounded(2)
                                           : cost + (cost * RateOf(l.vat) / Decimal(100)).rounded(2);
      hist.add({id, Amount(cost), Amount(costGross)});
    }
  }
}

}  // namespace vatdemo
}  // namespace kv::productdb

// Each run of the step builds a new object and with it a new writer, so no contractor names carry
// over from another run.
KV_DEMO_STEP("rejestry VAT: dokumenty pokazowe", [](kv::productdb::DemoContext& d) { kv::productdb::VatRegisterDemo(d).run(); });
