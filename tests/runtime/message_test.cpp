/*
 * Runs message boxes without a screen and checks what they return and record. A Script holds
 * answers keyed by a piece of the box text; MESSAGE takes the first that fits, or returns 0 at
 * once and notes a failure, and the test then reads Log, Failures and Unused. Boxes built from
 * BUTTON flags return a flag, boxes built from a caption list return a position counted from 1.
 * Where no Script is alive, the same records are read through the automation functions.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/runtime/automation.h"
#include "platform/runtime/message.h"

namespace kv {
namespace {

using automation::Script;

TEST(MessageBox, ScriptAnswersByCaptionOrValue) {
  Script script;
  // Two answers for the same text are used up in order, one per box. Captions match without regard
  // to case or the & mark, so "nie" picks "&Nie"; the number 3 is taken as the value to return.
  script.AnswerMessage("na pewno", "Tak").AnswerMessage("na pewno", "nie").AnswerMessage("Podgląd", 3);
  EXPECT_EQ(MESSAGE("Czy na pewno przerwać?", "Pytanie", MessageIcon::Question, BUTTON::YES | BUTTON::NO, BUTTON::NO),
            BUTTON::YES);
  EXPECT_EQ(MESSAGE("Czy na pewno?", "Pytanie", MessageIcon::Question, "&Tak|&Nie"), 2);
  EXPECT_EQ(MESSAGE("Podgląd części stron?", "", MessageIcon::Exclamation, "&Tak|&Nie|&Ignoruj", 2), 3);
  EXPECT_TRUE(script.Failures().empty());
  EXPECT_TRUE(script.Unused().empty());

  auto log = script.Log();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].title, "Pytanie");
  EXPECT_EQ(log[0].buttons, (std::vector<std::string>{"Tak", "Nie"}));
  EXPECT_EQ(log[0].answer, "Tak");
  // The log gives the caption even where the script answered by number.
  EXPECT_EQ(log[2].answer, "Ignoruj");
  EXPECT_TRUE(log[2].byScript);
}

TEST(MessageBox, UnansweredQuestionFailsAtOnceWithItsText) {
  Script script;
  EXPECT_EQ(MESSAGE("Czy usunąć kontrahenta?", "ORVANE: Pytanie", MessageIcon::Question, BUTTON::YES | BUTTON::NO,
                    BUTTON::NO),
            0);
  ASSERT_EQ(script.Failures().size(), 1u);
  EXPECT_NE(script.Failures()[0].find("Czy usunąć kontrahenta?"), std::string::npos);
  EXPECT_NE(script.Failures()[0].find("ORVANE: Pytanie"), std::string::npos);
  EXPECT_TRUE(script.Failed());
  ASSERT_EQ(script.Log().size(), 1u);
  EXPECT_FALSE(script.Log()[0].answered);
}

TEST(MessageBox, AnswersThatDoNotFitFailTheRun) {
  Script script;
  // An empty text fits any box. "Może" is not among the captions of the first box and 64 is
  // neither YES nor NO in the second, so both return 0 and add a failure.
  script.AnswerMessage("", "Może").AnswerMessage("", 64);
  EXPECT_EQ(MESSAGE("Pierwsze", "", MessageIcon::Question, "&Tak|&Nie"), 0);
  EXPECT_EQ(MESSAGE("Drugie", "", MessageIcon::Question, BUTTON::YES | BUTTON::NO), 0);
  ASSERT_EQ(script.Failures().size(), 2u);
  EXPECT_NE(script.Failures()[0].find("„Może”"), std::string::npos);
}

// With one button there is nothing to choose, so the box returns it without a scripted answer and
// still goes into the log as answered.
TEST(MessageBox, SingleButtonBoxesAskNothing) {
  Script script;
  EXPECT_EQ(MESSAGE("Brak podanego raportu!", "ORVANE: Ostrzeżenie", MessageIcon::Information), BUTTON::OK);
  EXPECT_EQ(MESSAGE("Brak danych do wydruku.", "NOTE...", MessageIcon::Information, "&OK"), 1);
  EXPECT_TRUE(script.Failures().empty());
  ASSERT_EQ(script.Log().size(), 2u);
  EXPECT_EQ(script.Log()[0].text, "Brak podanego raportu!");
  EXPECT_TRUE(script.Log()[0].answered);
}

TEST(MessageBox, LineBreaksAndOrderOfAnswers) {
  Script script;
  // The search text may use the bar as the program writes it, although the log holds a line break
  // in its place. Always keeps the second answer in use for all three boxes below.
  script.AnswerMessage("pierwsza|druga", "Nie").AnswerMessage("Zapis", "Tak").Always();
  EXPECT_EQ(MESSAGE("Linia pierwsza|druga", "", MessageIcon::Question, BUTTON::YES | BUTTON::NO), BUTTON::NO);
  EXPECT_EQ(script.Log()[0].text, "Linia pierwsza\ndruga");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(MESSAGE("Zapis zmian?", "", MessageIcon::Question, "&Tak|&Nie"), 1);
  EXPECT_TRUE(script.Failures().empty());
}

TEST(MessageBox, WorksFromAnotherThreadWithoutWindows) {
  Script script;
  script.AnswerMessage("wątek", "Anuluj");
  int answer = -1;
  std::thread t([&] {
    answer = MESSAGE("Z innego wątku", "", MessageIcon::Question, BUTTON::OK | BUTTON::CANCEL);
  });
  // The join must come before the check, as the other thread writes `answer`.
  t.join();
  EXPECT_EQ(answer, 0);  // "wątek" is not in the text: unanswered, not waited for
  script.AnswerMessage("innego", "Anuluj");
  std::thread t2([&] { answer = MESSAGE("Z innego wątku", "", MessageIcon::Question, BUTTON::OK | BUTTON::CANCEL); });
  t2.join();
  EXPECT_EQ(answer, BUTTON::CANCEL);
  EXPECT_EQ(script.Unused(), (std::vector<std::string>{"odpowiedź na komunikat „wątek”"}));
}

TEST(MessageBox, HeadlessRunWithoutScriptNeverWaits) {
  EXPECT_TRUE(automation::IsScripted());  // tests run under QT_QPA_PLATFORM=offscreen
  { Script reset; }
  EXPECT_EQ(MESSAGE("Kontynuować?", "", MessageIcon::Question, "&Tak|&Nie"), 0);
  // Exactly one failure is expected, so the Script made and dropped above must leave nothing of
  // earlier tests behind.
  EXPECT_EQ(automation::Failures().size(), 1u);
}

// A host running silently for days keeps only the latest boxes and failures; a script keeps all.
TEST(MessageBox, LogWithoutScriptKeepsOnlyTheLatestEntries) {
  { Script reset; }
  // An unanswered question adds both a log entry and a failure. The limit itself is not fixed
  // here, just that it lies below 600 and that the newest entry survives.
  for (int i = 1; i <= 600; ++i) MESSAGE("Pytanie " + std::to_string(i), "", MessageIcon::Question, "&Tak|&Nie");
  auto log = automation::Log();
  auto failures = automation::Failures();
  ASSERT_FALSE(log.empty());
  EXPECT_LT(log.size(), 600u);
  EXPECT_EQ(log.back().text, "Pytanie 600");
  ASSERT_FALSE(failures.empty());
  EXPECT_LT(failures.size(), 600u);
  EXPECT_NE(failures.back().find("Pytanie 600"), std::string::npos);

  Script script;
  for (int i = 1; i <= 1200; ++i) MESSAGE("Komunikat " + std::to_string(i), "", MessageIcon::Information);
  EXPECT_EQ(script.Log().size(), 1200u);
}

TEST(MessageBox, StandardButtonsAndCaptions) {
  // Or-ed flags carry no order, so the function sets one: YES comes first and CANCEL last.
  auto b = runtime::StandardButtons(BUTTON::CANCEL | BUTTON::YES | BUTTON::NO);
  ASSERT_EQ(b.size(), 3u);
  EXPECT_EQ(b[0].value, BUTTON::YES);
  EXPECT_EQ(b[2].caption, "Anuluj");
  EXPECT_EQ(runtime::PlainCaption("&Tak"), "Tak");
  EXPECT_EQ(runtime::PlainCaption("A && B"), "A & B");
}

}  // namespace
}  // namespace kv
