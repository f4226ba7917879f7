/*
 * Checks the named parameter sets of reports. INICJUJWARIANT loads a variant into the calling
 * thread's set, or empties the set when given 0; WARTOSCPARAMETRU and ZAPISZWARTOSCPARAMETRU then
 * read and change it in memory, and ZAPISZWARIANT stores it. A save returns the variant's id, or 0
 * after showing a warning. An automation::Script records those warnings, and the tests reload the
 * set from the database to see what was really stored.
 */
#include <gtest/gtest.h>

#include <thread>

#include "demo_database.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/errors.h"
#include "platform/sulrun/variants.h"

namespace kv::sulrun {
namespace {

using testing::DemoDatabase;

constexpr double kReport = 1;  // the VAT invoice

class Variants : public DemoDatabase {};

TEST_F(Variants, SaveAndLoadRoundTripKeysAndValuesExactly) {
  automation::Script script;
  INICJUJWARIANT(kReport, 0);
  EXPECT_EQ(WARTOSCPARAMETRU("Margines górny"), "");
  const std::pair<const char*, const char*> keys[] = {
      {"Margines górny", "12"},
      {"CzyUsługa", "1"},
      {"Sortowanie", "wg porządku dodawania"},
      {"PolaDodatkowe", "  1       "},  // trailing blanks are part of the value
      {"Napis kopii", "KOPIA – zażółć gęślą jaźń"},
      {"Pusty", ""},
  };
  for (auto [k, v] : keys) ZAPISZWARTOSCPARAMETRU(k, v);
  double id = ZAPISZWARIANT(kReport, 0, "Wariant testowy – łódź", "");
  ASSERT_GT(id, 0);
  EXPECT_EQ(CurrentVariantId(), id);

  // Loading variant 0 empties the set in memory, so the values read after the next load can only
  // come from the database.
  INICJUJWARIANT(kReport, 0);  // forget the set
  EXPECT_EQ(WARTOSCPARAMETRU("CzyUsługa"), "");
  INICJUJWARIANT(kReport, id);
  for (auto [k, v] : keys) EXPECT_EQ(WARTOSCPARAMETRU(k), v) << k;
  EXPECT_EQ(WARTOSCPARAMETRU("czyusługa"), "1");       // letter case does not count
  EXPECT_EQ(WARTOSCPARAMETRU("Margines górny  "), "12");  // nor trailing blanks
  EXPECT_EQ(WARTOSCPARAMETRU("Margines gorny"), "");    // a Polish letter does
  // The id is a double, and std::to_string would write it with six decimals; the cast gives the
  // plain whole number for the statement.
  EXPECT_EQ(Value("select NAZWA from WARIANT where ID_WARIANTU = " + std::to_string(static_cast<long long>(id))),
            "Wariant testowy – łódź");
  EXPECT_TRUE(script.Log().empty());  // no warning on a good save
}

TEST_F(Variants, ANumericKeyReadsItsWholeNumber) {
  automation::Script script;
  INICJUJWARIANT(kReport, 0);
  // Outer blanks are ignored and a fraction is cut off, so "2.9" gives 2. Text that is no number,
  // an empty value and a missing key all give 0, so a caller cannot tell these from a stored "0".
  const struct {
    const char* value;
    std::int32_t number;
  } cases[] = {{"12", 12}, {"  3  ", 3}, {"7   ", 7}, {"2.9", 2}, {"-4", -4}, {"", 0}, {"tak", 0}, {"1100000000", 1100000000}};
  for (const auto& c : cases) {
    ZAPISZWARTOSCPARAMETRU("Liczba", c.value);
    EXPECT_EQ(LiczbaParametru("Liczba"), c.number) << "„" << c.value << "”";
  }
  EXPECT_EQ(LiczbaParametru("Brak"), 0);
}

TEST_F(Variants, SavingAgainKeepsTheIdAndRenames) {
  automation::Script script;
  INICJUJWARIANT(kReport, 0);
  ZAPISZWARTOSCPARAMETRU("IBAN", "1");
  double id = ZAPISZWARIANT(kReport, 0, "Do zmiany nazwy", "");
  ASSERT_GT(id, 0);
  INICJUJWARIANT(kReport, id);
  ZAPISZWARTOSCPARAMETRU("IBAN", "0");
  ZAPISZWARTOSCPARAMETRU("Nowy", "x");
  // Passing the existing id updates that variant, so the same id comes back under the new name.
  // The last argument is the name it had before.
  EXPECT_EQ(ZAPISZWARIANT(kReport, id, "Po zmianie nazwy", "Do zmiany nazwy"), id);
  INICJUJWARIANT(kReport, id);
  EXPECT_EQ(WARTOSCPARAMETRU("IBAN"), "0");
  EXPECT_EQ(WARTOSCPARAMETRU("Nowy"), "x");
  std::string sid = std::to_string(static_cast<long long>(id));
  EXPECT_EQ(Value("select NAZWA from WARIANT where ID_WARIANTU = " + sid), "Po zmianie nazwy");
  // IBAN was overwritten rather than added again, so together with Nowy there are 2 rows.
  EXPECT_EQ(Value("select count(*) from WARIANT_PARAMETR where ID_WARIANTU = " + sid), "2");
}

TEST_F(Variants, RefusalsSayWhyAndStoreNothing) {
  automation::Script script;
  INICJUJWARIANT(kReport, 0);
  ZAPISZWARTOSCPARAMETRU("Klucz", "wartość");
  ASSERT_GT(ZAPISZWARIANT(kReport, 0, "Zajęta nazwa", ""), 0);
  // Taken after the first good save, so that any row added by a refused save would show up in the
  // count.
  const std::string before = Value("select count(*) from WARIANT");

  struct Case {
    const char* name;
    const char* warning;
  } cases[] = {
      {"", "Proszę podać nazwę wariantu!"},
      {"    ", "Proszę podać nazwę wariantu!"},
      {"Zajęta nazwa", "już istnieje"},
      {"ZAJĘTA NAZWA  ", "już istnieje"},  // letter case and trailing blanks do not make another name
  };
  for (const auto& c : cases) {
    // Each round starts from a new, unsaved set, so the refusal can only be due to the name.
    INICJUJWARIANT(kReport, 0);
    ZAPISZWARTOSCPARAMETRU("Klucz", "inna");
    EXPECT_EQ(ZAPISZWARIANT(kReport, 0, c.name, ""), 0) << c.name;
    auto log = script.Log();
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().text.find(c.warning), std::string::npos) << log.back().text;
    EXPECT_EQ(log.back().title, "ORVANE: Ostrzeżenie");
  }
  EXPECT_EQ(Value("select count(*) from WARIANT"), before);

