// Ticking in the contractor browse: by Space, the mouse in the tick column, the keypad and the popup
// menu, the counter, the view of the ticked ones only (Shift+F5), ticking by the list's statement.
#include <gtest/gtest.h>

#include "frame/kontrahent2_brw.h"
#include "kontrahenci_fixture.h"
#include "platform/kelda/globals.h"
#include "platform/sulrun/marks.h"
#include "platform/sulrun/session.h"

namespace kvkon {
namespace {


class Zaznaczanie : public Kontrahenci {
 protected:
  int Zaznaczonych() { return std::stoi(Value("select count(*) from ZAZNACZONE where UZYCIE = 120 and ID_SESJI = 1")); }
  bool Zaznaczony(double id) {
    return Value("select count(*) from ZAZNACZONE where UZYCIE = 120 and ID_SESJI = 1 and ID = " + kv::sulrun::IdText(id)) == "1";
  }
};

std::string Licznik(Window& w) { return w["?ILOSCZAZ"].Text(); }

TEST_F(Zaznaczanie, SpaceMouseKeypadAndPopupTickWithTheCount) {
  kelda::KON.ID_KONTRAHENTA = kDemoContractorAllColumns;  // the list opens on it, the locator empty
  const int visible = std::stoi(Value("select count(*) from KONTRAHENT where ID_FIRMY = 1 and ZABLOKOWANY = 0"));
  struct Seen {
    std::string counter;
    int icon = 0;
    double highlighted = 0;
  };
  std::vector<Seen> seen;
  auto look = [&](Window& w) {
    seen.push_back({Licznik(w), Pole(w, Wybrany(w), " ").icon, IdWybranego(w)});
  };
  Script script;
  script.AnswerPopup("Zaznacz wszystko");
  script.AnswerPopup("Odwróć zaznaczone");
  script.OnWindow("Kontrahent2_Brw")
      .Choose("?SORTOWANIE", 6)  // "numer": the highlight stays on 1200001
      .Inspect([](Window& w) { w.Select("?LIST"); })
      .Key("Space")  // ticks 1200001, moves to 1200002
      .Inspect(look)
      .Key("Up")
      .Inspect(look)  // 1200001 shows ticked
      .Inspect([](Window& w) { w.UserListMouse(w.Number("?LIST"), Wybrany(w), 1, kv::KEY::MouseLeft); })
      .Inspect(look)  // the click in the tick column unticks it
      .Inspect([](Window& w) { w.UserListMouse(w.Number("?LIST"), Wybrany(w), 2, kv::KEY::MouseLeft); })
      .Inspect(look)  // a click elsewhere only selects
      .Key("KP+")
      .Inspect(look)  // every row of the list
      .Key("KP-")
      .Inspect(look)
      .Inspect([](Window& w) { w.UserListMouse(w.Number("?LIST"), 1, 2, kv::KEY::MouseRight); })
      .Inspect(look)  // "Zaznacz wszystko"
      .Key("Space")   // unticks the highlighted row
      .Inspect([](Window& w) { w.UserListMouse(w.Number("?LIST"), 1, 2, kv::KEY::MouseRight); })
      .Inspect(look)  // "Odwróć zaznaczone": only that row is ticked now
      .Press("?CLOSE");
  kv::Kontrahent2_Brw();
  EXPECT_TRUE(script.Failures().empty()) << Bledy(script);
  ASSERT_EQ(seen.size(), 8u);
  const std::string prefix = "Ilość zaznaczonych kontrahentów : ";
  EXPECT_EQ(seen[0].counter, prefix + "1");
  EXPECT_EQ(seen[0].highlighted, kDemoContractorPayer);
  EXPECT_EQ(seen[1].icon, 2);
  EXPECT_EQ(seen[1].highlighted, kDemoContractorAllColumns);
  EXPECT_EQ(seen[2].counter, prefix + "0");
  EXPECT_EQ(seen[2].icon, 1);
  EXPECT_EQ(seen[3].counter, prefix + "0");
  EXPECT_EQ(seen[4].counter, prefix + std::to_string(visible));
  EXPECT_EQ(seen[4].icon, 2);
  EXPECT_EQ(seen[5].counter, prefix + "0");
  EXPECT_EQ(seen[6].counter, prefix + std::to_string(visible));
  EXPECT_EQ(seen[7].counter, prefix + "1");
  EXPECT_EQ(Zaznaczonych(), 1);
}

TEST_F(Zaznaczanie, TickingAllUnderAFilterAndInvertingKeepsTheTicksOutsideTheList) {
  // ticked under another list: stays ticked when the current list is inverted
  Script script;
  script.OnWindow("Kontrahent2_Brw")
      .Choose("?SORTOWANIE", 2)
      .Type("?LOKATOR", "Zajęty")  // the two held contractors; a click in the tick column ticks the first
      .Inspect([](Window& w) { w.UserListMouse(w.Number("?LIST"), 1, 1, kv::KEY::MouseLeft); })
      .Type("?LOKATOR", "Bez")     // "Bez Kontaktów", "Kontakt Bez Adresu", "Bez Poczty ..."
      .Inspect([](Window& w) { w.Select("?LIST"); })
      .Inspect([](Window& w) { w.UserListMouse(w.Number("?LIST"), 1, 2, kv::KEY::MouseRight); })
      .Press("?CLOSE");
  script.AnswerPopup("Odwróć zaznaczone");
  kv::Kontrahent2_Brw();
  EXPECT_TRUE(script.Failures().empty()) << Bledy(script);
  const int bez = std::stoi(Value("select count(*) from KONTRAHENT where ID_FIRMY = 1 and ZABLOKOWANY = 0 and NAZWA like '%Bez%'"));
  EXPECT_EQ(Zaznaczonych(), bez + 1);
  EXPECT_TRUE(Zaznaczony(kDemoContractorHeldByAdmin));
  EXPECT_TRUE(Zaznaczony(kDemoContractorNoContacts));
  EXPECT_FALSE(Zaznaczony(kDemoContractorHeldByOther));
}

TEST_F(Zaznaczanie, ShowingOnlyTheTickedOnesClearsTheOtherPartsAndRefusesWhenNoneIsTicked) {
  Script script;
  std::vector<double> only;
  bool checked = false, checkedWithNone = true;
  script.OnWindow("Kontrahent2_Brw")
      .Key("Shift+F5")  // nothing ticked: the box unchecks itself
      .Inspect([&](Window& w) { checkedWithNone = w["?ILOSCZAZ"].Checked(); })
      .Pick("?LIST2", 6)  // "Zablokowani"
      .Inspect([](Window& w) { w.Select("?LIST"); })
      .Key("Space")
      .Pick("?LIST2", 2)  // "Dostawcy"
      .Inspect([](Window& w) { w.Select("?LIST"); })
      .Key("Space")
      .Key("Shift+F5")
      .Inspect([&](Window& w) {
        checked = w["?ILOSCZAZ"].Checked();
        for (int r = 1; r <= Wierszy(w); ++r) only.push_back(Id(w, r));
      })
      .Press("?CLOSE");
  kv::Kontrahent2_Brw();
  EXPECT_TRUE(script.Failures().empty()) << Bledy(script);
  EXPECT_FALSE(checkedWithNone);
  const auto shown = Komunikaty(script);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), "Brak zaznaczonych kontrahentów!");
  EXPECT_TRUE(checked);
  ASSERT_EQ(only.size(), 2u);  // the blocked one and the supplier, whatever the tree showed
  for (double id : only) EXPECT_TRUE(Zaznaczony(id));
  EXPECT_EQ(Value("select sum(ZABLOKOWANY) from KONTRAHENT where ID_KONTRAHENTA in (" + kv::sulrun::IdText(only[0]) + "," +
                  kv::sulrun::IdText(only[1]) + ")"),
            "1");
}

