#include "platform/sulrun/filter.h"

#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/db/connection.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/nesting.h"
#include "platform/sulrun/codepage.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/text.h"

namespace kv::sulrun {
namespace {

bool IsIdentStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsIdentChar(char c) { return IsIdentStart(c) || (c >= '0' && c <= '9'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  auto up = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  for (std::size_t i = 0; i < a.size(); ++i)
    if (up(a[i]) != up(b[i])) return false;
  return true;
}

// ---------------------------------------------------------------------------------------------
// Tokens of the runtime's expressions.

enum class Tok { Blank, Number, String, Name, Field, Op, Other, End };

struct Token {
  Tok kind;
  std::string text;   // as written (for a field: "PREFIX:NAME"; for a string: the literal with quotes)
  std::string value;  // a string's value; a field's name after the prefix
  std::string prefix; // a field's prefix with its colon ("DOKH:")
  std::size_t begin = 0, end = 0;  // place in the source
};

// Value of a literal's body with the runtime's escapes resolved: '' is ', << is <, {{ is {,
// <13,10> are characters by their codes (of the product's code page), {n} repeats the character
// before it n times.
std::string LiteralValue(std::string_view body) {
  std::string out;
  std::string last;  // the last character written, for {n}
  for (std::size_t i = 0; i < body.size();) {
    char c = body[i];
    if (c == '\'' && i + 1 < body.size() && body[i + 1] == '\'') {
      out += '\'';
      last = "'";
      i += 2;
      continue;
    }
    if ((c == '<' || c == '{') && i + 1 < body.size() && body[i + 1] == c) {
      out += c;
      last = std::string(1, c);
      i += 2;
      continue;
    }
    if (c == '<') {
      std::size_t j = i + 1;
      std::vector<int> codes;
      bool ok = false;
      while (j < body.size() && IsDigit(body[j])) {
        int code = 0;
        while (j < body.size() && IsDigit(body[j]) && code < 1000) code = code * 10 + (body[j++] - '0');
        codes.push_back(code);
        if (j < body.size() && body[j] == ',') {
          ++j;
          continue;
        }
        ok = j < body.size() && body[j] == '>';
        break;
      }
      if (ok && !codes.empty()) {
        for (int code : codes) {
          std::string ch = code < 128 ? std::string(1, static_cast<char>(code))
                                      : FromCodePage(std::string(1, static_cast<char>(code & 0xFF)), CodePage::Windows1250);
          out += ch;
          last = ch;
        }
        i = j + 1;
        continue;
      }
    }
    if (c == '{' && !last.empty()) {
      std::size_t j = i + 1;
      int count = 0;
      while (j < body.size() && IsDigit(body[j]) && count < 10000) count = count * 10 + (body[j++] - '0');
      if (j > i + 1 && j < body.size() && body[j] == '}') {
        for (int k = 1; k < count; ++k) out += last;
        i = j + 1;
        continue;
      }
    }
    // One character (all bytes of a UTF-8 sequence).
    std::size_t n = 1;
    while (i + n < body.size() && (static_cast<unsigned char>(body[i + n]) & 0xC0) == 0x80) ++n;
    last = std::string(body.substr(i, n));
    out += last;
    i += n;
  }
  return out;
}

std::vector<Token> Tokenize(std::string_view s) {
  std::vector<Token> out;
  std::size_t i = 0;
  while (i < s.size()) {
    std::size_t b = i;
    char c = s[i];
    Token t{Tok::Other, {}, {}, {}, b, b};
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r' || s[i] == '\n')) ++i;
      t.kind = Tok::Blank;
    } else if (c == '\'') {
      // A literal runs to the next apostrophe that is not doubled; an unterminated one to the end.
      ++i;
      std::size_t bodyBegin = i;
      while (i < s.size()) {
        if (s[i] == '\'') {
          if (i + 1 < s.size() && s[i + 1] == '\'') {
            i += 2;
            continue;
          }
          break;
        }
        ++i;
      }
      t.kind = Tok::String;
      t.value = LiteralValue(s.substr(bodyBegin, i - bodyBegin));
      if (i < s.size()) ++i;  // the closing apostrophe
    } else if (IsDigit(c) || (c == '.' && i + 1 < s.size() && IsDigit(s[i + 1]))) {
      while (i < s.size() && IsDigit(s[i])) ++i;
      if (i < s.size() && s[i] == '.' && i + 1 < s.size() && IsDigit(s[i + 1])) {
        ++i;
        while (i < s.size() && IsDigit(s[i])) ++i;
      }
      t.kind = Tok::Number;
    } else if (IsIdentStart(c)) {
      while (i < s.size() && IsIdentChar(s[i])) ++i;
      t.kind = Tok::Name;
      if (i + 1 < s.size() && s[i] == ':' && IsIdentStart(s[i + 1])) {
        std::size_t prefixEnd = ++i;
        while (i < s.size() && IsIdentChar(s[i])) ++i;
        t.kind = Tok::Field;
        t.prefix = std::string(s.substr(b, prefixEnd - b));
        t.value = std::string(s.substr(prefixEnd, i - prefixEnd));
      }
    } else {
      static constexpr std::string_view kTwo[] = {"<>", "~=", "<=", ">=", "=<", "=>", "~<", "~>"};
      t.kind = Tok::Op;
      i += 1;
      for (std::string_view two : kTwo)
        if (s.substr(b, 2) == two) {
          i = b + 2;
          break;
        }
      if (std::string_view("=<>~&+-*/%(),").find(c) == std::string_view::npos && i == b + 1) t.kind = Tok::Other;
    }
    t.end = i;
    t.text = std::string(s.substr(b, i - b));
    out.push_back(std::move(t));
  }
  return out;
}

// ---------------------------------------------------------------------------------------------
// Prefixes and aliases.

struct Mapping {
  std::string prefix;  // "DOKH:" (upper case)
  std::string alias;   // "a."
};

// "DOKH:", "dokh:" and "DOKH" are record prefixes; ",-KON:" and "B." are not.
std::optional<std::string> RecordPrefix(std::string_view prefix) {
  std::string_view p = Trimmed(prefix);
  if (!p.empty() && p.back() == ':') p.remove_suffix(1);
  if (p.empty() || !IsIdentStart(p[0])) return std::nullopt;
  for (char c : p)
    if (!IsIdentChar(c)) return std::nullopt;
  return AsciiUpper(p) + ":";
}

// An alias as given, with a "." after a bare name ("a" -> "a.").
std::string AliasText(std::string_view alias) {
  std::string a(Trimmed(alias));
  if (!a.empty() && IsIdentChar(a.back())) a += '.';
  return a;
}

// ---------------------------------------------------------------------------------------------
// Plain replacement of prefix texts outside quoted literals.

std::string ReplaceOutsideLiterals(std::string_view text, const std::vector<std::pair<std::string, std::string>>& pairs) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '\'') {  // copy a literal as it is written, closing it when it is not closed
      std::size_t j = i + 1;
      while (j < text.size()) {
        if (text[j] == '\'') {
          if (j + 1 < text.size() && text[j + 1] == '\'') {
            j += 2;
            continue;
          }
          break;
        }
        ++j;
      }
      if (j < text.size()) {
        out.append(text.substr(i, j + 1 - i));
        i = j + 1;
      } else {
        out.append(text.substr(i));
        out += '\'';
        i = j;
      }
      continue;
    }
    bool replaced = false;
    bool boundary = i == 0 || !(IsIdentChar(text[i - 1]) || text[i - 1] == '.' || text[i - 1] == ':');
    for (const auto& [find, with] : pairs) {
      if (find.empty() || (IsIdentChar(find[0]) && !boundary)) continue;
      if (i + find.size() <= text.size() && EqualsNoCase(text.substr(i, find.size()), find)) {
        out += with;
        i += find.size();
        replaced = true;
        break;
      }
    }
    if (!replaced) out += text[i++];
  }
  return out;
}

