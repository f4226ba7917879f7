#pragma once
// An in-memory product database (the product schema, no data), made the library's
// connection for the length of a test.
#include <memory>

#include "platform/db/connection.h"

namespace kvtest {

std::shared_ptr<kv::db::Connection> OpenSiblingDatabase();

}  // namespace kvtest
