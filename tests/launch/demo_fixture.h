#pragma once
// The demo database of the embedded default, made once for the test program and used as the
// library's connection, with the demo administrator logged in for company 1 and warehouse 1.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/db/connection.h"
#include "support/temp_dir.h"

namespace kvlaunch {

class DemoFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  // A statement straight on the database; the first column of the first row of a select.
  static void Run(const std::string& sql);
  static std::string Value(const std::string& sql);
  // A configuration value as the run-time library stores it (scope "s" or "u").
  static void Config(const std::string& scope, const std::string& key, const std::string& value);

  static std::shared_ptr<kv::db::Connection> db_;
  static std::unique_ptr<kvtest::TempDir> dir_;
};

}  // namespace kvlaunch
