#pragma once
// The statement designer's main window "Generator zestawień asortymentowych" (Analizator): the
// person names the statement, chooses and orders its fields, sets the filters, the grouping, the
// counters, the output kind and the run-time ids of the calling thread's definition (QU1, Q1),
// looks at the result list and the SQL, prints or exports, and saves.
//
//   ANALIZATOR(0);   // the saved statement whose catalogue row is in the RAPORT buffer
//   ANALIZATOR(1);   // a new statement ("Nowy raport")
//   ANALIZATOR(2);   // the definition the wizard has just built and saved
//
// The answer is 1 when the definition was saved while the window was open. Without the right
// "RapObrStanMagKreator" the window does not open ("Brak uprawnień do kreatora zestawień!").
//
// The rules of the options live in the routines below, over any definition; the window applies
// them to its controls.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "designer/definicja_zestawienia.h"

namespace kv {

// Which of the field-dependent options the chosen fields allow (the window enables their boxes).
struct DostepneOpcje {
  bool magazyn = false;    // "mag.Nazwa": grouping by warehouse, its page and counter
  bool kategoria = false;  // "kat.Nazwa": grouping by category, its page and counter
  bool artykul = false;    // "art.Nazwa1": grouping by article and its page
  bool pozycje = false;    // a field of "Pozycja dokumentu": the position filters and counter
  bool kontrahent = false; // a field of "ind.": the contractor choice
  bool cena = false;       // a selected sales price: the price-column choice
  // After the grouping options are settled: the page and counter boxes of each level.
  bool strona1 = false, strona2 = false, strona3 = false;
};

// The options that follow the chosen fields, applied after every field choice: options no field
// supports are cleared (ID1 and ID3 too) and the answer says what may be set.
DostepneOpcje OpcjeZalezneOdPol(OpcjeZestawienia& opcje, const PolaZestawienia& pola);

// The options whose change is checked against the chosen fields.
enum class OpcjaAnalizatora {
  Grupuj1,
  Grupuj2,
  Grupuj3,
  UsuwajPusteNaglowki,
  WyborKontr2,
  WyborKontr3,
  Lp4,
  PominPozycje3,
  Filtr1,
  Filtr3,
  Filtr4,
};

// The check of a changed option: "" when it may stay, else the warning, with the option (and what
// goes with it) undone. The page and counter boxes a grouping allows are in `dostepne`.
std::string SprawdzOpcje(OpcjaAnalizatora opcja, OpcjeZestawienia& opcje, const PolaZestawienia& pola,
                         DostepneOpcje& dostepne);

// The actions on field `n` (from 1) of the list. The moves give the entry's new place (the same
// when it cannot move). The sorts and the sum give "" when done, else the information or warning
// shown (nothing changed); the icons follow.
std::size_t PrzesunPole(PolaZestawienia& pola, std::size_t n, bool wGore);
std::string SortujPole(PolaZestawienia& pola, std::size_t n, std::uint8_t kierunek);  // 1 ascending, 2 descending
std::string SumujPole(PolaZestawienia& pola, std::size_t n);
// Every entry's icon recomputed.
void UstawIkony(PolaZestawienia& pola);

// "Rodzaj raportu": the file name for output kind `rodzaj` (1 .xls, 2 .csv, 3 .txt): an empty one
// becomes "eksport" with the kind's extension in `folder`; another one gets the kind's extension in
// place of a final ".xls", ".csv" or ".txt" (nothing else in the path changes). Kind 0 keeps it.
std::string NazwaPlikuRodzaju(std::string_view plik, std::uint8_t rodzaj, std::string_view folder);
// The name of an export whose file name is empty: "exc" (or "txt" for kind 3) + the clock (hundredths
// of a second since midnight) + the extension, in `folder`.
std::string NazwaPlikuZegara(std::string_view folder, std::uint8_t rodzaj, std::int32_t zegar);

// The text above the result list after a load: "Wynik zapytania [Ilość rekordów: N], [Czas
// wykonania: hh:mm:ss], [F5 - Odśwież listę]" (`setne`: hundredths of a second).
std::string NaglowekWyniku(std::size_t wiersze, std::int64_t setne);

// The window; the answer as above. A mode other than 0-2 is taken as 0.
std::uint8_t ANALIZATOR(std::uint8_t tryb);

}  // namespace kv
