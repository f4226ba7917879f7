#pragma once
// The VAT table of a demo trade document, computed as the database's VAT table view computes it
// (INTER_DOKH_VAT_V, db/views/inter_dokh_vat.kvt): each rate from the sums of its positions. Every
// demo step that writes trade documents takes the document's totals from it, so that its net,
// gross, amount due and receivable agree with its VAT table to the grosz.
//
//   VatTable t = VatTableOf({{"23", net, gross, {}, {}}, ...}, /*grossPriced*/ false, /*exchange*/ {});
//   ... WARTOSC_NETTO = t.net, WARTOSC_BRUTTO = t.gross, BRUTTO_NALEZNE = t.gross ...
#include <string>
#include <vector>

#include "platform/runtime/decimal.h"

namespace kv::productdb {

// The rate in percent of a VAT code of the demo: 23, 8, 5; 0 for "0", "zw", "--" and any other.
Decimal DemoVatRate(const std::string& code);

// One position's values: in PLN, and in the document's currency (0 for a document in PLN).
struct VatPosition {
  std::string code;
  Decimal net, gross, netCur, grossCur;
};

struct VatLine {
  std::string code;
  Decimal net, vat, netCur, vatCur;
};

struct VatTable {
  std::vector<VatLine> lines;  // by VAT code
  Decimal net, gross, netCur, grossCur;
};

// Net priced: VAT = round(sum of net * rate / 100, 2); gross priced ("Brutto", bills and receipts):
// VAT = round(sum of gross * rate / (100 + rate), 2) and net = gross - VAT; half away from zero,
// once per rate. With an `exchange` rate above 0 (a document in a foreign currency) the currency
// columns follow the rule and the PLN net is round(currency net * exchange, 2), its VAT
// round(net * rate / 100, 2).
VatTable VatTableOf(const std::vector<VatPosition>& positions, bool grossPriced, const Decimal& exchange);

}  // namespace kv::productdb
