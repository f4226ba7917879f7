// The variant editor pattern: a variant's options loaded by key, shown, checked and saved again.
#include <gtest/gtest.h>

#include "demo_fixture.h"
#include "cashbank/kpkw_war.h"
#include "frame/variant_editor.h"
#include "kelda/tables.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/window.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/variants.h"
#include "window_fixture.h"

namespace {

using kv::automation::Script;
using kv::runtime::Window;

// The control names here have to match those bound in TestWar's constructor. A radio button's
// value is what gets stored, not its place: the second button stores 5.
constexpr const char* kLayout = R"(
window TestWar "Edycja wariantu" at=(0,0,240,150) font=("MS Sans Serif",8)
  prompt "Nazwa wariantu" at=(6,6,60,10)
  entry ?NAZWAWARIANTU at=(70,4,160,12) picture=@s50
  sheet ?SHEET1 at=(4,20,232,100)
    tab "&1) Dane podstawowe"
      check ?PAR:DRUKUJLOGO "Drukuj logo firmy" at=(10,40,120,10)
      spin ?PAR:MARGINES at=(10,54,40,12) picture=n3 range=(0,99)
      entry ?PAR:SORTOWANIE at=(10,70,120,12) picture=@s30
      option ?PAR:TRYB "Tryb" at=(140,36,90,40)
        radio "Zwykły" at=(144,46,80,10) value=0
        radio "Szczegółowy" at=(144,58,80,10) value=5
    tab "&2) Pola dodatkowe"
      list ?LISTAPOL noheader at=(10,40,200,70) columns=(("Pole",0))
  button ?BUTTON2 "Zatwierdź" default at=(120,128,50,14) key=F10
  button ?CANCEL "Anuluj" cancel at=(180,128,50,14)
)";

// A number other than 110, so that the key TestWar limits to report 110 stays out of use.
constexpr double kReport = 111;

// A small editor with one key of each sort: plain, with a default text, limited to one report, and
// a selection of extra fields.
class TestWar : public kv::VariantEditorWindow {
 public:
  TestWar(double report, double& id, std::string_view name)
      : kv::VariantEditorWindow({.procedure = "Test_War", .module = "testwar", .layout = "TestWar"}, report, id,
                                name) {
    // The bindings are made in the constructor's body, when the members below already hold their
    // initial values.
    Key("DrukujLogo", DRUKUJLOGO, "?PAR:DRUKUJLOGO");
    Key("Margines górny", MARGINES, "?PAR:MARGINES");
    // The last argument replaces an empty value: a variant stored with "" shows "wg porządku
    // dodawania" and is saved with that text.
    Key("Sortowanie", SORTOWANIE, "?PAR:SORTOWANIE", 0, "wg porządku dodawania");
    Key("Tryb", TRYB, "?PAR:TRYB");
    // This key has no control and belongs to report 110 alone; under 111 it stays out of loading
    // and saving.
    Key("TylkoDla110", TYLKO110, {}, 110);
    ExtraFields("PolaDodatkowe", POLADODATKOWE, "?LISTAPOL", "Dokument_finansowy");
  }
  std::uint8_t DRUKUJLOGO = 0;
  std::int32_t MARGINES = 0;
  kv::CString<31> SORTOWANIE;
  std::uint8_t TRYB = 0;
  std::uint8_t TYLKO110 = 0;
  // One character for each field position, ten in all: "101" and seven spaces means that positions
  // 1 and 3 are ticked.
  kv::String<10> POLADODATKOWE;
  bool refuse = false;

 protected:
  // Returning false stops the save and leaves the window open, so the script can still press
  // ?CANCEL afterwards.
  bool Checks() override {
    if (!refuse) return true;
    kv::sulrun::MSG_OSTRZEZENIE("Proszę wybrać magazyn!");
    return false;
  }
};

