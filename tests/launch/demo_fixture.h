#pragma once
// The demo database of the tests (support/demo_database.h), with a statement straight on the
// database and the configuration values the tests set.
#include <map>
#include <memory>
#include <string>

#include "support/demo_database.h"
#include "window_fixture.h"

namespace kvlaunch {

class DemoFixture : public kvtest::DemoDatabase {
 protected:
  // Statements written for the database itself (SQLite), untranslated.
  static void Run(const std::string& sql);
  // A configuration value as the run-time library stores it (scope "s" or "u").
  static void Config(const std::string& scope, const std::string& key, const std::string& value);
  // The user's PDF files go into `folder`, without the save dialog and without the viewer.
  static void PdfFolder(const std::string& folder);
  // A new variant of `report` named `name` holding `keys`; its id.
  static double StoreVariant(double report, const std::string& name, const std::map<std::string, std::string>& keys);
};

// The same, with the test windows (layouts and the INI file of the test) for the whole suite.
class DemoWindowsFixture : public DemoFixture {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  static std::unique_ptr<TestWindows> windows_;
};

}  // namespace kvlaunch
