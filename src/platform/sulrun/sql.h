#pragma once
// SQL services: statements in the product's dialect (T-SQL), run on the library's connection.
//
// After every call the runtime's error status tells how it went: ERRORCODE() 0, or 90 with the
// driver's code in FILEERRORCODE() and its text in FILEERROR() (and ERROR()).
#include <string>
#include <string_view>

namespace kv::sulrun {

// The first column of the first row as text; "" when the statement gives no row (or fails, with
// error 90). Also runs statements that give no rows (a delete, an insert, a procedure call).
std::string FUNCSQL(std::string_view sql);

}  // namespace kv::sulrun
