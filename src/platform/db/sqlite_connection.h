#pragma once
// The SQLite backend of the connection (the embedded default).
#include <sqlite3.h>

#include <map>
#include <optional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/transactions.h"
#include "platform/db/translation_cache.h"
#include "platform/db/translator.h"

namespace kv::db {

// One SQLite handle shared by a connection and the result sets it opened: its lock and
// transactions, the prepared statements kept for reuse, the translations, and each thread's last
// inserted id.
class SqliteCore : private TransactionSteps {
 public:
  explicit SqliteCore(sqlite3* db);
  ~SqliteCore() override;
  SqliteCore(const SqliteCore&) = delete;
  SqliteCore& operator=(const SqliteCore&) = delete;

  sqlite3* handle() const { return db_; }
  // Held by every call that touches the handle, and by the thread with an open transaction from
  // `begin` to its end.
  std::recursive_mutex& mutex() { return gate_.mutex(); }

  // A prepared statement for the first statement of `text`; `length` is how many bytes of the
  // text it took (trailing blanks included). A null statement: nothing but blanks or comments.
  struct Prepared {
    sqlite3_stmt* stmt = nullptr;
    std::size_t length = 0;
  };
  // Throws DbError when the text does not compile. Call with the lock held.
  Prepared prepare(std::string_view text, bool keep);
  // Gives a statement back for reuse (or finalizes it). Call with the lock held.
  void release(std::string_view text, Prepared prepared, bool keep);

  // The error SQLite reports for a failed call that gave `code`.
  DbError error(int code, std::string_view statement) const;
  [[noreturn]] void fail(int code, std::string_view statement) const;

  // Runs a statement of the backend itself (BEGIN, COMMIT ...). Call with the lock held.
  void run(const char* sql);

  void setLastInsertId(long long id) { lastInsertId_[std::this_thread::get_id()] = id; }
  long long lastInsertId() const;

  // The translation of a statement of the library, from the cache when the same text came
  // before with the same schema. Call with the lock held.
  std::shared_ptr<const tsql::Translation> translation(std::string_view sql);
  // The schema or the stand-ins changed: translations and column types are read again.
  void schemaChanged() { translations_.clear(); }
  // Registers the stand-ins defined since the handle was opened. Call with the lock held.
  void refreshStandIns();

  void begin() { gate_.begin(*this); }
  void commit() { gate_.commit(*this); }
  void rollback() { gate_.rollback(*this); }
  // Rolls back everything the calling thread has open, releasing its hold of the lock.
  void abandonTransaction() { gate_.abandon(*this); }

 private:
  void start(int level) override;
  void end(int level, bool commit) override;
  bool open() override { return !sqlite3_get_autocommit(db_); }
  void abort() override;

  struct Cached {
    sqlite3_stmt* stmt;
    std::size_t length;
  };
  sqlite3* db_;
  TransactionGate gate_;
  std::unordered_map<std::string, std::vector<Cached>, TextHash, std::equal_to<>> cache_;
  std::size_t cachedCount_ = 0;
  std::map<std::thread::id, long long> lastInsertId_;
  TranslationCache translations_;
  unsigned long long standInsVersion_ = 0;
};

class SqliteConnection : public Connection {
 public:
  explicit SqliteConnection(std::shared_ptr<SqliteCore> core);
  ~SqliteConnection() override;

  Dialect dialect() const override { return Dialect::Sqlite; }
  std::unique_ptr<ResultSet> query(std::string_view sql, const std::vector<Param>& params = {}) override;
  long long execute(std::string_view sql, const std::vector<Param>& params = {}) override;
  std::unique_ptr<ResultSet> queryReadOnly(std::string_view sql) override;
  void executeNative(std::string_view script) override;
  std::unique_ptr<ResultSet> queryNative(std::string_view sql, const std::vector<Param>& params = {}) override;
  long long lastInsertId() override;
  void begin() override { core_->begin(); }
  void commit() override { core_->commit(); }
  void rollback() override { core_->rollback(); }

  const std::shared_ptr<SqliteCore>& core() const { return core_; }

  // What runs on SQLite for a statement of the library (for a procedure call: its name and the
  // select of its arguments). Throws TranslationError.
  std::string translate(std::string_view sql) override;

 private:
  std::shared_ptr<const tsql::Translation> translateAndRecord(std::string_view sql, const std::vector<Param>& params);
  std::unique_ptr<ResultSet> call(const tsql::Translation& t, const std::vector<Param>& params, long long* changed);

  std::shared_ptr<SqliteCore> core_;
};

// Runs every statement of `text` with its share of `params` on a core (lock held), stepping
// through rows; gives the rows changed. `keep`: reuse prepared statements.
long long RunStatements(SqliteCore& core, std::string_view text, const std::vector<Param>& params, bool keep);

}  // namespace kv::db
