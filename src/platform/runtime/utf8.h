#pragma once
// UTF-8 helpers. Text is UTF-8 everywhere inside the library; a "character" is one code point.
#include <cstddef>
#include <string>
#include <string_view>

namespace kv::utf8 {

// Number of characters (code points) in `s`; invalid bytes count one each.
std::size_t Length(std::string_view s);
// Byte offset of character `index` (Length(s) or more gives s.size()).
std::size_t OffsetOf(std::string_view s, std::size_t index);
// The first `count` characters of `s`, never cutting a character in half.
std::string_view Left(std::string_view s, std::size_t count);
// Characters [start, start+count) counted from 0.
std::string_view Sub(std::string_view s, std::size_t start, std::size_t count = std::string_view::npos);
// `s` without trailing blanks (the runtime's CLIP).
std::string_view Clip(std::string_view s);
// Whether `s` is valid UTF-8.
bool IsValid(std::string_view s);
// The text in lower case, Polish letters included ("Ziarna ZBÓŻ" -> "ziarna zbóż").
std::string Lower(std::string_view s);

}  // namespace kv::utf8
