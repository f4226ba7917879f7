// The receipt documents as the host program prints them: `kolvantera demo` lists the demo receipt
// documents with their commands, and every one of them prints through `kolvantera run` as listed
// (the refused one ends with its reason and writes no file).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "db/demo/warehouse_receipt_demo.h"
#include "support/temp_dir.h"

namespace {

using kvtest::HostProgram;
using kvtest::PdfText;
using kvtest::RunProgram;

// Prints a double id or report number as whole digits: std::to_string of the double 4.0 would give
// "4.000000", while the cast to long long first gives "4", the form the listed commands use.
std::string Liczba(double d) { return std::to_string(static_cast<long long>(d)); }

TEST(HostPZ, EveryListedReceiptPrintsThroughRun) {
  kvtest::TempDir dir;
  const std::string db = dir.file("demo.db").string();
  ASSERT_EQ(RunProgram(HostProgram(), {"db", "init", db, "--demo", "--scale", "20"}).exitCode, 0);
  const auto demo = RunProgram(HostProgram(), {"demo", "--db", db});
  ASSERT_EQ(demo.exitCode, 0) << demo.err;
  EXPECT_NE(demo.out.find("Dokumenty przyjęcia pokazowe"), std::string::npos) << demo.out;
  int n = 0;
  for (const auto& d : kv::productdb::DemoWarehouseReceipts()) {
    SCOPED_TRACE(Liczba(d.report) + " " + Liczba(d.id) + " " + std::string(d.what));
    std::vector<std::string> args = {"run", Liczba(d.report), "--document", Liczba(d.id)};
    // An empty context or a variant of 0 adds no option, because the joined arguments must match
    // the listed command character for character, in the same order.
    if (!d.context.empty()) args.insert(args.end(), {"--set", "PRL:KONTEKST=" + std::string(d.context)});
    if (d.variant > 0) args.insert(args.end(), {"--variant", Liczba(d.variant)});
    // Joined before --pdf and --db go into `args`, since the list shows the placeholder PLIK in
    // place of a file. Report 4 and id 3900001 with no context or variant give "kolvantera run 4
    // --document 3900001 --pdf PLIK".
    std::string command = "kolvantera";
    for (const auto& a : args) command += " " + a;
    EXPECT_NE(demo.out.find(command + " --pdf PLIK"), std::string::npos) << command;
    // The counter gives each document its own file, so the check that a refused one wrote nothing
    // cannot meet the PDF of an earlier pass.
    const auto out = dir.file("pz" + std::to_string(++n) + ".pdf");
    args.insert(args.end(), {"--pdf", out.string(), "--db", db});
    const auto run = RunProgram(HostProgram(), args);
    if (d.refused) {
      EXPECT_EQ(run.exitCode, 1);
      EXPECT_NE(run.err.find("Nie można wydrukować dokumentu zwrotu ponieważ żadna pozycja dokumentu nie wpływa na "
                             "zmniejszenie stanu magazynu!"),
                std::string::npos)
          << run.err;
      EXPECT_FALSE(std::filesystem::exists(out));
      // A refused document has no PDF to read back, so the checks below are skipped.
      continue;
    }
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string text = PdfText(out);
    // Receipts and returns stand in the same list, so either title is accepted.
    EXPECT_TRUE(text.find("DOKUMENT PRZYJĘCIA nr ") != std::string::npos ||
                text.find("DOKUMENT ZWROTU nr ") != std::string::npos)
        << text;
    EXPECT_NE(text.find("Sporządził"), std::string::npos) << text;
  }
}

// An id of no document: "Brak danych do wydruku.", exit 1, no file.
TEST(HostPZ, NoDocument) {
  kvtest::TempDir dir;
  const std::string db = dir.file("demo.db").string();
  ASSERT_EQ(RunProgram(HostProgram(), {"db", "init", db, "--demo", "--scale", "20"}).exitCode, 0);
  // Both report numbers get an id of their own file name, so neither existence check depends on
  // the other run.
  for (const char* numer : {"4", "57"}) {
    const auto brak = dir.file(std::string("brak") + numer + ".pdf");
    const auto run = RunProgram(HostProgram(), {"run", numer, "--document", "987654321", "--pdf", brak.string(), "--db", db});
    EXPECT_EQ(run.exitCode, 1) << numer;
    EXPECT_NE(run.err.find("Brak danych do wydruku."), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(brak));
  }
}

}  // namespace
