#pragma once
// The demo documents of the accounting-entry exports (reports 34 and 36): trade documents of March
// 2024 and of December 2010 (at that time's rates 22, 7, 12, 3, 0 and np), cash documents of the
// cash desk KG and bank documents of the account PKO, with fixed ids 3400001 ..., and a variant of
// report 34 that exports every class, the cash and the bank documents. Added by the demo step
// "źródła eksportu do programu księgowego".
#include <string_view>
#include <vector>

namespace kv::productdb {

struct DemoRaksDocument {
  double id;              // ID_DOKUMENTU_HANDLOWEGO or ID_DOKUMENTU_FINANSOWEGO
  std::string_view what;  // what it shows, in Polish
};

// In the order of their ids: trade documents, then financial ones.
const std::vector<DemoRaksDocument>& DemoRaksDocuments();

// The variant of report 34 with every class, the cash and the bank documents and the templates.
inline constexpr double kDemoRaksVariant = 3400001;
// The contractor whose FK code (12000) does not fit the wholesale receivable account, and the one
// without a code (0): report 36 leaves their documents out.
inline constexpr double kDemoRaksWideCode = 3400002;
inline constexpr double kDemoRaksNoCode = 3400003;

}  // namespace kv::productdb