  // The same name for another report is no conflict.
  INICJUJWARIANT(5, 0);
  EXPECT_GT(ZAPISZWARIANT(5, 0, "Zajęta nazwa", ""), 0);
}

TEST_F(Variants, AUserWhoMayNotEditVariantsIsRefused) {
  automation::Script script;
  // Access 2 for user 3, the clerk, on report 7 lets him run the report but not edit its variants,
  // which is what the save below needs.
  db_->execute("insert into UPRAWNIENIE_RAPORTU (ID_RAPORTU, ID_UZYTKOWNIKA, ID_GRUPY, DOSTEP) values (7, 3, 0, 2)");
  LogIn(testing::kClerk);
  INICJUJWARIANT(7, 0);
  ZAPISZWARTOSCPARAMETRU("Klucz", "1");
  EXPECT_EQ(ZAPISZWARIANT(7, 0, "Wariant magazyniera", ""), 0);
  ASSERT_FALSE(script.Log().empty());
  EXPECT_NE(script.Log().back().text.find("Nie masz odpowiednich uprawnień"), std::string::npos);
  EXPECT_EQ(Value("select count(*) from WARIANT where NAZWA = 'Wariant magazyniera'"), "0");
}

TEST_F(Variants, ValueStoredAtOnceGoesToTheLoadedVariant) {
  automation::Script script;
  INICJUJWARIANT(kReport, 0);
  double id = ZAPISZWARIANT(kReport, 0, "Tryb wydruku", "");
  ASSERT_GT(id, 0);
  INICJUJWARIANT(kReport, id);
  // This writes to the set in memory and to the loaded variant in the database at once, without
  // ZAPISZWARIANT. The first check reads memory; the one after the two loads reads what was
  // stored.
  ZAPISZWARTOSCPARAMETRUDOBAZY("DrukujTekstowo", "2");
  EXPECT_EQ(WARTOSCPARAMETRU("DrukujTekstowo"), "2");
  INICJUJWARIANT(kReport, 0);
  INICJUJWARIANT(kReport, id);
  EXPECT_EQ(WARTOSCPARAMETRU("DrukujTekstowo"), "2");

  // A variant of another report, or one that does not exist, loads as an empty set.
  INICJUJWARIANT(2, id);
  // The variant exists but belongs to another report, so the set is empty and the current id is 0,
  // just as for an id that does not exist.
  EXPECT_EQ(WARTOSCPARAMETRU("DrukujTekstowo"), "");
  EXPECT_EQ(CurrentVariantId(), 0);
  INICJUJWARIANT(kReport, 987654);
  EXPECT_EQ(CurrentVariantId(), 0);
  ZAPISZWARTOSCPARAMETRUDOBAZY("DrukujTekstowo", "1");  // nothing to store it in
  EXPECT_EQ(Value("select count(*) from WARIANT_PARAMETR where ID_WARIANTU = 987654"), "0");
}

TEST_F(Variants, EachThreadHasItsOwnSet) {
  INICJUJWARIANT(kReport, 0);
  ZAPISZWARTOSCPARAMETRU("Wątek", "główny");
  std::string seen = "?";
  std::thread other([&] {
    seen = WARTOSCPARAMETRU("Wątek");
    ZAPISZWARTOSCPARAMETRU("Wątek", "drugi");
  });
  // Joining before the checks makes it certain that the other thread has finished with "seen". It
  // found no value and wrote its own, and neither its reading nor its writing reached this
  // thread's set.
  other.join();
  EXPECT_EQ(seen, "");
  EXPECT_EQ(WARTOSCPARAMETRU("Wątek"), "główny");
}

TEST_F(Variants, ADatabaseFailureIsWarnedAndGivesZero) {
  automation::Script script;
  INICJUJWARIANT(kReport, 0);
  ZAPISZWARTOSCPARAMETRU("Klucz", "1");
  // The connection is removed only after the set is filled, so it is the save that fails. The
  // result is 0 as for a refused name, but here ERRORCODE also holds 90.
  db::SetDefaultConnection(nullptr);
  EXPECT_EQ(ZAPISZWARIANT(kReport, 0, "Bez bazy", ""), 0);
  EXPECT_EQ(ERRORCODE(), 90);
  ASSERT_FALSE(script.Log().empty());
}

}  // namespace
}  // namespace kv::sulrun
