#pragma once
// Measures of the report engine. Report layouts and page display lists measure in thousandths of an
// inch; a report can switch the units of its run-time position reads and writes to millimetres.
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kv::report {

enum class Units { Thousandths, Millimetres };

// Thousandths of an inch per millimetre is 1000 / 25.4.
inline int MillimetresToThousandths(double mm) { return static_cast<int>(std::lround(mm * 1000.0 / 25.4)); }
inline int ThousandthsToMillimetres(int thou) { return static_cast<int>(std::lround(thou * 25.4 / 1000.0)); }

// A rectangle in thousandths of an inch.
struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

// Paper sizes by name ("A4", "A5", "A3", "Letter", "Legal"), portrait, in thousandths of an inch.
struct PaperSize {
  int width = 0, height = 0;
  friend bool operator==(const PaperSize&, const PaperSize&) = default;
};
std::optional<PaperSize> PaperByName(std::string_view name);
constexpr PaperSize kA4{8268, 11693};

// Colours are 0xAARRGGBB; an alpha of 0 means "none" (no fill, no border).
using Color = std::uint32_t;
constexpr Color kNoColor = 0;
constexpr Color kBlack = 0xFF000000u;
constexpr Color kWhite = 0xFFFFFFFFu;
constexpr Color Rgb(int r, int g, int b) {
  return 0xFF000000u | (static_cast<Color>(r & 255) << 16) | (static_cast<Color>(g & 255) << 8) |
         static_cast<Color>(b & 255);
}
// "#RRGGBB", "none" and a few names (black, white, gray/grey, red, green, blue, yellow).
std::optional<Color> ParseColor(std::string_view text);

}  // namespace kv::report
