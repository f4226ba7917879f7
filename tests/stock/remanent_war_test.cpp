// The variant editor of the stock-taking printouts under automation: an empty variant's defaults,
// the keys written in their order with StanPrzedPo for report 123 only, the controls of report 123
// disabled for 121 and 122 (a stored "bezcen" opened and saved as "netto"), the choices of 123
// saved, a refused name and a cancel.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "frame/variant_dispatch.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/window.h"
#include "support/variant_editor_test.h"

namespace kv {
namespace {

using automation::Script;
using runtime::Window;

// Runs the variant editor window under a script and compares what it shows, which keys it writes
// and what stays stored. Each test sets up a Script for the window first and then calls EdytujVN,
// which runs VN_WARIANTY and gathers the writes in zapisy. Values on the screen are read inside
// Inspect callbacks, while the window is open, and checked after the editor has returned. The
// script's own failures are asserted before anything else, since a step that did not run would
// make the later comparisons meaningless.
class RemanentWar : public kvtest::VariantEditorTest {
 protected:
  // Runs the editor through VN_WARIANTY, recording the keys written.
  String<50> EdytujVN(double raport, double& id, const std::string& nazwa) {
    // Drops the writes of an earlier run, so that a test calling the editor in a loop compares one
    // run at a time.
    zapisy.clear();
    // The observer gets views, so key and value are copied into strings that outlive the call.
    sulrun::SetParameterWriteObserver([this](std::string_view k, std::string_view v) {
      zapisy.emplace_back(std::string(k), std::string(v));
    });
    String<50> wynik = VN_WARIANTY(raport, id, nazwa);
    // The observer holds this; left installed, it would go on recording later writes and could
    // outlive the fixture.
    sulrun::SetParameterWriteObserver(nullptr);
    return wynik;
  }
};

// Serves 122 as well as 121. The order counts, because the list is compared as a vector with the
// keys as written.
const std::vector<std::string> kKlucze121 = {"Ceny",         "Identyfikator",  "ZakupuSprzedazy", "StanyPo0",
                                             "StanyPoRozne", "ZerujStanPrzed", "DrukujNazweCd"};
// Differs from the list above by StanPrzedPo alone, which stands between ZerujStanPrzed and
// DrukujNazweCd, not at the end.
const std::vector<std::string> kKlucze123 = {"Ceny",           "Identyfikator", "ZakupuSprzedazy", "StanyPo0",
                                             "StanyPoRozne",   "ZerujStanPrzed", "StanPrzedPo",
                                             "DrukujNazweCd"};

TEST_F(RemanentWar, AnEmptyVariantOpensWithTheDefaultsAndWritesItsKeysInOrder) {
  struct Przypadek {
    double raport;
    const std::vector<std::string>* klucze;
    // One flag covers both controls tied to report 123: the StanPrzedPo field and the "bezcen"
    // choice of prices.
    bool stanyWlaczone;
  };
  for (const Przypadek& p : {Przypadek{121, &kKlucze121, false}, Przypadek{122, &kKlucze121, false},
                             Przypadek{123, &kKlucze123, true}}) {
    SCOPED_TRACE(p.raport);
    Script script;
    std::map<std::string, std::string> pokazane;
    bool stany = false, bezCen = false;
    script.OnWindow("Remanent_War")
        .Inspect([&](Window& w) {
          for (const char* c : {"?PAR:CENY", "?PAR:ZAKUPUSPRZEDAZY", "?PAR:IDENTYFIKATOR", "?PAR:STANPRZEDPO",
                                "?PAR:ZERUJSTANPRZED", "?PAR:DRUKUJNAZWECD", "?PAR:STANYPO0", "?PAR:STANYPOROZNE"})
            pokazane[c] = w[c].GetValue().toText();
          stany = w["?PAR:STANPRZEDPO"].Enabled();
          bezCen = w["?PAR:CENY:bezcen"].Enabled();
        })
        .Type("?NAZWAWARIANTU", "Spis " + std::to_string(static_cast<int>(p.raport)))
        .Press("?BUTTON2");
    // An id of 0 with an empty name opens a new variant; the editor puts the saved variant's id
    // into the same variable, hence the check for a value above 0.
    double id = 0;
    EdytujVN(p.raport, id, "");
    ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
    EXPECT_EQ(kelda::GLOBALRESPONSE, 1);
    EXPECT_GT(id, 0);
    // The same map holds for all three reports: StanPrzedPo shows "0" for 121 and 122 too,
    // although it is disabled there and not written.
    EXPECT_EQ(pokazane, (std::map<std::string, std::string>{{"?PAR:CENY", "netto"},
                                                            {"?PAR:ZAKUPUSPRZEDAZY", "zakupu"},
                                                            {"?PAR:IDENTYFIKATOR", "brak"},
                                                            {"?PAR:STANPRZEDPO", "0"},
                                                            {"?PAR:ZERUJSTANPRZED", "0"},
                                                            {"?PAR:DRUKUJNAZWECD", "0"},
                                                            {"?PAR:STANYPO0", "0"},
                                                            {"?PAR:STANYPOROZNE", "0"}}));
    EXPECT_EQ(stany, p.stanyWlaczone);
    EXPECT_EQ(bezCen, p.stanyWlaczone);
    EXPECT_EQ(Nazwy(), *p.klucze);
    EXPECT_EQ(zapisy[0].second, "netto");
    EXPECT_EQ(zapisy[1].second, "brak");
    EXPECT_EQ(zapisy[2].second, "zakupu");
  }
}

TEST_F(RemanentWar, TheSheetWithoutPricesBelongsToReport123) {
  // A variant of 121 holding the keys of the sheet (written before the editor knew the number):
  // shown and saved as "netto", StanPrzedPo neither read nor written.
  const double id = Zapisz(121, "Bez cen", {{"Ceny", "bezcen"}, {"StanPrzedPo", "1"}, {"Identyfikator", "kod kreskowy"}});
  ASSERT_GT(id, 0);
  {
    Script script;
    std::string ceny;
    script.OnWindow("Remanent_War").Inspect([&](Window& w) { ceny = w["?PAR:CENY"].GetValue().toText(); }).Press(
        "?BUTTON2");
    // The editor takes the id by reference, so it works on a copy and the original stays for the
    // comparison.
    double v = id;
    EdytujVN(121, v, "Bez cen");
    ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
    EXPECT_EQ(ceny, "netto");
    EXPECT_EQ(v, id);
    // Three keys were stored, yet saving writes the full list of seven for 121.
    EXPECT_EQ(Nazwy(), kKlucze121);
    // StanPrzedPo keeps its stored "1": saving overwrites the keys of its own report and does not
    // delete the others.
    EXPECT_EQ(Zapisane(121, id, {"Ceny", "StanPrzedPo", "Identyfikator"}),
              (std::map<std::string, std::string>{{"Ceny", "netto"}, {"StanPrzedPo", "1"},
                                                  {"Identyfikator", "kod kreskowy"}}));
  }
  // A variant of 123: the choices of the sheet are saved.
  {
    // Stored with "netto", so that the "bezcen" found later can come only from the scripted
    // choice.
    const double id123 = Zapisz(123, "Bez cen", {{"Ceny", "netto"}});
    Script script;
    script.OnWindow("Remanent_War")
        .Press("?PAR:CENY:bezcen")
        .Press("?PAR:STANPRZEDPO:0")
        .Press("?PAR:ZAKUPUSPRZEDAZY:sprzedaży")
        .Choose("?PAR:IDENTYFIKATOR", "plu")
        .Press("?PAR:STANYPO0:3")
        .Press("?PAR:STANYPOROZNE:2")
        .Check("?PAR:ZERUJSTANPRZED")
        .Check("?PAR:DRUKUJNAZWECD")
        .Press("?BUTTON2");
    double v = id123;
    EdytujVN(123, v, "Bez cen");
    ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
    // Compares names, values and order. The order is the editor's, not that of the clicks:
    // StanPrzedPo is pressed second but written seventh.
    EXPECT_EQ(zapisy, (Zapisy{{"Ceny", "bezcen"},
                              {"Identyfikator", "plu"},
                              {"ZakupuSprzedazy", "sprzedaży"},
                              {"StanyPo0", "3"},
                              {"StanyPoRozne", "2"},
                              {"ZerujStanPrzed", "1"},
                              {"StanPrzedPo", "0"},
                              {"DrukujNazweCd", "1"}}));
  }
}

TEST_F(RemanentWar, ARefusedNameKeepsTheWindowOpenAndCancelWritesNothing) {
  // "brutto" differs from the default "netto", so the last check would notice a cancel that stored
  // the defaults.
  const double id = Zapisz(122, "Inwentaryzacja", {{"Ceny", "brutto"}});
  Script script;
  bool naNazwie = false;
  // The Inspect step sits between the refused save and the cancel, the one moment at which the
  // open window and the focus on the name field can be seen.
  script.OnWindow("Remanent_War")
      .Type("?NAZWAWARIANTU", "")
      .Press("?BUTTON2")
      .Inspect([&](Window& w) { naNazwie = w.IsOpen() && w.Focus() == w.Number("?NAZWAWARIANTU"); })
      .Press("?CANCEL");
  double v = id;
  EdytujVN(122, v, "Inwentaryzacja");
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  // A cancel answers 2, where a completed save answers 1.
  EXPECT_EQ(kelda::GLOBALRESPONSE, 2);
  EXPECT_TRUE(naNazwie);
  EXPECT_EQ(v, id) << "a refused save keeps the caller's variant";
  EXPECT_EQ(Komunikaty(script), (std::vector<std::string>{"Proszę podać nazwę wariantu!"}));
  EXPECT_EQ(Parametr(122, id, "Ceny"), "brutto");
}

}  // namespace
}  // namespace kv
