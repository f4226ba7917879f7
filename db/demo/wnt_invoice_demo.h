#pragma once
// The demo WNT invoices: intra-Community acquisitions of goods (and the purchase, export and supply
// documents the same printout serves) with fixed ids that show what the WNT invoice printout
// (reports 48 and 65) prints, added by the demo step "zakup: faktury WNT pokazowe".
//
// Fixed ids of the step (all from 4,800,000, so that generated rows never meet them): trade
// documents 4800001-4800099, their warehouse receipts (PZ) 4800101-4800199, suppliers, their bank
// accounts, articles and positions from 4800001 in their own tables, the settlement of the cash
// invoice 4800001, the additional costs from 4800001, the instance codes, the orders to the supplier,
// the variants 4800301 (report 48), 4800302 (report 65) and 4800303 (report 48 "Ze specyfikacjami").
#include <vector>

#include "db/demo/sales_demo.h"

namespace kv::productdb {

// In the order `kolvantera demo` lists them (a launch context and a refused document among them).
const std::vector<DemoDocumentInfo>& DemoWNTInvoices();

// Documents of the step the tests name.
inline constexpr double kWnt2012 = 4800001, kWnt2013 = 4800002, kWnt2014Ebc = 4800003, kWntPlnWewn = 4800004,
                        kWntPlnBrutto = 4800005, kWntFzWewn = 4800006, kWntFw = 4800007, kWntFue = 4800008,
                        kWntMp2012 = 4800009, kWntMp2013 = 4800010, kWntDwaMomenty = 4800011, kWntGotowka = 4800012,
                        kWntPrzedplata = 4800013, kWntDlugaNazwa = 4800014, kWntBezNip = 4800015,
                        kWntSpecyfikacje = 4800016, kWnt60Pozycji = 4800017;
// The warehouse receipt of kWntGotowka, and a receipt of no trade document.
inline constexpr double kWntPzGotowki = 4800112, kWntPzBezFaktury = 4800150;
inline constexpr double kWntWariant48 = 4800301, kWntWariant65 = 4800302, kWntWariantSpecyfikacje = 4800303;

}  // namespace kv::productdb
