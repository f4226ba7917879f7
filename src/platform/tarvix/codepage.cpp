/*
 * Converts text between UTF-8 and the code page chosen for text output, on top of the runtime's
 * own converter. A setting's name is reduced to a bare key and mapped to a code page, which is
 * then translated to the runtime's enumeration. Encoding comes in two ways: one puts plain forms
 * in place of typographic characters before converting, the other does so just for characters the
 * code page turns out to lack. UTF-8 passes through unchanged and never reaches the converter.
 */
#include "platform/tarvix/codepage.h"

#include <algorithm>

#include "platform/shell/settings.h"
#include "platform/sulrun/codepage.h"

namespace kv::tarvix {
namespace {

// Lowers ASCII letters and drops blanks, hyphens and underscores, so "Windows-1250" and "WINDOWS
// 1250" both become "windows1250".
std::string Compact(std::string_view s) {
  std::string r;
  for (char c : s) {
    if (c >= 'A' && c <= 'Z') r += static_cast<char>(c - 'A' + 'a');
    else if (c != ' ' && c != '-' && c != '_') r += c;
  }
  return r;
}

sulrun::CodePage Runtime(CodePage page) {
  switch (page) {
    case CodePage::Windows1250: return sulrun::CodePage::Windows1250;
    case CodePage::Mazovia: return sulrun::CodePage::Mazovia;
    // Utf8 has no counterpart here and would land on CP852, so callers must handle it before
    // calling.
    default: return sulrun::CodePage::Cp852;
  }
}

// The next character of `s` at `i` as a code point (invalid bytes as themselves), advancing `i`.
char32_t Next(std::string_view s, std::size_t& i) {
  const auto b = static_cast<unsigned char>(s[i]);
  // The high bits of the lead byte give the length: 110 means two bytes, 1110 three, 11110 four.
  // Anything else, a stray continuation byte included, counts as one.
  int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
  // A sequence cut off by the end of the text is read as a single byte, which keeps the loop below
  // within the view.
  if (i + static_cast<std::size_t>(len) > s.size()) len = 1;
  // The mask keeps the payload of the lead byte, 0x1F for two bytes. For "ł", C5 82, this leaves
  // 5, and the loop makes (5 << 6) | 2 = 0x142.
  char32_t c = len == 1 ? b : b & (0x3F >> (len - 1));
  for (int k = 1; k < len; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
  i += static_cast<std::size_t>(len);
  return c;
}

// Plain forms of characters that the printer code pages lack.
const char* PlainForm(char32_t c) {
  switch (c) {
    case 0x201E: case 0x201D: case 0x201C: case 0x00AB: case 0x00BB: return "\"";
    case 0x2018: case 0x2019: case 0x201A: return "'";
    case 0x2013: case 0x2014: case 0x2212: return "-";
    case 0x2026: return "...";
    case 0x20AC: return "EUR";
    case 0x00A0: case 0x2007: case 0x202F: return " ";
    default: return nullptr;
  }
}

}  // namespace

CodePage CodePageNamed(std::string_view name) {
  const std::string n = Compact(name);
  if (n == "windows1250" || n == "cp1250" || n == "1250") return CodePage::Windows1250;
  if (n == "utf8") return CodePage::Utf8;
  if (n == "mazovia") return CodePage::Mazovia;
  // "CP852", "852", an empty name and unknown names all end here.
  return CodePage::Cp852;
}

CodePage TextCodePage() { return CodePageNamed(shell::Setting("tekst", "strona_kodowa", "CP852")); }

std::string CodePageName(CodePage page) {
  switch (page) {
    case CodePage::Cp852: return "CP852";
    case CodePage::Windows1250: return "Windows-1250";
    case CodePage::Mazovia: return "Mazovia";
    case CodePage::Utf8: return "UTF-8";
  }
  return "CP852";
}

std::string EncodeText(std::string_view utf8, CodePage page) {
  if (page == CodePage::Utf8) return std::string(utf8);
  std::string plain;
  plain.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t start = i;
    // The plain form is used even where the code page has the character, so "€" becomes "EUR" for
    // Windows-1250 too; EncodeTextKeeping differs in this.
    if (const char* p = PlainForm(Next(utf8, i))) plain += p;
    else plain.append(utf8.substr(start, i - start));
  }
  return sulrun::ToCodePage(plain, Runtime(page));
}

std::string EncodeTextKeeping(std::string_view utf8, CodePage page) {
  if (page == CodePage::Utf8) return std::string(utf8);
  // The converter writes '?' for a character it lacks, so an unchanged count of question marks
  // means nothing was lost and the result can be returned at once.
  std::string bytes = sulrun::ToCodePage(utf8, Runtime(page));
  // Only a text with a character the code page lacks needs a second look, character by character.
  if (std::count(bytes.begin(), bytes.end(), '?') == std::count(utf8.begin(), utf8.end(), '?')) return bytes;
  bytes.clear();
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t start = i;
    const char32_t c = Next(utf8, i);
    std::string one = sulrun::ToCodePage(utf8.substr(start, i - start), Runtime(page));
    // A '?' that stood in the text is left alone; one that replaced another character is swapped
    // for the plain form if there is one, and otherwise stays.
    if (one == "?" && c != U'?')
      if (const char* p = PlainForm(c)) one = sulrun::ToCodePage(p, Runtime(page));
    bytes += one;
  }
  return bytes;
}

std::string DecodeText(std::string_view bytes, CodePage page) {
  if (page == CodePage::Utf8) return std::string(bytes);
  return sulrun::FromCodePage(bytes, Runtime(page));
}

}  // namespace kv::tarvix
