/*
 * Draws a page queue with cairo and writes the result as one PDF file. WritePdfWithCairo walks the
 * pages in order and draws each page's items in queue order, so later items cover earlier ones.
 * Text and bar code digits both end in ShowText, which places the glyphs itself instead of leaving
 * layout to cairo. Font faces, image surfaces and bar code shapes are kept for the whole document,
 * so repeated ones are prepared once. The PDF surface has to be finished while the FreeType faces
 * still exist.
 */
#include "cairo_route.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <QFont>
#include <QImage>

#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/pdf/pdf_writer.h"
#include "platform/runtime/report/barcode.h"
#include "platform/runtime/report/font_face.h"
#include "platform/runtime/report/fonts.h"

namespace kvbench {

namespace {

using namespace kv::report;

// The top byte is not passed on, so 0x80FF0000 paints opaque red; callers that treat zero there as
// invisible test it themselves.
void Source(cairo_t* cr, Color c) {
  cairo_set_source_rgb(cr, ((c >> 16) & 255) / 255.0, ((c >> 8) & 255) / 255.0, (c & 255) / 255.0);
}

// Cairo's faces of the engine's faces, for one document.
class Faces {
 public:
  Faces() { FT_Init_FreeType(&library_); }
  ~Faces() {
    for (auto& [face, f] : faces_) {
      cairo_font_face_destroy(f.cairo);
      FT_Done_Face(f.ft);
    }
    FT_Done_FreeType(library_);
  }
  // Faces are keyed by address, so a FontFace must stay in place while this object lives. A face
  // FreeType cannot load gives null and is not remembered, so the next text tries again.
  cairo_font_face_t* of(const FontFace& face) {
    auto it = faces_.find(&face);
    if (it != faces_.end()) return it->second.cairo;
    Entry e;
    // FreeType reads the font bytes in place, so they must outlive the FT_Face.
    if (FT_New_Memory_Face(library_, reinterpret_cast<const FT_Byte*>(face.data().constData()),
                           static_cast<FT_Long>(face.data().size()), 0, &e.ft))
      return nullptr;
    e.cairo = cairo_ft_font_face_create_for_ft_face(e.ft, FT_LOAD_NO_HINTING);
    faces_.emplace(&face, e);
    return e.cairo;
  }

