/*
 * Rewrites T-SQL statements as SQLite text by walking their syntax tree. Each node gives back its
 * text, its inferred type and its precedence, and the parent uses these to place parentheses,
 * conversions and the collation PL. Literals come out as numbered markers, so the result is a
 * template; Fill later puts the literals of one statement in, written out or bound as parameters.
 * Column types come from a stack of scopes, which is why a query's sources are emitted before the
 * expressions that name them.
 */
#include "platform/db/translator.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <map>

#include "platform/db/column_text.h"
#include "platform/db/sql_functions.h"
#include "platform/db/tsql_ast.h"
#include "platform/db/tsql_lexer.h"
#include "platform/runtime/nesting.h"

namespace kv::db::tsql {
namespace {

// ---- types ----

struct Type {
  // Unknown is what a parameter or an unresolved column has, and the code then decides by the
  // other operand. Null is the NULL literal, which yields to the type beside it. Boolean is the
  // type of conditions and counts as numeric.
  enum Kind { Unknown, Null, Text, Integer, Decimal, Real, Datetime, Boolean };
  Kind kind = Unknown;
  int scale = -1;  // Decimal: fractional digits when known

  bool numeric() const { return kind == Integer || kind == Decimal || kind == Real || kind == Boolean; }
  bool text() const { return kind == Text; }
};

// Tests parts of the declared name in order, and the first match wins: VARCHAR(60) is Text by
// CHAR, BIGINT is Integer by INT. DATE is matched whole or before a space, not as a part. What no
// test matches is Unknown.
Type TypeOfDeclared(std::string_view declared) {
  std::string t = Upper(declared);
  if (t.empty()) return {};
  if (t.find("CHAR") != std::string::npos || t.find("TEXT") != std::string::npos || t.find("CLOB") != std::string::npos)
    return {Type::Text};
  if (t.find("DATETIME") != std::string::npos || t == "DATE" || t.rfind("DATE ", 0) == 0 || t.find("TIMESTAMP") != std::string::npos)
    return {Type::Datetime};
  if (auto s = DeclaredScale(t)) return {Type::Decimal, *s};
  if (t.find("MONEY") != std::string::npos) return {Type::Decimal, 4};
  if (t.find("INT") != std::string::npos || t.find("BIT") != std::string::npos) return {Type::Integer};
  if (t.find("REAL") != std::string::npos || t.find("FLOA") != std::string::npos || t.find("DOUB") != std::string::npos)
    return {Type::Real};
  return {};
}

// The type of arithmetic on two numbers, as the server widens them.
Type Arithmetic(const Type& a, const Type& b, char op) {
  // NULL beside a date or a text takes the other side's type. Any other mix with a non-number,
  // such as a parameter times 2, stays Unknown.
  if (!a.numeric() || !b.numeric()) {
    if (a.kind == Type::Null || b.kind == Type::Null) return a.kind == Type::Null ? b : a;
    return {};
  }
  if (a.kind == Type::Real || b.kind == Type::Real) return {Type::Real};
  if (a.kind == Type::Decimal || b.kind == Type::Decimal) {
    int sa = a.kind == Type::Decimal ? a.scale : 0, sb = b.kind == Type::Decimal ? b.scale : 0;
    // A scale of -1 means unknown and spreads to the result; a division gives it too. Otherwise
    // whole numbers count as scale 0: scales 2 and 3 give 5 for a product and 3 for a sum.
    if (sa < 0 || sb < 0 || op == '/') return {Type::Decimal, -1};
    return {Type::Decimal, op == '*' ? sa + sb : std::max(sa, sb)};
  }
  return {Type::Integer};
}

// The type of CASE / ISNULL / COALESCE over the types of their branches.
Type Common(const std::vector<Type>& types) {
  // Starts as Null, so NULL branches leave no trace and a list of nothing but NULLs stays Null. An
  // integer with a decimal of scale 2 gives a decimal of scale 2, and a text with an integer gives
  // an integer. A date with a number gives Unknown, which no later branch changes.
  Type out{Type::Null};
  for (const Type& t : types) {
    if (t.kind == Type::Null) continue;
    if (out.kind == Type::Null) {
      out = t;
    } else if (out.kind != t.kind) {
      if (out.numeric() && t.numeric()) out = Arithmetic(out, t, '+');
      else if (out.text()) out = t;          // numbers and dates outrank text
      else if (!t.text()) out = {};
    } else if (out.kind == Type::Decimal && out.scale != t.scale) {
      out.scale = out.scale < 0 || t.scale < 0 ? -1 : std::max(out.scale, t.scale);
    }
  }
  return out;
}

// ---- emitted text ----

// SQLite's operator precedence, higher binds tighter.
enum Prec { kOr = 1, kAnd, kNot, kEquality, kRelational, kEscape, kBitwise, kAdditive, kMultiplicative, kConcat,
            kCollate, kUnary, kPrimary };

// A piece of output with what its parent must know to embed it. The three flags describe the bare
// form only: text wrapped in a function or CAST is built anew by Make, which leaves them false.
struct Emitted {
  std::string sql;
  Type type;
  int prec = kPrimary;
  bool column = false;   // a plain column reference
  bool literal = false;  // a literal (text, number, null)
  bool param = false;    // a `?` parameter
};

// Adds parentheses only when the operator inside binds looser than `minimum`. Callers pass their
// own level for a left operand and one more for a right one, so in a - (b - c) the inner
// difference is additive where multiplicative is asked, and its parentheses stay.
std::string Paren(const Emitted& e, int minimum) { return e.prec < minimum ? "(" + e.sql + ")" : e.sql; }

// SQLite's own keywords count as not simple, so a column named `order` gets quotes and is not read
// as syntax.
bool SimpleName(std::string_view n) {
  if (n.empty() || !(std::isalpha(static_cast<unsigned char>(n[0])) || n[0] == '_')) return false;
  for (char c : n)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
  return sqlite3_keyword_check(n.data(), static_cast<int>(n.size())) == 0;
}

// Literal values are written as markers (kMark, 'I' or 'P', the literal's number, kMarkEnd), so
// that one translation serves every statement that differs only in them; see TranslationTemplate.
// A kMark byte of the statement's own text (in a quoted name, or a definition sent as written) is
// written kMark 'E', so that it is never read as a marker.
constexpr char kMark = '\x01';
// Closes the digits of a marker, so that a digit following it in the text is not read into the
// number. Literal 12 marked as a value is kMark, P, 1, 2, kMarkEnd.
constexpr char kMarkEnd = '\x02';

std::string EscapeMarks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    out += c;
    if (c == kMark) out += 'E';
  }
  return out;
}

// A quote inside the name is doubled: a"b becomes "a""b". Simple names hold letters, digits and
// underscores alone, so they cannot contain a mark and skip the escaping.
std::string Ident(std::string_view n) {
  if (SimpleName(n)) return std::string(n);
  std::string out = "\"";
  for (char c : n) {
    if (c == '"') out += '"';
    out += c;
  }
  return EscapeMarks(out + "\"");
}

std::string QuoteText(std::string_view s) { return Quote(s); }

// ---- scopes ----

struct ScopeColumn {
  std::string name;
  Type type;
};

// One source of a FROM clause. A qualifier is matched against the alias when there is one, and
// against the object's name only without it. When `known` is false, the number of columns behind a
// `*` is unknown.
struct ScopeSource {
  std::string alias;   // as written (may be empty)
  std::string object;  // table or function name
  bool known = false;  // columns are known
  std::vector<ScopeColumn> columns;
};

// One result column of a query, or with `star` a placeholder for an unknown number of them.
struct ItemInfo {
  std::string name;  // alias, or the column's name
  Type type;
  bool star = false;
};

// The numbering of literals rests on this test: the template, its markers and Fill count the
// tokens it accepts from 0, in order of the text. NULL is not among them, so it stays part of the
// shape.
bool IsLiteral(const Token& t) {
  return t.kind == TokenKind::Integer || t.kind == TokenKind::Decimal || t.kind == TokenKind::Float ||
         t.kind == TokenKind::String;
}

// A literal as SQLite reads it: texts quoted, decimals with a digit on both sides of the point.
std::string LiteralText(bool text, const std::string& value) {
  if (text) return Quote(value);
  std::string t = value;
  // `.5` becomes `0.5` and `5.` becomes `5.0`; a number with an exponent stays as written.
  if (t.find('.') != std::string::npos && t.find_first_of("eE") == std::string::npos) {
    if (t.front() == '.') t = "0" + t;
    if (t.back() == '.') t += "0";
  }
  return t;
}


