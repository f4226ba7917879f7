#pragma once
// The purchase VAT register for a period ending before 1 January 2014, of a company not on the
// cash method (called by the register choice, report 9).
#include <cstdint>
#include <string>

#include "platform/runtime/datetime.h"
#include "registers/rejestr_vat.h"

namespace kv {

// Prints "Rejestr zakupu VAT" of the period GLO:DATA_OD ... GLO:DATA_DO; 1 shows the preview.
void RejestrZakupuNONMP2013_Rap(std::uint8_t podglad);

namespace rejestry {

// The period condition from the menu of document registers, over the days od ... do_ (99999 an
// open end): received (DATA_WPLYWU) from 91 days before the period to its end, and then a document
// not on the cash method received in the period; a cash-method document (MP 1) settled with its last
// settlement in the period, or not settled and received more than 90 days before the period's end.
// An unsettled cash-method document thus enters the registers whose period holds the 91st day
// after its receipt.
std::string WarunekOkresuZakupu2013(DayNumber od, DayNumber do_);

// The main statement over the condition list C of `w`: one row per document and code of its VAT
// table (INTER_DOKH_VAT_V), with the document's net and gross, its receipt and settlement dates, the
// cash-method flag, the payment form, the payer and its VAT-payer flag.
std::string ZapytanieRejestruZakupu2013(const WarunkiRejestru& w);

}  // namespace rejestry
}  // namespace kv
