#pragma once
// Conditions the user types into a statement (a field's condition and its two alternatives, the
// manual filter) go into the SQL as written: writing them is what the designer is for. They must
// stay conditions: they may not end the statement, start another, comment the rest out, leave the
// parentheses they stand in or read what the user may not see.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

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

// The check of the conditions a user typed into one definition, with the messages the user reads.
// The right to purchase prices is asked once, and only when a text names one (NazywaCenyZakupu).
class SprawdzenieWpisanych {
 public:
  // `cenyZakupu`: whether the user has the right "ArtykCenOZ" in the warehouse; none: the user has it.
  explicit SprawdzenieWpisanych(std::function<bool()> cenyZakupu) : cenyZakupu_(std::move(cenyZakupu)) {}

  // Why a condition of the field captioned `nazwaPola` is refused ("Warunek pola „Ilość” nie jest
  // poprawnym warunkiem SQL: średnik kończy polecenie."); "" when it is a condition or empty.
  std::string WarunekPola(std::string_view nazwaPola, std::string_view warunek);
  // The same for the manual filter ("Dodatkowy filtr ręczny ...").
  std::string FiltrReczny(std::string_view filtr);

 private:
  std::string Sprawdz(const std::string& kto, std::string_view tekst);
  std::function<bool()> cenyZakupu_;
  std::optional<bool> maPrawo_;
};

}  // namespace kv
