// The variant editors of the invoice, the corrective invoice and the receipt: every key in its key
// order, read and written back unchanged, the report-number rules and the warning about the gap
// between seller and buyer.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "demo_fixture.h"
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

// Drives the three variant editors inside the test process: a Script prepared beforehand types and
// presses while KT_WARIANTY runs the window. Edit records the keys through a write observer, with
// a "!" for each message shown, and Read loads the stored values back. These lists are the
// reference for both completeness and order, since `written` is compared with them as a whole. A
// key added to an editor must be added here at the same place, and the counts of a new variant's
// keys changed with it.
const Keys kFakturaVatKeys = {
    "DrukujDM", "DrukujNaleznosci", "DrukujIKat", "DrukujPKW_SWW", "DrukujPracownika", "NapisKopiaOrg",
    "DrukujSpecZamKli", "DrukujSpecIlosci", "ZmianaSprzedawcyOdb", "DrukujIdKlienta", "DrukujKodyEgz", "Sortowanie",
    "KolumnaBold", "PolaDodatkowe", "PrzedPoPozycjach", "MarginesGorny", "MarginesBoczny", "DrukujOpisWyceny",
    "DrukujWage", "DrukujInfCeneNB", "DrukujUwagi", "BezPodpisow", "NrSeriiDataWaznosci", "PozycjeRozdzielajLinia",
    "UkryjRabat", "Podsumowanie2Fzal", "DrukujOpisPozycji", "DrukujDateDokFinFzal", "DataSprzedazyCiagla",
    "DrukujKGO", "NieDrukujNazwyCD", "KontoSwift", "SklejajNazInd", "DrukujZaliczki", "DlugoscNazwyTxt",
    "ZaliczkaZadatek", "DrukujKwoteRabatu", "OdstepSprzNab", "Certyfikat", "UkryjPlatnika", "DrukujGodzine",
    "DopisekWDT", "OpisKursuCenWal", "DrukujAkcyze", "NaleznosciKontrPlat", "PunktyProgLojal", "DrukujDokFin",
    "PunktyProgLojalBezWart", "DrukujKodKreskowy", "DrukujMomenty", "NieDrukujDatyDostawy",
    "DrukujFakturaDlaRachunku", "DrukujMarzaUrzedowa", "UkryjFormePlatnosci", "ZamienNapisPlatnik", "CentrujNumer"};

// Not the invoice's list with additions: the order differs too. Sortowanie, for one, follows
// UkryjRabat here but DrukujKodyEgz in the invoice.
const Keys kKorektaKeys = {
    "DrukujDM", "DrukujNaleznosci", "DrukujIKat", "DrukujPKW_SWW", "DrukujPracownika", "NapisKopiaOrg",
    "DrukujSpecZamKli", "DrukujSpecIlosci", "DrukujTylkoPozKor", "ZmianaSprzedawcyOdb", "DrukujIdKlienta",
    "DrukujKodyEgz", "KolumnaBold", "PolaDodatkowe", "PrzedPoPozycjach", "MarginesGorny", "MarginesBoczny",
    "DrukujUwagi", "BezPodpisow", "NrSeriiDataWaznosci", "PozycjeRozdzielajLinia", "UkryjRabat", "Sortowanie",
    "DrukujOpisPozycji", "DrukujDateDokFinFzal", "DataSprzedazyCiagla", "NieDrukujNazwyCD", "KontoSwift",
    "SklejajNazInd", "PozPrzedKorekta", "PozPoKorekcie", "DlugoscNazwyTxt", "ZaliczkaZadatek", "OdstepSprzNab",
    "Certyfikat", "UkryjPlatnika", "DrukujGodzine", "UkryjNrKorygowane", "DrukujAkcyze", "DrukujInfoKorZbiorcza",
    "DrukujProtokol", "DrukujKodKreskowy", "DrukujFakturaDlaRachunku", "UkryjFormePlatnosci",
    "UkryjKursDlaWalutowych", "ZamienNapisPlatnik", "CentrujNumer"};

const Keys kParagonKeys = {"DrukujVAT", "DrukujIndeks", "DrukujNabywce"};