// ---------------------------------------------------------------------------------------------
// The expression parser: runtime expression -> SQL text.

struct ParseError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A text nested deeper than that: refused, not rewritten piece by piece.
struct TooDeep {};

// A text that must not go into a statement at all: why.
struct Refused {
  std::string why;
};

// Why an SQL text cannot be joined to a statement, or "": a comment or a ';' outside quoted
// texts would end the caller's statement or hide its own conditions, an apostrophe left open would
// swallow them, and so would a name quoted with '"' or '[' (the server reads what they enclose
// otherwise than the texts in apostrophes, which are the only quoting of the runtime's filters).
std::string Unsafe(std::string_view text) {
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    char next = i + 1 < text.size() ? text[i + 1] : '\0';
    if (quoted) {
      if (c == '\'' && next == '\'') ++i;
      else if (c == '\'') quoted = false;
      continue;
    }
    if (c == '\'') quoted = true;
    else if (c == '-' && next == '-') return "zawiera komentarz SQL („--”)";
    else if ((c == '/' && next == '*') || (c == '*' && next == '/')) return "zawiera komentarz SQL („/*”)";
    else if (c == ';') return "zawiera średnik („;”)";
    else if (c == '"') return "zawiera cudzysłów („\"”) poza tekstem w apostrofach";
    else if (c == '[' || c == ']') return "zawiera nawias kwadratowy („[”) poza tekstem w apostrofach";
  }
  if (quoted) return "ma niezamknięty apostrof";
  return {};
}

