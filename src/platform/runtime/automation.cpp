/*
 * Stands in for the person at the screen: a script registers answers and window steps in one
 * shared state, and the runtime asks the functions of `seam` for them when a message, dialog or
 * window comes up. Each answer or step is matched, marked as used and logged; what has no answer
 * in a scripted run is recorded as a failure. Without a script the same functions still log what
 * was shown, and a run with no display is treated as scripted. One mutex, which is not recursive,
 * guards the state, so steps are taken on a window only after it has been released.
 */
#include "platform/runtime/automation.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <optional>

#include "platform/runtime/application.h"
#include "platform/runtime/events.h"
#include "platform/runtime/window.h"

namespace kv::automation {
namespace {

// A script's log keeps everything its test may read; without a script (a silent run of a host that
// may run for days) only the latest entries are kept, enough for what the last runs showed.
constexpr std::size_t kLogLimit = 10000;
constexpr std::size_t kUnscriptedLogLimit = 500;

// A caption in `button` decides which button is meant; when it is not set, `value` does. The
// answer serves once unless `always` is set.
struct MessageAnswer {
  std::string textPart;
  std::optional<std::string> button;
  int value = 0;
  bool always = false;
  bool used = false;
  std::string name;  // the host's name of the answer, for Unused()
};

struct DialogAnswer {
  Shown::Kind kind;
  std::string part;
  std::optional<std::string> answer;  // nullopt: cancel
  bool always = false;
  bool used = false;
  bool saveOnly = false;  // answers save dialogs only
  std::string name;
};

// `steps` points into `State::windows`, so it has to be cleared before that list is. `next` is the
// step to take and `ticksLeft` the rest of a wait in progress.
struct Running {
  WindowSteps* steps = nullptr;  // nullptr: no script for the window
  std::size_t next = 0;
  int ticksLeft = 0;
  bool seen = false;  // recorded as opened
};

// The lists are deques because pointers into them are kept (`lastAlways`, `lastName`,
// `lastWindow`, `Running::steps`), and adding at the end of a deque leaves its elements where they
// are.
struct State {
  std::mutex mutex;
  bool active = false;
  std::deque<MessageAnswer> messages;
  std::deque<DialogAnswer> dialogs;
  bool* lastAlways = nullptr;  // of the answer registered last
  std::string* lastName = nullptr;
  std::deque<WindowSteps> windows;
  WindowSteps sequence;        // the steps of whichever window waits for a person
  std::size_t sequenceNext = 0;
  bool closeWaiting = false;
  WindowSteps* lastWindow = nullptr;
  std::map<const runtime::Window*, Running> running;
  std::deque<Shown> log;
  std::vector<std::string> failures;
};

// Kept apart from the state and atomic, so it is read without the mutex.
std::atomic<bool> g_person{false};

State& S() {
  static State* s = new State;  // outlives every thread that may still ask at exit
  return *s;
}

std::string Lower(std::string s) {
  // The cast keeps the bytes of letters outside ASCII in the range `tolower` accepts; a negative
  // `char` would be undefined.
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Lets a script write a line break as a bar: "Zapisać?|Tak" finds a text in which the two parts
// stand on separate lines.
std::string Breaks(std::string s) {
  std::replace(s.begin(), s.end(), '|', '\n');
  return s;
}

// The entry starts out unanswered; the callers add the answer once they know it.
Shown Record(const runtime::MessageRequest& r) {
  Shown s;
  s.kind = Shown::Kind::Message;
  s.title = r.title;
  s.text = r.text;
  for (const auto& b : r.buttons) s.buttons.push_back(runtime::PlainCaption(b.caption));
  return s;
}

// The limit depends on whether a script is active now. After a script that logged 3000 entries,
// the first entry pushed without one removes all but the latest 500, which is why the trimming is
// a loop.
void Push(State& st, Shown s) {
  st.log.push_back(std::move(s));
  const std::size_t limit = st.active ? kLogLimit : kUnscriptedLogLimit;
  while (st.log.size() > limit) st.log.pop_front();
}

// For callers that already hold the mutex; `Fail` is the same for those that do not. Without a
// script the text also goes to the error stream.
void FailLocked(State& st, const std::string& text) {
  st.failures.push_back(text);
  if (!st.active && st.failures.size() > kUnscriptedLogLimit) st.failures.erase(st.failures.begin());
  if (!st.active) std::fprintf(stderr, "kolvantera: %s\n", text.c_str());
}

std::string Question(const runtime::MessageRequest& r) {
  std::string t = r.text;
  // Line breaks become spaces so that a failure stays on one line.
  std::replace(t.begin(), t.end(), '\n', ' ');
  return r.title.empty() ? "„" + t + "”" : "„" + r.title + "”: „" + t + "”";
}

}  // namespace

// Starts from nothing: answers, steps, log and failures of an earlier script are dropped. Windows
// already open stay registered but lose their steps, because those pointed into the list cleared
// here.
Script::Script() {
  State& st = S();
  std::lock_guard lock(st.mutex);
  st.active = true;
  st.messages.clear();
  st.dialogs.clear();
  st.lastAlways = nullptr;
  st.lastName = nullptr;
  st.windows.clear();
  st.lastWindow = nullptr;
  st.sequence = WindowSteps{};
  st.sequenceNext = 0;
  st.closeWaiting = false;
  for (auto& [w, r] : st.running) r.steps = nullptr;
  st.log.clear();
  st.failures.clear();
}

// Answers and steps go, but the log and the failures stay, so they can still be read after the
// script has ended.
Script::~Script() {
  State& st = S();
  std::lock_guard lock(st.mutex);
  st.active = false;
  st.messages.clear();
  st.dialogs.clear();
  st.lastAlways = nullptr;
  st.lastName = nullptr;
  for (auto& [w, r] : st.running) r.steps = nullptr;
  st.windows.clear();
  st.lastWindow = nullptr;
  st.sequence = WindowSteps{};
  st.sequenceNext = 0;
  st.closeWaiting = false;
}

// The reference returned stays good while more windows are added, and ends with the script.
// `Always` called next applies to this window; `As` does nothing, as a window's steps carry no
// such name.
WindowSteps& Script::OnWindow(std::string name) {
  State& st = S();
  std::lock_guard lock(st.mutex);
  st.windows.emplace_back();
  st.windows.back().name = std::move(name);
  st.lastWindow = &st.windows.back();
  st.lastAlways = &st.windows.back().always;
  st.lastName = nullptr;
  return st.windows.back();
}

// One sequence shared by all windows that have no steps of their own; repeated calls go on adding
// to the same one.
WindowSteps& Script::AnyWindow() {
  State& st = S();
  std::lock_guard lock(st.mutex);
  return st.sequence;
}

Script& Script::CloseWaitingWindows() {
  State& st = S();
  std::lock_guard lock(st.mutex);
  // Takes effect only once the shared sequence has run out; see `WindowIdle`.
  st.closeWaiting = true;
  return *this;
}

Script& Script::As(std::string name) {
  State& st = S();
  std::lock_guard lock(st.mutex);
  // Names the answer registered last, whether for a message or a dialog.
  if (st.lastName) *st.lastName = std::move(name);
  return *this;
}

Script& Script::AnswerMessage(std::string textPart, std::string button) {
  State& st = S();
  std::lock_guard lock(st.mutex);
  st.messages.push_back(MessageAnswer{Breaks(std::move(textPart)), std::move(button), 0, false, false, {}});
  st.lastAlways = &st.messages.back().always;
  st.lastName = &st.messages.back().name;
  return *this;
}

Script& Script::AnswerMessage(std::string textPart, int value) {
  State& st = S();
  std::lock_guard lock(st.mutex);
  st.messages.push_back(MessageAnswer{Breaks(std::move(textPart)), std::nullopt, value, false, false, {}});
  st.lastAlways = &st.messages.back().always;
  st.lastName = &st.messages.back().name;
  return *this;
}

Script& Script::Always() {
  State& st = S();
  std::lock_guard lock(st.mutex);
  // Applies to the answer or the window registered last; before any registration it does nothing.
  if (st.lastAlways) *st.lastAlways = true;
  return *this;
}

namespace {
// Every dialog answer goes through here, so that `Always` and `As` can follow each of them. An
// absent answer means that the dialog is cancelled. A part left empty is found in any title and so
// fits every dialog of its kind.
Script& AddDialog(Script& script, Shown::Kind kind, std::string part, std::optional<std::string> answer,
                  bool saveOnly = false) {
  State& st = S();
  std::lock_guard lock(st.mutex);
  st.dialogs.push_back(DialogAnswer{kind, std::move(part), std::move(answer), false, false, saveOnly, {}});
  st.lastAlways = &st.dialogs.back().always;
  st.lastName = &st.dialogs.back().name;
  return script;
}
}  // namespace

Script& Script::AnswerFileDialog(std::string titlePart, std::string file) {
  return AddDialog(*this, Shown::Kind::FileDialog, std::move(titlePart), std::move(file));
}
Script& Script::CancelFileDialog(std::string titlePart) {
  return AddDialog(*this, Shown::Kind::FileDialog, std::move(titlePart), std::nullopt);
}
Script& Script::AnswerSaveDialog(std::string file) {
  return AddDialog(*this, Shown::Kind::FileDialog, {}, std::move(file), true);
}
Script& Script::AnswerPrinterDialog(std::string printer, int copies) {
  // The copies travel behind a bar in the same text: "Biuro" with 2 copies becomes "Biuro|2". With
  // 0 or fewer the name goes alone.
  if (copies > 0) printer += "|" + std::to_string(copies);
  return AddDialog(*this, Shown::Kind::PrinterDialog, {}, std::move(printer));
}
Script& Script::CancelPrinterDialog() { return AddDialog(*this, Shown::Kind::PrinterDialog, {}, std::nullopt); }
Script& Script::AnswerPopup(std::string item) { return AddDialog(*this, Shown::Kind::Popup, {}, std::move(item)); }
Script& Script::CancelPopup() { return AddDialog(*this, Shown::Kind::Popup, {}, std::nullopt); }
Script& Script::AnswerFontDialog(std::string family, int size) {
  // Family and size in one text, as in "Serif|12"; a size that is not positive is passed as 0.
  return AddDialog(*this, Shown::Kind::FontDialog, {}, family + "|" + std::to_string(size > 0 ? size : 0));
}
Script& Script::CancelFontDialog() { return AddDialog(*this, Shown::Kind::FontDialog, {}, std::nullopt); }

// Takes the mutex because `WindowIdle` may be reading the same list for a window on another
// thread.
WindowSteps& WindowSteps::Add(Step s) {
  State& st = S();
  std::lock_guard lock(st.mutex);
  steps.push_back(std::move(s));
  return *this;
}

using K = WindowSteps::Step::Kind;
WindowSteps& WindowSteps::Press(std::string label) { return Add({K::Press, std::move(label), {}, 0, {}}); }
WindowSteps& WindowSteps::Type(std::string label, std::string text) {
  return Add({K::Type, std::move(label), std::move(text), 0, {}});
}
// The wanted state is kept as a number: 1 for checked, 0 for not.
WindowSteps& WindowSteps::Check(std::string label, bool checked) {
  return Add({K::Check, std::move(label), {}, checked ? 1 : 0, {}});
}
WindowSteps& WindowSteps::Choose(std::string label, int choice) { return Add({K::Choose, std::move(label), {}, choice, {}}); }
WindowSteps& WindowSteps::Choose(std::string label, std::string text) {
  return Add({K::ChooseText, std::move(label), std::move(text), 0, {}});
}
WindowSteps& WindowSteps::Pick(std::string label, int row) { return Add({K::Pick, std::move(label), {}, row, {}}); }
WindowSteps& WindowSteps::Pick(std::string label, std::string text) {
  return Add({K::PickText, std::move(label), std::move(text), 0, {}});
}
WindowSteps& WindowSteps::Key(int key) { return Add({K::Key, {}, KeyName(key), key, {}}); }
WindowSteps& WindowSteps::Key(std::string name) {
  // The code is looked up before the name is moved into the step. A code of 0 is refused when the
  // step is taken, and the name is kept for that message.
  int key = KeyFromName(name);
  return Add({K::Key, {}, std::move(name), key, {}});
}
WindowSteps& WindowSteps::Post(int event, std::string label) { return Add({K::Post, std::move(label), {}, event, {}}); }
WindowSteps& WindowSteps::Close() { return Add({K::Close, {}, {}, 0, {}}); }
// The count is how many idle calls the window's own steps let pass to its timer.
WindowSteps& WindowSteps::Ticks(int count) { return Add({K::Ticks, {}, {}, count, {}}); }
WindowSteps& WindowSteps::Inspect(std::function<void(runtime::Window&)> look) {
  return Add({K::Inspect, {}, {}, 0, std::move(look)});
}
WindowSteps& WindowSteps::SavePng(std::string file) { return Add({K::SavePng, {}, std::move(file), 0, {}}); }
WindowSteps& WindowSteps::PressAny(std::string what) { return Add({K::PressAny, std::move(what), {}, 0, {}}); }
WindowSteps& WindowSteps::TypeAny(std::string control, std::string text) {
  return Add({K::TypeAny, std::move(control), std::move(text), 0, {}});
}

// The first control with exactly this label, or null. The pointer leads into this entry's own list
// and lives no longer than the entry.
const ControlState* Shown::Control(std::string_view label) const {
  for (const auto& c : controls)
    if (c.label == label) return &c;
  return nullptr;
}

std::vector<Shown> Script::Log() const { return automation::Log(); }
std::vector<std::string> Script::Failures() const { return automation::Failures(); }
bool Script::Failed() const { return !automation::Failures().empty(); }

// Lists what the script prepared but the run never asked for. A window counts as used once it has
// opened, even if some of its steps were not reached. An answer named with `As` appears under that
// name, the others under a description made here.
std::vector<std::string> Script::Unused() const {
  State& st = S();
  std::lock_guard lock(st.mutex);
  std::vector<std::string> out;
  for (const auto& m : st.messages)
    if (!m.used) out.push_back(!m.name.empty() ? m.name : "odpowiedź na komunikat „" + m.textPart + "”");
  for (const auto& w : st.windows)
    if (!w.used) out.push_back("kroki okna „" + w.name + "”");
  for (const auto& d : st.dialogs) {
    if (d.used) continue;
    if (!d.name.empty()) {
      out.push_back(d.name);
      continue;
    }
    // The save-only case is tested first because its kind is also `FileDialog`.
    const char* what = d.saveOnly ? "odpowiedź okna zapisu pliku"
                       : d.kind == Shown::Kind::FileDialog ? "odpowiedź okna wyboru pliku"
                       : d.kind == Shown::Kind::PrinterDialog ? "odpowiedź okna wyboru drukarki"
                       : d.kind == Shown::Kind::FontDialog ? "odpowiedź okna wyboru czcionki"
                                                              : "wybór z menu";
    out.push_back(std::string(what) + (d.part.empty() ? "" : " „" + d.part + "”"));
  }
  // Steps before `sequenceNext` have been taken, so the rest are the ones left over.
  for (std::size_t i = st.sequenceNext; i < st.sequence.steps.size(); ++i) {
    const auto& step = st.sequence.steps[i];
    if (step.kind == K::PressAny) out.push_back("krok „" + step.label + "”");
    else if (step.kind == K::TypeAny) out.push_back("krok „" + step.label + "=" + step.text + "”");
    else if (step.kind == K::SavePng) out.push_back("obraz okna „" + step.text + "”");
  }
  return out;
}

// The mutex is held only for the first test. Callers must not hold it either, since it would be
// locked twice on one thread.
bool IsScripted() {
  {
    State& st = S();
    std::lock_guard lock(st.mutex);
    if (st.active) return true;
  }
  // With no script active, a run still counts as scripted when there is no display and
  // `AssumePerson` has not said that somebody is there.
  return !g_person.load() && !runtime::HasDisplay();
}

std::vector<Shown> Log() {
  State& st = S();
  std::lock_guard lock(st.mutex);
  // A copy, so the caller can read it while other threads go on logging.
  return {st.log.begin(), st.log.end()};
}

std::vector<std::string> Failures() {
  State& st = S();
  std::lock_guard lock(st.mutex);
  return st.failures;
}

namespace seam {

// True means that the message is settled and `answer` is set. Answers are tried in the order they
// were registered, and the first one still open whose text occurs in the message wins. Two answers
// for the same text therefore serve the first and the second message, unless the first is marked
// `always`, in which case the second is never reached.
bool AnswerMessage(const runtime::MessageRequest& request, int& answer) {
  // Asked before locking, because `IsScripted` takes the same mutex.
  const bool scripted = IsScripted();
  State& st = S();
  std::lock_guard lock(st.mutex);
  Shown shown = Record(request);
  for (auto& m : st.messages) {
    if ((m.used && !m.always) || request.text.find(m.textPart) == std::string::npos) continue;
    const runtime::MessageButton* chosen = nullptr;
    for (std::size_t i = 0; i < request.buttons.size() && !chosen; ++i) {
      const auto& b = request.buttons[i];
      // Captions are compared without their markup and without regard to case; a numeric answer is
      // compared with the button's value.
      if (m.button ? Lower(runtime::PlainCaption(b.caption)) == Lower(runtime::PlainCaption(*m.button))
                   : b.value == m.value)
        chosen = &b;
    }
    // The answer is spent even when its button is missing, so an answer for one use does not fail
    // again at the next message.
    m.used = true;
    if (!chosen) {
      std::string wanted = m.button ? "„" + *m.button + "”" : std::to_string(m.value);
      FailLocked(st, "Skrypt odpowiada " + wanted + " na pytanie " + Question(request) +
                         ", które nie ma takiego przycisku");
      // The message still counts as handled, with 0 as its value, and is logged as unanswered so
      // that the run goes on with the failure recorded.
      answer = 0;
      Push(st, std::move(shown));
      return true;
    }
    answer = chosen->value;
    shown.answer = runtime::PlainCaption(chosen->caption);
    shown.answerValue = answer;
    shown.answered = true;
    shown.byScript = true;
    Push(st, std::move(shown));
    return true;
  }
  // With no script the question is left to the caller and nothing is logged here; `RecordMessage`
  // logs the choice made.
  if (!scripted) return false;
  if (request.buttons.size() == 1) {  // asks nothing: acknowledged
    answer = request.buttons[0].value;
    shown.answer = runtime::PlainCaption(request.buttons[0].caption);
    shown.answerValue = answer;
    shown.answered = true;
    shown.byScript = true;
  } else {
    // Several buttons make it a real question. It gets 0 rather than a guess, and the run has
    // failed.
    answer = 0;
    FailLocked(st, "Pytanie bez odpowiedzi w skrypcie: " + Question(request));
  }
  Push(st, std::move(shown));
  return true;
}

// Logs an answer that did not come from a script. A value that fits no button is kept in
// `answerValue`, but the entry stays unanswered.
void RecordMessage(const runtime::MessageRequest& request, int answer) {
  State& st = S();
  std::lock_guard lock(st.mutex);
  Shown shown = Record(request);
  shown.answerValue = answer;
  for (const auto& b : request.buttons)
    if (b.value == answer) {
      shown.answer = runtime::PlainCaption(b.caption);
      shown.answered = true;
    }
  Push(st, std::move(shown));
}

namespace {
const char* DialogName(Shown::Kind k) {
  switch (k) {
    case Shown::Kind::FileDialog: return "Okno wyboru pliku";
    case Shown::Kind::PrinterDialog: return "Okno wyboru drukarki";
    case Shown::Kind::FontDialog: return "Okno wyboru czcionki";
    default: return "Menu";
  }
}

// Here a missing answer leaves the entry unanswered. `AnswerDialog` sets the flag itself when the
// script cancels a dialog on purpose.
Shown DialogShown(const DialogRequest& r, const std::optional<std::string>& answer, bool byScript) {
  Shown s;
  s.kind = r.kind;
  s.title = r.title;
  s.text = r.text;
  s.buttons = r.choices;
  s.answered = answer.has_value();
  s.answer = answer.value_or(std::string());
  s.byScript = byScript;
  return s;
}
}  // namespace

// Tries the registered answers first, then the next step of the shared sequence for menus and font
// dialogs, and last reports a failure. True with no value in `answer` means that the dialog is
// cancelled.
bool AnswerDialog(const DialogRequest& request, std::optional<std::string>& answer) {
  const bool scripted = IsScripted();
  State& st = S();
  std::lock_guard lock(st.mutex);
  for (auto& d : st.dialogs) {
    // An answer made for saving passes over dialogs that open files; the others fit both.
    if ((d.used && !d.always) || d.kind != request.kind || request.title.find(d.part) == std::string::npos ||
        (d.saveOnly && !request.save))
      continue;
    d.used = true;
    answer = d.answer;
    Shown s = DialogShown(request, answer, true);
    // A cancel written in the script is an answer too, so the entry is marked as answered even
    // without a value.
    s.answered = true;
    Push(st, std::move(s));
    return true;
  }
  // A pop-up menu takes the next step of whichever window waits, when it names one of its items.
  if (request.kind == Shown::Kind::Popup && st.active && st.sequenceNext < st.sequence.steps.size()) {
    const auto& step = st.sequence.steps[st.sequenceNext];
    // If no item has the step's caption, the step stays in the sequence and the menu falls through
    // to the failure below.
    if (step.kind == K::PressAny)
      for (const auto& item : request.choices)
        if (Lower(runtime::PlainCaption(item)) == Lower(runtime::PlainCaption(step.label))) {
          ++st.sequenceNext;
          // The menu's own spelling is returned, not the script's, which may differ in case or
          // markup.
          answer = item;
          Shown s = DialogShown(request, answer, true);
          s.answered = true;
          Push(st, std::move(s));
          return true;
        }
  }
  // A font dialog takes the next step when it types into the dialog by (a part of) its title.
  if (request.kind == Shown::Kind::FontDialog && st.active && st.sequenceNext < st.sequence.steps.size()) {
    const auto& step = st.sequence.steps[st.sequenceNext];
    // An empty label is refused here because it would be found in any title and take a step meant
    // for something else.
    if (step.kind == K::TypeAny && !step.label.empty() && Lower(request.title).find(Lower(step.label)) != std::string::npos) {
      ++st.sequenceNext;
      std::string family = step.text;
      int size = 0;
      // The last comma parts the family from the size: "Serif, 12" gives "Serif|12". Without a
      // comma the whole text is the family and the size is 0.
      if (const auto comma = family.rfind(','); comma != std::string::npos) {
        size = std::atoi(family.c_str() + comma + 1);
        family.erase(comma);
      }
      answer = family + "|" + std::to_string(size > 0 ? size : 0);
      Shown s = DialogShown(request, answer, true);
      s.answered = true;
      Push(st, std::move(s));
      return true;
    }
  }
  if (!scripted) return false;
  // A dialog without an answer in a scripted run is cancelled, whatever the caller had in
  // `answer`.
  answer.reset();
  std::string what = std::string(DialogName(request.kind)) + (request.title.empty() ? "" : " „" + request.title + "”");
  FailLocked(st, what + " bez odpowiedzi w skrypcie");
  Push(st, DialogShown(request, answer, true));
  return true;
}

void RecordDialog(const DialogRequest& request, const std::optional<std::string>& answer) {
  State& st = S();
  std::lock_guard lock(st.mutex);
  Push(st, DialogShown(request, answer, false));
}

// Takes the mutex, so code that holds it already has to use `FailLocked`.
void Fail(const std::string& text) {
  State& st = S();
  std::lock_guard lock(st.mutex);
  FailLocked(st, text);
}

void AssumePerson(bool person) { g_person = person; }

// Looks at the failures only while a script is active; those noted without one do not count.
bool RunFailed() {
  State& st = S();
  std::lock_guard lock(st.mutex);
  return st.active && !st.failures.empty();
}

namespace {

std::string WindowName(const runtime::Window& w) {
  std::string s = "„" + w.Title() + "”";
  if (!w.Procedure().empty()) s += " (" + w.Procedure() + ")";
  else if (!w.Spec().label.empty()) s += " (" + w.Spec().label + ")";
  return s;
}

// Copies everything a test may ask about, so the log entry does not depend on the window living
// on. The callers hold the mutex, so nothing called on the window here may come back to a function
// that takes it.
Shown Snapshot(const runtime::Window& w, Shown::Kind kind) {
  Shown s;
  s.kind = kind;
  s.title = w.Title();
  s.procedure = w.Procedure();
  s.window = w.Spec().label;
  s.byScript = true;
  s.answered = true;
  // Controls are numbered from 1 up to and including the count.
  for (int n = 1; n <= w.ControlCount(); ++n) {
    const runtime::Control& c = *w.At(n);
    ControlState cs;
    cs.label = c.Label();
    cs.kind = runtime::KindName(c.Kind());
    cs.text = c.Text();
    cs.value = c.GetValue().toText();
    cs.tip = w.ShownTip(c);
    cs.visible = c.Visible();
    cs.enabled = c.Enabled();
    cs.checked = c.Checked();
    cs.choice = c.Choice();
    for (const auto& r : c.Rows()) {
      std::vector<std::string> cells;
      for (const auto& cell : r.cells) cells.push_back(cell.text);
      cs.rows.push_back(std::move(cells));
    }
    s.controls.push_back(std::move(cs));
  }
  return s;
}

// The name has to be equal to one of the three, case included; a part is not enough.
bool Matches(const std::string& name, const runtime::Window& w) {
  return name == w.Procedure() || name == w.Title() || name == w.Spec().label;
}

// The number of the list row, drop list entry, tab or radio whose text is `text`; 0 when none.
int ChoiceByText(runtime::Window& w, const runtime::Control& c, const std::string& text) {
  using runtime::ControlKind;
  // The numbers count from 1, which leaves 0 free for "not found". The comparison is exact and
  // keeps case; `TakeTypeAny` adds a looser search for lists.
  switch (c.Kind()) {
    case ControlKind::List: {
      int k = 0;
      for (const auto& r : c.Rows()) {
        ++k;
        for (const auto& cell : r.cells)
          if (cell.text == text) return k;
      }
      return 0;
    }
    case ControlKind::DropList:
    case ControlKind::Combo:
    case ControlKind::DropCombo: {
      auto e = c.Entries();
      for (std::size_t i = 0; i < e.size(); ++i)
        if (e[i] == text) return static_cast<int>(i) + 1;
      return 0;
    }
    case ControlKind::Sheet:
    case ControlKind::Option: {
      ControlKind child = c.Kind() == ControlKind::Sheet ? ControlKind::Tab : ControlKind::Radio;
      int k = 0;
      for (int n : w.ControlsIn(c.Number())) {
        const runtime::Control* t = w.At(n);
        // Only direct children of the right kind are counted, so other controls on a page do not
        // shift the numbers: with two tabs and a button inside the first, the second tab is still
        // 2.
        if (t->Kind() != child || t->Parent() != c.Number()) continue;
        ++k;
        if (runtime::PlainCaption(t->Text()) == runtime::PlainCaption(text)) return k;
      }
      return 0;
    }
    default: return 0;
  }
}

// Minus one marks a control that offers no choice at all, as distinct from 0, an empty list. For a
// spin control this is the upper end of its range, and `Take` checks both ends itself.
int ChoiceCount(runtime::Window& w, const runtime::Control& c) {
  using runtime::ControlKind;
  switch (c.Kind()) {
    case ControlKind::List: return static_cast<int>(c.Rows().size());
    case ControlKind::DropList: case ControlKind::Combo: case ControlKind::DropCombo:
      return static_cast<int>(c.Entries().size());
    case ControlKind::Sheet: case ControlKind::Option: {
      ControlKind child = c.Kind() == ControlKind::Sheet ? ControlKind::Tab : ControlKind::Radio;
      int k = 0;
      for (int n : w.ControlsIn(c.Number())) k += w.At(n)->Kind() == child && w.At(n)->Parent() == c.Number();
      return k;
    }
    case ControlKind::Spin: return c.RangeHigh();
    default: return -1;
  }
}

std::string Trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  while (!s.empty() && s.front() == ' ') s.erase(s.begin());
  return s;
}

// The looser comparison for what a person reads on the screen: markup, outer spaces and case do
// not count.
bool SameCaption(const std::string& shown, const std::string& named) {
  return Lower(Trimmed(runtime::PlainCaption(shown))) == Lower(Trimmed(runtime::PlainCaption(named)));
}

// The control a person names: its label, else the first control (of `kinds`) whose caption it is,
// one that can be used before one that cannot.
runtime::Control* Named(runtime::Window& w, const std::string& what, std::initializer_list<runtime::ControlKind> kinds) {
  // A label wins over a caption and is accepted for a control of any kind; `kinds` limits only the
  // search by caption.
  if (runtime::Control* c = w.Find(what)) return c;
  runtime::Control* found = nullptr;
  for (int n = 1; n <= w.ControlCount(); ++n) {
    runtime::Control* c = w.At(n);
    if (std::find(kinds.begin(), kinds.end(), c->Kind()) == kinds.end() || !SameCaption(c->Text(), what)) continue;
    // With two buttons "OK", the first one hidden, the second is taken. The hidden one is returned
    // only when none can be used, so that the caller can say why it failed.
    if (c->Visible() && c->Enabled()) return c;
    if (!found) found = c;
  }
  return found;
}

// The control a prompt of that caption stands before (the next control that takes input).
runtime::Control* AfterPrompt(runtime::Window& w, const std::string& caption) {
  for (int n = 1; n <= w.ControlCount(); ++n) {
    const runtime::Control* p = w.At(n);
    if (p->Kind() != runtime::ControlKind::Prompt || !SameCaption(p->Text(), caption)) continue;
    // The search starts behind the prompt and passes over controls that take no input. If none
    // follows, a later prompt with the same caption is tried.
    for (int m = n + 1; m <= w.ControlCount(); ++m)
      if (w.At(m)->IsTabStop() || w.At(m)->TakesText()) return w.At(m);
  }
  return nullptr;
}

bool Usable(const runtime::Control& c, const std::string& what, std::string& why) {
  if (c.Visible() && c.Enabled()) return true;
  // A control both hidden and disabled is reported as hidden.
  why = "kontrolka „" + what + "” jest " + (c.Visible() ? "wyłączona" : "niewidoczna");
  return false;
}

// A press of what a person names: a control, a caption, or a key.
bool TakePressAny(runtime::Window& w, const std::string& what, std::string& why) {
  using runtime::ControlKind;
  runtime::Control* c =
      Named(w, what, {ControlKind::Button, ControlKind::Check, ControlKind::Radio, ControlKind::Tab});
  if (!c) {
    // A key is tried only when no control fits, so a button whose caption is also the name of a
    // key is the one pressed.
    if (const int key = KeyFromName(what)) {
      w.UserKey(key);
      return true;
    }
    why = "nie ma kontrolki, napisu ani klawisza „" + what + "”";
    return false;
  }
  if (!Usable(*c, what, why)) return false;
  switch (c->Kind()) {
    case ControlKind::Button:
    case ControlKind::Check:
      w.UserFocus(c->Number());
      w.UserPress(c->Number());
      return true;
    case ControlKind::Radio:
      w.UserFocus(c->Number());
      // A radio button is switched on rather than pressed, so pressing one already chosen leaves
      // it chosen.
      w.UserChecked(c->Number(), true);
      return true;
    case ControlKind::Tab: {
      const runtime::Control* sheet = w.At(c->Parent());
      if (!sheet) break;
      // The sheet is told the position of the tab, not its control number, so the tabs of this
      // sheet are counted up to the one named: the second tab gives choice 2.
      int k = 0;
      for (int n : w.ControlsIn(sheet->Number())) {
        const runtime::Control* t = w.At(n);
        if (t->Kind() != ControlKind::Tab || t->Parent() != sheet->Number()) continue;
        ++k;
        if (n == c->Number()) {
          w.UserChoice(sheet->Number(), k);
          return true;
        }
      }
      break;
    }
    default:
      // Only a control found by its label gets here, since the caption search allows the four
      // kinds above. Naming an entry field just moves the focus to it.
      w.UserFocus(c->Number());
      return true;
  }
  why = "„" + what + "” nie jest przyciskiem";
  return false;
}

// Text typed, an entry chosen or a highlight moved, in the control a person names.
bool TakeTypeAny(runtime::Window& w, const std::string& what, const std::string& text, std::string& why) {
  using runtime::ControlKind;
  // A group is known by its own caption, an entry field or a list by the prompt before it, so the
  // two searches follow each other.
  runtime::Control* c = Named(w, what, {ControlKind::Option});
  if (!c) c = AfterPrompt(w, what);
  if (!c) {
    why = "brak kontrolki „" + what + "”";
    return false;
  }
  if (!Usable(*c, what, why)) return false;
  switch (c->Kind()) {
    case ControlKind::List: {
      // The row holding the text: a cell that is the text, else the first cell that contains it.
      int row = ChoiceByText(w, *c, text);
      // Runs only when no cell equals the text. Case is ignored here, so "kowal" finds the row of
      // "Jan Kowalski".
      for (std::size_t i = 0; row == 0 && i < c->Rows().size(); ++i)
        for (const auto& cell : c->Rows()[i].cells)
          if (Lower(cell.text).find(Lower(text)) != std::string::npos) row = static_cast<int>(i) + 1;
      if (row == 0) {
        why = "w „" + what + "” nie ma wiersza „" + text + "”";
        return false;
      }
      w.UserFocus(c->Number());
      w.UserChoice(c->Number(), row);
      return true;
    }
    case ControlKind::DropList:
    case ControlKind::Option: {
      const int choice = ChoiceByText(w, *c, text);
      if (choice == 0) {
        why = "w „" + what + "” nie ma „" + text + "”";
        return false;
      }
      if (c->Kind() == ControlKind::Option) {  // the radio of that caption in this group
        int k = 0;
        for (int n : w.ControlsIn(c->Number())) {
          runtime::Control* radio = w.At(n);
          // The count is raised last in the condition, so only radio buttons of this very group
          // are counted.
          if (radio->Kind() != ControlKind::Radio || radio->Parent() != c->Number() || ++k != choice) continue;
          if (!Usable(*radio, text, why)) return false;
          w.UserFocus(n);
          w.UserChecked(n, true);
        }
        return true;
      }
      w.UserFocus(c->Number());
      w.UserChoice(c->Number(), choice);
      return true;
    }
    default:
      if (!c->TakesText() || c->ReadOnly()) {
        why = "do „" + what + "” nie można pisać";
        return false;
      }
      w.UserFocus(c->Number());
      // Moving the focus can be refused when the field being left holds a value it does not
      // accept. Without this test the text would go into a field that was never entered.
      if (w.Focus() != c->Number()) {
        why = "nie można przejść do „" + what + "”: poprzednie pole ma niepoprawną wartość";
        return false;
      }
      w.UserTyped(c->Number(), text);
      // Commits the text at once, so the next step sees the field as finished and not as still
      // being typed in.
      w.CommitFocused();
      return true;
  }
}

// Takes one step; false with `why` when it cannot be taken.
bool Take(runtime::Window& w, const WindowSteps::Step& s, std::string& why) {
  using runtime::ControlKind;
  // These two kinds name things as a person sees them and do their own search, so they leave
  // before the strict lookup by label.
  if (s.kind == K::PressAny) return TakePressAny(w, s.label, why);
  if (s.kind == K::TypeAny) return TakeTypeAny(w, s.label, s.text, why);
  runtime::Control* c = nullptr;
  // The kinds that act on the window as a whole have no control to look up. An event posted
  // without a label goes to the window too.
  if (s.kind != K::Key && s.kind != K::Close && s.kind != K::Ticks && s.kind != K::Inspect && s.kind != K::SavePng &&
      !(s.kind == K::Post && s.label.empty())) {
    c = w.Find(s.label);
    if (!c) {
      why = "brak kontrolki „" + s.label + "”";
      return false;
    }
    // An event may be posted to a control that is hidden or disabled; the other steps stand for a
    // person, who could not reach it.
    if (s.kind != K::Post && (!c->Visible() || !c->Enabled())) {
      why = "kontrolka „" + s.label + "” jest " + (c->Visible() ? "wyłączona" : "niewidoczna");
      return false;
    }
  }
  switch (s.kind) {
    case K::Press:
      if (c->Kind() != ControlKind::Button && c->Kind() != ControlKind::Check && c->Kind() != ControlKind::Radio) {
        why = "„" + s.label + "” nie jest przyciskiem";
        return false;
      }
      if (c->Kind() == ControlKind::Radio) {
        w.UserFocus(c->Number());
        w.UserChecked(c->Number(), true);
      } else {
        w.UserPress(c->Number());
      }
      return true;
    case K::Type:
      if (!c->TakesText() || c->ReadOnly()) {
        why = "do „" + s.label + "” nie można pisać";
        return false;
      }
      w.UserFocus(c->Number());
      if (w.Focus() != c->Number()) {
        why = "nie można przejść do „" + s.label + "”: poprzednie pole ma niepoprawną wartość";
        return false;
      }
      w.UserTyped(c->Number(), s.text);
      w.CommitFocused();
      return true;
    case K::Check:
      if (c->Kind() != ControlKind::Check && c->Kind() != ControlKind::Radio) {
        why = "„" + s.label + "” nie jest polem wyboru";
        return false;
      }
      // A radio button is released only by choosing another of its group, so this step would have
      // no effect a person could get.
      if (c->Kind() == ControlKind::Radio && !s.number) {
        why = "przycisku wyboru „" + s.label + "” nie można odznaczyć: wybiera się inny";
        return false;
      }
      w.UserFocus(c->Number());
      // A control already in the wanted state gets the focus but no change, so its handlers do not
      // run for nothing.
      if (c->Checked() != (s.number != 0)) w.UserChecked(c->Number(), s.number != 0);
      return true;
    case K::Choose:
    case K::ChooseText:
    case K::Pick:
    case K::PickText: {
      bool byText = s.kind == K::ChooseText || s.kind == K::PickText;
      int choice = byText ? ChoiceByText(w, *c, s.text) : s.number;
      int count = ChoiceCount(w, *c);
      if (count < 0) {
        why = "w „" + s.label + "” nie ma czego wybrać";
        return false;
      }
      bool spin = c->Kind() == ControlKind::Spin;
      // Lists count from 1 to their length, while for a spin control the choice is the value
      // itself and must lie within its range.
      if ((!spin && (choice < 1 || choice > count)) || (spin && (choice < c->RangeLow() || choice > c->RangeHigh()))) {
        why = byText ? "w „" + s.label + "” nie ma „" + s.text + "”"
                     : "w „" + s.label + "” nie ma pozycji " + std::to_string(choice);
        return false;
      }
      if (c->Kind() == ControlKind::Option) {  // a person clicks the radio itself
        int k = 0;
        for (int n : w.ControlsIn(c->Number()))
          if (w.At(n)->Kind() == ControlKind::Radio && w.At(n)->Parent() == c->Number() && ++k == choice) {
            if (!w.At(n)->Enabled()) {
              why = "przycisk wyboru „" + w.At(n)->Text() + "” jest wyłączony";
              return false;
            }
            w.UserFocus(n);
          }
      } else if (c->IsTabStop()) {
        w.UserFocus(c->Number());
      }
      w.UserChoice(c->Number(), choice);
      if (spin) w.CommitFocused();
      if (s.kind == K::Pick || s.kind == K::PickText) {
        if (c->Kind() != ControlKind::List) {
          why = "„" + s.label + "” nie jest listą";
          return false;
        }
        // `Pick` differs from `Choose` by this: the row is not just highlighted but accepted.
        w.UserAcceptRow(c->Number());
      }
      return true;
    }
    case K::Key:
      if (!s.number) {
        why = "nieznany klawisz „" + s.text + "”";
        return false;
      }
      w.UserKey(s.number);
      return true;
    case K::Post: w.Post(s.number, c ? c->Number() : 0); return true;
    case K::Close: w.UserClose(); return true;
    case K::Inspect:
      // The script's function runs with the mutex released, so it may call `Log` or add steps.
      if (s.look) s.look(w);
      return true;
    case K::SavePng:
      if (!w.SaveAsPng(s.text)) {
        why = "nie można zapisać obrazu okna w „" + s.text + "”";
        return false;
      }
      return true;
    // Waiting is handled in `WindowIdle`, so nothing is left to do for it here.
    case K::Ticks: return true;
    case K::PressAny:
    case K::TypeAny: return true;
  }
  return true;
}

}  // namespace

// Gives the window the first steps of its name that are still open. Two `OnWindow` calls with one
// name therefore serve its first and second opening, and steps marked `always` serve each one. A
// window without a match is registered too, and draws on the shared sequence.
void WindowOpened(runtime::Window& window) {
  State& st = S();
  std::lock_guard lock(st.mutex);
  Running r;
  for (auto& ws : st.windows) {
    if ((ws.used && !ws.always) || !Matches(ws.name, window)) continue;
    ws.used = true;
    r.steps = &ws;
    break;
  }
  st.running[&window] = r;
}

// Called when a window has nothing to do. True means that a step was taken, or tried and failed;
// false that there was none for it now. The step is chosen and copied under the mutex and carried
// out after its release, because it can open messages or further windows that come back into these
// functions.
bool WindowIdle(runtime::Window& window) {
  State& st = S();
  WindowSteps::Step step;
  {
    std::lock_guard lock(st.mutex);
    Running& r = st.running[&window];
    // The window is logged at its first idle call, so the entry shows its controls as they stand
    // by then.
    if (!r.seen) {
      r.seen = true;
      Push(st, Snapshot(window, Shown::Kind::WindowOpened));
    }
    if (!st.active) return false;
    if (!r.steps) {
      // Whichever window waits for a person takes the next step of the sequence; once they are
      // done, it closes by its close box when the script says so.
      if (window.TimerInterval() > 0) return false;
      // The position moves on before the step is carried out; a window opened by that step goes on
      // with the following one.
      if (st.sequenceNext < st.sequence.steps.size())
        step = st.sequence.steps[st.sequenceNext++];
      else if (st.closeWaiting)
        step = WindowSteps::Step{K::Close, {}, {}, 0, {}};
      else
        return false;
    } else {
      // Waits of zero or fewer ticks are passed over, or the count below would start at zero and
      // go negative.
      while (r.next < r.steps->steps.size() && r.steps->steps[r.next].kind == K::Ticks && r.ticksLeft == 0 &&
             r.steps->steps[r.next].number <= 0)
        ++r.next;
      if (r.next >= r.steps->steps.size()) return false;
      const auto& next = r.steps->steps[r.next];
      if (next.kind == K::Ticks) {
        // Without a timer the wait could never end, so it is reported at once.
        if (window.TimerInterval() <= 0) {
          FailLocked(st, "Okno " + WindowName(window) + ": skrypt czeka na czasomierz, którego okno nie ma");
          return false;
        }
        // With `Ticks(3)` the first call sets 3 and leaves 2, the second leaves 1, and the third
        // reaches 0 and moves on to the next step. Each of the three returns false.
        if (r.ticksLeft == 0) r.ticksLeft = next.number;
        if (--r.ticksLeft == 0) ++r.next;
        return false;  // the timer ticks now
      }
      step = next;
      ++r.next;
    }
  }
  std::string why;
  // A failed step is not tried again: it has been passed already, and the next call goes on from
  // the one after it. `Fail` takes the mutex, so this stands outside the locked block.
  if (!Take(window, step, why)) Fail("Okno " + WindowName(window) + ": " + why);
  return true;
}

// Outside a script the failure is noted every time; within one, only when it would be the first.
void WindowStuck(runtime::Window& window) {
  State& st = S();
  std::lock_guard lock(st.mutex);
  if (st.active && !st.failures.empty()) return;  // the run has failed already
  FailLocked(st, "Okno " + WindowName(window) + " czeka na działanie użytkownika, a skrypt nie ma dla niego kroków");
}

// The last state of the controls is logged while the window still exists. Its entry is then
// erased, so the map does not keep the address of a window that is gone.
void WindowClosed(runtime::Window& window) {
  State& st = S();
  std::lock_guard lock(st.mutex);
  Push(st, Snapshot(window, Shown::Kind::WindowClosed));
  st.running.erase(&window);
}

}  // namespace seam
}  // namespace kv::automation
