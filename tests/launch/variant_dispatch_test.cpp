// The variant editor dispatchers: which editor a report number opens and how it gets the id.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "demo_fixture.h"
#include "frame/variant_dispatch.h"
#include "kelda/tables.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/report/printer.h"
#include "platform/sulrun/variants.h"
#include "window_fixture.h"

namespace {

using kv::automation::Script;
using kv::VariantIdPassing;

// Numbers 0 to 501 are looked up in each table against that table's own map, so the test fails
// both when a listed number has no row and when an unlisted one has a row. Number 13, for example,
// is in none of the maps and has to give a null row. A new table row needs its entry here too.
TEST(VariantEditorTables, EveryNumberFindsItsEditor) {
  using P = VariantIdPassing;
  struct Expected {
    const char* editor;
    P passing;
  };
  // Several numbers may share one editor: 1, 23, 48 and 65 all open FakturaVAT_War. In this table
  // 7, 12 and 19 are the numbers whose editor takes the id by value.
  const std::map<int, Expected> kt = {
      {1, {"FakturaVAT_War", P::ByAddress}},        {2, {"WZk_War", P::ByAddress}},
      {3, {"WZ_War", P::ByAddress}},                {4, {"PZ_War", P::ByAddress}},
      {5, {"Paragon_War", P::ByAddress}},           {6, {"PrzychSum_War", P::ByAddress}},
      {7, {"RozchSum_War", P::ByValue}},            {8, {"ZestIloscWart_War", P::ByAddress}},
      {9, {"RejestrZakupu_War", P::ByAddress}},     {10, {"RejestrSprzedazy_War", P::ByAddress}},
      {11, {"NajlepsiOdbiorcy_War", P::ByAddress}}, {12, {"WykazDokMag_War", P::ByValue}},
      {14, {"FakturaVATKor_War", P::ByAddress}},    {15, {"WZ_War", P::ByAddress}},
      {16, {"PZ_War", P::ByAddress}},               {17, {"Wyniki_War", P::ByAddress}},
      {18, {"PrzychSum_War", P::ByAddress}},        {19, {"RozchSum_War", P::ByValue}},
      {20, {"ZestIloscWart_War", P::ByAddress}},    {21, {"StanMagazynu_War", P::ByAddress}},
      {22, {"Zwroty_Rap", P::ByAddress}},           {23, {"FakturaVAT_War", P::ByAddress}},
      {24, {"ZestawDokMag_War", P::ByAddress}},     {25, {"RejestrDoWimera_War", P::ByAddress}},
      {26, {"ZlecenieProdukcyjne_War", P::ByAddress}}, {34, {"RejestrDoRAKSA_War", P::ByAddress}},
      {45, {"FakturaVAT_RR_War", P::ByAddress}},    {46, {"FakturaVAT_RR_Kor_War", P::ByAddress}},
      {47, {"WZ_ZbiorczeWar", P::ByAddress}},       {48, {"FakturaVAT_War", P::ByAddress}},
      {49, {"FakturaVATKor_War", P::ByAddress}},    {50, {"AnalizaPlynnosci_War", P::ByAddress}},
      {52, {"NajlepsiOdbiorcy_War", P::ByAddress}}, {53, {"PZ_War", P::ByAddress}},
      {54, {"RO_War", P::ByAddress}},               {56, {"WZ_War", P::ByAddress}},
      {57, {"PZ_War", P::ByAddress}},               {58, {"PZ_War", P::ByAddress}},
      {59, {"PrzychSum_War", P::ByAddress}},        {60, {"WykazFak_RR_War", P::ByAddress}},
      {61, {"FakturaVATmarza_War", P::ByAddress}},  {62, {"FakturaVATmarzaKor_War", P::ByAddress}},
      {65, {"FakturaVAT_War", P::ByAddress}},       {66, {"FakturaVATKor_War", P::ByAddress}},
  };
  const std::map<int, Expected> vn = {
      {101, {"Nota_War", P::ByAddress}},       {102, {"Wezwanie_War", P::ByAddress}},
      {104, {"SaldaRozliczWariantOkno", P::ByAddress}}, {107, {"SaldaRozliczWariantOkno", P::ByAddress}},
      {110, {"KPKW_War", P::ByAddress}},       {111, {"KPKW_War", P::ByAddress}},
      {112, {"Przelew_War", P::ByAddress}},    {117, {"Przelew_War", P::ByAddress}},
      {115, {"RapKasBank_War", P::ByAddress}}, {116, {"RapKasBank_War", P::ByAddress}},
      {121, {"Remanent_War", P::ByAddress}},   {122, {"Remanent_War", P::ByAddress}},
      {123, {"Remanent_War", P::ByAddress}},   {152, {"Ranking_War", P::ByAddress}},
      {153, {"Obrot_Pracownika_War", P::ByAddress}}, {154, {"ListaKontrahentow_War", P::ByAddress}},
      {190, {"Przecena_War", P::ByAddress}},   {490, {"SerwisZlecenie_War", P::ByAddress}},
      {491, {"SerwisZlecenie_War", P::ByAddress}},
  };
  const std::map<int, Expected> zd = {
      {203, {"ProFormaWariantOkno", P::ByAddress}},
      {205, {"ProFormaWariantOkno", P::ByAddress}},
      {210, {"RaportKontroliSystemu_War", P::ByAddress}},
  };
  // Each table is paired with its own map, so a row put in the wrong table, say 101 among the KT
  // rows, fails as an unexpected number.
  const std::pair<const std::vector<kv::VariantEditorRow>*, const std::map<int, Expected>*> tables[] = {
      {&kv::KtVariantEditors(), &kt}, {&kv::VnVariantEditors(), &vn}, {&kv::ZdVariantEditors(), &zd}};
  for (const auto& [table, expected] : tables) {
    // The upper bound lies beyond 491, the greatest number in the maps. A row numbered above 501
    // would need a higher bound to be checked.
    for (int n = 0; n <= 501; ++n) {
      const kv::VariantEditorRow* row = kv::FindVariantEditorRow(*table, n);
      auto it = expected->find(n);
      if (it == expected->end()) {
        EXPECT_EQ(row, nullptr) << n;
        continue;
      }
      // A missing row ends the test here, since the next lines read through the pointer.
      ASSERT_NE(row, nullptr) << n;
      // The names are compared as text; equal literals in two source files need not have the same
      // address.
      EXPECT_STREQ(row->editor, it->second.editor) << n;
      EXPECT_EQ(row->passing, it->second.passing) << n;
    }
  }
}

// Editors of the tests, each recording how it was called, saving as variant 777 named "Zapisany".
struct Call {
  double report = 0;
  double id = 0;
  std::string name;
};
// The list is shared by all tests of the process, which is why SetUp empties it before each one.
std::vector<Call>& Calls() {
  static std::vector<Call> calls;
  return calls;
}
// The incoming id is recorded before 777 overwrites it, so Calls() shows what the dispatcher
// passed and the caller's variable shows what came back. The name is copied because a string_view
// doesn't own its text.
std::string RecordingEditor(double report, double& id, std::string_view name) {
  Calls().push_back({report, id, std::string(name)});
  // Whether 777 reaches the caller depends on how the dispatcher passed the id: number 5 brings it
  // back, number 19 leaves the caller's 0.
  id = 777;
  kv::kelda::GLOBALRESPONSE = 1;
  return "Zapisany";
}
class VariantDispatch : public kvlaunch::DemoFixture {
 protected:
  void SetUp() override {
    DemoFixture::SetUp();
    Calls().clear();
    for (const char* name : {"RozchSum_War", "Paragon_War", "Przecena_War", "RankingTowarow_War"})
      standIns_.push_back(std::make_unique<kv::VariantEditorStandIn>(name, RecordingEditor));
  }
  void TearDown() override {
    standIns_.clear();
    DemoFixture::TearDown();
  }
  std::vector<std::unique_ptr<kv::VariantEditorStandIn>> standIns_;
};

// The caller gives only a report number and an id; the name the editor receives has to come from
// the stored variant.
TEST_F(VariantDispatch, TheVariantIsLookedUpAndItsNameGivenToTheEditor) {
  kv::sulrun::INICJUJWARIANT(5, 0);
  // Saving under id 0 stores a new variant and returns its id, which the rest of the test depends
  // on.
  const double id = kv::sulrun::ZAPISZWARIANT(5, 0, "Paragon próbny", "");
  ASSERT_GT(id, 0);
  double variant = id;
  EXPECT_EQ(kv::EDYCJAWARIANTU(5, variant), "Zapisany");
  ASSERT_EQ(Calls().size(), 1u);
  EXPECT_EQ(Calls()[0].name, "Paragon próbny");
  EXPECT_EQ(Calls()[0].id, id);
  EXPECT_EQ(variant, 777);  // by address: the saved id comes back
}

// Id 123456 has no stored variant, so the editor receives 0 and an empty name instead of the stale
// id.
TEST_F(VariantDispatch, AVariantThatIsGoneOpensTheEditorForANewOne) {
  double variant = 123456;
  kv::EDYCJAWARIANTU(5, variant);
  ASSERT_EQ(Calls().size(), 1u);
  EXPECT_EQ(Calls()[0].id, 0);
  EXPECT_EQ(Calls()[0].name, "");
}

// The saved name is returned either way, but with 19 and 310 the caller's variable stays 0. Number
// 190 starts from the same 0 and ends at 777, which shows that the difference lies in the passing
// and not in the editor.
TEST_F(VariantDispatch, AnEditorTakingTheIdByValueLeavesTheCallersId) {
  double variant = 0;
  EXPECT_EQ(kv::EDYCJAWARIANTU(19, variant), "Zapisany");
  EXPECT_EQ(variant, 0);
  double ranking = 0;
  EXPECT_EQ(kv::EDYCJAWARIANTU(310, ranking), "Zapisany");
  EXPECT_EQ(ranking, 0);
  double vn = 0;
  EXPECT_EQ(kv::EDYCJAWARIANTU(190, vn), "Zapisany");
  EXPECT_EQ(vn, 777);
}

// The empty answers differ: KT_WARIANTY gives "", SL_WARIANTY fifty spaces, so a caller can't test
// both by comparing with "". The log stays empty too: an unknown number gives no warning, unlike
// 210 below.
TEST_F(VariantDispatch, NumbersWithoutAnEditorOpenNothing) {
  Script script;
  double variant = 0;
  EXPECT_EQ(kv::KT_WARIANTY(13, variant, "x"), "");
  EXPECT_EQ(kv::SL_WARIANTY(305, variant, "x"), std::string(50, ' '));
  kv::kelda::GLOBALRESPONSE = 2;
  EXPECT_EQ(kv::EDYCJAWARIANTU(450, variant), "");
  EXPECT_TRUE(Calls().empty());
  EXPECT_TRUE(script.Log().empty());
}

TEST_F(VariantDispatch, AnEditorNotBuiltYetWarnsAndCountsAsCancelled) {
  Script script;
  double variant = 0;
  // Starting from 1 proves that the 2 checked below was set by this call.
  kv::kelda::GLOBALRESPONSE = 1;
  EXPECT_EQ(kv::EDYCJAWARIANTU(210, variant), "");
  EXPECT_EQ(kv::kelda::GLOBALRESPONSE, 2);
  ASSERT_EQ(script.Log().size(), 1u);
  EXPECT_NE(script.Log()[0].text.find("RaportKontroliSystemu_War"), std::string::npos);
  EXPECT_NE(script.Log()[0].text.find("210"), std::string::npos);
}

TEST_F(VariantDispatch, TheCashVoucherEditorOpensForItsNumbers) {
  kvlaunch::TestWindows windows;
  Script script;
  script.OnWindow("KPKW_War").Press("?CANCEL");
  double variant = 12;
  EXPECT_EQ(kv::EDYCJAWARIANTU(110, variant), "");
  EXPECT_TRUE(script.Failures().empty());
  bool opened = false;
  // The log may hold other entries, so one match anywhere in it is enough.
  for (const auto& s : script.Log()) opened = opened || s.procedure == "KPKW_War";
  EXPECT_TRUE(opened);
}

TEST(DefaultPrinter, TheCurrentPrintersName) {
  kv::report::CurrentPrinter().device = "Biuro-HP";
  EXPECT_EQ(kv::DRUKARKADOMYSLNA(), "Biuro-HP");
  // The current printer is global state; clearing the name keeps it from later tests.
  kv::report::CurrentPrinter().device = "";
}

}  // namespace
