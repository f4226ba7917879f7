/*
 * Holds the library's start-up state in atomics, so that threads can read it without a lock.
 * SULRUN_KILL lowers the running flag but leaves both manager pointers as SULRUN_INIT set them.
 */
#include "platform/sulrun/lifecycle.h"

#include <atomic>

#include "platform/db/connection.h"
#include "platform/sulrun/classifiers.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/variants.h"

namespace kv::sulrun {
namespace {

std::atomic<classes::ErrorClass*> g_errors{nullptr};
std::atomic<classes::INIClass*> g_ini{nullptr};
std::atomic<bool> g_running{false};

}  // namespace

void SULRUN_INIT(classes::ErrorClass* errors, classes::INIClass* ini) {
  g_errors = errors;
  g_ini = ini;
  g_running = true;
  // Without an open database the start goes through and no definitions are loaded.
  if (db::DefaultConnection()) LoadClassifierDefinitions();
}

void SULRUN_KILL() {
  g_running = false;
  ForgetVariant();
  CLOSESQL();
  CLOSESQL2();
}

bool Running() { return g_running; }
classes::ErrorClass* ActiveErrors() { return g_errors; }
classes::INIClass* ActiveIni() { return g_ini; }

}  // namespace kv::sulrun
