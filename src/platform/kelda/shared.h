#pragma once
// Fields of the library-wide globals and groups (`GLO.ID_FIRMY`, `PRL.FILTR`): one instance for
// every thread, read and written without data races. Numbers are atomics; texts and decimals are
// guarded by a small lock. Reading gives a copy, so a value never changes under its reader.
//
//   GLO.ID_FIRMY = 1;                 double firma = GLO.ID_FIRMY;
//   GLO.SUBJECT = "Faktura 1/2024";   std::string temat = GLO.SUBJECT;
#include <atomic>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/kelda/record.h"

namespace kv::kelda {

template <class T>
class Shared {
 public:
  Shared() = default;
  Shared(const Shared&) = delete;
  Shared& operator=(const Shared& other) { return *this = other.get(); }

  T get() const {
    std::lock_guard lock(mutex_);
    return value_;
  }
  operator T() const { return get(); }  // NOLINT(google-explicit-constructor)
  template <class U>
  Shared& operator=(const U& v) {
    std::lock_guard lock(mutex_);
    value_ = v;
    return *this;
  }

 private:
  mutable std::mutex mutex_;
  T value_{};
};

template <class T>
  requires std::is_arithmetic_v<T>
class Shared<T> {
 public:
  Shared() = default;
  Shared(const Shared&) = delete;
  Shared& operator=(const Shared& other) { return *this = other.get(); }

  T get() const { return value_.load(std::memory_order_acquire); }
  operator T() const { return get(); }  // NOLINT(google-explicit-constructor)
  template <class U>
    requires std::is_arithmetic_v<U>
  Shared& operator=(U v) {
    value_.store(static_cast<T>(v), std::memory_order_release);
    return *this;
  }

 private:
  std::atomic<T> value_{};
};

// A shared text field of `Capacity` characters (a longer text is cut as the runtime cuts it).
template <std::size_t Capacity>
class SharedText {
 public:
  static constexpr std::size_t capacity = Capacity;

  SharedText() = default;
  SharedText(const SharedText&) = delete;
  SharedText& operator=(const SharedText& other) { return *this = other.str(); }

  std::string str() const {
    std::lock_guard lock(mutex_);
    return value_.str();
  }
  operator std::string() const { return str(); }  // NOLINT(google-explicit-constructor)
  // Without trailing blanks (the runtime's CLIP).
  std::string clip() const {
    std::lock_guard lock(mutex_);
    return value_.clip();
  }
  bool empty() const {
    std::lock_guard lock(mutex_);
    return value_.empty();
  }
  SharedText& operator=(std::string_view v) {
    std::lock_guard lock(mutex_);
    value_ = v;
    return *this;
  }
  SharedText& operator=(const std::string& v) { return *this = std::string_view(v); }
  SharedText& operator=(const char* v) { return *this = std::string_view(v ? v : ""); }
  template <std::size_t N>
  SharedText& operator=(const FixedText<N>& v) {
    return *this = std::string_view(v.str());
  }

  // Comparison as the runtime compares texts: trailing blanks ignored.
  friend bool operator==(const SharedText& a, std::string_view b) {
    std::lock_guard lock(a.mutex_);
    return a.value_ == b;
  }

 private:
  mutable std::mutex mutex_;
  FixedText<Capacity> value_;
};

template <class T>
Value GroupFieldGet(const Shared<T>& v) {
  return detail::Conv<T>::Get(v.get());
}
template <class T>
bool GroupFieldSet(Shared<T>& v, const Value& x) {
  T t = v.get();
  if (!detail::Conv<T>::Set(t, x)) return false;
  v = t;
  return true;
}
template <std::size_t N>
Value GroupFieldGet(const SharedText<N>& v) {
  return Value(v.str());
}
template <std::size_t N>
bool GroupFieldSet(SharedText<N>& v, const Value& x) {
  v = x.toText();
  return true;
}

}  // namespace kv::kelda
