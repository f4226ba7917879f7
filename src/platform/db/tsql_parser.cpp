/*
 * Builds the tree of a statement from its tokens by recursive descent, with one method for each
 * level of operator precedence. Parse reads a batch of statements, and ParseCall reads a single
 * procedure call or reports that the text is none. The methods share one cursor, a counter of `?`
 * parameters and a nesting count that limits how deep the tree and the recursion can grow. Known
 * constructs outside the subset are refused by name at their position, so a failure surfaces as an
 * exception and not as a partial tree.
 */
#include <algorithm>
#include <charconv>
#include <optional>
#include <set>

#include "platform/db/connection.h"
#include "platform/db/tsql_ast.h"
#include "platform/runtime/nesting.h"

namespace kv::db::tsql {

std::string TooDeepText() {
  return "polecenie zagnieżdżone zbyt głęboko (ponad " + std::to_string(kMaxNesting) + " poziomów)";
}

void Unsupported(std::string_view text, std::size_t offset, const std::string& what) {
  // The offset counts bytes while the message and the exception carry a character position, so
  // that it matches what a person counts in a text with Polish letters.
  std::size_t pos = CharacterPosition(text, offset);
  throw TranslationError("Nie można przetłumaczyć polecenia SQL: " + what + " (znak " + std::to_string(pos) + ")", pos,
                         std::string(text));
}

std::optional<long long> SmallNumber(std::string_view digits) {
  long long v = 0;
  auto r = std::from_chars(digits.data(), digits.data() + digits.size(), v);
  // The digits must be used up to the end: "4.25" stops at the point and gives nullopt, as do an
  // empty text and 9223372036854775808, which is one more than a long long holds.
  if (r.ec != std::errc() || r.ptr != digits.data() + digits.size()) return std::nullopt;
  return v;
}

namespace {

// Words that end an expression or a table source, so they are never taken for an alias.
const std::set<std::string>& Reserved() {
  // The words are in capitals and are looked up through Upper. Adding a word here also stops it
  // from being used as a bare column name, since primary() refuses reserved words; [quoted] names
  // are not affected.
  static const std::set<std::string> words = {
      "ADD",    "ALL",      "ALTER",  "AND",     "ANY",    "APPLY",     "AS",      "ASC",      "BEGIN",  "BETWEEN",
      "BY",     "CALL",     "CASE",   "CROSS",   "DECLARE", "DELETE",   "DESC",    "DISTINCT", "DROP",   "ELSE",
      "END",    "ESCAPE",   "EXCEPT", "EXEC",    "EXECUTE", "EXISTS",   "FOR",     "FROM",     "FULL",   "GROUP",
      "HAVING", "IN",       "INNER",  "INSERT",  "INTERSECT", "INTO",   "IS",      "JOIN",     "LEFT",   "LIKE",
      "NOT",    "NULL",     "ON",     "OPTION",  "OR",     "ORDER",     "OUTER",   "RIGHT",    "SELECT", "SET",
      "SOME",   "THEN",     "TOP",    "UNION",   "UPDATE", "VALUES",    "WHEN",    "WHERE",    "WITH",
  };
  return words;
}

const std::set<std::string>& TableHints() {
  // hints() accepts these names and drops them; any other word inside a hint list, except INDEX,
  // is an error. The set also decides whether a parenthesis after a table name opens hints in the
  // old form without WITH.
  static const std::set<std::string> hints = {
      "NOLOCK",        "READUNCOMMITTED", "READCOMMITTED", "READCOMMITTEDLOCK", "REPEATABLEREAD", "SERIALIZABLE",
      "HOLDLOCK",      "ROWLOCK",         "PAGLOCK",       "TABLOCK",           "TABLOCKX",       "UPDLOCK",
      "XLOCK",         "READPAST",        "NOWAIT",        "FORCESEEK",         "FORCESCAN",      "NOEXPAND",
      "KEEPIDENTITY",  "KEEPDEFAULTS",    "IGNORE_CONSTRAINTS", "IGNORE_TRIGGERS",
  };
  return hints;
}

// Canonical names of the date parts of DATEPART, DATEADD and DATEDIFF.
std::string DatePartName(const std::string& upper) {
  // The short forms are easy to confuse: M is month but MI and N are minute, and Y is the day of
  // the year while YY is the year. An unknown name gives an empty string, which functionCall turns
  // into an error.
  static const std::pair<const char*, const char*> names[] = {
      {"YEAR", "year"},     {"YY", "year"},       {"YYYY", "year"},       {"QUARTER", "quarter"}, {"QQ", "quarter"},
      {"Q", "quarter"},     {"MONTH", "month"},   {"MM", "month"},        {"M", "month"},         {"DAYOFYEAR", "dayofyear"},
      {"DY", "dayofyear"},  {"Y", "dayofyear"},   {"DAY", "day"},         {"DD", "day"},          {"D", "day"},
      {"WEEK", "week"},     {"WK", "week"},       {"WW", "week"},         {"WEEKDAY", "weekday"}, {"DW", "weekday"},
      {"HOUR", "hour"},     {"HH", "hour"},       {"MINUTE", "minute"},   {"MI", "minute"},       {"N", "minute"},
      {"SECOND", "second"}, {"SS", "second"},     {"S", "second"},        {"MILLISECOND", "millisecond"},
      {"MS", "millisecond"},
  };
  for (const auto& [from, to] : names)
    if (upper == from) return to;
  return {};
}

// Reads the tokens once, from front to back. It keeps a view of the text and a reference to the
// tokens, so both must outlive it; the tree copies the strings it needs and does not depend on
// them afterwards. Use one object for one call of statements() or call(), because the cursor and
// the counters are not reset at their start.
class Parser {
 public:
  Parser(std::string_view text, const std::vector<Token>& tokens) : text_(text), t_(tokens) {}

