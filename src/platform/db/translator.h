#pragma once
// The T-SQL → SQLite translator: the statements the library sends, in SQL Server's dialect,
// rewritten for SQLite. A lexer (tsql_lexer.h), a parser of the subset the library uses, and an
// emitter that decides by the types of the operands (from the schema of the open database)
// what `+` means, how a value turns into text, and where text comparison needs the collation PL.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/standins.h"
#include "platform/db/tsql_lexer.h"

namespace kv::db::tsql {

// What the translator needs to know of the database.
class Schema {
 public:
  virtual ~Schema() = default;
  // The columns of a table, view or table function with their declared types; nullptr when
  // there is no such object. The name comes as written (any case, no "dbo.").
  virtual const std::vector<Column>* columns(std::string_view object) = 0;
  // The declared type of what a scalar function gives ("VARCHAR(40)", "INTEGER"); "" when unknown.
  virtual std::string functionType(std::string_view name) = 0;
};

struct Translation {
  enum class Kind {
    Statement,  // `sql` runs on SQLite
    Call,       // a procedure call: `procedure` with the values of `arguments`
  };
  Kind kind = Kind::Statement;
  std::string sql;
  std::string procedure;
  // A select giving the arguments as one row (empty when the call has none); the statement's
  // `?` parameters are its parameters.
  std::string arguments;
  // What the translator knows of each result column of a select (empty when it cannot tell,
  // as for `select *` over an object it does not know).
  struct ResultColumn {
    bool number = false;        // a number, whatever the driver calls it
    std::optional<int> scale;   // a DECIMAL's fractional digits
  };
  std::vector<ResultColumn> columns;
  // The same statement with its literal values (outside the result columns) as parameters after
  // the statement's own, so that SQLite prepares it once for all the values: `bound` to run with
  // the statement's parameters followed by `literalValues`. Empty when there is nothing to bind.
  std::string bound;
  std::vector<Param> literalValues;
  int ownParams = 0;  // the `?` of the statement as sent
};

// Throws TranslationError naming the construct and its position when the text cannot be
// translated; nothing is dropped silently.
Translation Translate(std::string_view sql, Schema& schema);

// A translation that serves every statement differing from the one translated only in the values
// of its literals (and in blanks): `translation` holds markers where the literals go. Literals that
// shaped the translation itself (a CONVERT style, an ORDER BY position, a type's length) are
// `fixed`: a statement with other values there needs a translation of its own.
struct TranslationTemplate {
  Translation translation;
  std::vector<std::pair<std::size_t, std::string>> fixed;  // the literal's number and its text
  bool single = false;  // one statement (a batch keeps its literals in the text)
  int ownParams = 0;    // the statement's own `?`
};

// The same for statements that can share a template: their tokens without the literals' values.
std::string ShapeKey(const std::vector<Token>& tokens);
TranslationTemplate TranslateToTemplate(std::string_view sql, const std::vector<Token>& tokens, Schema& schema);
// The template with the literals of `tokens`; nullopt when a fixed literal differs.
std::optional<Translation> Fill(const TranslationTemplate& tpl, const std::vector<Token>& tokens);

// How many statements a text holds: 1 for a procedure call or a definition; the parser's count
// where it reads the text; else the pieces that ';' parts outside parentheses (0 for a blank text).
std::size_t StatementCount(std::string_view sql);

// The translation as text: the SQLite statement, or for a call "-- procedura NAME" and the select
// of its arguments.
std::string TranslationText(const Translation& t);

// For a server that speaks T-SQL itself: a procedure call of the library (call NAME(args),
// Call NAME (args), exec NAME args) as the ODBC call escape "{call NAME(args)}", the arguments as
// written; nullopt for any other statement. Throws TranslationError on a malformed call.
std::optional<std::string> CallEscape(std::string_view sql);

}  // namespace kv::db::tsql
