/*
 * Runs SQL statements for a result file and copies their rows, one per Next, into the text fields
 * of its record. SetSql and SetSqlReadOnly go through Run, which leaves the result set in rows_;
 * Next reads it to the end, and a fault, Release or Close drops it. The files belong to the
 * thread, while the error managers are shared by all threads and held in atomics. A driver fault
 * or a surplus of columns sets the error status first and then goes to the manager through Report;
 * a closed file or the end of the rows only sets the status.
 */
#include "platform/kelda/result_file.h"

#include <array>
#include <atomic>

#include "platform/kelda/scan.h"
#include "platform/runtime/errors.h"

namespace kv::kelda {

namespace {

kv::String<kResultFieldWidth>& FieldOf(ResultRecord& r, int index) { return ResultField(r, index); }

std::array<std::atomic<ErrorManager*>, kResultFileCount>& ErrorManagers() {
  static std::array<std::atomic<ErrorManager*>, kResultFileCount> managers{};
  return managers;
}

std::array<std::unique_ptr<ResultFile>, kResultFileCount>& ThreadFiles() {
  thread_local std::array<std::unique_ptr<ResultFile>, kResultFileCount> files;
  return files;
}

}  // namespace

ResultFile::ResultFile(ResultFileId id) : def_(&ResultFileDefinition(id)) {}

kv::String<kResultFieldWidth>* ResultFile::Field(int n) const {
  if (n < 1 || n > def_->fieldCount) return nullptr;
  return &FieldOf(record(), n - 1);
}

void ResultFile::SETERRORS(ErrorManager* errors) {
  // The slot is the distance from the definition of id 0, so the definitions must lie in one
  // array, at most kResultFileCount of them.
  ErrorManagers()[static_cast<std::size_t>(def_ - &ResultFileDefinition(static_cast<ResultFileId>(0)))].store(errors);
}

ErrorManager* ResultFile::errors() const {
  return ErrorManagers()[static_cast<std::size_t>(def_ - &ResultFileDefinition(static_cast<ResultFileId>(0)))].load();
}

int ResultFile::Report(int code) {
  // CurrentError is read here, so callers must set the error status before they call Report.
  if (ErrorManager* e = errors()) e->TakeFileError(CurrentError());
  return code;
}

int ResultFile::TooManyColumns(int columns) {
  SetError(kErrBadRecordDeclaration,
           "Zapytanie daje " + std::to_string(columns) + " kolumn, a plik " + def_->name + " ma " +
               std::to_string(def_->fieldCount) + " pól",
           def_->name);
  return Report(kErrBadRecordDeclaration);
}

void SetErrorsOfAllResultFiles(ErrorManager* errors) {
  for (auto& m : ErrorManagers()) m.store(errors);
}

int ResultFile::Open() {
  open_ = true;
  ClearError();
  return 0;
}

int ResultFile::Close() {
  rows_.reset();
  if (!open_) {
    SetError(kErrFileNotOpen, {}, def_->name);
    return kErrFileNotOpen;
  }
  open_ = false;
  ClearError();
  return 0;
}

void ResultFile::Release() { rows_.reset(); }

int ResultFile::Columns() const { return rows_ ? rows_->columnCount() : 0; }

void ResultFile::Clear() {
  for (int i = 0; i < def_->fieldCount; ++i) FieldOf(record(), i).clear();
}

int ResultFile::SetSql(std::string_view sql, const std::vector<db::Param>& params) { return Run(sql, params, false); }

int ResultFile::SetSqlReadOnly(std::string_view sql) { return Run(sql, {}, true); }

int ResultFile::Run(std::string_view sql, const std::vector<db::Param>& params, bool readOnly) {
  rows_.reset();
  // Set before the statement runs: after a failure the file still counts as open, and Next answers
  // kErrRecordNotAvailable, not kErrFileNotOpen.
  open_ = true;
  auto connection = ConnectionFor(def_->name);
  if (!connection) return Report(kErrDriver);
  try {
    rows_ = readOnly ? connection->queryReadOnly(sql) : connection->query(sql, params);
  } catch (const db::DbError& e) {
    SetDriverError(e.driverCode(), e.what(), def_->name);
    return Report(kErrDriver);
  } catch (const std::exception& e) {
    SetDriverError("ERROR", e.what(), def_->name);
    return Report(kErrDriver);
  }
  if (rows_->columnCount() > def_->fieldCount) {
    int n = rows_->columnCount();
    rows_.reset();
    return TooManyColumns(n);
  }
  ClearError();
  return 0;
}

int ResultFile::Next() {
  if (!open_) {
    SetError(kErrFileNotOpen, {}, def_->name);
    return kErrFileNotOpen;
  }
  try {
    // With result sets of 2, 0 and 1 rows, the third call passes over the empty set and gives the
    // last row; the fourth drops rows_ and leaves the loop. The record then still holds that last
    // row.
    while (rows_) {
      if (rows_->next()) {
        ResultRecord& r = record();
        int columns = rows_->columnCount();
        for (int i = 0; i < def_->fieldCount; ++i) {
          if (i < columns) FieldOf(r, i) = rows_->text(i);
          else FieldOf(r, i).clear();
        }
        ClearError();
        return 0;
      }
      // a statement of several result sets gives their rows one after the other
      if (!rows_->nextResult()) {
        rows_.reset();
      } else if (rows_->columnCount() > def_->fieldCount) {
        int n = rows_->columnCount();
        rows_.reset();
        return TooManyColumns(n);
      }
    }
  } catch (const db::DbError& e) {
    rows_.reset();
    SetDriverError(e.driverCode(), e.what(), def_->name);
    return Report(kErrDriver);
  } catch (const std::exception& e) {
    rows_.reset();
    SetDriverError("ERROR", e.what(), def_->name);
    return Report(kErrDriver);
  }
  SetError(kErrRecordNotAvailable, {}, def_->name);
  return kErrRecordNotAvailable;
}

ResultFile& ResultFileOf(ResultFileId id) {
  // A slot is filled once and not replaced, so the reference stays good until the thread ends.
  auto& slot = ThreadFiles()[static_cast<std::size_t>(id)];
  if (!slot) slot = std::make_unique<ResultFile>(id);
  return *slot;
}

void CloseAllResultFiles() {
  // Closed files are skipped, since Close would leave kErrFileNotOpen in the status.
  for (auto& f : ThreadFiles())
    if (f && f->IsOpen()) f->Close();
}

}  // namespace kv::kelda
