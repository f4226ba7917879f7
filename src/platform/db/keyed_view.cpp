/*
 * Serves a view as an SQLite virtual table by running one of two statements over it: the whole
 * view, or the rows whose key column equals a given value. Connect builds both texts and declares
 * the view's columns; BestIndex picks one and passes its choice to Filter as idxNum, with the key
 * value as argument. Filter takes a prepared statement from the table's pool or prepares one, then
 * reads the first row; Next steps on, and Column copies values straight from the statement's
 * current row. Close hands the cursor's statements back to the pool, and the table's destructor
 * finalizes them.
 */
#include "platform/db/keyed_view.h"

#include <sqlite3.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/sql_values.h"

namespace kv::db {
namespace {

std::string Upper(std::string_view s) {
  std::string out;
  for (char c : s) out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// A module argument as written: an identifier, perhaps quoted.
std::string Unquoted(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'' || s.front() == '[' || s.front() == '`'))
    s = s.substr(1, s.size() - 2);
  return std::string(s);
}

// SQLite holds a pointer to base and the callbacks cast it back to the whole struct, so base has
// to stay the first member. KeyedCursor relies on the same layout.
struct KeyedTable {
  sqlite3_vtab base{};
  sqlite3* db = nullptr;
  std::string all;    // SELECT * FROM view
  std::string keyed;  // ... WHERE key = ?1
  int keyColumn = -1;
  // Statements of cursors closed, kept for the next ones (one statement reads one cursor at a time).
  std::vector<sqlite3_stmt*> freeAll, freeKeyed;

  ~KeyedTable() {
    for (auto* s : freeAll) sqlite3_finalize(s);
    for (auto* s : freeKeyed) sqlite3_finalize(s);
  }
};

struct KeyedCursor {
  sqlite3_vtab_cursor base{};
  // Statements borrowed from the table and kept over repeated Filter calls, as in the inner loop
  // of a join; current is the one the last Filter chose.
  sqlite3_stmt* all = nullptr;
  sqlite3_stmt* keyed = nullptr;
  sqlite3_stmt* current = nullptr;
  bool eof = true;
  sqlite3_int64 row = 0;
};

// SQLite frees zErrMsg itself, so the text must come from its allocator; a message left by an
// earlier failure is freed first.
int Fail(sqlite3_vtab* vtab, const std::string& message) {
  sqlite3_free(vtab->zErrMsg);
  vtab->zErrMsg = sqlite3_mprintf("%s", message.c_str());
  return SQLITE_ERROR;
}

int Connect(sqlite3* db, void*, int argc, const char* const* argv, sqlite3_vtab** out, char** error) {
  // SQLite passes the module, database and table names first, so the two written arguments are
  // argv[3] and argv[4].
  if (argc != 5) {
    *error = sqlite3_mprintf("kv_keyed_view: potrzebny widok i kolumna klucza");
    return SQLITE_ERROR;
  }
  const std::string view = Unquoted(argv[3]), key = Unquoted(argv[4]);
  auto t = std::make_unique<KeyedTable>();
  t->db = db;
  t->all = "SELECT * FROM " + QuoteSqlName(view);
  sqlite3_stmt* stmt = nullptr;
  // Prepared for its column list alone: it is finalized without being stepped.
  if (sqlite3_prepare_v2(db, t->all.c_str(), -1, &stmt, nullptr) != SQLITE_OK || !stmt) {
    *error = sqlite3_mprintf("Widok „%s”: %s", view.c_str(), sqlite3_errmsg(db));
    sqlite3_finalize(stmt);
    return SQLITE_ERROR;
  }
  // The view's columns with the types it declares; a text column compares as the schema's texts do.
  std::string ddl = "CREATE TABLE x(";
  for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
    const std::string name = sqlite3_column_name(stmt, i);
    const char* decl = sqlite3_column_decltype(stmt, i);
    const std::string type = decl ? decl : "";
    ddl += (i ? ", " : "") + VirtualTableColumn(name, type);
    // The index is also the column's number in the declared table, as both follow the view's
    // order; BestIndex compares against it.
    if (Upper(name) == Upper(key)) t->keyColumn = i;
  }
  ddl += ")";
  sqlite3_finalize(stmt);
  if (t->keyColumn < 0) {
    *error = sqlite3_mprintf("Widok „%s” nie ma kolumny „%s”", view.c_str(), key.c_str());
    return SQLITE_ERROR;
  }
  t->keyed = t->all + " WHERE " + QuoteSqlName(key) + " = ?1";
  if (int rc = sqlite3_declare_vtab(db, ddl.c_str()); rc != SQLITE_OK) {
    *error = sqlite3_mprintf("Widok „%s”: %s", view.c_str(), sqlite3_errmsg(db));
    return rc;
  }
  sqlite3_vtab_config(db, SQLITE_VTAB_INNOCUOUS);
  *out = &t.release()->base;
  return SQLITE_OK;
}

int Disconnect(sqlite3_vtab* vtab) {
  // Serves xDestroy too: the module stores nothing in the database that a DROP would have to
  // remove.
  delete reinterpret_cast<KeyedTable*>(vtab);
  return SQLITE_OK;
}

