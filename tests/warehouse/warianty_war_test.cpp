// The variant editors of the warehouse printouts under automation: a new variant of each editor and
// the keys it writes in their order, the demo's full variants saved back with the rules of their
// report numbers, the price basis and its check, the extra-field list, a cancel, bad input, and the
// export WZK_WAR through the C interface.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "db/demo/variant_editors_demo.h"
#include "frame/variant_dispatch.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/window.h"
#include "platform/sulrun/variants.h"
#include "support/variant_editor_test.h"
#include "support/loaded_library.h"

namespace kv {
namespace {

using automation::Script;
using runtime::Window;
using Klucze = std::vector<std::string>;

// The keys of each editor in the order they are saved.
const Klucze kWZ = {"Wycena", "Po_Pozycjach", "IdCeny", "DrukujOpisWyceny", "Lokalizacja", "DrukujSpecZamKli",
                    "DrukujSpecIlosci", "DrukujIndeks", "DrukujPracownika", "DrukujIdKlienta", "Identw2Linii",
                    "Sortowanie", "DrukujKodyEgz", "PolaDodatkowe", "PrzedPoPozycjach", "DrukujGodzine", "DrukujWage",
                    "DrukujPKW_SWW", "DrukujUwagi", "NrSeriiDataWaznosci", "PozycjeRozdzielajLinia", "DrukujWydano",
                    "Jednostki", "DrukujVat", "DlugoscNazwyTxt", "DrukujOpisPozycji", "NieDrukujNazwyCD",
                    "Margines górny", "Margines boczny", "Logo", "DrukujMiejsceDostawy", "DrukujKodKreskowy",
                    "BezPodsumowaniaWydano", "GrupujIdentycznePozycje"};
// Nazwy() is compared with this list as a whole, so a key moved, added or left out in the editor
// fails the test. It has no Po_Pozycjach, and the serial number and the expiry date are two keys
// here, where the WZ list has the single NrSeriiDataWaznosci.
const Klucze kPZ = {"Wycena", "IdCeny", "DrukujOpisWyceny", "Lokalizacja", "DrukujSpecZamKli", "DrukujSpecIlosci",
                    "DrukujIndeks", "DrukujPracownika", "DrukujIdKlienta", "Sortowanie", "DrukujKodyEgz",
                    "PolaDodatkowe", "PrzedPoPozycjach", "DrukujGodzine", "DrukujNrSerii", "DrukujDateWaznosci",
                    "DrukujPKW_SWW", "DrukujUwagi", "Identw2Linii", "PozycjeRozdzielajLinia", "DlugoscNazwyTxt",
                    "DrukujOpisPozycji", "NieDrukujNazwyCD", "DrukujVat", "Margines górny", "Margines boczny", "Logo",
                    "DrukujStan", "DrukujKodKreskowy", "DrukujDateVAT"};
// There is no Wycena or IdCeny in this editor; WJakichCenach takes their place. That is why the
// tests look for ?CENA before reading it and treat report 2 apart.
const Klucze kWZk = {"DrukujIndeks", "DrukujPracownika", "DrukujIdKlienta", "Sortowanie", "PolaDodatkowe",
                     "PrzedPoPozycjach", "DrukujGodzine", "DrukujNrSerii", "DrukujDateWaznosci", "Identw2Linii",
                     "WJakichCenach", "PozycjeRozdzielajLinia", "DlugoscNazwyTxt", "Margines górny",
                     "Margines boczny", "Logo", "DrukujUwagi", "Lokalizacja"};
// The same 23 keys, in the same order, as the WZ list up to Jednostki; a change to that common
// part of one list has to be weighed for the other.
const Klucze kRO = {"Wycena", "Po_Pozycjach", "IdCeny", "DrukujOpisWyceny", "Lokalizacja", "DrukujSpecZamKli",
                    "DrukujSpecIlosci", "DrukujIndeks", "DrukujPracownika", "DrukujIdKlienta", "Identw2Linii",
                    "Sortowanie", "DrukujKodyEgz", "PolaDodatkowe", "PrzedPoPozycjach", "DrukujGodzine", "DrukujWage",
                    "DrukujPKW_SWW", "DrukujUwagi", "NrSeriiDataWaznosci", "PozycjeRozdzielajLinia", "DrukujWydano",
                    "Jednostki"};
const Klucze kZbiorcze = {"Wycena", "Po_Pozycjach", "IdCeny", "DrukujOpisWyceny", "Lokalizacja", "DrukujSpecZamKli",
                          "DrukujSpecIlosci", "DrukujIndeks", "DrukujPracownika", "DrukujIdKlienta", "Identw2Linii",
                          "Sortowanie", "PolaDodatkowe", "PrzedPoPozycjach", "DrukujGodzine", "DrukujWage",
                          "NieDrukujNazwyCD", "PozycjeRozdzielajLinia"};

// `nazwa` serves twice: as the window the script waits for and as the value matched against a demo
// variant's `editor`. `klucze` points at one of the constants above, so the rows copy nothing.
struct Edytor {
  const char* nazwa;
  double raport;
  const Klucze* klucze;
};
// One report number stands for each editor here, though several numbers can open the same one (15
// and 56 also open WZ_War). Whoever starts from another number has to look the row up by name, not
// by `raport`.
const Edytor kEdytory[] = {{"WZ_War", 3, &kWZ},   {"PZ_War", 4, &kPZ},         {"WZk_War", 2, &kWZk},
                           {"RO_War", 54, &kRO}, {"WZ_ZbiorczeWar", 47, &kZbiorcze}};

class WariantyMagazynowe : public kvtest::VariantEditorTest {};

TEST_F(WariantyMagazynowe, ANewVariantOpensEmptyAndWritesEveryKeyInOrder) {
  for (const Edytor& e : kEdytory) {
    SCOPED_TRACE(e.nazwa);
    // The steps are queued before Edytuj opens the window and run while it is open. The variables
    // captured by reference are therefore filled during Edytuj and are to be read only after it.
    Script script;
    std::string sortowanie, wCenach;
    bool cenaWlaczona = false, bezCeny = false;
    std::vector<int> ikony;
    script.OnWindow(e.nazwa)
        .Inspect([&](Window& w) {
          sortowanie = w["?PAR:SORTOWANIE"].GetValue().toText();
          if (w.Find("?CENA")) {
            cenaWlaczona = w["?CENA"].Enabled();
            // Choice() counts from 1, and 0 means that no price is chosen.
            bezCeny = w["?CENA"].Choice() == 0;
          }
          if (w.Find("?PAR:WJAKICHCENACH")) wCenach = w["?PAR:WJAKICHCENACH"].GetValue().toText();
          for (const auto& r : w["?LISTAPOL"].Rows()) ikony.push_back(r.cells[0].icon);
        })
        .Type("?NAZWAWARIANTU", std::string("Nowy ") + e.nazwa)
        .Press("?BUTTON2");
    // An id of 0 asks for a new variant; the editor puts the id it was saved under back into the
    // same variable.
    double id = 0;
    EXPECT_EQ(Edytuj(e.raport, id, "").clip(), std::string("Nowy ") + e.nazwa);
    ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
    EXPECT_EQ(kelda::GLOBALRESPONSE, 1);
    EXPECT_GT(id, 0);
    EXPECT_EQ(Nazwy(), *e.klucze);
    // The collective printout, 47, is the one editor of the table that starts with sorting by
    // name.
    EXPECT_EQ(sortowanie, e.raport == 47 ? "wg nazwy" : "wg porządku dodawania");
    EXPECT_FALSE(cenaWlaczona);
    // WZk_War has no ?CENA, so `bezCeny` keeps its initial false there and can't be checked.
    if (e.raport != 2) EXPECT_TRUE(bezCeny);
    if (e.raport == 2) EXPECT_EQ(wCenach, "s");
    EXPECT_FALSE(ikony.empty());
    for (int i : ikony) EXPECT_EQ(i, 1);
    // `zapisy` holds the key and value pairs of the save. A new variant stores "0" for its keys
    // except four: the sort order as its displayed text, ten blanks for the ten extra-field
    // positions, "s" for the prices and an empty logo.
    for (const auto& [k, v] : zapisy) {
      if (k == "Sortowanie") EXPECT_EQ(v, sortowanie);
      else if (k == "PolaDodatkowe") EXPECT_EQ(v, std::string(10, ' '));
      else if (k == "WJakichCenach") EXPECT_EQ(v, "s");
      else if (k == "Logo") EXPECT_EQ(v, "");
      else EXPECT_EQ(v, "0") << k;
    }
  }
}

// Each demo variant is opened and saved without a change. The values read before the edit,
// corrected by the rules of the report number, must equal those read after it.
TEST_F(WariantyMagazynowe, AFullVariantIsSavedBackAsLoadedButForItsReportsRules) {
  for (const auto& d : productdb::DemoEditorVariants()) {
    // Reports 9 and 10 open the register editors, which have no row in kEdytory; the search below
    // would end without a match and its result could not be dereferenced.
    if (d.report == 9 || d.report == 10) continue;
    SCOPED_TRACE(std::to_string(static_cast<int>(d.report)));
    const Edytor& e = *std::find_if(std::begin(kEdytory), std::end(kEdytory),
                                    [&](const Edytor& x) { return d.editor == x.nazwa; });
    // Read before the editor runs, since the save overwrites the same variant. The result is a
    // copy, which the rules below then alter.
    auto oczekiwane = Zapisane(d.report, d.id, *e.klucze);
    for (const auto& [k, v] : oczekiwane) EXPECT_NE(v, "") << k << ": the demo variant holds every key";
    // What the report number changes.
    if (d.report == 15 || d.report == 16 || d.report == 47) oczekiwane["DrukujIdKlienta"] = "0";
    // Report 56 prints no prices, so the price basis, its split by positions and the price kind
    // all go back to 0. With Wycena at "0" the check of `cena` below then expects no chosen price.
    if (d.report == 56) oczekiwane["Wycena"] = oczekiwane["Po_Pozycjach"] = oczekiwane["IdCeny"] = "0";
    if (d.report == 58) {
      for (const char* k : {"DrukujIdKlienta", "DrukujUwagi", "DrukujDateVAT", "DrukujStan", "DrukujKodKreskowy",
                            "PrzedPoPozycjach"})
        oczekiwane[k] = "0";
      // Ten characters in all: a "0" for the first position and nine blanks, not the ten blanks of
      // a new variant.
      oczekiwane["PolaDodatkowe"] = "0" + std::string(9, ' ');
    }
    Script script;
    std::string cena;
    bool idKlientaWlaczony = true;
    std::map<std::string, bool> widoczne;
    int y0 = 0, y2 = 0;
    script.OnWindow(e.nazwa)
        .Inspect([&](Window& w) {
          // Choice() is one-based and Entries() zero-based, hence the subtraction: choice 2 reads
          // entry 1. With nothing chosen `cena` stays empty.
          if (w.Find("?CENA") && w["?CENA"].Choice() > 0) cena = w["?CENA"].Entries()[w["?CENA"].Choice() - 1];
          idKlientaWlaczony = w["?PAR:DRUKUJIDKLIENTA"].Enabled();
          // The editors differ in their controls, so each is looked up first. A control the window
          // lacks gets no entry, and the map reads false for it.
          for (const char* c : {"?PAR:WYCENA:1", "?PAR:PO_POZYCJACH", "?PAR:DRUKUJUWAGI", "?PAR:DRUKUJSTAN",
                                "?TABPOLA"})
            if (w.Find(c)) widoczne[c] = w[c].Visible() && w[c].Enabled();
          if (w.Find("?PAR:WYCENA:0")) y0 = w["?PAR:WYCENA:0"].Y();
          if (w.Find("?PAR:WYCENA:2")) y2 = w["?PAR:WYCENA:2"].Y();
        })
        .Press("?BUTTON2");
    double id = d.id;
    Edytuj(d.report, id, std::string(d.name));
    // Checked before the captured values, because a step that could not run leaves them at their
    // initial values and the later failures would mislead. The ASSERT ends the whole test, so the
    // reports after this one are not tried.
    ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
    EXPECT_EQ(id, d.id);
    EXPECT_EQ(Nazwy(), *e.klucze);
    // This compares the values by key; the order of writing is covered by Nazwy() above.
    EXPECT_EQ(Zapisane(d.report, d.id, *e.klucze), oczekiwane);
    if (d.report != 2) EXPECT_EQ(cena, oczekiwane["Wycena"] == "0" ? "" : "Hurtowa") << "IdCeny 2";
    EXPECT_EQ(idKlientaWlaczony, d.report != 15 && d.report != 16 && d.report != 47);
    if (d.report == 56) {
      EXPECT_FALSE(widoczne["?PAR:WYCENA:1"]);
      EXPECT_FALSE(widoczne["?PAR:PO_POZYCJACH"]);
      // The layout places it 20 units below the first option: it moves up by a quarter of that.
      EXPECT_EQ(y2 - y0, 15);
    }
    if (d.report == 58) {
      EXPECT_FALSE(widoczne["?PAR:DRUKUJUWAGI"]);
      EXPECT_FALSE(widoczne["?PAR:DRUKUJSTAN"]);
      EXPECT_FALSE(widoczne["?TABPOLA"]);
    }
    if (d.report == 4 || d.report == 53) EXPECT_TRUE(widoczne["?TABPOLA"]);
  }
}

// The steps build on one another. "Hurtowa" is chosen under basis 2, then basis 0 disables the
// list and clears the choice. Going back to basis 2 therefore finds no price, the first save is
// refused with the message and the focus goes to the list. Choosing "Detaliczna" lets the second
// save through.
TEST_F(WariantyMagazynowe, ThePriceKindBelongsToTheCataloguePriceAndIsAskedFor) {
  Script script;
  bool wlaczonaPrzy2 = false, wylaczonaPrzy0 = true, pustaPrzy0 = false, naLiscie = false;
  bool rozbijajPrzy1 = false, rozbijajPrzy2 = true;
  std::string podpisBez, podpisZ;
  std::vector<std::string> ceny;
  script.OnWindow("WZ_War")
      .PressAny("?PAR:WYCENA:2")
      .Inspect([&](Window& w) {
        wlaczonaPrzy2 = w["?CENA"].Enabled();
        ceny = w["?CENA"].Entries();
        rozbijajPrzy2 = w["?PAR:PO_POZYCJACH"].Enabled();
      })
      .Choose("?CENA", "Hurtowa")
      .PressAny("?PAR:WYCENA:0")
      .Inspect([&](Window& w) {
        wylaczonaPrzy0 = !w["?CENA"].Enabled();
        pustaPrzy0 = w["?CENA"].Choice() == 0;
      })
      .PressAny("?PAR:WYCENA:1")
      .Inspect([&](Window& w) {
        // Splitting by positions is open under basis 1 and closed under basis 2. Ticking it here
        // also changes the caption of the option from values to prices, which is why the text is
        // read once before the tick and once after.
        rozbijajPrzy1 = w["?PAR:PO_POZYCJACH"].Enabled();
        podpisBez = w["?PAR:WYCENA:1"].Text();
      })
      .Check("?PAR:PO_POZYCJACH")
      .Inspect([&](Window& w) { podpisZ = w["?PAR:WYCENA:1"].Text(); })
      .PressAny("?PAR:WYCENA:2")
      .Type("?NAZWAWARIANTU", "Z kartoteki")
      .Press("?BUTTON2")
      .Inspect([&](Window& w) { naLiscie = w.Focus() == w.Number("?CENA"); })
      .Choose("?CENA", "Detaliczna")
      .Press("?BUTTON2");
  script.AnswerMessage("Proszę wprowadzić cenę!", "OK");
  double id = 0;
  Edytuj(3, id, "");
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  // An ASSERT, because the next check builds a range of three entries from begin(), which a
  // shorter list would not have.
  ASSERT_GE(ceny.size(), 3u);  // the company's, in the order of their ids
  EXPECT_EQ(std::vector<std::string>(ceny.begin(), ceny.begin() + 3),
            (std::vector<std::string>{"Detaliczna", "Hurtowa", "Dla instalatorów"}));
  EXPECT_TRUE(wlaczonaPrzy2 && wylaczonaPrzy0 && pustaPrzy0 && naLiscie);
  EXPECT_TRUE(rozbijajPrzy1);
  EXPECT_FALSE(rozbijajPrzy2);
  EXPECT_EQ(podpisBez, "Wartości rzeczywiste zakupu");
  EXPECT_EQ(podpisZ, "Ceny rzeczywiste zakupu");
  EXPECT_EQ(Komunikaty(script), std::vector<std::string>{"Proszę wprowadzić cenę!"});
  ASSERT_GT(id, 0);
  const auto z = Zapisane(3, id, {"Wycena", "IdCeny", "Po_Pozycjach"});
  // The stored basis is the number that ends the option's name: ?PAR:WYCENA:2 gives "2".
  EXPECT_EQ(z.at("Wycena"), "2");
  // The id of "Detaliczna", chosen last; "Hurtowa", chosen first, would have given "2".
  EXPECT_EQ(z.at("IdCeny"), "1");
  EXPECT_EQ(z.at("Po_Pozycjach"), "1") << "kept while the box is disabled";

  // The receipt's catalogue price is 1; "Numer katalogowy + kod kreskowy" puts the code on its own line.
  Script pz;
  // The refused save leaves the window open, so the script has to close it with ?CANCEL. That also
  // shows the refusal wrote nothing and that the response ends as 2.
  pz.OnWindow("PZ_War")
      .PressAny("?PAR:WYCENA:1")
      .PressAny("?PAR:DRUKUJINDEKS:4")
      .Type("?NAZWAWARIANTU", "PZ bez ceny")
      .Press("?BUTTON2")
      .Press("?CANCEL");
  pz.AnswerMessage("Proszę wprowadzić cenę!", "OK");
  double pzId = 0;
  Edytuj(4, pzId, "");
  ASSERT_TRUE(pz.Failures().empty()) << pz.Failures()[0];
  EXPECT_EQ(Komunikaty(pz), std::vector<std::string>{"Proszę wprowadzić cenę!"});
  EXPECT_TRUE(zapisy.empty()) << "nothing saved";
  EXPECT_EQ(kelda::GLOBALRESPONSE, 2);
}

// The extra-field list over definitions of the test's own: the rows of the fields in use, ticks by
// position, blanks kept, and a row beyond the ten places of the selection.
TEST_F(WariantyMagazynowe, TheExtraFieldListTicksTheirPositions) {
  // `przelacz` counts rows of the list, which shows only the fields in use, while `wybor` and
  // `zapisane` have one character per position. With field 2 out of use, row 2 is position 3, so
  // toggling it gives "0010000000". `pola` must be in ascending order, as its last entry ends the
  // definitions.
  struct Przypadek {
    const char* nazwa;
    std::vector<std::pair<int, bool>> pola;  // position, in use
    std::string wybor;                       // PolaDodatkowe stored ('' a new variant)
    std::vector<int> przelacz;               // rows toggled, in order
    std::string zapisane;
    std::vector<std::string> komunikaty;
  };
  const Przypadek przypadki[] = {
      {"third row on and off", {{1, true}, {2, true}, {3, true}}, "0000000000", {3}, "0010000000", {}},
      {"and back", {{1, true}, {2, true}, {3, true}}, "0000000000", {3, 3}, "0000000000", {}},
      {"a new variant keeps its blanks", {{1, true}, {2, true}, {3, true}, {4, true}, {5, true}}, "", {3, 5},
       "  1 1     ", {}},
      {"a field no longer in use is skipped", {{1, true}, {2, false}, {3, true}}, "0000000000", {2}, "0010000000", {}},
      {"beyond position 10", {{1, true}, {10, true}, {11, true}}, "1", {3}, "1         ",
       {"Pola dodatkowego na pozycji powyżej 10 nie można drukować."}},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    auto& definicje = kelda::KOL_KLASYFIKATOROW();
    definicje.clear();
    // Positions missing from `pola` are defined too, but as not in use, up to the last one listed.
    // For {1, 10, 11} this makes eleven definitions, three of them active, so the third row is
    // position 11.
    for (int i = 1; i <= 11; ++i) {
      auto it = std::find_if(p.pola.begin(), p.pola.end(), [i](const auto& x) { return x.first == i; });
      if (it == p.pola.end() && i > p.pola.back().first) break;
      kelda::KlasyfikatorPola f;
      f.TABELA = "Dokument_magazynowy";
      f.POZYCJA = i;
      f.NAZWA = "Pole " + std::to_string(i);
      f.AKTYWNY = it != p.pola.end() && it->second ? 1 : 0;
      definicje.push_back(f);
    }
    // Only a case with a stored selection gets a variant beforehand, holding that one key; an
    // empty `wybor` leaves the id at 0 and the editor starts a new variant.
    double id = p.wybor.empty() ? 0 : Zapisz(3, p.nazwa, {{"PolaDodatkowe", p.wybor}});
    Script script;
    // Whether a message comes depends on the case, so a standing answer serves them all and the
    // texts are compared afterwards.
    script.AnswerMessage("", "OK").Always();
    // A reference to steps owned by `script`, taken so that the loop below can add as many toggles
    // as the case has.
    auto& kroki = script.OnWindow("WZ_War");
    kroki.Choose("?SHEET1", 3);
    // Choose moves to the row and Space toggles it, so naming a row twice brings it back to its
    // first state.
    for (int wiersz : p.przelacz) kroki.Choose("?LISTAPOL", wiersz).Key("Space");
    std::vector<int> ikony;
    // Queued after the toggles and before the save, so the icons show what the toggles left; icon
    // 1 is a row that is off.
    kroki.Inspect([&](Window& w) {
      for (const auto& r : w["?LISTAPOL"].Rows()) ikony.push_back(r.cells[0].icon);
    });
    kroki.Type("?NAZWAWARIANTU", p.nazwa).Press("?BUTTON2");
    Edytuj(3, id, p.wybor.empty() ? "" : p.nazwa);
    ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
    // A shorter stored text is filled up to ten characters: "1" comes back as "1" and nine blanks,
    // even though the toggle of row 3 was refused.
    EXPECT_EQ(Zapisane(3, id, {"PolaDodatkowe"}).at("PolaDodatkowe"), p.zapisane);
    EXPECT_EQ(Komunikaty(script), p.komunikaty);
    if (!p.komunikaty.empty()) {
      ASSERT_EQ(ikony.size(), 3u);
      EXPECT_EQ(ikony[2], 1) << "the row beyond 10 stays off";
    }
  }
  // The definitions are global, and the next test would otherwise open its editors with the fields
  // of the last case.
  kelda::KOL_KLASYFIKATOROW().clear();
}

TEST_F(WariantyMagazynowe, ACancelLeavesTheVariantAsItWas) {
  // Taken by its place in the demo list; the ASSERT below stops the test if a reordering puts
  // another report there.
  const auto& d = productdb::DemoEditorVariants()[1];  // report 3
  ASSERT_EQ(d.report, 3);
  const auto przed = Zapisane(3, d.id, kWZ);
  Script script;
  script.OnWindow("WZ_War")
      .Type("?NAZWAWARIANTU", "Inna nazwa")
      .PressAny("?PAR:WYCENA:3")
      .Check("?PAR:DRUKUJGODZINE")
      .Press("?CANCEL");
  double id = d.id;
  // The returned name is what stood in the window when it closed, even after a cancel. The table
  // still has the old one, as the query at the end shows, so a caller must look at GLOBALRESPONSE
  // before using the name.
  EXPECT_EQ(Edytuj(3, id, std::string(d.name)).clip(), "Inna nazwa");  // the name as it was left
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  EXPECT_EQ(kelda::GLOBALRESPONSE, 2);
  EXPECT_EQ(id, d.id);
  EXPECT_TRUE(zapisy.empty());
  EXPECT_EQ(Zapisane(3, d.id, kWZ), przed);
  // Ids are doubles, and std::to_string would write one as "12.000000"; the cast gives the query a
  // whole number.
  EXPECT_EQ(Value("select NAZWA from WARIANT where ID_WARIANTU = " + std::to_string(static_cast<long long>(d.id))),
            std::string(d.name));
}

TEST_F(WariantyMagazynowe, BadInputANameRefusedTextInANumberAndASignedMargin) {
  Script script;
  script.AnswerMessage("", "OK").Always();
  bool naNazwie = false;
  // Saving with an empty name is refused and the window stays open with the focus on the name, so
  // a cancel is needed to leave it. The id stays 0 because nothing was created.
  script.OnWindow("RO_War")
      .Type("?NAZWAWARIANTU", "")
      .Press("?BUTTON2")
      .Inspect([&](Window& w) { naNazwie = w.Focus() == w.Number("?NAZWAWARIANTU"); })
      .Press("?CANCEL");
  double id = 0;
  Edytuj(54, id, "");
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  EXPECT_TRUE(naNazwie);
  EXPECT_EQ(id, 0);
  EXPECT_EQ(kelda::GLOBALRESPONSE, 2);
  EXPECT_EQ(Komunikaty(script).size(), 1u) << "the library's own warning";

  // A stored text that is no number reads 0; a margin typed keeps its sign.
  double wzk = Zapisz(2, "Przesunięty w lewo", {{"Margines górny", "abc"}, {"Margines boczny", "-5"}});
  Script liczby;
  std::string gorny, boczny;
  liczby.OnWindow("WZk_War")
      .Choose("?SHEET1", 3)
      .Inspect([&](Window& w) {
        gorny = w["?PAR:ODGORY"].GetValue().toText();
        boczny = w["?PAR:ODLEWEJ"].GetValue().toText();
      })
      .Type("?PAR:ODLEWEJ", "-7")
      .Press("?BUTTON2");
  Edytuj(2, wzk, "Przesunięty w lewo");
  ASSERT_TRUE(liczby.Failures().empty()) << liczby.Failures()[0];
  EXPECT_EQ(gorny, "0");
  EXPECT_EQ(boczny, "-5");
  const auto z = Zapisane(2, wzk, {"Margines boczny", "Margines górny"});
  EXPECT_EQ(z.at("Margines boczny"), "-7");
  // The save writes back what the field showed, so the stored "abc" is replaced by "0" although
  // the field was not touched.
  EXPECT_EQ(z.at("Margines górny"), "0");
}

// KT_WARIANTY opens each number's editor (no warning of an editor not built) and gives the saved
// id back, the sales register's too.
TEST_F(WariantyMagazynowe, KtWariantyReachesEveryEditorAndGivesTheIdBack) {
  // Several numbers share a window, such as 4, 16, 53, 57 and 58 with PZ_War, so a match of the
  // window alone doesn't tell them apart; the query at the end of the loop does.
  const std::pair<int, const char*> numery[] = {
      {2, "WZk_War"},  {3, "WZ_War"},  {4, "PZ_War"},  {9, "RejestrZakupu_War"}, {10, "RejestrSprzedazy_War"},
      {15, "WZ_War"}, {16, "PZ_War"}, {47, "WZ_ZbiorczeWar"}, {53, "PZ_War"}, {54, "RO_War"},
      {56, "WZ_War"}, {57, "PZ_War"}, {58, "PZ_War"}};
  for (const auto& [raport, edytor] : numery) {
    SCOPED_TRACE(raport);
    Script script;
    script.OnWindow(edytor).Type("?NAZWAWARIANTU", "Nowy " + std::to_string(raport)).Press("?BUTTON2");
    double id = 0;
    EXPECT_EQ(Edytuj(raport, id, "").clip(), "Nowy " + std::to_string(raport));
    ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
    EXPECT_TRUE(Komunikaty(script).empty());
    EXPECT_EQ(kelda::GLOBALRESPONSE, 1);
    EXPECT_GT(id, 0);
    // The variant has to be stored under the number that was called, not under that of the
    // editor's usual report: 15 opens WZ_War but must be saved as 15, not 3.
    EXPECT_EQ(Value("select ID_RAPORTU from WARIANT where ID_WARIANTU = " + std::to_string(static_cast<long long>(id))),
              std::to_string(raport));
  }
}

TEST_F(WariantyMagazynowe, TheExportWzkWarAnswersThroughTheCInterface) {
  kvtest::LoadedLibrary library;
  ASSERT_EQ(library.Open(), "");
  // The entry is cast to this signature without a check by the compiler, so it has to be kept in
  // step with the export by hand.
  auto wzk = library.Entry<int (*)(double, double*, const char*, char*, size_t)>("WZK_WAR");
  ASSERT_NE(wzk, nullptr);
  Script script;
  script.OnWindow("WZk_War").Type("?NAZWAWARIANTU", "Z hosta").PressAny("?PAR:WJAKICHCENACH:z").Press("?BUTTON2");
  // Filled with "x" first, so that a call which leaves the buffer alone can't pass for one that
  // returned a name.
  char bufor[64] = "x";
  double id = 0;
  // The result is the length of the name without its terminator: "Z hosta" has 7 characters.
  EXPECT_EQ(wzk(2, &id, "", bufor, sizeof bufor), 7);
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  EXPECT_STREQ(bufor, "Z hosta");
  ASSERT_GT(id, 0);
  // A new variant starts with "s", so "z" shows that the option pressed in the window reached the
  // database.
  EXPECT_EQ(Zapisane(2, id, {"WJakichCenach"}).at("WJakichCenach"), "z");
}

}  // namespace
}  // namespace kv
