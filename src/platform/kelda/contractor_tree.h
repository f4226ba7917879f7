#pragma once
// The fixed tree of contractor kinds of the contractor browse ("Wszystko", "Dostawcy", "Odbiorcy"
// ...): one queue of the data library for the whole process, KONTR_DRZEWKO, with its flag
// KONTR_DRZEWKO_LOADED. A browse fills the queue when the flag is 0 and sets it to 1; a host that
// sets it to 0 has the tree built again at the next opening. Safe from any thread.
#include <atomic>
#include <cstdint>
#include <string>

#include "platform/kelda/shared_queue.h"

namespace kv::kelda {

struct KontrDrzewkoWpis {
  std::string NAZWA;    // node name (up to 29 characters)
  std::int32_t IKONA = 1;
  std::int32_t POZIOM = 0;
  std::string WARUNEK;  // the node's SQL condition over alias A
};

SharedQueue<KontrDrzewkoWpis>& KONTR_DRZEWKO();
extern std::atomic<std::uint8_t> KONTR_DRZEWKO_LOADED;

}  // namespace kv::kelda
