#pragma once
// The variant editors of the warehouse printouts, "Edycja wariantu" on WarehouseVariantEditor
// (edytor_wydruku_magazynowego.h), each registered by name for KT_WARIANTY:
//
//   WZ_War          issue document, reports 3, 15, 56 (layout WZ_War of kolva066)
//   PZ_War          receipt document, reports 4, 16, 53, 57 and the collective receipt 58 (kolva070)
//   WZk_War         report 2, printed by PZ_Rap (kolva127); also the export WZK_WAR
//   RO_War          packaging settlement, report 54 (kolva145)
//   WZ_ZbiorczeWar  collective issue, report 47 (kolva123)
//
// Each: the report number, the variant id (the saved id comes back in it), the variant's name; the
// result is the name as edited, GLOBALRESPONSE 1 saved, 2 cancelled.
#include <string>
#include <string_view>
#include <vector>

#include "warehouse/edytor_wydruku_magazynowego.h"

namespace kv {

std::string WZ_War(double reportNumber, double& variantId, std::string_view name);
std::string PZ_War(double reportNumber, double& variantId, std::string_view name);
std::string WZk_War(double reportNumber, double& variantId, std::string_view name);
std::string RO_War(double reportNumber, double& variantId, std::string_view name);
std::string WZ_ZbiorczeWar(double reportNumber, double& variantId, std::string_view name);

// Their keys in save order (the demo's full variants are written from them).
const std::vector<KluczWariantu>& KluczeWZ_War();
const std::vector<KluczWariantu>& KluczePZ_War();
const std::vector<KluczWariantu>& KluczeWZk_War();
const std::vector<KluczWariantu>& KluczeRO_War();
const std::vector<KluczWariantu>& KluczeWZ_ZbiorczeWar();

}  // namespace kv
