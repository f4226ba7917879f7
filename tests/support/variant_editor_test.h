#pragma once
// What the tests of the variant editors share: the demo database, an editor run through its family
// dispatcher with the keys it writes recorded in their order, variants stored and read back, and
// the messages a script saw.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "frame/variant_dispatch.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/window.h"
#include "platform/sulrun/variants.h"
#include "support/demo_database.h"

namespace kvtest {

// Where a calendar opened, and where it belongs: beside its button (the window's x + the button's
// x + its width; the window's y + the button's y + its height + 15).
struct Kalendarz {
  int x = -1, y = -1, oczekiwaneX = 0, oczekiwaneY = 0;
};
// Steps of `okno` that press the calendar button `przycisk`, the calendar then choosing `dzien`;
// `k` gets both places. The steps of `okno` go on after it.
inline kv::automation::WindowSteps& ZKalendarza(kv::automation::Script& script, kv::automation::WindowSteps& okno,
                                                const std::string& przycisk, const std::string& dzien,
                                                Kalendarz& k) {
  okno.Inspect([&k, przycisk](kv::runtime::Window& w) {
        const auto& b = w[przycisk];
        k.oczekiwaneX = w.X() + b.X() + b.Width();
        k.oczekiwaneY = w.Y() + b.Y() + b.Height() + 15;
      })
      .Press(przycisk);
  script.OnWindow("KALENDARZ")
      .Inspect([&k](kv::runtime::Window& w) {
        k.x = w.X();
        k.y = w.Y();
      })
      .PressAny(dzien);
  return okno;
}

class VariantEditorTest : public DemoDatabase {
 protected:
  using Klucze = std::vector<std::string>;
  using Zapisy = std::vector<std::pair<std::string, std::string>>;

  void TearDown() override {
    kv::sulrun::SetParameterWriteObserver(nullptr);
    kv::sulrun::ForgetVariant();
    DemoDatabase::TearDown();
  }
  // Runs the report's editor through KT_WARIANTY; `zapisy` gets the keys written, in their order.
  kv::String<50> Edytuj(double raport, double& id, const std::string& nazwa) {
    zapisy.clear();
    kv::sulrun::SetParameterWriteObserver([this](std::string_view k, std::string_view v) {
      zapisy.emplace_back(std::string(k), std::string(v));
    });
    kv::String<50> wynik = kv::KT_WARIANTY(raport, id, nazwa);
    kv::sulrun::SetParameterWriteObserver(nullptr);
    return wynik;
  }
  // The names of the keys written, in their order.
  Klucze Nazwy() const {
    Klucze k;
    for (const auto& [klucz, wartosc] : zapisy) k.push_back(klucz);
    return k;
  }
  // The stored values of `klucze` of variant `id`.
  static std::map<std::string, std::string> Zapisane(double raport, double id, const Klucze& klucze) {
    kv::sulrun::INICJUJWARIANT(raport, id);
    std::map<std::string, std::string> w;
    for (const auto& k : klucze) w[k] = kv::sulrun::WARTOSCPARAMETRU(k);
    return w;
  }
  static std::string Parametr(double raport, double id, const std::string& klucz) {
    return Zapisane(raport, id, {klucz}).at(klucz);
  }
  // A new variant of `raport` holding `klucze`; its id.
  static double Zapisz(double raport, const std::string& nazwa, const Zapisy& klucze) {
    kv::sulrun::INICJUJWARIANT(raport, 0);
    for (const auto& [k, v] : klucze) kv::sulrun::ZAPISZWARTOSCPARAMETRU(k, v);
    return kv::sulrun::ZAPISZWARIANT(raport, 0, nazwa, "");
  }
  // The boxes the script saw, in order.
  static std::vector<kv::automation::Shown> Okienka(const kv::automation::Script& s) {
    std::vector<kv::automation::Shown> out;
    for (const auto& m : s.Log())
      if (m.kind == kv::automation::Shown::Kind::Message) out.push_back(m);
    return out;
  }
  static std::vector<std::string> Komunikaty(const kv::automation::Script& s) {
    std::vector<std::string> out;
    for (const auto& m : Okienka(s)) out.push_back(m.text);
    return out;
  }

  Zapisy zapisy;
};

}  // namespace kvtest
