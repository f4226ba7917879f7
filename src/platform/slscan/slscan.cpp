#include "platform/slscan/slscan.h"

#include <deque>
#include <mutex>

namespace kv::slscan {
namespace {

shell::ComponentState g_state;
std::mutex g_mutex;
std::deque<std::string> g_codes;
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

bool DeliverBarcode(std::string_view code) {
  code = Trim(code);
  Announcer announce;
  std::int32_t thread = 0;
  {
    std::lock_guard lock(g_mutex);
    if (code.empty() || g_thread == 0) return false;
    g_codes.emplace_back(code);
    thread = g_thread;
    announce = g_announcer;
  }
  if (announce) announce(thread);
  return true;
}

void SetAnnouncer(Announcer announcer) {
  std::lock_guard lock(g_mutex);
  g_announcer = std::move(announcer);
}

}  // namespace kv::slscan
