/*
 * Draws laid-out report pages through a QPainter, and also turns them into PNG files or a plain
 * text listing. Positions on a page are thousandths of an inch, scaled by the logical resolution
 * of whatever device is painted on. `RenderPage` sets that resolution on a blank image and hands
 * it to a `PagePainter`, and the PNG functions build on its result. `TextTrace` reads the same
 * queue but draws nothing, so it doesn't ask for a graphic application.
 */
#include "platform/runtime/report/page_painter.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPen>

#include <cmath>
#include <cstdio>
#include <utility>
#include <optional>

namespace kv::report {

PagePainter::PagePainter(const PageQueue& pages) : pages_(pages) { EnsureGuiApplication(); }
PagePainter::~PagePainter() = default;

// Fonts are made on first use and kept by id. Metrics belong to the device they were made for, so
// a change of device empties the cache; a returned reference holds only until then.
const PagePainter::FontCache& PagePainter::font(std::uint16_t id, QPaintDevice* device) {
  if (device != device_) {
    fonts_.clear();
    device_ = device;
  }
  if (fonts_.size() <= id) fonts_.resize(static_cast<std::size_t>(id) + 1);
  auto& slot = fonts_[id];
  if (!slot) {
    slot = std::make_unique<FontCache>();
    // An id outside the queue's font table falls back to the default spec, Arial at 8 points.
    slot->font = id < pages_.fontCount() ? MakeQFont(pages_.font(id)) : MakeQFont(FontSpec{});
    slot->metrics = std::make_unique<QFontMetricsF>(slot->font, device);
  }
  return *slot;
}

// Shapes are kept by digits and aspect rounded to a thousandth: a box 1500 wide and 500 high gives
// 333. Digits that can't be encoded are remembered too, so they aren't tried again and give
// nullptr each time.
const BarcodeShape* PagePainter::barcode(const std::string& digits, double aspect) {
  const auto key = std::make_pair(digits, static_cast<int>(std::lround(aspect * 1000)));
  auto it = barcodes_.find(key);
  if (it == barcodes_.end()) it = barcodes_.emplace(key, EncodeEan13(digits, aspect)).first;
  return it->second ? &*it->second : nullptr;
}

void PagePainter::paint(QPainter& p, std::size_t index) {
  if (index >= pages_.size() || !EnsureGuiApplication()) return;
  pages_.read(index, page_);
  const Page& page = page_;
  QPaintDevice* device = p.device();
  // At 300 dots per inch a unit is 0.3 dots, so x = 500 lands at dot 150.
  const double kx = device->logicalDpiX() / 1000.0;
  const double ky = device->logicalDpiY() / 1000.0;
  auto rect = [&](const Item& it) { return QRectF(it.x * kx, it.y * ky, it.w * kx, it.h * ky); };
  auto pen = [&](const Item& it) {
    if ((it.color >> 24) == 0) return QPen(Qt::NoPen);
    QPen out(QColor::fromRgba(it.color));
    // For lines and boxes `font` carries the pen width, not a font id: 10 at 300 dots per inch is
    // 3 dots.
    out.setWidthF(it.font * kx);  // width 0: the thinnest line the device draws
    out.setCapStyle(Qt::FlatCap);
    out.setJoinStyle(Qt::MiterJoin);
    return out;
  };
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  p.setRenderHint(QPainter::SmoothPixmapTransform, true);
  for (const Item& it : page.items) {
    switch (it.kind) {
      case ItemKind::Text: {
        const FontCache& f = font(it.font, device);
        const std::string_view t = page.textOf(it);
        const QString text = QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
        const bool upward = (it.flags & kUpward) != 0;
        // An upward text is drawn as a level one in its box turned a quarter left about the box's
        // bottom-left corner: its line runs along the box's height.
        qreal x = upward ? 0 : it.x * kx;
        const qreal length = upward ? it.h * ky : it.w * kx;
        if (it.align() != Align::Left) {
          // In a 300-dot box a 240-dot text leaves 60: right-aligned it moves by 60, centred by
          // 30. A text wider than its box makes this negative and sticks out to the left, or on
          // both sides when centred.
          const qreal room = length - f.metrics->horizontalAdvance(text);
          x += it.align() == Align::Right ? room : room / 2;
        }
        p.setFont(f.font);
        p.setPen(QColor::fromRgba(it.color));
        if (upward) {
          p.save();
          // The move must come before the turn, or the offset would be turned as well. Afterwards
          // x runs up the page and y to the right, so the ascent below sets the baseline in from
          // the box's left edge.
          p.translate(it.x * kx, (it.y + it.h) * ky);
          p.rotate(-90);
          p.drawText(QPointF(x, f.metrics->ascent()), text);
          p.restore();
        } else {
          // Qt places text by its baseline; adding the ascent puts the top of the line at the
          // item's y.
          p.drawText(QPointF(x, it.y * ky + f.metrics->ascent()), text);
        }
        break;
      }
      case ItemKind::Line:
        p.setPen(pen(it));
        p.drawLine(QPointF(it.x * kx, it.y * ky), QPointF((it.x + it.w) * kx, (it.y + it.h) * ky));
        break;
      case ItemKind::Box:
        p.setPen((it.flags & kBackground) ? QPen(Qt::NoPen) : pen(it));
        p.setBrush((it.fill >> 24) ? QBrush(QColor::fromRgba(it.fill)) : QBrush(Qt::NoBrush));
        p.drawRect(rect(it));
        p.setBrush(Qt::NoBrush);
        break;
      case ItemKind::Image:
        // For images `text` is an index into the queue's images; one out of range draws nothing.
        if (it.text < pages_.imageCount()) p.drawImage(rect(it), pages_.image(it.text));
        break;
      case ItemKind::Barcode: {
        // Also keeps the aspect below from dividing by zero.
        if (it.w <= 0 || it.h <= 0) break;
        const BarcodeShape* shape = barcode(std::string(page.textOf(it)), static_cast<double>(it.h) / it.w);
        if (!shape || shape->width <= 0 || shape->height <= 0) break;
        const QRectF r = rect(it);
        const qreal sx = r.width() / shape->width, sy = r.height() / shape->height;
        const QColor ink = QColor::fromRgba(it.color);
        for (const auto& b : shape->bars)
          p.fillRect(QRectF(r.x() + b.x * sx, r.y() + b.y * sy, b.width * sx, b.height * sy), ink);
        QFont digits(QStringLiteral("Liberation Sans"));
        digits.setHintingPreference(QFont::PreferNoHinting);
        p.setPen(ink);
        for (const auto& d : shape->texts) {
          // The smaller scale keeps digits from outgrowing the bars in either direction. Dots then
          // become points: size 10 at scale 3 is 30 dots, or 7.2 points at 300 dots per inch.
          digits.setPointSizeF(std::max(1.0, d.size * std::min(sx, sy) * 72.0 / device->logicalDpiY()));
          p.setFont(digits);
          const QString s = QString::fromStdString(d.text);
          const qreal w = QFontMetricsF(digits, device).horizontalAdvance(s);
          qreal x = r.x() + d.x * sx;
          // `d.x` is the text's middle for 0, its right end for 2 and its left end otherwise.
          if (d.halign == 0) x -= w / 2;
          else if (d.halign == 2) x -= w;
          p.drawText(QPointF(x, r.y() + d.y * sy), s);
        }
        break;
      }
    }
  }
  p.restore();
}

// Gives a null image for a page out of range or without a graphic application. Sizes round to the
// nearest dot, at least 1: a width of 8270 at 96 dpi is 794.
QImage RenderPage(const PageQueue& pages, std::size_t index, double dpi) {
  if (index >= pages.size() || !EnsureGuiApplication()) return {};
  const int w = std::max(1, static_cast<int>(pages.pageWidth(index) * dpi / 1000.0 + 0.5));
  const int h = std::max(1, static_cast<int>(pages.pageHeight(index) * dpi / 1000.0 + 0.5));
  QImage image(w, h, QImage::Format_RGB32);
  // `paint` takes its scale from the image's resolution, so this has to be set before painting;
  // 300 dpi becomes 11811 dots per metre.
  const int dpm = static_cast<int>(dpi / 0.0254 + 0.5);
  image.setDotsPerMeterX(dpm);
  image.setDotsPerMeterY(dpm);
  image.fill(Qt::white);
  QPainter painter(&image);
  PagePainter(pages).paint(painter, index);
  painter.end();
  return image;
}

bool SavePagePng(const PageQueue& pages, std::size_t index, const std::string& file, double dpi) {
  QImage image = RenderPage(pages, index, dpi);
  return !image.isNull() && image.save(QString::fromStdString(file), "PNG");
}

// Files are numbered from 1 and writing stops at the first failure, so a list shorter than the
// page count means some pages weren't saved.
std::vector<std::string> SavePagesPng(const PageQueue& pages, const std::string& base, double dpi) {
  std::vector<std::string> files;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    std::string file = base + "-" + std::to_string(i + 1) + ".png";
    if (!SavePagePng(pages, i, file, dpi)) break;
    files.push_back(std::move(file));
  }
  return files;
}

