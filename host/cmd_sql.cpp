// kolvantera sql: runs one statement through the library's SQL layer, as the library would send
// it, and prints its rows; with --translate prints what would run on the database instead.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>

#include "commands.h"
#include "platform/db/connection.h"
#include "platform/db/tsql_lexer.h"
#include "platform/shell/settings.h"

namespace kvhost {
namespace {

const Command& Sql();

// One field of the output: tabs, line breaks and backslashes inside a value are written as \t,
// \n, \r and \\, so that a row stays one line of tab-separated fields.
std::string Field(const std::string& value) {
  std::string out;
  out.reserve(value.size());
  for (char c : value) {
    switch (c) {
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\\': out += "\\\\"; break;
      default: out += c;
    }
  }
  return out;
}

// Whether a statement of the text gives rows: one begins with SELECT (or is a procedure call),
// comments and parentheses before it not counting. A text the lexer refuses is run as a query,
// which reports why.
bool GivesRows(const std::string& statement) {
  std::vector<kv::db::tsql::Token> tokens;
  try {
    tokens = kv::db::tsql::Tokenize(statement);
  } catch (const kv::db::DbError&) {
    return true;
  }
  bool start = true;
  for (const auto& t : tokens) {
    if (t.isSymbol(";")) {
      start = true;
    } else if (start && (t.isSymbol("(") || t.isSymbol("{"))) {
      continue;
    } else if (start) {
      if (t.is("SELECT") || t.is("CALL") || t.is("EXEC") || t.is("EXECUTE") || t.is("WITH")) return true;
      start = false;
    }
  }
  return false;
}

// An argument that starts with "--" and holds a blank is a statement beginning with a comment.
bool IsStatement(const std::string& word) { return word.find_first_of(" \t\r\n") != std::string::npos; }

void PrintRows(kv::db::ResultSet& rs) {
  bool firstSet = true;
  do {
    if (rs.columnCount() == 0) continue;
    if (!firstSet) std::cout << "\n";  // an empty line between result sets
    firstSet = false;
    while (rs.next()) {
      for (int i = 0; i < rs.columnCount(); ++i) std::cout << (i ? "\t" : "") << Field(rs.text(i));
      std::cout << "\n";
    }
  } while (rs.nextResult());
}

// The connection string from a file only its owner can read (it may hold a password, which the
// command line would show to every user of the machine); nullopt with `problem` when it cannot be
// used.
std::optional<std::string> ConnectionStringFromFile(const std::string& file, std::string& problem) {
  std::ifstream in(file);
  if (!in) {
    problem = "nie można odczytać pliku połączenia „" + file + "”";
    return std::nullopt;
  }
  if (!kv::shell::PrivateToOwner(file)) {
    problem = "plik połączenia „" + file +
              "” mogą czytać inni użytkownicy, więc nie zostanie użyty; ustaw prawa dostępu 600 (chmod 600)";
    return std::nullopt;
  }
  std::string line, text;
  while (text.empty() && std::getline(in, line)) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (!line.empty() && line[0] != '#') text = line;
  }
  if (text.empty()) {
    problem = "plik połączenia „" + file + "” jest pusty";
    return std::nullopt;
  }
  return text;
}

int RunSql(std::vector<std::string>& words) {
  Args args(words);
  auto odbc = args.take("--odbc");
  auto odbcFile = args.take("--odbc-file");
  auto db = args.take("--db");
  auto dialectName = args.take("--dialect");
  bool translate = args.flag("--translate");
  if (auto m = args.misuse(); !m.empty()) return UsageError(Sql(), m);
  if (auto unknown = args.unknownOption(); !unknown.empty() && !IsStatement(unknown))
    return UsageError(Sql(), "nieznana opcja „" + unknown + "”");
  if (args.rest().empty()) return UsageError(Sql(), "podaj polecenie SQL");
  if (odbc && odbcFile) return UsageError(Sql(), "podaj --odbc albo --odbc-file, nie oba");
  if ((odbc || odbcFile) && db) return UsageError(Sql(), "podaj --db albo --odbc, nie oba");
  if (odbcFile) {
    std::string problem;
    odbc = ConnectionStringFromFile(*odbcFile, problem);
    if (!odbc) return Fail(problem);
  } else if (!odbc && !db) {
    // Without an option: the environment's connection string (not shown by ps), else the database
    // file.
    if (const char* e = std::getenv("KOLVANTERA_ODBC"); e && *e) odbc = e;
  }
  if (dialectName && !odbc) return UsageError(Sql(), "--dialect dotyczy połączenia --odbc");
  std::string statement;
  for (const auto& w : args.rest()) statement += (statement.empty() ? "" : " ") + w;

  kv::db::Dialect dialect = kv::db::Dialect::SqlServer;
  if (dialectName) {
    if (*dialectName == "sqlite") dialect = kv::db::Dialect::Sqlite;
    else if (*dialectName != "sqlserver")
      return UsageError(Sql(), "--dialect oczekuje „sqlserver” albo „sqlite”, jest „" + *dialectName + "”");
  } else if (odbc) {
    std::string lower;
    for (char c : *odbc) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower.find("sqlite") != std::string::npos) dialect = kv::db::Dialect::Sqlite;
  }

