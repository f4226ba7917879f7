#pragma once
// The conditions of a register printed from a host's list of documents: exactly the documents the
// list shows, in the list's order. The list hands over its browse filter (PRL:FILTR, the runtime's
// expressions over a record prefix), an extra SQL condition (PRL:FILTRSQL, whose first character,
// a "+", is dropped) and its sort order (PRL:ORDER). The registers of warehouse and trade documents
// (reports 12 and 13) and the registers after them that print a host's list take them from here.
#include <string>
#include <string_view>

namespace kv::analizy {

struct WarunkiListy {
  // The condition over alias "a." (no leading or trailing " and "); '' when the list gave none.
  std::string filtr;
  // " order by " and the list's sort keys, every "a.KONTRAHENT" as "k.nazwa" (the joined
  // contractor's name); the caller's own order when the list gave none.
  std::string porzadek;
  // Why the filter could not be translated ('' when it could): PRZYGOTUJFILTR refused it and the
  // person has been told.
  std::string blad;
};

// The list's conditions with the record prefix `prefiks` ("DOKMAG:", "DOKH:") under alias "a.":
// the browse filter through PRZYGOTUJFILTR; the extra condition (PRL:FILTRSQL less its first
// character, as the host wrote it: SQL by contract) in parentheses, joined with " and " (alone when
// the filter is empty; nothing for a "+" alone); the order through PRZYGOTUJFILTR, or
// `porzadekDomyslny` (" order by a.data") when the list gave none.
WarunkiListy WarunkiZListy(std::string_view prefiks, std::string_view porzadekDomyslny);

// `filtr` and `dalszy`, blanks around each removed, joined with " and "; either alone when the other
// is blank, '' when both are: never a dangling " and ".
std::string Polacz(std::string_view filtr, std::string_view dalszy);

}  // namespace kv::analizy