namespace {
// Alpha is dropped; the buffer just holds `#`, six digits and the terminator.
std::string Hex(Color c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%06X", static_cast<unsigned>(c & 0xFFFFFFu));
  return buf;
}
}  // namespace

std::string TextTrace(const PageQueue& pages) {
  std::string out;
  Page page;
  for (std::size_t pi = 0; pi < pages.size(); ++pi) {
    pages.read(pi, page);
    out += "strona " + std::to_string(pi + 1) + "/" + std::to_string(pages.size()) + " " +
           std::to_string(page.width) + "x" + std::to_string(page.height) + "\n";
    std::size_t band = 0;
    for (std::size_t i = 0; i < page.items.size(); ++i) {
      // Marks are taken in order, so they must be sorted by first item. Several may share one
      // item: a band without items still gets its line. This runs before background items are
      // skipped, so a band opening with one keeps its heading.
      while (band < page.bands.size() && page.bands[band].firstItem == i) {
        const BandMark& m = page.bands[band++];
        const std::string& l = pages.label(m.label);
        out += "  pasmo " + (l.empty() ? "#" + std::to_string(m.number) : l) + " y=" + std::to_string(m.y) + "\n";
      }
      const Item& it = page.items[i];
      if (it.flags & kBackground) continue;
      const char* kind = "";
      switch (it.kind) {
        case ItemKind::Text: kind = "tekst"; break;
        case ItemKind::Line: kind = "linia"; break;
        case ItemKind::Box: kind = "ramka"; break;
        case ItemKind::Image: kind = "obraz"; break;
        case ItemKind::Barcode: kind = "kod EAN13"; break;
      }
      out += "    ";
      out += kind;
      if (it.label) out += " " + pages.label(it.label);
      out += " " + std::to_string(it.x) + "," + std::to_string(it.y) + " " + std::to_string(it.w) + "x" +
             std::to_string(it.h);
      if (it.kind == ItemKind::Text || it.kind == ItemKind::Barcode) {
        out += " \"";
        out += page.textOf(it);
        out += "\"";
      }
      if (it.kind == ItemKind::Text && (it.flags & kUpward)) out += " w górę";
      if (it.kind == ItemKind::Box && (it.fill >> 24)) out += " wypełnienie=" + Hex(it.fill);
      out += "\n";
    }
    // Bands that start after the last item, or on a page with no items, are listed here.
    while (band < page.bands.size()) {
      const BandMark& m = page.bands[band++];
      const std::string& l = pages.label(m.label);
      out += "  pasmo " + (l.empty() ? "#" + std::to_string(m.number) : l) + " y=" + std::to_string(m.y) + "\n";
    }
  }
  return out;
}

}  // namespace kv::report