// Writes the SQLite text of one statement text, which may hold several statements. The same object
// must serve all of them, because used_ gathers over the whole text which literals were marked. A
// refusal throws halfway and leaves scopes_ unbalanced, so an emitter that failed cannot be used
// again.
class Emitter {
 public:
  // `literals`: the byte offsets of the statement's literal tokens, in order.
  Emitter(std::string_view text, Schema& schema, const std::vector<std::size_t>& literals)
      : text_(text), schema_(schema), literals_(literals), used_(literals.size(), false) {}

  // Whether literal `n` was written as a marker (it may take any value).
  bool marked(std::size_t n) const { return used_[n]; }

  std::string statement(Statement& s, std::vector<Translation::ResultColumn>* columns) {
    switch (s.kind) {
      case Statement::Kind::Select: {
        std::vector<ItemInfo> items;
        std::string sql = query(*s.query, &items);
        if (columns) {
          // One `*` of unknown width shifts the positions of the columns after it, so none is
          // described then and `columns` stays empty.
          bool star = false;
          for (const auto& i : items) star = star || i.star;
          if (!star) {
            for (const auto& i : items) {
              Translation::ResultColumn c;
              c.number = i.type.numeric();
              if (i.type.kind == Type::Decimal && i.type.scale >= 0) c.scale = i.type.scale;
              columns->push_back(c);
            }
          }
        }
        return sql;
      }
      case Statement::Kind::Insert:
        return insert(s);
      case Statement::Kind::Update:
        return update(s);
      case Statement::Kind::Delete:
        return remove(s);
    }
    return {};
  }

  // Gives a select without FROM, hence one row: `call P(12, ?)` yields SELECT 12, ?1. No arguments
  // give an empty text.
  std::string callArguments(Call& c) {
    if (c.args.empty()) return {};
    scopes_.emplace_back();
    std::string sql = "SELECT ";
    for (std::size_t i = 0; i < c.args.size(); ++i) sql += (i ? ", " : "") + expr(*c.args[i]).sql;
    scopes_.pop_back();
    return sql;
  }

 private:
  [[noreturn]] void fail(std::size_t offset, const std::string& what) const { Unsupported(text_, offset, what); }

  // ---- names ----

  // A table or function name without "dbo."; other schemas are refused.
  std::string objectName(const std::vector<std::string>& parts, std::size_t offset) {
    // With three parts the database name is dropped: `baza.dbo.T` and `baza..T` both give T, as an
    // empty schema passes like dbo.
    if (parts.size() > 3) fail(offset, "nazwa obiektu z serwerem");
    if (parts.size() >= 2 && !SameName(parts[parts.size() - 2], "dbo") && !SameName(parts[parts.size() - 2], ""))
      fail(offset, "obiekt spoza schematu dbo („" + parts[parts.size() - 2] + "." + parts.back() + "”)");
    return parts.back();
  }

  ScopeSource sourceOf(const std::string& object, const std::string& alias) {
    ScopeSource s;
    s.alias = alias;
    s.object = object;
    // An object the schema does not know still enters the scope. Its columns then have Unknown
    // types, and translation goes on.
    if (const auto* cols = schema_.columns(object)) {
      s.known = true;
      for (const auto& c : *cols) s.columns.push_back({c.name, TypeOfDeclared(c.type)});
    }
    return s;
  }

  Type columnType(const std::vector<std::string>& names) {
    const std::string& column = names.back();
    std::string qualifier = names.size() >= 2 ? names[names.size() - 2] : std::string();
    // While ORDER BY is written, a bare name means a result column first, and a column of the
    // sources only if no result column has that name.
    if (qualifier.empty() && orderItems_) {
      for (const auto& i : *orderItems_)
        if (!i.star && SameName(i.name, column)) return i.type;
    }
    // Goes from the innermost query outwards, which is how a correlated subquery finds the types
    // of the outer query's columns.
    for (auto scope = scopes_.rbegin(); scope != scopes_.rend(); ++scope) {
      for (const auto& s : *scope) {
        if (!qualifier.empty()) {
          bool match = s.alias.empty() ? SameName(s.object, qualifier) : SameName(s.alias, qualifier);
          if (!match) continue;
        }
        for (const auto& c : s.columns)
          if (SameName(c.name, column)) return c.type;
        // A matching qualifier ends the search even without the column: an inner alias hides the
        // same alias further out.
        if (!qualifier.empty()) return {};
      }
    }
    return {};
  }

  // ---- queries ----

  std::string query(Query& q, std::vector<ItemInfo>* itemsOut) {
    // Counts query levels for as long as the object lives, so that each return, and a throw as
    // well, lowers the count again.
    struct Depth {
      int& d;
      explicit Depth(int& x) : d(++x) {}
      ~Depth() { --d; }
    } depth(depth_);
    // A lone select takes ORDER BY itself, since its terms may be expressions over its sources.
    // After a UNION the order belongs to the whole and can only name a result column or its
    // position.
    if (q.cores.size() == 1) return core(q.cores[0], &q.orderBy, itemsOut);
    std::string sql;
    std::vector<ItemInfo> first;
    for (std::size_t i = 0; i < q.cores.size(); ++i) {
      std::vector<ItemInfo> items;
      std::string part = core(q.cores[i], nullptr, &items, true);
      // TOP turns into LIMIT, which SQLite refuses on a member of a compound select; as a subquery
      // it is allowed.
      if (q.cores[i].top) part = "SELECT * FROM (" + part + ")";
      // Names and types are those of the first part, from which a compound select takes its column
      // names.
      if (i == 0) first = items;
      sql += (i ? " " + q.operators[i - 1] + " " : "") + part;
    }
    if (!q.orderBy.empty()) {
      sql += " ORDER BY ";
      for (std::size_t i = 0; i < q.orderBy.size(); ++i) {
        OrderItem& o = q.orderBy[i];
        std::string term;
        Type type;
        if (o.expr->kind == ExprKind::Integer) {
          // A position keeps its digits: as a bound parameter it would be a constant and sort
          // nothing. The literal is therefore never marked here, and it ends up among the fixed
          // ones of the template.
          term = o.expr->text;
          long long k = SmallNumber(term).value_or(0);
          if (k >= 1 && static_cast<std::size_t>(k) <= first.size()) type = first[static_cast<std::size_t>(k) - 1].type;
        } else if (o.expr->kind == ExprKind::Column) {
          const std::string& name = o.expr->names.back();
          term = Ident(name);
          for (const auto& it : first)
            if (SameName(it.name, name)) type = it.type;
        } else {
          fail(o.expr->offset, "ORDER BY po wyrażeniu w zapytaniu z UNION");
        }
        if (type.text()) term += " COLLATE PL";
        sql += (i ? ", " : "") + term + (o.descending ? " DESC" : "");
      }
    }
    if (itemsOut) *itemsOut = first;
    return sql;
  }

