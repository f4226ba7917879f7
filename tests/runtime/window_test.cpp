/*
 * Runs whole windows from layout files and checks which events the program sees, in what order,
 * and what ends up in its variables. A Script set up before the window opens plays the person: its
 * steps are taken while the window waits in Accept, and a step that cannot be taken is kept in
 * Failures. RunLoop opens the window, logs each event and hands it to the test's handler, which
 * usually posts CloseWindow to end the loop. Some tests send Qt events to the widgets instead, to
 * show that a person's actions lead to the same events. Windows on other threads run the same loop
 * without widgets.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <stdexcept>
#include <thread>

#include "platform/runtime/application.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/fixed_string.h"
#include "platform/runtime/threads.h"
#include "platform/runtime/window.h"
#include "support/temp_dir.h"

namespace kv::runtime {
namespace {

using automation::Script;

// An event missing from the table comes out as its number, so an unexpected one can still be seen
// in the log. The table is built once, and the language makes that first use sound when several
// threads run loops.
std::string EventName(int code) {
  static const std::map<int, std::string> names = {
      {EVENT::Accepted, "Accepted"},       {EVENT::NewSelection, "NewSelection"}, {EVENT::Selected, "Selected"},
      {EVENT::AlertKey, "AlertKey"},       {EVENT::TabChanging, "TabChanging"},   {EVENT::Rejected, "Rejected"},
      {EVENT::OpenWindow, "OpenWindow"},   {EVENT::GainFocus, "GainFocus"},   {EVENT::CloseWindow, "CloseWindow"},   {EVENT::Timer, "Timer"},
      {EVENT::MouseIn, "MouseIn"},         {EVENT::MouseOut, "MouseOut"},         {EVENT::User + 20, "User+20"}};
  auto it = names.find(code);
  return it == names.end() ? std::to_string(code) : it->second;
}

// Runs a window's loop as a window procedure does; `onEvent` is the program's handling. The log
// has one line per event: its name and the control's label.
std::vector<std::string> RunLoop(Window& w, const std::function<void(Window&)>& onEvent = {}) {
  std::vector<std::string> log;
  w.Open();
  while (w.Accept()) {
    std::string line = EventName(w.EventCode());
    // Events of the window itself have field 0 and are logged by name alone. A control without a
    // label is logged by its number.
    if (w.Field()) line += " " + (w.At(w.Field())->Label().empty() ? std::to_string(w.Field()) : w.At(w.Field())->Label());
    log.push_back(line);
    // The handler comes after the log line, so a CloseWindow it refuses is still logged. The check
    // is needed because calling an empty std::function throws.
    if (onEvent) onEvent(w);
  }
  return log;
}

// The program closes the window when a button is pressed.
void CloseOnButtons(Window& w) {
  // Entries and lists are accepted too, so the kind is checked: without that, finishing ?NAZWA
  // would close the window before the script reached its button. Post queues the event, and the
  // loop meets CloseWindow in a later round.
  if (w.EventCode() == EVENT::Accepted && w.At(w.Field())->Kind() == ControlKind::Button) w.Post(EVENT::CloseWindow);
}

using Log = std::vector<std::string>;

TEST(Window, EventOrderDrivenByTheScript) {
  Script script;
  script.OnWindow("SampleWindow").Type("?NAZWA", "Faktura VAT").Press("?DRUKUJ");
  auto w = Window::FromLayout("sample_window", "SampleWindow");
  String<30> nazwa = "stara";
  w->Use("?NAZWA", nazwa);
  Log log = RunLoop(*w, CloseOnButtons);
  // The entry is accepted before the button is selected: the typed text is in the variable by the
  // time the button's own event arrives.
  EXPECT_EQ(log, (Log{"OpenWindow", "GainFocus", "Selected ?NAZWA", "Accepted ?NAZWA", "Selected ?DRUKUJ", "Accepted ?DRUKUJ",
                      "CloseWindow"}));
  EXPECT_EQ(nazwa, "Faktura VAT");
  EXPECT_FALSE(w->IsOpen());
  // The text after "<<" is evaluated only when the check fails, so Failures()[0] is not touched
  // while the list is empty.
  EXPECT_TRUE(script.Failures().empty()) << script.Failures()[0];
  // Nothing left unused means that the script reached its last step before the window closed.
  EXPECT_TRUE(script.Unused().empty());
}

TEST(Window, CloseCanBeRefusedByTheProgram) {
  Script script;
  // A script can name a window by its title, as here, as well as by its label in the layout.
  script.OnWindow("Drukowanie próbne").Close().Press("?ANULUJ");
  auto w = Window::FromLayout("sample_window", "SampleWindow");
  bool cancelled = false;
  Log log = RunLoop(*w, [&](Window& win) {
    // Cycle answers the first CloseWindow and keeps the window open. Once the button sets the
    // flag, the second CloseWindow passes; without the flag the window would refuse for ever.
    if (win.EventCode() == EVENT::CloseWindow && !cancelled) win.Cycle();  // not yet
    if (win.EventCode() == EVENT::Accepted && win.Field() == win.Number("?ANULUJ")) {
      cancelled = true;
      win.Post(EVENT::CloseWindow);
    }
  });
  EXPECT_EQ(log, (Log{"OpenWindow", "GainFocus", "Selected ?NAZWA", "CloseWindow", "Selected ?ANULUJ", "Accepted ?ANULUJ",
                      "CloseWindow"}));
  EXPECT_TRUE(script.Failures().empty());
}

TEST(Window, TimerTicksAndPostedEvents) {
  Script script;
  // The script hands out two timer events and then goes on to the button, so the count does not
  // depend on how fast the test runs.
  script.OnWindow("SampleProgress").Ticks(2).Press("?PROGRESS:CANCEL");
  auto w = Window::FromLayout("sample_window", "SampleProgress");
  int ticks = 0;
  Log log = RunLoop(*w, [&](Window& win) {
    if (win.EventCode() == EVENT::Timer) win["?PROGRESS:THERMOMETER"].SetChoice(++ticks * 10);
    if (win.EventCode() == EVENT::Accepted) win.Post(EVENT::User + 20);
    // Closing takes two posted events, one after the other: the button posts User+20, and User+20
    // posts CloseWindow. The log must show them in that order.
    if (win.EventCode() == EVENT::User + 20) win.Post(EVENT::CloseWindow);
  });
  EXPECT_EQ(log, (Log{"OpenWindow", "GainFocus", "Selected ?PROGRESS:CANCEL", "Timer", "Timer", "Accepted ?PROGRESS:CANCEL", "User+20",
                      "CloseWindow"}));
  EXPECT_EQ(ticks, 2);
  EXPECT_TRUE(script.Failures().empty());

  // Without a script the timer drives the window to its end by itself.
  auto again = Window::FromLayout("sample_window", "SampleProgress");
  // The counter is used again and has to start from zero, since the handler below closes at
  // exactly five.
  ticks = 0;
  Log alone = RunLoop(*again, [&](Window& win) {
    // The count goes up on timer events alone, because "&&" skips its right side for the others.
    if (win.EventCode() == EVENT::Timer && ++ticks == 5) win.Post(EVENT::CloseWindow);
  });
  EXPECT_EQ(ticks, 5);
  EXPECT_EQ(alone.back(), "CloseWindow");
  EXPECT_TRUE(script.Failures().empty());
}

TEST(Window, HiddenWindowOnAnotherThreadRunsTheSame) {
  auto steps = [](Script& s) { s.OnWindow("SampleWindow").Type("?NAZWA", "Raport").Key("Tab").Press("?ANULUJ"); };
  // Both flags start with the opposite of what is expected, so a handler that never ran would fail
  // the test.
  Log onMain, onThread;
  bool widgetsOnMain = false, widgetsOnThread = true;
  {
    // The block ends this script before the next one is made, so the two runs do not share steps.
    Script script;
    steps(script);
    auto w = Window::FromLayout("sample_window", "SampleWindow");
    w->SetHidden(true);
    onMain = RunLoop(*w, [&](Window& win) {
      widgetsOnMain = win.HasWidgets();
      CloseOnButtons(win);
    });
  }
  {
    Script script;
    steps(script);
    std::thread t([&] {
      auto w = Window::FromLayout("sample_window", "SampleWindow");
      w->SetHidden(true);
      onThread = RunLoop(*w, [&](Window& win) {
        widgetsOnThread = win.HasWidgets();
        CloseOnButtons(win);
      });
    });
    // The thread fills onThread and widgetsOnThread, and uses the script; waiting for it here
    // makes them ready to be read and keeps the script alive long enough.
    t.join();
    EXPECT_TRUE(script.Failures().empty());
  }
  EXPECT_TRUE(widgetsOnMain);
  EXPECT_FALSE(widgetsOnThread);
  EXPECT_EQ(onMain, onThread);
  // A hidden window gets no GainFocus. The Tab key leads from ?NAZWA to ?KOPIE, and from there the
  // script goes to the button.
  EXPECT_EQ(onMain, (Log{"OpenWindow", "Selected ?NAZWA", "Accepted ?NAZWA", "Selected ?KOPIE", "Selected ?ANULUJ",
                         "Accepted ?ANULUJ", "CloseWindow"}));
}

TEST(Window, VariablesPicturesAndRefusedInput) {
  Script script;
  // The amount uses a blank between thousands and a decimal comma, and becomes -1234.50. There is
  // no 31 February, so the first date is rejected and the second replaces it. Choices can be given
  // by text or, as for the spin, by number.
  script.OnWindow("SampleWindow")
      .Type("?KWOTA", "-1 234,5")
      .Type("?DATA", "31.02.2024")
      .Type("?DATA", "5.3.2024")
      .Check("?PODGLAD")
      .Choose("?TRYB", "Wydruk tekstowy")
      .Choose("?DRUKARKA", "PDF")
      .Choose("?KOPIE", 3)
      .Press("?ANULUJ");
  auto w = Window::FromLayout("sample_window", "SampleWindow");
  Dec<15, 2> kwota = *Decimal::Parse("1234.5");
  DayNumber data = 0;
  String<3> podglad = "Nie";
  int tryb = 0, kopie = 1;
  std::string drukarka = "<Drukarka domyślna>";
  w->Use("?KWOTA", kwota);
  w->Use("?DATA", data);
  w->Use("?PODGLAD", podglad);
  w->Use("?TRYB", tryb);
  w->Use("?DRUKARKA", drukarka);
  w->Use("?KOPIE", kopie);
  std::string shownAtOpen;
  Log log = RunLoop(*w, [&](Window& win) {
    // The text is taken at the first event, before the script types anything, so it shows the
    // variable's starting value through the picture: 1234.5 appears as "1 234,50".
    if (win.EventCode() == EVENT::OpenWindow) shownAtOpen = win["?KWOTA"].Text();
    CloseOnButtons(win);
  });
  EXPECT_EQ(shownAtOpen, "1 234,50");
  EXPECT_EQ(kwota.toString(), "-1234.50");
  EXPECT_EQ(data, DateToDay(2024, 3, 5));
  EXPECT_EQ(podglad, "Tak");
  // The layout gives the radio button ?TRYB:T the value 2, and that is what the option's variable
  // receives.
  EXPECT_EQ(tryb, 2);
  EXPECT_EQ(drukarka, "PDF");
  EXPECT_EQ(kopie, 3);
  // The focus goes to the radio button, but its option group is what gets accepted. ?DATA is
  // selected once though typed twice, as the rejected text leaves the focus where it was. The drop
  // list and the spin report NewSelection before Accepted.
  EXPECT_EQ(log, (Log{"OpenWindow", "GainFocus", "Selected ?NAZWA", "Selected ?KWOTA", "Accepted ?KWOTA", "Selected ?DATA",
                      "Rejected ?DATA", "Accepted ?DATA", "Selected ?PODGLAD", "Accepted ?PODGLAD", "Selected ?TRYB:T",
                      "Accepted ?TRYB",
                      "Selected ?DRUKARKA", "NewSelection ?DRUKARKA", "Accepted ?DRUKARKA", "Selected ?KOPIE",
                      "NewSelection ?KOPIE", "Accepted ?KOPIE", "Selected ?ANULUJ", "Accepted ?ANULUJ", "CloseWindow"}));
  EXPECT_TRUE(script.Failures().empty()) << script.Failures()[0];
}

TEST(Window, ProgramChangesShowAtTheNextEvent) {
  Script script;
  script.OnWindow("SampleWindow").Press("?PODGLADNIJ").Press("?ANULUJ");
  auto w = Window::FromLayout("sample_window", "SampleWindow");
  long long kopie = 1;
  w->Use("?KOPIE", kopie);
  std::string seen;
  RunLoop(*w, [&](Window& win) {
    // The program changes its variable and tells the window nothing.
    if (win.EventCode() == EVENT::Accepted && win.Field() == win.Number("?PODGLADNIJ")) kopie = 7;
    // This is the next event after the change. The control already shows 7, so the window has
    // looked at its bound variables again before delivering it.
    if (win.EventCode() == EVENT::Selected && win.Field() == win.Number("?ANULUJ")) seen = win["?KOPIE"].Text();
    if (win.EventCode() == EVENT::Accepted && win.Field() == win.Number("?ANULUJ")) win.Post(EVENT::CloseWindow);
  });
  EXPECT_EQ(seen, "7");
}

TEST(Window, KeysAlertsHotKeysDefaultAndCancel) {
  Script script;
  script.OnWindow("SampleWindow")
      .Key("Tab")
      .Key("Shift+Tab")
      .Key("F2")
      .Key("Ctrl+E")
      .Key("F9")
      .Type("?NAZWA", "x")
      .Key("Enter")
      .Key("Esc");
  auto w = Window::FromLayout("sample_window", "SampleWindow");
  // The key is put into slot 250 of the entry's alerts, and AlertInSlot reads it back from there
  // at the end.
  w->Find("?NAZWA")->SetAlert(KEY::F2, 250);
  // This alert belongs to the window, not to a control, which is why its line in the log has no
  // label.
  w->SetAlert(KEY::Ctrl + 'E');
  std::vector<int> alertKeys;
  int closes = 0;
  Log log = RunLoop(*w, [&](Window& win) {
    // KEYCODE tells which key raised the current event, so it is read while that event is being
    // handled.
    if (win.EventCode() == EVENT::AlertKey) alertKeys.push_back(KEYCODE());
    // Only ?ANULUJ closes here. F9 and Enter accept other buttons on the way, and with
    // CloseOnButtons the window would be gone before Esc.
    if (win.EventCode() == EVENT::Accepted && win.Field() == win.Number("?ANULUJ")) {
      ++closes;
      win.Post(EVENT::CloseWindow);
    }
  });
  // F9 is the hot key of ?PODGLADNIJ and accepts it without selecting it first. Enter accepts the
  // entry and then the default button ?DRUKUJ, and Esc accepts the cancel button ?ANULUJ.
  EXPECT_EQ(log, (Log{"OpenWindow", "GainFocus", "Selected ?NAZWA", "Selected ?KOPIE", "Selected ?NAZWA", "AlertKey ?NAZWA",
                      "AlertKey", "Accepted ?PODGLADNIJ", "Accepted ?NAZWA", "Accepted ?DRUKUJ", "Accepted ?ANULUJ",
                      "CloseWindow"}));
  EXPECT_EQ(alertKeys, (std::vector<int>{KEY::F2, KEY::Ctrl + 'E'}));
  EXPECT_EQ(w->Find("?NAZWA")->AlertInSlot(250), KEY::F2);
  EXPECT_EQ(KEYCODE(), KEY::Esc);
  EXPECT_EQ(closes, 1);
}

TEST(Window, InjectedKeysAreTakenAsIfTyped) {
  Script script;
  script.OnWindow("SampleWindow").Inspect([](Window&) {
    PRESSKEY(KEY::Tab);  // the program's "as if typed": Shift+Tab back, then Tab twice
    PRESSKEY(KEY::ShiftTab);
    PRESSKEY(KEY::Tab);
    PRESSKEY(KEY::Tab);
  }).Press("?ANULUJ");
  auto w = Window::FromLayout("sample_window", "SampleWindow");
  Log log = RunLoop(*w, CloseOnButtons);
  // The four keys move the focus from ?NAZWA to ?KOPIE, back to ?NAZWA, to ?KOPIE again and on to
  // ?KWOTA. All of them are used up before the script's next step presses the button.
  EXPECT_EQ(log, (Log{"OpenWindow", "GainFocus", "Selected ?NAZWA", "Selected ?KOPIE", "Selected ?NAZWA", "Selected ?KOPIE",
                      "Selected ?KWOTA", "Selected ?ANULUJ", "Accepted ?ANULUJ", "CloseWindow"}));
}

TEST(Window, SheetsListsAndIcons) {
  Script script;
  // The tab is chosen by its full text, ampersand included. It has to come first, since a script
  // cannot act on a control that is not visible.
  script.OnWindow("SampleWindow")
      .Choose("?SHEET1", "&2) Warianty")
      .Pick("?WARIANTY", "Wariant B")
      .Choose("?WARIANTY", 1)
      .Press("?ANULUJ");
  auto w = Window::FromLayout("sample_window", "SampleWindow");
  int wariant = 0, zakladka = 0;
  w->Use("?WARIANTY", wariant);
  w->Use("?SHEET1", zakladka);
  bool nazwaVisibleOnTab2 = true;
  Log log = RunLoop(*w, [&](Window& win) {
    if (win.EventCode() == EVENT::OpenWindow) {
      // The rows are filled in at OpenWindow, before the script's first step, so that "Wariant B"
      // is there to be picked.
      win["?WARIANTY"].SetRows({MakeRow({"Wariant A", "1"}, 1), MakeRow({"Wariant B", "2"})});
    }
    // TabChanging comes while the sheet is leaving the old tab. By NewSelection the new tab is in
    // place, and the controls of the first one no longer count as visible.
    if (win.EventCode() == EVENT::NewSelection && win.Field() == win.Number("?SHEET1"))
      nazwaVisibleOnTab2 = win["?NAZWA"].Visible();
    CloseOnButtons(win);
  });
  // Pick selects the list, moves the highlight and accepts the row. Choose only moves the
  // highlight, hence the single NewSelection after it.
  EXPECT_EQ(log, (Log{"OpenWindow", "GainFocus", "Selected ?NAZWA", "TabChanging ?SHEET1", "NewSelection ?SHEET1",
                      "Selected ?WARIANTY", "NewSelection ?WARIANTY", "Accepted ?WARIANTY", "NewSelection ?WARIANTY",
                      "Selected ?ANULUJ", "Accepted ?ANULUJ", "CloseWindow"}));
  EXPECT_FALSE(nazwaVisibleOnTab2);
  // The last choice wins: Pick had set row 2, and Choose then went back to row 1.
  EXPECT_EQ(wariant, 1);
  EXPECT_EQ(zakladka, 2);
  EXPECT_TRUE(script.Failures().empty()) << script.Failures()[0];
}

TEST(Window, StepsThatCannotBeTakenFailTheRun) {
  // Each case pairs the steps for the window with a part of the failure they must lead to. The
  // last one has no steps: a window that waits for a person who will never come must fail the run,
  // not hang it.
  struct Case {
    std::function<void(automation::WindowSteps&)> steps;
    const char* failure;
  } cases[] = {
      {[](auto& s) { s.Press("?BRAK"); }, "brak kontrolki „?BRAK”"},
      {[](auto& s) { s.Press("?TRYB:S"); }, "kontrolka „?TRYB:S” jest wyłączona"},
      {[](auto& s) { s.Press("?POSTEP"); }, "kontrolka „?POSTEP” jest niewidoczna"},
      {[](auto& s) { s.Choose("?DRUKARKA", "Kuchnia"); }, "w „?DRUKARKA” nie ma „Kuchnia”"},
      {[](auto& s) { s.Type("?OPIS", "x"); }, "kontrolka „?OPIS” jest niewidoczna"},
      {[](auto& s) { s.Type("?DRUKUJ", "x"); }, "do „?DRUKUJ” nie można pisać"},
      {[](auto& s) { s.Ticks(1); }, "skrypt czeka na czasomierz"},
      {[](auto&) {}, "czeka na działanie użytkownika, a skrypt nie ma dla niego kroków"},
  };
  for (const auto& c : cases) {
    Script script;
    c.steps(script.OnWindow("SampleWindow"));
    auto w = Window::FromLayout("sample_window", "SampleWindow");
    // The loop ends though no button was pressed in these cases: the failed step itself closes the
    // window.
    RunLoop(*w, CloseOnButtons);
    EXPECT_FALSE(w->IsOpen());
    ASSERT_EQ(script.Failures().size(), 1u) << c.failure;
    EXPECT_NE(script.Failures()[0].find(c.failure), std::string::npos) << script.Failures()[0];
    EXPECT_NE(script.Failures()[0].find("„Drukowanie próbne”"), std::string::npos);
    // After a failure the next window closes as soon as it waits: the run ends at once.
    auto next = Window::FromLayout("sample_window", "SampleProgress");
    // The program does not even get OpenWindow here, so the log is empty. No second failure is
    // added either, and the first cause stays the only one reported.
    EXPECT_TRUE(RunLoop(*next).empty());
    EXPECT_EQ(script.Failures().size(), 1u);
  }
}

TEST(Window, EventsPostedToAnotherThread) {
  Script script;
  // Posted before the thread has a window: the event waits for its next window.
  std::thread poster([] { POST(EVENT::User + 20, 0, 1); });
  // Waiting for the poster makes sure that the event was sent before the window below exists.
  poster.join();
  auto w = Window::FromLayout("sample_window", "SampleWindow");
  Log log = RunLoop(*w, [](Window& win) {
    if (win.EventCode() == EVENT::User + 20) win.Post(EVENT::CloseWindow);
  });
  // The posted event comes after the window's opening events and ends the loop, so a script
  // without steps for this window has nothing to complain about.
  EXPECT_EQ(log, (Log{"OpenWindow", "GainFocus", "Selected ?NAZWA", "User+20", "CloseWindow"}));

  // Posted to a thread whose window is running.
  std::atomic<int> thread{0};
  Log worker;
  std::thread t([&] {
    auto p = Window::FromLayout("sample_window", "SampleProgress");
    p->SetHidden(true);
    worker = RunLoop(*p, [&](Window& win) {
      if (win.EventCode() == EVENT::Timer) thread = THREAD();
      if (win.EventCode() == EVENT::User + 20) win.Post(EVENT::CloseWindow);
    });
  });
  while (!thread) std::this_thread::yield();
  EXPECT_NE(thread.load(), 1);
  EXPECT_TRUE(POST(EVENT::User + 20, 0, thread));
  t.join();
  ASSERT_GE(worker.size(), 2u);
  // How many timer events come first depends on timing, so only the end of the log is compared:
  // User+20, then the CloseWindow it caused.
  EXPECT_EQ(worker[worker.size() - 2], "User+20");
  // No thread has this number, and POST says so by its result.
  EXPECT_FALSE(POST(EVENT::User, 0, 9999));
  EXPECT_TRUE(script.Failures().empty());
}

TEST(Window, SavedAsPngAndReadBack) {
  kvtest::TempDir dir;
  const std::string png = dir.file("okno.png").string();
  Script script;
  // The picture is saved as a step between typing and closing, while the window and its widgets
  // are still there.
  script.OnWindow("SampleWindow")
      .Type("?NAZWA", "Zestawienie")
      .Inspect([](Window& win) { win["?ANIMACJA"].Unhide(); })  // missing: shows nothing, breaks nothing
      .SavePng(png)
      .Press("?ANULUJ");
  auto w = Window::FromLayout("sample_window", "SampleWindow");
  RunLoop(*w, CloseOnButtons);
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  QImage image(QString::fromStdString(png));
  ASSERT_FALSE(image.isNull());
  EXPECT_GT(image.width(), 200);
  EXPECT_GT(image.height(), 150);

  // This is a list of the test's own, and the two pointers below lead into it, so it has to stay
  // unchanged while they are in use.
  auto log = script.Log();
  const automation::Shown* first = nullptr;
  const automation::Shown* last = nullptr;
  for (const auto& s : log) {
    // Keeps the first opening and, in the next line, the last closing, which is simply overwritten
    // each time.
    if (s.kind == automation::Shown::Kind::WindowOpened && !first) first = &s;
    if (s.kind == automation::Shown::Kind::WindowClosed) last = &s;
  }
  ASSERT_TRUE(first && last);
  EXPECT_EQ(first->title, "Drukowanie próbne");
  EXPECT_EQ(first->window, "SampleWindow");
  // Each record holds the controls as they were at that moment: ?NAZWA is empty at the opening and
  // has the typed text at the closing.
  EXPECT_EQ(first->Control("?NAZWA")->text, "");
  EXPECT_EQ(last->Control("?NAZWA")->text, "Zestawienie");
  EXPECT_FALSE(last->Control("?POSTEP")->visible);
  EXPECT_FALSE(last->Control("?TRYB:S")->enabled);
  EXPECT_TRUE(last->Control("?LOGO")->visible);

  // A window of another thread has no widgets to show.
  std::thread t([&] {
    auto hidden = Window::FromLayout("sample_window", "SampleWindow");
    EXPECT_FALSE(hidden->SaveAsPng(dir.file("nie.png").string()));
    // The error code is read on the thread that made the call, right after it.
    EXPECT_NE(ERRORCODE(), 0);
  });
  t.join();
}

TEST(Window, MissingControlsAreHarmless) {
  // The messages go to the standard error stream, so it is captured before the first access to the
  // missing control.
  testing::internal::CaptureStderr();
  auto w = Window::FromLayout("sample_window", "SampleWindow");
  (*w)["?BRAK"].SetText("nic");
  (*w)["?BRAK"].Hide();
  // Binding a variable to a control that is not there must do no harm either.
  int v = 0;
  w->Use("?BRAK", v);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("„?BRAK”"), std::string::npos);
  // The three ways to reach a control differ when it is missing: Number gives 0 and Find gives a
  // null pointer, which a caller has to check, while the brackets give something whose methods can
  // still be called.
  EXPECT_EQ(w->Number("?BRAK"), 0);
  EXPECT_EQ(w->Find("?BRAK"), nullptr);
}

TEST(Window, BusyCursor) {
  // Qt's cursor functions need an application object, and this test opens no window that would
  // create one.
  ASSERT_TRUE(EnsureApplication());
  SETCURSOR(CURSOR_WAIT);
  // Qt keeps override cursors on a stack. If the second call added another, the one SETCURSOR()
  // below would leave the first in place and the pointer would stay busy.
  SETCURSOR(CURSOR_WAIT);  // once is enough
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  SETCURSOR();
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  std::thread t([] { SETCURSOR(CURSOR_WAIT); });  // no widgets there: nothing happens
  t.join();
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// What a person does on the widgets reaches the window as the same events.
TEST(Window, WidgetsTellTheWindowWhatAPersonDid) {
  Script script;
  // Finds the open window by its title. The null pointer is cast because a lambda's returns must
  // agree in type, and a bare nullptr would not match QWidget*.
  auto top = [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->windowTitle() == QStringLiteral("Drukowanie próbne") && w->isVisible()) return w;
    return static_cast<QWidget*>(nullptr);
  };
  auto key = [](QWidget* target, Qt::Key k, const QString& text = {}, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, k, m, text);
    // sendEvent handles the key before it returns, so the event can live on the stack and the keys
    // take effect in the order they are sent.
    QCoreApplication::sendEvent(target, &press);
  };
  script.OnWindow("SampleWindow")
      .Inspect([&](Window&) {
        QWidget* w = top();
        // A failing ASSERT leaves only this lambda. The test goes on with the script's next step.
        ASSERT_NE(w, nullptr);
        QLineEdit* nazwa = nullptr;
        // The window has several line edits; the tooltip from the layout tells the right one
        // apart.
        for (auto* e : w->findChildren<QLineEdit*>())
          if (e->toolTip() == QStringLiteral("Nazwa wydruku")) nazwa = e;
        ASSERT_NE(nazwa, nullptr);
        nazwa->setFocus();
        key(nazwa, Qt::Key_A, "a");
        key(nazwa, Qt::Key_B, "b");
        key(nazwa, Qt::Key_Tab);  // the runtime's Tab: leave the entry for the spin
      })
      .Inspect([&](Window&) {
        QTabWidget* sheet = top()->findChild<QTabWidget*>();
        // Qt counts tabs from 0, so this is the second one, which holds the list.
        sheet->setCurrentIndex(1);
      })
      .Inspect([&](Window& win) {
        win["?WARIANTY"].SetRows({MakeRow({"A"}), MakeRow({"B"})});
        QTreeWidget* list = top()->findChild<QTreeWidget*>();
        // Qt's row 1 is the runtime's row 2, the value expected in the variable at the end.
        list->setCurrentItem(list->topLevelItem(1));
      })
      .Inspect([&](Window&) {
        for (auto* b : top()->findChildren<QPushButton*>())
          if (b->text() == QStringLiteral("Anuluj")) b->click();
      });
  auto w = Window::FromLayout("sample_window", "SampleWindow");
  String<30> nazwa;
  int wariant = 0;
  w->Use("?NAZWA", nazwa);
  w->Use("?WARIANTY", wariant);
  Log log = RunLoop(*w, CloseOnButtons);
  // These are the runtime's own events, though no script step typed or pressed anything. Setting
  // the list's current row moves the highlight and accepts nothing, so ?WARIANTY has a
  // NewSelection alone.
  EXPECT_EQ(log, (Log{"OpenWindow", "GainFocus", "Selected ?NAZWA", "Accepted ?NAZWA", "Selected ?KOPIE", "TabChanging ?SHEET1",
                      "NewSelection ?SHEET1", "NewSelection ?WARIANTY", "Selected ?ANULUJ", "Accepted ?ANULUJ",
                      "CloseWindow"}));
  EXPECT_EQ(nazwa, "ab");
  EXPECT_EQ(wariant, 2);
  EXPECT_TRUE(script.Failures().empty()) << script.Failures()[0];
}

// A list's locator: the typed letters move the highlight to the first row beginning with them, from
// the highlighted row on; a text no row begins with starts again from its last letter, so a letter
// typed again goes to the next row with it; any other key starts a new search.
TEST(Window, TheListsLocatorMovesTheHighlightToTheTypedLetters) {
  // Each key is paired with the row expected to be highlighted after it. The rows are 1 "Faktura
  // VAT", 2 "Faktura korygująca", 3 "Korekta", 4 "Paragon", 5 "Potwierdzenie" and 6 "Wz", and the
  // search begins at row 1.
  const std::vector<std::pair<std::string, int>> keys = {
      {"P", 4},      // "Paragon": a new search starts after the highlighted row
      {"O", 5},      // "po": "Potwierdzenie"
      {"P", 4},      // "pop" is no row: "p" again, after "Potwierdzenie", round to "Paragon"
      {"P", 5},      // once more: the next row with "p"
      {"Down", 6},   // another key: the search starts again
      {"F", 1},      // "f" after "Wz", round to the top
      {"A", 1},      // "fa" ... the highlighted row still begins with it
      {"K", 1},
      {"T", 1},
      {"U", 1},
      {"R", 1},
      {"A", 1},
      {"Space", 1},  // a blank inside the search
      {"K", 2},      // "faktura k": "Faktura korygująca"
      {"X", 2},      // no row begins with "faktura kx" nor with "x": nothing moves
      {"Shift+W", 6},  // letters in any case
  };
  Script script;
  std::vector<int> choices;
  // Starts at a value no list row can have, so the check at the end fails if the step that sets it
  // never runs.
  int plainListChoice = -1;
  auto& steps = script.OnWindow("SampleWindow");
  steps.Choose("?SHEET1", 2).Choose("?WARIANTY", 1);
  // Every key is followed by a look at the highlight, so a wrong move shows at the key that caused
  // it and not only in the final row.
  for (const auto& [key, expected] : keys) steps.Key(key).Inspect([&](Window& w) { choices.push_back(w["?WARIANTY"].Choice()); });
  steps.Inspect([&](Window& w) {
         // With the locator on, "W" would go from row 1 to row 6. Staying at 1 shows that the
         // letter was ignored.
         w["?WARIANTY"].SetLocator(false);  // without it a list takes no letters
         w["?WARIANTY"].SetChoice(1);
       })
      .Key("W")
      .Inspect([&](Window& w) { plainListChoice = w["?WARIANTY"].Choice(); })
      .Press("?ANULUJ");
  auto w = Window::FromLayout("sample_window", "SampleWindow");
  int newSelections = 0;
  // The window is opened by hand so that the rows and the locator are in place before the first
  // Accept, when the script begins to take its steps.
  w->Open();
  (*w)["?WARIANTY"].SetRows({MakeRow({"Faktura VAT"}), MakeRow({"Faktura korygująca"}), MakeRow({"Korekta"}),
                             MakeRow({"Paragon"}), MakeRow({"Potwierdzenie"}), MakeRow({"Wz"})});
  (*w)["?WARIANTY"].SetLocator(true);
  while (w->Accept()) {
    // A highlight moved by the locator has to be reported to the program like one moved in any
    // other way.
    if (w->EventCode() == EVENT::NewSelection && w->Field() == w->Number("?WARIANTY")) ++newSelections;
    CloseOnButtons(*w);
  }
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  std::vector<int> expected;
  for (const auto& k : keys) expected.push_back(k.second);
  EXPECT_EQ(choices, expected);
  EXPECT_EQ(plainListChoice, 1);
  EXPECT_GT(newSelections, 0);
}

// On the desktop the typed letter goes to the runtime's locator (not the widget's own search), and the
// widget shows the row it moved to.
TEST(Window, TheListsLocatorAnswersKeysTypedIntoTheWidget) {
  Script script;
  int choice = 0, shown = 0;
  // Looks the list up anew each time, among the windows now visible, and gives null when the
  // window is not there.
  auto widget = []() -> QTreeWidget* {
    for (QWidget* t : QApplication::topLevelWidgets())
      if (t->windowTitle() == QStringLiteral("Drukowanie próbne") && t->isVisible()) return t->findChild<QTreeWidget*>();
    return nullptr;
  };
  script.OnWindow("SampleWindow")
      .Choose("?SHEET1", 2)
      .Choose("?WARIANTY", 1)
      .Inspect([&](Window&) {
        ASSERT_NE(widget(), nullptr);
        // Two rows begin with "k". From row 1 the search must stop at the nearer one, "Kasa" in
        // row 2.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_K, Qt::NoModifier, "k");
        QCoreApplication::sendEvent(widget(), &press);
      })
      .Inspect([&](Window& w) {
        choice = w["?WARIANTY"].Choice();
        // Qt counts from 0, so one is added to compare with the runtime's choice. The two are read
        // separately because the runtime could move its highlight and leave the widget behind.
        shown = widget()->indexOfTopLevelItem(widget()->currentItem()) + 1;
      })
      .Press("?ANULUJ");
  auto w = Window::FromLayout("sample_window", "SampleWindow");
  w->Open();
  (*w)["?WARIANTY"].SetRows({MakeRow({"Faktura"}), MakeRow({"Kasa"}), MakeRow({"Korekta"})});
  (*w)["?WARIANTY"].SetLocator(true);
  while (w->Accept()) CloseOnButtons(*w);
  ASSERT_TRUE(script.Failures().empty()) << script.Failures()[0];
  EXPECT_EQ(choice, 2);
  EXPECT_EQ(shown, 2);
}

// An entry refuses what it could not show again: a number wider than its picture (it would read back
// as 0) and a spin's number outside its range; the person's next try is taken.
TEST(Window, TypedNumbersTheControlCannotHoldAreRefused) {
  // Each case types a number that must be refused and then one that fits. The amount has room for
  // 14 characters: "1 234 567 890,00" needs 16, while "-99 999 999,00" needs exactly 14. The range
  // of the spin is tried just below its lower end, at both ends and well above the upper one.
  struct Case {
    const char* label;
    const char* refused;
    const char* taken;
    const char* value;  // the variable afterwards
  } cases[] = {
      {"?KWOTA", "1234567890", "-99999999", "-99999999.00"},  // n-14_`2: "999 999 999,99" fills it
      {"?KOPIE", "150", "99", "99"},                                 // range (1,99)
      {"?KOPIE", "0", "1", "1"},
  };
  for (const auto& c : cases) {
    Script script;
    script.OnWindow("SampleWindow").Type(c.label, c.refused).Type(c.label, c.taken).Press("?ANULUJ");
    auto w = Window::FromLayout("sample_window", "SampleWindow");
    // Both variables are new for each case, so a value left by the case before cannot pass for the
    // right one.
    Dec<15, 2> kwota;
    int kopie = 1;
    w->Use("?KWOTA", kwota);
    w->Use("?KOPIE", kopie);
    Log log = RunLoop(*w, CloseOnButtons);
    const std::string label = c.label;
    // Exactly one of each: the refused number must not be accepted as well, and the good one must
    // not be rejected first.
    EXPECT_EQ(std::count(log.begin(), log.end(), "Rejected " + label), 1) << c.label << " " << c.refused;
    EXPECT_EQ(std::count(log.begin(), log.end(), "Accepted " + label), 1) << c.label << " " << c.taken;
    EXPECT_EQ(label == "?KWOTA" ? kwota.toString() : std::to_string(kopie), c.value) << c.label;
    EXPECT_TRUE(script.Failures().empty()) << script.Failures()[0];
  }
}

// What the program's own code throws while the widgets handle a person's action cannot pass
// through Qt: the window keeps it and throws it from Accept, where the program waits.
TEST(Window, WhatTheProgramThrowsDuringAPersonsActionComesOutOfAccept) {
  Script script;
  script.OnWindow("SampleWindow").Inspect([](Window&) {
    QWidget* top = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->windowTitle() == QStringLiteral("Drukowanie próbne") && w->isVisible()) top = w;
    ASSERT_NE(top, nullptr);
    for (auto* e : top->findChildren<QLineEdit*>()) {
      if (e->toolTip() != QStringLiteral("Nazwa wydruku")) continue;
      e->setFocus();
      QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
      // The letter is handled at once, so the entry has a changed text to write by the time the
      // Tab key arrives.
      QCoreApplication::sendEvent(e, &a);
      // Leaving the entry writes the variable, and the binding throws: in the event loop, as a
      // person's key comes.
      QCoreApplication::postEvent(e, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
    }
  });
  auto w = Window::FromLayout("sample_window", "SampleWindow");
  // Reading gives an empty text and works; writing throws. The error therefore comes only when the
  // entry hands over what was typed, not when the window opens.
  w->Bind("?NAZWA", UseBinding{[] { return Value(""); }, [](const Value&) { throw std::runtime_error("zła nazwa"); }});
  try {
    RunLoop(*w);
    // Reached only if the loop ended without an exception, which would mean that the error was
    // lost on the way.
    ADD_FAILURE() << "Accept did not throw";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "zła nazwa");
  }
  // The exception left the loop without closing the window, so it is closed here. It must still be
  // able to do so after the throw.
  w->Close();
  EXPECT_FALSE(w->IsOpen());
}

// A list shows its column headers, from its opening on, unless its layout says `noheader`; one without
// columns never does.
TEST(Window, ListHeadersFollowTheLayout) {
  layout::Document doc = layout::Parse(
      "window W \"Listy\" size=(200,120)\n"
      "  list ?Z at=(4,4,90,50) columns=((\"Nazwa\",60),(\"Kwota\",30,right))\n"
      "  list ?BEZ noheader at=(100,4,90,50) columns=((\"Nazwa\",60),(\"Kwota\",30,right))\n"
      "  list ?PUSTA at=(4,60,90,50)\n",
      "listy.kvl");
  // The window is built straight from the parsed text, without a layout file. Opening it is enough
  // to create the widgets, and no event loop is run.
  Window w(ReadWindowLayout(*doc.nodes.front()));
  w.Open();
  ASSERT_TRUE(w.HasWidgets());
  std::vector<bool> hidden;
  QWidget* top = nullptr;
  for (QWidget* t : QApplication::topLevelWidgets())
    if (t->windowTitle() == QStringLiteral("Listy")) top = t;
  ASSERT_NE(top, nullptr);
  auto lists = top->findChildren<QTreeWidget*>();
  ASSERT_EQ(lists.size(), 3);
  // The order in which Qt finds the lists says nothing about their places. Sorted from top to
  // bottom and then from left to right they are ?Z, ?BEZ and ?PUSTA, the order the expected values
  // rely on.
  std::sort(lists.begin(), lists.end(), [](QTreeWidget* a, QTreeWidget* b) {
    return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
  });
  for (QTreeWidget* l : lists) hidden.push_back(l->isHeaderHidden());
  // All that is needed from the widgets is copied before Close, and the checks after it use the
  // copies alone.
  const QString first = lists[0]->headerItem()->text(0), second = lists[0]->headerItem()->text(1);
  w.Close();
  EXPECT_EQ(first.toStdString(), "Nazwa");  // before any row is put into the list
  EXPECT_EQ(second.toStdString(), "Kwota");
  // ?Z shows its headers, ?BEZ is marked noheader, and ?PUSTA has no columns.
  EXPECT_EQ(hidden, (std::vector<bool>{false, true, true}));
}

}  // namespace
}  // namespace kv::runtime
