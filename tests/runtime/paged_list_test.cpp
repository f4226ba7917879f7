// Lists of a program that reads its rows page by page (paged), mouse buttons on list rows, dragging
// a row from one list onto another, and the caret of a text.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/automation.h"
#include "platform/runtime/layout_file.h"
#include "platform/runtime/window.h"

namespace kv::runtime {
namespace {

using automation::Script;

// The drag id of ?STRONA equals the drop id of ?DRZEWO, which is what lets a row go from the list
// to the tree; the tree has no drag id, so nothing can be dragged the other way. Only the first
// node of the parsed text is read, so the window has to come first.
std::unique_ptr<Window> Okno() {
  layout::Document doc = layout::Parse(
      "window W \"Listy\" size=(220,120)\n"
      "  list ?STRONA paged dragid=wiersz at=(4,4,100,80) columns=((\"Nazwa\",60),(\"Kod\",30))\n"
      "  list ?DRZEWO tree dropid=wiersz at=(110,4,100,80) columns=((\"Węzeł\",90))\n"
      "  text ?TRESC at=(4,90,200,24)\n",
      "listy.kvl");
  return std::make_unique<Window>(ReadWindowLayout(*doc.nodes.front()));
}

// `key` holds the key code for AlertKey, the row of release for Drop and 0 for other events.
// Equality compares all three members, so an expected event must give the key wherever it is not
// 0.
struct Zdarzenie {
  int code;
  std::string control;
  int key = 0;
  friend bool operator==(const Zdarzenie&, const Zdarzenie&) = default;
};

// The events a program gets from what the script does, in their order (selection and focus events
// left out).
std::vector<Zdarzenie> Przebieg(const std::function<void(automation::WindowSteps&)>& kroki,
                                const std::function<void(Window&)>& przygotuj = {}) {
  // The script and its steps have to be in place before the window opens. Close is queued last so
  // that the Accept loop below comes to an end.
  Script script;
  auto& steps = script.OnWindow("W");
  kroki(steps);
  steps.Close();
  auto w = Okno();
  std::vector<Zdarzenie> out;
  w->Open();
  while (w->Accept()) {
    if (w->EventCode() == EVENT::OpenWindow) {
      // Three rows are the whole page: a move below row 3 or above row 1 has to be met by the
      // program, not by the list. Row 1 starts as the choice, so choosing it again in a step adds
      // no NewSelection.
      w->At(w->Number("?STRONA"))->SetRows({MakeRow({"a", "1"}), MakeRow({"b", "2"}), MakeRow({"c", "3"})});
      w->At(w->Number("?STRONA"))->SetChoice(1);
      w->At(w->Number("?DRZEWO"))->SetRows({MakeRow({"wszystkie"}), MakeRow({"Hurt"})});
      // Of the mouse buttons just the right one is alerted, so a left press brings no AlertKey.
      w->At(w->Number("?STRONA"))->SetAlert(KEY::MouseRight);
      if (przygotuj) przygotuj(*w);
    }
    const int e = w->EventCode();
    if (e == EVENT::Selected || e == EVENT::GainFocus || e == EVENT::OpenWindow || e == EVENT::CloseWindow) continue;
    // An event without a field gets an empty name. KEYCODE is read here, while its event is still
    // the current one.
    out.push_back({e, w->Field() ? w->At(w->Field())->Label() : std::string(), e == EVENT::AlertKey ? KEYCODE() : 0});
    if (e == EVENT::Drop) out.back().key = w->At(w->Field())->MouseUpRow();
  }
  // Failures of the script are reported here with their text, since a step that went wrong might
  // otherwise show up merely as a difference in the events.
  EXPECT_TRUE(script.Failures().empty()) << (script.Failures().empty() ? "" : script.Failures().front());
  return out;
}

TEST(PagedList, KeysBeyondThePageAskTheProgramForRows) {
  struct Case {
    const char* what;
    std::function<void(automation::WindowSteps&)> steps;
    std::vector<Zdarzenie> events;
  };
  // In the first case two Downs move the choice from 1 to 2 to 3 and the third, with no row left,
  // becomes ScrollDown. PgDn, PgUp, Home and Ctrl+End go to the program at once, though the choice
  // is on row 2 of 3. The tree is not paged and reports no scroll or page event.
  const Case cases[] = {
      {"down within the page, then past it", [](auto& s) { s.Choose("?STRONA", 1).Key("Down").Key("Down").Key("Down"); },
       {{EVENT::NewSelection, "?STRONA"}, {EVENT::NewSelection, "?STRONA"}, {EVENT::ScrollDown, "?STRONA"}}},
      {"up on the first row", [](auto& s) { s.Choose("?STRONA", 1).Key("Up"); }, {{EVENT::ScrollUp, "?STRONA"}}},
      {"pages and the ends",
       [](auto& s) { s.Choose("?STRONA", 2).Key("PgDn").Key("PgUp").Key("Home").Key("Ctrl+End"); },
       {{EVENT::NewSelection, "?STRONA"},
        {EVENT::PageDown, "?STRONA"},
        {EVENT::PageUp, "?STRONA"},
        {EVENT::ScrollTop, "?STRONA"},
        {EVENT::ScrollBottom, "?STRONA"}}},
      {"a list that is not paged keeps its keys", [](auto& s) { s.Choose("?DRZEWO", 1).Key("Up").Key("PgDn"); },
       {{EVENT::NewSelection, "?DRZEWO"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Przebieg(c.steps), c.events);
  }
}

TEST(PagedList, MouseButtonsOnRowsAndDraggingOntoAnotherList) {
  int downRow = 0, downColumn = 0;
  const auto events = Przebieg(
      [&](auto& s) {
        s.Inspect([](Window& w) { w.UserListMouse(w.Number("?STRONA"), 3, 2, KEY::MouseLeft); })
            .Inspect([&](Window& w) {
              // Read in a step of its own, before the right click and the drags can change the
              // values.
              downRow = w["?STRONA"].MouseDownRow();
              downColumn = w["?STRONA"].MouseDownColumn();
            })
            .Inspect([](Window& w) { w.UserListMouse(w.Number("?STRONA"), 1, 1, KEY::MouseRight); })
            .Inspect([](Window& w) { w.UserDragRow(w.Number("?STRONA"), 2, w.Number("?DRZEWO"), 2); })
            .Inspect([](Window& w) { w.UserDragRow(w.Number("?DRZEWO"), 1, w.Number("?STRONA"), 1); });  // no drag id
      });
  // the left button highlights its row (not alerted: nothing more); the right one is alerted
  const std::vector<Zdarzenie> expected = {{EVENT::NewSelection, "?STRONA"},
                                           {EVENT::AlertKey, "?STRONA", KEY::MouseRight},
                                           {EVENT::NewSelection, "?STRONA"},
                                           {EVENT::Drag, "?STRONA"},
                                           {EVENT::Drop, "?DRZEWO", 2}};
  EXPECT_EQ(events, expected);
  EXPECT_EQ(downRow, 3);
  EXPECT_EQ(downColumn, 2);
}

TEST(PagedList, TheCaretOfATextIsWhereThePersonOrTheProgramPutIt) {
  // -1 is no caret position, so it would show that the step never ran.
  int atEnd = -1, set = -1;
  Przebieg([&](auto& s) {
    s.Type("?TRESC", "Dzień dobry").Inspect([&](Window& w) {
      atEnd = w["?TRESC"].Caret();
      // Position 5 lies just behind "ń". Counted in UTF-8 bytes it would fall inside that letter,
      // which takes bytes 5 and 6.
      w["?TRESC"].SetCaret(5);
      set = w["?TRESC"].Caret();
    });
  });
  EXPECT_EQ(atEnd, 11);  // characters, not bytes
  EXPECT_EQ(set, 5);
}

}  // namespace
}  // namespace kv::runtime
