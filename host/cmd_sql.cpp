// kolvantera sql: runs one statement through the library's SQL layer, as the library would send
// it, and prints its rows; with --translate prints what would run on the database instead.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>

#include "cmd_run.h"
#include "commands.h"
#include "db/productdb.h"
#include "designer/eksport_zestawienia.h"
#include "designer/lista_zestawienia.h"
#include "designer/zapis_zestawienia.h"
#include "designer/zapytanie_zestawienia.h"
#include "frame/host_session.h"
#include "platform/db/connection.h"
#include "platform/db/tsql_lexer.h"
#include "platform/kelda/globals.h"
#include "platform/kelda/result_file.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/utf8.h"
#include "platform/runtime/value.h"
#include "platform/shell/settings.h"
#include "platform/sulrun/sql.h"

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

// The kind of file a --save-as of a designer statement names by its extension: "xls", "csv",
// "txt", or "" for another one.
std::string ExportKind(const std::string& file) {
  std::string ext = std::filesystem::path(file).extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".xls" || ext == ".csv" || ext == ".txt" ? ext.substr(1) : std::string();
}

// The loaded statement's result list written to the file of --save-as, as the designer exports it:
// ".xls" a workbook, ".csv" and ".txt" the text file. No dialog asks: the questions of the export
// take the --answer given.
int ExportDesignerStatement(const HostAnswers& answers) {
  kv::automation::Script script;
  HostAnswers questions = answers;
  questions.saveAs.clear();
  ScriptAnswers(script, questions);
  const std::string& file = answers.saveAs;
  kv::QU1.NAZWAPLIKU = file;
  kv::ZALADUJLISTE();
  kv::WynikEksportu w;
  if (kv::LIS.Blad().empty()) w = kv::EXPORTDOEXCELA(ExportKind(file) == "xls" ? 1 : 0);
  if (!w.zapisano) {
    if (auto failures = script.Failures(); !failures.empty())
      return Fail(failures.front() + "\n(odpowiedź podaje opcja --answer TEKST=PRZYCISK)");
    const std::string shown = ShownTexts();
    return Fail(shown.empty() ? "nie zapisano pliku " + file + "." : shown);
  }
  std::cout << "Zapisano " << file << " (" << kv::LiczbaWierszy(w.wiersze)
            << (w.przerwano ? "; eksport zakończony po błędzie zapisu" : "") << ").\n";
  return kExitOk;
}

