/*
 * Reads one field description from the table POLEKREATORA and turns it into an entry ready for Q1,
 * its alignment derived from the data type just read.
 */
#include "designer/katalog_pol.h"

#include <string>

#include "platform/runtime/utf8.h"

namespace kv {

std::uint8_t WyrownanieTypu(std::string_view typ) {
  const std::string_view t = utf8::Clip(typ);
  return t == "int" || t == "dec" || t == "data" ? 2 : 0;
}

std::optional<PoleZestawienia> PoleKatalogu(db::Connection& c, std::string_view grupa, std::string_view kod) {
  auto rs = c.query(
      "select NAZWAPOLA, NAZWAPOLA_VIEW, TYPDANYCH, SZEROKOSC, MASKA, PODLEGA_WARUNKOM from POLEKREATORA "
      "where GRUPA = ? and KOD = ?",
      {std::string(grupa), std::string(kod)});
  if (!rs->next()) return std::nullopt;
  PoleZestawienia p;
  p.NAZWAPOLA = rs->text(0);
  p.NAZWAPOLA_VIEW = rs->text(1);
  p.TYPDANYCH = rs->text(2);
  // An empty, non-numeric or out-of-range width becomes 0 instead of an exception; stoi stops at
  // the first non-digit, so "12a" gives 12.
  try {
    p.SZEROKOSCKOLUMNY = rs->text(3).empty() ? 0 : std::stoi(rs->text(3));
  } catch (...) {
    p.SZEROKOSCKOLUMNY = 0;
  }
  p.MASKA = rs->text(4);
  p.PODLEGA_WARUNKOM = rs->text(5) == "1" ? 1 : 0;
  p.TABELA = std::string(grupa);
  p.KOD = std::string(kod);
  p.WYROWNANIE = WyrownanieTypu(p.TYPDANYCH.str());
  return p;
}

}  // namespace kv