class VariantEditor : public kvlaunch::DemoWindowsFixture {
 protected:
  static void SetUpTestSuite() {
    DemoWindowsFixture::SetUpTestSuite();
    // The module name has to equal the .module given in TestWar's constructor, or the window
    // wouldn't find its layout. It is written once for the whole suite, after the base has set up
    // windows_.
    windows_->Layout("testwar", kLayout);
  }
  void SetUp() override {
    DemoFixture::SetUp();
    auto& fields = kv::kelda::KOL_KLASYFIKATOROW();
    fields.clear();
    auto field = [&](const char* table, int position, const char* name, int active) {
      kv::kelda::KlasyfikatorPola f;
      f.TABELA = table;
      f.POZYCJA = position;
      f.NAZWA = name;
      f.AKTYWNY = static_cast<std::uint8_t>(active);
      fields.push_back(f);
    };
    // Of these four, one is inactive and one belongs to another table, so the list shows Projekt
    // and Dział. Row 2 of the list is therefore position 3, which tells a row number from a
    // position.
    field("Dokument_finansowy", 1, "Projekt", 1);
    field("Dokument_finansowy", 2, "Nieaktywne", 0);
    field("Dokument_finansowy", 3, "Dział", 1);
    field("Dokument_handlowy", 4, "Obce", 1);
  }

  // A variant stored straight through the run-time library.
  static double StoredVariant(const std::string& name, std::initializer_list<std::pair<const char*, const char*>> keys) {
    // The order matters: start an empty variant, set its values, then save under id 0 to get a new
    // id. The run-time library keeps the values of the variant in hand, so tests call
    // INICJUJWARIANT again before reading any back.
    kv::sulrun::INICJUJWARIANT(kReport, 0);
    for (const auto& [k, v] : keys) kv::sulrun::ZAPISZWARTOSCPARAMETRU(k, v);
    return kv::sulrun::ZAPISZWARIANT(kReport, 0, name, "");
  }

};

TEST_F(VariantEditor, OpensTheVariantsOptionsAndSavesThemByKey) {
  // "001" ticks position 3 only, and the empty "Sortowanie" brings in the default text.
  const double id = StoredVariant("Edytowany", {{"DrukujLogo", "1"}, {"Margines górny", "12"}, {"Tryb", "5"},
                                                {"PolaDodatkowe", "001"}, {"Sortowanie", ""}});
  ASSERT_GT(id, 0);
  Script script;
  double variant = id;
  std::string shownSort;
  std::vector<std::vector<std::string>> rows;
  bool logoChecked = false;
  // The steps run in the order written, so Inspect sees the loaded values before anything is
  // typed.
  script.OnWindow("Test_War")
      .Inspect([&](Window& w) {
        shownSort = w["?PAR:SORTOWANIE"].Text();
        logoChecked = w["?PAR:DRUKUJLOGO"].Checked();
        for (const auto& r : w["?LISTAPOL"].Rows()) rows.push_back({r.cells[0].text, std::to_string(r.cells[0].icon)});
      })
      .Type("?PAR:MARGINES", "25")
      .Choose("?SHEET1", 2)
      .Choose("?LISTAPOL", 1)
      .Key("Space")
      .Type("?NAZWAWARIANTU", "Po zmianie")
      .Press("?BUTTON2");
  const std::string name = kv::RunVariantEditorWindow<TestWar>(kReport, variant, "Edytowany");
  // A failed script step is reported first, with its text, as the later checks would only show its
  // consequences.
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  EXPECT_EQ(name, "Po zmianie");
  EXPECT_EQ(kv::kelda::GLOBALRESPONSE, 1);
  EXPECT_EQ(variant, id);
  EXPECT_TRUE(logoChecked);
  EXPECT_EQ(shownSort, "wg porządku dodawania");
  // The active extra fields of the table, ticked by their position in the selection.
  EXPECT_EQ(rows, (std::vector<std::vector<std::string>>{{"Projekt", "1"}, {"Dział", "2"}}));

  kv::sulrun::INICJUJWARIANT(kReport, id);
  EXPECT_EQ(kv::sulrun::WARTOSCPARAMETRU("Margines górny"), "25");
  EXPECT_EQ(kv::sulrun::WARTOSCPARAMETRU("DrukujLogo"), "1");
  EXPECT_EQ(kv::sulrun::WARTOSCPARAMETRU("Tryb"), "5");
  EXPECT_EQ(kv::sulrun::WARTOSCPARAMETRU("Sortowanie"), "wg porządku dodawania");
  // Position 1 ticked, the rest as stored, padded to ten.
  EXPECT_EQ(kv::sulrun::WARTOSCPARAMETRU("PolaDodatkowe"), "101       ");
  // A key of another report number is neither read nor written.
  EXPECT_EQ(kv::sulrun::WARTOSCPARAMETRU("TylkoDla110"), "");
  // The id is a double and is cast first, because std::to_string would write 12 as "12.000000",
  // which is no match for an id in the statement.
  EXPECT_EQ(Value("select NAZWA from WARIANT where ID_WARIANTU=" + std::to_string(static_cast<long long>(id))),
            "Po zmianie");
}

