/*
 * Collects the glyphs drawn from each face and, at the end of the document, turns them into the
 * PDF objects of a composite font. Pages call `quick` or `glyph`, both of which end in `add`; it
 * gives out the character id that goes into the page and remembers the glyph and its text in
 * `cids_`. `write` later reads that table to cut the face, list the widths, lead ids to glyphs and
 * map them back to text. `PdfFonts` keeps one font for each face and reserves its object number on
 * first use, so pages can refer to a font long before it is written. Writing therefore has to
 * follow the last glyph drawn.
 */
#include "platform/pdf/pdf_fonts.h"

#include <hb-subset.h>
#include <hb.h>

#include <algorithm>

#include "platform/pdf/pdf_file.h"

namespace kv::pdf {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// Four digits with the highest first, zeros kept: 0x142 gives "0142". Bits above the sixteenth are
// dropped, so a caller passes one id or one UTF-16 unit at a time.
void Hex16(std::string& out, unsigned v) {
  out += kHex[(v >> 12) & 15];
  out += kHex[(v >> 8) & 15];
  out += kHex[(v >> 4) & 15];
  out += kHex[v & 15];
}

// PDF measures fonts in thousandths of the em, the face in its own units: 1024 in a face of 2048
// units per em becomes 500.
double Scaled(double v, unsigned upem) { return v * 1000.0 / upem; }

// Six capital letters that name the subset: the same glyphs of the same face give the same tag.
std::string SubsetTag(const std::string& name, const std::vector<report::GlyphId>& glyphs) {
  std::uint64_t h = 1469598103934665603ULL;
  // The order of the values changes the result, so `write` passes the glyphs sorted; the order in
  // which they were drawn then has no effect on the tag.
  auto mix = [&](std::uint64_t v) { h = (h ^ v) * 1099511628211ULL; };
  for (char c : name) mix(static_cast<unsigned char>(c));
  for (report::GlyphId g : glyphs) mix(g);
  std::string tag;
  for (int i = 0; i < 6; ++i) {
    // Base 26 digits, the lowest first: a hash of 27 would give "BBAAAA".
    tag += static_cast<char>('A' + h % 26);
    h /= 26;
  }
  return tag;
}

// The face cut to the glyphs given, without hinting and without the tables a PDF reader does not
// use; the old glyph ids with their new ones. Empty when HarfBuzz cannot cut it.
std::string Subset(const report::FontFace& face, const std::vector<report::GlyphId>& glyphs,
                   std::unordered_map<report::GlyphId, report::GlyphId>& renumbered, bool keepIds) {
  hb_subset_input_t* input = hb_subset_input_create_or_fail();
  if (!input) return {};
  hb_set_t* keep = hb_subset_input_glyph_set(input);
  for (report::GlyphId g : glyphs) hb_set_add(keep, g);
  // With no characters asked for, the glyph set alone decides what stays in the face.
  hb_set_clear(hb_subset_input_unicode_set(input));
  hb_set_t* drop = hb_subset_input_set(input, HB_SUBSET_SETS_DROP_TABLE_TAG);
  // The PDF reaches glyphs by id and carries widths and text in its own objects, so the tables for
  // character lookup, layout and naming can go, and the hinting programs with them.
  for (const char* t : {"GSUB", "GPOS", "GDEF", "BASE", "JSTF", "MATH", "kern", "cmap", "name", "post", "hdmx",
                        "VDMX", "LTSH", "DSIG", "gasp", "fpgm", "prep", "cvt ", "PCLT", "meta", "STAT"})
    hb_set_add(drop, hb_tag_from_string(t, 4));
  // Ids are kept for a CFF face because its glyph ids already stand in the page contents as
  // character ids; renumbering would make those pages show other glyphs.
  hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_NO_HINTING | (keepIds ? HB_SUBSET_FLAGS_RETAIN_GIDS : 0u));
  std::string out;
  if (hb_subset_plan_t* plan = hb_subset_plan_create_or_fail(face.subsetSource(), input)) {
    if (hb_face_t* cut = hb_subset_plan_execute_or_fail(plan)) {
      hb_blob_t* blob = hb_face_reference_blob(cut);
      unsigned length = 0;
      const char* data = hb_blob_get_data(blob, &length);
      // The bytes are copied out before the blob that owns them is released.
      if (data && length) out.assign(data, length);
      hb_blob_destroy(blob);
      hb_face_destroy(cut);
      // The mapping belongs to the plan, so it is read before the plan is destroyed.
      const hb_map_t* map = hb_subset_plan_old_to_new_glyph_mapping(plan);
      for (report::GlyphId g : glyphs) {
        const hb_codepoint_t n = hb_map_get(map, g);
        if (n == HB_MAP_VALUE_INVALID) {
          // One glyph without a new id voids the whole subset. The empty result sends `write` to
          // the full face, and `write` clears the partly filled mapping.
          out.clear();
          break;
        }
        renumbered[g] = n;
      }
    }
    hb_subset_plan_destroy(plan);
  }
  hb_subset_input_destroy(input);
  return out;
}

}  // namespace