  std::string core(SelectCore& c, std::vector<OrderItem>* orderBy, std::vector<ItemInfo>* itemsOut,
                   bool compound = false) {
    scopes_.emplace_back();
    std::string fromSql;
    std::vector<ItemInfo> items;
    std::string sql = "SELECT ";
    if (c.nested) {
      // SQLite takes no parentheses around a select: it becomes a select from the query.
      std::vector<ItemInfo> inner;
      sql += "* FROM (" + query(*c.nested, &inner) + ")";
      // The inner query's columns become a source without a name, so that ORDER BY finds their
      // types by bare column name.
      ScopeSource src;
      src.known = true;
      for (const auto& i : inner) {
        if (i.star) src.known = false;
        else src.columns.push_back({i.name, i.type});
      }
      scopes_.back().push_back(std::move(src));
      items = inner;
      appendOrderAndLimit(sql, c, orderBy, items);
      scopes_.pop_back();
      if (itemsOut) *itemsOut = std::move(items);
      return sql;
    }
    // Emitted before the select list although it is written after it: this call fills the scope
    // from which the list takes its types. Moved below, each column would be Unknown, and
    // collations and conversions would be lost.
    if (c.from) fromSql = source(*c.from);
    if (c.distinct) sql += "DISTINCT ";
    for (std::size_t i = 0; i < c.items.size(); ++i) {
      SelectItem& item = c.items[i];
      ItemInfo info;
      std::string part;
      if (item.expr->kind == ExprKind::Star) {
        part = starText(*item.expr, items);
      } else {
        // Literals among the result columns stay in the text: they name their columns.
        int before = inlineAt_;
        if (depth_ == 1) inlineAt_ = 1;
        Emitted e = expr(*item.expr);
        inlineAt_ = before;
        part = e.sql;
        // Duplicates are told apart by the server's collation.
        if ((c.distinct || compound) && e.type.text() && !e.column) part = Paren(e, kCollate) + " COLLATE PL";
        info.type = e.type;
        // Without an alias only a plain column has a name here; other expressions stay nameless
        // and can be reached by position alone.
        if (!item.alias.empty()) info.name = item.alias;
        else if (item.expr->kind == ExprKind::Column) info.name = item.expr->names.back();
        if (!item.alias.empty()) part += " AS " + Ident(item.alias);
        items.push_back(info);
      }
      sql += (i ? ", " : "") + part;
    }
    if (c.from) sql += " FROM " + fromSql;
    if (c.where) sql += " WHERE " + condition(*c.where);
    if (!c.groupBy.empty()) {
      sql += " GROUP BY ";
      for (std::size_t i = 0; i < c.groupBy.size(); ++i) sql += (i ? ", " : "") + ordered(*c.groupBy[i]);
    }
    if (c.having) sql += " HAVING " + condition(*c.having);
    appendOrderAndLimit(sql, c, orderBy, items);
    scopes_.pop_back();
    if (itemsOut) *itemsOut = std::move(items);
    return sql;
  }

  void appendOrderAndLimit(std::string& sql, SelectCore& c, std::vector<OrderItem>* orderBy, std::vector<ItemInfo>& items) {
    if (orderBy && !orderBy->empty()) {
      // Makes columnType see the result columns. It points at the caller's list, so it is set for
      // the ORDER BY terms only and cleared before TOP is emitted.
      orderItems_ = &items;
      sql += " ORDER BY ";
      for (std::size_t i = 0; i < orderBy->size(); ++i) {
        OrderItem& o = (*orderBy)[i];
        std::string term;
        if (o.expr->kind == ExprKind::Integer) {
          term = o.expr->text;
          long long k = SmallNumber(term).value_or(0);
          if (k >= 1 && static_cast<std::size_t>(k) <= items.size() && items[static_cast<std::size_t>(k) - 1].type.text())
            term += " COLLATE PL";
        } else {
          term = ordered(*o.expr);
        }
        sql += (i ? ", " : "") + term + (o.descending ? " DESC" : "");
      }
      orderItems_ = nullptr;
    }
    // TOP stands at the front in T-SQL, but LIMIT must come last, where it cuts the rows already
    // sorted.
    if (c.top) {
      Emitted top = expr(*c.top);
      sql += " LIMIT " + Paren(top, kUnary);
    }
  }

  // An ORDER BY / GROUP BY term: text sorts and groups by the server's collation.
  std::string ordered(Expr& e) {
    Emitted x = expr(e);
    if (x.type.text()) return Paren(x, kCollate) + " COLLATE PL";
    return x.sql;
  }

  std::string starText(Expr& e, std::vector<ItemInfo>& items) {
    ItemInfo all;
    all.star = true;
    const auto& scope = scopes_.back();
    if (e.names.empty()) {
      bool known = true;
      for (const auto& s : scope) {
        known = known && s.known;
        for (const auto& c : s.columns) items.push_back({c.name, c.type});
      }
      // One unknown source is enough to add the placeholder, and the statement then describes no
      // result columns.
      if (!known || scope.empty()) items.push_back(all);
      return "*";
    }
    const std::string& q = e.names.back();
    bool found = false;
    for (const auto& s : scope) {
      if (s.alias.empty() ? SameName(s.object, q) : SameName(s.alias, q)) {
        found = true;
        for (const auto& c : s.columns) items.push_back({c.name, c.type});
        if (!s.known) items.push_back(all);
      }
    }
    // A qualifier that names no source of this query is not refused here; it counts as an unknown
    // number of columns.
    if (!found) items.push_back(all);
    return Ident(q) + ".*";
  }

  std::string source(Source& s) {
    switch (s.kind) {
      case Source::Kind::Group: {
        // The first source and then the joins from left to right, so that each one finds the
        // sources before it in the scope.
        std::string sql = source(*s.first);
        for (Join& j : s.joins) sql += join(j);
        return s.parenthesized ? "(" + sql + ")" : sql;
      }
      case Source::Kind::Table: {
        // Has to come before objectName, which would refuse the schema sys.
        if (s.name.size() == 2 && SameName(s.name[0], "sys")) return systemView(s);
        std::string name = objectName(s.name, s.offset);
        scopes_.back().push_back(sourceOf(name, s.alias));
        return Ident(name) + (s.alias.empty() ? "" : " AS " + Ident(s.alias));
      }
      case Source::Kind::Function: {
        std::string name = objectName(s.name, s.offset);
        std::string sql = Ident(name) + "(";
        // The arguments are emitted before the function enters the scope, so their types come from
        // the sources to its left and never from its own columns.
        for (std::size_t i = 0; i < s.args.size(); ++i) sql += (i ? ", " : "") + expr(*s.args[i]).sql;
        sql += ")";
        scopes_.back().push_back(sourceOf(name, s.alias));
        return sql + (s.alias.empty() ? "" : " AS " + Ident(s.alias));
      }
      case Source::Kind::Derived: {
        std::vector<ItemInfo> items;
        std::string sql = "(" + query(*s.query, &items) + ") AS " + Ident(s.alias);
        // To the outer query a subquery is a source with the columns of its select list. A `*` of
        // unknown width inside makes the whole source unknown, though the columns that were found
        // keep their types.
        ScopeSource src;
        src.alias = s.alias;
        src.known = true;
        for (const auto& i : items) {
          if (i.star) src.known = false;
          else src.columns.push_back({i.name, i.type});
        }
        scopes_.back().push_back(std::move(src));
        return sql;
      }
    }
    return {};
  }

  // sys.databases: the one row of this database, at the compatibility level of a current server.
  std::string systemView(Source& s) {
    if (!SameName(s.name[1], "databases")) fail(s.offset, "widok systemowy „sys." + s.name[1] + "”");
    std::string alias = s.alias.empty() ? std::string("databases") : s.alias;
    ScopeSource src;
    src.alias = alias;
    src.known = true;
    // These names and types have to agree with the columns of the select below, as they are not
    // read from the schema.
    src.columns = {{"name", {Type::Text}}, {"compatibility_level", {Type::Integer}}, {"database_id", {Type::Integer}}};
    scopes_.back().push_back(std::move(src));
    return "(SELECT 'kolvantera' AS name, 150 AS compatibility_level, 1 AS database_id) AS " + Ident(alias);
  }

  std::string join(Join& j) {
    switch (j.type) {
      case Join::Type::Comma:
        return ", " + source(*j.source);
      case Join::Type::Cross:
        return " CROSS JOIN " + source(*j.source);
      case Join::Type::CrossApply:
      case Join::Type::OuterApply: {
        // CROSS APPLY drops a left row for which the function gives nothing, as JOIN does; OUTER
        // APPLY keeps it with nulls, as LEFT JOIN does.
        if (j.source->kind != Source::Kind::Function)
          fail(j.offset, std::string(j.type == Join::Type::CrossApply ? "CROSS" : "OUTER") +
                             " APPLY na czymś innym niż funkcja tabelaryczna");
        // The function's arguments may take columns of the tables to its left, row by row.
        return std::string(j.type == Join::Type::CrossApply ? " JOIN " : " LEFT JOIN ") + source(*j.source) + " ON 1";
      }
      default: {
        const char* kw = j.type == Join::Type::Inner  ? " JOIN "
                         : j.type == Join::Type::Left ? " LEFT JOIN "
                         : j.type == Join::Type::Right ? " RIGHT JOIN "
                                                       : " FULL JOIN ";
        // The source goes first because the ON condition names its columns.
        std::string sql = kw + source(*j.source);
        return sql + " ON " + condition(*j.on);
      }
    }
  }

  // ---- statements that change data ----

  std::string targetTable(Statement& s) {
    // Leaves a scope with the table on the stack, which the calling method has to pop.
    std::string name = objectName(s.table, s.offset);
    scopes_.emplace_back();
    scopes_.back().push_back(sourceOf(name, s.alias));
    return Ident(name);
  }

