// The collective printouts as the host program prints them: `kolvantera demo` lists the demo
// marked sets of the collective issue (report 47) and the collective receipt (report 58) with their
// commands, and every one prints through `kolvantera run` as listed (a refused one ends with its
// reason and writes no file).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "db/demo/collective_issue_demo.h"
#include "support/temp_dir.h"

namespace {

using kvtest::HostProgram;
using kvtest::PdfText;
using kvtest::RunProgram;

TEST(HostZbiorcze, EveryListedMarkedSetPrintsThroughRun) {
  kvtest::TempDir dir;
  const std::string db = dir.file("demo.db").string();
  ASSERT_EQ(RunProgram(HostProgram(), {"db", "init", db, "--demo"}).exitCode, 0);
  const auto demo = RunProgram(HostProgram(), {"demo", "--db", db});
  ASSERT_EQ(demo.exitCode, 0) << demo.err;
  struct Raport {
    int numer;
    const std::vector<kv::productdb::DemoMarkedSet>& zbiory;
    const char* tytul;
  };
  int n = 0;
  for (const Raport& r : {Raport{47, kv::productdb::DemoCollectiveIssues(), "Specyfikacja rozchodu zbiorczego"},
                          Raport{58, kv::productdb::DemoCollectiveReceipts(), "PRZYCHÓD ZBIORCZY"}}) {
    for (const auto& z : r.zbiory) {
      SCOPED_TRACE(std::to_string(r.numer) + " " + std::string(z.mark) + " " + std::string(z.what));
      std::vector<std::string> args = {"run", std::to_string(r.numer), "--mark", std::string(z.mark), "--set",
                                       "PRL:KONTEKST=" + std::string(z.context)};
      if (z.variant > 0) args.insert(args.end(), {"--variant", std::to_string(static_cast<long long>(z.variant))});
      std::string command = "kolvantera";
      for (const auto& a : args) command += " " + a;
      EXPECT_NE(demo.out.find(command + " --pdf PLIK"), std::string::npos) << command;
      const auto out = dir.file("zbiorcza" + std::to_string(++n) + ".pdf");
      args.insert(args.end(), {"--pdf", out.string(), "--db", db});
      const auto run = RunProgram(HostProgram(), args);
      if (z.refused) {
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find("kolvantera: "), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(out));
        continue;
      }
      ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
      EXPECT_NE(PdfText(out).find(r.tytul), std::string::npos);
    }
  }
}

}  // namespace
