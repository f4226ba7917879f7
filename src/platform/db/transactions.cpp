#include "platform/db/transactions.h"

#include "platform/db/connection.h"

namespace kv::db {

void TransactionGate::begin(TransactionSteps& steps) {
  mutex_.lock();  // kept until the transaction ends
  try {
    steps.start(depth_);
    if (depth_ == 0) owner_ = std::this_thread::get_id();
    ++depth_;
  } catch (...) {
    mutex_.unlock();
    throw;
  }
}

void TransactionGate::check(const char* what) {
  if (depth_ == 0 || owner_ != std::this_thread::get_id())
    throw DbError("TRANSACTION", std::string("Nie ma otwartej transakcji do ") + what);
}

void TransactionGate::commit(TransactionSteps& steps) {
  std::lock_guard lock(mutex_);
  check("zatwierdzenia");
  if (!steps.open()) {
    abandon(steps);
    throw DbError("TRANSACTION", "Transakcja została wycofana po błędzie bazy danych; nic nie zapisano");
  }
  try {
    steps.end(depth_ - 1, true);
  } catch (...) {
    // A commit the database refuses (a deferred constraint, a busy or full disk) stores nothing:
    // the transaction ends here, so that neither this thread's next statements land in it nor
    // other threads wait for it.
    abandon(steps);
    throw;
  }
  --depth_;
  mutex_.unlock();
}

void TransactionGate::rollback(TransactionSteps& steps) {
  std::lock_guard lock(mutex_);
  check("wycofania");
  if (!steps.open()) {
    abandon(steps);
    return;
  }
  int level = --depth_;
  mutex_.unlock();
  try {
    steps.end(level, false);
  } catch (...) {
    if (level == 0) steps.abort();  // nothing of it may stay open
    throw;
  }
}

void TransactionGate::abandon(TransactionSteps& steps) {
  std::lock_guard lock(mutex_);
  if (depth_ == 0 || owner_ != std::this_thread::get_id()) return;
  steps.abort();
  for (; depth_ > 0; --depth_) mutex_.unlock();
}

}  // namespace kv::db
