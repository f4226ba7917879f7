#pragma once
// The progress window of a report run: thermometer, user text, percentage and "Anuluj", with the
// timer that drives the record loop. It is the report's own window of its layout module (every
// report has one, of the same form), or the frame's form when the module has none. The frame takes
// its events one at a time:
//
//   Otwarte     the window opened (once, first)
//   Takt        the timer ticked
//   Anuluj      "Anuluj" was pressed, or Esc (the last key pressed)
//   Zamkniete   the window closed (after WyslijZamkniecie): the loop ends
//
// In a scripted run (automation.h) the window is found by its layout label (P1$PROGRESSWINDOW)
// or its title: `script.OnWindow("P1$PROGRESSWINDOW").Ticks(2).Press("PROGRESS:CANCEL")`.
//
// A silent run builds no window at all: the events come one after another as the window would give
// them (opened, then a tick after every tick until the frame stops the timer or closes it).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace kv {

namespace runtime {
class Window;
}

enum class ZdarzeniePostepu { Otwarte, Takt, Anuluj, Zamkniete };

// The controls of every progress window, in this order.
inline constexpr std::string_view kTermometr = "PROGRESS:THERMOMETER";
inline constexpr std::string_view kWskaznik = "SPINNER:CTL";
inline constexpr std::string_view kTekstUzytkownika = "PROGRESS:USERSTRING";
inline constexpr std::string_view kTekstProcentu = "PROGRESS:PCTTEXT";
inline constexpr std::string_view kAnuluj = "PROGRESS:CANCEL";

class OknoPostepu {
 public:
  // The window `etykieta` of the layout module; `ukryte`: none is shown for the whole run (silent
  // runs), and none is built.
  OknoPostepu(std::string_view modul, std::string_view etykieta, bool ukryte);
  ~OknoPostepu();
  OknoPostepu(const OknoPostepu&) = delete;
  OknoPostepu& operator=(const OknoPostepu&) = delete;

  void Otworz(std::string_view tytul, std::string_view tekstUzytkownika, std::string_view tekstProcentu);
  void UstawProcent(std::uint8_t procent, std::string_view tekst);
  void Ukryj();
  void Zamknij();

  void ZatrzymajTakt();
  void WyslijZamkniecie();
  void WyslijAnuluj();
  // The next event; Zamkniete once the window has closed.
  ZdarzeniePostepu Nastepne();

  // The last key pressed was Esc.
  bool OstatniKlawiszEsc() const;
  void WyczyscKlawisz();


 private:
  std::unique_ptr<runtime::Window> okno_;  // none in a silent run
  int anuluj_ = 0;
  bool ukryte_ = false;
  // The events of a silent run.
  bool otwarte_ = false, takt_ = true, zamkniecie_ = false, anulowanie_ = false;
};

}  // namespace kv
