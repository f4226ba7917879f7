#include "platform/sulrun/sql.h"

#include "platform/sulrun/database.h"

namespace kv::sulrun {

std::string FUNCSQL(std::string_view sql) {
  return Guarded(std::string(), [&](db::Connection& c) { return FirstValue(c, sql); });
}

}  // namespace kv::sulrun
