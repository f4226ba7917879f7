#pragma once
// The demo RR invoices: purchases from flat-rate farmers with fixed ids that show what the RR
// invoice printout (report 45) prints, added by the demo step "zakup: faktury VAT RR pokazowe".
//
// Fixed ids of the step (all from 4,500,000, so that generated rows never meet them): trade
// documents 4500001-4500099, their warehouse receipts (PZ) 4500101-4500199, farmers, their bank
// accounts, articles and positions from 4500001 in their own tables, the variant 4500301.
#include <vector>

#include "db/demo/sales_demo.h"

namespace kv::productdb {

// In the order `kolvantera demo` lists them (a launch context and a refused document among them).
const std::vector<DemoDocumentInfo>& DemoRRInvoices();

// Documents of the step the tests name.
inline constexpr double kRRPesel = 4500001, kRRNipDlugiDowod = 4500002, kRRNipPesel = 4500003,
                        kRR2012 = 4500004, kRR2013 = 4500005, kRRJedenDzien = 4500006, kRRPrzedplata = 4500007,
                        kRRGotowka = 4500008, kRRZPz = 4500009, kRRBezMiejsca = 4500011, kRRDetaliczny = 4500012,
                        kRRWalutowy = 4500013, kRRRabaty = 4500014, kRRBrutto = 4500015, kRRGrupowane = 4500016,
                        kRRCenniki = 4500017, kRR60Pozycji = 4500018, kRRPrzedFunduszami = 4500019,
                        kRRJedenFundusz = 4500020, kRRDwaFundusze = 4500021, kRROpakowania = 4500022,
                        kRRZaliczki = 4500023, kRRCzesciowo = 4500024, kRRSekcjeKoncowe = 4500025;
// Sales to the farmer of kRRSekcjeKoncowe, unpaid: his open receivables.
inline constexpr double kRRNaleznoscSiew = 4500091, kRRNaleznoscNawozy = 4500092;
// The warehouse receipt of kRRZPz, and a receipt of no trade document.
inline constexpr double kRRPzFaktury = 4500109, kRRPzBezFaktury = 4500110;
inline constexpr double kRRWariantStandardowy = 4500301, kRRWariantSekcjeKoncowe = 4500302;

}  // namespace kv::productdb
