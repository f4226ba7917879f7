#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

#include "platform/runtime/application.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/dialogs.h"
#include "platform/runtime/message.h"
#include "platform/runtime/window.h"

namespace kv::runtime {
namespace {

// These run in a fresh process each (the application object is made once per process), which ends
// with code 0 and a line on standard error when nothing aborted it.
class Application : public ::testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// A display named by the environment that cannot be reached does not abort the host: the offscreen
// platform stays behind it.
TEST_F(Application, AnUnreachableDisplayFallsBackToOffscreen) {
  EXPECT_EXIT(
      {
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        setenv("DISPLAY", ":199", 1);
        unsetenv("WAYLAND_DISPLAY");
        bool made = EnsureApplication();
        std::fprintf(stderr, "platform %s\n", made ? qPrintable(QGuiApplication::platformName()) : "none");
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "platform offscreen");
}

// A host that made a plain core application: windows run without widgets, and a box or dialog that
// a person would have to answer fails the run with its text instead of aborting the host.
void UnderACoreApplication() {
  int argc = 1;
  char name[] = "host";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);
  automation::seam::AssumePerson(true);  // a person is there: nothing is answered by a script
  int answer = MESSAGE("Czy drukować?", "Pytanie", MessageIcon::Question, BUTTON::YES | BUTTON::NO);
  std::string file = "a.pdf";
  bool chosen = FILEDIALOG("Zapisz jako", file, "PDF|*.pdf", FILEDIALOG_SAVE);
  layout::Document doc = layout::Parse("window W \"Okno\" size=(100,40)\n  button ?OK \"OK\" at=(4,4)\n", "w.kvl");
  Window w(ReadWindowLayout(*doc.nodes.front()));
  w.Open();
  bool widgets = w.HasWidgets();
  w.Close();
  auto failures = automation::Failures();
  std::fprintf(stderr, "widgets %d answer %d chosen %d failures %zu: %s\n", CanShowWidgets(), answer, chosen,
               failures.size(), failures.empty() ? "" : failures.front().c_str());
  std::fprintf(stderr, "window widgets %d\n", widgets);
  std::exit(0);
}

TEST_F(Application, AHostsCoreApplicationGetsNoWidgets) {
  EXPECT_EXIT(UnderACoreApplication(), ::testing::ExitedWithCode(0),
              "widgets 0 answer 0 chosen 0 failures 2: Nie można pokazać komunikatu „Czy drukować\\?”.*\n"
              "window widgets 0");
}

}  // namespace
}  // namespace kv::runtime
