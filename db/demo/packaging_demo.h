#pragma once
// The demo packaging settlements: RO documents with fixed ids that show what the packaging
// settlement printout (report 54) prints, added by the demo step "magazyn: rozliczenia opakowań",
// with the variants of report 54 that print them in their other forms.
//
// Fixed ids of the step (all from 5,400,000): warehouse documents 5400001-5400099, trade documents
// 5400101-5400199, variants 5400301-5400399; packaging articles, units, positions, settlements and
// copy codes from 5400001 in their own tables.
#include <vector>

#include "db/demo/warehouse_demo.h"

namespace kv::productdb {

// In the order `kolvantera demo` lists them; `variant` is one of report 54 (0: the user's,
// "Standardowy").
const std::vector<DemoWarehouseDocument>& DemoPackagingDocuments();

// The variants of report 54 the step adds.
inline constexpr double kWariantRozliczeniaStandardowy = 5400301, kWariantRozliczeniaBezCen = 5400302,
                        kWariantRozliczeniaCenyKartoteki = 5400303, kWariantRozliczeniaWszystkieSekcje = 5400304;

}  // namespace kv::productdb
