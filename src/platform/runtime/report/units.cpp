/*
 * Turns the paper and colour words of a layout into numbers. Both lookups lower the whole word and
 * then compare it exactly, so letter case does not matter but a surrounding blank makes the word
 * unknown. An unknown word gives nullopt, which differs from the valid colour "none", whose value
 * is 0.
 */
#include "platform/runtime/report/units.h"

#include <cctype>
#include <string>

namespace kv::report {

namespace {
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}
}  // namespace

std::optional<PaperSize> PaperByName(std::string_view name) {
  struct Named {
    const char* name;
    PaperSize size;
  };
  static constexpr Named kPapers[] = {
      {"a3", {11693, 16535}}, {"a4", kA4},           {"a5", {5827, 8268}},
      {"b5", {6929, 9843}},   {"letter", {8500, 11000}}, {"legal", {8500, 14000}},
  };
  std::string n = Lower(name);
  for (const auto& p : kPapers)
    if (n == p.name) return p.size;
  return std::nullopt;
}

std::optional<Color> ParseColor(std::string_view text) {
  std::string t = Lower(text);
  if (t == "none") return kNoColor;
  if (t == "black") return kBlack;
  if (t == "white") return kWhite;
  if (t == "gray" || t == "grey") return Rgb(128, 128, 128);
  if (t == "silver") return Rgb(192, 192, 192);
  if (t == "red") return Rgb(255, 0, 0);
  if (t == "green") return Rgb(0, 128, 0);
  if (t == "blue") return Rgb(0, 0, 255);
  if (t == "yellow") return Rgb(255, 255, 0);
  if (t.size() != 7 || t[0] != '#') return std::nullopt;
  Color c = 0;
  for (std::size_t i = 1; i < 7; ++i) {
    char ch = t[i];
    // The text is in lower case by now, so a to f are enough here.
    int d = ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10 : -1;
    if (d < 0) return std::nullopt;
    c = (c << 4) | static_cast<Color>(d);
  }
  // The six digits fill only the low 24 bits: "#ff8000" gives 0xFFFF8000. Without the alpha added
  // here the colour would count as none.
  return 0xFF000000u | c;
}

}  // namespace kv::report
