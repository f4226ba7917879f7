#pragma once
// The trace of a VAT register read back band by band: each printed band with its texts by label
// (the created cells by their labels, a label printed twice, as the header's lines, joined by a
// line break) and the created captions without a label.
#include <map>
#include <string>
#include <vector>

#include "platform/runtime/decimal.h"

namespace kvtest {

struct PasmoRejestru {
  std::string nazwa;
  std::map<std::string, std::string> teksty;
  std::vector<std::string> bezEtykiety;  // the created captions
  std::string operator[](const std::string& e) const {
    auto it = teksty.find(e);
    return it == teksty.end() ? std::string() : it->second;
  }
};

std::vector<PasmoRejestru> PasmaRejestru(const std::string& slad);
// An amount as the register prints it ("  -1 234,50"); -999999 for a text that is no amount.
kv::Decimal KwotaRejestru(const std::string& tekst);
// The bands of one name, in order.
std::vector<PasmoRejestru> PasmaONazwie(const std::vector<PasmoRejestru>& p, const std::string& nazwa);

}  // namespace kvtest
