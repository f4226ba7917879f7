// The shares and the header of the cash-method VAT registers (rejestr_mp.h).
#include "registers/rejestr_mp.h"

#include "frame/printout_helpers.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/utf8.h"
#include "shared/kwoty.h"

namespace kv::rejestry {

namespace {

// Subtracting the rounded a2 share, instead of rounding its complement, makes the two parts add up
// to the whole: 10.01 at 0.3333 gives 3.34 and leaves 6.67.
KwotyOkresu Reszta(const UdzialSprzedazy& u) {
  return {u.netto - (u.netto * u.a2).rounded(2), u.vat - (u.vat * u.a2).rounded(2)};
}

}  // namespace

KwotyOkresu KwotySprzedazyWOkresie(const UdzialSprzedazy& u, DayNumber od, DayNumber do_) {
  KwotyOkresu k{(u.netto * u.a1).rounded(2), (u.vat * u.a1).rounded(2)};
  const bool rozliczonyWOkresie = u.rozliczony && u.ostatnieRozliczenie >= od && u.ostatnieRozliczenie <= do_;
  if (od < kPoczatek2013) {
    // Strictly more days than the limit are needed, counted from the sale to the end of the
    // period.
    if (rozliczonyWOkresie || do_ - u.sprzedaz > kDniPrzedPrzelomem) return Reszta(u);
    return k;
  }
  if (!u.czynnyVat) {
    const DayNumber termin = u.sprzedaz + kDniNieczynnego;
    // A deadline before the period gives zero even if the settlement falls inside it; one on od or
    // do_ still takes the remainder.
    if (termin < od) return {};
    if (termin <= do_) return Reszta(u);
  }
  if (rozliczonyWOkresie) return Reszta(u);
  return k;
}

void RejestrMetodyKasowej::OpiszOkres() { OpiszZakresDat(); }

Decimal RejestrMetodyKasowej::Udzial(std::string_view tekst, std::string_view dokument) {
  const auto udzial = KwotaZTekstu(tekst, 17, 4);
  // The error call must not return, since udzial is read untested below.
  if (!udzial)
    PrzerwijBledem("Błąd odczytu danych wydruku:|Udział „" + std::string(utf8::Clip(tekst)) + "” dokumentu " +
                   std::string(utf8::Clip(dokument)) + " nie jest liczbą.");
  return *udzial;
}

std::string RejestrMetodyKasowej::Miedzy(DayNumber od, DayNumber do_) const {
  return " between " + std::to_string(od) + " and " + std::to_string(do_);
}

}  // namespace kv::rejestry
