#include "platform/pdf/pdf_document.h"

#include <QBuffer>
#include <QDateTime>
#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "platform/pdf/pdf_file.h"
#include "platform/pdf/pdf_fonts.h"
#include "platform/runtime/report/barcode.h"
#include "platform/runtime/report/font_face.h"
#include "platform/runtime/report/fonts.h"

namespace kv::pdf {

using report::Align;
using report::Color;
using report::FontDrawing;
using report::FontFace;
using report::FontSpec;
using report::Item;
using report::ItemKind;
using report::Page;
using report::PageQueue;

namespace {

constexpr double kPointsPerThousandth = 0.072;

bool Visible(Color c) { return (c >> 24) != 0; }

// A device of 1200 dots per inch, where Qt lays texts out as the engine measures them.
const QImage& LayoutDevice() {
  static const QImage device = [] {
    QImage im(1, 1, QImage::Format_ARGB32);
    im.setDotsPerMeterX(static_cast<int>(1200 / 0.0254 + 0.5));
    im.setDotsPerMeterY(static_cast<int>(1200 / 0.0254 + 0.5));
    return im;
  }();
  return device;
}

// The size Qt draws a font of `points` with, in thousandths of an inch: a whole number of its dots
// at the 1200 dots per inch texts are laid out at.
double DrawnSize(double points) { return std::round(points * 1200.0 / 72.0) / 1.2; }
double FontSizeOf(const FontSpec& spec) { return DrawnSize(spec.size > 0 ? spec.size : 8); }

void AppendUtf16(std::u16string& out, std::u32string_view text) {
  for (char32_t c : text) {
    if (c >= 0x10000) {
      out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
  }
}

// A glyph id as two bytes of a literal string.
void AppendCid(std::string& out, std::uint16_t cid) {
  for (const auto b : {static_cast<unsigned char>(cid >> 8), static_cast<unsigned char>(cid & 0xFF)}) {
    switch (b) {
      case '(': out += "\\("; break;
      case ')': out += "\\)"; break;
      case '\\': out += "\\\\"; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      default: out += static_cast<char>(b);
    }
  }
}

// Glyphs Qt laid out for a text it shapes itself (other scripts, characters from other faces).
struct QtRun {
  QRawFont raw;
  std::shared_ptr<const FontFace> face;
  double size = 0;                 // thousandths of an inch
  std::vector<report::GlyphId> glyphs;
  std::vector<QPointF> positions;  // thousandths, from the text's start on its baseline
};

std::vector<QtRun> LayOutWithQt(const FontSpec& spec, const QString& text) {
  std::vector<QtRun> runs;
  QTextLayout layout(text, report::MakeQFont(spec), const_cast<QImage*>(&LayoutDevice()));
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  if (!line.isValid()) {
    layout.endLayout();
    return runs;
  }
  line.setLineWidth(1e7);
  layout.endLayout();
  const double k = 1000.0 / 1200.0;
  const double baseline = line.ascent();
  for (const QGlyphRun& g : layout.glyphRuns()) {
    QtRun run;
    run.raw = g.rawFont();
    run.face = FontFace::Of(run.raw);
    if (!run.face) continue;
    run.size = g.rawFont().pixelSize() * k;
    for (quint32 id : g.glyphIndexes()) run.glyphs.push_back(id);
    for (const QPointF& p : g.positions()) run.positions.emplace_back(p.x() * k, (p.y() - baseline) * k);
    runs.push_back(std::move(run));
  }
  return runs;
}

struct ImageObject {
  int number = 0;
  std::string name;
};

// A picture as the writer stores it: RGB or grey samples compressed without loss, or a JPEG when
// that is smaller for a photograph; transparency as a soft mask. Kept for the process by the
// picture's pixels, so that the logo on every invoice of a run is encoded once.
struct EncodedImage {
  QImage image;             // the pixels it was made of
  std::string entries;      // the image dictionary's entries, its filter among them
  std::string data;
  std::string maskEntries;  // the soft mask's, when it has one
  std::string mask;

  static std::shared_ptr<const EncodedImage> Of(const QImage& source, PdfFile& zip) {
    const std::size_t key = Key(source);
    {
      std::lock_guard lock(Lock());
      for (const auto& [k, e] : Kept())
        if (k == key && e->image == source) return e;
    }
    auto made = std::make_shared<EncodedImage>(Encode(source, zip));
    std::lock_guard lock(Lock());
    auto& kept = Kept();
    std::size_t bytes = made->data.size() + made->mask.size();
    for (const auto& [k, e] : kept) bytes += e->data.size() + e->mask.size() + static_cast<std::size_t>(e->image.sizeInBytes());
    while (!kept.empty() && (kept.size() >= kMostKept || bytes > kMostBytes)) {
      const auto& [k, e] = kept.front();
      bytes -= std::min(bytes, e->data.size() + e->mask.size() + static_cast<std::size_t>(e->image.sizeInBytes()));
      kept.erase(kept.begin());
    }
    kept.emplace_back(key, made);
    return made;
  }

 private:
  static constexpr std::size_t kMostKept = 32, kMostBytes = 64u << 20;
  static std::mutex& Lock() {
    static std::mutex lock;
    return lock;
  }
  static std::vector<std::pair<std::size_t, std::shared_ptr<const EncodedImage>>>& Kept() {
    static std::vector<std::pair<std::size_t, std::shared_ptr<const EncodedImage>>> kept;
    return kept;
  }
  static std::size_t Key(const QImage& image) {
    const auto* bits = reinterpret_cast<const char*>(image.constBits());
    const std::size_t h = std::hash<std::string_view>()(std::string_view(bits, static_cast<std::size_t>(image.sizeInBytes())));
    return h ^ (static_cast<std::size_t>(image.width()) << 20) ^ (static_cast<std::size_t>(image.height()) << 40) ^
           static_cast<std::size_t>(image.format());
  }
  static EncodedImage Encode(const QImage& source, PdfFile& zip) {
    EncodedImage out;
    out.image = source;
    const bool alpha = source.hasAlphaChannel();
    const QImage rgba = source.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    const int w = rgba.width(), h = rgba.height(), step = alpha ? 4 : 3;
    bool grey = true;
    for (int y = 0; y < h && grey; ++y) {
      const uchar* row = rgba.constScanLine(y);
      for (int x = 0; x < w; ++x, row += step)
        if (row[0] != row[1] || row[1] != row[2]) {
          grey = false;
          break;
        }
    }
    std::string samples, mask;
    samples.reserve(static_cast<std::size_t>(w) * h * (grey ? 1 : 3));
    bool opaque = true;
    for (int y = 0; y < h; ++y) {
      const uchar* row = rgba.constScanLine(y);
      for (int x = 0; x < w; ++x) {
        const uchar* p = row + x * step;
        if (grey) samples += static_cast<char>(p[0]);
        else samples.append(reinterpret_cast<const char*>(p), 3);
        if (alpha) {
          mask += static_cast<char>(p[3]);
          opaque = opaque && p[3] == 255;
        }
      }
    }
    std::string head = "/Type/XObject/Subtype/Image/Width ";
    AppendInt(head, w);
    head += "/Height ";
    AppendInt(head, h);
    out.entries = head + (grey ? "/ColorSpace/DeviceGray" : "/ColorSpace/DeviceRGB") + "/BitsPerComponent 8/Interpolate true";
    zip.deflate(samples, out.data);
    QByteArray jpeg;
    if (!grey && out.data.size() > 16384) {
      QBuffer buffer(&jpeg);
      buffer.open(QIODevice::WriteOnly);
      QImage(reinterpret_cast<const uchar*>(samples.data()), w, h, w * 3, QImage::Format_RGB888).save(&buffer, "JPEG", 94);
    }
    if (!jpeg.isEmpty() && static_cast<std::size_t>(jpeg.size()) < out.data.size()) {
      out.data.assign(jpeg.constData(), static_cast<std::size_t>(jpeg.size()));
      out.entries += "/Filter/DCTDecode";
    } else {
      out.entries += "/Filter/FlateDecode";
    }
    if (alpha && !opaque) {
      zip.deflate(mask, out.mask);
      out.maskEntries = head + "/ColorSpace/DeviceGray/BitsPerComponent 8/Interpolate true/Filter/FlateDecode";
    }
    return out;
  }
};

}  // namespace

struct PdfDocument::Impl {
  PdfFile file;
  PdfFonts fonts{file};
  std::string title;
  std::string fileName;
  std::string error;
  bool failed = false;
  int catalog = 0, pageTree = 0, resources = 0, info = 0;
  std::vector<int> pageObjects;

