#pragma once
// The detailed histories of goods receipts and issues: one line per warehouse position of the
// period under article headers, the articles under their categories or their contractors, with
// article, group and closing summaries. One engine (historia_szczegolowa_rap.cpp) and one query
// builder (zapytanie_szczegolowe.cpp); what sets the two apart is data (PostacSzczegolowa), so that
// the delivery state report can join as a third member.
//
//   PrzychodySumaryczneSzczeg_Rap  "Historia przychodów towarów", KOLVA062$REPORT (kolva062)
//   RozchodySumaryczneSzczeg_Rap   "Historia rozchodów towarów", KOLVA063$REPORT (kolva063)
//
// docs/stock.md ("Detailed receipts and issues histories") tells how a run goes.
#include <cstdint>
#include <string>
#include <string_view>

#include "histories/historia_towarow.h"
#include "platform/runtime/decimal.h"

namespace kv {

// GrupujWKategorie of a detailed history: 0 reads as 1 (by category); 2 by contractor; the
// group is the statement's first column for any value but 0.
std::uint8_t GrupowanieSzczegolowe(const OpcjeHistorii& o);

// The statement of a detailed history (receipts: 18 columns, issues: 14), in the order the
// report reads them. Ids and days go in as whole numbers; texts of the variant (the signatures)
// as literals with their apostrophes doubled. Empty for a valuation the kind does not know.
std::string ZapytanieHistoriiSzczegolowej(const RodzajHistorii& rodzaj, const OpcjeHistorii& o,
                                          const WarunkiHistorii& w, std::int32_t dzienOd, std::int32_t dzienDo);

// The signature condition: the non-empty ones of Syg1-Syg4 in order (" and h.sygnatura in ('PZ','PZk')"),
// '' when none is set.
std::string WarunekSygnatur(const OpcjeHistorii& o);

// The value left of a receipt line, rounded to 0.01: what is left (above 0) at the delivery's
// final price; the position's own value when what is left equals the quantity and is not 0; else
// the line's price times what is left (0 for a line of which nothing is left, such as a
// correction that keeps the quantity: its delivery's line values what is left at the final price).
Decimal WartoscPozostalaPrzychodu(const Decimal& ilosc, const Decimal& pozostalo, const Decimal& cena,
                                  const Decimal& wartosc, const Decimal& cenaKoncowa);

void PrzychodySumaryczneSzczeg_Rap(std::uint8_t podglad);
void RozchodySumaryczneSzczeg_Rap(std::uint8_t podglad);

}  // namespace kv
