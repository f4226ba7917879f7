#pragma once
// Values between SQLite and the layer: reading, binding, results of functions, and native SQL
// run on an SQLite handle for stand-ins.
#include <sqlite3.h>

#include <string_view>
#include <vector>

#include "platform/db/standins.h"

namespace kv::db {

SqlValue FromSqlite(sqlite3_value* v);
SqlValue ColumnValue(sqlite3_stmt* stmt, int column);
int BindValue(sqlite3_stmt* stmt, int index, const SqlValue& v);
void ResultToSqlite(sqlite3_context* ctx, const SqlValue& v);
// The text of a value as a result row gives it ("" for null).
std::string ValueText(const SqlValue& v);

// A name quoted for SQLite ("a""b").
std::string QuoteSqlName(std::string_view name);
// A column of a virtual table's declaration: its quoted name and its type, a text type without a
// collation of its own comparing as PL (as the schema's text columns do).
std::string VirtualTableColumn(std::string_view name, std::string_view type);

// Whether a prepared statement inserts, updates or deletes rows.
bool StatementChangesRows(sqlite3_stmt* stmt);
// Whether it inserts rows (and so sets the last inserted id).
bool StatementInserts(sqlite3_stmt* stmt);

// Native SQL for stand-ins on an SQLite handle (positional `?`). On a handle whose owner keeps
// statements for it (KeepStandInStatements), the statements of a text are prepared once and run
// again on later calls; on any other handle each call prepares them.
class SqliteContext : public StandInContext {
 public:
  explicit SqliteContext(sqlite3* db) : db_(db) {}
  long long runStatements(std::string_view sql, const std::vector<SqlValue>& params,
                          std::vector<Table>* results) override;
  long long lastInsertId() override { return sqlite3_last_insert_rowid(db_); }

 private:
  sqlite3* db_;
};

// The owner of a handle keeps the stand-ins' prepared statements for it from here on, and forgets
// them (finalized) before it closes the handle.
void KeepStandInStatements(sqlite3* db);
void ForgetStandInStatements(sqlite3* db);

}  // namespace kv::db
