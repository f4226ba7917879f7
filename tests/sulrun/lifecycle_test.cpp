/*
 * Takes the services through one start and stop: SULRUN_INIT loads the definitions and marks them
 * as running, SULRUN_KILL ends that and empties the parameter set of the variants.
 */
#include <gtest/gtest.h>

#include "demo_database.h"
#include "platform/kelda/globals.h"
#include "platform/sulrun/lifecycle.h"
#include "platform/sulrun/variants.h"

namespace kv::sulrun {
namespace {

class Lifecycle : public testing::DemoDatabase {};

TEST_F(Lifecycle, StartKeepsTheManagersAndLoadsTheDefinitions) {
  // Emptied here, so that the later check proves SULRUN_INIT filled it.
  kelda::KOL_KLASYFIKATOROW().clear();
  SULRUN_INIT(nullptr, nullptr);
  EXPECT_TRUE(Running());
  EXPECT_EQ(ActiveErrors(), nullptr);
  EXPECT_FALSE(kelda::KOL_KLASYFIKATOROW().empty());

  INICJUJWARIANT(1, 0);
  ZAPISZWARTOSCPARAMETRU("Klucz", "1");
  SULRUN_KILL();
  EXPECT_FALSE(Running());
  EXPECT_EQ(WARTOSCPARAMETRU("Klucz"), "");
  SULRUN_KILL();  // again: no harm
  EXPECT_FALSE(Running());
}

}  // namespace
}  // namespace kv::sulrun
