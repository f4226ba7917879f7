#pragma once
// The runtime's error status, one per thread: what the last file, SQL or runtime operation left.
//
//   ERRORCODE()      0 after success; 33 record not available (end of file / no row), 35 record not
//                    found by key, 47 bad record declaration / unknown name, 90 driver error, ...
//   ERROR()          the runtime's text of the error
//   FILEERRORCODE()  with 90: the driver's own code (SQLSTATE or native code)
//   FILEERROR()      with 90: the driver's message
//   ERRORFILE()      the file (table, view, result file) the error concerns
#include <string>
#include <string_view>

namespace kv {

enum ErrorCodes : int {
  kNoError = 0,
  kErrNoFile = 2,              // file not found
  kErrAccessDenied = 5,
  kErrEntryNotFound = 30,       // no queue entry at that position or with that key
  kErrRecordNotAvailable = 33,  // end of file, no current record
  kErrRecordNotFound = 35,      // no record with that key
  kErrBadRecordDeclaration = 47,
  kErrFileNotOpen = 37,
  kErrDuplicateKey = 40,
  kErrInvalidFilter = 801,      // a view filter that cannot be used
  kErrDriver = 90,              // the driver reported an error: see FILEERRORCODE/FILEERROR
};

struct ErrorStatus {
  int code = 0;
  std::string message;
  std::string fileCode;
  std::string fileMessage;
  std::string file;
};

// Sets the calling thread's status; a code of 0 clears it.
void SetError(int code, std::string message = {}, std::string file = {});
// Sets error 90 with the driver's code and message.
void SetDriverError(std::string driverCode, std::string driverMessage, std::string file = {});
void ClearError();
const ErrorStatus& CurrentError();

int ERRORCODE();
std::string ERROR();
std::string FILEERRORCODE();
std::string FILEERROR();
std::string ERRORFILE();

// The procedure running on the calling thread, as windows and error managers name it: a stack, so
// that a window opened from another gives the name back when it closes.
void PushProcedureName(std::string name);
void PopProcedureName();
std::string CurrentProcedureName();  // "" when none

// The runtime's standard text of a code ("Record Not Available" ...), used when no message is given.
std::string StandardErrorText(int code);

// The Polish text of a system error number (errno): "brak miejsca na dysku", "brak uprawnień" ...
std::string SystemErrorText(int errnum);
// Why the file `path` cannot be written, in Polish ("nie ma folderu „/x”", "brak uprawnień do zapisu
// w folderze „/srv”", "to jest folder"), seen without creating or changing anything; "" when nothing
// stands in the way before writing.
std::string WhyNotWritable(const std::string& path);
// After a write to `path` failed: WhyNotWritable, else a full disk under it or the process's limit
// of file sizes when either is what stopped it; "" when nothing can be seen.
std::string WhyWriteFailed(const std::string& path);
// Writes `data` to the file `path` (created or emptied first), every step checked; "" when done,
// else why not (Polish, as SystemErrorText).
std::string WriteWholeFile(const std::string& path, std::string_view data);

}  // namespace kv
