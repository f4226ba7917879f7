#include "platform/db/sqlite_connection.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "platform/db/collation.h"
#include "platform/db/sql_functions.h"
#include "platform/db/column_text.h"
#include "platform/db/row_result_set.h"
#include "platform/db/sql_values.h"
#include "platform/db/standins.h"

namespace kv::db {
namespace {

// Counts idle statements over all texts; those in use are outside the cache.
constexpr std::size_t kMaxCachedStatements = 256;

// Semicolons count as blank, so "SELECT 1; ;" has a single statement. A trailing comment does not,
// and is dealt with where the text runs out.
bool Blank(std::string_view s) {
  for (char c : s)
    if (!std::isspace(static_cast<unsigned char>(c)) && c != ';') return false;
  return true;
}

[[noreturn]] void ParamCountError(std::size_t given, std::string_view statement) {
  throw DbError("PARAMS",
                "Liczba parametrów (" + std::to_string(given) + ") nie zgadza się z liczbą miejsc „?” w poleceniu",
                std::string(statement));
}

// Binds the statement's placeholders from params[offset...]; gives the new offset.
std::size_t Bind(SqliteCore& core, sqlite3_stmt* stmt, const std::vector<Param>& params, std::size_t offset,
                 bool last, std::string_view statement) {
  // Too few parameters fail at any statement, too many only at the last one, where nothing further
  // could use them. With 3 parameters for "UPDATE ... ?; SELECT ... ?" the first moves the offset
  // from 0 to 1, and the second is refused before it runs because 1 + 1 is not 3.
  int count = sqlite3_bind_parameter_count(stmt);
  if (offset + static_cast<std::size_t>(count) > params.size() ||
      (last && offset + static_cast<std::size_t>(count) != params.size()))
    ParamCountError(params.size(), statement);
  for (int i = 1; i <= count; ++i) {
    int rc = BindValue(stmt, i, params[offset + static_cast<std::size_t>(i) - 1]);
    if (rc != SQLITE_OK) core.fail(rc, statement);
  }
  return offset + static_cast<std::size_t>(count);
}

// The result of a statement text: its statements run in turn, those that give columns are the
// result sets; rows are read from SQLite as `next` asks for them.
class SqliteResultSet : public RowResultSet {
 public:
  // A statement written for SQLite.
  SqliteResultSet(std::shared_ptr<SqliteCore> core, std::string text, std::vector<Param> params)
      : core_(std::move(core)), ownText_(std::move(text)), text_(ownText_), ownParams_(std::move(params)) {}

  // A translated statement: its text, its parameters followed by the literal values bound, and
  // what the translator knows of its columns, all kept by the translation itself.
  SqliteResultSet(std::shared_ptr<SqliteCore> core, std::shared_ptr<const tsql::Translation> t,
                  const std::vector<Param>& params)
      : core_(std::move(core)), translation_(std::move(t)), known_(&translation_->columns) {
    // `bound` is the text with literals turned into placeholders; when it is empty, the
    // translation runs as `sql` with the caller's parameters alone. Otherwise the literal values
    // follow the caller's, so 2 parameters and 3 literals bind as 5 values in that order.
    text_ = translation_->bound.empty() ? translation_->sql : translation_->bound;
    if (translation_->bound.empty()) {
      ownParams_ = params;
    } else if (params.empty()) {
      // With no parameters from the caller the literal list is used in place, without a copy;
      // translation_ keeps it alive.
      params_ = &translation_->literalValues;
    } else {
      ownParams_.reserve(params.size() + translation_->literalValues.size());
      ownParams_.insert(ownParams_.end(), params.begin(), params.end());
      ownParams_.insert(ownParams_.end(), translation_->literalValues.begin(), translation_->literalValues.end());
    }
  }

  ~SqliteResultSet() override {
    // The mutex must allow its holder to lock it again: when start() throws, this destructor runs
    // while query still holds the lock.
    std::lock_guard lock(core_->mutex());
    closeStatement();
  }

  // Runs up to the first statement that gives columns and reads its first row. Lock held.
  void start() { advance(); }
  // Refuses, before it runs, every statement of the text that would write (call before start).
  void onlyReading() { onlyReading_ = true; }

