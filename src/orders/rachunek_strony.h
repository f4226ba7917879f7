#pragma once
// RachunekStrony: the page accounting of the one-order printouts that repeat their column header
// on every page (the named offer, the realisation specification). It estimates how many rows of
// the positions' table fit on a page and tells when a page is counted full: the table is then
// closed by its line, the page ends and the column header prints again at the top of the next.
//
//   detail height   the report area's height, taken at the header step
//   used height     what the page's bands took so far (the header step adds its bands' heights)
//   rows that fit   int((detail - used - column header) / the band being placed) - 1, a quotient
//                   below 1 counting as 1 first, so never negative
//   placing a row   the position's first row adds its height before it is counted; the page's row
//                   count goes up by 1; when the position's rows (counted from its first row) go
//                   over the rows that fit, or the engine has no room left for them, the page is
//                   closed when the fit was 1 or more (closing line, the header again, used := the
//                   header's height), the count is 0 and the fit is computed again for the row;
//                   then the row prints, and any but a first row adds its height after it printed.
//                   A position thus starts the next page with all its rows rather than leave its
//                   last rows alone at the top of it.
//
// Bands printed outside the position step (the summary, the copy codes, the delivery address, the
// signatures) are not counted. The routine holds numbers only; the printout gives it the heights
// and does the printing through the two functions it passes.
#include <cstdint>
#include <functional>

namespace kv::zamowienia {

class RachunekStrony {
 public:
  // The page accounting starts: the detail height, nothing used, no rows.
  void Poczatek(int wysokoscObszaru);
  // A band of the header step (or a part of it) took `wysokosc`.
  void Dodaj(int wysokosc) { uzyta_ += wysokosc; }
  // The rows of `wysokoscPasma` that fit under a column header of `wysokoscNaglowka` on what the
  // page has left.
  static int Mieszczace(int wysokoscObszaru, int uzyta, int wysokoscNaglowka, int wysokoscPasma);
  // The rows that fit computed now (the header step does it for the position's first row).
  void Policz(int wysokoscNaglowka, int wysokoscPasma);
  // Places one row of `wysokosc`: `zamknijStrone` closes a page counted full (the closing line,
  // the end of the page, the column header again), `drukuj` prints the row. `wierszyPozycji`: the
  // position's first row with the number of its rows (1 and more), 0 for a further row;
  // `brakMiejsca`: the engine would not fit the row (a first row: the position) on the page.
  void Umiesc(int wysokosc, int wierszyPozycji, bool brakMiejsca, int wysokoscNaglowka,
              const std::function<void()>& zamknijStrone, const std::function<void()>& drukuj);

  int Obszar() const { return obszar_; }
  int Uzyta() const { return uzyta_; }
  int Mieszczace() const { return mieszczace_; }
  int Wiersze() const { return wiersze_; }

 private:
  int obszar_ = 0;
  int uzyta_ = 0;
  int mieszczace_ = 0;
  int wiersze_ = 0;
};

}  // namespace kv::zamowienia