  std::vector<Statement> statements() {
    std::vector<Statement> out;
    while (true) {
      while (peek().isSymbol(";")) ++i_;
      if (peek().kind == TokenKind::End) break;
      // In "update T set A = ?; delete from T where B = ?" both parameters therefore have index 1
      // in their own statement.
      params_ = 0;  // `?` are numbered per statement
      out.push_back(statement());
      // The semicolon may be missing only before SELECT, INSERT, UPDATE or DELETE. A leftover
      // token such as a stray ")" is reported here instead of being silently ignored.
      if (!peek().isSymbol(";") && peek().kind != TokenKind::End && !startsStatement(peek()))
        fail(peek(), "nieoczekiwane „" + peek().text + "”");
    }
    if (out.empty()) Unsupported(text_, 0, "puste polecenie");
    return out;
  }

 private:
  // One level of nesting while it lives; too deep a statement is refused.
  NestingGuard deeper() {
    return NestingGuard(nesting_, kMaxNesting, [this] { fail(peek(), TooDeepText()); });
  }

  // The operators of one chain: each one a level of nesting until the chain ends.
  class Chain {
   public:
    explicit Chain(Parser& p) : p_(p) {}
    // Gives back the levels this chain took, also when an exception passes through, so that
    // operators of one chain do not count against the next one beside it.
    ~Chain() { p_.nesting_ -= links_; }
    Chain(const Chain&) = delete;
    Chain& operator=(const Chain&) = delete;
    // Before the operator at peek() is taken.
    void link() {
      // Counted before the check, so the destructor also takes back the link that went over the
      // limit.
      ++links_;
      if (++p_.nesting_ > kMaxNesting)
        p_.fail(p_.peek(), TooDeepText());
    }

   private:
    Parser& p_;
    int links_ = 0;
  };

  const Token& peek(std::size_t ahead = 0) const {
    // Looking past the end gives the last token, which is End, so callers can look ahead without
    // checking bounds. This needs a token list that is not empty.
    std::size_t k = std::min(i_ + ahead, t_.size() - 1);
    return t_[k];
  }
  const Token& take() {
    const Token& t = t_[i_];
    // End is not passed: taking it again returns it again, and `i_` stays a valid index. The
    // places that do ++i_ directly have already seen a token other than End there.
    if (i_ + 1 < t_.size()) ++i_;
    return t;
  }
  [[noreturn]] void fail(const Token& at, const std::string& what) const {
    if (at.kind == TokenKind::End) Unsupported(text_, at.offset, what == "" ? "niespodziewany koniec polecenia" : what);
    Unsupported(text_, at.offset, what);
  }
  bool acceptWord(std::string_view w) {
    if (peek().is(w)) {
      ++i_;
      return true;
    }
    return false;
  }
  bool acceptSymbol(std::string_view s) {
    if (peek().isSymbol(s)) {
      ++i_;
      return true;
    }
    return false;
  }
  void expectWord(std::string_view w) {
    if (!acceptWord(w)) fail(peek(), "oczekiwano „" + std::string(w) + "”" + found());
  }
  void expectSymbol(std::string_view s) {
    if (!acceptSymbol(s)) fail(peek(), "oczekiwano „" + std::string(s) + "”" + found());
  }
  std::string found() const {
    if (peek().kind == TokenKind::End) return ", a polecenie się skończyło";
    // Quotes the source text and not the token's value, so a literal or a [name] appears in the
    // message with its quotes.
    return ", jest „" + std::string(text_.substr(peek().offset, peek().length)) + "”";
  }
  bool startsStatement(const Token& t) const {
    return t.is("SELECT") || t.is("INSERT") || t.is("UPDATE") || t.is("DELETE");
  }
  bool isReserved(const Token& t) const { return t.isWord() && Reserved().count(Upper(t.text)) > 0; }

  std::string name() {
    if (!peek().isName()) fail(peek(), "oczekiwano nazwy" + found());
    return take().text;
  }

  // A dotted name: a.b.c (empty parts of a..b are not taken).
  std::vector<std::string> dottedName() {
    std::vector<std::string> parts{name()};
    // Both the dot and the name after it are checked before either is taken. At a..b the loop
    // stops after a and leaves the dots to the caller, which then reports them.
    while (peek().isSymbol(".") && peek(1).isName()) {
      ++i_;
      parts.push_back(take().text);
    }
    return parts;
  }

  // ---- statements ----

  Statement statement() {
    const Token& t = peek();
    // A select in parentheses can open a statement too, as in (select …) union (select …); query()
    // handles the parenthesis itself.
    if (t.is("SELECT") || (t.isSymbol("(") && peek(1).is("SELECT"))) {
      Statement s;
      s.kind = Statement::Kind::Select;
      s.offset = t.offset;
      s.query = query();
      return s;
    }
    if (t.is("INSERT")) return insert();
    if (t.is("UPDATE")) return update();
    if (t.is("DELETE")) return remove();
    // From here on nothing is parsed: the checks choose the most telling message for a construct
    // that is refused. `fail` does not return, so the method needs no value after them.
    if (t.is("WITH")) fail(t, "wyrażenie WITH (CTE)");
    if (t.is("CALL") || t.is("EXEC") || t.is("EXECUTE")) fail(t, "wywołanie procedury razem z innymi poleceniami");
    if (t.isWord()) fail(t, "polecenie „" + Upper(t.text) + "”");
    fail(t, "nieoczekiwane „" + std::string(text_.substr(t.offset, t.length)) + "” na początku polecenia");
  }