  // The page being drawn.
  bool pageOpen = false;
  int width = 0, height = 0;
  std::string content;
  std::vector<std::string> usedImages;

  // Graphics state of the content stream.
  std::optional<Color> fill, stroke;
  double lineWidth = -1;
  bool inText = false;
  const PdfFont* textFont = nullptr;
  double textSize = 0;
  bool pathOpen = false;  // lines waiting for their stroke

  std::unordered_map<qint64, ImageObject> images;
  std::map<std::pair<std::string, int>, std::optional<report::BarcodeShape>> barcodes;
  std::shared_ptr<const FontFace> digitsFace;

  // Scratch.
  std::u32string chars;
  std::vector<report::ShapedGlyph> shaped;

  void fail(std::string why) {
    if (!failed) error = std::move(why);
    failed = true;
  }

  void num(double v, int decimals = 2) {
    AppendNumber(content, v, decimals);
    content += ' ';
  }
  void colour(Color c, bool strokeColour) {
    const int r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
    if (r == g && g == b) {
      num(r / 255.0, 3);
      content += strokeColour ? "G\n" : "g\n";
    } else {
      num(r / 255.0, 3);
      num(g / 255.0, 3);
      num(b / 255.0, 3);
      content += strokeColour ? "RG\n" : "rg\n";
    }
  }
  // Colours are set only when they change (a colour ends the lines waiting for their stroke).
  void setColour(Color c, bool strokeColour) {
    c |= 0xFF000000u;
    std::optional<Color>& now = strokeColour ? stroke : fill;
    if (now == c) return;
    endPath();
    colour(c, strokeColour);
    now = c;
  }
  void setFill(Color c) { setColour(c, false); }
  void setStroke(Color c) { setColour(c, true); }
  void setLineWidth(double w) {
    if (lineWidth == w) return;
    endPath();
    num(w);
    content += "w\n";
    lineWidth = w;
  }
  void endPath() {
    if (!pathOpen) return;
    content += "S\n";
    pathOpen = false;
  }
  void beginText() {
    if (inText) return;
    endPath();
    content += "BT\n";
    inText = true;
    textFont = nullptr;
  }
  void endText() {
    if (!inText) return;
    content += "ET\n";
    inText = false;
  }
  void graphics() {
    endText();
  }
  void setTextFont(const PdfFont& f, double size) {
    if (textFont == &f && textSize == size) return;
    content += '/';
    content += f.name();
    content += ' ';
    num(size, 3);
    content += "Tf\n";
    textFont = &f;
    textSize = size;
  }
  // The text matrix: unit size, upright in the page's downward measure, slanted as Qt slants a face
  // without an italic style when asked.
  void textAt(double x, double y, bool slant) {
    content += slant ? "1 0 0.3 -1 " : "1 0 0 -1 ";
    num(x);
    num(y);
    content += "Tm\n";
  }

