/*
 * Holds the process-wide contractor queue, built at its first use, and its flag.
 */
#include "platform/kelda/contractor_tree.h"

namespace kv::kelda {

SharedQueue<KontrDrzewkoWpis>& KONTR_DRZEWKO() {
  static SharedQueue<KontrDrzewkoWpis> queue;
  return queue;
}

std::atomic<std::uint8_t> KONTR_DRZEWKO_LOADED{0};

}  // namespace kv::kelda
