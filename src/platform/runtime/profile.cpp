/*
 * Reads and changes keys of INI files by loading the whole file into a list of lines, finding the
 * section and key there, and, for a write, editing that list and putting a complete new file in
 * place of the old. Nothing is kept between calls, so each call sees the file as it is on disk.
 * One mutex is held from the load to the end of the store, so that two threads changing different
 * keys of one file do not lose each other's change. It does not reach other processes.
 */
#include "platform/runtime/profile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "platform/runtime/codepage.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/utf8.h"

namespace kv {
namespace runtime {
namespace {

// Not recursive: WriteProfileKey takes no lock itself because WriteProfileKeys, which it calls,
// does.
std::mutex g_mutex;

// Folds A to Z only. The bytes of multi-byte UTF-8 characters all lie above 0x7F, so they pass
// through intact.
std::string Fold(std::string_view s) {
  std::string out(s);
  for (auto& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// The result points into the caller's text and must not outlive it.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

struct ProfileText {
  std::vector<std::string> lines;  // UTF-8, without line ends
  // Set when the bytes were not valid UTF-8; Store then converts the text back.
  bool cp1250 = false;
  bool crlf = false;
  // False when the file could not be opened; it tells that case from an empty file, which also has
  // no lines.
  bool existed = false;
};

ProfileText Load(const std::string& file) {
  ProfileText t;
  std::ifstream in(file, std::ios::binary);
  if (!in) return t;
  t.existed = true;
  std::ostringstream s;
  s << in.rdbuf();
  std::string bytes = s.str();
  // A byte order mark left in place would stand before the '[' of a first-line heading, and
  // IsSection would not recognise it.
  if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) bytes.erase(0, 3);
  // Pure ASCII is valid UTF-8, so such a file counts as UTF-8 and stays so when it is written.
  if (!utf8::IsValid(bytes)) {
    t.cp1250 = true;
    bytes = FromCodePage(bytes, CodePage::Windows1250);
  }
  t.crlf = bytes.find("\r\n") != std::string::npos;
  std::size_t b = 0;
  while (b < bytes.size()) {
    std::size_t e = bytes.find('\n', b);
    std::string line = bytes.substr(b, e == std::string::npos ? std::string::npos : e - b);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    t.lines.push_back(std::move(line));
    // Needed for a last line without a line end: npos + 1 wraps to 0 and the loop would start
    // over.
    if (e == std::string::npos) break;
    b = e + 1;
  }
  return t;
}

// The process's file creation mask, read without changing it (umask() would, for every thread).
mode_t CreationMask() {
  std::ifstream status("/proc/self/status");
  std::string line;
  // The mask is printed in octal; strtoul skips the blank space after the six characters of
  // "Umask:".
  while (std::getline(status, line))
    if (line.rfind("Umask:", 0) == 0) return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8) & 0777);
  return 022;
}

// write() may take only part of the data, so the loop goes on from the bytes already accepted. An
// interrupted call is repeated, not counted as a failure.
bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Writes the whole file anew beside the old one and puts it in its place: a reader sees the old
// file or the new one, never half of either. The new file is private to its owner until it has the
// old file's permissions (those of a new file for a file that did not exist).
bool Store(const std::string& file, const ProfileText& t, ProfileAccess access) {
  std::string text;
  for (const auto& l : t.lines) text += l + (t.crlf ? "\r\n" : "\n");
  if (t.cp1250) text = ToCodePage(text, CodePage::Windows1250);
  std::filesystem::path path(file);
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  // mkostemp puts the real name into this string. Being in the same directory keeps the later
  // rename within one file system.
  std::string tmp = file + ".XXXXXX";
  const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);  // mode 0600, a name no one else has
  if (fd < 0) return false;
  struct stat st {};
  // For example, a kept file of mode 0640 stays 0640, and a new file under mask 022 gets 0666 &
  // ~022 = 0644.
  const mode_t mode = access == ProfileAccess::Private                  ? S_IRUSR | S_IWUSR
                     : t.existed && ::stat(file.c_str(), &st) == 0 ? (st.st_mode & 07777)
                                                                     : (0666 & ~CreationMask());
  // The data is flushed before the rename, so that the final name is not given to contents that
  // have yet to reach the disk.
  const bool written = WriteAll(fd, text) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
  // close() comes first in the condition so that the descriptor is released even when writing
  // failed.
  if (::close(fd) != 0 || !written) {
    ::unlink(tmp.c_str());
    return false;
  }
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    ::unlink(tmp.c_str());
    return false;
  }
  return true;
}

