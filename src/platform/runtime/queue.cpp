#include "platform/runtime/queue.h"

#include <unicode/ucol.h>

#include <memory>

namespace kv {
namespace {

struct CollatorCloser {
  void operator()(UCollator* c) const { ucol_close(c); }
};

// Polish order at ICU's tertiary strength: letters first, then accents, letter case last. A collator
// that is no longer changed may be used from several threads at once.
const UCollator* SortCollator() {
  static const std::unique_ptr<UCollator, CollatorCloser> collator = [] {
    UErrorCode status = U_ZERO_ERROR;
    UCollator* c = ucol_open("pl", &status);
    if (U_FAILURE(status)) {
      if (c) ucol_close(c);
      c = nullptr;
    }
    return std::unique_ptr<UCollator, CollatorCloser>(c);
  }();
  return collator.get();
}

}  // namespace

int CompareQueueText(std::string_view a, std::string_view b) {
  if (const UCollator* c = SortCollator()) {
    UErrorCode status = U_ZERO_ERROR;
    UCollationResult r = ucol_strcollUTF8(c, a.data(), static_cast<int32_t>(a.size()), b.data(),
                                          static_cast<int32_t>(b.size()), &status);
    if (U_SUCCESS(status) && r != UCOL_EQUAL) return r == UCOL_LESS ? -1 : 1;
  }
  return a == b ? 0 : (a < b ? -1 : 1);
}

}  // namespace kv
