#pragma once
// The procedures of the receipts and issues histories (docs/stock.md, "Receipts and issues
// histories"): the summaries, and the launchers that reports 6/18 and 7/19 of EXECKTRAP (and the
// exports of include/kolvantera.h) call. A launcher reads the loaded variant's `Szczegoly`: 0,
// absent or empty runs the detailed history (PrzychodySumaryczneSzczeg_Rap,
// RozchodySumaryczneSzczeg_Rap) by name through the registry, any other value the summary; the
// report gets the launcher's preview flag and its outcome (GLOBALRESPONSE) is the launch's. A
// detailed history not built in this version answers with the dispatcher's warning of a report
// that is not available, and GLOBALRESPONSE 2.
#include <cstdint>
#include <string_view>

namespace kv {

void PrzychodySumaryczne_Rap(std::uint8_t podglad);
void RozchodySumaryczne_Rap(std::uint8_t podglad);

void PRZYCHODYSUMARYCZNE_PRE(std::uint8_t podglad);
void ROZCHODYSUMARYCZNE_PRE(std::uint8_t podglad);

// The names the launchers choose between.
inline constexpr std::string_view kPrzychodySzczegolowe = "PrzychodySumaryczneSzczeg_Rap";
inline constexpr std::string_view kRozchodySzczegolowe = "RozchodySumaryczneSzczeg_Rap";

}  // namespace kv
