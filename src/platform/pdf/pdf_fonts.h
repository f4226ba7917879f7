#pragma once
// The fonts of one PDF document. Each face drawn with is one composite font (Type 0, Identity-H)
// over a CID font. For a TrueType face the character ids are given out in the order glyphs are
// first drawn, each id standing for one glyph and the text it shows, so that the ToUnicode map
// gives every glyph its characters (copying and searching Polish text); the CIDToGIDMap leads each
// id to its glyph in the subset. A face of PostScript outlines (CFF) takes its glyph ids as
// character ids, as PDF wants for it. At the end of the document each face is embedded as the
// subset of the glyphs drawn (HarfBuzz's subsetter), named with a subset tag.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/runtime/report/font_face.h"

namespace kv::pdf {

class PdfFile;

class PdfFont {
 public:
  PdfFont(std::shared_ptr<const report::FontFace> face, int number, std::string name);

  const report::FontFace& face() const { return *face_; }
  int number() const { return number_; }
  // The resource name, without the slash ("F1").
  const std::string& name() const { return name_; }

  // The id of a quick character's glyph.
  std::uint16_t quick(char32_t c) {
    if (c < report::FontFace::kQuickLimit && quick_[c]) return quick_[c];
    return quickSlow(c);
  }
  // The id of a glyph that shows `text` (a ligature shows several characters, "" none).
  std::uint16_t glyph(report::GlyphId glyph, std::u16string_view text);

  // Writes the subset font, its descriptor, widths, CIDToGIDMap and ToUnicode map.
  void write(PdfFile& file) const;
  bool cff() const { return cff_; }

 private:
  std::uint16_t quickSlow(char32_t c);
  std::uint16_t add(report::GlyphId glyph, std::u16string text);

  struct Cid {
    report::GlyphId glyph;
    std::u16string text;
  };
  std::shared_ptr<const report::FontFace> face_;
  int number_;
  std::string name_;
  std::vector<std::uint16_t> quick_;  // by character below the quick limit; 0 none yet
  std::unordered_map<std::u16string, std::uint16_t> byKey_;  // glyph (two units) and its text
  std::vector<Cid> cids_{Cid{0, {}}};
  bool cff_ = false;  // ids are glyph ids; cids_ holds each glyph once, its first text
};

class PdfFonts {
 public:
  explicit PdfFonts(PdfFile& file) : file_(file) {}
  // The document's font of a face, made on first use.
  PdfFont& of(const std::shared_ptr<const report::FontFace>& face);
  // "/F1 5 0 R/F2 9 0 R" for the resources dictionary.
  std::string resources() const;
  // Embeds every font used.
  void write();
  // Whether a face of PostScript outlines is among them (its embedding needs PDF 1.6).
  bool anyCff() const;

 private:
  PdfFile& file_;
  std::vector<std::unique_ptr<PdfFont>> fonts_;
  std::unordered_map<const report::FontFace*, PdfFont*> byFace_;
};

}  // namespace kv::pdf
