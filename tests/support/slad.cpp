/*
 * Takes the lines of a report's text trace apart by fixed columns and quotes. WierszeSladu splits
 * the trace, and TekstSladu reads one line with the help of EtykietaSladu.
 */
#include "support/slad.h"

#include "platform/runtime/utf8.h"

namespace kvtest {

std::string EtykietaSladu(const std::string& linia, std::size_t od) {
  const std::size_t b = linia.find_first_not_of(' ', od);
  const std::size_t e = linia.find(' ', b);
  return linia.substr(b, e - b);
}

std::vector<std::string> WierszeSladu(const std::string& slad) {
  std::vector<std::string> out;
  // A final line break adds no empty line, and a last line without one still counts.
  for (std::size_t b = 0; b < slad.size();) {
    std::size_t e = slad.find('\n', b);
    if (e == std::string::npos) e = slad.size();
    out.push_back(slad.substr(b, e - b));
    b = e + 1;
  }
  return out;
}

bool TekstSladu(const std::string& linia, std::string& etykieta, std::string& tekst) {
  if (linia.rfind("    tekst ", 0) != 0) return false;
  const auto q = linia.find('"');
  if (q == std::string::npos) return false;
  // Column 10 follows the "    tekst " prefix; a digit there already belongs to the coordinates,
  // so the text has no label.
  const bool bezEtykiety = linia.size() > 10 && linia[10] >= '0' && linia[10] <= '9';
  etykieta = bezEtykiety ? std::string() : EtykietaSladu(linia, 10);
  // Cuts at the last quote of the line, so quotes inside the text are kept.
  tekst = linia.substr(q + 1, linia.rfind('"') - q - 1);
  return true;
}

std::string Przytnij(const std::string& tekst) {
  const std::size_t b = tekst.find_first_not_of(' ');
  return b == std::string::npos ? std::string() : std::string(kv::utf8::Clip(tekst.substr(b)));
}

}  // namespace kvtest
