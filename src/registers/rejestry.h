#pragma once
// What the printouts of the VAT register family share: the period of a run, which a period
// report takes from the session and keeps in its own copy (the `_LOC` globals) so that what it
// changes for itself never reaches the next report, the check that the period is a period, and
// the amounts read from the text columns of a statement's rows.
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/datetime.h"
#include "platform/runtime/decimal.h"

namespace kv::rejestry {

// The warning of a period that ends before it starts.
inline constexpr std::string_view kOkresOdwrotny =
    "Początek okresu jest późniejszy niż jego koniec. Proszę poprawić zakres dat.";

// Copies GLO:DATA_OD, GLO:DATA_DO, GLO:ZAKRES, GLO:ZAKRESOPIS and GLO:ZAKRESPOS into
// GLO:DATA_OD_LOC ... GLO:ZAKRESPOS_LOC.
void KopiujOkresRaportu();

// The period of the run as the `_LOC` globals hold it (an end of 0: no end).
struct OkresRaportu {
  DayNumber poczatek = 0;
  DayNumber koniec = 0;
  bool bezKonca() const { return koniec == 0; }
};
OkresRaportu OkresLokalny();

// "" for a period a report can print, else the warning to show (a start after the end).
std::string SprawdzOkres(const OkresRaportu& okres);

// The amount of a text column of a result row, rounded to `miejsca` decimals: "1234.50",
// "-12,5", "" (an empty column reads as 0, as the runtime reads it). nullopt for a text that is no
// number, or for a number with more whole digits than `cyfry` - `miejsca` (a DECIMAL(cyfry,
// miejsca) field cannot hold it).
std::optional<Decimal> KwotaZTekstu(std::string_view tekst, int cyfry = 15, int miejsca = 2);

}  // namespace kv::rejestry
