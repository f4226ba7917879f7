#include "demo_fixture.h"

#include "db/productdb.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/errors.h"
#include "platform/sulrun/config.h"

namespace kvlaunch {

std::shared_ptr<kv::db::Connection> DemoFixture::db_;
std::unique_ptr<kvtest::TempDir> DemoFixture::dir_;

void DemoFixture::SetUpTestSuite() {
  dir_ = std::make_unique<kvtest::TempDir>();
  const std::string file = dir_->file("demo.db").string();
  kv::productdb::CreateOptions options;
  options.demo = true;
  options.scale = 20;
  kv::productdb::Outcome made = kv::productdb::CreateDatabase(file, options);
  ASSERT_TRUE(made.ok) << made.error;
  std::string error;
  db_ = kv::productdb::OpenDatabase(file, error);
  ASSERT_TRUE(db_) << error;
}

void DemoFixture::TearDownTestSuite() {
  kv::db::SetDefaultConnection(nullptr);
  db_.reset();
  dir_.reset();
}

void DemoFixture::SetUp() {
  ASSERT_TRUE(db_);
  kv::db::SetDefaultConnection(db_);
  kv::kelda::GLO.ID_UZYTKOWNIKA = 1;
  kv::kelda::GLO.ID_FIRMY = 1;
  kv::kelda::GLO.ID_MAGAZYNU = 1;
  kv::ClearError();
}

void DemoFixture::TearDown() { kv::db::SetDefaultConnection(db_); }

void DemoFixture::Run(const std::string& sql) { db_->executeNative(sql); }

std::string DemoFixture::Value(const std::string& sql) {
  auto rs = db_->query(sql);
  return rs->next() ? rs->text(0) : std::string();
}

void DemoFixture::Config(const std::string& scope, const std::string& key, const std::string& value) {
  kv::sulrun::USTAWPARAMKONF(scope, key, value);
}

}  // namespace kvlaunch
