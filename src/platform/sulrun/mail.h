#pragma once
// The run-time library's mail service. The one mail transport of the library is the plain-text
// library's (platform/tarvix/mail.h): SENDEMAIL here is that service, so that callers of the
// run-time library find it beside the other services.
#include "platform/tarvix/mail.h"

namespace kv::sulrun {

using tarvix::LastMailError;
using tarvix::SENDEMAIL;

}  // namespace kv::sulrun
