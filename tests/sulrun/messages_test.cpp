/*
 * Checks the message functions against a scripted user: automation::Script supplies the answers
 * and logs the title, text and buttons of each message. Warnings and information need no scripted
 * answer, but a question does.
 */
#include <gtest/gtest.h>

#include "platform/runtime/automation.h"
#include "platform/sulrun/messages.h"

namespace kv::sulrun {
namespace {

TEST(Messages, WarningAndInformationShowTheirTextsAndTitles) {
  automation::Script script;
  MSG_OSTRZEZENIE("Nie znaleziono kontrahenta!|Sprawdź dane.");
  MSG_INFORMACJA("Brak zaznaczonych kontrahentów!");
  auto log = script.Log();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].title, "ORVANE: Ostrzeżenie");
  EXPECT_NE(log[0].text.find("Nie znaleziono kontrahenta!"), std::string::npos);
  EXPECT_NE(log[0].text.find("Sprawdź dane."), std::string::npos);
  EXPECT_EQ(log[0].text.find('|'), std::string::npos);  // "|" became a line break
  EXPECT_EQ(log[1].title, "ORVANE: Informacja");
  EXPECT_TRUE(script.Failures().empty());
}

TEST(Messages, QuestionAnswersTwoForYesAndFourForNo) {
  automation::Script script;
  // An answer is chosen by a fragment of the question's text, so the script need not repeat the
  // whole sentence.
  script.AnswerMessage("zapamiętać", "Tak").AnswerMessage("Czy kontynuować", "Nie");
  EXPECT_EQ(MSG_PYTANIE("Czy zapamiętać ten katalog jako domyślny?"), kYes);
  EXPECT_EQ(MSG_PYTANIE("Czy kontynuować?", "Tabela odsetek"), kNo);
  auto log = script.Log();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].title, "ORVANE: Pytanie");
  EXPECT_EQ(log[1].title, "Tabela odsetek");
  EXPECT_EQ(log[0].buttons, (std::vector<std::string>{"Tak", "Nie"}));
}

TEST(Messages, AnUnansweredQuestionFailsAtOnceWithoutAYes) {
  automation::Script script;
  // Without a scripted answer the result is 0, which is neither kYes nor kNo, and the script is
  // marked as failed.
  EXPECT_EQ(MSG_PYTANIE("Czy usunąć wszystkie zaznaczenia?"), 0);
  EXPECT_TRUE(script.Failed());
}

}  // namespace
}  // namespace kv::sulrun