// `cff_` asks `face_`, not the parameter, which has been moved from by then; this relies on
// `face_` being declared before `cff_`.
PdfFont::PdfFont(std::shared_ptr<const report::FontFace> face, int number, std::string name)
    : face_(std::move(face)),
      number_(number),
      name_(std::move(name)),
      quick_(report::FontFace::kQuickLimit, 0),
      cff_(face_->cff()) {}

std::uint16_t PdfFont::add(report::GlyphId glyph, std::u16string text) {
  if (cff_) {
    // The glyph id is the character id; a glyph keeps the first text it showed.
    if (glyph >= 0xFFFF) return 0;
    // The glyph alone is the key here, so a second text for the same glyph finds the entry taken
    // and adds nothing to `cids_`.
    std::u16string key(1, static_cast<char16_t>(glyph));
    if (byKey_.emplace(std::move(key), static_cast<std::uint16_t>(glyph)).second) cids_.push_back({glyph, std::move(text)});
    return static_cast<std::uint16_t>(glyph);
  }
  std::u16string key;
  // The glyph always fills two units, the high half first, so the text after it cannot be mistaken
  // for part of the id. Glyph 70000 (0x11170) gives 0x0001 and 0x1170. The same glyph with another
  // text makes another key and gets an id of its own.
  key += static_cast<char16_t>(glyph >> 16);
  key += static_cast<char16_t>(glyph & 0xFFFF);
  key += text;
  if (auto it = byKey_.find(key); it != byKey_.end()) return it->second;
  // Ids run out only in a document of more than 65,000 different glyphs of one face: the rest show
  // the first glyph's place holder.
  if (cids_.size() >= 0xFFFF) return 0;
  // Entry 0 is there from construction, so the first glyph drawn gets id 1, and an id is also the
  // index in `cids_`.
  const auto cid = static_cast<std::uint16_t>(cids_.size());
  cids_.push_back({glyph, std::move(text)});
  byKey_.emplace(std::move(key), cid);
  return cid;
}

std::uint16_t PdfFont::quickSlow(char32_t c) {
  std::u16string text;
  if (c >= 0x10000) {
    // Characters above 0xFFFF become a UTF-16 surrogate pair: U+1F600 leaves 0xF600 after the
    // subtraction and gives D83D and DE00.
    text += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
    text += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
  } else {
    text += static_cast<char16_t>(c);
  }
  const std::uint16_t cid = add(face_->glyph(c), std::move(text));
  // An id of 0 reads as "none yet" in `quick_`, so such a character comes here again on each use
  // and gets the same answer from `add`.
  if (c < report::FontFace::kQuickLimit) quick_[c] = cid;
  return cid;
}

std::uint16_t PdfFont::glyph(report::GlyphId glyph, std::u16string_view text) { return add(glyph, std::u16string(text)); }

