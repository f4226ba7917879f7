#pragma once
// A small deterministic random generator for the demo data: the same seed gives the same numbers
// on every machine and compiler (no standard distributions, whose results the standard leaves open).
#include <cstdint>
#include <string_view>
#include <vector>

namespace kv::productdb {

class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  // A generator of its own for one part of the data, so that adding a part changes no other.
  Random fork(std::string_view name) const {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a of the name
    for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return Random(state_ ^ h);
  }

  std::uint64_t next() {  // splitmix64
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // A whole number from lo to hi, both included.
  long long between(long long lo, long long hi) {
    if (hi <= lo) return lo;
    auto span = static_cast<std::uint64_t>(hi - lo) + 1;
    return lo + static_cast<long long>(next() % span);
  }
  // True with the given chance in percent.
  bool chance(int percent) { return between(1, 100) <= percent; }
  template <class T>
  T pick(const std::vector<T>& items) {
    return items[static_cast<std::size_t>(between(0, static_cast<long long>(items.size()) - 1))];
  }
  template <class T, std::size_t N>
  T pick(const T (&items)[N]) {
    return items[static_cast<std::size_t>(between(0, static_cast<long long>(N) - 1))];
  }

 private:
  std::uint64_t state_;
};

}  // namespace kv::productdb
