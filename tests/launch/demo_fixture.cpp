#include "demo_fixture.h"

#include "platform/sulrun/config.h"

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

std::unique_ptr<TestWindows> DemoWindowsFixture::windows_;

void DemoWindowsFixture::SetUpTestSuite() {
  DemoFixture::SetUpTestSuite();
  windows_ = std::make_unique<TestWindows>();
}

void DemoWindowsFixture::TearDownTestSuite() {
  windows_.reset();
  DemoFixture::TearDownTestSuite();
}

}  // namespace kvlaunch
