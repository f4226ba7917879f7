/*
 * Builds the list of cash registers from the [kasy] settings at start-up, noting which devices are
 * writable, and hands out copies of it under a mutex.
 */
#include "platform/slecr/slecr.h"

#include <unistd.h>

#include <mutex>

#include "platform/shell/settings.h"

namespace kv::slecr {
namespace {
shell::ComponentState g_state;
std::mutex g_mutex;
std::vector<CashRegister> g_registers;
}  // namespace

void SLECR_INIT(classes::ErrorClass* errors, classes::INIClass* ini) {
  // Filled before the lock is taken, so slow device checks do not hold up Registers().
  std::vector<CashRegister> found;
  for (const auto& [name, device] : shell::SettingsSection("kasy"))
    found.push_back({name, device, !device.empty() && ::access(device.c_str(), W_OK) == 0});
  {
    std::lock_guard lock(g_mutex);
    g_registers = std::move(found);
  }
  g_state.start(errors, ini);
}

void SLECR_KILL() {
  g_state.stop();
  std::lock_guard lock(g_mutex);
  g_registers.clear();
}

bool Running() { return g_state.running(); }

std::vector<CashRegister> Registers() {
  std::lock_guard lock(g_mutex);
  return g_registers;
}

}  // namespace kv::slecr
