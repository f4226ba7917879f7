// A scripted host's steps for whichever window waits for a person: controls named by label, caption
// or key, typed texts and chosen entries, across windows and threads, and the windows closed after.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/automation.h"
#include "platform/runtime/dialogs.h"
#include "platform/runtime/events.h"
#include "platform/runtime/fixed_string.h"
#include "platform/runtime/threads.h"
#include "platform/runtime/window.h"

namespace kv::runtime {
namespace {

using automation::Script;
using automation::WindowSteps;

// What the sample window left in its variables, and how it ended.
struct Outcome {
  // A fixed-length string, so the tests compare its clipped text rather than the field itself.
  String<30> nazwa;
  std::int32_t kopie = 1;
  // The check box keeps its state as text: "Nie" unticked, "Tak" ticked.
  std::string podglad = "Nie";
  // Takes the number of the chosen radio, 2 for "Wydruk tekstowy".
  std::int32_t tryb = 0;
  std::string drukarka;
  // Both count from one: the second row of the list gives 2, and the sheet starts on tab 1.
  std::int32_t wariant = 0, zakladka = 1;
  std::string przycisk;  // the button that closed it ("" the close box)
  int zamknieta = 0;     // CloseWindow events
};

// Runs the window on the calling thread until Accept returns false, then hands back the bound
// variables. Steps must already be queued in a Script when it is called, because nothing else acts
// in the window while the loop runs.
Outcome RunSample() {
  Outcome o;
  auto w = Window::FromLayout("sample_window", "SampleWindow");
  w->Use("?NAZWA", o.nazwa);
  w->Use("?KOPIE", o.kopie);
  w->Use("?PODGLAD", o.podglad);
  w->Use("?TRYB", o.tryb);
  w->Use("?DRUKARKA", o.drukarka);
  w->Use("?WARIANTY", o.wariant);
  w->Use("?SHEET1", o.zakladka);
  w->Open();
  (*w)["?WARIANTY"].SetRows({MakeRow({"Wariant A", "1"}), MakeRow({"Wariant B (zbiorczy)", "2"})});
  while (w->Accept()) {
    if (w->EventCode() == EVENT::CloseWindow) ++o.zamknieta;
    // Entries, check boxes and radios are accepted too; only a button may end the window,
    // otherwise the first typed text would close it.
    if (w->EventCode() == EVENT::Accepted && w->At(w->Field())->Kind() == ControlKind::Button) {
      o.przycisk = w->At(w->Field())->Label();
      // The window closes through a posted event, so the loop still ends where Accept returns
      // false and the results are read after that.
      w->Post(EVENT::CloseWindow);
    }
  }
  return o;
}

// Each case drives a fresh window and looks at the variable the step should have changed. The
// check box is pressed three times, twice by caption and once by label, so it goes from "Nie" to
// "Tak", back to "Nie" and ends at "Tak".
TEST(AnyWindow, ControlsNamedByLabelCaptionOrKey) {
  struct Case {
    const char* what;
    std::function<void(WindowSteps&)> steps;
    std::function<void(const Outcome&)> check;
  } cases[] = {
      {"a label", [](auto& s) { s.PressAny("?DRUKUJ"); }, [](const Outcome& o) { EXPECT_EQ(o.przycisk, "?DRUKUJ"); }},
      {"a button's caption", [](auto& s) { s.PressAny("Podgląd"); },
       [](const Outcome& o) { EXPECT_EQ(o.przycisk, "?PODGLADNIJ"); }},
      {"a key", [](auto& s) { s.PressAny("F9"); }, [](const Outcome& o) { EXPECT_EQ(o.przycisk, "?PODGLADNIJ"); }},
      {"Esc", [](auto& s) { s.PressAny("Esc"); }, [](const Outcome& o) { EXPECT_EQ(o.przycisk, "?ANULUJ"); }},
      {"a check box's caption, twice",
       [](auto& s) { s.PressAny("Podgląd przed wydrukiem").PressAny("Podgląd przed wydrukiem").PressAny("?PODGLAD").PressAny("Drukuj"); },
       [](const Outcome& o) { EXPECT_EQ(o.podglad, "Tak"); }},
      {"a radio's caption", [](auto& s) { s.PressAny("Wydruk tekstowy").PressAny("Drukuj"); },
       [](const Outcome& o) { EXPECT_EQ(o.tryb, 2); }},
      {"a tab's caption", [](auto& s) { s.PressAny("2) Warianty").PressAny("Drukuj"); },
       [](const Outcome& o) { EXPECT_EQ(o.zakladka, 2); }},
      {"text into an entry and a spin",
       [](auto& s) { s.TypeAny("?NAZWA", "Faktura VAT").TypeAny("?KOPIE", "3").PressAny("Drukuj"); },
       [](const Outcome& o) {
         // Typed text reaches both a string and a number: "3" typed into the spin is stored as the
         // integer 3.
         EXPECT_EQ(o.nazwa.clip(), "Faktura VAT");
         EXPECT_EQ(o.kopie, 3);
       }},
      {"an entry by its prompt", [](auto& s) { s.TypeAny("Nazwa:", "Rachunek").PressAny("Drukuj"); },
       [](const Outcome& o) { EXPECT_EQ(o.nazwa.clip(), "Rachunek"); }},
      {"a drop list's entry", [](auto& s) { s.TypeAny("?DRUKARKA", "Biuro 2. piętro").PressAny("Drukuj"); },
       [](const Outcome& o) { EXPECT_EQ(o.drukarka, "Biuro 2. piętro"); }},
      {"a radio of a group by its caption", [](auto& s) { s.TypeAny("Tryb wydruku", "Wydruk tekstowy").PressAny("Drukuj"); },
       [](const Outcome& o) { EXPECT_EQ(o.tryb, 2); }},
      {"a list's highlight to the row holding the text",
       [](auto& s) { s.PressAny("2) Warianty").TypeAny("?WARIANTY", "zbiorczy").PressAny("Drukuj"); },
       [](const Outcome& o) { EXPECT_EQ(o.wariant, 2); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A script per case keeps steps left over from one case out of the next.
    Script script;
    c.steps(script.AnyWindow());
    const Outcome o = RunSample();
    // The streamed text is evaluated only when the expectation fails, so element 0 is not touched
    // while the list is empty.
    EXPECT_TRUE(script.Failures().empty()) << script.Failures()[0];
    EXPECT_TRUE(script.Unused().empty()) << script.Unused()[0];
    c.check(o);
  }
  // The sign that joins a modifier to its key is also the last character of "KP+", so the name
  // must not be split there. A modifier is added to the key's code.
  EXPECT_EQ(KeyFromName("KP+"), KEY::Plus);
  EXPECT_EQ(KeyFromName("Ctrl+KP-"), KEY::Ctrl + KEY::Minus);
}

// Covers an unknown name, a disabled control, a missing label, an entry the list lacks and a
// control that takes no text. RunSample must still return after such a step, with the failure
// recorded in the script.
TEST(AnyWindow, StepsThatCannotBeTakenSayWhy) {
  struct Case {
    std::function<void(WindowSteps&)> steps;
    const char* failure;
  } cases[] = {
      {[](auto& s) { s.PressAny("Zapisz"); }, "nie ma kontrolki, napisu ani klawisza „Zapisz”"},
      {[](auto& s) { s.PressAny("Wydruk szybki"); }, "kontrolka „Wydruk szybki” jest wyłączona"},
      {[](auto& s) { s.TypeAny("?BRAK", "x"); }, "brak kontrolki „?BRAK”"},
      {[](auto& s) { s.TypeAny("?DRUKARKA", "Kuchnia"); }, "w „?DRUKARKA” nie ma „Kuchnia”"},
      {[](auto& s) { s.TypeAny("?DRUKUJ", "x"); }, "do „?DRUKUJ” nie można pisać"},
  };
  for (const auto& c : cases) {
    Script script;
    c.steps(script.AnyWindow());
    RunSample();
    // Exactly one failure: the window left without a usable step must not add a second one. The
    // assertion also guards the index on the next line.
    ASSERT_EQ(script.Failures().size(), 1u) << c.failure;
    EXPECT_NE(script.Failures()[0].find(c.failure), std::string::npos) << script.Failures()[0];
  }
}

TEST(AnyWindow, WaitingWindowsCloseByTheirCloseBoxOnceTheStepsAreDone) {
  {
    Script script;
    script.AnyWindow().TypeAny("?NAZWA", "Raport");
    // Asked for before the window even opens, yet "Raport" still arrives: the closing waits until
    // the queued steps are used up.
    script.CloseWaitingWindows();
    const Outcome o = RunSample();
    EXPECT_EQ(o.nazwa.clip(), "Raport");
    // No button was accepted, so the label stays empty and the single CloseWindow event shows how
    // the window ended.
    EXPECT_EQ(o.przycisk, "");
    EXPECT_EQ(o.zamknieta, 1);
    EXPECT_TRUE(script.Failures().empty());
  }
  {
    // Without it a window nobody acts in fails the run, as every scripted window does.
    Script script;
    script.AnyWindow().TypeAny("?NAZWA", "Raport");
    RunSample();
    ASSERT_EQ(script.Failures().size(), 1u);
    EXPECT_NE(script.Failures()[0].find("czeka na działanie użytkownika"), std::string::npos);
  }
  {
    // Steps left when no window waits any more are reported as not taken.
    Script script;
    script.AnyWindow().PressAny("Drukuj").PressAny("Zatwierdź").SavePng("/tmp/nie.png");
    RunSample();
    // "Drukuj" closed the window, so what followed it stays in the queue. The list keeps the
    // queued order and words a press and a picture differently.
    EXPECT_EQ(script.Unused(), (std::vector<std::string>{"krok „Zatwierdź”", "obraz okna „/tmp/nie.png”"}));
  }
}

TEST(AnyWindow, OneSequenceForWindowsOnEveryThread) {
  // The first step is the main thread's window's; the window it starts on a thread of its own takes
  // the next two; the last is the main window's again.
  Script script;
  script.AnyWindow().TypeAny("?NAZWA", "Główne").PressAny("?PODGLADNIJ").TypeAny("?NAZWA", "Wątek").PressAny(
      "Drukuj");
  // A second AnyWindow call adds to the same sequence; it does not start one of its own.
  script.AnyWindow().PressAny("Anuluj");
  // Written on the started thread and read here only after WaitForStartedThreads has returned.
  std::string naWatku, przyciskWatku;
  int watek = 0;
  bool naWatkuInny = false;
  String<30> nazwa;
  auto w = Window::FromLayout("sample_window", "SampleWindow");
  w->Use("?NAZWA", nazwa);
  w->Open();
  std::string przycisk;
  while (w->Accept()) {
    if (w->EventCode() != EVENT::Accepted || w->At(w->Field())->Kind() != ControlKind::Button) continue;
    przycisk = w->At(w->Field())->Label();
    if (przycisk == "?PODGLADNIJ") {
      // The lambda captures locals by reference, which holds because the wait below ends before
      // this function can return.
      watek = START([&] {
        naWatkuInny = THREAD() != 1;
        Outcome o = RunSample();
        naWatku = o.nazwa.clip();
        przyciskWatku = o.przycisk;
      });
      // Keeps the main window out of Accept until the other window is done; otherwise it could
      // take "Wątek" or "Drukuj" itself.
      WaitForStartedThreads();
    } else {
      w->Post(EVENT::CloseWindow);
    }
  }
  EXPECT_TRUE(script.Failures().empty()) << script.Failures()[0];
  // The main thread counts as number 1, so a started one must report a higher number.
  EXPECT_GT(watek, 1);
  EXPECT_TRUE(naWatkuInny);
  EXPECT_EQ(naWatku, "Wątek");
  EXPECT_EQ(przyciskWatku, "?DRUKUJ");
  EXPECT_EQ(nazwa.clip(), "Główne");
  EXPECT_EQ(przycisk, "?ANULUJ");
}

TEST(AnyWindow, APopupMenuTakesAStepThatNamesItsItemAndSaveDialogsTheirOwnAnswer) {
  Script script;
  // A popup menu draws on the same sequence as windows do: the step names the second item, so
  // POPUP returns 2.
  script.AnyWindow().PressAny("Właściwości");
  script.AnswerSaveDialog("/tmp/wynik.pdf").As("--save-as /tmp/wynik.pdf");
  EXPECT_EQ(POPUP("&Nowy|Właściwości"), 2);
  std::string open = "/tmp/a.txt";
  EXPECT_FALSE(FILEDIALOG("Otwórz", open));  // an open dialog is not a save dialog: nobody answers it
  std::string save = "/tmp/propozycja.pdf";
  EXPECT_TRUE(FILEDIALOG("Zapisz jako ...", save, "PDF|*.pdf", FILEDIALOG_SAVE));
  EXPECT_EQ(save, "/tmp/wynik.pdf");
  // The one failure comes from the open dialog, which left the save answer in place for the dialog
  // after it.
  EXPECT_EQ(script.Failures().size(), 1u);
  EXPECT_TRUE(script.Unused().empty());

  Script another;
  another.AnswerSaveDialog("/tmp/x.pdf").As("--save-as /tmp/x.pdf");
  // The text given to As is what names an unused answer in the report.
  EXPECT_EQ(another.Unused(), (std::vector<std::string>{"--save-as /tmp/x.pdf"}));
}

// The exception must stay inside its own thread: the second thread still runs, and the wait
// returns although the first one ended by throwing.
TEST(AnyWindow, AThreadThatLetsSomethingOutEndsAloneAndIsWaitedFor) {
  int done = 0;
  START([] { throw std::runtime_error("błąd wątku"); });
  START([&] { ++done; });
  WaitForStartedThreads();
  EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace kv::runtime