  void startContent() {
    content.clear();
    fill.reset();
    stroke.reset();
    lineWidth = -1;
    inText = false;
    textFont = nullptr;
    textSize = 0;
    pathOpen = false;
    // Thousandths of an inch from the top-left corner, down the page, as the page queue measures.
    content += "0.072 0 0 -0.072 0 ";
    AppendInt(content, height);
    content += " cm 0 J 0 j 2 M\n";
  }

  void line(const Item& it) {
    if (!Visible(it.color)) return;
    graphics();
    setStroke(it.color);
    setLineWidth(it.font);
    num(it.x, 0);
    num(it.y, 0);
    content += "m ";
    num(static_cast<double>(it.x) + it.w, 0);
    num(static_cast<double>(it.y) + it.h, 0);
    content += "l\n";
    pathOpen = true;
  }

  void box(const Item& it) {
    const bool pen = !(it.flags & report::kBackground) && Visible(it.color);
    const bool brush = Visible(it.fill);
    if (!pen && !brush) return;
    graphics();
    endPath();
    if (brush) setFill(it.fill);
    if (pen) {
      setStroke(it.color);
      setLineWidth(it.font);
    }
    num(it.x, 0);
    num(it.y, 0);
    num(it.w, 0);
    num(it.h, 0);
    content += pen && brush ? "re B\n" : pen ? "re S\n" : "re f\n";
  }

