#pragma once
// The library as an SQLite extension: a driver of our own process that opens SQLite itself (the
// SQLite ODBC driver, through its LoadExt option) gets the collation PL, the functions translated
// statements call, and the stand-ins, as our own SQLite connections have them.
#include <string>

struct sqlite3;

namespace kv::db {

// The file of the library (for LoadExt=…); "" when it cannot be found.
const char* LibraryFile();

// The handle the extension was last loaded into on the calling thread (then forgotten).
sqlite3* TakeLoadedHandle();

// Registers everything on a handle; false with `error` set when something was refused.
bool PrepareSqliteHandle(sqlite3* db, std::string* error);

}  // namespace kv::db
