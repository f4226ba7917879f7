/*
 * Keeps settings as keys of named sections in a profile file, and stores a window's placement as
 * five keys of one section. Reads by key go through TryFetch and the placement calls go through
 * the virtual FetchPlacement and UpdatePlacement, so a derived manager that overrides these also
 * changes the plain Fetch and the window overloads. The mutex guards the file name alone: FileName
 * answers a copy and releases the lock before the file is touched.
 */
#include "platform/classes/ini_class.h"

#include <algorithm>

#include "platform/runtime/layout_file.h"
#include "platform/runtime/profile.h"
#include "platform/runtime/window.h"

namespace kv::classes {

INIClass::INIClass() = default;
INIClass::~INIClass() = default;

void INIClass::Init(std::string_view fileName, int /*nvType*/, int /*nvDriver*/) {
  std::lock_guard lock(mutex_);
  file_ = std::string(fileName);
}

void INIClass::Kill() {}

std::string INIClass::FileName() const {
  std::lock_guard lock(mutex_);
  // The mutex is not recursive, so code that already holds it must not call FileName.
  return file_.empty() ? runtime::DefaultProfileFile() : file_;
}

std::optional<std::string> INIClass::TryFetch(std::string_view section, std::string_view key) const {
  return runtime::ReadProfileKey(FileName(), section, key);
}

std::string INIClass::Fetch(std::string_view section, std::string_view key, std::string_view defaultValue) const {
  // The default stands in for nullopt only; an empty string from TryFetch is answered as it is.
  return TryFetch(section, key).value_or(std::string(defaultValue));
}

bool INIClass::Update(std::string_view section, std::string_view key, std::string_view value) {
  return runtime::WriteProfileKey(FileName(), section, key, value);
}

std::optional<WindowPlacement> INIClass::FetchPlacement(std::string_view procedure) const {
  auto number = [&](const char* key) -> std::optional<long long> {
    auto v = TryFetch(procedure, key);
    return v ? layout::ParseInteger(*v) : std::nullopt;
  };
  auto x = number("XPos"), y = number("YPos"), w = number("Width"), h = number("Height");
  // All four numbers are needed and the size must be positive, so a section with XPos, YPos and
  // Width but no Height counts as no placement.
  if (!x || !y || !w || !h || *w <= 0 || *h <= 0) return std::nullopt;
  // Limits the value while it is still a long long, so the cast to int cannot overflow: 5000000000
  // becomes 100000.
  auto clamp = [](long long v) { return static_cast<int>(std::max(-100000LL, std::min(100000LL, v))); };
  WindowPlacement p{clamp(*x), clamp(*y), clamp(*w), clamp(*h), false};
  std::string m = Fetch(procedure, "Maximize", "Nie");
  // The comparison is exact, so "tak" in lower case reads as not maximized.
  p.maximized = m == "Tak" || m == "1" || m == "Yes";
  return p;
}

bool INIClass::UpdatePlacement(std::string_view procedure, const WindowPlacement& p) {
  return runtime::WriteProfileKeys(FileName(), procedure,
                                   {{"XPos", std::to_string(p.x)},
                                    {"YPos", std::to_string(p.y)},
                                    {"Width", std::to_string(p.width)},
                                    {"Height", std::to_string(p.height)},
                                    {"Maximize", std::string(p.maximized ? "Tak" : "Nie")}});
}

void INIClass::Fetch(std::string_view procedure, runtime::Window& window) const {
  auto p = FetchPlacement(procedure);
  if (!p) return;
  window.SetPosition(p->x, p->y, p->width, p->height);
  // The stored position and size are set before the window is maximized.
  if (p->maximized) window.SetMaximized(true);
}

bool INIClass::Update(std::string_view procedure, const runtime::Window& window) {
  return UpdatePlacement(procedure,
                         WindowPlacement{window.X(), window.Y(), window.Width(), window.Height(), window.Maximized()});
}

}  // namespace kv::classes