  Statement insert() {
    Statement s;
    s.kind = Statement::Kind::Insert;
    s.offset = take().offset;
    acceptWord("INTO");
    s.table = dottedName();
    hints();
    // Two forms begin with a parenthesis: "insert into T (A, B) values …" lists columns, while
    // "insert into T (select …)" is already the query and must be left for the branches below.
    if (peek().isSymbol("(") && !peek(1).is("SELECT")) {
      ++i_;
      do s.columns.push_back(name());
      while (acceptSymbol(","));
      expectSymbol(")");
    }
    if (acceptWord("VALUES")) {
      // Each parenthesis adds one row to `values`, so "values (1, 2), (3, 4)" gives two rows of
      // two expressions. Their lengths are not compared here, nor with the list of columns.
      do {
        expectSymbol("(");
        std::vector<ExprPtr> row;
        do row.push_back(expr());
        while (acceptSymbol(","));
        expectSymbol(")");
        s.values.push_back(std::move(row));
      } while (acceptSymbol(","));
    } else if (acceptWord("DEFAULT")) {
      expectWord("VALUES");
      s.defaultValues = true;
    } else if (peek().is("SELECT") || (peek().isSymbol("(") && peek(1).is("SELECT"))) {
      s.query = query();
    } else if (peek().is("EXEC") || peek().is("EXECUTE")) {
      fail(peek(), "INSERT … EXEC");
    } else {
      fail(peek(), "oczekiwano VALUES albo SELECT" + found());
    }
    return s;
  }

  Statement update() {
    Statement s;
    s.kind = Statement::Kind::Update;
    s.offset = take().offset;
    if (peek().is("TOP")) fail(peek(), "UPDATE TOP");
    s.table = dottedName();
    hints();
    expectWord("SET");
    do {
      Assignment a;
      // Checked first, so that "set @x = 1" gets its own message and not a complaint about a
      // missing name.
      if (peek().kind == TokenKind::Variable) fail(peek(), "przypisanie zmiennej w UPDATE");
      a.column = dottedName();
      // The first = is the assignment and is taken here; the rest, up to a comma or a keyword that
      // ends expressions, belongs to the value.
      expectSymbol("=");
      a.value = expr();
      s.assignments.push_back(std::move(a));
    } while (acceptSymbol(","));
    if (peek().is("FROM")) fail(peek(), "UPDATE … FROM");
    if (acceptWord("WHERE")) s.where = expr();
    return s;
  }

  Statement remove() {
    Statement s;
    s.kind = Statement::Kind::Delete;
    s.offset = take().offset;
    if (peek().is("TOP")) fail(peek(), "DELETE TOP");
    acceptWord("FROM");
    s.table = dottedName();
    hints();
    // "delete from T from U" would otherwise be reported as an unexpected word after the
    // statement. The second FROM is named here because dropping it would change which rows are
    // deleted.
    if (peek().is("FROM")) fail(peek(), "DELETE … FROM … (z drugą listą tabel)");
    if (acceptWord("WHERE")) s.where = expr();
    return s;
  }

  // WITH (NOLOCK, ...) or the old form (NOLOCK) after a table: they change nothing on SQLite.
  void hints() {
    std::size_t save = i_;
    bool with = acceptWord("WITH");
    if (!peek().isSymbol("(")) {
      if (with) fail(peek(), "oczekiwano „(” po WITH" + found());
      return;
    }
    // Without WITH, a parenthesis counts as hints only when its first word is a known hint.
    // Otherwise the cursor stays put, so that in "insert into T (A, B)" the column list is still
    // there for the caller.
    if (!with && !(peek(1).isWord() && TableHints().count(Upper(peek(1).text)))) {
      i_ = save;
      return;
    }
    ++i_;
    do {
      const Token& h = peek();
      if (!h.isWord()) fail(h, "oczekiwano wskazówki tabeli" + found());
      std::string u = Upper(h.text);
      ++i_;
      if (u == "INDEX") {
        if (acceptSymbol("=")) {
          take();
        } else {
          expectSymbol("(");
          // The arguments of INDEX( … ) are skipped without being read, counting parentheses to
          // find the matching one. If the text ends first, the closing ")" expected below raises
          // the error.
          int depth = 1;
          while (depth > 0 && peek().kind != TokenKind::End) {
            if (peek().isSymbol("(")) ++depth;
            if (peek().isSymbol(")")) --depth;
            ++i_;
          }
        }
      } else if (!TableHints().count(u)) {
        fail(h, "nieznana wskazówka tabeli „" + h.text + "”");
      }
    } while (acceptSymbol(","));
    expectSymbol(")");
  }

  // ---- queries ----

  QueryPtr query() {
    NestingGuard level = deeper();
    auto q = std::make_unique<Query>();
    // The selects are kept flat, in the order of the text: operators[i] stands between cores[i]
    // and cores[i + 1], so there is one operator fewer than there are cores.
    q->cores.push_back(core());
    while (true) {
      if (peek().is("UNION")) {
        ++i_;
        q->operators.push_back(acceptWord("ALL") ? "UNION ALL" : "UNION");
      } else if (peek().is("EXCEPT") || peek().is("INTERSECT")) {
        q->operators.push_back(Upper(take().text));
      } else {
        break;
      }
      q->cores.push_back(core());
    }
    // core() does not read ORDER BY, so after "select … union select …" it is found here and
    // belongs to the whole. An ORDER BY inside parentheses belongs to the nested query instead.
    if (acceptWord("ORDER")) {
      expectWord("BY");
      do {
        OrderItem o;
        o.expr = expr();
        if (acceptWord("DESC")) o.descending = true;
        else acceptWord("ASC");
        q->orderBy.push_back(std::move(o));
      } while (acceptSymbol(","));
    }
    if (peek().is("OPTION")) fail(peek(), "OPTION (…)");
    if (peek().is("FOR")) fail(peek(), "FOR XML / FOR BROWSE");
    return q;
  }

