#include "platform/db/translation_cache.h"

#include <cctype>

#include "platform/db/standins.h"
#include "platform/db/tsql_lexer.h"

namespace kv::db {
namespace {

using tsql::Lower;
using tsql::SameName;

constexpr std::size_t kMaxTranslations = 2000;

}  // namespace

std::shared_ptr<const tsql::Translation> TranslationCache::translation(std::string_view sql) {
  std::string key(sql);
  if (auto it = translations_.find(key); it != translations_.end()) return it->second;
  auto t = std::make_shared<const tsql::Translation>(tsql::Translate(sql, *this));
  if (translations_.size() >= kMaxTranslations) translations_.clear();
  translations_.emplace(std::move(key), t);
  return t;
}

void TranslationCache::clear() {
  objects_.clear();
  translations_.clear();
}

const std::vector<Column>* TranslationCache::columns(std::string_view object) {
  std::string key = Lower(object);
  auto it = objects_.find(key);
  if (it == objects_.end()) it = objects_.emplace(key, reader_(key)).first;
  return it->second ? &*it->second : nullptr;
}

std::string TranslationCache::functionType(std::string_view name) {
  auto f = StandIns().scalarFunction(name);
  return f ? f->returns : std::string();
}

bool ChangesSchema(std::string_view sql) {
  std::size_t i = 0;
  while (i < sql.size() && std::isspace(static_cast<unsigned char>(sql[i]))) ++i;
  std::string w;
  while (i < sql.size() && std::isalpha(static_cast<unsigned char>(sql[i])))
    w += static_cast<char>(std::tolower(static_cast<unsigned char>(sql[i++])));
  return w == "create" || w == "drop" || w == "alter";
}

PositionalText ToPositional(std::string_view sql) {
  PositionalText out;
  std::size_t i = 0;
  while (i < sql.size()) {
    char c = sql[i];
    if (c == '\'' || c == '"') {
      std::size_t j = i + 1;
      while (j < sql.size() && sql[j] != c) ++j;
      out.sql.append(sql.substr(i, std::min(j + 1, sql.size()) - i));
      i = j + 1;
      continue;
    }
    if (c == '?' && i + 1 < sql.size() && std::isdigit(static_cast<unsigned char>(sql[i + 1]))) {
      std::size_t j = i + 1;
      int n = 0;
      while (j < sql.size() && std::isdigit(static_cast<unsigned char>(sql[j]))) n = n * 10 + (sql[j++] - '0');
      out.sql += '?';
      out.order.push_back(n);
      i = j;
      continue;
    }
    if (c == '?') out.order.push_back(static_cast<int>(out.order.size()) + 1);
    out.sql += c;
    ++i;
  }
  return out;
}

}  // namespace kv::db
