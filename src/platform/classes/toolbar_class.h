#pragma once
// ToolbarClass: the commands of the host's toolbar reaching a window. The host posts them to the
// window with the focus as events (EVENT::ToolbarInsert ... EVENT::ToolbarBottom); the toolbar
// attached to the window's manager turns each into what the window offers for it:
//
//   ToolbarClass toolbar;
//   toolbar.Init(*this);                                   // the window is open
//   toolbar.AddTarget(EVENT::ToolbarInsert, "?BUTTONDODAJ");
//   toolbar.SetList("?LISTA");                             // the moves go to the list
//   AddItem(toolbar);
//
// A command with a target presses that control as a person's click would (focus, then Accepted);
// the moves (top, page up, up, down, page down, bottom) move the list's highlighted row as the
// keys do (NewSelection). A command the window has no target for, or whose target is hidden or
// disabled, goes on to the window's own operations unchanged. The host asks Available() to show
// which of its buttons work for the window.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/classes/window_manager.h"

namespace kv::classes {

class ToolbarClass : public WindowComponent {
 public:
  void Init(WindowManager& manager);
  void AddTarget(int command, std::string_view label);
  void RemoveTarget(int command);
  void SetList(std::string_view label);
  // Whether the command does something in the window now.
  bool Available(int command) const;
  // The commands that do something now, in their order.
  std::vector<int> Commands() const;

  int TakeEvent() override;
  void Kill() override;

  static bool IsCommand(int event) { return event >= EVENT::ToolbarInsert && event <= EVENT::ToolbarBottom; }

 private:
  static bool IsMove(int command) { return command >= EVENT::ToolbarTop && command <= EVENT::ToolbarBottom; }
  const runtime::Control* Usable(std::string_view label) const;

  WindowManager* manager_ = nullptr;
  std::map<int, std::string> targets_;
  std::string list_;
};

}  // namespace kv::classes
