#pragma once
// The schema of the embedded product database (SQLite), made from the table definitions of db/:
// one CREATE TABLE with its indexes per table, one CREATE VIEW per view. The record types of the
// data library come from the same definitions (kelda/tables.h), so the two cannot drift apart.
#include <string>

#include "platform/db/connection.h"
#include "platform/kelda/record.h"

namespace kv::productdb {

// The collation every text column declares: case-insensitive, Polish letters, trailing blanks
// ignored (registered by the database layer on every SQLite connection).
inline constexpr const char* kTextCollation = "PL";

// The SQL type a field is stored as: "VARCHAR(50) COLLATE PL", "DECIMAL(15,2)", "INTEGER", "REAL".
std::string ColumnType(const kelda::FieldDef& field);
// CREATE TABLE and CREATE INDEX statements of a table, CREATE VIEW of a view ("" for an alias).
std::string CreateStatements(const kelda::TableDef& table);
// Creates every table and view on an empty database (SQLite, untranslated). Throws db::DbError.
void CreateSchema(db::Connection& connection);

}  // namespace kv::productdb
