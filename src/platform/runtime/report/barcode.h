#pragma once
// Bar codes of report controls, drawn as vectors by the zint library.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv::report {

// The 13 digits of an EAN-13 code from a control's text: 13 digits with a right check digit, or 12
// digits (the check digit is added). Blanks and dashes between digits are allowed; anything else
// gives nullopt.
std::optional<std::string> Ean13Digits(std::string_view text);

// An encoded symbol in its own units: the bars as rectangles, the digits under them.
struct BarcodeShape {
  float width = 0, height = 0;
  struct Bar {
    float x, y, width, height;
  };
  struct Digits {
    float x, y, size;  // baseline point and font size, in the shape's units
    int halign;        // where x is: 0 the centre, 1 the left end, 2 the right end
    std::string text;
  };
  std::vector<Bar> bars;
  std::vector<Digits> texts;
};
// `aspect` is the height over the width the symbol is to fill: the bars take the height the digits
// leave, so that the symbol scales evenly. nullopt when zint refuses the digits.
std::optional<BarcodeShape> EncodeEan13(const std::string& digits, double aspect = 0.4);

}  // namespace kv::report
