/*
 * Checks the life of a managed window: opening, the order of its operations, closing, and what is
 * handed back. Run() calls Init, passes events first to the components and then to the Take
 * methods, and ends with Kill, even when Init failed. SampleWindow notes these calls in its trace,
 * which the tests compare with the scripted steps. The error manager and the ini manager come from
 * the fixture, so a second window can find the placement left by the first.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "platform/classes/error_class.h"
#include "platform/classes/ini_class.h"
#include "platform/classes/window_manager.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/errors.h"
#include "support/temp_dir.h"

namespace kv::classes {
namespace {

using automation::Script;
using runtime::Window;

// A window procedure's window as the library writes them: the shell's opening and closing around
// the sample window, and a trace of the operations the manager calls.
struct SampleWindow : WindowManager {
  // Only referred to, so both managers have to outlive the window.
  ErrorClass& errors;
  INIClass& ini;
  std::vector<std::string> trace;
  String<30> nazwa;
  // Counts down in TakeCloseEvent(): as long as it is above 0, closing is refused with Notify and
  // the window stays.
  int closeRefusals = 0;
  std::string fatalOn;  // a control whose Accepted answers Level::Fatal
  std::string layout = "sample_window";

  SampleWindow(ErrorClass& e, INIClass& i) : errors(e), ini(i) { Errors = &e; }

  std::string Label() const {
    int f = window->Field();
    return f ? " " + window->At(f)->Label() : "";
  }
  int Init() override {
    // Set before anything can fail, so that a box about a failed opening has this name in its
    // title; Kill() gives it back.
    errors.SetProcedureName("SampleWindow_Proc");
    if (int rv = WindowManager::Init()) return rv;
    if (!Open(layout, "SampleWindow")) return Fatal;
    window->Use("?NAZWA", nazwa);
    OkControl = window->Number("?DRUKUJ");
    CancelControl = window->Number("?ANULUJ");
    // Comes after Open(), since a stored placement can only be applied to an existing window.
    ini.Fetch("SampleWindow_Proc", *window);
    return Benign;
  }
  int Kill() override {
    // A second Kill gets Notify here and leaves before the placement is stored or the procedure
    // name ended again, which would take away a caller's name.
    if (int rv = WindowManager::Kill()) return rv;
    trace.push_back("Kill");
    // A window that failed to open is null and has no placement to store.
    if (Opened()) ini.Update("SampleWindow_Proc", *window);
    errors.SetProcedureName();
    return Benign;
  }
  int TakeWindowEvent() override {
    if (window->EventCode() == EVENT::OpenWindow) trace.push_back("TakeWindowEvent OpenWindow");
    return WindowManager::TakeWindowEvent();
  }
  int TakeAccepted() override {
    trace.push_back("TakeAccepted" + Label());
    if (!fatalOn.empty() && window->Field() == window->Number(fatalOn)) return Fatal;
    return WindowManager::TakeAccepted();
  }
  int TakeSelected() override {
    trace.push_back("TakeSelected" + Label());
    return WindowManager::TakeSelected();
  }
  int TakeNewSelection() override {
    trace.push_back("TakeNewSelection" + Label());
    return WindowManager::TakeNewSelection();
  }
  int TakeCloseEvent() override {
    trace.push_back("TakeCloseEvent");
    if (closeRefusals > 0) {
      --closeRefusals;
      return Notify;
    }
    return WindowManager::TakeCloseEvent();
  }
  int TakeFieldEvent() override {
    if (window->EventCode() == EVENT::AlertKey) trace.push_back("TakeFieldEvent AlertKey" + Label());
    return WindowManager::TakeFieldEvent();
  }
};

class Manager : public ::testing::Test {
 protected:
  kvtest::TempDir dir;
  ErrorClass errors;
  INIClass ini;
  // gtest builds the fixture anew for each test, so the file is set here before a window can read
  // it.
  void SetUp() override { ini.Init(dir.file("orvane.ini").string()); }
};

TEST_F(Manager, OperationsInOrderAndTheResponse) {
  Script script;
  script.OnWindow("SampleWindow_Proc").Type("?NAZWA", "Rejestr VAT").Press("?DRUKUJ");
  SampleWindow w(errors, ini);
  EXPECT_EQ(w.Run(), RequestCompleted);
  // Typing and pressing each select the control first; the accepted ?DRUKUJ then closes the window
  // by way of TakeCloseEvent, and Kill comes last.
  EXPECT_EQ(w.trace, (std::vector<std::string>{"TakeWindowEvent OpenWindow", "TakeSelected ?NAZWA", "TakeAccepted ?NAZWA",
                                               "TakeSelected ?DRUKUJ", "TakeAccepted ?DRUKUJ", "TakeCloseEvent", "Kill"}));
  EXPECT_EQ(w.nazwa, "Rejestr VAT");
  EXPECT_EQ(w.window->Procedure(), "SampleWindow_Proc");
  EXPECT_EQ(errors.GetProcedureName(), "");  // given back at closing
  EXPECT_EQ(w.Kill(), Notify);                // a second Kill does nothing
  EXPECT_TRUE(script.Failures().empty()) << script.Failures()[0];
}

TEST_F(Manager, EscPressesTheCancelControl) {
  Script script;
  script.OnWindow("SampleWindow_Proc").Type("?NAZWA", "zmiana").Key("Esc");
  SampleWindow w(errors, ini);
  w.nazwa = "przed";
  EXPECT_EQ(w.Run(), RequestCancelled);
  EXPECT_EQ(w.trace.back(), "Kill");
  EXPECT_EQ(w.nazwa, "zmiana");  // the entry was left: its variable took the text
}

TEST_F(Manager, CloseRefusedByTakeCloseEvent) {
  Script script;
  script.OnWindow("SampleWindow_Proc").Close().Close().Press("?DRUKUJ");
  SampleWindow w(errors, ini);
  w.closeRefusals = 2;
  EXPECT_EQ(w.Run(), RequestCompleted);
  int closes = 0;
  for (const auto& t : w.trace) closes += t == "TakeCloseEvent";
  // Two refused closes and the one that follows ?DRUKUJ.
  EXPECT_EQ(closes, 3);
}

TEST_F(Manager, FatalEndsTheLoop) {
  Script script;
  script.OnWindow("SampleWindow_Proc").Press("?PODGLADNIJ");
  SampleWindow w(errors, ini);
  w.fatalOn = "?PODGLADNIJ";
  // The OK control was not accepted, so the response is cancelled.
  EXPECT_EQ(w.Run(), RequestCancelled);
  EXPECT_FALSE(w.window->IsOpen());
  EXPECT_EQ(w.trace.back(), "Kill");
  EXPECT_TRUE(script.Failures().empty());
}

TEST_F(Manager, AWindowThatCannotBeOpenedIsShownAndRefused) {
  Script script;
  SampleWindow w(errors, ini);
  w.layout = "nie_ma_takiego";
  EXPECT_EQ(w.Run(), RequestCancelled);
  EXPECT_EQ(w.window, nullptr);
  // Kill ran although Init failed; that is what gives the procedure name back.
  EXPECT_EQ(w.trace, (std::vector<std::string>{"Kill"}));
  ASSERT_EQ(script.Log().size(), 1u);
  EXPECT_EQ(script.Log()[0].title, "Błąd programu: SampleWindow_Proc");
  EXPECT_NE(script.Log()[0].text.find("Nie można otworzyć okna: nie_ma_takiego.kvl"), std::string::npos);
  EXPECT_FALSE(ini.FetchPlacement("SampleWindow_Proc"));  // a window that did not open stores nothing
  EXPECT_EQ(errors.GetProcedureName(), "");
}

// A component that takes the preview button's presses for itself.
struct Swallow : WindowComponent {
  WindowManager* owner = nullptr;
  int seen = 0;
  int TakeEvent() override {
    ++seen;
    auto& w = *owner->window;
    // Notify ends the handling of this press, so TakeAccepted() does not see it, while the loop
    // goes on; Benign lets the event pass.
    return w.EventCode() == EVENT::Accepted && w.Field() == w.Number("?PODGLADNIJ") ? Notify : Benign;
  }
};

struct WithComponent : SampleWindow {
  using SampleWindow::SampleWindow;
  Swallow component;
  int Init() override {
    int rv = SampleWindow::Init();
    component.owner = this;
    AddItem(component);
    return rv;
  }
};

TEST_F(Manager, ComponentsSeeEventsFirst) {
  Script script;
  script.OnWindow("SampleWindow_Proc").Press("?PODGLADNIJ").Press("?DRUKUJ");
  WithComponent m(errors, ini);
  EXPECT_EQ(m.Run(), RequestCompleted);
  EXPECT_GT(m.component.seen, 4);
  for (const auto& t : m.trace) EXPECT_NE(t, "TakeAccepted ?PODGLADNIJ");
  EXPECT_NE(std::find(m.trace.begin(), m.trace.end(), "TakeAccepted ?DRUKUJ"), m.trace.end());
}

TEST_F(Manager, SampleWindowKeepsItsPositionThroughTheIniManager) {
  const std::string png = dir.file("okno.png").string();
  {
    Script script;
    script.OnWindow("SampleWindow_Proc")
        .Inspect([](Window& win) { win.SetPosition(33, 44, 300, 180); })  // moved and widened by the person
        .SavePng(png)
        .Key("Esc");
    SampleWindow w(errors, ini);
    EXPECT_EQ(w.Run(), RequestCancelled);
    EXPECT_TRUE(script.Failures().empty()) << script.Failures()[0];
  }
  EXPECT_EQ(ini.FetchPlacement("SampleWindow_Proc"), (WindowPlacement{33, 44, 300, 180, false}));
  QImage image(QString::fromStdString(png));
  ASSERT_FALSE(image.isNull());
  // The picture is measured in pixels, of which the window's 300 units take more than 300.
  EXPECT_GT(image.width(), 300);

  Script script;
  int x = 0, width = 0;
  script.OnWindow("SampleWindow_Proc").Inspect([&](Window& win) {
    x = win.X();
    width = win.Width();
  }).Key("Esc");
  SampleWindow again(errors, ini);
  again.Run();
  EXPECT_EQ(x, 33);
  EXPECT_EQ(width, 300);
}

}  // namespace
}  // namespace kv::classes
