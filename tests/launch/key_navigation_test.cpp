// The window shell and its two keyboard helpers: Enter and the arrows as Tab, the pale-yellow
// background of the control with the focus, the window's position kept under its procedure name.
#include <gtest/gtest.h>

#include <functional>

#include "frame/key_navigation.h"
#include "frame/lifecycle.h"
#include "frame/window_shell.h"
#include "kelda/tables.h"
#include "platform/classes/ini_class.h"
#include "platform/classes/toolbar_class.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/events.h"
#include "platform/runtime/window.h"
#include "window_fixture.h"

namespace {

using kv::automation::Script;
using kv::runtime::Window;
namespace KEY = kv::KEY;

// The tab order follows the order of these controls, and the focus tests count on it: Enter goes
// from ?A to ?B to ?C, and Right on ?LISTA lands on ?ZNACZNIK. A control put in between changes
// those expectations. ?TYLKO is the read-only entry, which takes the focus without being
// highlighted.
constexpr const char* kControls = R"(
  entry ?A at=(10,10,80,12) picture=@s20
  entry ?B at=(10,26,80,12) picture=@s20
  entry ?C at=(10,42,80,12) picture=@s20
  entry ?TYLKO readonly at=(10,58,80,12) picture=@s20
  text ?OPIS at=(100,10,120,30)
  list ?LISTA at=(100,44,120,30) columns=(("Nazwa",0)) from="jeden|dwa|trzy"
  check ?ZNACZNIK "Znacznik" at=(10,74,80,10)
  spin ?ILE at=(10,88,40,12) picture=n3 range=(1,99)
  combo ?WYBOR at=(100,80,80,12) from="a|b|c"
  droplist ?ROZWIJANA at=(100,96,80,12) from="x|y"
  button ?OK "Zatwierdź" default at=(100,140,50,14) key=F10
  button ?ANULUJ "Anuluj" cancel at=(160,140,50,14)
)";

// The same window twice: fixed in size, and one the user can resize.
std::string Layout() {
  // The two layouts differ in their name and in the word resize. They share the controls, so the
  // same script can press ?ANULUJ in either.
  return std::string(R"(window ShellTest "Okno próbne" at=(10,10,240,160) font=("MS Sans Serif",8))") + kControls +
         R"(window ShellTestResize "Okno próbne" resize at=(10,10,240,160) font=("MS Sans Serif",8))" + kControls;
}

// A window procedure of the tests on the shell; `look` runs at opening, `steps` as a person.
class ShellTestWindow : public kv::ShellWindow {
 public:
  // The layout's name doubles as the procedure name, so each of the two windows keeps a stored
  // position of its own. The module has to match the name SetUpTestSuite passes to Layout.
  explicit ShellTestWindow(bool highlight = true, const std::string& layout = "ShellTest")
      : kv::ShellWindow({.procedure = layout, .module = "shelltest", .layout = layout,
                         .helpTopic = "kar_art.htm", .focusHighlight = highlight}) {}
  // Called at the end of LoadData, when the window and its controls exist. Exclusions, tab pairs
  // and toolbar targets added here are in place by the time the helpers work with them, as the
  // tests below expect.
  std::function<void(ShellTestWindow&)> beforeHelpers;
  int alerted = 0;  // alerted keys that reached the window manager
  kv::String<20> a, b, c;

  // Filled by TakeWindowEvent. A command the toolbar carries out itself, by moving the list or
  // pressing a target, does not show up here.
  std::vector<int> toolbarCommands;  // the host's toolbar commands that reached the window's own operations

  kv::KeyNavigationClass& Navigation() { return navigation; }
  kv::FocusHighlightClass& Highlight() { return highlight; }
  kv::classes::ToolbarClass& Toolbar() { return toolbar; }

 protected:
  void LoadData() override {
    window->Use("?A", a);
    window->Use("?B", b);
    window->Use("?C", c);
    // The shell knows its controls by number, so the labels are looked up once the window exists.
    // With ?OK named here, pressing it ends Run with RequestCompleted.
    OkControl = window->Number("?OK");
    CancelControl = window->Number("?ANULUJ");
    // A key of the window's own in the first slot, set before the navigation takes its slots, so
    // the alert test can tell whether F5 survives.
    window->At(window->Number("?OPIS"))->SetAlert(KEY::F5, 1);
    if (beforeHelpers) beforeHelpers(*this);
  }
  int TakeFieldEvent() override {
    if (window->EventCode() == kv::EVENT::AlertKey) ++alerted;
    return kv::ShellWindow::TakeFieldEvent();
  }
  int TakeWindowEvent() override {
    // The code is noted first and the event is still passed on, so the window reacts as it would
    // without the record.
    if (kv::classes::ToolbarClass::IsCommand(window->EventCode())) toolbarCommands.push_back(window->EventCode());
    return kv::ShellWindow::TakeWindowEvent();
  }
};

