#pragma once
// The life of one outside component between its NAME_INIT and NAME_KILL: the host's error manager
// and INI manager exactly as they were passed (either may be null), and whether it is started.
// Safe to read from any thread.
#include <mutex>

namespace kv::classes {
class ErrorClass;
class INIClass;
}  // namespace kv::classes

namespace kv::shell {

class ComponentState {
 public:
  void start(classes::ErrorClass* errors, classes::INIClass* ini) {
    std::lock_guard lock(mutex_);
    errors_ = errors;
    ini_ = ini;
    running_ = true;
  }
  void stop() {
    std::lock_guard lock(mutex_);
    running_ = false;
  }
  bool running() const {
    std::lock_guard lock(mutex_);
    return running_;
  }
  classes::ErrorClass* errors() const {
    std::lock_guard lock(mutex_);
    return errors_;
  }
  classes::INIClass* ini() const {
    std::lock_guard lock(mutex_);
    return ini_;
  }

 private:
  mutable std::mutex mutex_;
  classes::ErrorClass* errors_ = nullptr;
  classes::INIClass* ini_ = nullptr;
  bool running_ = false;
};

}  // namespace kv::shell
