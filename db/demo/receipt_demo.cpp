// The demo receipts: trade documents with fixed ids (1000201 ...) that show what the retail receipt
// prints: returnable packaging, the retail buyer, a private buyer with a PESEL, an invoice that gets
// its receipt number when printed, a net-priced document, a position in packs of two with two
// percentages, a name that takes two lines; and the documents it refuses (not approved, not
// registered, not a turnover document, an advance invoice).
#include <string>
#include <vector>

#include "db/demo/demo.h"
#include "db/demo/sales_demo.h"

namespace kv::productdb {

const std::vector<DemoDocumentInfo>& DemoReceipts() {
  static const std::vector<DemoDocumentInfo> receipts = {
      {1000201, 5, "paragon z opakowaniami zwrotnymi"},
      {1000202, 5, "paragon dla odbiorcy „Sprzedaż detaliczna”, bez podsumowania VAT", {}, "Bez podsumowania VAT"},
      {1000203, 5, "paragon dla osoby prywatnej (PESEL)"},
      {1000204, 5, "faktura drukowana jako paragon: numer paragonu nadany przy wydruku"},
      {1000205, 5, "dokument w cenach netto (pytanie przed wydrukiem)", "--answer \"trybie netto=Tak\""},
      {1000206, 5, "pozycja w opakowaniach po 2 sztuki, z dwoma rabatami"},
      {1000207, 5, "nazwa artykułu w dwóch wierszach"},
  };
  return receipts;
}

namespace {

Decimal Money(const char* text) { return Decimal::Parse(text).value_or(Decimal()); }

class ReceiptDemo {
 public:
  explicit ReceiptDemo(DemoContext& d) : sales_(d) {}

  void run() {
    if (!sales_.Load()) return;
    const DemoArticle* grzejnik = sales_.AddArticle("Grzejnik olejowy z termostatem",
                                                    "z regulacją mocy 2500 W, 11 żeber, biały", "szt.", "23",
                                                    Money("289.00"), "8516 29 91", Decimal(), "Aparatura");
    const auto& g = sales_.goods23();
    const DayNumber today = sales_.context().today;

    // 1. Goods and returnable packaging, gross prices, a company as the buyer.
    Write(Receipt(1000201, today - 3, sales_.companies()[0],
                  {L(g[0], "25", "3.15"), L(g[5], "2", "18.90"), L(sales_.packaging()[0], "1", "50.00")}));
    // 2. The retail buyer: its name and town, no tax id and no caption.
    Write(Receipt(1000202, today - 2, 1, {L(g[6], "3", "22.50"), L(g[7], "5", "9.80", "-10"), L(sales_.goods5()[0], "2")}));
    // 3. A private buyer: the PESEL under its caption.
    Write(Receipt(1000203, today - 2, sales_.persons()[0], {L(g[8], "4", "14.30")}));
    // 4. An invoice (registered, not a receipt) that has no receipt number: it gets one when printed.
    DemoDocument fv = Receipt(1000204, today - 1, sales_.companies()[1], {L(g[9], "6", "31.00"), L(g[10], "2", "7.40")});
    fv.signature = "FV";
    fv.receiptNumber.clear();
    fv.payment = "przelew 14 dni";
    fv.termDays = 14;
    Write(fv);
    // 5. Net prices: the receipt asks before it prints them in gross.
    DemoDocument net = Receipt(1000205, today - 1, sales_.companies()[2], {L(g[11], "10", "12.00")});
    net.gross = false;
    Write(net);
    // 6. A position in packs of two (three packs are six pieces) with two percentages.
    DemoLine packs = L(g[12], "3", "45.00", "-10");
    packs.discount2 = Money("-5");
    packs.factor = 2;
    Write(Receipt(1000206, today, 1, {packs, L(g[13], "1", "19.99")}));
    // 7. A name that does not fit in 60 characters.
    Write(Receipt(1000207, today, sales_.persons()[0], {L(grzejnik, "1", "355.47")}));

    // Refused: not approved, not registered, not a turnover document, an advance invoice.
    DemoDocument unapproved = Receipt(1000208, today, 1, {L(g[14], "1", "9.99")});
    unapproved.approval = 1;
    unapproved.approvalValue = 1;
    Write(unapproved);
    for (int mode = 1; mode <= 3; ++mode) {
      DemoDocument d = Receipt(1000208 + mode, today, 1, {L(g[15], "1", "5.49")});
      d.mode = mode;
      if (mode == 3) d.chain = d.id;
      Write(d);
    }
  }

 private:
  SalesDemo sales_;

  DemoLine L(const DemoArticle* a, const char* quantity, const char* price = nullptr, const char* discount = "0") {
    DemoLine l;
    l.article = a;
    l.quantity = Money(quantity);
    l.price = price ? Money(price) : a->price;
    l.discount = Money(discount);
    return l;
  }

  DemoDocument Receipt(double id, DayNumber day, long long buyer, std::vector<DemoLine> lines) {
    DemoDocument d;
    d.id = id;
    d.signature = "PR";
    d.issued = d.sold = day;
    d.contractor = buyer;
    d.payment = "gotówka";
    d.termDays = 0;
    d.gross = true;
    d.lines = std::move(lines);
    d.payingDocument = "KP";
    d.paidOn = day;
    d.paidAtIssue = 2;
    return d;
  }

  void Write(DemoDocument d) {
    const std::string number = sales_.NumberOf(d);
    if (d.signature == "PR") d.receiptNumber = number;
    sales_.Write(d, number);
  }
};

}  // namespace
}  // namespace kv::productdb

KV_DEMO_STEP("sprzedaż: paragony pokazowe", [](kv::productdb::DemoContext& d) { kv::productdb::ReceiptDemo(d).run(); });
