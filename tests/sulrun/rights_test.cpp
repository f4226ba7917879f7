/*
 * Checks which reports and named rights the logged-in user has. The tests log in as one of three
 * demo users, ask DOSTEPDORAPORTUOK for a report or POBIERZUPRAWNIENIE for a named right, and
 * change rows in the rights tables to see the answer follow. A user's own row outweighs that of
 * his group, and an inactive user or an unreadable database yields no access. The last test turns
 * a withheld right into an SQL condition on contractors.
 */
#include <gtest/gtest.h>

#include "demo_database.h"
#include "platform/runtime/errors.h"
#include "platform/sulrun/rights.h"

namespace kv::sulrun {
namespace {

using testing::DemoDatabase;
using testing::kAccountant;
using testing::kAdmin;
using testing::kClerk;

class Rights : public DemoDatabase {};

// The demo rights: the warehouse clerk (group "Magazyn") may not run the financial reports, may
// run the invoice without editing its variants and lacks the purchase prices outside warehouse 1.
TEST_F(Rights, ReportsForTwoUsers) {
  struct Case {
    double user;
    int report;
    int access;
  } cases[] = {
      {kAdmin, 1, kReportFull},          {kAdmin, 10, kReportFull},
      {kAccountant, 1, kReportFull},     {kAccountant, 10, kReportFull},
      {kClerk, 1, kReportRunOnly},       {kClerk, 10, kReportNoAccess},
      {kClerk, 3, kReportFull},
  };
  for (const auto& c : cases) {
    LogIn(c.user);
    EXPECT_EQ(DOSTEPDORAPORTUOK(c.report), c.access) << c.user << " / " << c.report;
  }
}

TEST_F(Rights, NamedRightsByObject) {
  // The warehouse is passed as the object the right is asked for, and 0 stands for no particular
  // object. The clerk therefore gets ArtykCenOZ for warehouse 1 but not for 2. A right with an
  // unknown name is refused to the clerk but granted to the administrator.
  struct Case {
    double user;
    const char* right;
    int warehouse;
    int given;
  } cases[] = {
      {kAdmin, "ArtykCenOZ", 2, 1},       {kAccountant, "ArtykCenOZ", 2, 1},
      {kClerk, "ArtykCenOZ", 1, 1},       {kClerk, "ArtykCenOZ", 2, 0},
      {kClerk, "EKontr", 0, 0},           {kAccountant, "EKontr", 0, 1},
      {kClerk, "NieznaneUprawnienie", 0, 0}, {kAdmin, "NieznaneUprawnienie", 0, 1},
  };
  for (const auto& c : cases) {
    LogIn(c.user);
    EXPECT_EQ(POBIERZUPRAWNIENIE(c.right, c.warehouse), c.given) << c.user << " / " << c.right << " / " << c.warehouse;
  }
}

TEST_F(Rights, OwnRowsComeBeforeGroupRows) {
  // Both new rows name user 3, the clerk, with group 0. They reverse what his group gives him:
  // EKontr goes from 0 to 1, and report 10 from no access to run only.
  db_->execute(
      "insert into UPRAWNIENIE_UZYTKOWNIKA (NAZWA, ID_UZYTKOWNIKA, ID_GRUPY, ID_OBIEKTU, DOZWOLONE) "
      "values ('EKontr', 3, 0, 0, 1)");
  db_->execute("insert into UPRAWNIENIE_RAPORTU (ID_RAPORTU, ID_UZYTKOWNIKA, ID_GRUPY, DOSTEP) values (10, 3, 0, 2)");
  LogIn(kClerk);
  EXPECT_EQ(POBIERZUPRAWNIENIE("EKontr"), 1);
  EXPECT_EQ(DOSTEPDORAPORTUOK(10), kReportRunOnly);
  // A failed EXPECT does not leave the test, so the added rows are deleted even when a check above
  // fails.
  db_->execute("delete from UPRAWNIENIE_UZYTKOWNIKA where NAZWA = 'EKontr' and ID_UZYTKOWNIKA = 3");
  db_->execute("delete from UPRAWNIENIE_RAPORTU where ID_RAPORTU = 10 and ID_UZYTKOWNIKA = 3");
}

// A designer statement's access rows speak for the groups, as the report rights' group rows do: the
// demo statements give every group of the company full access.
TEST_F(Rights, AccessRowsOfADesignerStatementAreRowsOfGroups) {
  // The report's number is looked up by name, so the test does not depend on the order in which
  // the demo statements were inserted.
  const std::string id = Value("select ID_RAPORTU from RAPORT where NAZWA = 'Artykuły bieżącego magazynu'");
  ASSERT_FALSE(id.empty());
  const int report = std::stoi(id);
  struct Case {
    const char* access;  // of the warehouse group (3)
    int clerk;
  } cases[] = {{"1", kReportFull}, {"0", kReportNoAccess}, {"2", kReportRunOnly}};
  // RODZAJ_DOSTEPU 1 gives full access, 0 none and 2 running only. Just the row of group 3 is
  // changed, so the accountant must keep full access in each round.
  for (const auto& c : cases) {
    db_->execute(std::string("update DOSTEPDORAPORTOW set RODZAJ_DOSTEPU = ") + c.access + " where ID_RAPORTU = " + id +
                 " and ID_GRUPY = 3");
    LogIn(kClerk);
    EXPECT_EQ(DOSTEPDORAPORTUOK(report), c.clerk) << c.access;
    LogIn(kAccountant);
    EXPECT_EQ(DOSTEPDORAPORTUOK(report), kReportFull) << c.access;
  }
  // Without a group in the condition this sets each access row of the report to 1, which is the
  // full access the demo starts with.
  db_->execute("update DOSTEPDORAPORTOW set RODZAJ_DOSTEPU = 1 where ID_RAPORTU = " + id);
}

TEST_F(Rights, AnInactiveUserHasNoRights) {
  db_->execute("update UZYTKOWNIK set AKTYWNY = 0 where ID_UZYTKOWNIKA = 2");
  LogIn(kAccountant);
  EXPECT_EQ(DOSTEPDORAPORTUOK(1), kReportNoAccess);
  EXPECT_EQ(POBIERZUPRAWNIENIE("ArtykCenOZ", 1), 0);
  db_->execute("update UZYTKOWNIK set AKTYWNY = 1 where ID_UZYTKOWNIKA = 2");
}

TEST_F(Rights, UnreadableRightsAreNotGiven) {
  // With no connection the rights cannot be read. The answer is then a refusal, and error 90 tells
  // it apart from a refusal that was read from the tables.
  db::SetDefaultConnection(nullptr);
  EXPECT_EQ(DOSTEPDORAPORTUOK(1), kReportNoAccess);
  EXPECT_EQ(ERRORCODE(), 90);
  EXPECT_EQ(POBIERZUPRAWNIENIE("ArtykCenOZ", 1), 0);
}

}  // namespace
}  // namespace kv::sulrun

