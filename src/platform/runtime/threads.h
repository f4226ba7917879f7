#pragma once
// Threads of the runtime: each thread that opens windows or posts events has a number (the
// process's first thread is 1), and events can be posted to another thread by its number: they go
// to that thread's topmost open window, or wait for its next one.
//
//   GLO.WATEKAPP = THREAD();                     // the host's application thread remembers itself
//   POST(EVENT::User + 20, 0, GLO.WATEKAPP);     // from any thread
//   int t = START([] { WYDRUKGRUPOWY_SRC(); });  // a thread of its own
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
// Starts `procedure` on a new thread and answers the thread's number. The thread has its own record
// buffers, GLOBALREQUEST and GLOBALRESPONSE and error status, and its windows have no widgets (they
// are run by the automation or wait unseen). What the procedure lets out ends its thread only: the
// text goes to standard error, and nothing ends the process. `stackSize` is what the product asks
// for; the thread gets at least the system's default stack, which the library's code needs.
int START(std::function<void()> procedure, std::size_t stackSize = 0);

namespace runtime {

// Events posted to the calling thread that no window has taken (for hosts without windows).
std::vector<Event> TakeThreadEvents();

// Waits until every thread started with START has ended (a host that ends, a scripted host, tests);
// threads started while it waits are waited for too. Called on a started thread it does not wait
// for that thread itself. On the application's thread the application's events go on meanwhile,
// so that a box a thread asks is shown and answered.
void WaitForStartedThreads();
// The same for one thread started with START; whether it still runs.
void WaitForThread(int number);
bool ThreadRunning(int number);
// True once the process is ending: a thread started by START ends at its next step (its windows
// close, its boxes are not shown) and is waited for, so that the process ends without it.
bool StopRequested();

// For windows: the calling thread's stack of open windows.
void PushWindow(Window* window);
void RemoveWindow(Window* window);
Window* TopWindow();
// Posted events that wait for a window of the calling thread.
std::vector<Event> TakeWaitingEvents();

}  // namespace runtime
}  // namespace kv
