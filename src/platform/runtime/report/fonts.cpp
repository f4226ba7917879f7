#include "platform/runtime/report/fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QStringList>

#include "platform/runtime/application.h"
#include "platform/runtime/utf8.h"
#include <QGuiApplication>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>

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

const QFontMetricsF& Metrics(const FontSpec& spec) {
  struct Entry {
    FontSpec spec;
    std::unique_ptr<QFontMetricsF> metrics;
  };
  thread_local std::vector<Entry> cache;
  for (const auto& e : cache)
    if (e.spec == spec) return *e.metrics;
  static QImage device = [] {
    QImage im(1, 1, QImage::Format_ARGB32);
    im.setDotsPerMeterX(static_cast<int>(kMeasureDpi / 0.0254 + 0.5));
    im.setDotsPerMeterY(static_cast<int>(kMeasureDpi / 0.0254 + 0.5));
    return im;
  }();
  cache.push_back({spec, std::make_unique<QFontMetricsF>(MakeQFont(spec), &device)});
  return *cache.back().metrics;
}

double ToThousandths(qreal px) { return px * 1000.0 / kMeasureDpi; }

// Without a graphic application: half the font size a character, lines 1.15 times the size.
double EstimatedWidth(const FontSpec& font, std::size_t characters) {
  return static_cast<double>(characters) * font.size * 500.0 / 72.0;
}
int EstimatedSpacing(const FontSpec& font) { return static_cast<int>(std::lround(font.size * 1150.0 / 72.0)); }
}  // namespace

double TextWidth(const FontSpec& font, std::string_view text) {
  if (!EnsureGuiApplication()) return EstimatedWidth(font, utf8::Length(text));
  return ToThousandths(Metrics(font).horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))));
}

int LineSpacing(const FontSpec& font) {
  if (!EnsureGuiApplication()) return EstimatedSpacing(font);
  return static_cast<int>(std::lround(ToThousandths(Metrics(font).lineSpacing())));
}

std::vector<std::string> WrapText(const FontSpec& font, std::string_view text, int width) {
  if (!EnsureGuiApplication()) {
    // Estimated: as many characters a line as fit by the estimate.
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
  const QFontMetricsF& fm = Metrics(font);
  const qreal limit = width * kMeasureDpi / 1000.0 + 0.01;
  std::vector<std::string> lines;
  const QString all = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  const QStringList paragraphs = all.split(QLatin1Char('\n'));
  for (QString para : paragraphs) {
    if (para.endsWith(QLatin1Char('\r'))) para.chop(1);
    if (para.isEmpty()) {
      lines.emplace_back();
      continue;
    }
    qsizetype start = 0;
    while (start < para.size()) {
      // The longest piece from `start` that fits (found by halving), cut at its last blank when the
      // paragraph goes on; at least one character, never half of a surrogate pair.
      auto fits = [&](qsizetype end) { return fm.horizontalAdvance(para.mid(start, end - start)) <= limit; };
      qsizetype lo = start + 1, hi = para.size();
      if (lo < hi && para[lo - 1].isHighSurrogate()) ++lo;
      if (fits(hi)) {
        lo = hi;
      } else {
        while (hi - lo > 1) {
          qsizetype mid = lo + (hi - lo) / 2;
          if (fits(mid)) lo = mid;
          else hi = mid;
        }
        if (lo < para.size() && para[lo].isLowSurrogate()) --lo;
        if (lo <= start) lo = std::min(para.size(), start + (para[start].isHighSurrogate() ? 2 : 1));
      }
      const qsizetype end = lo;
      qsizetype cut = end;
      if (end < para.size() && para[end] != QLatin1Char(' ')) {
        qsizetype blank = para.lastIndexOf(QLatin1Char(' '), end - 1);
        if (blank > start) cut = blank;
      }
      QString line = para.mid(start, cut - start);
      while (line.endsWith(QLatin1Char(' '))) line.chop(1);
      lines.push_back(line.toStdString());
      start = cut;
      while (start < para.size() && para[start] == QLatin1Char(' ')) ++start;
    }
  }
  if (lines.empty()) lines.emplace_back();
  return lines;
}

}  // namespace kv::report
