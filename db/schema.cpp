/*
 * Turns the catalogue's table definitions into SQLite DDL and runs it on a connection.
 * CreateSchema executes each table's statements as it meets them in the catalogue and puts the
 * views aside until all tables exist. The text comes from CreateStatements, which builds a table
 * column by column, then its key constraint, then its indexes. All of it runs in one outer
 * transaction, and the statements have no IF NOT EXISTS, so a name already in the database makes
 * them fail.
 */
#include "db/schema.h"

#include <vector>

#include "platform/kelda/catalog.h"

namespace kv::productdb {

using kelda::FieldType;

std::string ColumnType(const kelda::FieldDef& field) {
  switch (field.type) {
    case FieldType::Byte: return "TINYINT";
    case FieldType::Short: return "SMALLINT";
    case FieldType::Long:
    case FieldType::Date:
    case FieldType::Time: return "INTEGER";
    case FieldType::Real: return "REAL";
    case FieldType::Decimal:
      return "DECIMAL(" + std::to_string(field.size) + "," + std::to_string(field.scale) + ")";
    case FieldType::String:
    case FieldType::CString:
      return "VARCHAR(" + std::to_string(field.capacity()) + ") COLLATE " + kTextCollation;
    case FieldType::Blob: return "BLOB";
  }
  return {};
}

namespace {

std::string ColumnList(const kelda::TableDef& t, const kelda::KeyDef& k, bool withOrder) {
  std::string s;
  for (int i = 0; i < k.componentCount; ++i) {
    if (i) s += ", ";
    s += t.fields[k.components[i].field].name;
    if (withOrder && k.components[i].descending) s += " DESC";
  }
  return s;
}

std::string CreateTable(const kelda::TableDef& t) {
  int pk = t.primaryKey();
  // A negative index means the table has no primary key; the pointer is then null and neither form
  // of key is written.
  const kelda::KeyDef* primary = pk >= 0 ? &t.keys[pk] : nullptr;
  // A single numeric primary key is the row id: numbered by SQLite when inserted as NULL.
  bool rowid = primary && primary->componentCount == 1 &&
               kelda::IsNumeric(t.fields[primary->components[0].field].type) &&
               t.fields[primary->components[0].field].type != FieldType::Decimal;
  std::string s = "CREATE TABLE " + std::string(t.name) + " (\n";
  for (int i = 0; i < t.fieldCount; ++i) {
    const kelda::FieldDef& f = t.fields[i];
    s += "  " + std::string(f.name) + " ";
    // The key column must read exactly INTEGER PRIMARY KEY to become SQLite's row id, so the type
    // from ColumnType is bypassed here, even for a REAL or SMALLINT field.
    if (rowid && primary->components[0].field == i) {
      s += "INTEGER PRIMARY KEY";
    } else {
      s += ColumnType(f);
      // An insert that leaves a column out stores a blank value of its type, not NULL.
      s += f.type == FieldType::Blob ? " DEFAULT x''" : kelda::IsNumeric(f.type) ? " DEFAULT 0" : " DEFAULT ''";
    }
    // The last column takes a comma only when a CONSTRAINT line follows: with three fields and a
    // two-column key all three get one, with a row id key only the first two.
    s += i + 1 < t.fieldCount || (primary && !rowid) ? ",\n" : "\n";
  }
  if (primary && !rowid) s += "  CONSTRAINT " + std::string(primary->name) + " PRIMARY KEY (" + ColumnList(t, *primary, false) + ")\n";
  s += ");\n";
  for (int k = 0; k < t.keyCount; ++k) {
    const kelda::KeyDef& key = t.keys[k];
    // The primary key is already declared within the table.
    if (key.primary) continue;
    s += std::string("CREATE ") + (key.unique ? "UNIQUE " : "") + "INDEX " + key.name + " ON " + t.name + " (" +
         ColumnList(t, key, true) + ");\n";
  }
  return s;
}

}  // namespace

std::string CreateStatements(const kelda::TableDef& table) {
  switch (table.kind) {
    case kelda::TableKind::Table: return CreateTable(table);
    case kelda::TableKind::View: return "CREATE VIEW " + std::string(table.name) + " AS\n" + table.viewSql + ";\n";
    case kelda::TableKind::Alias: return {};
  }
  return {};
}

void CreateSchema(db::Connection& connection) {
  db::Transaction tx(connection);
  std::vector<const kelda::TableDef*> views;
  for (int i = 0; i < kelda::kTableCount; ++i) {
    const kelda::TableDef& t = kelda::Tables()[i];
    if (t.kind == kelda::TableKind::Table) connection.executeNative(CreateStatements(t));
    if (t.kind == kelda::TableKind::View) views.push_back(&t);
  }
  // Views may stand on other views: create those whose sources exist, until none is left. A view's
  // block is made whole or not at all (a save point): SQLite makes a view before its sources exist,
  // but not the virtual table that reads it by key (docs/database.md), which then waits with it.
  while (!views.empty()) {
    std::vector<const kelda::TableDef*> waiting;
    std::string lastError;
    for (const auto* v : views) {
      try {
        db::Transaction block(connection);
        connection.executeNative(CreateStatements(*v));
        block.commit();
      } catch (const db::DbError& e) {
        waiting.push_back(v);
        lastError = std::string(v->name) + ": " + e.what();
      }
    }
    // A pass that creates nothing would repeat forever, so it ends with the last error. If two of
    // three views fail, the next pass tries those two; if both fail again, this throws before the
    // outer commit.
    if (waiting.size() == views.size())
      throw db::DbError("SCHEMA", "Nie można utworzyć widoku " + lastError);
    views.swap(waiting);
  }
  tx.commit();
}

}  // namespace kv::productdb