void PdfFont::write(PdfFile& file) const {
  const report::FontFace& f = *face_;
  const unsigned upem = f.unitsPerEm();
  // Glyph 0 goes into every subset, as the glyph of id 0; the loop then starts at 1 to pass over
  // the entry made for it at construction.
  std::vector<report::GlyphId> glyphs{0};
  for (std::size_t i = 1; i < cids_.size(); ++i) glyphs.push_back(cids_[i].glyph);
  std::sort(glyphs.begin(), glyphs.end());
  // One glyph can hold several ids when it was drawn with different texts, but the subset needs it
  // once.
  glyphs.erase(std::unique(glyphs.begin(), glyphs.end()), glyphs.end());

  std::unordered_map<report::GlyphId, report::GlyphId> renumbered;
  std::string program = Subset(f, glyphs, renumbered, cff_);
  if (program.empty()) {
    // Embedded whole, the glyphs keep their ids.
    program.assign(f.data().constData(), static_cast<std::size_t>(f.data().size()));
    renumbered.clear();
    for (report::GlyphId g : glyphs) renumbered[g] = g;
  }
  const std::string baseName = SubsetTag(f.postscriptName(), glyphs) + "+" + f.postscriptName();

  // All the numbers are reserved before anything is written, so objects can name each other in any
  // order. A CFF face has no id map and reserves none.
  const int fontFile = file.reserve(), descriptor = file.reserve(), cidFont = file.reserve(),
            cidToGid = cff_ ? 0 : file.reserve(), toUnicode = file.reserve();
  std::string e;
  if (cff_) {
    e = "/Subtype/OpenType";
  } else {
    e = "/Length1 ";
    AppendInt(e, static_cast<long long>(program.size()));
  }
  file.stream(fontFile, e, program);

  const report::FontFace::Metrics& m = f.metrics();
  int flags = 4;  // symbolic: the glyphs are reached by their ids, not by a standard encoding
  if (m.fixedPitch) flags |= 1;
  if (m.serif) flags |= 2;
  if (m.italic) flags |= 64;
  std::string d = "<</Type/FontDescriptor/FontName/" + baseName + "/Flags ";
  AppendInt(d, flags);
  d += "/FontBBox[";
  for (int v : {m.xMin, m.yMin, m.xMax, m.yMax}) {
    AppendNumber(d, Scaled(v, upem), 0);
    d += ' ';
  }
  // The space after the last number is turned into the closing bracket.
  d.back() = ']';
  d += "/ItalicAngle ";
  AppendNumber(d, m.italicAngle, 1);
  d += "/Ascent ";
  AppendNumber(d, Scaled(m.ascender, upem), 0);
  d += "/Descent ";
  AppendNumber(d, Scaled(m.descender, upem), 0);
  d += "/CapHeight ";
  AppendNumber(d, Scaled(m.capHeight, upem), 0);
  d += "/StemV ";
  AppendInt(d, m.weight >= 600 ? 120 : 80);
  d += cff_ ? "/FontFile3 " : "/FontFile2 ";
  AppendInt(d, fontFile);
  d += " 0 R>>";
  file.object(descriptor, d);

  // The ids and what each stands for: in order from 1, or the glyph ids of a PostScript face.
  std::vector<std::pair<unsigned, const Cid*>> ids;
  for (std::size_t i = 1; i < cids_.size(); ++i)
    ids.emplace_back(cff_ ? cids_[i].glyph : static_cast<unsigned>(i), &cids_[i]);
  std::sort(ids.begin(), ids.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string c = std::string("<</Type/Font/Subtype/") + (cff_ ? "CIDFontType0" : "CIDFontType2") + "/BaseFont/" +
                  baseName + "/CIDSystemInfo<</Registry(Adobe)/Ordering(Identity)/Supplement 0>>/FontDescriptor ";
  AppendInt(c, descriptor);
  // Widths are grouped in runs of consecutive ids, each run led by its first id: ids 3, 4 and 7
  // give "3[w w]7[w]". The ids of a TrueType face have no gaps and make one run; a CFF face has a
  // gap wherever a glyph was not drawn.
  c += " 0 R/DW 0/W[";
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (i == 0 || ids[i].first != ids[i - 1].first + 1) {
      if (i) c += "]";
      AppendInt(c, ids[i].first);
      c += '[';
    } else {
      c += ' ';
    }
    // The advance is asked of the full face, so it takes the old glyph id, not the renumbered one.
    AppendNumber(c, Scaled(f.advance(ids[i].second->glyph), upem), 2);
  }
  if (!ids.empty()) c += ']';
  c += ']';
  if (!cff_) {
    c += "/CIDToGIDMap ";
    AppendInt(c, cidToGid);
    c += " 0 R";
  }
  c += ">>";
  file.object(cidFont, c);

  if (!cff_) {
    // Two bytes for each id, the high one first: id 5 fills bytes 10 and 11. Id 0 keeps its zeros
    // and so leads to glyph 0.
    std::string map(cids_.size() * 2, '\0');
    for (std::size_t i = 1; i < cids_.size(); ++i) {
      const report::GlyphId g = renumbered[cids_[i].glyph];
      map[2 * i] = static_cast<char>((g >> 8) & 0xFF);
      map[2 * i + 1] = static_cast<char>(g & 0xFF);
    }
    file.stream(cidToGid, {}, map);
  }

  std::string u =
      "/CIDInit/ProcSet findresource begin\n12 dict begin\nbegincmap\n/CIDSystemInfo<</Registry(Adobe)/Ordering(UCS)"
      "/Supplement 0>>def\n/CMapName/Adobe-Identity-UCS def\n/CMapType 2 def\n1 begincodespacerange\n<0000><FFFF>\n"
      "endcodespacerange\n";
  std::vector<std::pair<unsigned, const Cid*>> mapped;
  for (const auto& id : ids)
    if (!id.second->text.empty()) mapped.push_back(id);
  // A CMap block may hold at most 100 entries, so 250 ids come out as blocks of 100, 100 and 50.
  for (std::size_t from = 0; from < mapped.size(); from += 100) {
    const std::size_t to = std::min(mapped.size(), from + 100);
    AppendInt(u, static_cast<long long>(to - from));
    u += " beginbfchar\n";
    for (std::size_t k = from; k < to; ++k) {
      u += '<';
      Hex16(u, mapped[k].first);
      u += "><";
      // A ligature writes all its characters in one entry: "fi" becomes <00660069>.
      for (char16_t ch : mapped[k].second->text) Hex16(u, ch);
      u += ">\n";
    }
    u += "endbfchar\n";
  }
  u += "endcmap\nCMapName currentdict/CMap defineresource pop\nend\nend\n";
  file.stream(toUnicode, {}, u);

  std::string t = "<</Type/Font/Subtype/Type0/BaseFont/" + baseName + "/Encoding/Identity-H/DescendantFonts[";
  AppendInt(t, cidFont);
  t += " 0 R]/ToUnicode ";
  AppendInt(t, toUnicode);
  t += " 0 R>>";
  file.object(number_, t);
}

// The face's address serves as the key. The font made for it shares ownership of the face, so the
// address cannot pass to another face while the entry exists. Fonts are held by pointer, so the
// references given out stay good when `fonts_` grows.
PdfFont& PdfFonts::of(const std::shared_ptr<const report::FontFace>& face) {
  if (auto it = byFace_.find(face.get()); it != byFace_.end()) return *it->second;
  auto font = std::make_unique<PdfFont>(face, file_.reserve(), "F" + std::to_string(fonts_.size() + 1));
  PdfFont& f = *font;
  fonts_.push_back(std::move(font));
  byFace_.emplace(face.get(), &f);
  return f;
}

std::string PdfFonts::resources() const {
  std::string out;
  for (const auto& f : fonts_) {
    out += '/';
    out += f->name();
    out += ' ';
    AppendInt(out, f->number());
    out += " 0 R";
  }
  return out;
}

bool PdfFonts::anyCff() const {
  return std::any_of(fonts_.begin(), fonts_.end(), [](const auto& f) { return f->cff(); });
}

// Glyphs added after this would have ids in the pages but no outline, width or text in the font.
void PdfFonts::write() {
  for (const auto& f : fonts_) f->write(file_);
}

}  // namespace kv::pdf
