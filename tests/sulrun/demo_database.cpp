/*
 * Builds one demo database for each suite in a temporary folder and makes it the default
 * connection before each test, with the administrator logged in and the last error cleared. The
 * connection and the folder are static, so changes made by one test are seen by the next in the
 * same suite.
 */
#include "demo_database.h"

#include "db/productdb.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/errors.h"

namespace kv::sulrun::testing {

std::shared_ptr<db::Connection> DemoDatabase::db_;
std::unique_ptr<kvtest::TempDir> DemoDatabase::dir_;

void DemoDatabase::SetUpTestSuite() {
  dir_ = std::make_unique<kvtest::TempDir>();
  const std::string file = dir_->file("demo.db").string();
  productdb::CreateOptions options;
  options.demo = true;
  options.scale = 20;
  productdb::Outcome made = productdb::CreateDatabase(file, options);
  // A failure here leaves db_ empty, and SetUp then stops each test before it can use the
  // connection.
  ASSERT_TRUE(made.ok) << made.error;
  std::string error;
  db_ = productdb::OpenDatabase(file, error);
  ASSERT_TRUE(db_) << error;
}

void DemoDatabase::TearDownTestSuite() {
  // The order matters: both references to the connection go first, so the database file is closed
  // before its folder is removed.
  db::SetDefaultConnection(nullptr);
  db_.reset();
  dir_.reset();
}

void DemoDatabase::SetUp() {
  ASSERT_TRUE(db_);
  db::SetDefaultConnection(db_);
  LogIn(kAdmin);
  ClearError();
}

// Puts the suite's connection back in case a test has set another one.
void DemoDatabase::TearDown() { db::SetDefaultConnection(db_); }

void DemoDatabase::LogIn(double user) {
  kelda::GLO.ID_UZYTKOWNIKA = user;
  kelda::GLO.ID_FIRMY = 1;
  kelda::GLO.ID_MAGAZYNU = 1;
}

std::string DemoDatabase::Value(const std::string& sql) {
  auto rs = db_->query(sql);
  // No row and an empty first column both give an empty text, so a caller cannot tell them apart.
  return rs->next() ? rs->text(0) : std::string();
}

}  // namespace kv::sulrun::testing
