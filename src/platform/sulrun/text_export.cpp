/*
 * Turns rows of UTF-8 fields into quoted lines and writes them through a replacement file. Create
 * comes first because it stores the format each WriteLine uses; Finish then commits the file, or
 * Abandon drops it.
 */
#include "platform/sulrun/text_export.h"

#include "platform/runtime/codepage.h"
#include "platform/sulrun/text.h"

namespace kv::sulrun {
namespace {

// Whether a spreadsheet would read the field as a formula.
bool LooksLikeFormula(std::string_view f) {
  if (f.empty()) return false;
  switch (f[0]) {
    case '=':
    case '+':
    case '@':
    case '\t':
    case '\r': return true;
    // "-5", "-,5" and a lone "-" stay as they are, while "-A1" counts as a formula.
    case '-': return f.size() > 1 && !(f[1] >= '0' && f[1] <= '9') && f[1] != ',' && f[1] != '.';
    default: return false;
  }
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

TextEncoding TextEncodingNamed(std::string_view name) {
  const std::string upper = AsciiUpper(Trimmed(name));
  return upper == "UTF-8" || upper == "UTF8" ? TextEncoding::Utf8 : TextEncoding::Windows1250;
}

std::string TextExportLine(const std::vector<std::string>& fields, const TextExportFormat& format) {
  // Room for CR LF, then per field two quotes, a possible apostrophe and a separator: "a" and "b"
  // joined by ";" reserve 12 bytes and use 9. Doubled quotes can exceed this, and the string then
  // grows.
  std::size_t size = 2;
  for (const auto& f : fields) size += f.size() + 3 + format.separator.size();
  std::string line;
  line.reserve(size);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i) line += format.separator;
    line += '"';
    // The apostrophe goes inside the quotes, as part of the field's content.
    if (format.guardFormulas && LooksLikeFormula(fields[i])) line += '\'';
    for (char c : fields[i]) {
      if (c == '"') line += '"';
      line += c;
    }
    line += '"';
  }
  line += "\r\n";
  return line;
}

TextExportFile::Problem TextExportFile::Create(const std::string& path, TextExportFormat format) {
  format_ = std::move(format);
  lines_ = 0;
  const Problem p = file_.Create(path);
  if (p != Problem::None) return p;
  if (format_.encoding == TextEncoding::Utf8 && !file_.Write(kByteOrderMark)) {
    file_.Abandon();
    return Problem::Create;
  }
  return Problem::None;
}

bool TextExportFile::WriteLine(const std::vector<std::string>& fields) {
  std::string line = TextExportLine(fields, format_);
  if (format_.encoding == TextEncoding::Windows1250) line = runtime::ToCodePage(line, runtime::CodePage::Windows1250);
  if (!file_.Write(line)) return false;
  // Counted only after a successful write, so Lines() leaves out a failed line and the byte-order
  // mark.
  ++lines_;
  return true;
}

bool TextExportFile::Finish() { return file_.Commit(); }

}  // namespace kv::sulrun
