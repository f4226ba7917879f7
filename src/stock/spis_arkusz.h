#pragma once
// SpisArkusz_Rap (report 123 with the variant key "Ceny" "bezcen"): the stock-taking sheet without
// prices "Arkusz spisowy nr …" of one stock-taking document, layout P1$REPORT of module kolva148.
// One line per name, second name and unit (and identifier, when one is printed): the positions that
// share them (one article's positions from several deliveries) are summed by one grouped statement.
// The keys, header, right to the stock before, name wrapping and footer are the other stock-taking
// printouts' (stock/spis_z_natury.h). docs/stock.md tells how a run goes.
#include <cstdint>
#include <string>
#include <string_view>

#include "stock/spis_z_natury.h"

namespace kv {

void SpisArkusz_Rap(std::uint8_t podglad, double id);

// The identifier column of the statement by Identyfikator (",a.indeks_katalogowy" ...; '' for
// "brak" and any other value).
std::string KolumnaIdentyfikatoraArkusza(std::string_view identyfikator);
// The condition on the positions before grouping: the document (a number) and the StanyPo0 and
// StanyPoRozne pieces.
std::string WarunekArkuszaSpisu(const OpcjeSpisu& o, double idDokumentu);
// The whole statement: the summed stock (each position's divided by its unit converter, 0 counting
// as 1) of the chosen kind, grouped and ordered by name, second name, unit and identifier.
std::string ZapytanieArkuszaSpisu(const OpcjeSpisu& o, double idDokumentu, bool prawoStanuPrzed);

}  // namespace kv
