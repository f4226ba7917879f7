#pragma once
// The demo database a benchmark runs on (`kolvantera db init --demo --scale N`), made in a file and
// opened as the library's connection with the session of a host (user 1, company 1, warehouse 1).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <system_error>

#include "db/productdb.h"
#include "platform/db/connection.h"
#include "platform/kelda/globals.h"

namespace kvbench {

// The database of `scale` trade documents in `file`, made anew, or with `keep` kept from an earlier
// run when the file is newer than this program (an older one may hold another schema or demo);
// null with the run skipped and its reason when it cannot be made or opened.
inline std::shared_ptr<kv::db::Connection> OpenDemoDatabase(benchmark::State& state, const std::filesystem::path& file,
                                                            int scale, bool keep = false) {
  namespace fs = std::filesystem;
  std::error_code e;
  fs::create_directories(file.parent_path(), e);
  const bool fresh = keep && fs::exists(file, e) && fs::last_write_time(file, e) > fs::last_write_time("/proc/self/exe", e);
  if (!fresh) {
    kv::productdb::CreateOptions o;
    o.demo = true;
    o.scale = scale;
    o.overwrite = true;
    if (auto made = kv::productdb::CreateDatabase(file.string(), o); !made.ok) {
      state.SkipWithError(made.error.c_str());
      return nullptr;
    }
  }
  std::string error;
  auto c = kv::productdb::OpenDatabase(file.string(), error);
  if (!c) state.SkipWithError(error.c_str());
  return c;
}

// The database of `file` (made and opened once for the program, see OpenDemoDatabase) as the
// library's connection, with the session of a host. False (the run skipped with the reason) when it
// cannot be made or opened.
inline bool DemoDatabase(benchmark::State& state, const std::filesystem::path& file, int scale, bool keep = false) {
  static std::map<std::string, std::shared_ptr<kv::db::Connection>> open;
  auto& c = open[file.string()];
  if (!c) c = OpenDemoDatabase(state, file, scale, keep);
  if (!c) return false;
  kv::db::SetDefaultConnection(c);
  kv::kelda::GLO.ID_FIRMY = 1;
  kv::kelda::GLO.ID_UZYTKOWNIKA = 1;
  kv::kelda::GLO.ID_MAGAZYNU = 1;
  return true;
}

}  // namespace kvbench
