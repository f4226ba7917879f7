/*
 * Tests the settings kept in the database: those of the system, of a user, of a company and of a
 * window. A user's setting is looked up under the user first, then under the system, and a key
 * stored nowhere gives its default or an empty text. The user and company come from the global
 * session, so LogIn decides whose value the next call reads or writes. Rows written by one test
 * stay for later ones in the suite, which is why the tests write under different keys.
 */
#include <gtest/gtest.h>

#include "demo_database.h"
#include "platform/runtime/errors.h"
#include "platform/sulrun/config.h"

namespace kv::sulrun {
namespace {

using testing::DemoDatabase;
using testing::kAccountant;
using testing::kAdmin;
using testing::kClerk;

class Configuration : public DemoDatabase {};

TEST_F(Configuration, UserValuesArePerUserAndFallBackToTheSystemValue) {
  USTAWPARAMKONF("s", "TestKlucz", "systemowa");
  LogIn(kAccountant);
  USTAWPARAMKONF("u", "TestKlucz", "księgowej");
  EXPECT_EQ(POBIERZPARAMKONF("u", "TestKlucz"), "księgowej");
  EXPECT_EQ(POBIERZPARAMKONF("s", "TestKlucz"), "systemowa");
  LogIn(kClerk);
  EXPECT_EQ(POBIERZPARAMKONF("u", "TestKlucz"), "systemowa");  // no own value
  USTAWPARAMKONF("U", "testklucz", "magazyniera");               // letter case does not count
  EXPECT_EQ(POBIERZPARAMKONF("u", "TestKlucz"), "magazyniera");
  LogIn(kAccountant);
  EXPECT_EQ(POBIERZPARAMKONF("u", "TestKlucz"), "księgowej");
  // Writing again changes the one value, it does not add another.
  USTAWPARAMKONF("u", "TestKlucz", "zmieniona");
  EXPECT_EQ(POBIERZPARAMKONF("u", "TestKlucz"), "zmieniona");
  // One row for the system, one for the accountant and one for the clerk; the accountant's second
  // write changed a row.
  EXPECT_EQ(Value("select count(*) from POZYCJAKONFIG where KLUCZ = 'TestKlucz'"), "3");
}

TEST_F(Configuration, TheCompanysOwnValueWinsOverTheSystemValue) {
  USTAWPARAMKONF("s", "MiejWystFak/Rach", "Warszawa");
  // The company's value hangs on the system's row by its number, so that row has to be written
  // first.
  std::string position = Value("select ID_POZYCJI from POZYCJAKONFIG where KLUCZ = 'MiejWystFak/Rach'");
  db_->execute("insert into INTERFIRMAPOZYCJA (ID_FIRMY, ID_POZYCJI, WARTOSC) values (1, " + position + ", 'Kraków')");
  EXPECT_EQ(POBIERZPARAMKONF("s", "MiejWystFak/Rach"), "Kraków");
  USTAWPARAMKONF("s", "MiejWystFak/Rach", "Gdańsk");  // goes to the company's own value
  EXPECT_EQ(POBIERZPARAMKONF("s", "MiejWystFak/Rach"), "Gdańsk");
  // The write went to the company's row, and the system's "Warszawa" is untouched for other
  // companies.
  EXPECT_EQ(Value("select WARTOSC from POZYCJAKONFIG where KLUCZ = 'MiejWystFak/Rach'"), "Warszawa");
}

TEST_F(Configuration, UnsetKeysGiveTheirDefaults) {
  EXPECT_EQ(POBIERZPARAMKONF("u", "DrukujTlo"), "Tak");
  EXPECT_EQ(POBIERZPARAMKONF("u", "WydrDomFvatOryg"), "Tak");
  // A key without a default gives an empty text, and that is no error.
  EXPECT_EQ(POBIERZPARAMKONF("s", "KluczKtoregoNieMa"), "");
  EXPECT_EQ(ERRORCODE(), 0);
}

TEST_F(Configuration, BadScopeAndNoUser) {
  EXPECT_EQ(POBIERZPARAMKONF("x", "DrukujTlo"), "");
  EXPECT_EQ(ERRORCODE(), kErrBadRecordDeclaration);
  // User 0 means that nobody is logged in. A value of scope "u" then has no owner, so the write is
  // refused and no row appears.
  LogIn(0);
  USTAWPARAMKONF("u", "TestBezUzytkownika", "1");
  EXPECT_EQ(ERRORCODE(), kErrAccessDenied);
  EXPECT_EQ(Value("select count(*) from POZYCJAKONFIG where KLUCZ = 'TestBezUzytkownika'"), "0");
}

TEST_F(Configuration, WindowSettingsPerUserAndWindow) {
  LogIn(kAdmin);
  ZAPISZPARAMETROKNA("Kontrahent_Brw", "Kolumna 3", "120");
  // The second write replaces the first. The user, the window and the name together form the key,
  // so "Kolumna 3" of another window keeps its own value.
  ZAPISZPARAMETROKNA("Kontrahent_Brw", "Kolumna 3", "140");
  ZAPISZPARAMETROKNA("Artykul_Brw", "Kolumna 3", "80");
  EXPECT_EQ(POBIERZPARAMETROKNA("Kontrahent_Brw", "Kolumna 3"), "140");
  EXPECT_EQ(POBIERZPARAMETROKNA("Artykul_Brw", "Kolumna 3"), "80");
  LogIn(kAccountant);
  EXPECT_EQ(POBIERZPARAMETROKNA("Kontrahent_Brw", "Kolumna 3"), "");
}

}  // namespace
}  // namespace kv::sulrun
