/*
 * Builds a workbook of one sheet in the Excel 97-2003 format. Settings, styles and distinct texts
 * are kept in memory, while each cell goes at once as a finished record into a working file, so
 * large sheets need little memory. `CreateXLSFile` must come first, as it clears all earlier
 * settings. `CloseXLSFile` then puts the workbook records, the sheet's head, the copied cells and
 * the sheet's tail into one stream and commits the target. Methods that can fail return false and
 * leave a message in `error_`.
 */
#include "platform/xlswrite/excelwrite.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/xlswrite/compound_file.h"

namespace kv::xlswrite {
namespace {

using namespace biff;

// Two limits are needed because the spreadsheet's 1900 date system counts a 29 February 1900 that
// never was; dates from 1 March on are one number higher.
constexpr DayNumber kFirstOfMarch1900 = 36222;
constexpr DayNumber kFirstOfJanuary1900 = 36163;
constexpr std::uint16_t kFirstCellXf = 16;  // 15 style formats and the default cell format come first
// Counts the formats made for cells, without the 16 that come before them.
constexpr std::size_t kMaxXf = 4000;
// At 6 bytes a break and 2 for the count this makes 6,158 bytes, so the breaks fit in one record.
constexpr std::size_t kMaxPageBreaks = 1026;
// A cell names its font with two bits, which can tell four fonts apart.
constexpr std::size_t kMaxFonts = 4;
constexpr std::u16string_view kSheetName = u"Arkusz1";

// The writer's number formats: the code and, for a format the spreadsheet has built in, its number
// (else the number given to its FORMAT record).
struct NumberFormat {
  const char* code;
  std::uint16_t index;
};
// Callers name a format by its place here, counted from 1: 13 is "dd.mm.yyyy" with index 168.
// Moving an entry would change the look of cells written with the old number.
constexpr NumberFormat kFormats[] = {
    {"General", 0},           {"0", 1},           {"0.00", 2},         {"#,##0", 3},
    {"#,##0.00", 4},          {"0%", 9},          {"0.00%", 10},       {"0.00E+00", 11},
    {"#,##0\\ \"zł\"", 164},  {"#,##0.00\\ \"zł\"", 165}, {"hh:mm", 166}, {"hh:mm:ss", 167},
    {"dd.mm.yyyy", 168},      {"dd.mm.yyyy\\ hh:mm", 169}, {"@", 49},
};
constexpr std::size_t kFormatCount = sizeof kFormats / sizeof kFormats[0];
// Numbers outside the table give General, so a caller needs no check of its own.
const NumberFormat& FormatOf(std::uint8_t number) {
  return number >= 1 && number <= kFormatCount ? kFormats[number - 1] : kFormats[0];
}

std::string Record(std::uint16_t type, std::string_view data) { return MakeRecord(type, data); }
std::string Record16(std::uint16_t type, std::uint16_t value) {
  std::string d;
  Put16(d, value);
  return Record(type, d);
}
std::string RecordDouble(std::uint16_t type, double value) {
  std::string d;
  PutDouble(d, value);
  return Record(type, d);
}

std::string Bof(std::uint16_t kind) {
  std::string d;
  Put16(d, 0x0600);  // BIFF8
  Put16(d, kind);    // 0x0005 workbook globals, 0x0010 worksheet
  Put16(d, 0x0DBB);  // build
  Put16(d, 0x07CC);  // year
  Put32(d, 0);       // file history
  Put32(d, 6);       // lowest version that reads it
  return Record(kBof, d);
}

// A format record (XF) of 20 bytes.
std::string Xf(std::uint16_t font, std::uint16_t format, std::uint16_t protection, std::uint8_t alignment,
               std::uint8_t used, std::uint32_t borders, std::uint32_t fill, std::uint16_t colours) {
  std::string d;
  Put16(d, font);
  Put16(d, format);
  Put16(d, protection);
  Put8(d, alignment);
  Put8(d, 0);  // rotation
  Put8(d, 0);  // indent, shrink, reading order
  Put8(d, used);
  Put32(d, borders);
  Put32(d, fill);
  Put16(d, colours);
  return Record(kXf, d);
}

// The working file of the cell records: in the target's folder, else in the temporary folder; it
// has no name and goes with its last descriptor.
std::FILE* WorkingFile(const std::string& target) {
  int fd = ::open(std::filesystem::path(target).parent_path().c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd < 0) {
    const char* dir = std::getenv("TMPDIR");
    std::string pattern = std::string(dir && *dir ? dir : "/tmp") + "/kolvantera-xls.XXXXXX";
    fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    // Removing the name right after opening gives the fallback file the same property as the first
    // kind: it vanishes when closed, also if the program ends early.
    if (fd >= 0) ::unlink(pattern.c_str());
  }
  if (fd < 0) return nullptr;
  std::FILE* f = ::fdopen(fd, "w+b");
  // The descriptor belongs to the stream only once `fdopen` succeeds; until then it must be closed
  // here.
  if (!f) ::close(fd);
  return f;
}

}  // namespace

EXCELWRITE::EXCELWRITE() = default;
// A workbook that was never closed is abandoned together with its working file.
EXCELWRITE::~EXCELWRITE() { Reset(); }

// Returns false so that a caller can store the message and leave in one statement. A later
// successful setting doesn't clear the message.
bool EXCELWRITE::Fail(std::string text) {
  error_ = std::move(text);
  return false;
}

// Leaves `error_` alone, so a message outlives the clearing. Text still needed from `target_` is
// copied before the call, as the callers in `CloseXLSFile` do. The default row height of 255 is in
// twentieths of a point, that is 12.75 points.
void EXCELWRITE::Reset() {
  target_.Abandon();
  if (cells_) std::fclose(cells_);
  cells_ = nullptr;
  cellBytes_ = 0;
  strings_ = {};
  fonts_.clear();
  styles_.clear();
  pageBreaks_.clear();
  rowHeights_.clear();
  columnWidths_.clear();
  header_.clear();
  footer_.clear();
  margins_ = {};
  defaultRowHeight_ = 255;
  gridLines_ = protect_ = allFormats_ = false;
  firstRow_ = lastRow_ = 0;
  firstColumn_ = lastColumn_ = 0;
  anyCell_ = false;
}

void EXCELWRITE::Construct() {
  Reset();
  error_.clear();
}

double EXCELWRITE::ExcelDate(DayNumber day, TimeNumber time) const {
  if (day < kFirstOfJanuary1900) return 0;
  // 1 January 1900 (36163) gives 1 and 1 March 1900 (36222) gives 61; 60 is the day that never
  // was. The time counts hundredths of a second from 1, with 0 for no time, so noon is 4,320,001
  // and adds 0.5. Days before 1900 give 0 whatever the time.
  const double whole = day >= kFirstOfMarch1900 ? day - 36161 : day - 36162;
  return time > 0 ? whole + (time - 1) / 8640000.0 : whole;
}

// If the working file can't be made, the target just begun is abandoned, so a failed call leaves
// nothing open.
bool EXCELWRITE::CreateXLSFile(std::string_view file) {
  Reset();
  error_.clear();
  if (target_.Create(std::string(file)) != runtime::ReplacementFile::Problem::None) return Fail(target_.Error());
  cells_ = WorkingFile(target_.Target());
  if (!cells_) {
    target_.Abandon();
    return Fail("Nie można utworzyć pliku roboczego arkusza: " + runtime::FileErrorText(errno) + ".");
  }
  return true;
}

bool EXCELWRITE::InsertPageBreak(std::int32_t row) {
  // The last row is refused too, because no row follows it to begin a new page.
  if (row < 1 || row >= static_cast<std::int32_t>(kMaxRows)) return Fail("Podział strony po wierszu " + std::to_string(row) + " jest poza arkuszem.");
  const auto r = static_cast<std::uint32_t>(row);
  // A break set twice counts as success and is kept once. The insertion below keeps the list in
  // ascending order, the order in which it is written.
  if (std::find(pageBreaks_.begin(), pageBreaks_.end(), r) != pageBreaks_.end()) return true;
  if (pageBreaks_.size() >= kMaxPageBreaks) return Fail("Arkusz mieści najwyżej 1026 podziałów stron.");
  pageBreaks_.insert(std::upper_bound(pageBreaks_.begin(), pageBreaks_.end(), r), r);
  return true;
}

void EXCELWRITE::PrintGridLines(std::uint8_t print) { gridLines_ = print != 0; }
void EXCELWRITE::ProtectSpreadsheet(std::uint8_t protect) { protect_ = protect != 0; }

// Heights are stored in twentieths of a point: 15 points give 300. The upper limit gives 8,180.
bool EXCELWRITE::SetDefaultRowHeight(std::int16_t points) {
  if (points < 1 || points > 409) return Fail("Wysokość wiersza " + std::to_string(points) + " pkt jest poza zakresem 1-409.");
  defaultRowHeight_ = static_cast<std::uint16_t>(points * 20);
  return true;
}

// The order of the calls numbers the fonts: the first is 0, the workbook's default and the one
// used for cells that name a font never set.
bool EXCELWRITE::SetFont(std::string_view name, std::int16_t size, std::int32_t style) {
  if (fonts_.size() >= kMaxFonts) return Fail("Arkusz przyjmuje najwyżej cztery czcionki.");
  if (size < 1 || size > 409) return Fail("Rozmiar czcionki " + std::to_string(size) + " jest poza zakresem 1-409.");
  fonts_.push_back({std::string(name.empty() ? "Arial" : name), size, style});
  return true;
}

void EXCELWRITE::SetFooter(std::string_view text) { footer_ = text; }
void EXCELWRITE::SetHeader(std::string_view text) { header_ = text; }

bool EXCELWRITE::SetMargin(std::int32_t which, double inches) {
  // Written as a negated range so that a NaN, which fails both comparisons, is refused as well.
  if (!(inches >= 0 && inches < 49)) return Fail("Margines musi mieć od 0 do 49 cali.");
  switch (which) {
    case kLeftMargin: margins_.left = inches; return true;
    case kRightMargin: margins_.right = inches; return true;
    case kTopMargin: margins_.top = inches; return true;
    case kBottomMargin: margins_.bottom = inches; return true;
    default: return Fail("Nieznany margines " + std::to_string(which) + " (38 lewy, 39 prawy, 40 górny, 41 dolny).");
  }
}

// Just sets a flag that is read when the workbook is closed, so it may come before or after the
// cells.
void EXCELWRITE::WriteFormats() { allFormats_ = true; }

// Equal styles share one number, handed out from 16 upwards in the order of first use; the number
// goes into the cell's record at once and can't change later. When the table is full, further new
// styles fall back to format 15: the cell keeps its value but loses its look.
std::uint16_t EXCELWRITE::StyleOf(const CellStyle& style) {
  auto it = styles_.find(style);
  if (it != styles_.end()) return it->second;
  if (styles_.size() >= kMaxXf) return kFirstCellXf - 1;  // the default cell format
  const auto xf = static_cast<std::uint16_t>(kFirstCellXf + styles_.size());
  styles_.emplace(style, xf);
  return xf;
}

// Rows and columns are counted from 1 here and from 0 in the file. All checks come before the
// style and the text are registered, so a refused cell leaves no trace in the tables.
bool EXCELWRITE::WriteValue(std::int32_t kind, std::int32_t font, std::int32_t alignment, std::int32_t protection,
                            std::uint16_t column, std::uint32_t row, const Value& value, std::int32_t format) {
  if (!cells_) return Fail("Nie utworzono pliku arkusza.");
  if (kind != 1 && kind != 2 && kind != 6) return Fail("Nieznany rodzaj komórki " + std::to_string(kind) + ".");
  if (row < 1 || row > kMaxRows || column < 1 || column > kMaxColumns)
    return Fail("Komórka w wierszu " + std::to_string(row) + ", kolumnie " + std::to_string(column) +
                " jest poza arkuszem (wiersze 1-65 536, kolumny 1-256).");
  const auto r = static_cast<std::uint16_t>(row - 1);
  const auto c = static_cast<std::uint16_t>(column - 1);
  CellStyle style;
  // The font number sits in bits 6 and 7: 0, 64, 128 and 192 name fonts 0 to 3.
  style.font = static_cast<std::uint8_t>((font >> 6) & 3);
  if (style.font >= fonts_.size()) style.font = 0;
  style.alignment = static_cast<std::uint8_t>(alignment & 0xFF);
  style.protection = static_cast<std::uint8_t>(protection & (64 | 128));
  style.format = static_cast<std::uint8_t>(format >= 1 && static_cast<std::size_t>(format) <= kFormatCount ? format : 1);
  const std::uint16_t xf = StyleOf(style);

  std::string d;
  Put16(d, r);
  Put16(d, c);
  Put16(d, xf);
  std::string rec;
  // Kind 1 stores the value as a double in the record itself. Kinds 2 and 6 both store text: the
  // record holds the text's number in the shared table, so a repeated text costs 4 bytes a cell.
  if (kind == 1) {
    PutDouble(d, value.toDouble());
    rec = Record(kNumber, d);
  } else {
    Put32(d, strings_.Use(value.toText()));
    rec = Record(kLabelSst, d);
  }
  if (std::fwrite(rec.data(), 1, rec.size(), cells_) != rec.size())
    return Fail("Nie można zapisać pliku roboczego arkusza: " + runtime::FileErrorText(errno) + ".");
  // This must equal the length of the working file, because the size of the whole stream is fixed
  // from it before the cells are copied.
  cellBytes_ += rec.size();
  // The range of used cells has an exclusive end, as the DIMENSIONS record wants it. Cells in B2
  // and D5 give rows 1 to 5 and columns 1 to 4, counted from 0.
  if (!anyCell_) {
    firstRow_ = r;
    lastRow_ = r + 1u;
    firstColumn_ = c;
    lastColumn_ = c + 1;
    anyCell_ = true;
  } else {
    firstRow_ = std::min<std::uint32_t>(firstRow_, r);
    lastRow_ = std::max<std::uint32_t>(lastRow_, r + 1u);
    firstColumn_ = std::min(firstColumn_, c);
    lastColumn_ = std::max<std::uint16_t>(lastColumn_, c + 1);
  }
  return true;
}

bool EXCELWRITE::SetColumnWidth(std::uint16_t firstColumn, std::uint16_t lastColumn, std::uint16_t characters) {
  if (firstColumn < 1 || lastColumn < firstColumn || lastColumn > kMaxColumns)
    return Fail("Kolumny " + std::to_string(firstColumn) + "-" + std::to_string(lastColumn) + " są poza arkuszem.");
  // Widths are stored in 1/256 of a character. 255 gives 65,280, while 256 would no longer fit in
  // 16 bits.
  if (characters > 255) return Fail("Kolumna może mieć najwyżej 255 znaków szerokości.");
  columnWidths_.push_back({static_cast<std::uint16_t>(firstColumn - 1), static_cast<std::uint16_t>(lastColumn - 1),
                           static_cast<std::uint16_t>(characters * 256)});
  return true;
}

// Unlike the default height, 0 is accepted here. A second call for the same row replaces the
// first.
bool EXCELWRITE::SetRowHeight(std::uint32_t row, std::uint16_t points) {
  if (row < 1 || row > kMaxRows) return Fail("Wiersz " + std::to_string(row) + " jest poza arkuszem.");
  if (points > 409) return Fail("Wysokość wiersza " + std::to_string(points) + " pkt jest poza zakresem 0-409.");
  rowHeights_[static_cast<std::uint16_t>(row - 1)] = static_cast<std::uint16_t>(points * 20);
  return true;
}

// Must run after the last cell, since it writes the styles and texts the cells have gathered. The
// record order matters: cells refer to fonts and cell formats by their position among records of
// that type.
std::string EXCELWRITE::Globals() const {
  std::string g = Bof(0x0005);
  g += Record16(kCodePage, 1200);  // UTF-16
  g += Record16(kWindowProtect, 0);
  g += Record16(kProtect, 0);
  g += Record16(kPassword, 0);
  {
    std::string d;
    Put16(d, 0);       // horizontal position
    Put16(d, 0);       // vertical position
    Put16(d, 0x4000);  // width
    Put16(d, 0x2000);  // height
    Put16(d, 0x0038);  // scroll bars and sheet tabs shown
    Put16(d, 0);       // active sheet
    Put16(d, 0);       // first tab shown
    Put16(d, 1);       // sheets selected
    Put16(d, 0x0258);  // width of the tab bar
    g += Record(kWindow1, d);
  }
  g += Record16(kBackup, 0);
  g += Record16(kHideObj, 0);
  g += Record16(kDateMode, 0);  // 1900 date system
  g += Record16(kPrecision, 1);
  g += Record16(kBookBool, 0);

  // Fonts: the ones set (the first is the workbook's default), else Arial 10.
  std::vector<Font> fonts = fonts_;
  if (fonts.empty()) fonts.push_back({"Arial", 10, 0});
  for (const Font& f : fonts) {
    std::string d;
    // The size is in twentieths of a point: 10 points give 200.
    Put16(d, static_cast<std::uint16_t>(f.size * 20));
    // bold and underline also in the flags, where older readers look for them
    Put16(d, static_cast<std::uint16_t>(((f.style & 1) ? 0x0001 : 0) | ((f.style & 2) ? 0x0002 : 0) |
                                        ((f.style & 4) ? 0x0004 : 0) | ((f.style & 8) ? 0x0008 : 0)));
    Put16(d, 0x7FFF);                             // automatic colour
    Put16(d, (f.style & 1) ? 700 : 400);          // weight
    Put16(d, 0);                                  // no super- or subscript
    Put8(d, (f.style & 4) ? 1 : 0);               // underline
    Put8(d, 2);                                   // family: swiss
    Put8(d, 238);                                 // Central European character set
    Put8(d, 0);
    d += UnicodeString(Utf16(f.name), true);
    g += Record(kFont, d);
  }

  // Number formats: the whole table after WriteFormats, else the ones the cells use.
  std::vector<bool> used(kFormatCount + 1, allFormats_);
  for (const auto& [style, xf] : styles_) used[style.format] = true;
  for (std::size_t n = 2; n <= kFormatCount; ++n) {
    const NumberFormat& f = kFormats[n - 1];
    // Formats with an index below 164 are known to the spreadsheet and need no record unless the
    // whole table was asked for. General is left out in both cases, as the loop starts at 2.
    if (!used[n] || (!allFormats_ && f.index < 164)) continue;
    std::string d;
    Put16(d, f.index);
    d += UnicodeString(Utf16(f.code));
    g += Record(kFormat, d);
  }

  // Cell formats: 15 of styles, the default one of cells, then those the cells use.
  const std::uint16_t colours = (65 << 7) | 64;
  g += Xf(0, 0, 0xFFF5, 0x20, 0x00, 0, 0, colours);
  for (int i = 1; i < 15; ++i) g += Xf(0, 0, 0xFFF5, 0x20, 0xF4, 0, 0, colours);
  // This is number 15, the one that columns and cells beyond the style limit refer to. Adding or
  // dropping a record before it would shift the formats of all cells.
  g += Xf(0, 0, 0x0001, 0x20, 0x00, 0, 0, colours);
  std::vector<std::pair<std::uint16_t, CellStyle>> ordered;
  for (const auto& [style, xf] : styles_) ordered.emplace_back(xf, style);
  // `styles_` is searched by style, not by number. Sorting by number puts each record at the
  // position its cells already name; in another order cells would take each other's look.
  std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [xf, s] : ordered) {
    // Cells are locked unless bit 64 is given, and bit 128 hides the formula. Both take effect
    // only while the sheet is protected.
    const std::uint16_t protection = ((s.protection & 64) ? 0 : 0x0001) | ((s.protection & 128) ? 0x0002 : 0);
    // The low three bits choose the horizontal alignment; 6 and 7 are turned into 0, the general
    // one.
    const std::uint8_t horizontal = (s.alignment & 7) <= 5 ? (s.alignment & 7) : 0;
    std::uint32_t borders = 0, fill = 0;
    std::uint16_t cellColours = colours;
    // Bits 8, 16, 32 and 64 ask for a thin line at the left, right, top and bottom. The line
    // styles and the left and right colours share one word, but the top and bottom colours belong
    // to the next one, together with the fill pattern. That is why two of the cases change `fill`.
    if (s.alignment & 8) borders |= 1u | (64u << 16);
    if (s.alignment & 16) borders |= (1u << 4) | (64u << 23);
    if (s.alignment & 32) {
      borders |= 1u << 8;
      fill |= 64u;
    }
    if (s.alignment & 64) {
      borders |= 1u << 12;
      fill |= 64u << 7;
    }
    if (s.alignment & 128) {
      fill |= 1u << 26;  // solid
      cellColours = (65 << 7) | 22;  // silver
    }
    // 0x20 puts the text at the bottom of the cell.
    g += Xf(s.font, FormatOf(s.format).index, protection, static_cast<std::uint8_t>(0x20 | horizontal), 0xFC, borders,
            fill, cellColours);
  }
  {
    std::string d;
    Put16(d, 0x8000);  // built-in style of the first format: Normal
    Put8(d, 0);
    Put8(d, 0xFF);
    g += Record(kStyle, d);
  }
  // The 4 skipped bytes are the record's header, so this is the place of the position field
  // itself.
  const std::size_t sheetOffsetAt = g.size() + 4;
  {
    std::string d;
    Put32(d, 0);  // the sheet's position, set below
    Put8(d, 0);   // visible
    Put8(d, 0);   // worksheet
    d += UnicodeString(kSheetName, true);
    g += Record(kBoundSheet, d);
  }
  {
    std::string d;
    Put16(d, 48);  // Poland
    Put16(d, 48);
    g += Record(kCountry, d);
  }
  // The current length serves as the table's place in the stream, which holds because these
  // records are the first thing in it.
  g += strings_.Records(g.size());
  g += Record(kEof, {});
  const auto position = static_cast<std::uint32_t>(g.size());
  // The sheet starts right after these records, and its position is known only now that the text
  // table has been added. The sheet's head must therefore follow directly in the stream.
  for (int i = 0; i < 4; ++i) g[sheetOffsetAt + i] = static_cast<char>((position >> (8 * i)) & 0xFF);
  return g;
}

