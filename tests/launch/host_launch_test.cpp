// `kolvantera launch`: the launch window opened as a host opens it, saved as PNG or run by presses.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Runs the host program's `launch` command and judges it from outside, by exit code, error text
// and the files it leaves. One demo database is made before the first test and shared through
// dir_, so a test must not count on a database of its own. Launch puts the command name in front
// of the arguments and the database behind them. The tests that count files give each run its own
// folder in that directory, because a second PDF there would break the count.
class HostLaunch : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = std::make_unique<kvtest::TempDir>();
    const auto made = kvtest::RunProgram(kvtest::HostProgram(), {"db", "init", Db(), "--demo", "--scale", "20"});
    ASSERT_EQ(made.exitCode, 0) << made.err;
  }
  // The directory is released when the suite ends, not left to the destruction of statics at
  // program exit.
  static void TearDownTestSuite() { dir_.reset(); }
  static std::string Db() { return dir_->file("demo.db").string(); }
  static kvtest::ProgramResult Launch(std::vector<std::string> args) {
    args.insert(args.begin(), "launch");
    args.push_back("--db");
    args.push_back(Db());
    return kvtest::RunProgram(kvtest::HostProgram(), args);
  }
  static std::unique_ptr<kvtest::TempDir> dir_;
};
std::unique_ptr<kvtest::TempDir> HostLaunch::dir_;

TEST_F(HostLaunch, TheWindowOfTheCashVoucherAndOfTheInvoiceSavedAsPng) {
  for (const char* report : {"111", "1"}) {
    const std::string png = dir_->file(std::string("okno_") + report + ".png").string();
    const auto r = Launch({report, "--document", "1", "--screenshot", png});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // A QImage stays null when the file is absent or unreadable; the width also rules out a valid
    // but tiny picture.
    QImage image(QString::fromStdString(png));
    EXPECT_FALSE(image.isNull()) << report;
    EXPECT_GT(image.width(), 300) << report;
  }
}

TEST_F(HostLaunch, APressOfDoPdfWritesThePdfOfTheVoucher) {
  // The folder must exist before the press, or the save dialog opens instead of the PDF being
  // written.
  fs::create_directories(dir_->file("pdf"));
  const auto r = Launch({"111", "--document", "3", "--press", "?BUTTON7:2", "--set",
                         "GLO:LASTUSERPATH=" + dir_->file("pdf").string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(dir_->file("pdf"))) files.push_back(e.path().string());
  ASSERT_EQ(files.size(), 1u);
  // The "-" sends the extracted text to standard output, where `out` picks it up.
  const auto text = kvtest::RunProgram("pdftotext", {files[0], "-"});
  EXPECT_NE(text.out.find("DOWÓD WPŁATY"), std::string::npos);
}

TEST_F(HostLaunch, ConfigurationModeAndWrongUsage) {
  const std::string png = dir_->file("konfiguracja.png").string();
  EXPECT_EQ(Launch({"111", "--config", "--screenshot", png}).exitCode, 0);
  EXPECT_TRUE(fs::exists(png));
  // Exit code 2 stands for arguments that are refused: no report, a report that is no number, a
  // negative document. A run that starts but cannot finish gives 1, as below.
  EXPECT_EQ(Launch({}).exitCode, 2);
  EXPECT_EQ(Launch({"abc", "--screenshot", png}).exitCode, 2);
  EXPECT_EQ(Launch({"111", "--document", "-4", "--screenshot", png}).exitCode, 2);
  // A PDF folder that is gone: the save dialog asks, and nobody answers it.
  const auto unanswered = Launch({"111", "--document", "3", "--press", "?BUTTON7:2", "--set",
                                  "GLO:LASTUSERPATH=" + dir_->file("brak").string()});
  EXPECT_EQ(unanswered.exitCode, 1);
  EXPECT_NE(unanswered.err.find("Zapisz jako"), std::string::npos) << unanswered.err;
}

// --save-as answers the save dialog "Do PDF" shows when the PDF folder is gone, as a person choosing
// the file would: a file that exists is replaced only when the question is answered so.
TEST_F(HostLaunch, SaveAsAnswersTheSaveDialog) {
  const std::string file = dir_->file("zapisany dowód.pdf").string();
  const std::vector<std::string> doPdf = {"111", "--document", "3", "--press", "?BUTTON7:2", "--set",
                                          "GLO:LASTUSERPATH=" + dir_->file("nie ma").string(), "--save-as", file,
                                          "--answer", "zapamiętać=Nie"};
  auto r = Launch(doPdf);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(kvtest::RunProgram("pdftotext", {file, "-"}).out.find("DOWÓD WPŁATY"), std::string::npos);

  // Planted text tells the two runs apart: unanswered, the file must keep it exactly; answered
  // with Tak, it must become a PDF.
  kvtest::WriteFile(file, "stary plik");
  auto asked = Launch(doPdf);
  EXPECT_EQ(asked.exitCode, 1);
  EXPECT_NE(asked.err.find("już istnieje"), std::string::npos) << asked.err;
  EXPECT_EQ(kvtest::ReadFile(file), "stary plik");
  std::vector<std::string> replace = doPdf;
  replace.insert(replace.end(), {"--answer", "już istnieje=Tak"});
  ASSERT_EQ(Launch(replace).exitCode, 0);
  // rfind from position 0 can match only at the very start, so 0 means the file begins with %PDF.
  EXPECT_EQ(kvtest::ReadFile(file).rfind("%PDF", 0), 0u);

  // The folder exists: no dialog, and the unused option says so.
  fs::create_directories(dir_->file("pdf2"));
  auto unused = Launch({"111", "--document", "3", "--press", "?BUTTON7:2", "--set",
                        "GLO:LASTUSERPATH=" + dir_->file("pdf2").string(), "--save-as", file});
  EXPECT_EQ(unused.exitCode, 1);
  EXPECT_NE(unused.err.find("opcja --save-as"), std::string::npos) << unused.err;
}

// --today: the day the duplicate of an invoice printed from the window says it was issued.
TEST_F(HostLaunch, TodayIsTheDayOfTheSession) {
  fs::create_directories(dir_->file("duplikat"));
  // Presses run in the order given, so the original and duplicate choices come before the button
  // that writes the PDF. The fixed day 2024-07-15 must be printed as 15.07.2024, whatever the
  // clock says.
  const auto r = Launch({"1", "--document", "1000001", "--press", "?GLO:DRUKUJORYGINAL", "--press",
                         "?GLO:DRUKUJDUPLIKAT", "--press", "?BUTTON7:2", "--set",
                         "GLO:LASTUSERPATH=" + dir_->file("duplikat").string(), "--today", "2024-07-15"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(dir_->file("duplikat"))) files.push_back(e.path().string());
  ASSERT_EQ(files.size(), 1u);
  EXPECT_NE(kvtest::RunProgram("pdftotext", {files[0], "-"}).out.find("DUPLIKAT - wystawiono dnia 15.07.2024"),
            std::string::npos);
  const auto help = kvtest::RunProgram(kvtest::HostProgram(), {"launch", "--help"});
  EXPECT_NE(help.out.find("--today RRRR-MM-DD"), std::string::npos);
  EXPECT_NE(help.out.find("--save-as PLIK"), std::string::npos);
}

}  // namespace