// A value other than the default for every key, one that its control can show.
const Values kValues = {
    {"DrukujIKat", "2"},          {"DrukujPKW_SWW", "3"},     {"DrukujPracownika", "1"},
    {"DrukujSpecZamKli", "3"},    {"DrukujMomenty", "2"},     {"DrukujNaleznosci", "2"},
    {"PunktyProgLojal", "3"},     {"DrukujDokFin", "1"},      {"DrukujWage", "2"},
    {"KontoSwift", "2"},          {"DrukujKGO", "3"},         {"PrzedPoPozycjach", "1"},
    {"PozPrzedKorekta", "2"},     {"PozPoKorekcie", "1"},     {"UkryjNrKorygowane", "3"},
    {"DlugoscNazwyTxt", "40"},    {"OdstepSprzNab", "5"},     {"MarginesGorny", "12"},
    {"MarginesBoczny", "15"},     {"Sortowanie", "wg indeksu handlowego"}, {"KolumnaBold", "3"},
    {"PolaDodatkowe", "1010000000"}, {"DrukujVAT", "1"},      {"DrukujIndeks", "2"},
};

// Keys without an entry in kValues get "1", so DrukujDM gives "1" and DrukujIKat "2".
// ZaliczkaZadatek is the one key whose value depends on the editor. No value is the "0" a new
// variant gets, so a key that is lost or reset shows as a difference.
std::string ValueOf(const std::string& key, const std::string& editor) {
  if (key == "ZaliczkaZadatek") return editor == "FakturaVAT_War" ? "2" : "1";
  auto it = kValues.find(key);
  return it == kValues.end() ? "1" : it->second;
}

// Works on process-wide state: the list of extra fields, the write observer and the current
// variant. SetUp and TearDown keep what one test leaves there from reaching the next.
class InvoiceEditors : public kvlaunch::DemoWindowsFixture {
 protected:
  void SetUp() override {
    DemoFixture::SetUp();
    // A reference to the shared list, not a copy. It is cleared first so that exactly three fields
    // remain, which the three rows of ticks expected below rely on.
    auto& fields = kv::kelda::KOL_KLASYFIKATOROW();
    fields.clear();
    for (int position = 1; position <= 3; ++position) {
      kv::kelda::KlasyfikatorPola f;
      f.TABELA = "Dokument_handlowy";
      f.POZYCJA = position;
      f.NAZWA = "Pole " + std::to_string(position);
      f.AKTYWNY = 1;
      fields.push_back(f);
    }
  }
  void TearDown() override {
    // Edit removes its observer on a normal return. If an exception leaves Edit earlier, the
    // observer would still refer to locals that are gone, so it is removed here as well.
    kv::sulrun::SetParameterWriteObserver(nullptr);
    DemoFixture::TearDown();
  }

  static Values Read(double report, double id, const Keys& keys) {
    // The variant has to be loaded first: the lookups below take only a key and answer for the
    // variant loaded last. The result is a map, so comparing it says nothing about order;
    // `written` is there for that.
    kv::sulrun::INICJUJWARIANT(report, id);
    Values v;
    for (const auto& k : keys) v[k] = kv::sulrun::WARTOSCPARAMETRU(k);
    return v;
  }
  // Runs the report's editor through the dispatcher; `written` gets the keys in the order written,
  // "!" where a message was shown between two of them.
  static std::string Edit(double report, double& id, const std::string& name, Script& script, Keys* written) {
    // Counts the messages the script has logged so far; each comparison adds 0 or 1.
    auto messages = [&script] {
      std::size_t n = 0;
      for (const auto& s : script.Log()) n += s.kind == kv::automation::Shown::Kind::Message;
      return n;
    };
    // How many messages already have their "!" in `written`.
    std::size_t shown = 0;
    // Catches up with the log: with one message marked and two logged, `shown` goes from 1 to 2
    // and a single "!" is added. Called again with no new message, it adds nothing.
    auto marks = [&] {
      for (const std::size_t now = messages(); shown < now; ++shown) written->push_back("!");
    };
    // Callers that do not care about the order pass null, and then no observer is set.
    if (written)
      kv::sulrun::SetParameterWriteObserver([&](std::string_view key, std::string_view) {
        // The marks go in before the key, so a message shown since the previous write stands
        // between the two keys.
        marks();
        written->push_back(std::string(key));
      });
    // Returns when the scripted window has closed. The id is passed on by reference, so a new
    // variant's id reaches the caller.
    const std::string result = kv::KT_WARIANTY(report, id, name).clip();
    // The observer refers to locals of this call and must not outlive it.
    kv::sulrun::SetParameterWriteObserver(nullptr);
    // Picks up a message shown after the last key, when no further write would mark it. The
    // corrective invoice's warning comes there.
    if (written) marks();
    return result;
  }
};

