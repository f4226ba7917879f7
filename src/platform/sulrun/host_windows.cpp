#include "platform/sulrun/host_windows.h"

#include <mutex>

#include "platform/sulrun/config.h"

namespace kv::sulrun {

namespace {

std::mutex g_mutex;
SkasujOknoCallback& Callback() {
  static SkasujOknoCallback* callback = new SkasujOknoCallback;  // windows of any thread may call it at exit
  return *callback;
}

}  // namespace

std::uint8_t MAKSYMALIZUJ() { return POBIERZPARAMKONF("u", "MaksymalizujOkna") == "Tak" ? 1 : 0; }

void SKASUJOKNO(std::string_view window) {
  SkasujOknoCallback callback;
  {
    std::lock_guard lock(g_mutex);
    callback = Callback();
  }
  if (!callback) return;
  try {
    callback(std::string(window));
  } catch (...) {
    // The host's own fault: the window of the library closes all the same.
  }
}

void UstawSkasujOkno(SkasujOknoCallback callback) {
  std::lock_guard lock(g_mutex);
  Callback() = std::move(callback);
}

}  // namespace kv::sulrun
