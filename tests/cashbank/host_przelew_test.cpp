// The cash vouchers and bank transfer forms as the host program prints them: every command
// `kolvantera demo` lists under "Dowody kasowe pokazowe" and "Przelewy pokazowe" writes its PDF
// through `kolvantera run`; a refused signature and an id of no document end with their reason
// and write no file; the transfer form's editor saves its keys through `kolvantera window`.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

using kvtest::HostProgram;
using kvtest::PdfText;
using kvtest::RunProgram;

// The words of a listed command line, without the leading "kolvantera" and what follows the
// command (its description).
std::vector<std::string> Slowa(const std::string& linia) {
  std::istringstream in(linia);
  std::vector<std::string> out;
  std::string w;
  in >> w;  // kolvantera
  while (in >> w && w != "PLIK") out.push_back(w);
  return out;
}

class HostPrzelew : public ::testing::Test {
 protected:
  void SetUp() override {
    db_ = dir_.file("demo.db").string();
    ASSERT_EQ(RunProgram(HostProgram(), {"db", "init", db_, "--demo", "--scale", "20"}).exitCode, 0);
  }
  kvtest::ProgramResult Run(std::vector<std::string> args) {
    args.insert(args.end(), {"--db", db_});
    return RunProgram(HostProgram(), args);
  }
  kvtest::TempDir dir_;
  std::string db_;
};

TEST_F(HostPrzelew, EveryListedVoucherAndTransferPrintsThroughRun) {
  const auto demo = Run({"demo"});
  ASSERT_EQ(demo.exitCode, 0) << demo.err;
  std::istringstream lines(demo.out);
  std::string linia, sekcja;
  int vouchers = 0, transfers = 0;
  while (std::getline(lines, linia)) {
    if (linia.rfind("Dowody kasowe pokazowe", 0) == 0 || linia.rfind("Przelewy pokazowe", 0) == 0) sekcja = linia;
    else if (!linia.empty() && linia[0] != ' ') sekcja.clear();
    if (sekcja.empty() || linia.rfind("  kolvantera run ", 0) != 0) continue;
    SCOPED_TRACE(linia);
    std::vector<std::string> args = Slowa(linia);
    ASSERT_EQ(args.back(), "--pdf");
    const auto pdf = dir_.file("wydruk" + std::to_string(vouchers + transfers) + ".pdf");
    args.push_back(pdf.string());
    const auto run = Run(args);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string text = PdfText(pdf);
    if (sekcja.rfind("Przelewy", 0) == 0) {
      ++transfers;
      EXPECT_NE(text.find("nazwa odbiorcy"), std::string::npos) << text;
      EXPECT_NE(text.find("nazwa zleceniodawcy"), std::string::npos) << text;
    } else {
      ++vouchers;
      EXPECT_NE(text.find("DOWÓD W"), std::string::npos) << text;
    }
  }
  EXPECT_EQ(vouchers, 8);
  EXPECT_EQ(transfers, 16);
}

TEST_F(HostPrzelew, RefusedSignaturesAndMissingDocumentsWriteNoFile) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{"run", "112", "--document", "1120001", "--set", "PRL:ID_STRING=KP"},
       "Nie można wydrukować polecenia przelewu dla dokumentu o sygnaturze „KP”."},
      {{"run", "117", "--document", "1120006"}, "sygnaturze „”"},
      {{"run", "112", "--document", "987654321", "--set", "PRL:ID_STRING=PW"}, "Brak danych do wydruku."},
  };
  int n = 0;
  for (const Case& c : cases) {
    const auto pdf = dir_.file("brak" + std::to_string(++n) + ".pdf");
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--pdf", pdf.string()});
    const auto run = Run(args);
    EXPECT_EQ(run.exitCode, 1) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(pdf)) << c.message;
  }
}

TEST_F(HostPrzelew, TheEditorSavesItsNineKeysThroughWindow) {
  const auto run = Run({"window", "Przelew_War", "117", "--variant", "1120005", "--press", "?PAR:DRUKUJNAORYGINALE",
                        "--press", "?BUTTON2"});
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("wynik=Kwota słownie"), std::string::npos) << run.out;
  const auto keys = Run({"sql", "select KLUCZ, WARTOSC from WARIANT_PARAMETR where ID_WARIANTU = 1120005 order by KLUCZ"});
  ASSERT_EQ(keys.exitCode, 0) << keys.err;
  EXPECT_EQ(keys.out,
            "DrukujKontoZlec\t1\nDrukujNaOryginale\t1\nIBAN\t1\nMargines boczny\t5\nMargines górny\t10\n"
            "OdstepOdcinkow\t0\nRachunkiwKratkach\t0\nUkryjDate\t0\nZnakiWypelnienia\t1\n");
}

}  // namespace
