#pragma once
// The trace of a printed statement read back band by band: each page's size, each band's label,
// page and place, and its items (texts with their places, lines, boxes with their fills, images).
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "platform/runtime/decimal.h"

namespace kvtest {

struct ElementSladu {
  std::string rodzaj;  // tekst, linia, ramka, obraz
  std::string etykieta;
  int x = 0, y = 0, w = 0, h = 0;
  std::string tekst;
  std::string wypelnienie;
};

struct PasmoSladu {
  std::string nazwa;
  int strona = 0;
  int y = 0;
  std::vector<ElementSladu> elementy;

  // The texts of the band, in painting order, without the blanks of their pictures.
  std::vector<std::string> Teksty() const {
    std::vector<std::string> out;
    for (const auto& e : elementy)
      if (e.rodzaj == "tekst") out.push_back(Bez(e.tekst));
    return out;
  }
  // The text of the labelled item, "" when there is none.
  std::string Tekst(const std::string& etykieta) const {
    for (const auto& e : elementy)
      if (e.etykieta == etykieta) return Bez(e.tekst);
    return {};
  }
  static std::string Bez(const std::string& t) {
    const auto a = t.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return t.substr(a, t.find_last_not_of(' ') - a + 1);
  }
};

struct SladZestawienia {
  std::vector<std::pair<int, int>> strony;  // page width, height
  std::vector<PasmoSladu> pasma;

  std::vector<const PasmoSladu*> Pasma(const std::string& nazwa) const {
    std::vector<const PasmoSladu*> out;
    for (const auto& p : pasma)
      if (p.nazwa == nazwa) out.push_back(&p);
    return out;
  }
  bool Ma(const std::string& nazwa) const { return !Pasma(nazwa).empty(); }
};

inline SladZestawienia CzytajSladZestawienia(const std::string& slad) {
  SladZestawienia s;
  std::istringstream in(slad);
  std::string linia;
  while (std::getline(in, linia)) {
    if (linia.rfind("strona ", 0) == 0) {
      const auto x = linia.rfind(' ');
      const std::string rozmiar = linia.substr(x + 1);
      const auto razy = rozmiar.find('x');
      s.strony.emplace_back(std::atoi(rozmiar.substr(0, razy).c_str()), std::atoi(rozmiar.substr(razy + 1).c_str()));
      continue;
    }
    if (linia.rfind("  pasmo ", 0) == 0) {
      PasmoSladu p;
      const std::string reszta = linia.substr(8);
      const auto spacja = reszta.find(' ');
      p.nazwa = reszta.substr(0, spacja);
      p.y = std::atoi(reszta.substr(reszta.find("y=") + 2).c_str());
      p.strona = static_cast<int>(s.strony.size());
      s.pasma.push_back(p);
      continue;
    }
    if (linia.rfind("    ", 0) != 0 || s.pasma.empty()) continue;
    ElementSladu e;
    std::string reszta = linia.substr(4);
    auto spacja = reszta.find(' ');
    e.rodzaj = reszta.substr(0, spacja);
    reszta = reszta.substr(spacja + 1);
    // An unlabelled item starts with its place.
    if (!reszta.empty() && !(reszta[0] >= '0' && reszta[0] <= '9')) {
      spacja = reszta.find(' ');
      e.etykieta = reszta.substr(0, spacja);
      reszta = reszta.substr(spacja + 1);
    }
    const auto przecinek = reszta.find(',');
    e.x = std::atoi(reszta.substr(0, przecinek).c_str());
    e.y = std::atoi(reszta.substr(przecinek + 1).c_str());
    const auto rozmiar = reszta.find(' ');
    const std::string wh = reszta.substr(rozmiar + 1);
    e.w = std::atoi(wh.c_str());
    e.h = std::atoi(wh.substr(wh.find('x') + 1).c_str());
    if (const auto cudzyslow = reszta.find('"'); cudzyslow != std::string::npos)
      e.tekst = reszta.substr(cudzyslow + 1, reszta.rfind('"') - cudzyslow - 1);
    if (const auto w = reszta.find("wypełnienie="); w != std::string::npos)
      e.wypelnienie = reszta.substr(w + std::string("wypełnienie=").size(), 7);
    s.pasma.back().elementy.push_back(e);
  }
  return s;
}

// A number as printed ("  -1 234,50"), 0 for an empty text.
inline kv::Decimal LiczbaSladu(std::string t) {
  std::string czysta;
  for (char c : t)
    if (c != ' ') czysta += c == ',' ? '.' : c;
  return kv::Decimal::Parse(czysta).value_or(kv::Decimal());
}

}  // namespace kvtest