  void image(const PageQueue& queue, const Item& it) {
    if (it.text >= queue.imageCount() || it.w == 0 || it.h == 0) return;
    const QImage& source = queue.image(it.text);
    if (source.isNull()) return;
    const ImageObject& object = imageObject(source);
    graphics();
    endPath();
    content += "q ";
    num(it.w, 0);
    content += "0 0 ";
    num(-it.h, 0);
    num(it.x, 0);
    num(static_cast<double>(it.y) + it.h, 0);
    content += "cm /";
    content += object.name;
    content += " Do Q\n";
  }

  const ImageObject& imageObject(const QImage& source) {
    auto it = images.find(source.cacheKey());
    if (it != images.end()) return it->second;
    ImageObject object;
    object.number = file.reserve();
    object.name = "I" + std::to_string(images.size() + 1);
    writeImage(object.number, source);
    return images.emplace(source.cacheKey(), std::move(object)).first->second;
  }

  void writeImage(int number, const QImage& source) {
    const std::shared_ptr<const EncodedImage> image = EncodedImage::Of(source, file);
    std::string entries = image->entries;
    int maskObject = 0;
    if (!image->mask.empty()) {
      maskObject = file.reserve();
      entries += "/SMask ";
      AppendInt(entries, maskObject);
      entries += " 0 R";
    }
    file.stream(number, entries, image->data, false);
    if (maskObject) file.stream(maskObject, image->maskEntries, image->mask, false);
  }

  // A text item: its glyphs from the left end the alignment gives, on the baseline under its top.
  void text(const PageQueue& queue, const Page& page, const Item& it) {
    if (!Visible(it.color)) return;
    const std::string_view t = page.textOf(it);
    if (t.empty()) return;
    if (it.flags & report::kUpward) {
      // A level text in the box turned a quarter left about its bottom-left corner: drawn in a
      // saved state whose measure runs up the page; the state trackers forget what it set.
      Item level = it;
      level.flags = static_cast<std::uint8_t>(it.flags & ~report::kUpward);
      level.x = 0, level.y = 0, level.w = it.h, level.h = it.w;
      graphics();
      endPath();
      setFill(it.color);
      content += "q 0 -1 1 0 ";
      AppendInt(content, it.x);
      content += ' ';
      AppendInt(content, it.y + it.h);
      content += " cm\n";
      text(queue, page, level);
      endText();
      endPath();
      content += "Q\n";
      fill.reset();
      stroke.reset();
      lineWidth = -1;
      return;
    }
    const FontSpec& spec = it.font < queue.fontCount() ? queue.font(it.font) : FontSpec();
    const FontDrawing& drawing = report::DrawingOf(spec);
    if (!drawing.face) return;
    const bool needsWidth = it.align() != Align::Left || spec.underline || spec.strikeout;
    const double width = needsWidth ? report::TextWidth(spec, t) : 0;
    double x = it.x;
    if (it.align() == Align::Right) x += it.w - width;
    else if (it.align() == Align::Center) x += (it.w - width) / 2;
    const double baseline = it.y + drawing.ascent;
    const double size = FontSizeOf(spec);
    setFill(it.color);
    report::DecodeUtf8(t, chars);
    const FontFace& face = *drawing.face;
    bool quick = true, own = true;
    for (char32_t c : chars) {
      if (face.quick(c)) continue;
      quick = false;
      // Shaped by the face itself when it has every glyph and the characters are of its script.
      if (!face.covers(c)) own = false;
    }
    auto draw = [&](double dx) {
      if (quick) quickText(drawing, size, x + dx, baseline);
      else if (own) shapedText(t, drawing, size, x + dx, baseline);
      else qtText(spec, t, x + dx, baseline);
    };
    draw(0);
    if (drawing.syntheticBold) {
      // A face without a bold style: the glyphs once more, half a line to the left, as Qt thickens
      // them; the second time they are no text to copy.
      beginActualText({});
      draw(-drawing.lineWidth / 2);
      endActualText();
    }
    if (spec.underline || spec.strikeout) decorations(it.color, drawing, x, baseline, width, spec.underline, spec.strikeout);
  }

