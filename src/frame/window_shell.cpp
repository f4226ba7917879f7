/*
 * Runs the common life of a dialog window around the platform's window manager: opening, events
 * and closing. Init calls the opening parts in a fixed order, and a derived window may call the
 * same parts with its own steps between them. Flags record what was really started, so that Kill
 * undoes just that and TakeEvent skips helpers that are not running. The error and INI managers
 * are looked up at each use and may be absent; their steps are then left out.
 */
#include "frame/window_shell.h"

#include "frame/lifecycle.h"
#include "platform/classes/error_class.h"
#include "platform/classes/ini_class.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/application.h"
#include "platform/runtime/events.h"

namespace kv {

namespace {

constexpr const char* kHelpFile = "velpom.chm";

std::string HelpFilePath() {
  std::string folder = kelda::GLO.LOCALPATH.clip();
  return folder + "\\" + kHelpFile;
}

}  // namespace

classes::PXPGlobalClass& PXPGlobal() {
  static classes::PXPGlobalClass global;
  return global;
}

ShellWindow::ShellWindow(ShellOptions options) : options_(std::move(options)) {}

ShellWindow::~ShellWindow() = default;

void ShellWindow::SetHelpTopic(std::string topic) {
  // The topic is stored as well as set, because gaining the focus sets it again from the options;
  // otherwise the old topic would return.
  options_.helpTopic = std::move(topic);
  help_.SetTopic(options_.helpTopic);
}

int ShellWindow::OpenFirst() {
  if (classes::ErrorClass* errors = ActiveErrorClass()) {
    errors->SetProcedureName(options_.procedure);
    named_ = true;
    Errors = errors;
  }
  // The request must be taken before the globals are cleared below, or the window would see 0
  // instead of what its caller asked for.
  Request = kelda::GLOBALREQUEST;
  // A non-zero answer ends the opening here: the toolbar is not attached and the caller's request
  // stays in the global.
  if (int rv = classes::WindowManager::Init()) return rv;
  toolbar.Init(*this);
  if (!toolbarAttached_) AddItem(toolbar);  // a window run again keeps it once
  toolbarAttached_ = true;
  kelda::GLOBALREQUEST = 0;
  kelda::GLOBALRESPONSE = 0;
  return classes::Benign;
}

bool ShellWindow::OpenLayout() {
  if (!Open(options_.module, options_.layout)) return false;
  window->SetProcedure(options_.procedure);
  return true;
}

void ShellWindow::OpenRest(bool styled) {
  if (styled && PXPGlobal().ThemeActive) {
    styling_.IgnoreControlKind(runtime::ControlKind::List);
    styling_.Init(*window, PXPGlobal());
  }
  if (styled) {
    window->SetAlert(KEY::AltAlone);
    window->SetAlert(KEY::Shift + KEY::F10);
    window->SetAlert(KEY::Ctrl + KEY::Shift + KEY::F10);
  }
  RestorePlacement();
  // A hidden window stops here, with its position restored but no tooltip, alerts or help object.
  if (!styled) return;
  if (kelda::GLO.TOOLTIPTYPE == 2) {
    XTOOLTIP().AddWindow(*window);
    inTooltip_ = true;
  }
  SetAlerts();
  help_.Init(HelpFilePath());
  if (!options_.helpTopic.empty()) help_.SetTopic(options_.helpTopic);
}

void ShellWindow::RestorePlacement() {
  classes::INIClass* ini = ActiveIniClass();
  if (!ini) return;
  // A resizable window takes position and size together from its stored section.
  if (window->Spec().resize) {
    ini->Fetch(options_.procedure, *window);
    return;
  }
  // A window the user cannot resize keeps the size its program gave it: a size stored by another
  // form of the window (the launch window's compact form) or by an older layout would cut it off
  // or leave it half empty.
  if (const auto stored = ini->FetchPlacement(options_.procedure))
    window->SetPosition(stored->x, stored->y, window->Width(), window->Height());
}

void ShellWindow::StartHelpers() {
  if (options_.focusHighlight) {
    highlight.Init(*window, FocusHighlightClass::Standard());
    highlightStarted_ = true;
  }
  if (options_.keyNavigation) {
    navigation.Init(*window, 0);
    navigationStarted_ = true;
  }
}

int ShellWindow::Init() {
  if (int rv = OpenFirst()) return rv;
  OpenFiles();
  // The tables are already open when the layout fails; data, placement and helpers are not yet
  // touched, since they need the window.
  if (!OpenLayout()) return classes::Fatal;
  LoadData();
  OpenRest();
  StartHelpers();
  return classes::Benign;
}

int ShellWindow::Kill() {
  // A non-zero answer leaves at once, so none of the steps below run. After a normal return the
  // window object is still used, to leave the tooltip and to store the placement.
  if (int rv = classes::WindowManager::Kill()) return rv;
  CloseFiles();
  if (inTooltip_) {
    XTOOLTIP().RemoveWindow(*window);
    inTooltip_ = false;
  }
  styling_.Kill();
  if (Opened())
    if (classes::INIClass* ini = ActiveIniClass()) ini->Update(options_.procedure, *window);
  // The name is cleared only when this window set it, so a window that got no error manager at
  // opening leaves the name alone.
  if (named_) {
    if (classes::ErrorClass* errors = ActiveErrorClass()) errors->SetProcedureName({}, true);
    named_ = false;
  }
  help_.Kill();
  return classes::Benign;
}

int ShellWindow::TakeEvent() {
  // The highlight comes first so that it also sees the keys which the navigation then keeps from
  // the window manager.
  if (highlightStarted_) highlight.TakeEvent();
  if (navigationStarted_ && navigation.TakeEvent()) return classes::Notify;
  return classes::WindowManager::TakeEvent();
}

int ShellWindow::TakeWindowEvent() {
  // The code is read once, before the base handles the event, and the checks after that call rely
  // on this copy.
  const int event = window->EventCode();
  if (event == EVENT::AlertKey && KEYCODE() == KEY::AltAlone && runtime::IsMainThread()) window->PressKey(KEY::F10);
  if (event == EVENT::Notify && window->NotifyCode() == "102") {
    // The shared tooltip object follows the host's choice of tooltips.
    const int type = kelda::GLO.TIPTYPE;
    // Type 0 switches the tooltips off even with an empty link; types 1 and 2 need a link. Type 2
    // with an empty link, or type 3, leaves the present state as it is.
    if (type == 0) {
      XTOOLTIP().Deactivate();
      XTOOLTIP().SetTooltipType(0);
    } else if ((type == 1 || type == 2) && !kelda::GLO.TIPLINK.empty()) {
      XTOOLTIP().Activate();
      XTOOLTIP().SetTooltipType(type);
    }
  }
  const int rv = classes::WindowManager::TakeWindowEvent();
  if (event == EVENT::GainFocus) help_.SetTopic(options_.helpTopic);
  if (event == EVENT::User + 1) {
    window->Activate();
    help_.SetTopic(options_.helpTopic);
  }
  return rv;
}

}  // namespace kv
