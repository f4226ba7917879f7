#pragma once
// Message boxes of the library: fixed Polish sentences, "|" breaking a line. Modal; in a scripted
// run (tests, silent runs) the automation of the runtime answers them.
#include <cstdint>
#include <string_view>

namespace kv::sulrun {

// Titles of the boxes.
inline constexpr std::string_view kWarningTitle = "ORVANE: Ostrzeżenie";
inline constexpr std::string_view kInformationTitle = "ORVANE: Informacja";
inline constexpr std::string_view kQuestionTitle = "ORVANE: Pytanie";

// Answers of MSG_PYTANIE.
inline constexpr std::uint8_t kYes = 2;
inline constexpr std::uint8_t kNo = 4;

// A warning with an OK button.
void MSG_OSTRZEZENIE(std::string_view text);
// An information with an OK button.
void MSG_INFORMACJA(std::string_view text);
// A question with "Tak" (the default button) and "Nie": 2 for Yes, 4 for No, 0 when nobody could
// answer (a scripted run without an answer for it). An empty title gives the standard one.
std::uint8_t MSG_PYTANIE(std::string_view question, std::string_view title = {});

}  // namespace kv::sulrun
