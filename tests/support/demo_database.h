#pragma once
// A demo database for tests: made once per test program (small scale), the
// library's connection while a test runs, statements recorded on request.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "support/temp_dir.h"

namespace kvtest {

class DemoDatabase : public ::testing::Test {
 public:
  static void SetUpTestSuite();
  static void TearDownTestSuite();

 protected:
  void SetUp() override;
  void TearDown() override;

  static kv::db::Connection& Db() { return *db_; }
  static const std::string& File() { return file_; }
  // The first column of the first row.
  static std::string Value(const std::string& sql);
  // The statements sent since the last call that start with `prefix` (letter case counts).
  std::vector<std::string> Sent(const std::string& prefix = {});

 private:
  static std::shared_ptr<kv::db::Connection> db_;
  static std::unique_ptr<kvtest::TempDir> dir_;
  static std::string file_;
};

}  // namespace kvtest
