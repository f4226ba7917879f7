#pragma once
// The automation seam: how a test or a scripted host answers what a person would.
//
//   automation::Script script;                       // a scripted run starts
//   script.AnswerMessage("Czy na pewno", "Tak");     // the next box whose text has this part
//   ... run the code that asks ...
//   EXPECT_TRUE(script.Failures().empty());
//   script.Log()                                     // what was shown, in order, with the answers
//
// A run is scripted while a Script lives, and always when there is no display (tests and servers
// under QT_QPA_PLATFORM=offscreen). In a scripted run a question without a registered answer is not
// waited for: it fails at once, its text goes to Failures() (and to standard error when no Script
// lives), and it answers 0 ("no button"). A box with a single button asks nothing: it is
// acknowledged by itself and logged. Answers are taken in the order they were registered, each once
// unless made to stay with Always().
//
// Windows: OnWindow(name) gives the steps of the next window of that procedure, title or layout label.
// When the window has handled its events and waits, the next step is taken. A window in a scripted
// run that waits with no step left (and no timer running) fails the run and closes; after a failure
// every window closes as soon as it waits, so the run ends at once. Timer ticks follow one another
// without waiting. The log records each window when it first waits (opened) and when it closes.
//
// AnyWindow() gives steps taken in turn by whichever window waits for a person when the step is due
// (a window that has no steps of its own and no timer running), on any thread: what a scripted host
// does when it does not know beforehand which window asks. A pop-up menu asked while a step naming
// one of its items is due takes that step; a font dialog takes a TypeAny step that names a part of
// its title, its text "family,size" ("Arial,10"; "Arial" keeps the size). With CloseWaitingWindows(), once those
// steps are done every window that waits for a person is closed by its close box instead of failing
// the run.
//
// One Script at a time for the process; answers may be taken on any thread.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/message.h"

namespace kv::runtime {
class Window;
}

namespace kv::automation {

// A control as it was shown.
struct ControlState {
  std::string label;
  std::string kind;  // "button", "entry" ...
  std::string text;  // caption or contents
  std::string value; // the value its variable receives, as text
  std::string tip;   // the tooltip as shown ("" none)
  bool visible = false, enabled = false, checked = false;
  int choice = 0;
  std::vector<std::vector<std::string>> rows;  // lists: the cells' texts
};

// One thing shown to the person, in the order shown.
struct Shown {
  enum class Kind { Message, WindowOpened, WindowClosed, FileDialog, PrinterDialog, Popup, FontDialog };
  Kind kind = Kind::Message;
  std::string title;
  std::string text;                  // with its line breaks; a dialog's filter, a menu's items
  std::vector<std::string> buttons;  // captions without "&"; a menu's items; the printers
  std::string answer;                // caption of the answer; "" when none was given
  int answerValue = 0;               // what the caller received
  bool answered = false;             // false: the question failed the run
  bool byScript = false;             // answered by the script or acknowledged by itself
  // Windows: the procedure, the window's label in its layout and its controls, as the window was
  // when it first waited for the person (opened) or when it closed.
  std::string procedure, window;
  std::vector<ControlState> controls;
  const ControlState* Control(std::string_view label) const;
};

// What a person does in one window, step by step: each step is taken when the window has handled
// the events before it and waits again.
class WindowSteps {
 public:
  WindowSteps& Press(std::string label);                     // click a button (or a check box)
  // What a person names: a control's label, else the caption of a button, check box, radio or tab
  // (pressed, ticked or unticked, chosen), else a key ("F11", "Space", "KP+"); a pop-up menu asked
  // while the step is due takes it as its item.
  WindowSteps& PressAny(std::string what);
  // Types into an entry (or spin), chooses a drop list's entry, or moves a list's highlight to the
  // row holding `text`; the control by its label or caption.
  WindowSteps& TypeAny(std::string control, std::string text);
  WindowSteps& Type(std::string label, std::string text);    // type into an entry and leave it
  WindowSteps& Check(std::string label, bool checked = true);
  WindowSteps& Choose(std::string label, int choice);         // list row, drop list entry, tab, radio
  WindowSteps& Choose(std::string label, std::string text);   // the same by its text
  WindowSteps& Pick(std::string label, int row);              // a list row chosen and accepted
  WindowSteps& Pick(std::string label, std::string text);
  WindowSteps& Key(int key);                                   // a key pressed
  WindowSteps& Key(std::string name);                          // "F9", "Ctrl+P", "Shift+Tab"
  WindowSteps& Post(int event, std::string label = {});
  WindowSteps& Close();                                        // the window's close box
  WindowSteps& Ticks(int count);                               // let the timer tick `count` times
  WindowSteps& Inspect(std::function<void(runtime::Window&)> look);
  WindowSteps& SavePng(std::string file);