 private:
  struct Entry {
    FT_Face ft = nullptr;
    cairo_font_face_t* cairo = nullptr;
  };
  FT_Library library_ = nullptr;
  std::map<const FontFace*, Entry> faces_;
};

// A text's glyphs from (x, y), one glyph a character with its text as its cluster.
void ShowText(cairo_t* cr, Faces& faces, const FontFace& face, double size, std::string_view text, double x, double y) {
  cairo_font_face_t* cf = faces.of(face);
  if (!cf) return;
  cairo_set_font_face(cr, cf);
  cairo_set_font_size(cr, size);
  std::vector<cairo_glyph_t> glyphs;
  std::vector<cairo_text_cluster_t> clusters;
  // Font units to item units: with 2048 units per em and size 100, an advance of 1024 moves the
  // pen by 50.
  const double k = size / face.unitsPerEm();
  std::u32string chars;
  DecodeUtf8(text, chars);
  bool quick = true;
  // One character that is not quick sends the whole text through the shaper.
  for (char32_t c : chars) quick = quick && face.quick(c);
  double pen = x;
  if (quick) {
    // The glyphs, advances and kerning the engine keeps for the face, as the library's writer uses them.
    for (std::size_t i = 0; i < chars.size(); ++i) {
      const char32_t c = chars[i];
      if (i) pen += face.kerning(chars[i - 1], c) * k;
      const GlyphId g = face.glyph(c);
      glyphs.push_back({g, pen, y});
      pen += face.advance(g) * k;
      // The cluster's length is the character's UTF-8 bytes, and cairo needs the lengths to add up
      // to the whole text: "Łódź" gives 2 + 2 + 1 + 2 = 7.
      clusters.push_back({c < 0x80 ? 1 : c < 0x800 ? 2 : 3, 1});
    }
  } else {
    std::vector<ShapedGlyph> shaped;
    face.shape(text, shaped);
    for (std::size_t i = 0; i < shaped.size(); ++i) {
      const ShapedGlyph& g = shaped[i];
      // The shaper's y offset points up and cairo's y axis down, hence the minus.
      glyphs.push_back({g.glyph, pen + g.xOffset * k, y - g.yOffset * k});
      pen += g.advance * k;
      // A cluster runs to the next glyph's start. Two glyphs both starting at byte 0, followed by
      // one at byte 2, get 0 and 2 bytes, so shared text is counted once.
      const std::uint32_t end = i + 1 < shaped.size() ? shaped[i + 1].cluster : static_cast<std::uint32_t>(text.size());
      clusters.push_back({static_cast<int>(end > g.cluster ? end - g.cluster : 0), 1});
    }
  }
  cairo_show_text_glyphs(cr, text.data(), static_cast<int>(text.size()), glyphs.data(), static_cast<int>(glyphs.size()),
                         clusters.data(), static_cast<int>(clusters.size()), cairo_text_cluster_flags_t(0));
}

void Text(cairo_t* cr, Faces& faces, const PageQueue& q, const Page& p, const Item& it) {
  if ((it.color >> 24) == 0) return;
  const std::string_view t = p.textOf(it);
  // A font number outside the queue's table falls back to a default FontSpec, which this reference
  // keeps alive until the function returns.
  const FontSpec& spec = it.font < q.fontCount() ? q.font(it.font) : FontSpec();
  const FontDrawing& d = DrawingOf(spec);
  if (!d.face || t.empty()) return;
  double x = it.x;
  if (it.align() != Align::Left) {
    const double w = TextWidth(spec, t);
    // In a box 1000 wide, a text of 400 moves by 600 when right-aligned and by 300 when centred; a
    // text wider than the box starts left of it.
    x += it.align() == Align::Right ? it.w - w : (it.w - w) / 2;
  }
  Source(cr, it.color);
  // The size is rounded to whole 1/1200 inch and turned into thousandths: 8 points give 133.33, so
  // 133, then 110.83 units. The item's y is the top of the text, and the ascent leads down to the
  // baseline.
  ShowText(cr, faces, *d.face, std::round((spec.size > 0 ? spec.size : 8) * 1200.0 / 72.0) / 1.2, t, x, it.y + d.ascent);
}

// Both formats hold premultiplied 32-bit pixels in native byte order, so rows copy unchanged, one
// by one because the strides may differ. The caller owns the surface.
cairo_surface_t* SurfaceOf(const QImage& image) {
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, argb.width(), argb.height());
  cairo_surface_flush(s);
  const int stride = cairo_image_surface_get_stride(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  for (int y = 0; y < argb.height(); ++y)
    std::memcpy(data + y * stride, argb.constScanLine(y), static_cast<std::size_t>(argb.width()) * 4);
  cairo_surface_mark_dirty(s);
  return s;
}

}  // namespace

bool WritePdfWithCairo(const PageQueue& pages, const std::string& file, std::string& error) {
  if (pages.empty()) {
    error = "Brak stron: nie utworzono pliku PDF.";
    return false;
  }
  const double w = kv::pdf::PointsOf(pages.pageWidth(0)), h = kv::pdf::PointsOf(pages.pageHeight(0));
  cairo_surface_t* surface = cairo_pdf_surface_create(file.c_str(), w, h);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, pages.title().c_str());
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "Kolvantera");
  std::map<std::uint32_t, cairo_surface_t*> images;
  std::map<std::pair<std::string, int>, std::optional<BarcodeShape>> barcodes;
  {
    Faces faces;
    cairo_t* cr = cairo_create(surface);
    Page p;
    for (std::size_t i = 0; i < pages.size(); ++i) {
      pages.read(i, p);
      cairo_save(cr);
      // Items are in thousandths of an inch and cairo's PDF in points: 1000 * 0.072 = 72.
      cairo_scale(cr, 0.072, 0.072);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
      for (const Item& it : p.items) {
        switch (it.kind) {
          case ItemKind::Text: Text(cr, faces, pages, p, it); break;
          case ItemKind::Line:
            if ((it.color >> 24) == 0) break;
            Source(cr, it.color);
            // Lines and boxes carry their pen width in the font field.
            cairo_set_line_width(cr, it.font);
            cairo_move_to(cr, it.x, it.y);
            cairo_line_to(cr, it.x + it.w, it.y + it.h);
            cairo_stroke(cr);
            break;
          case ItemKind::Box: {
            const bool pen = !(it.flags & kBackground) && (it.color >> 24);
            cairo_rectangle(cr, it.x, it.y, it.w, it.h);
            if (it.fill >> 24) {
              Source(cr, it.fill);
              pen ? cairo_fill_preserve(cr) : cairo_fill(cr);
            }
            if (pen) {
              Source(cr, it.color);
              cairo_set_line_width(cr, it.font);
              cairo_stroke(cr);
            }
            // A box with neither fill nor pen would otherwise leave its rectangle in the path for
            // the next item to draw.
            cairo_new_path(cr);
            break;
          }
          case ItemKind::Image: {
            // For images the text field is the image number. A zero side would give a scale cairo
            // cannot invert, which puts the context into a lasting error state.
            if (it.text >= pages.imageCount() || it.w == 0 || it.h == 0) break;
            cairo_surface_t*& s = images[it.text];
            if (!s) s = SurfaceOf(pages.image(it.text));
            cairo_save(cr);
            cairo_translate(cr, it.x, it.y);
            cairo_scale(cr, static_cast<double>(it.w) / cairo_image_surface_get_width(s),
                        static_cast<double>(it.h) / cairo_image_surface_get_height(s));
            cairo_set_source_surface(cr, s, 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
            break;
          }
          case ItemKind::Barcode: {
            if (it.w <= 0 || it.h <= 0) break;
            const std::string digits(p.textOf(it));
            const double aspect = static_cast<double>(it.h) / it.w;
            // The height-to-width ratio is kept in thousandths, so 500 by 1000 gives 500, and
            // boxes of nearly equal proportions share a shape. A failed encoding is kept too, as
            // an empty value.
            auto key = std::make_pair(digits, static_cast<int>(std::lround(aspect * 1000)));
            auto found = barcodes.find(key);
            if (found == barcodes.end()) found = barcodes.emplace(key, EncodeEan13(digits, aspect)).first;
            if (!found->second) break;
            const BarcodeShape& shape = *found->second;
            const double sx = it.w / shape.width, sy = it.h / shape.height;
            Source(cr, it.color);
            for (const auto& b : shape.bars) {
              cairo_rectangle(cr, it.x + b.x * sx, it.y + b.y * sy, b.width * sx, b.height * sy);
              cairo_fill(cr);
            }
            QFont font(QStringLiteral("Liberation Sans"));
            const auto face = FontFace::Of(font);
            if (!face) break;
            for (const auto& d : shape.texts) {
              // The digits follow the smaller scale so they fit both ways, with a floor of 1
              // point. A scaled size of 100 units is 7.2 points, 120 steps of 1/1200 inch, and 100
              // units again.
              const double size = std::round(std::max(1.0, d.size * std::min(sx, sy) * 72.0 / 1000.0) * 1200.0 / 72.0) / 1.2;
              double x = it.x + d.x * sx;
              // 1 starts the text at x, 0 centres it there and other values end it there: a width
              // of 60 moves it back by 0, 30 or 60.
              if (d.halign != 1) {
                std::vector<ShapedGlyph> g;
                face->shape(d.text, g);
                double width = 0;
                for (const auto& s : g) width += s.advance * size / face->unitsPerEm();
                x -= d.halign == 0 ? width / 2 : width;
              }
              ShowText(cr, faces, *face, size, d.text, x, it.y + d.y * sy);
            }
            break;
          }
        }
      }
      // Undoes the page's scale, which would otherwise multiply with the next page's.
      cairo_restore(cr);
      cairo_show_page(cr);
    }
    cairo_destroy(cr);
    // Writes out what is pending, fonts included, before the end of this block destroys the faces.
    cairo_surface_finish(surface);
  }
  for (auto& [id, s] : images) cairo_surface_destroy(s);
  // Read after finishing, so that errors from writing the file count, and before the surface is
  // released.
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    error = cairo_status_to_string(status);
    return false;
  }
  return true;
}

}  // namespace kvbench
