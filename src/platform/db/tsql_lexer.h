#pragma once
// Tokens of a T-SQL statement text.
//
// The lexer splits a number from letters glued to it ("5and" is 5 and `and`), keeps positions for
// error messages, folds N'…' literals into plain text literals (the flag stays), unquotes [names]
// and "names", and drops comments (-- to the end of the line, /* … */ nested).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kv::db::tsql {

enum class TokenKind {
  Word,         // identifier or keyword as written: select, KONTRAHENT, dbo
  QuotedName,   // [name] or "name": `text` is the name without the quotes
  Integer,      // 42
  Decimal,      // 4.25, .5, 5.
  Float,        // 1e5, 2.5E-3
  String,       // 'it''s' (`text` holds it's); `national` for N'…'
  Variable,     // @name, @@name
  Parameter,    // ?
  Symbol,       // ( ) , . ; + - * / % = <> != < > <= >= !< !> & | ^ ~ { }
  End,
};

struct Token {
  TokenKind kind = TokenKind::End;
  std::string text;
  std::size_t offset = 0;  // byte offset of the token in the statement
  std::size_t length = 0;  // bytes of the token as written
  bool national = false;

  bool isWord() const { return kind == TokenKind::Word; }
  // A bare word equal to `upperWord` in any letter case (`upperWord` written in capitals).
  bool is(std::string_view upperWord) const;
  bool isSymbol(std::string_view symbol) const { return kind == TokenKind::Symbol && text == symbol; }
  bool isName() const { return kind == TokenKind::Word || kind == TokenKind::QuotedName; }
};

// The tokens of `text`, ending with an End token. Throws TranslationError on a text literal, a
// quoted name or a comment left open, or a character that is no part of the language.
std::vector<Token> Tokenize(std::string_view text);

// 1-based character position of a byte offset (for messages).
std::size_t CharacterPosition(std::string_view text, std::size_t offset);

// Upper- and lower-case forms of an ASCII word (non-ASCII bytes as they are), and names equal
// in any letter case.
std::string Upper(std::string_view word);
std::string Lower(std::string_view word);
bool SameName(std::string_view a, std::string_view b);

}  // namespace kv::db::tsql