TEST_F(VariantEditor, ANewVariantStartsEmptyAndGivesItsIdBack) {
  // The values of this variant are the last ones set before the window opens; the new variant has
  // to show 0 and not "abc".
  StoredVariant("Ma liczbę", {{"Margines górny", "abc"}});
  Script script;
  double variant = 0;
  std::string margin, selection;
  script.OnWindow("Test_War")
      .Inspect([&](Window& w) { margin = w["?PAR:MARGINES"].Text(); })
      .Type("?NAZWAWARIANTU", "Nowy wariant")
      .Choose("?SHEET1", 2)
      .Pick("?LISTAPOL", 2)
      .Key("Space")
      .Press("?BUTTON2");
  const std::string name = kv::RunVariantEditorWindow<TestWar>(kReport, variant, "");
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  EXPECT_EQ(name, "Nowy wariant");
  EXPECT_GT(variant, 0);
  kv::sulrun::INICJUJWARIANT(kReport, variant);
  // Row 2 is position 3. With no stored selection the unticked places stay blank, whereas a stored
  // "001" keeps its zeros.
  EXPECT_EQ(kv::sulrun::WARTOSCPARAMETRU("PolaDodatkowe"), "  1       ");
  EXPECT_EQ(kv::sulrun::WARTOSCPARAMETRU("Margines górny"), "0");
  EXPECT_EQ(margin, "0");
}

// The clash is found although the names differ in the case of the first letter. The refusal leaves
// the window open with the focus on the name, so the second press saves from the same window.
TEST_F(VariantEditor, ADuplicateNameIsRefusedAndTheSameVariantIsSavedAfterTheFix) {
  StoredVariant("Zajęta nazwa", {});
  const double id = StoredVariant("Do zmiany", {});
  Script script;
  script.AnswerMessage("", "OK").Always();
  double variant = id;
  bool stillOpen = false;
  script.OnWindow("Test_War")
      .Type("?NAZWAWARIANTU", "zajęta nazwa")
      .Press("?BUTTON2")
      .Inspect([&](Window& w) { stillOpen = w.IsOpen() && w.At(w.Focus())->Label() == "?NAZWAWARIANTU"; })
      .Type("?NAZWAWARIANTU", "Inna nazwa")
      .Press("?BUTTON2");
  const std::string name = kv::RunVariantEditorWindow<TestWar>(kReport, variant, "Do zmiany");
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(name, "Inna nazwa");
  EXPECT_EQ(variant, id);  // saved again as the same variant, not as a new one
  // One row under the new name, together with the unchanged id, rules out a second variant left by
  // the refused attempt.
  EXPECT_EQ(Value("select count(*) from WARIANT where ID_RAPORTU=111 and NAZWA='Inna nazwa'"), "1");
  EXPECT_EQ(Value("select NAZWA from WARIANT where ID_WARIANTU=" + std::to_string(static_cast<long long>(id))),
            "Inna nazwa");
  bool warned = false;
  // The log holds windows as well as messages, hence the test on the kind.
  for (const auto& shown : script.Log())
    if (shown.kind == kv::automation::Shown::Kind::Message) warned = true;
  EXPECT_TRUE(warned);
}

