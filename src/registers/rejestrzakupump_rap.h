#pragma once
// The purchase VAT register of a company on the cash method (called by the register choice, report
// 9, when GLO:MP is 1).
#include <cstdint>
#include <string>
#include <string_view>

#include "registers/rejestr_mp.h"

namespace kv {

// Prints "Rejestr zakupu VAT" of the period GLO:DATA_OD ... GLO:DATA_DO; 1 shows the preview.
void RejestrZakupuMP_Rap(std::uint8_t podglad);

namespace rejestry {

// The period condition of the cash-method purchase register launched from the menu of document
// registers: from the cutover the documents issued in the period and those issued before it whose
// last settlement is on or after its first day; before it the documents settled in full within it.
std::string WarunekOkresuZakupuMP(DayNumber od, DayNumber do_);

// The main statement over the condition list C of `w`: per VAT code of a document's table its
// code's net and VAT and, from the cutover, their parts in the period
// (KT_Func_WartoscProporcjiRejestruVAT_2013, twice a row), before it the whole amounts.
std::string ZapytanieRejestruZakupuMP(const WarunkiRejestru& w, DayNumber od, DayNumber do_);

}  // namespace rejestry
}  // namespace kv
