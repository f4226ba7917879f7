// The cash reports and bank statements as the host program prints them: every command `kolvantera
// demo` lists under "Raporty kasowe i wyciągi bankowe pokazowe" writes its PDF through `kolvantera
// run`; an id of no report ends with "Brak danych do wydruku." and no file; "Do PDF" of the launch
// window writes the report under its title; the editor saves NazwaPelna through `kolvantera
// window` and the next printout shows the full names.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using kvtest::HostProgram;
using kvtest::PdfText;
using kvtest::RunProgram;

class HostRaportKasowy : public ::testing::Test {
 protected:
  void SetUp() override {
    db_ = dir_.file("demo.db").string();
    ASSERT_EQ(RunProgram(HostProgram(), {"db", "init", db_, "--demo", "--scale", "20"}).exitCode, 0);
  }
  kvtest::ProgramResult Run(std::vector<std::string> args) {
    args.insert(args.end(), {"--db", db_, "--today", "2024-06-30"});
    return RunProgram(HostProgram(), args);
  }
  kvtest::TempDir dir_;
  std::string db_;
};

TEST_F(HostRaportKasowy, EveryListedReportPrintsThroughRun) {
  const auto demo = RunProgram(HostProgram(), {"demo", "--db", db_});
  ASSERT_EQ(demo.exitCode, 0) << demo.err;
  std::istringstream lines(demo.out);
  std::string linia;
  bool sekcja = false;
  int n = 0;
  while (std::getline(lines, linia)) {
    if (linia.rfind("Raporty kasowe i wyciągi bankowe pokazowe", 0) == 0) sekcja = true;
    else if (!linia.empty() && linia[0] != ' ') sekcja = false;
    if (!sekcja || linia.rfind("  kolvantera run ", 0) != 0) continue;
    SCOPED_TRACE(linia);
    std::istringstream in(linia);
    std::vector<std::string> args;
    std::string w;
    in >> w;
    while (in >> w && w != "PLIK") args.push_back(w);
    const auto pdf = dir_.file("raport" + std::to_string(++n) + ".pdf");
    args.push_back(pdf.string());
    const auto run = Run(args);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string text = PdfText(pdf);
    EXPECT_TRUE(text.find("RAPORT KASOWY OD DNIA") != std::string::npos ||
                text.find("WYCIĄG OPERACJI BANKOWYCH OD DNIA") != std::string::npos)
        << text;
    EXPECT_NE(text.find("Razem dokumentów w załączniku : "), std::string::npos);
    if (linia.find("--document 6 ") != std::string::npos) {
      EXPECT_NE(text.find("Transakcje walutowe - EUR"), std::string::npos) << text;
      EXPECT_NE(text.find("Stan kasy"), std::string::npos);
    }
  }
  EXPECT_EQ(n, 7);
  const auto pdf = dir_.file("brak.pdf");
  const auto brak = Run({"run", "115", "--document", "987654", "--pdf", pdf.string()});
  EXPECT_EQ(brak.exitCode, 1);
  EXPECT_NE(brak.err.find("Brak danych do wydruku."), std::string::npos) << brak.err;
  EXPECT_FALSE(fs::exists(pdf));
}

TEST_F(HostRaportKasowy, DoPdfOfTheLaunchWindowNamesTheFileAfterTheReport) {
  const auto folder = dir_.file("pdf");
  fs::create_directories(folder);
  const auto r = Run({"launch", "115", "--document", "6", "--press", "?BUTTON7:2", "--set",
                      "GLO:LASTUSERPATH=" + folder.string()});
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(folder)) files.push_back(e.path().filename().string());
  EXPECT_EQ(files, std::vector<std::string>{"Raport_kasowy_RK_6_2024.pdf"});
}

TEST_F(HostRaportKasowy, TheEditorStoresFullNamesForTheNextPrintout) {
  const std::string pelna = "Wielkopolska Hurtownia";  // a piece of the full name only
  const auto przed = dir_.file("przed.pdf");
  ASSERT_EQ(Run({"run", "115", "--document", "6", "--pdf", przed.string()}).exitCode, 0);
  EXPECT_EQ(PdfText(przed).find(pelna), std::string::npos);

  const auto okno = Run({"window", "RapKasBank_War", "115", "--variant", "15", "--press", "?PAR:NAZWAPELNA",
                         "--press", "?BUTTON2"});
  ASSERT_EQ(okno.exitCode, 0) << okno.out << okno.err;
  const auto klucz = RunProgram(HostProgram(), {"sql", "select WARTOSC from WARIANT_PARAMETR where ID_WARIANTU = 15 and "
                                                       "KLUCZ = 'NazwaPelna'", "--db", db_});
  EXPECT_EQ(klucz.out, "1\n");

  const auto po = dir_.file("po.pdf");
  ASSERT_EQ(Run({"run", "115", "--document", "6", "--pdf", po.string()}).exitCode, 0);
  EXPECT_NE(PdfText(po).find(pelna), std::string::npos);
}

}  // namespace
