// The balances of settlements as the host program prints them on the demo database: `kolvantera
// demo` lists the variants, `kolvantera run 104` prints each member to a PDF (read back), from the
// settlements list with a marked settlement, and `kolvantera window` runs the editor; the settlement
// listings (103, 105, 106) print through `kolvantera run`.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "db/demo/receivables_demo.h"
#include "platform/runtime/datetime.h"
#include "support/temp_dir.h"

namespace {

using kvtest::HostProgram;
using kvtest::PdfText;
using kvtest::ReadFile;
using kvtest::RunProgram;


// Drives the host program as a child process against one demo database and checks its exit codes,
// console output, PDF text, trace file and table contents. SetUpTestSuite builds the database once
// in a temporary directory, and Host then adds the path of that database to each command,
// including the statements Sql sends. Because the suite shares the database, whatever a run stores
// is still there for the next test. Tests that mark settlements therefore delete the marks
// themselves.
class HostSalda : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The directory has to exist before the next statement, because Db() builds the database path
    // from dir_.
    dir_ = std::make_unique<kvtest::TempDir>();
    const auto made = RunProgram(HostProgram(), {"db", "init", Db(), "--demo", "--scale", "20"});
    ASSERT_EQ(made.exitCode, 0) << made.err;
  }
  // Releases the directory as the suite ends, not during static destruction at program exit. Db()
  // and Host() cannot be used after this.
  static void TearDownTestSuite() { dir_.reset(); }
  static std::string Db() { return dir_->file("demo.db").string(); }
  // Takes the arguments by value so that it can append the database option to its own copy.
  // Callers pass only the command and its options.
  static kvtest::ProgramResult Host(std::vector<std::string> args) {
    args.push_back("--db");
    args.push_back(Db());
    return RunProgram(HostProgram(), args);
  }
  // Returns the raw console output, whatever its layout. The tests therefore compare one Sql
  // result with another, never with a literal number.
  static std::string Sql(const std::string& statement) { return Host({"sql", statement}).out; }
  static std::unique_ptr<kvtest::TempDir> dir_;
};
std::unique_ptr<kvtest::TempDir> HostSalda::dir_;

TEST_F(HostSalda, EveryVariantOfTheDemoPrintsItsMember) {
  const auto demo = Host({"demo"});
  ASSERT_EQ(demo.exitCode, 0) << demo.err;
  // The cases carry no variant id: they pair with DemoBalanceVariants() by position, so a new or
  // moved demo variant needs the same change here.
  struct Przypadek {
    std::vector<std::string> teksty;
  } przypadki[] = {
      {{"SALDA ROZLICZEŃ Z KONTRAHENTAMI", "pełny zakres", "Saldo poczatkowe"}},
      {{"SALDA ROZLICZEŃ Z ODBIORCAMI", "1 kwartał 2024 roku", "31.12.2023"}},
      {{"SALDA ROZLICZEŃ Z KONTRAHENTAMI", "Waluta:", "EUR", "PLN", "USD", "wydruk z podziałem na waluty"}},
      {{"SALDA ROZLICZEŃ Z ODBIORCAMI", "Waluta:", "bieżący rok"}},
      {{"SALDA ROZLICZEŃ Z DOSTAWCAMI", "01.01.2024 - 30.06.2024", "Pominięto kontrahentów z saldem"}},
  };
  const auto& warianty = kv::productdb::DemoBalanceVariants();
  // The loop below runs over the variants but indexes the cases, so unequal lengths have to stop
  // the test before it reads past the array.
  ASSERT_EQ(warianty.size(), std::size(przypadki));
  for (std::size_t i = 0; i < warianty.size(); ++i) {
    const std::string id = std::to_string(static_cast<long long>(warianty[i].id));
    EXPECT_NE(demo.out.find("kolvantera run 104 --variant " + id), std::string::npos) << id;
    const auto pdf = dir_->file("saldo" + id + ".pdf");
    // The date is fixed so that texts and periods that depend on today come out the same whenever
    // the test runs.
    const auto r = Host({"run", "104", "--variant", id, "--set", "PRL:KONTEKST=ZEST_FIN", "--today", "2024-06-30",
                         "--pdf", pdf.string()});
    // A fatal check, because without a successful run there is no PDF worth reading back.
    ASSERT_EQ(r.exitCode, 0) << id << "\n" << r.err << r.out;
    const std::string tekst = PdfText(pdf);
    // Each text is searched from the start of the PDF, so the order and number of occurrences do
    // not matter, only that it is there.
    for (const auto& t : przypadki[i].teksty) EXPECT_NE(tekst.find(t), std::string::npos) << id << ": " << t;
    EXPECT_NE(tekst.find("Wydrukowano dnia:"), std::string::npos);
    EXPECT_NE(tekst.find("Razem:"), std::string::npos);
  }
}

