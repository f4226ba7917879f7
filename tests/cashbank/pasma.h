#pragma once
// The printed bands of a cash or bank printout's text trace, in print order, each with the texts
// of its controls by label: what the tests of the cash report, the statement of reports and the
// register of financial operations compare.
#include <map>
#include <string>
#include <vector>

#include "support/slad.h"

namespace kvtest {

struct Pasmo {
  std::string nazwa;
  std::map<std::string, std::string> teksty;
  std::string operator[](const std::string& etykieta) const {
    auto it = teksty.find(etykieta);
    return it == teksty.end() ? std::string() : it->second;  // a blank text is not traced
  }
};

// The bands of `slad`; with `nazwa` only the bands of that name.
inline std::vector<Pasmo> PasmaSladu(const std::string& slad, const std::string& nazwa = {}) {
  std::vector<Pasmo> out;
  bool wybrane = false;
  std::size_t b = 0;
  for (std::size_t e; (e = slad.find('\n', b)) != std::string::npos; b = e + 1) {
    const std::string l = slad.substr(b, e - b);
    if (l.rfind("  pasmo ", 0) == 0) {
      const std::string n = l.substr(8, l.find(' ', 8) - 8);
      wybrane = nazwa.empty() || n == nazwa;
      if (wybrane) out.push_back({n, {}});
    } else if (wybrane && l.rfind("    tekst ", 0) == 0 && !out.empty()) {
      const std::string etykieta = l.substr(10, l.find(' ', 10) - 10);
      const auto q = l.find('"');
      out.back().teksty[etykieta] = Przytnij(l.substr(q + 1, l.rfind('"') - q - 1));
    }
  }
  return out;
}

}  // namespace kvtest
