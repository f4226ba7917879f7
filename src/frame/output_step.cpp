#include "frame/output_step.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/runtime/utf8.h"

namespace kv {

namespace {

constexpr std::size_t kMaxFileBaseBytes = 200;

bool IsReservedInFileName(unsigned char c) {
  if (c < 0x20 || c == 0x7F) return true;
  switch (c) {
    case '/': case '\\': case ':': case '*': case '?': case '"': case '<': case '>': case '|': case ' ':
      return true;
    default:
      return false;
  }
}

}  // namespace

std::string SafeFileBase(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (std::size_t i = 0; i < name.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if (c == '.' && i + 1 < name.size() && name[i + 1] == '.') {
      // A run of dots is never a folder step: it becomes one "_".
      while (i + 1 < name.size() && name[i + 1] == '.') ++i;
      out += '_';
    } else {
      out += IsReservedInFileName(c) ? '_' : static_cast<char>(c);
    }
  }
  // A leading dot would hide the file; invalid UTF-8 stays out of file names.
  if (!out.empty() && out.front() == '.') out.front() = '_';
  if (!utf8::IsValid(out)) {
    std::string ascii;
    for (char c : out) ascii += static_cast<unsigned char>(c) < 0x80 ? c : '_';
    out = ascii;
  }
  if (out.size() > kMaxFileBaseBytes) {
    std::size_t chars = utf8::Length(out);
    while (chars > 0 && utf8::Left(out, chars).size() > kMaxFileBaseBytes) --chars;
    out = std::string(utf8::Left(out, chars));
  }
  if (out.empty()) out = "wydruk";
  return out;
}

std::string PdfPathInFolder(std::string_view folder, std::string_view base) {
  std::string path(folder);
  if (!path.empty() && path.back() == '\\') path.back() = '/';
  if (!path.empty() && path.back() != '/') path += '/';
  path += base;
  path += ".pdf";
  return path;
}

std::string ReserveFreeFile(const std::string& path) {
  const std::filesystem::path p(path);
  const std::string stem = (p.parent_path() / p.stem()).string();
  const std::string extension = p.extension().string();
  for (int n = 1; n < 10000; ++n) {
    std::string candidate = n == 1 ? path : stem + "_" + std::to_string(n) + extension;
    // "x": created only when no file of that name exists, so two runs never share a name.
    if (std::FILE* f = std::fopen(candidate.c_str(), "wx")) {
      std::fclose(f);
      return candidate;
    }
    if (errno != EEXIST) return {};
  }
  return {};
}

}  // namespace kv
