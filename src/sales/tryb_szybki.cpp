/*
 * Reworks a report's layout in place: first all fonts and vertical lines, then the boxes, then the
 * single controls named in the settings. The order matters, as the amount due gets its 12 points
 * only after the general pass has made every text small.
 */
#include "sales/tryb_szybki.h"

#include <algorithm>


namespace kv {

namespace {

// Whether the control is one of those named (labels compare as the report compares them).
bool Na(report::Report& raport, const std::vector<std::string>& lista, const report::ControlRef& c) {
  // Labels are resolved to controls and compared by number; a label that finds no control matches
  // nothing.
  return std::any_of(lista.begin(), lista.end(), [&](const std::string& l) {
    const auto k = raport.control(l);
    return k && k.number() == c.number();
  });
}

}  // namespace

void UkladTrybuSzybkiego(report::Report& raport, const UstawieniaTrybuSzybkiego& u) {
  for (auto c : raport.controls()) {
    const auto kind = c.kind();
    if (kind == report::ControlKind::Text) {
      auto f = c.font();
      const double s = f.size;
      f.size = s == 18 ? 14 : (s == 6 && u.zachowajCzcionke6) ? 6 : 8;
      // The family follows the new size, not the old one, so only the former 18 points get Courier
      // new.
      f.family = f.size > 8 ? "Courier new" : "Arial";
      f.charset = 238;
      f.weight = report::kFontNormal;
      c.setFont(f);
    } else if (kind == report::ControlKind::Line && c.width() == 0) {
      c.hide();
    }
  }
  int numer = u.pierwszyNumerLinii;
  const auto linia = [&](report::BandRef& b, const report::ControlRef& c, int y) {
    b.createLine({c.x(), y, c.width(), 0}, numer).setColor(c.color());
    if (numer > 0) ++numer;
  };
  for (auto b : raport.bands()) {
    for (auto c : b.controls()) {
      // Boxes already hidden get no rule, and those created at run time are left alone.
      if (c.kind() != report::ControlKind::Box || c.hidden() || c.created()) continue;
      if (Na(raport, u.bezLinii, c)) {
        if (u.ukryjBezLinii) c.hide();
        continue;
      }
      linia(b, c, c.y());
      // A box at y 100 with height 40 gets rules at 100 and, if listed, at 140.
      if (Na(raport, u.zLiniaDolna, c)) linia(b, c, c.y() + c.height());
      c.hide();
    }
  }
  for (const auto& k : u.ukryte) raport.control(k).hide();
  if (!u.doZaplaty.empty()) {
    auto doZaplaty = raport.control(u.doZaplaty);
    auto f = doZaplaty.font();
    f.family = "Courier new";
    f.size = 12;
    doZaplaty.setFont(f);
  }
  if (!u.symbol.empty()) {
    auto symbol = raport.control(u.symbol);
    symbol.setX(symbol.x() - 50);
    symbol.setY(symbol.y() - 10);
    symbol.setWidth(symbol.width() + u.poszerzenieSymbolu);
  }
}

}  // namespace kv
