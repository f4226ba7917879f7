// Texts measured from cached advances and pair kerning give what Qt gives for the whole text, and
// lines break where a search with Qt's measure of every piece breaks them.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QStringList>

#include <random>

#include "platform/runtime/report/font_face.h"
#include "platform/runtime/report/fonts.h"

namespace kv::report {
namespace {

// Qt's own measure at the engine's 1200 dots per inch, in thousandths of an inch.
struct QtMeasure {
  explicit QtMeasure(const FontSpec& spec) : device(1, 1, QImage::Format_ARGB32), font(MakeQFont(spec)) {
    device.setDotsPerMeterX(static_cast<int>(1200 / 0.0254 + 0.5));
    device.setDotsPerMeterY(static_cast<int>(1200 / 0.0254 + 0.5));
    metrics = std::make_unique<QFontMetricsF>(font, &device);
  }
  double width(const QString& s) const { return metrics->horizontalAdvance(s) * 1000.0 / 1200.0; }

  // Lines as a search measuring every candidate piece with Qt breaks them.
  std::vector<std::string> wrap(const std::string& text, int width) const {
    const qreal limit = width * 1.2 + 0.01;
    std::vector<std::string> lines;
    for (QString para : QString::fromStdString(text).split(QLatin1Char('\n'))) {
      if (para.endsWith(QLatin1Char('\r'))) para.chop(1);
      if (para.isEmpty()) {
        lines.emplace_back();
        continue;
      }
      qsizetype start = 0;
      while (start < para.size()) {
        auto fits = [&](qsizetype end) { return metrics->horizontalAdvance(para.mid(start, end - start)) <= limit; };
        qsizetype lo = start + 1, hi = para.size();
        if (lo < hi && para[lo - 1].isHighSurrogate()) ++lo;
        if (fits(hi)) {
          lo = hi;
        } else {
          while (hi - lo > 1) {
            qsizetype mid = lo + (hi - lo) / 2;
            (fits(mid) ? lo : hi) = mid;
          }
          if (lo < para.size() && para[lo].isLowSurrogate()) --lo;
          if (lo <= start) lo = std::min(para.size(), start + (para[start].isHighSurrogate() ? 2 : 1));
        }
        qsizetype cut = lo;
        if (lo < para.size() && para[lo] != QLatin1Char(' ')) {
          qsizetype blank = para.lastIndexOf(QLatin1Char(' '), lo - 1);
          if (blank > start) cut = blank;
        }
        QString line = para.mid(start, cut - start);
        while (line.endsWith(QLatin1Char(' '))) line.chop(1);
        lines.push_back(line.toStdString());
        start = cut;
        while (start < para.size() && para[start] == QLatin1Char(' ')) ++start;
      }
    }
    return lines;
  }

  QImage device;
  QFont font;
  std::unique_ptr<QFontMetricsF> metrics;
};

FontSpec Font(const char* family, double size, int style = kFontNormal) {
  FontSpec f;
  f.family = family;
  f.size = size;
  f.setStyle(style);
  return f;
}

// The families the layouts name (through their free stand-ins), upright, bold and italic, and a
// family whose ligatures make some texts take the long way.
const FontSpec kFonts[] = {
    Font("Arial", 8),          Font("Arial", 9, kFontBold), Font("Arial", 7, kFontItalic),
    Font("Arial", 14, kFontBold), Font("Times New Roman", 10), Font("Courier New", 8),
    Font("Arial Narrow", 8),   Font("Verdana", 8),          Font("Tahoma", 6.5),
};

std::string RandomText(std::mt19937& rng, const std::u32string& alphabet, int length) {
  std::string out;
  for (int i = 0; i < length; ++i) {
    const char32_t c = alphabet[rng() % alphabet.size()];
    out += QString::fromUcs4(&c, 1).toStdString();
  }
  return out;
}

const std::u32string kAlphabet =
    U"aąbcćdeęfghijklłmnńoóprsśtuwyzźżAĄBCĆDEĘFGHIJKLŁMNŃOÓPRSŚTUWYZŹŻ0123456789 .,;:-–—/()[]%„”\"'!?*+=€$&@#"
    U"xvqXVQTVAWYLfiflÄÖÜäöüß\u00a0×²";
// Characters measured by shaping the whole text: another script, a combining mark, a tab, a
// character the face lacks.
const std::u32string kOthers = U"ΩЖ\u0301\t中";

TEST(TextMeasure, WidthsAreQtsWholeTextWidths) {
  ASSERT_TRUE(EnsureGuiApplication());
  std::mt19937 rng(7);
  for (const FontSpec& f : kFonts) {
    SCOPED_TRACE(f.family + " " + std::to_string(f.size) + " " + std::to_string(f.style()));
    const QtMeasure qt(f);
    for (int n = 0; n < 3000; ++n) {
      const std::string text = RandomText(rng, n % 10 ? kAlphabet : kAlphabet + kOthers, 1 + static_cast<int>(rng() % 30));
      ASSERT_EQ(TextWidth(f, text), qt.width(QString::fromStdString(text))) << text;
    }
    EXPECT_EQ(TextWidth(f, ""), 0);
  }
}

TEST(TextMeasure, LinesBreakWhereTheSearchBreaksThem) {
  ASSERT_TRUE(EnsureGuiApplication());
  std::mt19937 rng(11);
  const std::u32string words = kAlphabet + U"      ";
  const std::string fixed[] = {"",
                               "\n",
                               "Dostawa\r\nna budowę przy ul. Żelaznej",
                               "Przedsiębiorstwo Handlowo-Usługowe „Sanit” Łucja Borkowska",
                               "BPKOPLPWXXXBPKOPLPWXXXBPKOPLPWXXX",
                               "   odstępy   na   początku i końcu   ",
                               "ffi ffl fi fl office affluent"};
  for (const FontSpec& f : kFonts) {
    SCOPED_TRACE(f.family + " " + std::to_string(f.size));
    const QtMeasure qt(f);
    for (int width : {1, 150, 600, 1400, 3600}) {
      for (const std::string& text : fixed) ASSERT_EQ(WrapText(f, text, width), qt.wrap(text, width)) << text << " @" << width;
      for (int n = 0; n < 100; ++n) {
        const std::string text = RandomText(rng, words, 1 + static_cast<int>(rng() % 120));
        ASSERT_EQ(WrapText(f, text, width), qt.wrap(text, width)) << text << " @" << width;
      }
    }
  }
}

// The quick way is taken only where it is exact: ligatures of a face's default features, marks,
// tabs and other scripts are shaped whole.
TEST(TextMeasure, QuickCharactersOfAFace) {
  ASSERT_TRUE(EnsureGuiApplication());
  const auto sans = FontFace::Of(MakeQFont(Font("Arial", 8)));
  const auto dejavu = FontFace::Of(MakeQFont(Font("Verdana", 8)));
  ASSERT_TRUE(sans && dejavu);
  for (char32_t c : std::u32string(U"aąŁż09 .,„”€")) EXPECT_TRUE(sans->quick(c)) << static_cast<unsigned>(c);
  for (char32_t c : std::u32string(U"\t\u0301\u00adЖ中")) EXPECT_FALSE(sans->quick(c)) << static_cast<unsigned>(c);
  EXPECT_FALSE(dejavu->quick(U'f'));  // it begins the face's ligatures
  EXPECT_TRUE(dejavu->quick(U'a'));
  EXPECT_NE(sans->kerning(U'A', U'V'), 0);
  EXPECT_EQ(sans->kerning(U'a', U'b'), 0);
}

}  // namespace
}  // namespace kv::report
