// The statement of cash and bank reports (118) and the register of financial operations (114) as
// the host program prints them: every command `kolvantera demo` lists for them writes its PDF
// through `kolvantera run`, and a host filter that is refused ends with exit 1 and no file.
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

// The words of a command line, a text in double quotes one word.
std::vector<std::string> Slowa(const std::string& linia) {
  std::vector<std::string> out;
  std::string w;
  // `jest` records that a word has begun, even one that is still empty: `a "" b` gives three
  // words, the middle one empty, while a run of blanks adds none. The quotes themselves are
  // dropped.
  bool cudzyslow = false, jest = false;
  for (char c : linia) {
    if (c == '"') {
      cudzyslow = !cudzyslow;
      jest = true;
    } else if (c == ' ' && !cudzyslow) {
      if (jest) out.push_back(w);
      w.clear();
      jest = false;
    } else {
      w += c;
      jest = true;
    }
  }
  if (jest) out.push_back(w);
  return out;
}

class HostZestawienie : public ::testing::Test {
 protected:
  void SetUp() override {
    db_ = dir_.file("demo.db").string();
    ASSERT_EQ(RunProgram(HostProgram(), {"db", "init", db_, "--demo", "--scale", "20"}).exitCode, 0);
  }
  // The command gets the test's own database and a fixed day after its own arguments, so the
  // result does not depend on the date the test runs.
  kvtest::ProgramResult Run(std::vector<std::string> args) {
    args.insert(args.end(), {"--db", db_, "--today", "2024-06-30"});
    return RunProgram(HostProgram(), args);
  }
  kvtest::TempDir dir_;
  std::string db_;
};

TEST_F(HostZestawienie, EveryListedCommandPrintsThroughRun) {
  const auto demo = RunProgram(HostProgram(), {"demo", "--db", db_});
  ASSERT_EQ(demo.exitCode, 0) << demo.err;
  std::istringstream lines(demo.out);
  std::string linia;
  bool sekcja = false;
  int n = 0;
  while (std::getline(lines, linia)) {
    // An unindented line opens or closes the section, and an empty or indented one leaves it as it
    // is, so commands listed under other headings are not run.
    if (linia.rfind("Zestawienie raportów kasowych i bankowych (raport 118)", 0) == 0) sekcja = true;
    else if (!linia.empty() && linia[0] != ' ') sekcja = false;
    if (!sekcja || linia.rfind("  kolvantera run ", 0) != 0) continue;
    SCOPED_TRACE(linia);
    std::vector<std::string> args;
    // substr(13) drops the two blanks and "kolvantera ", so args[0] is "run" and args[1] the
    // report number. PLIK is left out and the real path pushed last, which works only while PLIK
    // is the last word of a listed command.
    for (const auto& w : Slowa(linia.substr(13)))
      if (w != "PLIK") args.push_back(w);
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
  // Without this count the test would also pass if the heading changed and no command was run at
  // all.
  EXPECT_EQ(n, 5);

  // The filter goes on with a second statement after its condition. Since a refused run must leave
  // no file, the register's refusal below can check the same path.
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
