#pragma once
// Threads of the runtime: each thread that opens windows or posts events has a number (the
// process's first thread is 1), and events can be posted to another thread by its number: they go
// to that thread's topmost open window, or wait for its next one.
//
//   GLO.WATEKAPP = THREAD();                     // the host's application thread remembers itself
//   POST(EVENT::User + 20, 0, GLO.WATEKAPP);     // from any thread
//   int t = START([] { WydrukGrupowy(); });      // a procedure on a thread of its own
//   runtime::WaitForThread(t);
#include <cstddef>
#include <functional>
#include <vector>

#include "platform/runtime/window.h"

namespace kv {

// The calling thread's number: 1 for the process's first thread, then 2, 3 ... in order of first use.
int THREAD();
// Posts an event to the topmost open window of `thread` (0: the calling thread). With no window
// open there, the event waits for the thread's next window (or for TakeThreadEvents). False when
// no thread has that number.
bool POST(int event, int control = 0, int thread = 0);

// Starts `procedure` on a new thread of the runtime and returns at once with that thread's number
// (its THREAD()). The thread has its own record buffers, result files, GLOBALREQUEST and
// GLOBALRESPONSE, and its windows run without widgets. `stackSize` is what the product asks for; the
// thread gets at least the system's default stack, which the library's code needs, whatever is
// asked. What the procedure lets out ends the thread with a message, never the process. 0 when no
// thread could be started.
int START(std::function<void()> procedure, std::size_t stackSize = 0);

namespace runtime {

// Events posted to the calling thread that no window has taken (for hosts without windows).
std::vector<Event> TakeThreadEvents();

// Whether thread `number`, started by START, still runs.
bool ThreadRunning(int number);
// Waits until thread `number` (0: every thread started by START) has ended. On the application's
// thread the application's events go on meanwhile, so that a box the thread asks is shown and
// answered. A thread does not wait for itself.
void WaitForThread(int number = 0);
// True once the process is ending: a thread started by START ends at its next step (its windows
// close, its boxes are not shown), so that the process can end without it.
bool StopRequested();

// For windows: the calling thread's stack of open windows.
void PushWindow(Window* window);
void RemoveWindow(Window* window);
Window* TopWindow();
// Posted events that wait for a window of the calling thread.
std::vector<Event> TakeWaitingEvents();

}  // namespace runtime
}  // namespace kv
