#pragma once
// The fast print of the invoice printouts (GLO:DRUKUJTEKSTOWO 1): small plain fonts, every shaded
// box drawn as a rule along its top (the positions' caption box along its bottom too), no vertical
// lines. Each printout names its own controls:
//
//   UkladTrybuSzybkiego(Raport, {.bezLinii = {"BOX10"}, .zLiniaDolna = {"BOX1:4"},
//                                .ukryte = {"LINESTOPKI"}, .doZaplaty = "DOZAPLATYSTR"});
#include <string>
#include <vector>

#include "platform/runtime/report/report.h"

namespace kv {

struct UstawieniaTrybuSzybkiego {
  std::vector<std::string> bezLinii;     // boxes not drawn as a rule
  bool ukryjBezLinii = false;            // ... and hidden all the same (else kept as boxes)
  std::vector<std::string> zLiniaDolna;  // boxes drawn as a rule along the bottom too
  int pierwszyNumerLinii = 0;            // the rules' control numbers count up from it (0: the next free)
  bool zachowajCzcionke6 = false;        // texts of 6 points stay 6 (else 8)
  std::vector<std::string> ukryte;       // further controls hidden (the page footer's rule)
  std::string doZaplaty;                 // the amount due, in Courier new 12
  std::string symbol;                    // the positions' symbol cell: 50 left, 10 up and
  int poszerzenieSymbolu = 0;            // ... this much wider ('' leaves it)
};

// Fonts: 18 points become Courier new 14, 10 and the others Arial 8 (6 stays with
// `zachowajCzcionke6`), normal weight, the East-European character set. Lines of width 0 (the
// vertical ones) are hidden; every box shown is replaced by rules as the settings say; the symbol
// cell moves and widens.
void UkladTrybuSzybkiego(report::Report& raport, const UstawieniaTrybuSzybkiego& u);

}  // namespace kv