  // One glyph a character, kerned by pairs.
  void quickText(const FontDrawing& drawing, double size, double x, double baseline) {
    const FontFace& face = *drawing.face;
    PdfFont& font = fonts.of(drawing.face);
    beginText();
    setTextFont(font, size);
    textAt(x, baseline, drawing.syntheticItalic);
    const double scale = 1000.0 / face.unitsPerEm();
    content += "[(";
    for (std::size_t i = 0; i < chars.size(); ++i) {
      if (i) {
        const std::int32_t k = face.kerning(chars[i - 1], chars[i]);
        if (k) {
          content += ')';
          AppendNumber(content, -k * scale, 2);
          content += '(';
        }
      }
      AppendCid(content, font.quick(chars[i]));
    }
    content += ")]TJ\n";
  }

  // Text with ligatures or marks, shaped by the face's own rules.
  void shapedText(std::string_view t, const FontDrawing& drawing, double size, double x, double baseline) {
    const FontFace& face = *drawing.face;
    face.shape(t, shaped);
    PdfFont& font = fonts.of(drawing.face);
    setTextFont(font, size);
    const double scale = size / face.unitsPerEm();  // font units to thousandths of an inch
    // The characters each glyph stands for: from its cluster to the next one.
    std::vector<std::uint32_t> ends(shaped.size(), static_cast<std::uint32_t>(t.size()));
    bool ordered = true;
    for (std::size_t i = 0; i < shaped.size(); ++i) {
      std::uint32_t next = static_cast<std::uint32_t>(t.size());
      for (std::size_t j = i + 1; j < shaped.size(); ++j)
        if (shaped[j].cluster != shaped[i].cluster) {
          next = shaped[j].cluster;
          break;
        }
      ends[i] = next;
      if (i && shaped[i].cluster <= shaped[i - 1].cluster) ordered = false;
    }
    if (!ordered) beginActualText(t);
    beginText();
    double pen = x;
    std::u32string piece;
    std::u16string text;
    for (std::size_t i = 0; i < shaped.size(); ++i) {
      const report::ShapedGlyph& g = shaped[i];
      text.clear();
      if (ordered || i == 0 || g.cluster != shaped[i - 1].cluster) {
        report::DecodeUtf8(t.substr(g.cluster, ends[i] > g.cluster ? ends[i] - g.cluster : 0), piece);
        AppendUtf16(text, piece);
      }
      textAt(pen + g.xOffset * scale, baseline - g.yOffset * scale, drawing.syntheticItalic);
      content += '(';
      AppendCid(content, font.glyph(g.glyph, text));
      content += ")Tj\n";
      pen += g.advance * scale;
    }
    if (!ordered) endActualText();
  }

  // Anything else, as Qt lays it out: other scripts, characters the face lacks (from the faces Qt
  // falls back to). The text itself goes with it for copying and searching.
  void qtText(const FontSpec& spec, std::string_view t, double x, double baseline) {
    const QString q = QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
    const std::vector<QtRun> runs = LayOutWithQt(spec, q);
    beginActualText(t);
    for (const QtRun& run : runs) {
      PdfFont& font = fonts.of(run.face);
      for (std::size_t i = 0; i < run.glyphs.size() && i < run.positions.size(); ++i) {
        const double gx = x + run.positions[i].x(), gy = baseline + run.positions[i].y();
        if (run.glyphs[i] == 0) {
          // No face has the character: its place holder's outline, as Qt draws it (readers leave
          // a font's glyph 0 out).
          missingGlyph(run, gx, gy);
          continue;
        }
        beginText();
        setTextFont(font, run.size);
        textAt(gx, gy, false);
        content += '(';
        AppendCid(content, font.glyph(run.glyphs[i], {}));
        content += ")Tj\n";
      }
    }
    endActualText();
  }

  void missingGlyph(const QtRun& run, double x, double y) {
    const QPainterPath path = run.raw.pathForGlyph(0);
    if (path.isEmpty() || run.raw.pixelSize() <= 0) return;
    graphics();
    endPath();
    const double k = run.size / run.raw.pixelSize();
    for (int i = 0; i < path.elementCount(); ++i) {
      const QPainterPath::Element e = path.elementAt(i);
      num(x + e.x * k);
      num(y + e.y * k);
      if (e.type == QPainterPath::MoveToElement) {
        content += "m\n";
      } else if (e.type == QPainterPath::LineToElement) {
        content += "l\n";
      } else if (e.type == QPainterPath::CurveToElement && i + 2 < path.elementCount()) {
        for (int j = 1; j <= 2; ++j) {
          num(x + path.elementAt(i + j).x * k);
          num(y + path.elementAt(i + j).y * k);
        }
        content += "c\n";
        i += 2;
      }
    }
    content += path.fillRule() == Qt::OddEvenFill ? "f*\n" : "f\n";
  }

