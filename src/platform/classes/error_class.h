#pragma once
// ErrorClass: the error manager. Windows register the name of their procedure with it; file managers
// attached to it (SETERRORS) and procedures report errors through it: the person sees the error in a
// box naming the procedure, the runtime's error code and, for database errors, the driver's text.
//
//   errors.SetProcedureName("ExecRap");            // the window or report starts
//   errors.ThrowFile(ErrorId::ReadFailed, "RAPORT"); // Level::Notify: the caller goes on
//   errors.SetProcedureName({}, true);             // ends: the previous name is current again
//
// The procedure name is per thread (a window on the group-printing thread keeps its own). A fatal
// error never ends the program: it is shown and answered with Level::Fatal, and the caller ends its
// run. In silent runs (SetSilent) errors are only recorded. One error manager may be shared by all
// threads.
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/classes/levels.h"
#include "platform/kelda/error_manager.h"

namespace kv::classes {

enum class ErrorId {
  OpenFailed,      // a table, view or file cannot be opened
  ReadFailed,      // reading a record failed (other than end of file)
  RecordNotFound,  // no record with the key
  AddFailed,
  PutFailed,
  DeleteFailed,
  DuplicateKey,
  ViewOpenFailed,  // a view's filter or order cannot be used
  FileFailed,      // another operation on a table failed (a database error)
  WindowFailed,    // a window cannot be opened (its layout is wrong)
  General,         // the message says it all
};

struct ReportedError {
  ErrorId id = ErrorId::General;
  int level = Benign;
  std::string procedure;
  std::string file;
  std::string text;  // as shown
  int code = 0;      // ERRORCODE() at the time
};

// Attached to file managers (SETERRORS), it hears of their faults through TakeFileError.
class ErrorClass : public kelda::ErrorManager {
 public:
  ErrorClass();
  ~ErrorClass() override;
  ErrorClass(const ErrorClass&) = delete;
  ErrorClass& operator=(const ErrorClass&) = delete;

  virtual void Init();
  virtual void Kill();

  // A name starts a procedure on the calling thread; an empty name ends it, and the one that was
  // current before is current again (with or without `restore`).
  virtual void SetProcedureName(std::string_view name = {}, bool restore = false);
  std::string GetProcedureName() const;

  // Reports an error with the calling thread's error status; answers its level.
  virtual int Throw(ErrorId id);
  virtual int ThrowFile(ErrorId id, std::string_view file);
  virtual int ThrowMessage(ErrorId id, std::string_view message);
  // A file manager's fault, with the status it left: shown as ThrowFile shows it.
  void TakeFileError(const ErrorStatus& error) override;

  void SetFatality(ErrorId id, int level);
  int Fatality(ErrorId id) const;
  void SetSilent(bool silent);
  bool Silent() const;

  // The errors reported so far (the latest 1,000), oldest first.
  std::vector<ReportedError> History() const;
  void ClearHistory();

  // The Polish text of an error as it is shown (without the status lines).
  static std::string Text(ErrorId id, std::string_view file, std::string_view message);

 protected:
  // Shows one error; the default shows a box unless silent.
  virtual void Show(const ReportedError& error);

 private:
  int Report(ErrorId id, std::string_view file, std::string_view message, const ErrorStatus& status);

  mutable std::mutex mutex_;
  std::map<ErrorId, int> fatality_;
  std::vector<ReportedError> history_;
  bool silent_ = false;
};

}  // namespace kv::classes