TEST_F(HostSalda, EveryVariantOfTheTransactionsPrintsItsMemberAndKeepsEachUsersRows) {
  const auto demo = Host({"demo"});
  ASSERT_EQ(demo.exitCode, 0) << demo.err;
  // One row of texts per transaction variant, matched by position with DemoTransactionVariants().
  const std::vector<std::vector<std::string>> teksty = {
      {"SALDA ROZLICZEŃ Z KONTRAHENTAMI - TRANSAKCJE", "Podsumowanie:", "Saldo na dzień ogółem", "Saldo początkowe",
       "wydruk w walucie bazowej - PLN", "Przewody YDY 3x2,5mm"},
      {"SALDA ROZLICZEŃ Z ODBIORCAMI - TRANSAKCJE", "1 kwartał 2024 roku", "Saldo na 31.12.2023"},
      {"SALDA ROZLICZEŃ Z DOSTAWCAMI - TRANSAKCJE", "Saldo na 29.02.2024", "Saldo na 31.03.2024"},
      {"Transakcje w walucie :", "EUR", "PLN", "USD", "Transakcje walutowe wykazane w walucie bazowej", "---",
       "Saldo na dzień ogółem w walucie bazowej :", "wydruk z podziałem na waluty, waluta bazowa - PLN"},
      {"SALDA ROZLICZEŃ Z ODBIORCAMI - TRANSAKCJE", "Transakcje w walucie :", "Pominięto kontrahentów z saldem"},
      {"SALDA ROZLICZEŃ Z DOSTAWCAMI - TRANSAKCJE", "Transakcje w walucie :", "EUR"},
  };
  const auto& warianty = kv::productdb::DemoTransactionVariants();
  ASSERT_EQ(warianty.size(), teksty.size());
  for (std::size_t i = 0; i < warianty.size(); ++i) {
    const std::string id = std::to_string(static_cast<long long>(warianty[i].id));
    EXPECT_NE(demo.out.find("kolvantera run 107 --variant " + id), std::string::npos) << id;
    const auto pdf = dir_->file("transakcje" + id + ".pdf");
    const auto r = Host({"run", "107", "--variant", id, "--set", "PRL:KONTEKST=ZEST_FIN", "--today", "2024-06-30",
                         "--pdf", pdf.string()});
    ASSERT_EQ(r.exitCode, 0) << id << "\n" << r.err << r.out;
    const std::string tekst = PdfText(pdf);
    for (const auto& t : teksty[i]) EXPECT_NE(tekst.find(t), std::string::npos) << id << ": " << t;
  }
  // Two users: each keeps one row per transaction of its own last run.
  const auto pierwszy = Host({"run", "107", "--variant", "1070001", "--set", "PRL:KONTEKST=ZEST_FIN", "--today",
                              "2024-06-30", "--pdf", dir_->file("t1.pdf").string()});
  ASSERT_EQ(pierwszy.exitCode, 0) << pierwszy.err;
  // User 2 runs a narrower variant, sales of the first quarter of 2024, so the two users' row
  // counts come from different selections and a mix-up would show.
  const auto drugi = Host({"run", "107", "--variant", "1070002", "--user", "2", "--set", "PRL:KONTEKST=ZEST_FIN",
                           "--today", "2024-06-30", "--pdf", dir_->file("t2.pdf").string()});
  ASSERT_EQ(drugi.exitCode, 0) << drugi.err;
  const std::string wszystkie = Sql("select count(*) from ROZRACHUNEK_RAP_V where TYP_PLATNIKA = 'k' and ID_FIRMY = 1");
  // Checked after user 2 has printed, so it also shows that one user's run leaves the other's rows
  // in place.
  EXPECT_EQ(Sql("select count(*) from T_RAP_SALDO_TRANSAKCJE where ID_UZYTKOWNIKA = 1"), wszystkie);
  // The view keeps dates as day numbers, hence DateToDay for the bounds. Both ends of "between"
  // count: 1 January to 31 March 2024 covers 31 + 29 + 31 = 91 days.
  EXPECT_EQ(Sql("select count(*) from T_RAP_SALDO_TRANSAKCJE where ID_UZYTKOWNIKA = 2"),
            Sql("select count(*) from ROZRACHUNEK_RAP_V where TYP_PLATNIKA = 'k' and ID_FIRMY = 1 and "
                "TYP_DOKUM_HANDL = 'sprzedaz' and DATA_WYSTAWIENIA between " +
                std::to_string(kv::DateToDay(2024, 1, 1)) + " and " + std::to_string(kv::DateToDay(2024, 3, 31))));
}

