#pragma once
// An .xls workbook read back by an independent reader (tests/support/xls_read.py over python3-xlrd,
// with a small reader of the records xlrd leaves out): what a person opening it would see.
#include <QJsonArray>
#include <QJsonObject>

#include <filesystem>
#include <map>
#include <string>

namespace kvtest {

struct XlsWorkbook {
  QJsonObject json;   // sheets, nrows, ncols, fonts, page_breaks, default_row_height, widths (in
                      // characters by column from 1), records
  std::map<std::pair<int, int>, QJsonObject> cells;  // (row, column) from 1: the cells not empty
  std::string error;  // why it could not be read ("" when read)

  bool ok() const { return error.empty(); }
  // The cell of row `row` and column `column`, both from 1: "t" its kind ("text", "number", "date",
  // "empty"), "v" its value, "bold", "font", "format", "align"; "iso" the day of a date.
  QJsonObject Cell(int row, int column) const;
  // Its value as text: texts as they are, numbers in their shortest form, dates as RRRR-MM-DD.
  std::string Text(int row, int column) const;
  QJsonObject Records() const { return json["records"].toObject(); }
};

XlsWorkbook ReadXls(const std::filesystem::path& file);

}  // namespace kvtest
