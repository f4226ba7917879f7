#include "db/productdb.h"

#include <filesystem>
#include <system_error>

#include "db/demo/demo.h"
#include "db/schema.h"
#include "platform/kelda/catalog.h"

namespace kv::productdb {

namespace fs = std::filesystem;

namespace {

void RemoveDatabaseFiles(const fs::path& file) {
  std::error_code ec;
  for (const char* suffix : {"", "-journal", "-wal", "-shm"}) fs::remove(file.string() + suffix, ec);
}

}  // namespace

Outcome CreateDatabase(const std::string& path, const CreateOptions& options) {
  Outcome out;
  if (path.empty()) {
    out.error = "nie podano pliku bazy danych";
    return out;
  }
  if (options.scale < 1 || options.scale > kMaxScale) {
    out.error = "skala danych demonstracyjnych musi być liczbą od 1 do " + std::to_string(kMaxScale);
    return out;
  }
  fs::path target(path);
  std::error_code ec;
  if (fs::exists(target, ec) && !options.overwrite) {
    out.error = "plik „" + path + "” już istnieje (--force zastępuje go nową bazą)";
    return out;
  }
  if (fs::is_directory(target, ec)) {
    out.error = "„" + path + "” jest folderem, nie plikiem bazy danych";
    return out;
  }
  if (target.has_parent_path()) {
    fs::create_directories(target.parent_path(), ec);
    if (ec) {
      out.error = "nie można utworzyć folderu „" + target.parent_path().string() + "”: " + ec.message();
      return out;
    }
  }
  fs::path building = target.string() + ".tworzenie";
  RemoveDatabaseFiles(building);
  try {
    {
      auto connection = db::OpenSqlite(building.string(), true);
      CreateSchema(*connection);
      if (options.demo) GenerateDemo(*connection, options.scale, options.seed);
    }
    fs::rename(building, target, ec);
    if (ec) {
      RemoveDatabaseFiles(building);
      out.error = "nie można zapisać pliku „" + path + "”: " + ec.message();
      return out;
    }
    RemoveDatabaseFiles(target.string() + "-journal");
  } catch (const std::exception& e) {
    RemoveDatabaseFiles(building);
    out.error = std::string("nie udało się utworzyć bazy danych: ") + e.what();
    return out;
  }
  out.ok = true;
  return out;
}

std::unique_ptr<db::Connection> OpenDatabase(const std::string& path, std::string& error) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    error = "nie ma pliku bazy danych „" + path + "”";
    return nullptr;
  }
  try {
    auto c = db::OpenSqlite(path, false);
    // A file that is not a database of this program fails here rather than on first use.
    c->query("select count(*) from RAPORT");
    return c;
  } catch (const std::exception& e) {
    error = "„" + path + "” nie jest bazą danych programu: " + e.what();
    return nullptr;
  }
}

std::vector<TableCount> CountRows(db::Connection& connection) {
  std::vector<TableCount> out;
  for (int i = 0; i < kelda::kTableCount; ++i) {
    const kelda::TableDef& t = kelda::Tables()[i];
    if (t.kind != kelda::TableKind::Table) continue;
    auto rs = connection.query("select count(*) from " + std::string(t.name));
    long long n = rs->next() ? std::stoll(rs->text(0)) : 0;
    out.push_back({t.name, n});
  }
  return out;
}

}  // namespace kv::productdb
