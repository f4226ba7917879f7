#pragma once
// The demo database of a scale for a benchmark: made anew in a folder and opened.
#include <filesystem>
#include <memory>
#include <string>

#include "db/productdb.h"
#include "platform/db/connection.h"

namespace kvbench {

// The demo database of `scale` trade documents in `folder` (file demo<scale>.db), or null with the
// reason in `error`.
inline std::shared_ptr<kv::db::Connection> DemoDatabase(const std::filesystem::path& folder, int scale,
                                                        std::string& error) {
  std::filesystem::create_directories(folder);
  const std::string file = (folder / ("demo" + std::to_string(scale) + ".db")).string();
  kv::productdb::CreateOptions o;
  o.demo = true;
  o.scale = scale;
  o.overwrite = true;
  if (auto made = kv::productdb::CreateDatabase(file, o); !made.ok) {
    error = made.error;
    return nullptr;
  }
  return kv::productdb::OpenDatabase(file, error);
}

}  // namespace kvbench
