#pragma once
// SQL services: statements in the product's dialect (T-SQL), run on the library's connection.
//
// After every call the runtime's error status tells how it went: ERRORCODE() 0, or 90 with the
// driver's code in FILEERRORCODE() and its text in FILEERROR() (and ERROR()).
#include <cstdint>
#include <string>
#include <string_view>

namespace kv::sulrun {

// The first column of the first row as text; "" when the statement gives no row (or fails, with
// error 90). Also runs statements that give no rows (a delete, an insert, a procedure call). A text
// of several statements runs none of them: "" and error 90 with the driver code "STATEMENTS".
std::string FUNCSQL(std::string_view sql);

// Runs a statement into the calling thread's result file VAX: its rows are then read with Next on
// the file (kelda::ResultFileOf), the columns in the fields P1, P2 ... as text, until the answer is
// not 0 (33 after the last row). ESQL is the same service under its second name.
void EXECSQL(std::string_view sql);
void ESQL(std::string_view sql);
// The same into VAX2. `option` is accepted as the callers pass it and changes nothing.
void ESQL2(std::string_view sql, std::uint8_t option = 0);
// ESQL2 for a statement whose text a user wrote part of (a statement of the designer): it runs
// only when it is one SELECT that writes nothing (db::Connection::queryReadOnly); anything else
// gives error 90 with the code READONLY and the reason, and no rows.
void ESQL2ODCZYT(std::string_view sql);
// Release the rows of VAX / VAX2 (the fields keep the last row read).
void CLOSESQL();
void CLOSESQL2();

}  // namespace kv::sulrun