  bool next() override {
    std::lock_guard lock(core_->mutex());
    // The first row was already read by advance(), so it is handed out here without stepping;
    // stepping would lose it.
    if (pending_) {
      pending_ = false;
      return true;
    }
    if (!stmt_.stmt) {
      clearRow();
      return false;
    }
    return step();
  }

  // Drops what is left of the current result set and runs on to the next one. Statements that
  // follow a SELECT in the text have not run until this is called. True means that a statement
  // with columns was found, even if it gave no rows.
  bool nextResult() override {
    std::lock_guard lock(core_->mutex());
    closeStatement();
    pending_ = false;
    clearRow();
    names_.clear();
    scales_.clear();
    if (pos_ >= text_.size()) return false;
    return advance();
  }

 private:
  std::string_view current() const { return text_.substr(stmtStart_, stmt_.length); }

  // Runs statements from pos_ until one gives columns; false when none is left.
  bool advance() {
    while (pos_ < text_.size()) {
      std::string_view rest = text_.substr(pos_);
      bool last = false;
      stmtStart_ = pos_;
      // The whole remaining text is passed, and the length that comes back tells where the next
      // statement starts.
      stmt_ = core_->prepare(rest, true);
      pos_ += stmt_.length;
      if (!stmt_.stmt) break;
      // SQLite's own judgement of the prepared statement is used, before any parameter is bound or
      // step taken.
      if (onlyReading_ && !sqlite3_stmt_readonly(stmt_.stmt)) {
        closeStatement();
        throw DbError("READONLY", "Polecenie tylko do odczytu zmieniałoby dane.", std::string(text_));
      }
      last = Blank(text_.substr(pos_));
      paramPos_ = Bind(*core_, stmt_.stmt, *params_, paramPos_, last, current());
      int columns = sqlite3_column_count(stmt_.stmt);
      // A statement without columns is run to its end at once, and the loop goes on to the next.
      if (columns == 0) {
        while (stepRaw() == SQLITE_ROW) {
        }
        closeStatement();
        continue;
      }
      for (int i = 0; i < columns; ++i) {
        const char* name = sqlite3_column_name(stmt_.stmt, i);
        names_.push_back(name ? name : "");
        const char* decl = sqlite3_column_decltype(stmt_.stmt, i);
        auto k = static_cast<std::size_t>(i);
        // A type declared in the schema decides the scale; the translator's knowledge serves only
        // for computed columns, which have no declared type.
        scales_.push_back(decl ? DeclaredScale(decl) : (known_ && k < known_->size() ? (*known_)[k].scale : std::nullopt));
      }
      known_ = nullptr;  // it describes the first result set
      // Reading the first row now makes an error in the statement appear from query rather than
      // from the first next(). False means an empty result.
      pending_ = step();
      return true;
    }
    // Reached when no statement is left, for example behind a trailing comment, where the last
    // statement was not recognized as such and surplus parameters have not been noticed yet.
    if (paramPos_ != params_->size()) ParamCountError(params_->size(), text_);
    return false;
  }

  int stepRaw() {
    int rc = sqlite3_step(stmt_.stmt);
    if (rc == SQLITE_ROW) return rc;
    if (rc != SQLITE_DONE) {
      // The error is built before the statement is closed: closing clears the length that
      // current() needs, and resetting may change the handle's message.
      DbError error = core_->error(rc, current());
      closeStatement();
      throw error;
    }
    // Noted once the insert is complete, because a later insert on the same handle would overwrite
    // SQLite's value.
    if (StatementInserts(stmt_.stmt)) core_->setLastInsertId(sqlite3_last_insert_rowid(core_->handle()));
    return rc;
  }

