#pragma once
// What the fuzz targets run, one entry per reader of outside text. The libFuzzer programs
// (fuzz/<name>.cpp, built with KV_FUZZ) call an entry with every input they make; the regression
// test (tests/fuzz) calls it with every input kept in fuzz/crashes/<name> and fuzz/seeds/<name>.
// An entry must end without a crash, a sanitizer's report or a hang for any bytes; what it lets
// through is only the error its reader documents for bad text. Where the result has a property
// the reader promises, the entry checks it and aborts when it does not hold.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/db/connection.h"
#include "platform/kelda/filter.h"
#include "platform/kelda/kelda.h"
#include "platform/kelda/names.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/layout_file.h"
#include "platform/runtime/profile.h"
#include "platform/runtime/report/report_layout.h"
#include "platform/runtime/window_layout.h"
#include "platform/sulrun/filter.h"

namespace kv::fuzz {

// The names of the entries: the folders of fuzz/seeds and fuzz/crashes, the programs fuzz_<name>.
inline constexpr const char* kTargets[] = {"translator", "list_filter", "layout", "profile", "view_filter"};

// A broken promise of a reader: the fuzzer keeps the input that shows it.
[[noreturn]] inline void Broken(const char* what, std::string_view text) {
  std::fprintf(stderr, "%s:\n%.*s\n", what, static_cast<int>(std::min<std::size_t>(text.size(), 2000)), text.data());
  std::abort();
}

// Where SQL text starts a comment outside quoted texts and quoted names ('…', "…", […]); npos for none.
inline std::size_t CommentAt(std::string_view sql) {
  char quote = 0;
  for (std::size_t i = 0; i < sql.size(); ++i) {
    const char c = sql[i];
    if (quote) {
      if (c == quote) quote = 0;  // a doubled quote ends and starts again: the same state after it
      continue;
    }
    if (c == '\'' || c == '"') quote = c;
    else if (c == '[') quote = ']';
    else if ((c == '-' || c == '/') && i + 1 < sql.size() && sql[i + 1] == (c == '-' ? '-' : '*')) return i;
  }
  return std::string_view::npos;
}

// Messages of the readers are answered at once, and nothing waits for a person.
inline void Quietly() {
  static automation::Script* script = [] {
    auto* s = new automation::Script();
    s->AnswerMessage("", "OK").Always();
    return s;
  }();
  (void)script;
}

// The T-SQL translator on a connection with a small schema, as the library's statements reach it:
// refused statements give TranslationError (a DbError), nothing else. A translation never holds a
// comment the statement did not have (a statement is sent as written only when it defines objects).
inline void Translator(std::string_view text) {
  static std::unique_ptr<db::Connection> c = [] {
    auto connection = db::OpenSqlite(":memory:", true);
    connection->executeNative(
        "create table kontrahent(id_kontrahenta integer primary key, nazwa varchar(60) collate PL, "
        "nip varchar(13) collate PL, limit_kupiecki decimal(15,2));"
        "create table dokument_handlowy(id_dokumentu_handlowego integer primary key, id_kontrahenta integer, "
        "numer varchar(31) collate PL, data_wystawienia integer, wartosc_brutto decimal(15,2));");
    return connection;
  }();
  std::string translated;
  try {
    translated = c->translate(text);
  } catch (const db::DbError&) {
    return;
  }
  std::string_view body = translated;
  if (body.rfind("-- procedura ", 0) == 0) {
    const std::size_t line = body.find('\n');
    body = line == std::string_view::npos ? std::string_view() : body.substr(line + 1);
  }
  if (CommentAt(text) == std::string_view::npos && CommentAt(body) != std::string_view::npos)
    Broken("tłumaczenie zawiera komentarz, którego polecenie nie miało", text);
}

// PRZYGOTUJFILTR over record prefixes and over plain prefixes: whatever it gives can be joined to
// a statement, so it never holds a comment or a ';' outside its quoted texts.
inline void ListFilter(std::string_view text) {
  Quietly();
  for (const std::string& sql : {sulrun::PRZYGOTUJFILTR(text, "DOKH:", "KON:", "a.", "b."),
                                 sulrun::PRZYGOTUJFILTR(text, ",-KON:", "", ",KON:", ""),
                                 sulrun::PRZYGOTUJFILTR(text, "", "B.", "", "ART:")}) {
    if (CommentAt(sql) != std::string_view::npos) Broken("filtr z komentarzem SQL", text);
    char quote = 0;
    for (char ch : sql) {
      if (quote) {
        if (ch == quote) quote = 0;
      } else if (ch == '\'' || ch == '"') {
        quote = ch;
      } else if (ch == ';') {
        Broken("filtr ze średnikiem", text);
      }
    }
    if (quote == '\'') Broken("filtr z niezamkniętym apostrofem", text);
    (void)sulrun::DODAJKOMPONENTFILTRA(sql, "a.ID_FIRMY = 1");
  }
}

// The layout reader and the readers of windows and reports on what it gives: LayoutError only.
inline void Layout(std::string_view text) {
  try {
    layout::Document doc = layout::Parse(text, "fuzz.kvl");
    for (const auto& node : doc.nodes) {
      try {
        if (node->kind == "window") (void)runtime::ReadWindowLayout(*node, "fuzz");
        if (node->kind == "report") (void)report::ReportLayout::FromNode(*node);
      } catch (const layout::LayoutError&) {
      }
    }
  } catch (const layout::LayoutError&) {
  }
}

// Profile files: every section and key read, then a key written and read back as written.
inline void Profile(std::string_view text) {
  static const std::string file =
      (std::filesystem::temp_directory_path() / ("kolvantera-fuzz-" + std::to_string(::getpid()) + ".ini")).string();
  if (std::FILE* f = std::fopen(file.c_str(), "wb")) {
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
  // The sections as the lines name them: the text between '[' and ']'.
  int sections = 0;
  for (std::size_t b = 0; b < text.size() && sections < 50;) {
    const std::size_t e = std::min(text.find('\n', b), text.size());
    const std::string_view line = text.substr(b, e - b);
    const std::size_t open = line.find('['), close = line.find(']');
    if (open != std::string_view::npos && close != std::string_view::npos && open < close) {
      const std::string section(line.substr(open + 1, close - open - 1));
      for (const auto& entry : runtime::ReadProfileSection(file, section))
        (void)runtime::ReadProfileKey(file, section, entry.first);
      ++sections;
    }
    b = e + 1;
  }
  const std::string value = "wartość z \"cudzysłowem\" i = znakiem";
  if (runtime::WriteProfileKey(file, "Fuzz", "Klucz", std::string_view(value)) &&
      runtime::ReadProfileKey(file, "Fuzz", "Klucz") != value)
    Broken("zapisany klucz odczytany inaczej", text);
  std::remove(file.c_str());
}

// View filters of the data library over KONTRAHENT (A) and KONTRAHENT3 (B): FilterError only.
inline void ViewFilter(std::string_view text) {
  auto fields = [](std::string_view prefix, std::string_view field, std::string& error) -> std::optional<kelda::ViewColumn> {
    const kelda::TableDef* t = nullptr;
    std::string alias;
    if (kelda::SameName(prefix, "KON")) t = &kelda::TableFor<kelda::KONTRAHENT>(), alias = "A";
    if (kelda::SameName(prefix, "KON3")) t = &kelda::TableFor<kelda::KONTRAHENT3>(), alias = "B";
    if (!t) {
      if (kelda::FindTableByPrefix(prefix)) error = "tabela nie należy do widoku";
      return std::nullopt;
    }
    const int f = t->findField(field);
    if (f < 0) {
      error = "nie ma pola " + std::string(field);
      return std::nullopt;
    }
    return kelda::ViewColumn{alias + "." + t->fields[f].name, t->fields[f].type};
  };
  try {
    kelda::SqlCondition c = kelda::TranslateFilter(text, fields);
    (void)c;
  } catch (const kelda::FilterError&) {
  }
}

// The entry of a target by its name; nullptr for another name.
inline void (*Entry(std::string_view name))(std::string_view) {
  if (name == "translator") return Translator;
  if (name == "list_filter") return ListFilter;
  if (name == "layout") return Layout;
  if (name == "profile") return Profile;
  if (name == "view_filter") return ViewFilter;
  return nullptr;
}

}  // namespace kv::fuzz