  std::string insert(Statement& s) {
    std::string sql = "INSERT INTO " + targetTable(s);
    if (!s.columns.empty()) {
      sql += " (";
      for (std::size_t i = 0; i < s.columns.size(); ++i) sql += (i ? ", " : "") + Ident(s.columns[i]);
      sql += ")";
    }
    if (s.defaultValues) {
      sql += " DEFAULT VALUES";
    } else if (s.query) {
      // The target's scope goes before the select is emitted: its columns are not visible there
      // and would otherwise lend their types to names of the select.
      scopes_.pop_back();
      sql += " " + query(*s.query, nullptr);
      return sql;
    } else {
      sql += " VALUES ";
      for (std::size_t r = 0; r < s.values.size(); ++r) {
        sql += (r ? ", (" : "(");
        for (std::size_t i = 0; i < s.values[r].size(); ++i) sql += (i ? ", " : "") + expr(*s.values[r][i]).sql;
        sql += ")";
      }
    }
    scopes_.pop_back();
    return sql;
  }

  std::string update(Statement& s) {
    std::string sql = "UPDATE " + targetTable(s) + " SET ";
    for (std::size_t i = 0; i < s.assignments.size(); ++i) {
      Assignment& a = s.assignments[i];
      // Only the last part of the column's name is kept, since SQLite takes a bare name on the
      // left side of SET.
      sql += (i ? ", " : "") + Ident(a.column.back()) + " = " + expr(*a.value).sql;
    }
    if (s.where) sql += " WHERE " + condition(*s.where);
    scopes_.pop_back();
    return sql;
  }

  std::string remove(Statement& s) {
    std::string sql = "DELETE FROM " + targetTable(s);
    if (s.where) sql += " WHERE " + condition(*s.where);
    scopes_.pop_back();
    return sql;
  }

  // ---- expressions ----

  std::string condition(Expr& e) { return expr(e).sql; }

  // The value as text, as the server converts it (numbers without ".0", decimals with their scale).
  std::string asText(const Emitted& e) {
    // Texts, dates and NULL pass unchanged. A decimal of known scale hands it on, because the
    // stored number has lost its trailing zeros: 12.50 of scale 2 goes out as kv_text(x, 2).
    if (e.type.text() || e.type.kind == Type::Null || e.type.kind == Type::Datetime) return e.sql;
    if (e.type.kind == Type::Decimal && e.type.scale >= 0)
      return "kv_text(" + e.sql + ", " + std::to_string(e.type.scale) + ")";
    return "kv_text(" + e.sql + ")";
  }

  static Emitted Make(std::string sql, Type type, int prec = kPrimary) {
    Emitted e;
    e.sql = std::move(sql);
    e.type = type;
    e.prec = prec;
    return e;
  }

  // An expression, one level of the emitter's own nesting: the parser gives no tree deeper than
  // twice its limit, and none deeper is ever written out.
  Emitted expr(Expr& e) {
    NestingGuard level(exprDepth_, 2 * kMaxNesting, [&] { fail(e.offset, TooDeepText()); });
    return exprAt(e);
  }

  Emitted exprAt(Expr& e) {
    switch (e.kind) {
      case ExprKind::Integer:
        return literal(e, {Type::Integer});
      case ExprKind::Decimal:
        // The digits after the point: for `12.50` that is 5 - 2 - 1 = 2. ShapeKey holds the same
        // count, so a template is reused only for literals of the same scale.
        return literal(e, {Type::Decimal, static_cast<int>(e.text.size() - e.text.find('.') - 1)});
      case ExprKind::Float:
        return literal(e, {Type::Real});
      case ExprKind::String:
        return literal(e, {Type::Text});
      case ExprKind::Null: {
        Emitted x = Make("NULL", {Type::Null});
        x.literal = true;
        return x;
      }
      case ExprKind::Param: {
        // The number is written out because the text may be reordered: a `?` in TOP moves from the
        // front to the end and still takes the same value.
        Emitted x = Make("?" + std::to_string(e.index), {});
        x.param = true;
        return x;
      }
      case ExprKind::Variable:
        if (Upper(e.text) == "@@IDENTITY") return Make("last_insert_rowid()", {Type::Integer});
        fail(e.offset, "zmienna „" + e.text + "”");
      case ExprKind::Column: {
        std::vector<std::string> names = e.names;
        // `dbo.T.kol` is shortened to `T.kol`; any other name of three parts is refused below.
        if (names.size() == 3 && SameName(names[0], "dbo")) names.erase(names.begin());
        if (names.size() > 2) fail(e.offset, "nazwa kolumny z bazą danych lub schematem");
        std::string sql;
        for (std::size_t i = 0; i < names.size(); ++i) sql += (i ? "." : "") + Ident(names[i]);
        Emitted x = Make(sql, columnType(names));
        x.column = true;
        return x;
      }
      case ExprKind::Star:
        fail(e.offset, "„*” w wyrażeniu");
      case ExprKind::Unary:
        return unary(e);
      case ExprKind::Binary:
        return binary(e);
      case ExprKind::Function:
        return function(e);
      case ExprKind::Case:
        return caseExpr(e);
      case ExprKind::Cast:
        return cast(e);
      case ExprKind::Subquery: {
        std::vector<ItemInfo> items;
        std::string sql = "(" + query(*e.query, &items) + ")";
        // As a value, a subquery has the type of its first column, or Unknown when that is a `*`
        // of unknown width.
        return Make(sql, items.empty() || items[0].star ? Type{} : items[0].type);
      }
      case ExprKind::Exists:
        return Make(std::string(e.negated ? "NOT " : "") + "EXISTS (" + query(*e.query, nullptr) + ")", {Type::Boolean},
                    e.negated ? kNot : kPrimary);
      case ExprKind::InList: {
        Emitted left = expr(*e.args[0]);
        std::vector<Emitted> list;
        // Text rules apply when the left side is text, or when its type is unknown and some
        // element is text. Beside a number on the left no collation is added, even if the list
        // holds texts.
        bool text = left.type.text();
        for (std::size_t i = 1; i < e.args.size(); ++i) {
          list.push_back(expr(*e.args[i]));
          text = text || (list.back().type.text() && !left.type.numeric());
        }
        // SQLite compares an IN list by the collation of its left side, so one COLLATE there
        // covers the whole list.
        std::string sql = collated(left, text && !left.type.numeric()) + (e.negated ? " NOT IN (" : " IN (");
        for (std::size_t i = 0; i < list.size(); ++i) sql += (i ? ", " : "") + list[i].sql;
        return Make(sql + ")", {Type::Boolean}, kEquality);
      }
      case ExprKind::InQuery: {
        Emitted left = expr(*e.args[0]);
        std::vector<ItemInfo> items;
        std::string q = query(*e.query, &items);
        bool text = left.type.text() || (!left.type.numeric() && !items.empty() && items[0].type.text());
        return Make(collated(left, text) + (e.negated ? " NOT IN (" : " IN (") + q + ")", {Type::Boolean}, kEquality);
      }
      case ExprKind::Between: {
        Emitted v = expr(*e.args[0]), lo = expr(*e.args[1]), hi = expr(*e.args[2]);
        // Bounds given as text or as parameters are converted, so that they are compared with the
        // value as dates.
        if (v.type.kind == Type::Datetime) {
          lo = asDatetime(lo);
          hi = asDatetime(hi);
        }
        lo = asNumberBeside(lo, v);
        hi = asNumberBeside(hi, v);
        bool text = v.type.text() || (!v.type.numeric() && v.type.kind != Type::Datetime && (lo.type.text() || hi.type.text()));
        // The bounds are separated by AND, so a bound that binds looser than the bitwise
        // operators, such as a comparison, has to stand in parentheses.
        std::string sql = collated(v, text) + (e.negated ? " NOT BETWEEN " : " BETWEEN ") + Paren(lo, kBitwise) +
                          " AND " + Paren(hi, kBitwise);
        return Make(sql, {Type::Boolean}, kEquality);
      }
      case ExprKind::Like: {
        Emitted v = expr(*e.args[0]), p = expr(*e.args[1]);
        // Value and pattern both go in as text, so a decimal is matched with the digits of its
        // scale.
        std::string sql = "kv_like(" + asText(v) + ", " + asText(p);
        if (e.args.size() > 2) sql += ", " + expr(*e.args[2]).sql;
        sql += ")";
        if (e.negated) return Make("NOT " + sql, {Type::Boolean}, kNot);
        return Make(sql, {Type::Boolean});
      }
      case ExprKind::IsNull: {
        Emitted v = expr(*e.args[0]);
        // IS NULL ranks with `=` in SQLite, so a comparison before it is put in parentheses;
        // without them `a < b IS NULL` would rest on precedence alone.
        return Make(Paren(v, kRelational + 1) + (e.negated ? " IS NOT NULL" : " IS NULL"), {Type::Boolean}, kEquality);
      }
    }
    fail(e.offset, "wyrażenie");
  }

