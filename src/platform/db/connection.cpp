/*
 * Holds the process-wide default connection and a few helpers for SQL text and result columns.
 * DefaultMutex guards the slot for both setting and reading, and DefaultConnection gives out a
 * shared copy, so a caller keeps its connection alive even when another replaces it in the slot.
 */
#include "platform/db/connection.h"

#include "platform/db/collation.h"
#include "platform/db/tsql_ast.h"
#include "platform/db/tsql_lexer.h"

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
  // The first match wins when two columns have the same name.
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

void CheckSingleSelect(std::string_view sql) {
  // The tokens serve both parsers; calls are tested first to get a message of their own.
  const std::vector<tsql::Token> tokens = tsql::Tokenize(sql);
  if (tsql::ParseCall(sql, tokens))
    throw DbError("READONLY", "Polecenie tylko do odczytu nie może wywoływać procedury.", std::string(sql));
  std::vector<tsql::Statement> statements = tsql::Parse(sql, tokens);
  if (statements.size() != 1 || statements[0].kind != tsql::Statement::Kind::Select)
    throw DbError("READONLY", "Polecenie tylko do odczytu musi być jednym poleceniem SELECT.", std::string(sql));
}

std::string Quote(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '\'';
  for (char c : text) {
    // For example, it's becomes 'it''s', and an empty text becomes ''.
    if (c == '\'') out += '\'';
    out += c;
  }
  out += '\'';
  return out;
}

}  // namespace kv::db
