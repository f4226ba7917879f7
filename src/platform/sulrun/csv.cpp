/*
 * Turns rows of fields into quoted lines and writes them to a file, remembering the first failure.
 * CsvLine does the formatting and CsvWriter the file: Open resets the state, Row refuses to go on
 * after a failure, and Close gives the final verdict.
 */
#include "platform/sulrun/csv.h"

#include <filesystem>

#include "platform/runtime/codepage.h"
#include "platform/runtime/errors.h"

namespace kv::sulrun {
namespace {

// Whether a spreadsheet would read the field as a formula.
bool LooksLikeFormula(std::string_view f) {
  if (f.empty()) return false;
  switch (f[0]) {
    case '=': case '+': case '@': case '\t': case '\r': return true;
    // A lone "-", "-12,50" and "-,5" pass as they are, while "-A1" counts as a formula.
    case '-': return f.size() > 1 && !(f[1] >= '0' && f[1] <= '9') && f[1] != ',' && f[1] != '.';
    default: return false;
  }
}

}  // namespace

std::string CsvLine(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i) line += ';';
    line += '"';
    // The apostrophe goes inside the quotes: =A1 is written as "'=A1".
    if (LooksLikeFormula(fields[i])) line += '\'';
    for (char c : fields[i]) {
      if (c == '"') line += '"';
      line += c;
    }
    line += '"';
  }
  return line + "\r\n";
}

// Closes a file left open, but its result is lost here; call Close to learn of a failure.
CsvWriter::~CsvWriter() {
  if (out_.is_open()) Close();
}

bool CsvWriter::Open(const std::string& path) {
  if (out_.is_open()) Close();
  path_ = path;
  rows_ = 0;
  failed_ = false;
  out_.open(path, std::ios::binary | std::ios::trunc);
  if (!out_) {
    SetError(kErrAccessDenied, "Nie można utworzyć pliku " + path + ".", path);
    return false;
  }
  ClearError();
  return true;
}

bool CsvWriter::Row(const std::vector<std::string>& fields) {
  if (!out_.is_open() || failed_) return false;
  const std::string bytes = runtime::ToCodePage(CsvLine(fields), runtime::CodePage::Windows1250);
  out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out_) {
    failed_ = true;
    SetError(kErrAccessDenied, "Nie można zapisać pliku " + path_ + " (brak miejsca na dysku?).", path_);
    return false;
  }
  ++rows_;
  return true;
}

bool CsvWriter::Close() {
  if (!out_.is_open()) return !failed_;
  // Flushing first brings out errors of bytes still buffered, before the file is judged whole.
  out_.flush();
  if (!out_) failed_ = true;
  out_.close();
  if (failed_) {
    std::error_code ec;
    // The error code form does not throw, which matters because the destructor comes through here.
    std::filesystem::remove(path_, ec);
    SetError(kErrAccessDenied, "Nie można zapisać pliku " + path_ + ".", path_);
    return false;
  }
  return true;
}

}  // namespace kv::sulrun