// Whether the word OR stands among the tokens (outside quoted texts).
bool HasOr(const std::vector<Token>& tokens) {
  for (const Token& t : tokens)
    if (t.kind == Tok::Name && EqualsNoCase(t.text, "OR")) return true;
  return false;
}

struct Sql {
  std::string text;
  bool condition = false;            // a truth value (comparison, logic)
  bool test = false;                 // a value that only makes sense as a test (INSTRING, INLIST)
  std::optional<std::string> minus;  // the root is a unary "-": the operand
  std::optional<std::string> plus;   // the root is a unary "+": the operand
  bool disjunction = false;          // the root is an OR (the text is not in parentheses)
};

// A value used as a condition is true when it is not 0.
std::string AsCondition(const Sql& s) { return s.condition ? s.text : s.text + " <> 0"; }

class Parser {
 public:
  Parser(std::vector<Token> tokens, const std::vector<Mapping>& maps, std::string_view source)
      : maps_(maps), source_(source) {
    for (Token& t : tokens)
      if (t.kind != Tok::Blank) tokens_.push_back(std::move(t));
    tokens_.push_back(Token{Tok::End, {}, {}, {}, source.size(), source.size()});
  }

  // The whole text as a list of items separated by commas.
  std::vector<Sql> List() {
    std::vector<Sql> items{Expression()};
    while (IsOp(",")) {
      ++pos_;
      items.push_back(Expression());
    }
    if (Peek().kind != Tok::End) throw ParseError("unexpected");
    return items;
  }

 private:
  const Token& Peek(std::size_t ahead = 0) const { return tokens_[std::min(pos_ + ahead, tokens_.size() - 1)]; }
  bool IsOp(std::string_view op) const { return Peek().kind == Tok::Op && Peek().text == op; }
  bool IsWord(std::string_view word) const { return Peek().kind == Tok::Name && EqualsNoCase(Peek().text, word); }
  void Expect(std::string_view op) {
    if (!IsOp(op)) throw ParseError("expected");
    ++pos_;
  }

  static Sql Condition(std::string text) { return Sql{std::move(text), true, false, {}, {}}; }
  static Sql ValueOf(std::string text) { return Sql{std::move(text), false, false, {}, {}}; }
  static Sql Test(std::string text) { return Sql{std::move(text), false, true, {}, {}}; }

  // Parentheses, function arguments, NOT and signs nest; deeper than the translator's own limit is
  // refused rather than read at the cost of the calling thread's stack.
  NestingGuard deeper() {
    return NestingGuard(nesting_, db::kMaxNesting, [] { throw TooDeep(); });
  }

  Sql Expression() {
    NestingGuard level = deeper();
    return Or();
  }

  // The chains below are written into one text as they are read (no copy of the text so far for
  // every operator).
  Sql Or() {
    Sql left = Xor();
    if (!IsWord("OR")) return left;
    std::string text = AsCondition(left);
    while (IsWord("OR")) {
      ++pos_;
      text += " or ";
      text += AsCondition(Xor());
    }
    Sql s = Condition(std::move(text));
    s.disjunction = true;
    return s;
  }

  // a XOR b: exactly one of them holds. Each side is written once, so that a chain grows with its
  // length only.
  Sql Xor() {
    Sql left = And();
    if (!IsWord("XOR")) return left;
    std::string text = "(case when " + AsCondition(left) + " then 1 else 0 end";
    int terms = 1;
    while (IsWord("XOR")) {
      ++pos_;
      text += " + case when " + AsCondition(And()) + " then 1 else 0 end";
      ++terms;
    }
    return Condition(text + (terms == 2 ? ") = 1" : ") % 2 = 1"));
  }

