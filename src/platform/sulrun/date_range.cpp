/*
 * Asks the user for a period and hands it over through GLO. The window edits its own copies, od_
 * and do_, so the _LOC globals change only once an accepted range has passed the order check.
 * PYTAJOZAKRESDAT turns the window's response into 1 or 0.
 */
#include "platform/sulrun/date_range.h"

#include <memory>
#include <string>

#include "platform/classes/window_manager.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/layout_file.h"
#include "platform/runtime/picture.h"
#include "platform/runtime/window.h"
#include "platform/sulrun/messages.h"

namespace kv::sulrun {
namespace {

using kelda::GLO;

std::string Data(DayNumber d) { return FormatPicture(Value(d), "@d17"); }

class DateRangeWindow : public classes::WindowManager {
 public:
  DateRangeWindow() : od_(GLO.DATA_OD.get()), do_(GLO.DATA_DO.get()) {}

  int Init() override {
    if (int rv = WindowManager::Init()) return rv;
    std::unique_ptr<runtime::Window> w;
    try {
      w = runtime::Window::FromLayout("sulrun", "ZakresDat");
    } catch (const layout::LayoutError& e) {
      MSG_OSTRZEZENIE(e.what());
      return classes::Fatal;
    }
    w->SetProcedure("PYTAJOZAKRESDAT");
    w->Use("?DATAOD", od_);
    w->Use("?DATADO", do_);
    if (!Open(std::move(w))) return classes::Fatal;
    CancelControl = window->Number("?CANCEL");
    // Stays cancelled until TakeAccepted completes the request, so leaving without a valid OK
    // gives 0.
    Response = classes::RequestCancelled;
    return classes::Benign;
  }

  int TakeAccepted() override {
    if (window->Field() == window->Number("?OK")) {
      // Brings the typed dates into od_ and do_ before they are compared.
      window->Update();
      // An end of 0 means no end and skips the order check; equal dates pass as a one-day range.
      if (do_ > 0 && od_ > do_) {
        MSG_OSTRZEZENIE("Data końcowa zakresu jest wcześniejsza niż początkowa. Proszę poprawić zakres dat.");
        window->Select("?DATADO");
        return classes::Benign;
      }
      GLO.DATA_OD_LOC = od_;
      GLO.DATA_DO_LOC = do_;
      GLO.ZAKRESOPIS_LOC = do_ > 0 ? Data(od_) + " - " + Data(do_) : "od " + Data(od_);
      SetResponse(classes::RequestCompleted);
      return classes::Benign;
    }
    return WindowManager::TakeAccepted();
  }

 private:
  DayNumber od_, do_;
};

}  // namespace

std::uint8_t PYTAJOZAKRESDAT() {
  DateRangeWindow w;
  return w.Run() == classes::RequestCompleted ? 1 : 0;
}

}  // namespace kv::sulrun
