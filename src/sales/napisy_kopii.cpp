/*
 * Works out the caption of each printed copy, then prints the further copies by swapping captions
 * on finished pages. ObliczNapisyKopii puts the first sheet's caption in pierwszy and the others
 * in kopie, and sets how many copies the report itself makes. DrukujNapisyKopii expects pages
 * already stamped with pierwszy and calls drukuj once for each caption in kopie that isn't empty.
 */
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
    // Slots 3 and 4 are filled first, then gaps in 0 to 2. With original and copy on and
    // iloscKopii 5, slot 0 already holds KOPIA, 3 and 4 are added, and limits 3 and 4 fill slots 1
    // and 2, which makes five copies after the original.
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
    // Here the report makes the copies itself, so the slots are cleared to avoid printing them
    // again. A count of 0 becomes 1.
    kopieRaportu = u.iloscKopii < 1 ? 1 : u.iloscKopii;
    for (auto& k : n.kopie) k.clear();
  }
  bool pusto = n.pierwszy.empty();
  for (const auto& k : n.kopie) pusto = pusto && k.empty();
  n.bezNapisow = pusto ? 1 : 0;
}

// Every caption cut to the printout's width.
void Przytnij(NapisyKopii& n, std::size_t szerokosc) {
  n.pierwszy = std::string(utf8::Left(n.pierwszy.str(), szerokosc));
  for (auto& k : n.kopie) k = std::string(utf8::Left(k.str(), szerokosc));
}

}  // namespace

NapisyKopii ObliczNapisyKopii(const UstawieniaKopii& u, std::string_view dzisiaj, std::int32_t& kopieRaportu) {
  NapisyKopii n;
  n.pierwszy = kNapisKopiaOrg;
  if (u.napisKopiaOrg == 1) {
    if (!u.staleZKopiami) {  // the fixed caption on every copy; the printer makes the copies
      kopieRaportu = u.iloscKopii < 1 ? 1 : u.iloscKopii;
      return n;
    }
    // The further copies are counted all the same, each one sheet with the fixed caption.
    UzupelnijNapisyKopii(n, u, kopieRaportu);
    // Tells DrukujNapisyKopii to leave the stamp alone; the slot texts then only count sheets.
    n.staly = 1;
    Przytnij(n, u.szerokosc);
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
  // pierwszy still equal to kNapisKopiaOrg means no caption has claimed the first sheet yet. The
  // slot is emptied after the move so that its caption isn't printed twice.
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
  // Must come before UzupelnijNapisyKopii, which derives bezNapisow from the empty captions.
  if (u.oryginal == 0 && u.kopia == 0 && u.duplikat == 0) n.pierwszy.clear();
  UzupelnijNapisyKopii(n, u, kopieRaportu);
  Przytnij(n, u.szerokosc);
  return n;
}

bool DrukujNapisyKopii(const report::PageQueue& strony, const NapisyKopii& napisy,
                       const std::function<bool(const report::PageQueue&)>& drukuj) {
  if (napisy.bezNapisow == 1 || strony.empty()) return true;
  const long dlugosc = static_cast<long>(utf8::Length(napisy.pierwszy.clip()));
  // The pages keep each stamp: copy n+1 starts from the pages of copy n.
  report::PageQueue kopia = strony;
  // Each caption gets its own drukuj call, so a copies count carried over from strony would
  // multiply the sheets.
  kopia.setCopies(1);
  std::string poprzedni = napisy.pierwszy.clip();
  for (const auto& napis : napisy.kopie) {
    const std::string biezacy = napis.clip();
    if (!biezacy.empty()) {
      if (napisy.staly == 0 && !poprzedni.empty() && poprzedni != biezacy)
        for (std::size_t k = 1; k <= kopia.size(); ++k)
          cpcs::ASSGNPGOFPG(kopia, poprzedni, biezacy, 0, dlugosc, 0, 0, static_cast<long>(k), 0);
      if (!drukuj(kopia)) return false;
    }
    // Empty slots are recorded too. With KOPIA in slots 0 and 3 and nothing between, slot 3 finds
    // poprzedni empty, skips the swap and prints pages that already say KOPIA.
    poprzedni = biezacy;
  }
  return true;
}

}  // namespace kv
