// The windows of the plain-text report library: the text viewer and the printer list.
#include "kelda/tables.h"
#include "platform/classes/window_manager.h"
#include "platform/dirvak/browse.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/events.h"
#include "platform/runtime/layout_file.h"
#include "platform/runtime/report/printer.h"
#include "platform/runtime/window.h"
#include "platform/sulrun/messages.h"
#include "platform/tarvix/tarvix.h"

namespace kv::tarvix {
namespace {

// The caller's `mode` is held by reference and is changed only by the print button, so after
// saving or cancelling the caller still has the value it passed in.
class ViewerWindow : public classes::WindowManager {
 public:
  explicit ViewerWindow(std::uint8_t& mode) : mode_(mode) {}

  // The title and the text are set while this method still owns the window, because `Open` takes
  // it over by move and `w` is empty afterwards. A layout that can't be loaded ends in a warning
  // with the loader's text and `Fatal`, before anything is opened.
  int Init() override {
    if (int rv = WindowManager::Init()) return rv;
    std::unique_ptr<runtime::Window> w;
    try {
      w = runtime::Window::FromLayout("tarvix", "TekstRaportu");
    } catch (const layout::LayoutError& e) {
      sulrun::MSG_OSTRZEZENIE(e.what());
      return classes::Fatal;
    }
    w->SetProcedure("VIEWRAPORTTXT");
    const std::string subject = kelda::GLO.SUBJECT.clip();
    if (!subject.empty()) w->SetTitle("Wydruk tekstowy – " + subject);
    (*w)["?TEKST"].SetText(CollectedPlainText());
    if (!Open(std::move(w))) return classes::Fatal;
    CancelControl = window->Number("?ZAMKNIJ");
    Response = 2;
    return classes::Benign;
  }

  // Print stores `kTextPrint` in `mode_` and completes the window. Save leaves it open and sets no
  // response, so the user can save and then still print; `saved_` remembers the success, and the
  // close button then reports completion instead of cancellation.
  int TakeAccepted() override {
    const int field = window->Field();
    if (field == window->Number("?DRUKUJ")) {
      mode_ = kTextPrint;
      SetResponse(classes::RequestCompleted);
      return classes::Benign;
    }
    if (field == window->Number("?ZAPISZ")) {
      if (DRUKUJRAPORTTXT(kelda::GLO.SUBJECT.clip(), kTextFile)) {
        saved_ = true;
        sulrun::MSG_INFORMACJA("Zapisano tekst raportu w pliku „" + LastTextFile().string() + "”.");
      } else {
        sulrun::MSG_OSTRZEZENIE(LastTextError());
      }
      return classes::Benign;
    }
    if (field == CancelControl) {
      SetResponse(saved_ ? classes::RequestCompleted : classes::RequestCancelled);
      return classes::Benign;
    }
    return WindowManager::TakeAccepted();
  }

  // A completed response, as print sets it, is kept. Otherwise the result depends on `saved_`, so
  // closing the window in another way than by its button gives the same answer as the button.
  int TakeCloseEvent() override {
    if (Response != classes::RequestCompleted) Response = saved_ ? classes::RequestCompleted : classes::RequestCancelled;
    return WindowManager::TakeCloseEvent();
  }

 private:
  std::uint8_t& mode_;
  bool saved_ = false;
};

}  // namespace

std::uint8_t VIEWRAPORTTXT(std::uint8_t& mode) {
  ViewerWindow w(mode);
  return static_cast<std::uint8_t>(w.Run());
}

// The list is built anew from the system at each call of `rows`. Its first row stands for the
// default printer and is there even when the system names no printers.
std::uint8_t DRUKARKA_BRW() {
  dirvak::BrowseDefinition d;
  d.procedure = "DRUKARKA_BRW";
  d.title = "Drukarki";
  d.table = "DRUKARKA";
  d.columns = {{"Drukarka", "", 200}, {"Uwagi", "", 100}};
  d.orders = {{"nazwa", "", 0}};
  d.rows = [](int) {
    std::vector<dirvak::BrowseRow> rows;
    const std::string product = kelda::GLO.DRUKARKA.clip();
    rows.push_back({{kDefaultPrinter}, {kDefaultPrinter, product.empty() ? "drukarka domyślna systemu" : product}});
    const std::string system = report::DefaultPrinterName();
    for (const auto& name : report::PrinterNames())
      rows.push_back({{name}, {name, name == system ? "domyślna systemu" : ""}});
    return rows;
  };
  // The record is cleared first so that nothing of an earlier choice stays in it. `DOMYSLNA` is 1
  // just for the first row, recognised by its key `kDefaultPrinter`, not for the printer marked as
  // the system's default.
  d.choose = [](const dirvak::BrowseRow& row) {
    kelda::DRU = {};
    kelda::DRU.NAZWA = row.key.at(0);
    kelda::DRU.DOMYSLNA = row.key.at(0) == kDefaultPrinter ? 1 : 0;
    return true;
  };
  return dirvak::RunBrowse(d);
}

}  // namespace kv::tarvix
