#pragma once
// A queue of the whole library that every thread reads and changes (the contractor trees): its
// entries are read as a copy and changed only through Update, under one lock, so a thread never sees
// another thread's change half done.
//
//   SharedQueue<Wpis> q;
//   q.Update([](std::vector<Wpis>& entries) { entries.clear(); entries.push_back(...); });
//   for (const Wpis& w : q.Entries()) ...
#include <functional>
#include <mutex>
#include <vector>

namespace kv::kelda {

template <class Entry>
class SharedQueue {
 public:
  // The entries as they are now.
  std::vector<Entry> Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
  }
  std::size_t Records() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
  }
  // Changes (or reads and changes) the entries under the queue's lock.
  template <class F>
  auto Update(F&& change) {
    std::lock_guard lock(mutex_);
    return change(entries_);
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
};

}  // namespace kv::kelda
