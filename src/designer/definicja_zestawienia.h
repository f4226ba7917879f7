#pragma once
// The definition of a statement of the statement designer: its options QU1 and its fields Q1. Every
// procedure of the designer works on the calling thread's definition: the windows edit it, the SQL
// generation reads it, the result list, the export and the printed statement take their columns
// from it, the wizard fills it and a saved statement is loaded into it (docs/designer.md).
//
//   QU1   the options: a per-thread group of the data library (kv::kelda::QU1, declared in
//         platform/kelda/kreator.kvt), so that a host sets QU1:FILTR_RECZNY by name;
//   Q1    the fields, one entry per column in display and select-list order: a per-thread queue.
//
// The routines below that take a definition as arguments work on any definition (a test's, the
// demo's); the exported procedures of the designer work on the calling thread's QU1 and Q1.
#include <cstdint>
#include <string>
#include <string_view>

#include "kelda/tables.h"
#include "platform/runtime/fixed_string.h"
#include "platform/runtime/queue.h"

namespace kv {

// One field of a statement (an entry of Q1).
struct PoleZestawienia {
  CString<100> NAZWAPOLA;         // column caption
  std::int32_t IKONA = 0;         // icon of the designer's list; see IkonaPola, never stored
  CString<50> TABELA;             // the catalogue group the field comes from ("Artykuł", ...)
  std::int32_t SZEROKOSCKOLUMNY = 0;
  std::uint8_t SORTOWANIE = 0;    // 0 none, 1 ascending, 2 descending
  std::uint8_t TOTAL = 0;         // kBezSumy, kSuma, kSumaWskaznika
  CString<500> NAZWAPOLA_VIEW;    // the SQL expression, over the designer's aliases
  CString<50> KOD;                // the catalogue's code ("art.Nazwa1"): the rules test codes
  CString<20> TYPDANYCH;          // "dec", "int", "data", anything else text
  std::int32_t KOLEJNOSC = 0;     // place in the select list, from 1 (rewritten by the SQL generation)
  CString<20> MASKA;              // display picture without its leading "@"
  CString<100> FILTR;             // condition: an operator and an operand appended to the expression
  CString<100> OR1;               // ... or this one
  CString<100> OR2;               // ... or this one
  std::uint8_t PODLEGA_WARUNKOM = 0;  // 1: conditions, sorting and sums allowed
  std::uint8_t WYROWNANIE = 0;    // 0 left, 1 centred, 2 right
  std::int32_t FONT_ROZMIAR = 0;  // 0: the report's default
  CString<51> FONT_NAZWA;         // '': the report's default
};

// Values of PoleZestawienia::TOTAL.
inline constexpr std::uint8_t kBezSumy = 0;
inline constexpr std::uint8_t kSuma = 1;
// Summed, with the total recomputed from other summed columns (margin, mark-up, average price).
inline constexpr std::uint8_t kSumaWskaznika = 10;

using OpcjeZestawienia = kelda::QU1_GRUPA;
using PolaZestawienia = Queue<PoleZestawienia>;

// The calling thread's definition.
using kelda::QU1;
extern thread_local PolaZestawienia Q1;

// The source of data the designer knows; only it gives a statement.
inline constexpr std::string_view kZrodloArtykul = "Artykuł";
// The menu place of saved statements and the kind of their catalogue rows.
inline constexpr std::string_view kMiejsceZestawien = "KT_AnalArtykulu";
inline constexpr std::uint8_t kRodzajZestawienieKreatora = 3;

// Empties the fields and clears every option (the queue's buffer too).
void WyczyscDefinicje(OpcjeZestawienia& opcje, PolaZestawienia& pola);
// A new definition: cleared, source "Artykuł", all five article kinds shown, two-line captions,
// the "Lp" column 21 wide.
void NowaDefinicja(OpcjeZestawienia& opcje, PolaZestawienia& pola);

// The icon of a field in the designer's list, from its sort and its total: 0 none, 1 ascending,
// 2 descending, 3 sum, 4 sum and ascending, 5 sum and descending.
std::int32_t IkonaPola(const PoleZestawienia& pole);

// Backquotes into apostrophes and back: the manual filter holds backquotes while a loaded
// definition is edited.
std::string BackquotyNaApostrofy(std::string_view text);
std::string ApostrofyNaBackquoty(std::string_view text);

}  // namespace kv