  Emitted literal(Expr& e, Type type) {
    // The offsets ascend as the tokens do, so a binary search gives the literal's number. A node
    // whose offset is no literal token of the text has its value written out instead.
    auto it = std::lower_bound(literals_.begin(), literals_.end(), e.offset);
    std::string sql;
    if (it != literals_.end() && *it == e.offset) {
      auto n = static_cast<std::size_t>(it - literals_.begin());
      used_[n] = true;
      sql = std::string(1, kMark) + (inlineAt_ == depth_ || depth_ == 0 ? 'I' : 'P') + std::to_string(n) + kMarkEnd;
    } else {
      sql = EscapeMarks(LiteralText(e.kind == ExprKind::String, e.text));
    }
    Emitted x = Make(sql, type);
    x.literal = true;
    return x;
  }

  // The operand with the server's text collation when `text`.
  static std::string collated(const Emitted& e, bool text) {
    if (!text) return Paren(e, kRelational + 1);
    // COLLATE binds tighter than `||`: without parentheses, a || b COLLATE PL would give the
    // collation to b alone.
    return Paren(e, kCollate) + " COLLATE PL";
  }

  // A parameter or a text literal compared with a number is read as a number, as the server
  // converts it. SQLite does so by itself only beside a column of numeric type; beside a computed
  // number (`x * 2`, `isnull(b.kwota, 0)`) it would compare a text such as '100.50' as greater than
  // every number.
  static Emitted asNumberBeside(const Emitted& e, const Emitted& other) {
    if (!other.type.numeric() || other.type.kind == Type::Boolean || other.column) return e;
    if (!e.param && !(e.literal && e.type.text())) return e;
    // With x an integer column, `x * 2 > ?` becomes x * 2 > CAST(?1 AS NUMERIC). The result takes
    // the other side's type and is no longer a parameter, so a second pass leaves it alone.
    Emitted x = Make("CAST(" + e.sql + " AS NUMERIC)", other.type);
    return x;
  }

  Emitted asDatetime(const Emitted& e) {
    // Dates and NULL stay as they are. Texts and values of unknown type, parameters among them, go
    // through kv_datetime; numbers are not touched.
    if (e.type.kind == Type::Datetime || e.type.kind == Type::Null) return e;
    if (e.type.text() || e.type.kind == Type::Unknown) return Make("kv_datetime(" + e.sql + ")", {Type::Datetime});
    return e;
  }

  Emitted unary(Expr& e) {
    Emitted a = expr(*e.args[0]);
    if (e.text == "NOT") return Make("NOT " + Paren(a, kNot), {Type::Boolean}, kNot);
    if (e.text == "+") return a;
    // A sign before a sign goes in parentheses: "--1" would start a comment in SQLite.
    Emitted x = Make(e.text + Paren(a, kUnary + 1), a.type, kUnary);
    if (e.text == "-" && a.literal) x.literal = true;
    return x;
  }

  Emitted binary(Expr& e) {
    const std::string& op = e.text;
    if (op == "AND" || op == "OR") {
      // AND and OR are written as left-leaning chains: in (a OR b) AND c the OR ranks below AND
      // and keeps its parentheses, while a AND b AND c needs none.
      int prec = op == "AND" ? kAnd : kOr;
      Emitted a = expr(*e.args[0]), b = expr(*e.args[1]);
      return Make(Paren(a, prec) + " " + op + " " + Paren(b, prec + 1), {Type::Boolean}, prec);
    }
    // SQLite has no `!<` and `!>`, so they turn into their equals `>=` and `<=`; `!=` is written
    // as `<>`, which leaves a single spelling to test for equality below.
    static const std::map<std::string, std::string> comparisons = {{"=", "="},   {"<>", "<>"}, {"!=", "<>"},
                                                                    {"<", "<"},   {">", ">"},   {"<=", "<="},
                                                                    {">=", ">="}, {"!<", ">="}, {"!>", "<="}};
    if (auto it = comparisons.find(op); it != comparisons.end()) {
      Emitted a = expr(*e.args[0]), b = expr(*e.args[1]);
      // Each conversion runs in both directions, as either side may be the one whose type is
      // known. Dates go first: a parameter beside a date is already a Datetime when the number
      // rule looks at it.
      if (a.type.kind == Type::Datetime) b = asDatetime(b);
      if (b.type.kind == Type::Datetime) a = asDatetime(a);
      a = asNumberBeside(a, b);
      b = asNumberBeside(b, a);
      // Two texts, or a text and a value of unknown type, compare by PL; a text beside a number
      // does not. An explicit COLLATE on the right side alone decides for the whole comparison in
      // SQLite, even over a column's own collation.
      bool text = (a.type.text() && !b.type.numeric()) || (b.type.text() && !a.type.numeric());
      int prec = (it->second == "=" || it->second == "<>") ? kEquality : kRelational;
      std::string right = text ? Paren(b, kCollate) + " COLLATE PL" : Paren(b, kRelational + 1);
      return Make(Paren(a, kRelational + 1) + " " + it->second + " " + right, {Type::Boolean}, prec);
    }
    Emitted a = expr(*e.args[0]), b = expr(*e.args[1]);
    if (op == "+") {
      // Text + text joins texts (NULL stays NULL); with a number it is arithmetic, as on the server.
      bool join = (a.type.text() && !b.type.numeric() && b.type.kind != Type::Datetime) ||
                  (b.type.text() && !a.type.numeric() && a.type.kind != Type::Datetime);
      // `nazwa + ?` joins, because a text beside an unknown type counts as joining; `nazwa + 1`
      // does not and goes on to the arithmetic.
      if (join) return Make(Paren(a, kConcat) + " || " + Paren(b, kConcat + 1), {Type::Text}, kConcat);
      // A number added to a date counts days: d + 7 becomes kv_dateadd('day', 7, d).
      if (a.type.kind == Type::Datetime && b.type.numeric())
        return Make("kv_dateadd('day', " + b.sql + ", " + a.sql + ")", {Type::Datetime});
      return Make(Paren(a, kAdditive) + " + " + Paren(b, kAdditive + 1), Arithmetic(a.type, b.type, '+'), kAdditive);
    }
    if (op == "-")
      return Make(Paren(a, kAdditive) + " - " + Paren(b, kAdditive + 1), Arithmetic(a.type, b.type, '-'), kAdditive);
    if (op == "*")
      return Make(Paren(a, kMultiplicative) + " * " + Paren(b, kMultiplicative + 1), Arithmetic(a.type, b.type, '*'),
                  kMultiplicative);
    if (op == "/" || op == "%") {
      // Decimals divide as decimals even when SQLite holds a whole value as an integer.
      bool exact = a.type.kind == Type::Decimal || a.type.kind == Type::Real || b.type.kind == Type::Decimal ||
                   b.type.kind == Type::Real;
      // A decimal 7.00 may be stored as the integer 7, and 7 / 2 would then be 3; with the left
      // side cast to REAL it is 3.5. Two whole numbers are not cast, so they divide without a
      // fraction as on the server.
      std::string left = exact && op == "/" ? "CAST(" + a.sql + " AS REAL)" : Paren(a, kMultiplicative);
      return Make(left + " " + op + " " + Paren(b, kMultiplicative + 1), Arithmetic(a.type, b.type, op[0]),
                  kMultiplicative);
    }
    if (op == "&" || op == "|")
      return Make(Paren(a, kBitwise) + " " + op + " " + Paren(b, kBitwise + 1), {Type::Integer}, kBitwise);
    // SQLite has no operator for exclusive or, so it is a function call.
    if (op == "^") return call("kv_bitxor", {a.sql, b.sql}, {Type::Integer});
    fail(e.offset, "operator „" + op + "”");
  }

