#pragma once
// The spreadsheet writer xlswrite (class EXCELWRITE): writes a workbook of one sheet "Arkusz1" in
// the format of "Excel 97-2003" (.xls: BIFF8 records in a compound file), which current spreadsheet
// programs open as a workbook. Texts are Unicode (Polish letters kept); dates are numbers of the
// 1900 date system with a date format.
//
//   xlswrite::EXCELWRITE x;
//   x.Construct();
//   if (!x.CreateXLSFile("/home/ala/eksport.xls")) ... x.Error()
//   x.SetFont("MS Sans Serif", 10, 0); x.SetFont("MS Sans Serif", 10, 1);
//   x.WriteFormats();
//   x.WriteValue(6, 64, 1, 0, 1, 1, "Nazwa", 1);        // A1: a bold caption
//   x.WriteValue(1, 0, 3, 0, 2, 2, 1234.5, 3);          // B2: 1234.50
//   if (!x.CloseXLSFile()) ... x.Error()
//
// Rows and columns count from 1 (row 1 is the sheet's first row): a sheet holds rows 1 to 65,536
// and columns 1 to 256. The file is written beside its target and takes the target's place when
// CloseXLSFile has written it whole; until then, and after any failure, the target stays as it was.
// The writer keeps in memory only the distinct texts of the cells (the workbook's shared string
// table) and what the settings name; cells go to a working file until the workbook is written.
//
// WriteValue(kind, font, alignment, protection, column, row, value, format):
//   kind        1 a number (the value as a number), 2 a text, 6 a caption (a text; the kind of
//               the cells that head columns); other kinds are refused
//   font        the font of the cell: bits 6-7 (0, 64, 128, 192) choose the first to fourth font set
//               by SetFont (the first when fewer were set); the other bits are not used
//   alignment   bits 0-2: 0 by kind (text left, numbers right), 1 left, 2 centred, 3 right, 4 fill,
//               5 justified; bit 3 (8) a left border, 4 (16) right, 5 (32) top, 6 (64) bottom (thin
//               lines); bit 7 (128) grey shading
//   protection  0 the cell locked when the sheet is protected, 64 not locked, 128 its contents
//               hidden (both may be given)
//   format      the number format, from the writer's table (WriteFormats): 1 General, 2 "0",
//               3 "0.00", 4 "#,##0", 5 "#,##0.00", 6 "0%", 7 "0.00%", 8 "0.00E+00",
//               9 "#,##0 zł", 10 "#,##0.00 zł", 11 "hh:mm", 12 "hh:mm:ss", 13 "dd.mm.yyyy",
//               14 "dd.mm.yyyy hh:mm", 15 "@" (text); any other number is General
// A text longer than 32,767 characters is cut there. A date is a number cell with a date format,
// its value from ExcelDate.
//
// SetFont(name, size in points, style): style bits 1 bold, 2 italic, 4 underlined, 8 struck out;
// at most four fonts. SetMargin(which, inches): which is the format's record of the margin, 38
// left, 39 right, 40 top, 41 bottom. InsertPageBreak(row): a page ends after that row (at most
// 1,026 breaks). SetDefaultRowHeight and SetRowHeight take points, SetColumnWidth characters.
// SetHeader and SetFooter take the text of the page's header and footer as the format writes it
// (at most 255 characters; "&P" is the page number, "&&" an ampersand). PrintGridLines(1) prints
// the cell grid; ProtectSpreadsheet(1) protects the sheet (no password).
//
// Every operation that can fail answers false and says why in Error() (Polish).
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/datetime.h"
#include "platform/runtime/replacement_file.h"
#include "platform/runtime/value.h"
#include "platform/xlswrite/biff8.h"

namespace kv::xlswrite {

inline constexpr std::uint32_t kMaxRows = 65536;
inline constexpr std::uint32_t kMaxColumns = 256;

class EXCELWRITE {
 public:
  EXCELWRITE();
  ~EXCELWRITE();
  EXCELWRITE(const EXCELWRITE&) = delete;
  EXCELWRITE& operator=(const EXCELWRITE&) = delete;

  // Starts the writer anew: no file, no cells, every setting at its default.
  void Construct();

  // The spreadsheet's number of a moment given as a day number and a time of the runtime (time 0:
  // midnight), in the 1900 date system: day number - 36161 from 1 March 1900 on (36162 before it);
  // 0 for days before 1 January 1900, which the spreadsheet cannot show.
  double ExcelDate(DayNumber day, TimeNumber time) const;

  // Writes the workbook and puts it in the target's place.
  bool CloseXLSFile();
  // Checks the target and starts a workbook for it (a workbook started before is given up).
  bool CreateXLSFile(std::string_view file);
  bool InsertPageBreak(std::int32_t row);
  void PrintGridLines(std::uint8_t print);
  void ProtectSpreadsheet(std::uint8_t protect);
  bool SetDefaultRowHeight(std::int16_t points);
  bool SetFont(std::string_view name, std::int16_t size, std::int32_t style);
  void SetFooter(std::string_view text);
  void SetHeader(std::string_view text);
  bool SetMargin(std::int32_t which, double inches);
  void WriteFormats();
  bool WriteValue(std::int32_t kind, std::int32_t font, std::int32_t alignment, std::int32_t protection,
                  std::uint16_t column, std::uint32_t row, const Value& value, std::int32_t format);
  bool SetColumnWidth(std::uint16_t firstColumn, std::uint16_t lastColumn, std::uint16_t characters);
  bool SetRowHeight(std::uint32_t row, std::uint16_t points);

  const std::string& Error() const { return error_; }
  // Whether CreateXLSFile started a workbook that CloseXLSFile has not written yet.
  bool IsOpen() const { return target_.IsOpen(); }

 private:
  struct Font {
    std::string name;
    std::int16_t size = 10;
    std::int32_t style = 0;
  };
  struct CellStyle {
    std::uint8_t font = 0, alignment = 0, protection = 0, format = 1;
    auto operator<=>(const CellStyle&) const = default;
  };
  struct Margins {
    double left = 0.75, right = 0.75, top = 1.0, bottom = 1.0;
  };

  runtime::ReplacementFile target_;
  std::FILE* cells_ = nullptr;  // the cell records, in the order written
  std::uint64_t cellBytes_ = 0;
  biff::SharedStrings strings_;
  std::vector<Font> fonts_;
  std::map<CellStyle, std::uint16_t> styles_;  // the cell formats used, by their XF number
  std::vector<std::uint32_t> pageBreaks_;
  std::map<std::uint16_t, std::uint16_t> rowHeights_;  // row (from 0) -> twips
  struct Columns {
    std::uint16_t first, last, width;
  };
  std::vector<Columns> columnWidths_;
  std::string header_, footer_;
  Margins margins_;
  std::uint16_t defaultRowHeight_ = 255;  // twips
  bool gridLines_ = false, protect_ = false, allFormats_ = false;
  std::uint32_t firstRow_ = 0, lastRow_ = 0;  // rows (from 0) that hold cells, lastRow_ one past
  std::uint16_t firstColumn_ = 0, lastColumn_ = 0;
  bool anyCell_ = false;
  std::string error_;

  bool Fail(std::string text);
  void Reset();
  std::uint16_t StyleOf(const CellStyle& style);
  std::string Globals() const;
  std::string SheetHead() const;
  std::string SheetTail() const;
};

}  // namespace kv::xlswrite
