// The compensation notes as the host program prints them: `kolvantera demo` lists the demo notes
// with their commands, each prints through `kolvantera run` as listed, the listed bank document is
// refused without a file, and "Do PDF" of the launch window writes the note under its own name.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "db/demo/compensation_demo.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using kvtest::HostProgram;
using kvtest::PdfText;
using kvtest::RunProgram;

// Builds one demo database for the whole suite and drives the host program through RunProgram,
// judging it by exit code, output and the files it leaves. Both tests share that database and the
// temporary directory through the static dir_, so file names must not collide and a change one
// test made to the data would be visible to the other. The first test compares the listing with
// the notes defined in code, prints each of them, then takes the id of the refused document out of
// the listing itself. The second goes through the launch window and looks only at the file that
// appears.
class HostNota : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = std::make_unique<kvtest::TempDir>();
    const auto made = RunProgram(HostProgram(), {"db", "init", Db(), "--demo", "--scale", "20"});
    ASSERT_EQ(made.exitCode, 0) << made.err;
  }
  static void TearDownTestSuite() { dir_.reset(); }
  static std::string Db() { return dir_->file("demo.db").string(); }
  static std::unique_ptr<kvtest::TempDir> dir_;
};
// Null until SetUpTestSuite has run, so Db() must not be called earlier, for instance from a
// static initializer.
std::unique_ptr<kvtest::TempDir> HostNota::dir_;

TEST_F(HostNota, EveryListedNotePrintsThroughRun) {
  const auto demo = RunProgram(HostProgram(), {"demo", "--db", Db()});
  ASSERT_EQ(demo.exitCode, 0) << demo.err;
  ASSERT_NE(demo.out.find("Noty kompensacyjne pokazowe (raport nr 113):"), std::string::npos) << demo.out;
  // Walks the notes defined in code, not the printed lines, so a note missing from the listing
  // fails here.
  for (const auto& n : kv::productdb::DemoCompensationNotes()) {
    // The cast keeps the id a plain integer: std::to_string of a floating-point 1130001 would give
    // "1130001.000000", which matches no listed command.
    const std::string id = std::to_string(static_cast<long long>(n.id));
    SCOPED_TRACE(std::string(n.number));
    EXPECT_NE(demo.out.find("kolvantera run 113 --document " + id + " --pdf PLIK"), std::string::npos);
    const auto pdf = dir_->file("k" + id + ".pdf"), slad = dir_->file("k" + id + ".txt");
    const auto run = RunProgram(HostProgram(), {"run", "113", "--document", id, "--trace", slad.string(), "--pdf",
                                                pdf.string(), "--db", Db()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_TRUE(fs::exists(slad));
    const std::string text = PdfText(pdf);
    for (const std::string& s : {"Kompensata rozrachunków nr: " + std::string(n.number), std::string("Należności"),
                                 std::string("Zobowiązania"), std::string("Razem:"),
                                 std::string("Pozostała do rozliczenia kwota"), std::string("pieczęć,podpis")})
      EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
  }
  // The bank document the listing names: refused, no file.
  const std::string prefix = "kolvantera run 113 --document ";
  const auto bank = demo.out.find("dokument bankowy: odmowa");
  ASSERT_NE(bank, std::string::npos);
  // Searches backwards from the description, so the nearest command before it is taken. The id
  // then runs from the end of the 30-character prefix to the next space: with the command at 100
  // and that space at 137, it is the 7 characters from 130.
  const auto line = demo.out.rfind(prefix, bank);
  ASSERT_NE(line, std::string::npos);
  const std::string id = demo.out.substr(line + prefix.size(), demo.out.find(' ', line + prefix.size()) - line - prefix.size());
  const auto pdf = dir_->file("bankowy.pdf");
  const auto run = RunProgram(HostProgram(), {"run", "113", "--document", id, "--pdf", pdf.string(), "--db", Db()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("nie jest dokumentem kompensaty (K).\nNie można go wydrukować jako noty kompensacyjnej."),
            std::string::npos)
      << run.err;
  EXPECT_FALSE(fs::exists(pdf));
}

TEST_F(HostNota, DoPdfOfTheLaunchWindowNamesTheFileAfterTheNote) {
  const auto folder = dir_->file("pdf");
  fs::create_directories(folder);
  const auto r = RunProgram(HostProgram(), {"launch", "113", "--document", "1130001", "--press", "?BUTTON7:2", "--set",
                                            "GLO:LASTUSERPATH=" + folder.string(), "--db", Db()});
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  std::vector<std::string> files;
  // The folder was created for this run alone, so comparing the whole list also catches a second,
  // unexpected file.
  for (const auto& e : fs::directory_iterator(folder)) files.push_back(e.path().filename().string());
  EXPECT_EQ(files, std::vector<std::string>{"Kompensata_nr_KOM_1_2024.pdf"});
}

}  // namespace