TEST_F(Zaznaczanie, SpaceGoesToTheLocatorWhileItHoldsText) {
  Script script;
  script.OnWindow("Kontrahent2_Brw")
      .Type("?LOKATOR", "Zaj")
      .Inspect([](Window& w) { w.Select("?LIST"); })
      .Key("Space")
      .Choose("?SORTOWANIE", 11)  // order 11: the locator counts as empty
      .Inspect([](Window& w) { w.Select("?LIST"); })
      .Key("Space")
      .Press("?CLOSE");
  kv::Kontrahent2_Brw();
  EXPECT_TRUE(script.Failures().empty()) << Bledy(script);
  EXPECT_EQ(Zaznaczonych(), 1);
}

TEST_F(Zaznaczanie, TickAllIsOneStatementOnTheDatabase) {
  Sent();
  Script script;
  script.OnWindow("Kontrahent2_Brw").Key("KP+").Press("?CLOSE");
  kv::Kontrahent2_Brw();
  int inserts = 0;
  for (const auto& s : Sent())
    if (s.rfind("insert into ZAZNACZONE", 0) == 0) ++inserts;
  EXPECT_EQ(inserts, 1);
  EXPECT_EQ(Zaznaczonych(), std::stoi(Value("select count(*) from KONTRAHENT where ID_FIRMY = 1 and ZABLOKOWANY = 0")));
}

}  // namespace
}  // namespace kvkon
