// The balances of settlements as the host program prints them on the demo database: `kolvantera
// demo` lists the variants, `kolvantera run 104` prints each member to a PDF (read back), from the
// settlements list with a marked settlement, and `kolvantera window` runs the editor.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "db/demo/receivables_demo.h"
#include "support/temp_dir.h"

namespace {

using kvtest::HostProgram;
using kvtest::PdfText;
using kvtest::ReadFile;
using kvtest::RunProgram;


class HostSalda : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = std::make_unique<kvtest::TempDir>();
    const auto made = RunProgram(HostProgram(), {"db", "init", Db(), "--demo", "--scale", "20"});
    ASSERT_EQ(made.exitCode, 0) << made.err;
  }
  static void TearDownTestSuite() { dir_.reset(); }
  static std::string Db() { return dir_->file("demo.db").string(); }
  static kvtest::ProgramResult Host(std::vector<std::string> args) {
    args.push_back("--db");
    args.push_back(Db());
    return RunProgram(HostProgram(), args);
  }
  static std::string Sql(const std::string& statement) { return Host({"sql", statement}).out; }
  static std::unique_ptr<kvtest::TempDir> dir_;
};
std::unique_ptr<kvtest::TempDir> HostSalda::dir_;

TEST_F(HostSalda, EveryVariantOfTheDemoPrintsItsMember) {
  const auto demo = Host({"demo"});
  ASSERT_EQ(demo.exitCode, 0) << demo.err;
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
  ASSERT_EQ(warianty.size(), std::size(przypadki));
  for (std::size_t i = 0; i < warianty.size(); ++i) {
    const std::string id = std::to_string(static_cast<long long>(warianty[i].id));
    EXPECT_NE(demo.out.find("kolvantera run 104 --variant " + id), std::string::npos) << id;
    const auto pdf = dir_->file("saldo" + id + ".pdf");
    const auto r = Host({"run", "104", "--variant", id, "--set", "PRL:KONTEKST=ZEST_FIN", "--today", "2024-06-30",
                         "--pdf", pdf.string()});
    ASSERT_EQ(r.exitCode, 0) << id << "\n" << r.err << r.out;
    const std::string tekst = PdfText(pdf);
    for (const auto& t : przypadki[i].teksty) EXPECT_NE(tekst.find(t), std::string::npos) << id << ": " << t;
    EXPECT_NE(tekst.find("Wydrukowano dnia:"), std::string::npos);
    EXPECT_NE(tekst.find("Razem:"), std::string::npos);
  }
}

TEST_F(HostSalda, FromTheListAMarkedSettlementPrintsItsContractorWithTheWarning) {
  const auto slad = dir_->file("s.txt");
  const auto r = Host({"run", "104", "--variant", "1040001", "--set", "PRL:KONTEKST=VN_Rozrachunki", "--mark",
                       "5:1040001", "--today", "2024-06-30", "--trace", slad.string(), "--pdf",
                       dir_->file("s.pdf").string()});
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  const std::string s = ReadFile(slad);
  EXPECT_NE(s.find("\"Uwaga! Ustawiono filtry danych w programie.\""), std::string::npos);
  int wierszy = 0;
  for (std::size_t at = 0; (at = s.find("tekst CNAZWAKONTRAHENTA1", at)) != std::string::npos; ++at) ++wierszy;
  EXPECT_EQ(wierszy, 1);
  EXPECT_NE(s.find("\"Przedsiębiorstwo\""), std::string::npos);
  Sql("delete from zaznaczone where uzycie = 5");
}

TEST_F(HostSalda, TheEditorWritesEveryKeyBackAndRefusesAnEndBeforeTheStart) {
  const std::string przed = Sql("select KLUCZ, WARTOSC from WARIANT_PARAMETR where ID_WARIANTU = 1040002 order by KLUCZ");
  const auto zapisany =
      Host({"window", "SaldaRozliczWariantOkno", "104", "--variant", "1040002", "--today", "2024-06-30", "--press",
            "?BUTTON2"});
  ASSERT_EQ(zapisany.exitCode, 0) << zapisany.err << zapisany.out;
  EXPECT_NE(zapisany.out.find("wynik=Odbiorcy – 1 kwartał 2024"), std::string::npos) << zapisany.out;
  EXPECT_EQ(Sql("select KLUCZ, WARTOSC from WARIANT_PARAMETR where ID_WARIANTU = 1040002 order by KLUCZ"), przed);

  const auto odmowa =
      Host({"window", "SaldaRozliczWariantOkno", "104", "--variant", "1040002", "--today", "2024-06-30", "--type",
            "?_DATA_OD=30.04.2024", "--press", "Zatwierdź"});
  EXPECT_EQ(odmowa.exitCode, 1);
  EXPECT_NE(odmowa.out.find("Komunikat: Data od nie może być większa od daty do!"), std::string::npos) << odmowa.out;
  EXPECT_EQ(Sql("select KLUCZ, WARTOSC from WARIANT_PARAMETR where ID_WARIANTU = 1040002 order by KLUCZ"), przed);
}

}  // namespace
