#pragma once
// What the demo steps of the sales documents share (the demo invoices, receipts and corrections):
// the demo's articles and contractors, the values of a position at its rate (the one VAT routine
// of these steps), and the rows of a trade document with its warehouse document, positions,
// settlement and payment.
#include <string>
#include <string_view>
#include <vector>

#include "db/demo/demo.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/decimal.h"

namespace kv::productdb {

// A demo document with a fixed id, listed by `kolvantera demo` with the command that prints it.
struct DemoDocumentInfo {
  double id;               // ID_DOKUMENTU_HANDLOWEGO (for a launch context: the document it names)
  int report;              // the report that prints it
  std::string_view what;   // what it shows, in Polish
  std::string_view options = {};  // further options of its command ("--set PRL:KONTEKST=KT_WZk")
  std::string_view variant = {};  // the name of the demo variant its command names ("" the default)
};

// The demo receipts (report 5) and corrections (report 14), in the order of their ids; the
// documents the printouts refuse are in the database but not in these lists.
const std::vector<DemoDocumentInfo>& DemoReceipts();
const std::vector<DemoDocumentInfo>& DemoCorrections();

struct DemoArticle {
  long long id = 0;
  std::string name, unit, vat, kind;
  Decimal price;  // net, PLN
};

struct DemoLine {
  const DemoArticle* article = nullptr;
  Decimal quantity;          // in the position's unit
  Decimal price;             // unit price before discount: net, or gross for gross pricing; in the currency
  Decimal discount;          // percent, negative
  Decimal discount2;         // the second percentage
  std::string description;
  std::string serial;
  DayNumber expiry = 0;
  Decimal packagingBack;     // returnable packaging taken back
  Decimal factor = 1;        // base units of the article in one unit of the position
};

struct DemoDocument {
  double id = 0;
  std::string signature;  // FV, RZ, PR
  DayNumber issued = 0, sold = 0;
  long long contractor = 0, payer = 0;
  std::string payment = "przelew 14 dni";
  int termDays = 14;
  bool gross = false;                 // prices entered gross
  std::string currency;               // "" PLN
  Decimal rate = 1;
  bool domesticInCurrency = false;
  int mode = 0;                       // TRYBREJESTRACJI
  double chain = 0;                   // ID_FZAL_ORG
  Decimal paid;                       // RAZEM_ZAPLACONO (PLN)
  Decimal advances;                   // ZALICZKI_POBRANE
  std::string remarks, receiver;
  double account = 0;                 // ID_RACHUNKU_FIRMY
  std::vector<DemoLine> lines;
  std::string payingDocument;         // "KP" / "BP": paid by a financial document of that kind
  DayNumber paidOn = 0;
  int paidAtIssue = 1;                // CZY_POWSTAJE_ROZRACHUNEK of the payment: 2 paid on issue
  Decimal settlement;                 // the receivable (0: the gross value)
  std::string receiptNumber;          // NUMER_PARAGONU ("" none yet)
  int approval = 0;                   // ZATWIERDZENIE
  double approvalValue = 0;           // WARTOSC_ZATWIERDZENIA
};

// The values of one position: unit prices and values, in PLN and in the document's currency.
struct DemoValues {
  Decimal unitNet, unitGross, unitNetCur, unitGrossCur, net, gross, netCur, grossCur;
};

// The combined percentage of a position's two: (1 + a/100)(1 + b/100) - 1, in percent.
Decimal CombinedPercent(const Decimal& a, const Decimal& b);

class SalesDemo {
 public:
  explicit SalesDemo(DemoContext& d);

  // Reads the demo's articles and contractors; false for a database without them.
  bool Load();

  DemoContext& context() { return d_; }
  const std::vector<const DemoArticle*>& goods23() const { return goods23_; }
  const std::vector<const DemoArticle*>& goods5() const { return goods5_; }
  const std::vector<const DemoArticle*>& services8() const { return services8_; }
  const std::vector<const DemoArticle*>& services23() const { return services23_; }
  const std::vector<const DemoArticle*>& packaging() const { return packaging_; }
  const std::vector<long long>& companies() const { return companies_; }
  const std::vector<long long>& persons() const { return persons_; }
  // An article the demo adds (a long name, excise) with its name continuation, CN code, excise and
  // the name of its category in warehouse 1.
  const DemoArticle* AddArticle(const std::string& name, const std::string& continuation, const std::string& unit,
                                const std::string& vat, const Decimal& price, const std::string& cn,
                                const Decimal& excise, const std::string& category);

  // The values of a line of a document at its rate (net or gross pricing, the document's currency).
  DemoValues ValuesOf(const DemoDocument& doc, const DemoLine& line) const;

  // The next number of a kind in a month of a table: "FV 16/06/2024" after "FV 15/06/2024".
  std::string NextNumber(const std::string& table, const std::string& kind, DayNumber day);
  long long NextId(const std::string& table, const std::string& key);
  long long TypeId(const std::string& table, const std::string& signature);
  std::string ContractorName(long long id);

  // The document's number in numbering order: the next of its kind in the month of its issue.
  std::string NumberOf(const DemoDocument& doc);
  // Writes a document with its warehouse document (none for an advance invoice), positions,
  // settlement and, when paid, its financial document; gives the warehouse document's id (0 none).
  long long Write(const DemoDocument& doc, const std::string& number);

 private:
  DemoContext& d_;
  std::vector<DemoArticle> articles_;
  std::vector<const DemoArticle*> goods23_, goods5_, services8_, services23_, packaging_;
  std::vector<long long> companies_, persons_;
  std::vector<DemoArticle> added_;  // reserved: their addresses stay valid
};

}  // namespace kv::productdb
