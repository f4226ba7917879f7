#pragma once
// How the services of the run-time library reach the database: the library's connection, and the
// one place where a failure of the database becomes the runtime's error status (90 with the
// driver's code and text) instead of an exception.
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"
#include "platform/runtime/errors.h"

namespace kv::sulrun {

// Text of the error when no database is open.
inline constexpr std::string_view kNoConnectionText = "Brak połączenia z bazą danych.";

// Runs `work(connection)` and gives its result. The error status is cleared first; a database
// error (or no connection) sets error 90 with the driver's code and text and gives `failed`.
// Nothing escapes: any other exception is reported the same way.
template <class T, class Work>
T Guarded(T failed, Work&& work) {
  ClearError();
  std::shared_ptr<db::Connection> connection = db::DefaultConnection();
  if (!connection) {
    SetDriverError("CONNECTION", std::string(kNoConnectionText));
    return failed;
  }
  try {
    return work(*connection);
  } catch (const db::DbError& e) {
    SetDriverError(e.driverCode(), e.what());
  } catch (const std::exception& e) {
    SetDriverError("ERROR", e.what());
  } catch (...) {
    SetDriverError("ERROR", "Nieznany błąd bazy danych.");
  }
  return failed;
}

// The first column of the first row of `sql` with `params`; "" without a row. Throws DbError.
std::string FirstValue(db::Connection& connection, std::string_view sql, const std::vector<db::Param>& params = {});

}  // namespace kv::sulrun
