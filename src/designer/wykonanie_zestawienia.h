#pragma once
// Running a saved statement: the launch window (and a host) runs a catalogue row of kind 3 through
// WYKONAJRAPORTKREATORA. The definition is loaded, checked (KONTROLAPRZEDGENERACJA), what it needs
// at run time is asked in "Wprowadź dane" (DANEPRZEDRAPORTEM) and in the contractor browse, and by
// its output kind it is printed (GeneracjaRaportu) or written to the file chosen in "Zapisz plik
// jako" (ZALADUJLISTE, EXPORTDOEXCELA), which the preview flag opens afterwards.
//
//   WYKONAJRAPORTKREATORA(1005, 1, nullptr);   // GLOBALRESPONSE 1 when printed or written
#include <cstdint>

namespace kv {

namespace runtime {
class Window;
}

// Results of KONTROLAPRZEDGENERACJA.
inline constexpr std::uint8_t kKontrolaDobra = 0;
inline constexpr std::uint8_t kKontrolaBrakKontrahenta = 1;
inline constexpr std::uint8_t kKontrolaBrakCeny = 2;
inline constexpr std::uint8_t kKontrolaBlad = 3;

// The check of the calling thread's definition before it runs: 0 it may run; 1 a contractor must
// be chosen (QU1:ID1); 2 a price column must be chosen (QU1:ID3); 3 a rule is broken (its message
// was shown, whatever `cichy` says). `cichy` 1 leaves out only the messages of results 1 and 2;
// `selektor` 0 asks both run-time questions, 1 only the contractor, 2 only the price column, any
// other neither.
std::uint8_t KONTROLAPRZEDGENERACJA(std::uint8_t cichy = 0, std::uint8_t selektor = 0);

// The window "Wprowadź dane" (procedure DanePrzedRaportem) over the calling thread's definition:
// sets QU1:ID1 and QU1:ID3; GLOBALRESPONSE 1 when confirmed, 2 when given up.
void DANEPRZEDRAPORTEM();

// The contractor chosen in the contractor browse (KON buffer) marked for the statement under use
// 120 of the user, unless the user has marked some already. False, after the message, when the
// marks cannot be read or the mark cannot be written.
bool ZaznaczKontrahenta();

// Runs the saved statement `raport`. `podglad` 1: the printed statement in the preview, or the
// export file opened afterwards; 0: printed, or "Zakończono eksportowanie danych.". `wlasciciel`
// is the calling window (may be null). GLOBALRESPONSE 1 only when the pages were printed (or made
// into the file of a file run) or the export file was written; 2 otherwise.
void WYKONAJRAPORTKREATORA(std::int32_t raport, std::uint8_t podglad, runtime::Window* wlasciciel = nullptr);

// The output kind of the saved statement `raport` (QU1:RODZAJRAPORTU as stored: 0 printed, 1 .xls,
// 2 .csv, 3 .txt), or -1 when the catalogue has no designer statement of that id or nothing is
// saved for it. For hosts that choose the output before the run (the command line).
int RodzajZestawienia(double raport);

}  // namespace kv
