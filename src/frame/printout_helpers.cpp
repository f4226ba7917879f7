#include "frame/printout_helpers.h"

#include <string>

#include "platform/runtime/utf8.h"
#include "platform/sulrun/text.h"

namespace kv {

std::string PodwojApostrofy(std::string_view text) {
  const std::string_view trimmed = sulrun::Trimmed(text);
  std::string result;
  result.reserve(trimmed.size() + 8);
  for (char c : trimmed) {
    result += c;
    if (c == '\'') result += '\'';
  }
  return result;
}

std::string GroupAccountNumber(std::string_view account) {
  std::string digits;
  for (char c : account)
    if (c != ' ' && c != '-') digits += c;
  // Characters 1-2, then groups of four from the 3rd; the six groups of a Polish account always
  // stand (empty when the text is short), further characters form further groups.
  std::string result(utf8::Sub(digits, 0, 2));
  const std::size_t length = utf8::Length(digits);
  for (std::size_t start = 2, group = 0; group < 6 || start < length; start += 4, ++group) {
    result += ' ';
    result += utf8::Sub(digits, start, 4);
  }
  return result;
}

}  // namespace kv
