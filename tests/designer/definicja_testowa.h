#pragma once
// Definitions the tests of the designer build: a field over an expression, and a definition of
// the current warehouse with the session of the tests.
#include <string>
#include <utility>

#include "designer/zapytanie_zestawienia.h"

namespace kv::testy {

// A field over an expression (its code unless given), of a type ("char" unless given).
inline PoleZestawienia P(const std::string& kod, const std::string& typ = "char", const std::string& wyrazenie = {}) {
  PoleZestawienia p;
  p.KOD = kod;
  p.NAZWAPOLA = kod;
  p.NAZWAPOLA_VIEW = wyrazenie.empty() ? kod : wyrazenie;
  p.TYPDANYCH = typ;
  p.PODLEGA_WARUNKOM = 1;
  return p;
}

// A new definition of the current warehouse (1) of company 1 for user 7; contractor 12 is of
// group 4.
struct Definicja {
  OpcjeZestawienia o;
  PolaZestawienia q;
  KontekstZapytania k;
  Definicja() {
    PolaZestawienia puste;
    NowaDefinicja(o, puste);
    o.FILTR0 = 1;
    k.idMagazynu = 1;
    k.idFirmy = 1;
    k.idUzytkownika = 7;
    k.grupaKontrahenta = [](double kontrahent) { return kontrahent == 12 ? 4.0 : 0.0; };
  }
  Definicja& pole(PoleZestawienia p) {
    q.Buffer() = std::move(p);
    q.Add();
    return *this;
  }
  ZapytanieZestawienia zapytanie() { return GenerujZapytanie(o, q, k); }
  std::string sql() { return zapytanie().sql; }
};

}  // namespace kv::testy