  Emitted caseExpr(Expr& e) {
    std::string sql = "CASE";
    std::size_t i = 0;
    Emitted operand;
    if (e.hasOperand) {
      operand = expr(*e.args[0]);
      ++i;
    }
    // The arguments are an operand if any, then pairs of WHEN and THEN, then ELSE if any. With an
    // operand, two pairs and ELSE there are 6, so end is 5 and the pairs start at 1 and 3.
    std::size_t end = e.args.size() - (e.hasElse ? 1 : 0);
    std::vector<Emitted> whens;
    std::vector<Type> results;
    std::vector<std::string> parts;
    bool text = operand.type.text();
    for (; i + 1 < end + 1 && i < end; i += 2) {
      Emitted w = expr(*e.args[i]);
      Emitted t = expr(*e.args[i + 1]);
      text = text || (e.hasOperand && w.type.text() && !operand.type.numeric());
      whens.push_back(w);
      parts.push_back(t.sql);
      results.push_back(t.type);
    }
    // The operand is written after all the branches were read, since any text among the WHEN
    // values decides its collation. That collation then governs each comparison, so the WHEN
    // values carry none. Without an operand the conditions bring their own.
    if (e.hasOperand) sql += " " + collated(operand, text);
    for (std::size_t k = 0; k < whens.size(); ++k) sql += " WHEN " + whens[k].sql + " THEN " + parts[k];
    if (e.hasElse) {
      Emitted x = expr(*e.args.back());
      results.push_back(x.type);
      sql += " ELSE " + x.sql;
    }
    return Make(sql + " END", Common(results));
  }

  static bool IsTextTypeName(const std::string& n) {
    return n == "VARCHAR" || n == "NVARCHAR" || n == "CHAR" || n == "NCHAR" || n == "TEXT" || n == "NTEXT" ||
           n == "SYSNAME" || n == "CHARACTER";
  }

  Emitted cast(Expr& e) {
    Emitted v = expr(*e.args[0]);
    const TypeName& t = e.type;
    int style = -1;
    if (e.args.size() > 1) {
      Expr& s = *e.args[1];
      // The style is read here, at translation, so it must be a literal number. It is never marked
      // and thus stays fixed: styles 104 and 120 have the same shape but need a template each.
      if (s.kind != ExprKind::Integer) fail(s.offset, "styl CONVERT, który nie jest liczbą");
      auto n = SmallNumber(s.text);
      if (!n || *n > 1000) fail(s.offset, "styl CONVERT " + s.text);
      style = static_cast<int>(*n);
    }
    const std::string& n = t.name;
    if (IsTextTypeName(n)) {
      // A length of -2 becomes 30, the server's length for a CAST to VARCHAR without one, or -1
      // for TEXT and NTEXT.
      long long length = t.length == -2 ? (n == "TEXT" || n == "NTEXT" ? -1 : 30) : t.length;
      bool pad = n == "CHAR" || n == "NCHAR" || n == "CHARACTER";
      bool national = n == "NCHAR" || n == "NVARCHAR" || n == "NTEXT";
      int flags = (pad ? kTextPad : 0) | (national ? kTextNational : 0);
      std::string inner;
      // Styles 0 to 2 also exist for numbers, so they mean a date only when the value is known to
      // be one. A higher style lets a value of unknown type count as a date: CONVERT(VARCHAR(10),
      // ?, 104) becomes kv_text(kv_datetext(?1, 104), -1, 10, 0).
      bool dateStyle = style >= 0 && !(style <= 2 && v.type.kind != Type::Datetime);
      if (v.type.kind == Type::Datetime || (dateStyle && !v.type.text() && !v.type.numeric())) {
        int st = style < 0 ? 0 : style;
        static const int kStyles[] = {0, 1, 2, 3, 4, 5, 8, 10, 11, 12, 20, 21, 23, 100, 101, 102, 103, 104, 105, 108,
                                      110, 111, 112, 120, 121, 126};
        bool known = false;
        for (int k : kStyles) known = known || k == st;
        // Style 0 is in the list, so a style not found here was written in the statement and
        // args[1] exists.
        if (!known) fail(e.args[1]->offset, "styl CONVERT " + std::to_string(st) + " dla daty");
        inner = "kv_datetext(" + v.sql + ", " + std::to_string(st) + ")";
        return Make("kv_text(" + inner + ", -1, " + std::to_string(length) + ", " + std::to_string(flags) + ")",
                    {Type::Text});
      }
      int scale = v.type.kind == Type::Decimal ? v.type.scale : -1;
      return Make("kv_text(" + v.sql + ", " + std::to_string(scale) + ", " + std::to_string(length) + ", " +
                      std::to_string(flags) + ")",
                  {Type::Text});
    }
    // Numbers: a text that is none, or a value beyond the type, is an error as on the server.
    if (n == "INT" || n == "INTEGER" || n == "BIGINT" || n == "SMALLINT" || n == "TINYINT") {
      return Make("kv_int(" + v.sql + ", '" + (n == "INTEGER" ? std::string("INT") : n) + "')", {Type::Integer});
    }
    // Any number other than 0 gives 1, and NULL stays NULL because its comparison does.
    if (n == "BIT") return Make("CAST((" + v.sql + ") <> 0 AS INTEGER)", {Type::Integer});
    if (n == "DECIMAL" || n == "NUMERIC" || n == "DEC") {
      // DECIMAL without figures is DECIMAL(18, 0), as on the server.
      int precision = t.precision > 0 ? t.precision : 18;
      int scale = t.scale >= 0 ? t.scale : 0;
      return Make("kv_decimal(" + v.sql + ", " + std::to_string(precision) + ", " + std::to_string(scale) + ")",
                  {Type::Decimal, scale});
    }
    if (n == "MONEY") return Make("kv_decimal(" + v.sql + ", 19, 4)", {Type::Decimal, 4});
    if (n == "SMALLMONEY") return Make("kv_decimal(" + v.sql + ", 10, 4)", {Type::Decimal, 4});
    if (n == "FLOAT" || n == "REAL" || n == "DOUBLE") return Make("kv_float(" + v.sql + ")", {Type::Real});
    if (n == "DATETIME" || n == "SMALLDATETIME" || n == "DATETIME2") {
      if (v.type.kind == Type::Datetime) return v;
      return Make("kv_datetime(" + v.sql + (style >= 0 ? ", " + std::to_string(style) : "") + ")", {Type::Datetime});
    }
    // The first ten characters are the day without the time. The type stays Datetime, so a text
    // compared with it is still converted.
    if (n == "DATE") return Make("substr(kv_datetime(" + v.sql + "), 1, 10)", {Type::Datetime});
    fail(e.offset, std::string(e.convert ? "CONVERT" : "CAST") + " na typ " + n);
  }

  Emitted call(const std::string& name, std::vector<std::string> args, Type type) {
    std::string sql = name + "(";
    for (std::size_t i = 0; i < args.size(); ++i) sql += (i ? ", " : "") + args[i];
    return Make(sql + ")", type);
  }

  // Has to run before the arguments are indexed: it turns a wrong count into a refusal, where a[1]
  // of a shorter list would read past its end.
  void arity(Expr& e, std::size_t min, std::size_t max) {
    if (e.args.size() < min || e.args.size() > max)
      fail(e.offset, "funkcja " + Upper(e.text) + " z " + std::to_string(e.args.size()) + " argumentami");
  }

