/*
 * Translates a filter written in the runtime's expression language into an SQL condition and the
 * values to bind to it. TranslateFilter builds a Parser, whose constructor reads the first token;
 * translate then descends from orExpr through ever tighter operators to primary, with tok_ as the
 * one token of look-ahead. Each level returns an Expr, a piece of SQL with its parameters and
 * kind, and Join puts two of them together. The kinds let mixed types be refused before the
 * database sees the statement. A filter that cannot be translated ends in a FilterError with a
 * position.
 */
#include "platform/kelda/filter.h"

#include <cctype>
#include <cmath>

#include "platform/kelda/bind.h"
#include "platform/kelda/catalog.h"
#include "platform/kelda/names.h"
#include "platform/runtime/nesting.h"

namespace kv::kelda {

db::Param ToParam(const Value& value) {
  const auto& s = value.storage();
  if (std::holds_alternative<std::monostate>(s)) return nullptr;
  if (auto* i = std::get_if<long long>(&s)) return *i;
  if (auto* d = std::get_if<double>(&s)) {
    // A whole number held as a double is bound as an integer: 12.0 becomes 12, 12.5 stays a
    // double. The limit lies below 2^53, up to which doubles hold each integer exactly, and
    // isfinite keeps infinities and NaN away from the cast.
    if (std::isfinite(*d) && *d == std::trunc(*d) && std::fabs(*d) < 9e15) return static_cast<long long>(*d);
    return *d;
  }
  if (auto* dec = std::get_if<Decimal>(&s)) {
    if (dec->scale() == 0) return static_cast<long long>(dec->toInt());
    return dec->toString();
  }
  return std::get<std::string>(s);
}

namespace {

enum class Kind { Number, Text, Condition, Unknown };

const char* KindName(Kind k) {
  switch (k) {
    case Kind::Number: return "liczba";
    case Kind::Text: return "tekst";
    case Kind::Condition: return "warunek";
    case Kind::Unknown: return "wartość pusta";
  }
  return "";
}

// The n-th "?" in sql belongs to the n-th entry of params, so whoever combines pieces must keep
// both in the same order. Unknown is the kind of a null value and goes with either text or number.
struct Expr {
  std::string sql;
  std::vector<db::Param> params;
  Kind kind = Kind::Unknown;
  std::size_t position = 0;
};

enum class Tok { End, Number, Text, Name, Op, LParen, RParen, Comma };

struct Token {
  Tok type = Tok::End;
  std::string text;  // operator text, name, number, or the text of a literal
  std::size_t position = 0;  // 1-based
};

// Bytes from 0x80 up are accepted so that UTF-8 letters can stand in names. The colon counts as a
// name character, hence KON:NAZWA is one token.
bool IsNameStart(unsigned char c) { return std::isalpha(c) || c == '_' || c >= 0x80; }
bool IsNameChar(unsigned char c) { return std::isalnum(c) || c == '_' || c == ':' || c >= 0x80; }

class Parser {
 public:
  Parser(std::string_view text, const FieldResolver& fields) : s_(text), fields_(fields) { advance(); }

  SqlCondition translate() {
    // A blank filter gives an empty condition. Tokens left over are an error, as in A = 1 B, and a
    // bare value at the top is turned into a condition.
    if (tok_.type == Tok::End) return {};
    Expr e = orExpr();
    if (tok_.type != Tok::End) fail("nieoczekiwane „" + tok_.text + "”", tok_.position);
    e = condition(std::move(e));
    return {e.sql, std::move(e.params)};
  }

 private:
  std::string_view s_;
  const FieldResolver& fields_;
  std::size_t pos_ = 0;
  Token tok_;

  [[noreturn]] static void fail(const std::string& message, std::size_t position) { throw FilterError(message, position); }

  // Parentheses, function arguments, NOT and signs nest; a filter deeper than the statements'
  // limit is refused rather than read at the cost of the calling thread's stack.
  int nesting_ = 0;
  // Callers keep the guard in a local, so the level counts until they return. Parentheses and
  // arguments are counted in orExpr; NOT and signs recurse without passing through it and take a
  // guard of their own.
  NestingGuard deeper() {
    return NestingGuard(nesting_, db::kMaxNesting, [this] {
      fail("filtr zagnieżdżony zbyt głęboko (ponad " + std::to_string(db::kMaxNesting) + " poziomów)", tok_.position);
    });
  }

