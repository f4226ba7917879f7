#pragma once
// The writer of the VAT registers' demo documents, shared by the register steps of 2024
// (vat_register_demo.cpp) and of 2013 (vat_register_2013_demo.cpp): contractors, and trade
// documents written value by value with their warehouse documents (id * 10 + 1 and + 2), positions
// (id * 100 + n) and the purchase value of the goods a sale issued (HIST_MAG_POM: a margin sale its
// margin base, else 72 % of the net).
#include <map>
#include <string>
#include <vector>

#include "db/demo/demo.h"
#include "platform/runtime/datetime.h"

namespace kv::productdb::vatdemo {

struct Buyer {
  long long id;
  const char* name;
  const char* fullName;
  const char* nip;
  const char* pesel;
  int vatPayer;
  const char* postalCode;
  const char* town;
  const char* street;
  const char* country = "PL";
  int alsoSupplier = 0;  // a buyer that is a supplier too (DOSTAWCA 1)
  long long payer = 0;   // the contractor who pays for it (ID_PLATNIKA)
};

struct Line {
  const char* vat;
  const char* quantity;
  const char* price;         // net unit price (gross for a document priced gross), in its currency
  bool goods = true;         // false: a service (no purchase value)
  int wz = 1;                // the warehouse document it is issued with (1 or 2; 0: none)
  CivilDate vatDate = {};    // its VAT date ({}: the document's)
  const char* marginBase = "0";  // margin procedure: the unit's purchase price, gross
};

struct Document {
  long long id;
  const char* signature;
  const char* kind;  // TYP_DOKUMENTU
  CivilDate issued;
  long long buyer;
  std::vector<Line> lines;
  const char* payment = "przelew 30 dni";
  long long payer = 0;       // 0: the buyer
  long long warehouse = 1;
  bool gross = false;        // priced gross (receipts, margin invoices)
  bool margin = false;
  const char* receipt = "";  // NUMER_PARAGONU
  bool fiscal = false;
  bool reverse = false;
  const char* currency = "";
  const char* rate = "1";
  int advance = 0;           // 1 the advance invoice of a chain, 2 its final invoice
  long long corrected = 0;
  // Purchases: the day it came in (DATA_OTRZYMANIA, DATA_WPLYWU; {}: the issue day), the cash method
  // (MP) and the day it was paid in full ({}: unpaid, but paid on the day in cash).
  CivilDate received = {};
  int cashMethod = 0;
  CivilDate settled = {};
  CivilDate sold = {};            // the sale day ({}: the issue day)
  long long chainFirst = 0;       // an advance chain (advance 1 or 2): its advance invoice ...
  long long chainLast = 0;        // ... and its final invoice
  std::string number;             // '' : the next number of its series in its month
  bool noPayer = false;           // no payer at all (ID_PLATNIKA 0)
};

class Writer {
 public:
  explicit Writer(DemoContext& d);
  // The demo's goods and service articles exist (a database without them gets no documents).
  bool Ready() const { return goods_ != 0 && service_ != 0; }
  // The VAT codes "oo" and "NP" and the trade-document types FVM and FZAL, where missing.
  void Codes();
  // Contractors of the company: buyers (ODBIORCA 1) or suppliers (DOSTAWCA 1).
  void Contractors(const std::vector<Buyer>& list, bool suppliers);
  // A document of contractors written before.
  void Write(const Document& doc);

 private:
  DemoContext& d_;
  long long goods_ = 0, service_ = 0;
  std::map<long long, std::string> names_;
};

}  // namespace kv::productdb::vatdemo
