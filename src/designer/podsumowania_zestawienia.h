#pragma once
// The groups and sums of a statement's rows, shared by the result list (lista_zestawienia.h) and
// the printed statement: the levels warehouse, category and article (outermost first), each keyed
// by the first field with its code; the fields of a group shown only on the group's first row;
// running sums of the summed columns per level and for the whole; a subtotal row whenever a group
// ends, innermost first; the grand total at the end.
//
//   PodsumowaniaZestawienia p(opcje, pola, [&](RodzajWiersza r, PoziomGrupy poziom, std::int32_t lp,
//                                             const std::vector<std::string>& kolumny) { ... });
//   while (...) p.Wiersz(kolumny);      // a data row: the subtotals it closes, then the row
//   p.Koniec();                         // the subtotals of every open group and the grand total
//
// Levels, when active:
//   warehouse  QU1:GRUPUJ1 = 1    key "mag.Nazwa"                                "RAZEM Magazyn:"
//   category   QU1:GRUPUJ2 1 / 2  key "kat.Nazwa" / "kattree.Nazwa"              "RAZEM Kategoria:"
//   article    QU1:GRUPUJ3 1 / 2  key "art.Nazwa1" / "art.NrKatalogowy"          "RAZEM Artykuł:"
// A level whose key field is not among the columns is not active. A group changes when its key
// (the first 99 characters) changes, and whenever a group outside it changes: a category subtotal
// never mixes two warehouses. The first row starts every group.
//
// On a row where a group goes on, the fields of the group's own catalogue group are emptied before
// summing ("Magazyn"; "Kategoria asortymentowa" or "Kategoria wielopoziomowa" by the category's
// key; "Artykuł" for the fields that are not summed). Summed columns (TOTAL above 0) add their
// value as a decimal of 4 places (a text that is no number counts 0) to the sums of the whole and
// of every active level, for all 50 columns.
//
// Subtotal and total rows come only when some column is summed and some data row came: the sums of
// the level (as plain decimal text, "1234.56"), the level's label in its key column ("RAZEM:" in
// the first column of type "char" for the grand total); a column of TOTAL 10 of the codes below
// gets its ratio from the level's sums of the source columns (which are summed for it whether
// shown summed or not), 0 when the base is 0, and stays empty when a source column is missing:
//   poz.MarzaNaPozycji    (net - purchase) / net * 100
//   poz.NarzutNaPozycji   (net - purchase) / purchase * 100
//   poz.CenaNetto         net / quantity
//   poz.CenaBrutto        gross / quantity
// (net poz.WartoscNetto, purchase poz.WartoscZakupuNetto, quantity poz.Ilosc, gross
// poz.WartoscBrutto). The level's sums are then zeroed.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "designer/definicja_zestawienia.h"
#include "platform/runtime/decimal.h"

namespace kv {

enum class PoziomGrupy : int { Magazyn = 0, Kategoria = 1, Artykul = 2, Calosc = 3 };
enum class RodzajWiersza { Dane, Podsumowanie, Razem };

class PodsumowaniaZestawienia {
 public:
  // A row that comes out: a data row with its number (from 1; its group fields emptied), a subtotal
  // of a level or the grand total (level Calosc), both with number 0.
  using Wyjscie = std::function<void(RodzajWiersza, PoziomGrupy, std::int32_t lp, const std::vector<std::string>&)>;

  // The rules of a definition, for rows of `kolumny` columns (the fields of Q1, at most 50).
  PodsumowaniaZestawienia(const OpcjeZestawienia& opcje, const PolaZestawienia& pola, Wyjscie wyjscie,
                          int kolumny = 50);

  // A data row of the statement (its columns in the order of the fields; missing ones empty).
  void Wiersz(std::vector<std::string>& kolumny);
  // After the last row: every open group's subtotal, innermost first, then the grand total.
  void Koniec();

  bool MaSumy() const { return maSumy_; }
  bool Aktywny(PoziomGrupy p) const { return klucz_[Indeks(p)] > 0; }
  // The key column (from 1) of a level, 0 when the level is not active.
  int KolumnaKlucza(PoziomGrupy p) const { return klucz_[Indeks(p)]; }
  std::int32_t WierszeDanych() const { return wiersze_; }
  // Whether the last data row started a new group of the level (the first row starts every group;
  // a group whose outer group changed changes too). False for a level that is not active.
  bool Zmiana(PoziomGrupy p) const { return p != PoziomGrupy::Calosc && zmiana_[Indeks(p)]; }

  // The label of a level's subtotal row.
  static const char* Etykieta(PoziomGrupy p);

 private:
  static constexpr int kPoziomy = 3;
  static std::size_t Indeks(PoziomGrupy p) { return static_cast<std::size_t>(p); }

  struct Kolumna {
    std::uint8_t total = 0;
    bool sumowana = false;   // summed: shown summed, or a source of a ratio
    int grupa = -1;          // the level whose own field it is, -1 none
    bool tylkoBezSumy = false;
    enum class Wskaznik { Brak, Marza, Narzut, CenaNetto, CenaBrutto } wskaznik = Wskaznik::Brak;
  };

  Wyjscie wyjscie_;
  int kolumny_;
  std::vector<Kolumna> pola_;
  std::array<int, kPoziomy> klucz_{};          // key column per level, 0 inactive
  std::array<std::string, kPoziomy> poprzedni_;
  std::array<bool, kPoziomy> zmiana_{};
  int netto_ = 0, zakup_ = 0, ilosc_ = 0, brutto_ = 0;  // ratio source columns, 0 none
  int etykietaRazem_ = 0;                                // the first column of type "char"
  bool maSumy_ = false;
  bool pierwszy_ = true;
  std::int32_t wiersze_ = 0;
  std::array<std::vector<Decimal>, kPoziomy + 1> sumy_;  // per level, the last for the whole
  std::vector<std::string> wiersz_;                      // the row being emitted

  void Podsumuj(PoziomGrupy p);
  Decimal Wskaznik(const Kolumna& k, const std::vector<Decimal>& s, bool& brak) const;
};

}  // namespace kv
