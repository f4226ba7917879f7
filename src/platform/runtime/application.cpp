#include "platform/runtime/application.h"

#include <QApplication>
#include <QThread>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <sys/syscall.h>

namespace kv::runtime {
namespace {

bool Headless(const char* platform) {
  return platform && (std::strncmp(platform, "offscreen", 9) == 0 || std::strncmp(platform, "minimal", 7) == 0);
}

// Whether a list of platforms ("xcb;offscreen") ends in one that needs no display.
bool EndsHeadless(const std::string& list) {
  std::size_t last = list.find_last_of(';');
  std::string tail = last == std::string::npos ? list : list.substr(last + 1);
  return Headless(tail.c_str());
}

// The platforms to try when the environment names none: the desktop's own, then headless.
std::string PlatformList() {
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const char* x11 = std::getenv("DISPLAY");
  std::string list;
  if (wayland && *wayland) list += "wayland;";
  if (x11 && *x11) list += "xcb;";
  return list + "offscreen";
}

std::mutex g_mutex;

}  // namespace

bool IsMainThread() { return static_cast<pid_t>(::syscall(SYS_gettid)) == ::getpid(); }

bool EnsureApplication() {
  if (QCoreApplication::instance()) return true;
  std::lock_guard lock(g_mutex);
  if (QCoreApplication::instance()) return true;
  if (!IsMainThread()) return false;
  // Arguments must outlive the application object: kept for the life of the process.
  static std::string name = "kolvantera";
  static std::string option = "-platform";
  static std::string platforms;
  static char* argv[4] = {name.data(), nullptr, nullptr, nullptr};
  static int argc = 1;
  const char* env = std::getenv("QT_QPA_PLATFORM");
  // The platform named by the environment comes first; the offscreen one stays behind it, so that a
  // display that cannot be reached never aborts the host.
  platforms = env && *env ? std::string(env) : PlatformList();
  if (!EndsHeadless(platforms)) platforms += ";offscreen";
  if (!env || platforms != env) {
    argv[1] = option.data();
    argv[2] = platforms.data();
    argc = 3;
  }
  new QApplication(argc, argv);  // lives until the process ends, as a host's own would
  return true;
}

bool CanShowWidgets() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

bool IsGuiThread() {
  QCoreApplication* app = QCoreApplication::instance();
  return app && CanShowWidgets() && QThread::currentThread() == app->thread();
}

bool HasDisplay() {
  if (QCoreApplication::instance()) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
    return !Headless(QGuiApplication::platformName().toUtf8().constData());
  }
  const char* env = std::getenv("QT_QPA_PLATFORM");
  if (env && *env) return !Headless(env);
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const char* x11 = std::getenv("DISPLAY");
  return (wayland && *wayland) || (x11 && *x11);
}

}  // namespace kv::runtime

namespace kv {
void SETCURSOR(int cursor) {
  if (!runtime::IsGuiThread() || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  static bool busy = false;
  if (cursor == CURSOR_WAIT && !busy) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    busy = true;
  } else if (cursor != CURSOR_WAIT && busy) {
    QApplication::restoreOverrideCursor();
    busy = false;
  }
}
}  // namespace kv
