#include <gtest/gtest.h>

#include <thread>

#include "platform/classes/file_drop_class.h"
#include "platform/classes/popup_class.h"
#include "platform/classes/styling.h"
#include "platform/classes/tooltip_class.h"
#include "platform/classes/window_manager.h"
#include "platform/runtime/automation.h"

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
    if (init) init(*this);
    return Benign;
  }
  int TakeEvent() override {
    int rv = WindowManager::TakeEvent();
    if (onEvent) onEvent(*this);
    return rv;
  }
};

TEST(PopupClass, NamesStatesAndWhatItemsDo) {
  PopupClass menu;
  menu.Init();
  menu.AddMenu("&Nowy|&Usuń|-|{Widok|Lista|Drzewo}");
  menu.AddItem("Lista");  // a second "Lista"
  EXPECT_EQ(menu.Names(), (std::vector<std::string>{"Nowy", "Usuń", "Lista", "Drzewo", "Lista2"}));
  menu.SetItemEnable("Usuń", false);
  menu.SetItemCheck("Drzewo", true);
  EXPECT_FALSE(menu.ItemEnabled("Usuń"));
  EXPECT_TRUE(menu.ItemChecked("Drzewo"));
  EXPECT_EQ(menu.MenuText(), "&Nowy|~&Usuń|-|{Widok|Lista|+Drzewo}|Lista");

  Script script;
  script.AnswerPopup("Drzewo").AnswerPopup("Nowy").CancelPopup();
  script.OnWindow("SampleWindow").Inspect([&](Window& w) {
    menu.AddItemMimic("Nowy", w, "?DRUKUJ");
    EXPECT_EQ(menu.Ask(), "Drzewo");
    EXPECT_EQ(menu.Ask(), "Nowy");  // presses ?DRUKUJ: the window ends completed
  });
  Sample s("SampleWindow");
  EXPECT_EQ(s.Run(), RequestCompleted);
  EXPECT_EQ(menu.Ask(), "");
  EXPECT_TRUE(script.Failures().empty()) << script.Failures()[0];
}

TEST(FileDropClass, RowsOfATableAndTheChosenValue) {
  Script script;
  script.OnWindow("SampleWindow").Choose("?DRUKARKA", "Cena hurtowa").Press("?DRUKUJ");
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

TEST(XTOOLTIPCLASS, WindowsShowTipsAsTheObjectSays) {
  XTOOLTIPCLASS tips;
  tips.Init(2, "Informacja", 1);
  std::vector<std::string> seen;
  auto tip = [&](Window& w) { seen.push_back(w.ShownTip(*w.Find("?NAZWA"))); };
  Script script;
  script.OnWindow("SampleWindow")
      .Inspect([&](Window& w) {
        tips.AddWindow(w);
        tip(w);
        std::thread other([&] { tips.Deactivate(); });  // another thread's window switches it off
        other.join();
        tip(w);
        tips.Activate();
        tips.SetTooltipType(1);
        tip(w);
        tips.RemoveWindow(w);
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
        positions.push_back(split.SetPosition("?VSPLIT", 150));
        EXPECT_EQ(w["?ZADANIA"].Width(), 146);
        EXPECT_EQ(w["?RAPORTY"].X(), 154);
        EXPECT_EQ(w["?RAPORTY"].Width(), 142);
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
    EXPECT_EQ(panel.AddTask(7, "Nigdzie"), 0);
    m.AddItem(panel);
  };
  s.onEvent = [&](Sample& m) {
    if (m.window->EventCode() == EVENT::NewSelection && !panel.ChosenTask().empty() &&
        (chosen.empty() || chosen.back() != panel.ChosenTask()))
      chosen.push_back(panel.ChosenTask());
  };
  s.Run();
  EXPECT_EQ(chosen, (std::vector<std::string>{"Stany i obroty magazynowe", "Analiza zakupu"}));
  EXPECT_EQ(panel.ChosenTaskNumber(), 3);
  EXPECT_EQ(rows, (std::vector<std::size_t>{3}));  // the folded group, "Inne" and its task
  EXPECT_TRUE(script.Failures().empty()) << script.Failures()[0];
}

}  // namespace
}  // namespace kv::classes
