/*
 * Turns a report run into a single stream of events that the record loop draws from Nastepne,
 * whether or not a window exists. With a window, requests to cancel or close are posted to it and
 * come back through its event queue. In a silent run okno_ stays null, and four flags stand in for
 * the queue and the timer.
 */
#include "frame/progress_window.h"

#include "platform/runtime/events.h"
#include "platform/runtime/layout_file.h"
#include "platform/runtime/window.h"
#include "platform/runtime/window_layout.h"

namespace kv {

namespace {

// The frame's own progress window, for a module without one.
constexpr std::string_view kFormaOkna = R"(window PROGRESSWINDOW "Progress..." at=(0,0,142,59) font=("MS Sans Serif",8) timer=1
  progress PROGRESS:THERMOMETER hide at=(15,15,111,12) range=(0,100)
  string SPINNER:CTL hide at=(63,3,16,12)
  string PROGRESS:USERSTRING at=(0,3,141,10) align=center
  string PROGRESS:PCTTEXT at=(0,30,141,10) align=center
  button PROGRESS:CANCEL "Anuluj" at=(45,42,50,15)
)";

runtime::WindowSpec Forma(std::string_view modul, std::string_view etykieta) {
  if (!etykieta.empty() && layout::ModuleExists(std::string(modul))) {
    // A layout that fails to load leads to the built-in form instead of ending the report;
    // exceptions of other types still reach the caller.
    try {
      return runtime::LoadWindowLayout(std::string(modul), std::string(etykieta));
    } catch (const layout::LayoutError&) {
      // the frame's own form below
    }
  }
  auto dokument = layout::Parse(kFormaOkna, "ramka raportu");
  return runtime::ReadWindowLayout(*dokument.nodes.front());
}

}  // namespace

OknoPostepu::OknoPostepu(std::string_view modul, std::string_view etykieta, bool ukryte) : ukryte_(ukryte) {
  if (ukryte_) return;
  okno_ = std::make_unique<runtime::Window>(Forma(modul, etykieta));
  anuluj_ = okno_->Number(kAnuluj);
  // The timer drives the record loop, so a layout that sets no interval would open a window in
  // which no record is ever processed.
  if (okno_->TimerInterval() <= 0) okno_->SetTimer(1);
}

OknoPostepu::~OknoPostepu() { Zamknij(); }

void OknoPostepu::Otworz(std::string_view tytul, std::string_view tekstUzytkownika, std::string_view tekstProcentu) {
  if (!okno_) return;
  okno_->SetHidden(ukryte_);
  okno_->SetTitle(tytul);
  (*okno_)[kTekstUzytkownika].SetText(tekstUzytkownika);
  (*okno_)[kTekstProcentu].SetText(tekstProcentu);
  okno_->Open();
  (*okno_)[kTermometr].Unhide();
  (*okno_)[kTermometr].SetValue(Value(0));
}

void OknoPostepu::UstawProcent(std::uint8_t procent, std::string_view tekst) {
  if (!okno_) return;
  (*okno_)[kTermometr].SetValue(Value(static_cast<int>(procent)));
  (*okno_)[kTekstProcentu].SetText(tekst);
}

void OknoPostepu::Ukryj() {
  if (okno_) okno_->SetHidden(true);
}

void OknoPostepu::Zamknij() {
  // The open check lets the destructor call this again after an explicit close.
  if (okno_ && okno_->IsOpen()) okno_->Close();
}

void OknoPostepu::ZatrzymajTakt() {
  if (okno_) okno_->SetTimer(0);
  else takt_ = false;
}

void OknoPostepu::WyslijZamkniecie() {
  if (okno_) okno_->Post(EVENT::CloseWindow);
  else zamkniecie_ = true;
}

void OknoPostepu::WyslijAnuluj() {
  if (okno_) okno_->Post(EVENT::Accepted, anuluj_);
  else anulowanie_ = true;
}

ZdarzeniePostepu OknoPostepu::Nastepne() {
  if (!okno_) {
    // No window: opened, then what was asked for, else a tick while the timer runs; with the timer
    // stopped and nothing asked for, nobody could do anything more, and the run ends.
    if (!otwarte_) {
      otwarte_ = true;
      return ZdarzeniePostepu::Otwarte;
    }
    // Cancelling is reported once and comes before closing, so a cancel request is not lost when
    // both are pending. The closed state is not reset: later calls keep answering Zamkniete.
    if (anulowanie_) {
      anulowanie_ = false;
      return ZdarzeniePostepu::Anuluj;
    }
    if (zamkniecie_ || !takt_) return ZdarzeniePostepu::Zamkniete;
    return ZdarzeniePostepu::Takt;
  }
  while (okno_->Accept()) {
    switch (okno_->EventCode()) {
      case EVENT::OpenWindow: return ZdarzeniePostepu::Otwarte;
      case EVENT::Timer: return ZdarzeniePostepu::Takt;
      case EVENT::Accepted:
        // The test for 0 keeps an Accepted event without a field from passing as a cancel when the
        // button has no number.
        if (anuluj_ != 0 && okno_->Field() == anuluj_) return ZdarzeniePostepu::Anuluj;
        break;
      default: break;
    }
    // Esc is handed over as a tick so that the caller gets control and can ask OstatniKlawiszEsc.
    // The key stays set until WyczyscKlawisz, and until then other unhandled events also return as
    // ticks.
    if (OstatniKlawiszEsc()) return ZdarzeniePostepu::Takt;  // the frame sees the key first
  }
  return ZdarzeniePostepu::Zamkniete;
}

bool OknoPostepu::OstatniKlawiszEsc() const { return KEYCODE() == KEY::Esc; }

void OknoPostepu::WyczyscKlawisz() { SETKEYCODE(0); }

}  // namespace kv
