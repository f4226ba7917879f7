#pragma once
// The window shell: what every dialog window of the library does around its own logic.
//
// A window procedure derives its window from ShellWindow, names itself (procedure name, layout,
// help topic, which of the two keyboard helpers it uses) and overrides what is its own:
//
//   class PdfKonfigWindow : public ShellWindow {
//    public:
//     PdfKonfigWindow() : ShellWindow({.procedure = "PdfKonfig", .module = "kolva186",
//                                      .layout = "PdfKonfig", .helpTopic = "kar_art.htm"}) {}
//    protected:
//     void LoadData() override;           // the window's own data, once it is open
//     int TakeAccepted() override;        // its buttons; calls ShellWindow::TakeAccepted()
//   };
//   std::uint8_t PDFKONFIG() { PdfKonfigWindow w; GLOBALRESPONSE = w.Run(); return w.result; }
//
// Opening (Init), in this order: the procedure name goes to the error manager in use; the caller's
// GLOBALREQUEST becomes the window's request, the toolbar object is attached to the window manager
// (a window gives it its targets and its list, `toolbar`) and GLOBALREQUEST and GLOBALRESPONSE are cleared; the
// window's tables are opened (OpenFiles); the window opens and loads its data (LoadData); the keys
// Alt alone, Shift+F10 and Ctrl+Shift+F10 are alerted; the window takes its last position (and size,
// when the user can resize it) from the INI manager in use under its procedure name; it joins the shared tooltip object when
// GLO:TOOLTIPTYPE is 2; the help object opens on GLO:LOCALPATH\velpom.chm with the window's topic;
// the focus highlight and the key navigation start (those the window uses).
//
// Closing (Kill), in this order: the window manager's own Kill; the tables are closed; the window
// leaves the tooltip object; its position and size are stored when it had opened; the procedure
// name is cleared; the help object is released.
//
// Events: Alt pressed alone becomes F10 on the process's first thread; notification "102" switches
// the tooltip object by GLO:TipType and GLO:TipLink; the help topic is set again whenever the window
// gains the focus and on the host's user event 2 (which also makes the window the active one);
// every event goes to the focus highlight and then to the key navigation, and a key the navigation
// handled goes no further.
#include <cstdint>
#include <string>

#include "frame/key_navigation.h"
#include "platform/classes/styling.h"
#include "platform/classes/toolbar_class.h"
#include "platform/classes/tooltip_class.h"
#include "platform/classes/window_manager.h"
#include "platform/help/help.h"

namespace kv {

// The theme state of the library's windows ($PXPGlobal). The windows join the one shared tooltip
// object ($XTOOLTIP) that the module's start-up makes: XTOOLTIP() of frame/lifecycle.h.
classes::PXPGlobalClass& PXPGlobal();

struct ShellOptions {
  std::string procedure;  // "ExecRap": error manager, INI section, automation
  std::string module;     // layout module "kolva186"
  std::string layout;     // the window in the module
  std::string helpTopic;  // "" none
  bool keyNavigation = true;
  bool focusHighlight = true;
};

class ShellWindow : public classes::WindowManager {
 public:
  explicit ShellWindow(ShellOptions options);
  ~ShellWindow() override;

  int Init() override;
  int Kill() override;
  int TakeEvent() override;
  int TakeWindowEvent() override;

  const ShellOptions& Options() const { return options_; }
  const help::tagHTMLHelp& Help() const { return help_; }
  void SetHelpTopic(std::string topic);

 protected:
  // What the window adds to the standard opening and closing.
  virtual void OpenFiles() {}
  virtual void CloseFiles() {}
  virtual void LoadData() {}

  // The standard opening in three parts, for windows whose own steps come between them.
  // Part one: procedure name, window manager start, request and response cleared.
  int OpenFirst();
  // Opens the window from the layout; false (the window refused) when the layout cannot be read.
  bool OpenLayout();
  // Part two: alerted keys, position, tooltip, alerts, help object; `styled` false for a hidden
  // (silent) window, which takes its position only.
  void OpenRest(bool styled = true);
  // Part three: the focus highlight and the key navigation.
  void StartHelpers();
  // The window's last position from the INI manager in use, under its procedure name; the size as
  // well when the user can resize the window.
  void RestorePlacement();

  KeyNavigationClass navigation;
  FocusHighlightClass highlight;
  // The host's toolbar commands: with no target nor list given they go on to the window unchanged.
  classes::ToolbarClass toolbar;

 private:
  ShellOptions options_;
  help::tagHTMLHelp help_;
  classes::PXPWINDOWCLASS styling_;
  bool named_ = false;
  bool toolbarAttached_ = false;
  bool inTooltip_ = false;
  bool navigationStarted_ = false;
  bool highlightStarted_ = false;
};

}  // namespace kv
