#pragma once
// Windows of the tests: test layouts written to a folder of their own (KOLVANTERA_LAYOUTS) and an
// INI file of the test as the library's INI manager in use, while the object lives.
#include <memory>
#include <string>

#include "support/temp_dir.h"

class QWidget;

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

// A top-level window of the test's own (not a runtime window), shown and made the active one while
// the object lives.
class AnotherWindow {
 public:
  explicit AnotherWindow(const std::string& title);
  ~AnotherWindow();
  AnotherWindow(const AnotherWindow&) = delete;
  AnotherWindow& operator=(const AnotherWindow&) = delete;

 private:
  std::unique_ptr<QWidget> widget_;
};

// The title of the desktop's active window once the pending events are handled ("" none).
std::string ActiveWindowTitle();

}  // namespace kvlaunch
