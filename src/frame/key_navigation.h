#pragma once
// Two helpers that the library's dialog windows embed for data entry from the keyboard:
//
//   KeyNavigationClass   Enter and the arrow keys move between controls as Tab and Shift+Tab do
//                        (Enter in a multi-line text stays a new line); a window may give explicit
//                        Tab pairs and leave chosen controls alone
//   FocusHighlightClass  the control with the focus gets a pale-yellow background (options: bold
//                        text, a box around it, an indicator character to its left) and is put back
//                        as it was when the focus leaves
//
// A window owns one object of each for its life and calls them from its window manager:
//
//   Init:       highlight.Init(window, FocusHighlightClass::Standard()); navigation.Init(window, 0);
//   TakeEvent:  highlight.TakeEvent(); if (navigation.TakeEvent()) return Level::Notify;
#include <cstdint>
#include <string>
#include <vector>

namespace kv::runtime {
class Window;
}

namespace kv {

class KeyNavigationClass {
 public:
  struct TabStop {
    std::int32_t CT = 0;      // Tab on this control ...
    std::int32_t NEXTCT = 0;  // ... goes to this one, and Shift+Tab here goes back
  };

  KeyNavigationClass() = default;
  virtual ~KeyNavigationClass() = default;
  KeyNavigationClass(const KeyNavigationClass&) = delete;
  KeyNavigationClass& operator=(const KeyNavigationClass&) = delete;

  // Alerts the navigation keys of every control of `window` in its slots 249-255 (keys a window
  // alerted in lower slots stay). `listsKeepLeftRight` 1 leaves Left and Right to lists and drop
  // lists; the library's windows pass 0.
  virtual void Init(runtime::Window& window, std::uint8_t listsKeepLeftRight = 0);
  // 1 when the window's current event was a navigation key, now handled: the window manager must
  // not see it.
  virtual std::uint8_t TakeEvent();
  // Feeds a key to the window as if typed.
  void SendKey(std::int32_t key);

  std::vector<std::int16_t> EXCLUDEDCONTROL;
  std::vector<TabStop> NEXTTABSTOPCONTROLQ;
  std::uint8_t INITED = 0;

 private:
  bool Excluded(int control) const;
  runtime::Window* window_ = nullptr;
};

// The options of the focus highlight, in the order of Init's fields; the class keeps them as its own
// public fields (window procedures read `highlight.BACKGROUNDCOLOR` and the others).
struct FocusHighlightOptions {
  std::uint8_t CHANGECOLOR = 1;
  std::int32_t BACKGROUNDCOLOR = 0;
  std::uint8_t USEBOLDTEXT = 0;
  std::int32_t BACKGROUNDCOLORREQUIRED = 0;
  std::uint8_t DISPLAYBOX = 0;
  std::int32_t BOXFILLCOLOR = 0;
  std::int32_t BOXBORDERCOLOR = 0;
  std::int16_t BOXSIZE = 2;
  std::int32_t BOXFILLCOLORREQUIRED = 0;
  std::int32_t BOXBORDERCOLORREQUIRED = 0;
  std::uint8_t DISPLAYINDICATOR = 0;
  std::int32_t INDICATORCOLOR = 0;
  std::string INDICATORCHARACTER;
  std::int16_t INDICATOROFFSET = 8;
};

class FocusHighlightClass : public FocusHighlightOptions {
 public:
  using Options = FocusHighlightOptions;
  // The options every highlighting window of the library passes: pale-yellow background only.
  static Options Standard();

  FocusHighlightClass() = default;
  virtual ~FocusHighlightClass() = default;
  FocusHighlightClass(const FocusHighlightClass&) = delete;
  FocusHighlightClass& operator=(const FocusHighlightClass&) = delete;

  // Stores the options and excludes the kinds of controls that take no typed input.
  virtual void Init(runtime::Window& window, const Options& options);
  // Follows the focus: a control that got the focus, a tab change, a maximized window.
  virtual void TakeEvent();
  // Puts the highlighted control back as it was.
  virtual void Erase();
  virtual void Draw(std::int32_t control);
  virtual std::uint8_t CanHighlight(std::int32_t control);
  void AddExcludedType(std::int16_t kind);

  std::int32_t SCFIELD = 0;
  std::int32_t SCCOLOR = 0;
  std::int32_t SCSTYLE = 0;
  std::int32_t SCPCOLOR = 0;
  std::int16_t SCX = 0, SCY = 0, SCW = 0, SCH = 0;
  std::vector<std::int16_t> EXCLUDEDCONTROLTYPE;

 private:
  bool RequiredColours(std::int32_t control) const;
  runtime::Window* window_ = nullptr;
  int savedWeight_ = 0;
};

}  // namespace kv
