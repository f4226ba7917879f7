/*
 * Reads and writes a report control's place as four numbers in the order x, y, width, height, and
 * swaps two places through that form.
 */
#include "sales/polozenie_kontrolek.h"

namespace kv {

PolozenieKontrolki PobierzPolozenieKontrolki(const report::ControlRef& kontrolka) {
  return {kontrolka.x(), kontrolka.y(), kontrolka.width(), kontrolka.height()};
}

void UstawPolozenieKontrolki(const report::ControlRef& kontrolka, const PolozenieKontrolki& p) {
  kontrolka.setPosition({p[0], p[1], p[2], p[3]});
}

void ZamienPolozenieKontrolek(const report::ControlRef& a, const report::ControlRef& b) {
  a.hide();
  b.hide();
  // Both places are read before either is set; otherwise the second control would get its own
  // place back.
  const PolozenieKontrolki pa = PobierzPolozenieKontrolki(a);
  const PolozenieKontrolki pb = PobierzPolozenieKontrolki(b);
  UstawPolozenieKontrolki(a, pb);
  UstawPolozenieKontrolki(b, pa);
  a.unhide();
  b.unhide();
}

}  // namespace kv
