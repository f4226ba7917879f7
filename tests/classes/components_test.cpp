/*
 * Runs window components inside a scripted sample window and compares what the person would see
 * with what the program gets back. The steps are queued on a Script first and play out once Run()
 * opens the window they name. Sample's init hook attaches a component when the window is open, and
 * onEvent looks at the result after an event. Locals captured by reference carry what was seen
 * during the run to the expectations after it. The theme test alone builds its window straight
 * from the layout and needs no run.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/classes/file_drop_class.h"
#include "platform/classes/toolbar_class.h"
#include "platform/classes/window_resize_class.h"
#include "platform/kelda/kelda.h"
#include "platform/classes/popup_class.h"
#include "platform/classes/styling.h"
#include "platform/classes/tooltip_class.h"
#include "platform/classes/window_manager.h"
#include "platform/runtime/automation.h"
#include "support/demo_database.h"

namespace kv::classes {
namespace {

using automation::Script;
using runtime::Window;

// A window manager over a sample window that lets a test add components and handle events.
struct Sample : WindowManager {
  std::string label;
  std::function<void(Sample&)> init;
  std::function<void(Sample&)> onEvent;
  explicit Sample(std::string l) : label(std::move(l)) {}
  int Init() override {
    if (int rv = WindowManager::Init()) return rv;
    if (!Open("sample_window", label)) return Fatal;
    CancelControl = window->Number(label == "SampleSplit" ? "?ZAMKNIJ" : "?ANULUJ");
    OkControl = window->Number("?DRUKUJ");
    // Runs only after the window has opened, so a hook can look up controls without a check.
    if (init) init(*this);
    return Benign;
  }
  int TakeEvent() override {
    int rv = WindowManager::TakeEvent();
    // Looks after the manager and its components have handled the event; the manager's answer is
    // returned unchanged.
    if (onEvent) onEvent(*this);
    return rv;
  }
};

TEST(PopupClass, NamesStatesAndWhatItemsDo) {
  PopupClass menu;
  menu.Init();
  menu.AddMenu("&Nowy|&Usuń|-|{Widok|Lista|Drzewo}");
  menu.AddItem("Lista");  // a second "Lista"
  // The separator and the submenu's title get no name, ampersands are dropped, and a repeated text
  // is numbered, so the second Lista is reached as Lista2.
  EXPECT_EQ(menu.Names(), (std::vector<std::string>{"Nowy", "Usuń", "Lista", "Drzewo", "Lista2"}));
  menu.SetItemEnable("Usuń", false);
  menu.SetItemCheck("Drzewo", true);
  EXPECT_FALSE(menu.ItemEnabled("Usuń"));
  EXPECT_TRUE(menu.ItemChecked("Drzewo"));
  // A tilde marks the disabled item and a plus the checked one; the second Lista keeps its plain
  // text, as only its name has the number.
  EXPECT_EQ(menu.MenuText(), "&Nowy|~&Usuń|-|{Widok|Lista|+Drzewo}|Lista");

  Script script;
  // Used up in order, one for each Ask(): two inside the window, the cancellation after it has
  // closed.
  script.AnswerPopup("Drzewo").AnswerPopup("Nowy").CancelPopup();
  script.OnWindow("SampleWindow").Inspect([&](Window& w) {
    menu.AddItemMimic("Nowy", w, "?DRUKUJ");
    EXPECT_EQ(menu.Ask(), "Drzewo");
    EXPECT_EQ(menu.Ask(), "Nowy");  // presses ?DRUKUJ: the window ends completed
  });
  Sample s("SampleWindow");
  EXPECT_EQ(s.Run(), RequestCompleted);
  EXPECT_EQ(menu.Ask(), "");
  // The message is evaluated only when the check fails, so [0] is not read from an empty list.
  EXPECT_TRUE(script.Failures().empty()) << script.Failures()[0];
}

TEST(FileDropClass, RowsOfATableAndTheChosenValue) {
  Script script;
  script.OnWindow("SampleWindow").Choose("?DRUKARKA", "Cena hurtowa").Press("?DRUKUJ");
  // Id of the first row, so the list opens with choice 1; picking Cena hurtowa writes 11 here.
  double idCeny = 12;
  int reads = 0;
  FileDropClass ceny;
  Sample s("SampleWindow");
  std::vector<std::string> shown;
  int choiceAtOpen = -1;
  s.init = [&](Sample& m) {
    ceny.Init(m, "?DRUKARKA",
              [&] {
                ++reads;
                return std::vector<FileDropClass::Row>{{"Cena detaliczna", 12.0}, {"Cena hurtowa", 11.0}};
              },
              idCeny);
    m.AddItem(ceny);
    shown = m.window->Find("?DRUKARKA")->Entries();
    choiceAtOpen = m.window->Find("?DRUKARKA")->Choice();
  };
  EXPECT_EQ(s.Run(), RequestCompleted);
  EXPECT_EQ(shown, (std::vector<std::string>{"Cena detaliczna", "Cena hurtowa"}));
  EXPECT_EQ(choiceAtOpen, 1);
  EXPECT_EQ(idCeny, 11);
  EXPECT_EQ(reads, 1);
  EXPECT_TRUE(script.Failures().empty()) << script.Failures()[0];
}

using TableDrop = kvtest::DemoDatabase;

// The price kinds of the current company, as a variant editor lists them: the table opens with the
// list and closes with the window, the rows keep to the range and the key's order, the chosen row's
// id goes to the variable, and the thread's record buffer of the table stays as it was.
TEST_F(TableDrop, RowsOfAnImportedTableInTheOrderAndRangeOfAKey) {
  using namespace kelda;
  Db().execute("insert into CENA (ID_CENY, ID_FIRMY, NAZWA, BRUTTO, DOMYSLNA) values (40, 2, 'Obca firma', 0, 0)");
  Script script;
  script.OnWindow("SampleWindow").Choose("?DRUKARKA", "Dla instalatorów").Press("?DRUKUJ");
  // Id of Hurtowa, the second row, hence choice 2 at opening; the scripted pick changes it to 3.
  double idCeny = 2;
  // A mark in the record buffer, which would be overwritten if filling the list left its rows
  // there.
  CEN.NAZWA = "bufor programu";
  FileDropClass ceny;
  std::vector<std::string> shown;
  int choiceAtOpen = 0;
  bool openWhileShown = false;
  Sample s("SampleWindow");
  s.init = [&](Sample& m) {
    // Key for the order, fields held to a value, field shown, and field whose value goes to
    // idCeny.
    ceny.Init(m, "?DRUKARKA",
              FileDropClass::Table{CENA_IDFIR_IDCENY, {{"ID_FIRMY", GLO.ID_FIRMY.get()}}, "NAZWA", "ID_CENY"}, idCeny);
    m.AddItem(ceny);
    shown = m.window->Find("?DRUKARKA")->Entries();
    choiceAtOpen = m.window->Find("?DRUKARKA")->Choice();
    openWhileShown = Access<CENA>().IsOpen();
  };
  EXPECT_EQ(s.Run(), RequestCompleted);
  EXPECT_EQ(shown, (std::vector<std::string>{"Detaliczna", "Hurtowa", "Dla instalatorów", "Eksportowa (EUR)"}));
  EXPECT_EQ(choiceAtOpen, 2);
  EXPECT_EQ(idCeny, 3);
  EXPECT_TRUE(openWhileShown);
  EXPECT_FALSE(Access<CENA>().IsOpen());
  EXPECT_EQ(CEN.NAZWA, "bufor programu");
  EXPECT_TRUE(script.Failures().empty()) << script.Failures()[0];
  // EXPECT lets the test go on after a failure, so the added row is removed in that case too.
  Db().execute("delete from CENA where ID_CENY = 40");
}

TEST_F(TableDrop, AFieldTheTableLacksIsShownAndLeavesTheListEmpty) {
  using namespace kelda;
  Script script;
  script.OnWindow("SampleWindow").Press("?ANULUJ");
  double idCeny = 0;
  FileDropClass ceny;
  // Starts away from 0, so a hook that never ran cannot pass for an empty list.
  std::size_t entries = 99;
  Sample s("SampleWindow");
  s.init = [&](Sample& m) {
    ceny.Init(m, "?DRUKARKA", FileDropClass::Table{CENA_IDFIR_IDCENY, {{"ID_FIRMY", 1}}, "NAZWA_CENY", "ID_CENY"},
              idCeny);
    m.AddItem(ceny);
    entries = m.window->Find("?DRUKARKA")->Entries().size();
  };
  s.Run();
  EXPECT_EQ(entries, 0u);
  bool told = false;
  for (const auto& shownBox : script.Log())
    told = told || shownBox.text.find("nie może odczytać tabeli CENA: brak pola NAZWA_CENY") != std::string::npos;
  EXPECT_TRUE(told);
  EXPECT_FALSE(Access<CENA>().IsOpen());
}

// The host's toolbar commands: a target control is pressed, the moves go to the list, and a command
// the window offers nothing for goes on to its own operations.
TEST(ToolbarClass, CommandsPressTargetsAndMoveTheList) {
  Script script;
  ToolbarClass toolbar;
  std::vector<int> choices, passedOn;
  std::vector<int> available;
  script.OnWindow("SampleWindow")
      .Inspect([&](Window& w) {
        w["?SHEET1"].SetChoice(2);  // the list's tab
        // With four rows the moves below give 4, 3, 1 and 4: bottom, one up, top, and a page down
        // that stops at the last row.
        w["?WARIANTY"].SetRows({runtime::MakeRow({"A"}), runtime::MakeRow({"B"}), runtime::MakeRow({"C"}), runtime::MakeRow({"D"})});
        available = toolbar.Commands();
        // Post() only queues; the events are handled in this order after the step, so the choices
        // are gathered in onEvent.
        w.Post(EVENT::ToolbarBottom);
        w.Post(EVENT::ToolbarUp);
        w.Post(EVENT::ToolbarTop);
        w.Post(EVENT::ToolbarPageDown);
        w.Post(EVENT::ToolbarDelete);  // nothing in the window deletes
      })
      .Inspect([&](Window& w) {
        // A command is offered only while its target can be pressed, so the button is enabled
        // again before ToolbarSelect is posted.
        w["?DRUKUJ"].Disable();
        EXPECT_FALSE(toolbar.Available(EVENT::ToolbarSelect));
        w["?DRUKUJ"].Enable();
        w.Post(EVENT::ToolbarSelect);
      });
  struct WithToolbar : Sample {
    std::vector<int>* passedOn;
    WithToolbar(std::vector<int>& p) : Sample("SampleWindow"), passedOn(&p) {}
    int TakeWindowEvent() override {  // what reaches the window's own operations
      // Components see an event first, so a command the toolbar took does not get here.
      if (ToolbarClass::IsCommand(window->EventCode())) passedOn->push_back(window->EventCode());
      return Sample::TakeWindowEvent();
    }
  } s(passedOn);
  s.init = [&](Sample& m) {
    toolbar.Init(m);
    toolbar.AddTarget(EVENT::ToolbarSelect, "?DRUKUJ");
    // The list adds the six moves to Commands(); ToolbarDelete has no target and is not offered.
    toolbar.SetList("?WARIANTY");
    m.AddItem(toolbar);
  };
  s.onEvent = [&](Sample& m) {
    Window& w = *m.window;
    if (ToolbarClass::IsCommand(w.EventCode()) && w.EventCode() != EVENT::ToolbarDelete &&
        w.EventCode() != EVENT::ToolbarSelect)
      choices.push_back(w["?WARIANTY"].Choice());
  };
  EXPECT_EQ(s.Run(), RequestCompleted);  // the toolbar's Select pressed ?DRUKUJ
  EXPECT_EQ(choices, (std::vector<int>{4, 3, 1, 4}));
  EXPECT_EQ(passedOn, (std::vector<int>{EVENT::ToolbarDelete}));
  EXPECT_EQ(available, (std::vector<int>{EVENT::ToolbarSelect, EVENT::ToolbarTop, EVENT::ToolbarPageUp, EVENT::ToolbarUp,
                                         EVENT::ToolbarDown, EVENT::ToolbarPageDown, EVENT::ToolbarBottom}));
  EXPECT_TRUE(script.Failures().empty()) << script.Failures()[0];
}

// Controls follow the window's size: in proportion, spread, or as a control's own strategy says;
// never laid out for less than the window's size at the start.
TEST(WindowResizeClass, ControlsFollowTheWindowsSize) {
  struct Place {
    int x, y, width, height;
    bool operator==(const Place&) const = default;
  };
  auto place = [](const runtime::Control& c) { return Place{c.X(), c.Y(), c.Width(), c.Height()}; };
  Script script;
  WindowResizeClass resizer;
  std::vector<Place> drukuj, anuluj, nazwa;
  auto look = [&](Window& w) {
    drukuj.push_back(place(w["?DRUKUJ"]));
    anuluj.push_back(place(w["?ANULUJ"]));
    nazwa.push_back(place(w["?NAZWA"]));
  };
  // 520x340 is twice the opening 260x170, so places and sizes double.
  script.OnWindow("SampleWindow")
      .Inspect([&](Window& w) { w.UserMovedOrSized(w.X(), w.Y(), 520, 340); })  // the person doubles it
      .Inspect(look)
      .Inspect([&](Window& w) {
        // From now on ?ANULUJ keeps its size and its distance from the right and lower edges: at
        // 300x190 it moves by 40 and 20, from (202,152) to (242,172).
        resizer.SetStrategy("?ANULUJ", WindowResizeClass::Anchor::End, WindowResizeClass::Anchor::End,
                            WindowResizeClass::Size::Fixed, WindowResizeClass::Size::Fixed);
        w.UserMovedOrSized(w.X(), w.Y(), 100, 60);  // smaller than it opened: laid out as it opened
      })
      .Inspect(look)
      .Inspect([&](Window& w) {
        w.SetPosition(w.X(), w.Y(), 300, 190);  // the program's change, laid out at the next event
        w.Post(EVENT::User);
      })
      .Inspect(look)
      .Press("?ANULUJ");
  Sample s("SampleWindow");
  s.init = [&](Sample& m) {
    resizer.Init(m, WindowResizeClass::Resize);
    m.AddItem(resizer);
  };
  s.Run();
  // ?DRUKUJ (146,152,50,14), ?ANULUJ (202,152,50,14) and ?NAZWA (52,32,120,12) in a window of 260x170
  EXPECT_EQ(drukuj, (std::vector<Place>{{292, 304, 100, 28}, {146, 152, 50, 14}, {168, 170, 58, 16}}));
  EXPECT_EQ(anuluj, (std::vector<Place>{{404, 304, 100, 28}, {202, 152, 50, 14}, {242, 172, 50, 14}}));
  EXPECT_EQ(nazwa, (std::vector<Place>{{104, 64, 240, 24}, {52, 32, 120, 12}, {60, 36, 138, 13}}));
  EXPECT_TRUE(script.Failures().empty()) << script.Failures()[0];
}

TEST(XTOOLTIPCLASS, WindowsShowTipsAsTheObjectSays) {
  XTOOLTIPCLASS tips;
  // Type 2 puts the title before the control's tip, type 1 shows the tip alone, and type 0 leaves
  // the object inactive.
  tips.Init(2, "Informacja", 1);
  std::vector<std::string> seen;
  auto tip = [&](Window& w) { seen.push_back(w.ShownTip(*w.Find("?NAZWA"))); };
  Script script;
  script.OnWindow("SampleWindow")
      .Inspect([&](Window& w) {
        tips.AddWindow(w);
        tip(w);
        // The switch belongs to the object and not to a thread; the join makes sure it is done
        // before the next look.
        std::thread other([&] { tips.Deactivate(); });  // another thread's window switches it off
        other.join();
        tip(w);
        tips.Activate();
        tips.SetTooltipType(1);
        tip(w);
        tips.RemoveWindow(w);
        // Would bring the title back, but a removed window no longer follows the object and shows
        // its own tip.
        tips.SetTooltipType(2);
        tip(w);
      })
      .Press("?ANULUJ");
  Sample s("SampleWindow");
  s.Run();
  EXPECT_EQ(seen, (std::vector<std::string>{"Informacja: Nazwa wydruku", "", "Nazwa wydruku", "Nazwa wydruku"}));
  EXPECT_EQ(tips.WindowCount(), 0u);
  EXPECT_EQ(tips.Title(), "Informacja");
  XTOOLTIPCLASS none;
  none.Init(0, "Informacja");
  EXPECT_FALSE(none.Active());
}

TEST(Styling, ThemeKeepsItsInterfaceAndDrawsNothing) {
  PXPGlobalClass global;
  PXPWINDOWCLASS theme;
  auto w = Window::FromLayout("sample_window", "SampleWindow");
  long before = w->Find("?NAZWA")->Fill();
  theme.Init(*w, global);
  theme.IgnoreControlKind(runtime::ControlKind::List);
  EXPECT_TRUE(theme.Initialised());
  EXPECT_TRUE(theme.Ignores(runtime::ControlKind::List));
  EXPECT_EQ(w->Find("?NAZWA")->Fill(), before);
  theme.Kill();
  EXPECT_FALSE(theme.Initialised());
}

TEST(Styling, SplitterMovesTheControlsOnItsSides) {
  Script script;
  JNDSPLITMANAGERCLASS split;
  std::vector<int> positions;
  script.OnWindow("SampleSplit")
      .Inspect([&](Window& w) {
        // Answers with the position taken. At 150 the left list is 150-4 = 146 wide; the right one
        // starts at 150+4 = 154 and ends at 154+142 = 296.
        positions.push_back(split.SetPosition("?VSPLIT", 150));
        EXPECT_EQ(w["?ZADANIA"].Width(), 146);
        EXPECT_EQ(w["?RAPORTY"].X(), 154);
        EXPECT_EQ(w["?RAPORTY"].Width(), 142);
        // Held back to 296-10-4 = 282; the limit at the other end is 10+4 = 14.
        positions.push_back(split.SetPosition("?VSPLIT", 1000));  // the right list keeps 10 units
        positions.push_back(split.SetPosition("?VSPLIT", -50));   // the left list keeps 10 units
        w.UserMouseAt(w.Number("?VSPLIT"), EVENT::Dragging, 120, 40);  // the person drags it
      })
      .Inspect([&](Window&) { positions.push_back(split.Position("?VSPLIT")); })
      .Key("Esc");
  Sample s("SampleSplit");
  s.init = [&](Sample& m) {
    split.Init(*m.window);
    split.AddSplit("?VSPLIT", true, {"?ZADANIA"}, {"?RAPORTY"});
    m.AddItem(split);
  };
  s.Run();
  EXPECT_EQ(positions, (std::vector<int>{150, 282, 14, 120}));
  EXPECT_TRUE(script.Failures().empty()) << script.Failures()[0];
}

TEST(Styling, TaskPanelGroupsAndTasks) {
  Script script;
  POTASKPANELCLASS panel;
  std::vector<std::string> chosen;
  std::vector<std::size_t> rows;
  // Folding the first group hides its two tasks, so five rows become three; choosing a task's row
  // does not fold anything.
  script.OnWindow("SampleSplit")
      .Choose("?ZADANIA", "Stany i obroty magazynowe")
      .Pick("?ZADANIA", "Rodzaje zestawień")  // the group folds
      .Inspect([&](Window& w) { rows.push_back(w["?ZADANIA"].Rows().size()); })
      .Pick("?ZADANIA", "Rodzaje zestawień")  // and opens again
      .Choose("?ZADANIA", "Analiza zakupu")
      .Key("Esc");
  Sample s("SampleSplit");
  s.init = [&](Sample& m) {
    panel.Init(*m.window, "?ZADANIA");
    int g = panel.AddGroup("Rodzaje zestawień", "~32redchk.ico");
    panel.AddTask(g, "Wszystkie zestawienia");
    panel.AddTask(g, "Stany i obroty magazynowe", "~32redchk.ico");
    int g2 = panel.AddGroup("Inne");
    panel.AddTask(g2, "Analiza zakupu");
    // Groups are known by the number AddGroup() gave; an unknown one adds no task and answers 0.
    EXPECT_EQ(panel.AddTask(7, "Nigdzie"), 0);
    m.AddItem(panel);
  };
  s.onEvent = [&](Sample& m) {
    // Notes a task once, however many events follow while it stays chosen.
    if (m.window->EventCode() == EVENT::NewSelection && !panel.ChosenTask().empty() &&
        (chosen.empty() || chosen.back() != panel.ChosenTask()))
      chosen.push_back(panel.ChosenTask());
  };
  s.Run();
  EXPECT_EQ(chosen, (std::vector<std::string>{"Stany i obroty magazynowe", "Analiza zakupu"}));
  // Numbered through all groups in the order added: the third task, though the first of its group.
  EXPECT_EQ(panel.ChosenTaskNumber(), 3);
  EXPECT_EQ(rows, (std::vector<std::size_t>{3}));  // the folded group, "Inne" and its task
  EXPECT_TRUE(script.Failures().empty()) << script.Failures()[0];
}

}  // namespace
}  // namespace kv::classes
