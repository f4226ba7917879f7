/*
 * Turns numbers and texts into the little-endian bytes of BIFF8 records, appending to strings that
 * the caller joins into a stream. UTF-8 input becomes UTF-16 first; then one check per text
 * decides between one and two bytes a character. General records are split at the size limit
 * without regard to their content, while the shared string table does its own splitting, since a
 * text that goes on in the next record needs its flags byte repeated there. The table gathers
 * texts while cells are written and is turned into bytes once its place in the stream is known.
 */
#include "platform/xlswrite/biff8.h"

#include <algorithm>
#include <cstring>

namespace kv::xlswrite::biff {
namespace {

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

// One character above U+00FF makes the whole text two bytes a character: "ó" (U+00F3) stays
// narrow, "zł" becomes wide because of ł (U+0142).
bool Wide(std::u16string_view text) {
  return std::any_of(text.begin(), text.end(), [](char16_t c) { return c > 0xFF; });
}

// At most `units` code units of `text`, never half of a surrogate pair.
std::u16string_view Cut(std::u16string_view text, std::size_t units) {
  if (text.size() <= units) return text;
  // With a limit of 255 and a high surrogate as the 255th unit, 254 units are kept.
  if (units > 0 && IsHighSurrogate(text[units - 1])) --units;
  return text.substr(0, units);
}

void PutCharacters(std::string& s, std::u16string_view text, bool wide) {
  for (char16_t c : text) {
    if (wide) Put16(s, static_cast<std::uint16_t>(c));
    else Put8(s, static_cast<std::uint8_t>(c));
  }
}

// The size is narrowed to 16 bits, so callers pass pieces of at most `kMaxData` bytes.
std::string Header(std::uint16_t type, std::size_t size) {
  std::string h;
  Put16(h, type);
  Put16(h, static_cast<std::uint16_t>(size));
  return h;
}

}  // namespace

void Put8(std::string& s, std::uint8_t v) { s += static_cast<char>(v); }
void Put16(std::string& s, std::uint16_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>(v >> 8);
}
void Put32(std::string& s, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}
// The bits are copied as an integer and written lowest byte first, whatever the machine's byte
// order: 1.0 ends in the bytes F0 3F.
void PutDouble(std::string& s, double v) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  for (int i = 0; i < 8; ++i) s += static_cast<char>((bits >> (8 * i)) & 0xFF);
}

