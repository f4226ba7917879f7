/*
 * Finds definitions by walking the arrays of Tables(), Groups() and the result files with
 * SameName, and hands out pointers into them, nullptr or an empty optional when nothing matches. A
 * Key is a pair of indexes, table and key, which FindKey builds with IndexOf and KeyOf resolves
 * again.
 */
#include "platform/kelda/catalog.h"

#include "platform/kelda/names.h"

namespace kv::kelda {

const TableDef* FindTable(std::string_view name) {
  for (int i = 0; i < kTableCount; ++i)
    if (SameName(Tables()[i].name, name)) return &Tables()[i];
  return nullptr;
}

const TableDef* FindTableByPrefix(std::string_view prefix) {
  for (int i = 0; i < kTableCount; ++i)
    if (SameName(Tables()[i].prefix, prefix)) return &Tables()[i];
  return nullptr;
}

// The reference must be to an element of Tables() itself; the address of a copied TableDef would
// give a meaningless difference.
int IndexOf(const TableDef& table) { return static_cast<int>(&table - Tables()); }

const TableDef& BaseOf(const TableDef& table) { return Tables()[table.base]; }

std::optional<Key> FindKey(const TableDef& table, std::string_view keyName) {
  int k = table.findKey(keyName);
  if (k < 0) return std::nullopt;
  return Key{IndexOf(table), k};
}

std::optional<Key> FindKey(std::string_view keyName) {
  for (int i = 0; i < kTableCount; ++i) {
    const TableDef& t = Tables()[i];
    // Aliases are skipped so that the key found names the table or view itself.
    if (t.kind == TableKind::Alias) continue;
    if (auto k = FindKey(t, keyName)) return k;
  }
  return std::nullopt;
}

const KeyDef& KeyOf(const Key& key) { return Tables()[key.table].keys[key.index]; }

const GroupDef* FindGroup(std::string_view nameOrPrefix) {
  for (int i = 0; i < kGroupCount; ++i)
    if (SameName(Groups()[i].name, nameOrPrefix) || SameName(Groups()[i].prefix, nameOrPrefix))
      return &Groups()[i];
  return nullptr;
}

const ResultFileDef* FindResultFile(std::string_view name) {
  for (int i = 0; i < kResultFileCount; ++i) {
    const ResultFileDef& r = ResultFileDefinition(static_cast<ResultFileId>(i));
    if (SameName(r.name, name)) return &r;
  }
  return nullptr;
}

}  // namespace kv::kelda
