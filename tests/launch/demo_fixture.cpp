/*
 * Passes test set-up on to the demo database and the run-time library's configuration and variant
 * stores, and keeps one set of test windows per suite.
 */
#include "demo_fixture.h"

#include "platform/sulrun/config.h"
#include "platform/sulrun/variants.h"

namespace kvlaunch {

void DemoFixture::Run(const std::string& sql) { Db().executeNative(sql); }

void DemoFixture::Config(const std::string& scope, const std::string& key, const std::string& value) {
  kv::sulrun::USTAWPARAMKONF(scope, key, value);
}

void DemoFixture::PdfFolder(const std::string& folder) {
  Config("u", "PdfKatalog", folder);
  Config("u", "pdfkonfplik", "0");
  Config("u", "pdfkonfprzegl", "0");
}

double DemoFixture::StoreVariant(double report, const std::string& name,
                                 const std::map<std::string, std::string>& keys) {
  kv::sulrun::INICJUJWARIANT(report, 0);
  // The keys are set between opening variant 0 and writing it under its name.
  for (const auto& [k, v] : keys) kv::sulrun::ZAPISZWARTOSCPARAMETRU(k, v);
  return kv::sulrun::ZAPISZWARIANT(report, 0, name, "");
}

std::unique_ptr<TestWindows> DemoWindowsFixture::windows_;

void DemoWindowsFixture::SetUpTestSuite() {
  DemoFixture::SetUpTestSuite();
  // Made after the base set-up and dropped before its tear-down, so the windows live inside it.
  windows_ = std::make_unique<TestWindows>();
}

void DemoWindowsFixture::TearDownTestSuite() {
  windows_.reset();
  DemoFixture::TearDownTestSuite();
}

}  // namespace kvlaunch
