// The demo invoices: seven trade documents with fixed ids (1000001 ...) that show what the VAT
// invoice and bill printout prints: three VAT rates, a domestic invoice in euro, a bill, an advance
// invoice and the final invoice that settles it, returnable packaging with a payer other than the
// buyer, and sixty positions over several pages. Each has its warehouse document, positions,
// settlement and, where paid, the financial document that paid it. The documents are written here
// value by value (no random numbers), from the articles and contractors of the demo.
#include "db/demo/invoice_demo.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "db/demo/demo.h"
#include "db/demo/sales_demo.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/decimal.h"

namespace kv::productdb {

const std::vector<DemoInvoice>& DemoInvoices() {
  static const std::vector<DemoInvoice> invoices = {
      {1000001, 1, "faktura VAT w złotych, trzy stawki VAT"},
      {1000002, 1, "faktura krajowa w euro, VAT w złotych"},
      {1000003, 23, "rachunek zapłacony gotówką"},
      {1000004, 1, "faktura zaliczkowa"},
      {1000005, 1, "faktura końcowa rozliczająca zaliczkę"},
      {1000006, 1, "faktura z opakowaniami zwrotnymi, płatnik inny niż nabywca"},
      {1000007, 1, "faktura z 60 pozycjami na kilku stronach"},
  };
  return invoices;
}

namespace {

Decimal Money(const char* text) { return Decimal::Parse(text).value_or(Decimal()); }

using Line = DemoLine;
using Document = DemoDocument;

class InvoiceDemo {
 public:
  explicit InvoiceDemo(DemoContext& d) : sales_(d) {}

  void run() {
    if (!sales_.Load()) return;  // a database without the demo's articles and contractors
    goods23_ = sales_.goods23();
    goods5_ = sales_.goods5();
    services8_ = sales_.services8();
    services23_ = sales_.services23();
    packaging_ = sales_.packaging();
    companies_ = sales_.companies();
    persons_ = sales_.persons();
    // Numbers follow the issue dates, as the product gives them.
    std::vector<Document> docs = Documents();
    std::vector<std::size_t> order(docs.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t x, std::size_t y) { return docs[x].issued < docs[y].issued; });
    std::vector<std::string> numbers(docs.size());
    std::map<std::string, int> next;
    for (std::size_t i : order) {
      const std::string first = sales_.NumberOf(docs[i]);
      const std::string key = first.substr(first.find('/'));
      const std::string kind = docs[i].signature + key;
      if (!next.count(kind)) next[kind] = std::stoi(first.substr(docs[i].signature.size() + 1));
      numbers[i] = docs[i].signature + " " + std::to_string(next[kind]++) + key;
    }
    for (std::size_t i = 0; i < docs.size(); ++i) sales_.Write(docs[i], numbers[i]);
  }

 private:
  SalesDemo sales_;
  std::vector<const DemoArticle*> goods23_, goods5_, services8_, services23_, packaging_;
  std::vector<long long> companies_, persons_;

  DemoContext& d_ = sales_.context();

  const DemoInvoice& Info(std::size_t i) const { return DemoInvoices()[i]; }

  Line L(const DemoArticle* a, const char* quantity, const char* price = nullptr, const char* discount = "0") {
    Line l;
    l.article = a;
    l.quantity = Money(quantity);
    l.price = price ? Money(price) : a->price;
    l.discount = Money(discount);
    return l;
  }

