#pragma once
// The demo documents of the VAT registers for periods before 2014: sales and purchases of 2013 that
// show every kind of line of the registers until 2013 (fixed ids 1300001 ...), further documents
// from April to December 2013 by the demo's scale (1310001 ... and 1350001 ...), added by the demo
// step "rejestry VAT 2013: dokumenty pokazowe", and the variants of reports 10 and 9 that print them.
#include <vector>

#include "db/demo/vat_register_demo.h"

namespace kv::productdb {

// In the order of their ids.
const std::vector<DemoVatRegisterDocument>& DemoVat2013Sales();
const std::vector<DemoVatRegisterDocument>& DemoVat2013Purchases();
// The variants of report 10 and of report 9.
const std::vector<DemoVatRegisterVariant>& DemoVat2013SalesVariants();
const std::vector<DemoVatRegisterVariant>& DemoVat2013PurchaseVariants();

// The first ids of the generated sales (scale / 10) and purchases (scale / 20), dated from 1 April
// to 20 December 2013.
inline constexpr double kDemoVat2013FirstGeneratedSale = 1310001;
inline constexpr double kDemoVat2013FirstGeneratedPurchase = 1350001;

// Contractors: the buyer whose NIP, name and address take four lines, the buyer who is no VAT payer
// (PESEL), the cash-method supplier.
inline constexpr double kDemoVat2013LongBuyer = 1300002;
inline constexpr double kDemoVat2013PrivateBuyer = 1300003;
inline constexpr double kDemoVat2013CashSupplier = 1300022;

}  // namespace kv::productdb
