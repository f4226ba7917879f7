/*
 * Asks for a statement's name in a copy of RAP.NAZWA and writes it back only once it is confirmed
 * and not blank. The RAPORT file is held open around the window, and the window's answer goes to
 * GLOBALRESPONSE.
 */
#include "designer/nazwa_raportu.h"

#include <string>

#include "frame/window_procedures.h"
#include "frame/window_shell.h"
#include "kelda/tables.h"
#include "platform/kelda/file_manager.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/utf8.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/text.h"

namespace kv {
namespace {

using kelda::RAP;
using kelda::RAPORT;

class NazwaRaportuWindow : public ShellWindow {
 public:
  NazwaRaportuWindow()
      : ShellWindow({.procedure = "NazwaRaportu", .module = "kolva196", .layout = "NazwaRaportu",
                     .helpTopic = "rap_obrstanmag_edytor.htm"}),
        nazwa_(RAP.NAZWA.clip()) {}

 protected:
  void OpenFiles() override { otwarty_ = kelda::Access<RAPORT>().Open() == 0; }
  void CloseFiles() override {
    // Closes only what OpenFiles really opened; resetting the flag keeps a repeated call from
    // closing the file twice.
    if (otwarty_) kelda::Access<RAPORT>().Close();
    otwarty_ = false;
  }
  void LoadData() override {
    window->Use("?RAP:NAZWA", nazwa_);
    CancelControl = window->Number("?REZYGNUJ");
    FirstField = window->Number("?RAP:NAZWA");
    window->SetFirstField(FirstField);
    window->Display();
  }

  int TakeAccepted() override {
    if (window->Field() == window->Number("?ZATWIERDZ")) {
      window->Update();
      // The test trims a temporary, so a refused name stays in the field as typed.
      if (sulrun::Trimmed(nazwa_).empty()) {
        sulrun::MSG_OSTRZEZENIE("Proszę wprowadzić nazwę raportu!");
        window->Select("?RAP:NAZWA");
        return classes::Benign;
      }
      // The single write to the buffer, reached after the check has passed.
      RAP.NAZWA = std::string(utf8::Clip(nazwa_));
      SetResponse(classes::RequestCompleted);
      return classes::Benign;
    }
    return ShellWindow::TakeAccepted();
  }

 private:
  std::string nazwa_;
  bool otwarty_ = false;
};

}  // namespace

void NAZWARAPORTU() {
  NazwaRaportuWindow okno;
  kelda::GLOBALRESPONSE = static_cast<std::uint8_t>(okno.Run());
}

KV_PROCEDURA_OKNA(NAZWARAPORTU);

}  // namespace kv
