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
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/runtime/application.h"
#include "platform/runtime/message.h"

namespace kv {
namespace runtime {
namespace {

struct ThreadSlot {
  std::vector<Window*> windows;
  std::deque<Event> waiting;
};

struct Registry {
  std::mutex mutex;
  std::map<int, ThreadSlot> perThread{{1, ThreadSlot{}}};  // the process's first thread is always there
  int next = 2;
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
  r.perThread[t_number];
  return t_number;
}

// Forgets the calling thread's slot as it ends: posts to it then answer false.
void ForgetThread() {
  Registry& r = R();
  std::lock_guard lock(r.mutex);
  if (t_number > 1) r.perThread.erase(t_number);
}

// The threads started by START. When the process ends (this object's destruction) every one of
// them is asked to stop and waited for, so that none outlives the data it uses.
struct Started {
  std::thread thread;
  std::atomic<bool> done{false};
};

std::atomic<bool> g_stop{false};

struct Starts {
  std::mutex mutex;
  std::condition_variable ended;
  std::map<int, std::unique_ptr<Started>> threads;

  ~Starts() {
    g_stop = true;
    std::map<int, std::unique_ptr<Started>> all;
    {
      std::lock_guard lock(mutex);
      all.swap(threads);
    }
    for (auto& [n, t] : all)
      if (t->thread.joinable()) t->thread.join();
  }
  // Joins the threads that have ended (under the lock).
  void Reap() {
    for (auto it = threads.begin(); it != threads.end();) {
      if (it->second->done && it->second->thread.joinable()) {
        it->second->thread.join();
        it = threads.erase(it);
      } else {
        ++it;
      }
    }
  }
};

Starts& S() {
  static Starts s;
  return s;
}

std::string WhatWasThrown() {
  try {
    throw;
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "nieznany błąd";
  }
}

}  // namespace

bool ThreadRunning(int number) {
  Starts& s = S();
  std::lock_guard lock(s.mutex);
  auto it = s.threads.find(number);
  return it != s.threads.end() && !it->second->done;
}

void WaitForThread(int number) {
  Starts& s = S();
  const int self = THREAD();
  auto pending = [&] {
    for (const auto& [n, t] : s.threads)
      if ((number == 0 || n == number) && n != self && !t->done) return true;
    return false;
  };
  if (IsGuiThread()) {
    // The thread may ask this thread to show a box: the application's events go on.
    for (;;) {
      {
        std::lock_guard lock(s.mutex);
        if (!pending()) break;
      }
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      std::unique_lock lock(s.mutex);
      s.ended.wait_for(lock, std::chrono::milliseconds(5), [&] { return !pending(); });
    }
  } else {
    std::unique_lock lock(s.mutex);
    s.ended.wait(lock, [&] { return !pending(); });
  }
  std::lock_guard lock(s.mutex);
  s.Reap();
}

bool StopRequested() { return g_stop.load(); }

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

}  // namespace runtime

int THREAD() { return runtime::Number(); }

int START(std::function<void()> procedure, std::size_t /*stackSize*/) {
  if (!procedure) return 0;
  runtime::Starts& s = runtime::S();
  auto started = std::make_unique<runtime::Started>();
  runtime::Started* self = started.get();
  std::promise<int> number;
  std::future<int> known = number.get_future();
  try {
    started->thread = std::thread([self, &number, procedure = std::move(procedure)]() mutable {
      number.set_value(THREAD());
      try {
        procedure();
      } catch (...) {
        const std::string what = runtime::WhatWasThrown();
        try {
          MESSAGE("Wątek programu zakończył się błędem:|" + what, "Błąd programu", MessageIcon::Stop);
        } catch (...) {
          std::fprintf(stderr, "kolvantera: wątek zakończył się błędem: %s\n", what.c_str());
        }
      }
      runtime::ForgetThread();
      runtime::Starts& st = runtime::S();
      {
        std::lock_guard lock(st.mutex);
        self->done = true;
      }
      st.ended.notify_all();
    });
  } catch (const std::system_error&) {
    return 0;
  }
  const int n = known.get();
  std::lock_guard lock(s.mutex);
  s.Reap();
  s.threads.emplace(n, std::move(started));
  return n;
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
