// The transfer order window as the host program runs it: every command `kolvantera demo` lists
// under "Polecenia przelewu pokazowe" through `kolvantera window`, the documents they create, the
// transfer form PDF of the saved BP (EXECRAP 117 with the signature reaching the form), and the
// settlement or account that is refused without writing anything.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cashbank/polecenia_demo.h"
#include "support/temp_dir.h"

namespace {

using kvtest::HostProgram;
using kvtest::PdfText;
using kvtest::RunProgram;

// Runs the transfer order window against a database built anew for each test, because the window
// writes documents and settles amounts. Run executes a command with the test's database and output
// directory appended, and Sql reads the outcome back through the host's own sql command. The first
// test executes the listed commands in order on the same database and only afterwards checks the
// accumulated documents, the remaining settlements and the PDF. The second compares the document
// count before and after two refused runs.
class HostPoleceniePrzelewu : public ::testing::Test {
 protected:
  void SetUp() override {
    db_ = dir_.file("demo.db").string();
    ASSERT_EQ(RunProgram(HostProgram(), {"db", "init", db_, "--demo", "--scale", "20"}).exitCode, 0);
  }
  kvtest::ProgramResult Run(std::vector<std::string> args) {
    // GLO:LASTUSERPATH points at the test's own directory, which is where the first test later
    // looks for the BP_ file.
    args.insert(args.end(), {"--db", db_, "--set", "GLO:LASTUSERPATH=" + dir_.path().string()});
    return RunProgram(HostProgram(), args);
  }
  std::string Sql(const std::string& sql) {
    const auto r = RunProgram(HostProgram(), {"sql", sql, "--db", db_});
    // A fatal assertion cannot be used in a function that returns a value, so a failed query is
    // reported and its output still returned. Fields in that output end with a tab or newline,
    // which the expected strings spell out.
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return r.out;
  }
  kvtest::TempDir dir_;
  std::string db_;
};

TEST_F(HostPoleceniePrzelewu, EveryListedOrderRunsThroughWindow) {
  const auto demo = RunProgram(HostProgram(), {"demo", "--db", db_});
  ASSERT_EQ(demo.exitCode, 0) << demo.err;
  std::istringstream lines(demo.out);
  std::string linia;
  bool sekcja = false;
  std::vector<std::string> wyniki;
  while (std::getline(lines, linia)) {
    // The heading itself starts without a space, so it has to be tested before the branch that
    // closes the section at any other unindented line. Empty lines leave the section open.
    if (linia.rfind("Polecenia przelewu pokazowe", 0) == 0) sekcja = true;
    else if (!linia.empty() && linia[0] != ' ') sekcja = false;
    if (!sekcja || linia.rfind("  kolvantera window POLECENIEPRZELEWU 15", 0) != 0) continue;
    SCOPED_TRACE(linia);
    const auto run = Run(kvtest::SlowaPolecenia(linia));
    // Exit code and output are joined and judged after the loop, because the last command is
    // expected to fail: exit code 1 gives "1 Komunikat: ...".
    wyniki.push_back(std::to_string(run.exitCode) + " " + run.out);
  }
  // Stops the test before the indexing below could read past the end of a shorter list.
  ASSERT_EQ(wyniki.size(), 5u);
  EXPECT_EQ(wyniki[0], "0 GLOBALRESPONSE=1\n");
  EXPECT_EQ(wyniki[1], "0 GLOBALRESPONSE=1\n");
  EXPECT_EQ(wyniki[2], "0 Komunikat: Proszę wprowadzić przelicznik waluty!\nGLOBALRESPONSE=1\n");
  EXPECT_EQ(wyniki[3], "0 GLOBALRESPONSE=1\n");
  EXPECT_EQ(wyniki[4], "1 Komunikat: Proszę wprowadzić kwotę przelewu!\nGLOBALRESPONSE=2\n");

  // Five commands leave four rows, as the one refused for a missing amount writes nothing. The EUR
  // amount depends on the exchange rate, so the query checks the relation instead of a fixed
  // number: at a rate of 4.25, 1000.00 EUR must be stored as 4250.00. The expected text takes that
  // amount from the database, and substr(0, 7) cuts off the line end, which fits amounts from
  // 1000.00 to 9999.99.
  EXPECT_EQ(Sql("select t.SYGNATURA, d.KWOTA, d.KWOTA_WAL, d.SYM_WAL, d.TYTULEM, "
                "case when d.KWOTA = round(d.KURS_WAL * d.KWOTA_WAL, 2) and d.KURS_WAL > 0 then 'kurs dnia' else '' end "
                "from DOKUMENT_FINANSOWY d join TYP_DOKUMENTU_FINANSOWEGO t on t.ID_TYPU = d.ID_TYPU "
                "where d.ID_PLATNIKA between 1520001 and 1520099 and d.ID_DOKUMENTU_FINANSOWEGO <> 1520001 "
                "order by d.ID_DOKUMENTU_FINANSOWEGO"),
            "BP\t2000.00\t0.00\t\tza FV 301/06/2024\t\n"
            "PW\t1845.00\t0.00\t\tZapłata zobowiązania\t\n"
            "BP\t" + Sql("select KWOTA from DOKUMENT_FINANSOWY where SYM_WAL = 'EUR' and ID_PLATNIKA = 1520003").substr(0, 7) +
                "\t1000.00\tEUR\tza FV 302/06/2024\tkurs dnia\n"
                "PW\t369.00\t0.00\t\tZwrot za korektę 'KFV 4/06/2024'\t\n");
  EXPECT_EQ(Sql("select ID_ROZRACHUNKU, POZOSTALO from ROZRACHUNEK_MAG_V where ID_ROZRACHUNKU in (1520001, 1520002, 1520004) "
                "order by ID_ROZRACHUNKU"),
            "1520001\t0\n1520002\t0\n1520004\t0\n");

  // The BP was printed through the launch window: the transfer form with the company as the
  // recipient and the contractor as the ordering party.
  std::filesystem::path pdf;
  for (const auto& f : std::filesystem::directory_iterator(dir_.path()))
    if (f.path().filename().string().rfind("BP_", 0) == 0) pdf = f.path();
  // pdf stays empty when no file name begins with "BP_", and reading the text would then be
  // pointless.
  ASSERT_FALSE(pdf.empty());
  const std::string text = PdfText(pdf);
  EXPECT_NE(text.find("za FV 301/06/2024"), std::string::npos) << text;
  EXPECT_NE(text.find("Hurtownia Elektryczna Lumen"), std::string::npos) << text;
  EXPECT_NE(text.find("2 000,00"), std::string::npos) << text;
}

TEST_F(HostPoleceniePrzelewu, NoAccountAndAnUnknownSettlementCreateNothing) {
  const std::string przed = Sql("select count(*) from DOKUMENT_FINANSOWY");
  // No account is set here, while the next run sets one, so that only the unknown settlement can
  // be the reason for its refusal.
  const auto bezKonta = Run({"window", "POLECENIEPRZELEWU", "1520001", "--today", "2024-06-30", "--press", "?BUTTON2"});
  EXPECT_EQ(bezKonta.exitCode, 1);
  EXPECT_EQ(bezKonta.out, "Komunikat: Proszę wybrać rachunek bankowy!\nGLOBALRESPONSE=2\n");
  const auto nieznany = Run({"window", "POLECENIEPRZELEWU", "987654", "--set", "GLO:ID_KONTA_BANKOWEGO=1", "--press",
                             "?BUTTON2"});
  EXPECT_EQ(nieznany.exitCode, 1);
  EXPECT_NE(nieznany.out.find("Komunikat: Nie znaleziono rozrachunku o identyfikatorze 987654."), std::string::npos)
      << nieznany.out;
  // The same query as at the start, compared as text: a document inserted by either run would
  // change the count.
  EXPECT_EQ(Sql("select count(*) from DOKUMENT_FINANSOWY"), przed);
}

}  // namespace
