#pragma once
// The database connection of the library: one interface, two backends.
//
// The library speaks SQL Server's dialect (T-SQL). A connection has a target dialect: on SQL Server
// the text goes as it is; on SQLite (the embedded default, and SQLite reached through ODBC) it is
// translated first by the T-SQL translator. Results come back as rows of text columns, the form in
// which the result files VAX/VAX1/VAX2 hold them: NULL as empty text (with `isNull` telling it
// apart), integers without a decimal point, REAL ids never in exponent form.
//
// Errors are thrown as `DbError` inside the platform layer; the SQL services and file managers turn
// them into the runtime's error code 90 with the driver's text. No exception reaches a procedure.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kv::db {

enum class Dialect {
  SqlServer,  // statements go as written
  Sqlite,     // statements are translated from T-SQL
};

class DbError : public std::runtime_error {
 public:
  // `driverCode`: the driver's own code (SQLite's result code, an ODBC SQLSTATE) or ours
  // (PARAMS, TRANSACTION, TRANSLATE ...); `message`: the driver's text (Polish when ours);
  // `nativeCode`: on ODBC, the server's own error number.
  DbError(std::string driverCode, const std::string& message, std::string statement = {}, long nativeCode = 0)
      : std::runtime_error(message),
        driverCode_(std::move(driverCode)),
        statement_(std::move(statement)),
        nativeCode_(nativeCode) {}
  const std::string& driverCode() const { return driverCode_; }
  const std::string& statement() const { return statement_; }
  long nativeCode() const { return nativeCode_; }

 private:
  std::string driverCode_;
  std::string statement_;
  long nativeCode_ = 0;
};

// A statement the translator cannot translate: names the construct and the position in the text.
class TranslationError : public DbError {
 public:
  TranslationError(const std::string& message, std::size_t position, std::string statement)
      : DbError("TRANSLATE", message, std::move(statement)), position_(position) {}
  std::size_t position() const { return position_; }

 private:
  std::size_t position_;
};

// The deepest nesting of a statement the translator reads (parentheses, NOT, signs, subqueries,
// each further operator of a chain); deeper statements are refused, as are filters that would
// give them.
inline constexpr int kMaxNesting = 256;

// A bound parameter value (positional `?` placeholders).
using Param = std::variant<std::nullptr_t, long long, double, std::string>;

class ResultSet {
 public:
  virtual ~ResultSet() = default;
  // Advances to the next row; false after the last one.
  virtual bool next() = 0;
  // Moves to the following result set of a statement that gives several (a procedure call, a
  // batch of selects); false when there is none. Rows not read of the current one are dropped.
  virtual bool nextResult() { return false; }
  virtual int columnCount() const = 0;
  virtual std::string columnName(int index) const = 0;
  // Column of the current row as text ("" for NULL), 0-based.
  virtual const std::string& text(int index) const = 0;
  virtual bool isNull(int index) const = 0;
  // The column of the current row as a whole number, when the database gave one (an integer
  // column without a declared scale): what text(index) reads as, without making and reading the
  // text. False otherwise (read text()).
  virtual bool wholeNumber(int index, long long& out) const {
    (void)index;
    (void)out;
    return false;
  }
  // The current row as a whole.
  std::vector<std::string> row() const {
    std::vector<std::string> r;
    for (int i = 0; i < columnCount(); ++i) r.push_back(text(i));
    return r;
  }
  // The 0-based index of a column by its name in any letter case; -1 when there is none.
  int columnIndex(std::string_view name) const;
};

// One recorded statement: the text as the library sent it and, when translated, what ran.
struct RecordedStatement {
  std::string sent;
  std::string executed;
  std::vector<Param> params;
};

class Connection {
 public:
  virtual ~Connection() = default;

  virtual Dialect dialect() const = 0;

