#pragma once
// Reading a report's text trace (report::TextTrace) in the tests of printouts.
#include <string>
#include <vector>

namespace kvtest {

// The lines of a trace.
std::vector<std::string> WierszeSladu(const std::string& slad);
// A text line of the trace ("    tekst LABEL x,y wxh \"text\""): its label ("" for an unlabelled
// text) and its text; false for any other line.
bool TekstSladu(const std::string& linia, std::string& etykieta, std::string& tekst);

// The label that begins at or after `od` in a line of the trace ("  pasmo RPT:D2A y=..." from 8:
// "RPT:D2A").
std::string EtykietaSladu(const std::string& linia, std::size_t od);
// A text of the trace without the blanks of its picture (blanks removed from both ends).
std::string Przytnij(const std::string& tekst);

}  // namespace kvtest
