#pragma once
// The variant keys the issue document printout reads, in the order it reads them, with the meaning
// of each one's 0 (a key the variant does not hold reads as 0 or as an empty text).
#include <cstdint>
#include <string>

namespace kv {

struct OpcjeWZ {
  std::uint8_t Wycena = 0;           // 0 sale prices of the positions, 1 real purchase values, 2 catalogue price
                                     // of IdCeny, 3 no prices
  std::uint8_t Po_Pozycjach = 0;     // with Wycena 1: one row per receipt delivery
  double IdCeny = 0;                 // the price kind of Wycena 2
  std::uint8_t DrukujOpisWyceny = 0;
  std::uint8_t Lokalizacja = 0;
  std::uint8_t DrukujSpecZamKli = 0;  // 0 none, 1 customers' order numbers, 2 own numbers, 3+ both
  std::uint8_t DrukujSpecIlosci = 0;
  std::uint8_t DrukujIndeks = 0;      // 0 catalogue index, 1 trade index, 2 bar code, 3 none
  std::uint8_t DrukujPracownika = 0;
  std::uint8_t DrukujIdKlienta = 0;
  std::uint8_t Identw2Linii = 0;
  std::string Sortowanie;             // 30 characters; empty: "wg porządku dodawania"
  std::uint8_t DrukujKodyEgz = 0;
  std::string PolaDodatkowe;          // 10 characters
  std::uint8_t PrzedPoPozycjach = 0;
  std::uint8_t DrukujGodzine = 0;
  std::uint8_t DrukujWage = 0;        // 0 none, 1 list and total, 2 total only
  std::uint8_t DrukujPKW_SWW = 0;     // 0 swwku, 1 pkwiu, 2 kod cn, 3 plu, 4 none
  std::uint8_t DrukujUwagi = 0;       // 0: no remarks
  std::uint8_t NrSeriiDataWaznosci = 0;
  std::uint8_t PozycjeRozdzielajLinia = 0;
  std::uint8_t DrukujWydano = 0;      // 0 none, 1 empty, 2 quantity, 3 discount, 4 available stock, 5 stock
  std::uint8_t Jednostki = 0;         // 0 the position's unit, 1 base unit, 2 sale unit
  std::uint8_t DrukujVat = 0;
  std::int32_t DlugoscNazwyTxt = 0;   // plain text: characters of a name line (low byte); 0: 21
  std::uint8_t DrukujOpisPozycji = 0;
  std::uint8_t NieDrukujNazwyCD = 0;
  std::int32_t MarginesGorny = 10;    // millimetres; 10 when the variant has no such key
  std::int32_t MarginesBoczny = 10;   // millimetres (may be negative); 10 when absent
  std::string Logo;                   // 50 characters; not empty: the company's logo prints
  std::uint8_t DrukujMiejsceDostawy = 0;
  std::uint8_t DrukujKodKreskowy = 0;
  std::uint8_t BezPodsumowaniaWydano = 0;
  std::uint8_t GrupujIdentycznePozycje = 0;
};

// The 34 keys of the loaded variant, read in the table's order.
OpcjeWZ WczytajOpcjeWZ();

}  // namespace kv
