/*
 * Shows a text in a window by running a short-lived window manager. ERRORWIN builds a TextWindow
 * and runs it; Init loads the layout, fills in the text, opens the window and names its closing
 * control.
 */
#include "platform/sulrun/text_window.h"

#include <memory>
#include <string>

#include "platform/classes/window_manager.h"
#include "platform/runtime/layout_file.h"
#include "platform/runtime/window.h"
#include "platform/sulrun/messages.h"

namespace kv::sulrun {
namespace {

class TextWindow : public classes::WindowManager {
 public:
  // Both texts are copied, so the window does not depend on the caller's buffers.
  TextWindow(std::string_view text, std::string_view caption) : text_(text), caption_(caption) {}

  int Init() override {
    if (int rv = WindowManager::Init()) return rv;
    std::unique_ptr<runtime::Window> w;
    try {
      w = runtime::Window::FromLayout("sulrun", "TekstWOknie");
    } catch (const layout::LayoutError& e) {
      // A layout that cannot be loaded is reported to the user and ends Init before any window
      // opens.
      MSG_OSTRZEZENIE(e.what());
      return classes::Fatal;
    }
    w->SetProcedure("ERRORWIN");
    if (!caption_.empty()) w->SetTitle(caption_);
    w->Use("?TEKST", text_);
    if (!Open(std::move(w))) return classes::Fatal;
    // `w` was given away to Open, so the control is looked up through `window`.
    CancelControl = window->Number("?ZAMKNIJ");
    OkControl = 0;
    Response = classes::RequestCompleted;
    return classes::Benign;
  }

 private:
  std::string text_;
  std::string caption_;
};

}  // namespace

void ERRORWIN(std::string_view text, std::string_view caption) {
  TextWindow w(text, caption);
  w.Run();
}

}  // namespace kv::sulrun
