#include "frame/progress_window.h"

#include <mutex>

namespace kv {

namespace {

struct Akcja {
  std::int32_t poTakcie = 0;
  bool esc = false;
};

struct StanSkryptu {
  std::mutex mutex;
  bool aktywny = false;
  std::deque<Akcja> akcje;
  std::vector<SkryptPostepu::Okno> okna;
};

StanSkryptu& Skrypt() {
  static StanSkryptu s;
  return s;
}

}  // namespace

OknoPostepu::OknoPostepu(std::string_view modul, std::string_view etykieta, bool ukryte)
    : modul_(modul), etykieta_(etykieta), ukryte_(ukryte) {}

OknoPostepu::~OknoPostepu() { Zamknij(); }

void OknoPostepu::Otworz(std::string_view tytul, std::string_view tekstUzytkownika, std::string_view tekstProcentu) {
  tytul_ = tytul;
  tekstUzytkownika_ = tekstUzytkownika;
  tekstProcentu_ = tekstProcentu;
  otwarte_ = true;
  kolejka_.push_back(ZdarzeniePostepu::Otwarte);
  auto& s = Skrypt();
  std::lock_guard lock(s.mutex);
  if (s.aktywny && !s.akcje.empty()) {
    skrypt_.emplace_back(s.akcje.front().poTakcie, s.akcje.front().esc);
    s.akcje.pop_front();
  }
}

void OknoPostepu::UstawProcent(std::uint8_t /*procent*/, std::string_view tekst) { tekstProcentu_ = tekst; }

void OknoPostepu::Ukryj() { ukryte_ = true; }

void OknoPostepu::Zamknij() {
  if (!otwarte_) return;
  otwarte_ = false;
  auto& s = Skrypt();
  std::lock_guard lock(s.mutex);
  if (s.aktywny) s.okna.push_back({tytul_, ukryte_, tekstProcentu_, takty_});
}

void OknoPostepu::ZatrzymajTakt() { taktDziala_ = false; }

void OknoPostepu::WyslijZamkniecie() { kolejka_.push_back(ZdarzeniePostepu::Zamkniete); }

void OknoPostepu::WyslijAnuluj() { kolejka_.push_back(ZdarzeniePostepu::Anuluj); }

ZdarzeniePostepu OknoPostepu::Nastepne() {
  if (zamkniete_) return ZdarzeniePostepu::Zamkniete;
  if (!kolejka_.empty()) {
    auto z = kolejka_.front();
    kolejka_.pop_front();
    if (z == ZdarzeniePostepu::Zamkniete) zamkniete_ = true;
    return z;
  }
  // What the person does right after a tick (or at once, for tick 0).
  for (auto it = skrypt_.begin(); it != skrypt_.end(); ++it) {
    if (it->first != takty_) continue;
    bool esc = it->second;
    skrypt_.erase(it);
    if (esc) {
      esc_ = true;
      return ZdarzeniePostepu::Takt;  // the frame sees the key before it takes the event
    }
    return ZdarzeniePostepu::Anuluj;
  }
  if (!taktDziala_) {
    // Nothing can come any more: the window closes rather than wait for ever.
    zamkniete_ = true;
    return ZdarzeniePostepu::Zamkniete;
  }
  ++takty_;
  return ZdarzeniePostepu::Takt;
}

void OknoPostepu::ObsluzOczekujaceKlawisze() { esc_ = false; }

SkryptPostepu::SkryptPostepu() {
  auto& s = Skrypt();
  std::lock_guard lock(s.mutex);
  s.aktywny = true;
  s.akcje.clear();
  s.okna.clear();
}

SkryptPostepu::~SkryptPostepu() {
  auto& s = Skrypt();
  std::lock_guard lock(s.mutex);
  s.aktywny = false;
  s.akcje.clear();
}

SkryptPostepu& SkryptPostepu::Anuluj(std::int32_t poTakcie) {
  auto& s = Skrypt();
  std::lock_guard lock(s.mutex);
  s.akcje.push_back({poTakcie, false});
  return *this;
}

SkryptPostepu& SkryptPostepu::Esc(std::int32_t poTakcie) {
  auto& s = Skrypt();
  std::lock_guard lock(s.mutex);
  s.akcje.push_back({poTakcie, true});
  return *this;
}

std::vector<SkryptPostepu::Okno> SkryptPostepu::Okna() const {
  auto& s = Skrypt();
  std::lock_guard lock(s.mutex);
  return s.okna;
}

}  // namespace kv