class WindowShell : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite, so the tests share the layouts and the ini file:
  // a position stored by one window is there for the next one with the same procedure name.
  static void SetUpTestSuite() {
    windows_ = std::make_unique<kvlaunch::TestWindows>();
    windows_->Layout("shelltest", Layout());
  }
  static void TearDownTestSuite() { windows_.reset(); }
  static std::string IniFile() { return windows_->IniFile(); }
  static std::unique_ptr<kvlaunch::TestWindows> windows_;
};
std::unique_ptr<kvlaunch::TestWindows> WindowShell::windows_;

TEST_F(WindowShell, NavigationAlertsTheKeysOfEachKindOfControl) {
  Script script;
  ShellTestWindow w;
  // The exclusion goes in through the hook, ahead of the navigation. ?C is an entry like ?A, so
  // the empty result for it can come from nothing but the exclusion.
  w.beforeHelpers = [](ShellTestWindow& s) { s.Navigation().EXCLUDEDCONTROL.push_back(s.window->Number("?C")); };
  std::map<std::string, std::map<int, int>> slots;
  script.OnWindow("ShellTest").Inspect([&](Window& win) {
    // All slots from 1 to 255 are asked and the filled ones kept, so the maps below catch a key in
    // a wrong or extra slot as well as a missing one.
    for (const char* label : {"?A", "?C", "?OPIS", "?LISTA", "?ZNACZNIK", "?ILE", "?WYBOR", "?ROZWIJANA", "?OK"})
      for (int slot = 1; slot <= 255; ++slot)
        if (int key = win[label].AlertInSlot(slot)) slots[label][slot] = key;
  }).Press("?ANULUJ");
  w.Run();
  using M = std::map<int, int>;
  // The navigation uses the high end of the slots, which leaves the low ones to the window. An
  // entry gives up Enter and the vertical arrows; Left and Right stay with it for moving within
  // the text.
  EXPECT_EQ(slots["?A"], (M{{253, KEY::Down}, {254, KEY::Enter}, {255, KEY::Up}}));
  // operator[] makes an empty map for a label that was never stored, so a control without alerts
  // compares equal to M{}.
  EXPECT_EQ(slots["?C"], M{});  // left alone
  // A multi-line text needs Up and Down to move between its lines, so Enter is the one key taken,
  // in slot 254.
  EXPECT_EQ(slots["?OPIS"], (M{{1, KEY::F5}, {254, KEY::Enter}}));  // the window's own key stays
  // Up and Down move between the rows of a list, so there the horizontal arrows take over the part
  // of Tab. A drop list gets the same three slots.
  EXPECT_EQ(slots["?LISTA"], (M{{253, KEY::Enter}, {254, KEY::Right}, {255, KEY::Left}}));
  EXPECT_EQ(slots["?ROZWIJANA"], (M{{253, KEY::Enter}, {254, KEY::Right}, {255, KEY::Left}}));
  // A check box gives up all four arrows and Enter, which fills slots 251 to 255.
  EXPECT_EQ(slots["?ZNACZNIK"],
            (M{{251, KEY::Enter}, {252, KEY::Up}, {253, KEY::Down}, {254, KEY::Right}, {255, KEY::Left}}));
  // A spin box and a combo both give up Enter alone, but in different slots, 254 and 255; the slot
  // is part of what is checked.
  EXPECT_EQ(slots["?ILE"], (M{{254, KEY::Enter}}));
  EXPECT_EQ(slots["?WYBOR"], (M{{255, KEY::Enter}}));
  // Enter is absent for a button, which keeps it for being pressed; the arrows alone lead away
  // from it.
  EXPECT_EQ(slots["?OK"], (M{{252, KEY::Up}, {253, KEY::Down}, {254, KEY::Right}, {255, KEY::Left}}));
  EXPECT_TRUE(script.Failures().empty());
}