  Emitted function(Expr& e) {
    if (!e.schema.empty()) {
      if (!SameName(e.schema, "dbo")) fail(e.offset, "funkcja spoza schematu dbo („" + e.schema + "." + e.text + "”)");
      return userFunction(e);
    }
    std::string n = Upper(e.text);
    std::vector<Emitted> a;
    // The star of COUNT(*) is no expression and must not be emitted; expr would refuse it.
    if (n != "COUNT" || !e.star) {
      for (auto& arg : e.args) a.push_back(expr(*arg));
    }
    if (e.distinct && n != "COUNT" && n != "SUM" && n != "AVG" && n != "MIN" && n != "MAX")
      fail(e.offset, "DISTINCT w funkcji " + n);
    std::string distinct = e.distinct ? "DISTINCT " : "";
    if (n == "COUNT" || n == "COUNT_BIG") {
      if (e.star) return Make("count(*)", {Type::Integer});
      arity(e, 1, 1);
      return call("count", {distinct + a[0].sql}, {Type::Integer});
    }
    if (n == "SUM" || n == "MIN" || n == "MAX") {
      arity(e, 1, 1);
      std::string arg = a[0].sql;
      // MIN and MAX pick a text by the collation of their argument, so a computed text needs it
      // written out; a plain column is passed as it is.
      if (n != "SUM" && a[0].type.text() && !a[0].column) arg = Paren(a[0], kCollate) + " COLLATE PL";
      return call(Lower(n), {distinct + arg}, a[0].type.kind == Type::Boolean ? Type{Type::Integer} : a[0].type);
    }
    if (n == "AVG") {
      arity(e, 1, 1);
      // On the server the average of whole numbers is whole: 1 and 2 give 1. SQLite's avg gives
      // 1.5, and the cast cuts the fraction off.
      if (a[0].type.kind == Type::Integer) return Make("CAST(avg(" + distinct + a[0].sql + ") AS INTEGER)", {Type::Integer});
      Type t = a[0].type;
      // The average of a decimal has at least 6 fractional digits: scale 2 becomes 6, scale 8
      // stays 8.
      if (t.kind == Type::Decimal) t.scale = t.scale < 0 ? -1 : std::max(t.scale, 6);
      return call("avg", {distinct + a[0].sql}, t);
    }
    if (n == "ISNULL") {
      arity(e, 2, 2);
      // ISNULL keeps the type of its first argument, unlike COALESCE, which weighs them all. The
      // second one counts only when the first is NULL or of unknown type.
      Type t = a[0].type.kind == Type::Unknown || a[0].type.kind == Type::Null ? a[1].type : a[0].type;
      return call("ifnull", {a[0].sql, a[1].sql}, t);
    }
    if (n == "COALESCE") {
      // Called only to refuse: fewer than two arguments never pass the check, and there is no
      // upper limit.
      if (a.size() < 2) arity(e, 2, 2);
      std::vector<std::string> args;
      std::vector<Type> types;
      for (auto& x : a) {
        args.push_back(x.sql);
        types.push_back(x.type);
      }
      return call("coalesce", args, Common(types));
    }
    if (n == "NULLIF") {
      arity(e, 2, 2);
      return call("nullif", {a[0].sql, a[1].sql}, a[0].type);
    }
    if (n == "LEN") {
      arity(e, 1, 1);
      // LEN does not count spaces at the end, while length does: 'ab  ' gives 2.
      return Make("length(rtrim(" + asText(a[0]) + ", ' '))", {Type::Integer});
    }
    if (n == "LEFT" || n == "RIGHT") {
      arity(e, 2, 2);
      return call(n == "LEFT" ? "kv_left" : "kv_right", {asText(a[0]), a[1].sql}, {Type::Text});
    }
    if (n == "SUBSTRING") {
      arity(e, 3, 3);
      return call("kv_substring", {asText(a[0]), a[1].sql, a[2].sql}, {Type::Text});
    }
    if (n == "LTRIM" || n == "RTRIM" || n == "TRIM") {
      arity(e, 1, 1);
      return call(Lower(n), {asText(a[0]), "' '"}, {Type::Text});
    }
    if (n == "UPPER" || n == "LOWER") {
      arity(e, 1, 1);
      return call("kv_" + Lower(n), {asText(a[0])}, {Type::Text});
    }
    if (n == "REPLACE") {
      arity(e, 3, 3);
      return call("kv_replace", {asText(a[0]), asText(a[1]), asText(a[2])}, {Type::Text});
    }
    if (n == "REPLICATE") {
      arity(e, 2, 2);
      return call("kv_replicate", {asText(a[0]), a[1].sql}, {Type::Text});
    }
    if (n == "SPACE") {
      arity(e, 1, 1);
      return call("kv_replicate", {"' '", a[0].sql}, {Type::Text});
    }
    if (n == "CHARINDEX") {
      arity(e, 2, 3);
      std::vector<std::string> args{asText(a[0]), asText(a[1])};
      if (a.size() > 2) args.push_back(a[2].sql);
      return call("kv_charindex", args, {Type::Integer});
    }
    if (n == "ROUND") {
      arity(e, 2, 3);
      std::vector<std::string> args{a[0].sql, a[1].sql};
      if (a.size() > 2) args.push_back(a[2].sql);
      return call("kv_round", args, a[0].type);
    }
    if (n == "ABS" || n == "SIGN" || n == "FLOOR" || n == "CEILING") {
      arity(e, 1, 1);
      Type t = a[0].type;
      if (n == "SIGN" && t.kind == Type::Decimal) t.scale = -1;
      // FLOOR and CEILING of a decimal have scale 0, which asText later hands on; the other two
      // keep the type worked out above.
      return call(Lower(n), {a[0].sql}, n == "FLOOR" || n == "CEILING" ? (t.kind == Type::Decimal ? Type{Type::Decimal, 0} : t) : t);
    }
    if (n == "POWER") {
      arity(e, 2, 2);
      return call("power", {a[0].sql, a[1].sql}, a[0].type.kind == Type::Integer ? Type{Type::Integer} : Type{Type::Real});
    }
    if (n == "SQRT" || n == "EXP" || n == "LOG" || n == "LOG10") {
      arity(e, 1, 1);
      // LOG is the natural logarithm on the server, but log in SQLite is the one to base 10, hence
      // ln.
      return call(n == "LOG" ? "ln" : Lower(n), {a[0].sql}, {Type::Real});
    }
    if (n == "GETDATE" || n == "SYSDATETIME" || n == "CURRENT_TIMESTAMP") {
      arity(e, 0, 0);
      return Make("kv_getdate()", {Type::Datetime});
    }
    if (n == "DATEPART") {
      arity(e, 1, 1);
      // The date part is a word of the statement and not a literal, so it is quoted into the text
      // without a marker. ShapeKey holds the word, so another part makes another template.
      return call("kv_datepart", {QuoteText(e.datePart), a[0].sql}, {Type::Integer});
    }
    if (n == "YEAR" || n == "MONTH" || n == "DAY") {
      arity(e, 1, 1);
      return call("kv_datepart", {QuoteText(Lower(n)), a[0].sql}, {Type::Integer});
    }
    if (n == "DATEADD") {
      arity(e, 2, 2);
      return call("kv_dateadd", {QuoteText(e.datePart), a[0].sql, a[1].sql}, {Type::Datetime});
    }
    if (n == "DATEDIFF") {
      arity(e, 2, 2);
      return call("kv_datediff", {QuoteText(e.datePart), a[0].sql, a[1].sql}, {Type::Integer});
    }
    if (n == "DB_NAME") {
      arity(e, 0, 0);
      // The same name as in the row systemView gives, so that a search of sys.databases by
      // DB_NAME() finds it; the two have to change together.
      return Make("'kolvantera'", {Type::Text});
    }
    if (n == "SCOPE_IDENTITY") {
      arity(e, 0, 0);
      return Make("last_insert_rowid()", {Type::Integer});
    }
    // A function of the database written without its schema: taken when a stand-in has that name.
    if (!schema_.functionType(e.text).empty()) return userFunction(e);
    fail(e.offset, "funkcja „" + e.text + "” nie jest obsługiwana");
  }

  Emitted userFunction(Expr& e) {
    std::vector<std::string> args;
    for (auto& arg : e.args) args.push_back(expr(*arg).sql);
    if (e.star || e.distinct) fail(e.offset, "„*” albo DISTINCT w funkcji " + e.text);
    // A function without a known result type is still called, and its value is Unknown.
    return call(Ident(e.text), args, TypeOfDeclared(schema_.functionType(e.text)));
  }

  std::string_view text_;
  Schema& schema_;
  const std::vector<std::size_t>& literals_;
  std::vector<bool> used_;
  int depth_ = 0;     // of queries: 1 is the statement's own
  int exprDepth_ = 0;  // of expressions being written
  int inlineAt_ = -1;  // the depth whose literals stay in the text (its result columns)
  // The innermost query is last. Each method that adds a scope takes it off again before it
  // returns, except targetTable.
  std::vector<std::vector<ScopeSource>> scopes_;
  std::vector<ItemInfo>* orderItems_ = nullptr;
};

}  // namespace

