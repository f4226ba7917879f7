#pragma once
// What the file managers report their errors to (`SETERRORS`): the library's error manager, or the
// host's. The window class library's ErrorClass implements it; a test may put a recorder in its
// place. An operation that fails has already set the calling thread's error status (ERRORCODE(),
// ERROR(), FILEERRORCODE(), FILEERROR(), ERRORFILE()) when the error manager hears of it.
//
// End of file (33) and "no row for these key values" (35) are answers, not faults: they are not
// reported. Faults are: a closed file, an unknown table, key or field, a filter that cannot be
// translated, a duplicate key, a write to a view, and every error of the database driver (90).
#include <functional>

#include "platform/runtime/errors.h"

namespace kv::kelda {

class ErrorManager {
 public:
  virtual ~ErrorManager() = default;
  // Called on the thread of the failed operation; must not throw.
  virtual void TakeFileError(const ErrorStatus& error) = 0;
};

// An error manager that hands each error to a function (to put a class of another interface,
// such as the window class library's ErrorClass, behind the file managers).
class ErrorManagerFunction : public ErrorManager {
 public:
  explicit ErrorManagerFunction(std::function<void(const ErrorStatus&)> take) : take_(std::move(take)) {}
  void TakeFileError(const ErrorStatus& error) override {
    if (!take_) return;
    try {
      take_(error);
    } catch (...) {  // an error manager that fails must not end the operation that reported to it
    }
  }

 private:
  std::function<void(const ErrorStatus&)> take_;
};

}  // namespace kv::kelda
