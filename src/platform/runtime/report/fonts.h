#pragma once
// Fonts of report layouts. Layouts name the Windows fonts the product's printouts were drawn with;
// each maps to a metric-compatible free font (Arial -> Liberation Sans, Times New Roman -> Liberation
// Serif, Courier New -> Liberation Mono), so that texts keep their widths. A bar-code font name
// ("EFN KK EAN13") marks a control whose text is drawn as an EAN-13 bar code instead.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QFont;

namespace kv::report {

class FontFace;

// Font styles as one number: the weight (100..900, 400 normal, 700 bold) plus the flags.
constexpr int kFontNormal = 400;
constexpr int kFontBold = 700;
constexpr int kFontItalic = 0x1000;
constexpr int kFontUnderline = 0x2000;
constexpr int kFontStrikeout = 0x4000;

struct FontSpec {
  std::string family = "Arial";
  double size = 8;  // points
  int weight = kFontNormal;
  bool italic = false;
  bool underline = false;
  bool strikeout = false;
  int charset = 0;  // kept as given (238 Central European); text is Unicode throughout

  // The style number (weight plus flags) and back.
  int style() const;
  void setStyle(int style);
  friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

// The free font family that stands in for a layout's font family (case-insensitive; an unknown family
// is kept when the system has it, else Liberation Sans).
std::string FreeFontFamily(std::string_view family);
// Whether the family is a bar-code font (its texts are drawn as EAN-13 bar codes).
bool IsBarcodeFont(std::string_view family);
// The Qt font for painting and measuring (only when EnsureGuiApplication gives true).
QFont MakeQFont(const FontSpec& spec);

// Texts measured as they print, in thousandths of an inch (the same metrics on every device). The
// advances of characters and the kerning of pairs are measured once a font and size for the
// thread; a text is summed from them unless its characters need the whole text shaped.
double TextWidth(const FontSpec& font, std::string_view text);
int LineSpacing(const FontSpec& font);
// Breaks a text into the lines it takes in `width`: at line breaks, then between words; a word
// longer than the width is broken between characters. An empty text is one empty line. Each
// paragraph is measured once.
std::vector<std::string> WrapText(const FontSpec& font, std::string_view text, int width);

// What drawing a text of the font needs beyond its face: thousandths of an inch at its size, as Qt
// measures them. The face is null when Qt gives none (no graphic application).
struct FontDrawing {
  std::shared_ptr<const FontFace> face;
  double ascent = 0, descent = 0;
  double underlinePos = 0, strikeOutPos = 0, lineWidth = 0;
  bool syntheticItalic = false;  // the family has no italic face: Qt slants the upright one
  bool syntheticBold = false;    // nor a bold one: Qt draws the glyphs twice, half a line apart
};
const FontDrawing& DrawingOf(const FontSpec& font);

// Makes sure a graphic Qt application object exists (the runtime makes one on the main thread when
// the host has none): fonts, measuring and painting need one. False when there is none and none can
// be made here; then texts are measured by an estimate and pages cannot be drawn.
bool EnsureGuiApplication();
inline constexpr const char* kNoGuiText =
    "Strony nie mogą być rysowane: program nie utworzył obiektu aplikacji graficznej na swoim głównym wątku.";

}  // namespace kv::report
