#include "platform/db/sql_values.h"

#include <cctype>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "platform/db/column_text.h"

namespace kv::db {

SqlValue FromSqlite(sqlite3_value* v) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
      return nullptr;
    case SQLITE_INTEGER:
      return static_cast<long long>(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
      return sqlite3_value_double(v);
    default: {
      // Text and blobs share this branch. The pointer is fetched before the length because
      // fetching may convert the value. SQLite gives null for an empty blob, which becomes "", and
      // the byte count preserves zero bytes inside the value.
      const auto* p = static_cast<const char*>(sqlite3_value_blob(v));
      return std::string(p ? p : "", static_cast<std::size_t>(sqlite3_value_bytes(v)));
    }
  }
}

SqlValue ColumnValue(sqlite3_stmt* stmt, int column) { return FromSqlite(sqlite3_column_value(stmt, column)); }

int BindValue(sqlite3_stmt* stmt, int index, const SqlValue& p) {
  if (std::holds_alternative<std::nullptr_t>(p)) return sqlite3_bind_null(stmt, index);
  if (auto* n = std::get_if<long long>(&p)) return sqlite3_bind_int64(stmt, index, *n);
  if (auto* d = std::get_if<double>(&p)) return sqlite3_bind_double(stmt, index, *d);
  const auto& s = std::get<std::string>(p);
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so the SqlValue may be gone before the statement
  // is stepped.
  return sqlite3_bind_text64(stmt, index, s.data(), s.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void ResultToSqlite(sqlite3_context* ctx, const SqlValue& p) {
  if (std::holds_alternative<std::nullptr_t>(p)) {
    sqlite3_result_null(ctx);
  } else if (auto* n = std::get_if<long long>(&p)) {
    sqlite3_result_int64(ctx, *n);
  } else if (auto* d = std::get_if<double>(&p)) {
    sqlite3_result_double(ctx, *d);
  } else {
    const auto& s = std::get<std::string>(p);
    sqlite3_result_text64(ctx, s.data(), s.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  }
}

std::string ValueText(const SqlValue& p) {
  if (std::holds_alternative<std::nullptr_t>(p)) return {};
  if (auto* n = std::get_if<long long>(&p)) return IntegerText(*n);
  if (auto* d = std::get_if<double>(&p)) return RealText(*d);
  return std::get<std::string>(p);
}

namespace {
// Gives the leading letters in lower case ("  INSERT INTO t" gives "insert"), or "" for a
// statement that SQLite reports as read-only.
std::string FirstWord(sqlite3_stmt* stmt) {
  const char* sql = sqlite3_sql(stmt);
  std::string word;
  if (!sql || sqlite3_stmt_readonly(stmt)) return word;
  while (*sql && std::isspace(static_cast<unsigned char>(*sql))) ++sql;
  while (*sql && std::isalpha(static_cast<unsigned char>(*sql)))
    word += static_cast<char>(std::tolower(static_cast<unsigned char>(*sql++)));
  return word;
}
}  // namespace

// Asked before sqlite3_changes64 is read: that counter keeps the number of the last INSERT, UPDATE
// or DELETE, so adding it after a CREATE TABLE would count the earlier rows twice.
bool StatementChangesRows(sqlite3_stmt* stmt) {
  std::string word = FirstWord(stmt);
  return word == "insert" || word == "update" || word == "delete" || word == "replace";
}

bool StatementInserts(sqlite3_stmt* stmt) {
  std::string word = FirstWord(stmt);
  return word == "insert" || word == "replace";
}

namespace {

// The prepared statements of one text, in order, all of them once the text has run to its end.
struct PreparedText {
  std::vector<sqlite3_stmt*> statements;
  std::vector<std::size_t> ends;  // where each statement's text ends
  // Until this is set the list may lack the text's later statements, and a reuse would silently
  // skip them; GiveBack therefore keeps only complete texts.
  bool complete = false;
  void finalize() {
    for (sqlite3_stmt* s : statements) sqlite3_finalize(s);
    statements.clear();
  }
};

// Idle prepared texts of the handles whose owners keep them: a text in use (a stand-in calling
// itself) is taken out, so a nested call prepares its own.
struct KeptStatements {
  // Limits for one handle: 256 different texts, and for each of them 4 idle copies, which only
  // nested calls of the same text can need on one thread.
  static constexpr std::size_t kMostTexts = 256, kMostIdle = 4;
  std::unordered_map<std::string, std::vector<PreparedText>> idle;
  ~KeptStatements() {
    for (auto& [text, list] : idle)
      for (auto& p : list) p.finalize();
  }
};

std::mutex gKeptLock;
std::unordered_map<sqlite3*, std::unique_ptr<KeptStatements>>& Kept() {
  static std::unordered_map<sqlite3*, std::unique_ptr<KeptStatements>> kept;
  return kept;
}

// `kept` reports whether the handle has a store at all, even when no idle text is found, so that
// the caller knows whether to give back what it prepares itself.
bool Take(sqlite3* db, std::string_view sql, PreparedText& out, bool& kept) {
  std::lock_guard lock(gKeptLock);
  auto it = Kept().find(db);
  kept = it != Kept().end();
  if (!kept) return false;
  auto found = it->second->idle.find(std::string(sql));
  if (found == it->second->idle.end() || found->second.empty()) return false;
  out = std::move(found->second.back());
  found->second.pop_back();
  return true;
}

void GiveBack(sqlite3* db, std::string_view sql, PreparedText&& p) {
  // An idle statement must not hold a read open or carry the last call's parameter values into the
  // next one.
  for (sqlite3_stmt* s : p.statements) {
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
  }
  {
    std::lock_guard lock(gKeptLock);
    auto it = Kept().find(db);
    if (it != Kept().end() && p.complete) {
      KeptStatements& k = *it->second;
      // A new text beyond the limit empties the whole store. Only idle statements are in it, so
      // none that is running gets finalized.
      if (k.idle.size() >= KeptStatements::kMostTexts && !k.idle.count(std::string(sql))) {
        for (auto& [text, list] : k.idle)
          for (auto& q : list) q.finalize();
        k.idle.clear();
      }
      auto& list = k.idle[std::string(sql)];
      if (list.size() < KeptStatements::kMostIdle) {
        list.push_back(std::move(p));
        return;
      }
    }
  }
  p.finalize();
}

}  // namespace

void KeepStandInStatements(sqlite3* db) {
  std::lock_guard lock(gKeptLock);
  // emplace leaves an existing entry alone, so a second call for the same handle loses no
  // statements.
  Kept().emplace(db, std::make_unique<KeptStatements>());
}

void ForgetStandInStatements(sqlite3* db) {
  // Declared outside the locked block, so the statements are finalized by its destructor after the
  // lock is released.
  std::unique_ptr<KeptStatements> gone;
  {
    std::lock_guard lock(gKeptLock);
    auto it = Kept().find(db);
    if (it == Kept().end()) return;
    gone = std::move(it->second);
    Kept().erase(it);
  }
}

// Runs the statements in order and gives the sum of the rows they changed. Placeholders draw on
// one running list: with "UPDATE a SET x = ?; DELETE FROM b WHERE y = ?" and {1, 2}, the first
// takes 1 and the second 2.
long long SqliteContext::runStatements(std::string_view sql, const std::vector<SqlValue>& params,
                                       std::vector<Table>* out) {
  long long changed = 0;
  std::size_t pos = 0, used = 0;
  PreparedText prepared;
  bool keep = false;
  const bool reused = Take(db_, sql, prepared, keep);
  // A failed call gives its statements back reset, or finalizes those never run to the end.
  struct GiveBackAtEnd {
    sqlite3* db;
    std::string_view sql;
    PreparedText& p;
    bool keep;
    ~GiveBackAtEnd() {
      if (keep) GiveBack(db, sql, std::move(p));
      else p.finalize();
    }
  } giveBack{db_, sql, prepared, keep};
  // A reused text is walked by its statement list, a new one by its position, since its statements
  // are found only as each is prepared.
  for (std::size_t n = 0; reused ? n < prepared.statements.size() : pos < sql.size(); ++n) {
    sqlite3_stmt* stmt = nullptr;
    std::string_view rest = sql.substr(pos);
    if (reused) {
      stmt = prepared.statements[n];
      pos = prepared.ends[n];
    } else {
      const char* tail = nullptr;
      int rc = sqlite3_prepare_v2(db_, rest.data(), static_cast<int>(rest.size()), &stmt, &tail);
      if (rc != SQLITE_OK) {
        std::string message = sqlite3_errmsg(db_);
        sqlite3_finalize(stmt);
        throw DbError(std::to_string(rc), message, std::string(rest));
      }
      pos += tail ? static_cast<std::size_t>(tail - rest.data()) : rest.size();
      // No statement means that only blanks or a comment were left.
      if (!stmt) break;
      prepared.statements.push_back(stmt);
      prepared.ends.push_back(pos);
    }
    int count = sqlite3_bind_parameter_count(stmt);
    for (int i = 1; i <= count; ++i) {
      if (used >= params.size()) {
        throw DbError("PARAMS", "Za mało parametrów dla miejsc „?” w poleceniu", std::string(rest));
      }
      BindValue(stmt, i, params[used++]);
    }
    int columns = sqlite3_column_count(stmt);
    Table* table = nullptr;
    if (columns > 0 && out) {
      // The pointer holds only for this statement: the next emplace_back may move the tables.
      out->emplace_back();
      table = &out->back();
      for (int i = 0; i < columns; ++i) table->columns.push_back(sqlite3_column_name(stmt, i));
    }
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      // Rows nobody wants are still stepped through, so that the statement runs to its end.
      if (!table) continue;
      std::vector<SqlValue> row;
      row.reserve(static_cast<std::size_t>(columns));
      for (int i = 0; i < columns; ++i) row.push_back(ColumnValue(stmt, i));
      table->rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) {
      std::string message = sqlite3_errmsg(db_);
      int code = sqlite3_extended_errcode(db_);
      std::string text = sqlite3_sql(stmt) ? sqlite3_sql(stmt) : "";
      throw DbError(std::to_string(code), message, text);
    }
    if (StatementChangesRows(stmt)) changed += sqlite3_changes64(db_);
    sqlite3_reset(stmt);
  }
  prepared.complete = true;
  // Surplus parameters show only here, after the statements have run; missing ones stop the
  // statement that lacks them.
  if (used != params.size())
    throw DbError("PARAMS", "Za dużo parametrów dla miejsc „?” w poleceniu", std::string(sql));
  return changed;
}

std::string QuoteSqlName(std::string_view name) {
  std::string out = "\"";
  for (char c : name) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

// "varchar(20)" gets COLLATE PL appended, "int" stays as it is, and a type that names its own
// collation keeps it.
std::string VirtualTableColumn(std::string_view name, std::string_view type) {
  std::string upper;
  for (char c : type) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const bool text = upper.find("CHAR") != std::string::npos || upper.find("TEXT") != std::string::npos ||
                    upper.find("CLOB") != std::string::npos;
  std::string out = QuoteSqlName(name);
  if (!type.empty()) out += " " + std::string(type);
  if (text && upper.find("COLLATE") == std::string::npos) out += " COLLATE PL";
  return out;
}

}  // namespace kv::db
