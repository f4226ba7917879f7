#pragma once
// WindowResizeClass: keeps a window's controls in their places when the window changes its size
// (the person draws its frame, maximises it, or it takes a stored size from the INI manager).
//
//   WindowResizeClass resizer;
//   resizer.Init(*this, WindowResizeClass::Resize);  // the window is open, before INIClass::Fetch
//   resizer.SetStrategy("?BUTTON4", Anchor::End, Anchor::End, Size::Fixed, Size::Fixed);
//   AddItem(resizer);
//
// Init takes the window's size and its controls' places as the design (the layout's, or what the
// program made of them before). From then on every control is placed from its design place: by the
// window's strategy (Resize: positions and sizes grow in proportion; Spread: positions move in
// proportion and sizes stay; Fixed: nothing moves), or by a strategy of its own per axis. Controls
// are never laid out for a window smaller than the design (SetMinimumSize changes that).
#include <map>
#include <string>
#include <string_view>

#include "platform/classes/window_manager.h"

namespace kv::classes {

class WindowResizeClass : public WindowComponent {
 public:
  enum Strategy { Resize, Spread, Fixed };
  // Where a control stays along one axis: at its distance from the window's left (top) edge, from
  // its right (bottom) edge, at its place from the middle, or at its place in proportion.
  enum class Anchor { Start, End, Center, Proportional };
  // Its width (height) along that axis: as in the layout, in proportion, or growing with the window
  // so that its far edge keeps its distance from the window's edge.
  enum class Size { Fixed, Proportional, Stretch };

  void Init(WindowManager& manager, Strategy strategy = Resize);
  void SetStrategy(std::string_view label, Anchor x, Anchor y, Size width, Size height);
  void SetMinimumSize(int width, int height);
  // Lays the controls out for the window's present size (done by itself on every event after a
  // change of the size).
  void Apply();

  int TakeEvent() override;
  void Kill() override;

 private:
  struct Place {
    int x = 0, y = 0, width = 0, height = 0;
  };
  struct Rule {
    Anchor x, y;
    Size width, height;
  };
  Rule RuleOf(int control) const;

  WindowManager* manager_ = nullptr;
  Strategy strategy_ = Resize;
  int designWidth_ = 0, designHeight_ = 0, minWidth_ = 0, minHeight_ = 0;
  int laidWidth_ = 0, laidHeight_ = 0;  // the size the controls were last laid out for
  std::map<int, Place> design_;         // each control's place in the layout's size
  std::map<int, Rule> rules_;
};

}  // namespace kv::classes