  struct Step {
    enum class Kind {
      Press, Type, Check, Choose, ChooseText, Pick, PickText, Key, Post, Close, Ticks, Inspect, SavePng, PressAny,
      TypeAny
    } kind;
    std::string label, text;
    int number = 0;
    std::function<void(runtime::Window&)> look;
  };
  std::string name;
  std::vector<Step> steps;
  bool always = false;
  bool used = false;

 private:
  WindowSteps& Add(Step s);
};

class Script {
 public:
  Script();
  ~Script();
  Script(const Script&) = delete;
  Script& operator=(const Script&) = delete;

  // The next box whose text contains `textPart` ("" matches any box; "|" stands for a line break)
  // is answered with the button whose caption is `button` ("Tak" and "&Tak" alike, letter case
  // ignored) or whose value (or number in a list) is `value`.
  Script& AnswerMessage(std::string textPart, std::string button);
  Script& AnswerMessage(std::string textPart, int value);
  // File dialogs: the next one whose title contains `titlePart` ("" any) gets `file` as the
  // person's answer ("folder|name1|name2" for several files), or is cancelled.
  Script& AnswerFileDialog(std::string titlePart, std::string file);
  Script& CancelFileDialog(std::string titlePart = {});
  // The next save dialog (of any title) gets `file` as a person choosing it would: a file that
  // exists is then asked about ("Plik ... już istnieje.|Czy zastąpić go?"), a question answered as
  // any other. Open-file and folder dialogs do not take it.
  Script& AnswerSaveDialog(std::string file);
  // The next printer dialog chooses `printer` (with `copies` when above 0), or is cancelled.
  Script& AnswerPrinterDialog(std::string printer, int copies = 0);
  Script& CancelPrinterDialog();
  // The next pop-up menu chooses the item of that text (without "&", letter case ignored), or none.
  Script& AnswerPopup(std::string item);
  Script& CancelPopup();
  // The next font dialog chooses the font `family` of `size` points (0: the size it proposed), or
  // is cancelled.
  Script& AnswerFontDialog(std::string family, int size = 0);
  Script& CancelFontDialog();
  // The answer registered last stays for every later match.
  Script& Always();
  // The answer registered last is named `name` in Unused() (the host's option that gave it).
  Script& As(std::string name);

  // Steps for the next window that opens whose procedure, title or layout label is `name`.
  WindowSteps& OnWindow(std::string name);
  // Steps taken by whichever window waits for a person when each is due (see above).
  WindowSteps& AnyWindow();
  Script& CloseWaitingWindows();

  std::vector<Shown> Log() const;
  std::vector<std::string> Failures() const;
  bool Failed() const;
  // Registered answers that no question used, and the steps of AnyWindow() not taken.
  std::vector<std::string> Unused() const;
};

// Whether questions go to the script: a Script lives, or there is no display.
bool IsScripted();
// What was shown and what failed since the last Script started (also without a Script).
std::vector<Shown> Log();
std::vector<std::string> Failures();

namespace seam {
// For the runtime's own boxes and dialogs. Answers a box from the script; false when a person must
// answer it (not scripted). The box is logged either way once `RecordMessage` is called for the
// person's answer.
bool AnswerMessage(const runtime::MessageRequest& request, int& answer);
void RecordMessage(const runtime::MessageRequest& request, int answer);
// Dialogs: answered by the script (true; `answer` empty for "cancelled"), or to be shown (false).
struct DialogRequest {
  Shown::Kind kind = Shown::Kind::FileDialog;
  std::string title;
  std::string text;                  // the filter of a file dialog, the menu of a pop-up
  std::vector<std::string> choices;  // the printers, the menu's items that can be chosen
  bool save = false;                 // a save dialog (a file dialog that asks where to write)
};
bool AnswerDialog(const DialogRequest& request, std::optional<std::string>& answer);
void RecordDialog(const DialogRequest& request, const std::optional<std::string>& answer);
// Tests of the real boxes and dialogs: without a Script a person is assumed even without a display,
// so that the widgets themselves are shown (and a test's timer clicks them).
void AssumePerson(bool person);
// Records a failure of the scripted run (a question nobody answers, a step that cannot be done).
void Fail(const std::string& text);
// Whether the run of the living Script has failed (windows then close as they open).
bool RunFailed();
// Windows: opened, waiting with nothing to do (true when a step was taken), stuck, closed.
void WindowOpened(runtime::Window& window);
bool WindowIdle(runtime::Window& window);
void WindowStuck(runtime::Window& window);
void WindowClosed(runtime::Window& window);
}  // namespace seam

}  // namespace kv::automation
