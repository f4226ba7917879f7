/*
 * Checks the services that run SQL text. FUNCSQL returns one value directly, while EXECSQL and
 * ESQL open a result read through VAX, and ESQL2 one read through VAX2. Next copies a row into the
 * fields P1, P2 and so on and returns 0 until the rows run out; CLOSESQL and CLOSESQL2 end the
 * reading. Each call leaves its outcome in ERRORCODE, with the driver's text in FILEERROR, so the
 * tests look at both the value and the error.
 */
#include <gtest/gtest.h>

#include <memory>

#include "demo_database.h"
#include "platform/kelda/globals.h"
#include "platform/kelda/result_file.h"
#include "platform/runtime/errors.h"
#include "platform/sulrun/sql.h"

namespace kv::sulrun {
namespace {

using kelda::ResultFileId;
using kelda::ResultFileOf;

class SqlServices : public testing::DemoDatabase {};

TEST_F(SqlServices, FuncSqlGivesTheFirstColumnOfTheFirstRow) {
  EXPECT_EQ(FUNCSQL("select nazwa, id_firmy from firma with (nolock) where id_firmy=1"),
            Value("select NAZWA from FIRMA where ID_FIRMY = 1"));
  EXPECT_EQ(ERRORCODE(), 0);
  EXPECT_EQ(FUNCSQL("select count(*) from kontrahent"), Value("select count(*) from KONTRAHENT"));
  // No row gives an empty string with error code 0. An empty result alone therefore does not mean
  // failure; the caller has to look at ERRORCODE.
  EXPECT_EQ(FUNCSQL("select top 1 nazwa from kontrahent where id_kontrahenta=-5"), "");
  EXPECT_EQ(ERRORCODE(), 0);
  // A statement without rows runs too.
  EXPECT_EQ(FUNCSQL("delete from zaznaczone where uzycie=3 and id_sesji=1"), "");
  EXPECT_EQ(ERRORCODE(), 0);
  EXPECT_EQ(FUNCSQL("select count(*) from zaznaczone where uzycie=3"), "0");
}

// A value spliced into a statement cannot add a statement of its own: nothing of the text runs.
TEST_F(SqlServices, FuncSqlOfSeveralStatementsRunsNone) {
  const std::string before = Value("select count(*) from KONTRAHENT");
  // The texts put the delete last, first, and after a select with no ';' between them. The last
  // one adds a procedure call. Each must be refused as a whole, so the count taken before still
  // holds afterwards.
  for (const char* sql : {"select count(*) from kontrahent where id_kontrahenta=1; delete from kontrahent",
                          "delete from kontrahent where id_kontrahenta=1; select count(*) from kontrahent",
                          "select 1 delete from kontrahent", "select 1; exec nieznana 1"}) {
    EXPECT_EQ(FUNCSQL(sql), "") << sql;
    EXPECT_EQ(ERRORCODE(), kErrDriver) << sql;
    EXPECT_EQ(FILEERRORCODE(), "STATEMENTS") << sql;
    EXPECT_NE(FILEERROR().find("nie wykonano żadnego"), std::string::npos) << FILEERROR();
  }
  EXPECT_EQ(Value("select count(*) from KONTRAHENT"), before);
  // One statement, also with its closing ';', runs.
  EXPECT_EQ(FUNCSQL("select count(*) from kontrahent;"), before);
  EXPECT_EQ(ERRORCODE(), 0);
}

TEST_F(SqlServices, ExecSqlFillsVaxRowByRow) {
  EXECSQL("select s.kod_vat, s.stawka from stawka_vat s with (nolock) where s.stawka > 0 order by s.stawka desc");
  ASSERT_EQ(ERRORCODE(), 0);
  // The reference stays valid across statements: the same vax object reads the second result below
  // after CLOSESQL and ESQL.
  kelda::ResultFile& vax = ResultFileOf(ResultFileId::VAX);
  std::vector<std::string> codes;
  while (vax.Next() == 0) codes.push_back(kelda::VAX.P1.clip() + "=" + kelda::VAX.P2.clip());
  // The VAT rates above 0, the RR invoice's flat-rate refunds of 7 % and 6 % and the rates of 2010
  // that the accounting-entry export's demo documents carry (22, 12, 3).
  EXPECT_EQ(codes, (std::vector<std::string>{"23=23.00", "22=22.00", "12=12.00", "8=8.00", "7=7.00", "6=6.00",
                                             "5=5.00", "3=3.00"}));
  // The loop ended because Next ran past the last row, and this code is how the end of the rows
  // shows itself.
  EXPECT_EQ(ERRORCODE(), kErrRecordNotAvailable);
  CLOSESQL();

  // An empty result: the first Next ends at once.
  ESQL("select nazwa from kontrahent where id_kontrahenta = -1");
  EXPECT_EQ(ERRORCODE(), 0);
  EXPECT_NE(vax.Next(), 0);
  CLOSESQL();
}

TEST_F(SqlServices, DatabaseFunctionsRunThroughTheServices) {
  // A table-valued function is read in the FROM clause like a table, and its columns arrive in VAX
  // in the order of the select list.
  EXECSQL("select nazwa_pelna,nip,SYM_KRAJU from dbo.VN_Func_AdresKontrahenta(2,81000)");
  ASSERT_EQ(ERRORCODE(), 0) << FILEERROR();
  ASSERT_EQ(ResultFileOf(ResultFileId::VAX).Next(), 0);
  EXPECT_FALSE(kelda::VAX.P1.empty());
  CLOSESQL();
}

TEST_F(SqlServices, TwoResultFilesAreReadTogether) {
  // Both results are open at once. Reading a row of VAX2 between two rows of VAX must not move the
  // position of VAX, so its second Next gives 2.
  EXECSQL("select id_kontrahenta from kontrahent where id_kontrahenta <= 3 order by id_kontrahenta");
  ESQL2("select count(*) from adresy_firmy");
  kelda::ResultFile& vax = ResultFileOf(ResultFileId::VAX);
  kelda::ResultFile& vax2 = ResultFileOf(ResultFileId::VAX2);
  ASSERT_EQ(vax.Next(), 0);
  ASSERT_EQ(vax2.Next(), 0);
  EXPECT_EQ(kelda::VAX.P1.clip(), "1");
  EXPECT_EQ(kelda::VAX2.P1.clip(), Value("select count(*) from ADRESY_FIRMY"));
  ASSERT_EQ(vax.Next(), 0);
  EXPECT_EQ(kelda::VAX.P1.clip(), "2");
  CLOSESQL2();
  CLOSESQL();
}

TEST_F(SqlServices, FailuresLeaveError90WithTheDriverText) {
  // The plus sign turns each lambda into a plain function pointer. Without it the three would have
  // different types, and the braced list could not be looped over.
  for (auto run : {+[](std::string_view s) { FUNCSQL(s); }, +[](std::string_view s) { EXECSQL(s); },
                   +[](std::string_view s) { ESQL2(s); }}) {
    run("select nazwa from brak_tabeli");
    EXPECT_EQ(ERRORCODE(), 90);
    EXPECT_NE(FILEERROR().find("brak_tabeli"), std::string::npos) << FILEERROR();
    EXPECT_FALSE(FILEERRORCODE().empty());
  }
  // The next successful call clears it.
  EXPECT_EQ(FUNCSQL("select 1"), "1");
  EXPECT_EQ(ERRORCODE(), 0);

  // A missing connection gives the same error 90 as a failed statement; only the text in FILEERROR
  // tells the two apart.
  db::SetDefaultConnection(nullptr);
  EXPECT_EQ(FUNCSQL("select 1"), "");
  EXPECT_EQ(ERRORCODE(), 90);
  EXPECT_EQ(FILEERROR(), "Brak połączenia z bazą danych.");
  EXECSQL("select 1");
  EXPECT_EQ(ERRORCODE(), 90);
}

}  // namespace
}  // namespace kv::sulrun
