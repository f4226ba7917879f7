#pragma once
// The trace of a VAT register read back band by band: each printed band with its texts by label
// (the created cells by their labels, a label printed twice, as the header's lines, joined by a
// line break) and the created captions without a label.
#include <map>
#include <utility>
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
// The rate codes of the created columns, in order (the "Stawka " captions of the caption band).
std::vector<std::string> KodyStawek(const std::vector<PasmoRejestru>& p);
// A line's net and VAT cells by the code of their column (`kody` in order), the cells of 0 left out.
std::map<std::string, std::pair<kv::Decimal, kv::Decimal>> KomorkiStawek(const PasmoRejestru& linia,
                                                                          const std::vector<std::string>& kody);
// The totals line holds the sums of the lines' net, VAT and gross and of each rate column's net and
// VAT cells; with `vatZKomorek` every line's VAT is also the sum of its VAT cells.
void SumySieZgadzaja(const std::string& slad, bool vatZKomorek);

}  // namespace kvtest
