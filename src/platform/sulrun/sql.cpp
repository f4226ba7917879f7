/*
 * Offers two ways to run SQL: FUNCSQL runs a statement at once and returns one value, while the
 * others hand their text to a result file, whose rows the caller reads and then releases.
 */
#include "platform/sulrun/sql.h"

#include "platform/db/translator.h"
#include "platform/kelda/result_file.h"
#include "platform/sulrun/database.h"

namespace kv::sulrun {

std::string FUNCSQL(std::string_view sql) {
  // An empty result is ambiguous: no row, an empty column or a failure all give "", and only the
  // error status tells a failure apart.
  return Guarded(std::string(), [&](db::Connection& c) {
    // One value of one statement: a text of several (a value spliced in with "; delete ...") runs
    // none of them.
    if (std::size_t n = db::tsql::StatementCount(sql); n > 1)
      throw db::DbError("STATEMENTS",
                        "FUNCSQL wykonuje jedno polecenie SQL, a tekst ma ich " + std::to_string(n) +
                            "; nie wykonano żadnego.",
                        std::string(sql));
    return FirstValue(c, sql);
  });
}

void EXECSQL(std::string_view sql) { kelda::ResultFileOf(kelda::ResultFileId::VAX).SetSql(sql); }

void ESQL(std::string_view sql) { EXECSQL(sql); }

void ESQL2(std::string_view sql, std::uint8_t option) {
  (void)option;
  // A result file separate from VAX, so rows still being read there are not replaced.
  kelda::ResultFileOf(kelda::ResultFileId::VAX2).SetSql(sql);
}

void ESQL2ODCZYT(std::string_view sql) { kelda::ResultFileOf(kelda::ResultFileId::VAX2).SetSqlReadOnly(sql); }

void CLOSESQL() { kelda::ResultFileOf(kelda::ResultFileId::VAX).Release(); }

void CLOSESQL2() { kelda::ResultFileOf(kelda::ResultFileId::VAX2).Release(); }

}  // namespace kv::sulrun