  SelectCore core() {
    SelectCore c;
    c.offset = peek().offset;
    // Only `nested` and `offset` are filled in this case; code that reads a core must look at
    // `nested` before it uses the items.
    if (acceptSymbol("(")) {
      c.nested = query();
      expectSymbol(")");
      return c;
    }
    expectWord("SELECT");
    if (acceptWord("DISTINCT")) c.distinct = true;
    else acceptWord("ALL");
    if (peek().is("TOP")) {
      const Token& top = take();
      if (acceptSymbol("(")) {
        c.top = expr();
        // In parentheses TOP may hold a full expression, because the closing parenthesis marks its
        // end.
        expectSymbol(")");
      } else if (peek().kind == TokenKind::Integer || peek().kind == TokenKind::Parameter ||
                 peek().kind == TokenKind::Variable) {
        // A bare count is read with primary() and not expr(): in "select top 10 * from T" expr()
        // would take the star as a multiplication and then fail at FROM.
        c.top = primary();
      } else {
        fail(peek(), "oczekiwano liczby po TOP" + found());
      }
      if (peek().is("PERCENT")) fail(peek(), "TOP … PERCENT");
      if (peek().is("WITH") && peek(1).is("TIES")) fail(peek(), "TOP … WITH TIES");
      (void)top;
    }
    // DISTINCT is accepted after TOP as well as before it; both orders set the same flag.
    if (!c.distinct && peek().is("DISTINCT")) {
      ++i_;
      c.distinct = true;
    }
    do c.items.push_back(selectItem());
    while (acceptSymbol(","));
    if (peek().is("INTO")) fail(peek(), "SELECT … INTO");
    // The clauses are tried in their fixed order. One that comes out of place, such as WHERE after
    // GROUP BY, is left unread and is refused by whoever called.
    if (acceptWord("FROM")) c.from = fromClause();
    if (acceptWord("WHERE")) c.where = expr();
    if (acceptWord("GROUP")) {
      expectWord("BY");
      do c.groupBy.push_back(expr());
      while (acceptSymbol(","));
    }
    if (acceptWord("HAVING")) c.having = expr();
    return c;
  }

  SelectItem selectItem() {
    SelectItem item;
    // alias = expression
    if (peek().isName() && peek(1).isSymbol("=") && !peek(2).isSymbol("=")) {
      item.alias = take().text;
      // `take` has moved the cursor, so the alias is now the token before it.
      item.quotedAlias = t_[i_ - 1].kind == TokenKind::QuotedName;
      ++i_;
      item.expr = expr();
      return item;
    }
    item.expr = expr();
    if (acceptWord("AS")) {
      // After AS a reserved word is fine as an alias, because nothing else can follow. Without AS,
      // below, a bare reserved word ends the item, so that the FROM in "select A from T" is not
      // read as the name of A.
      if (peek().kind == TokenKind::String || peek().isName()) {
        item.quotedAlias = peek().kind != TokenKind::Word;
        item.alias = take().text;
      } else {
        fail(peek(), "oczekiwano nazwy kolumny po AS" + found());
      }
    } else if ((peek().isWord() && !isReserved(peek())) || peek().kind == TokenKind::QuotedName ||
               peek().kind == TokenKind::String) {
      item.quotedAlias = peek().kind != TokenKind::Word;
      item.alias = take().text;
    }
    return item;
  }

  SourcePtr fromClause() {
    // Even a single table is wrapped in a Group with no joins, so users of `from` have one shape
    // to handle.
    auto group = std::make_unique<Source>();
    group->kind = Source::Kind::Group;
    group->offset = peek().offset;
    group->first = source();
    joins(*group);
    return group;
  }

  void joins(Source& group) {
    while (true) {
      Join j;
      j.offset = peek().offset;
      // Each turn reads one join and appends it in text order. The loop ends at the first token
      // that starts no join, such as WHERE, ON or a closing parenthesis, and leaves that token for
      // the caller.
      if (acceptSymbol(",")) {
        j.type = Join::Type::Comma;
      } else if (peek().is("JOIN") || peek().is("INNER")) {
        if (acceptWord("INNER")) {
          if (peek().is("HASH") || peek().is("MERGE") || peek().is("LOOP")) fail(peek(), "wskazówka złączenia");
        }
        expectWord("JOIN");
        j.type = Join::Type::Inner;
      } else if (peek().is("LEFT") || peek().is("RIGHT") || peek().is("FULL")) {
        std::string u = Upper(take().text);
        acceptWord("OUTER");
        expectWord("JOIN");
        j.type = u == "LEFT" ? Join::Type::Left : u == "RIGHT" ? Join::Type::Right : Join::Type::Full;
      } else if (peek().is("CROSS")) {
        ++i_;
        if (acceptWord("APPLY")) {
          j.type = Join::Type::CrossApply;
        } else {
          expectWord("JOIN");
          j.type = Join::Type::Cross;
        }
      } else if (peek().is("OUTER") && peek(1).is("APPLY")) {
        i_ += 2;
        j.type = Join::Type::OuterApply;
      } else {
        return;
      }
      j.source = source();
      // These four kinds require an ON; a comma, CROSS JOIN and both forms of APPLY go without
      // one, and their `on` stays null.
      if (j.type == Join::Type::Inner || j.type == Join::Type::Left || j.type == Join::Type::Right ||
          j.type == Join::Type::Full) {
        // A join keyword where ON was expected means that the joined source is itself the start of
        // a join. It has to be gathered before this join's own ON can be read.
        if (startsJoin()) nestedJoin(j);
        expectWord("ON");
        j.on = expr();
      }
      group.joins.push_back(std::move(j));
    }
  }

  // A join keyword (not a comma) at the current token.
  bool startsJoin() {
    return peek().is("JOIN") || peek().is("INNER") || peek().is("LEFT") || peek().is("RIGHT") || peek().is("FULL") ||
           peek().is("CROSS") || (peek().is("OUTER") && peek(1).is("APPLY"));
  }

