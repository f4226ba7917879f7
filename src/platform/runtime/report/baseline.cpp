/*
 * Holds one process-wide switch in an atomic, so threads may read it while another sets it.
 */
#include "platform/runtime/report/baseline.h"

#include <atomic>

namespace kv::report {

namespace {
std::atomic<bool> gBaseline{false};
}  // namespace

void UseBaselinePaths(bool on) { gBaseline = on; }
bool BaselinePaths() { return gBaseline.load(std::memory_order_relaxed); }

}  // namespace kv::report