TEST_F(InvoiceEditors, EveryKeyInItsKeyOrderAndBackUnchanged) {
  struct Case {
    const char* editor;
    double report;
    Keys keys;  // what the editor reads and writes for the number
  };
  Keys invoice1 = kFakturaVatKeys;
  // DrukujFakturaDlaRachunku belongs to report 23 but not to 1 or 65, which leaves 55 of the 56
  // keys. The key must stay in the full list, because erase needs an element that is found.
  invoice1.erase(std::find(invoice1.begin(), invoice1.end(), "DrukujFakturaDlaRachunku"));
  const Case cases[] = {
      {"FakturaVAT_War", 1, invoice1},        {"FakturaVAT_War", 23, kFakturaVatKeys},
      {"FakturaVAT_War", 65, invoice1},       {"FakturaVATKor_War", 14, kKorektaKeys},
      {"FakturaVATKor_War", 66, kKorektaKeys}, {"Paragon_War", 5, kParagonKeys},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.editor) + " " + std::to_string(static_cast<int>(c.report)));
    Values stored;
    for (const auto& k : c.keys) stored[k] = ValueOf(k, c.editor);
    double id = StoreVariant(c.report, std::string("Pełny ") + std::to_string(static_cast<int>(c.report)), stored);
    ASSERT_GT(id, 0);
    Script script;
    // The values stored for both kinds of invoice include the swap, ZmianaSprzedawcyOdb 1, and a
    // gap, OdstepSprzNab 5, so the warning appears and has to be answered.
    script.AnswerMessage("", "OK").Always();
    script.OnWindow(c.editor).Press("?BUTTON2");
    Keys written;
    Edit(c.report, id, "Pełny " + std::to_string(static_cast<int>(c.report)), script, &written);
    ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
    EXPECT_EQ(kv::kelda::GLOBALRESPONSE, 1);
    // Only the order of the keys matters here, so the message marks are taken out before
    // comparing.
    written.erase(std::remove(written.begin(), written.end(), "!"), written.end());
    EXPECT_EQ(written, c.keys);
    // Nothing was edited in the window, so each stored value must return as it was, including
    // those the editor shows only on another tab.
    EXPECT_EQ(Read(c.report, id, c.keys), stored);
  }
}

TEST_F(InvoiceEditors, ANewVariantWritesZeroForEveryKeyAndGivesItsIdBack) {
  struct Case {
    double report;
    const char* editor;
    // The number of keys written: 55 for report 1 and 56 for 23, which differ by
    // DrukujFakturaDlaRachunku, 47 for the correction and 3 for the receipt.
    std::size_t keys;
  } cases[] = {{1, "FakturaVAT_War", 55}, {23, "FakturaVAT_War", 56}, {14, "FakturaVATKor_War", 47},
               {5, "Paragon_War", 3}};
  for (const auto& c : cases) {
    Script script;
    script.OnWindow(c.editor).Type("?NAZWAWARIANTU", "Nowy " + std::to_string(static_cast<int>(c.report))).Press(
        "?BUTTON2");
    Keys written;
    // An id of 0 asks for a new variant; Edit puts the id it was stored under here.
    double id = 0;
    EXPECT_EQ(Edit(c.report, id, "", script, &written), "Nowy " + std::to_string(static_cast<int>(c.report)));
    ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
    EXPECT_GT(id, 0);
    EXPECT_EQ(written.size(), c.keys);
    // Reads back exactly the keys that were recorded, so a key new to an editor is checked without
    // being listed here.
    for (const auto& [k, v] : Read(c.report, id, written)) {
      // Two keys hold text, so their starting value is not "0": the sort order holds its first
      // label, and PolaDodatkowe ten blanks, as long as the "1010000000" used above.
      if (k == "Sortowanie") EXPECT_EQ(v, "wg porządku dodawania");
      else if (k == "PolaDodatkowe") EXPECT_EQ(v, std::string(10, ' '));
      else EXPECT_EQ(v, "0") << k;
    }
  }
}

