#include "platform/db/translator.h"

#include "platform/db/tsql_lexer.h"

namespace kv::db::tsql {
namespace {

[[noreturn]] void Fail(std::string_view text, const Token& at, const std::string& what) {
  std::size_t pos = CharacterPosition(text, at.offset);
  throw TranslationError("Nie można przetłumaczyć polecenia SQL: " + what + " (znak " + std::to_string(pos) + ")", pos,
                         std::string(text));
}

std::string Emit(const Token& t) {
  switch (t.kind) {
    case TokenKind::String:
      return Quote(t.text);
    case TokenKind::QuotedName: {
      std::string out = "\"";
      for (char c : t.text) {
        if (c == '"') out += '"';
        out += c;
      }
      return out + "\"";
    }
    default:
      return t.text;
  }
}

// call NAME(args) / Call NAME (args) / exec NAME args / {call NAME(args)}
Translation TranslateCall(std::string_view text, const std::vector<Token>& tokens) {
  std::size_t i = 0;
  bool braces = tokens[i].isSymbol("{");
  if (braces) ++i;
  ++i;  // call / exec
  if (!tokens[i].isName()) Fail(text, tokens[i], "po „call” brak nazwy procedury");
  Translation t;
  t.kind = Translation::Kind::Call;
  t.procedure = tokens[i++].text;
  if (tokens[i].isSymbol(".") && tokens[i + 1].isName()) {
    t.procedure = tokens[i + 1].text;  // dbo.NAME
    i += 2;
  }
  bool parens = tokens[i].isSymbol("(");
  if (parens) ++i;
  std::vector<std::string> args;
  std::string current;
  int depth = 0;
  for (; tokens[i].kind != TokenKind::End; ++i) {
    const Token& k = tokens[i];
    if (depth == 0 && parens && k.isSymbol(")")) {
      ++i;
      break;
    }
    if (depth == 0 && !parens && (k.isSymbol(";") || k.isSymbol("}"))) break;
    if (depth == 0 && k.isSymbol(",")) {
      if (current.empty()) Fail(text, k, "pusty argument procedury");
      args.push_back(current);
      current.clear();
      continue;
    }
    if (k.kind == TokenKind::Variable && tokens[i + 1].isSymbol("="))
      Fail(text, k, "argument procedury z nazwą („" + k.text + " = …”)");
    if (k.isSymbol("(")) ++depth;
    if (k.isSymbol(")")) --depth;
    current += (current.empty() ? "" : " ") + Emit(k);
  }
  if (!current.empty()) args.push_back(current);
  else if (!args.empty()) Fail(text, tokens[i], "pusty argument procedury");
  if (braces) {
    if (!tokens[i].isSymbol("}")) Fail(text, tokens[i], "brak „}” po wywołaniu procedury");
    ++i;
  }
  while (tokens[i].isSymbol(";")) ++i;
  if (tokens[i].kind != TokenKind::End) Fail(text, tokens[i], "tekst po wywołaniu procedury");
  if (!args.empty()) {
    t.arguments = "SELECT ";
    for (std::size_t k = 0; k < args.size(); ++k) t.arguments += (k ? ", " : "") + args[k];
  }
  return t;
}

}  // namespace

Translation Translate(std::string_view sql, Schema&) {
  std::vector<Token> tokens = Tokenize(sql);
  std::size_t first = tokens[0].isSymbol("{") ? 1 : 0;
  if (tokens[first].is("CALL") || tokens[first].is("EXEC") || tokens[first].is("EXECUTE"))
    return TranslateCall(sql, tokens);
  // Until the statement parser lands: the text as written without "dbo." before names.
  Translation t;
  std::size_t copied = 0;
  for (std::size_t i = 0; tokens[i].kind != TokenKind::End; ++i) {
    if (tokens[i].is("DBO") && tokens[i + 1].isSymbol(".")) {
      t.sql.append(sql.substr(copied, tokens[i].offset - copied));
      copied = tokens[i + 1].offset + 1;
      ++i;
    }
  }
  t.sql.append(sql.substr(copied));
  return t;
}

}  // namespace kv::db::tsql
