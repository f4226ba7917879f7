#include "demo_fixture.h"

#include "platform/sulrun/config.h"

namespace kvlaunch {

void DemoFixture::Run(const std::string& sql) { Db().executeNative(sql); }

void DemoFixture::Config(const std::string& scope, const std::string& key, const std::string& value) {
  kv::sulrun::USTAWPARAMKONF(scope, key, value);
}

}  // namespace kvlaunch
