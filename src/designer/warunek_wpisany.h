#pragma once
// Conditions the user types into a statement (a field's condition and its two alternatives, the
// manual filter) go into the SQL as written: writing them is what the designer is for. They must
// stay conditions: they may not end the statement, start another, comment the rest out, leave the
// parentheses they stand in or read what the user may not see.
#include <string>
#include <string_view>

namespace kv {

// Why `text` is no condition a statement may take, in Polish ("niezamknięty apostrof."); "" when it
// is one. Outside its literals a condition has balanced parentheses and never closes one it did not
// open; no ";", "--", "/*", no braces (the ODBC driver's escapes); none of the words that make a
// statement of their own (insert, update, delete, merge, drop, alter, create, exec, execute,
// declare, set, grant, revoke, deny, into, union, waitfor, openrowset, opendatasource, openquery,
// bulk, shutdown, truncate, dbcc, kill, backup, restore, reconfigure) and no procedure "xp_…",
// "sp_…"; "select" only inside parentheses (a subquery).
std::string PowodOdrzuceniaWarunku(std::string_view text);

// Whether `text` names a purchase price or value (the fields offered only with the right
// "ArtykCenOZ": art.CenaNettoZakupu, poz.WartoscZakupuNetto, poz.ZyskNetto, pd.CenaNetto ..., and
// the columns and tables they come from).
bool NazywaCenyZakupu(std::string_view text);

}  // namespace kv