std::u16string Utf16(std::string_view s) {
  std::u16string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length of the sequence, 0 for a byte that can't start one. For "ł"
    // (C5 82) the length is 2, the lead gives 5, and (5 << 6) | 2 is 0x142.
    const std::size_t n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    bool ok = n != 0 && i + n <= s.size();
    for (std::size_t k = 1; ok && k < n; ++k) {
      const auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Just one byte is skipped, so reading resumes at the very next byte and valid text after a
    // broken sequence is kept. A three-byte sequence cut off after two bytes gives two U+FFFD.
    if (!ok || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
      out += u'\uFFFD';
      ++i;
      continue;
    }
    if (cp >= 0x10000) {
      // U+1F600 leaves 0xF600, which splits into D83D and DE00.
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
    i += n;
  }
  return out;
}

std::string UnicodeString(std::u16string_view text, bool shortCount) {
  // Cutting comes before the width check, so a wide character that is cut off doesn't double the
  // size of the rest. The count written is in UTF-16 units, not in characters.
  text = Cut(text, shortCount ? 255 : kMaxCellText);
  const bool wide = Wide(text);
  std::string s;
  if (shortCount) Put8(s, static_cast<std::uint8_t>(text.size()));
  else Put16(s, static_cast<std::uint16_t>(text.size()));
  Put8(s, wide ? 1 : 0);
  PutCharacters(s, text, wide);
  return s;
}

std::string MakeRecord(std::uint16_t type, std::string_view data) {
  std::string out = Header(type, std::min(data.size(), kMaxData));
  out.append(data.substr(0, kMaxData));
  // Empty data gives a header alone, as the loop starts past the first piece. 20,000 bytes give
  // pieces of 8,224, 8,224 and 3,552.
  for (std::size_t at = kMaxData; at < data.size(); at += kMaxData) {
    const std::string_view piece = data.substr(at, kMaxData);
    out += Header(kContinue, piece.size());
    out.append(piece);
  }
  return out;
}

std::uint32_t SharedStrings::Use(std::string_view utf8) {
  ++uses_;
  auto [it, added] = index_.try_emplace(std::string(utf8), static_cast<std::uint32_t>(order_.size()));
  // The pointers lead to the map's own keys, which stay where they are when the map grows, so each
  // text is stored once.
  if (added) order_.push_back(&it->first);
  return it->second;
}

std::string SharedStrings::Records(std::uint64_t position) const {
  // The strings go into the SST record and as many CONTINUE records as they need. A string's
  // count, flags and first character stay in one record; the characters of a longer string may go
  // on in the next one, which then begins with the flags byte again.
  std::vector<std::string> records;
  std::string current;
  Put32(current, uses_);
  Put32(current, Unique());
  // The index after the table names the place of each `perBucket`-th text. This keeps it to at
  // most 128 places: 2,000 texts give 16 a bucket and 125 buckets.
  const std::uint32_t perBucket = std::max<std::uint32_t>(8, Unique() / 128 + 1);
  struct Bucket {
    std::size_t record, offset;
  };
  std::vector<Bucket> buckets;
  auto next = [&] {
    records.push_back(std::move(current));
    current.clear();
  };
  for (std::uint32_t i = 0; i < order_.size(); ++i) {
    const std::u16string whole = Utf16(*order_[i]);
    const std::u16string_view text = Cut(whole, kMaxCellText);
    const bool wide = Wide(text);
    const std::size_t unit = wide ? 2 : 1;
    const std::size_t first = text.empty() ? 0 : (IsHighSurrogate(text[0]) && text.size() > 1 ? 2 : 1);
    // Three bytes are the count and the flags. The bucket's place is taken after this check, since
    // the text may have just moved to the start of a new record.
    if (current.size() + 3 + first * unit > kMaxData) next();
    if (i % perBucket == 0) buckets.push_back({records.size(), current.size()});
    Put16(current, static_cast<std::uint16_t>(text.size()));
    Put8(current, wide ? 1 : 0);
    std::size_t done = 0;
    while (done < text.size()) {
      std::size_t room = (kMaxData - current.size()) / unit;
      std::size_t n = std::min(room, text.size() - done);
      if (n < text.size() - done && n > 0 && IsHighSurrogate(text[done + n - 1])) --n;
      // Nothing fits when the record is full, has one byte left for a wide text, or would take
      // half of a surrogate pair. The new record begins with the flags byte and has room for
      // thousands of characters, so the loop moves on.
      if (n == 0) {
        next();
        Put8(current, wide ? 1 : 0);
        continue;
      }
      PutCharacters(current, text.substr(done, n), wide);
      done += n;
    }
  }
  next();

  std::string out;
  std::vector<std::uint64_t> starts;
  for (std::size_t k = 0; k < records.size(); ++k) {
    starts.push_back(position + out.size());
    out += Header(k == 0 ? kSst : kContinue, records[k].size());
    out += records[k];
  }
  std::string ext;
  Put16(ext, static_cast<std::uint16_t>(perBucket));
  for (const Bucket& b : buckets) {
    // Each place is given twice: from the start of the stream and from the start of its record,
    // both counting the 4-byte header. With the table at 1,000, the first text lies behind the two
    // counts at 1,012 and 12. A wrong `position` would spoil the first number.
    Put32(ext, static_cast<std::uint32_t>(starts[b.record] + 4 + b.offset));
    Put16(ext, static_cast<std::uint16_t>(4 + b.offset));
    Put16(ext, 0);
  }
  out += MakeRecord(kExtSst, ext);
  return out;
}

}  // namespace kv::xlswrite::biff
