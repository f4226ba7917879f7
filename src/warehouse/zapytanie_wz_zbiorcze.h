#pragma once
// The statements of the collective issue summary, as the product sends them: the marked set
// of a launch context (the conditions over the positions, the check, the subtitle and the number
// list), the refusal's count, the pieces of the pricing basis and the positions query grouped across
// the marked documents (columns P1 to P23).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kv {

// The marked set of a launch context: trade documents (`zaznaczone` use 4) or warehouse documents
// (use 1) of the user `idUzytkownika`.
struct ZaznaczoneWZZbiorczego {
  bool handlowe = true;
  std::string sprawdzenie;     // "select 1 from zaznaczone where ..."
  std::string warunekPozycji;  // over p and d (advance-invoice documents left out of trade documents)
  std::string warunekKontroli;  // over A
  std::string podtytul;
  std::string zapytanieNumerow;
  std::string brakZaznaczen;   // the warning when nothing is marked
};
// Nothing for a context of neither list.
std::optional<ZaznaczoneWZZbiorczego> ZaznaczoneKontekstu(std::string_view kontekst, double idUzytkownika);

// The count of the positions that refuse the printout: receipts other than packaging, correction
// positions and positions of correction documents.
std::string ZapytanieOdmowyWZZbiorczego(std::string_view warunekKontroli);

// The warehouses of the marked documents, with whether any of a warehouse's documents is valued at
// purchase prices (an MW, or a WZ priced "Z").
std::string ZapytanieMagazynowWZZbiorczego(std::string_view warunekPozycji);

struct KluczeZapytaniaWZZbiorczego {
  std::uint8_t Wycena = 0;
  std::uint8_t Po_Pozycjach = 0;
  double IdCeny = 0;
  std::uint8_t DrukujIndeks = 0;
  std::string sortowanie;      // the variant's text
  std::string warunekPozycji;
};

struct CzesciWycenyWZZbiorczego {
  std::string kolumnyCen;           // P4, P5, each followed by ","
  std::string kolumnyCenGrupowane;  // the same in the GROUP BY ('' when aggregated)
  std::string zlaczenia;            // the price and delivery joins
  std::string kolumnyDostaw = ",0,0,0,0,0";  // P16..P20
  std::string kolumnyDostawGrupowane;
  std::string opisWyceny;
  bool dostawy = false;             // Wycena 1 with Po_Pozycjach 1
};
CzesciWycenyWZZbiorczego CzesciWycenyZbiorczej(const KluczeZapytaniaWZZbiorczego& k);

// The ORDER BY term (also grouped) of the sort text.
std::string KolumnaSortowaniaWZZbiorczego(std::string_view sortowanie);

std::string ZapytaniePozycjiWZZbiorczego(const KluczeZapytaniaWZZbiorczego& k);

}  // namespace kv
