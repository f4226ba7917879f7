#include "platform/db/sqlite_extension.h"

#include <dlfcn.h>
#include <sqlite3.h>

#include "platform/db/collation.h"
#include "platform/db/connection.h"
#include "platform/db/sql_functions.h"
#include "platform/db/standins.h"

namespace kv::db {
namespace {
thread_local sqlite3* loaded = nullptr;
}

bool PrepareSqliteHandle(sqlite3* db, std::string* error) {
  if (!RegisterPolishCollation(db) || !RegisterTranslationFunctions(db)) {
    if (error) *error = sqlite3_errmsg(db);
    return false;
  }
  try {
    StandIns().install(db);
  } catch (const DbError& e) {
    if (error) *error = e.what();
    return false;
  }
  return true;
}

sqlite3* TakeLoadedHandle() {
  sqlite3* db = loaded;
  loaded = nullptr;
  return db;
}

const char* LibraryFile() {
  // The address of a function inside the library leads dladdr to its file. Looked up once; the
  // static string keeps the returned pointer valid.
  static const std::string file = [] {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&PrepareSqliteHandle), &info) == 0 || !info.dli_fname) return std::string();
    return std::string(info.dli_fname);
  }();
  return file.c_str();
}

}  // namespace kv::db

// The entry point SQLite looks for in libkolvantera.so ("sqlite3_" + "kolvantera" + "_init").
extern "C" __attribute__((visibility("default"))) int sqlite3_kolvantera_init(sqlite3* db, char** error,
                                                                              const sqlite3_api_routines*) {
  std::string message;
  if (!kv::db::PrepareSqliteHandle(db, &message)) {
    // SQLite frees this message with sqlite3_free, so it must come from SQLite's own allocator.
    if (error) *error = sqlite3_mprintf("%s", message.c_str());
    return SQLITE_ERROR;
  }
  kv::db::loaded = db;
  return SQLITE_OK;
}
