// Every statement the library sends (tests/db/corpus/*.sql) translates, and SQLite takes the
// translation: on an empty database the only errors allowed are objects it does not have.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/db/connection.h"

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

bool MissingObject(const std::string& message) {
  for (const char* m : {"no such table", "no such column", "no such function", "no such module",
                        "W bazie danych nie ma procedury"})
    if (message.find(m) != std::string::npos) return true;
  return false;
}

TEST(Corpus, EveryStatementTranslatesAndSqliteTakesIt) {
  auto statements = ReadCorpus();
  ASSERT_FALSE(statements.empty());
  auto c = OpenSqlite(":memory:", true);
  for (const auto& s : statements) {
    try {
      c->query(s.sql);
    } catch (const TranslationError& e) {
      ADD_FAILURE() << s.file << ":" << s.line << ": " << e.what() << "\n  " << s.sql;
    } catch (const DbError& e) {
      if (!MissingObject(e.what())) ADD_FAILURE() << s.file << ":" << s.line << ": " << e.what() << "\n  " << s.sql;
    }
  }
}

}  // namespace
}  // namespace kv::db
