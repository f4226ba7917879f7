// Threads of the runtime started by START: a number of their own, waited for, their boxes asked
// while the application's thread waits, what they let out shown and never ending the process.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>

#include "platform/runtime/automation.h"
#include "platform/runtime/events.h"
#include "platform/runtime/message.h"
#include "platform/runtime/threads.h"

namespace kv {
namespace {

using automation::Script;

TEST(Threads, AStartedProcedureRunsOnAThreadOfItsOwnAndIsWaitedFor) {
  Script script;
  std::atomic<int> inside{0};
  std::atomic<int> answer{0};
  const int number = START(
      [&] {
        inside = THREAD();
        answer = MESSAGE("Czy kontynuować?", "Pytanie", MessageIcon::Question, BUTTON::YES | BUTTON::NO);
      },
      25000);
  ASSERT_GT(number, 1);
  runtime::WaitForThread(number);
  EXPECT_EQ(inside.load(), number);
  EXPECT_FALSE(runtime::ThreadRunning(number));
  EXPECT_EQ(answer.load(), 0);  // nobody answered it: the scripted run does not wait
  ASSERT_EQ(script.Failures().size(), 1u);
  EXPECT_NE(script.Failures()[0].find("Czy kontynuować?"), std::string::npos);
  // Its thread is gone: nothing can be posted to it any more.
  EXPECT_FALSE(POST(EVENT::User, 0, number));
}

TEST(Threads, WhatAThreadLetsOutIsShownAndTheProcessGoesOn) {
  Script script;
  const int number = START([] { throw std::runtime_error("brak pliku wzorca"); });
  runtime::WaitForThread(number);
  bool shown = false;
  for (const auto& s : script.Log())
    shown = shown || (s.kind == automation::Shown::Kind::Message && s.text.find("brak pliku wzorca") != std::string::npos);
  EXPECT_TRUE(shown);
  EXPECT_EQ(START({}), 0);  // nothing to run
  // Every thread at once, and a thread that waits for itself does not hang.
  std::atomic<int> done{0};
  int self = 0;
  self = START([&] {
    runtime::WaitForThread(0);
    ++done;
  });
  START([&] { ++done; });
  runtime::WaitForThread();
  EXPECT_EQ(done.load(), 2);
  EXPECT_FALSE(runtime::ThreadRunning(self));
}

}  // namespace
}  // namespace kv
