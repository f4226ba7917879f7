#pragma once
// WindowManager: the base of every window procedure's window. A window derives from it and
// overrides the operations it needs; each override calls the manager's own at the point it chooses.
//
//   struct DrukujWindow : kv::classes::WindowManager {
//     int Init() override {
//       Request = GLOBALREQUEST;
//       if (int rv = WindowManager::Init()) return rv;
//       if (!Open("kolva037", "ExecRap")) return Level::Fatal;
//       CancelControl = window->Number("?CLOSE");
//       return Level::Benign;
//     }
//     int TakeAccepted() override { ...; return WindowManager::TakeAccepted(); }
//   };
//   GLOBALRESPONSE = DrukujWindow().Run();
//
// Run: Init, then the loop (Ask) while the window is open, then Kill; it answers the window's
// Response (RequestCompleted 1, RequestCancelled 2). Each event goes to TakeEvent, which gives it
// to the manager's components (browses, drop lists ...), then to TakeWindowEvent (events of the
// window), then by kind to TakeAccepted, TakeRejected, TakeSelected, TakeNewSelection or
// TakeCloseEvent, then to TakeFieldEvent (events of a control). An operation answering
// Level::Notify ends the event's handling (a CloseWindow is then refused); Level::Fatal ends the
// loop and closes the window.
#include <memory>
#include <string>
#include <vector>

#include "platform/classes/levels.h"
#include "platform/runtime/window.h"

namespace kv::classes {

class ErrorClass;

// Something a window manager carries that takes part in its events (browse lists, file drop
// lists, toolbars): it sees every event before the window's own operations.
class WindowComponent {
 public:
  virtual ~WindowComponent() = default;
  // Level::Benign lets the event go on to the window; anything else ends its handling.
  virtual int TakeEvent() { return Benign; }
  virtual void Reset(bool /*force*/) {}
  virtual void Update() {}
  virtual void SetAlerts() {}
  virtual void Kill() {}
};

class WindowManager {
 public:
  WindowManager();
  virtual ~WindowManager();
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;

  std::unique_ptr<runtime::Window> window;
  int Request = 0;                  // the caller's request (GLOBALREQUEST at Init)
  int Response = RequestCancelled;  // what Run answers
  int OkControl = 0;                // the button that ends the window completed
  int CancelControl = 0;            // the button that ends the window cancelled (also Esc)
  int FirstField = 0;               // the control that gets the focus at opening
  bool Dead = false;                // Kill has run
  ErrorClass* Errors = nullptr;     // where a window that cannot be opened is reported

  virtual int Init();
  virtual int Kill();
  virtual int Run();
  virtual void Ask();

  virtual int TakeEvent();
  virtual int TakeWindowEvent();
  virtual int TakeFieldEvent();
  virtual int TakeAccepted();
  virtual int TakeRejected();
  virtual int TakeSelected();
  virtual int TakeNewSelection();
  virtual int TakeCloseEvent();

  // Opens a window of a module's layout (or one made by the caller) and keeps it. A layout that
  // cannot be read is shown to the person (through Errors when set) and answers false.
  bool Open(const std::string& module, const std::string& label);
  // The same, the window named `procedure` before it opens (automation and the INI manager know
  // it by that name).
  bool Open(const std::string& module, const std::string& label, const std::string& procedure);
  bool Open(std::unique_ptr<runtime::Window> w);
  // Whether the window was opened (its position is then worth keeping).
  bool Opened() const { return window && window->WasOpened(); }

  // Sets the response and closes the window.
  void SetResponse(int response);
  // The contents of all controls into their variables, and the variables back into the controls.
  void Update();
  void Reset(bool force = false);
  void AddItem(WindowComponent& component);
  void SetAlerts();

 private:
  std::vector<WindowComponent*> components_;
};

}  // namespace kv::classes
