// The registers of documents (reports 12 and 13) as the host program prints them: every command
// `kolvantera demo` lists prints (the list launch with the all-warehouses variant is refused with
// its warning), the PDF reads back with its title, rows and summary, and the trace goes where
// --trace says.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "db/demo/rejestry_dokumentow_demo.h"
#include "support/temp_dir.h"

namespace {

using kvtest::HostProgram;
using kvtest::RunProgram;

// The words of a listed command: blanks separate them, double quotes keep a value with blanks
// together (and are dropped).
std::vector<std::string> Slowa(const std::string& polecenie) {
  std::vector<std::string> out;
  std::string biezace;
  bool cudzyslow = false, jest = false;
  for (char c : polecenie) {
    if (c == '"') {
      cudzyslow = !cudzyslow;
      jest = true;
    } else if (c == ' ' && !cudzyslow) {
      if (jest) out.push_back(biezace);
      biezace.clear();
      jest = false;
    } else {
      biezace += c;
      jest = true;
    }
  }
  if (jest) out.push_back(biezace);
  return out;
}

TEST(HostRejestryDokumentow, EveryListedCommandPrintsAndThePdfReadsBack) {
  kvtest::TempDir dir;
  const std::string db = dir.file("demo.db").string();
  ASSERT_EQ(RunProgram(HostProgram(), {"db", "init", db, "--demo", "--scale", "20"}).exitCode, 0);
  const auto demo = RunProgram(HostProgram(), {"demo", "--db", db});
  ASSERT_EQ(demo.exitCode, 0) << demo.err;
  ASSERT_NE(demo.out.find("Rejestry dokumentów magazynowych i handlowych (raporty nr 12 i 13)"), std::string::npos);

  int n = 0;
  for (const auto& c : kv::productdb::DemoDocumentRegisterCommands()) {
    const std::string linia = "kolvantera run " + std::string(c.arguments) + " --pdf PLIK";
    SCOPED_TRACE(linia);
    EXPECT_NE(demo.out.find(linia), std::string::npos);
    std::vector<std::string> args = Slowa(std::string(c.arguments));
    args.insert(args.begin(), "run");
    const auto pdf = dir.file("rejestr" + std::to_string(++n) + ".pdf");
    args.insert(args.end(), {"--pdf", pdf.string(), "--db", db, "--today", "2024-07-01"});
    const auto run = RunProgram(HostProgram(), args);
    const bool odmowa = std::string(c.arguments).find("PRL:FILTR") != std::string::npos &&
                        std::string(c.arguments).find("--variant 5900301") != std::string::npos;
    if (odmowa) {
      EXPECT_EQ(run.exitCode, 1);
      EXPECT_NE(run.err.find("Przy włączonym wariancie magazynu \"Wszystkie\""), std::string::npos) << run.err;
      EXPECT_FALSE(std::filesystem::exists(pdf));
      continue;
    }
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::string tekst = kvtest::PdfText(pdf);
    EXPECT_NE(tekst.find(args[1] == "12" ? "Rejestr dokumentów magazynowych" : "Rejestr dokumentów handlowych"),
              std::string::npos)
        << tekst.substr(0, 400);
    EXPECT_NE(tekst.find("PODSUMOWANIE"), std::string::npos);
    EXPECT_NE(tekst.find("dnia 01.07.2024"), std::string::npos);
  }

  // The menu's register of MG in the trace: the service issue and the MW to KR.
  const auto slad = dir.file("slad.txt");
  const auto run = RunProgram(HostProgram(), {"run", "12", "--db", db, "--set", "PRL:KONTEKST=REJ_DOK", "--from",
                                              "2024-01-01", "--to", "2024-06-30", "--trace", slad.string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_TRUE(std::filesystem::exists(slad));
  const auto p = RunProgram("/bin/cat", {slad.string()});
  EXPECT_NE(p.out.find("Magazyn Kraków"), std::string::npos);
  EXPECT_NE(p.out.find("MG  (Magazyn główny)"), std::string::npos);
}

}  // namespace
