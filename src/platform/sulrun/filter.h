#pragma once
// Browse filters and orders of the host turned into SQL.
//
// A host list hands its filter and its sort order over in the runtime's expression syntax, written
// with record prefixes: "DOKH:ID_FIRMY = 1 AND UPPER(DOKH:NUMER) = 'FV/1/2024'" and
// "DOKH:DATA_WYSTAWIENIA,-DOKH:NUMER". PRZYGOTUJFILTR rewrites such a text as SQL over the aliases
// the report's statement uses: "a.ID_FIRMY = 1 and upper(a.NUMER) = 'FV/1/2024'" and
// "a.DATA_WYSTAWIENIA, a.NUMER desc".
#include <string>
#include <string_view>

namespace kv::sulrun {

// `text` (a filter or an order) as SQL: fields of `prefix1` ("DOKH:") under `alias1` ("a."),
// fields of `prefix2` under `alias2`; an empty prefix is not used. '' for an empty text.
//
// - A filter (one condition) becomes an SQL condition: AND, OR, NOT, XOR and "~" become SQL's
//   logic; "=", "<>", "~=", "<", ">", "<=", ">=", "=<", "=>", "~<", "~>" SQL's comparisons; "&"
//   joins texts; UPPER, LOWER, CLIP, LEFT, SUB, LEN, INSTRING, INLIST, ROUND, ABS and INT become
//   their SQL forms; a value used as a condition counts as true when it is not 0; SQL(...) pieces
//   go into the statement as they are written.
// - An order (a list of fields or expressions separated by commas; also a single field) becomes
//   an order list; a leading "-" sorts that component descending ("a.NUMER desc"), a leading "+"
//   ascending.
// - Every text value is written again as an SQL literal with its apostrophes doubled, so nothing a
//   value holds can end the literal. The runtime's escapes in a literal ("<<", "{{", "<13,10>")
//   are resolved first.
// - A text with a comment ("--", "/*"), a ';', a '"' or a '[' outside its texts in apostrophes (also
//   inside SQL(...)),
//   an apostrophe left open, or nested deeper than the statements' limit is refused: the person is
//   warned, the error status is 801 with the reason, and the result is kRefusedFilter, a condition
//   no row meets. An OR goes in parentheses on every path, so that the callers' own conditions
//   joined with " and " hold for every row.
// - Fields of a prefix that is not given stay as they are written (the statement then fails rather
//   than select more than the list showed).
// - A prefix that is not a record prefix (such as ",-KON:" or "B.") makes the call a plain
//   replacement of that text by its alias wherever it stands outside a quoted text.
// - A text that does not read as an expression is rewritten piece by piece (fields, operators,
//   literals) instead, so that the statement shows the fault when it runs.
std::string PRZYGOTUJFILTR(std::string_view text, std::string_view prefix1, std::string_view prefix2,
                           std::string_view alias1, std::string_view alias2);

// What PRZYGOTUJFILTR gives for a text it refuses.
inline constexpr std::string_view kRefusedFilter = "1=0";

// `filter` with `component` added as a further condition: "(component)" when the filter is empty,
// else filter + " and (" + component + ")". An empty component (blanks only) adds nothing.
std::string DODAJKOMPONENTFILTRA(std::string_view component, std::string_view filter);

}  // namespace kv::sulrun