  std::unique_ptr<kv::db::Connection> connection;
  try {
    if (odbc) {
      connection = kv::db::OpenOdbc(*odbc, dialect);
    } else {
      Args withDb(db ? std::vector<std::string>{"--db", *db} : std::vector<std::string>{});
      std::string file = DatabasePath(withDb);
      connection = kv::db::OpenSqlite(file, false);
    }
    if (translate) {
      std::cout << connection->translate(statement) << "\n";
      return kExitOk;
    }
    if (GivesRows(statement)) {
      auto rs = connection->query(statement);
      PrintRows(*rs);
    } else {
      long long changed = connection->execute(statement);
      std::cerr << "Zmienione wiersze: " << changed << "\n";
    }
    return kExitOk;
  } catch (const kv::db::TranslationError& e) {
    return Fail(e.what());
  } catch (const kv::db::DbError& e) {
    return Fail("błąd bazy danych (" + e.driverCode() + "): " + e.what());
  }
}

const Command& Sql() {
  static const Command command{
      "sql", "wykonuje polecenie SQL tak, jak wysyła je biblioteka",
      "Użycie: kolvantera sql [--db PLIK | --odbc POŁĄCZENIE | --odbc-file PLIK [--dialect sqlserver|sqlite]]\n"
      "                       [--translate] POLECENIE\n\n"
      "Wykonuje polecenie w dialekcie SQL Server przez warstwę SQL biblioteki i wypisuje wiersze:\n"
      "jeden wiersz w linii, kolumny rozdzielone tabulatorem, NULL jako puste pole (tabulator,\n"
      "koniec linii i \\ wewnątrz wartości jako \\t, \\n, \\r, \\\\); kolejne zbiory wyników procedury\n"
      "oddziela pusta linia. Polecenie bez wyników podaje liczbę zmienionych wierszy.\n"
      "  --db PLIK         baza SQLite (domyślnie zmienna KOLVANTERA_DB albo " +
          DefaultDatabasePath() +
          ")\n"
          "  --odbc POŁĄCZENIE połączenie ODBC (np. \"Driver=SQLite3;Database=baza.db\" albo DSN SQL Server);\n"
          "                    widać je na liście procesów: połączenie z hasłem (PWD=) lepiej podać\n"
          "                    w zmiennej KOLVANTERA_ODBC (używanej, gdy nie ma --db ani --odbc)\n"
          "                    albo w pliku --odbc-file\n"
          "  --odbc-file PLIK  połączenie ODBC z pierwszego wiersza pliku, który może czytać tylko\n"
          "                    jego właściciel (prawa 600)\n"
          "  --dialect D       dialekt serwera ODBC: sqlserver (polecenie bez zmian) albo sqlite\n"
          "                    (tłumaczone); domyślnie sqlite, gdy połączenie wymienia SQLite\n"
          "  --translate       wypisuje polecenie w postaci, w jakiej trafi do bazy, zamiast je wykonać",
      RunSql};
  return command;
}

KV_HOST_COMMAND(Sql());

}  // namespace
}  // namespace kvhost
