#pragma once
// The positions query of the issue document printout, assembled from the variant's keys exactly as
// the product sends it: the query pieces of the pricing basis, the select list (columns P1 to P32),
// the two FROM forms (with and without the contractors' individual price lists), the GROUP BY of
// identical positions and the ORDER BY of the sort text.
#include <cstdint>
#include <string>

namespace kv {

struct OpcjeWydania;

// The keys the query depends on (the packaging settlement's query depends on the same).
struct KluczeZapytaniaWZ {
  std::uint8_t Wycena = 0;
  std::uint8_t Po_Pozycjach = 0;
  double IdCeny = 0;
  std::uint8_t DrukujIndeks = 0;
  std::uint8_t DrukujPKW_SWW = 0;
  std::uint8_t DrukujWydano = 0;
  bool grupowanie = false;     // GrupujIdentycznePozycje 1
  bool indywidualne = false;   // configuration "DrukujIndKontr" is "Tak"
  std::string sortowanie;      // the variant's text ('' is "wg porządku dodawania")

  static KluczeZapytaniaWZ Z(const OpcjeWydania& opcje, bool indywidualne, bool grupowanie);
};

// The pieces of the pricing basis, fixed before the record loop.
struct CzesciWycenyWZ {
  std::string kolumnyCen;            // P4, P5 of the select list, each followed by ","
  std::string kolumnyCenGrupowane;   // the same in the GROUP BY ('' when they are not grouped)
  std::string kolumnyDostaw = ",0,0,0,0,0,0";  // P17..P22
  std::string kolumnaStrony = ",'Netto'";      // P28
  std::string kolumnaStanu;          // P31
  std::string zlaczenieCen;          // the price join
  std::string zlaczenieDostaw;       // the delivery join
  std::string opisWyceny;            // "Ceny rzeczywiste sprzedaży" ...
  bool dostawy = false;              // Wycena 1 split into receipt deliveries
};
CzesciWycenyWZ CzesciWyceny(const KluczeZapytaniaWZ& k);

// The ORDER BY term of the sort text (before the grouped fallback).
std::string PorzadekPozycjiWZ(const KluczeZapytaniaWZ& k);

// The whole statement for one document; `idGrupy` and `idKontrahenta` are the contractor's price
// group and id (used by the form with individual price lists).
std::string ZapytaniePozycjiWZ(const KluczeZapytaniaWZ& k, double idDokumentu, double idKontrahenta, double idGrupy);

}  // namespace kv
