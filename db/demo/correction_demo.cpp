// The demo corrections: corrective trade documents with fixed ids (1000101 ...).
#include <vector>

#include "db/demo/sales_demo.h"

namespace kv::productdb {

const std::vector<DemoDocumentInfo>& DemoCorrections() {
  static const std::vector<DemoDocumentInfo> corrections = {};
  return corrections;
}

}  // namespace kv::productdb
