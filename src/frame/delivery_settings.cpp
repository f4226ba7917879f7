#include "frame/delivery_settings.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "frame/window_shell.h"
#include "frame/window_procedures.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/decimal.h"
#include "platform/sulrun/config.h"

namespace kv {

namespace {

constexpr const char* kModule = "kolva005";

std::uint8_t KeyBox(std::string_view key) {
  const std::optional<Decimal> d = Decimal::Parse(sulrun::POBIERZPARAMKONF("u", key));
  return d && d->toInt() == 1 ? 1 : 0;
}

// One box of a settings window: its control, its key, whether this call writes it.
struct Box {
  const char* control;
  const char* key;
  bool written = true;
  bool enabled = true;
  std::uint8_t value = 0;
};

// A settings window: boxes read from the user's keys, written on "Zatwierdź".
class SettingsWindow : public ShellWindow {
 public:
  SettingsWindow(const char* procedure, std::vector<Box> boxes)
      : ShellWindow({.procedure = procedure, .module = kModule, .layout = procedure, .helpTopic = "kar_art.htm"}),
        boxes_(std::move(boxes)) {}

  std::uint8_t result = 0;

 protected:
  void LoadData() override {
    for (Box& b : boxes_) {
      b.value = KeyBox(b.key);
      window->Use(b.control, b.value);
      if (!b.enabled) (*window)[b.control].Disable();
    }
    OkControl = window->Number("?OK");
    CancelControl = window->Number("?CANCELBUTTON");
    window->Display();
  }
  int TakeAccepted() override {
    if (window->Field() == OkControl) {
      window->Update();
      result = 1;
      for (const Box& b : boxes_)
        if (b.written) sulrun::USTAWPARAMKONF("u", b.key, b.value ? "1" : "0");
    }
    return ShellWindow::TakeAccepted();
  }

 private:
  std::vector<Box> boxes_;
};

std::uint8_t Run(SettingsWindow& w) {
  kelda::GLOBALRESPONSE = static_cast<std::uint8_t>(w.Run());
  return w.result;
}

}  // namespace

std::uint8_t PDFKONFIG() {
  SettingsWindow w("PdfKonfig", {{"?PYTAJ_O_PLIK", "pdfkonfplik"}, {"?URUCHOM_DOM_PRZEGLADARKE", "pdfkonfprzegl"}});
  return Run(w);
}

std::uint8_t CRMKONFIG(std::uint8_t mode) {
  // Mode 0 edits the e-mail and print boxes, mode 1 the SMS box; any other mode shows all three
  // editable and writes none of them, yet answers 1 when confirmed.
  const bool mailAndPrintEnabled = mode != 1, smsEnabled = mode != 0;
  SettingsWindow w("CrmKonfig", {{"?GENERUJ_CRM_PO_MAILU", "crmkonfgenmail", mode == 0, mailAndPrintEnabled},
                                 {"?GENERUJ_CRM_PO_WYDRUKU", "crmkonfgenwydruk", mode == 0, mailAndPrintEnabled},
                                 {"?GENERUJ_CRM_PO_SMS", "crmkonfgensms", mode == 1, smsEnabled}});
  return Run(w);
}

KV_PROCEDURA_OKNA(PDFKONFIG);
KV_PROCEDURA_OKNA(CRMKONFIG);

}  // namespace kv
