#pragma once
// The demo RR corrections: corrections of the demo RR invoices (db/demo/rr_invoice_demo.h) with
// fixed ids that show what the RR correction printout (report 46) prints, added by the demo step
// "zakup: korekty faktur VAT RR".
//
// Fixed ids of the step (from 4,600,000, so that generated rows never meet them): the corrections
// 4600001-4600099, their warehouse corrections (PZk) 4600101-4600199, their positions from 4600001,
// the variant 4600301.
//
// A correction holds, for every goods position of the document it corrects (the invoice's rows, or
// the state after an earlier correction), a reversal row of the earlier state (kind R, the earlier
// values negated, ID_POZ_KORYGOWANEJ the corrected row, ID_POZ_ORYGINALNEJ NULL, TRYBREJESTRACJI
// 1) and a row of the state after (kind P, ID_POZ_ORYGINALNEJ the first invoice's row,
// ID_POZ_KORYGOWANEJ the corrected row, TRYBREJESTRACJI 0): its totals, its VAT table
// (INTER_DOKH_VAT) and its deductions for the promotion funds (INTER_DOKH_FUNDUSZ_RR) are the
// differences it makes.
#include <vector>

#include "db/demo/sales_demo.h"

namespace kv::productdb {

// In the order `kolvantera demo` lists them.
const std::vector<DemoDocumentInfo>& DemoRRCorrections();

inline constexpr double kRRKorektaIlosci = 4600001, kRRKorektaKorekty = 4600002, kRRKorektaMP2012 = 4600003,
                        kRRKorektaMP2013 = 4600004, kRRKorektaPrzedFunduszami = 4600005,
                        kRRKorektaWalutowa = 4600006;
inline constexpr double kRRKorektaWariantStandardowy = 4600301;

}  // namespace kv::productdb
