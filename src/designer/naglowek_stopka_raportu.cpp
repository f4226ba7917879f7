/*
 * Edits the header and closing texts of the printed statement in two strings copied from QU1.
 * LoadData ties them to their controls, and TakeAccepted copies them back to QU1 after each
 * accepted control, with a length check first when the confirm button is pressed. The window's
 * answer ends in GLOBALRESPONSE.
 */
#include "designer/naglowek_stopka_raportu.h"

#include <string>

#include "designer/definicja_zestawienia.h"
#include "frame/window_procedures.h"
#include "frame/window_shell.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/utf8.h"
#include "platform/sulrun/messages.h"

namespace kv {
namespace {

// The longest text: QU1's CSTRING(1000).
constexpr std::size_t kNajdluzszyTekst = 999;

class NaglowekStopkaRaportuWindow : public ShellWindow {
 public:
  NaglowekStopkaRaportuWindow()
      : ShellWindow({.procedure = "NaglowekStopkaRaportu", .module = "kolva196", .layout = "NaglowekStopkaRaportu",
                     .helpTopic = "rap_obrstanmag_edytor.htm"}),
        naglowek_(QU1.OPISNAGLOWKARAPORTU.str()),
        zakonczenie_(QU1.OPISZAKONCZENIARAPORT.str()) {}

 protected:
  void LoadData() override {
    window->Use("?QU1:OPISNAGLOWKARAPORTU", naglowek_);
    window->Use("?QU1:OPISZAKONCZENIARAPORT", zakonczenie_);
    FirstField = window->Number("?QU1:OPISNAGLOWKARAPORTU");
    window->SetFirstField(FirstField);
    window->Display();
  }

  int TakeAccepted() override {
    const int pole = window->Field();
    const std::string etykieta = pole ? window->At(pole)->Label() : std::string();
    if (etykieta == "?ZATWIERDZ") {
      // Brings the typed text into the strings first, so the checks and the copy work on what is
      // on the screen.
      window->Update();
      // Nothing the person typed is cut off unseen.
      if (utf8::Length(naglowek_) > kNajdluzszyTekst) return Odmow("Nagłówek raportu", "?QU1:OPISNAGLOWKARAPORTU");
      // Both lengths are checked before Przepisz, so a refusal copies neither text. 999 characters
      // pass, 1000 are refused.
      if (utf8::Length(zakonczenie_) > kNajdluzszyTekst)
        return Odmow("Zakończenie raportu", "?QU1:OPISZAKONCZENIARAPORT");
      Przepisz();
      // Confirmed, whatever the caller asked for.
      SetResponse(classes::RequestCompleted);
      return classes::Benign;
    }
    Przepisz();  // as typed: a text left goes into the definition
    return ShellWindow::TakeAccepted();
  }

 private:
  // Sets no response, so the window stays open, with the cursor put on the text that is too long.
  int Odmow(const std::string& co, std::string_view kontrolka) {
    sulrun::MSG_OSTRZEZENIE(co + " może mieć najwyżej " + std::to_string(kNajdluzszyTekst) + " znaków.");
    window->Select(kontrolka);
    return classes::Benign;
  }
  void Przepisz() {
    QU1.OPISNAGLOWKARAPORTU = naglowek_;
    QU1.OPISZAKONCZENIARAPORT = zakonczenie_;
  }

  std::string naglowek_, zakonczenie_;
};

}  // namespace

void NAGLOWEKSTOPKARAPORTU() {
  NaglowekStopkaRaportuWindow okno;
  kelda::GLOBALRESPONSE = static_cast<std::uint8_t>(okno.Run());
}

KV_PROCEDURA_OKNA(NAGLOWEKSTOPKARAPORTU);

}  // namespace kv
