#pragma once
// The result files VAX, VAX1 and VAX2: one record of text fields P1 ... P100 (1,000 characters
// each), one field per column of a statement's rows, in the order of its SELECT list. The SQL
// services fill them (EXECSQL, ESQL2), or a procedure sets the file's SQL and reads rows itself:
//
//   using namespace kv::kelda;
//   ResultFile& vax = ResultFileOf(ResultFileId::VAX);
//   if (vax.SetSql("select numer, data from dokument_finansowy") == 0)   // VAX{PROP:SQL} = ...
//     while (vax.Next() == 0) ... VAX.P1, VAX.P2 ...
//   vax.Close();
//
// Each thread has its own three files and records; the three may be read at the same time. A
// statement that gives several result sets (a procedure call) gives their rows one after the
// other. NULL reads as an empty text, numbers as the database layer writes them. Answers: 0,
// 33 after the last row, 90 with the driver's code and text when the statement fails, 47 when it
// (or a later result set of it) gives more columns than the record has fields.
#include <memory>
#include <string_view>
#include <vector>

#include "kelda/tables.h"
#include "platform/kelda/error_manager.h"
#include "platform/db/connection.h"

namespace kv::kelda {

class ResultFile {
 public:
  explicit ResultFile(ResultFileId id);
  ResultFile(const ResultFile&) = delete;
  ResultFile& operator=(const ResultFile&) = delete;

  const ResultFileDef& definition() const { return *def_; }
  ResultRecord& record() const { return *static_cast<ResultRecord*>(def_->buffer()); }

  int Open();
  // Releases the rows and closes the file.
  int Close();
  bool IsOpen() const { return open_; }
  // Runs a statement (opening the file when it is closed); its rows are read with Next.
  int SetSql(std::string_view sql, const std::vector<db::Param>& params = {});
  // The same for a statement that may only read (db::Connection::queryReadOnly): one SELECT that
  // writes nothing; anything else gives 90 with the layer's code READONLY and its reason.
  int SetSqlReadOnly(std::string_view sql);
  // The next row into P1 ... Pn (fields beyond the statement's columns are emptied).
  int Next();
  // Releases the rows of the last statement, the file stays open (CLOSESQL).
  void Release();
  // The number of columns of the current result set, 0 without one.
  int Columns() const;
  // Empties every field.
  void Clear();
  // The field Pn (1-based) of the record; nullptr outside 1 ... fields.
  kv::String<kResultFieldWidth>* Field(int n) const;
  // The error manager that hears of this file's faults (90, 47), in every thread.
  void SETERRORS(ErrorManager* errors);
  ErrorManager* errors() const;

 private:
  const ResultFileDef* def_;
  bool open_ = false;
  std::unique_ptr<db::ResultSet> rows_;
  int Run(std::string_view sql, const std::vector<db::Param>& params, bool readOnly);
  int Report(int code);  // hands a fault to the error manager
  int TooManyColumns(int columns);  // 47: the rows would not fit the record
};

// The calling thread's result file.
ResultFile& ResultFileOf(ResultFileId id);
// Closes the calling thread's three result files.
void CloseAllResultFiles();
// Attaches an error manager to every result file.
void SetErrorsOfAllResultFiles(ErrorManager* errors);

}  // namespace kv::kelda
