#pragma once
// The demo data of the embedded database: one company with its addresses, bank accounts, cash
// desks and warehouses, users (one of them restricted), contractors with addresses, contacts and
// accounts, articles with units, prices and VAT rates, trade documents (invoices, bills, receipts,
// corrections, purchases) with their warehouse documents and positions, settlements and financial
// documents (cash vouchers KP/KW, bank documents), orders, service orders, the report catalogue
// with variants, per-user print settings and ticked records.
//
// The same scale and seed give the same content, row for row and byte for byte. Other components
// add demo rows of their own tables through a demo step (KV_DEMO_STEP), run after the data above
// in the order of their names, each with a random generator of its own.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "db/demo/random.h"
#include "platform/db/connection.h"
#include "platform/runtime/datetime.h"

namespace kv::productdb {

// What a demo step may rely on: ids of the demo's fixed rows and the size of the data.
struct DemoContext {
  db::Connection& connection;
  Random random;
  int scale = 0;
  DayNumber today = 0;        // the demo's "today": 30 June 2024
  DayNumber periodStart = 0;  // documents are dated from 1 January 2024 to `today`
  double companyId = 1;
  double warehouseId = 1;
  std::vector<double> userIds;       // the first is the administrator
  double restrictedUserId = 0;       // the user with the fewest rights
  std::vector<double> reportNumbers; // every report of the catalogue
  std::vector<double> variantIds;    // every variant of the catalogue
  long long contractorCount = 0;
  long long tradeDocumentCount = 0;
  long long financialDocumentCount = 0;
};

using DemoStep = std::function<void(DemoContext&)>;
// Registers a step of demo data of another component; `name` orders the steps and seeds the
// step's random generator. Returns true (for static registration).
bool RegisterDemoStep(std::string name, DemoStep step);

// Fills an empty database (schema created) with the demo data. Throws db::DbError.
void GenerateDemo(db::Connection& connection, int scale, std::uint64_t seed);

// Adds rows to one table: the statement is built once, each row is one insert with bound values.
class Rows {
 public:
  Rows(db::Connection& connection, const std::string& table, const std::vector<std::string>& columns);
  void add(const std::vector<db::Param>& values);

 private:
  db::Connection& connection_;
  std::string sql_;
  std::size_t columns_;
};

// For the demo steps that write documents: the next number of a document kind in the month of
// `day`, after the numbers `table` holds ("FV 13/06/2024"), and the id of a document type by its
// signature in a table of types (0 when there is none).
std::string NextDocumentNumber(db::Connection& connection, const std::string& table, const std::string& kind,
                               DayNumber day);
long long DocumentTypeId(db::Connection& connection, const std::string& table, const std::string& signature);
// A warehouse receipt PZ of a demo purchase in warehouse 1 by employee 2, priced net, numbered
// "<series> <number>/MM/YYYY" by its day (`tradeDocument` 0: a receipt of no trade document).
void AddDemoReceipt(db::Connection& connection, long long id, long long tradeDocument, long long contractor,
                    DayNumber day, const std::string& series, long long number, const std::string& net,
                    const std::string& gross);
// The payment sign of a trade document (DOKUMENT_HANDLOWY.RODZAJ_PLAT) by its kind: 1 a receivable
// (a sale "s" or its correction "ks"), -1 a payable (a purchase "z", "kz"), 0 neither.
inline int PaymentSign(std::string_view documentType) {
  if (documentType == "s" || documentType == "ks") return 1;
  if (documentType == "z" || documentType == "kz") return -1;
  return 0;
}

}  // namespace kv::productdb

#define KV_DEMO_CONCAT2(a, b) a##b
#define KV_DEMO_CONCAT(a, b) KV_DEMO_CONCAT2(a, b)
// Defines a demo step in any source file of the library:
//   KV_DEMO_STEP("sulrun: warianty", [](kv::productdb::DemoContext& d) { ... });
#define KV_DEMO_STEP(name, ...) \
  static const bool KV_DEMO_CONCAT(kv_demo_step_, __LINE__) = ::kv::productdb::RegisterDemoStep(name, __VA_ARGS__)
