// The result files VAX, VAX1, VAX2 and the globals.
#include "demo_database.h"

#include <thread>

namespace kv::kelda {
namespace {

using ResultFiles = DemoDatabase;

// Next copies a row into the shared record VAX, where P1, P2 and so on follow the order of the
// selected columns. The steps use ASSERT because the values mean nothing unless the statement ran
// and a row was read.
TEST_F(ResultFiles, FilledByAStatementReadColumnByColumn) {
  ResultFile& vax = ResultFileOf(ResultFileId::VAX);
  ASSERT_EQ(vax.SetSql("select ID_RAPORTU, NAZWA, CRYSTAL from RAPORT where ID_RAPORTU in (1, 111) order by ID_RAPORTU"), 0);
  EXPECT_EQ(vax.Columns(), 3);
  ASSERT_EQ(vax.Next(), 0);
  EXPECT_EQ(VAX.P1.str(), "1");
  EXPECT_EQ(VAX.P2.str(), "Faktura VAT");
  EXPECT_EQ(VAX.P3.str(), "0");
  // A field past the statement's three columns reads as empty.
  EXPECT_EQ(VAX.P4.str(), "");
  ASSERT_EQ(vax.Next(), 0);
  EXPECT_EQ(VAX.P1.str(), "111");
  EXPECT_EQ(vax.Next(), kErrRecordNotAvailable);
  EXPECT_EQ(ERRORCODE(), 33);
  // Fields are numbered from 1, and the failed Next left the last row, 111, in the record.
  EXPECT_EQ(vax.Field(2)->str(), "Dokument kasowy KP/KW");
  // 101 is too high as a field number here, just as 101 columns are too many for a statement in
  // the tests below.
  EXPECT_EQ(vax.Field(101), nullptr);
  vax.Close();
}

TEST_F(ResultFiles, SeveralOpenAtOnce) {
  ResultFile& vax = ResultFileOf(ResultFileId::VAX);
  ResultFile& vax2 = ResultFileOf(ResultFileId::VAX2);
  ASSERT_EQ(vax.SetSql("select ID_DOKUMENTU_HANDLOWEGO from DOKUMENT_HANDLOWY order by 1"), 0);
  ASSERT_EQ(vax.Next(), 0);
  // Kept as a copy, because the next read of VAX overwrites P1.
  std::string first = VAX.P1.str();
  ASSERT_EQ(vax2.SetSql("select count(*) from POZYCJA_DOKUMENTU_MAGAZYNOWEGO where ID_DOK_HANDLOWEGO = ?",
                        {std::stoll(first)}),
            0);
  ASSERT_EQ(vax2.Next(), 0);
  EXPECT_EQ(VAX2.P1.str(), Value("select count(*) from POZYCJA_DOKUMENTU_MAGAZYNOWEGO where ID_DOK_HANDLOWEGO = " + first));
  ASSERT_EQ(vax.Next(), 0);
  // Counts on the demo's two lowest document ids being consecutive.
  EXPECT_EQ(VAX.P1.str(), std::to_string(std::stoll(first) + 1));
  // VAX has moved on to the next document, but VAX2 must still hold the count for the first.
  EXPECT_EQ(VAX2.P1.str(), Value("select count(*) from POZYCJA_DOKUMENTU_MAGAZYNOWEGO where ID_DOK_HANDLOWEGO = " + first))
      << "the other file's record stays";
}

TEST_F(ResultFiles, ErrorsOfTheStatementAre90AndTooManyColumns47) {
  ResultFile& vax1 = ResultFileOf(ResultFileId::VAX1);
  EXPECT_EQ(vax1.SetSql("select NIEMA from RAPORT"), kErrDriver);
  EXPECT_NE(FILEERROR().find("NIEMA"), std::string::npos) << FILEERROR();
  EXPECT_EQ(ERRORFILE(), "VAX1");
  // After a refused statement there is no row to read, so Next answers as it does at the end of
  // the data.
  EXPECT_EQ(vax1.Next(), kErrRecordNotAvailable);
  std::string columns = "select 1";
  // Builds "select 1, 2, ..., 101", one column too many; SetSql refuses it before any row is read.
  for (int i = 2; i <= 101; ++i) columns += ", " + std::to_string(i);
  EXPECT_EQ(vax1.SetSql(columns), kErrBadRecordDeclaration);
  EXPECT_NE(ERROR().find("101 kolumn"), std::string::npos) << ERROR();
}

TEST_F(ResultFiles, RowsOfEveryResultSetOfAProcedure) {
  ResultFile& vax = ResultFileOf(ResultFileId::VAX);
  ASSERT_EQ(vax.SetSql("select 1; select 2"), 0);
  ASSERT_EQ(vax.Next(), 0);
  EXPECT_EQ(VAX.P1.str(), "1");
  // The first set has a single row, so this Next has to pass over to the second set by itself.
  ASSERT_EQ(vax.Next(), 0);
  EXPECT_EQ(VAX.P1.str(), "2");
  EXPECT_EQ(vax.Next(), kErrRecordNotAvailable);
  // a later result set too wide for the record is an error, not silently skipped
  std::string wide = "select 1";
  for (int i = 2; i <= 101; ++i) wide += ", " + std::to_string(i);
  // SetSql succeeds because the first set fits; the width of the second is found only when Next
  // reaches it.
  ASSERT_EQ(vax.SetSql("select 1; " + wide), 0);
  ASSERT_EQ(vax.Next(), 0);
  EXPECT_EQ(vax.Next(), kErrBadRecordDeclaration);
  EXPECT_NE(ERROR().find("101 kolumn"), std::string::npos) << ERROR();
}

// SetGlobal answers with an error text, empty on success, while KELDA_SETGLOBAL gives 0 or -1.
// Names are accepted in either case.
TEST(Globals, SetByNameSharedByThreadsRequestPerThread) {
  ResetGlobals();
  EXPECT_EQ(SetGlobal("GLO:ID_FIRMY", "3"), "");
  EXPECT_EQ(GLO.ID_FIRMY, 3.0);
  EXPECT_EQ(SetGlobal("prl:filtr", "KON:NAZWA = 'X'"), "");
  EXPECT_EQ(PRL.FILTR.str(), "KON:NAZWA = 'X'");
  // A decimal comma is accepted, but the value reads back with a point.
  EXPECT_EQ(SetGlobal("GLO:WERSJABAZY", "12,3456"), "");
  EXPECT_EQ(GetGlobal("GLO:WERSJABAZY"), "12.3456");
  EXPECT_NE(SetGlobal("GLO:ID_FIRMY", "trzy").find("nie jest liczbą"), std::string::npos);
  EXPECT_EQ(GLO.ID_FIRMY, 3.0) << "a refused value changes nothing";
  EXPECT_NE(SetGlobal("GLO:NIEMA", "1").find("nieznana"), std::string::npos);
  EXPECT_EQ(KELDA_SETGLOBAL("GENCRM:TYTUL", "Zadanie"), 0);
  EXPECT_EQ(GENCRM.TYTUL.str(), "Zadanie");
  EXPECT_EQ(KELDA_SETGLOBAL(nullptr, "x"), -1);
  EXPECT_EQ(KELDA_SETGLOBAL("GLO:ILOSCKOPII", "x"), -1);
  // a text is cut to its capacity
  SetGlobal("PRL:KONTEKST", std::string(40, 'k'));
  EXPECT_EQ(PRL.KONTEKST.str().size(), 20u);

  EXPECT_EQ(SetGlobal("GLOBALREQUEST", "4"), "");
  double seenFirm = 0;
  // Starts at -1 so that a 0 read by the thread differs from a value never written.
  int seenRequest = -1;
  // GLO is common to all threads, so the firm number 3 must be seen here. The request, the
  // response and the classifier list belong to each thread: this one finds request 0 instead of 4,
  // and what it writes must not show in the main thread.
  std::thread other([&] {
    seenFirm = GLO.ID_FIRMY;
    seenRequest = GLOBALREQUEST;
    GLOBALRESPONSE = 2;
    KOL_KLASYFIKATOROW().push_back({"Kontrahent", 1, "Region", 1});
  });
  // The join comes before the checks, so the thread has finished writing the two captured
  // variables when they are read.
  other.join();
  EXPECT_EQ(seenFirm, 3.0);
  EXPECT_EQ(seenRequest, 0);
  EXPECT_EQ(GLOBALREQUEST, 4);
  EXPECT_EQ(GLOBALRESPONSE, 0);
  EXPECT_TRUE(KOL_KLASYFIKATOROW().empty());
  EXPECT_GT(GlobalNames().size(), 70u);
  ResetGlobals();
  EXPECT_EQ(GLO.ID_FIRMY, 0.0);
  EXPECT_TRUE(PRL.FILTR.empty());
}

}  // namespace
}  // namespace kv::kelda

