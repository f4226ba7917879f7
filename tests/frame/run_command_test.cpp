// `kolvantera run` as a person or a script uses it.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/sulrun/config.h"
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
           {{"152", "--pdf", pdf}, 1, "Raport nr 152 (Ranking_Rap) nie jest dostępny"},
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
           // Empty, repeated and out-of-range values are refused before anything runs.
           {{"111", "--document", "3", "--pdf", ""}, 2, "opcja --pdf wymaga wartości"},
           {{"111", "--document", "3", "--pdf=", "--trace", pdf}, 2, "opcja --pdf wymaga wartości"},
           {{"111", "--document", "3", "--trace", ""}, 2, "opcja --trace wymaga wartości"},
           {{"111", "--document", "0x10", "--pdf", pdf}, 2, "„0x10” nie jest identyfikatorem dokumentu"},
           {{"111", "--document", "1e3", "--pdf", pdf}, 2, "nie jest identyfikatorem dokumentu"},
           {{"111", "--document", "-3", "--pdf", pdf}, 2, "nie jest identyfikatorem dokumentu"},
           {{"111", "--document", "3", "--document", "14", "--pdf", pdf}, 2, "opcja --document podana więcej niż raz"},
           {{"111", "--document", "3", "--pdf", pdf, "--pdf", pdf}, 2, "opcja --pdf podana więcej niż raz"},
           {{"111", "--set", "GLO:DRUKUJTEKSTOWO=300", "--pdf", pdf}, 2, "„300” jest poza zakresem od 0 do 255"},
           {{"111", "--set", "GLO:DRUKUJTEKSTOWO=-1", "--pdf", pdf}, 2, "poza zakresem od 0 do 255"},
           {{"111", "--set", "GLO:ILOSCKOPII=99999999999", "--pdf", pdf}, 2, "poza zakresem"},
           {{"111", "--set", "GLO:ILOSCKOPII=1e300", "--pdf", pdf}, 2, "poza zakresem"},
           {{"111", "--mark", "99999999999:1", "--pdf", pdf}, 2, "„99999999999” jest poza zakresem"},
           {{"111", "--mark", "3:0x10", "--pdf", pdf}, 2, "„0x10” nie jest identyfikatorem"},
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

// Every file a run writes is checked; a file that was not written is never said to be.
TEST_F(RunCommand, OutputsThatCannotBeWrittenFailTheRun) {
  struct Case {
    std::vector<std::string> args;
    std::string komunikat;
  };
  const std::string brak = dir.file("nie_ma") / "x";
  for (const auto& c : std::vector<Case>{
           {{"--pdf", brak + ".pdf"}, "nie można zapisać pliku „" + brak + ".pdf”: nie ma folderu „" + dir.file("nie_ma").string() + "”"},
           {{"--trace", brak + ".txt"}, "nie ma folderu"},
           {{"--pdf", dir.path().string()}, "to jest folder"},
           {{"--pdf", dir.file("x.pdf").string(), "--trace", dir.path().string()}, "to jest folder"},
       }) {
    std::vector<std::string> args{"111", "--document", "3"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    auto r = Run(args);
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find(c.komunikat), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("Zapisano"), std::string::npos) << r.out;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.file("x.pdf")));  // nothing printed when the trace cannot be written
  // A device that takes no data: the write fails, the device stays a device, the failure is told once.
  struct stat st {};
  if (::stat("/dev/full", &st) == 0 && S_ISCHR(st.st_mode)) {
    auto r = Run({"111", "--document", "3", "--pdf", "/dev/full"});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_EQ(r.out.find("Zapisano"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("/dev/full"), std::string::npos) << r.err;
    const std::string nie = "Nie wydrukowano";
    EXPECT_EQ(r.err.find(nie, r.err.find(nie) + 1), std::string::npos) << r.err;  // once
    ASSERT_EQ(::stat("/dev/full", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
  }
  // Beyond the limit of file sizes the write fails with a message; the program is not ended.
  const std::string pdf = dir.file("limit.pdf").string();
  auto r = kvtest::RunProgram("/bin/sh", {"-c", "ulimit -f 4 && exec \"$0\" run 111 --document 3 --pdf \"$1\" --db \"$2\"",
                                          kvtest::HostProgram(), pdf, File()});
  EXPECT_EQ(r.exitCode, 1) << r.err;
  EXPECT_NE(r.err.find("Nie można zapisać pliku PDF „" + pdf + "”: plik przekroczyłby dopuszczalny rozmiar"),
            std::string::npos)
      << r.err;
}

// Printed, but the document could not be locked afterwards (another program holds the database):
// a result of its own, and the PDF is still there.
TEST_F(RunCommand, APrintWhoseLockFailsEndsWithCode3) {
  kv::sulrun::USTAWPARAMKONF("s", "BlokDokFinPoDruk", "Tak");
  const std::string numer = Value("select NUMER from DOKUMENT_FINANSOWY where ID_DOKUMENTU_FINANSOWEGO=3");
  const std::string pdf = dir.file("dowod.pdf").string();
  kvtest::ProgramResult r;
  {
    auto other = kv::db::OpenSqlite(File(), false);
    other->executeNative("BEGIN IMMEDIATE");  // a writer that keeps the database past the wait
    r = Run({"111", "--document", "3", "--pdf", pdf});
    other->executeNative("ROLLBACK");
  }
  kv::sulrun::USTAWPARAMKONF("s", "BlokDokFinPoDruk", "Nie");
  EXPECT_EQ(r.exitCode, 3) << r.err;
  EXPECT_NE(r.err.find("Wydrukowano dokument " + numer + ", ale nie udało się go zablokować:\ndatabase is locked"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.out.find("Zapisano " + pdf), std::string::npos) << r.out;
  EXPECT_TRUE(std::filesystem::exists(pdf));
  EXPECT_EQ(Value("select DOK_ZABLOKOWANY from DOKUMENT_FINANSOWY where ID_DOKUMENTU_FINANSOWEGO=3"), "0");
  auto help = kvtest::RunProgram(kvtest::HostProgram(), {"run", "--help"});
  EXPECT_NE(help.out.find("kodem 3"), std::string::npos) << help.out;
}

}  // namespace