  // A join whose ON follows further joins ("a left join b inner join c on (…) on (…)"): those join
  // to its source first, and the group as a whole is what the join joins, as in parentheses.
  void nestedJoin(Join& j) {
    // Guarded because joins() and nestedJoin() call each other for each ON put off to the end.
    NestingGuard level = deeper();
    auto group = std::make_unique<Source>();
    group->kind = Source::Kind::Group;
    group->parenthesized = true;
    group->offset = j.source->offset;
    group->first = std::move(j.source);
    // In "a left join b inner join c on (1) on (2)" the group starts with b and takes c with
    // condition 1. The second ON starts no join, so joins() returns and condition 2 goes to the
    // left join.
    joins(*group);
    j.source = std::move(group);
  }

  void alias(Source& s, bool required) {
    // After AS any name is taken, even a reserved word. Without it a bare reserved word is left
    // alone, so that the LEFT in "T left join U" does not become the alias of T.
    if (acceptWord("AS")) {
      s.alias = name();
    } else if ((peek().isWord() && !isReserved(peek())) || peek().kind == TokenKind::QuotedName) {
      s.alias = take().text;
    } else if (required) {
      fail(peek(), "podzapytanie w FROM bez nazwy (aliasu)");
    }
  }

  SourcePtr source() {
    NestingGuard level = deeper();
    auto s = std::make_unique<Source>();
    s->offset = peek().offset;
    if (acceptSymbol("(")) {
      // A parenthesis in FROM is either a subquery, which must have an alias, or a group of joins,
      // which gets none. A further parenthesis before SELECT also means a subquery.
      if (peek().is("SELECT") || (peek().isSymbol("(") && peek(1).is("SELECT"))) {
        s->kind = Source::Kind::Derived;
        s->query = query();
        expectSymbol(")");
        alias(*s, true);
        if (peek().isSymbol("(")) fail(peek(), "lista nazw kolumn podzapytania");
        return s;
      }
      s->kind = Source::Kind::Group;
      s->parenthesized = true;
      s->first = source();
      joins(*s);
      expectSymbol(")");
      return s;
    }
    if (peek().kind == TokenKind::Variable) fail(peek(), "zmienna tabelaryczna");
    s->name = dottedName();
    // "T (NOLOCK)" looks like a function call. One known hint standing alone in the parentheses
    // makes it a table with a hint; anything else there is read as arguments.
    if (peek().isSymbol("(") && !(peek(1).isWord() && TableHints().count(Upper(peek(1).text)) && peek(2).isSymbol(")"))) {
      s->kind = Source::Kind::Function;
      ++i_;
      if (!peek().isSymbol(")")) {
        do s->args.push_back(expr());
        while (acceptSymbol(","));
      }
      expectSymbol(")");
      alias(*s, false);
      return s;
    }
    s->kind = Source::Kind::Table;
    // Hints may stand on either side of the alias, "T with (nolock) a" or "T a with (nolock)", so
    // they are tried twice.
    hints();
    alias(*s, false);
    hints();
    return s;
  }

  // ---- expressions ----

  ExprPtr make(ExprKind kind, std::size_t offset) {
    auto e = std::make_unique<Expr>();
    e->kind = kind;
    e->offset = offset;
    return e;
  }

  ExprPtr binary(std::string op, ExprPtr a, ExprPtr b, std::size_t offset) {
    auto e = make(ExprKind::Binary, offset);
    e->text = std::move(op);
    e->args.push_back(std::move(a));
    e->args.push_back(std::move(b));
    return e;
  }

  ExprPtr expr() {
    // Each pair of parentheses, function argument or CASE part comes back through here, so this
    // one guard bounds the recursion they cause.
    NestingGuard level = deeper();
    return orExpr();
  }

  ExprPtr orExpr() {
    // The loop folds to the left: "a or b or c" becomes (a or b) or c. It adds no recursion here,
    // but the tree gets one level deeper per operator, which the chain counts for the code that
    // walks it later.
    Chain chain(*this);
    auto e = andExpr();
    while (peek().is("OR")) {
      chain.link();
      std::size_t at = take().offset;
      e = binary("OR", std::move(e), andExpr(), at);
    }
    return e;
  }

  ExprPtr andExpr() {
    Chain chain(*this);
    // Operands come from the next tighter level, so in "a or b and c" the AND is built first and
    // becomes the right side of the OR.
    auto e = notExpr();
    while (peek().is("AND")) {
      chain.link();
      std::size_t at = take().offset;
      e = binary("AND", std::move(e), notExpr(), at);
    }
    return e;
  }

  ExprPtr notExpr() {
    if (peek().is("NOT")) {
      NestingGuard level = deeper();
      auto e = make(ExprKind::Unary, take().offset);
      e->text = "NOT";
      // Calls itself so that "not not a" works. The operand ends up being a whole predicate, so
      // "not A = 1" means not (A = 1).
      e->args.push_back(notExpr());
      return e;
    }
    return predicate();
  }