  // -- lexer ----------------------------------------------------------------------------------

  void advance() {
    while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
    // pos_ ends just after the token held in tok_, and passThrough relies on that. The position is
    // in bytes, counted from 1.
    tok_ = Token{};
    tok_.position = pos_ + 1;
    if (pos_ >= s_.size()) return;
    unsigned char c = static_cast<unsigned char>(s_[pos_]);
    if (std::isdigit(c) || (c == '.' && pos_ + 1 < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_ + 1])))) {
      std::size_t b = pos_;
      bool point = false;
      while (pos_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[pos_])) || (s_[pos_] == '.' && !point))) {
        if (s_[pos_] == '.') point = true;
        ++pos_;
      }
      // 12AB is refused, with 12A in the message, instead of being read as 12 followed by a name.
      if (pos_ < s_.size() && IsNameChar(static_cast<unsigned char>(s_[pos_])))
        fail("niepoprawna liczba „" + std::string(s_.substr(b, pos_ - b + 1)) + "”", b + 1);
      tok_.type = Tok::Number;
      tok_.text = std::string(s_.substr(b, pos_ - b));
      return;
    }
    if (c == '\'') {
      std::string text;
      std::size_t b = pos_++;
      for (;;) {
        if (pos_ >= s_.size()) fail("niezamknięty tekst", b + 1);
        if (s_[pos_] == '\'') {
          // A doubled quote stands for one: 'A''B' gives A'B.
          if (pos_ + 1 < s_.size() && s_[pos_ + 1] == '\'') {
            text += '\'';
            pos_ += 2;
            continue;
          }
          ++pos_;
          break;
        }
        text += s_[pos_++];
      }
      tok_.type = Tok::Text;
      tok_.text = std::move(text);
      return;
    }
    if (IsNameStart(c)) {
      std::size_t b = pos_;
      while (pos_ < s_.size() && IsNameChar(static_cast<unsigned char>(s_[pos_]))) ++pos_;
      tok_.text = std::string(s_.substr(b, pos_ - b));
      std::string upper = UpperName(tok_.text);
      // The operator words become Op tokens in upper case, so that isOp can compare them exactly;
      // a text literal 'AND' stays a Text token.
      if (upper == "AND" || upper == "OR" || upper == "XOR" || upper == "NOT") {
        tok_.type = Tok::Op;
        tok_.text = upper;
      } else {
        tok_.type = Tok::Name;
      }
      return;
    }
    if (c == '(' || c == ')' || c == ',') {
      tok_.type = c == '(' ? Tok::LParen : c == ')' ? Tok::RParen : Tok::Comma;
      tok_.text = std::string(1, static_cast<char>(c));
      ++pos_;
      return;
    }
    // The first match wins, so two-character operators must stand before their first character
    // alone: with "<" ahead of "<=", A <= 5 would break into two operators.
    static const char* const ops[] = {"<>", "~=", "<=", "=<", ">=", "=>", "~<", "~>", "&=",
                                      "=",  "<",  ">",  "~",  "+",  "-",  "*",  "/",  "%", "&"};
    for (const char* op : ops) {
      std::string_view o(op);
      if (s_.substr(pos_, o.size()) == o) {
        tok_.type = Tok::Op;
        tok_.text = op;
        pos_ += o.size();
        return;
      }
    }
    fail("nieznany znak „" + std::string(1, static_cast<char>(c)) + "”", pos_ + 1);
  }

  bool isOp(const char* op) const { return tok_.type == Tok::Op && tok_.text == op; }

  void expect(Tok type, const char* what) {
    if (tok_.type != type) fail(std::string("oczekiwano „") + what + "”", tok_.position);
    advance();
  }

  // -- expressions ----------------------------------------------------------------------------

  static Expr Join(const std::string& before, Expr a, const std::string& middle, Expr b, const std::string& after,
                   Kind kind) {
    // The parameters of a go before those of b because its SQL does.
    Expr e;
    e.sql = before + a.sql + middle + b.sql + after;
    e.params = std::move(a.params);
    e.params.insert(e.params.end(), b.params.begin(), b.params.end());
    e.kind = kind;
    e.position = a.position;
    return e;
  }

  // A value used as a condition: a number "not 0", a text "not empty".
  static Expr condition(Expr e) {
    // A condition passes unchanged, SQL(...) included. A text X becomes (X) <> '', a number N
    // becomes (N) <> 0.
    if (e.kind == Kind::Condition) return e;
    if (e.kind == Kind::Text) e.sql = "(" + e.sql + ") <> ''";
    else e.sql = "(" + e.sql + ") <> 0";
    e.kind = Kind::Condition;
    return e;
  }

  static void needValue(const Expr& e, const std::string& where) {
    if (e.kind == Kind::Condition) fail("warunek użyty jako wartość (" + where + ")", e.position);
  }

  // The loosest level. An operand becomes a condition only when it stands beside an OR; a lone
  // value passes up unchanged, so that parentheses and function arguments can hold plain values. A
  // OR B OR C groups from the left.
  Expr orExpr() {
    NestingGuard level = deeper();
    Expr a = xorExpr();
    while (isOp("OR")) {
      advance();
      Expr b = xorExpr();
      a = Join("(", condition(std::move(a)), " OR ", condition(std::move(b)), ")", Kind::Condition);
    }
    return a;
  }

  Expr xorExpr() {
    Expr a = andExpr();
    while (isOp("XOR")) {
      advance();
      // With x true and y false the sum is 1 + 0 and the test holds; with both true it is 2 and
      // fails. ELSE 0 also counts an SQL unknown as not true.
      Expr x = condition(std::move(a)), y = condition(andExpr());
      // exactly one of x and y holds; each side is written (and its values bound) once, so that a
      // chain grows with its length only
      a = Join("(CASE WHEN ", std::move(x), " THEN 1 ELSE 0 END + CASE WHEN ", std::move(y), " THEN 1 ELSE 0 END = 1)",
               Kind::Condition);
    }
    return a;
  }

  Expr andExpr() {
    Expr a = notExpr();
    while (isOp("AND")) {
      advance();
      Expr b = notExpr();
      a = Join("(", condition(std::move(a)), " AND ", condition(std::move(b)), ")", Kind::Condition);
    }
    return a;
  }

  Expr notExpr() {
    // NOT reaches over a whole comparison: NOT A = 1 becomes NOT (A = 1). A repeated NOT recurses
    // here.
    if (isOp("NOT") || isOp("~")) {
      NestingGuard level = deeper();
      std::size_t at = tok_.position;
      advance();
      Expr e = condition(notExpr());
      e.sql = "NOT (" + e.sql + ")";
      e.position = at;
      return e;
    }
    return comparison();
  }

  Expr comparison() {
    Expr a = additive();
    if (tok_.type != Tok::Op) return a;
    std::string op = tok_.text;
    // Negated forms turn round: ~> is "not greater" and becomes <=, ~< becomes >=. The pointer
    // stays null for AND, OR and the like, which are left to the callers.
    const char* sqlOp = nullptr;  // the runtime's operator in SQL
    if (op == "=") sqlOp = " = ";
    else if (op == "<>" || op == "~=") sqlOp = " <> ";
    else if (op == "<" ) sqlOp = " < ";
    else if (op == ">") sqlOp = " > ";
    else if (op == "<=" || op == "=<" || op == "~>") sqlOp = " <= ";
    else if (op == ">=" || op == "=>" || op == "~<") sqlOp = " >= ";
    else if (op == "&=") fail("przypisanie referencji „&=” nie jest warunkiem", tok_.position);
    if (!sqlOp) return a;
    std::size_t at = tok_.position;
    advance();
    Expr b = additive();
    needValue(a, "porównanie „" + op + "”");
    needValue(b, "porównanie „" + op + "”");
    if ((a.kind == Kind::Text && b.kind == Kind::Number) || (a.kind == Kind::Number && b.kind == Kind::Text))
      fail(std::string("niezgodność typów: porównanie „") + op + "” łączy " + KindName(a.kind) + " z " +
               KindName(b.kind),
           at);
    if (tok_.type == Tok::Op && (tok_.text == "=" || tok_.text == "<" || tok_.text == ">" || tok_.text == "<>"))
      fail("dwa porównania bez AND ani OR", tok_.position);
    return Join("", std::move(a), sqlOp, std::move(b), "", Kind::Condition);
  }

  Expr additive() {
    Expr a = multiplicative();
    while (isOp("+") || isOp("-") || isOp("&")) {
      std::string op = tok_.text;
      std::size_t at = tok_.position;
      if (op == "&") fail("łączenie tekstów „&” nie jest obsługiwane w filtrze widoku (użyj SQL(...))", at);
      advance();
      Expr b = multiplicative();
      arithmetic(a, b, op, at);
      // Each step is put in parentheses, so the SQL keeps the grouping read here: 10 - 3 - 2
      // becomes ((10 - 3) - 2).
      a = Join("(", std::move(a), op == "+" ? " + " : " - ", std::move(b), ")", Kind::Number);
    }
    return a;
  }

  Expr multiplicative() {
    Expr a = unary();
    while (isOp("*") || isOp("/") || isOp("%")) {
      std::string op = tok_.text;
      std::size_t at = tok_.position;
      advance();
      Expr b = unary();
      arithmetic(a, b, op, at);
      a = Join("(", std::move(a), " " + op + " ", std::move(b), ")", Kind::Number);
    }
    return a;
  }

  static void arithmetic(const Expr& a, const Expr& b, const std::string& op, std::size_t at) {
    for (const Expr* e : {&a, &b})
      if (e->kind == Kind::Text || e->kind == Kind::Condition)
        fail("niezgodność typów: działanie „" + op + "” na wartości typu " + KindName(e->kind), at);
  }

  Expr unary() {
    if (isOp("-") || isOp("+")) {
      NestingGuard level = deeper();
      std::string op = tok_.text;
      std::size_t at = tok_.position;
      advance();
      Expr e = unary();
      if (e.kind == Kind::Text || e.kind == Kind::Condition)
        fail("niezgodność typów: znak „" + op + "” przed wartością typu " + KindName(e.kind), at);
      // The parentheses keep two signs apart: - -5 becomes (-(-5)), while --5 would start an SQL
      // comment.
      e.sql = "(" + op + e.sql + ")";
      e.kind = Kind::Number;
      e.position = at;
      return e;
    }
    return primary();
  }

  Expr primary() {
    Expr e;
    e.position = tok_.position;
    switch (tok_.type) {
      case Tok::Number:
        e.sql = tok_.text;
        e.kind = Kind::Number;
        advance();
        return e;
      case Tok::Text:
        e.sql = "?";
        e.params.push_back(tok_.text);
        e.kind = Kind::Text;
        advance();
        return e;
      case Tok::LParen: {
        advance();
        Expr inner = orExpr();
        expect(Tok::RParen, ")");
        inner.sql = "(" + inner.sql + ")";
        inner.position = e.position;
        return inner;
      }
      case Tok::Name: {
        std::string name = tok_.text;
        advance();
        if (tok_.type == Tok::LParen) return function(name, e.position);
        return reference(name, e.position);
      }
      case Tok::End: fail("filtr kończy się w pół wyrażenia", tok_.position);
      default: fail("nieoczekiwane „" + tok_.text + "”", tok_.position);
    }
  }

  Expr fromValue(const Value& v, std::size_t at) {
    Expr e;
    e.position = at;
    // The value is taken at translation, so a global changed later needs the filter translated
    // again.
    e.sql = "?";
    e.params.push_back(ToParam(v));
    e.kind = v.isNull() ? Kind::Unknown : v.isText() ? Kind::Text : Kind::Number;
    return e;
  }

  // A record field, a global or group field, or a bound name.
  Expr reference(const std::string& name, std::size_t at) {
    auto colon = name.find(':');
    if (colon != std::string::npos) {
      std::string prefix = name.substr(0, colon), field = name.substr(colon + 1);
      if (prefix.empty() || field.empty() || field.find(':') != std::string::npos)
        fail("niepoprawna nazwa „" + name + "”", at);
      std::string error;
      // The resolver is asked first, so a record prefix wins over a group with the same one. An
      // error text from it ends the search; without one the prefix may still be a group's.
      if (auto column = fields_(prefix, field, error)) {
        Expr e;
        e.position = at;
        e.sql = column->sql;
        e.kind = IsNumeric(column->type) ? Kind::Number : Kind::Text;
        return e;
      }
      if (!error.empty()) fail(error, at);
      if (const GroupDef* g = FindGroup(prefix)) {
        int f = g->findField(field);
        if (f < 0) fail("nieznane pole „" + name + "” (grupa " + g->name + ")", at);
        return fromValue(g->fields[f].get(g->instance()), at);
      }
      fail("nieznany prefiks „" + prefix + "” w „" + name + "”", at);
    }
    if (auto v = BoundValue(name)) return fromValue(*v, at);
    fail("nieznana nazwa „" + name + "” (nie jest polem, zmienną globalną ani nazwą związaną przez BIND)", at);
  }

  std::vector<Expr> arguments() {
    std::vector<Expr> args;
    // The opening parenthesis is already read. An argument goes through orExpr, so it may come
    // back as a condition; count in function() refuses those.
    if (tok_.type == Tok::RParen) {
      advance();
      return args;
    }
    for (;;) {
      args.push_back(orExpr());
      if (tok_.type == Tok::Comma) {
        advance();
        continue;
      }
      expect(Tok::RParen, ")");
      return args;
    }
  }

  // The raw text of SQL(...): up to the matching parenthesis, quotes respected.
  Expr passThrough(std::size_t at) {
    // tok_ is "(": the raw text starts right after it
    std::size_t start = pos_, depth = 1, i = pos_;
    bool quoted = false;
    for (; i < s_.size(); ++i) {
      char c = s_[i];
      // A doubled quote flips the flag twice and changes nothing. In SQL(X in (1, 2)) depth goes
      // 1, 2, 1, 0, so the inner parenthesis does not end the text.
      if (c == '\'') quoted = !quoted;
      else if (!quoted && c == '(') ++depth;
      else if (!quoted && c == ')' && --depth == 0) break;
    }
    if (i >= s_.size()) fail("niezamknięte SQL(", at);
    std::string raw(s_.substr(start, i - start));
    // SQL('text') gives the text inside the quotes
    std::string trimmed = raw;
    while (!trimmed.empty() && std::isspace(static_cast<unsigned char>(trimmed.front()))) trimmed.erase(0, 1);
    while (!trimmed.empty() && std::isspace(static_cast<unsigned char>(trimmed.back()))) trimmed.pop_back();
    if (trimmed.size() >= 2 && trimmed.front() == '\'' && trimmed.back() == '\'') {
      std::string inner;
      for (std::size_t k = 1; k + 1 < trimmed.size(); ++k) {
        inner += trimmed[k];
        if (trimmed[k] == '\'' && trimmed[k + 1] == '\'') ++k;
      }
      raw = inner;
    }
    while (!raw.empty() && std::isspace(static_cast<unsigned char>(raw.back()))) raw.pop_back();
    if (raw.find_first_not_of(" \t\r\n") == std::string::npos) fail("puste SQL()", at);
    pos_ = i + 1;
    advance();
    Expr e;
    e.position = at;
    e.sql = "(" + raw + ")";
    // Marked as a condition whatever the text holds, so SQL(...) cannot be compared or passed as
    // an argument.
    e.kind = Kind::Condition;
    return e;
  }

  Expr function(const std::string& name, std::size_t at) {
    std::string f = UpperName(name);
    // SQL must be caught before advance, which would already cut a token from the raw text.
    if (f == "SQL") return passThrough(at);
    advance();  // past "("
    std::vector<Expr> args = arguments();
    // Has to run before args is indexed, since the list may be shorter than the function needs.
    auto count = [&](std::size_t lo, std::size_t hi) {
      if (args.size() < lo || args.size() > hi)
        fail("funkcja " + f + " przyjmuje " +
                 (lo == hi ? std::to_string(lo) + (lo == 1 ? " argument" : lo < 5 ? " argumenty" : " argumentów")
                           : "od " + std::to_string(lo) + " do " + std::to_string(hi) + " argumentów") +
                 ", podano " + std::to_string(args.size()),
             at);
      for (const auto& a : args) needValue(a, "argument funkcji " + f);
    };
    auto text = [&](const Expr& a) {
      if (a.kind == Kind::Number) fail("niezgodność typów: funkcja " + f + " oczekuje tekstu", a.position);
    };
    auto number = [&](const Expr& a) {
      if (a.kind == Kind::Text) fail("niezgodność typów: funkcja " + f + " oczekuje liczby", a.position);
    };
    Expr e;
    e.position = at;
    // Appends the parameters at each call, so it must be called in the order in which the pieces
    // stand in the SQL.
    auto take = [&](Expr& a) {
      e.params.insert(e.params.end(), a.params.begin(), a.params.end());
      return a.sql;
    };
    if (f == "UPPER" || f == "LOWER" || f == "CLIP") {
      count(1, 1);
      text(args[0]);
      e.sql = std::string(f == "CLIP" ? "rtrim" : f == "UPPER" ? "upper" : "lower") + "(" + take(args[0]) + ")";
      e.kind = Kind::Text;
      return e;
    }
    if (f == "SUB") {
      count(3, 3);
      text(args[0]);
      number(args[1]);
      number(args[2]);
      // Separate variables fix the order of the calls; inside one sum C++ leaves the order of
      // evaluation open, and the parameters could be swapped.
      std::string a0 = take(args[0]), a1 = take(args[1]), a2 = take(args[2]);
      e.sql = "substring(" + a0 + ", " + a1 + ", " + a2 + ")";
      e.kind = Kind::Text;
      return e;
    }
    if (f == "INSTRING") {
      count(2, 4);
      text(args[0]);
      text(args[1]);
      // Step and start are compared as SQL text, so only the literal 1 is accepted, and both are
      // then dropped: INSTRING('AB', X, 1, 1) gives charindex(?, X).
      for (std::size_t i = 2; i < args.size(); ++i)
        if (args[i].sql != "1") fail("INSTRING w filtrze widoku przyjmuje tylko krok 1 i początek 1", args[i].position);
      std::string a0 = take(args[0]), a1 = take(args[1]);
      e.sql = "charindex(" + a0 + ", " + a1 + ")";
      e.kind = Kind::Number;
      return e;
    }
    if (f == "INLIST") {
      if (args.size() < 2) fail("funkcja INLIST przyjmuje wartość i co najmniej jeden element listy", at);
      count(2, 1000);
      // The list is checked against the kind of the first argument: INLIST(X, 1, 2) gives X in (1,
      // 2).
      Kind k = args[0].kind;
      std::string sql = take(args[0]) + " in (";
      for (std::size_t i = 1; i < args.size(); ++i) {
        if ((k == Kind::Text && args[i].kind == Kind::Number) || (k == Kind::Number && args[i].kind == Kind::Text))
          fail("niezgodność typów: element listy INLIST innego typu niż wartość", args[i].position);
        sql += (i > 1 ? ", " : "") + take(args[i]);
      }
      e.sql = sql + ")";
      e.kind = Kind::Condition;
      return e;
    }
    if (f == "NULL") {
      count(1, 1);
      // A record field comes without parameters, while texts and bound values carry one, which is
      // what tells them apart here.
      if (args[0].params.size() || args[0].sql == "?" )
        fail("funkcja NULL oczekuje pola rekordu", args[0].position);
      e.sql = take(args[0]) + " is null";
      e.kind = Kind::Condition;
      return e;
    }
    // Reached only after the arguments were parsed, so an error inside them is reported before an
    // unknown function name.
    fail("nieznana funkcja „" + name + "”", at);
  }
};

}  // namespace

// The parser keeps the filter as a view and fields by reference; both need to live only until the
// call returns.
SqlCondition TranslateFilter(std::string_view filter, const FieldResolver& fields) {
  Parser p(filter, fields);
  return p.translate();
}

}  // namespace kv::kelda
