#include "db/productdb.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// A file SQLite takes as a database (an empty file is an empty database).
bool IsSqliteFile(const fs::path& file) {
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) return false;
  char header[16] = {};
  const std::size_t n = std::fread(header, 1, sizeof header, f);
  std::fclose(f);
  return n == 0 || (n == sizeof header && std::memcmp(header, "SQLite format 3", 16) == 0);
}

// How long a replacement waits for another program's write to end before it refuses.
constexpr int kReplaceWaitMs = 2000;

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
  // A symbolic link is followed: the file it leads to is the database, the link stays.
  fs::path target(path);
  std::error_code ec;
  if (fs::is_symlink(target, ec)) {
    fs::path to = fs::read_symlink(target, ec);
    if (!ec) target = to.is_absolute() ? to : target.parent_path() / to;
  }
  const bool exists = fs::exists(target, ec);
  if (exists && !options.overwrite) {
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
    if (exists && IsSqliteFile(target)) {
      // A database that may be open elsewhere: written over under its own write lock, so that
      // another program's commit never lands in a file no longer there, and its journal stays its.
      db::CopySqliteDatabaseOver(building.string(), target.string(), kReplaceWaitMs);
      RemoveDatabaseFiles(building);
    } else {
      struct stat old {};
      const bool keep = exists && ::stat(target.c_str(), &old) == 0;
      fs::rename(building, target, ec);
      if (ec) {
        RemoveDatabaseFiles(building);
        out.error = "nie można zapisać pliku „" + path + "”: " + ec.message();
        return out;
      }
      if (keep) {
        // The replaced file's mode and owner stay (a file only its owner reads stays so).
        ::chmod(target.c_str(), old.st_mode & 07777);
        if (::chown(target.c_str(), old.st_uid, old.st_gid) != 0) {
          // Only the owner or an administrator may give a file away; the mode has been kept.
        }
      }
    }
  } catch (const db::DbError& e) {
    RemoveDatabaseFiles(building);
    out.error = e.driverCode() == "BUSY" ? std::string(e.what()) + " Nic nie zmieniono."
                                          : std::string("nie udało się utworzyć bazy danych: ") + e.what();
    return out;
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
  } catch (const db::DbError& e) {
    // SQLITE_BUSY (5) and its extended codes: another program keeps the database past the wait.
    const int code = std::atoi(e.driverCode().c_str());
    const bool busy = (code & 0xff) == 5 || (code & 0xff) == 6;
    error = busy ? db::DatabaseInUseText(path) : "„" + path + "” nie jest bazą danych programu: " + e.what();
    return nullptr;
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
