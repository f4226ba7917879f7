#pragma once
// What the printouts of the VAT register family share: the period of a run, which a period
// report takes from the session and keeps in its own copy (the `_LOC` globals) so that what it
// changes for itself never reaches the next report, and the check that the period is a period
// (the amounts of a statement's rows are read by KwotaZTekstu of shared/kwoty.h).
#include <string>
#include <string_view>

#include "platform/runtime/datetime.h"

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

}  // namespace kv::rejestry
