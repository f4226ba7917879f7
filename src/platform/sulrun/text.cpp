#include "platform/sulrun/text.h"

#include <QLocale>
#include <unicode/unistr.h>

#include <vector>

#include "platform/runtime/utf8.h"

namespace kv::sulrun {
namespace {

// The characters of `text` (UTF-8 sequences) appended to `chars`.
void CharactersInto(std::string_view text, std::vector<std::string_view>& chars) {
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n = utf8::OffsetOf(text.substr(i), 1);
    chars.push_back(text.substr(i, n));
    i += n;
  }
}


bool IsBlank(std::string_view c) { return c == " " || c == "\t"; }
bool IsBreak(std::string_view c) { return c == "\r" || c == "\n"; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Remainder modulo 97 of the number written by the decimal digits of `digits`.
int Mod97(std::string_view digits) {
  int r = 0;
  for (char c : digits) r = (r * 10 + (c - '0')) % 97;
  return r;
}

// The digits that stand for a country code in the IBAN check (A = 10 ... Z = 35).
std::string CountryDigits(std::string_view country) {
  std::string out;
  for (char c : country) out += std::to_string(c - 'A' + 10);
  return out;
}

}  // namespace

std::string_view Trimmed(std::string_view text) {
  std::size_t b = 0, e = text.size();
  while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
  while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
  return text.substr(b, e - b);
}

std::string AsciiUpper(std::string_view text) {
  std::string r(text);
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return r;
}

std::string FoldedKey(std::string_view text) {
  std::string_view clipped = utf8::Clip(text);
  icu::UnicodeString u = icu::UnicodeString::fromUTF8(icu::StringPiece(clipped.data(), static_cast<int32_t>(clipped.size())));
  u.foldCase();
  std::string out;
  u.toUTF8String(out);
  return out;
}

std::string POBIERZSYSTEMLISTSEPARATOR() {
  return QLocale().decimalPoint() == QStringLiteral(",") ? ";" : ",";
}

std::string PODZIELLINIE(std::string_view text, std::int32_t& position, std::int32_t width) {
  if (position < 1 || width < 1) {
    position = 0;
    return {};
  }
  // A list's lines wrap their texts a piece at a time: the characters' list is the thread's own,
  // kept between calls rather than allocated for each piece.
  thread_local std::vector<std::string_view> chars;
  chars.clear();
  CharactersInto(text, chars);
  const std::size_t n = chars.size();
  auto restIsEmpty = [&](std::size_t from) {
    for (std::size_t i = from; i < n; ++i)
      if (!IsBlank(chars[i]) && !IsBreak(chars[i])) return false;
    return true;
  };
  auto join = [&](std::size_t from, std::size_t to) {  // [from, to) without trailing blanks
    while (to > from && IsBlank(chars[to - 1])) --to;
    if (to <= from) return std::string();
    // The characters are pieces of `text` one after the other.
    return std::string(chars[from].data(), static_cast<std::size_t>(chars[to - 1].data() + chars[to - 1].size() - chars[from].data()));
  };

  std::size_t start = static_cast<std::size_t>(position) - 1;
  while (start < n && IsBlank(chars[start])) ++start;
  if (start >= n || restIsEmpty(start)) {
    position = 0;
    return {};
  }

  std::size_t lineEnd = start;
  while (lineEnd < n && !IsBreak(chars[lineEnd])) ++lineEnd;
  const std::size_t w = static_cast<std::size_t>(width);

  std::string piece;
  std::size_t used;  // index after the last character used up
  std::size_t clippedEnd = lineEnd;
  while (clippedEnd > start && IsBlank(chars[clippedEnd - 1])) --clippedEnd;
  if (clippedEnd - start <= w) {
    piece = join(start, lineEnd);
    used = lineEnd;
    if (used < n) {  // the line break: CR LF counts as one
      if (chars[used] == "\r" && used + 1 < n && chars[used + 1] == "\n") ++used;
      ++used;
    }
  } else if (IsBlank(chars[start + w])) {
    piece = join(start, start + w);
    used = start + w + 1;
  } else {
    std::size_t cut = start + w;
    while (cut > start && !IsBlank(chars[cut - 1])) --cut;
    if (cut > start) {  // break at the blank before the word that does not fit
      piece = join(start, cut - 1);
      used = cut;
    } else {  // one word longer than the width
      piece = join(start, start + w);
      used = start + w;
    }
  }
  position = restIsEmpty(used) ? 0 : static_cast<std::int32_t>(used);
  return piece;
}

std::string REPLACEPROC2(std::string_view text, std::string_view find, std::string_view replacement) {
  if (find.empty()) return std::string(text);
  std::string out;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find(find, from)) != std::string_view::npos; from = at + find.size()) {
    out.append(text.substr(from, at - from));
    out.append(replacement);
  }
  out.append(text.substr(from));
  return out;
}

std::string REPLACEPROC(std::string_view text, std::string_view find, std::string_view replacement) {
  return REPLACEPROC2(text, find, replacement);
}

std::string NIPUE(std::string_view taxId, std::string_view countrySymbol, std::uint8_t euForm) {
  std::string_view id = Trimmed(taxId);
  if (id.empty() || euForm != 1) return std::string(id);
  std::string compact;
  for (char c : id)
    if (c != ' ' && c != '-' && c != '.' && c != '\t') compact += c;
  compact = AsciiUpper(compact);
  if (compact.size() >= 2 && IsLetter(compact[0]) && IsLetter(compact[1])) return compact;
  std::string country = AsciiUpper(Trimmed(countrySymbol));
  if (country.empty()) country = "PL";
  if (country == "GR") country = "EL";
  return country + compact;
}

std::string IBAN_KONWERSJA(std::string_view account, std::string_view country) {
  std::string code = AsciiUpper(Trimmed(country));
  if (code.size() != 2 || !IsLetter(code[0]) || !IsLetter(code[1])) return {};
  std::string compact;
  for (char c : account)
    if (c != ' ' && c != '-' && c != '\t') compact += c;
  compact = AsciiUpper(compact);
  if (compact.compare(0, 2, code) == 0) compact.erase(0, 2);
  for (char c : compact)
    if (!IsDigit(c)) return {};
  if (compact.size() == 26) {
    // Already with check digits: the number is right when the check comes out as 1.
    if (Mod97(compact.substr(2) + CountryDigits(code) + compact.substr(0, 2)) == 1) return compact;
    return {};
  }
  if (compact.size() != 24) return {};
  int check = 98 - Mod97(compact + CountryDigits(code) + "00");
  std::string digits = std::to_string(check);
  if (digits.size() < 2) digits.insert(0, "0");
  return digits + compact;
}

std::string PODAJADRES(std::string_view street, std::string_view houseNumber, std::string_view flatNumber) {
  std::string line(Trimmed(street));
  std::string_view house = Trimmed(houseNumber);
  std::string_view flat = Trimmed(flatNumber);
  if (!house.empty()) {
    if (!line.empty()) line += ' ';
    line += house;
    if (!flat.empty()) {
      line += '/';
      line += flat;
    }
  } else if (!flat.empty()) {
    if (!line.empty()) line += ' ';
    line += "lok. ";
    line += flat;
  }
  return line;
}

}  // namespace kv::sulrun
