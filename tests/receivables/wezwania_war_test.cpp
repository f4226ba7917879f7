// The variant editors of the payment demand (Wezwanie_War) and of the interest note (Nota_War)
// under automation: the check boxes set from the stored ids, a table or account that no longer
// exists, the calendar at its button, the browses, and every key written back in its order.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/kelda/globals.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/window.h"
#include "platform/sulrun/variants.h"
#include "receivables/wezwania_rap.h"
#include "support/demo_database.h"
#include "support/variant_editor_test.h"

namespace kv {
namespace {

using automation::Script;
using runtime::Window;
using Zapisy = std::vector<std::pair<std::string, std::string>>;

// Opens the two variant editors with a scripted user and checks what they show, what they write
// and what they return. A test loads the variant's keys first, because the editor fills its window
// from them, then runs the editor, whose scripted steps end with saving or cancelling. An observer
// records each key as it is written, which lets the tests compare the order as well as the values.
// Where the stored result matters, the variant is loaded again and its keys are read back.
class WezwaniaWariant : public kvtest::DemoDatabase {
 protected:
  void SetUp() override {
    DemoDatabase::SetUp();
    SetClock(ClockOnDay(DateToDay(2024, 6, 30)));
    // The observer holds `this` and adds to `zapisy`, so TearDown has to remove it before the
    // fixture is destroyed.
    sulrun::SetParameterWriteObserver([this](std::string_view k, std::string_view v) {
      zapisy.emplace_back(std::string(k), std::string(v));
    });
  }
  void TearDown() override {
    sulrun::SetParameterWriteObserver(nullptr);
    sulrun::ForgetVariant();
    SetClock({});
    DemoDatabase::TearDown();
  }
  // Stores a new variant of the given keys and returns its id, for cases the demo has no variant
  // for. These writes reach the observer too, so a test that looks at `zapisy` clears it
  // afterwards.
  static double Zapisany(double raport, const std::string& nazwa, const Zapisy& klucze) {
    sulrun::INICJUJWARIANT(raport, 0);
    for (const auto& [k, v] : klucze) sulrun::ZAPISZWARTOSCPARAMETRU(k, v);
    return sulrun::ZAPISZWARIANT(raport, 0, nazwa, "");
  }
  // The log also holds entries of other kinds; just the texts of messages are kept, in the order
  // shown.
  static std::vector<std::string> Komunikaty(const Script& s) {
    std::vector<std::string> out;
    for (const auto& m : s.Log())
      if (m.kind == automation::Shown::Kind::Message) out.push_back(m.text);
    return out;
  }
  Zapisy zapisy;
};

TEST_F(WezwaniaWariant, ADemandVariantWritesEveryKeyBackAsLoadedInItsOrder) {
  Script script;
  bool odsetki = false, data = false, tabela = false, rachunek = false, dataWlaczona = true;
  std::string nazwaTabeli, nazwaRachunku, tip;
  int adres = 0;
  script.OnWindow("Wezwanie_War")
      .Inspect([&](Window& w) {
        // The window's state is copied out here, while it is open, and checked after the editor
        // has returned.
        odsetki = w["?PAR:DRUKUJODSETKI"].Checked();
        data = w["?CZY_DATA"].Checked();
        dataWlaczona = w["?PAR:DATAODSETEK"].Enabled();
        tabela = w["?CZY_TAB_ODS"].Checked();
        rachunek = w["?CZY_RACHUNEK"].Checked();
        nazwaTabeli = w["?NAZWA_TAB_ODS"].Text();
        nazwaRachunku = w["?NAZWA_RACHUNKU"].Text();
        adres = w["?PAR:DRUKUJADRES"].Choice();
        tip = w["?CZY_TAB_ODS"].Tip();
      })
      .Press("?BUTTON2");
  double id = 1020005;
  sulrun::INICJUJWARIANT(102, id);
  // Drops what was recorded up to now, so the comparison below sees the editor's own writes.
  zapisy.clear();
  EXPECT_EQ(Wezwanie_War(102, id, "Wezwanie na rachunek EUR, adres dostawy, tabela 2"),
            "Wezwanie na rachunek EUR, adres dostawy, tabela 2");
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  EXPECT_EQ(kelda::GLOBALRESPONSE, 1);
  // The id is passed by reference; unchanged, it shows that the save went to the same variant and
  // didn't make a new one.
  EXPECT_EQ(id, 1020005);
  EXPECT_TRUE(odsetki && data && dataWlaczona && tabela && rachunek);
  EXPECT_EQ(nazwaTabeli, "Odsetki za opóźnienie w transakcjach handlowych");
  EXPECT_EQ(nazwaRachunku.size(), 26u);  // check digits directly before the number
  // The choice in the list counts from 1 and the stored key from 0, so choice 3 here is
  // "DrukujAdres" 2 in the writes below.
  EXPECT_EQ(adres, 3);                   // "dostawy"
  EXPECT_EQ(tip, "Jeżeli w kartotece kontrahenta jest zdefiniowana\r\ntabela odsetek, zostanie ona wzięta do wyliczeń\r\n"
                 "pomimo ustawienia innej w wariancie wydruku.");
  // Keys that are off or empty are written as well, as "0" or an empty text, and the date as a day
  // number. A key added to the editor has to be added here in its place.
  EXPECT_EQ(zapisy, (Zapisy{{"DrukujOdsetki", "1"},
                            {"DataOdsetek", std::to_string(DateToDay(2024, 6, 30))},
                            {"NaliczajZaZaplaty", "0"},
                            {"DrukujWlasnyOpis", "0"},
                            {"Opis", ""},
                            {"OpisCD", ""},
                            {"IdTabeliOdsetek", "2"},
                            {"IdRachunku", "2"},
                            {"PolozeniePlatnika", "0"},
                            {"DrukujWystawiajacego", "0"},
                            {"DrukujAdres", "2"},
                            {"DrukujMonit", "0"},
                            {"DrukujFirmaCD", "0"},
                            {"FirmaCD", ""}}));
}

// An id that no longer leads to a record is not quietly replaced: the user is told, the box stays
// clear, and saving without a change keeps the old id.
TEST_F(WezwaniaWariant, ATableOrAccountGoneWarnsLeavesTheBoxClearAndKeepsTheId) {
  const double id = Zapisany(102, "Tabela usunięta", {{"IdTabeliOdsetek", "99"}, {"IdRachunku", "98"}});
  ASSERT_GT(id, 0);
  Script script;
  // They start as true although false is expected, so the test can't pass if the inspection never
  // runs.
  bool tabela = true, rachunek = true, dataWlaczona = true;
  script.OnWindow("Wezwanie_War")
      .Inspect([&](Window& w) {
        tabela = w["?CZY_TAB_ODS"].Checked();
        rachunek = w["?CZY_RACHUNEK"].Checked();
        // No interest date is stored in this variant, so neither the date field nor its calendar
        // button may be enabled.
        dataWlaczona = w["?PAR:DATAODSETEK"].Enabled() || w["?KALENDARZB"].Enabled();
      })
      .Press("?BUTTON2");
  double wariant = id;
  sulrun::INICJUJWARIANT(102, wariant);
  zapisy.clear();
  Wezwanie_War(102, wariant, "Tabela usunięta");
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  EXPECT_FALSE(tabela || rachunek || dataWlaczona);
  EXPECT_EQ(Komunikaty(script),
            (std::vector<std::string>{"Nie znaleziono tabeli odsetek zapisanej w wariancie (identyfikator 99).",
                                      "Nie znaleziono rachunku firmy zapisanego w wariancie (identyfikator 98)."}));
  // Loaded again from the database, so the two checks read what was saved and not what the editor
  // left in memory.
  sulrun::INICJUJWARIANT(102, id);
  EXPECT_EQ(sulrun::WARTOSCPARAMETRU("IdTabeliOdsetek"), "99");
  EXPECT_EQ(sulrun::WARTOSCPARAMETRU("IdRachunku"), "98");
}

TEST_F(WezwaniaWariant, TheDayTheCalendarAtItsButtonAndTheBrowses) {
  Script script;
  kvtest::Kalendarz k;
  // The clock stands at 30.06.2024, so day 15 picked in the calendar is 15.06.2024, the date read
  // back below. `k` receives the calendar's position and the one expected at its button.
  kvtest::ZKalendarza(script, script.OnWindow("Wezwanie_War").Check("?CZY_DATA"), "?KALENDARZB", "15", k)
      .Check("?CZY_TAB_ODS")
      .Check("?CZY_RACHUNEK")
      .Type("?NAZWAWARIANTU", "Z kalendarza")
      .Press("?BUTTON2");
  script.OnWindow("TABELA_ODSETEK_BRW").Pick("?LIST", "Odsetki ustawowe za opóźnienie");
  // Closing the browse without a choice stores account 0, even though the box was ticked. The
  // table picked in the other browse is stored as 1.
  script.OnWindow("RACHUNKI_FIRMY_BRW").Press("?CLOSE");  // no account chosen
  // An id of 0 asks for a new variant, and the editor puts the id it was given into this variable.
  double id = 0;
  sulrun::INICJUJWARIANT(102, 0);
  EXPECT_EQ(Wezwanie_War(102, id, ""), "Z kalendarza");
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  EXPECT_EQ(k.x, k.oczekiwaneX);
  EXPECT_EQ(k.y, k.oczekiwaneY);
  ASSERT_GT(id, 0);
  sulrun::INICJUJWARIANT(102, id);
  EXPECT_EQ(sulrun::WARTOSCPARAMETRU("DataOdsetek"), std::to_string(DateToDay(2024, 6, 15)));
  EXPECT_EQ(sulrun::WARTOSCPARAMETRU("IdTabeliOdsetek"), "1");
  EXPECT_EQ(sulrun::WARTOSCPARAMETRU("IdRachunku"), "0");
}

// Saving with an empty name is refused: the window stays open with the focus on the name. The
// script then has to cancel, which gives the response 2 and leaves the id at 0, so no variant was
// made.
TEST_F(WezwaniaWariant, ARefusedSaveKeepsTheWindowOpenOnTheName) {
  Script script;
  bool naNazwie = false;
  script.OnWindow("Wezwanie_War")
      .Type("?NAZWAWARIANTU", "")
      .Press("?BUTTON2")
      .Inspect([&](Window& w) { naNazwie = w.Focus() == w.Number("?NAZWAWARIANTU"); })
      .Press("?CANCEL");
  script.AnswerMessage("", "OK").Always();
  double id = 0;
  sulrun::INICJUJWARIANT(102, 0);
  Wezwanie_War(102, id, "");
  EXPECT_EQ(kelda::GLOBALRESPONSE, 2);
  EXPECT_EQ(id, 0);
  EXPECT_TRUE(naNazwie);
}

TEST_F(WezwaniaWariant, TheNoteEditorWritesItsFourKeysInOrder) {
  Script script;
  // Starts as false and has to become true: the box is ticked because the variant stores account
  // 3.
  bool rachunek = false;
  script.OnWindow("Nota_War").Inspect([&](Window& w) { rachunek = w["?CZY_RACHUNEK"].Checked(); }).Press("?BUTTON2");
  double id = 1010001;
  sulrun::INICJUJWARIANT(101, id);
  zapisy.clear();
  Nota_War(101, id, "Nota z uwagami, rachunek 3, przesunięcie 10 mm");
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  EXPECT_EQ(kelda::GLOBALRESPONSE, 1);
  EXPECT_TRUE(rachunek);
  // The note's editor writes just these four keys. The account and the payer's shift of 10 mm come
  // back as they were loaded.
  EXPECT_EQ(zapisy, (Zapisy{{"DrukujWlasnyOpis", "1"},
                            {"Opis", "Nota płatna w terminie 14 dni od daty otrzymania."},
                            {"IdRachunku", "3"},
                            {"PolozeniePlatnika", "10"}}));
}

}  // namespace
}  // namespace kv
