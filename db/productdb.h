#pragma once
// The product database of the embedded default: an SQLite file with the product's schema, the
// stand-ins of its own functions and procedures, and optionally the demo data.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace kv::productdb {

// Size of the demo data: the number of trade documents (warehouse and financial documents,
// contractors and articles grow with it).
inline constexpr int kDefaultScale = 200;
inline constexpr int kMaxScale = 1000000;
inline constexpr std::uint64_t kDefaultSeed = 20240630;

struct CreateOptions {
  bool demo = false;
  int scale = kDefaultScale;
  std::uint64_t seed = kDefaultSeed;
  bool overwrite = false;  // replace an existing file
};

struct Outcome {
  bool ok = false;
  std::string error;  // Polish, for the user, when not ok
};

// Creates the database file. An existing file is refused unless `overwrite`; it is replaced only
// once the new database is complete (built beside it), so a failure leaves it as it was. An
// existing database is written over under its own write lock, in place: another program that has
// it open sees the new database, one writing to it makes the replacement refused ("Baza „…” jest
// używana przez inny program.", nothing touched), and the file keeps its mode, owner and links. A
// symbolic link is followed, not replaced.
Outcome CreateDatabase(const std::string& path, const CreateOptions& options);

// Opens an existing database file; nullptr with `error` set when it cannot (a database another
// program keeps past the wait: "Baza „…” jest używana przez inny program (nazwa, PID n).").
std::unique_ptr<db::Connection> OpenDatabase(const std::string& path, std::string& error);

// Rows per table of the product's tables (views left out), in catalogue order.
struct TableCount {
  std::string table;
  long long rows = 0;
};
std::vector<TableCount> CountRows(db::Connection& connection);

}  // namespace kv::productdb