TEST_F(InvoiceEditors, ControlsShowWhatTheVariantHolds) {
  double id = StoreVariant(5, "Bez VAT", {{"DrukujVAT", "1"}, {"DrukujIndeks", "2"}, {"DrukujNabywce", "1"}});
  Script script;
  std::map<std::string, std::string> shown;
  script.OnWindow("Paragon_War")
      .Inspect([&](Window& w) {
        // Controls can be read only while the window is open, so the values are copied out here
        // and compared after Edit returns.
        for (const char* c : {"?PAR:DRUKUJVAT", "?PAR:DRUKUJINDEKS", "?PAR:DRUKUJNABYWCE"})
          shown[c] = w[c].GetValue().toText();
      })
      .Press("?CANCEL");
  Edit(5, id, "Bez VAT", script, nullptr);
  EXPECT_EQ(shown, (std::map<std::string, std::string>{
                       {"?PAR:DRUKUJVAT", "1"}, {"?PAR:DRUKUJINDEKS", "2"}, {"?PAR:DRUKUJNABYWCE", "1"}}));
  // ?CANCEL closes the editor with response 2, where a save gives 1.
  EXPECT_EQ(kv::kelda::GLOBALRESPONSE, 2);

  // The invoice's: its radios, boxes, drop lists, the bold column's row on the second tab and the
  // extra fields ticked by position.
  id = StoreVariant(1, "Widok", {{"DrukujIKat", "2"}, {"UkryjRabat", "1"}, {"Sortowanie", ""}, {"ZaliczkaZadatek", "1"},
                           {"KolumnaBold", "3"}, {"PolaDodatkowe", "01"}});
  Script invoice;
  std::string sort, advance;
  int ikat = 0, bold = 0;
  bool discount = false, billHidden = false;
  std::vector<int> ticks;
  invoice.OnWindow("FakturaVAT_War")
      .Inspect([&](Window& w) {
        ikat = static_cast<int>(w["?PAR:DRUKUJIKAT"].GetValue().toInt());
        discount = w["?PAR:UKRYJRABAT"].Checked();
        sort = w["?PAR:SORTOWANIE"].GetValue().toText();
        advance = w["?PAR:ZALICZKAZADATEK"].GetValue().toText();
        billHidden = !w["?PAR:DRUKUJFAKTURADLARACHUNKU"].Visible();
        // The tick is the icon of a row's first cell: 1 for empty, 2 for ticked. With "01" stored
        // and three fields, the first row gets 1, the second 2, and the third, which has no
        // character of its own, 1.
        for (const auto& r : w["?LIST3"].Rows()) ticks.push_back(r.cells[0].icon);
      })
      .Choose("?SHEET1", 2)
      .Inspect([&](Window& w) { bold = w["?LISTABOLD"].Choice(); })
      .Press("?CANCEL");
  Edit(1, id, "Widok", invoice, nullptr);
  ASSERT_TRUE(invoice.Failures().empty()) << invoice.Failures()[0];
  EXPECT_EQ(ikat, 2);
  EXPECT_TRUE(discount);
  // An empty sort order was stored; the control shows the label a new variant starts with.
  EXPECT_EQ(sort, "wg porządku dodawania");
  EXPECT_EQ(advance, "1");
  // Report 1 hides the control of DrukujFakturaDlaRachunku, the key it does not write either.
  EXPECT_TRUE(billHidden);
  // The stored 3 is shown as row 4: the value counts from 0, the rows from 1.
  EXPECT_EQ(bold, 4);
  EXPECT_EQ(ticks, (std::vector<int>{1, 2, 1}));
}

