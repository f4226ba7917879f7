#include "platform/runtime/threads.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/runtime/application.h"

namespace kv {
namespace runtime {
namespace {

struct ThreadSlot {
  std::vector<Window*> windows;
  std::deque<Event> waiting;
};

struct Registry {
  std::mutex mutex;
  std::map<int, ThreadSlot> slots{{1, ThreadSlot{}}};  // the process's first thread is always there
  int next = 2;
  std::map<int, std::thread> started;  // threads of START, until they are waited for
};

Registry& R() {
  static Registry* r = new Registry;  // threads may post while the process ends
  return *r;
}

thread_local int t_number = 0;

int Number() {
  if (t_number) return t_number;
  Registry& r = R();
  std::lock_guard lock(r.mutex);
  t_number = IsMainThread() ? 1 : r.next++;
  r.slots[t_number];
  return t_number;
}

}  // namespace

void PushWindow(Window* window) {
  int n = Number();
  Registry& r = R();
  std::lock_guard lock(r.mutex);
  r.slots[n].windows.push_back(window);
}

void RemoveWindow(Window* window) {
  int n = Number();
  Registry& r = R();
  std::lock_guard lock(r.mutex);
  auto& w = r.slots[n].windows;
  w.erase(std::remove(w.begin(), w.end(), window), w.end());
}

Window* TopWindow() {
  int n = Number();
  Registry& r = R();
  std::lock_guard lock(r.mutex);
  auto& w = r.slots[n].windows;
  return w.empty() ? nullptr : w.back();
}

std::vector<Event> TakeWaitingEvents() {
  int n = Number();
  Registry& r = R();
  std::lock_guard lock(r.mutex);
  auto& q = r.slots[n].waiting;
  std::vector<Event> out(q.begin(), q.end());
  q.clear();
  return out;
}

std::vector<Event> TakeThreadEvents() { return TakeWaitingEvents(); }

void WaitForStartedThreads() {
  const int self = t_number;
  Registry& r = R();
  for (;;) {
    std::thread t;
    {
      std::lock_guard lock(r.mutex);
      auto it = std::find_if(r.started.begin(), r.started.end(), [&](const auto& s) { return s.first != self; });
      if (it == r.started.end()) return;
      t = std::move(it->second);
      r.started.erase(it);
    }
    if (t.joinable()) t.join();
  }
}

}  // namespace runtime

int THREAD() { return runtime::Number(); }

int START(std::function<void()> procedure) {
  runtime::Registry& r = runtime::R();
  std::unique_lock lock(r.mutex);
  const int number = r.next++;
  r.slots[number];
  // The number is the thread's before it runs: POST reaches it at once.
  r.started.emplace(number, std::thread([number, procedure = std::move(procedure)] {
    runtime::t_number = number;
    try {
      procedure();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "kolvantera: wątek %d: %s\n", number, e.what());
    } catch (...) {
      std::fprintf(stderr, "kolvantera: wątek %d zakończył się błędem\n", number);
    }
    std::lock_guard end(runtime::R().mutex);
    runtime::R().slots.erase(number);
  }));
  return number;
}

bool POST(int event, int control, int thread) {
  if (thread == 0) thread = THREAD();
  runtime::Registry& r = runtime::R();
  std::lock_guard lock(r.mutex);
  auto it = r.slots.find(thread);
  if (it == r.slots.end()) return false;
  if (!it->second.windows.empty()) {
    // Under the registry's lock: the window cannot close and go away meanwhile.
    it->second.windows.back()->Post(event, control);
  } else {
    it->second.waiting.push_back(runtime::Event{event, control});
  }
  return true;
}

}  // namespace kv
