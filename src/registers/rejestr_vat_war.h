#pragma once
// The variant editors of the VAT registers, "Edycja wariantu" on ContractorWarehouseEditor
// (kontrahent_magazyn_war.h), layouts RejestrZakupu_War and RejestrSprzedazy_War of
// layouts/rejestrvat_war.kvl:
//
//   RejestrZakupu_War     report 9: one variant for every purchase register (from 2014, cash
//                         method, until 2013); 14 keys; marked contractors saved under 9120
//   RejestrSprzedazy_War  report 10: the same for the sales registers; 22 keys; marks under 10120
//
// Besides the contractor and warehouse part: the documents left out, the forms of payment, the VAT
// rates ("wybrane" enables the list of rates with its example), the orientation and, in the sales
// editor, the margin and cost columns, the kind of transaction, the payer or buyer, the order and
// the grouping by document type. Each: the report number, the variant id (the saved id comes back
// in it), the variant's name; the name as edited, GLOBALRESPONSE 1 saved, 2 cancelled.
#include <string>
#include <string_view>

namespace kv {

std::string RejestrZakupu_War(double reportNumber, double& variantId, std::string_view name);
std::string RejestrSprzedazy_War(double reportNumber, double& variantId, std::string_view name);

}  // namespace kv
