#pragma once
// The printed statement of the statement designer (GeneracjaRaportu): the calling thread's
// definition (QU1, Q1) printed on the report KOLVA014$REPORT of layouts/kolva014.kvl, whose fixed
// bands the statement fills with columns made when the report opens: counters, captions in one or
// two lines, the row values, the group header fields of the warehouse, category and article, and
// the sums of every level (docs/designer.md, "The printed statement").
//
//   ODCZYTRAPORTU(id);          // or a definition built in the designer
//   GeneracjaRaportu(1);        // 1 the preview, 0 the print; GLOBALRESPONSE 1 when completed
//
// The rows are the statement's (GENERATEQUERY) read on the read-only path, grouped and summed as
// the result list groups and sums them (podsumowania_zestawienia.h). A statement that gives none or
// fails shows "Błąd wykonania zestawienia.|" with the reason and ends the run as not completed:
// nothing is printed, mailed or archived.
#include <cstdint>

namespace kv {

void GeneracjaRaportu(std::uint8_t podglad);

// Layout constants of the printed statement, in thousandths of an inch.
inline constexpr int kJednostkaSzerokosci = 18;     // a width unit of SZEROKOSCKOLUMNY and SZEROKOSCLP
inline constexpr int kSzerokoscPionowa = 7500;      // the portrait body's width
inline constexpr int kSzerokoscPozioma = 11000;     // the landscape body's width
inline constexpr int kWysokoscPozioma = 7500;       // the landscape body's height
inline constexpr int kPoszerzeniePoziome = 3400;    // lines, date and time moved for landscape

}  // namespace kv
