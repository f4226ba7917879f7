#pragma once
// Text comparison as the product's database server does it: case-insensitive, accents and Polish
// letters distinct (a < ą < b, l < ł < m), trailing blanks ignored. The same order is registered
// in every SQLite connection as the collation `PL`.
#include <string>
#include <string_view>

struct sqlite3;

namespace kv::db {

// The name under which the collation is registered ("PL").
inline constexpr const char* kPolishCollation = "PL";

// < 0, 0 or > 0 as `a` sorts before, with or after `b`.
int ComparePolish(std::string_view a, std::string_view b);

// Folds case as the comparison ignores it (for LIKE and CHARINDEX): UTF-8 in, UTF-8 out.
std::string FoldCase(std::string_view text);

// Registers the collation `PL` on a connection; false when SQLite refused it.
bool RegisterPolishCollation(sqlite3* db);

}  // namespace kv::db