namespace kv::sulrun {
namespace {

TEST_F(Rights, ContractorsOfTheUsersListWithoutTheRight) {
  LogIn(testing::kAccountant);
  // A user who has the right gets an empty condition, meaning no restriction. It could not follow
  // "where", so the caller must test for it before building a statement.
  EXPECT_EQ(FILTRUPRAWTYLKOWGLISTZAZN("OKontr"), "");
  db_->execute(
      "insert into UPRAWNIENIE_UZYTKOWNIKA (NAZWA, ID_UZYTKOWNIKA, ID_GRUPY, ID_OBIEKTU, DOZWOLONE) "
      "values ('OKontr', 2, 0, 0, 0)");
  // Contractors 5 and 7 are put on the list of session 2, the accountant's, under usage 120. As
  // the right is now withheld from him, the condition selects exactly these two.
  db_->execute("insert into SUL_LISTA_OBIEKTOW (ID_SESJI, RODZAJ, ID_OBIEKTU, NAZWA) values (2, 120, 5, ''), (2, 120, 7, '')");
  std::string condition = FILTRUPRAWTYLKOWGLISTZAZN("OKontr");
  EXPECT_EQ(Value("select count(*) from KONTRAHENT A where " + condition), "2");
  db_->execute("delete from UPRAWNIENIE_UZYTKOWNIKA where NAZWA = 'OKontr'");
  db_->execute("delete from SUL_LISTA_OBIEKTOW where ID_SESJI = 2");
}

}  // namespace
}  // namespace kv::sulrun
