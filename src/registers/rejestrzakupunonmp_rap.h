#pragma once
// The purchase VAT register from 1 January 2014, of a company not on the cash method (called by the
// register choice, report 9).
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/datetime.h"
#include "registers/rejestr_vat.h"

namespace kv {

// Prints "Rejestr zakupu VAT" of the period GLO:DATA_OD ... GLO:DATA_DO; 1 shows the preview.
void RejestrZakupuNONMP_Rap(std::uint8_t podglad);

namespace rejestry {

// The days a cash-method purchase may stay unsettled before it enters the register unpaid.
inline constexpr int kDniMetodyKasowej = 90;

// The period condition of the purchase register launched from the menu of document registers, over
// the days `od` ... `do_` (99999 for an open end): a document not on the cash method by the VAT date
// of its entries; a cash-method document (MP 1) once, with all its entries: by its settlement date
// when it was settled within 90 days of its inflow (DATA_WPLYWU), otherwise in the period that holds
// its 91st day (DATA_WPLYWU + 91), settled later or not at all.
std::string WarunekOkresuZakupu(DayNumber od, DayNumber do_);

// The description of the purchase register (layout kolva112, the purchase keys, the marks' slot
// 9120, the right to purchase prices, the columns from 6,885 by 700, the texts "… stawki vat …"),
// which the cash-method purchase register takes with its own layout and keys.
const OpisRejestru& OpisRejestruZakupu();

// The main statement of the purchase register over the condition list C of `w`: the purchase-side
// entries (INTER_DOK_VAT_V, ZAKUP 1) of the documents with the document's own net and gross, the
// settlement date, the cash-method flag, the payment form, the payer and its VAT-payer flag.
std::string ZapytanieRejestruZakupu(const WarunkiRejestru& w);

}  // namespace rejestry
}  // namespace kv
