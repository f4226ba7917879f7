// Threads of the runtime started by START: a number of their own, each waited for, their boxes asked
// while the application's thread waits.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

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

TEST(Threads, OneThreadIsWaitedForAndAThreadThatWaitsDoesNotWaitForItself) {
  std::atomic<int> done{0};
  std::atomic<bool> release{false};
  const int slow = START([&] {
    while (!release) std::this_thread::yield();
    ++done;
  });
  const int waiter = START([&] {
    runtime::WaitForStartedThreads();  // the other one, not itself
    ++done;
  });
  EXPECT_TRUE(runtime::ThreadRunning(slow));
  release = true;
  runtime::WaitForThread(waiter);
  EXPECT_EQ(done.load(), 2);
  EXPECT_FALSE(runtime::ThreadRunning(slow));
  EXPECT_EQ(START({}), 0);  // nothing to run
}

}  // namespace
}  // namespace kv
