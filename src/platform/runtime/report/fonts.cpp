#include "platform/runtime/report/fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QRawFont>
#include <QStringList>

#include "platform/runtime/application.h"
#include "platform/runtime/utf8.h"
#include <QGuiApplication>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <memory>
#include <unordered_map>

#include "platform/runtime/report/baseline.h"
#include "platform/runtime/report/font_face.h"

namespace kv::report {

int FontSpec::style() const {
  return weight + (italic ? kFontItalic : 0) + (underline ? kFontUnderline : 0) +
         (strikeout ? kFontStrikeout : 0);
}

void FontSpec::setStyle(int style) {
  weight = style & 0x0FFF;
  if (weight == 0) weight = kFontNormal;
  italic = (style & kFontItalic) != 0;
  underline = (style & kFontUnderline) != 0;
  strikeout = (style & kFontStrikeout) != 0;
}

namespace {
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}
}  // namespace

std::string FreeFontFamily(std::string_view family) {
  struct Map {
    const char* windows;
    const char* free;
  };
  // Metric-compatible where such a font exists; the nearest sans serif otherwise.
  static constexpr Map kMap[] = {
      {"arial", "Liberation Sans"},         {"arial narrow", "Liberation Sans Narrow"},
      {"helvetica", "Liberation Sans"},     {"ms sans serif", "Liberation Sans"},
      {"microsoft sans serif", "Liberation Sans"},
      {"segoe ui", "Liberation Sans"},      {"segoe ui semibold", "Liberation Sans"},
      {"tahoma", "Liberation Sans"},        {"verdana", "DejaVu Sans"},
      {"calibri", "Liberation Sans"},       {"times new roman", "Liberation Serif"},
      {"times", "Liberation Serif"},        {"ms serif", "Liberation Serif"},
      {"courier new", "Liberation Mono"},   {"courier", "Liberation Mono"},
      {"lucida console", "Liberation Mono"}, {"consolas", "Liberation Mono"},
  };
  std::string f = Lower(family);
  for (const auto& m : kMap)
    if (f == m.windows) return m.free;
  if (f.empty() || !EnsureGuiApplication()) return "Liberation Sans";
  QString q = QString::fromUtf8(family.data(), static_cast<qsizetype>(family.size())).trimmed();
  if (QFontDatabase::hasFamily(q)) return q.toStdString();
  return "Liberation Sans";
}

bool IsBarcodeFont(std::string_view family) {
  std::string f = Lower(family);
  return f.find("ean13") != std::string::npos || f.find("ean 13") != std::string::npos;
}

QFont MakeQFont(const FontSpec& spec) {
  QFont f(QString::fromStdString(FreeFontFamily(spec.family)));
  f.setPointSizeF(spec.size > 0 ? spec.size : 8);
  int weight = spec.weight;
  // A family named for its weight ("Segoe UI Semibold") keeps that weight in its stand-in.
  if (weight == kFontNormal && Lower(spec.family).find("semibold") != std::string::npos) weight = 600;
  f.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 100, 900)));
  f.setItalic(spec.italic);
  f.setUnderline(spec.underline);
  f.setStrikeOut(spec.strikeout);
  // The same advances on paper, in PDF and on screen: no hinting, outlines only.
  f.setHintingPreference(QFont::PreferNoHinting);
  f.setStyleStrategy(QFont::StyleStrategy(QFont::ForceOutline | QFont::PreferQuality));
  f.setKerning(true);
  return f;
}

bool EnsureGuiApplication() {
  runtime::EnsureApplication();
  return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

}  // namespace kv::report

namespace kv::report {

namespace {
// Metrics at 1200 dots per inch, unhinted: advances as the font defines them.
constexpr double kMeasureDpi = 1200.0;

double ToThousandths(qreal px) { return px * 1000.0 / kMeasureDpi; }

const QImage& MeasureDevice() {
  static const QImage device = [] {
    QImage im(1, 1, QImage::Format_ARGB32);
    im.setDotsPerMeterX(static_cast<int>(kMeasureDpi / 0.0254 + 0.5));
    im.setDotsPerMeterY(static_cast<int>(kMeasureDpi / 0.0254 + 0.5));
    return im;
  }();
  return device;
}

// A font at its size as texts are measured: Qt's metrics, and the advances of characters and the
// kerning of pairs taken from them once, in Qt's own unit (1/64 dot at 1200 dots per inch), so that
// a sum of them is exactly what Qt gives for the whole text.
struct Measure {
  FontSpec spec;
  QFont font;
  std::unique_ptr<QFontMetricsF> metrics;
  std::shared_ptr<const FontFace> face;
  FontDrawing drawing;
  int lineSpacing = 0;
  std::vector<std::int32_t> advances;  // by character below FontFace::kQuickLimit; -1 not yet asked
  std::unordered_map<std::uint64_t, std::int32_t> kerning;

