#include "shared/local_path.h"

#include <filesystem>
#include <system_error>

#include "platform/sulrun/text.h"

namespace kv {

namespace fs = std::filesystem;

namespace {

// The entry of `folder` whose name equals `name` regardless of letter case, or `name` itself.
std::string NazwaWKatalogu(const fs::path& folder, const std::string& name) {
  std::error_code ec;
  if (fs::exists(folder / name, ec)) return name;
  const fs::path where = folder.empty() ? fs::path(".") : folder;
  for (fs::directory_iterator it(where, ec), end; !ec && it != end; it.increment(ec)) {
    std::string candidate = it->path().filename().string();
    if (sulrun::AsciiUpper(candidate) == sulrun::AsciiUpper(name)) return candidate;
  }
  return name;
}

}  // namespace

std::string SciezkaLokalna(std::string_view sciezka) {
  std::string s(sciezka);
  for (auto& c : s)
    if (c == '\\') c = '/';
  if (s.empty()) return s;
  fs::path p(s);
  std::error_code ec;
  if (fs::exists(p, ec)) return s;
  // Walk the parts, taking each existing entry whatever its letter case.
  fs::path built = p.is_absolute() ? p.root_path() : fs::path();
  for (const auto& part : p.relative_path()) {
    std::string name = part.string();
    if (name.empty() || name == "." || name == "..") {
      built /= part;
      continue;
    }
    built /= NazwaWKatalogu(built, name);
  }
  return built.string();
}

std::string PolaczSciezke(std::string_view folder, std::string_view nazwa) {
  if (folder.empty()) return std::string(nazwa);
  std::string f(folder);
  if (f.back() != '\\' && f.back() != '/') f += '/';
  return f + std::string(nazwa);
}

}  // namespace kv