// Text after the first ']' is ignored: "[ Crystal ] x" names the section "Crystal".
bool IsSection(std::string_view line, std::string* name = nullptr) {
  line = Trim(line);
  if (line.size() < 2 || line.front() != '[') return false;
  std::size_t close = line.find(']');
  if (close == std::string_view::npos) return false;
  if (name) *name = std::string(Trim(line.substr(1, close - 1)));
  return true;
}

// Blank lines count as comments too.
bool IsComment(std::string_view line) {
  line = Trim(line);
  return line.empty() || line.front() == ';' || line.front() == '#';
}

// Key and value of a key line; false for other lines.
bool KeyLine(std::string_view line, std::string& key, std::string& value) {
  // Headings are ruled out before looking for '=', so "[a=b]" is a section and not a key.
  // Otherwise the first '=' divides the line: "a=b=c" gives key "a" and value "b=c".
  if (IsComment(line) || IsSection(line)) return false;
  std::size_t eq = line.find('=');
  if (eq == std::string_view::npos) return false;
  key = std::string(Trim(line.substr(0, eq)));
  std::string_view v = Trim(line.substr(eq + 1));
  // Quotes come off after trimming, so blanks inside them survive. The length test keeps a value
  // that is a single quote character whole.
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
  value = std::string(v);
  return !key.empty();
}

// [begin, end) of the lines of a section after its heading; begin == npos when missing.
std::pair<std::size_t, std::size_t> FindSection(const ProfileText& t, std::string_view section) {
  const std::string want = Fold(Trim(section));
  for (std::size_t i = 0; i < t.lines.size(); ++i) {
    std::string name;
    if (IsSection(t.lines[i], &name) && Fold(name) == want) {
      std::size_t e = i + 1;
      while (e < t.lines.size() && !IsSection(t.lines[e])) ++e;
      return {i + 1, e};
    }
  }
  return {std::string::npos, std::string::npos};
}

std::string FileOrDefault(std::string_view file) { return file.empty() ? DefaultProfileFile() : std::string(file); }

}  // namespace

std::string DefaultProfileFile() {
  // A variable that is set but empty is treated as unset, here and below.
  if (const char* f = std::getenv("KOLVANTERA_INI"); f && *f) return f;
  std::filesystem::path base;
  if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) base = x;
  else if (const char* h = std::getenv("HOME"); h && *h) base = std::filesystem::path(h) / ".config";
  else base = std::filesystem::temp_directory_path();
  return (base / "kolvantera" / "kolvantera.ini").string();
}

std::optional<std::string> ReadProfileKey(std::string_view file, std::string_view section, std::string_view key) {
  std::lock_guard lock(g_mutex);
  ProfileText t = Load(FileOrDefault(file));
  auto [b, e] = FindSection(t, section);
  if (b == std::string::npos) return std::nullopt;
  const std::string want = Fold(Trim(key));
  for (std::size_t i = b; i < e; ++i) {
    std::string k, v;
    // The first of duplicate keys wins, the same one SetKey changes.
    if (KeyLine(t.lines[i], k, v) && Fold(k) == want) return v;
  }
  return std::nullopt;
}

std::vector<std::pair<std::string, std::string>> ReadProfileSection(std::string_view file, std::string_view section) {
  std::lock_guard lock(g_mutex);
  ProfileText t = Load(FileOrDefault(file));
  std::vector<std::pair<std::string, std::string>> out;
  auto [b, e] = FindSection(t, section);
  if (b == std::string::npos) return out;
  for (std::size_t i = b; i < e; ++i) {
    std::string k, v;
    if (KeyLine(t.lines[i], k, v)) out.emplace_back(std::move(k), std::move(v));
  }
  return out;
}

