/*
 * Passes scanned codes from the entry window to the thread that asked for them. A code is trimmed
 * and queued under the mutex, its thread is told by the announcer or a posted event, and that
 * thread takes it from the queue with GETBARCODE. The registered thread decides whether codes are
 * accepted at all, so SETTHREADBARCODE has to come before any delivery. The queue, the thread
 * number and the announcer share one mutex.
 */
#include "platform/slscan/slscan.h"

#include <deque>
#include <mutex>

#include "platform/classes/window_manager.h"
#include "platform/runtime/events.h"
#include "platform/runtime/layout_file.h"
#include "platform/runtime/threads.h"
#include "platform/runtime/window.h"
#include "platform/sulrun/messages.h"

namespace kv::slscan {
namespace {

shell::ComponentState g_state;
std::mutex g_mutex;
std::deque<std::string> g_codes;
// 0 while no thread is registered; Queue then refuses codes.
std::int32_t g_thread = 0;
Announcer g_announcer;

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

}  // namespace

void SLSCAN_INIT(classes::ErrorClass* errors, classes::INIClass* ini) { g_state.start(errors, ini); }

void SLSCAN_KILL() {
  g_state.stop();
  std::lock_guard lock(g_mutex);
  g_codes.clear();
  g_thread = 0;
}

bool Running() { return g_state.running(); }

void SETTHREADBARCODE(std::int32_t thread) {
  std::lock_guard lock(g_mutex);
  // Registering the same thread again keeps its waiting codes.
  if (thread != g_thread) g_codes.clear();  // codes scanned for another window are not this one's
  g_thread = thread;
}

std::int32_t RegisteredThread() {
  std::lock_guard lock(g_mutex);
  return g_thread;
}

std::int32_t GETBARCODE(CString<30>& code) {
  std::lock_guard lock(g_mutex);
  if (g_codes.empty()) return 0;
  code = g_codes.front();
  g_codes.pop_front();
  return 1;
}

namespace {

// Queues a code for the registered thread; gives that thread, 0 when the code was not taken.
std::int32_t Queue(std::string_view code) {
  code = Trim(code);
  std::lock_guard lock(g_mutex);
  if (code.empty() || g_thread == 0) return 0;
  g_codes.emplace_back(code);
  // Read under the same lock as the queueing, so the caller announces the code to the thread it
  // was queued for, even if another registers meanwhile.
  return g_thread;
}

void Announce(std::int32_t thread) {
  // Copied so that the announcer runs without the lock; one that calls GETBARCODE would otherwise
  // block on a mutex its own thread holds.
  Announcer announce;
  {
    std::lock_guard lock(g_mutex);
    announce = g_announcer;
  }
  if (announce) announce(thread);
  else POST(EVENT::User, 0, thread);
}

}  // namespace

bool DeliverBarcode(std::string_view code) {
  const std::int32_t thread = Queue(code);
  if (thread == 0) return false;
  Announce(thread);
  return true;
}

void SetAnnouncer(Announcer announcer) {
  std::lock_guard lock(g_mutex);
  g_announcer = std::move(announcer);
}

}  // namespace kv::slscan

namespace kv::slscan {
namespace {

class ScannerWindow : public classes::WindowManager {
 public:
  int Init() override {
    if (int rv = WindowManager::Init()) return rv;
    std::unique_ptr<runtime::Window> w;
    try {
      w = runtime::Window::FromLayout("slscan", "Skaner");
    } catch (const layout::LayoutError& e) {
      sulrun::MSG_OSTRZEZENIE(e.what());
      return classes::Fatal;
    }
    w->SetProcedure("SKANER");
    w->Use("?KOD", code_);
    if (!Open(std::move(w))) return classes::Fatal;
    CancelControl = window->Number("?ZAMKNIJ");
    FirstField = window->Number("?KOD");
    Response = classes::RequestCompleted;
    return classes::Benign;
  }
  int TakeAccepted() override {
    if (window->Field() == window->Number("?PRZEKAZ")) {
      window->Update();
      // A window of the registered thread lies under this one: it hears of the codes when this
      // window has closed (an event posted now would come to this window).
      const std::int32_t thread = Queue(code_);
      // Nothing is counted or shown for a blank code, or when the registration has ended since the
      // window opened.
      if (thread != 0) {
        ++delivered_;
        if (thread == THREAD()) ++deferred_;
        else Announce(thread);
        (*window)["?OSTATNI"].SetText("Przekazano: " + code_);
      }
      code_.clear();
      window->Display();
      window->Select(FirstField);
      return classes::Benign;
    }
    return WindowManager::TakeAccepted();
  }
  int Kill() override {
    const int rv = WindowManager::Kill();
    // Runs after the base class has closed the window, with one announcement for each code held
    // back. The counter ends at 0, so a second Kill would announce nothing again.
    for (; deferred_ > 0; --deferred_) Announce(THREAD());
    return rv;
  }
  std::int32_t delivered() const { return delivered_; }

 private:
  std::string code_;
  std::int32_t delivered_ = 0;
  std::int32_t deferred_ = 0;
};

}  // namespace

std::int32_t SCANNER_WINDOW() {
  // Checked before the window is built, so a person does not scan into a window that would drop
  // every code.
  if (RegisteredThread() == 0) {
    sulrun::MSG_INFORMACJA("Żadne okno nie oczekuje teraz na kody kreskowe.");
    return 0;
  }
  ScannerWindow w;
  w.Run();
  return w.delivered();
}

}  // namespace kv::slscan
