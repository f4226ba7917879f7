// The run routines of the launch window.
#include <gtest/gtest.h>

#include "demo_fixture.h"
#include "frame/execrap.h"
#include "frame/report_run.h"
#include "shared/run_data.h"

namespace {

using kvlaunch::DemoFixture;

class ReportRun : public DemoFixture {};

// Mail 1 and print 1 give 3, mail alone gives 1, print alone 2, both 0 give 4. The pair "0" and
// "5" fits none of these and leaves the mode as it was, here 3, which is why a case sets the mode
// beforehand.
TEST_F(ReportRun, CrmModeFromTheUsersTwoKeys) {
  struct Case {
    const char* mail;
    const char* print;
    std::uint8_t before, after;
  };
  const Case cases[] = {
      {"1", "1", 0, 3}, {"1", "0", 0, 1}, {"1", "7", 0, 1}, {"0", "1", 0, 2}, {"0", "0", 0, 4},
      {"", "", 0, 4},   {"0", "5", 3, 3}, {"5", "1", 2, 2},
      // A text that is no number counts as 0.
      {"tak", "1", 1, 2}, {"0", "nie", 3, 4}, {"tak", "nie", 1, 4},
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

namespace {

// The whole part is dropped and four decimals are split as one, two and one digit: 9.1234 gives
// 1.23.4. Zeros are kept, so 9.0034 gives 0.03.4.
TEST(FooterText, TheVersionOfTheDatabaseAsPrintedInTheFooter) {
  struct Case {
    const char* version;
    const char* expected;
  };
  const Case cases[] = {{"9.1234", "1.23.4"}, {"10.2610", "2.61.0"}, {"0", "0.00.0"}, {"9.0034", "0.03.4"}};
  for (const auto& c : cases)
    EXPECT_EQ(kv::FooterText(*kv::Decimal::Parse(c.version)),
              std::string("Wydrukowano z programu Orvane dla Windows (wersja ") + c.expected + ")")
        << c.version;
}

}  // namespace
