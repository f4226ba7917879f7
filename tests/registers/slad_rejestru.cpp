// Reading a VAT register's trace back band by band (slad_rejestru.h).
#include "registers/slad_rejestru.h"

#include "support/slad.h"

namespace kvtest {

std::vector<PasmoRejestru> PasmaRejestru(const std::string& slad) {
  std::vector<PasmoRejestru> out;
  std::string etykieta, tekst;
  for (const std::string& l : WierszeSladu(slad)) {
    if (l.rfind("  pasmo ", 0) == 0) {
      out.push_back({EtykietaSladu(l, 8), {}, {}});
    } else if (!out.empty() && TekstSladu(l, etykieta, tekst)) {
      if (etykieta.empty()) {
        out.back().bezEtykiety.push_back(tekst);
        continue;
      }
      auto& v = out.back().teksty[etykieta];
      v = v.empty() ? tekst : v + "\n" + tekst;
    }
  }
  return out;
}

kv::Decimal KwotaRejestru(const std::string& t) {
  std::string s;
  for (char c : t)
    if (c != ' ') s += c == ',' ? '.' : c;
  return kv::Decimal::Parse(s).value_or(kv::Decimal(-999999));
}

std::vector<PasmoRejestru> PasmaONazwie(const std::vector<PasmoRejestru>& p, const std::string& nazwa) {
  std::vector<PasmoRejestru> out;
  for (const auto& b : p)
    if (b.nazwa == nazwa) out.push_back(b);
  return out;
}

}  // namespace kvtest