  ExprPtr predicate() {
    Chain chain(*this);
    auto left = additive();
    while (true) {
      const Token& t = peek();
      static const char* const kComparisons[] = {"=", "<>", "!=", "<", ">", "<=", ">=", "!<", "!>"};
      bool comparison = false;
      // The token stays where it is while the operators are compared; it is taken below, once the
      // chain has counted it.
      for (const char* c : kComparisons) comparison = comparison || t.isSymbol(c);
      if (comparison) {
        chain.link();
        std::string op = take().text;
        if (peek().is("ALL") || peek().is("ANY") || peek().is("SOME")) fail(peek(), "porównanie z ALL/ANY/SOME");
        // `t` refers to an element of the token list and not to the cursor, so its offset is still
        // that of the operator after the right side has been read.
        left = binary(op, std::move(left), additive(), t.offset);
        continue;
      }
      if (t.is("IS")) {
        chain.link();
        auto e = make(ExprKind::IsNull, take().offset);
        e->negated = acceptWord("NOT");
        expectWord("NULL");
        // What has been read so far becomes the operand, so "A = B is null" tests the result of
        // the comparison.
        e->args.push_back(std::move(left));
        left = std::move(e);
        continue;
      }
      // NOT is taken as part of the predicate only before IN, LIKE or BETWEEN. A NOT in another
      // place after an operand is left unread and refused later.
      bool negated = t.is("NOT") && (peek(1).is("IN") || peek(1).is("LIKE") || peek(1).is("BETWEEN"));
      const Token& op = negated ? peek(1) : t;
      if (op.is("IN")) {
        chain.link();
        i_ += negated ? 2 : 1;
        expectSymbol("(");
        ExprPtr e;
        // The first token in the parentheses decides: SELECT makes an InQuery with a query,
        // anything else an InList with the tested value in args[0] and the members after it. An
        // empty list fails in expr().
        if (peek().is("SELECT") || (peek().isSymbol("(") && peek(1).is("SELECT"))) {
          e = make(ExprKind::InQuery, op.offset);
          e->args.push_back(std::move(left));
          e->query = query();
        } else {
          e = make(ExprKind::InList, op.offset);
          e->args.push_back(std::move(left));
          do e->args.push_back(expr());
          while (acceptSymbol(","));
        }
        expectSymbol(")");
        e->negated = negated;
        left = std::move(e);
        continue;
      }
      if (op.is("LIKE")) {
        chain.link();
        i_ += negated ? 2 : 1;
        auto e = make(ExprKind::Like, op.offset);
        e->negated = negated;
        e->args.push_back(std::move(left));
        e->args.push_back(additive());
        // ESCAPE is a reserved word, so the pattern ends before it. The third argument exists only
        // when it was written, and its presence is how the clause is recognised.
        if (acceptWord("ESCAPE")) e->args.push_back(additive());
        left = std::move(e);
        continue;
      }
      if (op.is("BETWEEN")) {
        chain.link();
        i_ += negated ? 2 : 1;
        auto e = make(ExprKind::Between, op.offset);
        e->negated = negated;
        e->args.push_back(std::move(left));
        // The bounds are read with additive(), which stops at AND. With expr() "x between 1 and 5"
        // would swallow the AND and leave no upper bound; this way, in "x between 1 and 5 and y =
        // 2", the second AND returns to andExpr.
        e->args.push_back(additive());
        expectWord("AND");
        e->args.push_back(additive());
        left = std::move(e);
        continue;
      }
      return left;
    }
  }

  ExprPtr additive() {
    Chain chain(*this);
    auto e = multiplicative();
    while (true) {
      const Token& t = peek();
      // The bit operators share the level of + and -, so "a + b & c" is (a + b) & c.
      if (t.isSymbol("+") || t.isSymbol("-") || t.isSymbol("&") || t.isSymbol("|") || t.isSymbol("^") ||
          t.isSymbol("||")) {
        // The lexer reads || as one symbol so that it can be refused by name here, not as two
        // bitwise ORs with a missing operand.
        if (t.isSymbol("||")) fail(t, "operator „||”");
        chain.link();
        std::string op = take().text;
        e = binary(op, std::move(e), multiplicative(), t.offset);
      } else {
        return e;
      }
    }
  }

  ExprPtr multiplicative() {
    Chain chain(*this);
    auto e = unary();
    while (peek().isSymbol("*") || peek().isSymbol("/") || peek().isSymbol("%")) {
      chain.link();
      const Token& t = take();
      // The operands come from unary(), so a sign binds tighter than these operators: "-a * b" is
      // (-a) * b.
      e = binary(t.text, std::move(e), unary(), t.offset);
    }
    return e;
  }

  ExprPtr unary() {
    const Token& t = peek();
    if (t.isSymbol("-") || t.isSymbol("+") || t.isSymbol("~")) {
      NestingGuard level = deeper();
      ++i_;
      auto e = make(ExprKind::Unary, t.offset);
      e->text = t.text;
      // A sign before a number stays a node of its own: -5 is Unary "-" over Integer 5, and code
      // looking for a literal must expect that.
      e->args.push_back(unary());
      return e;
    }
    return primary();
  }

  TypeName typeName() {
    TypeName type;
    const Token& t = peek();
    if (!t.isName()) fail(t, "oczekiwano nazwy typu" + found());
    type.name = Upper(take().text);
    if (type.name == "DOUBLE" && peek().is("PRECISION")) ++i_;
    if (acceptSymbol("(")) {
      if (acceptWord("MAX")) {
        type.length = -1;
      } else {
        long long a = typeNumber(type.name);
        // DECIMAL(10,2) gives precision 10 and scale 2 and leaves `length` at "not given". With
        // one number, as in VARCHAR(20) or DECIMAL(10), both `length` and `precision` get it,
        // since the parser does not know which one the type uses.
        if (acceptSymbol(",")) {
          type.precision = static_cast<int>(std::min(a, 1000LL));
          type.scale = static_cast<int>(std::min(typeNumber(type.name), 1000LL));
        } else {
          type.length = a;
          type.precision = static_cast<int>(std::min(a, 1000LL));
        }
      }
      expectSymbol(")");
    }
    return type;
  }

  // A length, precision or scale in a type: a whole number the server would take.
  long long typeNumber(const std::string& typeName) {
    if (peek().kind != TokenKind::Integer) fail(peek(), "oczekiwano liczby w typie " + typeName + found());
    auto n = SmallNumber(peek().text);
    // Limited to the largest 32-bit int. SmallNumber gives nullopt for digits that do not even fit
    // a long long, and that ends in the same message.
    if (!n || *n > 2147483647LL) fail(peek(), "za duża liczba w typie " + typeName + " („" + peek().text + "”)");
    ++i_;
    return *n;
  }