  bool step() {
    if (stepRaw() != SQLITE_ROW) {
      closeStatement();
      clearRow();
      return false;
    }
    int n = sqlite3_column_count(stmt_.stmt);
    texts_.resize(static_cast<std::size_t>(n));
    // Null flags and whole numbers are cleared for each row, so nothing of the previous row shows
    // through.
    nulls_.assign(static_cast<std::size_t>(n), 0);
    wholes_.assign(static_cast<std::size_t>(n), Whole());
    for (int i = 0; i < n; ++i) {
      auto& out = texts_[static_cast<std::size_t>(i)];
      const auto& scale = scales_[static_cast<std::size_t>(i)];
      switch (sqlite3_column_type(stmt_.stmt, i)) {
        case SQLITE_NULL:
          out.clear();
          nulls_[static_cast<std::size_t>(i)] = 1;
          break;
        case SQLITE_INTEGER:
          // With a scale the text is made now; without one the number is stored.
          if (scale) out = IntegerText(sqlite3_column_int64(stmt_.stmt, i), scale);
          else setWhole(static_cast<std::size_t>(i), sqlite3_column_int64(stmt_.stmt, i));  // text when asked
          break;
        case SQLITE_FLOAT: {
          double v = sqlite3_column_double(stmt_.stmt, i);
          if (!std::isfinite(v)) {
            // The server stops such a statement with an arithmetic overflow (1e308 * 10).
            DbError error("ARITHMETIC", "Przepełnienie arytmetyczne: wynik poza zakresem liczb", std::string(current()));
            closeStatement();
            clearRow();
            throw error;
          }
          out = RealText(v, scale);
          break;
        }
        default: {
          const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt_.stmt, i));
          out.assign(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt_.stmt, i)));
        }
      }
    }
    return true;
  }

  void closeStatement() {
    // The statement goes back to the cache under its own text, reset and unbound. Clearing stmt_
    // makes a second call harmless, and it is how next() knows that the rows have ended.
    if (stmt_.stmt) core_->release(current(), stmt_, true);
    stmt_ = {};
  }

  std::shared_ptr<SqliteCore> core_;
  std::shared_ptr<const tsql::Translation> translation_;  // keeps the texts and values below
  std::string ownText_;
  std::string_view text_;
  std::vector<Param> ownParams_;
  const std::vector<Param>* params_ = &ownParams_;
  std::size_t pos_ = 0;
  std::size_t paramPos_ = 0;
  std::size_t stmtStart_ = 0;
  SqliteCore::Prepared stmt_;
  bool pending_ = false;
  bool onlyReading_ = false;
  std::vector<std::optional<int>> scales_;
  const std::vector<tsql::Translation::ResultColumn>* known_ = nullptr;
};

}  // namespace

// ---- SqliteCore ----

SqliteCore::~SqliteCore() {
  for (auto& [text, list] : cache_)
    for (auto& c : list) sqlite3_finalize(c.stmt);
  ForgetStandInStatements(db_);
  sqlite3_close_v2(db_);
}

// Gives the first statement of the text and the length it takes up. The cache is searched by the
// whole text given, while release files a statement under its own part, so a hit means that the
// text is exactly that one statement.
SqliteCore::Prepared SqliteCore::prepare(std::string_view text, bool keep) {
  if (keep) {
    auto it = cache_.find(text);
    if (it != cache_.end() && !it->second.empty()) {
      Cached c = it->second.back();
      // Taken out of the cache while in use, so two open result sets of the same text each have a
      // statement of their own.
      it->second.pop_back();
      --cachedCount_;
      return {c.stmt, c.length};
    }
  }
  sqlite3_stmt* stmt = nullptr;
  const char* tail = nullptr;
  // The persistent flag tells SQLite that the statement will live long, so it spares the small
  // memory pool meant for short use.
  int rc = sqlite3_prepare_v3(db_, text.data(), static_cast<int>(text.size()), keep ? SQLITE_PREPARE_PERSISTENT : 0,
                              &stmt, &tail);
  if (rc != SQLITE_OK) {
    sqlite3_finalize(stmt);
    fail(rc, text);
  }
  std::size_t length = tail ? static_cast<std::size_t>(tail - text.data()) : text.size();
  if (!stmt) length = text.size();
  // A statement takes the blanks and semicolons after it, so that the next one starts clean.
  while (length < text.size() && (std::isspace(static_cast<unsigned char>(text[length])) || text[length] == ';'))
    ++length;
  return {stmt, length};
}

