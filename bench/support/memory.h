#pragma once
// The process's resident memory, for the benchmarks' memory figures.
#include <fstream>
#include <map>
#include <string>

namespace kvbench {

// Resident size now ("VmRSS:") and at its peak ("VmHWM:"), in bytes, from /proc/self/status.
inline std::map<std::string, double> Resident() {
  std::map<std::string, double> out;
  std::ifstream status("/proc/self/status");
  for (std::string key; status >> key;) {
    double kb = 0;
    if ((key == "VmRSS:" || key == "VmHWM:") && status >> kb) out[key] = kb * 1024;
    status.ignore(1 << 20, '\n');
  }
  return out;
}

}  // namespace kvbench
