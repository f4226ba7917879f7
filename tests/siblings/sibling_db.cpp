/*
 * Opens an in-memory SQLite database, creates the product schema and makes it the default
 * connection.
 */
#include "sibling_db.h"

#include "db/schema.h"

namespace kvtest {

std::shared_ptr<kv::db::Connection> OpenSiblingDatabase() {
  std::shared_ptr<kv::db::Connection> c = kv::db::OpenSqlite(":memory:", true);
  kv::productdb::CreateSchema(*c);
  kv::db::SetDefaultConnection(c);
  return c;
}

}  // namespace kvtest
