#pragma once
// The demo database of the embedded default, built once for the test program in a temporary
// folder and made the library's connection; the session is that of a demo user.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/db/connection.h"
#include "support/temp_dir.h"

namespace kv::sulrun::testing {

// Demo users: 1 the administrator, 2 the accountant, 3 the warehouse clerk (restricted).
inline constexpr double kAdmin = 1;
inline constexpr double kAccountant = 2;
inline constexpr double kClerk = 3;

class DemoDatabase : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  // Logs `user` in (GLO:ID_UZYTKOWNIKA) for the current company 1.
  static void LogIn(double user);
  // The first column of the first row, straight from the database.
  static std::string Value(const std::string& sql);

  static std::shared_ptr<db::Connection> db_;

 private:
  static std::unique_ptr<kvtest::TempDir> dir_;
};

}  // namespace kv::sulrun::testing