  // Runs a statement in the library's dialect (T-SQL) with `?` parameters. The result set may be
  // empty (statements that return no rows); several result sets may be open at once. For a
  // procedure call that returns several result sets, `nextResult` moves to the following one.
  virtual std::unique_ptr<ResultSet> query(std::string_view sql, const std::vector<Param>& params = {}) = 0;
  // Runs a statement that returns no rows; gives the count of rows changed.
  virtual long long execute(std::string_view sql, const std::vector<Param>& params = {}) = 0;
  // Runs a statement that may only read, for statements whose text a user wrote part of (the
  // statement designer's): it must be one SELECT as the translator's parser reads it; on SQLite a
  // statement that would write is refused before it runs; on a server it runs inside a transaction
  // that is always rolled back (its rows read whole before). Throws DbError (code READONLY when the
  // text is not one SELECT or would write).
  virtual std::unique_ptr<ResultSet> queryReadOnly(std::string_view sql) = 0;
  // Runs statements written for the backend itself, untranslated (schema scripts of db/).
  virtual void executeNative(std::string_view script) = 0;
  // A query written for the backend itself, untranslated, with `?` parameters.
  virtual std::unique_ptr<ResultSet> queryNative(std::string_view sql, const std::vector<Param>& params = {}) = 0;
  // What the connection sends to the database for a statement of the library, without running
  // it: the SQLite translation, or on SQL Server the text as it goes (a procedure call as the ODBC
  // call escape). Throws TranslationError.
  virtual std::string translate(std::string_view sql) = 0;
  // The id of the last inserted row (SQLite rowid; SCOPE_IDENTITY() on SQL Server).
  virtual long long lastInsertId() = 0;

  // Transactions. While one thread has a transaction open, statements of other threads on the
  // same connection wait until it ends. `begin` inside a transaction opens a nested one (a save
  // point), ended by the matching `commit` or `rollback`. Prefer the `Transaction` guard.
  virtual void begin() = 0;
  virtual void commit() = 0;
  virtual void rollback() = 0;

  // The statement recorder (a test seam): every statement text sent, in order.
  void setRecording(bool on) {
    std::lock_guard lock(recordMutex_);
    recording_ = on;
  }
  std::vector<RecordedStatement> recorded() const {
    std::lock_guard lock(recordMutex_);
    return recorded_;
  }
  void clearRecorded() {
    std::lock_guard lock(recordMutex_);
    recorded_.clear();
  }

 protected:
  void record(std::string_view sent, std::string_view executed, const std::vector<Param>& params) {
    std::lock_guard lock(recordMutex_);
    if (recording_) recorded_.push_back({std::string(sent), std::string(executed), params});
  }

 private:
  mutable std::mutex recordMutex_;
  bool recording_ = false;
  std::vector<RecordedStatement> recorded_;
};

// Rolls back on destruction unless committed.
class Transaction {
 public:
  explicit Transaction(Connection& connection) : connection_(connection) { connection_.begin(); }
  ~Transaction() {
    if (!done_) {
      try {
        connection_.rollback();
      } catch (...) {  // a failed rollback leaves nothing to undo
      }
    }
  }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void commit() {
    done_ = true;
    connection_.commit();
  }

 private:
  Connection& connection_;
  bool done_ = false;
};

// Opens (creating when `create`) an SQLite database file; ":memory:" for a private in-memory one.
std::unique_ptr<Connection> OpenSqlite(const std::string& path, bool create = false);
// Copies the SQLite database `source` over the database file `target` as one write of `target`'s
// own: its write lock is taken first (waiting up to `waitMs` for another program to finish), the
// file itself is kept (its mode, owner and links: a symbolic link leads to the file written), and
// other programs' connections to it see the new contents. Throws DbError, with the driver code
// "BUSY" and "Baza „…” jest używana przez inny program (…)." when the lock cannot be had; then
// nothing of `target` is touched.
void CopySqliteDatabaseOver(const std::string& source, const std::string& target, int waitMs);
// The program holding a lock on the SQLite database file `path`, "nazwa, PID n", or "" when no other
// process holds one (or it cannot be told).
std::string SqliteLockHolder(const std::string& path);
// "Baza „path” jest używana przez inny program (holder)." (without the parentheses when unknown).
std::string DatabaseInUseText(const std::string& path);

// Opens an ODBC connection string through unixODBC. `dialect` says what the server speaks:
// SqlServer sends the text as it is, Sqlite translates it first.
std::unique_ptr<Connection> OpenOdbc(const std::string& connectionString, Dialect dialect);

// The library's connection, shared by every thread (calls on it are serialized by the backend).
// The host opens it (or `kolvantera` does); the SQL services and file managers use it.
void SetDefaultConnection(std::shared_ptr<Connection> connection);
std::shared_ptr<Connection> DefaultConnection();  // nullptr when none is open

// Throws DbError (code READONLY, a Polish text) unless `sql` is one SELECT as the translator's
// parser reads it (a TranslationError when the parser refuses it).
void CheckSingleSelect(std::string_view sql);

// Encloses text in apostrophes with each apostrophe inside doubled: the one way text enters SQL.
std::string Quote(std::string_view text);

}  // namespace kv::db
