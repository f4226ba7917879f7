#pragma once
// File managers of the imported tables: open and close, fetch by key, position on key values and
// read on in key order, insert, update and delete the buffer's record. One file manager per table
// and thread, working on that thread's record buffer:
//
//   using namespace kv::kelda;
//   Access<ADRESY_FIRMY>().Open();
//   ADRFIR.ID_FIRMY = GLO.ID_FIRMY; ADRFIR.RODZAJ = "S"; ADRFIR.DATA_OD = day;
//   Access<ADRESY_FIRMY>().SetAt(ADRSYFIR_IDFIR_DATA);     // SET(key, key)
//   if (Access<ADRESY_FIRMY>().Previous() == 0) ...         // the last address at or before `day`
//
// Every operation answers 0 or the runtime's error code, and leaves the calling thread's error
// status (ERRORCODE(), ERROR() ...) to match: 33 no record (end of file, no current record),
// 35 no row with the key's values, 37 the file is not open, 40 a duplicate key, 47 a key of another
// table, 5 a write to a view, 90 an error of the database driver with its code and text. A failed
// operation leaves the record buffer as it was. Faults (all but 33 and 35) are also reported to the
// error manager attached with SETERRORS.
//
// All SQL the file managers send has bound parameters; it goes to the library's connection
// (db::DefaultConnection), and on SQLite is translated like every other statement.
#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "kelda/tables.h"
#include "platform/kelda/error_manager.h"
#include "platform/kelda/scan.h"

namespace kv::kelda {

class FileManager {
 public:
  explicit FileManager(int table);
  FileManager(const FileManager&) = delete;
  FileManager& operator=(const FileManager&) = delete;

  const TableDef& table() const { return *table_; }

  // Opens the file (a second Open only counts: the file closes with the last Close). Opening
  // checks that the database has the table with every field.
  int Open();
  int Close();
  bool IsOpen() const { return opens_ > 0; }

  // Reads the row whose key fields hold the buffer's values (the first in key order when the key
  // is not unique). 35 when there is none. Fetch reports faults to the error manager; TryFetch
  // reports nothing.
  int Fetch(const Key& key);
  int TryFetch(const Key& key);

  // SET(key): reading starts at the beginning (Next) or the end (Previous) of the key's order.
  int Set(const Key& key);
  // SET(key, key): reading starts at the buffer's values of the key's fields: Next gives the first
  // row at or after them, Previous the last row at or before them ("nearest at or before a date").
  int SetAt(const Key& key);
  // The next or previous row in the order of the last Set. After a row, the other direction gives
  // the row before (after) it; at the end, the other direction gives the last row read.
  int Next();
  int Previous();

  // Writes the buffer: a new row; the row last read (its key as it was read); deletes that row.
  // A field marked `auto` that holds 0 gets its number from the database on Insert.
  int Insert();
  int Update();
  int Delete();
  // CLEAR of the record buffer.
  void Clear();
  // Rows of the table (the runtime's RECORDS); -1 with the error status set when it cannot count.
  long long Records();

  // The error manager that hears of faults of this table, in every thread (nullptr: none).
  void SETERRORS(ErrorManager* errors);
  ErrorManager* errors() const;

  // Makes the row that a view read the current row (for Update and Delete).
  void AdoptCurrent(std::vector<db::Param> key) { current_ = std::move(key); }

 private:
  const TableDef* table_;
  int opens_ = 0;
  Scan scan_;
  int keyOfScan_ = -1;
  std::optional<Position> setAt_;  // SET(key, key) values, until the first row is read
  bool startPending_ = false;       // a Set waits for the first read
  bool pastEnd_ = false;            // the last read reached the end of its direction
  std::optional<std::vector<db::Param>> current_;  // primary key of the row last read or written

  int Fail(int code, std::string message = {});  // sets the status, reports a fault
  int DriverFail(const std::exception& e);
  bool CheckOpen();
  bool CheckKey(const Key& key);
  int Read(int direction);
  int FetchBy(const Key& key, bool report);
  std::vector<db::Param> PrimaryValues() const;
  std::string PrimaryWhere() const;  // "ID = ?" of the primary key's fields
};

// The calling thread's file manager of a table.
FileManager& Access(int table);
FileManager& Access(TableId table);
template <class R>
FileManager& Access() {
  return Access(TableOf<R>::id);
}

// The relation manager of a table: opens and closes the table with its file manager (the data
// library declares no relations between tables that would open others).
class RelationManager {
 public:
  explicit RelationManager(FileManager& file) : file_(file) {}
  int Open() { return file_.Open(); }
  int Close() { return file_.Close(); }
  FileManager& file() { return file_; }

 private:
  FileManager& file_;
};
template <class R>
RelationManager Relate() {
  return RelationManager(Access<R>());
}

// Attaches an error manager to the file manager of every table and result file.
void SetErrorsOfAllTables(ErrorManager* errors);
// SETERRORS by name: a table, view, alias ("KONTRAHENT3") or result file ("VAX"); false when the
// name is unknown.
bool SETERRORS(std::string_view table, ErrorManager* errors);
// Closes every file of the calling thread.
void CloseAllFiles();

// Sets or reads a field of the calling thread's buffer by its name as the product writes it
// ("KON:NAZWA"); "" when done, else the reason (Polish).
std::string SetField(std::string_view name, const Value& value);
std::optional<Value> GetField(std::string_view name);

}  // namespace kv::kelda
