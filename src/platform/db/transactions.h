#pragma once
// Transactions of a connection shared by threads: the thread that begins one holds the
// connection's lock until it ends, so other threads' statements wait instead of landing in it.
// Nested transactions are save points. The backend says how each step is done.
#include <mutex>
#include <thread>

namespace kv::db {

class TransactionSteps {
 public:
  virtual ~TransactionSteps() = default;
  // `level` 0 is the outermost transaction, 1.. its save points.
  virtual void start(int level) = 0;
  virtual void end(int level, bool commit) = 0;
  // False when the database has already rolled the transaction back (after an error).
  virtual bool open() = 0;
  // Rolls back whatever is open, quietly.
  virtual void abort() = 0;
};

class TransactionGate {
 public:
  // Held by every call on the connection, and by the owner of a transaction while it lasts.
  std::recursive_mutex& mutex() { return mutex_; }

  void begin(TransactionSteps& steps);
  void commit(TransactionSteps& steps);
  void rollback(TransactionSteps& steps);
  // Rolls back everything the calling thread has open (a connection closing, a failed commit).
  void abandon(TransactionSteps& steps);

 private:
  void check(const char* what);
  std::recursive_mutex mutex_;
  int depth_ = 0;
  std::thread::id owner_;
};

}  // namespace kv::db
