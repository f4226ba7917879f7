#include "frame/report_run.h"

#include <optional>
#include <string>

#include "platform/runtime/decimal.h"
#include "platform/sulrun/config.h"
#include "shared/run_data.h"

namespace kv {

namespace {

long long KeyNumber(std::string_view key) {
  const std::optional<Decimal> d = Decimal::Parse(sulrun::POBIERZPARAMKONF("u", key));
  return d ? d->toInt() : -1;
}

}  // namespace

void CzytajTrybCrm() {
  const long long mail = KeyNumber("crmkonfgenmail");
  const long long print = KeyNumber("crmkonfgenwydruk");
  if (mail == 1) {
    TRYBCRM = print == 1 ? 3 : 1;
  } else if (mail == 0) {
    if (print == 1) TRYBCRM = 2;
    else if (print == 0) TRYBCRM = 4;
  }
}

}  // namespace kv
