/*
 * Resets a definition's options and fields, works out a field's list icon and swaps backquotes
 * with apostrophes; Q1 gives each thread its own fields.
 */
#include "designer/definicja_zestawienia.h"

#include <algorithm>

namespace kv {

thread_local PolaZestawienia Q1;

void WyczyscDefinicje(OpcjeZestawienia& opcje, PolaZestawienia& pola) {
  opcje = OpcjeZestawienia{};
  pola.Free();
  pola.Buffer() = PoleZestawienia{};
}

void NowaDefinicja(OpcjeZestawienia& opcje, PolaZestawienia& pola) {
  WyczyscDefinicje(opcje, pola);
  opcje.ZRODLO = kZrodloArtykul;
  opcje.FILTR5 = opcje.FILTR6 = opcje.FILTR7 = opcje.FILTR8 = opcje.FILTR9 = 1;
  opcje.ROZMIARNAGLOWKA = 1;
  opcje.SZEROKOSCLP = 21;
}

std::int32_t IkonaPola(const PoleZestawienia& pole) {
  // A sort code other than 1 or 2 counts as unsorted.
  const std::int32_t sort = pole.SORTOWANIE == 1 ? 1 : pole.SORTOWANIE == 2 ? 2 : 0;
  // Every total but kBezSumy adds three, so kSumaWskaznika with a descending sort gives 3 + 2 = 5.
  if (pole.TOTAL == kBezSumy) return sort;
  return 3 + sort;
}

namespace {
std::string Zamien(std::string_view text, char z, char na) {
  std::string out(text);
  std::replace(out.begin(), out.end(), z, na);
  return out;
}
}  // namespace

std::string BackquotyNaApostrofy(std::string_view text) { return Zamien(text, '`', '\''); }
std::string ApostrofyNaBackquoty(std::string_view text) { return Zamien(text, '\'', '`'); }

}  // namespace kv