void SqliteCore::release(std::string_view text, Prepared prepared, bool keep) {
  if (!prepared.stmt) return;
  // Reset ends the statement's read or write, and unbinding frees the parameter values; an idle
  // statement must hold neither.
  sqlite3_reset(prepared.stmt);
  sqlite3_clear_bindings(prepared.stmt);
  if (!keep) {
    sqlite3_finalize(prepared.stmt);
    return;
  }
  // A full cache is emptied as a whole. The statement being released is not in it yet and
  // survives.
  if (cachedCount_ >= kMaxCachedStatements) {
    for (auto& [t, list] : cache_)
      for (auto& c : list) sqlite3_finalize(c.stmt);
    cache_.clear();
    cachedCount_ = 0;
  }
  auto it = cache_.find(text);
  if (it == cache_.end()) it = cache_.emplace(std::string(text), std::vector<Cached>{}).first;
  it->second.push_back({prepared.stmt, prepared.length});
  ++cachedCount_;
}

DbError SqliteCore::error(int code, std::string_view statement) const {
  int extended = sqlite3_extended_errcode(db_);
  // The extended code is used only if it belongs to the same error: 2067 (a UNIQUE violation) has
  // the low byte 19, the general constraint code. Otherwise the handle's last error is a different
  // one, and the given code stands.
  if ((extended & 0xff) == (code & 0xff)) code = extended;
  std::string message = sqlite3_errmsg(db_);
  if (message.empty() || message == "not an error") message = sqlite3_errstr(code);
  return DbError(std::to_string(code), message, std::string(statement));
}

// Never returns, which the callers rely on: they go on as if the call had succeeded.
void SqliteCore::fail(int code, std::string_view statement) const { throw error(code, statement); }

void SqliteCore::run(const char* sql) {
  char* error = nullptr;
  int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &error);
  if (rc != SQLITE_OK) {
    std::string message = error ? error : sqlite3_errstr(rc);
    // The message belongs to SQLite's allocator and is freed after copying, before the throw.
    sqlite3_free(error);
    throw DbError(std::to_string(rc), message, sql);
  }
}

// Looked up by the calling thread, so one thread does not see another's insert; 0 when nothing is
// noted for it.
long long SqliteCore::lastInsertId() const {
  auto it = lastInsertId_.find(std::this_thread::get_id());
  return it == lastInsertId_.end() ? 0 : it->second;
}

// Level 0 is the real transaction and deeper levels are savepoints named by their number, so level
// 2 opens kv_2. end() must be given the same level to find it.
void SqliteCore::start(int level) {
  run(level == 0 ? "BEGIN" : ("SAVEPOINT kv_" + std::to_string(level)).c_str());
}

void SqliteCore::end(int level, bool commit) {
  std::string name = "kv_" + std::to_string(level);
  // ROLLBACK TO undoes the changes but leaves the savepoint open, hence the RELEASE after it.
  if (level == 0) run(commit ? "COMMIT" : "ROLLBACK");
  else run((commit ? "RELEASE " + name : "ROLLBACK TO " + name + "; RELEASE " + name).c_str());
}

void SqliteCore::abort() {
  // SQLite ends a transaction by itself after some errors, and a ROLLBACK would then fail;
  // autocommit being on shows that none is open.
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

// ---- translations ----

namespace {
// The columns of a table, view or table function, as SQLite declares them.
std::optional<std::vector<Column>> ReadColumns(sqlite3* db, const std::string& object) {
  std::optional<std::vector<Column>> found;
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT name, type, hidden FROM pragma_table_xinfo(?)", -1, &stmt, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_bind_text(stmt, 1, object.data(), static_cast<int>(object.size()), SQLITE_TRANSIENT);
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      if (!found) found.emplace();
      if (sqlite3_column_int(stmt, 2) != 0) continue;  // the arguments of a table function
      const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
      const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
      found->push_back({name ? name : "", type ? type : ""});
    }
  }
  sqlite3_finalize(stmt);
  // A schema that could not be read (another program holds the database past the wait) is not an
  // object missing: nothing is kept of it, and the statement fails with the reason.
  if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
    throw DbError(std::to_string(sqlite3_extended_errcode(db)), sqlite3_errmsg(db));
  return found;
}
}  // namespace

SqliteCore::SqliteCore(sqlite3* db)
    : db_(db), translations_([db](const std::string& object) { return ReadColumns(db, object); }) {
  KeepStandInStatements(db_);  // the stand-ins' statements are prepared once for the connection
}

