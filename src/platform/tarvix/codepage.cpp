#include "platform/tarvix/codepage.h"

#include <unicode/ucnv.h>
#include <unicode/unistr.h>

#include <memory>

#include "platform/shell/settings.h"

namespace kv::tarvix {
namespace {

std::string Lower(std::string_view s) {
  std::string r;
  for (char c : s) {
    if (c >= 'A' && c <= 'Z') r += static_cast<char>(c - 'A' + 'a');
    else if (c != ' ' && c != '-' && c != '_') r += c;
  }
  return r;
}

const char* IcuName(CodePage page) { return page == CodePage::Cp852 ? "ibm-852" : "windows-1250"; }

struct ConverterDeleter {
  void operator()(UConverter* c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, ConverterDeleter>;

Converter Open(CodePage page) {
  UErrorCode status = U_ZERO_ERROR;
  Converter c(ucnv_open(IcuName(page), &status));
  if (U_FAILURE(status)) return nullptr;
  status = U_ZERO_ERROR;
  ucnv_setSubstChars(c.get(), "?", 1, &status);
  return c;
}

// Plain forms of characters that the printer code pages lack.
const char* PlainForm(UChar32 c) {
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
  const std::string n = Lower(name);
  if (n == "windows1250" || n == "cp1250" || n == "1250") return CodePage::Windows1250;
  if (n == "utf8") return CodePage::Utf8;
  return CodePage::Cp852;
}

CodePage TextCodePage() { return CodePageNamed(shell::Setting("tekst", "strona_kodowa", "CP852")); }

std::string CodePageName(CodePage page) {
  switch (page) {
    case CodePage::Cp852: return "CP852";
    case CodePage::Windows1250: return "Windows-1250";
    case CodePage::Utf8: return "UTF-8";
  }
  return "CP852";
}

std::string EncodeText(std::string_view utf8, CodePage page) {
  if (page == CodePage::Utf8) return std::string(utf8);
  Converter conv = Open(page);
  if (!conv) return std::string(utf8);
  const icu::UnicodeString in = icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
  icu::UnicodeString text;
  for (int32_t i = 0; i < in.length(); i = in.moveIndex32(i, 1)) {
    const UChar32 c = in.char32At(i);
    if (const char* plain = PlainForm(c)) text.append(icu::UnicodeString(plain, -1, US_INV));
    else text.append(c);
  }
  std::string out(static_cast<std::size_t>(text.length()) * 2 + 8, '\0');
  UErrorCode status = U_ZERO_ERROR;
  int32_t n = ucnv_fromUChars(conv.get(), out.data(), static_cast<int32_t>(out.size()), text.getBuffer(),
                              text.length(), &status);
  if (U_FAILURE(status)) return std::string(utf8);
  out.resize(static_cast<std::size_t>(n));
  return out;
}

std::string DecodeText(std::string_view bytes, CodePage page) {
  if (page == CodePage::Utf8) return std::string(bytes);
  Converter conv = Open(page);
  if (!conv) return std::string(bytes);
  UErrorCode status = U_ZERO_ERROR;
  icu::UnicodeString text(bytes.data(), static_cast<int32_t>(bytes.size()), conv.get(), status);
  if (U_FAILURE(status)) return std::string(bytes);
  std::string out;
  text.toUTF8String(out);
  return out;
}

}  // namespace kv::tarvix
