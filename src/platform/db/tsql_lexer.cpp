/*
 * Turns a statement's text into tokens for the parser in one pass from left to right. Tokenize
 * looks at the byte under the cursor, takes the first rule that fits, moves the cursor past the
 * token and records where it began. The order of the rules matters: comments, N'…' literals and
 * two-character operators are tried before the shorter tokens they begin with. Text that fits no
 * rule, or a quote or comment left open, throws with a character position.
 */
#include "platform/db/tsql_lexer.h"

#include <cctype>

#include "platform/db/connection.h"
#include "platform/runtime/utf8.h"

namespace kv::db::tsql {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
// Bytes from 0x80 up count as letters, so a name with Polish letters in UTF-8 stays one word
// without being decoded.
bool IsWordStart(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '#' || static_cast<unsigned char>(c) >= 0x80;
}
bool IsWordChar(char c) { return IsWordStart(c) || IsDigit(c) || c == '$' || c == '@'; }

// Reads up to the closing `close` (doubled: one of it inside); false when the text ends first.
bool ReadQuoted(std::string_view s, std::size_t& i, char close, std::string& value) {
  // On entry `i` is just past the opening quote, on success just past the closing one. In 'it''s'
  // the quote after `it` has a twin, so one quote is added and two bytes are skipped; the last
  // quote has none and ends the value.
  while (i < s.size()) {
    if (s[i] == close) {
      if (i + 1 < s.size() && s[i + 1] == close) {
        value += close;
        i += 2;
        continue;
      }
      ++i;
      return true;
    }
    value += s[i++];
  }
  return false;
}

[[noreturn]] void Fail(std::string_view text, std::size_t offset, const std::string& what) {
  std::size_t pos = CharacterPosition(text, offset);
  throw TranslationError("Nie można przetłumaczyć polecenia SQL: " + what + " (znak " + std::to_string(pos) + ")", pos,
                         std::string(text));
}

}  // namespace

bool Token::is(std::string_view upperWord) const {
  // The kind is tested first, so a quoted [select] is not taken for the keyword.
  if (kind != TokenKind::Word || text.size() != upperWord.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(text[i])) != upperWord[i]) return false;
  return true;
}

std::string Lower(std::string_view word) {
  std::string s(word);
  // The cast matters: tolower on a negative char, as a UTF-8 byte may be, is undefined behaviour.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

std::string Upper(std::string_view word) {
  std::string s(word);
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::size_t CharacterPosition(std::string_view text, std::size_t offset) {
  // In "ż x" the x is at byte 3; two characters come before it, so its position is 3.
  return utf8::Length(text.substr(0, std::min(offset, text.size()))) + 1;
}

std::vector<Token> Tokenize(std::string_view s) {
  std::vector<Token> out;
  out.reserve(s.size() / 4 + 4);
  std::size_t i = 0;
  const std::size_t n = s.size();
  auto push = [&](TokenKind kind, std::string text, std::size_t start, bool national = false) {
    // The length runs to where the cursor stands now, so `i` must be past the whole token before
    // push is called. For a literal it covers the quotes and the N.
    out.push_back(Token{kind, std::move(text), start, i - start, national});
  };
  while (i < n) {
    char c = s[i];
    std::size_t start = i;
    if (IsSpace(c)) {
      ++i;
      continue;
    }
    if (c == '-' && i + 1 < n && s[i + 1] == '-') {
      while (i < n && s[i] != '\n') ++i;
      continue;
    }
    if (c == '/' && i + 1 < n && s[i + 1] == '*') {
      int depth = 0;
      while (i < n) {
        if (s[i] == '/' && i + 1 < n && s[i + 1] == '*') {
          ++depth;
          i += 2;
        } else if (s[i] == '*' && i + 1 < n && s[i + 1] == '/') {
          i += 2;
          if (--depth == 0) break;
        } else {
          ++i;
        }
      }
      if (depth != 0) Fail(s, start, "komentarz /* bez zamknięcia */");
      continue;
    }
    // Tested before words, else the N would become a name followed by a separate literal.
    bool national = (c == 'N' || c == 'n') && i + 1 < n && s[i + 1] == '\'';
    if (c == '\'' || national) {
      if (national) ++i;
      ++i;
      std::string value;
      bool closed = ReadQuoted(s, i, '\'', value);
      if (!closed) Fail(s, start, "tekst w apostrofach bez zamknięcia");
      push(TokenKind::String, std::move(value), start, national);
      continue;
    }
    if (c == '[' || c == '"') {
      char close = c == '[' ? ']' : '"';
      ++i;
      std::string value;
      bool closed = ReadQuoted(s, i, close, value);
      if (!closed) Fail(s, start, std::string("nazwa w ") + (c == '[' ? "[ ]" : "\" \"") + " bez zamknięcia");
      push(TokenKind::QuotedName, std::move(value), start);
      continue;
    }
    if (IsDigit(c) || (c == '.' && i + 1 < n && IsDigit(s[i + 1]))) {
      TokenKind kind = TokenKind::Integer;
      while (i < n && IsDigit(s[i])) ++i;
      if (i < n && s[i] == '.') {
        kind = TokenKind::Decimal;
        ++i;
        while (i < n && IsDigit(s[i])) ++i;
      }
      if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < n && (s[j] == '+' || s[j] == '-')) ++j;
        // The e belongs to the number only when a digit follows: 1e5 and 1e-5 are Float, while 1em
        // gives 1 and the word em, because `i` has not moved yet.
        if (j < n && IsDigit(s[j])) {
          kind = TokenKind::Float;
          i = j;
          while (i < n && IsDigit(s[i])) ++i;
        }
      }
      // Letters right after a number start the next token: "5and" is 5 and `and`.
      push(kind, std::string(s.substr(start, i - start)), start);
      continue;
    }
    if (c == '@') {
      ++i;
      if (i < n && s[i] == '@') ++i;
      while (i < n && IsWordChar(s[i])) ++i;
      if (i - start < 2 || (i - start == 2 && s[start + 1] == '@')) Fail(s, start, "samo „@” bez nazwy zmiennej");
      push(TokenKind::Variable, std::string(s.substr(start, i - start)), start);
      continue;
    }
    if (IsWordStart(c)) {
      while (i < n && IsWordChar(s[i])) ++i;
      push(TokenKind::Word, std::string(s.substr(start, i - start)), start);
      continue;
    }
    if (c == '?') {
      ++i;
      push(TokenKind::Parameter, "?", start);
      continue;
    }
    // Tried before the single characters, or <= would come out as < and =.
    static const char* const kTwo[] = {"<>", "!=", "<=", ">=", "!<", "!>", "||"};
    bool two = false;
    for (const char* t : kTwo) {
      if (i + 1 < n && s[i] == t[0] && s[i + 1] == t[1]) {
        i += 2;
        push(TokenKind::Symbol, t, start);
        two = true;
        break;
      }
    }
    if (two) continue;
    if (std::string_view("(),.;+-*/%=<>&|^~{}").find(c) != std::string_view::npos) {
      ++i;
      push(TokenKind::Symbol, std::string(1, c), start);
      continue;
    }
    Fail(s, start, std::string("nieznany znak „") + std::string(utf8::Left(s.substr(start), 1)) + "”");
  }
  // The parser stops at this token and its lookahead is held there, so the list must end with it.
  out.push_back(Token{TokenKind::End, {}, n, 0, false});
  return out;
}

}  // namespace kv::db::tsql
