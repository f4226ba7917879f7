#include <gtest/gtest.h>

#include <memory>

#include "platform/db/connection.h"
#include "platform/runtime/errors.h"
#include "platform/sulrun/sql.h"

namespace kv::sulrun {
namespace {

class SqlServices : public ::testing::Test {
 protected:
  void SetUp() override {
    db_ = db::OpenSqlite(":memory:", true);
    db_->execute("create table towar (id integer, nazwa text collate PL)");
    db_->execute("insert into towar values (1, 'Młotek'), (2, 'Piła')");
    db::SetDefaultConnection(db_);
  }
  void TearDown() override { db::SetDefaultConnection(nullptr); }
  std::shared_ptr<db::Connection> db_;
};

TEST_F(SqlServices, FuncSqlGivesTheFirstColumnOfTheFirstRow) {
  EXPECT_EQ(FUNCSQL("select nazwa, id from towar order by id"), "Młotek");
  EXPECT_EQ(ERRORCODE(), 0);
  EXPECT_EQ(FUNCSQL("select count(*) from towar"), "2");
  EXPECT_EQ(FUNCSQL("select nazwa from towar where id = 99"), "");
  EXPECT_EQ(ERRORCODE(), 0);
  // A statement without rows runs too.
  EXPECT_EQ(FUNCSQL("delete from towar where id = 2"), "");
  EXPECT_EQ(ERRORCODE(), 0);
  EXPECT_EQ(FUNCSQL("select count(*) from towar"), "1");
}

TEST_F(SqlServices, FailuresLeaveError90WithTheDriverText) {
  EXPECT_EQ(FUNCSQL("select nazwa from brak_tabeli"), "");
  EXPECT_EQ(ERRORCODE(), 90);
  EXPECT_NE(FILEERROR().find("brak_tabeli"), std::string::npos) << FILEERROR();
  EXPECT_FALSE(FILEERRORCODE().empty());
  // The next successful call clears it.
  EXPECT_EQ(FUNCSQL("select 1"), "1");
  EXPECT_EQ(ERRORCODE(), 0);

  db::SetDefaultConnection(nullptr);
  EXPECT_EQ(FUNCSQL("select 1"), "");
  EXPECT_EQ(ERRORCODE(), 90);
  EXPECT_EQ(FILEERROR(), "Brak połączenia z bazą danych.");
}

}  // namespace
}  // namespace kv::sulrun
