// The run routines of the launch window.
#include <gtest/gtest.h>

#include "demo_fixture.h"
#include "frame/report_run.h"
#include "shared/run_data.h"

namespace {

using kvlaunch::DemoFixture;

class ReportRun : public DemoFixture {};

TEST_F(ReportRun, CrmModeFromTheUsersTwoKeys) {
  struct Case {
    const char* mail;
    const char* print;
    std::uint8_t before, after;
  };
  const Case cases[] = {
      {"1", "1", 0, 3}, {"1", "0", 0, 1}, {"1", "7", 0, 1}, {"0", "1", 0, 2}, {"0", "0", 0, 4},
      {"", "", 0, 4},   {"0", "5", 3, 3}, {"5", "1", 2, 2}, {"tak", "1", 1, 1},
  };
  for (const auto& c : cases) {
    Config("u", "crmkonfgenmail", c.mail);
    Config("u", "crmkonfgenwydruk", c.print);
    kv::TRYBCRM = c.before;
    kv::CzytajTrybCrm();
    EXPECT_EQ(kv::TRYBCRM.get(), c.after) << c.mail << "/" << c.print;
  }
  kv::TRYBCRM = 0;
}

}  // namespace