  ExprPtr primary() {
    const Token& t = peek();
    switch (t.kind) {
      case TokenKind::Integer:
      case TokenKind::Decimal:
      case TokenKind::Float:
      case TokenKind::String: {
        ++i_;
        auto e = make(t.kind == TokenKind::Integer   ? ExprKind::Integer
                      : t.kind == TokenKind::Decimal ? ExprKind::Decimal
                      : t.kind == TokenKind::Float   ? ExprKind::Float
                                                     : ExprKind::String,
                      t.offset);
        e->text = t.text;
        return e;
      }
      case TokenKind::Parameter: {
        ++i_;
        auto e = make(ExprKind::Param, t.offset);
        // Operands are read from left to right, so the numbers follow the `?` in the text,
        // starting at 1.
        e->index = ++params_;
        return e;
      }
      case TokenKind::Variable: {
        ++i_;
        auto e = make(ExprKind::Variable, t.offset);
        e->text = t.text;
        return e;
      }
      case TokenKind::Symbol:
        if (t.isSymbol("(")) {
          ++i_;
          if (peek().is("SELECT") || (peek().isSymbol("(") && peek(1).is("SELECT"))) {
            auto e = make(ExprKind::Subquery, t.offset);
            e->query = query();
            expectSymbol(")");
            return e;
          }
          // Parentheses leave no node behind: in "(a + b) * c" only the shape of the tree shows
          // the grouping, so whoever writes it out must restore them from precedence.
          auto e = expr();
          expectSymbol(")");
          return e;
        }
        // A star is reached here only where an operand is expected, as in "select *"; between two
        // operands multiplicative() has already taken it.
        if (t.isSymbol("*")) {
          ++i_;
          return make(ExprKind::Star, t.offset);
        }
        if (t.isSymbol("{")) fail(t, "sekwencja ODBC „{…}” w wyrażeniu");
        fail(t, "nieoczekiwane „" + t.text + "”");
      case TokenKind::End:
        fail(t, "niespodziewany koniec polecenia");
      case TokenKind::Word:
      case TokenKind::QuotedName:
        break;
    }
    if (t.kind == TokenKind::Word) {
      if (t.is("NULL")) {
        ++i_;
        return make(ExprKind::Null, t.offset);
      }
      if (t.is("CASE")) return caseExpr();
      if (t.is("EXISTS")) {
        // `negated` is not set here: "not exists (…)" arrives as Unary NOT around this node.
        auto e = make(ExprKind::Exists, take().offset);
        expectSymbol("(");
        e->query = query();
        expectSymbol(")");
        return e;
      }
      // CAST and CONVERT are not reserved, so without a parenthesis after them they are ordinary
      // names.
      if ((t.is("CAST") || t.is("TRY_CAST")) && peek(1).isSymbol("(")) {
        if (t.is("TRY_CAST")) fail(t, "TRY_CAST");
        auto e = make(ExprKind::Cast, take().offset);
        ++i_;
        e->args.push_back(expr());
        expectWord("AS");
        e->type = typeName();
        expectSymbol(")");
        return e;
      }
      if (t.is("CONVERT") && peek(1).isSymbol("(")) {
        auto e = make(ExprKind::Cast, take().offset);
        e->convert = true;
        ++i_;
        // CONVERT writes the type first, but the node has the layout of CAST: the value is
        // args[0], and a style, when given, is args[1].
        e->type = typeName();
        expectSymbol(",");
        e->args.push_back(expr());
        if (acceptSymbol(",")) e->args.push_back(expr());
        expectSymbol(")");
        return e;
      }
      if (t.is("CURRENT_TIMESTAMP")) {
        auto e = make(ExprKind::Function, take().offset);
        // Becomes a GETDATE call without arguments, so both spellings are one function to the
        // emitter.
        e->text = "GETDATE";
        return e;
      }
      // LEFT and RIGHT are join words and also functions; the parenthesis tells them apart. Other
      // reserved words cannot start an operand, which catches a missing one, as in "where and A =
      // 1".
      if (isReserved(t) && !((t.is("LEFT") || t.is("RIGHT")) && peek(1).isSymbol("(")))
        fail(t, "nieoczekiwane słowo „" + t.text + "”");
    }
    // A name: column, qualified column, t.*, or a function (possibly dbo.F).
    std::size_t at = t.offset;
    std::vector<std::string> parts{take().text};
    while (peek().isSymbol(".")) {
      // After a dot reserved words are accepted too, so T.ORDER is a column.
      if (peek(1).isName()) {
        ++i_;
        parts.push_back(take().text);
      } else if (peek(1).isSymbol("*")) {
        i_ += 2;
        auto e = make(ExprKind::Star, at);
        e->names = std::move(parts);
        return e;
      } else {
        fail(peek(1), "oczekiwano nazwy po „.”" );
      }
    }
    if (peek().isSymbol("(")) return functionCall(std::move(parts), at);
    auto e = make(ExprKind::Column, at);
    e->names = std::move(parts);
    return e;
  }