// Stands before the cells in the file but is built after them, because the DIMENSIONS and ROW
// records need the final range of used cells.
std::string EXCELWRITE::SheetHead() const {
  std::string s = Bof(0x0010);
  s += Record16(kCalcMode, 1);
  s += Record16(kCalcCount, 100);
  s += Record16(kRefMode, 1);
  s += Record16(kIteration, 0);
  s += RecordDouble(kDelta, 0.001);
  s += Record16(kSaveRecalc, 1);
  s += Record16(kPrintHeaders, 0);
  s += Record16(kPrintGridLines, gridLines_ ? 1 : 0);
  s += Record16(kGridSet, 1);
  {
    std::string d;
    for (int i = 0; i < 4; ++i) Put16(d, 0);
    s += Record(kGuts, d);
  }
  {
    std::string d;
    Put16(d, 0x0001);  // a height of its own, not the font's
    Put16(d, defaultRowHeight_);
    s += Record(kDefaultRowHeight, d);
  }
  s += Record16(kWsBool, 0x04C1);
  if (!pageBreaks_.empty()) {
    std::string d;
    Put16(d, static_cast<std::uint16_t>(pageBreaks_.size()));
    for (std::uint32_t r : pageBreaks_) {
      // The rows set by callers count from 1, those here from 0, so the same number means the next
      // row: a break after row 10 is stored as 10, the eleventh row. It spans columns 0 to 255.
      Put16(d, static_cast<std::uint16_t>(r));  // the first row of the next page
      Put16(d, 0);
      Put16(d, 255);
    }
    s += Record(kHorizontalPageBreaks, d);
  }
  // The text is cut to 255 UTF-16 units. The converted string is a temporary that lives until the
  // end of the statement, long enough for the view into it.
  if (!header_.empty()) s += Record(kHeader, UnicodeString(std::u16string_view(Utf16(header_)).substr(0, 255)));
  if (!footer_.empty()) s += Record(kFooter, UnicodeString(std::u16string_view(Utf16(footer_)).substr(0, 255)));
  s += Record16(kHCenter, 0);
  s += Record16(kVCenter, 0);
  s += RecordDouble(kLeftMargin, margins_.left);
  s += RecordDouble(kRightMargin, margins_.right);
  s += RecordDouble(kTopMargin, margins_.top);
  s += RecordDouble(kBottomMargin, margins_.bottom);
  {
    std::string d;
    Put16(d, 9);    // A4
    Put16(d, 100);  // scale
    Put16(d, 1);    // first page number
    Put16(d, 1);    // fit to one page wide
    Put16(d, 1);    // and one high (when fitting is on)
    Put16(d, 0x0002);  // portrait, pages down then across
    Put16(d, 600);     // resolution
    Put16(d, 600);
    PutDouble(d, 0.5);  // header margin
    PutDouble(d, 0.5);  // footer margin
    Put16(d, 1);        // copies
    s += Record(kSetup, d);
  }
  if (protect_) s += Record16(kProtect, 1);
  s += Record16(kDefColWidth, 8);
  // One record for each `SetColumnWidth` call, in the order of the calls.
  for (const Columns& c : columnWidths_) {
    std::string d;
    Put16(d, c.first);
    Put16(d, c.last);
    Put16(d, c.width);
    Put16(d, 15);  // default cell format
    Put16(d, 0);
    Put16(d, 0);
    s += Record(kColInfo, d);
  }
  {
    std::string d;
    // A sheet without cells gets an empty range of zeros.
    Put32(d, anyCell_ ? firstRow_ : 0);
    Put32(d, anyCell_ ? lastRow_ : 0);
    Put16(d, anyCell_ ? firstColumn_ : 0);
    Put16(d, anyCell_ ? lastColumn_ : 0);
    Put16(d, 0);
    s += Record(kDimensions, d);
  }
  // Rows get a record only when a height was set for them; the others follow the default height.
  // Each carries the column range of the whole sheet, not its own.
  for (const auto& [row, twips] : rowHeights_) {
    std::string d;
    Put16(d, row);
    Put16(d, firstColumn_);
    Put16(d, lastColumn_);
    Put16(d, twips);
    Put16(d, 0);
    Put16(d, 0);
    Put32(d, 0x000F0140);  // a height of its own; the default cell format
    s += Record(kRow, d);
  }
  return s;
}

