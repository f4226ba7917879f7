// `kolvantera run` as a person or a script uses it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/demo_database.h"
#include "support/temp_dir.h"

namespace {

class RunCommand : public kvtest::DemoDatabase {
 protected:
  kvtest::ProgramResult Run(std::vector<std::string> args) {
    args.insert(args.begin(), "run");
    args.push_back("--db");
    args.push_back(File());
    return kvtest::RunProgram(kvtest::HostProgram(), args);
  }
  kvtest::TempDir dir;
};

TEST_F(RunCommand, PrintsTheCashVoucherToPdf) {
  const std::string pdf = dir.file("dowód.pdf").string();
  auto r = Run({"111", "--document", "3", "--pdf", pdf});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("Zapisano"), std::string::npos);
  auto info = kvtest::RunProgram("pdfinfo", {pdf});
  EXPECT_NE(info.out.find("Pages:           1\n"), std::string::npos) << info.out;
  EXPECT_NE(info.out.find("DOWÓD WPŁATY KP 1/01/2024"), std::string::npos) << info.out;
  auto tekst = kvtest::RunProgram("pdftotext", {"-layout", pdf, "-"});
  for (const char* s : {"DOWÓD WPŁATY", "KP 1/01/2024", "Zofia Jankowska", "4 085,74", "Słownie: cztery tysiące",
                        "Pozycje dokumentu", "Adam Nowicki", "Strona"})
    EXPECT_NE(tekst.out.find(s), std::string::npos) << s << "\n" << tekst.out;
}

TEST_F(RunCommand, VariantGlobalsAndMarksAsAHostSetsThem) {
  const std::string slad = dir.file("slad.txt").string();
  // The standard variant prints no positions; a global set by name reaches the printout.
  auto r = Run({"111", "--document", "14", "--trace", slad, "--variant", "13", "--set",
                "GLO:WYDRUKOWANOZPROGRAMU=Wydrukowano z programu Orvane", "--mark", "3:3,14", "--user", "1"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string t = kvtest::ReadFile(slad);
  EXPECT_NE(t.find("DOWÓD WYPŁATY"), std::string::npos);
  EXPECT_EQ(t.find("Pozycje dokumentu"), std::string::npos);
  EXPECT_EQ(Value("select count(*) from zaznaczone where uzycie=3 and id_sesji=1"), "2");
}

TEST_F(RunCommand, ARunThatDidNotCompleteSaysWhy) {
  struct Case {
    std::vector<std::string> args;
    int kod;
    std::string komunikat;
  };
  const std::string pdf = dir.file("x.pdf").string();
  for (const auto& c : std::vector<Case>{
           {{"111", "--document", "999999", "--pdf", pdf}, 1, "Brak danych do wydruku."},
           {{"101", "--document", "1", "--pdf", pdf}, 1, "Raport nr 101 (Nota_Rap) nie jest dostępny"},
           {{"111", "--document", "20", "--pdf", pdf}, 1, "W jakiej walucie drukować dokument?"},
           {{"600", "--pdf", pdf}, 2, "nie jest numerem raportu"},
           {{"nan", "--pdf", pdf}, 2, "nie jest numerem raportu"},
           {{"250", "--pdf", pdf}, 1, "Numer 250 nie odpowiada żadnemu raportowi"},  // no row of its family
           {{"110", "--document", "1", "--pdf", pdf}, 1, "nie jest dokumentem kasowym"},  // a bank document
           {{"111", "--document", "3"}, 2, "podaj --pdf PLIK"},
           {{"111", "--pdf", pdf, "--print", "x"}, 2, "wybierz jedno"},
           {{"111", "--set", "GLO:NIE_MA=1", "--pdf", pdf}, 2, "GLO:NIE_MA"},
           {{"111", "--mark", "trzy:1", "--pdf", pdf}, 2, "UŻYCIE:ID"},
           {{"111", "--from", "wczoraj", "--pdf", pdf}, 2, "RRRR-MM-DD"},
           // A save dialog that never came: the answer meant for it was not used.
           {{"111", "--document", "3", "--pdf", pdf, "--save-as", pdf}, 1, "opcja --save-as " + pdf},
       }) {
    auto r = Run(c.args);
    EXPECT_EQ(r.exitCode, c.kod) << c.args[0] << " " << r.err;
    EXPECT_NE(r.err.find(c.komunikat), std::string::npos) << r.err;
  }
  // The answer to a question is given on the command line.
  auto r = Run({"111", "--document", "20", "--pdf", pdf, "--answer", "walucie=EUR"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
}

// The session's day and the answer to the next save dialog: --today moves the library's day (the
// duplicate's caption carries it), --save-as whose dialog never comes ends the run with code 1.
TEST_F(RunCommand, SessionOptionsTodayAndSaveAs) {
  const std::string slad = dir.file("duplikat.txt").string();
  auto r = Run({"1", "--document", "1000001", "--trace", slad, "--set", "GLO:DRUKUJORYGINAL=0", "--set",
                "GLO:DRUKUJDUPLIKAT=1", "--today", "2024-07-15"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(kvtest::ReadFile(slad).find("DUPLIKAT - wystawiono dnia 15.07.2024"), std::string::npos);

  const std::string pdf = dir.file("x.pdf").string();
  auto unused = Run({"111", "--document", "3", "--pdf", pdf, "--save-as", dir.file("nigdy.pdf").string()});
  EXPECT_EQ(unused.exitCode, 1);
  EXPECT_NE(unused.err.find("opcja --save-as"), std::string::npos) << unused.err;
  EXPECT_NE(unused.err.find("nigdy.pdf"), std::string::npos) << unused.err;

  struct Case {
    std::vector<std::string> args;
    std::string komunikat;
  };
  for (const auto& c : std::vector<Case>{{{"--today", "2024-13-01"}, "--today"},
                                         {{"--today", "jutro"}, "RRRR-MM-DD"},
                                         {{"--today"}, "wymaga wartości"},
                                         {{"--save-as", ""}, "--save-as"}}) {
    std::vector<std::string> args = {"111", "--document", "3", "--pdf", pdf};
    args.insert(args.end(), c.args.begin(), c.args.end());
    auto wrong = Run(args);
    EXPECT_EQ(wrong.exitCode, 2) << c.args[0];
    EXPECT_NE(wrong.err.find(c.komunikat), std::string::npos) << wrong.err;
  }
  auto help = kvtest::RunProgram(kvtest::HostProgram(), {"run", "--help"});
  EXPECT_NE(help.out.find("--today RRRR-MM-DD"), std::string::npos);
  EXPECT_NE(help.out.find("--save-as PLIK"), std::string::npos);
}

}  // namespace
