/*
 * Converts text between UTF-8 and four Central European code pages. Both public functions branch
 * on Mazovia first: that page runs through the local table one code point at a time, while the
 * other three go through an ICU converter, with UTF-16 as the middle form. A converter is opened
 * for each call and closed on return, so calls share nothing but the constant table and its
 * reverse map. If no converter opens, the input comes back unchanged; if a conversion fails, the
 * result is empty.
 */
#include "platform/runtime/codepage.h"

#include <unicode/ucnv.h>
#include <unicode/ustring.h>

#include <array>
#include <memory>
#include <unordered_map>

namespace kv::runtime {
namespace {

// Mazovia, bytes 0x80-0xFF: code page 437 with the Polish letters at 0x86 ą, 0x8D ć, 0x8F Ą,
// 0x90 Ę, 0x91 ę, 0x92 ł, 0x95 Ć, 0x98 Ś, 0x9C Ł, 0x9E ś, 0xA0 Ź, 0xA1 Ż, 0xA2 ó, 0xA3 Ó,
// 0xA4 ń, 0xA5 Ń, 0xA6 ź, 0xA7 ż.
constexpr std::array<char32_t, 128> kMazovia{
    // 0x80
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'ą', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ć', U'Ä', U'Ą',
    // 0x90
    U'Ę', U'ę', U'ł', U'ô', U'ö', U'Ć', U'û', U'ù', U'Ś', U'Ö', U'Ü', U'¢', U'Ł', U'¥', U'ś', U'ƒ',
    // 0xA0
    U'Ź', U'Ż', U'ó', U'Ó', U'ń', U'Ń', U'ź', U'ż', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',
    // 0xB0
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    // 0xC0
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    // 0xD0
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    // 0xE0
    U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
    // 0xF0
    U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U'\u00A0',
};

// Code points of UTF-8 text; invalid bytes become U+FFFD.
std::u32string Decode(std::string_view s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte tells the sequence length: 0xC4 & 0xE0 is 0xC0, so two bytes. A stray
    // continuation byte or anything from 0xF8 up gives 0.
    std::size_t n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    // The length test has to precede the loop below, which reads s[i + k] unchecked. In a sequence
    // cut off by the end of the text, each remaining byte becomes its own U+FFFD.
    if (n == 0 || i + n > s.size()) {
      out += U'\uFFFD';
      ++i;
      continue;
    }
    // Keeps the payload bits of the lead byte; each continuation byte then adds six. For ą, bytes
    // C4 85, that is 4, then 4 << 6 | 5 = 0x105.
    char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    bool ok = true;
    for (std::size_t k = 1; k < n; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok) {
      out += U'\uFFFD';
      // Steps over the lead byte only, so a valid character right behind it survives: C4 41 gives
      // U+FFFD and then "A".
      ++i;
      continue;
    }
    out += cp;
    i += n;
  }
  return out;
}

// Appends one code point as UTF-8, the length chosen by its size. U+2265 (≥) takes the three-byte
// branch: 0xE0 | 2, 0x80 | 0x09, 0x80 | 0x25, which is E2 89 A5.
void Encode(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string ToMazovia(std::string_view text) {
  // The reverse of kMazovia, built once on the first call; the language makes that initialisation
  // thread-safe. Index 6 holds ą, so ą maps to 0x86.
  static const std::unordered_map<char32_t, char> table = [] {
    std::unordered_map<char32_t, char> m;
    for (std::size_t i = 0; i < kMazovia.size(); ++i) m.emplace(kMazovia[i], static_cast<char>(0x80 + i));
    return m;
  }();
  std::string out;
  for (char32_t cp : Decode(text)) {
    // ASCII is the same in both encodings and is not in the map, which covers the upper half
    // alone.
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (auto it = table.find(cp); it != table.end()) {
      out += it->second;
    } else {
      // One "?" per code point, not per byte; the U+FFFD that Decode puts in for bad input ends
      // here too.
      out += '?';
    }
  }
  return out;
}

std::string FromMazovia(std::string_view bytes) {
  std::string out;
  for (char b : bytes) {
    // char may be signed, and a negative value would pass the ASCII test or spoil the index. As
    // unsigned, 0x86 picks kMazovia[6], ą.
    unsigned char c = static_cast<unsigned char>(b);
    Encode(out, c < 0x80 ? c : kMazovia[c - 0x80]);
  }
  return out;
}

// Mazovia has no ICU name here and gives null. Callers must branch it off before OpenConverter,
// because ucnv_open takes a null name as a request for ICU's default converter.
const char* IcuName(CodePage cp) {
  switch (cp) {
    case CodePage::Windows1250: return "windows-1250";
    case CodePage::Cp852: return "ibm-852";
    case CodePage::Iso8859_2: return "iso-8859-2";
    case CodePage::Mazovia: break;
  }
  return nullptr;
}

struct ConverterCloser {
  void operator()(UConverter* c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

Converter OpenConverter(CodePage cp) {
  UErrorCode status = U_ZERO_ERROR;
  Converter conv(ucnv_open(IcuName(cp), &status));
  if (U_FAILURE(status)) return nullptr;
  // ICU writes the substitution character where the page lacks a character; setting it to "?"
  // matches what ToMazovia does.
  ucnv_setSubstChars(conv.get(), "?", 1, &status);
  return conv;
}

std::u16string ToUtf16(std::string_view text) {
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = 0;
  // A measuring pass: with no buffer ICU only reports the length needed, and for non-empty text
  // sets a buffer overflow status.
  u_strFromUTF8WithSub(nullptr, 0, &length, text.data(), static_cast<int32_t>(text.size()), 0xFFFD, nullptr,
                       &status);
  std::u16string out(static_cast<std::size_t>(length), u'\0');
  // ICU functions return at once when handed a failed status, so without this reset the second
  // pass would write nothing.
  status = U_ZERO_ERROR;
  u_strFromUTF8WithSub(out.data(), length, &length, text.data(), static_cast<int32_t>(text.size()), 0xFFFD,
                       nullptr, &status);
  return U_SUCCESS(status) ? out : std::u16string();
}

}  // namespace

std::string ToCodePage(std::string_view text, CodePage codePage) {
  if (codePage == CodePage::Mazovia) return ToMazovia(text);
  Converter conv = OpenConverter(codePage);
  if (!conv) return std::string(text);
  std::u16string u = ToUtf16(text);
  // Two bytes per UTF-16 unit is ample for these single-byte pages, and the extra one leaves room
  // for the terminator. "ąb" gets 5 bytes, of which n = 2 are kept.
  std::string out(u.size() * 2 + 1, '\0');
  UErrorCode status = U_ZERO_ERROR;
  int32_t n = ucnv_fromUChars(conv.get(), out.data(), static_cast<int32_t>(out.size()),
                              reinterpret_cast<const UChar*>(u.data()), static_cast<int32_t>(u.size()), &status);
  if (U_FAILURE(status)) return {};
  out.resize(static_cast<std::size_t>(n));
  return out;
}

std::string FromCodePage(std::string_view bytes, CodePage codePage) {
  if (codePage == CodePage::Mazovia) return FromMazovia(bytes);
  Converter conv = OpenConverter(codePage);
  if (!conv) return std::string(bytes);
  // A byte of these pages yields at most one UTF-16 unit; the extra unit is for the terminator.
  std::u16string u(bytes.size() + 1, u'\0');
  UErrorCode status = U_ZERO_ERROR;
  int32_t n = ucnv_toUChars(conv.get(), reinterpret_cast<UChar*>(u.data()), static_cast<int32_t>(u.size()),
                            bytes.data(), static_cast<int32_t>(bytes.size()), &status);
  if (U_FAILURE(status)) return {};
  // One UTF-16 unit needs at most three UTF-8 bytes, and a surrogate pair takes four for its two
  // units. For a lone ą the buffer is 4 bytes and the final resize cuts it to 2.
  std::string out(static_cast<std::size_t>(n) * 3 + 1, '\0');
  int32_t length = 0;
  u_strToUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &length, reinterpret_cast<const UChar*>(u.data()),
                     n, 0xFFFD, nullptr, &status);
  if (U_FAILURE(status)) return {};
  out.resize(static_cast<std::size_t>(length));
  return out;
}

}  // namespace kv::runtime