void SqliteCore::refreshStandIns() {
  unsigned long long v = StandIns().version();
  if (v == standInsVersion_) return;
  StandIns().install(db_);
  standInsVersion_ = v;
  schemaChanged();
}

std::shared_ptr<const tsql::Translation> SqliteCore::translation(std::string_view sql) {
  refreshStandIns();
  return translations_.translation(sql);
}

// ---- statements ----

long long RunStatements(SqliteCore& core, std::string_view text, const std::vector<Param>& params, bool keep) {
  long long changed = 0;
  std::size_t pos = 0, paramPos = 0;
  while (pos < text.size()) {
    std::string_view rest = text.substr(pos);
    SqliteCore::Prepared p = core.prepare(rest, keep);
    std::string_view statement = rest.substr(0, p.length);
    pos += p.length;
    if (!p.stmt) {
      break;
    }
    try {
      // From here on the statement must be released on every path, so a failure releases it and
      // passes the error on.
      paramPos = Bind(core, p.stmt, params, paramPos, Blank(text.substr(pos)), statement);
      int rc;
      while ((rc = sqlite3_step(p.stmt)) == SQLITE_ROW) {
      }
      if (rc != SQLITE_DONE) core.fail(rc, statement);
      // Read before the next statement runs and replaces the counter.
      if (StatementChangesRows(p.stmt)) changed += sqlite3_changes64(core.handle());
      if (StatementInserts(p.stmt)) core.setLastInsertId(sqlite3_last_insert_rowid(core.handle()));
    } catch (...) {
      core.release(statement, p, keep);
      throw;
    }
    core.release(statement, p, keep);
  }
  // Catches surplus parameters when a comment after the last statement kept Bind from seeing that
  // it was the last.
  if (paramPos != params.size()) ParamCountError(params.size(), text);
  return changed;
}

// ---- SqliteConnection ----

SqliteConnection::SqliteConnection(std::shared_ptr<SqliteCore> core) : core_(std::move(core)) {}

SqliteConnection::~SqliteConnection() { core_->abandonTransaction(); }

std::string SqliteConnection::translate(std::string_view sql) {
  std::lock_guard lock(core_->mutex());
  auto t = core_->translation(sql);
  return tsql::TranslationText(*t);
}

std::unique_ptr<ResultSet> SqliteConnection::call(const tsql::Translation& t, const std::vector<Param>& params,
                                                  long long* changed) {
  SqliteContext context(core_->handle());
  long long before = sqlite3_total_changes64(core_->handle());
  auto tables = CallStandIn(t.procedure, t.arguments, context, params);
  if (changed) *changed = sqlite3_total_changes64(core_->handle()) - before;
  return TablesResultSet(std::move(tables));
}

std::shared_ptr<const tsql::Translation> SqliteConnection::translateAndRecord(std::string_view sql,
                                                                               const std::vector<Param>& params) {
  std::shared_ptr<const tsql::Translation> t;
  try {
    t = core_->translation(sql);
  } catch (const DbError&) {
    // A statement that cannot be translated is recorded as well, with an empty translation, before
    // the error goes on.
    record(sql, {}, params);
    throw;
  }
  record(sql, t->kind == tsql::Translation::Kind::Call ? std::string_view(sql) : std::string_view(t->sql), params);
  // Checked here because later checks see the caller's and the literal values as one list: with
  // one parameter missing, a literal would slide into its place, and the count in the message
  // would include the literals.
  if (!t->bound.empty() && params.size() != static_cast<std::size_t>(t->ownParams))
    throw DbError("PARAMS", "Liczba parametrów (" + std::to_string(params.size()) +
                                ") nie zgadza się z liczbą miejsc „?” w poleceniu", std::string(sql));
  // t shares ownership of its translation, so it stays usable whatever schemaChanged drops.
  if (ChangesSchema(t->sql)) core_->schemaChanged();
  return t;
}

