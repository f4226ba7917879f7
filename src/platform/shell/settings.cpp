/*
 * Reads and writes settings that can come from environment variables or from the default profile
 * file. Lookups build the variable's name first and turn to the file only when that variable is
 * missing or empty. Secrets take the same path but must also pass an ownership and mode check on
 * the file. No value is cached here, so each call consults the environment and the file again.
 */
#include "platform/shell/settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/runtime/profile.h"

namespace kv::shell {
namespace {

// A variable set to an empty string counts as unset, so it can't blank out a value from the file.
const char* Env(const std::string& name) {
  const char* v = std::getenv(name.c_str());
  return v && *v ? v : nullptr;
}

std::optional<std::string> FileValue(std::string_view section, std::string_view key) {
  return runtime::ReadProfileKey(SettingsPath().string(), section, key);
}

}  // namespace

std::filesystem::path SettingsPath() { return runtime::DefaultProfileFile(); }

// ASCII letters are raised and digits kept; every other byte becomes '_', so "programy" and
// "Vitrel.exe" give KOLVANTERA_PROGRAMY_VITREL_EXE. A letter of two UTF-8 bytes gives two
// underscores.
std::string SettingEnvironmentName(std::string_view section, std::string_view key) {
  std::string name = "KOLVANTERA_";
  auto add = [&name](std::string_view part) {
    for (char c : part) {
      if (c >= 'a' && c <= 'z') name += static_cast<char>(c - 'a' + 'A');
      else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) name += c;
      else name += '_';
    }
  };
  add(section);
  name += '_';
  add(key);
  return name;
}

std::string Setting(std::string_view section, std::string_view key, std::string_view fallback) {
  if (const char* v = Env(SettingEnvironmentName(section, key))) return v;
  if (auto v = FileValue(section, key); v && !v->empty()) return *v;
  return std::string(fallback);
}

std::vector<std::pair<std::string, std::string>> SettingsSection(std::string_view section) {
  return runtime::ReadProfileSection(SettingsPath().string(), section);
}

std::optional<std::string> SecretSetting(std::string_view section, std::string_view key, std::string* problem) {
  if (const char* v = Env(SettingEnvironmentName(section, key))) return std::string(v);
  auto v = FileValue(section, key);
  if (!v || v->empty()) return std::nullopt;
  const auto path = SettingsPath();
  // Checked only once a value is found, so a secret that is simply absent leaves `problem`
  // untouched.
  if (!PrivateToOwner(path)) {
    if (problem)
      *problem = "Plik ustawień „" + path.string() +
                 "” mogą czytać inni użytkownicy, więc zapisane w nim hasło nie zostanie użyte. "
                 "Ustaw prawa dostępu 600 (chmod 600) albo podaj hasło w zmiennej " +
                 SettingEnvironmentName(section, key) + ".";
    return std::nullopt;
  }
  return v;
}

// Mode 0600 passes and 0640 fails. A file that can't be examined counts as not private.
bool PrivateToOwner(const std::filesystem::path& file) {
  struct stat st {};
  return ::stat(file.c_str(), &st) == 0 && (st.st_mode & (S_IRWXG | S_IRWXO)) == 0 && st.st_uid == ::geteuid();
}

bool SetSetting(std::string_view section, std::string_view key, std::string_view value, std::string* error) {
  auto fail = [error](std::string text) {
    if (error) *error = std::move(text);
    return false;
  };
  // The file holds one key per line, so a line break would end the value early and turn its rest
  // into a line of its own.
  if (value.find('\n') != std::string_view::npos || value.find('\r') != std::string_view::npos)
    return fail("Wartość ustawienia nie może zawierać końca wiersza.");
  const auto path = SettingsPath();
  std::error_code ec;
  // A new folder and file are private from the first byte: the file may come to hold a password,
  // and a rewrite keeps the mode the file has.
  if (path.has_parent_path() && !std::filesystem::exists(path.parent_path(), ec)) {
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) return fail("Nie można utworzyć katalogu „" + path.parent_path().string() + "”: " + ec.message());
    std::filesystem::permissions(path.parent_path(), std::filesystem::perms::owner_all, ec);
  }
  if (!std::filesystem::exists(path, ec)) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
  }
  // Stays nullopt for an empty value, which removes the key. Values are trimmed on reading, so one
  // with a blank at either end is stored in quotes.
  std::optional<std::string> stored;
  if (!value.empty()) {
    const bool quote = value.front() == ' ' || value.back() == ' ' || value.front() == '"';
    stored = quote ? "\"" + std::string(value) + "\"" : std::string(value);
  }
  if (!runtime::WriteProfileKey(path.string(), section, key, stored))
    return fail("Nie można zapisać pliku ustawień „" + path.string() + "”.");
  return true;
}

// Blanks and tabs are dropped wherever they stand and ASCII capitals lowered, so " Tak " matches
// "tak".
bool IsYes(std::string_view value) {
  std::string v;
  for (char c : value)
    if (c != ' ' && c != '\t') v += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return v == "tak" || v == "1" || v == "true" || v == "yes";
}

}  // namespace kv::shell
