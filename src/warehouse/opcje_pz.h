#pragma once
// The variant keys the receipt document printout reads, in the order it reads them, with the
// meaning of each one's 0 (a key the variant does not hold reads as 0 or as an empty text), and what
// the start of the run makes of them.
#include <cstdint>
#include <string>

namespace kv {

struct OpcjePZ {
  std::uint8_t Wycena = 0;            // 0 the document's purchase prices, 1 the catalogue price of IdCeny, 2 the
                                      // sale prices kept on the receipt, 3 no prices (any higher value: 3)
  double IdCeny = 0;                  // the price kind of Wycena 1
  std::uint8_t DrukujOpisWyceny = 0;  // "Wydrukowano w cenach: ..." in the signatures
  std::uint8_t Lokalizacja = 0;       // a line with the article's location
  std::uint8_t DrukujSpecZamKli = 0;  // order numbers: 0 none, 1 the customers', 2 the orders' own, 3+ both
  std::uint8_t DrukujSpecIlosci = 0;  // the quantity per unit
  std::uint8_t DrukujIndeks = 0;      // 0 catalogue index, 1 trade index, 2 bar code, 3 none, 4 catalogue index and
                                      // bar code, 5 trade and catalogue index (4 and 5 under the name)
  std::uint8_t DrukujPracownika = 0;
  std::uint8_t DrukujIdKlienta = 0;   // "Nr kontrahenta: ..."
  std::string Sortowanie;             // 30 characters; empty: "wg porządku dodawania"
  std::uint8_t DrukujKodyEgz = 0;     // the copy codes received
  std::string PolaDodatkowe;          // 10 characters: which extra fields
  std::uint8_t PrzedPoPozycjach = 0;  // the extra fields: 0 before the positions, 1 after them
  std::uint8_t DrukujGodzine = 0;     // "Data i godzina wydruku: ..."
  std::uint8_t DrukujNrSerii = 0;     // a line with the serial number
  std::uint8_t DrukujDateWaznosci = 0;  // a line with the expiry date
  std::uint8_t DrukujPKW_SWW = 0;     // symbol column: 0 sww/ku, 1 pkwiu, 2 kod cn, 3 kod plu, 4 none
  std::uint8_t DrukujUwagi = 0;       // 0: no remarks
  std::uint8_t Identw2Linii = 0;      // the identifier under the name, its column gone
  std::string WJakichCenach;          // "s" (also empty) or "z": the prices of an issue correction
  std::int32_t DlugoscNazwyTxt = 0;   // plain text: characters of a name line (low byte); 0: 28
  std::uint8_t DrukujOpisPozycji = 0;  // lines with the position's description
  std::uint8_t NieDrukujNazwyCD = 0;  // 1: no second name
  std::int32_t DrukujVat = 0;         // 1: the VAT specification
  std::int32_t MarginesGorny = 10;    // millimetres; 10 when the variant has no such key
  std::int32_t MarginesBoczny = 10;   // millimetres (may be negative); 10 when absent
  std::string Logo;                   // 50 characters; not empty: the company's logo
  std::uint8_t DrukujStan = 0;        // the article's stock on the first line under a position; 0: no "Stan"
  std::uint8_t DrukujKodKreskowy = 0;  // the document's bar code
  std::uint8_t DrukujDateVAT = 0;     // "Data VAT: ..." of a document with a VAT date
  std::uint8_t PozycjeRozdzielajLinia = 0;  // a line between positions

  // WJakichCenach "z": the purchase values of the deliveries an issue correction gave back.
  bool cenyZakupuDostaw() const { return WJakichCenach == "z"; }
};

// The 31 keys of the loaded variant, read in the table's order, then: WJakichCenach "s" unless
// "z", the identifier under the name for DrukujIndeks 4 and 5, Sortowanie "wg porządku dodawania"
// when empty, Wycena above 3 (which no editor writes) as 3.
OpcjePZ WczytajOpcjePZ();

}  // namespace kv
