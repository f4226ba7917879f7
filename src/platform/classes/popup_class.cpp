/*
 * Keeps a menu as a flat list of items in display order, each with its nesting level, and finds
 * them by name. Ask turns the list into POPUP text, shows it, and maps the number answered back to
 * an item by counting the same list. The list order and the levels therefore decide both what is
 * shown and which action runs.
 */
#include "platform/classes/popup_class.h"

#include "platform/runtime/dialogs.h"
#include "platform/runtime/message.h"

namespace kv::classes {

void PopupClass::Init() { items_.clear(); }
void PopupClass::Kill() { items_.clear(); }

// Drops the blanks from the plain caption and, if the name is taken, tries numbers from 2 up: a
// third "Lista" becomes "Lista3". Submenu names count as taken too.
std::string PopupClass::UniqueName(const std::string& base) const {
  std::string name;
  for (char c : runtime::PlainCaption(base))
    if (c != ' ') name.push_back(c);
  if (!Find(name)) return name;
  for (int k = 2;; ++k)
    if (!Find(name + std::to_string(k))) return name + std::to_string(k);
}

void PopupClass::AddMenu(std::string_view menu) {
  for (const auto& m : runtime::ParseMenu(menu)) {
    Item i;
    i.text = m.text;
    i.level = m.level;
    i.separator = m.separator;
    i.submenu = m.submenu;
    i.disabled = m.disabled;
    i.checked = m.checked;
    if (!i.separator) i.name = UniqueName(i.text);
    items_.push_back(std::move(i));
  }
}

std::string PopupClass::AddItem(std::string_view text, std::string_view name) {
  Item i;
  i.text = std::string(text);
  // A name given by the caller is used unchecked; if it repeats an earlier one, Find answers the
  // earlier item.
  i.name = name.empty() ? UniqueName(i.text) : std::string(name);
  items_.push_back(i);
  return i.name;
}

void PopupClass::AddSeparator() {
  Item i;
  i.separator = true;
  items_.push_back(i);
}

// Separators have no name and are passed over. The pointer points into items_, so it holds only
// until items are added or cleared.
PopupClass::Item* PopupClass::Find(std::string_view name) {
  for (auto& i : items_)
    if (!i.separator && i.name == name) return &i;
  return nullptr;
}
// The cast is harmless because the other overload changes nothing itself.
const PopupClass::Item* PopupClass::Find(std::string_view name) const { return const_cast<PopupClass*>(this)->Find(name); }

void PopupClass::SetItemEnable(std::string_view name, bool enabled) {
  if (Item* i = Find(name)) i->disabled = !enabled;
}
void PopupClass::SetItemCheck(std::string_view name, bool checked) {
  if (Item* i = Find(name)) i->checked = checked;
}
bool PopupClass::ItemEnabled(std::string_view name) const {
  const Item* i = Find(name);
  return i && !i->disabled;
}
bool PopupClass::ItemChecked(std::string_view name) const {
  const Item* i = Find(name);
  return i && i->checked;
}

void PopupClass::AddItemMimic(std::string_view name, runtime::Window& window, std::string_view label) {
  if (Item* i = Find(name)) {
    std::string l(label);
    // The window is held by reference and must outlive the action. The label is copied, since the
    // caller's view may be gone by then, and its number is looked up only when the item is chosen.
    i->action = [&window, l] { window.UserPress(window.Number(l)); };
  }
}

void PopupClass::AddItemEvent(std::string_view name, runtime::Window& window, int event, std::string_view label) {
  if (Item* i = Find(name)) {
    std::string l(label);
    i->action = [&window, event, l] { window.Post(event, l.empty() ? 0 : window.Number(l)); };
  }
}

std::string PopupClass::MenuText() const {
  std::string out;
  int level = 0;
  for (std::size_t k = 0; k < items_.size(); ++k) {
    const Item& i = items_[k];
    // An item at a lower level than the last closes the submenus in between. "Nowy", a submenu
    // "Widok" and its "Lista" at level 1 give "Nowy|{Widok|Lista}", the last brace coming from the
    // loop after the items.
    while (level > i.level) {
      out += "}";
      --level;
    }
    if (!out.empty()) out += "|";
    if (i.separator) out += "-";
    else if (i.submenu) out += "{" + i.text;
    else out += std::string(i.disabled ? "~" : "") + (i.checked ? "+" : "") + i.text;
    if (i.submenu) ++level;
  }
  while (level-- > 0) out += "}";
  return out;
}

std::string PopupClass::Ask() {
  int chosen = POPUP(MenuText());
  if (!chosen) return {};
  int number = 0;
  for (auto& i : items_) {
    // Separators and submenu headings take no number, but disabled items do. With Nowy, a
    // separator, the submenu Widok and its item Lista, the answer 2 means Lista.
    if (i.separator || i.submenu) continue;
    if (++number != chosen) continue;
    if (i.action) i.action();
    return i.name;
  }
  return {};
}

std::vector<std::string> PopupClass::Names() const {
  std::vector<std::string> out;
  for (const auto& i : items_)
    if (!i.separator && !i.submenu) out.push_back(i.name);
  return out;
}

}  // namespace kv::classes
