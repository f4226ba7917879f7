/*
 * Groups a document's positions by VAT code, adds up their values and computes net and VAT once
 * per code, so rounding happens on the sums and not on single positions. VatTableOf takes the rate
 * from DemoVatRate and adds the rounded lines into the totals; with no positions the table has no
 * lines.
 */
#include "db/demo/vat_table.h"

#include <map>

namespace kv::productdb {

Decimal DemoVatRate(const std::string& code) {
  if (code == "23") return 23;
  if (code == "8") return 8;
  if (code == "5") return 5;
  return 0;
}

VatTable VatTableOf(const std::vector<VatPosition>& positions, bool grossPriced, const Decimal& exchange) {
  struct Sums {
    Decimal net, gross, netCur, grossCur;
  };
  std::map<std::string, Sums> byCode;
  for (const VatPosition& p : positions) {
    Sums& s = byCode[p.code];
    s.net += p.net;
    s.gross += p.gross;
    s.netCur += p.netCur;
    s.grossCur += p.grossCur;
  }
  const Decimal hundred(100);
  VatTable t;
  for (const auto& [code, s] : byCode) {
    const Decimal rate = DemoVatRate(code);
    // The rule in one currency: the rate's net and VAT from its sums.
    auto split = [&](const Decimal& net, const Decimal& gross, Decimal& outNet, Decimal& outVat) {
      if (grossPriced) {
        outVat = (gross * rate / (hundred + rate)).rounded(2);
        // The net is what is left of the gross, so both add up to it exactly: 1000.00 at 23 %
        // gives VAT 186.99 and net 813.01.
        outNet = gross.rounded(2) - outVat;
      } else {
        outVat = (net * rate / hundred).rounded(2);
        outNet = net.rounded(2);
      }
    };
    VatLine l;
    l.code = code;
    split(s.net, s.gross, l.net, l.vat);
    split(s.netCur, s.grossCur, l.netCur, l.vatCur);
    if (exchange > Decimal(0)) {
      l.net = (l.netCur * exchange).rounded(2);
      l.vat = (l.net * rate / hundred).rounded(2);
    }
    t.net += l.net;
    t.gross += l.net + l.vat;
    t.netCur += l.netCur;
    t.grossCur += l.netCur + l.vatCur;
    t.lines.push_back(l);
  }
  return t;
}

}  // namespace kv::productdb