  Sql And() {
    Sql left = Not();
    if (!IsWord("AND")) return left;
    std::string text = AsCondition(left);
    while (IsWord("AND")) {
      ++pos_;
      text += " and ";
      text += AsCondition(Not());
    }
    return Condition(std::move(text));
  }

  Sql Not() {
    if (IsWord("NOT") || IsOp("~")) {
      NestingGuard level = deeper();
      ++pos_;
      Sql operand = Not();
      return Condition("not (" + AsCondition(operand) + ")");
    }
    return Comparison();
  }

  Sql Comparison() {
    Sql left = Additive();
    static const std::pair<std::string_view, std::string_view> kOps[] = {
        {"=", "="},   {"<>", "<>"}, {"~=", "<>"}, {"<", "<"},   {">", ">"},   {"<=", "<="},
        {">=", ">="}, {"=<", "<="}, {"=>", ">="}, {"~<", ">="}, {"~>", "<="}};
    if (Peek().kind == Tok::Op) {
      for (const auto& [op, sql] : kOps) {
        if (Peek().text != op) continue;
        ++pos_;
        Sql right = Additive();
        return Condition(left.text + " " + std::string(sql) + " " + right.text);
      }
    }
    return left;
  }

  Sql Additive() {
    Sql left = Multiplicative();
    if (!(IsOp("+") || IsOp("-") || IsOp("&"))) return left;
    std::string text = std::move(left.text);
    while (IsOp("+") || IsOp("-") || IsOp("&")) {
      std::string op = Peek().text == "&" ? "+" : Peek().text;
      ++pos_;
      text += " " + op + " ";
      text += Multiplicative().text;
    }
    return ValueOf(std::move(text));
  }

  Sql Multiplicative() {
    Sql left = Unary();
    if (!(IsOp("*") || IsOp("/") || IsOp("%"))) return left;
    std::string text = std::move(left.text);
    while (IsOp("*") || IsOp("/") || IsOp("%")) {
      std::string op = Peek().text;
      ++pos_;
      text += " " + op + " ";
      text += Unary().text;
    }
    return ValueOf(std::move(text));
  }

  Sql Unary() {
    if (IsOp("-") || IsOp("+")) {
      NestingGuard level = deeper();
      bool minus = Peek().text == "-";
      ++pos_;
      Sql operand = Unary();
      // A sign before a sign keeps its blank: "--1" would start a comment.
      const bool sign = !operand.text.empty() && (operand.text[0] == '-' || operand.text[0] == '+');
      Sql s = ValueOf((minus ? "-" : "+") + std::string(sign ? " " : "") + operand.text);
      (minus ? s.minus : s.plus) = operand.text;
      return s;
    }
    return Primary();
  }

  std::vector<Sql> Arguments() {
    Expect("(");
    std::vector<Sql> args;
    if (!IsOp(")")) {
      args.push_back(Expression());
      while (IsOp(",")) {
        ++pos_;
        args.push_back(Expression());
      }
    }
    Expect(")");
    return args;
  }

