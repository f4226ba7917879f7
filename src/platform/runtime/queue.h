#pragma once
// Queues: the runtime's in-memory record lists. A queue is its own record buffer: the fields of the
// entry type are the queue's fields, and the verbs move whole entries between the buffer and the
// list, as the runtime's queues do.
//
//   struct Stawka { String<10> symbol; Dec<15, 2> netto; };
//   Queue<Stawka> q;
//   q.symbol = "23"; q.netto = D("100"); q.Add();      // append the buffer
//   q.Get(1);                                           // entry 1 into the buffer (positions from 1)
//   q.symbol = "23"; q.Get(By(&Stawka::symbol));        // first entry whose symbol equals the buffer's
//   q.netto += D("5"); q.Put();                         // the buffer back into the entry last read
//   q.Sort(By(&Stawka::symbol), Descending(&Stawka::netto));
//   q.Delete(); q.Free(); q.Records(); q.Pointer();
//
// Reads that find nothing leave the buffer as it is, set ERRORCODE() to 30 and answer false; a
// successful verb clears the error status. Texts compare without their trailing blanks; sorting
// puts texts in Polish alphabetical order (letter case counting only between otherwise equal
// texts); a keyed read compares exactly.
#include <algorithm>
#include <compare>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/runtime/decimal.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/fixed_string.h"

namespace kv {

// Order of two texts in a queue sort; < 0, 0, > 0.
int CompareQueueText(std::string_view a, std::string_view b);

namespace queue_detail {

template <class T>
struct IsFixedText : std::false_type {};
template <std::size_t N>
struct IsFixedText<FixedText<N>> : std::true_type {};

template <class T>
int Compare(const T& a, const T& b, bool sorting) {
  if constexpr (IsFixedText<T>::value || std::is_same_v<T, std::string>) {
    std::string_view x = utf8::Clip(std::string_view(a)), y = utf8::Clip(std::string_view(b));
    if (!sorting) return x == y ? 0 : (x < y ? -1 : 1);
    return CompareQueueText(x, y);
  } else if constexpr (requires { a.value(); }) {  // Dec<P, S>
    auto r = a.value() <=> b.value();
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
  } else {
    return a < b ? -1 : (b < a ? 1 : 0);
  }
}

}  // namespace queue_detail

// A field of the entry as a key of a sort or a keyed read.
template <class E, class M>
struct QueueKey {
  M E::*member;
  bool descending = false;
};
template <class E, class M>
QueueKey<E, M> By(M E::*member) {
  return {member, false};
}
template <class E, class M>
QueueKey<E, M> Descending(M E::*member) {
  return {member, true};
}

template <class Entry>
class Queue : public Entry {
 public:
  Queue() : Entry() {}

  Entry& Buffer() { return *this; }
  const Entry& Buffer() const { return *this; }

  // Appends the buffer; it becomes the current entry.
  void Add() {
    entries_.push_back(Buffer());
    pointer_ = entries_.size();
    ClearError();
  }
  // Inserts the buffer at `position` (1 .. Records()+1; larger appends).
  void Add(std::size_t position) {
    position = std::clamp<std::size_t>(position, 1, entries_.size() + 1);
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(position - 1), Buffer());
    pointer_ = position;
    ClearError();
  }
  // Inserts the buffer in the order of `keys`, after the entries with equal keys.
  template <class... M>
  void Add(QueueKey<Entry, M>... keys) {
    auto at = std::upper_bound(entries_.begin(), entries_.end(), Buffer(),
                               [&](const Entry& a, const Entry& b) { return Less(a, b, keys...); });
    pointer_ = static_cast<std::size_t>(at - entries_.begin()) + 1;
    entries_.insert(at, Buffer());
    ClearError();
  }

  // Entry `position` (from 1) into the buffer.
  bool Get(std::size_t position) {
    if (position < 1 || position > entries_.size()) return NotFound();
    Buffer() = entries_[position - 1];
    pointer_ = position;
    ClearError();
    return true;
  }
  // The first entry whose `keys` equal the buffer's, into the buffer.
  template <class... M>
  bool Get(QueueKey<Entry, M>... keys) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      if (((queue_detail::Compare(entries_[i].*(keys.member), Buffer().*(keys.member), false) == 0) && ...)) {
        Buffer() = entries_[i];
        pointer_ = i + 1;
        ClearError();
        return true;
      }
    }
    return NotFound();
  }

  // The buffer back into the current entry (the one last read or added).
  bool Put() {
    if (pointer_ < 1 || pointer_ > entries_.size()) return NotFound();
    entries_[pointer_ - 1] = Buffer();
    ClearError();
    return true;
  }
  // Removes the current entry; the buffer keeps its contents.
  bool Delete() {
    if (pointer_ < 1 || pointer_ > entries_.size()) return NotFound();
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(pointer_ - 1));
    pointer_ = 0;
    ClearError();
    return true;
  }

  // Sorts by `keys` (stable: equal entries keep their order).
  template <class... M>
  void Sort(QueueKey<Entry, M>... keys) {
    std::stable_sort(entries_.begin(), entries_.end(),
                     [&](const Entry& a, const Entry& b) { return Less(a, b, keys...); });
    pointer_ = 0;
    ClearError();
  }
  // Sorts with a comparison of the caller's (a "less than").
  template <class Less>
    requires std::is_invocable_r_v<bool, Less, const Entry&, const Entry&>
  void Sort(Less less) {
    std::stable_sort(entries_.begin(), entries_.end(), less);
    pointer_ = 0;
    ClearError();
  }

  // Empties the queue; the buffer keeps its contents.
  void Free() {
    entries_.clear();
    entries_.shrink_to_fit();
    pointer_ = 0;
  }

  std::size_t Records() const { return entries_.size(); }
  // Position of the current entry, 0 when there is none.
  std::size_t Pointer() const { return pointer_; }

  // Read-only access without touching the buffer.
  const Entry& At(std::size_t position) const { return entries_.at(position - 1); }
  auto begin() const { return entries_.cbegin(); }
  auto end() const { return entries_.cend(); }

 private:
  template <class... M>
  static bool Less(const Entry& a, const Entry& b, QueueKey<Entry, M>... keys) {
    int r = 0;
    ((r == 0 ? (r = queue_detail::Compare(a.*(keys.member), b.*(keys.member), true) * (keys.descending ? -1 : 1))
             : 0),
     ...);
    return r < 0;
  }

  bool NotFound() {
    SetError(kErrEntryNotFound);
    return false;
  }

  std::vector<Entry> entries_;
  std::size_t pointer_ = 0;
};

}  // namespace kv