std::unique_ptr<ResultSet> SqliteConnection::query(std::string_view sql, const std::vector<Param>& params) {
  std::lock_guard lock(core_->mutex());
  auto t = translateAndRecord(sql, params);
  if (t->kind == tsql::Translation::Kind::Call) return call(*t, params, nullptr);
  try {
    auto result = std::make_unique<SqliteResultSet>(core_, t, params);
    result->start();
    return result;
  } catch (const DbError& e) {
    // The error is thrown again with the caller's statement in place of the translated text.
    // Errors that come later, from next(), carry the text that SQLite ran.
    throw DbError(e.driverCode(), e.what(), std::string(sql));
  }
}

std::unique_ptr<ResultSet> SqliteConnection::queryReadOnly(std::string_view sql) {
  CheckSingleSelect(sql);
  std::lock_guard lock(core_->mutex());
  auto t = translateAndRecord(sql, {});
  if (t->kind == tsql::Translation::Kind::Call)
    throw DbError("READONLY", "Polecenie tylko do odczytu nie może wywoływać procedury.", std::string(sql));
  try {
    auto result = std::make_unique<SqliteResultSet>(core_, t, std::vector<Param>{});
    result->onlyReading();
    result->start();
    return result;
  } catch (const DbError& e) {
    throw DbError(e.driverCode(), e.what(), std::string(sql));
  }
}

long long SqliteConnection::execute(std::string_view sql, const std::vector<Param>& params) {
  std::lock_guard lock(core_->mutex());
  auto t = translateAndRecord(sql, params);
  if (t->kind == tsql::Translation::Kind::Call) {
    long long changed = 0;
    // The procedure's result sets are dropped; only the row count is wanted.
    call(*t, params, &changed);
    return changed;
  }
  try {
    if (t->bound.empty()) return RunStatements(*core_, t->sql, params, true);
    std::vector<Param> all = params;
    all.insert(all.end(), t->literalValues.begin(), t->literalValues.end());
    return RunStatements(*core_, t->bound, all, true);
  } catch (const DbError& e) {
    throw DbError(e.driverCode(), e.what(), std::string(sql));
  }
}

void SqliteConnection::executeNative(std::string_view script) {
  std::lock_guard lock(core_->mutex());
  record(script, script, {});
  // Called before as well as after the script: one that throws partway skips the later call,
  // though its first statements may already have changed the schema.
  core_->schemaChanged();
  // A script's statements are not cached, as they are prepared without `keep` and finalized after
  // use.
  RunStatements(*core_, script, {}, false);
  core_->schemaChanged();
}

std::unique_ptr<ResultSet> SqliteConnection::queryNative(std::string_view sql, const std::vector<Param>& params) {
  std::lock_guard lock(core_->mutex());
  record(sql, sql, params);
  if (ChangesSchema(sql)) core_->schemaChanged();
  // The result set gets its own copy of the text, because it reads rows long after the caller's
  // view may have ended.
  auto result = std::make_unique<SqliteResultSet>(core_, std::string(sql), params);
  result->start();
  return result;
}

long long SqliteConnection::lastInsertId() {
  std::lock_guard lock(core_->mutex());
  return core_->lastInsertId();
}

std::string SqliteLockHolder(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  // SQLite's locks lie on the bytes from 2^30 (pending, reserved, then the shared range).
  struct flock lock {};
  // Asking for a write lock finds a holder of either kind, reader or writer. F_GETLK only asks and
  // takes no lock, and it does not report locks of the calling process itself.
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0x40000000;
  // Covers the pending byte, the reserved byte and the 510 bytes of the shared range: 1 + 1 + 510
  // = 512.
  lock.l_len = 512;
  const bool asked = ::fcntl(fd, F_GETLK, &lock) == 0;
  ::close(fd);
  // The kernel changes the type to F_UNLCK when nothing stands in the way; a process id that is
  // not positive names no process to look up.
  if (!asked || lock.l_type == F_UNLCK || lock.l_pid <= 0) return {};
  std::string name;
  // The process may have ended in the meantime or be unreadable; the general word "proces" then
  // stands for its name.
  if (std::FILE* f = std::fopen(("/proc/" + std::to_string(lock.l_pid) + "/comm").c_str(), "r")) {
    char buf[64] = {};
    if (std::fgets(buf, sizeof buf, f)) name = buf;
    std::fclose(f);
  }
  while (!name.empty() && (name.back() == '\n' || name.back() == ' ')) name.pop_back();
  return (name.empty() ? std::string("proces") : name) + ", PID " + std::to_string(lock.l_pid);
}