int BestIndex(sqlite3_vtab* vtab, sqlite3_index_info* info) {
  auto* t = reinterpret_cast<KeyedTable*>(vtab);
  for (int i = 0; i < info->nConstraint; ++i) {
    const auto& c = info->aConstraint[i];
    // A constraint is not usable when its other side comes from a table read later in the join
    // order being weighed; SQLite asks again for other orders.
    if (c.iColumn != t->keyColumn || c.op != SQLITE_INDEX_CONSTRAINT_EQ || !c.usable) continue;
    info->aConstraintUsage[i].argvIndex = 1;
    info->aConstraintUsage[i].omit = 0;  // SQLite checks it again, as it compares
    info->idxNum = 1;
    // With 1000 outer rows, reads by key add up to about 10 000, against 1e12 for one full read,
    // so the planner prefers the order that supplies the key.
    info->estimatedCost = 10;
    info->estimatedRows = 4;
    return SQLITE_OK;
  }
  // The whole view: far dearer than any number of reads by key.
  info->idxNum = 0;
  info->estimatedCost = 1e12;
  info->estimatedRows = 1000000;
  return SQLITE_OK;
}

int Open(sqlite3_vtab*, sqlite3_vtab_cursor** out) {
  *out = &(new KeyedCursor)->base;
  return SQLITE_OK;
}

int Close(sqlite3_vtab_cursor* cursor) {
  auto* c = reinterpret_cast<KeyedCursor*>(cursor);
  auto* t = reinterpret_cast<KeyedTable*>(cursor->pVtab);
  for (auto [stmt, pool] : {std::pair{c->all, &t->freeAll}, std::pair{c->keyed, &t->freeKeyed}}) {
    if (!stmt) continue;
    // A pooled statement must hold neither an open read nor the last key value, since reset alone
    // keeps the bindings.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    pool->push_back(stmt);
  }
  delete c;
  return SQLITE_OK;
}

int Step(KeyedCursor* c, sqlite3_vtab* vtab) {
  int rc = sqlite3_step(c->current);
  if (rc == SQLITE_ROW) {
    // Row ids are positions in the current scan, from 1; Filter starts the count again, so they do
    // not identify a row of the view.
    ++c->row;
    return SQLITE_OK;
  }
  c->eof = true;
  if (rc == SQLITE_DONE) return SQLITE_OK;
  // Copied before the reset, because the handle's message text can change with the next call on
  // it.
  const std::string message = sqlite3_errmsg(reinterpret_cast<KeyedTable*>(vtab)->db);
  sqlite3_reset(c->current);
  return Fail(vtab, message);
}

int Filter(sqlite3_vtab_cursor* cursor, int idxNum, const char*, int argc, sqlite3_value** argv) {
  auto* c = reinterpret_cast<KeyedCursor*>(cursor);
  auto* t = reinterpret_cast<KeyedTable*>(cursor->pVtab);
  const bool byKey = idxNum == 1 && argc == 1;
  // A reference to the cursor's own field, so a statement taken from the pool or prepared below
  // stays with the cursor until Close.
  sqlite3_stmt*& stmt = byKey ? c->keyed : c->all;
  auto& pool = byKey ? t->freeKeyed : t->freeAll;
  if (!stmt && !pool.empty()) {
    stmt = pool.back();
    pool.pop_back();
  }
  if (!stmt) {
    const std::string& sql = byKey ? t->keyed : t->all;
    if (sqlite3_prepare_v3(t->db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
      const std::string message = sqlite3_errmsg(t->db);
      sqlite3_finalize(stmt);
      stmt = nullptr;
      return Fail(cursor->pVtab, message);
    }
  }
  // A statement still in the middle of a scan refuses new bindings, so the reset comes before the
  // bind. A NULL key matches no row, as `= NULL` is not true.
  sqlite3_reset(stmt);
  if (byKey) sqlite3_bind_value(stmt, 1, argv[0]);
  c->current = stmt;
  c->eof = false;
  c->row = 0;
  return Step(c, cursor->pVtab);
}

int Next(sqlite3_vtab_cursor* cursor) {
  return Step(reinterpret_cast<KeyedCursor*>(cursor), cursor->pVtab);
}

int Eof(sqlite3_vtab_cursor* cursor) { return reinterpret_cast<KeyedCursor*>(cursor)->eof; }

int Column(sqlite3_vtab_cursor* cursor, sqlite3_context* ctx, int column) {
  auto* c = reinterpret_cast<KeyedCursor*>(cursor);
  sqlite3_result_value(ctx, sqlite3_column_value(c->current, column));
  return SQLITE_OK;
}

int Rowid(sqlite3_vtab_cursor* cursor, sqlite3_int64* rowid) {
  *rowid = reinterpret_cast<KeyedCursor*>(cursor)->row;
  return SQLITE_OK;
}

// Created by the schema, connected by every handle that opens it.
const sqlite3_module kModule = {.iVersion = 0,
                                .xCreate = Connect,
                                .xConnect = Connect,
                                .xBestIndex = BestIndex,
                                .xDisconnect = Disconnect,
                                .xDestroy = Disconnect,
                                .xOpen = Open,
                                .xClose = Close,
                                .xFilter = Filter,
                                .xNext = Next,
                                .xEof = Eof,
                                .xColumn = Column,
                                .xRowid = Rowid};

}  // namespace

bool RegisterKeyedViewModule(sqlite3* db) {
  return sqlite3_create_module_v2(db, "kv_keyed_view", &kModule, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace kv::db
