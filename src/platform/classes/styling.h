#pragma once
// The styling components of windows.
//
// PXPWINDOWCLASS and PXPGlobalClass (the theme of windows) keep their interface and draw nothing:
// windows take the desktop's own look. JNDSPLITMANAGERCLASS (splitters) and POTASKPANELCLASS /
// LOCEXPLORERPANELCLASS (panels of groups and tasks) are working components over the runtime's
// controls: a splitter moves the controls on its two sides, a panel is a tree list of groups and
// their tasks.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/classes/window_manager.h"

namespace kv::classes {

// The theme state shared by the windows ($PXPGlobal).
struct PXPGlobalClass {
  bool ThemeActive = false;
  std::string Theme;
};

class PXPWINDOWCLASS {
 public:
  void Init(runtime::Window& window, PXPGlobalClass& global);
  // Controls of this kind keep their own colours (the library leaves lists, kind 14, alone).
  void IgnoreControlKind(runtime::ControlKind kind);
  bool Ignores(runtime::ControlKind kind) const;
  void Kill();
  bool Initialised() const { return window_ != nullptr; }

 private:
  runtime::Window* window_ = nullptr;
  PXPGlobalClass* global_ = nullptr;
  std::set<runtime::ControlKind> ignored_;
};

class JNDSPLITMANAGERCLASS : public WindowComponent {
 public:
  void Init(runtime::Window& window);
  // `splitter` divides the window: when `vertical`, the controls `before` lie on its left and
  // `after` on its right (else above and below). Moving it widens one side and narrows the other;
  // no control gets narrower than 10 units.
  void AddSplit(std::string_view splitter, bool vertical, std::vector<std::string> before,
                std::vector<std::string> after);
  // Moves the splitter to x (vertical) or y; answers where it is (the move may be cut short).
  int SetPosition(std::string_view splitter, int position);
  int Position(std::string_view splitter) const;
  // Dragging the splitter with the mouse moves it.
  int TakeEvent() override;
  void Kill() override;

 private:
  struct Split {
    std::string splitter;
    bool vertical = true;
    std::vector<std::string> before, after;
  };
  runtime::Window* window_ = nullptr;
  std::vector<Split> splits_;
};

// A panel of groups, each with its tasks, shown in a tree list of the window.
class POTASKPANELCLASS : public WindowComponent {
 public:
  void Init(runtime::Window& window, std::string_view list);
  int AddGroup(std::string_view caption, std::string_view icon = {});
  int AddTask(int group, std::string_view caption, std::string_view icon = {});
  void SetGroupExpanded(int group, bool expanded);
  // The task the person chose last: its caption and number ("" and 0 before any).
  const std::string& ChosenTask() const { return chosenText_; }
  int ChosenTaskNumber() const { return chosen_; }
  // A task row chosen makes it the chosen task; a group row taken opens or closes the group.
  int TakeEvent() override;
  void Kill() override;

 private:
  struct Entry {
    bool group = false;
    int group_number = 0;
    std::string caption, icon;
    bool expanded = true;
  };
  void Refresh();
  int IconNumber(const std::string& icon);
  runtime::Window* window_ = nullptr;
  std::string list_;
  std::vector<Entry> entries_;  // groups followed by their tasks
  std::vector<int> rows_;       // entry of each row shown
  std::map<std::string, int> icons_;
  int chosen_ = 0;
  std::string chosenText_;
};

class LOCEXPLORERPANELCLASS : public POTASKPANELCLASS {};

}  // namespace kv::classes
