#pragma once
// Copy captions of the invoice printouts: the caption of the first printed copy ("ORYGINAŁ",
// "KOPIA", the duplicate texts) and the captions of up to five further copies, which print from the
// same page images, each with its caption stamped over the caption before it. The printouts differ
// in the width of a caption (50 characters in the VAT invoice, 70 in the RR and margin invoices)
// and in what the fixed caption "oryginał | kopia | duplikat" does: in the VAT invoice the printer
// makes the copies of the one sheet; in the special invoices the further copies are still counted
// (one sheet each, the fixed caption kept on every sheet).
//
//   UstawieniaKopii u{GLO.DRUKUJORYGINAL, GLO.DRUKUJKOPIE, GLO.DRUKUJDUPLIKAT, GLO.ILOSCKOPII, napisKopiaOrg};
//   std::int32_t kopie = 1;
//   NapisyKopii n = ObliczNapisyKopii(u, "30.06.2024", kopie);   // D0 := n.pierwszy
//   ... after the first copy has printed:
//   DrukujNapisyKopii(KolejkaStron, n, [&](const report::PageQueue& kopia) { return raport.printPages(kopia); });
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/runtime/fixed_string.h"

namespace kv::report {
class PageQueue;
}

namespace kv {

// The fixed caption of every copy when the variant asks for it (and the starting value).
inline constexpr std::string_view kNapisKopiaOrg = "oryginał | kopia | duplikat";

// Room for the widest caption of any printout.
inline constexpr std::size_t kNajszerszyNapisKopii = 70;

struct NapisyKopii {
  String<kNajszerszyNapisKopii> pierwszy;              // on the pages of the first copy (the header's D0)
  std::array<String<kNajszerszyNapisKopii>, 5> kopie;  // further copies 1 to 5, empty = no such copy
  std::uint8_t bezNapisow = 0;         // 1: the first caption and all five are empty
  std::uint8_t staly = 0;              // 1: every copy keeps the fixed caption (nothing is stamped)
  String<101> duplikatOryginalu;
  String<101> duplikatKopii;
};

struct UstawieniaKopii {
  std::uint8_t oryginal = 0;      // GLO:DRUKUJORYGINAL
  std::uint8_t kopia = 0;         // GLO:DRUKUJKOPIE
  std::uint8_t duplikat = 0;      // GLO:DRUKUJDUPLIKAT
  std::int32_t iloscKopii = 1;    // GLO:ILOSCKOPII
  std::int32_t napisKopiaOrg = 0; // the variant key NapisKopiaOrg
  // What differs between the printouts.
  std::size_t szerokosc = 50;      // characters of a caption
  bool staleZKopiami = false;      // the fixed caption still counts the further copies
};

// The captions of a run (`dzisiaj`: today's date in the short form) and, in `kopieRaportu`, the
// copies the printer makes of each page image (1 when the further copies carry their own caption).
NapisyKopii ObliczNapisyKopii(const UstawieniaKopii& u, std::string_view dzisiaj, std::int32_t& kopieRaportu);

// Prints the further copies (unless the run has no captions): for each non-empty caption 1 to 5 a
// copy of the first copy's pages, once, with that caption stamped over the caption before it (the
// first copy's for further copy 1); a stamp over an empty caption changes nothing, so such a copy
// keeps what the pages carried. `drukuj` prints one copy and answers whether it went; the first
// failure stops the rest (false).
bool DrukujNapisyKopii(const report::PageQueue& strony, const NapisyKopii& napisy,
                       const std::function<bool(const report::PageQueue&)>& drukuj);

}  // namespace kv