TEST_F(InvoiceEditors, ReportNumberRules) {
  // 48: the boxes the intra-Community invoice does not print are cleared and disabled, and stored
  // as 0; the other keys are kept. 65 has no such rule.
  for (double report : {48.0, 65.0}) {
    double id = StoreVariant(report, "WNT", {{"NapisKopiaOrg", "1"}, {"ZmianaSprzedawcyOdb", "1"}, {"BezPodpisow", "1"},
                                       {"UkryjRabat", "1"}, {"KontoSwift", "2"}});
    Script script;
    std::map<std::string, bool> enabled;
    // Starts as the opposite of what 48 expects, so an inspection that never ran cannot pass
    // there.
    bool copyTicked = true;
    script.OnWindow("FakturaVAT_War")
        .Inspect([&](Window& w) {
          copyTicked = w["?PAR:DRUKUJKOPIAORG"].Checked();
          for (const char* c : {"?PAR:DRUKUJKOPIAORG", "?PAR:ZMIANASPRZEDAWCYODB", "?PAR:BEZPODPISOW", "?PAR:UKRYJRABAT",
                                "?PAR:DOPISEKWDT", "?PAR:OPISKURSUCENWAL", "?PAR:POZYCJEROZDZIELAJLINIA",
                                "?PAR:CENTRUJNUMER", "?PAR:DRUKUJAKCYZE", "?PAR:DRUKUJMARZAURZEDOWA",
                                "?PAR:ZAMIENNAPISPLATNIK", "?PAR:DRUKUJNALEZNOSCI", "?PAR:DRUKUJKGO", "?PAR:KONTOSWIFT"})
            enabled[c] = w[c].Enabled();
          // The counterexample: this box stays enabled for 48 too, which shows that the rule picks
          // controls and does not disable the whole window.
          enabled["?PAR:DRUKUJUWAGI"] = w["?PAR:DRUKUJUWAGI"].Enabled();
        })
        .Press("?BUTTON2");
    Edit(report, id, "WNT", script, nullptr);
    ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
    const bool wnt = report == 48;
    EXPECT_EQ(copyTicked, !wnt);
    // For 48 only ?PAR:DRUKUJUWAGI may be enabled among those collected; for 65 each of them must
    // be.
    for (const auto& [c, on] : enabled) EXPECT_EQ(on, !wnt || c == "?PAR:DRUKUJUWAGI") << report << " " << c;
    const Values after = Read(report, id, {"NapisKopiaOrg", "ZmianaSprzedawcyOdb", "BezPodpisow", "UkryjRabat", "KontoSwift"});
    // Disabled does not mean cleared. For 48 UkryjRabat and KontoSwift are disabled too, yet keep
    // 1 and 2, while NapisKopiaOrg, ZmianaSprzedawcyOdb and BezPodpisow drop to 0.
    EXPECT_EQ(after, (Values{{"NapisKopiaOrg", wnt ? "0" : "1"}, {"ZmianaSprzedawcyOdb", wnt ? "0" : "1"},
                             {"BezPodpisow", wnt ? "0" : "1"}, {"UkryjRabat", "1"}, {"KontoSwift", "2"}}));
  }
  // 49: the correction's discount box is disabled, its value kept; a key without a control travels
  // unchanged whatever is edited.
  double id = StoreVariant(49, "Korekta WNT", {{"UkryjRabat", "1"}, {"DrukujTylkoPozKor", "1"}});
  Script script;
  bool discountEnabled = true;
  script.OnWindow("FakturaVATKor_War")
      .Inspect([&](Window& w) { discountEnabled = w["?PAR:UKRYJRABAT"].Enabled(); })
      .Check("?PAR:DRUKUJUWAGI")
      .Press("?BUTTON2");
  Edit(49, id, "Korekta WNT", script, nullptr);
  EXPECT_FALSE(discountEnabled);
  // DrukujUwagi was ticked in the window, so its 1 proves that the save took place; the other two
  // values must survive that save.
  EXPECT_EQ(Read(49, id, {"UkryjRabat", "DrukujTylkoPozKor", "DrukujUwagi"}),
            (Values{{"UkryjRabat", "1"}, {"DrukujTylkoPozKor", "1"}, {"DrukujUwagi", "1"}}));
}

