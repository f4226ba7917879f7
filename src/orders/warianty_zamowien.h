#pragma once
// The variant editors of the order printouts, "Edycja wariantu" on EdytorOpcjiZamowien
// (orders/edytor_opcji_zamowien.h), registered by name for ZD_WARIANTY, which passes the variant id
// by address:
//
//   ZD_WariantyOkno      every ZD number but 203, 205 and 210: the customer order (201), the
//                        supplier order (202), the offer (204), the order register (206), the
//                        realisation specification (207), and the numbers without options (208, 209
//                        ...), which save only the variant; layout ZD_WariantyOkno of
//                        layouts/zd_warianty_okno.kvl
//   ProFormaWariantOkno  the pro forma invoice (203) and the order confirmation (205); layout
//                        ProFormaWariantOkno of layouts/proforma_wariant_okno.kvl
//
// Each: the report number, the variant id (the saved id comes back in it), the variant's name; the
// result is the name as edited, GLOBALRESPONSE 1 saved, 2 cancelled.
#include <string>
#include <string_view>

namespace kv {

std::string ZD_WariantyOkno(double reportNumber, double& variantId, std::string_view name);
std::string ProFormaWariantOkno(double reportNumber, double& variantId, std::string_view name);

}  // namespace kv
