#include "support/slad.h"

#include "platform/runtime/utf8.h"

namespace kvtest {

std::string EtykietaSladu(const std::string& linia, std::size_t od) {
  const std::size_t b = linia.find_first_not_of(' ', od);
  const std::size_t e = linia.find(' ', b);
  return linia.substr(b, e - b);
}

std::string Przytnij(const std::string& tekst) {
  const std::size_t b = tekst.find_first_not_of(' ');
  return b == std::string::npos ? std::string() : std::string(kv::utf8::Clip(tekst.substr(b)));
}

}  // namespace kvtest
