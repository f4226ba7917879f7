#pragma once
// The parsed form of the T-SQL subset the library sends (tsql_parser.cpp builds it, the emitter in
// translator.cpp writes it out for SQLite).
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/tsql_lexer.h"

namespace kv::db::tsql {

struct Expr;
struct Query;
struct Source;
using ExprPtr = std::unique_ptr<Expr>;
using QueryPtr = std::unique_ptr<Query>;
using SourcePtr = std::unique_ptr<Source>;

// A type named in CAST / CONVERT.
struct TypeName {
  std::string name;     // upper case: VARCHAR, DECIMAL, INT, DATETIME ...
  long long length = -2;  // VARCHAR(n): n; (max): -1; not given: -2
  int precision = -1;
  int scale = -1;
};

enum class ExprKind {
  Integer,   // text: the digits
  Decimal,   // text: 4.25
  Float,     // text: 1e5
  String,    // text: the value
  Null,
  Param,     // index: 1-based, in the order of the text
  Variable,  // text: @name
  Column,    // names: [qualifier..., column]
  Star,      // names: [qualifier] or none
  Unary,     // op: "-", "+", "~", "NOT"; args[0]
  Binary,    // op: + - * / % & | ^ = <> != < > <= >= !< !> AND OR; args[0], args[1]
  Function,  // name as written (without a schema), schema given when written; args; distinct; star
  Case,      // hasOperand: args[0] is the operand; then when/then pairs; hasElse: the last arg
  Cast,      // args[0]; type; convert: args[1] is the style when given
  Subquery,  // query
  Exists,    // query; negated
  InList,    // args[0] in (args[1] ...); negated
  InQuery,   // args[0] in (query); negated
  Between,   // args[0] between args[1] and args[2]; negated
  Like,      // args[0] like args[1] [escape args[2]]; negated
  IsNull,    // args[0] is [not] null
};

struct Expr {
  ExprKind kind;
  std::size_t offset = 0;  // in the statement text
  std::string text;        // literal, operator or function name
  std::string schema;      // Function: "dbo" in dbo.F(...)
  std::vector<std::string> names;
  std::vector<ExprPtr> args;
  QueryPtr query;
  TypeName type;
  std::string datePart;    // DATEPART and friends: year, month ... (canonical)
  int index = 0;
  bool negated = false;
  bool distinct = false;
  bool star = false;       // COUNT(*)
  bool hasOperand = false;
  bool hasElse = false;
  bool convert = false;
};

struct SelectItem {
  ExprPtr expr;
  std::string alias;
  bool quotedAlias = false;
};

struct Join {
  enum class Type { Comma, Inner, Left, Right, Full, Cross, CrossApply, OuterApply };
  Type type = Type::Comma;
  SourcePtr source;
  ExprPtr on;
  std::size_t offset = 0;
};

// A table source of FROM.
struct Source {
  enum class Kind { Table, Function, Derived, Group };
  Kind kind = Kind::Table;
  std::size_t offset = 0;
  std::vector<std::string> name;  // Table, Function: the parts as written (schema, object)
  std::vector<ExprPtr> args;      // Function
  QueryPtr query;                 // Derived
  SourcePtr first;                // Group: first source and the joins after it
  std::vector<Join> joins;
  bool parenthesized = false;     // Group written in parentheses
  std::string alias;
};

struct OrderItem {
  ExprPtr expr;
  bool descending = false;
};

struct SelectCore {
  std::size_t offset = 0;
  QueryPtr nested;  // a query in parentheses standing for a select: (select ...) union (select ...)
  bool distinct = false;
  ExprPtr top;
  std::vector<SelectItem> items;
  SourcePtr from;  // a Group, or null
  ExprPtr where;
  std::vector<ExprPtr> groupBy;
  ExprPtr having;
};

// Selects joined by UNION [ALL] / EXCEPT / INTERSECT, with the ORDER BY of the whole.
struct Query {
  std::vector<SelectCore> cores;
  std::vector<std::string> operators;  // between cores: "UNION", "UNION ALL", "EXCEPT", "INTERSECT"
  std::vector<OrderItem> orderBy;
};

struct Assignment {
  std::vector<std::string> column;
  ExprPtr value;
};

struct Statement {
  enum class Kind { Select, Insert, Update, Delete };
  Kind kind = Kind::Select;
  std::size_t offset = 0;
  QueryPtr query;                  // Select; Insert … select
  std::vector<std::string> table;  // Insert, Update, Delete: the target as written
  std::string alias;
  std::vector<std::string> columns;               // Insert
  std::vector<std::vector<ExprPtr>> values;       // Insert … values
  bool defaultValues = false;
  std::vector<Assignment> assignments;            // Update
  ExprPtr where;                                  // Update, Delete
};

// A procedure call.
struct Call {
  std::size_t offset = 0;
  std::string procedure;  // without "dbo."
  std::vector<ExprPtr> args;
  std::vector<std::string> argTexts;  // each argument as written
};

// Parses a text of one or more statements (separated by ";" or simply following each other).
// Throws TranslationError.
std::vector<Statement> Parse(std::string_view text, const std::vector<Token>& tokens);

// The call when the text is one (call / exec / {call}); nullopt for any other statement.
std::optional<Call> ParseCall(std::string_view text, const std::vector<Token>& tokens);

[[noreturn]] void Unsupported(std::string_view text, std::size_t offset, const std::string& what);

// Nesting deeper than kMaxNesting (connection.h) is refused: real statements stay far below it,
// and reading deeper would exhaust the stack of the calling thread. Each further operator of a
// chain (a + b + c, x and y and z) nests the parsed tree one level deeper and counts in the same
// limit, so that no tree the parser gives is deeper than twice the limit.
// "polecenie zagnieżdżone zbyt głęboko (ponad 256 poziomów)"
std::string TooDeepText();

// The value of a literal's digits; nullopt when it does not fit a long long.
std::optional<long long> SmallNumber(std::string_view digits);

}  // namespace kv::db::tsql