// With a known holder the text ends in, for example, " (backup, PID 4321)."; without one the
// brackets are left out.
std::string DatabaseInUseText(const std::string& path) {
  const std::string holder = SqliteLockHolder(path);
  return "Baza „" + path + "” jest używana przez inny program" + (holder.empty() ? "" : " (" + holder + ")") + ".";
}

// Replaces the whole content of an existing target with the source's; a missing target is an
// error, as it is opened without the create flag.
void CopySqliteDatabaseOver(const std::string& source, const std::string& target, int waitMs) {
  sqlite3* from = nullptr;
  sqlite3* into = nullptr;
  // Holds references, since both handles are still null here and are opened below. Closing null
  // does nothing, so every early throw is covered.
  struct Close {
    sqlite3*& a;
    sqlite3*& b;
    ~Close() {
      sqlite3_close_v2(a);
      sqlite3_close_v2(b);
    }
  } close{from, into};
  if (int rc = sqlite3_open_v2(source.c_str(), &from, SQLITE_OPEN_READONLY, nullptr); rc != SQLITE_OK)
    throw DbError(std::to_string(rc), "Nie można otworzyć bazy danych „" + source + "”: " + sqlite3_errstr(rc));
  if (int rc = sqlite3_open_v2(target.c_str(), &into, SQLITE_OPEN_READWRITE, nullptr); rc != SQLITE_OK)
    throw DbError(std::to_string(rc), "Nie można otworzyć bazy danych „" + target + "”: " + sqlite3_errstr(rc));
  sqlite3_extended_result_codes(into, 1);
  sqlite3_busy_timeout(into, waitMs);
  sqlite3_backup* backup = sqlite3_backup_init(into, "main", from, "main");
  // SQLite reports a failed backup on the target handle, so the code and message are read from
  // there.
  if (!backup) throw DbError(std::to_string(sqlite3_errcode(into)), sqlite3_errmsg(into));
  // The whole copy in one step: under the target's write lock, in one transaction of its own.
  int rc = sqlite3_backup_step(backup, -1);
  // Finished before any throw: this frees the backup, undoes an incomplete copy and leaves its
  // error on the target handle for the message below.
  sqlite3_backup_finish(backup);
  if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED) throw DbError("BUSY", DatabaseInUseText(target));
  if (rc != SQLITE_DONE) {
    int code = sqlite3_extended_errcode(into);
    throw DbError(std::to_string(code), "Nie można zapisać bazy danych „" + target + "”: " + sqlite3_errmsg(into));
  }
}

std::unique_ptr<Connection> OpenSqlite(const std::string& path, bool create) {
  // Checked first for a clearer message than SQLite's own; ":memory:" names no file and is let
  // through.
  if (!create && path != ":memory:" && !std::filesystem::exists(path))
    throw DbError(std::to_string(SQLITE_CANTOPEN), "Nie ma pliku bazy danych „" + path + "”");
  sqlite3* db = nullptr;
  // FULLMUTEX lets several threads use the handle. The core's mutex is still needed to keep a step
  // and the reading of its change count or inserted id together.
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
  int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    // A failed open can still give a handle, which must be closed; its message is copied before
    // that.
    sqlite3_close_v2(db);
    throw DbError(std::to_string(rc), "Nie można otworzyć bazy danych „" + path + "”: " + message);
  }
  // The core owns the handle from here, so a throw below closes it.
  auto core = std::make_shared<SqliteCore>(db);
  sqlite3_extended_result_codes(db, 1);
  // A lock held by another program is waited for up to 5 seconds before a statement fails as busy.
  sqlite3_busy_timeout(db, 5000);
  if (!RegisterPolishCollation(db) || !RegisterTranslationFunctions(db))
    throw DbError(std::to_string(sqlite3_errcode(db)), "Nie można przygotować bazy danych: " +
                                                           std::string(sqlite3_errmsg(db)));
  {
    std::lock_guard lock(core->mutex());
    core->refreshStandIns();
  }
  return std::make_unique<SqliteConnection>(std::move(core));
}

}  // namespace kv::db
