#pragma once
// Font faces as the engine's texts are drawn with them. For a Qt font, the face Qt resolved for it
// (its own tables, read once a process), shaped by HarfBuzz in the face's own units: glyphs,
// advances and pair kerning, kept for the process. The PDF writer draws and embeds faces from here;
// text measuring asks which characters take the quick way.
//
// The quick way: a character of the Latin or common script that has a glyph of its own in the face
// and that no substitution rule of the face's default features reads (no ligature, no contextual
// form). A text made only of such characters is one glyph per character, its width the sum of the
// advances plus the kerning of each neighbouring pair: the same as shaping the whole text. Any other
// text is shaped whole.
#include <QByteArray>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class QFont;
class QRawFont;
struct hb_face_t;
struct hb_font_t;

namespace kv::report {

using GlyphId = std::uint32_t;

// A glyph of a shaped text, in font units; `cluster` is the byte offset of its first character.
struct ShapedGlyph {
  GlyphId glyph = 0;
  std::int32_t advance = 0;
  std::int32_t xOffset = 0, yOffset = 0;
  std::uint32_t cluster = 0;
};

// The characters of a UTF-8 text (an invalid byte is U+FFFD, as Qt reads it).
void DecodeUtf8(std::string_view text, std::u32string& out);

class FontFace {
 public:
  // The face Qt draws `font` with: the same face for every size of a family and style. nullptr
  // without a graphic application, or when Qt gives no tables for it (a bitmap font).
  static std::shared_ptr<const FontFace> Of(const QFont& font);
  static std::shared_ptr<const FontFace> Of(const QRawFont& font);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  // The face as an sfnt file, for HarfBuzz and for embedding.
  const QByteArray& data() const { return data_; }
  hb_face_t* hbFace() const { return face_; }
  unsigned unitsPerEm() const { return upem_; }
  std::size_t glyphCount() const { return advances_.size(); }
  const std::string& postscriptName() const { return psName_; }
  // Whether the outlines are PostScript ones (a CFF table) rather than TrueType ones.
  bool cff() const { return cff_; }

  // Metrics in font units, for a PDF font descriptor.
  struct Metrics {
    int ascender = 0, descender = 0, capHeight = 0;
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    double italicAngle = 0;
    int weight = 400;
    bool fixedPitch = false, serif = false, italic = false;
    // The face's own style bits (OS/2, else head): a face without them Qt slants or thickens.
    bool boldStyle = false, italicStyle = false;
  };
  const Metrics& metrics() const { return metrics_; }

  bool quick(char32_t c) const { return c < kQuickLimit && quick_[c]; }
  // A character of the Latin or common script that the face has (quick, or read by its rules).
  bool covers(char32_t c) const { return c < kQuickLimit && glyphs_[c] != 0; }
  GlyphId glyph(char32_t c) const;  // 0 when the face has none
  std::int32_t advance(GlyphId g) const { return g < advances_.size() ? advances_[g] : 0; }
  // Kerning between two quick characters, in font units (added to the left one's advance).
  std::int32_t kerning(char32_t left, char32_t right) const;
  // The whole text shaped with the face's default features, left to right.
  void shape(std::string_view utf8, std::vector<ShapedGlyph>& out) const;
  // The face to cut subsets from: the face itself for the first subset, then (made once, at the
  // second) one prepared for cutting, on which each subset takes a fraction of the time. A
  // process that writes one document does not pay for the preparation.
  hb_face_t* subsetSource() const;

  static constexpr char32_t kQuickLimit = 0x2400;

 private:
  FontFace(QByteArray data, std::string key);
  bool mayKern(GlyphId g) const { return kernAll_ || (g < kerns_.size() && kerns_[g]); }

  QByteArray data_;
  std::string key_;
  hb_face_t* face_ = nullptr;
  hb_font_t* font_ = nullptr;
  unsigned upem_ = 1000;
  std::string psName_;
  Metrics metrics_;
  std::vector<GlyphId> glyphs_;         // by character below kQuickLimit
  std::vector<bool> quick_;             // by character below kQuickLimit
  std::vector<std::int32_t> advances_;  // by glyph
  std::vector<bool> kerns_;             // by glyph: read by a kerning rule
  bool kernAll_ = false;                // the face kerns by an old table: any pair may kern
  bool cff_ = false;
  mutable std::mutex subsetLock_;
  mutable hb_face_t* prepared_ = nullptr;
  mutable int subsets_ = 0;
  std::uint32_t serial_ = 0;  // this face among the faces of the process, from 1
  mutable std::mutex kerningLock_;
  mutable std::unordered_map<std::uint64_t, std::int32_t> kerning_;
};

}  // namespace kv::report
