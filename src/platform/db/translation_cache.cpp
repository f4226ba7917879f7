/*
 * Finds the translation of a statement in two steps: first by its exact text, then by the shape it
 * shares with statements that differ only in literal values. On a shape match a kept template is
 * filled with the new literals; otherwise the translator runs and asks this class for column and
 * function types. Templates have those types worked into their text, so clear() has to drop all
 * three maps together.
 */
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
  if (auto it = translations_.find(sql); it != translations_.end()) return it->second;
  std::string key(sql);
  std::vector<tsql::Token> tokens = tsql::Tokenize(sql);
  std::string shape = tsql::ShapeKey(tokens);
  auto& variants = templates_[shape];
  std::shared_ptr<const tsql::Translation> t;
  // One shape can need several templates, as some literals are fixed in each; Fill gives nullopt
  // when a fixed one differs and the next is tried.
  for (const auto& tpl : variants) {
    if (auto filled = tsql::Fill(*tpl, tokens)) {
      t = std::make_shared<const tsql::Translation>(std::move(*filled));
      break;
    }
  }
  if (!t) {
    auto tpl = std::make_shared<const tsql::TranslationTemplate>(tsql::TranslateToTemplate(sql, tokens, *this));
    t = std::make_shared<const tsql::Translation>(*tsql::Fill(*tpl, tokens));
    if (variants.size() >= 8) variants.erase(variants.begin());
    variants.push_back(std::move(tpl));
  }
  // The maps are emptied whole at the limit. `variants` points into templates_, so it must not be
  // used after this.
  if (translations_.size() >= kMaxTranslations) translations_.clear();
  if (templates_.size() >= kMaxTranslations) templates_.clear();
  translations_.emplace(std::move(key), t);
  return t;
}

void TranslationCache::clear() {
  objects_.clear();
  translations_.clear();
  templates_.clear();
}

const std::vector<Column>* TranslationCache::columns(std::string_view object) {
  std::string key = Lower(object);
  auto it = objects_.find(key);
  // A missing object is kept too, as nullopt, so reader_ is asked once per name until clear().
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
    // A bare `?` takes the next place: after two markers it gets 3.
    if (c == '?') out.order.push_back(static_cast<int>(out.order.size()) + 1);
    out.sql += c;
    ++i;
  }
  return out;
}

}  // namespace kv::db