std::string EXCELWRITE::SheetTail() const {
  std::string s;
  {
    std::string d;
    Put16(d, 0x06B6);  // grid, headings, zeros shown; the sheet selected and active
    Put16(d, 0);       // top row
    Put16(d, 0);       // left column
    Put16(d, 64);      // grid colour: automatic
    Put16(d, 0);
    Put16(d, 0);  // zoom of the page break preview
    Put16(d, 0);  // zoom
    Put32(d, 0);
    s += Record(kWindow2, d);
  }
  s += Record(kEof, {});
  return s;
}

// All parts are built first because the container needs the exact stream size in advance. On
// failures after the first check the object is cleared before the message is stored, so the caller
// has to start again with `CreateXLSFile`.
bool EXCELWRITE::CloseXLSFile() {
  if (!cells_ || !target_.IsOpen()) return Fail("Nie utworzono pliku arkusza.");
  // Cell records may still wait in the stdio buffer, so a full disk can show up here first. The
  // error number is saved because the clean-up may change it.
  if (std::fflush(cells_) != 0) {
    const int e = errno;
    Reset();
    return Fail("Nie można zapisać pliku roboczego arkusza: " + runtime::FileErrorText(e) + ".");
  }
  const std::string globals = Globals();
  const std::string head = SheetHead();
  const std::string tail = SheetTail();
  const std::uint64_t size = globals.size() + head.size() + cellBytes_ + tail.size();

  FileSink sink(target_);
  int readError = 0;
  const bool written = WriteCompoundFile(sink, u"Workbook", size, [&](FileSink& out) {
    if (!out.Write(globals) || !out.Write(head)) return false;
    // Returns to the first cell; stdio also needs such a repositioning between writing and reading
    // the same stream.
    std::rewind(cells_);
    std::string chunk(1 << 16, '\0');
    std::uint64_t left = cellBytes_;
    while (left > 0) {
      // The cells are copied in pieces of at most 64 KB, never loaded as a whole.
      const std::size_t n = std::fread(chunk.data(), 1, std::min<std::uint64_t>(left, chunk.size()), cells_);
      if (n == 0) {
        // The working file ended before all counted bytes were read. EIO stands in when no error
        // number is set, so `readError` is nonzero and the message below names the working file,
        // not the target.
        readError = errno ? errno : EIO;
        return false;
      }
      if (!out.Write(std::string_view(chunk).substr(0, n))) return false;
      left -= n;
    }
    return out.Write(tail);
  });
  if (!written) {
    // Taken before `Reset`, which abandons the target. The text may be empty when no file
    // operation failed, and then the general message is used.
    const std::string why = readError ? "Nie można odczytać pliku roboczego arkusza: " + runtime::FileErrorText(readError) + "."
                                      : target_.Error();
    Reset();
    return Fail(why.empty() ? "Nie można zapisać pliku arkusza." : why);
  }
  // Comes after the last byte has been flushed, so an incomplete workbook is never committed.
  if (!target_.Commit()) {
    const std::string why = target_.Error();
    Reset();
    return Fail(why);
  }
  // The object is empty again and ready for another `CreateXLSFile`; a second close without one
  // fails with a message.
  Reset();
  return true;
}

}  // namespace kv::xlswrite
