/*
 * Passes rows one at a time to a callback, adding a subtotal row where a group ends and the grand
 * total at the close. The constructor works out from the field codes which columns are keys, which
 * are summed and which are ratios. Wiersz compares keys with the previous row, closes the changed
 * groups and then adds the new values; Koniec closes what is still open. Only the previous key is
 * remembered, so rows must come ordered by the group keys, or a group gets several subtotals.
 */
#include "designer/podsumowania_zestawienia.h"

#include <algorithm>

#include "platform/runtime/utf8.h"
#include "platform/runtime/value.h"

namespace kv {
namespace {

constexpr std::size_t kDlugoscKlucza = 99;

// A column's text as a decimal of 4 places: a text that is no number counts as the runtime reads
// it (its leading number, else 0).
Decimal Liczba(const std::string& tekst) {
  if (tekst.empty()) return Decimal();
  if (std::optional<Decimal> d = Decimal::Parse(tekst)) return d->rounded(4);
  return Value(tekst).toDecimal().rounded(4);
}

// A quotient from Wskaznik can have more places than the summed values, so it is rounded here: 10
// / 3 shows as 3.3333.
std::string Tekst(const Decimal& d) { return d.rounded(4).normalized().toString(); }

}  // namespace

const char* PodsumowaniaZestawienia::Etykieta(PoziomGrupy p) {
  switch (p) {
    case PoziomGrupy::Magazyn: return "RAZEM Magazyn:";
    case PoziomGrupy::Kategoria: return "RAZEM Kategoria:";
    case PoziomGrupy::Artykul: return "RAZEM Artykuł:";
    case PoziomGrupy::Calosc: return "RAZEM:";
  }
  return "";
}

PodsumowaniaZestawienia::PodsumowaniaZestawienia(const OpcjeZestawienia& opcje, const PolaZestawienia& pola,
                                                 Wyjscie wyjscie, int kolumny)
    : wyjscie_(std::move(wyjscie)),
      kolumny_(std::clamp(std::min<int>(kolumny, static_cast<int>(pola.Records())), 0, 50)) {
  // The key codes and catalogue groups of the active levels.
  const char* klucze[kPoziomy] = {
      opcje.GRUPUJ1 == 1 ? "mag.Nazwa" : nullptr,
      opcje.GRUPUJ2 == 1 ? "kat.Nazwa" : opcje.GRUPUJ2 == 2 ? "kattree.Nazwa" : nullptr,
      opcje.GRUPUJ3 == 1 ? "art.Nazwa1" : opcje.GRUPUJ3 == 2 ? "art.NrKatalogowy" : nullptr,
  };
  const char* grupy[kPoziomy] = {"Magazyn",
                                 opcje.GRUPUJ2 == 2 ? "Kategoria wielopoziomowa" : "Kategoria asortymentowa",
                                 "Artykuł"};
  pola_.resize(static_cast<std::size_t>(kolumny_));
  // The first field with a code wins.
  for (int n = 1; n <= kolumny_; ++n) {
    const PoleZestawienia& p = pola.At(static_cast<std::size_t>(n));
    const std::string kod = p.KOD.clip();
    // klucz_ holds column numbers from 1. A level stays at 0 when its option is off or its key
    // field is not among the columns, and then takes no part in the grouping.
    for (int l = 0; l < kPoziomy; ++l)
      if (klucze[l] && klucz_[static_cast<std::size_t>(l)] == 0 && kod == klucze[l]) klucz_[static_cast<std::size_t>(l)] = n;
    int* zrodlo = kod == "poz.WartoscNetto" ? &netto_
                  : kod == "poz.WartoscZakupuNetto" ? &zakup_
                  : kod == "poz.Ilosc" ? &ilosc_
                  : kod == "poz.WartoscBrutto" ? &brutto_
                                                : nullptr;
    if (zrodlo && *zrodlo == 0) *zrodlo = n;
    if (etykietaRazem_ == 0 && p.TYPDANYCH.clip() == "char") etykietaRazem_ = n;
    Kolumna& k = pola_[static_cast<std::size_t>(n - 1)];
    k.total = p.TOTAL;
    if (p.TOTAL > 0) maSumy_ = true;
    // Ratios cannot be added up, so the code picks the formula Wskaznik applies to the sums. An
    // unlisted code falls back to the column's plain sum.
    if (p.TOTAL == kSumaWskaznika) {
      using W = Kolumna::Wskaznik;
      k.wskaznik = kod == "poz.MarzaNaPozycji"    ? W::Marza
                   : kod == "poz.NarzutNaPozycji" ? W::Narzut
                   : kod == "poz.CenaNetto"       ? W::CenaNetto
                   : kod == "poz.CenaBrutto"      ? W::CenaBrutto
                                                  : W::Brak;
    }
  }
  // A second pass, because a group's column may stand before its key, and the key and source
  // numbers are final only now.
  for (int n = 1; n <= kolumny_; ++n) {
    Kolumna& k = pola_[static_cast<std::size_t>(n - 1)];
    const std::string tabela = pola.At(static_cast<std::size_t>(n)).TABELA.clip();
    for (int l = 0; l < kPoziomy; ++l)
      if (klucz_[static_cast<std::size_t>(l)] > 0 && tabela == grupy[l]) k.grupa = l;
    k.tylkoBezSumy = k.grupa == static_cast<int>(PoziomGrupy::Artykul);
    // The four source columns are summed even with TOTAL 0, since ratios need them; Podsumuj then
    // leaves their own cells blank.
    k.sumowana = k.total > 0 || n == netto_ || n == zakup_ || n == ilosc_ || n == brutto_;
  }
  for (auto& s : sumy_) s.assign(static_cast<std::size_t>(kolumny_), Decimal());
}

void PodsumowaniaZestawienia::Wiersz(std::vector<std::string>& kolumny) {
  if (kolumny.size() < static_cast<std::size_t>(kolumny_)) kolumny.resize(static_cast<std::size_t>(kolumny_));
  // Which groups change: a level whose key changed, and every level inside a changed one.
  std::array<bool, kPoziomy> zmiana{};
  // The first row counts as a change at each active level, but no subtotal follows, as wiersze_ is
  // still 0.
  bool zewnetrzna = pierwszy_;
  for (std::size_t l = 0; l < kPoziomy; ++l) {
    if (klucz_[l] == 0) continue;
    std::string_view klucz = utf8::Left(kolumny[static_cast<std::size_t>(klucz_[l] - 1)], kDlugoscKlucza);
    // A change spreads inwards: when the warehouse goes from A to B and the category stays the
    // same, the category group ends too.
    zmiana[l] = zewnetrzna || klucz != poprzedni_[l];
    poprzedni_[l].assign(klucz);
    zewnetrzna = zewnetrzna || zmiana[l];
  }
  pierwszy_ = false;
  zmiana_ = zmiana;
  // Subtotals go out innermost first, and before the new row is added, or its values would fall
  // into the group just ended.
  if (maSumy_ && wiersze_ > 0)
    for (int l = kPoziomy - 1; l >= 0; --l)
      if (klucz_[static_cast<std::size_t>(l)] > 0 && zmiana[static_cast<std::size_t>(l)]) Podsumuj(static_cast<PoziomGrupy>(l));

  for (std::size_t n = 0; n < pola_.size(); ++n) {
    const Kolumna& k = pola_[n];
    // Repeated group values are blanked before summing, so they count once: a warehouse column
    // showing 500 in three rows of one group adds 500, not 1500. An article column with a total is
    // kept and summed in each row.
    if (k.grupa >= 0 && !zmiana[static_cast<std::size_t>(k.grupa)] && (!k.tylkoBezSumy || k.total == 0)) kolumny[n].clear();
    if (!k.sumowana) continue;
    const Decimal v = Liczba(kolumny[n]);
    if (v.isZero()) continue;
    sumy_[kPoziomy][n] += v;
    for (std::size_t l = 0; l < kPoziomy; ++l)
      if (klucz_[l] > 0) sumy_[l][n] += v;
  }
  ++wiersze_;
  wyjscie_(RodzajWiersza::Dane, PoziomGrupy::Calosc, wiersze_, kolumny);
}

void PodsumowaniaZestawienia::Koniec() {
  if (!maSumy_ || wiersze_ == 0) return;
  for (int l = kPoziomy - 1; l >= 0; --l)
    if (klucz_[static_cast<std::size_t>(l)] > 0) Podsumuj(static_cast<PoziomGrupy>(l));
  Podsumuj(PoziomGrupy::Calosc);
}

// Works from the summed sources, not from the rows' ratios. Net 100 and 300 with purchase 80 and
// 180 give a margin of (400 - 260) / 400 * 100 = 35, while the row margins 20 and 40 would average
// 30. A missing source column sets `brak` and leaves the cell empty; a zero divisor gives 0.
Decimal PodsumowaniaZestawienia::Wskaznik(const Kolumna& k, const std::vector<Decimal>& s, bool& brak) const {
  using W = Kolumna::Wskaznik;
  auto suma = [&](int n) { return s[static_cast<std::size_t>(n - 1)]; };
  auto iloraz = [&](int licznik, int mianownik, bool roznica) {
    if ((roznica ? (netto_ == 0 || zakup_ == 0) : (licznik == 0 || mianownik == 0))) {
      brak = true;
      return Decimal();
    }
    const Decimal baza = suma(mianownik);
    if (baza.isZero()) return Decimal();
    return roznica ? (suma(netto_) - suma(zakup_)) / baza * Decimal(100) : suma(licznik) / baza;
  };
  switch (k.wskaznik) {
    case W::Marza: return iloraz(0, netto_, true);
    case W::Narzut: return iloraz(0, zakup_, true);
    case W::CenaNetto: return iloraz(netto_, ilosc_, false);
    case W::CenaBrutto: return iloraz(brutto_, ilosc_, false);
    case W::Brak: break;
  }
  return {};
}

void PodsumowaniaZestawienia::Podsumuj(PoziomGrupy p) {
  std::vector<Decimal>& s = sumy_[Indeks(p)];
  wiersz_.assign(static_cast<std::size_t>(kolumny_), std::string());
  for (std::size_t n = 0; n < pola_.size(); ++n) {
    const Kolumna& k = pola_[n];
    if (k.total == 0) continue;
    bool brak = false;
    const Decimal v = k.total == kSumaWskaznika && k.wskaznik != Kolumna::Wskaznik::Brak ? Wskaznik(k, s, brak) : s[n];
    if (!brak) wiersz_[n] = Tekst(v);
  }
  // The label replaces any total in its column: the level's key column, or the first text column
  // for the grand total.
  const int etykieta = p == PoziomGrupy::Calosc ? etykietaRazem_ : klucz_[Indeks(p)];
  if (etykieta > 0) wiersz_[static_cast<std::size_t>(etykieta - 1)] = Etykieta(p);
  // Clears this level alone, once its ratios are worked out; the outer levels go on adding.
  std::fill(s.begin(), s.end(), Decimal());
  wyjscie_(p == PoziomGrupy::Calosc ? RodzajWiersza::Razem : RodzajWiersza::Podsumowanie, p, 0, wiersz_);
}

}  // namespace kv
