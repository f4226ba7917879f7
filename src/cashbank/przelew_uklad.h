#pragma once
// The bank transfer form's layout as a run changes it (Przelew_Rap, report P13$REPORT of module
// kolva082, measured in millimetres and printed in thousandths of an inch):
//
//   ZnakiKratek(account)          the characters an account prints one a box, or nullopt (text)
//   PrzesuniecieKratki(i)         where the i-th character's box lies right of the field, in mm
//   WpiszWKratki(report, field, characters)  the field hidden, one control a character
//   Dopasuj(control)              a multi-line field's text at a size it fits the field in
//   Przesun(band, mm)             every control of the band moved down (up when negative)
//
// The changes live as long as the run's report: every run starts from the layout as defined.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/report/report.h"

namespace kv::przelew {

// A millimetre measure in the report's thousandths of an inch, to the nearest thousandth.
int Tysieczne(double milimetry);

// The characters of an account text that print one a box: its non-blank characters, when they are
// the 26 digits of a Polish account. An account holding a letter (an IBAN with its country, a
// foreign account), or of another length, prints as its text: nullopt.
std::optional<std::vector<std::string>> ZnakiKratek(std::string_view rachunek);

// The offset of the box of character `i` (from 0) from the field's left edge, in millimetres: 4 mm
// after each of the first two characters, 4.5 mm after every further one, and 1.5 mm more after the
// 2nd, 6th, 10th ... character (the 26 digits grouped as 2 + 6 × 4): 0, 4, 9.5, 14 ... 120.5.
double PrzesuniecieKratki(int i);

// Hides `pole` and creates in its band one text control a character, Courier New 10 (Central
// European set), 5 × 5 mm, at the field's top and its left edge plus the character's offset.
void WpiszWKratki(report::Report& raport, std::string_view pole, const std::vector<std::string>& znaki);

// A multi-line text that needs more lines than its field holds prints smaller, a point at a time
// down to 5 points, so that the form's fields keep their places.
void Dopasuj(const report::ControlRef& kontrolka);

// Moves every control of the band by `milimetry` down (negative: up).
void Przesun(const report::BandRef& pasmo, double milimetry);

}  // namespace kv::przelew
