/*
 * Integer arithmetic that decides, row by row, whether the caller must close the page before
 * printing. Poczatek and Policz have to run first, since Umiesc compares its row count with the
 * fit they leave behind.
 */
#include "orders/rachunek_strony.h"

#include <algorithm>

namespace kv::zamowienia {

void RachunekStrony::Poczatek(int wysokoscObszaru) {
  obszar_ = wysokoscObszaru;
  uzyta_ = 0;
  mieszczace_ = 0;
  wiersze_ = 0;
}

int RachunekStrony::Mieszczace(int wysokoscObszaru, int uzyta, int wysokoscNaglowka, int wysokoscPasma) {
  if (wysokoscPasma <= 0) return 0;
  // With an area of 1000, 300 used, a header of 100 and a band of 50, the quotient is 12 and the
  // result 11.
  const int iloraz = (wysokoscObszaru - uzyta - wysokoscNaglowka) / wysokoscPasma;
  return std::max(1, iloraz) - 1;
}

void RachunekStrony::Policz(int wysokoscNaglowka, int wysokoscPasma) {
  mieszczace_ = Mieszczace(obszar_, uzyta_, wysokoscNaglowka, wysokoscPasma);
}

void RachunekStrony::Umiesc(int wysokosc, int wierszyPozycji, bool brakMiejsca, int wysokoscNaglowka,
                            const std::function<void()>& zamknijStrone, const std::function<void()>& drukuj) {
  const bool pierwszyWiersz = wierszyPozycji > 0;
  if (pierwszyWiersz) uzyta_ += wysokosc;
  ++wiersze_;
  // When wiersze_ becomes 5 for a three-row position, its last row is the 7th, and 7 is compared
  // with the fit.
  const int doKonca = pierwszyWiersz ? wiersze_ + wierszyPozycji - 1 : wiersze_;
  if (doKonca > mieszczace_ || brakMiejsca) {
    // A fit of 0 closes no page by the estimate; the engine's own break still brings the header.
    if (mieszczace_ >= 1 || brakMiejsca) {
      zamknijStrone();
      uzyta_ = wysokoscNaglowka;
    }
    wiersze_ = 0;
    Policz(wysokoscNaglowka, wysokosc);
  }
  drukuj();
  if (!pierwszyWiersz) uzyta_ += wysokosc;
}

}  // namespace kv::zamowienia