  // Marked content stays outside text objects, so that the two nest.
  void beginActualText(std::string_view t) {
    endText();
    content += "/Span<</ActualText";
    content += t.empty() ? std::string("()") : TextString(t);
    content += ">>BDC\n";
  }
  void endActualText() {
    endText();
    content += "EMC\n";
  }

  // Underline and strike-out as Qt draws them: lines of the font's thickness, the underline below
  // the baseline by the font's underline position (rounded up in Qt's dots, kept within the
  // descent), the strike-out a third of the ascent above it.
  void decorations(Color color, const FontDrawing& d, double x, double baseline, double width, bool underline,
                   bool strikeOut) {
    graphics();
    setStroke(color);
    setLineWidth(d.lineWidth);
    const double k = 1.2;  // Qt's dots in a thousandth of an inch
    const double x1 = std::floor(x * k) / k, x2 = std::floor((x + width) * k) / k;
    auto draw = [&](double y) {
      num(x1);
      num(y);
      content += "m ";
      num(x2);
      num(y);
      content += "l\n";
      pathOpen = true;
    };
    if (underline) {
      const double position = d.underlinePos * k;
      double offset = std::ceil(position) + 0.5;
      if (position <= d.descent * k) offset = std::min(offset, d.descent * k - 0.5);
      draw(baseline + offset / k);
    }
    if (strikeOut) draw(baseline - d.ascent / 3);
    endPath();
  }

  const report::BarcodeShape* barcode(const std::string& digits, double aspect) {
    const auto key = std::make_pair(digits, static_cast<int>(std::lround(aspect * 1000)));
    auto it = barcodes.find(key);
    if (it == barcodes.end()) it = barcodes.emplace(key, report::EncodeEan13(digits, aspect)).first;
    return it->second ? &*it->second : nullptr;
  }

