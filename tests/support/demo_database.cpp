/*
 * Creates one demo database per test program and makes it the default connection around the tests.
 * Suites after the first reuse the open connection, so changes a test commits remain for those
 * that follow. Each test starts with the same global ids, no remembered variant, no error and an
 * empty statement record.
 */
#include "support/demo_database.h"

#include "db/productdb.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/errors.h"
#include "platform/sulrun/variants.h"

namespace kvtest {

std::shared_ptr<kv::db::Connection> DemoDatabase::db_;
std::unique_ptr<kvtest::TempDir> DemoDatabase::dir_;
std::string DemoDatabase::file_;

void DemoDatabase::SetUpTestSuite() {
  if (db_) return;
  dir_ = std::make_unique<kvtest::TempDir>();
  file_ = dir_->file("demo.db").string();
  kv::productdb::CreateOptions options;
  options.demo = true;
  options.scale = 20;
  kv::productdb::Outcome made = kv::productdb::CreateDatabase(file_, options);
  ASSERT_TRUE(made.ok) << made.error;
  std::string error;
  db_ = kv::productdb::OpenDatabase(file_, error);
  ASSERT_TRUE(db_) << error;
}

void DemoDatabase::TearDownTestSuite() { kv::db::SetDefaultConnection(nullptr); }

void DemoDatabase::SetUp() {
  // Stops the test when the suite set-up left no connection, before Db() or Value() could
  // dereference it.
  ASSERT_TRUE(db_);
  kv::db::SetDefaultConnection(db_);
  kv::kelda::GLO.ID_UZYTKOWNIKA = 1;
  kv::kelda::GLO.ID_FIRMY = 1;
  kv::kelda::GLO.ID_MAGAZYNU = 1;
  kv::sulrun::ForgetVariant();
  kv::ClearError();
  db_->clearRecorded();
  db_->setRecording(true);
}

void DemoDatabase::TearDown() {
  db_->setRecording(false);
  db_->clearRecorded();
}

std::string DemoDatabase::Value(const std::string& sql) {
  auto rs = db_->query(sql);
  return rs->next() ? rs->text(0) : std::string();
}

std::vector<std::string> DemoDatabase::Sent(const std::string& prefix) {
  std::vector<std::string> out;
  for (const auto& s : db_->recorded())
    if (s.sent.rfind(prefix, 0) == 0) out.push_back(s.sent);
  // Drops the statements that did not match too, so a second call with another prefix sees only
  // what was sent in between.
  db_->clearRecorded();
  return out;
}

}  // namespace kvtest
