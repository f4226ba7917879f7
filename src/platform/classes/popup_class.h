#pragma once
// PopupClass: a pop-up menu a window shows on demand (a right click, a button). Items have names;
// choosing one can press a control of the window or post an event, as if the person had done it.
//
//   PopupClass menu;
//   menu.AddMenu("&Nowy|&Usuń|-|{Widok|Lista|Drzewo}");   // names: "Nowy", "Usuń", "Lista", "Drzewo"
//   menu.AddItemMimic("Usuń", *window, "?USUN");
//   menu.SetItemEnable("Usuń", prawoUsuwania);
//   std::string chosen = menu.Ask();                      // "" when nothing was chosen
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/window.h"

namespace kv::classes {

class PopupClass {
 public:
  void Init();
  void Kill();

  // Adds the items of a menu text as POPUP reads it; an item's name is its text without "&" and
  // blanks (a repeated name gets a number: "Lista2").
  void AddMenu(std::string_view menu);
  // Adds one item at the end; answers its name.
  std::string AddItem(std::string_view text, std::string_view name = {});
  void AddSeparator();

  void SetItemEnable(std::string_view name, bool enabled);
  void SetItemCheck(std::string_view name, bool checked);
  bool ItemEnabled(std::string_view name) const;
  bool ItemChecked(std::string_view name) const;
  // Choosing the item presses the window's control (a button, a check box) or posts an event.
  void AddItemMimic(std::string_view name, runtime::Window& window, std::string_view label);
  void AddItemEvent(std::string_view name, runtime::Window& window, int event, std::string_view label = {});

  // Shows the menu and answers the chosen item's name ("" none), after doing what the item does.
  std::string Ask();
  std::vector<std::string> Names() const;
  // The menu as POPUP reads it.
  std::string MenuText() const;

 private:
  struct Item {
    std::string text, name;
    int level = 0;
    bool separator = false, submenu = false, disabled = false, checked = false;
    std::function<void()> action;
  };
  Item* Find(std::string_view name);
  const Item* Find(std::string_view name) const;
  std::string UniqueName(const std::string& base) const;
  std::vector<Item> items_;
};

}  // namespace kv::classes
