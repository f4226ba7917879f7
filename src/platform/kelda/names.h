#pragma once
// Names of tables, fields, keys, prefixes, globals and bound variables compare without regard to
// letter case, as the runtime compares them ("kon:nazwa" is KON:NAZWA).
#include <string>
#include <string_view>

namespace kv::kelda {

inline char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

inline bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
  return true;
}

inline std::string UpperName(std::string_view s) {
  std::string r(s);
  for (auto& c : r) c = UpperAscii(c);
  return r;
}

}  // namespace kv::kelda
