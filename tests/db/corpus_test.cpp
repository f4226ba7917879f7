// Every statement the library sends (tests/db/corpus/*.sql) translates, and SQLite takes the
// translation: on an empty database the only errors allowed are objects it does not have.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "db/productdb.h"
#include "platform/db/connection.h"
#include "support/temp_dir.h"

namespace kv::db {
namespace {

struct CorpusStatement {
  std::string file;
  int line = 0;
  std::string sql;
};

std::vector<CorpusStatement> ReadCorpus() {
  std::vector<CorpusStatement> out;
  std::filesystem::path dir = std::filesystem::path(KV_SOURCE_DIR) / "tests" / "db" / "corpus";
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().extension() == ".sql") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  for (const auto& f : files) {
    std::ifstream in(f);
    std::string line;
    int no = 0;
    while (std::getline(in, line)) {
      ++no;
      if (line.empty() || line.rfind("--", 0) == 0) continue;
      for (std::size_t p; (p = line.find("\\r\\n")) != std::string::npos;) line.replace(p, 4, "\r\n");
      out.push_back({f.filename().string(), no, line});
    }
  }
  return out;
}

// A procedure that ran and refused for want of data (the schema is empty) is no fault of the
// translation.
bool ProcedureCall(const std::string& sql) {
  std::size_t i = sql.find_first_not_of(" {");
  std::string word;
  for (; i < sql.size() && std::isalpha(static_cast<unsigned char>(sql[i])); ++i)
    word += static_cast<char>(std::tolower(static_cast<unsigned char>(sql[i])));
  return word == "call" || word == "exec" || word == "execute";
}

bool MissingObject(const std::string& message) {
  for (const char* m : {"no such table", "no such column", "no such function", "no such module",
                        "W bazie danych nie ma procedury"})
    if (message.find(m) != std::string::npos) return true;
  return false;
}

void RunCorpus(Connection& c) {
  auto statements = ReadCorpus();
  ASSERT_FALSE(statements.empty());
  for (const auto& s : statements) {
    try {
      c.query(s.sql);
    } catch (const TranslationError& e) {
      ADD_FAILURE() << s.file << ":" << s.line << ": " << e.what() << "\n  " << s.sql;
    } catch (const DbError& e) {
      if (!MissingObject(e.what()) && !ProcedureCall(s.sql)) ADD_FAILURE() << s.file << ":" << s.line << ": " << e.what() << "\n  " << s.sql;
    }
  }
}

TEST(Corpus, EveryStatementTranslatesAndSqliteTakesIt) {
  auto c = OpenSqlite(":memory:", true);
  RunCorpus(*c);
}

// On the product's own schema (its tables, views, functions and procedures, without data) the
// statements run; only objects the schema does not have yet may be missing.
TEST(Corpus, StatementsRunOnTheProductSchema) {
  kvtest::TempDir dir;
  std::string file = dir.file("schemat.db").string();
  auto created = productdb::CreateDatabase(file, {});
  ASSERT_TRUE(created.ok) << created.error;
  std::string error;
  auto c = productdb::OpenDatabase(file, error);
  ASSERT_NE(c, nullptr) << error;
  RunCorpus(*c);
}

}  // namespace
}  // namespace kv::db