TEST_F(HostSalda, FromTheListAMarkedSettlementPrintsItsContractorWithTheWarning) {
  const auto slad = dir_->file("s.txt");
  // "5:1040001" marks settlement 1040001 under use 5. The context is the settlements list, where
  // the mark narrows the printout to that settlement's contractor.
  const auto r = Host({"run", "104", "--variant", "1040001", "--set", "PRL:KONTEKST=VN_Rozrachunki", "--mark",
                       "5:1040001", "--today", "2024-06-30", "--trace", slad.string(), "--pdf",
                       dir_->file("s.pdf").string()});
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  const std::string s = ReadFile(slad);
  EXPECT_NE(s.find("\"Uwaga! Ustawiono filtry danych w programie.\""), std::string::npos);
  int wierszy = 0;
  // Counts the trace lines that print the first part of a contractor's name. The condition moves
  // "at" to the next match and ++at steps past its first character, otherwise the same match would
  // be found forever.
  for (std::size_t at = 0; (at = s.find("tekst CNAZWAKONTRAHENTA1", at)) != std::string::npos; ++at) ++wierszy;
  EXPECT_EQ(wierszy, 1);
  EXPECT_NE(s.find("\"Przedsiębiorstwo\""), std::string::npos);
  // The mark stays in the shared database after the run, so it is removed here for the tests that
  // follow.
  Sql("delete from zaznaczone where uzycie = 5");
}

