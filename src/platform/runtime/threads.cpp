#include "platform/runtime/threads.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <set>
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
  std::condition_variable ended;
  std::map<int, ThreadSlot> perThread{{1, ThreadSlot{}}};  // the process's first thread is always there
  int next = 2;
  std::map<int, std::thread> started;  // threads of START, until they are waited for
  std::set<int> running;               // of those, the ones that have not ended yet
};

Registry& R() {
  static Registry* r = new Registry;  // threads may post while the process ends
  return *r;
}

std::atomic<bool> g_stop{false};

// When the process ends, the threads of START still running are asked to stop and waited for, so
// that none of them uses what the process is tearing down.
struct AtExit {
  ~AtExit() {
    g_stop = true;
    std::map<int, std::thread> all;
    {
      std::lock_guard lock(R().mutex);
      all.swap(R().started);
    }
    for (auto& [n, t] : all)
      if (t.joinable()) t.join();
  }
};

thread_local int t_number = 0;

int Number() {
  if (t_number) return t_number;
  Registry& r = R();
  std::lock_guard lock(r.mutex);
  t_number = IsMainThread() ? 1 : r.next++;
  r.perThread[t_number];
  return t_number;
}

// Waits until none of the threads `pending` names runs, then joins those that ended.
template <class Pending>
void Wait(Pending pending) {
  Registry& r = R();
  if (IsGuiThread()) {
    // A thread may ask this one to show a box: the application's events go on.
    for (;;) {
      {
        std::unique_lock lock(r.mutex);
        if (!pending()) break;
        r.ended.wait_for(lock, std::chrono::milliseconds(5), [&] { return !pending(); });
        if (!pending()) break;
      }
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
  } else {
    std::unique_lock lock(r.mutex);
    r.ended.wait(lock, [&] { return !pending(); });
  }
  std::vector<std::thread> done;
  {
    std::lock_guard lock(r.mutex);
    for (auto it = r.started.begin(); it != r.started.end();) {
      if (r.running.count(it->first) == 0) {
        done.push_back(std::move(it->second));
        it = r.started.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (auto& t : done)
    if (t.joinable()) t.join();
}

}  // namespace

void PushWindow(Window* window) {
  int n = Number();
  Registry& r = R();
  std::lock_guard lock(r.mutex);
  r.perThread[n].windows.push_back(window);
}

void RemoveWindow(Window* window) {
  int n = Number();
  Registry& r = R();
  std::lock_guard lock(r.mutex);
  auto& w = r.perThread[n].windows;
  w.erase(std::remove(w.begin(), w.end(), window), w.end());
}

Window* TopWindow() {
  int n = Number();
  Registry& r = R();
  std::lock_guard lock(r.mutex);
  auto& w = r.perThread[n].windows;
  return w.empty() ? nullptr : w.back();
}

std::vector<Event> TakeWaitingEvents() {
  int n = Number();
  Registry& r = R();
  std::lock_guard lock(r.mutex);
  auto& q = r.perThread[n].waiting;
  std::vector<Event> out(q.begin(), q.end());
  q.clear();
  return out;
}

std::vector<Event> TakeThreadEvents() { return TakeWaitingEvents(); }

void WaitForStartedThreads() {
  const int self = t_number;
  Registry& r = R();
  Wait([&] { return std::any_of(r.running.begin(), r.running.end(), [&](int n) { return n != self; }); });
}

void WaitForThread(int number) {
  if (number == t_number) return;
  Registry& r = R();
  Wait([&] { return r.running.count(number) > 0; });
}

bool ThreadRunning(int number) {
  std::lock_guard lock(R().mutex);
  return R().running.count(number) > 0;
}

bool StopRequested() { return g_stop.load(); }

}  // namespace runtime

int THREAD() { return runtime::Number(); }

int START(std::function<void()> procedure, std::size_t /*stackSize*/) {
  if (!procedure) return 0;
  static runtime::AtExit atExit;
  runtime::Registry& r = runtime::R();
  std::unique_lock lock(r.mutex);
  const int number = r.next++;
  r.perThread[number];
  r.running.insert(number);
  // The number is the thread's before it runs: POST reaches it at once.
  try {
    r.started.emplace(number, std::thread([number, procedure = std::move(procedure)] {
      runtime::t_number = number;
      try {
        procedure();
      } catch (const std::exception& e) {
        std::fprintf(stderr, "kolvantera: wątek %d: %s\n", number, e.what());
      } catch (...) {
        std::fprintf(stderr, "kolvantera: wątek %d zakończył się błędem\n", number);
      }
      runtime::Registry& reg = runtime::R();
      {
        std::lock_guard end(reg.mutex);
        reg.perThread.erase(number);
        reg.running.erase(number);
      }
      reg.ended.notify_all();
    }));
  } catch (const std::system_error&) {
    r.perThread.erase(number);
    r.running.erase(number);
    return 0;
  }
  return number;
}

bool POST(int event, int control, int thread) {
  if (thread == 0) thread = THREAD();
  runtime::Registry& r = runtime::R();
  std::lock_guard lock(r.mutex);
  auto it = r.perThread.find(thread);
  if (it == r.perThread.end()) return false;
  if (!it->second.windows.empty()) {
    // Under the registry's lock: the window cannot close and go away meanwhile.
    it->second.windows.back()->Post(event, control);
  } else {
    it->second.waiting.push_back(runtime::Event{event, control});
  }
  return true;
}

}  // namespace kv
