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
// One Script at a time for the process; answers may be taken on any thread.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/runtime/message.h"

namespace kv::automation {

// One thing shown to the person, in the order shown.
struct Shown {
  enum class Kind { Message };
  Kind kind = Kind::Message;
  std::string title;
  std::string text;                  // with its line breaks
  std::vector<std::string> buttons;  // captions without "&"
  std::string answer;                // caption of the answer; "" when none was given
  int answerValue = 0;               // what the caller received
  bool answered = false;             // false: the question failed the run
  bool byScript = false;             // answered by the script or acknowledged by itself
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
  // The answer registered last stays for every later match.
  Script& Always();

  std::vector<Shown> Log() const;
  std::vector<std::string> Failures() const;
  bool Failed() const;
  // Registered answers that no question used.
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
// Records a failure of the scripted run (a question nobody answers, a step that cannot be done).
void Fail(const std::string& text);
}  // namespace seam

}  // namespace kv::automation
