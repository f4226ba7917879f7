/*
 * Translates key codes to and from their written names and remembers the last key code of each
 * thread. KeyFromName peels modifiers off the front of the text and leaves the rest to BaseKey,
 * while KeyName builds the text from the modifier bits and the low byte. Both use the table
 * kNames.
 */
#include "platform/runtime/events.h"

#include <cctype>
#include <utility>

namespace kv {
namespace {

thread_local int t_keycode = 0;

// Read in both directions, and the first match wins. A word here is also what KeyName writes, so
// spellings that are only accepted, such as "escape", stand in BaseKey instead.
const std::pair<const char*, int> kNames[] = {
    {"Tab", KEY::Tab},         {"Enter", KEY::Enter},       {"Esc", KEY::Esc},         {"Space", KEY::Space},
    {"Backspace", KEY::Backspace}, {"PgUp", KEY::PageUp},   {"PgDn", KEY::PageDown},   {"End", KEY::End},
    {"Home", KEY::Home},       {"Left", KEY::Left},         {"Up", KEY::Up},           {"Right", KEY::Right},
    {"Down", KEY::Down},       {"Insert", KEY::Insert},     {"Delete", KEY::Delete},   {"Multiply", KEY::Multiply},
    {"Plus", KEY::Plus},       {"Minus", KEY::Minus},       {"Divide", KEY::Divide},   {"Shift", KEY::ShiftKey},
    {"Ctrl", KEY::CtrlKey},    {"Alt", KEY::AltKey},        {"MouseLeft", KEY::MouseLeft},
    {"MouseRight", KEY::MouseRight}, {"MouseLeft2", KEY::MouseLeft2},
};

std::string Lower(std::string_view s) {
  std::string out(s);
  for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

int BaseKey(std::string_view name) {
  if (name.size() == 1) {
    char c = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    // The codes of letters and digits equal their upper-case ASCII characters, so the character
    // itself is the result.
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c;
    if (c == '+') return KEY::Plus;
    if (c == '-') return KEY::Minus;
    if (c == '*') return KEY::Multiply;
    return 0;
  }
  std::string l = Lower(name);
  if (l.size() >= 2 && l.size() <= 3 && l[0] == 'f') {
    int n = 0;
    for (std::size_t i = 1; i < l.size(); ++i) {
      if (!std::isdigit(static_cast<unsigned char>(l[i]))) return 0;
      n = n * 10 + (l[i] - '0');
    }
    // F1 is 112 and the others follow without gaps: "F9" gives 112 + 9 - 1 = 120.
    return n >= 1 && n <= 24 ? KEY::F1 + n - 1 : 0;
  }
  for (const auto& [word, key] : kNames)
    if (Lower(word) == l) return key;
  // The keypad's keys: "KP+", "KP-", "KP*", "KP/".
  if (l == "kp+") return KEY::Plus;
  if (l == "kp-") return KEY::Minus;
  if (l == "kp*") return KEY::Multiply;
  if (l == "kp/") return KEY::Divide;
  if (l == "escape") return KEY::Esc;
  if (l == "return") return KEY::Enter;
  return 0;
}

}  // namespace

int KeyFromName(std::string_view name) {
  int mods = 0;
  for (;;) {
    std::size_t plus = name.find('+');
    // A plus at the very end is the key, not a separator. "Ctrl++" loses "Ctrl+" and leaves "+",
    // and "KP+" goes whole to BaseKey.
    if (plus == std::string_view::npos || plus == name.size() - 1) break;
    std::string mod = Lower(name.substr(0, plus));
    if (mod == "shift") mods |= KEY::Shift;
    else if (mod == "ctrl") mods |= KEY::Ctrl;
    else if (mod == "alt") mods |= KEY::Alt;
    else return 0;
    name.remove_prefix(plus + 1);
  }
  int base = BaseKey(name);
  if (!base) return 0;
  // "Alt" gives 1024 + 18 = 1042, whereas "Ctrl+Alt" keeps the plain key 18 with the Ctrl bit.
  if (base == KEY::AltKey && !mods) return KEY::AltAlone;  // "Alt" alone
  return base | mods;
}

std::string KeyName(int key) {
  std::string out;
  if (key & KEY::Ctrl) out += "Ctrl+";
  if (key & KEY::Alt) out += "Alt+";
  if (key & KEY::Shift) out += "Shift+";
  // For 592 the Ctrl bit (512) is set and the low byte is 80, 'P', which gives "Ctrl+P".
  int base = key & 0xFF;
  // Tested before the table, which would otherwise turn 1042 into "Alt+Alt".
  if (key == KEY::AltAlone) return "Alt";
  if (base >= KEY::F1 && base <= KEY::F1 + 23) return out + "F" + std::to_string(base - KEY::F1 + 1);
  if ((base >= 'A' && base <= 'Z') || (base >= '0' && base <= '9')) return out + static_cast<char>(base);
  for (const auto& [word, k] : kNames)
    if (k == base) return out + word;
  return out + std::to_string(base);
}

int KEYCODE() { return t_keycode; }
void SETKEYCODE(int key) { t_keycode = key; }

}  // namespace kv
