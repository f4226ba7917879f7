#pragma once
// Reading a report's text trace (report::TextTrace) in the tests of printouts.
#include <string>

namespace kvtest {

// The label that begins at or after `od` in a line of the trace ("  pasmo RPT:D2A y=..." from 8:
// "RPT:D2A").
std::string EtykietaSladu(const std::string& linia, std::size_t od);
// A text of the trace without the blanks of its picture (blanks removed from both ends).
std::string Przytnij(const std::string& tekst);

}  // namespace kvtest
