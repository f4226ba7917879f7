#pragma once
// The library as a host written in C finds it: loaded with dlopen from the build (or from
// KV_LIBRARY_FILE), every entry looked up by its exported name.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace kvtest {

class LoadedLibrary {
 public:
  LoadedLibrary() = default;
  LoadedLibrary(const LoadedLibrary&) = delete;
  LoadedLibrary& operator=(const LoadedLibrary&) = delete;
  ~LoadedLibrary() { Close(); }

  static std::string Path() {
    const char* p = std::getenv("KV_LIBRARY_FILE");
    return p ? p : std::string(KV_BINARY_DIR) + "/src/libkolvantera.so";
  }
  // Empty when loaded, else the loader's reason.
  std::string Open() {
    handle_ = dlopen(Path().c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_) return {};
    const char* e = dlerror();
    return e ? e : "dlopen";
  }
  void Close() {
    if (handle_) dlclose(handle_);
    handle_ = nullptr;
  }
  void* Find(const char* name) const { return handle_ ? dlsym(handle_, name) : nullptr; }
  // The entry as a function of type F; a missing one fails the test and gives nullptr.
  template <class F>
  F Entry(const char* name) const {
    void* f = Find(name);
    EXPECT_NE(f, nullptr) << name;
    return reinterpret_cast<F>(f);
  }

 private:
  void* handle_ = nullptr;
};

}  // namespace kvtest