  std::int32_t advance(char32_t c) {
    std::int32_t& a = advances[c];
    if (a < 0) a = static_cast<std::int32_t>(std::lround(metrics->horizontalAdvance(QChar(static_cast<char16_t>(c))) * 64));
    return a;
  }
  std::int32_t kern(char32_t left, char32_t right) {
    if (face->kerning(left, right) == 0) return 0;
    const std::uint64_t key = (static_cast<std::uint64_t>(left) << 32) | right;
    auto it = kerning.find(key);
    if (it != kerning.end()) return it->second;
    QString pair;
    pair += QChar(static_cast<char16_t>(left));
    pair += QChar(static_cast<char16_t>(right));
    const auto both = static_cast<std::int32_t>(std::lround(metrics->horizontalAdvance(pair) * 64));
    const std::int32_t k = both - advance(left) - advance(right);
    kerning.emplace(key, k);
    return k;
  }
  // Whether every character of the text takes the quick way.
  bool quick(const std::u32string& text) const {
    if (!face) return false;
    for (char32_t c : text)
      if (!face->quick(c)) return false;
    return true;
  }
  // Prefix widths in 1/64 dot: width[k] of the first k characters (with the kerning among them).
  void prefix(const std::u32string& text, std::vector<std::int64_t>& width) {
    width.resize(text.size() + 1);
    width[0] = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
      width[i + 1] = width[i] + advance(text[i]) + (i ? kern(text[i - 1], text[i]) : 0);
  }
};

Measure& MeasureOf(const FontSpec& spec) {
  thread_local std::vector<std::unique_ptr<Measure>> cache;
  thread_local Measure* last = nullptr;
  if (last && last->spec == spec) return *last;
  for (const auto& m : cache)
    if (m->spec == spec) return *(last = m.get());
  auto m = std::make_unique<Measure>();
  m->spec = spec;
  m->font = MakeQFont(spec);
  m->metrics = std::make_unique<QFontMetricsF>(m->font, &MeasureDevice());
  m->face = FontFace::Of(m->font);
  m->lineSpacing = static_cast<int>(std::lround(ToThousandths(m->metrics->lineSpacing())));
  m->advances.assign(FontFace::kQuickLimit, -1);
  FontDrawing& d = m->drawing;
  d.face = m->face;
  d.ascent = ToThousandths(m->metrics->ascent());
  d.descent = ToThousandths(m->metrics->descent());
  d.underlinePos = ToThousandths(m->metrics->underlinePos());
  d.strikeOutPos = ToThousandths(m->metrics->strikeOutPos());
  d.lineWidth = ToThousandths(m->metrics->lineWidth());
  if (m->face) {
    // Qt slants and thickens a face that lacks the style asked for.
    d.syntheticItalic = spec.italic && !m->face->metrics().italicStyle;
    d.syntheticBold = m->font.weight() == QFont::Bold && !m->face->metrics().boldStyle;
  }
  cache.push_back(std::move(m));
  return *(last = cache.back().get());
}

// Without a graphic application: half the font size a character, lines 1.15 times the size.
double EstimatedWidth(const FontSpec& font, std::size_t characters) {
  return static_cast<double>(characters) * font.size * 500.0 / 72.0;
}
int EstimatedSpacing(const FontSpec& font) { return static_cast<int>(std::lround(font.size * 1150.0 / 72.0)); }

std::vector<std::string> EstimatedWrap(const FontSpec& font, std::string_view text, int width) {
  // As many characters a line as fit by the estimate.
  const auto perLine = static_cast<std::size_t>(std::max(1.0, width / EstimatedWidth(font, 1)));
  std::vector<std::string> lines;
  for (std::string_view rest = text;;) {
    std::size_t nl = rest.find('\n');
    std::string_view para = rest.substr(0, nl);
    do {
      std::string_view piece = utf8::Left(para, perLine);
      lines.emplace_back(piece);
      para.remove_prefix(piece.size());
    } while (!para.empty());
    if (nl == std::string_view::npos) break;
    rest.remove_prefix(nl + 1);
  }
  return lines;
}

char32_t CodeOf(QChar c) { return c.unicode(); }
char32_t CodeOf(char32_t c) { return c; }

// The breaks of one paragraph: from each line's start, the longest piece that fits (at least one
// character, never half of a surrogate pair), cut at its last blank when the paragraph goes on;
// blanks at the cut are dropped. `fits(start, end)` tells whether characters [start, end) fit.
template <class Text, class Fits>
void BreakParagraph(const Text& para, Fits fits, std::vector<std::string>& lines,
                    const std::function<std::string(qsizetype, qsizetype)>& piece) {
  const auto size = static_cast<qsizetype>(para.size());
  auto high = [&](qsizetype i) { return QChar::isHighSurrogate(CodeOf(para[i])); };
  auto low = [&](qsizetype i) { return QChar::isLowSurrogate(CodeOf(para[i])); };
  auto blank = [&](qsizetype i) { return CodeOf(para[i]) == U' '; };
  qsizetype start = 0;
  while (start < size) {
    qsizetype lo = start + 1, hi = size;
    if (lo < hi && high(lo - 1)) ++lo;
    if (fits(start, hi)) {
      lo = hi;
    } else {
      // Found by halving, as the widths grow with the length.
      while (hi - lo > 1) {
        qsizetype mid = lo + (hi - lo) / 2;
        if (fits(start, mid)) lo = mid;
        else hi = mid;
      }
      if (lo < size && low(lo)) --lo;
      if (lo <= start) lo = std::min(size, start + (high(start) ? 2 : 1));
    }
    const qsizetype end = lo;
    qsizetype cut = end;
    if (end < size && !blank(end)) {
      for (qsizetype b = end - 1; b > start; --b)
        if (blank(b)) {
          cut = b;
          break;
        }
    }
    qsizetype last = cut;
    while (last > start && blank(last - 1)) --last;
    lines.push_back(piece(start, last));
    start = cut;
    while (start < size && blank(start)) ++start;
  }
}

}  // namespace

const FontDrawing& DrawingOf(const FontSpec& font) { return MeasureOf(font).drawing; }

double TextWidth(const FontSpec& font, std::string_view text) {
  if (!EnsureGuiApplication()) return EstimatedWidth(font, utf8::Length(text));
  Measure& m = MeasureOf(font);
  thread_local std::u32string chars;
  DecodeUtf8(text, chars);
  if (m.quick(chars) && !BaselinePaths()) {
    std::int64_t w = 0;
    for (std::size_t i = 0; i < chars.size(); ++i) w += m.advance(chars[i]) + (i ? m.kern(chars[i - 1], chars[i]) : 0);
    return ToThousandths(static_cast<double>(w) / 64.0);
  }
  return ToThousandths(m.metrics->horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))));
}

