/*
 * Checks the ticks that users put on list rows. A tick belongs to a usage number and to the
 * logged-in user, so the tests switch users with LogIn and count again. Rows are ticked singly or
 * through a list's SELECT statement, and a set can be saved under a code and restored. The last
 * test needs no database: it writes a count into a window control.
 */
#include <gtest/gtest.h>

#include "demo_database.h"
#include "platform/runtime/errors.h"
#include "platform/sulrun/marks.h"

namespace kv::sulrun {
namespace {

using testing::DemoDatabase;
using testing::kAccountant;
using testing::kAdmin;

constexpr int kContractors = 120;

class Marks : public DemoDatabase {
 protected:
  void SetUp() override {
    DemoDatabase::SetUp();
    // Ticks are kept per user, so each of the two users is logged in to clear his own. The
    // administrator is logged in last, which is the user the tests start with.
    for (double user : {kAdmin, kAccountant}) {
      LogIn(user);
      ODZNACZALLSQL(kContractors);
    }
    LogIn(kAdmin);
  }
};

TEST_F(Marks, TickUntickAndCountPerUser) {
  const std::int32_t tradeDocuments = ILEZAZNACZONYCH(4);
  ASSERT_GT(tradeDocuments, 0);
  ZAZNACZSQL(kContractors, 5);
  ZAZNACZSQL(kContractors, 6);
  ZAZNACZSQL(kContractors, 6);  // ticked already: no second row
  EXPECT_EQ(ILEZAZNACZONYCH(kContractors), 2);
  EXPECT_EQ(ILEZAZNACZONYCH(4), tradeDocuments);  // the demo's ticked trade documents stay
  LogIn(kAccountant);
  EXPECT_EQ(ILEZAZNACZONYCH(kContractors), 0);
  ZAZNACZSQL(kContractors, 5);
  LogIn(kAdmin);
  ODZNACZSQL(kContractors, 5);
  // The administrator had 5 and 6 and removed 5, leaving 6. The accountant's own tick on 5
  // survives, so his count below is also 1.
  EXPECT_EQ(ILEZAZNACZONYCH(kContractors), 1);
  LogIn(kAccountant);
  EXPECT_EQ(ILEZAZNACZONYCH(kContractors), 1);
}

TEST_F(Marks, TickAllAndInvertByTheListsStatement) {
  const std::string list =
      "select A.ID_KONTRAHENTA, A.NAZWA from KONTRAHENT A where A.ID_KONTRAHENTA between 2 and 6 order by A.NAZWA";
  ZAZNACZSQL(kContractors, 3);
  ZAZNACZSQL(kContractors, 20);  // outside the list: stays as it is
  // The result counts the rows of the list, 2 to 6, including 3, which was ticked before. With 20
  // from outside the list, the total is 6.
  EXPECT_EQ(ZAZNACZALLSQL(kContractors, list, "A.ID_KONTRAHENTA"), 5);
  EXPECT_EQ(ILEZAZNACZONYCH(kContractors), 6);
  ODZNACZSQL(kContractors, 4);
  // Before the call 2, 3, 5, 6 and 20 are ticked. Inverting within the list clears 2, 3, 5 and 6
  // and ticks 4; together with 20 that makes 2.
  EXPECT_EQ(INWERSJASQL(kContractors, list, "A.ID_KONTRAHENTA"), 1);  // only 4 is ticked now
  EXPECT_EQ(ILEZAZNACZONYCH(kContractors), 2);
  EXPECT_EQ(Value("select count(*) from ZAZNACZONE where UZYCIE = 120 and ID_SESJI = 1 and ID in (4, 20)"), "2");

  // The two failures differ in their error code: a key column that the list does not select is
  // refused as a bad declaration, while a missing table gives the database error 90. Neither
  // touches the existing ticks.
  EXPECT_EQ(ZAZNACZALLSQL(kContractors, list, "A.BRAK_KOLUMNY"), 0);
  EXPECT_EQ(ERRORCODE(), kErrBadRecordDeclaration);
  EXPECT_EQ(ZAZNACZALLSQL(kContractors, "select x from brak_tabeli", "x"), 0);
  EXPECT_EQ(ERRORCODE(), 90);
  EXPECT_EQ(ILEZAZNACZONYCH(kContractors), 2);
}

TEST_F(Marks, SavedSetsComeBack) {
  // A save code of no demo set (the demo saves the registers' sets under 9120 and 10120).
  constexpr std::int32_t kZestaw = 11120;
  EXPECT_EQ(ZACHOWAJ_TAVRO_ZAZNACZONE(kContractors, kZestaw), 0);  // nothing ticked: nothing saved
  EXPECT_EQ(PRZYWROC_TAVRO_ZAZNACZONE(kContractors, kZestaw), 0);
  ZAZNACZSQL(kContractors, 7);
  ZAZNACZSQL(kContractors, 8);
  EXPECT_EQ(ZACHOWAJ_TAVRO_ZAZNACZONE(kContractors, kZestaw), 1);
  ODZNACZALLSQL(kContractors);
  ZAZNACZSQL(kContractors, 9);
  // Restoring replaces the current ticks instead of adding to them: 9 disappears and only 7 and 8
  // remain.
  EXPECT_EQ(PRZYWROC_TAVRO_ZAZNACZONE(kContractors, kZestaw), 1);
  EXPECT_EQ(ILEZAZNACZONYCH(kContractors), 2);
  EXPECT_EQ(Value("select count(*) from ZAZNACZONE where UZYCIE = 120 and ID_SESJI = 1 and ID in (7, 8)"), "2");
  // Another user has a set of his own under the same code.
  LogIn(kAccountant);
  EXPECT_EQ(PRZYWROC_TAVRO_ZAZNACZONE(kContractors, kZestaw), 0);
  EXPECT_EQ(ILEZAZNACZONYCH(kContractors), 0);
}

}  // namespace
}  // namespace kv::sulrun

namespace kv::sulrun {
namespace {

TEST(DisplayZaznaczone, WritesTheCountOntoTheControl) {
  runtime::WindowSpec spec;
  spec.label = "Kontrahent_Brw";
  runtime::ControlSpec check;
  check.kind = runtime::ControlKind::Check;
  check.label = "?ILOSCZAZ";
  check.text = "Ilość zaznaczonych kontrahentów : 0";
  spec.controls.push_back(check);
  runtime::Window window(spec);
  // The text before the number is kept and only the count after the colon changes, from 0 to 12.
  DISPLAYZAZNACZONE(window, "?ILOSCZAZ", 12, "kontrahentów");
  EXPECT_EQ(window["?ILOSCZAZ"].Text(), "Ilość zaznaczonych kontrahentów : 12");
  DISPLAYZAZNACZONE(window, "?BRAK", 3, "kontrahentów");  // no such control: nothing happens
}

}  // namespace
}  // namespace kv::sulrun
