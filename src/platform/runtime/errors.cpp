#include "platform/runtime/errors.h"

#include <vector>

namespace kv {
namespace {
thread_local ErrorStatus t_status;
thread_local std::vector<std::string> t_procedures;
}

void PushProcedureName(std::string name) { t_procedures.push_back(std::move(name)); }
void PopProcedureName() {
  if (!t_procedures.empty()) t_procedures.pop_back();
}
std::string CurrentProcedureName() { return t_procedures.empty() ? std::string() : t_procedures.back(); }

std::string StandardErrorText(int code) {
  switch (code) {
    case kNoError: return {};
    case kErrNoFile: return "File Not Found";
    case kErrAccessDenied: return "Access Denied";
    case kErrEntryNotFound: return "Entry Not Found";
    case kErrRecordNotAvailable: return "Record Not Available";
    case kErrRecordNotFound: return "Record Not Found";
    case kErrFileNotOpen: return "File Not Open";
    case kErrDuplicateKey: return "Creates Duplicate Key";
    case kErrBadRecordDeclaration: return "Invalid Record Declaration";
    case kErrDriver: return "File System Error";
    case kErrInvalidFilter: return "Invalid Filter Expression";
    default: return "Error " + std::to_string(code);
  }
}

void SetError(int code, std::string message, std::string file) {
  t_status = ErrorStatus{};
  if (code == 0) return;
  t_status.code = code;
  t_status.message = message.empty() ? StandardErrorText(code) : std::move(message);
  t_status.file = std::move(file);
}

void SetDriverError(std::string driverCode, std::string driverMessage, std::string file) {
  t_status = ErrorStatus{};
  t_status.code = kErrDriver;
  t_status.message = StandardErrorText(kErrDriver);
  t_status.fileCode = std::move(driverCode);
  t_status.fileMessage = std::move(driverMessage);
  t_status.file = std::move(file);
}

void ClearError() { t_status = ErrorStatus{}; }
const ErrorStatus& CurrentError() { return t_status; }
int ERRORCODE() { return t_status.code; }
std::string ERROR() { return t_status.message; }
std::string FILEERRORCODE() { return t_status.fileCode; }
std::string FILEERROR() { return t_status.fileMessage; }
std::string ERRORFILE() { return t_status.file; }

}  // namespace kv
