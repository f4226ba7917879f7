/*
 * Writes a compound file with a single stream from front to back, never going back to correct
 * earlier bytes. All sector counts and start numbers are therefore worked out from the stream's
 * size before the header is written, and the parts that follow must come in exactly that order and
 * length. The stream's bytes come from a callback and are counted against the promised size.
 * `FileSink` gathers the pieces and remembers a failure, so a final `Flush` decides whether
 * everything reached the file.
 */
#include "platform/xlswrite/compound_file.h"

#include <vector>

namespace kv::xlswrite {
namespace {

constexpr std::uint32_t kSector = 512;
constexpr std::uint32_t kMiniSector = 64;
constexpr std::uint32_t kMiniCutoff = 4096;
constexpr std::uint32_t kPerSector = kSector / 4;  // sector numbers in a sector
constexpr std::uint32_t kHeaderDifat = 109;        // allocation sectors named in the header

// These values stand in the allocation table in place of a next sector number. `kNoStream` has the
// same value as `kFree` but is used for entry numbers in the directory.
constexpr std::uint32_t kFree = 0xFFFFFFFF;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kFatSector = 0xFFFFFFFD;
constexpr std::uint32_t kDifatSector = 0xFFFFFFFC;
constexpr std::uint32_t kNoStream = 0xFFFFFFFF;

// Pieces of this many bytes or more go to the file directly instead of through the buffer.
constexpr std::size_t kGather = 1 << 16;

void Put16(std::string& s, std::uint16_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>(v >> 8);
}
void Put32(std::string& s, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Rounds the quotient up: 4,097 bytes take 9 sectors of 512, and 0 bytes take none.
std::uint64_t Ceil(std::uint64_t a, std::uint64_t b) { return (a + b - 1) / b; }

// A directory entry of 128 bytes.
std::string Entry(std::u16string_view name, std::uint8_t type, std::uint32_t child, std::uint32_t start,
                  std::uint64_t size) {
  std::string e;
  e.reserve(128);
  if (type != 0) {
    for (char16_t c : name.substr(0, 31)) Put16(e, static_cast<std::uint16_t>(c));
  }
  // A name of at most 31 units leaves at least one zero unit in the 64 bytes. The length that
  // follows is in bytes and counts that zero: "Workbook" gives (8 + 1) × 2 = 18.
  e.resize(64, '\0');
  Put16(e, type != 0 ? static_cast<std::uint16_t>((std::min<std::size_t>(name.size(), 31) + 1) * 2) : 0);
  e += static_cast<char>(type);
  e += static_cast<char>(type != 0 ? 1 : 0);  // black
  Put32(e, kNoStream);                        // left sibling
  Put32(e, kNoStream);                        // right sibling
  Put32(e, child);
  e.append(16, '\0');  // class id
  Put32(e, 0);         // state bits
  e.append(16, '\0');  // creation and modification times
  Put32(e, type != 0 ? start : 0);
  Put32(e, static_cast<std::uint32_t>(size));
  Put32(e, 0);
  return e;
}

// Sector numbers, padded with `fill` to whole sectors.
std::string Table(const std::vector<std::uint32_t>& entries, std::uint32_t fill) {
  std::string s;
  s.reserve(Ceil(entries.size(), kPerSector) * kSector);
  for (std::uint32_t v : entries) Put32(s, v);
  while (s.size() % kSector != 0) Put32(s, fill);
  return s;
}

// For first 5 and count 3 the entries are 5 → 6, 6 → 7 and 7 → end of chain. A count of 0 leaves
// the table as it is.
void Chain(std::vector<std::uint32_t>& table, std::uint32_t first, std::uint32_t count) {
  for (std::uint32_t i = 0; i < count; ++i) table[first + i] = i + 1 < count ? first + i + 1 : kEndOfChain;
}

}  // namespace

bool FileSink::Write(std::string_view bytes) {
  if (failed_) return false;
  written_ += bytes.size();
  // Waiting bytes go out before a large piece is written directly, which keeps the order of the
  // bytes. `written_` has already grown by then: it counts what was handed in, including bytes
  // still in the buffer.
  if (buffer_.size() + bytes.size() > kGather && !Flush()) return false;
  if (bytes.size() >= kGather) {
    if (!file_.Write(bytes)) failed_ = true;
    return !failed_;
  }
  buffer_.append(bytes);
  return true;
}

bool FileSink::Zeros(std::uint64_t count) {
  static const std::string zeros(kSector, '\0');
  while (count > 0) {
    const std::uint64_t n = std::min<std::uint64_t>(count, zeros.size());
    if (!Write(std::string_view(zeros).substr(0, n))) return false;
    count -= n;
  }
  return true;
}

// The buffer is emptied even when the write fails. From then on all calls return false and write
// nothing more.
bool FileSink::Flush() {
  if (failed_) return false;
  if (!buffer_.empty() && !file_.Write(buffer_)) failed_ = true;
  buffer_.clear();
  return !failed_;
}

bool WriteCompoundFile(FileSink& out, std::u16string_view name, std::uint64_t size,
                       const std::function<bool(FileSink&)>& writeStream) {
  const bool mini = size < kMiniCutoff;
  // Sectors in file order: the stream (or the mini stream and its table), the directory, the
  // allocation table, the further lists of allocation sectors.
  const std::uint32_t miniSectors = mini ? static_cast<std::uint32_t>(Ceil(size, kMiniSector)) : 0;
  // A stream of 1,000 bytes takes 16 mini sectors, which fill 1,024 bytes and so 2 sectors. One of
  // 10,000 bytes takes 20 sectors directly.
  const std::uint32_t streamSectors =
      static_cast<std::uint32_t>(mini ? Ceil(std::uint64_t(miniSectors) * kMiniSector, kSector) : Ceil(size, kSector));
  const std::uint32_t miniFatSectors = mini && miniSectors > 0 ? static_cast<std::uint32_t>(Ceil(miniSectors, kPerSector)) : 0;
  const std::uint32_t directorySectors = 1;
  std::uint32_t fat = 1, difat = 0;
  // The allocation table has entries for its own sectors too, so its size depends on itself and is
  // worked out again until it stays the same. A stream of 127 sectors with the directory and one
  // allocation sector makes 129, more than the 128 one sector can hold; the second round finds 2
  // for a total of 130.
  for (;;) {
    const std::uint64_t total = std::uint64_t(streamSectors) + miniFatSectors + directorySectors + fat + difat;
    const auto fat2 = static_cast<std::uint32_t>(Ceil(total, kPerSector));
    const std::uint32_t difat2 = fat2 > kHeaderDifat ? static_cast<std::uint32_t>(Ceil(fat2 - kHeaderDifat, kPerSector - 1)) : 0;
    if (fat2 == fat && difat2 == difat) break;
    fat = fat2;
    difat = difat2;
  }
  const std::uint32_t miniFatStart = streamSectors;
  const std::uint32_t directoryStart = miniFatStart + miniFatSectors;
  const std::uint32_t fatStart = directoryStart + directorySectors;
  const std::uint32_t difatStart = fatStart + fat;

  // Entries past the last sector of the file stay free, which fills up the last allocation sector.
  std::vector<std::uint32_t> table(std::size_t(fat) * kPerSector, kFree);
  Chain(table, 0, streamSectors);
  Chain(table, miniFatStart, miniFatSectors);
  Chain(table, directoryStart, directorySectors);
  for (std::uint32_t i = 0; i < fat; ++i) table[fatStart + i] = kFatSector;
  for (std::uint32_t i = 0; i < difat; ++i) table[difatStart + i] = kDifatSector;

  // Header.
  std::string h;
  h.reserve(kSector);
  h += std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  h.append(16, '\0');
  Put16(h, 0x003E);  // minor version
  Put16(h, 0x0003);  // major version: 512-byte sectors
  Put16(h, 0xFFFE);  // little-endian
  Put16(h, 9);       // sector size 2^9
  Put16(h, 6);       // mini sector size 2^6
  h.append(6, '\0');
  Put32(h, 0);  // directory sectors (0 in version 3)
  Put32(h, fat);
  Put32(h, directoryStart);
  Put32(h, 0);  // transactions
  Put32(h, kMiniCutoff);
  Put32(h, miniFatSectors ? miniFatStart : kEndOfChain);
  Put32(h, miniFatSectors);
  Put32(h, difat ? difatStart : kEndOfChain);
  Put32(h, difat);
  for (std::uint32_t i = 0; i < kHeaderDifat; ++i) Put32(h, i < fat ? fatStart + i : kFree);
  if (!out.Write(h)) return false;

  // The stream.
  const std::uint64_t before = out.Written();
  if (!writeStream(out)) return false;
  // The header has already named the sectors behind the stream, so one byte more or less would put
  // them all in the wrong place.
  if (out.Written() - before != size) return false;
  // Fills the last sector. For a small stream this covers the rest of its last mini sector as
  // well: 1,000 bytes get 24 zeros.
  if (!out.Zeros(std::uint64_t(streamSectors) * kSector - size)) return false;

  // The mini stream's table.
  if (miniFatSectors) {
    std::vector<std::uint32_t> miniTable(miniSectors, kFree);
    Chain(miniTable, 0, miniSectors);
    if (!out.Write(Table(miniTable, kFree))) return false;
  }

  // The directory: the root entry (holding the mini stream), the stream, two unused entries.
  std::string d;
  // The root is entry 0 and names entry 1, the stream, as its child. For a small stream the root's
  // size is in whole mini sectors (1,024 for 1,000 bytes), while the stream's own entry keeps the
  // exact size.
  d += Entry(u"Root Entry", 5, 1, mini && miniSectors ? 0 : kEndOfChain, mini ? std::uint64_t(miniSectors) * kMiniSector : 0);
  d += Entry(name, 2, kNoStream, mini ? 0 : (streamSectors ? 0 : kEndOfChain), size);
  // Four entries of 128 bytes make up the one sector counted for the directory.
  d += Entry({}, 0, kNoStream, 0, 0);
  d += Entry({}, 0, kNoStream, 0, 0);
  if (!out.Write(d)) return false;

  if (!out.Write(Table(table, kFree))) return false;

  // Allocation sectors past the first 109: 127 a sector, then the next such sector.
  if (difat) {
    std::vector<std::uint32_t> list;
    for (std::uint32_t s = 0; s < difat; ++s) {
      for (std::uint32_t i = 0; i < kPerSector - 1; ++i) {
        // The numbers go on where the header's list stops: the first list sector begins with
        // allocation sector 109, the second with 236.
        const std::uint32_t n = kHeaderDifat + s * (kPerSector - 1) + i;
        list.push_back(n < fat ? fatStart + n : kFree);
      }
      list.push_back(s + 1 < difat ? difatStart + s + 1 : kEndOfChain);
    }
    if (!out.Write(Table(list, kFree))) return false;
  }
  return out.Flush();
}

}  // namespace kv::xlswrite
