// The issue documents as the host program prints them: `kolvantera demo` lists the demo warehouse
// documents with their commands, and every one of them prints through `kolvantera run` as listed
// (the refused one ends with its reason and writes no file).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "db/demo/warehouse_demo.h"
#include "support/temp_dir.h"
#include "warehouse/wydruk_magazynowy_test.h"

namespace {

using kvtest::HostProgram;
using kvtest::PdfText;
using kvtest::RunProgram;

TEST(HostWZ, EveryListedDocumentPrintsThroughRun) {
  kvtest::TempDir dir;
  const std::string db = dir.file("demo.db").string();
  ASSERT_EQ(RunProgram(HostProgram(), {"db", "init", db, "--demo", "--scale", "20"}).exitCode, 0);
  const auto demo = RunProgram(HostProgram(), {"demo", "--db", db});
  ASSERT_EQ(demo.exitCode, 0) << demo.err;
  EXPECT_NE(demo.out.find("Dokumenty magazynowe pokazowe"), std::string::npos) << demo.out;
  int n = 0;
  for (const auto& d : kv::productdb::DemoWarehouseDocuments()) {
    SCOPED_TRACE(std::to_string(static_cast<long long>(d.id)) + " " + std::string(d.what));
    auto [args, command] = kvtest::Polecenie(3, d);
    EXPECT_NE(demo.out.find(command), std::string::npos) << command;
    const auto out = dir.file("wz" + std::to_string(++n) + ".pdf");
    args.insert(args.end(), {"--pdf", out.string(), "--db", db});
    const auto run = RunProgram(HostProgram(), args);
    if (d.refused) {
      EXPECT_EQ(run.exitCode, 1);
      EXPECT_NE(run.err.find("Nie można wydrukować dokumentu magazynowego do faktury zaliczkowej!"), std::string::npos)
          << run.err;
      EXPECT_FALSE(std::filesystem::exists(out));
      continue;
    }
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string text = PdfText(out);
    EXPECT_TRUE(text.find("DOKUMENT WYDANIA nr ") != std::string::npos || text.find("Sprzedaż usług nr ") != std::string::npos)
        << text;
    EXPECT_NE(text.find("Odebrał"), std::string::npos) << text;
  }
}

// An id of no document: "Brak danych do wydruku.", exit 1, no file; reports 15 and 56 print alike.
TEST(HostWZ, NoDocumentAndTheOtherReportNumbers) {
  kvtest::TempDir dir;
  const std::string db = dir.file("demo.db").string();
  ASSERT_EQ(RunProgram(HostProgram(), {"db", "init", db, "--demo", "--scale", "20"}).exitCode, 0);
  const auto out = dir.file("brak.pdf");
  const auto run = RunProgram(HostProgram(), {"run", "3", "--document", "987654321", "--pdf", out.string(), "--db", db});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("Brak danych do wydruku."), std::string::npos) << run.err;
  EXPECT_FALSE(std::filesystem::exists(out));
  for (const char* numer : {"15", "56"}) {
    const auto pdf = dir.file(std::string(numer) + ".pdf");
    const auto r = RunProgram(HostProgram(), {"run", numer, "--document", "3800001", "--pdf", pdf.string(), "--db", db});
    ASSERT_EQ(r.exitCode, 0) << numer << r.err;
    EXPECT_NE(PdfText(pdf).find("DOKUMENT WYDANIA nr WZ "), std::string::npos) << numer;
  }
}

}  // namespace
