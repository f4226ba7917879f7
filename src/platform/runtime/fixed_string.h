#pragma once
// Text fields with a declared capacity: STRING(n) holds n characters, CSTRING(n) holds n-1 (the
// last place is the terminator). Assigning a longer text cuts it to the capacity, on a character
// boundary, as the runtime cuts it. The text is kept without padding; comparisons ignore trailing
// blanks, as the runtime's do (a STRING is blank-padded to its size).
#include <compare>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/runtime/utf8.h"

namespace kv {

template <std::size_t Capacity>
class FixedText {
 public:
  static constexpr std::size_t capacity = Capacity;

  FixedText() = default;
  FixedText(std::string_view s) { assign(s); }  // NOLINT(google-explicit-constructor)
  FixedText(const char* s) { assign(s ? std::string_view(s) : std::string_view()); }  // NOLINT
  FixedText(const std::string& s) { assign(s); }  // NOLINT(google-explicit-constructor)
  FixedText& operator=(std::string_view s) {
    assign(s);
    return *this;
  }
  FixedText& operator=(const char* s) { return *this = std::string_view(s ? s : ""); }
  FixedText& operator=(const std::string& s) { return *this = std::string_view(s); }

  void assign(std::string_view s) { text_.assign(utf8::Left(s, Capacity)); }
  void clear() { text_.clear(); }

  const std::string& str() const { return text_; }
  const char* c_str() const { return text_.c_str(); }
  operator const std::string&() const { return text_; }  // NOLINT(google-explicit-constructor)
  operator std::string_view() const { return text_; }     // NOLINT(google-explicit-constructor)
  // Without trailing blanks (the runtime's CLIP).
  std::string clip() const { return std::string(utf8::Clip(text_)); }
  bool empty() const { return utf8::Clip(text_).empty(); }
  std::size_t length() const { return utf8::Length(text_); }

  friend bool operator==(const FixedText& a, std::string_view b) {
    return utf8::Clip(a.text_) == utf8::Clip(b);
  }
  template <std::size_t N>
  friend bool operator==(const FixedText& a, const FixedText<N>& b) {
    return utf8::Clip(a.text_) == utf8::Clip(b.str());
  }
  friend auto operator<=>(const FixedText& a, std::string_view b) {
    return utf8::Clip(a.text_) <=> utf8::Clip(b);
  }
  friend std::string operator+(const FixedText& a, std::string_view b) { return a.text_ + std::string(b); }
  friend std::string operator+(std::string_view a, const FixedText& b) { return std::string(a) + b.text_; }

 private:
  std::string text_;
};

// STRING(n): n characters.
template <std::size_t N>
using String = FixedText<N>;
// CSTRING(n): n-1 characters.
template <std::size_t N>
using CString = FixedText<N - 1>;

}  // namespace kv
