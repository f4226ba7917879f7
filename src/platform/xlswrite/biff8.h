#pragma once
// The records of the spreadsheet format of "Excel 97-2003" (BIFF8): a record is a 2-byte type, a
// 2-byte length and at most 8,224 bytes of data; longer data goes on in CONTINUE records. Texts are
// Unicode strings: a character count, a flags byte (0: one byte a character, the characters
// U+0000-U+00FF; 1: UTF-16 little-endian) and the characters. The shared string table keeps each
// distinct text of the cells once; cells name it by its number.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kv::xlswrite::biff {

// Record types.
enum RecordType : std::uint16_t {
  kDimensions = 0x0200, kBlank = 0x0201, kNumber = 0x0203, kRow = 0x0208, kBof = 0x0809, kEof = 0x000A,
  kCalcCount = 0x000C, kCalcMode = 0x000D, kPrecision = 0x000E, kRefMode = 0x000F, kDelta = 0x0010,
  kIteration = 0x0011, kProtect = 0x0012, kPassword = 0x0013, kHeader = 0x0014, kFooter = 0x0015,
  kWindowProtect = 0x0019, kHorizontalPageBreaks = 0x001B, kDateMode = 0x0022, kLeftMargin = 0x0026,
  kRightMargin = 0x0027, kTopMargin = 0x0028, kBottomMargin = 0x0029, kPrintHeaders = 0x002A,
  kPrintGridLines = 0x002B, kFont = 0x0031, kWindow1 = 0x003D, kContinue = 0x003C, kBackup = 0x0040,
  kCodePage = 0x0042, kDefColWidth = 0x0055, kSaveRecalc = 0x005F, kColInfo = 0x007D, kGuts = 0x0080,
  kWsBool = 0x0081, kGridSet = 0x0082, kHCenter = 0x0083, kVCenter = 0x0084, kBoundSheet = 0x0085,
  kCountry = 0x008C, kHideObj = 0x008D, kSetup = 0x00A1, kBookBool = 0x00DA, kXf = 0x00E0, kSst = 0x00FC,
  kLabelSst = 0x00FD, kExtSst = 0x00FF, kDefaultRowHeight = 0x0225, kWindow2 = 0x023E, kStyle = 0x0293,
  kFormat = 0x041E,
};

inline constexpr std::size_t kMaxData = 8224;       // data bytes of one record
inline constexpr std::size_t kMaxCellText = 32767;  // characters of a cell's text

void Put8(std::string& s, std::uint8_t v);
void Put16(std::string& s, std::uint16_t v);
void Put32(std::string& s, std::uint32_t v);
void PutDouble(std::string& s, double v);

// UTF-8 text as UTF-16 (invalid bytes as U+FFFD).
std::u16string Utf16(std::string_view utf8);

// A string with a 2-byte (`shortCount` false) or 1-byte character count, flags and characters; cut
// to the count's capacity.
std::string UnicodeString(std::u16string_view text, bool shortCount = false);

// The record `type` with `data`, split into CONTINUE records past 8,224 bytes.
std::string MakeRecord(std::uint16_t type, std::string_view data);

// The shared string table of a workbook: each distinct text once, in the order first used.
class SharedStrings {
 public:
  // The number of `text` in the table (added when new); counts one use.
  std::uint32_t Use(std::string_view utf8);
  std::uint32_t Unique() const { return static_cast<std::uint32_t>(order_.size()); }
  std::uint32_t Uses() const { return uses_; }
  // The SST record with its CONTINUE records and the EXTSST record after it, for a table whose SST
  // record starts at byte `position` of the stream.
  std::string Records(std::uint64_t position) const;

 private:
  std::unordered_map<std::string, std::uint32_t> index_;
  std::vector<const std::string*> order_;
  std::uint32_t uses_ = 0;
};

}  // namespace kv::xlswrite::biff