// The designer statement `id` as the session gives it: loaded, the session set up (its --set may
// change the loaded options, "QU1:ID1=5"), marks given for a choice the statement asks for count
// as made. Prints its rows, read on the read-only path, with `translate` what it sends, or with
// --save-as writes its result list to that file.
int RunDesignerStatement(kv::db::Connection& connection, double id, const kv::SesjaHosta& session, bool translate,
                         const HostAnswers& answers) {
  if (std::string e = kv::OtworzZestawienie(id); !e.empty()) return Fail(e);
  const std::string name = kv::kelda::RAP.NAZWA.clip();
  if (std::string e = kv::UstawSesjeHosta(session); !e.empty()) return Fail(e, kExitUsage);
  auto& qu1 = kv::QU1;
  for (const auto& m : session.marks) {
    const std::string usage = m.substr(0, m.find(':'));
    if (usage == "120" && qu1.WYBORKONTR1 == 1) qu1.KONTRWYBRANY1 = 1;
    if (usage == "4" && qu1.WYBORKONTR2 == 1) qu1.KONTRWYBRANY2 = 1;
    if (usage == "1" && qu1.WYBORKONTR3 == 1) qu1.KONTRWYBRANY3 = 1;
  }
  const std::string sql = kv::GENERATEQUERY();
  if (!kv::PowodBrakuZapytania().empty()) return Fail(kv::PowodBrakuZapytania());
  if (sql.empty())
    return Fail("zestawienie „" + name + "” nie daje zapytania: nie ma wybranych pól" +
                (kv::Q1.Records() ? " z kartoteki artykułów." : "."));
  if (translate) {
    std::cout << connection.translate(sql) << "\n";
    return kExitOk;
  }
  if (!answers.saveAs.empty()) return ExportDesignerStatement(answers);
  kv::sulrun::ESQL2ODCZYT(sql);
  if (kv::ERRORCODE() != 0) return Fail("zestawienie „" + name + "”: " + kv::FILEERROR());
  auto& vax2 = kv::kelda::ResultFileOf(kv::kelda::ResultFileId::VAX2);
  const int columns = vax2.Columns();
  while (vax2.Next() == 0) {
    for (int i = 1; i <= columns; ++i) std::cout << (i > 1 ? "\t" : "") << Field(vax2.Field(i)->str());
    std::cout << "\n";
  }
  const int end = kv::ERRORCODE();
  kv::sulrun::CLOSESQL2();
  if (end != 33 && end != 0) return Fail("zestawienie „" + name + "”: " + kv::FILEERROR());
  return kExitOk;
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
  auto designer = args.take("--designer");
  bool translate = args.flag("--translate");
  kv::SesjaHosta session;
  HostAnswers answers;
  std::string problem;
  if (designer && !ParseSessionOptions(args, session, answers, problem)) return UsageError(Sql(), problem);
  if (auto m = args.misuse(); !m.empty()) return UsageError(Sql(), m);
  if (auto unknown = args.unknownOption(); !unknown.empty() && !IsStatement(unknown))
    return UsageError(Sql(), "nieznana opcja „" + unknown + "”");
  if (odbc && odbcFile) return UsageError(Sql(), "podaj --odbc albo --odbc-file, nie oba");
  if ((odbc || odbcFile) && db) return UsageError(Sql(), "podaj --db albo --odbc, nie oba");
  std::optional<double> designerId;
  if (designer) {
    designerId = ParseNumber(*designer);
    if (!designerId || *designerId <= 0 || *designerId != static_cast<double>(static_cast<long long>(*designerId)))
      return UsageError(Sql(), "--designer: „" + *designer + "” nie jest identyfikatorem zestawienia");
    if (!args.rest().empty()) return UsageError(Sql(), "podaj --designer ID albo polecenie SQL, nie oba");
    if (!answers.saveAs.empty() && ExportKind(answers.saveAs).empty())
      return UsageError(Sql(), "--save-as: plik zestawienia ma rozszerzenie .xls, .csv albo .txt, jest „" +
                                   answers.saveAs + "”");
    if (kv::utf8::Length(answers.saveAs) > 260)
      return UsageError(Sql(), "--save-as: ścieżka pliku ma więcej niż 260 znaków");
    if (!answers.questions.empty() && answers.saveAs.empty())
      return UsageError(Sql(), "--answer dotyczy zapisu wyniku do pliku (--save-as)");
    if (!answers.saveAs.empty() && translate) return UsageError(Sql(), "podaj --translate albo --save-as, nie oba");
  } else if (args.rest().empty()) {
    return UsageError(Sql(), "podaj polecenie SQL");
  }
  if (odbcFile) {
    std::string unreadable;
    odbc = ConnectionStringFromFile(*odbcFile, unreadable);
    if (!odbc) return Fail(unreadable);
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

  std::shared_ptr<kv::db::Connection> connection;
  try {
    if (odbc) {
      connection = kv::db::OpenOdbc(*odbc, dialect);
    } else {
      Args withDb(db ? std::vector<std::string>{"--db", *db} : std::vector<std::string>{});
      std::string file = DatabasePath(withDb);
      if (designerId) {
        // The library's own database, with its stand-ins, as a host opens it.
        std::string error;
        connection = kv::productdb::OpenDatabase(file, error);
        if (!connection) return Fail(error);
      } else {
        connection = kv::db::OpenSqlite(file, false);
      }
    }
    if (designerId) {
      kv::db::SetDefaultConnection(connection);
      struct CloseAtEnd {
        ~CloseAtEnd() { kv::db::SetDefaultConnection(nullptr); }
      } closeAtEnd;
      return RunDesignerStatement(*connection, *designerId, session, translate, answers);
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
      "                      [--translate] POLECENIE\n"
      "       kolvantera sql --designer ID [--db PLIK | --odbc POŁĄCZENIE] [--translate] [--user ID]\n"
      "                      [--company ID] [--warehouse ID] [--from RRRR-MM-DD] [--to RRRR-MM-DD]\n"
      "                      [--set NAZWA=WARTOŚĆ ...] [--mark UŻYCIE:ID[,ID...] ...]\n"
      "                      [--today RRRR-MM-DD] [--save-as PLIK [--answer TEKST=PRZYCISK ...]]\n\n"
      "Wykonuje polecenie w dialekcie SQL Server przez warstwę SQL biblioteki i wypisuje wiersze:\n"
      "jeden wiersz w linii, kolumny rozdzielone tabulatorem, NULL jako puste pole (tabulator,\n"
      "koniec linii i \\ wewnątrz wartości jako \\t, \\n, \\r, \\\\); kolejne zbiory wyników procedury\n"
      "oddziela pusta linia. Polecenie bez wyników podaje liczbę zmienionych wierszy.\n"
      "Z --designer wykonuje (tylko do odczytu) zapytanie zapisanego zestawienia kreatora ID w sesji\n"
      "opcji jak w kolvantera run (--set QU1:... zmienia wczytane opcje zestawienia, --mark 120:...\n"
      "wybiera kontrahentów zestawienia, które o nich pyta). Z --save-as zapisuje listę wyników\n"
      "zestawienia (z podsumowaniami grup) do pliku jak eksport kreatora: PLIK.xls arkusz Excel 97-2003,\n"
      "PLIK.csv i PLIK.txt plik tekstowy wartości w cudzysłowach; podaje liczbę zapisanych wierszy,\n"
      "a gdy pliku nie zapisano, kończy się kodem 1 i treścią komunikatu.\n"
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
          "  --translate       wypisuje polecenie w postaci, w jakiej trafi do bazy, zamiast je wykonać\n"
          "  --designer ID     zapytanie zestawienia kreatora o identyfikatorze ID (RAPORT.ID_RAPORTU)\n"
          "  --save-as PLIK    z --designer: lista wyników do pliku .xls, .csv albo .txt\n"
          "  --answer TEKST=PRZYCISK  z --save-as: odpowiedź na pytanie eksportu (np. --answer\n"
          "                    \"zakończyć eksport=Tak\")",
      RunSql};
  return command;
}

KV_HOST_COMMAND(Sql());

}  // namespace
}  // namespace kvhost
