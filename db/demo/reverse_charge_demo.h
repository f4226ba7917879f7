#pragma once
// The demo documents of the reverse-charge turnover statement (report 217): domestic sales under
// reverse charge with fixed ids, added to the demo database by the demo step "rejestry: odwrotne
// obciążenie".
#include <string_view>
#include <vector>

namespace kv::productdb {

struct DemoReverseChargeDocument {
  double id;              // ID_DOKUMENTU_HANDLOWEGO
  std::string_view what;  // what it shows, in Polish
};

// In the order of their ids.
const std::vector<DemoReverseChargeDocument>& DemoReverseChargeDocuments();

// The buyer of the demo whose full name is longer than a line of the statement.
inline constexpr double kDemoReverseChargeLongNameBuyer = 2170002;

}  // namespace kv::productdb
