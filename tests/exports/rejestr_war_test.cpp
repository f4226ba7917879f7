// The variant editor of report 25 (RejestrDoWimera_War) through KT_WARIANTY: the display names
// looked up at loading, every key saved in its order and read back, the enabling rules, the three
// checks, and a new variant's id handed back to the caller.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "frame/variant_dispatch.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/window.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/variants.h"
#include "support/demo_database.h"

namespace {

using kv::automation::Script;
using kv::runtime::Window;
using Keys = std::vector<std::string>;
using Values = std::map<std::string, std::string>;

// The sequence matters as well as the names: the first test compares the editor's writes with this
// list as a whole. A key added to the editor needs its place here, and Read then covers it too.
const Keys kKeys = {"ZapytajOKontrahenta", "ZapytajOGrupe", "Dostawca", "IdKontrahenta", "IdGrupy",
                    "Magazyny", "ZapytajOMagazyn", "IdMagazynu", "KOREKTY", "RodzajDokumentu"};

class RejestrWar : public kvtest::DemoDatabase {
 protected:
  // The observer that Edit installs holds a pointer to a vector local to a test. Edit removes it
  // itself, but an exception out of the editor would skip that, and the next write would go to a
  // dead vector.
  void TearDown() override {
    kv::sulrun::SetParameterWriteObserver(nullptr);
    DemoDatabase::TearDown();
  }
  // Seeds a variant without opening the editor: start from id 0, write the values, then save under
  // id 0 to get a new id. A key left out of `values` is not written, which is how EnablingRules
  // stores just three.
  static double Stored(const std::string& name, const Values& values) {
    kv::sulrun::INICJUJWARIANT(25, 0);
    for (const auto& [k, v] : values) kv::sulrun::ZAPISZWARTOSCPARAMETRU(k, v);
    return kv::sulrun::ZAPISZWARIANT(25, 0, name, "");
  }
  // Initialises the variant again by its id before reading, so that the result stands for what was
  // saved under that id and not for values left over from the editor. The map has an entry for
  // each of the ten keys.
  static Values Read(double id) {
    kv::sulrun::INICJUJWARIANT(25, id);
    Values v;
    for (const auto& k : kKeys) v[k] = kv::sulrun::WARTOSCPARAMETRU(k);
    return v;
  }
  // `id` goes by reference because the editor may change it. The observer is in place just around
  // the editor call, so writes made by Stored before it are not counted.
  static std::string Edit(double& id, const std::string& name, Keys* written = nullptr) {
    if (written)
      kv::sulrun::SetParameterWriteObserver([written](std::string_view key, std::string_view) {
        // The key arrives as a view, so it is copied before the callback returns.
        written->push_back(std::string(key));
      });
    const std::string result = kv::KT_WARIANTY(25, id, name).clip();
    kv::sulrun::SetParameterWriteObserver(nullptr);
    return result;
  }
};

TEST_F(RejestrWar, LoadsNamesSavesEveryKeyInOrderAndReadsBack) {
  // The ten values make a full set, since Read gives back ten entries and the maps are compared
  // whole. Contractor 2500001 and warehouse 1 have names to find, while group 0 has none.
  const Values stored = {{"ZapytajOKontrahenta", "0"}, {"ZapytajOGrupe", "0"}, {"Dostawca", "1"},
                         {"IdKontrahenta", "2500001"}, {"IdGrupy", "0"},       {"Magazyny", "2"},
                         {"ZapytajOMagazyn", "1"},     {"IdMagazynu", "1"},    {"KOREKTY", "1"},
                         {"RodzajDokumentu", "1"}};
  double id = Stored("Zakupy Wisły", stored);
  ASSERT_GT(id, 0);
  // Read from the database, so the expected warehouse name follows the demo data.
  const std::string magazyn = Value("select NAZWA from MAGAZYN where ID_MAGAZYNU=1");
  Script script;
  std::map<std::string, std::string> shown;
  script.OnWindow("RejestrDoWimera_War")
      .Inspect([&](Window& w) {
        // The texts are copied out while the window is open and before the save button is pressed;
        // they are checked after the editor has returned.
        for (const char* c : {"?NAZWAKONTRAHENTA", "?NAZWAMAGAZYNU", "?NAZWAGRUPY"}) shown[c] = w[c].Text();
      })
      .Press("?BUTTON2");
  Keys written;
  EXPECT_EQ(Edit(id, "Zakupy Wisły", &written), "Zakupy Wisły");
  // The script plays out inside the editor call, so its failures can be read after it and not
  // before. The index [0] is evaluated just when the assertion fails, when the list has an entry.
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  EXPECT_EQ(kv::kelda::GLOBALRESPONSE, 1);
  EXPECT_EQ(shown["?NAZWAKONTRAHENTA"], "Wisła");
  EXPECT_EQ(shown["?NAZWAMAGAZYNU"], magazyn);
  EXPECT_EQ(shown["?NAZWAGRUPY"], "");
  // Compares whole vectors: a key that is missing, written twice or out of order fails here.
  EXPECT_EQ(written, kKeys);
  EXPECT_EQ(Read(id), stored);
}

// The rules of the options: what each enables, and what choosing another contractor option clears.
TEST_F(RejestrWar, EnablingRules) {
  // Starts from a group variant: Dostawca 2 with group 1 chosen, so that the test can see the
  // group cleared later.
  double id = Stored("Klasyfikacja", {{"Dostawca", "2"}, {"IdGrupy", "1"}, {"Magazyny", "0"}});
  ASSERT_GT(id, 0);
  struct Stan {
    bool kontrahent, pytajKontrahent, grupa, pytajGrupe, magazyn, pytajMagazyn;
  };
  std::vector<Stan> stany;
  // Each Inspect step appends one snapshot when the script reaches it, so the position in `stany`
  // is the step number.
  auto stan = [&](Window& w) {
    stany.push_back({w["?WYBIERZKONTRAHENTA"].Enabled(), w["?PAR:ZAPYTAJOKONTRAHENTA"].Enabled(),
                     w["?WYBIERZGRUPE"].Enabled(), w["?PAR:ZAPYTAJOGRUPE"].Enabled(), w["?NAZWAMAGAZYNU"].Enabled(),
                     w["?PAR:ZAPYTAJOMAGAZYN"].Enabled()});
  };
  Script script;
  script.OnWindow("RejestrDoWimera_War")
      .Inspect(stan)
      .PressAny("?PAR:DOSTAWCA:1")
      .Inspect(stan)
      .PressAny("?PAR:MAGAZYNY:2")
      .Inspect(stan)
      .PressAny("?PAR:DOSTAWCA:0")
      .PressAny("?PAR:MAGAZYNY:1")
      .Inspect(stan)
      .Press("?BUTTON2");
  Edit(id, "Klasyfikacja");
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  ASSERT_EQ(stany.size(), 4u);
  // Row by row: Dostawca 2 enables the group pair; Dostawca 1 moves that to the contractor pair;
  // Magazyny 2 adds the warehouse pair; Dostawca 0 with Magazyny 1 disables all six.
  const std::vector<std::vector<bool>> oczekiwane = {{false, false, true, true, false, false},
                                                     {true, true, false, false, false, false},
                                                     {true, true, false, false, true, true},
                                                     {false, false, false, false, false, false}};
  for (std::size_t i = 0; i < stany.size(); ++i) {
    const Stan& s = stany[i];
    // The extra parentheses keep the commas inside the braces from being taken as separators of
    // the macro's arguments.
    EXPECT_EQ((std::vector<bool>{s.kontrahent, s.pytajKontrahent, s.grupa, s.pytajGrupe, s.magazyn, s.pytajMagazyn}),
              oczekiwane[i])
        << "krok " << i;
  }
  const Values v = Read(id);
  // IdGrupy was stored as 1 and comes back as 0, so leaving the group option cleared the choice
  // and the save kept that.
  EXPECT_EQ(v.at("Dostawca"), "0");
  EXPECT_EQ(v.at("IdGrupy"), "0");
  EXPECT_EQ(v.at("Magazyny"), "1");
}

// Each check refuses the save, says why and keeps the window; the cancel then writes nothing.
TEST_F(RejestrWar, ChecksRefuseTheSave) {
  struct Przypadek {
    const char* radio;
    const char* ostrzezenie;
  };
  // Each option needs something picked to go with it, and a variant started from id 0 has nothing
  // picked yet.
  for (const Przypadek& p : std::vector<Przypadek>{{"?PAR:DOSTAWCA:1", "Proszę wybrać kontrahenta."},
                                                    {"?PAR:DOSTAWCA:3", "Proszę wybrać grupę, klasyfikację kontrahenta."},
                                                    {"?PAR:MAGAZYNY:2", "Proszę wybrać magazyn."}}) {
    Script script;
    // Pressing Cancel after the refused save works just because the window is still open; had the
    // save closed it, that step would fail the script.
    script.AnswerMessage(p.ostrzezenie, "OK");
    script.OnWindow("RejestrDoWimera_War")
        .Type("?NAZWAWARIANTU", "Nowy")
        .PressAny(p.radio)
        .Press("?BUTTON2")
        .Press("?CANCEL");
    Keys written;
    double id = 0;
    Edit(id, "", &written);
    ASSERT_TRUE(script.Failures().empty()) << p.radio << ": " << script.Failures()[0];
    // The response is 2 for a cancelled edit, against 1 after the save in the first test.
    EXPECT_EQ(kv::kelda::GLOBALRESPONSE, 2) << p.radio;
    EXPECT_TRUE(written.empty()) << p.radio;
    EXPECT_EQ(id, 0) << p.radio;
  }
}

// A new variant: its id comes back to the caller, so a second save stores the same variant.
TEST_F(RejestrWar, NewVariantIdHandedBack) {
  Script script;
  // The editor opens with an empty name, so one is typed. Magazyny 1 is the warehouse option that
  // needs no warehouse picked, and the save passes.
  script.OnWindow("RejestrDoWimera_War").Type("?NAZWAWARIANTU", "Wszystkie magazyny").PressAny("?PAR:MAGAZYNY:1").Press(
      "?BUTTON2");
  // Zero asks for a new variant; the editor replaces it through the reference.
  double id = 0;
  EXPECT_EQ(Edit(id, ""), "Wszystkie magazyny");
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  EXPECT_GT(id, 0);
  EXPECT_EQ(Read(id).at("Magazyny"), "1");
}

}  // namespace
