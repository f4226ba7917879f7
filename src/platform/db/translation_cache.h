#pragma once
// Translations of repeated statement texts, and the column types of the database's objects the
// translator asks for, both kept until the schema or the stand-ins change.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/db/translator.h"

namespace kv::db {

// Hashing of texts that finds std::string keys by std::string_view, without a copy.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

class TranslationCache : private tsql::Schema {
 public:
  // Reads the columns of a table, view or table function (nullopt when there is none).
  using ColumnReader = std::function<std::optional<std::vector<Column>>(const std::string& object)>;
  explicit TranslationCache(ColumnReader reader) : reader_(std::move(reader)) {}

  // Throws TranslationError.
  std::shared_ptr<const tsql::Translation> translation(std::string_view sql);
  void clear();

 private:
  const std::vector<Column>* columns(std::string_view object) override;
  std::string functionType(std::string_view name) override;

  ColumnReader reader_;
  std::unordered_map<std::string, std::optional<std::vector<Column>>> objects_;
  // By the exact text, and by the shape of statements that differ only in literal values.
  std::unordered_map<std::string, std::shared_ptr<const tsql::Translation>, TextHash, std::equal_to<>> translations_;
  std::unordered_map<std::string, std::vector<std::shared_ptr<const tsql::TranslationTemplate>>> templates_;
};

// Whether a statement text defines objects (CREATE, ALTER, DROP): the schema changes.
bool ChangesSchema(std::string_view sql);

// The text with numbered parameters ?1, ?2 … written as plain `?` (outside literals and quoted
// names), and for each `?` the index of the parameter it takes (for drivers that know only `?`).
struct PositionalText {
  std::string sql;
  std::vector<int> order;  // 1-based
};
PositionalText ToPositional(std::string_view sql);

}  // namespace kv::db