TEST_F(WindowShell, EnterAndArrowsMoveLikeTabAndOtherKeysPassThrough) {
  Script script;
  ShellTestWindow w;
  std::vector<std::string> focus;
  auto note = [&](Window& win) { focus.push_back(win.At(win.Focus())->Label()); };
  // Nine notes are taken. Left and F5 leave the focus where it is, so ?B comes three times in a
  // row after ?C. The two Select steps take no note of their own: Enter then stays on ?OPIS, and
  // from ?LISTA Right goes on to ?ZNACZNIK and Left comes back.
  script.OnWindow("ShellTest")
      .Inspect(note)
      .Key("Enter").Inspect(note)    // A -> B
      .Key("Down").Inspect(note)     // B -> C
      .Key("Up").Inspect(note)       // C -> B (a real Shift+Tab)
      .Key("Left").Inspect(note)     // Left in an entry stays there
      .Key("F5").Inspect(note)       // not alerted on an entry
      .Inspect([](Window& win) { win.Select("?OPIS"); })
      .Key("Enter").Inspect(note)    // a new line in a multi-line text
      .Inspect([](Window& win) { win.Select("?LISTA"); })
      .Key("Right").Inspect(note)    // a list: the next control
      .Key("Left").Inspect(note)     // a check box: the previous one
      .Press("?ANULUJ");
  w.Run();
  EXPECT_EQ(focus, (std::vector<std::string>{"?A", "?B", "?C", "?B", "?B", "?B", "?OPIS", "?ZNACZNIK", "?LISTA"}));
  // gtest builds the message only when the check fails, so Failures()[0] is not reached on an
  // empty list.
  EXPECT_TRUE(script.Failures().empty()) << script.Failures()[0];
}

TEST_F(WindowShell, ExplicitTabPairsWinOverTheTabOrder) {
  Script script;
  ShellTestWindow w;
  w.beforeHelpers = [](ShellTestWindow& s) {
    // The pair leads from ?A to ?C, past ?B, which the tab order would give. It is read in both
    // directions: Tab on ?A reaches ?C, and Shift+Tab on ?C returns to ?A instead of ?B.
    s.Navigation().NEXTTABSTOPCONTROLQ.push_back({s.window->Number("?A"), s.window->Number("?C")});
  };
  std::vector<std::string> focus;
  auto note = [&](Window& win) { focus.push_back(win.At(win.Focus())->Label()); };
  script.OnWindow("ShellTest").Key("Tab").Inspect(note).Key("Shift+Tab").Inspect(note).Press("?ANULUJ");
  w.Run();
  EXPECT_EQ(focus, (std::vector<std::string>{"?C", "?A"}));
}

TEST_F(WindowShell, TheFocusedControlGetsThePaleYellowBackgroundAndGivesItBack) {
  Script script;
  ShellTestWindow w;
  const long yellow = kv::runtime::Rgb(255, 255, 204);
  std::vector<std::pair<long, long>> fills;  // ?A and ?B
  auto note = [&](Window& win) { fills.push_back({win["?A"].Fill(), win["?B"].Fill()}); };
  std::vector<int> highlighted;
  // A control is selected in one step and examined in the next, which leaves the window room to
  // handle the change of focus in between.
  script.OnWindow("ShellTest")
      .Inspect(note)
      .Key("Tab").Inspect(note)
      .Inspect([&](Window& win) { win.Select("?TYLKO"); })
      .Inspect([&](Window&) { highlighted.push_back(w.Highlight().SCFIELD); })
      .Inspect([&](Window& win) { win.Select("?LISTA"); })
      .Inspect([&](Window& win) {
        highlighted.push_back(w.Highlight().SCFIELD);
        // The first value of this pair is the list's fill, not that of ?A as in the pairs from
        // note.
        fills.push_back({win["?LISTA"].Fill(), win["?B"].Fill()});
      })
      .Inspect([&](Window& win) { win.Select("?OK"); })
      .Inspect([&](Window&) { highlighted.push_back(w.Highlight().SCFIELD); })
      .Press("?ANULUJ");
  w.Run();
  const long none = kv::runtime::kColorNone;
  ASSERT_EQ(fills.size(), 3u);
  // At opening the focus is on ?A. After Tab the yellow has moved on to ?B, and ?A is back at
  // kColorNone, so no more than one of the two is coloured at a time.
  EXPECT_EQ(fills[0], std::make_pair(yellow, none));
  EXPECT_EQ(fills[1], std::make_pair(none, yellow));
  EXPECT_EQ(fills[2], std::make_pair(none, none));  // a list keeps its colours, B got its own back
  // A read-only entry and a button are not highlighted; a list is, without colour.
  ASSERT_EQ(highlighted.size(), 3u);
  // Zero in SCFIELD stands for no highlighted control. For the list any other number will do,
  // since the layout gives the numbers.
  EXPECT_EQ(highlighted[0], 0);
  EXPECT_NE(highlighted[1], 0);
  EXPECT_EQ(highlighted[2], 0);
}