namespace kv::kelda {
namespace {

// A manager is attached by file name in either case and hears of each fault with its file and
// code; an unknown name gives false.
TEST_F(ResultFiles, ErrorManagersByNameHearOfFaults) {
  std::vector<std::string> heard;
  ErrorManagerFunction function([&](const ErrorStatus& e) { heard.push_back(e.file + " " + std::to_string(e.code)); });
  EXPECT_TRUE(SETERRORS("VAX2", &function));
  EXPECT_TRUE(SETERRORS("kontrahent3", &function));
  EXPECT_FALSE(SETERRORS("NIEMA", &function));
  ResultFileOf(ResultFileId::VAX2).SetSql("select NIEMA from RAPORT");
  // The table has not been opened, so Fetch fails with 37 before a record is looked for.
  EXPECT_EQ(Access<KONTRAHENT3>().Fetch(PK_KONTRAHENT), kErrFileNotOpen);
  EXPECT_EQ(heard, (std::vector<std::string>{"VAX2 90", "KONTRAHENT3 37"}));
  // a manager that throws does not end the operation
  ErrorManagerFunction throwing([](const ErrorStatus&) { throw std::runtime_error("x"); });
  SETERRORS("VAX2", &throwing);
  // The exception stays inside, and the caller still gets the driver's error code.
  EXPECT_EQ(ResultFileOf(ResultFileId::VAX2).SetSql("select NIEMA from RAPORT"), kErrDriver);
}

}  // namespace
}  // namespace kv::kelda
