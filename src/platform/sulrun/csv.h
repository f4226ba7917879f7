#pragma once
// Text files of rows for a spreadsheet, in the form a Polish Excel opens by a double click: one
// line per row, fields separated by ";" and each in double quotes (a quote inside doubled), lines
// ended by CR LF, the text in Windows-1250. The browses' export and the statement designer's text
// export both write it.
//
//   CsvWriter csv;
//   if (!csv.Open(path)) ... ERROR() says why
//   csv.Row({"Nazwa", "NIP"});
//   csv.Row({"Hurtownia „Wolt”", "7792345678"});
//   if (!csv.Close()) ...
//
// A field that a spreadsheet would take as a formula (it begins with "=", "+", "@", a tab or a
// carriage return, or with "-" not followed by a digit) gets an apostrophe before it: a text typed
// by one user never runs as a formula on another user's computer. Numbers ("-12,50") stay as they
// are.
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace kv::sulrun {

// One line of fields as written (UTF-8, before the code page), with its CR LF.
std::string CsvLine(const std::vector<std::string>& fields);

class CsvWriter {
 public:
  CsvWriter() = default;
  ~CsvWriter();
  CsvWriter(const CsvWriter&) = delete;
  CsvWriter& operator=(const CsvWriter&) = delete;

  // Creates (or replaces) the file; false with the error status set when it cannot be written.
  bool Open(const std::string& path);
  // Writes one row; false when the file cannot be written any more (the error status set).
  bool Row(const std::vector<std::string>& fields);
  // Closes the file; false when something could not be written (the error status set). A file
  // that could not be written whole is removed.
  bool Close();
  bool IsOpen() const { return out_.is_open(); }
  // Rows written.
  std::int64_t Rows() const { return rows_; }

 private:
  std::ofstream out_;
  std::string path_;
  std::int64_t rows_ = 0;
  bool failed_ = false;
};

}  // namespace kv::sulrun
