#pragma once
// Additional fields ("pola dodatkowe") of the product's tables: up to ten named fields per table,
// defined in POLE_DODATKOWE_DEFINICJA and valued per object in POLE_DODATKOWE_WARTOSC. The calling
// thread's definitions are the data library's GLO:KOL_KLASYFIKATOROW.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/fixed_string.h"
#include "platform/runtime/report/report.h"

namespace kv::sulrun {

// The ten values of one object's additional fields, by position (1 is [0]).
using AdditionalValues = std::array<String<100>, 10>;

// Fills the calling thread's GLO:KOL_KLASYFIKATOROW with the definitions of every table, in
// table and position order (an empty list and error 90 when they cannot be read).
void LoadClassifierDefinitions();

// Loads the values of object `objectId` of `table` ("Dokument_handlowy"; `keyColumn`, the table's
// key column, names the object kind for the caller and is not needed here) into `values`; a
// position without a value is blank. Object 0 keeps `values` as given (a filter's values).
// `option` is accepted as the callers pass it and changes nothing. Gives 1 when a value is not
// blank afterwards, else 0. Loads the thread's definitions first when it has none.
std::uint8_t KLASYFIKATORY_INITUSE(std::string_view table, std::string_view keyColumn, double objectId,
                                   AdditionalValues& values, std::uint8_t option = 0);

// Puts the fields of `table` chosen by `selection` (ten characters, "1" at a chosen position) that
// are active and not blank on `band`: one line "Name: value" each, from the band's top, the band's
// height following the number of lines. Gives 0 when the band is to be printed (at least one
// line), 1 when there is nothing to print. Controls it placed before are used again.
std::uint8_t KLASYFIKATORY_RAPORT(std::string_view table, const AdditionalValues& values,
                                  const report::BandRef& band, std::string_view selection);

// An SQL condition over alias "A." selecting the objects of `table` whose additional fields begin
// with the non-blank `values` (all of them; "%" and "_" keep their pattern meaning), '' when every
// value is blank or the table is not one with additional fields.
std::string KLASYFIKATORY_UTWORZSQL(std::string_view table, const AdditionalValues& values);

// The window "Pola dodatkowe": one entry for each active additional field of `table` (its name
// beside it), holding the field's value of `values`. "Zatwierdź" (F10) takes what was typed into
// `values`, "Wyczyść" empties every entry, "Anuluj" (Esc) leaves `values` as they were. A table
// without active additional fields is told so. Answers 1 when a value of `values` is not blank
// afterwards, else 0.
std::uint8_t KLASYFIKATORY_OKNO(std::string_view table, AdditionalValues& values);

}  // namespace kv::sulrun
