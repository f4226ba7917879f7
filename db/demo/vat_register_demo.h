#pragma once
// The demo documents of the VAT registers: sales and purchases of January to March 2024 that show
// every kind of register line, and cash-method purchases around that quarter, with fixed ids
// (contractors, trade and warehouse documents 2400001 ...), added by the demo step "rejestry VAT:
// dokumenty pokazowe", and the variants of reports 10 and 9 that print them.
#include <string_view>
#include <vector>

namespace kv::productdb {

struct DemoVatRegisterDocument {
  double id;              // ID_DOKUMENTU_HANDLOWEGO
  std::string_view what;  // what it shows, in Polish
};

// In the order of their ids.
const std::vector<DemoVatRegisterDocument>& DemoVatRegisterDocuments();

struct DemoVatRegisterVariant {
  double id;              // ID_WARIANTU of report 10
  std::string_view name;
};
const std::vector<DemoVatRegisterVariant>& DemoVatRegisterVariants();

// The purchase documents of the purchase register (report 9), among them the cash-method ones, in
// the order of their ids, and the variants of report 9.
const std::vector<DemoVatRegisterDocument>& DemoVatPurchaseDocuments();
const std::vector<DemoVatRegisterVariant>& DemoVatPurchaseVariants();

// Suppliers of the purchase documents: the one who is no VAT payer (PESEL), the one who became a
// VAT payer on 15 February 2024 (its earlier data in DANE_KONTRAHENTA), the cash-method supplier.
inline constexpr double kDemoVatPrivateSupplier = 2400022;
inline constexpr double kDemoVatChangedSupplier = 2400023;
inline constexpr double kDemoVatCashSupplier = 2400025;
// The suppliers whose marks the variant "Zaznaczeni dostawcy" keeps (use code 9120, every user).
inline constexpr std::string_view kDemoVatMarkedSuppliers = "2400021,2400023,2400025";

// Contractors of the demo: the buyer whose name and address take three lines, the buyer with a
// hyphen at the 43rd character, the private buyer (no VAT payer, PESEL), the payer of another buyer.
inline constexpr double kDemoVatLongAddressBuyer = 2400002;
inline constexpr double kDemoVatHyphenBuyer = 2400003;
inline constexpr double kDemoVatPrivateBuyer = 2400004;
inline constexpr double kDemoVatPayer = 2400006;

// The contractors the variant "Zaznaczeni kontrahenci" is shown with: the eight of the demo and the
// buyer of the reverse-charge demo (db/demo/reverse_charge_demo.h) whose sales under reverse charge
// fall in the first quarter.
inline constexpr std::string_view kDemoVatMarkedContractors =
    "2400001,2400002,2400003,2400004,2400005,2400006,2400007,2400008,2170001";

}  // namespace kv::productdb
