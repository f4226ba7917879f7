#include "platform/db/connection.h"

#include "platform/db/collation.h"

namespace kv::db {
namespace {
std::mutex& DefaultMutex() {
  static std::mutex m;
  return m;
}
std::shared_ptr<Connection>& DefaultSlot() {
  static std::shared_ptr<Connection> c;
  return c;
}
}  // namespace

int ResultSet::columnIndex(std::string_view name) const {
  std::string wanted = FoldCase(name);
  for (int i = 0; i < columnCount(); ++i)
    if (FoldCase(columnName(i)) == wanted) return i;
  return -1;
}

void SetDefaultConnection(std::shared_ptr<Connection> connection) {
  std::lock_guard lock(DefaultMutex());
  DefaultSlot() = std::move(connection);
}

std::shared_ptr<Connection> DefaultConnection() {
  std::lock_guard lock(DefaultMutex());
  return DefaultSlot();
}

std::string Quote(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '\'';
  for (char c : text) {
    if (c == '\'') out += '\'';
    out += c;
  }
  out += '\'';
  return out;
}

}  // namespace kv::db
