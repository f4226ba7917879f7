#pragma once
// Text files of rows for a spreadsheet or another program: one line per row, each field between
// double quotes (a quote inside doubled, so that a separator, a quote or a line break inside a
// field keeps the columns), fields joined by a separator, every line ended by CR LF. The bytes are
// Windows-1250 (a character outside it becomes "?"), with no byte-order mark, or UTF-8 with a
// byte-order mark (the setting [eksport] strona_kodowa = UTF-8, which the caller reads). The file is written
// beside its target and takes the target's place only when complete (platform/runtime/
// replacement_file.h). Every text export of the library writes through this one routine: the
// statement designer's CSV and TXT files and the exports of the lists.
//
//   TextExportFile out;
//   if (out.Create(path, {.separator = ";"}) != TextExportFile::Problem::None) ... out.Error()
//   if (!out.WriteLine({"Nazwa", "Ilość"})) ... out.Error()   // nothing of a failed line stays
//   if (!out.Finish()) ... out.Error()                          // else the file is in place
//
// With `guardFormulas` a field that a spreadsheet would take as a formula (it begins with "=", "+",
// "@", a tab or a carriage return, or with "-" not followed by a digit or a decimal mark) gets an
// apostrophe before it, so that a text typed by one user never runs as a formula for another.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/replacement_file.h"

namespace kv::sulrun {

enum class TextEncoding {
  Windows1250,  // the Polish Windows code page, no byte-order mark
  Utf8,         // UTF-8 with a byte-order mark
};

// The code page of a setting's value (the callers read [eksport] strona_kodowa of the settings
// file, platform/shell/settings.h): "UTF-8" (or "UTF8", any letter case) gives UTF-8; anything else,
// and an empty value, Windows-1250.
TextEncoding TextEncodingNamed(std::string_view name);

struct TextExportFormat {
  std::string separator = ";";  // between fields (any text; the callers give one character)
  TextEncoding encoding = TextEncoding::Windows1250;
  bool guardFormulas = false;
};

// One line of fields, quoted and joined, with its CR LF; UTF-8 (before the code page).
std::string TextExportLine(const std::vector<std::string>& fields, const TextExportFormat& format);

class TextExportFile {
 public:
  using Problem = runtime::ReplacementFile::Problem;

  // Checks the target and creates the new file beside it (its byte-order mark written for UTF-8).
  // Problem::Create: the file cannot be made; Problem::Open: the existing file may not be replaced.
  Problem Create(const std::string& path, TextExportFormat format);
  // Writes one line; false when it could not be written whole (nothing of it stays in the file).
  bool WriteLine(const std::vector<std::string>& fields);
  // Puts the file in its target's place; false when that fails (the target then as it was).
  bool Finish();
  // Removes what was written; the target stays as it was.
  void Abandon() { file_.Abandon(); }

  bool IsOpen() const { return file_.IsOpen(); }
  // Lines written.
  std::int64_t Lines() const { return lines_; }
  const std::string& Error() const { return file_.Error(); }

 private:
  runtime::ReplacementFile file_;
  TextExportFormat format_;
  std::int64_t lines_ = 0;
};

}  // namespace kv::sulrun
