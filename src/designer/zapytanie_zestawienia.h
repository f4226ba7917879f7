#pragma once
// The SQL of a statement: one SELECT over the article, stock-position and document views, made
// from the definition (QU1, Q1) and the session (docs/designer.md tells the clauses).
//
//   GENERATEQUERY()         the statement of the calling thread's definition ('' when it gives none)
//   WYRAZENIESELECT()       the select expression of the field in Q1's buffer
//   ANDPLUS(list, cond)     a condition appended to a condition list
//   PodajPodzapytanieStanu  the stock subqueries joined as hz1, hz2, hz3
//
// The fixed fragments are exact, line breaks (CR LF) and runs of blanks included. Conditions the
// user typed go in as written, after a check that they are conditions (warunek_wpisany.h); a
// definition with one that is not gives no statement and a reason.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "designer/definicja_zestawienia.h"
#include "platform/runtime/datetime.h"

namespace kv {

// What the statement depends on besides the definition.
struct KontekstZapytania {
  double idMagazynu = 0;      // GLO:ID_MAGAZYNU
  double idFirmy = 0;         // GLO:ID_FIRMY
  double idUzytkownika = 0;   // GLO:ID_UZYTKOWNIKA
  DayNumber dataOd = 0;       // GLO:DATA_OD
  DayNumber dataDo = 0;       // GLO:DATA_DO (0: no end)
  std::string filtr;          // PRL:FILTR, the host list's filter ("ART:" fields)
  std::string filtrSql;       // PRL:FILTRSQL, the host's SQL condition (a leading "+" dropped)
  // Whether the user has the right "ArtykCenOZ" in the warehouse (asked only when typed text names
  // a purchase price); none: the user has it.
  std::function<bool()> cenyZakupu;
  // The group of a contractor (QU1:ID2 of QU1:ID1); 0 for none.
  std::function<double(double)> grupaKontrahenta;
};

struct ZapytanieZestawienia {
  std::string sql;    // the statement; '' without fields, for a source other than "Artykuł" or when refused
  std::string powod;  // why the definition gives no statement (Polish); '' unless refused
};

// The statement of a definition. Rewrites every field's KOLEJNOSC (1..n) and, when ID1 is not 0,
// ID2 from ID1's group; refused definitions are left as they were.
ZapytanieZestawienia GenerujZapytanie(OpcjeZestawienia& opcje, PolaZestawienia& pola, const KontekstZapytania& k);

// The select expression of a field: its expression, or with `podsumowania` (QU1:POMINPOZYCJE3) for
// a numeric field its sum, or the ratio of sums of margin, mark-up and average prices.
std::string WyrazenieSelect(const PoleZestawienia& pole, bool podsumowania);

// The stock subquery for "Hz1" (before the period), "Hz2" (at its end) or "Hz3" (within it),
// joined under its alias; '' for any other alias. An end day 0 is taken as 99999.
std::string PodzapytanieStanu(std::string_view alias, DayNumber od, DayNumber do_);

// The session's context: the globals, the host's browse filter, the right "ArtykCenOZ" and the
// contractor groups of the database.
KontekstZapytania KontekstSesji();

// The exported procedures, over the calling thread's definition and the session.
std::string GENERATEQUERY();
// Why the calling thread's last GENERATEQUERY gave no statement; '' when it gave one (or had none
// to give: no fields, another source).
const std::string& PowodBrakuZapytania();
std::string WYRAZENIESELECT();
// Appends the clipped condition: alone to an empty list, else after "\r\n and ".
void ANDPLUS(std::string& list, std::string_view condition);
std::string PodajPodzapytanieStanu(std::string_view alias);

}  // namespace kv
