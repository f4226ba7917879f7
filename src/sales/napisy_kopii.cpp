#include "sales/napisy_kopii.h"

#include <string>

#include "platform/cpcs/cpcs.h"
#include "platform/runtime/report/page_queue.h"
#include "platform/runtime/utf8.h"

namespace kv {

namespace {

// Completes the caption set and gives the report's copies count.
void UzupelnijNapisyKopii(NapisyKopii& n, const UstawieniaKopii& u, std::int32_t& kopieRaportu) {
  const std::string dalsza = u.duplikat == 1 ? n.duplikatKopii.clip() : std::string("KOPIA");
  kopieRaportu = 1;
  if (u.kopia == 1) {
    if (u.iloscKopii > 1) n.kopie[3] = dalsza;
    if (u.iloscKopii > 2) n.kopie[4] = dalsza;
    for (std::int32_t prog : {3, 4, 5}) {
      if (u.iloscKopii <= prog) break;
      for (std::size_t i = 0; i < 3; ++i) {
        if (n.kopie[i].empty()) {
          n.kopie[i] = dalsza;
          break;
        }
      }
    }
  } else if (u.oryginal == 0) {
    kopieRaportu = u.iloscKopii < 1 ? 1 : u.iloscKopii;
    for (auto& k : n.kopie) k.clear();
  }
  bool pusto = n.pierwszy.empty();
  for (const auto& k : n.kopie) pusto = pusto && k.empty();
  n.bezNapisow = pusto ? 1 : 0;
}

}  // namespace

NapisyKopii ObliczNapisyKopii(const UstawieniaKopii& u, std::string_view dzisiaj, std::int32_t& kopieRaportu) {
  NapisyKopii n;
  n.pierwszy = kNapisKopiaOrg;
  if (u.napisKopiaOrg == 1) {  // the fixed caption on every copy; the printer makes the copies
    kopieRaportu = u.iloscKopii < 1 ? 1 : u.iloscKopii;
    return n;
  }
  const std::string data(utf8::Clip(dzisiaj));
  n.duplikatOryginalu = "DUPLIKAT ORYGINAŁU - wystawiono dnia " + data;
  n.duplikatKopii = "   DUPLIKAT KOPII - wystawiono dnia " + data;
  auto& k = n.kopie;
  if (u.oryginal == 1) k[0] = u.duplikat == 1 ? n.duplikatOryginalu.str() : std::string("ORYGINAŁ");
  if (u.kopia == 1) k[1] = u.duplikat == 1 ? n.duplikatKopii.str() : std::string("KOPIA");
  const bool tylkoDuplikat = u.duplikat == 1 && u.oryginal == 0 && u.kopia == 0;
  if (tylkoDuplikat) {
    k[2] = "DUPLIKAT - wystawiono dnia " + data;
    n.duplikatOryginalu = k[2].str();
    n.duplikatKopii = k[2].str();
  }
  if (u.oryginal == 1) {
    n.pierwszy = k[0].str();
    k[0].clear();
  }
  if (u.kopia == 1 && n.pierwszy == kNapisKopiaOrg) {
    n.pierwszy = k[1].str();
    k[1].clear();
  }
  if (tylkoDuplikat && n.pierwszy == kNapisKopiaOrg) {
    n.pierwszy = k[2].str();
    k[2].clear();
  }
  if (k[0].empty()) {
    k[0] = k[1].str();
    k[1] = k[2].str();
    k[2].clear();
    if (k[0].empty()) {
      k[0] = k[1].str();
      k[1].clear();
    }
  }
  if (u.oryginal == 0 && u.kopia == 0 && u.duplikat == 0) n.pierwszy.clear();
  UzupelnijNapisyKopii(n, u, kopieRaportu);
  return n;
}

bool DrukujNapisyKopii(const report::PageQueue& strony, const NapisyKopii& napisy,
                       const std::function<bool(const report::PageQueue&)>& drukuj) {
  if (napisy.bezNapisow == 1 || strony.empty()) return true;
  const std::string pierwszy = napisy.pierwszy.clip();
  const long dlugosc = static_cast<long>(utf8::Length(pierwszy));
  for (const auto& napis : napisy.kopie) {
    if (napis.empty()) continue;
    // A fresh list of the first copy's pages, each with this copy's caption in place of the first.
    report::PageQueue kopia = strony;
    kopia.setCopies(1);
    if (!pierwszy.empty())
      for (std::size_t k = 1; k <= kopia.size(); ++k)
        cpcs::ASSGNPGOFPG(kopia, pierwszy, napis.str(), 0, dlugosc, 0, 0, static_cast<long>(k), 0);
    if (!drukuj(kopia)) return false;
  }
  return true;
}

}  // namespace kv
