#pragma once
// The sales VAT register for a period ending before 1 January 2014, of a company not on the cash
// method (called by the register choice, report 10).
#include <cstdint>
#include <string>

#include "platform/runtime/datetime.h"
#include "registers/rejestr_vat.h"

namespace kv {

// Prints "Rejestr sprzedaży VAT" of the period GLO:DATA_OD ... GLO:DATA_DO; 1 shows the preview.
void RejestrSprzedazyNONMP2013_Rap(std::uint8_t podglad);

namespace rejestry {

// The period condition from the menu of document registers: an advance invoice (registration mode
// 3) by its sale date, every other document by its issue date, od ... do_ (99999 an open end).
std::string WarunekOkresuSprzedazy2013(DayNumber od, DayNumber do_);

// The document kinds of TrybWewnetrzne until 2013: 0 the sales and the purchases under reverse
// charge, 1 the sales, 2 the purchases under reverse charge; '' for any other value.
std::string WarunekRodzaju2013(std::uint8_t trybWewnetrzne);

// The main statement over the condition list C of `w`: one row per document and code of its VAT
// table (INTER_DOKH_VAT_V), with the document's purchase value (VN_Func_PodajWartoscZakupuDokHan,
// gross for a margin document), in the form of the database's compatibility level (90 and more:
// OUTER APPLY of the table form; below: the scalar function in the select list).
std::string ZapytanieRejestruSprzedazy2013(const WarunkiRejestru& w, const OpcjeRejestru& par, int poziomZgodnosci);

}  // namespace rejestry
}  // namespace kv
