// The variant editor of the bank transfer form (reports 112 and 117): its nine keys written in their
// key order under their names and read back unchanged, the pre-printed form's options shown only
// while that box is ticked, the ordering party's line chosen for 117 only, and the window's place
// kept under the editor's name.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "demo_fixture.h"
#include "platform/classes/ini_class.h"
#include "frame/variant_dispatch.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/window.h"
#include "platform/sulrun/variants.h"

namespace {

using kv::automation::Script;
using kv::runtime::Window;
using Keys = std::vector<std::string>;
using Values = std::map<std::string, std::string>;

const Keys kKeys = {"DrukujNaOryginale", "IBAN",          "Margines górny", "Margines boczny", "ZnakiWypelnienia",
                    "RachunkiwKratkach", "OdstepOdcinkow", "DrukujKontoZlec", "UkryjDate"};

// What shows only on the bank's pre-printed form.
const std::vector<const char*> kPrePrinted = {"?PROMPTODSTEPODCINKOW", "?PAR:ODSTEPODCINKOW", "?STRINGMM3",
                                              "?PAR:RACHUNKIWKRATKACH"};

class TransferEditor : public kvlaunch::DemoWindowsFixture {
 protected:
  void TearDown() override {
    kv::sulrun::SetParameterWriteObserver(nullptr);
    DemoFixture::TearDown();
  }
  static Values Read(double report, double id) {
    kv::sulrun::INICJUJWARIANT(report, id);
    Values v;
    for (const auto& k : kKeys) v[k] = kv::sulrun::WARTOSCPARAMETRU(k);
    return v;
  }
  // The editor run through the dispatcher as the launch window runs it; `written` gets the keys in
  // the order written.
  static std::string Edit(double report, double& id, const std::string& name, Keys* written = nullptr) {
    if (written)
      kv::sulrun::SetParameterWriteObserver(
          [written](std::string_view key, std::string_view) { written->push_back(std::string(key)); });
    const std::string result = kv::VN_WARIANTY(report, id, name).clip();
    kv::sulrun::SetParameterWriteObserver(nullptr);
    return result;
  }
  // Whether the pre-printed form's options show, one for each.
  static std::vector<bool> PrePrintedShown(Window& w) {
    std::vector<bool> out;
    for (const char* c : kPrePrinted) out.push_back(w[c].Visible());
    return out;
  }
};

TEST_F(TransferEditor, TheNineKeysInTheirOrderUnderTheirNamesAndBackUnchanged) {
  const Values stored = {{"DrukujNaOryginale", "1"}, {"IBAN", "1"},           {"Margines górny", "12"},
                         {"Margines boczny", "-7"},  {"ZnakiWypelnienia", "1"}, {"RachunkiwKratkach", "1"},
                         {"OdstepOdcinkow", "-3"},   {"DrukujKontoZlec", "1"},  {"UkryjDate", "1"}};
  double id = StoreVariant(117, "Blankiet", stored);
  ASSERT_GT(id, 0);
  Script script;
  Values shown;
  script.OnWindow("Przelew_War")
      .Inspect([&](Window& w) {
        for (const char* c : {"?PAR:MARGINESGORNY", "?PAR:MARGINESBOCZNY", "?PAR:ODSTEPODCINKOW", "?PAR:DRUKUJKONTOZLEC"})
          shown[c] = w[c].GetValue().toText();
      })
      .Press("?BUTTON2");
  Keys written;
  EXPECT_EQ(Edit(117, id, "Blankiet", &written), "Blankiet");
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  EXPECT_EQ(kv::kelda::GLOBALRESPONSE, 1);
  EXPECT_EQ(shown, (Values{{"?PAR:MARGINESGORNY", "12"},
                           {"?PAR:MARGINESBOCZNY", "-7"},
                           {"?PAR:ODSTEPODCINKOW", "-3"},
                           {"?PAR:DRUKUJKONTOZLEC", "1"}}));
  EXPECT_EQ(written, kKeys);
  EXPECT_EQ(Read(117, id), stored);

  // A new variant: every key written, as 0, and its id given back; the window's place kept under
  // the editor's name.
  Script fresh;
  fresh.OnWindow("Przelew_War").Type("?NAZWAWARIANTU", "Nowy").Press("?BUTTON2");
  double nowy = 0;
  written.clear();
  EXPECT_EQ(Edit(112, nowy, "", &written), "Nowy");
  ASSERT_TRUE(fresh.Failures().empty()) << fresh.Failures()[0];
  EXPECT_GT(nowy, 0);
  EXPECT_EQ(written, kKeys);
  for (const auto& [k, v] : Read(112, nowy)) EXPECT_EQ(v, "0") << k;
  kv::classes::INIClass ini;
  ini.Init(kv::kelda::GLO.PATH_INI.clip());
  EXPECT_TRUE(ini.FetchPlacement("Przelew_War").has_value());
}

TEST_F(TransferEditor, ThePrePrintedFormsOptionsShowWhileItsBoxIsTicked) {
  struct Case {
    std::string naOryginale;
    bool shownAtOpening;
  };
  for (const Case& c : {Case{"0", false}, Case{"1", true}}) {
    SCOPED_TRACE(c.naOryginale);
    double id = StoreVariant(112, "Widok " + c.naOryginale, {{"DrukujNaOryginale", c.naOryginale}, {"OdstepOdcinkow", "-3"}});
    Script script;
    std::vector<std::vector<bool>> shown;
    auto look = [&](Window& w) { shown.push_back(PrePrintedShown(w)); };
    script.OnWindow("Przelew_War")
        .Inspect(look)
        .Press("?PAR:DRUKUJNAORYGINALE")
        .Inspect(look)
        .Press("?PAR:DRUKUJNAORYGINALE")
        .Inspect(look)
        .Press("?BUTTON2");
    Edit(112, id, "Widok " + c.naOryginale);
    ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
    const std::vector<bool> yes(kPrePrinted.size(), c.shownAtOpening), no(kPrePrinted.size(), !c.shownAtOpening);
    EXPECT_EQ(shown, (std::vector<std::vector<bool>>{yes, no, yes}));
    // Hidden options keep their values: the spacing is written as it was.
    const Values after = Read(112, id);
    EXPECT_EQ(after.at("DrukujNaOryginale"), c.naOryginale);
    EXPECT_EQ(after.at("OdstepOdcinkow"), "-3");
  }
}

TEST_F(TransferEditor, TheOrderingPartysLineIsChosenForReport117Only) {
  for (double report : {112.0, 117.0}) {
    double id = StoreVariant(report, "Słownie", {{"DrukujKontoZlec", "0"}});
    Script script;
    std::map<std::string, bool> enabled;
    script.OnWindow("Przelew_War")
        .Inspect([&](Window& w) {
          for (const char* c : {"?PAR:DRUKUJKONTOZLEC", "?PAR:DRUKUJKONTOZLEC:0", "?PAR:DRUKUJKONTOZLEC:1"})
            enabled[c] = w[c].Enabled();
        })
        .Press("?BUTTON2");
    Edit(report, id, "Słownie");
    ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
    EXPECT_EQ(enabled.at("?PAR:DRUKUJKONTOZLEC"), report == 117) << report;
  }
  // On 117 "słownie" is chosen and stored as 1.
  double id = StoreVariant(117, "Wybór", {{"DrukujKontoZlec", "0"}});
  Script script;
  script.OnWindow("Przelew_War").Choose("?PAR:DRUKUJKONTOZLEC", "słownie").Press("?BUTTON2");
  Edit(117, id, "Wybór");
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  EXPECT_EQ(Read(117, id).at("DrukujKontoZlec"), "1");
}

}  // namespace