std::string ShapeKey(const std::vector<Token>& tokens) {
  std::string key;
  key.reserve(tokens.size() * 8);
  for (const Token& t : tokens) {
    // The kind's letter keeps 5 and '5' apart, while `x = 5` and `x = 12` share one key. 1.5 and
    // 1.25 do not, as their scales differ. Other tokens go in as written, so a change of letter
    // case makes a new key.
    key += static_cast<char>('A' + static_cast<int>(t.kind));
    if (t.kind == TokenKind::Decimal) {
      key += std::to_string(t.text.size() - t.text.find('.') - 1);  // the scale is the literal's type
    } else if (!IsLiteral(t)) {
      key += t.text;
    }
    key += '\x1f';
  }
  return key;
}

// `tokens` must be the tokens of `sql`, with at least one among them, since the first decides how
// the text is handled.
TranslationTemplate TranslateToTemplate(std::string_view sql, const std::vector<Token>& tokens, Schema& schema) {
  std::vector<std::size_t> literals;
  for (const Token& t : tokens)
    if (IsLiteral(t)) literals.push_back(t.offset);
  TranslationTemplate out;
  Translation& t = out.translation;
  Emitter emitter(sql, schema, literals);
  // Definitions of objects (CREATE, ALTER, DROP) are no part of what the library sends: they go to
  // the database as they are written.
  if (tokens[0].is("CREATE") || tokens[0].is("ALTER") || tokens[0].is("DROP")) {
    // No literal is marked on this path, so the loop at the end fixes each of them, and a
    // definition with another value gets a template of its own.
    t.sql = EscapeMarks(sql);
  } else if (auto call = ParseCall(sql, tokens)) {
    t.kind = Translation::Kind::Call;
    t.procedure = call->procedure;
    t.arguments = emitter.callArguments(*call);
  } else {
    std::vector<Statement> statements = Parse(sql, tokens);
    for (std::size_t i = 0; i < statements.size(); ++i) {
      // Only the first statement describes result columns.
      std::string one = emitter.statement(statements[i], i == 0 ? &t.columns : nullptr);
      t.sql += (i ? "; " : "") + one;
    }
    out.single = statements.size() == 1;
    // Literals that are bound later are numbered after these: with two parameters of its own, the
    // statement's first bound literal is ?3.
    for (const Token& k : tokens) out.ownParams += k.kind == TokenKind::Parameter ? 1 : 0;
  }
  // `k` runs over the tokens and `n` over the literals among them. A literal the emitter read
  // without marking, such as a CONVERT style or an ORDER BY position, shaped the text itself, so
  // its value is recorded and Fill insists on it.
  for (std::size_t n = 0, k = 0; k < tokens.size(); ++k) {
    if (!IsLiteral(tokens[k])) continue;
    if (!emitter.marked(n)) out.fixed.emplace_back(n, tokens[k].text);
    ++n;
  }
  return out;
}

namespace {
// The most literal values a statement binds as parameters.
constexpr std::size_t kMaxBoundLiterals = 100;

// The text with its markers filled: every literal written out, or when `bound` is given, the
// literals marked as values as parameters ?N after the statement's own (their values into `bound`).
std::string FillMarks(const std::string& text, const std::vector<const Token*>& literals, int firstParam,
                      std::vector<Param>* bound) {
  std::string out;
  out.reserve(text.size() + 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != kMark) {
      out += text[i];
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == 'E') {  // a kMark of the statement's own text
      out += kMark;
      ++i;
      continue;
    }
    bool value = text[i + 1] == 'P';
    // Skips the mark and its letter and reads the digits up to the end mark. The loop's own step
    // then passes the end mark, so it never reaches the output.
    std::size_t n = 0, j = i + 2;
    while (j < text.size() && text[j] != kMarkEnd) n = n * 10 + static_cast<std::size_t>(text[j++] - '0');
    i = j;
    const Token& t = *literals[n];
    if (!bound || !value) {
      out += LiteralText(t.kind == TokenKind::String, t.text);
      continue;
    }
    if (t.kind == TokenKind::String) {
      bound->emplace_back(t.text);
    } else if (t.kind == TokenKind::Integer && t.text.size() < 19) {
      // A number of up to 18 digits always fits in a long long, whose maximum has 19 digits.
      // Longer ones, and numbers with a point or an exponent, are bound as doubles.
      bound->emplace_back(std::stoll(t.text));
    } else {
      bound->emplace_back(std::strtod(t.text.c_str(), nullptr));
    }
    // The value is already in `bound`: with firstParam 3, the second one gives 3 + 2 - 1 = 4.
    out += "?" + std::to_string(firstParam + static_cast<int>(bound->size()) - 1);
  }
  return out;
}
}  // namespace

// The tokens must have the same ShapeKey as those the template was made from; only then do the
// marker numbers match the literals. Gives nullopt when a fixed literal has another value. The
// result keeps copies, so the tokens may go afterwards.
std::optional<Translation> Fill(const TranslationTemplate& tpl, const std::vector<Token>& tokens) {
  std::vector<const Token*> literals;
  for (const Token& t : tokens)
    if (IsLiteral(t)) literals.push_back(&t);
  for (const auto& [n, text] : tpl.fixed)
    if (n >= literals.size() || literals[n]->text != text) return std::nullopt;
  Translation t = tpl.translation;
  t.ownParams = tpl.ownParams;
  // The text with all values written out is always made; the one with parameters comes in
  // addition, for a single statement only.
  t.sql = FillMarks(tpl.translation.sql, literals, 0, nullptr);
  t.arguments = FillMarks(tpl.translation.arguments, literals, 0, nullptr);
  if (tpl.single && t.kind == Translation::Kind::Statement) {
    std::string bound = FillMarks(tpl.translation.sql, literals, tpl.ownParams + 1, &t.literalValues);
    // SQLite looks each numbered parameter up among all of them while it prepares a statement, so
    // that a long list of values (an IN list of thousands) would take time by their square: such a
    // statement runs with its values in the text.
    if (t.literalValues.size() > kMaxBoundLiterals) t.literalValues.clear();
    if (!t.literalValues.empty()) t.bound = std::move(bound);
  }
  return t;
}

Translation Translate(std::string_view sql, Schema& schema) {
  std::vector<Token> tokens = Tokenize(sql);
  // A template always accepts the tokens it was made from, as its fixed literals are their own, so
  // the optional is never empty here.
  return *Fill(TranslateToTemplate(sql, tokens, schema), tokens);
}

std::size_t StatementCount(std::string_view sql) {
  std::vector<Token> tokens;
  try {
    tokens = Tokenize(sql);
  } catch (const TranslationError&) {
    return 1;  // not even words: whatever runs it says why
  }
  if (tokens.empty() || tokens[0].kind == TokenKind::End) return 0;
  // The body of a definition may contain semicolons, so it is not split and counts as one.
  if (tokens[0].is("CREATE") || tokens[0].is("ALTER") || tokens[0].is("DROP")) return 1;
  try {
    if (ParseCall(sql, tokens)) return 1;
    return Parse(sql, tokens).size();
  } catch (const TranslationError&) {
  }
  // Reached when the parser refuses the text: counts the stretches between semicolons outside
  // parentheses. Empty ones add nothing, so `a; ; b` gives 2.
  std::size_t count = 0;
  int depth = 0;
  bool inStatement = false;
  for (const Token& t : tokens) {
    if (t.kind == TokenKind::End) break;
    if (t.isSymbol("(")) ++depth;
    if (t.isSymbol(")")) --depth;
    if (t.isSymbol(";") && depth <= 0) {
      inStatement = false;
      continue;
    }
    if (!inStatement) ++count;
    inStatement = true;
  }
  return count;
}

std::string TranslationText(const Translation& t) {
  // The procedure's name goes into an SQL comment, with the select of its arguments on the line
  // below.
  if (t.kind == Translation::Kind::Call)
    return "-- procedura " + t.procedure + (t.arguments.empty() ? std::string() : "\n" + t.arguments);
  return t.sql;
}

std::optional<std::string> CallEscape(std::string_view sql) {
  std::vector<Token> tokens = Tokenize(sql);
  auto call = ParseCall(sql, tokens);
  if (!call) return std::nullopt;
  // The arguments go in as they were written, not translated: `call P(12, ?)` becomes {call P(12,
  // ?)}, the call escape of ODBC. A text that is no call gives nullopt.
  std::string out = "{call " + call->procedure + "(";
  for (std::size_t i = 0; i < call->argTexts.size(); ++i) out += (i ? ", " : "") + call->argTexts[i];
  return out + ")}";
}

}  // namespace kv::db::tsql
