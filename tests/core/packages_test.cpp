// tools/packages.txt names real Debian packages: after tools/bootstrap each one is installed, so a
// second run calls no apt at all (a virtual name is never "installed" and would call it every time).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_dir.h"

namespace {

TEST(Packages, EveryListedPackageIsInstalledUnderItsName) {
  if (!std::filesystem::exists("/usr/bin/dpkg-query")) GTEST_SKIP() << "not a Debian machine";
  std::ifstream list(std::string(KV_SOURCE_DIR) + "/tools/packages.txt");
  ASSERT_TRUE(list);
  std::string line;
  while (std::getline(list, line)) {
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    const std::string name = line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
    const auto r = kvtest::RunProgram("/usr/bin/dpkg-query", {"-W", "-f=${Status}", name});
    EXPECT_EQ(r.out, "install ok installed") << name << ": " << r.err;
  }
}

}  // namespace
