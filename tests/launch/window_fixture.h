#pragma once
// Windows of the tests: test layouts written to a folder of their own (KOLVANTERA_LAYOUTS) and an
// INI file of the test as the library's INI manager in use, while the object lives.
#include <memory>
#include <string>

#include "support/temp_dir.h"

namespace kvlaunch {

class TestWindows {
 public:
  TestWindows();
  ~TestWindows();
  TestWindows(const TestWindows&) = delete;
  TestWindows& operator=(const TestWindows&) = delete;

  // Writes layouts/<module>.kvl of the tests.
  void Layout(const std::string& module, const std::string& text);
  // The INI file in use for window positions.
  std::string IniFile() const;
  const kvtest::TempDir& Dir() const { return dir_; }

 private:
  kvtest::TempDir dir_;
};

}  // namespace kvlaunch