TEST_F(VariantEditor, AFailedCheckWritesNothingAndCancelSavesNothing) {
  const double id = StoredVariant("Sprawdzany", {{"Margines górny", "3"}});
  {
    // The inner block ends this script before the next one is made, so their steps for Test_War
    // don't mix.
    Script script;
    script.AnswerMessage("Proszę wybrać magazyn!", "OK");
    double variant = id;
    script.OnWindow("Test_War").Type("?PAR:MARGINES", "40").Press("?BUTTON2").Press("?CANCEL");
    // RunVariantEditorWindow builds the window itself from a type, so the flag has to be set by a
    // derived constructor.
    class Refusing : public TestWar {
     public:
      Refusing(double r, double& i, std::string_view n) : TestWar(r, i, n) { refuse = true; }
    };
    kv::RunVariantEditorWindow<Refusing>(kReport, variant, "Sprawdzany");
    EXPECT_TRUE(script.Failures().empty());
    EXPECT_EQ(kv::kelda::GLOBALRESPONSE, 2);
  }
  Script script;
  double variant = id;
  script.OnWindow("Test_War").Type("?NAZWAWARIANTU", "Zmieniona").Type("?PAR:MARGINES", "50").Press("?CANCEL");
  const std::string name = kv::RunVariantEditorWindow<TestWar>(kReport, variant, "Sprawdzany");
  // After a cancel the typed name is still returned, so a caller has to look at GLOBALRESPONSE,
  // here 2, to know that nothing was saved.
  EXPECT_EQ(name, "Zmieniona");
  EXPECT_EQ(kv::kelda::GLOBALRESPONSE, 2);
  kv::sulrun::INICJUJWARIANT(kReport, id);
  // Neither the 40 of the refused save nor the 50 of the cancelled one has replaced the stored 3.
  EXPECT_EQ(kv::sulrun::WARTOSCPARAMETRU("Margines górny"), "3");
  EXPECT_EQ(Value("select NAZWA from WARIANT where ID_WARIANTU=" + std::to_string(static_cast<long long>(id))),
            "Sprawdzany");
}

}  // namespace

namespace {

// The same round trip through the real voucher editor. BezPodpisow goes from 0 to 1, DrukujLogo
// keeps its stored 1, and DrukujWWalucie, absent from the stored variant, is written as "0".
TEST_F(VariantEditor, TheCashVoucherEditorSavesItsSixKeys) {
  const double id = StoredVariant("Kasa", {{"DrukujLogo", "1"}, {"BezPodpisow", "0"}});
  Script script;
  double variant = id;
  bool logo = false;
  script.OnWindow("KPKW_War")
      .Inspect([&](Window& w) { logo = w["?PAR:DRUKUJLOGO"].Checked(); })
      .Check("?PAR:DRUKUJPOZYCJEKPKW")
      .Check("?PAR:BEZPODPISOW")
      .Choose("?SHEET1", 2)
      .Choose("?LISTAPOL", 2)
      .Key("Space")
      .Key("F10");
  EXPECT_EQ(kv::KPKW_War(kReport, variant, "Kasa"), "Kasa");
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  EXPECT_TRUE(logo);
  EXPECT_EQ(kv::kelda::GLOBALRESPONSE, 1);
  kv::sulrun::INICJUJWARIANT(kReport, id);
  EXPECT_EQ(kv::sulrun::WARTOSCPARAMETRU("DrukujPozycjeKPKW"), "1");
  EXPECT_EQ(kv::sulrun::WARTOSCPARAMETRU("BezPodpisow"), "1");
  EXPECT_EQ(kv::sulrun::WARTOSCPARAMETRU("DrukujLogo"), "1");
  EXPECT_EQ(kv::sulrun::WARTOSCPARAMETRU("DrukujWWalucie"), "0");
  EXPECT_EQ(kv::sulrun::WARTOSCPARAMETRU("PolaDodatkowe"), "  1       ");
}

}  // namespace
