#pragma once
// What the file managers report their errors to (`SETERRORS`): the library's error manager, or the
// host's. The window class library's ErrorClass implements it; a test may put a recorder in its
// place. An operation that fails has already set the calling thread's error status (ERRORCODE(),
// ERROR(), FILEERRORCODE(), FILEERROR(), ERRORFILE()) when the error manager hears of it.
//
// End of file (33) and "no row for these key values" (35) are answers, not faults: they are not
// reported. Faults are: a closed file, an unknown table, key or field, a filter that cannot be
// translated, a duplicate key, a write to a view, and every error of the database driver (90).
#include "platform/runtime/errors.h"

namespace kv::kelda {

class ErrorManager {
 public:
  virtual ~ErrorManager() = default;
  // Called on the thread of the failed operation; must not throw.
  virtual void TakeFileError(const ErrorStatus& error) = 0;
};

}  // namespace kv::kelda
