// The libFuzzer program of one entry of fuzz_targets.h, named by KV_FUZZ_TARGET ("translator" ...).
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static auto* const entry = kv::fuzz::Entry(KV_FUZZ_TARGET);
  entry(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