TEST_F(WindowShell, BoxAndIndicatorOptionsDrawAroundTheControlAndAreCleared) {
  Script script;
  // The shell's own highlight is switched off, so the graphics counted below come from the
  // separate helper alone.
  ShellTestWindow w(false);
  kv::FocusHighlightClass box;
  std::size_t drawn = 0, left = 0;
  std::string indicator;
  script.OnWindow("ShellTest")
      .Inspect([&](Window& win) {
        auto options = kv::FocusHighlightClass::Standard();
        options.DISPLAYBOX = 1;
        options.DISPLAYINDICATOR = 1;
        // Init comes before Draw because it hands the helper the window and the options that Draw
        // works with.
        box.Init(win, options);
        box.Draw(win.Number("?B"));
        drawn = win.Graphics().size();
        for (const auto& g : win.Graphics())
          if (g.kind == Window::Graphic::Kind::Text) indicator = g.text;
        box.Erase();
        left = win.Graphics().size();
      })
      .Press("?ANULUJ");
  w.Run();
  // One graphic for the box and one for the indicator's text. Erase has to take both away, which
  // brings the count back to 0.
  EXPECT_EQ(drawn, 2u);
  EXPECT_EQ(indicator, "»");
  EXPECT_EQ(left, 0u);
}

TEST_F(WindowShell, WindowReopensWhereItWasClosed) {
  // The size comes back only for a window the user can resize; the others keep their layout's.
  struct Case {
    const char* layout;
    int width, height;
  };
  // Both windows are closed at 300 by 200. The fixed one reopens at its layout's 240 by 160 and
  // the resizable one at 300 by 200, while the place, 33 and 44, returns for both.
  for (const Case& c : {Case{"ShellTest", 240, 160}, Case{"ShellTestResize", 300, 200}}) {
    {
      // The first window and its script end with this block, so the position is stored before the
      // second window opens and reads it.
      Script script;
      ShellTestWindow w(true, c.layout);
      script.OnWindow(c.layout).Inspect([](Window& win) { win.SetPosition(33, 44, 300, 200); }).Press("?ANULUJ");
      w.Run();
    }
    Script script;
    ShellTestWindow w(true, c.layout);
    int x = 0, y = 0, width = 0, height = 0;
    std::string topic, helpFile;
    script.OnWindow(c.layout).Inspect([&](Window& win) {
      x = win.X(), y = win.Y(), width = win.Width(), height = win.Height();
      topic = w.Help().Topic();
      helpFile = w.Help().HelpFile();
    }).Press("?ANULUJ");
    w.Run();
    EXPECT_EQ(x, 33) << c.layout;
    EXPECT_EQ(y, 44) << c.layout;
    EXPECT_EQ(width, c.width) << c.layout;
    EXPECT_EQ(height, c.height) << c.layout;
    EXPECT_EQ(topic, "kar_art.htm");
    EXPECT_NE(helpFile.find("velpom.chm"), std::string::npos);
  }
}

TEST_F(WindowShell, AWindowThatCouldNotOpenStoresNoPosition) {
  kv::classes::INIClass ini;
  ini.Init(IniFile());
  // Empties what an earlier run may have left, so a placement found at the end could come only
  // from this window.
  ini.Update("Brakujace", "XPos", "");
  class Missing : public kv::ShellWindow {
   public:
    // No layout was registered for this module, so the opening fails and Run answers
    // RequestCancelled without a single script step.
    Missing() : kv::ShellWindow({.procedure = "Brakujace", .module = "nie_ma_takiego", .layout = "X"}) {}
  } w;
  Script script;
  EXPECT_EQ(w.Run(), kv::classes::RequestCancelled);
  EXPECT_FALSE(ini.FetchPlacement("Brakujace").has_value());
}

