// The variant editor of report 34 (RejestrDoRAKSA_War) through KT_WARIANTY: the 32 keys saved in
// the option group's order and read back (the two keys without a control as they were loaded), the
// saved id handed back by address, the folder button proposing "or-vane.dbf", a check of the
// contractor part shared with the tax-book editor.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "frame/variant_dispatch.h"
#include "kolvantera.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/window.h"
#include "platform/sulrun/variants.h"
#include "support/demo_database.h"

namespace {

using kv::automation::Script;
using Keys = std::vector<std::string>;
using Values = std::map<std::string, std::string>;

// The order matters: `written` is compared with this vector element by element, so a key added,
// dropped or moved in the editor's save must be changed here too. Read also takes its list of keys
// from here.
const Keys kKeys = {"ZapytajOKontrahenta", "ZapytajOGrupe", "Dostawca", "IdKontrahenta", "IdGrupy", "Magazyny",
                    "IdMagazynu", "ZapytajOMagazyn", "Paragony", "PlikEksportowy", "RozliczeniezOdbiorcami",
                    "RozliczeniezDostawcami", "PrzychodzeSprzedazy", "VATNaliczony", "VATNalezny", "Towary",
                    "Opakowania", "DostawyNiefakturowane", "WartoscZakupu", "Kasa", "Bank", "Pracownicy",
                    "FakturyZakupu", "KorektyZakupu", "FakturySprzedazy", "KorektySprzedazy", "OperacjeKasowe",
                    "OperacjeBankowe", "TrescZakupu", "TrescKorektyZakupu", "TrescSprzedazy", "TrescKorektySprzedazy"};

class RaksWar : public kvtest::DemoDatabase {
 protected:
  // The observer is global and its lambda holds a reference to the test's local `written`.
  // Clearing it here covers a test left early by an exception, before the base class shuts down.
  void TearDown() override {
    kv::sulrun::SetParameterWriteObserver(nullptr);
    DemoDatabase::TearDown();
  }
  // Starts from variant id 0, stages the values one by one, then saves them under `name` and
  // returns the new id. The map hands the keys over alphabetically, not in the order of kKeys.
  static double Stored(const std::string& name, const Values& values) {
    kv::sulrun::INICJUJWARIANT(34, 0);
    for (const auto& [k, v] : values) kv::sulrun::ZAPISZWARTOSCPARAMETRU(k, v);
    return kv::sulrun::ZAPISZWARIANT(34, 0, name, "");
  }
  // Yields an entry for each of the 32 keys, so comparing it with another map also catches a key
  // that is absent there.
  static Values Read(double id) {
    kv::sulrun::INICJUJWARIANT(34, id);
    Values v;
    for (const auto& k : kKeys) v[k] = kv::sulrun::WARTOSCPARAMETRU(k);
    return v;
  }
};

TEST_F(RaksWar, SavesThe32KeysInOrderAndHandsTheIdBack) {
  Values stored;
  // A "0" for each key first, so that the map is complete; the 20 pairs below then replace theirs.
  // Mixed case ("201-X", "202-x"), inner spaces and Polish quotes must survive the round trip
  // unchanged.
  for (const auto& k : kKeys) stored[k] = "0";
  for (auto [k, v] : std::vector<std::pair<const char*, const char*>>{
           {"Magazyny", "1"}, {"PlikEksportowy", "/tmp/raks.dbf"}, {"RozliczeniezOdbiorcami", "201-X"},
           {"RozliczeniezDostawcami", "202-x"}, {"PrzychodzeSprzedazy", "700"}, {"VATNaliczony", "221"},
           {"VATNalezny", "222"}, {"Towary", "330"}, {"Opakowania", "340 opakowania"},
           {"DostawyNiefakturowane", "303"}, {"WartoscZakupu", "731"}, {"Kasa", "100-X"}, {"Bank", "131"},
           {"Pracownicy", "X"}, {"FakturySprzedazy", "1"}, {"OperacjeKasowe", "1"}, {"TrescZakupu", "Zakup"},
           {"TrescKorektyZakupu", "Korekta zakupu"}, {"TrescSprzedazy", "Sprzedaż „hurt”"},
           {"TrescKorektySprzedazy", "Korekta sprzedaży"}})
    stored[k] = v;
  double id = Stored("Księgowanie", stored);
  ASSERT_GT(id, 0);
  Script script;
  script.OnWindow("RejestrDoRAKSA_War").Check("?PAR:PARAGONY").Press("?BUTTON2");
  Keys written;
  // Installed after Stored, so the staging writes made there are not recorded. The key arrives as
  // a view and is copied into a string.
  kv::sulrun::SetParameterWriteObserver([&](std::string_view key, std::string_view) { written.emplace_back(key); });
  EXPECT_EQ(kv::KT_WARIANTY(34, id, "Księgowanie").clip(), "Księgowanie");
  kv::sulrun::SetParameterWriteObserver(nullptr);
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  EXPECT_EQ(kv::kelda::GLOBALRESPONSE, 1);
  EXPECT_EQ(written, kKeys);
  // Paragony was stored as "0" and the script ticked its box, so this is the one value that may
  // differ after the save.
  stored["Paragony"] = "1";
  EXPECT_EQ(Read(id), stored);

  // A new variant: its id goes back to the caller, so that a second save stores the same variant.
  double nowy = 0;
  Script second;
  second.OnWindow("RejestrDoRAKSA_War").Press("?BUTTON2");
  // `nowy` must be a variable: 0 asks for a new variant and the call overwrites it with the id.
  kv::KT_WARIANTY(34, nowy, "Nowy");
  ASSERT_TRUE(second.Failures().empty()) << second.Failures()[0];
  EXPECT_GT(nowy, 0);
}

TEST_F(RaksWar, FolderButtonAndContractorCheck) {
  // Dostawca is "1" but no IdKontrahenta is stored, which is what makes the save ask for a
  // contractor. "stary.dbf" differs from the proposed name, so the replacement shows.
  double id = Stored("Jeden kontrahent", {{"Dostawca", "1"}, {"PlikEksportowy", "stary.dbf"}});
  Script script;
  std::string plik;
  script.CancelFileDialog();
  script.AnswerMessage("Proszę wybrać kontrahenta.", "OK");
  // The refused save keeps the window open, hence the closing ?CANCEL and the response 2. The text
  // is read by Inspect while the window still exists.
  script.OnWindow("RejestrDoRAKSA_War")
      .PressAny("&2) Parametry księgowania")
      .Press("?WYBIERZPLIK")
      .Inspect([&](kv::runtime::Window& w) { plik = w["?PAR:PLIKEKSPORTOWY"].Text(); })
      .Press("?BUTTON2")
      .Press("?CANCEL");
  kv::KT_WARIANTY(34, id, "Jeden kontrahent");
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  EXPECT_EQ(plik, "or-vane.dbf");  // a cancelled dialog leaves the proposal
  EXPECT_EQ(kv::kelda::GLOBALRESPONSE, 2);
}

// The host's entries: the file-name window writes the confirmed name back; the editor takes its id
// by value.
TEST_F(RaksWar, HostEntries) {
  {
    Script script;
    script.OnWindow("RejestrDoRAKSA_Pre").Type("?PLIK", "/tmp/ksiegi.dbf   ").Press("?BUTTON2");
    char nazwa[101] = "or-vane.dbf";
    // `nazwa` is an array here, so sizeof gives its full 101 bytes; through a pointer it would
    // give the pointer's size. The three trailing spaces typed above do not come back.
    REJESTRDORAKSA_PRE(nazwa, sizeof nazwa);
    ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
    EXPECT_STREQ(nazwa, "/tmp/ksiegi.dbf");
    EXPECT_EQ(kv::kelda::GLOBALRESPONSE, 1);
  }
  {
    Script script;
    script.OnWindow("RejestrDoRAKSA_Pre").Type("?PLIK", "inny.dbf").Press("?CANCEL");
    char nazwa[101] = "or-vane.dbf";
    REJESTRDORAKSA_PRE(nazwa, sizeof nazwa);
    EXPECT_STREQ(nazwa, "or-vane.dbf");
    EXPECT_EQ(kv::kelda::GLOBALRESPONSE, 2);
  }
  Script script;
  script.OnWindow("RejestrDoRAKSA_War").Type("?NAZWAWARIANTU", "Z hosta").Press("?BUTTON2");
  char bufor[64] = {};
  // "Nowy" is the name offered; the buffer receives the one typed over it, "Z hosta".
  REJESTRDORAKSA_WAR(34, 0, "Nowy", bufor, sizeof bufor);
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  EXPECT_STREQ(bufor, "Z hosta");
  EXPECT_EQ(kv::kelda::GLOBALRESPONSE, 1);
}

}  // namespace
