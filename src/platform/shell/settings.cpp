#include "platform/shell/settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <vector>

namespace kv::shell {
namespace {

std::mutex g_fileMutex;

std::string Lower(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return r;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// One line of the file as far as the reader cares.
struct Line {
  enum Kind { Other, Section, Entry } kind = Other;
  std::string name;  // section name or key, lower case
  std::string key;   // the key as written
  std::string value;
};

Line ParseLine(std::string_view raw) {
  std::string_view s = Trim(raw);
  Line line;
  if (s.empty() || s.front() == '#' || s.front() == ';') return line;
  if (s.front() == '[') {
    auto end = s.find(']');
    if (end == std::string_view::npos) return line;
    line.kind = Line::Section;
    line.name = Lower(Trim(s.substr(1, end - 1)));
    return line;
  }
  auto eq = s.find('=');
  if (eq == std::string_view::npos) return line;
  line.kind = Line::Entry;
  line.key = std::string(Trim(s.substr(0, eq)));
  line.name = Lower(line.key);
  std::string_view v = Trim(s.substr(eq + 1));
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
  line.value = std::string(v);
  return line;
}

std::vector<std::string> ReadLines(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

std::optional<std::string> FileValue(std::string_view section, std::string_view key) {
  std::lock_guard lock(g_fileMutex);
  const std::string sec = Lower(section), k = Lower(key);
  std::string current;
  std::optional<std::string> found;
  for (const auto& raw : ReadLines(SettingsPath())) {
    Line l = ParseLine(raw);
    if (l.kind == Line::Section) current = l.name;
    else if (l.kind == Line::Entry && current == sec && l.name == k) found = l.value;
  }
  return found;
}

const char* Env(const std::string& name) {
  const char* v = std::getenv(name.c_str());
  return v && *v ? v : nullptr;
}

}  // namespace

std::filesystem::path SettingsPath() {
  if (const char* p = Env("KOLVANTERA_CONFIG")) return p;
  std::filesystem::path base;
  if (const char* x = Env("XDG_CONFIG_HOME")) base = x;
  else if (const char* h = Env("HOME")) base = std::filesystem::path(h) / ".config";
  else base = std::filesystem::temp_directory_path();
  return base / "kolvantera" / "kolvantera.ini";
}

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
  std::lock_guard lock(g_fileMutex);
  const std::string sec = Lower(section);
  std::string current;
  std::vector<std::pair<std::string, std::string>> entries;
  for (const auto& raw : ReadLines(SettingsPath())) {
    Line l = ParseLine(raw);
    if (l.kind == Line::Section) current = l.name;
    else if (l.kind == Line::Entry && current == sec) entries.emplace_back(l.key, l.value);
  }
  return entries;
}

std::optional<std::string> SecretSetting(std::string_view section, std::string_view key, std::string* problem) {
  if (const char* v = Env(SettingEnvironmentName(section, key))) return std::string(v);
  auto v = FileValue(section, key);
  if (!v || v->empty()) return std::nullopt;
  struct stat st {};
  const auto path = SettingsPath();
  if (::stat(path.c_str(), &st) != 0 || (st.st_mode & (S_IRWXG | S_IRWXO)) != 0 || st.st_uid != ::geteuid()) {
    if (problem)
      *problem = "Plik ustawień „" + path.string() +
                 "” mogą czytać inni użytkownicy, więc zapisane w nim hasło nie zostanie użyte. "
                 "Ustaw prawa dostępu 600 (chmod 600) albo podaj hasło w zmiennej " +
                 SettingEnvironmentName(section, key) + ".";
    return std::nullopt;
  }
  return v;
}

bool SetSetting(std::string_view section, std::string_view key, std::string_view value, std::string* error) {
  auto fail = [error](std::string text) {
    if (error) *error = std::move(text);
    return false;
  };
  if (value.find('\n') != std::string_view::npos || value.find('\r') != std::string_view::npos)
    return fail("Wartość ustawienia nie może zawierać końca wiersza.");
  std::lock_guard lock(g_fileMutex);
  const auto path = SettingsPath();
  std::error_code ec;
  if (path.has_parent_path() && !std::filesystem::exists(path.parent_path())) {
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) return fail("Nie można utworzyć katalogu „" + path.parent_path().string() + "”: " + ec.message());
    std::filesystem::permissions(path.parent_path(), std::filesystem::perms::owner_all, ec);
  }
  const std::string sec = Lower(section), k = Lower(key);
  std::vector<std::string> lines = ReadLines(path);
  std::string current;
  std::optional<std::size_t> sectionEnd;  // index after the last line of the section
  bool done = false;
  std::string entry = std::string(key) + " = ";
  const bool needsQuotes = !value.empty() && (value.front() == ' ' || value.back() == ' ' ||
                                              value.front() == '"');
  entry += needsQuotes ? "\"" + std::string(value) + "\"" : std::string(value);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    Line l = ParseLine(lines[i]);
    if (l.kind == Line::Section) {
      current = l.name;
      if (current == sec) sectionEnd = i + 1;
    } else if (current == sec) {
      if (l.kind != Line::Other || !Trim(lines[i]).empty()) sectionEnd = i + 1;
      if (l.kind == Line::Entry && l.name == k) {
        if (value.empty()) {
          lines.erase(lines.begin() + static_cast<long>(i));
          --i;
          sectionEnd = i + 1;
        } else {
          lines[i] = entry;
        }
        done = true;
      }
    }
  }
  if (!done && !value.empty()) {
    if (sectionEnd) {
      lines.insert(lines.begin() + static_cast<long>(*sectionEnd), entry);
    } else {
      if (!lines.empty() && !Trim(lines.back()).empty()) lines.emplace_back();
      lines.push_back("[" + std::string(section) + "]");
      lines.push_back(entry);
    }
  }
  std::ostringstream text;
  for (const auto& l : lines) text << l << '\n';
  const std::string bytes = text.str();
  // Written to a private temporary file beside it, then moved over it: never readable by others,
  // never half written.
  auto temp = path;
  temp += ".tmp" + std::to_string(::getpid());
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return fail("Nie można zapisać pliku ustawień „" + path.string() + "”.");
  ::fchmod(fd, 0600);
  std::size_t written = 0;
  while (written < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  const bool ok = written == bytes.size() && ::fsync(fd) == 0;
  ::close(fd);
  if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
    ::unlink(temp.c_str());
    return fail("Nie można zapisać pliku ustawień „" + path.string() + "”.");
  }
  return true;
}

bool IsYes(std::string_view value) {
  const std::string v = Lower(Trim(value));
  return v == "tak" || v == "1" || v == "true" || v == "yes";
}

}  // namespace kv::shell