  ExprPtr functionCall(std::vector<std::string> parts, std::size_t at) {
    auto e = make(ExprKind::Function, at);
    e->text = parts.back();
    // For dbo.F the last part is the function and the one before it the schema. Three or more
    // parts are refused.
    if (parts.size() > 1) e->schema = parts[parts.size() - 2];
    if (parts.size() > 2) fail(peek(), "funkcja z nazwą bazy danych");
    ++i_;  // (
    std::string u = Upper(e->text);
    // The first argument of these is a bare word such as month, not a column. It is checked and
    // stored in `datePart`, so `args` begins with the argument after it. With a schema, as in
    // dbo.DATEPART, the name is treated like any other function.
    if (e->schema.empty() && (u == "DATEPART" || u == "DATEADD" || u == "DATEDIFF" || u == "DATENAME")) {
      const Token& part = peek();
      if (!part.isWord()) fail(part, "oczekiwano części daty w " + u + found());
      e->datePart = DatePartName(Upper(part.text));
      if (e->datePart.empty()) fail(part, "nieznana część daty „" + part.text + "”");
      ++i_;
      expectSymbol(",");
    }
    if (peek().isSymbol("*") && peek(1).isSymbol(")")) {
      // Moves past the star only; the closing parenthesis is taken by the check that all forms
      // share below.
      i_ += 1;
      e->star = true;
    } else if (!peek().isSymbol(")")) {
      if (acceptWord("DISTINCT")) e->distinct = true;
      else acceptWord("ALL");
      do e->args.push_back(expr());
      while (acceptSymbol(","));
    }
    expectSymbol(")");
    if (peek().is("OVER")) fail(peek(), "funkcja okna (OVER)");
    if (peek().is("WITHIN")) fail(peek(), "WITHIN GROUP");
    return e;
  }

  ExprPtr caseExpr() {
    auto e = make(ExprKind::Case, take().offset);
    if (!peek().is("WHEN")) {
      // "case X when 1 then 'a' else 'b' end" gives args X, 1, 'a', 'b' with both flags set.
      // Without the flags the operand and the ELSE value could not be told from the pairs.
      e->hasOperand = true;
      e->args.push_back(expr());
    }
    if (!peek().is("WHEN")) fail(peek(), "oczekiwano WHEN w CASE" + found());
    while (acceptWord("WHEN")) {
      e->args.push_back(expr());
      expectWord("THEN");
      e->args.push_back(expr());
    }
    if (acceptWord("ELSE")) {
      e->hasElse = true;
      e->args.push_back(expr());
    }
    expectWord("END");
    return e;
  }

  std::string_view text_;
  const std::vector<Token>& t_;
  std::size_t i_ = 0;
  int params_ = 0;
  int nesting_ = 0;

 public:
  // call NAME(args) / Call NAME (args) / exec NAME args / {call NAME(args)}; nullopt for other statements.
  std::optional<Call> call() {
    bool braces = acceptSymbol("{");
    if (braces && peek().kind == TokenKind::Parameter) fail(peek(), "wywołanie procedury z wynikiem „{? = call …}”");
    // Nothing is thrown for a text that is no call, so a caller can go on to Parse. After an
    // opening brace that way out is closed, because no other statement starts with one.
    if (!(peek().is("CALL") || peek().is("EXEC") || peek().is("EXECUTE"))) {
      if (braces) fail(peek(), "oczekiwano „call” po „{”" + found());
      return std::nullopt;
    }
    const Token& verb = take();
    // Calls with a result, dynamic SQL and output arguments are refused one by one, since the Call
    // structure has no place for them.
    if (peek().kind == TokenKind::Variable) fail(peek(), "wynik procedury w zmiennej („" + peek().text + " = …”)");
    if (peek().isSymbol("(")) fail(peek(), "dynamiczny SQL („" + verb.text + "(…)”)");
    if (!peek().isName()) fail(peek(), "po „" + verb.text + "” brak nazwy procedury");
    Call c;
    c.offset = verb.offset;
    std::vector<std::string> parts = dottedName();
    // A name is accepted bare or with dbo in any letter case; other schemas and names with a
    // database are refused.
    if (parts.size() > 2 || (parts.size() == 2 && Upper(parts[0]) != "DBO"))
      fail(verb, "procedura spoza schematu dbo („" + parts.front() + ".…”)");
    c.procedure = parts.back();
    bool parens = acceptSymbol("(");
    // Without parentheses the list has no closing mark, so the end of the text, a semicolon or the
    // closing brace shows that there are no arguments.
    bool empty = parens ? peek().isSymbol(")")
                        : (peek().kind == TokenKind::End || peek().isSymbol(";") || peek().isSymbol("}"));
    if (!empty) {
      do {
        if (peek().isSymbol(",") || peek().isSymbol(")")) fail(peek(), "pusty argument procedury");
        if (peek().kind == TokenKind::Variable && peek(1).isSymbol("="))
          fail(peek(), "argument procedury z nazwą („" + peek().text + " = …”)");
        std::size_t from = peek().offset;
        c.args.push_back(expr());
        // expr() has taken at least one token, so the one before the cursor is the argument's
        // last. Cutting the text from the first token to the end of this one keeps the spelling:
        // N'abc' stays N'abc', quotes and prefix included.
        const Token& last = t_[i_ - 1];
        c.argTexts.emplace_back(text_.substr(from, last.offset + last.length - from));
        if (peek().is("OUTPUT") || peek().is("OUT")) fail(peek(), "argument wyjściowy procedury (OUTPUT)");
      } while (acceptSymbol(","));
    }
    if (parens) expectSymbol(")");
    if (braces) expectSymbol("}");
    while (acceptSymbol(";")) {
    }
    // A call has to be the whole text apart from trailing semicolons; a second statement after it
    // is an error and is not dropped.
    if (peek().kind != TokenKind::End) fail(peek(), "tekst po wywołaniu procedury");
    return c;
  }
};

}  // namespace

std::vector<Statement> Parse(std::string_view text, const std::vector<Token>& tokens) {
  Parser p(text, tokens);
  return p.statements();
}

std::optional<Call> ParseCall(std::string_view text, const std::vector<Token>& tokens) {
  Parser p(text, tokens);
  return p.call();
}

}  // namespace kv::db::tsql