  // The raw text of SQL(...) with its parentheses balanced, quoted texts respected.
  std::string RawSql() {
    Expect("(");
    std::size_t begin = Peek().begin;
    int depth = 1;
    while (Peek().kind != Tok::End) {
      if (IsOp("(")) ++depth;
      if (IsOp(")") && --depth == 0) break;
      ++pos_;
    }
    if (depth != 0) throw ParseError("unclosed SQL(");
    std::string_view raw = Trimmed(source_.substr(begin, Peek().begin - begin));
    ++pos_;
    // SQL('text') carries the statement piece as a literal.
    std::vector<Token> inner = Tokenize(raw);
    std::string rawText(raw);
    if (inner.size() == 1 && inner[0].kind == Tok::String) rawText = inner[0].value;
    if (std::string why = Unsafe(rawText); !why.empty()) throw Refused{"SQL(…) " + why};
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const Mapping& m : maps_) pairs.emplace_back(m.prefix, m.alias);
    return ReplaceOutsideLiterals(rawText, pairs);
  }

  static std::string Join(const std::vector<Sql>& args, std::size_t from = 0) {
    std::string s;
    for (std::size_t i = from; i < args.size(); ++i) {
      if (i > from) s += ", ";
      s += args[i].text;
    }
    return s;
  }

  // Digits after the point of a rounding step written as a literal (0.01 -> 2, 1 -> 0).
  static std::optional<int> RoundingDigits(const std::string& step) {
    if (step == "1") return 0;
    if (step.size() < 3 || step.compare(0, 2, "0.") != 0 || step.back() != '1') return std::nullopt;
    for (std::size_t i = 2; i + 1 < step.size(); ++i)
      if (step[i] != '0') return std::nullopt;
    return static_cast<int>(step.size() - 2);
  }

  Sql Function(const std::string& name, const std::string& written) {
    std::vector<Sql> a = Arguments();
    auto n = a.size();
    if (name == "UPPER" && n == 1) return ValueOf("upper(" + a[0].text + ")");
    if (name == "LOWER" && n == 1) return ValueOf("lower(" + a[0].text + ")");
    if (name == "CLIP" && n == 1) return ValueOf("rtrim(" + a[0].text + ")");
    if (name == "LEFT" && n == 1) return ValueOf("ltrim(" + a[0].text + ")");
    if (name == "LEFT" && n == 2) return ValueOf("left(ltrim(" + a[0].text + "), " + a[1].text + ")");
    if (name == "SUB" && n == 3) return ValueOf("substring(" + Join(a) + ")");
    if (name == "LEN" && n == 1) return ValueOf("len(" + a[0].text + ")");
    if (name == "ABS" && n == 1) return ValueOf("abs(" + a[0].text + ")");
    if (name == "INT" && n == 1) return ValueOf("round(" + a[0].text + ", 0, 1)");
    if (name == "INSTRING" && n >= 2 && n <= 4 && (n < 3 || a[2].text == "1")) {
      return Test("charindex(" + a[0].text + ", " + a[1].text + (n == 4 ? ", " + a[3].text : "") + ")");
    }
    if (name == "ROUND" && n == 2) {
      if (auto digits = RoundingDigits(a[1].text)) return ValueOf("round(" + a[0].text + ", " + std::to_string(*digits) + ")");
    }
    if (name == "INLIST" && n >= 2) {
      std::string s = "case";
      for (std::size_t i = 1; i < n; ++i) s += " when " + a[0].text + " = " + a[i].text + " then " + std::to_string(i);
      return Test(s + " else 0 end");
    }
    if (name == "NULL" && n == 1) return Condition(a[0].text + " is null");
    // Any other function goes as it is written, with its arguments translated.
    return ValueOf(written + "(" + Join(a) + ")");
  }

  Sql Primary() {
    const Token& t = Peek();
    switch (t.kind) {
      case Tok::Number: {
        ++pos_;
        return ValueOf(t.text);
      }
      case Tok::String: {
        ++pos_;
        return ValueOf(kv::db::Quote(t.value));
      }
      case Tok::Field: {
        ++pos_;
        std::string prefix = AsciiUpper(t.prefix);
        for (const Mapping& m : maps_)
          if (m.prefix == prefix) return ValueOf(m.alias + t.value);
        return ValueOf(t.text);
      }
      case Tok::Name: {
        std::string name = AsciiUpper(t.text);
        std::string written = t.text;
        ++pos_;
        if (name == "AND" || name == "OR" || name == "XOR" || name == "NOT") throw ParseError("operator");
        if (IsOp("(")) {
          if (name == "SQL") return Condition("(" + RawSql() + ")");
          return Function(name, written);
        }
        if (name == "TRUE") return ValueOf("1");
        if (name == "FALSE") return ValueOf("0");
        return ValueOf(written);
      }
      case Tok::Op:
        if (t.text == "(") {
          ++pos_;
          Sql inner = Expression();
          Expect(")");
          Sql s = inner;
          s.text = "(" + inner.text + ")";
          s.minus.reset();
          s.plus.reset();
          s.disjunction = false;
          return s;
        }
        break;
      default:
        break;
    }
    throw ParseError("unexpected token");
  }

  std::vector<Token> tokens_;
  std::size_t pos_ = 0;
  int nesting_ = 0;
  const std::vector<Mapping>& maps_;
  std::string_view source_;
};