TEST_F(InvoiceEditors, TheSwapWithAGapIsWarnedOnceAndSaved) {
  struct Case {
    const char* editor;
    double report;
    const char* swap;
    const char* gap;
    Keys around;  // the keys written just before and after the warning ("" none)
  } cases[] = {
      {"FakturaVAT_War", 1, "1", "5", {"UkryjPlatnika", "!", "DrukujGodzine"}},
      {"FakturaVATKor_War", 14, "1", "5", {"CentrujNumer", "!"}},
      {"FakturaVAT_War", 1, "1", "0", {}},
      {"FakturaVAT_War", 1, "1", "-3", {}},
      {"FakturaVATKor_War", 14, "0", "5", {}},
  };
  // The warning needs both the swap switched on and a gap above zero: 1 with 5 warns, while 1 with
  // 0, 1 with -3 and 0 with 5 stay quiet.
  for (const auto& c : cases) {
    const std::string name = std::string("Zamiana ") + c.swap + " " + c.gap;
    SCOPED_TRACE(std::string(c.editor) + " " + name);
    double id = StoreVariant(c.report, name, {{"ZmianaSprzedawcyOdb", c.swap}, {"OdstepSprzNab", c.gap}});
    Script script;
    script.OnWindow(c.editor).Press("?BUTTON2");
    Keys written;
    Edit(c.report, id, name, script, &written);
    ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
    EXPECT_EQ(kv::kelda::GLOBALRESPONSE, 1);  // saved after the warning
    int warnings = 0;
    // Counts from the script's log, which holds the text as well, so the wording is checked
    // together with the number.
    for (const auto& s : script.Log())
      if (s.kind == kv::automation::Shown::Kind::Message) {
        ++warnings;
        EXPECT_EQ(s.text, "W przypadku zamiany Sprzedawcy z Nabywcą\nparametr odstępu w mm nie będzie miał\nwpływu na postać wydruku!");
      }
    EXPECT_EQ(warnings, c.around.empty() ? 0 : 1);
    if (c.around.empty()) continue;
    // The first mark shows where the warning fell among the writes: between UkryjPlatnika and
    // DrukujGodzine for the invoice, after the last key, CentrujNumer, for the correction. In the
    // second case nothing may follow the mark.
    const auto at = std::find(written.begin(), written.end(), "!");
    ASSERT_NE(at, written.end());
    EXPECT_EQ(*(at - 1), c.around[0]);
    if (c.around.size() > 2) EXPECT_EQ(*(at + 1), c.around[2]);
    else EXPECT_EQ(at + 1, written.end());
  }
}

TEST_F(InvoiceEditors, ARefusedNameKeepsTheEditorOpenAndTheKeysAreWrittenAgain) {
  // Takes the name for report 5, so that the first attempt to save under it is refused.
  StoreVariant(5, "Zajęty", {});
  Script script;
  script.AnswerMessage("", "OK").Always();
  // The first ?BUTTON2 is refused and the window stays open, so the later steps go on in the same
  // window: an option is changed, a free name is typed and the second press saves.
  script.OnWindow("Paragon_War")
      .Type("?NAZWAWARIANTU", "Zajęty")
      .Press("?BUTTON2")
      .PressAny("Bez podsumowania")
      .Type("?NAZWAWARIANTU", "Wolny")
      .Press("?BUTTON2");
  Keys written;
  double id = 0;
  EXPECT_EQ(Edit(5, id, "", script, &written), "Wolny");
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  written.erase(std::remove(written.begin(), written.end(), "!"), written.end());
  // The refused attempt had already written its three keys, and the second one writes them again
  // from the start, so the sequence appears twice.
  EXPECT_EQ(written, (Keys{"DrukujVAT", "DrukujIndeks", "DrukujNabywce", "DrukujVAT", "DrukujIndeks", "DrukujNabywce"}));
  // The option pressed between the two attempts is what was stored: DrukujVAT is 1, where an
  // untouched new variant has 0.
  EXPECT_EQ(Read(5, id, {"DrukujVAT"}), (Values{{"DrukujVAT", "1"}}));
}

}  // namespace
