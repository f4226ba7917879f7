#pragma once
// What the two cash-method VAT registers (RejestrSprzedazyMP_Rap, RejestrZakupuMP_Rap) share beside
// the family's core (rejestr_vat.h): the cutover of 1 January 2013, the shares a payment puts into
// a period, the period line of the header and the reading of the shares' texts.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/datetime.h"
#include "platform/runtime/decimal.h"
#include "registers/rejestr_vat.h"

namespace kv::rejestry {

// 1 January 2013: a period starting earlier is printed by the rules in force before it.
inline constexpr DayNumber kPoczatek2013 = 77436;
// The days after the sale day on which the tax of a sale to a buyer who is no active VAT payer is
// due, paid or not (from the cutover), and after which an unpaid sale was declared before it.
inline constexpr int kDniNieczynnego = 180;
inline constexpr int kDniPrzedPrzelomem = 90;

// What the period's share of one VAT code of a cash-method sale rests on: the code's net and VAT of
// the document's table, the shares of its gross paid within the period (a1) and before it (a2),
// the sale day, the day of its last settlement and whether it is settled, whether the buyer is an
// active VAT payer.
struct UdzialSprzedazy {
  Decimal netto, vat;
  Decimal a1, a2;
  DayNumber sprzedaz = 0;
  DayNumber ostatnieRozliczenie = 0;
  bool rozliczony = false;
  bool czynnyVat = true;
};

struct KwotyOkresu {
  Decimal netto, vat;
  bool zero() const { return netto.isZero() && vat.isZero(); }
};

// The part of a code's net and VAT that falls in the period od ... do_ (99999 for an open end):
// - the paid share, net * a1 and VAT * a1, each rounded to 0.01;
// - the rest, the amount less (amount * a2 rounded), in the period of the last settlement of a
//   settled document (so that the parts of all periods add up to the amount), and before the
//   cutover when the period ends more than 90 days after the sale;
// - from the cutover, for a buyer who is no active VAT payer: the rest in the period that holds the
//   180th day after the sale, nothing in the periods after it (the whole was declared then).
KwotyOkresu KwotySprzedazyWOkresie(const UdzialSprzedazy& u, DayNumber od, DayNumber do_);

// The register of a company on the cash method: a family member whose header names the period as
// "Zakres dat:" and that reads the paid shares with four decimals.
class RejestrMetodyKasowej : public RejestrVAT {
 public:
  using RejestrVAT::RejestrVAT;

 protected:
  void OpiszOkres() override;
  // The period starts before 1 January 2013.
  bool PrzedPrzelomem() const { return okres.poczatek < kPoczatek2013; }
  // A share of a result column (four decimals; empty: 0); a text that is no number ends the run.
  Decimal Udzial(std::string_view tekst, std::string_view dokument);
  // The days od ... do_ of the period as SQL text: " between <od> and <do>".
  std::string Miedzy(DayNumber od, DayNumber do_) const;
};

}  // namespace kv::rejestry
