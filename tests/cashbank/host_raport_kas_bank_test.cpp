// The cash reports and bank statements as the host program prints them: every command `kolvantera
// demo` lists under "Raporty kasowe i wyciągi bankowe pokazowe" writes its PDF through `kolvantera
// run`; an id of no report ends with "Brak danych do wydruku." and no file; "Do PDF" of the launch
// window writes the report under its title; the editor saves NazwaPelna through `kolvantera
// window` and the next printout shows the full names; the statement of reports (118) and the
// register of financial operations (114) print every command listed for them.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cashbank/polecenia_demo.h"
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
  int n = 0;
  for (auto args : kvtest::PoleceniaSekcji(demo.out, "Raporty kasowe i wyciągi bankowe pokazowe")) {
    SCOPED_TRACE(args[1] + " --document " + args[3]);
    const auto pdf = dir_.file("raport" + std::to_string(++n) + ".pdf");
    args.push_back(pdf.string());
    const auto run = Run(args);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string text = PdfText(pdf);
    EXPECT_TRUE(text.find("RAPORT KASOWY OD DNIA") != std::string::npos ||
                text.find("WYCIĄG OPERACJI BANKOWYCH OD DNIA") != std::string::npos)
        << text;
    EXPECT_NE(text.find("Razem dokumentów w załączniku : "), std::string::npos);
    if (args[2] == "--document" && args[3] == "6") {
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

// The statement of reports (118) and the register of financial operations (114): every command
// listed for them, and a refused host filter or order with exit 1 and no file.
TEST_F(HostRaportKasowy, TheStatementAndTheRegisterPrintThroughRun) {
  const auto demo = RunProgram(HostProgram(), {"demo", "--db", db_});
  ASSERT_EQ(demo.exitCode, 0) << demo.err;
  int n = 0;
  for (auto args : kvtest::PoleceniaSekcji(demo.out, "Zestawienie raportów kasowych i bankowych (raport 118)")) {
    SCOPED_TRACE(args.size() > 5 ? args[5] : args[1]);
    const auto pdf = dir_.file("zestawienie" + std::to_string(++n) + ".pdf");
    args.push_back(pdf.string());
    const auto run = Run(args);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string text = PdfText(pdf);
    if (args[1] == "118") {
      EXPECT_TRUE(text.find("Rejestr operacji kasowych") != std::string::npos ||
                  text.find("Wyciąg operacji bankowych") != std::string::npos)
          << text;
      EXPECT_NE(text.find("Zestawienie dla waluty:PLN"), std::string::npos) << text;
    } else {
      EXPECT_NE(text.find("Rejestr dokumentów finansowych"), std::string::npos) << text;
      EXPECT_NE(text.find("Saldo końcowe:"), std::string::npos);
    }
  }
  EXPECT_EQ(n, 5);

  const auto pdf = dir_.file("blad.pdf");
  const auto blad = Run({"run", "118", "--set", "PRL:ID_STRING=k", "--set", "PRL:ID_LONG=1", "--set",
                         "PRL:FILTR=RAPKB:ID_KASY = 1; delete from RAPORT_KAS_BANK", "--pdf", pdf.string()});
  EXPECT_EQ(blad.exitCode, 1) << blad.out << blad.err;
  EXPECT_FALSE(fs::exists(pdf));
  const auto rejestr = Run({"run", "114", "--set", "PRL:KONTEKST=VN_DokFin", "--set", "PRL:FILTR=DOKF:ID_FIRMY = 1",
                            "--set", "PRL:ORDER=DOKF:NIE_MA_POLA", "--pdf", pdf.string()});
  EXPECT_EQ(rejestr.exitCode, 1) << rejestr.out << rejestr.err;
  EXPECT_FALSE(fs::exists(pdf));
}

}  // namespace