namespace {

// Sets or removes one key in the loaded text.
void SetKey(ProfileText& t, const std::string& section, const std::string& key, const std::optional<std::string>& value) {
  auto [b, e] = FindSection(t, section);
  std::string v = value.value_or(std::string());
  for (auto& c : v)
    if (c == '\n' || c == '\r') c = ' ';  // one line per key
  if (b == std::string::npos) {
    // Removing a key from a missing section must not create the section.
    if (!value) return;
    if (!t.lines.empty() && !Trim(t.lines.back()).empty()) t.lines.push_back("");
    t.lines.push_back("[" + section + "]");
    t.lines.push_back(key + "=" + v);
    return;
  }
  const std::string want = Fold(key);
  // Starts at the heading line, so a section without keys gets its first key right below it. The
  // heading precedes b, so b is at least 1 here.
  std::size_t found = std::string::npos, lastKey = b - 1;
  for (std::size_t i = b; i < e; ++i) {
    std::string k, old;
    if (!KeyLine(t.lines[i], k, old)) continue;
    lastKey = i;
    if (Fold(k) == want && found == std::string::npos) found = i;
  }
  if (found != std::string::npos) {
    std::string k, old;
    KeyLine(t.lines[found], k, old);
    // The key keeps the spelling it has in the file, whatever case the caller used.
    if (value) t.lines[found] = k + "=" + v;
    else t.lines.erase(t.lines.begin() + static_cast<std::ptrdiff_t>(found));
  } else if (value) {
    // Goes after the last key, not at the section's end: with keys at 5 and 6 and a blank line at
    // 7, the new key takes 7 and the blank line still separates the next section.
    t.lines.insert(t.lines.begin() + static_cast<std::ptrdiff_t>(lastKey + 1), key + "=" + v);
  }
}

}  // namespace

bool WriteProfileKeys(std::string_view file, std::string_view section,
                      const std::vector<std::pair<std::string, std::optional<std::string>>>& keys,
                      ProfileAccess access) {
  const std::string path = FileOrDefault(file);
  const std::string s0(Trim(section));
  bool bad = s0.empty() || s0.find(']') != std::string::npos || s0.find('\n') != std::string::npos;
  for (const auto& [k, v] : keys) {
    std::string_view kt = Trim(k);
    // Such keys would be read back as a heading, a comment or a different key. All are checked
    // before the file is loaded, so one bad key stops the whole batch.
    bad = bad || kt.empty() || kt.find('=') != std::string_view::npos || kt.find('\n') != std::string_view::npos ||
          kt.front() == '[' || kt.front() == ';' || kt.front() == '#';
  }
  if (bad) {
    SetError(kErrBadRecordDeclaration, "Niepoprawna nazwa sekcji lub klucza pliku " + path, path);
    return false;
  }
  std::lock_guard lock(g_mutex);
  ProfileText t = Load(path);
  std::vector<std::string> before = t.lines;
  for (const auto& [k, v] : keys) SetKey(t, s0, std::string(Trim(k)), v);
  struct stat st {};
  // Private access with mode 0640 leaves 0640 & 077 = 040, so the file is replaced even when no
  // line changed.
  const bool alreadyPrivate = access != ProfileAccess::Private ||
                              (::stat(path.c_str(), &st) == 0 && (st.st_mode & 077) == 0);
  if (t.lines == before && t.existed && alreadyPrivate) {
    ClearError();
    return true;
  }
  if (!Store(path, t, access)) {
    SetError(kErrAccessDenied, "Nie można zapisać pliku " + path, path);
    return false;
  }
  ClearError();
  return true;
}

bool WriteProfileKey(std::string_view file, std::string_view section, std::string_view key,
                     const std::optional<std::string_view>& value) {
  std::optional<std::string> v;
  if (value) v = std::string(*value);
  return WriteProfileKeys(file, section, {{std::string(key), v}});
}

}  // namespace runtime

// The default stands in only for a missing key; a key present with an empty value returns the
// empty text.
std::string GETINI(std::string_view section, std::string_view key, std::string_view defaultValue, std::string_view file) {
  return runtime::ReadProfileKey(file, section, key).value_or(std::string(defaultValue));
}

bool PUTINI(std::string_view section, std::string_view key, std::string_view value, std::string_view file) {
  return runtime::WriteProfileKey(file, section, key, value);
}

}  // namespace kv
