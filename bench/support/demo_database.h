#pragma once
// The demo database of a benchmark program (one per program): made at the first call in `file` at
// `scale`, opened as the library's connection, with the session of a host (user 1, company 1,
// warehouse 1). False (the benchmark skipped with the reason) when it cannot be made or opened.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "db/productdb.h"
#include "platform/db/connection.h"
#include "platform/kelda/globals.h"

namespace kvbench {

inline bool DemoDatabase(benchmark::State& state, const std::filesystem::path& file, int scale) {
  static std::shared_ptr<kv::db::Connection> c;
  if (!c) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    kv::productdb::CreateOptions o;
    o.demo = true;
    o.scale = scale;
    o.overwrite = true;
    if (auto made = kv::productdb::CreateDatabase(file.string(), o); !made.ok) {
      state.SkipWithError(made.error.c_str());
      return false;
    }
    std::string error;
    c = kv::productdb::OpenDatabase(file.string(), error);
    if (!c) {
      state.SkipWithError(error.c_str());
      return false;
    }
  }
  kv::db::SetDefaultConnection(c);
  kv::kelda::GLO.ID_FIRMY = 1;
  kv::kelda::GLO.ID_UZYTKOWNIKA = 1;
  kv::kelda::GLO.ID_MAGAZYNU = 1;
  return true;
}

}  // namespace kvbench