TEST_F(WindowShell, RequestAndResponseAreTakenAndCleared) {
  // Both are set before the window is built, as a caller would do. When the first step runs, the 4
  // has moved into Request and both globals are 0 again, so a window opened from this one would
  // not inherit them.
  kv::kelda::GLOBALREQUEST = 4;
  kv::kelda::GLOBALRESPONSE = 1;
  Script script;
  ShellTestWindow w;
  int request = -1, globalRequest = -1, globalResponse = -1;
  script.OnWindow("ShellTest").Inspect([&](Window&) {
    request = w.Request;
    globalRequest = kv::kelda::GLOBALREQUEST;
    globalResponse = kv::kelda::GLOBALRESPONSE;
  }).Press("?OK");
  EXPECT_EQ(w.Run(), kv::classes::RequestCompleted);
  EXPECT_EQ(request, 4);
  EXPECT_EQ(globalRequest, 0);
  EXPECT_EQ(globalResponse, 0);
}

}  // namespace

namespace {

TEST_F(WindowShell, OnlyWithTooltipType2TheWindowJoinsTheTooltipObjectOfTheStartUp) {
  for (int type : {1, 2}) {
    kv::kelda::GLO.TOOLTIPTYPE = type;
    Script script;
    ShellTestWindow w;
    // 99 is no count the test can expect, so a step that never ran makes the check fail.
    std::size_t during = 99;
    script.OnWindow("ShellTest").Inspect([&](Window&) { during = kv::XTOOLTIP().WindowCount(); }).Press("?ANULUJ");
    // Taken after the window object is made but before it runs: joining happens within Run, and
    // closing has to bring the count back to this value.
    const std::size_t before = kv::XTOOLTIP().WindowCount();
    w.Run();
    EXPECT_EQ(during, before + (type == 2 ? 1 : 0)) << type;
    EXPECT_EQ(kv::XTOOLTIP().WindowCount(), before) << type;
  }
  // The setting is global and would make the windows of later tests join too.
  kv::kelda::GLO.TOOLTIPTYPE = 0;
}

// The module's shut-down releases the one tooltip object, with the windows that joined it.
TEST_F(WindowShell, ShutDownReleasesTheTooltipObjectTheWindowsJoined) {
  kv::kelda::GLO.TOOLTIPTYPE = 2;
  std::size_t joined = 0, afterShutDown = 99;
  {
    kv::PodmianaUslugModulu module({kv::BibliotekiSiostrzane(), [](std::string_view, kv::classes::ErrorClass*) {}});
    Script script;
    ShellTestWindow w;
    script.OnWindow("ShellTest")
        .Inspect([&](Window&) {
          joined = kv::XTOOLTIP().WindowCount();
          // The shut-down comes while the window is still open, so the window afterwards has to
          // close without the tooltip object it joined.
          kv::ZakonczModul();
          afterShutDown = kv::XTOOLTIP().WindowCount();
        })
        .Press("?ANULUJ");
    w.Run();
  }
  EXPECT_EQ(joined, 1u);
  EXPECT_EQ(afterShutDown, 0u);
  kv::kelda::GLO.TOOLTIPTYPE = 0;
}

TEST_F(WindowShell, Notification102SwitchesTheTooltipsByTheHostsChoice) {
  struct Case {
    int tipType;
    const char* tipLink;
    bool activeAfter;
    int typeAfter;
  };
  // With "tak" the tooltips end up active: type 2 stays 2, while 1 and 3 both end as 1.
  const Case cases[] = {{0, "", false, 0}, {1, "", false, 0}, {2, "tak", true, 2}, {1, "tak", true, 1}, {3, "tak", true, 1}};
  for (const auto& c : cases) {
    kv::kelda::GLO.TIPTYPE = c.tipType;
    kv::kelda::GLO.TIPLINK = c.tipLink;
    Script script;
    ShellTestWindow w;
    script.OnWindow("ShellTest").Inspect([](Window& win) { win.PostNotify("102"); }).Press("?ANULUJ");
    w.Run();
    // Read after the window has closed: the switch acts on the shared tooltip object, so its state
    // outlasts the window that was notified.
    EXPECT_EQ(kv::XTOOLTIP().Active(), c.activeAfter) << c.tipType << c.tipLink;
    EXPECT_EQ(kv::XTOOLTIP().TooltipType(), c.typeAfter) << c.tipType << c.tipLink;
  }
}

// The toolbar object is attached at opening: the moves go to the list the window gave it, a command
// with a target presses it, a command the window gave nothing for reaches its own operations; once
// the window has closed the toolbar offers nothing.
TEST_F(WindowShell, TheToolbarIsAttachedAtOpeningAndItsCommandsReachTheWindow) {
  namespace EVENT = kv::EVENT;
  // The steps run within Run and not here, so the script may be written before the window exists.
  Script script;
  std::vector<int> choices;
  std::vector<int> offered;
  auto choice = [&](Window& win) { choices.push_back(win["?LISTA"].Choice()); };
  script.OnWindow("ShellTest")
      .Inspect([](Window& win) { win.Post(EVENT::ToolbarBottom); })
      .Inspect(choice)
      .Inspect([](Window& win) { win.Post(EVENT::ToolbarUp); })
      .Inspect(choice)
      .Inspect([](Window& win) { win.Post(EVENT::ToolbarDelete); })  // nothing in the window deletes
      .Inspect([](Window& win) { win.Post(EVENT::ToolbarSelect); });  // presses "Zatwierdź"
  ShellTestWindow w;
  w.beforeHelpers = [&](ShellTestWindow& s) {
    (*s.window)["?LISTA"].SetRows({kv::runtime::MakeRow({"jeden"}), kv::runtime::MakeRow({"dwa"}), kv::runtime::MakeRow({"trzy"})});
    // The list takes the moves and ?OK takes ToolbarSelect. Nothing is given for ToolbarDelete, so
    // that command has to pass through to the window.
    s.Toolbar().SetList("?LISTA");
    s.Toolbar().AddTarget(EVENT::ToolbarSelect, "?OK");
    offered = s.Toolbar().Commands();
  };
  // No step presses a button: the posted ToolbarSelect presses ?OK, and that ends the run as
  // completed.
  EXPECT_EQ(w.Run(), kv::classes::RequestCompleted);
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  // Bottom goes to the last of the three rows, and Up from there to row 2.
  EXPECT_EQ(choices, (std::vector<int>{3, 2}));
  EXPECT_EQ(w.toolbarCommands, (std::vector<int>{EVENT::ToolbarDelete}));
  // The target's command stands ahead of the six list moves, although SetList was called before
  // AddTarget.
  EXPECT_EQ(offered, (std::vector<int>{EVENT::ToolbarSelect, EVENT::ToolbarTop, EVENT::ToolbarPageUp, EVENT::ToolbarUp,
                                       EVENT::ToolbarDown, EVENT::ToolbarPageDown, EVENT::ToolbarBottom}));
  EXPECT_TRUE(w.Toolbar().Commands().empty());

  // A window that gives the toolbar nothing sees every command itself.
  Script plain;
  plain.OnWindow("ShellTest").Inspect([](Window& win) { win.Post(EVENT::ToolbarDown); }).Press("?ANULUJ");
  ShellTestWindow other;
  other.Run();
  ASSERT_TRUE(plain.Failures().empty()) << plain.Failures()[0];
  EXPECT_EQ(other.toolbarCommands, (std::vector<int>{EVENT::ToolbarDown}));
}

// The host's user event 2 makes the window the active one again when another one took its place.
TEST_F(WindowShell, UserEvent2MakesTheWindowTheActiveOne) {
  Script script;
  std::unique_ptr<kvlaunch::AnotherWindow> another;
  std::string before, after;
  script.OnWindow("ShellTest")
      .Inspect([&](Window& win) {
        // Held outside the step so that the other window stays open until the end. If it closed
        // here, the shell window could become active without the event.
        another = std::make_unique<kvlaunch::AnotherWindow>("Inne okno");
        before = kvlaunch::ActiveWindowTitle();
        // EVENT::User is the first user event, so adding 1 gives the second.
        win.Post(kv::EVENT::User + 1);
      })
      .Inspect([&](Window&) { after = kvlaunch::ActiveWindowTitle(); })
      .Press("?ANULUJ");
  ShellTestWindow w;
  w.Run();
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  EXPECT_EQ(before, "Inne okno");
  EXPECT_EQ(after, "Okno próbne");
}

}  // namespace
