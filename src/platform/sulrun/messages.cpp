/*
 * Wraps MESSAGE in three boxes with fixed icons and standard titles, the question box translating
 * the button pressed into its own answer codes.
 */
#include "platform/sulrun/messages.h"

#include "platform/runtime/message.h"
#include "platform/sulrun/text.h"

namespace kv::sulrun {

void MSG_OSTRZEZENIE(std::string_view text) { MESSAGE(text, kWarningTitle, MessageIcon::Exclamation); }

void MSG_INFORMACJA(std::string_view text) { MESSAGE(text, kInformationTitle, MessageIcon::Information); }

std::uint8_t MSG_PYTANIE(std::string_view question, std::string_view title) {
  // A title of spaces alone also counts as empty.
  std::string_view shown = Trimmed(title).empty() ? kQuestionTitle : title;
  int answer = MESSAGE(question, shown, MessageIcon::Question, BUTTON::YES | BUTTON::NO, BUTTON::YES);
  // Any answer but Yes or No becomes 0.
  return static_cast<std::uint8_t>(answer == BUTTON::YES ? kYes : answer == BUTTON::NO ? kNo : 0);
}

}  // namespace kv::sulrun
