#pragma once
// The demo documents of the receipts and issues histories (db/demo/historie_demo.cpp): receipts
// and issues of warehouse 1 with fixed ids from January to June 2024, their corrections, the marks
// and the variants of reports 6, 18, 7 and 19.
#include <vector>

#include "db/demo/stock_demo.h"

namespace kv::productdb {

// Fixed ids of the step's rows.
inline constexpr long long kHistArtykulNazwa26 = 4700011;   // name of 26, catalogue number of 13
inline constexpr long long kHistArtykulNazwa27 = 4700012;   // name of 27, catalogue number of 14
inline constexpr long long kHistArtykulBezCeny = 4700013;   // no price of kind 1, blank category
inline constexpr long long kHistUsluga = 4700014;           // a service
inline constexpr long long kHistArtykulBrutto = 4700015;    // received on a gross document, blank category
inline constexpr long long kHistUszczelkaFibrowa = 4700016;  // no catalogue number
inline constexpr long long kHistUszczelkaGumowa = 4700017;   // no catalogue number, next by name
inline constexpr long long kHistKolano = 4700018;            // catalogue number KOL-PP-20 ...
inline constexpr long long kHistKolano45 = 4700019;          // ... shared with this one
inline constexpr long long kHistKategoriaPusta = 4700001;   // a category with a blank name
inline constexpr long long kHistKategoria = 4700002;        // "Armatura grzewcza"
inline constexpr long long kHistPZ = 4700101;   // the first receipt; 4700102 ... 4700106 follow
inline constexpr long long kHistWZ = 4700111;   // the first issue; 4700112 ... 4700115 follow
inline constexpr long long kHistMP = 4700121;   // the detailed histories' documents 4700121 ... 4700124

// A demo variant of a history report: its report, id, name and what it shows (the stock reports'
// form).
using DemoHistoryVariant = DemoStockVariant;
// The variants of reports 6, 18, 7 and 19 (id 4700000 + report × 100 + n).
const std::vector<DemoHistoryVariant>& DemoHistoryVariants();
// The id of the variant `n` (1 ...) of `raport`.
inline constexpr double HistoryVariantId(int raport, int n) { return 4700000.0 + raport * 100 + n; }

}  // namespace kv::productdb
