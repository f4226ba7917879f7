#pragma once
// The positions query of the packaging settlement, assembled from the variant's keys: always grouped,
// one row per group of identical positions (the smallest position id its representative) with the
// summed quantity and the sums of packaging issued and received; the pieces of the pricing basis,
// the two FROM forms (with and without the contractors' individual price lists), the GROUP BY and
// the ORDER BY of the sort text. No statement of the printout carries table hints.
#include <cstdint>
#include <string>

#include "warehouse/zapytanie_wz.h"

namespace kv {

// The keys the query depends on are the issue document's (its rows are always grouped; the second
// quantity column has no part in it).
using KluczeZapytaniaRO = KluczeZapytaniaWZ;

// The pieces of the pricing basis, fixed before the record loop.
struct CzesciWycenyRO {
  std::string kolumnyCen;              // P4, P5 of the select list, each followed by ","
  std::string kolumnyCenGrupowane;     // the same in the GROUP BY ('' when they are not grouped)
  std::string kolumnyDostaw = ",0,0,0,0,0,0";  // P17..P22
  std::string kolumnyDostawGrupowane;  // those of them in the GROUP BY
  std::string kolumnaStrony = ",'Netto'";      // P28
  std::string kolumnaStronyGrupowana;
  std::string zlaczenie;               // the price or delivery join
  std::string opakowania = " ,sum(p.opakowania_wydano),sum(p.opakowania_przyjeto)";  // P31, P32
  std::string opisWyceny;              // "Ceny rzeczywiste sprzedaży" ...
  bool dostawy = false;                // Wycena 1 split into receipt deliveries
};
CzesciWycenyRO CzesciWycenyRozliczenia(const KluczeZapytaniaRO& k);

// The ORDER BY term of the sort text: always one the grouped query can order by (a grouped
// column, or a column's smallest value in the group).
std::string PorzadekPozycjiRO(const KluczeZapytaniaRO& k);

// The whole statement for one document; `idGrupy` and `idKontrahenta` are the contractor's price
// group and id (used by the form with individual price lists).
std::string ZapytaniePozycjiRO(const KluczeZapytaniaRO& k, double idDokumentu, double idKontrahenta, double idGrupy);

}  // namespace kv