int LineSpacing(const FontSpec& font) {
  if (!EnsureGuiApplication()) return EstimatedSpacing(font);
  return MeasureOf(font).lineSpacing;
}

std::vector<std::string> WrapText(const FontSpec& font, std::string_view text, int width) {
  if (!EnsureGuiApplication()) return EstimatedWrap(font, text, width);
  Measure& m = MeasureOf(font);
  const qreal limit = width * kMeasureDpi / 1000.0 + 0.01;
  std::vector<std::string> lines;
  thread_local std::u32string chars;
  thread_local std::vector<std::int64_t> widths;
  std::string utf8;
  for (std::string_view rest = text;;) {
    const std::size_t nl = rest.find('\n');
    std::string_view para = rest.substr(0, nl);
    if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
    DecodeUtf8(para, chars);
    if (chars.empty()) {
      lines.emplace_back();
    } else if (m.quick(chars) && !BaselinePaths()) {
      // Measured once: the width of any piece comes from the prefix widths.
      m.prefix(chars, widths);
      auto fits = [&](qsizetype s, qsizetype e) {
        std::int64_t w = widths[static_cast<std::size_t>(e)] - widths[static_cast<std::size_t>(s)];
        if (s > 0 && e > s) w -= m.kern(chars[static_cast<std::size_t>(s - 1)], chars[static_cast<std::size_t>(s)]);
        return static_cast<double>(w) / 64.0 <= limit;
      };
      BreakParagraph(chars, fits, lines, [&](qsizetype s, qsizetype e) {
        utf8.clear();
        for (qsizetype i = s; i < e; ++i) {
          const char32_t c = chars[static_cast<std::size_t>(i)];
          if (c < 0x80) {
            utf8 += static_cast<char>(c);
          } else if (c < 0x800) {
            utf8 += static_cast<char>(0xC0 | (c >> 6));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
          } else {
            utf8 += static_cast<char>(0xE0 | (c >> 12));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
          }
        }
        return utf8;
      });
    } else {
      // Shaped whole by Qt, piece by piece.
      const QString q = QString::fromUtf8(para.data(), static_cast<qsizetype>(para.size()));
      auto fits = [&](qsizetype s, qsizetype e) { return m.metrics->horizontalAdvance(q.mid(s, e - s)) <= limit; };
      BreakParagraph(q, fits, lines, [&](qsizetype s, qsizetype e) { return q.mid(s, e - s).toStdString(); });
    }
    if (nl == std::string_view::npos) break;
    rest.remove_prefix(nl + 1);
  }
  if (lines.empty()) lines.emplace_back();
  return lines;
}

}  // namespace kv::report
