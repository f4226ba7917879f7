/*
 * Gives each test a fresh in-memory SQLite database, filled and made the default connection before
 * KELDA_INIT takes the error recorder and the globals are reset. Teardown runs KELDA_KILL while
 * that connection is still the default, then detaches it. Reported errors are kept under a mutex,
 * so threads started by a test can report too.
 */
#pragma once
// The demo database as the library's connection, for the tests of the data library.
#include <gtest/gtest.h>

#include <mutex>

#include "db/demo/demo.h"
#include "db/schema.h"
#include "platform/kelda/kelda.h"

namespace kv::kelda {

// Keeps every error its file managers report.
class RecordingErrors : public ErrorManager {
 public:
  void TakeFileError(const ErrorStatus& e) override {
    std::lock_guard lock(mutex_);
    errors_.push_back(e);
  }
  std::vector<ErrorStatus> errors() const {
    std::lock_guard lock(mutex_);
    return errors_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<ErrorStatus> errors_;
};

class DemoDatabase : public ::testing::Test {
 protected:
  void SetUp() override {
    connection = std::shared_ptr<db::Connection>(db::OpenSqlite(":memory:", true));
    productdb::CreateSchema(*connection);
    productdb::GenerateDemo(*connection, 120, 7);
    db::SetDefaultConnection(connection);
    KELDA_INIT(&errors, nullptr);
    ResetGlobals();
  }
  void TearDown() override {
    KELDA_KILL();
    db::SetDefaultConnection(nullptr);
  }
  // Gives the first column of the first row, or an empty string when the query returns no row.
  std::string Value(const std::string& sql) {
    auto rs = connection->query(sql);
    return rs->next() ? rs->text(0) : std::string();
  }
  std::shared_ptr<db::Connection> connection;
  RecordingErrors errors;
};

}  // namespace kv::kelda