  // Bars and digits scaled to the item, as the painter draws them.
  void barcodeItem(const Page& page, const Item& it) {
    if (it.w <= 0 || it.h <= 0) return;
    const report::BarcodeShape* shape = barcode(std::string(page.textOf(it)), static_cast<double>(it.h) / it.w);
    if (!shape || shape->width <= 0 || shape->height <= 0) return;
    const double sx = it.w / shape->width, sy = it.h / shape->height;
    graphics();
    endPath();
    setFill(it.color);
    // Each bar filled by itself: readers set single rectangles on whole dots, as they do Qt's bars.
    for (const auto& b : shape->bars) {
      num(it.x + b.x * sx);
      num(it.y + b.y * sy);
      num(b.width * sx);
      num(b.height * sy);
      content += "re f\n";
    }
    if (!digitsFace) {
      QFont digits(QStringLiteral("Liberation Sans"));
      digits.setHintingPreference(QFont::PreferNoHinting);
      digitsFace = FontFace::Of(digits);
    }
    if (!digitsFace) return;
    PdfFont& font = fonts.of(digitsFace);
    const FontFace& face = *digitsFace;
    beginText();
    for (const auto& d : shape->texts) {
      // The point size as the painter sets it, in thousandths of an inch.
      const double size = DrawnSize(std::max(1.0, d.size * std::min(sx, sy) * 72.0 / 1000.0));
      report::DecodeUtf8(d.text, chars);
      double w = 0;
      for (std::size_t i = 0; i < chars.size(); ++i)
        w += face.advance(face.glyph(chars[i])) + (i ? face.kerning(chars[i - 1], chars[i]) : 0);
      w *= size / face.unitsPerEm();
      double x = it.x + d.x * sx;
      if (d.halign == 0) x -= w / 2;
      else if (d.halign == 2) x -= w;
      setTextFont(font, size);
      textAt(x, it.y + d.y * sy, false);
      content += '(';
      for (char32_t c : chars) AppendCid(content, font.quick(c));
      content += ")Tj\n";
    }
  }
};

PdfDocument::PdfDocument() : d_(std::make_unique<Impl>()) {}
PdfDocument::~PdfDocument() = default;

void PdfDocument::setTitle(std::string title) { d_->title = std::move(title); }
bool PdfDocument::failed() const { return d_->failed; }
const std::string& PdfDocument::error() const { return d_->error; }

bool PdfDocument::begin(const std::string& file) {
  Impl& d = *d_;
  d.fileName = file;
  if (!report::EnsureGuiApplication()) {
    d.fail(report::kNoGuiText);
    return false;
  }
  std::string why;
  if (!d.file.open(file, why)) {
    d.fail(why);
    return false;
  }
  d.catalog = d.file.reserve();
  d.pageTree = d.file.reserve();
  d.resources = d.file.reserve();
  d.info = d.file.reserve();
  return true;
}

bool PdfDocument::startPage(int widthPoints, int heightPoints) {
  Impl& d = *d_;
  if (!d.file.isOpen() || d.failed) return false;
  if (d.pageOpen) endPage();
  d.width = std::max(1, widthPoints);
  d.height = std::max(1, heightPoints);
  d.pageOpen = true;
  d.startContent();
  return true;
}

void PdfDocument::draw(const PageQueue& queue, const Page& page) {
  Impl& d = *d_;
  if (!d.pageOpen) return;
  for (const Item& it : page.items) {
    switch (it.kind) {
      case ItemKind::Text: d.text(queue, page, it); break;
      case ItemKind::Line: d.line(it); break;
      case ItemKind::Box: d.box(it); break;
      case ItemKind::Image: d.image(queue, it); break;
      case ItemKind::Barcode: d.barcodeItem(page, it); break;
    }
  }
}

bool PdfDocument::endPage() {
  Impl& d = *d_;
  if (!d.pageOpen) return false;
  d.endText();
  d.endPath();
  d.pageOpen = false;
  const int contents = d.file.reserve(), page = d.file.reserve();
  d.file.stream(contents, {}, d.content);
  std::string p = "<</Type/Page/Parent ";
  AppendInt(p, d.pageTree);
  p += " 0 R/MediaBox[0 0 ";
  AppendInt(p, d.width);
  p += ' ';
  AppendInt(p, d.height);
  p += "]/Resources ";
  AppendInt(p, d.resources);
  p += " 0 R/Contents ";
  AppendInt(p, contents);
  p += " 0 R>>";
  d.file.object(page, p);
  d.pageObjects.push_back(page);
  return true;
}

bool PdfDocument::end() {
  Impl& d = *d_;
  if (!d.file.isOpen()) {
    if (d.error.empty()) d.fail("Nie udało się zapisać pliku PDF „" + d.fileName + "”.");
    return false;
  }
  if (d.pageOpen) endPage();
  if (d.pageObjects.empty()) d.fail("Brak stron: nie utworzono pliku PDF.");
  if (d.failed) {
    d.file.cancel();
    return false;
  }
  d.fonts.write();
  std::string r = "<</ProcSet[/PDF/Text/ImageB/ImageC]";
  if (const std::string f = d.fonts.resources(); !f.empty()) r += "/Font<<" + f + ">>";
  if (!d.images.empty()) {
    r += "/XObject<<";
    for (const auto& [key, image] : d.images) {
      r += '/' + image.name + ' ';
      AppendInt(r, image.number);
      r += " 0 R";
    }
    r += ">>";
  }
  r += ">>";
  d.file.object(d.resources, r);
  std::string kids = "<</Type/Pages/Count ";
  AppendInt(kids, static_cast<long long>(d.pageObjects.size()));
  kids += "/Kids[";
  for (std::size_t i = 0; i < d.pageObjects.size(); ++i) {
    if (i) kids += ' ';
    AppendInt(kids, d.pageObjects[i]);
    kids += " 0 R";
  }
  kids += "]>>";
  d.file.object(d.pageTree, kids);
  std::string catalog = "<</Type/Catalog/Pages ";
  AppendInt(catalog, d.pageTree);
  catalog += " 0 R";
  if (d.fonts.anyCff()) catalog += "/Version/1.6";  // fonts embedded as OpenType
  catalog += ">>";
  d.file.object(d.catalog, catalog);
  const QString now = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss"));
  std::string info = "<</Title" + TextString(d.title) + "/Creator" + TextString("Kolvantera") + "/Producer" +
                     TextString("Kolvantera") + "/CreationDate(D:" + now.toStdString() + "Z)>>";
  d.file.object(d.info, info);
  std::string why;
  if (!d.file.finish(d.catalog, d.info, why)) {
    d.fail(why);
    return false;
  }
  return true;
}

}  // namespace kv::pdf