  std::vector<Document> Documents() {
    const DayNumber today = d_.today;  // 30 June 2024
    std::vector<Document> docs;

    // 1. Three VAT rates in PLN, a discount, a description and a serial number.
    Document a;
    a.id = Info(0).id;
    a.signature = "FV";
    a.issued = today - 2;
    a.sold = today - 3;
    a.contractor = companies_[0];
    a.remarks = "Towar wydano z magazynu głównego we Wrześni.";
    a.receiver = "Jan Kowalczyk";
    a.lines = {L(goods23_[0], "150", nullptr, "-5"), L(goods23_[12], "2"), L(goods23_[11], "4"),
               L(services8_[0], "16"), L(goods5_[0], "3")};
    a.lines[0].description = "Dostawa na budowę przy ul. Polnej 12 w Gnieźnie";
    a.lines[2].serial = "S2024/0417";
    a.lines[2].expiry = DateToDay(2026, 6, 30);
    docs.push_back(a);

    // 2. A domestic invoice in euro: values in EUR, VAT also in PLN at the NBP rate of the day before.
    Document e;
    e.id = Info(1).id;
    e.signature = "FV";
    e.issued = today - 2;
    e.sold = today - 2;
    e.contractor = companies_[1];
    e.payment = "przelew 30 dni";
    e.termDays = 30;
    e.currency = "EUR";
    e.rate = Money("4.3012");
    e.domesticInCurrency = true;
    e.account = 2;  // the EUR account
    e.remarks = "Płatność w euro na rachunek walutowy.";
    e.lines = {L(goods23_[27 % goods23_.size()], "2", "86.50"), L(goods23_[26 % goods23_.size()], "3", "57.80"),
               L(goods23_[17], "10", "23.10", "-10")};
    docs.push_back(e);

    // 3. A bill paid in cash on the spot, prices gross.
    Document r;
    r.id = Info(2).id;
    r.signature = "RZ";
    r.issued = today - 1;
    r.sold = today - 1;
    r.contractor = persons_[0];
    r.payment = "gotówka";
    r.termDays = 0;
    r.gross = true;
    r.lines = {L(goods23_[14], "6", "9.90"), L(goods23_[5], "4", "14.80"), L(goods23_[19], "2", "4.80")};
    r.payingDocument = "KP";
    r.paidOn = r.issued;
    r.paidAtIssue = 2;
    docs.push_back(r);

    // 4. An advance invoice: the order's list of positions, 30 % of it received by bank transfer.
    const std::vector<Line> order = {L(goods23_[12], "10", "80.00"), L(goods23_[13], "20", "75.00"),
                                     L(services8_[0], "40", "110.00")};
    Document z;
    z.id = Info(3).id;
    z.signature = "FV";
    z.issued = today - 16;
    z.sold = today - 16;  // the day the advance was received
    z.contractor = companies_[2];
    z.mode = 3;
    z.chain = z.id;
    z.paid = Money("2274.30");  // 30 % of 7 581.00
    z.remarks = "Zaliczka na poczet zamówienia instalacji rozdzielni.";
    z.lines = order;
    z.payingDocument = "BP";
    z.paidOn = z.issued;
    z.settlement = z.paid;
    docs.push_back(z);

    // 5. The final invoice of the order: the whole order, less the advance received.
    Document k;
    k.id = Info(4).id;
    k.signature = "FV";
    k.issued = today - 1;
    k.sold = today - 1;
    k.contractor = z.contractor;
    k.chain = z.id;
    k.paid = z.paid;
    k.advances = z.paid;
    k.remarks = "Rozliczenie zaliczki z faktury zaliczkowej.";
    k.lines = order;
    k.settlement = Money("5306.70");
    docs.push_back(k);

    // 6. Returnable packaging (cable drums and pallets), and a payer other than the buyer.
    Document o;
    o.id = Info(5).id;
    o.signature = "FV";
    o.issued = today - 1;
    o.sold = today - 1;
    o.contractor = companies_[3];
    o.payer = companies_[4];
    o.payment = "przelew 21 dni";
    o.termDays = 21;
    o.receiver = "Marek Nowakowski";
    o.lines = {L(goods23_[3], "500"), L(goods23_[2], "300"), L(packaging_[0], "2"), L(packaging_[1], "4")};
    o.lines[3].packagingBack = 1;
    docs.push_back(o);

    // 7. Sixty positions: the whole range of goods and services, with the group's discount.
    Document m;
    m.id = Info(6).id;
    m.signature = "FV";
    m.issued = today;
    m.sold = today;
    m.contractor = companies_[5];
    m.payment = "przelew 30 dni";
    m.termDays = 30;
    m.remarks = "Dostawa częściowa do zamówienia na wyposażenie hali magazynowej.";
    std::vector<const DemoArticle*> range = goods23_;
    range.insert(range.end(), goods5_.begin(), goods5_.end());
    range.insert(range.end(), services23_.begin(), services23_.end());
    range.insert(range.end(), services8_.begin(), services8_.end());
    for (int i = 0; i < 60; ++i) {
      const DemoArticle* art = range[static_cast<std::size_t>(i) % range.size()];
      const int quantity = art->unit == "m" ? 25 * (1 + i % 8) : 1 + (i * 7) % 12;
      Line line = L(art, std::to_string(quantity).c_str(), nullptr, i % 4 == 3 ? "0" : "-3");
      if (i % 9 == 4) {
        line.serial = "S2024/" + std::to_string(1200 + i);
        line.expiry = DateToDay(2027, 1 + i % 12, 1);
      }
      m.lines.push_back(line);
    }
    docs.push_back(m);
    return docs;
  }

};

}  // namespace
}  // namespace kv::productdb

KV_DEMO_STEP("sprzedaż: faktury pokazowe", [](kv::productdb::DemoContext& d) { kv::productdb::InvoiceDemo(d).run(); });
