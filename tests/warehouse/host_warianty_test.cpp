// The variant editors through the host program: `kolvantera window EDITOR N --variant V --press ...`
// saves the demo variant, and the printout or register it belongs to prints what was chosen; a
// warehouse chosen in the register's browse, and one left unchosen.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "db/demo/variant_editors_demo.h"
#include "support/temp_dir.h"
#include "warehouse/wydruk_magazynowy_test.h"

namespace {

using kvtest::HostProgram;
using kvtest::RunProgram;

// Reads the whole file, line ends included. A file that cannot be opened gives an empty string, so
// a text search in the result then finds nothing.
std::string Plik(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// One demo database is created for the whole suite and shared by its tests, so a variant saved by
// one test stays changed for those that run after it. Slad prints a report and returns its trace,
// and Okno drives an editor window. A test that compares printouts calls Slad, then Okno, then
// Slad again with the same arguments.
class HostWarianty : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new kvtest::TempDir;
    db_ = dir_->file("demo.db").string();
    ASSERT_EQ(RunProgram(HostProgram(), {"db", "init", db_, "--demo", "--scale", "20"}).exitCode, 0);
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  // The run's trace (`run` the arguments of `kolvantera run` after the report number).
  static std::string Slad(const std::vector<std::string>& run, const std::string& nazwa) {
    // `nazwa` names both the trace and the PDF, so runs to be compared need different names or the
    // second overwrites the first.
    const auto slad = dir_->file(nazwa + ".txt");
    std::vector<std::string> args = {"run"};
    args.insert(args.end(), run.begin(), run.end());
    // The day is fixed because the expected texts contain it, as in "Data i godzina wydruku:
    // 30.06.2024".
    args.insert(args.end(), {"--trace", slad.string(), "--pdf", dir_->file(nazwa + ".pdf").string(), "--db", db_,
                             "--today", "2024-06-30"});
    const auto r = RunProgram(HostProgram(), args);
    // EXPECT and not ASSERT: the fatal form returns without a value, which does not compile in a
    // function returning a string.
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    return Plik(slad);
  }
  // Takes the arguments by value, so adding --db leaves the caller's vector alone. The exit code
  // is left to the caller, since a refused save is expected to end with 1.
  static kvtest::ProgramResult Okno(std::vector<std::string> args) {
    args.insert(args.end(), {"--db", db_});
    return RunProgram(HostProgram(), args);
  }
  static kvtest::TempDir* dir_;
  static std::string db_;
};

kvtest::TempDir* HostWarianty::dir_ = nullptr;
std::string HostWarianty::db_;

TEST_F(HostWarianty, OneOptionSavedInEachEditorChangesWhatItsReportPrints) {
  struct Przypadek {
    const char* edytor;
    int raport;
    // Controls to press in order, except that "--type" makes the element after it a text to type.
    std::vector<std::string> nacisnij;
    std::vector<std::string> uruchom;  // after the report number
    std::vector<std::string> teraz;    // texts the trace holds after the change and not before
  };
  // The two registers are printed for a range of days instead of a document or a marked set.
  const std::vector<std::string> kwartal = {"--set", "PRL:KONTEKST=REJ_DOK", "--from", "2024-01-01", "--to",
                                            "2024-03-31"};
  // Joins two argument lists; the first is copied, so the table's own vectors stay as they are.
  auto z = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // Texts with escaped quotes match a whole printed text in the trace, not a part of one: "Magazyn
  // główny" in quotes is not found in "MG ( Magazyn główny )".
  const std::vector<Przypadek> przypadki = {
      {"WZ_War", 3, {"?PAR:WYCENA:3", "?PAR:DRUKUJGODZINE"}, {"--document", "3800001"},
       {"Data i godzina wydruku: 30.06.2024", "Wydrukowano w cenach: Wydruk bez cen"}},
      {"PZ_War", 53, {"?PAR:DRUKUJGODZINE"}, {"--document", "3900002"}, {"Data i godzina wydruku: 30.06.2024"}},
      {"WZk_War", 2, {"?PAR:DRUKUJGODZINE"}, {"--document", "3900010", "--set", "PRL:KONTEKST=KT_WZk"},
       {"Data i godzina wydruku: 30.06.2024"}},
      {"RO_War", 54, {"?PAR:DRUKUJGODZINE"}, {"--document", "5400001"}, {"\"Godzina\""}},
      {"WZ_ZbiorczeWar", 47, {"?PAR:DRUKUJGODZINE"},
       {"--mark", "4:4700101,4700102,4700103,4700104,5400101", "--set", "PRL:KONTEKST=KT_FV_S"}, {"\"Godzina\""}},
      {"PZ_War", 58, {"?PAR:DRUKUJGODZINE"}, {"--mark", "4:4700106,4700107,3900101", "--set", "PRL:KONTEKST=KT_FV_Z"},
       {"\"Godzina\""}},
      {"RejestrZakupu_War", 9, {"?PAR:MAGAZYNY:1"}, kwartal, {"Wszystkie magazyny"}},
      {"RejestrSprzedazy_War", 10, {"?WYBIERZMAGAZYN", "--type", "?LIST=Magazyn główny", "Wybierz"}, kwartal,
       {"\"Magazyn główny\""}},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.edytor + std::string(" ") + std::to_string(p.raport));
    const auto& demo = kv::productdb::DemoEditorVariants();
    // Takes the first demo variant of the report. The assertion after it must stay ahead of
    // `v->id`, as the end iterator cannot be dereferenced.
    const auto v = std::find_if(demo.begin(), demo.end(), [&](const auto& d) { return d.report == p.raport; });
    ASSERT_NE(v, demo.end());
    const std::string wariant = std::to_string(static_cast<long long>(v->id));
    // The same arguments serve both runs, so the variant saved in between is what makes the traces
    // differ. For report 3 they begin "3 --document 3800001 --variant".
    const std::vector<std::string> uruchom = z(z({std::to_string(p.raport)}, p.uruchom), {"--variant", wariant});
    // Has to run before the window below, which overwrites the variant in the shared database.
    const std::string przed = Slad(uruchom, "przed" + std::to_string(p.raport));

    std::vector<std::string> okno = {"window", p.edytor, std::to_string(p.raport), "--variant", wariant};
    for (std::size_t i = 0; i < p.nacisnij.size(); ++i) {
      if (p.nacisnij[i] == "--type") {
        // The inner ++i consumes the typed text so that it is not pressed as well; "--type"
        // therefore cannot be the last element. The row of report 10 becomes --press
        // ?WYBIERZMAGAZYN --type "?LIST=Magazyn główny" --press Wybierz.
        okno.insert(okno.end(), {"--type", p.nacisnij[++i]});
      } else {
        okno.insert(okno.end(), {"--press", p.nacisnij[i]});
      }
    }
    // The saving button comes last, after the options are set; without it the second trace would
    // show the old variant.
    okno.insert(okno.end(), {"--press", "?BUTTON2"});
    const auto r = Okno(okno);
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    // A completed save reports 1; the last test shows 2 for a cancel and for a refused save.
    EXPECT_NE(r.out.find("GLOBALRESPONSE=1"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("argument 2=" + wariant), std::string::npos) << r.out;

    const std::string po = Slad(uruchom, "po" + std::to_string(p.raport));
    for (const auto& t : p.teraz) {
      // The text must be missing at first, or finding it afterwards would prove nothing. A demo
      // variant that already had the option on would fail here.
      EXPECT_EQ(przed.find(t), std::string::npos) << t;
      EXPECT_NE(po.find(t), std::string::npos) << t;
    }
  }
}

TEST_F(HostWarianty, TheDemoListsEveryEditorVariantWithItsCommand) {
  const auto demo = RunProgram(HostProgram(), {"demo", "--db", db_});
  ASSERT_EQ(demo.exitCode, 0) << demo.err;
  // Looks for the command up to the variant id only, so whatever the list puts after it does not
  // matter.
  for (const auto& v : kv::productdb::DemoEditorVariants())
    EXPECT_NE(demo.out.find("kolvantera window " + std::string(v.editor) + " " +
                            std::to_string(static_cast<int>(v.report)) + " --variant " +
                            std::to_string(static_cast<long long>(v.id))),
              std::string::npos)
        << v.name;
}

TEST_F(HostWarianty, EveryEditorOpensAndIsPicturedOnItsVariant) {
  for (const auto& v : kv::productdb::DemoEditorVariants()) {
    SCOPED_TRACE(std::string(v.editor) + " " + std::to_string(static_cast<int>(v.report)));
    const auto png = dir_->file("okno" + std::to_string(static_cast<int>(v.report)) + ".png");
    // Nothing is pressed, so the variants are opened and pictured without a save.
    const auto r = Okno({"window", std::string(v.editor), std::to_string(static_cast<int>(v.report)), "--variant",
                         std::to_string(static_cast<long long>(v.id)), "--screenshot", png.string()});
    EXPECT_NE(r.out.find("wynik=" + std::string(v.name)), std::string::npos) << r.out << r.err;
    // Fatal, because file_size throws when the file is missing.
    ASSERT_TRUE(std::filesystem::exists(png));
    // A low floor that catches an empty or cut-off picture; what the picture shows is not
    // compared.
    EXPECT_GT(std::filesystem::file_size(png), 1000u);
  }
}

TEST_F(HostWarianty, AChosenWarehouseIsRequiredAndACancelChangesNothing) {
  // Chooses the single-warehouse option but picks no warehouse, so the save is refused with a
  // message, exit code 1 and response 2.
  auto r = Okno({"window", "RejestrSprzedazy_War", "10", "--press", "?PAR:MAGAZYNY:2", "--press", "?BUTTON2"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.out.find("Komunikat: Proszę wybrać magazyn."), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("GLOBALRESPONSE=2"), std::string::npos) << r.out;

  // 56 saves its purchase prices as 0; a cancel of 15 keeps the variant.
  const std::vector<std::string> run56 = {"56", "--document", "3800001", "--variant", "2800056"};
  // Taken before the windows below. The first test does not save a variant of report 56, so this
  // trace shows the demo's settings whatever the order of the tests.
  const std::string przed = Slad(run56, "p56");
  r = Okno({"window", "WZ_War", "15", "--variant", "2800015", "--press", "?PAR:WYCENA:3", "--press", "?CANCEL"});
  EXPECT_NE(r.out.find("GLOBALRESPONSE=2"), std::string::npos) << r.out;
  // Saves without touching an option: the save alone changes what report 56 prints.
  r = Okno({"window", "WZ_War", "56", "--variant", "2800056", "--press", "?BUTTON2"});
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  const std::string po = Slad(run56, "po56");
  // Confirms that the caption was there before, which gives its absence from the second trace a
  // meaning.
  EXPECT_NE(przed.find("Wydrukowano w cenach: Ceny rzeczywiste zakupu"), std::string::npos);
  EXPECT_EQ(po.find("Ceny rzeczywiste zakupu"), std::string::npos) << "the issue's own prices now";
  EXPECT_NE(przed, po);
}

}  // namespace
