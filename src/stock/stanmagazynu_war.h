#pragma once
// StanMagazynu_War: "Edycja wariantu" of the stock level report and trade offer (StanMagazynu_Rap,
// report 21), window P1$WINDOW of module kolva057, on the editor pattern (docs/launch.md). It shows
// the 33 keys the report reads (KluczeStanu), keeps them consistent with each other by its rules, lets
// the user pick the price kind and the contractor, refuses a variant without a contractor for
// contractor prices or without a day for a stock on a day, and saves every key. docs/stock.md tells
// its rules.
//
// The report number, the variant id (the saved id comes back in it), the variant's name; the result
// is the name as edited, GLOBALRESPONSE 1 saved, 2 cancelled.
#include <string>
#include <string_view>

namespace kv {

std::string StanMagazynu_War(double reportNumber, double& variantId, std::string_view name);

}  // namespace kv