// Token by token, for a text the parser does not read: fields mapped, operators written the SQL
// way, literals quoted again, everything else as it stands.
std::string RewriteTokens(const std::vector<Token>& tokens, const std::vector<Mapping>& maps) {
  static const std::pair<std::string_view, std::string_view> kOps[] = {
      {"~=", "<>"}, {"=<", "<="}, {"=>", ">="}, {"~<", ">="}, {"~>", "<="}, {"&", "+"}, {"~", " not "}};
  std::string out;
  for (const Token& t : tokens) {
    switch (t.kind) {
      case Tok::String: out += kv::db::Quote(t.value); break;
      case Tok::Field: {
        std::string prefix = AsciiUpper(t.prefix);
        std::string mapped = t.text;
        for (const Mapping& m : maps)
          if (m.prefix == prefix) mapped = m.alias + t.value;
        out += mapped;
        break;
      }
      case Tok::Op: {
        std::string op = t.text;
        for (const auto& [from, to] : kOps)
          if (op == from) op = to;
        out += op;
        break;
      }
      default: out += t.text; break;
    }
  }
  return out;
}

// A text refused: the person is told why, and the caller gets a condition no row meets, never the
// text itself (nor an empty filter, which would select more than the list showed).
std::string Refuse(std::string_view text, const std::string& why) {
  std::string shown(text.substr(0, 200));
  if (shown.size() < text.size()) shown += "…";
  std::string message = "Filtr listy „" + shown + "” nie może trafić do zapytania: " + why + ".";
  MSG_OSTRZEZENIE(message);
  SetError(kErrInvalidFilter, message);
  return std::string(kRefusedFilter);
}

}  // namespace

std::string PRZYGOTUJFILTR(std::string_view text, std::string_view prefix1, std::string_view prefix2,
                           std::string_view alias1, std::string_view alias2) {
  std::string_view input = Trimmed(text);
  while (!input.empty() && (input.back() == '\r' || input.back() == '\n')) input = Trimmed(input.substr(0, input.size() - 1));
  if (input.empty()) return {};
  if (std::string why = Unsafe(input); !why.empty()) return Refuse(input, why);

  const std::pair<std::string_view, std::string_view> given[] = {{prefix1, alias1}, {prefix2, alias2}};
  std::vector<Mapping> maps;
  std::vector<std::pair<std::string, std::string>> plain;
  for (const auto& [prefix, alias] : given) {
    if (Trimmed(prefix).empty()) continue;
    if (auto record = RecordPrefix(prefix)) {
      maps.push_back({*record, AliasText(alias)});
    } else {
      plain.emplace_back(std::string(prefix), std::string(alias));
    }
  }
  if (!plain.empty()) {
    for (const Mapping& m : maps) plain.emplace_back(m.prefix, m.alias);
    std::string replaced = ReplaceOutsideLiterals(input, plain);
    // Callers join a condition to their own with " and ": an OR in it goes in parentheses on every
    // path, so that their conditions hold for every row it lets through.
    return HasOr(Tokenize(input)) ? "(" + replaced + ")" : replaced;
  }

  std::vector<Token> tokens = Tokenize(input);
  try {
    std::vector<Sql> items = Parser(tokens, maps, input).List();
    // Callers join the condition to their own with " and ": an OR at its root goes in parentheses,
    // so that their conditions hold for every row it lets through.
    if (items.size() == 1 && items[0].disjunction) return "(" + items[0].text + ")";
    if (items.size() == 1 && (items[0].condition || items[0].test)) return AsCondition(items[0]);
    std::string order;
    for (const Sql& item : items) {
      if (!order.empty()) order += ", ";
      if (item.minus) {
        order += *item.minus + " desc";
      } else if (item.plus) {
        order += *item.plus;
      } else {
        order += item.text;
      }
    }
    return order;
  } catch (const ParseError&) {
    std::string rewritten = RewriteTokens(tokens, maps);
    return HasOr(tokens) ? "(" + rewritten + ")" : rewritten;
  } catch (const TooDeep&) {
    return Refuse(input, "jest zagnieżdżony zbyt głęboko (ponad " + std::to_string(db::kMaxNesting) + " poziomów)");
  } catch (const Refused& r) {
    return Refuse(input, r.why);
  }
}

std::string DODAJKOMPONENTFILTRA(std::string_view component, std::string_view filter) {
  std::string_view c = Trimmed(component);
  std::string_view f = Trimmed(filter);
  if (c.empty()) return std::string(filter);
  if (f.empty()) return "(" + std::string(c) + ")";
  return std::string(f) + " and (" + std::string(c) + ")";
}

}  // namespace kv::sulrun
