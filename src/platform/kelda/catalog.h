#pragma once
// The catalogue of the data library: every table, view and alias of the definitions (db/**/*.kvt),
// the globals and groups, the result files; found by name or prefix in any letter case.
#include <optional>
#include <string_view>

#include "kelda/tables.h"

namespace kv::kelda {

// A table, view or alias by its name ("KONTRAHENT3") or by its prefix ("KON3"); nullptr when unknown.
const TableDef* FindTable(std::string_view name);
const TableDef* FindTableByPrefix(std::string_view prefix);
// The catalogue index of a definition.
int IndexOf(const TableDef& table);
// A key by its name; an alias finds the keys of its table through `table` (its own index).
std::optional<Key> FindKey(std::string_view keyName);
std::optional<Key> FindKey(const TableDef& table, std::string_view keyName);
const KeyDef& KeyOf(const Key& key);
// The table an alias stands for (the table itself otherwise).
const TableDef& BaseOf(const TableDef& table);

// A group by its name ("PARAMETRYRPORTUG") or prefix ("PRL"); nullptr when unknown.
const GroupDef* FindGroup(std::string_view nameOrPrefix);
// A result file by its name ("VAX2"); nullptr when unknown.
const ResultFileDef* FindResultFile(std::string_view name);

}  // namespace kv::kelda
