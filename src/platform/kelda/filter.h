#pragma once
// View filters in the runtime's expression syntax, translated into SQL conditions with bound values.
//
//   DOKHRAP:ID_DOKUMENTU_HANDLOWEGO = id_dok_handl          a record field and a bound name
//   MAG:ID_MAGAZYNU = GLO:ID_MAGAZYNU AND NOT KON:ZABLOKOWANY  a global; a field as a condition
//   (KON:NAZWA >= 'A' OR KON:LIMIT_KUPIECKI > 1000) ~= ...      comparisons, AND OR XOR NOT ~
//   SQL(A.ID_KONTRAHENTA in (select id from zaznaczone))        SQL passed through as written
//
// Record fields are `PREFIX:FIELD` of the tables of the view; globals and group fields
// (`GLO:ID_FIRMY`, `PRL:ID_LONG`) and bound names (BIND) become bound parameters with their current
// values; text literals ('O''Brien') become parameters too, numbers stay in the text. Operators:
// = <> ~= < > <= =< >= => ~< ~> (comparisons), + - * / % (numbers), AND OR XOR NOT ~. Functions:
// SQL(...), UPPER, LOWER, CLIP, SUB(text, start, length), INSTRING(find, text), INLIST(x, a, b ...),
// NULL(field). A number or text used as a condition means "not 0" or "not empty".
//
// Anything else is an error, never dropped: an unknown field, table, function or name, a text
// compared with a number, a condition used as a value, text joined with `&`.
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"
#include "platform/kelda/record.h"

namespace kv::kelda {

// What a record field stands for in the view's SQL.
struct ViewColumn {
  std::string sql;  // "A.NAZWA"
  FieldType type;
};

// Finds `PREFIX:FIELD` among the view's tables. Gives nullopt with `error` set (Polish) when the
// prefix is a table of the view without that field, or not a table of the view; nullopt with
// `error` empty when the prefix is no table at all (then it may be a group's).
using FieldResolver =
    std::function<std::optional<ViewColumn>(std::string_view prefix, std::string_view field, std::string& error)>;

struct SqlCondition {
  std::string sql;
  std::vector<db::Param> params;
};

class FilterError : public std::runtime_error {
 public:
  FilterError(const std::string& message, std::size_t position)
      : std::runtime_error(message), position_(position) {}
  // 1-based position of the fault in the filter's text.
  std::size_t position() const { return position_; }

 private:
  std::size_t position_;
};

// Translates a filter; an empty filter gives an empty condition. Throws FilterError.
SqlCondition TranslateFilter(std::string_view filter, const FieldResolver& fields);

// A bound value as a parameter: whole numbers as integers, decimals as their text.
db::Param ToParam(const Value& value);

}  // namespace kv::kelda
