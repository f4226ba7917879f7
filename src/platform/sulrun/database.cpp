/*
 * Fetches a single text value for callers.
 */
#include "platform/sulrun/database.h"

namespace kv::sulrun {

std::string FirstValue(db::Connection& connection, std::string_view sql, const std::vector<db::Param>& params) {
  std::unique_ptr<db::ResultSet> rs = connection.query(sql, params);
  // Without columns, next() is not called at all.
  if (rs->columnCount() > 0 && rs->next()) return rs->text(0);
  return {};
}

}  // namespace kv::sulrun
