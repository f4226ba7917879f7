/*
 * Walks UTF-8 text by code point, with Next as the one step that counting, cutting and checking
 * share, so they agree on where characters start even in malformed text. The cutting functions
 * return views into the caller's text, which must outlive them; Lower alone builds a new string.
 */
#include "platform/runtime/utf8.h"

#include <QString>

namespace kv::utf8 {
namespace {
// Length of the sequence starting with byte `c` (1 for stray continuation or invalid bytes).
std::size_t SeqLen(unsigned char c) {
  if (c < 0x80) return 1;
  if ((c & 0xE0) == 0xC0) return 2;
  if ((c & 0xF0) == 0xE0) return 3;
  if ((c & 0xF8) == 0xF0) return 4;
  return 1;
}

// Needs i < s.size(). A sequence broken by the end or by a byte that is no continuation advances
// one byte, so a scan keeps moving and cannot pass the end.
std::size_t Next(std::string_view s, std::size_t i) {
  std::size_t n = SeqLen(static_cast<unsigned char>(s[i]));
  if (i + n > s.size()) return i + 1;
  for (std::size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return i + 1;
  return i + n;
}
}  // namespace

std::size_t Length(std::string_view s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size(); i = Next(s, i)) ++n;
  return n;
}

std::size_t OffsetOf(std::string_view s, std::size_t index) {
  std::size_t i = 0;
  // Plain ASCII, most of any text, a byte a character.
  while (index > 0 && i < s.size() && static_cast<unsigned char>(s[i]) < 0x80) {
    ++i;
    --index;
  }
  // In "aż1" index 2 passes 'a' above and the two bytes of 'ż' here, giving offset 3.
  while (index > 0 && i < s.size()) {
    i = Next(s, i);
    --index;
  }
  return i;
}

std::string_view Left(std::string_view s, std::size_t count) { return s.substr(0, OffsetOf(s, count)); }

std::string_view Sub(std::string_view s, std::size_t start, std::size_t count) {
  std::size_t b = OffsetOf(s, start);
  std::string_view rest = s.substr(b);
  return count == std::string_view::npos ? rest : Left(rest, count);
}

std::string_view Clip(std::string_view s) {
  std::size_t n = s.size();
  while (n > 0 && s[n - 1] == ' ') --n;
  return s.substr(0, n);
}

bool IsValid(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    std::size_t n = SeqLen(static_cast<unsigned char>(s[i]));
    // SeqLen answers 1 for ASCII and stray bytes alike; the high bit tells them apart.
    if (n == 1 && static_cast<unsigned char>(s[i]) >= 0x80) return false;
    std::size_t j = Next(s, i);
    if (j - i != n) return false;
    i = j;
  }
  return true;
}

std::string Lower(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())).toLower().toStdString();
}

}  // namespace kv::utf8
