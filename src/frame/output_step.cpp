#include "frame/output_step.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/runtime/utf8.h"

namespace kv {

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
