#pragma once
// The progress window of a report run: thermometer, user text, percentage and "Anuluj", with the
// timer that drives the record loop. The frame takes its events one at a time:
//
//   Otwarte     the window opened (once, first)
//   Takt        the timer ticked (while the timer runs and nothing else waits)
//   Anuluj      "Anuluj" was pressed (Esc is seen through OstatniKlawiszEsc)
//   Zamkniete   the window closed (after WyslijZamkniecie): the loop ends
//
// A script (SkryptPostepu) lets a test or a scripted host press "Anuluj" or Esc after a given
// timer tick of the next runs, as a person would while the report runs.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

enum class ZdarzeniePostepu { Otwarte, Takt, Anuluj, Zamkniete };

class OknoPostepu {
 public:
  // The window `etykieta` of the layout module (the frame's own form when the module has none);
  // `ukryte`: hidden for the whole run (silent runs).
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

  // The last key pressed was Esc (in the window, while the report ran).
  bool OstatniKlawiszEsc() const { return esc_; }
  void WyczyscKlawisz() { esc_ = false; }
  // Lets every keystroke still waiting be handled, then forgets the last key.
  void ObsluzOczekujaceKlawisze();

  const std::string& Tytul() const { return tytul_; }
  const std::string& TekstProcentu() const { return tekstProcentu_; }
  bool Ukryte() const { return ukryte_; }

 private:
  std::string modul_, etykieta_;
  std::string tytul_, tekstUzytkownika_, tekstProcentu_;
  bool ukryte_ = false;
  bool otwarte_ = false;
  bool zamkniete_ = false;
  bool taktDziala_ = true;
  bool esc_ = false;
  std::int32_t takty_ = 0;
  std::deque<ZdarzeniePostepu> kolejka_;
  std::vector<std::pair<std::int32_t, bool>> skrypt_;  // (after tick, Esc) from the script
};

// What a person does in the progress windows of the next report runs, for tests and scripted
// hosts; one script at a time for the process, its actions taken in order.
class SkryptPostepu {
 public:
  SkryptPostepu();
  ~SkryptPostepu();
  SkryptPostepu(const SkryptPostepu&) = delete;
  SkryptPostepu& operator=(const SkryptPostepu&) = delete;

  // In the next run: "Anuluj" (or Esc) is pressed right after timer tick `poTakcie` (0: as soon
  // as the window opened).
  SkryptPostepu& Anuluj(std::int32_t poTakcie);
  SkryptPostepu& Esc(std::int32_t poTakcie);

  // The progress windows shown since the script started: "<title>" ("<title> (ukryte)" when
  // hidden), and the last percentage text of each.
  struct Okno {
    std::string tytul;
    bool ukryte = false;
    std::string procent;
    std::int32_t takty = 0;
  };
  std::vector<Okno> Okna() const;
};

}  // namespace kv
