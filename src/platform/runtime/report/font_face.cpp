/*
 * Turns a Qt font into a HarfBuzz face that answers for glyphs, advances, kerning and shaping in
 * font units. FontFace::Of rebuilds an sfnt file from the tables Qt gives and keeps one shared
 * face per key until the process ends. The constructor works out in advance which characters can
 * be handled singly and which glyphs may kern; glyph and kerning build on that, while shape runs
 * HarfBuzz over a whole text. Faces are shared as const, so the parts that still change, the
 * kerning map and the prepared subset source, are guarded by locks.
 */
#include "platform/runtime/report/font_face.h"

#include <QFont>
#include <QRawFont>

#include <hb-ot.h>
#include <hb-subset.h>
#include <hb.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <map>

#include "platform/runtime/report/fonts.h"

namespace kv::report {

void DecodeUtf8(std::string_view s, std::u32string& out) {
  out.clear();
  out.reserve(s.size());
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const std::size_t n = s.size();
  for (std::size_t i = 0; i < n;) {
    const unsigned char c = p[i];
    if (c < 0x80) {
      out.push_back(c);
      ++i;
      continue;
    }
    // The number of continuation bytes, or -1 for a byte that cannot start a character: 0x80 to
    // 0xBF only continue one, and 0xC0 and 0xC1 would only start overlong forms.
    int extra = c >= 0xF0 && c < 0xF5 ? 3 : c >= 0xE0 ? 2 : c >= 0xC2 && c < 0xE0 ? 1 : -1;
    // Bytes from 0xF5 up pass the 0xE0 test above and would otherwise be taken for the start of
    // three bytes.
    if (c >= 0xF5) extra = -1;
    // The lead byte's own bits. For C5 82, 0xC5 & 0x1F is 5, and the loop makes (5 << 6) | 2 =
    // 0x142, the letter ł.
    char32_t v = extra == 3 ? c & 0x07 : extra == 2 ? c & 0x0F : c & 0x1F;
    bool ok = extra > 0;
    for (int k = 1; ok && k <= extra; ++k) {
      // The length is tested first, so a text cut off inside a character is not read past its end.
      if (i + static_cast<std::size_t>(k) >= n || (p[i + k] & 0xC0) != 0x80) ok = false;
      else v = (v << 6) | (p[i + k] & 0x3F);
    }
    // Overlong forms, surrogates and values beyond Unicode are invalid too.
    if (ok && ((extra == 2 && (v < 0x800 || (v >= 0xD800 && v <= 0xDFFF))) || (extra == 3 && (v < 0x10000 || v > 0x10FFFF))))
      ok = false;
    if (!ok) {
      out.push_back(0xFFFD);
      // Only one byte is skipped, so a good character right after a broken one is kept: C5 41
      // gives U+FFFD and then A.
      ++i;
      continue;
    }
    out.push_back(v);
    i += static_cast<std::size_t>(extra) + 1;
  }
}

namespace {

// Characters of the Latin and common scripts that shape one by one: letters, digits, punctuation,
// currency and technical signs; no controls, combining marks, format or bidirectional characters.
bool QuickRange(char32_t c) {
  if (c >= 0x20 && c <= 0x7E) return true;
  if (c >= 0xA0 && c <= 0x24F) return c != 0xAD;  // a soft hyphen shows only at a line's end
  if (c >= 0x1E00 && c <= 0x1EFF) return true;
  // Ends before the line separators and bidirectional controls that start at U+2028, and begins
  // after the zero width and direction marks up to U+200F.
  if (c >= 0x2010 && c <= 0x2027) return true;
  if (c >= 0x2030 && c <= 0x205E) return true;
  if (c >= 0x20A0 && c <= 0x20CF) return true;
  if (c >= 0x2100 && c <= 0x23FF) return true;
  return false;
}

// The tables an sfnt file may hold; Qt gives each by its tag.
constexpr const char* kTables[] = {
    "head", "hhea", "maxp", "OS/2", "hmtx", "cmap", "name", "post", "cvt ", "fpgm", "glyf", "loca", "prep",
    "gasp", "GDEF", "GPOS", "GSUB", "kern", "CFF ", "CFF2", "VORG", "vhea", "vmtx", "BASE", "JSTF", "MATH",
    "fvar", "gvar", "avar", "HVAR", "MVAR", "STAT", "cvar", "COLR", "CPAL", "sbix", "CBDT", "CBLC", "EBDT",
    "EBLC", "EBSC", "SVG ", "hdmx", "LTSH", "VDMX", "PCLT", "meta"};

// The high byte goes first, as sfnt files are big-endian on every machine.
void Put16(QByteArray& b, unsigned v) {
  b.append(static_cast<char>((v >> 8) & 0xFF));
  b.append(static_cast<char>(v & 0xFF));
}
void Put32(QByteArray& b, std::uint32_t v) {
  Put16(b, v >> 16);
  Put16(b, v & 0xFFFF);
}

// The font's tables as Qt reads them, put together as an sfnt file.
QByteArray SfntOf(const QRawFont& raw) {
  std::vector<std::pair<std::string, QByteArray>> tables;
  for (const char* tag : kTables) {
    QByteArray t = raw.fontTable(tag);
    if (!t.isEmpty()) tables.emplace_back(tag, std::move(t));
  }
  if (tables.empty()) return {};
  // The sfnt directory must be in tag order, as readers may search it by halving.
  std::sort(tables.begin(), tables.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  const bool cff = std::any_of(tables.begin(), tables.end(), [](const auto& t) { return t.first == "CFF "; });
  const auto n = static_cast<unsigned>(tables.size());
  // The header wants the largest power of two not above the table count. For 20 tables that is 16
  // with log2 4, so the fields written are 256, 4 and 320 - 256 = 64.
  unsigned power = 1, log2 = 0;
  while (power * 2 <= n) power *= 2, ++log2;
  QByteArray out;
  Put32(out, cff ? 0x4F54544Fu : 0x00010000u);
  Put16(out, n);
  Put16(out, power * 16);
  Put16(out, log2);
  Put16(out, n * 16 - power * 16);
  // Data starts after the 12-byte header and one 16-byte record per table.
  std::uint32_t offset = 12 + 16 * n;
  for (const auto& [tag, data] : tables) {
    // The sum of the table's big-endian 32-bit words, with missing bytes at the end taken as 0.
    std::uint32_t sum = 0;
    for (qsizetype i = 0; i < data.size(); i += 4) {
      std::uint32_t word = 0;
      for (int k = 0; k < 4; ++k)
        word = (word << 8) | (i + k < data.size() ? static_cast<unsigned char>(data[i + k]) : 0u);
      sum += word;
    }
    out.append(tag.data(), 4);
    Put32(out, sum);
    Put32(out, offset);
    Put32(out, static_cast<std::uint32_t>(data.size()));
    // Rounded up to a multiple of 4, so 54 bytes take 56. This must agree with the zero padding
    // written below, or the offsets of later tables would be wrong.
    offset += static_cast<std::uint32_t>((data.size() + 3) & ~qsizetype(3));
  }
  for (const auto& [tag, data] : tables) {
    out.append(data);
    while (out.size() % 4) out.append('\0');
  }
  return out;
}

// Big-endian and signed; a position past the end reads as 0, so a short table needs no check by
// the caller.
int Read16(const QByteArray& t, int at) {
  if (at + 1 >= t.size()) return 0;
  return static_cast<std::int16_t>((static_cast<unsigned char>(t[at]) << 8) | static_cast<unsigned char>(t[at + 1]));
}

// The glyphs that a rule of the given features of a table reads (as input or as context).
void CollectGlyphs(hb_face_t* face, hb_tag_t table, const hb_tag_t* features, hb_set_t* glyphs) {
  hb_set_t* lookups = hb_set_create();
  hb_ot_layout_collect_lookups(face, table, nullptr, nullptr, features, lookups);
  // hb_set_next started from HB_SET_VALUE_INVALID gives the first member. The one set collects the
  // glyphs before, in and after the match; the output argument is null, so glyphs that a rule only
  // produces are left out.
  for (hb_codepoint_t l = HB_SET_VALUE_INVALID; hb_set_next(lookups, &l);)
    hb_ot_layout_lookup_collect_glyphs(face, table, l, glyphs, glyphs, glyphs, nullptr);
  hb_set_destroy(lookups);
}

// Guards the map in Faces(); hold it for both looking up and adding.
std::mutex gFacesLock;
std::map<std::string, std::shared_ptr<const FontFace>>& Faces() {
  static std::map<std::string, std::shared_ptr<const FontFace>> faces;
  return faces;
}

}  // namespace

FontFace::FontFace(QByteArray data, std::string key) : data_(std::move(data)), key_(std::move(key)) {
  static std::atomic<std::uint32_t> faces{0};
  // Serials start at 1, so the zeroed entries of the cache in kerning() match no face.
  serial_ = ++faces;
  // The blob points into data_ without copying, so data_ must stay unchanged for as long as the
  // face lives.
  hb_blob_t* blob = hb_blob_create(data_.constData(), static_cast<unsigned>(data_.size()), HB_MEMORY_MODE_READONLY,
                                   nullptr, nullptr);
  face_ = hb_face_create(blob, 0);
  hb_blob_destroy(blob);
  font_ = hb_font_create(face_);
  upem_ = std::max(16u, hb_face_get_upem(face_));
  // A scale equal to the units per em makes HarfBuzz answer in font units, whatever the size of
  // the text.
  hb_font_set_scale(font_, static_cast<int>(upem_), static_cast<int>(upem_));
  const unsigned count = hb_face_get_glyph_count(face_);
  cff_ = data_.startsWith("OTTO");

  advances_.resize(count);
  if (count) {
    std::vector<hb_codepoint_t> all(count);
    for (unsigned g = 0; g < count; ++g) all[g] = g;
    std::vector<hb_position_t> adv(count);
    hb_font_get_glyph_h_advances(font_, count, all.data(), sizeof(hb_codepoint_t), adv.data(), sizeof(hb_position_t));
    std::copy(adv.begin(), adv.end(), advances_.begin());
  }

  // What the default features substitute: characters read by such rules are shaped whole.
  static const hb_tag_t kSubstitutions[] = {
      HB_TAG('c', 'c', 'm', 'p'), HB_TAG('l', 'o', 'c', 'l'), HB_TAG('r', 'l', 'i', 'g'), HB_TAG('r', 'c', 'l', 't'),
      HB_TAG('c', 'a', 'l', 't'), HB_TAG('c', 'l', 'i', 'g'), HB_TAG('l', 'i', 'g', 'a'), HB_TAG('r', 'v', 'r', 'n'),
      HB_TAG('l', 't', 'r', 'a'), HB_TAG('l', 't', 'r', 'm'), HB_TAG_NONE};
  hb_set_t* substituted = hb_set_create();
  CollectGlyphs(face_, HB_OT_TAG_GSUB, kSubstitutions, substituted);
  static const hb_tag_t kKerning[] = {HB_TAG('k', 'e', 'r', 'n'), HB_TAG('d', 'i', 's', 't'), HB_TAG_NONE};
  hb_set_t* kerned = hb_set_create();
  // With GPOS the kerning glyphs can be listed one by one. Without it only the presence of an old
  // kern table is noted, for the face as a whole.
  if (hb_ot_layout_has_positioning(face_)) {
    CollectGlyphs(face_, HB_OT_TAG_GPOS, kKerning, kerned);
  } else {
    hb_blob_t* kern = hb_face_reference_table(face_, HB_TAG('k', 'e', 'r', 'n'));
    kernAll_ = hb_blob_get_length(kern) > 0;
    hb_blob_destroy(kern);
  }
  kerns_.assign(count, false);
  for (hb_codepoint_t g = HB_SET_VALUE_INVALID; hb_set_next(kerned, &g);)
    if (g < count) kerns_[g] = true;

  glyphs_.assign(kQuickLimit, 0);
  quick_.assign(kQuickLimit, false);
  for (char32_t c = 0x20; c < kQuickLimit; ++c) {
    if (!QuickRange(c)) continue;
    hb_codepoint_t g = 0;
    if (!hb_font_get_nominal_glyph(font_, c, &g) || g == 0) continue;
    glyphs_[c] = g;
    // With a ligature rule for "fi" both f and i are in the set, so neither is quick. Their glyphs
    // are stored all the same, for glyph().
    quick_[c] = !hb_set_has(substituted, g);
  }
  hb_set_destroy(substituted);
  hb_set_destroy(kerned);

  // Names and metrics for embedding.
  char name[128];
  unsigned size = sizeof name;
  if (hb_ot_name_get_utf8(face_, HB_OT_NAME_ID_POSTSCRIPT_NAME, HB_LANGUAGE_INVALID, &size, name) > 0)
    psName_.assign(name, size);
  // Keeps printable ASCII without the characters that delimit or escape a PDF name. Bytes above
  // 0x7F go too: as signed chars they are below the blank, as unsigned ones above the tilde.
  std::erase_if(psName_, [](char c) { return c <= ' ' || c > '~' || std::strchr("()<>[]{}/%#", c); });
  if (psName_.empty()) psName_ = "Font";
  hb_position_t v = 0;
  if (hb_ot_metrics_get_position(font_, HB_OT_METRICS_TAG_HORIZONTAL_ASCENDER, &v)) metrics_.ascender = v;
  if (hb_ot_metrics_get_position(font_, HB_OT_METRICS_TAG_HORIZONTAL_DESCENDER, &v)) metrics_.descender = v;
  if (hb_ot_metrics_get_position(font_, HB_OT_METRICS_TAG_CAP_HEIGHT, &v)) metrics_.capHeight = v;
  // A font that gives no cap height gets its ascender instead, so this must follow the ascender.
  if (metrics_.capHeight == 0) metrics_.capHeight = metrics_.ascender;
  metrics_.italicAngle = hb_style_get_value(font_, HB_STYLE_TAG_SLANT_ANGLE);
  metrics_.weight = static_cast<int>(hb_style_get_value(font_, HB_STYLE_TAG_WEIGHT));
  metrics_.italic = hb_style_get_value(font_, HB_STYLE_TAG_ITALIC) > 0 || metrics_.italicAngle != 0;
  hb_blob_t* head = hb_face_reference_table(face_, HB_TAG('h', 'e', 'a', 'd'));
  unsigned headLength = 0;
  const char* headData = hb_blob_get_data(head, &headLength);
  // fromRawData does not copy, and headData is read again for the style bits, so the blob is
  // destroyed only at the end.
  const QByteArray headBytes = QByteArray::fromRawData(headData, static_cast<qsizetype>(headLength));
  metrics_.xMin = Read16(headBytes, 36);
  metrics_.yMin = Read16(headBytes, 38);
  metrics_.xMax = Read16(headBytes, 40);
  metrics_.yMax = Read16(headBytes, 42);
  hb_blob_t* post = hb_face_reference_table(face_, HB_TAG('p', 'o', 's', 't'));
  unsigned postLength = 0;
  const char* postData = hb_blob_get_data(post, &postLength);
  metrics_.fixedPitch = postLength >= 16 && (postData[12] | postData[13] | postData[14] | postData[15]) != 0;
  hb_blob_destroy(post);
  hb_blob_t* os2 = hb_face_reference_table(face_, HB_TAG('O', 'S', '/', '2'));
  unsigned os2Length = 0;
  const char* os2Data = hb_blob_get_data(os2, &os2Length);
  // IBM family classes 1 to 5 and 7 are serif faces.
  if (os2Length > 31) {
    const int family = static_cast<unsigned char>(os2Data[30]);
    metrics_.serif = (family >= 1 && family <= 5) || family == 7;
  }
  // The style flags of OS/2 come first; those of head are read only when OS/2 is absent or too
  // short to hold them.
  if (os2Length > 63) {
    const unsigned selection = (static_cast<unsigned char>(os2Data[62]) << 8) | static_cast<unsigned char>(os2Data[63]);
    metrics_.italicStyle = (selection & 0x201) != 0;
    metrics_.boldStyle = (selection & 0x20) != 0;
  } else if (headLength > 45) {
    const unsigned mac = static_cast<unsigned char>(headData[45]);
    metrics_.boldStyle = (mac & 1) != 0;
    metrics_.italicStyle = (mac & 2) != 0;
  }
  hb_blob_destroy(os2);
  hb_blob_destroy(head);
}

FontFace::~FontFace() {
  if (prepared_) hb_face_destroy(prepared_);
  hb_font_destroy(font_);
  hb_face_destroy(face_);
}

std::shared_ptr<const FontFace> FontFace::Of(const QFont& font) {
  if (!EnsureGuiApplication()) return nullptr;
  return Of(QRawFont::fromFont(font));
}

std::shared_ptr<const FontFace> FontFace::Of(const QRawFont& raw) {
  if (!raw.isValid()) return nullptr;
  // One face per family and style, whatever the size.
  // The file's own names and check sum: the weight and style Qt reports are those asked for.
  const QByteArray head = raw.fontTable("head");
  // The separator keeps names from running together, so that "AB" with "C" differs from "A" with
  // "BC".
  const std::string key = raw.familyName().toStdString() + "\x1f" + raw.styleName().toStdString() + "\x1f" +
                          head.mid(8, 4).toHex().toStdString() + "\x1f" + std::to_string(head.size());
  // Held while the face is built too, so two threads asking for a new font do not both build it.
  std::lock_guard lock(gFacesLock);
  auto& faces = Faces();
  if (auto it = faces.find(key); it != faces.end()) return it->second;
  QByteArray data = SfntOf(raw);
  if (data.isEmpty()) return nullptr;
  std::shared_ptr<const FontFace> face(new FontFace(std::move(data), key));
  // A face without glyphs is not stored, so the next request for it tries again.
  if (face->glyphCount() == 0) return nullptr;
  faces[key] = face;
  return face;
}

hb_face_t* FontFace::subsetSource() const {
  std::lock_guard lock(subsetLock_);
  // The first call gets the plain face, and preparing waits for the second, as it pays only when
  // the font is subset repeatedly. The face returned stays owned by this object, so the caller
  // must not destroy it.
  if (!prepared_ && ++subsets_ >= 2) prepared_ = hb_subset_preprocess(face_);
  return prepared_ ? prepared_ : face_;
}

GlyphId FontFace::glyph(char32_t c) const {
  // A 0 in the table may also mean a character outside QuickRange, so the font itself is asked
  // next.
  if (c < kQuickLimit && glyphs_[c]) return glyphs_[c];
  hb_codepoint_t g = 0;
  return hb_font_get_nominal_glyph(font_, c, &g) ? g : 0;
}

std::int32_t FontFace::kerning(char32_t left, char32_t right) const {
  const GlyphId a = glyph(left), b = glyph(right);
  if (!mayKern(a) || !mayKern(b)) return 0;
  // The two characters side by side: A before V gives 0x41 in the high half and 0x56 in the low
  // half.
  const std::uint64_t key = (static_cast<std::uint64_t>(left) << 32) | right;
  // Every pair of every text measured and drawn comes here: the pairs seen last are kept by the
  // thread too, without the lock.
  struct Seen {
    std::uint64_t key = 0;
    std::uint32_t face = 0;
    std::int32_t kerning = 0;
  };
  thread_local std::array<Seen, 1024> seen;
  // The top 10 bits of the product pick one of the 1024 slots. The serial is mixed in to spread
  // the same pair of different faces. Pairs sharing a slot overwrite each other, which costs only
  // a lookup in the map, since face and key are both compared.
  Seen& mine = seen[((key ^ (static_cast<std::uint64_t>(serial_) << 21)) * 0x9E3779B97F4A7C15ULL) >> 54];
  if (mine.face == serial_ && mine.key == key) return mine.kerning;
  std::lock_guard lock(kerningLock_);
  if (auto it = kerning_.find(key); it != kerning_.end()) {
    mine = {key, serial_, it->second};
    return it->second;
  }
  hb_buffer_t* buffer = hb_buffer_create();
  const std::uint32_t pair[2] = {left, right};
  hb_buffer_add_utf32(buffer, pair, 2, 0, 2);
  hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
  hb_buffer_set_script(buffer, HB_SCRIPT_LATIN);
  hb_shape(font_, buffer, nullptr, 0);
  unsigned n = 0;
  const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &n);
  // Kerning shows as a change in the first glyph's advance: shaped to 1290 where the glyph alone
  // has 1366, the pair gets -76. When the pair does not come out as two glyphs, there is no such
  // difference to take and 0 is kept.
  const std::int32_t k = n == 2 ? pos[0].x_advance - advance(a) : 0;
  hb_buffer_destroy(buffer);
  kerning_.emplace(key, k);
  mine = {key, serial_, k};
  return k;
}

void FontFace::shape(std::string_view utf8, std::vector<ShapedGlyph>& out) const {
  out.clear();
  hb_buffer_t* buffer = hb_buffer_create();
  hb_buffer_add_utf8(buffer, utf8.data(), static_cast<int>(utf8.size()), 0, static_cast<int>(utf8.size()));
  hb_buffer_guess_segment_properties(buffer);
  // Set after the guess, which could choose right to left from the text; the glyphs thus come out
  // in left-to-right order.
  hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
  hb_shape(font_, buffer, nullptr, 0);
  unsigned n = 0;
  // As the text was added as UTF-8, each cluster is a byte offset into utf8, not a character
  // count.
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &n);
  const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &n);
  out.reserve(n);
  for (unsigned i = 0; i < n; ++i)
    out.push_back({info[i].codepoint, pos[i].x_advance, pos[i].x_offset, pos[i].y_offset, info[i].cluster});
  hb_buffer_destroy(buffer);
}

}  // namespace kv::report