TEST_F(HostSalda, TheSettlementListingsPrintThroughRun) {
  const auto demo = Host({"demo"});
  ASSERT_EQ(demo.exitCode, 0) << demo.err;
  // Starts without marks even if the test that set them stopped at a fatal check before its own
  // clean-up.
  Sql("delete from zaznaczone where uzycie = 5");
  // The first argument is the report number. It also serves to find the report in the output of
  // "demo" and to name the PDF.
  struct Przypadek {
    std::vector<std::string> argumenty;
    std::vector<std::string> teksty;
  } przypadki[] = {
      {{"103", "--set", "PRL:KONTEKST=ZEST_FIN"}, {"LISTA TRANSAKCJI ROZRACHUNKOWYCH", "Podsumowanie końcowe"}},
      {{"105", "--set", "PRL:KONTEKST=ZEST_FIN"},
       {"(z rozbiciem na kontrahentów)", "Podsumowanie wszystkich kontrahentów", "Podsumowanie wszystkich pracowników",
        "Podsumowanie wszystkich urzędów", "po term.(", "Nota: NO 1/05/2024"}},
      {{"105", "--set", "PRL:KONTEKST=VN_Rozrachunki", "--mark", "5:1040080,1040081,1040082,1040083,1040084"},
       {"ELMAX Hurtownia Elektryczna", "ELMAX Jan Elmanowski", "Sklep Pod Lampą", "po term.(20 dni)"}},
      {{"106", "--set", "PRL:KONTEKST=ZEST_FIN"}, {"(bilansówka)", "Razem:"}},
      {{"103", "--set", "PRL:KONTEKST=VN_Rozrachunki", "--set", "PRL:FILTR=ROZ:SYM_WAL = 'EUR'"}, {"Waluta:", "EUR"}},
  };
  for (const auto& p : przypadki) {
    EXPECT_NE(demo.out.find("kolvantera run " + p.argumenty[0]), std::string::npos) << p.argumenty[0];
    // Two cases of the same report write to the same file name. That works because each PDF is
    // read back before the next case runs.
    const auto pdf = dir_->file("lista" + p.argumenty[0] + ".pdf");
    // The case's own arguments go between "run" and the common options, so that the report number
    // directly follows the command.
    std::vector<std::string> a = {"run"};
    a.insert(a.end(), p.argumenty.begin(), p.argumenty.end());
    a.insert(a.end(), {"--today", "2024-06-30", "--pdf", pdf.string()});
    const auto r = Host(a);
    ASSERT_EQ(r.exitCode, 0) << p.argumenty[0] << "\n" << r.err << r.out;
    const std::string tekst = PdfText(pdf);
    for (const auto& t : p.teksty) EXPECT_NE(tekst.find(t), std::string::npos) << p.argumenty[0] << ": " << t;
  }
  // Removes the five marks that one of the 105 cases set.
  Sql("delete from zaznaczone where uzycie = 5");
}

TEST_F(HostSalda, TheEditorWritesEveryKeyBackAndRefusesAnEndBeforeTheStart) {
  // Ordered by key, so that the outputs before and after saving can be compared as plain text.
  const std::string przed = Sql("select KLUCZ, WARTOSC from WARIANT_PARAMETR where ID_WARIANTU = 1040002 order by KLUCZ");
  // Opens the variant and confirms without touching a field. Every key must come back with the
  // value it had, so a key the window loses or reformats shows as a difference.
  const auto zapisany =
      Host({"window", "SaldaRozliczWariantOkno", "104", "--variant", "1040002", "--today", "2024-06-30", "--press",
            "?BUTTON2"});
  ASSERT_EQ(zapisany.exitCode, 0) << zapisany.err << zapisany.out;
  // An accepted window reports the name of the variant as its result.
  EXPECT_NE(zapisany.out.find("wynik=Odbiorcy – 1 kwartał 2024"), std::string::npos) << zapisany.out;
  EXPECT_EQ(Sql("select KLUCZ, WARTOSC from WARIANT_PARAMETR where ID_WARIANTU = 1040002 order by KLUCZ"), przed);

  // The variant covers the first quarter of 2024, which ends on 31 March. A start of 30 April lies
  // after that end, so the window must refuse it.
  const auto odmowa =
      Host({"window", "SaldaRozliczWariantOkno", "104", "--variant", "1040002", "--today", "2024-06-30", "--type",
            "?_DATA_OD=30.04.2024", "--press", "Zatwierdź"});
  EXPECT_EQ(odmowa.exitCode, 1);
  EXPECT_NE(odmowa.out.find("Komunikat: Data od nie może być większa od daty do!"), std::string::npos) << odmowa.out;
  // The refused start date must not have reached the stored parameters, not even in part.
  EXPECT_EQ(Sql("select KLUCZ, WARTOSC from WARIANT_PARAMETR where ID_WARIANTU = 1040002 order by KLUCZ"), przed);
}

}  // namespace
