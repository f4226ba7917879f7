#pragma once
// The Qt application object under the runtime. A host that has none gets one lazily: the first call
// on the process's main thread that needs windows, timers or message boxes creates a QApplication.
// Without a display (no DISPLAY / WAYLAND_DISPLAY, or QT_QPA_PLATFORM=offscreen) it runs headless on
// the offscreen platform, so that no path can end the host for want of a screen; a platform named by
// QT_QPA_PLATFORM is tried first, with the offscreen one behind it.
namespace kv::runtime {

// Makes sure the application object exists. False when there is none and it cannot be made here:
// it is made only on the process's main thread (widgets belong to that thread).
bool EnsureApplication();
// The process's first thread (the one the host started on).
bool IsMainThread();
// Whether the application object can show widgets: a QApplication (a host may have made a plain
// QCoreApplication or QGuiApplication, under which windows run without widgets and boxes are not shown).
bool CanShowWidgets();
// The thread of the application object, where widgets may be made; false when there is no object or
// it cannot show widgets.
bool IsGuiThread();
// Whether a person can see windows: a real display platform (not offscreen or minimal).
bool HasDisplay();

}  // namespace kv::runtime

namespace kv {
// The mouse cursor over the application's windows: SETCURSOR(CURSOR_WAIT) while busy, SETCURSOR()
// back to the normal one. Only the application's thread changes it; elsewhere it does nothing.
inline constexpr int CURSOR_NORMAL = 0;
inline constexpr int CURSOR_WAIT = 1;
void SETCURSOR(int cursor = CURSOR_NORMAL);
}  // namespace kv
