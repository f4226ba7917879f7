#pragma once
// Message boxes of the runtime. Callable from any code and any thread, with or without windows:
//
//   MESSAGE("Brak podanego raportu!", "ORVANE: Ostrzeżenie", MessageIcon::Information);
//   if (MESSAGE("Czy na pewno?", "Pytanie", MessageIcon::Question, BUTTON::YES | BUTTON::NO,
//               BUTTON::NO) == BUTTON::YES) ...
//   int a = MESSAGE(text, title, MessageIcon::Exclamation, "&Tak|&Nie|&Ignoruj", 2);  // 1, 2 or 3
//
// "|" in the text breaks the line; "&" in a caption marks its access key. With standard buttons the
// answer is the button's value (BUTTON::YES is 2); with a list of captions it is the caption's
// number from 1. 0 means no button was chosen: the box could not be shown, or a scripted run met
// a question that its script does not answer (see automation.h), which never waits.
#include <string>
#include <string_view>
#include <vector>

namespace kv {

// Standard buttons; combine with |. The answer is the value of the button chosen.
namespace BUTTON {
inline constexpr int OK = 1;
inline constexpr int YES = 2;
inline constexpr int NO = 4;
inline constexpr int ABORT = 8;
inline constexpr int RETRY = 16;
inline constexpr int IGNORE = 32;
inline constexpr int CANCEL = 64;
inline constexpr int HELP = 128;
}  // namespace BUTTON

enum class MessageIcon { None, Exclamation, Question, Information, Stop };

int MESSAGE(std::string_view text, std::string_view title = {}, MessageIcon icon = MessageIcon::None,
            int buttons = BUTTON::OK, int defaultButton = 0);
int MESSAGE(std::string_view text, std::string_view title, MessageIcon icon, std::string_view buttonList,
            int defaultButton = 1);

namespace runtime {

struct MessageButton {
  std::string caption;  // as shown, with its "&"
  int value = 0;        // what MESSAGE answers for it
};

// A box as it is asked: the text with its line breaks, the buttons in order.
struct MessageRequest {
  std::string text;
  std::string title;
  MessageIcon icon = MessageIcon::None;
  std::vector<MessageButton> buttons;
  std::size_t defaultIndex = 0;  // the button that Enter chooses
  std::size_t escapeIndex = 0;   // the button that Esc chooses
};

// Shows a box (or lets the automation answer it) and gives the value of the chosen button, 0 for none.
int AskMessage(const MessageRequest& request);

// The standard buttons of `buttons` in their fixed order, with Polish captions.
std::vector<MessageButton> StandardButtons(int buttons);
// A caption without its access-key "&" ("&Tak" -> "Tak").
std::string PlainCaption(std::string_view caption);

}  // namespace runtime
}  // namespace kv
