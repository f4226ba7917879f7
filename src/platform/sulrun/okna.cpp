/*
 * Keeps a process-wide list of open window names, in the order registered, behind one mutex. Names
 * are trimmed and compared by folded key, while the list keeps the spelling first given.
 */
#include "platform/sulrun/okna.h"

#include <algorithm>
#include <mutex>

#include "platform/sulrun/text.h"

namespace kv::sulrun {
namespace {

std::mutex g_mutex;
// Callers hold g_mutex for as long as they use the reference.
std::vector<std::string>& Names() {
  static std::vector<std::string> names;
  return names;
}

}  // namespace

void ZAREJESTRUJOKNO(std::string_view name) {
  const std::string n(Trimmed(name));
  if (n.empty()) return;
  std::lock_guard lock(g_mutex);
  // Registering "Kontr" and then "KONTR" leaves one entry.
  for (const auto& open : Names())
    if (FoldedKey(open) == FoldedKey(n)) return;
  Names().push_back(n);
}

void SKASUJOKNO(std::string_view name) {
  const std::string key = FoldedKey(Trimmed(name));
  std::lock_guard lock(g_mutex);
  auto& names = Names();
  names.erase(std::remove_if(names.begin(), names.end(), [&](const std::string& n) { return FoldedKey(n) == key; }),
              names.end());
}

bool OKNOOTWARTE(std::string_view name) {
  const std::string key = FoldedKey(Trimmed(name));
  std::lock_guard lock(g_mutex);
  for (const auto& n : Names())
    if (FoldedKey(n) == key) return true;
  return false;
}

std::vector<std::string> OtwarteOkna() {
  std::lock_guard lock(g_mutex);
  // Copied while the lock is still held, so the caller gets a snapshot.
  return Names();
}

}  // namespace kv::sulrun
